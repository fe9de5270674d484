#pragma once
// The frame window of the conventional program.
#include <QMainWindow>

#include <memory>

namespace plat {
class Dictionary;
}

namespace mavek {

class frmMDI : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // The window's load: dictionary and language, geometry, default data.
    void Load();
    // Geometry restore and save, in twips, through the program's settings.
    void RestoreGeometry();
    void SaveGeometry();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<plat::Dictionary> m_dictionary; // the window's dictionary control
};

} // namespace mavek

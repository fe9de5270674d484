#pragma once
// The frame window of the trunked program: the multiple-document parent of
// the page tree and the configuration pages. Its load attaches the
// dictionary, sets the interface language and restores its position and
// size; its unload closes and compacts the working database and stores
// position, size and (when asked) the mode.

#include <QMainWindow>

#include <memory>

class QMdiArea;

namespace plat {
class Dictionary;
}

namespace ralun {

class frmMDI : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // MDIForm_Load. Ends the program (g_ShuttingDown set) when the
    // dictionary file is missing.
    void Load();
    // MDIForm_Activate: once, the first time the window becomes active.
    void Activate();
    // The activation as the event loop runs it (its failures reported).
    void ActivateAtBoundary();
    // MDIForm_Unload: the closing work, once only (skipped once
    // g_ShuttingDown is set).
    void Unload();
    // MDIForm_QueryUnload: true when the window may close.
    bool QueryUnload();

    QMdiArea* ClientArea() const { return m_client; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void CloseDB();

    std::unique_ptr<plat::Dictionary> m_dictionary; // the window's dictionary control Dict
    QMdiArea* m_client = nullptr;
    bool m_activated = false;
};

// The frame window object while it exists, else null.
frmMDI* MDIForm();

} // namespace ralun

#pragma once
// The validation-error viewer frmErrorView: shows the read-correction log of
// the last read, saves it to a text file, prints it and, when it closes,
// leads back to the specification page.
#include "common/Application.h"
#include "common/CommonDialogControl.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace mavek {

class frmErrorView : public QWidget, public app::LoadableForm {
    Q_OBJECT
public:
    explicit frmErrorView(QWidget* parent = nullptr);
    ~frmErrorView() override;

    // Load and unload of the window.
    void Load() override;
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    // Prepares the printer: Courier (or Courier New, or the font the user
    // picks), 10 points, not bold.
    void SetPrinterParameters();

    // Button handlers.
    void cmdClose_Click();
    void cmdSaveToFile_Click();
    void cmdInitiatePrint_Click();
    void cmdHelp_Click();

    QPlainTextEdit* txtErrorLog = nullptr;
    QPushButton* cmdInitiatePrint = nullptr;
    QPushButton* cmdSaveToFile = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;
    app::CommonDialogControl dlgCommonDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void GoPrint();
    bool m_loaded = false;
};

// The viewer while it is loaded, else null.
frmErrorView* LoadedErrorView();
// The viewer, created (in the frame window when there is one) and loaded
// when it is not loaded.
frmErrorView& ErrorView();

} // namespace mavek

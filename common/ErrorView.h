#pragma once
// The validation-error viewer frmErrorView of the programming programs:
// shows the read-correction log as it stood when the window loaded, saves it
// as a text file (the log and one CR LF, written beside the old file and put
// in its place only when complete), prints it in a fixed-pitch font, and
// when it closes leads the program on to its default page. What differs
// between the programs comes in as an ErrorViewSetup.

#include "common/Application.h"
#include "common/ProgramContext.h"
#include "common/CommonDialogControl.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace app {

class ProgramFrame;

struct ErrorViewSetup {
    // The program's read-correction log.
    std::function<QString()> log;
    // The program's NLSFmt, NLSMsgBox (prompt, style) and window
    // translation (the program context's translator unless given).
    std::function<QString(const QString&)> fmt;
    std::function<int(const QString&, int)> msgBox;
    std::function<void(QWidget*)> translate = TranslateProgramWindow;
    // Reports the failure being handled for the location text (inside the
    // handler, so it may rethrow).
    std::function<void(const QString& location)> report;
    // Runs a button's handler, the program's trap around it where it has
    // one (location: the handler's name).
    std::function<void(const QString& location, const std::function<void()>& handler)> runHandler;
    // The status text of the frame, and the texts it shows while saving
    // and printing (translated with fmt when translateStatus is set).
    std::function<void(const QString&)> status;
    QString savedText;
    QString printingText;
    QString printedText;
    bool translateStatus = false;
    // Places the window beside the page tree.
    std::function<void(QWidget*)> position;
    QString loadLocation = QStringLiteral("Form_Load");
    // The frame window's common dialog, prepared for the printer step (null:
    // the window's own).
    std::function<CommonDialogControl*()> printerDialog;
    // Shows the program's print options dialog modally (it sets the
    // print-cancelled flag of the program context).
    std::function<void()> showPrintOptions;
    // Set: a printer that is missing or wrongly set up stops the printing
    // after its message; clear: the printing goes on and its own failure is
    // reported too.
    bool printerFailureCancels = false;
    // Close: the specification page commits first (a failure keeps the
    // window). Unload: what every way of closing the window leads to.
    std::function<void()> commitOnClose;
    std::function<void()> onUnload;
    std::function<void(QWidget*)> help;
};

class frmErrorView : public QWidget, public LoadableForm {
    Q_OBJECT
public:
    explicit frmErrorView(ErrorViewSetup setup, QWidget* parent = nullptr);
    ~frmErrorView() override;

    // Load and unload of the window (the window goes after its unload).
    void Load() override;
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    // Prepares the printer: Courier (or Courier New, or the font the user
    // picks), 10 points, not bold.
    void SetPrinterParameters();
    void GoPrint();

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
    CommonDialogControl dlgCommonDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Widens the window for the log's lines where there is room.
    void fitToLog();
    void run(const QString& location, const std::function<void()>& handler);
    void report(const QString& location);
    QString fmt(const QString& text) const;
    void showStatus(const QString& text);

    ErrorViewSetup m_setup;
    bool m_loaded = false;
};

// Places a new viewer: a child window of the frame window (title and close
// box only) when there is one, else a window of its own that goes when it
// closes.
void PlaceErrorView(QWidget* viewer, ProgramFrame* frame);

// The program's viewer: the one held, else a new one placed by
// PlaceErrorView; loaded when it is not loaded.
template <class Viewer>
Viewer& LoadedErrorView(QPointer<Viewer>& held, ProgramFrame* frame)
{
    if (!held) {
        held = new Viewer();
        PlaceErrorView(held, frame);
    }
    held->Load();
    return *held;
}

} // namespace app

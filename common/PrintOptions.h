#pragma once
// The print-font dialog frmPrintOptions: lets the user pick the printer's
// font before something is printed. A click on a font sets it on the printer
// at once; OK clears and Cancel sets the program's print-cancelled flag,
// which the program hands in; closing by the close box changes no flag.

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace app {

struct PrintOptionsSetup {
    QString prompt;            // the text above the font list
    // Translates the window's texts (none: shown as written).
    std::function<void(QWidget*)> translate;
    // Reports the failure being handled for the location text; called
    // inside the handler, so it may rethrow.
    std::function<void(const QString& location)> report;
};

// A program's print options: the prompt given, the window translated by the
// program's dictionary, a failure rethrown in a debug run, else captured and
// shown by the program's reporter with its location text.
PrintOptionsSetup ProgramPrintOptions(const QString& prompt, std::function<void(const QString& location)> display);

class frmPrintOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintOptions(PrintOptionsSetup setup, QWidget* parent = nullptr);

    void Form_Load();
    void lstFonts_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();

    QListWidget* lstFonts = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void report(const QString& location);

    PrintOptionsSetup m_setup;
};

} // namespace app

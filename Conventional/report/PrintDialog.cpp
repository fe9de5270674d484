// The print dialog and its report assembly.
#include "report/PrintDialog.h"

#include "Globals.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "platform/Dictionary.h"
#include "report/Report.h"
#include "nls/NLS.h"

#include <QPointer>

namespace mavek {

namespace {

// Builds the print selection dialog from a set of callbacks and tracks the loaded one in a
// QPointer, which turns null by itself when the dialog is destroyed. ShowPrintDialog hands that
// pointer to the shared dialog code. A print runs through RunPrint, which writes the chosen
// sections before it prints them.
QPointer<frmPrint> g_dialog;

app::PrintSelectionSetup printSetup()
{
    app::PrintSelectionSetup setup;
    setup.availableCaption = QStringLiteral("Data Sections available for Print");
    setup.selectedCaption = QStringLiteral("Selected Sections for Print");
    setup.offered = [] { return OfferedSections(); };
    setup.atBoundary = [](const QString& location, const std::function<void()>& handler) {
        AtBoundary(location, handler);
    };
    setup.printTrap = [](const std::function<void()>& step) {
        AtBoundary(QStringLiteral("cmdInitiatePrint - Print Form"), step);
    };
    setup.inform = [](const QString& english) { NLSMsgBox(NLSFmt(english), 64); };
    setup.translate = [](QWidget* dialog) {
        if (g_Translator)
            g_Translator->TranslateWindow(dialog);
    };
    return setup;
}

} // namespace

frmPrint::frmPrint(QWidget* parent)
    : app::PrintSelectionDialog(printSetup(), parent)
{
    Form_Load();
}

// The namespace qualifier picks the free function; the bare name would find this member, which
// takes no arguments.
void frmPrint::CreatePrintData() { mavek::CreatePrintData(SelectedSections()); }

void frmPrint::RunPrint()
{
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Printing...")));
    // Has to come before GoPrint, which is given no sections and prints what the print file holds.
    CreatePrintData();
    GoPrint();
}

void frmPrint::PrintFinished() { UpdateStatusBar(); }

void ShowPrintDialog() { app::ShowPrintSelections(g_dialog); }

frmPrint* LoadedPrintDialog() { return g_dialog.data(); }

} // namespace mavek

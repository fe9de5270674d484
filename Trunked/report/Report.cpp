// The field formatter, the renderer and the pages' print command.
#include "report/ReportKit.h"

#include "Globals.h"
#include "common/ConfigPage.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "func/PageFunc.h"
#include "report/PrintOptions.h"

#include <QScopeGuard>

namespace ralun {

using namespace report;

namespace {

// The lines a page of the last font set-up: 90, or 50 in a font chosen in
// the dialog.
constinit int& g_LinesPerPage = g_Globals.linesPerPage;

} // namespace

QString FormatPrintField(const QString& label, const QString& value) { return app::PrintField(label, value); }

// Maps page numbers to writers; built once, on the first call, and shared afterwards. The two
// writers that take no parameter sit behind lambdas that drop the network number.
const std::vector<PageSection>& PageSectionTable()
{
    static const std::vector<PageSection> table = {
        {2, PrintSpecifications},
        {3, [](int16_t) { PrintGeneralOptions(); }},
        {4, PrintTrunkedChannels},
        {5, PrintNetworkIdentity},
        {6, PrintNetworkParameters},
        {7, PrintHuntingParameters},
        {8, PrintDiagnostics},
        {9, PrintFleetIdentity},
        {10, PrintFleetParameters},
        {11, PrintConventionalChannels},
        {12, PrintDTMFParameters},
        {13, PrintRadioUnitID},
        {14, PrintSelectiveScan},
        {15, PrintAcquisitionData},
        {16, PrintPresetCalls},
        {17, PrintFiveDigitLookup},
        {18, PrintCallOptions},
        {19, PrintEmergencyOptions},
        {20, PrintKeySettings},
        {21, PrintUserSelectable},
        {22, [](int16_t) { PrintRadioMenuTree(); }},
        {23, PrintStatusLabels},
        {24, PrintShortDataMessages},
        {25, PrintDolvDataProtocol},
    };
    return table;
}

// Searches the table from the top; a page it does not list, such as 1 or 26, gives null, which a
// caller must test for before calling the result.
void (*SectionOfPage(int32_t page))(int16_t network)
{
    for (const PageSection& p : PageSectionTable())
        if (p.page == page)
            return p.writer;
    return nullptr;
}

int LinesPerPage() { return g_LinesPerPage; }

void SetPrinterParameters()
{
    // Set before the trap, so a font set-up that fails or returns false leaves 90; a true result
    // replaces it with 50.
    g_LinesPerPage = 90;
    app::Trapped(QStringLiteral("Print Form SetPrinterParameters"), [] {
        if (app::ChooseReportFont(g_PrintCancelled, ShowPrintOptions,
                                  [](const QString& message) { NLSMsgBox(NLSFmt(message), 64); }))
            g_LinesPerPage = 50;
    });
}

// The font set-up has to run first: it settles both the cancel flag tested here and the lines per
// page that the renderer takes.
void GoPrint()
{
    SetPrinterParameters();
    if (g_PrintCancelled)
        return;
    app::PrintReportFile([](const QStringList& records, app::ReportSurface& surface) {
        app::RenderCountedReport(records, surface, g_LinesPerPage, [](int page) {
            return QString(38, QLatin1Char(' ')) + QStringLiteral("Page ") + QString::number(page);
        });
    });
}

void PrintPage(int32_t page)
{
    void (*writer)(int16_t) = SectionOfPage(page);
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Printing form ....")));
    // Clears the status bar on all ways out, including the early return for a page with no writer.
    const auto status = qScopeGuard([] { UpdateStatusBar({}, {}, {}, {}); });
    if (!writer) {
        NLSMsgBox(NLSFmt(QStringLiteral("The configuration report is not available: this page cannot be printed.")), 64);
        return;
    }
    {
        // The inner block closes the output and ends its life before GoPrint runs, so the section
        // is complete in the file when printing starts. The test for PrintSpecifications works
        // because the table holds that function itself and not a lambda around it.
        app::PrintFileOutput output;
        const int16_t network = g_CurrentNetwork;
        // The specification page's section is radio-wide: written with 0,
        // then asked for the network's part (which it has none of).
        if (writer == PrintSpecifications)
            writer(0);
        writer(network);
        output.Close();
    }
    GoPrint();
}

} // namespace ralun

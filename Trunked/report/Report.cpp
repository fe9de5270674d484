// The field formatter, the renderer and the pages' print command.
#include "report/ReportKit.h"

#include "common/ConfigPage.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "pagefunc/PageFunc.h"
#include "shell/PrintOptions.h"

#include <QScopeGuard>

namespace ralun {

using namespace report;

namespace {

// The lines a page of the last font set-up: 90, or 50 in a font chosen in
// the dialog.
int g_LinesPerPage = 90;

} // namespace

QString FormatPrintField(const QString& label, const QString& value) { return app::PrintField(label, value); }

const std::vector<PageSection>& PageSectionTable()
{
    static const std::vector<PageSection> table = {
        {"frmSpecification", PrintSpecifications},
        {"frmGeneralSettings", [](int16_t) { PrintGeneralOptions(); }},
        {"frmTrunkedChannels", PrintTrunkedChannels},
        {"frmConventionalChannels", PrintConventionalChannels},
        {"frmNetworkIdentity", PrintNetworkIdentity},
        {"frmNetworkParameters", PrintNetworkParameters},
        {"frmHuntingParameters", PrintHuntingParameters},
        {"frmAcquisition", PrintAcquisitionData},
        {"frmFleetID", PrintFleetIdentity},
        {"frmFleetPara", PrintFleetParameters},
        {"frmRadioUnitID", PrintRadioUnitID},
        {"frmLookup", PrintFiveDigitLookup},
        {"frmSelectiveScan", PrintSelectiveScan},
        {"frmPresetCalls", PrintPresetCalls},
        {"frmCallOptions", PrintCallOptions},
        {"frmEmergencyOptions", PrintEmergencyOptions},
        {"frmKeySettings", PrintKeySettings},
        {"frmUserSelectableParameters", PrintUserSelectable},
        {"frmStatusLabels", PrintStatusLabels},
        {"frmShortDataMessages", PrintShortDataMessages},
        {"frmDolvDataProtocol", PrintDolvDataProtocol},
        {"frmDTMF", PrintDTMFParameters},
        {"frmDiagnostics", PrintDiagnostics},
        {"frmRadioMenu", [](int16_t) { PrintRadioMenuTree(); }},
    };
    return table;
}

void (*SectionOfPage(const QString& window))(int16_t network)
{
    for (const PageSection& p : PageSectionTable())
        if (window == QLatin1String(p.window))
            return p.writer;
    return nullptr;
}

int LinesPerPage() { return g_LinesPerPage; }

void SetPrinterParameters()
{
    g_LinesPerPage = 90;
    app::Trapped(QStringLiteral("Print Form SetPrinterParameters"), [] {
        if (app::ChooseReportFont(g_PrintCancelled, ShowPrintOptions,
                                  [](const QString& message) { NLSMsgBox(NLSFmt(message), 64); }))
            g_LinesPerPage = 50;
    });
}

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

void PrintPage(const QString& window)
{
    void (*writer)(int16_t) = SectionOfPage(window);
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Printing form ....")));
    const auto status = qScopeGuard([] { UpdateStatusBar({}, {}, {}, {}); });
    if (!writer) {
        NLSMsgBox(NLSFmt(QStringLiteral("The configuration report is not available: this page cannot be printed.")), 64);
        return;
    }
    {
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

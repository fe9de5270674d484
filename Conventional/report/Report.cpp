// The value formatters, the renderer and the pages' print command.
#include "report/ReportKit.h"

#include "common/Application.h"
#include "common/PrintOptions.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "data/DataFunc.h"
#include "pagefunc/BusyState.h"
#include "pagefunc/PageDispatch.h"
#include "shell/ErrorView.h"

#include <optional>

namespace mavek {

using namespace report;

QString ReturnPrintData(const QString& label, const QString& key)
{
    QString result;
    Writer(QStringLiteral("ReturnPrintData "), [&] {
        const QString value = GetStaticData(key);
        QString shown;
        if (key.startsWith(QLatin1String("chk")))
            shown = tr(value == QLatin1String("1") ? "Enabled" : "Disabled");
        else
            shown = value == QLatin1String("X") ? tr("NONE") : value;
        result = app::PrintField(label, shown);
    });
    return result;
}

namespace {

// The truth value of a text as a check box's value converts: "True" or
// "False" in any case, or a number (0 false); none for any other text.
std::optional<bool> truthOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

} // namespace

QString ReturnCheckBoxValue(const QString& value)
{
    QString result;
    Writer(QStringLiteral("ReturnCheckBoxValue "), [&] {
        const std::optional<bool> truth = truthOf(value);
        if (!truth)
            plat::Raise(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
        result = tr(*truth ? "Enabled" : "Disabled");
    });
    return result;
}

const std::vector<PageSections>& PageSectionTable()
{
    static const std::vector<PageSections> table = {
        {"frmSpecification", {PrintSpecifications}},
        {"frmReceiveMonitor", {PrintReceiveMonitoring}},
        {"frmTransmitterSetup", {PrintTransmitterSetup}},
        {"frmKeySettings", {PrintKeySettings}},
        {"frmSubSigSet", {PrintSubaudibleSignalling}},
        {"frmChannels", {PrintChannels}},
        {"frmChannelSignallingPresets", {PrintChannelSignalling}},
        {"frmChannelSelection", {PrintChannelSelection}},
        {"frmBirdieChannels", {PrintBirdieChannels}},
        {"frmPowerSaveFeatures", {PrintPowerSaveFeatures}},
        {"frmDataParameters", {PrintDataParameters}},
        {"frmAlphaSymbols", {PrintAlphaSymbols}},
        {"frmUserSelectableParameters", {PrintUserSelectableParameters}},
        {"frmUserDefinedMenu", {PrintUserDefinedMenu}},
        {"frmGeneralSettings", {PrintGeneralOptions}},
        {"frmTwoTone", {PrintTwoTone}},
    };
    return table;
}

const std::vector<void (*)()>* SectionsOfPage(const QString& window)
{
    for (const PageSections& p : PageSectionTable())
        if (window == QLatin1String(p.window))
            return &p.writers;
    return nullptr;
}

void SetPrinterParameters()
{
    try {
        app::ChooseFixedPitchFont(
            g_PrintCancelled,
            [] {
                app::frmPrintOptions options(MavekPrintOptionsSetup(
                    QStringLiteral("Your printer does not have the Courier font installed that is used for printing. "
                                   "Please select a font from the list below. Use a nonproportional font if possible.")));
                app::AppShowForm(&options, 1, nullptr);
            },
            {.points = 8, .acceptFixedSubstitute = true});
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        const long number = plat::Err().Number;
        if (number == app::PrinterObject::kNoPrinter || number == app::PrinterObject::kPrinterSetUp) {
            plat::Err().Clear();
            NLSMsgBox(NLSFmt(number == app::PrinterObject::kNoPrinter ? QStringLiteral("There are no printers installed.")
                                                                       : QStringLiteral("The printer is incorrectly set up.")),
                      64);
            g_PrintCancelled = true;
            return;
        }
        DisplayError(QStringLiteral("Print Form SetPrinterParameters"));
    }
}

void GoPrint()
{
    SetPrinterParameters();
    if (g_PrintCancelled)
        return;
    Writer(QStringLiteral("GoPrint"), [] {
        const QStringList records = app::ReadPrintFile(app::PrintFilePath());
        std::unique_ptr<app::ReportSurface> surface = app::MakeReportSurface();
        app::RenderReport(records, *surface, [](int page) {
            return NLSFmt(QStringLiteral("Page %0:s"), QStringList{QString::number(page)});
        });
    });
}

void PrintPage(const QString& window)
{
    const std::vector<void (*)()>* writers = SectionsOfPage(window);
    ValidateCurrentForm();
    if (!writers) {
        NLSMsgBox(NLSFmt(QStringLiteral("The configuration report is not available: this page cannot be printed.")), 64);
        return;
    }
    struct StatusText {
        StatusText() { UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Printing Form..."))); }
        ~StatusText() { UpdateStatusBar(); }
    } status;
    {
        app::PrintFileOutput output;
        for (void (*writer)() : *writers)
            writer();
        output.Close();
    }
    GoPrint();
}

} // namespace mavek

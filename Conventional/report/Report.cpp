// The value formatters, the renderer and the pages' print command.
#include "report/ReportKit.h"

#include "common/Application.h"
#include "common/PrintOptions.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "data/DataFunc.h"
#include "func/BusyState.h"
#include "common/PageDispatch.h"
#include "platform/Numbers.h"

#include <optional>

#include <QScopeGuard>

namespace mavek {

using namespace report;

// Turns chosen sections, or the open page, into a print file and sends it to the printer, and
// holds the value formatters the section writers share. Two tables drive it: one leads from page
// numbers to writers for PrintPage, the other from translated names to writers for OfferedSections
// and CreatePrintData. The print file has to be written and closed before GoPrint renders it.
// GoPrint settles the font first and stops when g_PrintCancelled is set.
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
    // Blanks around the text do not count, so " true " is true.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> number = plat::TryTextToNumber(t);
    if (!number)
        return std::nullopt;
    // Any number other than 0 is true, so "-1" gives true just as "1" does.
    return *number != 0;
}

} // namespace

QString ReturnCheckBoxValue(const QString& value)
{
    // Declared outside the trapped body so that there is something to return after a failure: the
    // error is reported and the caller gets this empty text.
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
    // Built on the first call and kept for the life of the program, so the pointers SectionsOfPage
    // returns into it stay valid. Page 15 has no row, which makes SectionsOfPage return null for
    // it.
    static const std::vector<PageSections> table = {
        {2, {PrintSpecifications}},
        {3, {PrintReceiveMonitoring}},
        {4, {PrintTransmitterSetup}},
        {5, {PrintKeySettings}},
        {6, {PrintSubaudibleSignalling}},
        {7, {PrintChannels}},
        {8, {PrintChannelSignalling}},
        {9, {PrintChannelSelection}},
        {10, {PrintBirdieChannels}},
        {11, {PrintScanGroups}},
        {12, {PrintPowerSaveFeatures}},
        {13, {PrintDTMF}},
        {14, {PrintDataParameters}},
        {16, {PrintAlphaSymbols}},
        {17, {PrintSelcallIdentitySetup}},
        {18, {PrintSelcallControlStatus}},
        {19, {PrintSelcallRxDecodeSetup}},
        {20, {PrintSelcallEmergencySetup}},
        {21, {PrintSelcallFeatures}},
        {22, {PrintUserSelectableParameters}},
        {23, {PrintSelcallUserToneSet}},
        {24, {PrintUserDefinedMenu}},
        {25, {PrintGeneralOptions}},
        // Both network pages edit the same records: one section.
        {26, {PrintNetwork}},
        {27, {PrintNetwork}},
        {28, {PrintMDC1200}},
        {29, {PrintMDC1200Decode}},
        {30, {PrintGStar}},
        {31, {PrintTwoTone}},
    };
    return table;
}

const std::vector<void (*)()>* SectionsOfPage(int32_t page)
{
    for (const PageSections& p : PageSectionTable())
        if (p.page == page)
            return &p.writers;
    return nullptr;
}

const std::vector<ReportSection>& ReportSectionTable()
{
    using enum ReportSection::Offer;
    // The names are keys as well as captions: CreatePrintData finds a section by its translated
    // name and takes the first match, so the translations have to differ from one another. The
    // "Never" rows are hidden from the dialog but still found by name.
    static const std::vector<ReportSection> table = {
        {"Specifications", PrintSpecifications, Always},
        {"Subaudible Signalling", PrintSubaudibleSignalling, Always},
        {"Receive Monitoring", PrintReceiveMonitoring, Always},
        {"Transmitter Setup", PrintTransmitterSetup, Always},
        {"Power Save Features", PrintPowerSaveFeatures, Always},
        {"DTMF", PrintDTMF, Always},
        {"Channels", PrintChannels, Always},
        {"Channel Selection", PrintChannelSelection, Always},
        {"Channel Signalling", PrintChannelSignalling, Always},
        {"Birdie Channels", PrintBirdieChannels, Always},
        {"Scan Groups", PrintScanGroups, Always},
        {"Address Book", PrintAlphaSymbols, Always},
        {"Selcall Identity & Setup", PrintSelcallIdentitySetup, WithSelcall},
        {"Selcall Features", PrintSelcallFeatures, WithSelcall},
        {"Selcall Rx Decode Setup", PrintSelcallRxDecodeSetup, WithSelcall},
        {"Selcall Control Status", PrintSelcallControlStatus, WithSelcall},
        {"Selcall User Tone Set", PrintSelcallUserToneSet, WithSelcall},
        {"MDC1200", PrintMDC1200, Always},
        {"MDC1200 Decode", PrintMDC1200Decode, Always},
        {"G-Star", PrintGStar, Always},
        {"Two-Tone", PrintTwoTone, Always},
        {"Network and Emergency", PrintNetwork, Always},
        {"User Defined Menu", PrintUserDefinedMenu, WithUserMenu},
        {"Key Settings", PrintKeySettings, Always},
        {"Data Parameters", PrintDataParameters, Always},
        {"User Selectable Parameters", PrintUserSelectableParameters, Always},
        {"General Options", PrintGeneralOptions, Always},
        {"Alpha Symbols", PrintAlphaSymbols, Never},
        {"Selcall Emergency Setup", PrintSelcallEmergencySetup, Never},
    };
    return table;
}

QStringList OfferedSections()
{
    // The KV4715 and the KV4720 have the user-defined menu.
    const bool userMenu = g_RadioModel == 15 || g_RadioModel == 16;
    QStringList names;
    for (const ReportSection& s : ReportSectionTable()) {
        // Worked out anew on each call, so a change of model or selcall shows the next time. Of
        // the 29 rows 21 are always offered; selcall adds 5 and the user menu 1, which gives 27 at
        // most.
        const bool offered = s.offer == ReportSection::Offer::Always ||
                             (s.offer == ReportSection::Offer::WithSelcall && g_SelcallEnabled) ||
                             (s.offer == ReportSection::Offer::WithUserMenu && userMenu);
        if (offered)
            names << tr(s.name);
    }
    return names;
}

void CreatePrintData(const QStringList& chosen, const std::vector<ReportSection>& table)
{
    // Two traps are nested here: this one covers the file itself, the one in the loop a single
    // section.
    Writer(QStringLiteral("CreatePrintData"), [&] {
        app::PrintFileOutput output;
        for (const QString& entry : chosen) {
            // Reset for each entry, so an unknown name cannot pick up the section of the entry
            // before it.
            const ReportSection* section = nullptr;
            for (const ReportSection& s : table)
                if (entry == tr(s.name)) {
                    section = &s;
                    break;
                }
            if (!section) {
                // An unknown name costs only a message; the entries after it are still written. An
                // entry listed twice is written twice.
                NLSMsgBox(NLSFmt(QStringLiteral("Not a valid form %0:s"), QStringList{entry}), 16);
                continue;
            }
            // A section that fails leaves the others to be written.
            Writer(entry, section->writer);
        }
        // Closed inside the outer trap, so a failure here is reported under "CreatePrintData".
        output.Close();
    });
}

void SetPrinterParameters()
{
    app::Trapped(QStringLiteral("Print Form SetPrinterParameters"), [] {
        app::ChooseReportFont(
            g_PrintCancelled,
            [] {
                app::frmPrintOptions options(app::ProgramPrintOptions(
                    QStringLiteral("Your printer does not have the Courier font installed that is used for printing. "
                                   "Please select a font from the list below. Use a nonproportional font if possible."),
                    DisplayError));
                // The form lives on this callback's stack, so the call must not return while the
                // form is still in use.
                app::AppShowForm(&options, 1, nullptr);
            },
            [](const QString& message) { NLSMsgBox(NLSFmt(message), 64); });
    });
}

void GoPrint()
{
    // Has to run first, because it sets the flag tested on the next line.
    SetPrinterParameters();
    if (g_PrintCancelled)
        return;
    app::PrintReportFile([](const QStringList& records, app::ReportSurface& surface) {
        // The renderer calls back for the caption of each page; page 3 gives "Page 3" in the
        // current language.
        app::RenderReport(records, surface, [](int page) {
            return NLSFmt(QStringLiteral("Page %0:s"), QStringList{QString::number(page)});
        });
    });
}

void PrintPage(int32_t page)
{
    const std::vector<void (*)()>* writers = SectionsOfPage(page);
    // Runs before the test for writers, so the open page is validated even when it turns out to
    // have nothing to print.
    app::ValidateCurrentForm();
    if (!writers) {
        NLSMsgBox(NLSFmt(QStringLiteral("The configuration report is not available: this page cannot be printed.")), 64);
        return;
    }
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Printing Form...")));
    // Clears the status on every way out from here, also when an exception passes through to the
    // caller.
    const auto status = qScopeGuard([] { UpdateStatusBar(); });
    {
        // The inner block ends the life of the output object before GoPrint reads the file. Unlike
        // CreatePrintData there is no trap around it, so a failure to open or close the file
        // leaves PrintPage.
        app::PrintFileOutput output;
        for (void (*writer)() : *writers)
            writer();
        output.Close();
    }
    GoPrint();
}

} // namespace mavek

#pragma once
// The conventional configuration report: its section writers, the value
// formatters they share, the renderer and the print command of the pages.
//
// A writer appends its section to the print file that its caller holds open
// (common/PrintFile.h), in the frame every section shares: two blank records,
// the translated title, its "=" rule (a fixed length, that of the English
// title unless the section says otherwise), a blank record, the body, a blank
// record and a rule of 71 "*". A writer reports its own failure (with its
// location text, unless the debug flag lets it through) and returns; what it
// wrote before stays in the file.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace mavek {

// The label (already translated) padded to 40 characters, then the stored
// value of the static-data key: for a key beginning "chk" the translated
// "Enabled" for "1" and "Disabled" for anything else; otherwise the
// translated "NONE" for a key without a row, any other value unchanged.
QString ReturnPrintData(const QString& label, const QString& key);
// The translated "Enabled" for a text that is true ("True", a number other
// than 0), "Disabled" for one that is false ("False", 0); any other text is
// reported and gives an empty text.
QString ReturnCheckBoxValue(const QString& value);

// The section writers.
void PrintSpecifications();
void PrintGeneralOptions();
void PrintTransmitterSetup();
void PrintPowerSaveFeatures();
void PrintReceiveMonitoring();
void PrintDataParameters();
void PrintKeySettings();
void PrintUserSelectableParameters();
void PrintUserDefinedMenu();
void PrintAlphaSymbols();
void PrintTwoTone();
void PrintChannels();
void PrintChannelSelection();
void PrintChannelSignalling();
void PrintBirdieChannels();
void PrintSubaudibleSignalling();
void PrintScanGroups();
void PrintDTMF();
void PrintMDC1200();
void PrintMDC1200Decode();
void PrintGStar();
void PrintSelcallIdentitySetup();
void PrintSelcallFeatures();
void PrintSelcallEmergencySetup();
void PrintSelcallRxDecodeSetup();
void PrintSelcallControlStatus();
void PrintSelcallUserToneSet();
void PrintNetwork();

// The sections of the whole report: the English name (its translation is
// what the print dialog lists), its writer, and when the dialog offers it.
struct ReportSection {
    enum class Offer { Always, WithSelcall, WithUserMenu, Never };
    const char* name;
    void (*writer)();
    Offer offer;
};
// In the dialog's order; the two names the dialog never offers come last.
const std::vector<ReportSection>& ReportSectionTable();
// The translated names the dialog offers now (selcall on or off, the
// model), in table order.
QStringList OfferedSections();
// The report assembly: the print file made anew, then for each entry, in
// order, the writer of the section whose translated name it is ("Not a
// valid form %0:s" for an entry that names none). A failure that leaves a
// section is reported once, with the section's name, and the next section
// is written; a failure of the file itself is reported ("CreatePrintData").
// The file is closed in every case.
void CreatePrintData(const QStringList& chosen, const std::vector<ReportSection>& table = ReportSectionTable());

// Which sections a page's print command writes: the page (its number in the
// page table) and its writers, in order.
struct PageSections {
    int32_t page;
    std::vector<void (*)()> writers;
};
const std::vector<PageSections>& PageSectionTable();
// The writers of the page; null when the page prints no section.
const std::vector<void (*)()>* SectionsOfPage(int32_t page);

// The font set-up: "Courier", else "Courier New" (or the fixed-pitch font the
// printer has in their place), else the print options dialog; 8 points, not
// bold. Sets g_PrintCancelled (also when there is no usable printer, after
// its message).
void SetPrinterParameters();
// Puts the print file on the printer; a failure is reported ("GoPrint") and
// the job abandoned.
void GoPrint();
// A page's print command: the open page validated, "Printing Form..." in the
// status bar, the page's sections written to the print file and printed, the
// status cleared. A page without sections says it cannot be printed. A
// failure goes on to the caller (the page's trap, "PrintCurrentForm").
void PrintPage(int32_t page);

} // namespace mavek

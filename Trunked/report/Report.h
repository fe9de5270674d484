#pragma once
// The trunked configuration report: its section writers, the field
// formatter they share, the line-counted renderer and the print command of
// the pages.
//
// A writer appends its section to the print file that its caller holds open
// (common/PrintFile.h): two blank records, the translated title (a
// per-network section names its network), its "=" rule (a fixed length), a
// blank record and the body. A per-network writer makes its network current
// first (SwitchToSystem) and leaves it current. No section writes a closing
// rule: the separator between sections is the report assembly's. A writer
// reports its own failure (with its location text, unless the debug flag
// lets it through) and returns; what it wrote before stays in the file.

#include <QString>

#include <cstdint>
#include <vector>

namespace ralun {

// The label padded on the right with blanks to 40 characters (a longer one
// left whole), the value directly after it; nothing translated or mapped.
QString FormatPrintField(const QString& label, const QString& value);

// The section writers. PrintSpecifications writes its section with 0 and
// nothing with a network number.
void PrintSpecifications(int16_t network);
void PrintGeneralOptions();
void PrintTrunkedChannels(int16_t network);
void PrintConventionalChannels(int16_t network);
void PrintNetworkIdentity(int16_t network);
void PrintNetworkParameters(int16_t network);
void PrintHuntingParameters(int16_t network);
void PrintAcquisitionData(int16_t network);
void PrintFleetIdentity(int16_t network);
void PrintFleetParameters(int16_t network);
void PrintRadioUnitID(int16_t network);
void PrintFiveDigitLookup(int16_t network);
void PrintSelectiveScan(int16_t network);
void PrintPresetCalls(int16_t network);
void PrintCallOptions(int16_t network);
void PrintEmergencyOptions(int16_t network);
void PrintKeySettings(int16_t network);
void PrintUserSelectable(int16_t network);
void PrintStatusLabels(int16_t network);
void PrintShortDataMessages(int16_t network);
void PrintDolvDataProtocol(int16_t network);
void PrintDTMFParameters(int16_t network);
void PrintDiagnostics(int16_t network);
void PrintRadioMenuTree();

// Which section a page's print command writes: the page (its number in the
// page table) and its writer, called with the current network (the
// specification page's first with 0, then with the network).
struct PageSection {
    int32_t page;
    void (*writer)(int16_t network);
};
const std::vector<PageSection>& PageSectionTable();
// The writer of the page; null when the page prints no section yet.
void (*SectionOfPage(int32_t page))(int16_t network);

// The font set-up: "Courier", else "Courier New" (or the fixed-pitch font
// the printer has in their place), else the print options dialog; 8 points,
// not bold. Sets g_PrintCancelled (also when there is no usable printer,
// after its message) and the lines a page: 90, or 50 when the font came from
// the dialog.
void SetPrinterParameters();
int LinesPerPage();
// Puts the print file on the printer on line-counted pages with the footer
// "Page n"; a failure is reported ("GoPrint"), the file closed and the job
// abandoned.
void GoPrint();
// A page's print command: "Printing form ...." in the status bar, the page's
// section for the current network written to a new print file and printed,
// the status cleared. A page without a section says it cannot be printed
// yet.
void PrintPage(int32_t page);

} // namespace ralun

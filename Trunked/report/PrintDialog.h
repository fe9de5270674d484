#pragma once
// The print dialog frmPrint of the trunked program: the suite's section
// lists (common/PrintSelectionDialog.h), the networks to print them for and
// the order of the report, network by network or section by section. Print
// checks that something is chosen, that a network is ticked and that the
// open page is valid (the dialog is modeless: a page may have been edited
// meanwhile), then writes the report and prints it.
#include "common/PrintSelectionDialog.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace ralun {

// A section of the whole report: the English name (its translation is what
// the dialog lists), its writer and when the dialog offers it. A null
// writer writes nothing.
struct ReportSection {
    enum class Kind {
        Specifications, // the radio's section with 0, nothing with a network
        RadioWide,      // written once, without a network
        Network,        // written for a network
    };
    const char* name;
    std::function<void(int16_t network)> writer;
    Kind kind;
    int fromLevel;         // the access level from which it is offered (0: always)
    bool modelsWithStatus; // offered on the KV4735 and the KV4740 only
};
// In the dialog's order.
const std::vector<ReportSection>& ReportSectionTable();
// The translated names the dialog offers now (the access level, the
// model), in table order.
QStringList OfferedSections(const std::vector<ReportSection>& table = ReportSectionTable());

enum class ReportOrder { Form, Network };

// The report assembly: the print file made anew; then for order Form each
// chosen entry in turn (the specification's radio part, then its part for
// each network; a radio-wide section once; any other for each network),
// each followed by the separator; for order Network the radio's
// specification first, then for each network every chosen entry and the
// separator. Entries match the translated names exactly; one that matches
// none writes nothing. The networks are visited as given (ascending). The
// network current before is current again afterwards, whatever happened. A
// failure of the assembly itself is reported ("CreatePrintData"); the file
// is closed in every case.
void CreatePrintData(const QStringList& chosen, const std::vector<int16_t>& networks, ReportOrder order,
                     const std::vector<ReportSection>& table = ReportSectionTable());

class frmPrint : public app::PrintSelectionDialog {
    Q_OBJECT
public:
    explicit frmPrint(QWidget* parent = nullptr);

    // The networks ticked among 1 to the number held, ascending.
    std::vector<int16_t> TickedNetworks() const;
    // The chosen sections for the ticked networks, in the chosen order.
    void CreatePrintData();

    void chkAll_Click();
    void chkNetwork_Click(int network);

    QGroupBox* fraOrder = nullptr;
    QRadioButton* optNetwork = nullptr;
    QRadioButton* optForm = nullptr;
    QCheckBox* chkAll = nullptr;
    // The box of network n is chkNetwork[n - 1].
    std::array<QCheckBox*, 4> chkNetwork{};

protected:
    void LoadControls() override;
    bool ReadyToPrint() override;
    void RunPrint() override;
};

// The one print dialog: shown modeless and without owner, made when none is
// loaded, else the loaded one brought up.
void ShowPrintDialog();
// The loaded print dialog, or null.
frmPrint* LoadedPrintDialog();

} // namespace ralun

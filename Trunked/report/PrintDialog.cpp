// The print dialog, its network boxes and the report assembly.
#include "report/PrintDialog.h"

#include "Globals.h"
#include "common/PageDispatch.h"
#include "common/PrintFile.h"
#include "func/CommonFunc.h"
#include "file/Networks.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "report/Report.h"
#include "nls/NLS.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ralun {

namespace {

constexpr int kInformation = 64;
constexpr int kCritical = 16;

// Turns null by itself when the dialog is destroyed, so LoadedPrintDialog never hands out a
// dangling pointer.
QPointer<frmPrint> g_dialog;

// Both the offered list and the matching of chosen entries go through this one call, so that an
// entry compares equal to the name it was listed under.
QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

// The assembly's separator: a blank record and 98 "*".
void separator()
{
    app::PrintBlank();
    app::PrintText(QString(98, QLatin1Char('*')));
}

// Compares the entry with each name's translation in table order; the first match wins and null
// means none. The result points into the table given, so that table must outlive it.
const ReportSection* sectionNamed(const QString& entry, const std::vector<ReportSection>& table)
{
    for (const ReportSection& s : table)
        if (entry == tr(s.name))
            return &s;
    return nullptr;
}

void write(const ReportSection& section, int16_t network)
{
    // Calling an empty std::function would throw, hence the test: a section without a writer is
    // passed over.
    if (section.writer)
        section.writer(network);
}

void trapped(const QString& location, const std::function<void()>& handler)
{
    plat::AtBoundary(handler, [&location](std::exception_ptr e) {
        plat::Err().Capture(e);
        DisplayError(location);
    });
}

app::PrintSelectionSetup printSetup()
{
    app::PrintSelectionSetup setup;
    setup.availableCaption = QStringLiteral("Data sections available for print");
    setup.selectedCaption = QStringLiteral("Selected sections for print");
    // Worked out when the list is asked for, so the access level and the model count as they are
    // then.
    setup.offered = [] { return OfferedSections(); };
    setup.atBoundary = trapped;
    // A failure of Print is shown by its description.
    setup.printTrap = [](const std::function<void()>& step) {
        plat::AtBoundary(step, [](std::exception_ptr e) {
            plat::Err().Capture(e);
            NLSMsgBox(NLSFmt(plat::Err().Description), kCritical);
        });
    };
    setup.inform = [](const QString& english) { NLSMsgBox(NLSFmt(english), kInformation); };
    setup.translate = [](QWidget* dialog) {
        if (g_Translator)
            g_Translator->TranslateWindow(dialog);
    };
    return setup;
}

} // namespace

const std::vector<ReportSection>& ReportSectionTable()
{
    using enum ReportSection::Kind;
    // Fits a writer without parameters to the table's signature; the number passed to it is
    // dropped.
    const auto radioWide = [](void (*writer)()) { return [writer](int16_t) { writer(); }; };
    // Built at the first call and kept for the program's life, so section pointers into it stay
    // valid. A row gives name, writer, kind, lowest access level and whether a status model is
    // needed: "Diagnostics" takes level 3 on any model, "Status Labels" asks only for level 0 but
    // needs a status model.
    static const std::vector<ReportSection> table = {
        {"Specifications", PrintSpecifications, Specifications, 0, false},
        {"General Options", radioWide(PrintGeneralOptions), RadioWide, 0, false},
        {"Trunked Channel Blocks", PrintTrunkedChannels, Network, 2, false},
        {"Network Identity", PrintNetworkIdentity, Network, 2, false},
        {"Network Parameters", PrintNetworkParameters, Network, 2, false},
        {"Hunting Parameters", PrintHuntingParameters, Network, 2, false},
        {"Diagnostics", PrintDiagnostics, Network, 3, false},
        {"Fleet Identity", PrintFleetIdentity, Network, 1, false},
        {"Fleet Parameters", PrintFleetParameters, Network, 1, false},
        {"Conventional Channels", PrintConventionalChannels, Network, 1, false},
        {"DTMF Parameters", PrintDTMFParameters, Network, 1, false},
        {"Radio Unit Identity", PrintRadioUnitID, Network, 0, false},
        {"Selective Scan", PrintSelectiveScan, Network, 0, false},
        {"Acquisition Data", PrintAcquisitionData, Network, 0, false},
        {"Preset Calls", PrintPresetCalls, Network, 0, false},
        {"5 Digit Lookup", PrintFiveDigitLookup, Network, 0, false},
        {"Call Options", PrintCallOptions, Network, 0, false},
        {"SOS Options", PrintEmergencyOptions, Network, 0, false},
        {"Status Labels", PrintStatusLabels, Network, 0, true},
        {"User Defined Menu", radioWide(PrintRadioMenuTree), RadioWide, 0, true},
        {"Key Settings", PrintKeySettings, Network, 0, false},
        {"User Selectable Parameters", PrintUserSelectable, Network, 0, false},
        {"Short Data Messages", PrintShortDataMessages, Network, 0, true},
        {"Dolv Data Protocol", PrintDolvDataProtocol, Network, 3, false},
    };
    return table;
}

QStringList OfferedSections(const std::vector<ReportSection>& table)
{
    // The KV4735 and the KV4740 have status labels, a user menu and short
    // data messages.
    const bool statusModel = g_RadioModel == 18 || g_RadioModel == 19;
    QStringList names;
    // Both conditions must hold. At level 1 "Fleet Identity" is offered and "Network Identity",
    // which asks for 2, is not.
    for (const ReportSection& s : table)
        if (g_AccessLevel >= s.fromLevel && (!s.modelsWithStatus || statusModel))
            names << tr(s.name);
    return names;
}

void CreatePrintData(const QStringList& chosen, const std::vector<int16_t>& networks, ReportOrder order,
                     const std::vector<ReportSection>& table)
{
    // Read before the assembly starts, because its sections switch networks as they print.
    const int16_t remembered = g_CurrentNetwork;
    TrappedVoid(QStringLiteral("CreatePrintData"), [&] {
        // A failure on the way skips the Close below, and closing the file is then left to the
        // destruction of this local.
        app::PrintFileOutput output;
        if (order == ReportOrder::Form) {
            for (const QString& entry : chosen) {
                if (const ReportSection* s = sectionNamed(entry, table)) {
                    switch (s->kind) {
                    case ReportSection::Kind::RadioWide:
                        write(*s, 0);
                        break;
                    case ReportSection::Kind::Specifications:
                        // With networks 1 and 3 the writer is called with 0, 1 and 3: the radio's
                        // part here, the others by falling through to the loop.
                        write(*s, 0);
                        [[fallthrough]];
                    case ReportSection::Kind::Network:
                        for (int16_t network : networks)
                            write(*s, network);
                        break;
                    }
                }
                // Stands outside the match, so an entry that matches no section still gets its
                // separator.
                separator();
            }
        } else {
            // The radio's specification heads the report, chosen or not.
            for (const ReportSection& s : table)
                if (s.kind == ReportSection::Kind::Specifications) {
                    write(s, 0);
                    break;
                }
            for (int16_t network : networks) {
                // A radio-wide section is repeated under each network in this order, called with
                // 0, while a specification chosen as well is called with the network's number. No
                // separator parts the heading specification from the first network.
                for (const QString& entry : chosen)
                    if (const ReportSection* s = sectionNamed(entry, table))
                        write(*s, s->kind == ReportSection::Kind::RadioWide ? int16_t(0) : network);
                separator();
            }
        }
        output.Close();
    });
    // An open page goes on working on its own network.
    SwitchToSystem(remembered);
}

frmPrint::frmPrint(QWidget* parent)
    : app::PrintSelectionDialog(printSetup(), parent)
{
    // The frame window's icon: the program's (the frame sets none of its own).
    setWindowIcon(QApplication::windowIcon());
    fraOrder = new QGroupBox(QStringLiteral("Order by"), this);
    fraOrder->setObjectName(QStringLiteral("fraOrder"));
    // Sharing fraOrder as parent makes the two buttons exclusive: checking one clears the other,
    // so optForm alone tells the order.
    optNetwork = new QRadioButton(QStringLiteral("Network"), fraOrder);
    optNetwork->setObjectName(QStringLiteral("optNetwork"));
    optForm = new QRadioButton(QStringLiteral("Form"), fraOrder);
    optForm->setObjectName(QStringLiteral("optForm"));
    auto* order = new QVBoxLayout(fraOrder);
    order->addWidget(optNetwork);
    order->addWidget(optForm);
    chkAll = new QCheckBox(QStringLiteral("All networks"), this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    auto* networks = new QVBoxLayout;
    networks->addWidget(chkAll);
    for (int n = 1; n <= int(chkNetwork.size()); ++n) {
        QCheckBox*& box = chkNetwork[size_t(n - 1)];
        box = new QCheckBox(QStringLiteral("Network %1").arg(n), this);
        box->setObjectName(QStringLiteral("chkNetwork_%1").arg(n));
        networks->addWidget(box);
        // n is captured by value, as the loop variable is gone when the signal comes. The signal
        // toggled also fires when code changes a box, not only on a user's click.
        connect(box, &QCheckBox::toggled, this, [this, n] { chkNetwork_Click(n); });
    }
    networks->addStretch();
    connect(chkAll, &QCheckBox::toggled, this, [this] { chkAll_Click(); });
    auto* side = new QVBoxLayout;
    side->addWidget(fraOrder);
    side->addLayout(networks);
    Layout()->addLayout(side, 1, 3);
    // Comes last, because LoadControls touches the boxes and buttons made above, and a virtual
    // call reaches this class's override only once the base is built.
    Form_Load();
}

void frmPrint::LoadControls()
{
    for (int n = 1; n <= int(chkNetwork.size()); ++n) {
        QCheckBox* box = chkNetwork[size_t(n - 1)];
        // With two networks held, boxes 1 and 2 are enabled and cleared; 3 and 4 are disabled and
        // keep their state, which TickedNetworks passes over.
        box->setEnabled(n <= g_NetworkCount);
        if (box->isEnabled())
            box->setChecked(false);
    }
    chkNetwork[0]->setChecked(true);
    optForm->setChecked(true);
}

void frmPrint::chkAll_Click()
{
    trapped(QStringLiteral("chkAll_Click"), [this] {
        // Clearing the box leaves the networks as they are.
        if (!chkAll->isChecked())
            return;
        // A tick newly made here runs chkNetwork_Click, which finds the box ticked and leaves
        // chkAll alone. Disabled boxes, those of networks not held, are skipped.
        for (QCheckBox* box : chkNetwork)
            if (box->isEnabled())
                box->setChecked(true);
    });
}

void frmPrint::chkNetwork_Click(int network)
{
    trapped(QStringLiteral("chkNetwork_Click"), [this, network] {
        // Clearing chkAll runs chkAll_Click, which returns at once on an unticked box, so the
        // other networks keep their ticks: with all four ticked, clearing 2 leaves 1, 3 and 4.
        if (!chkNetwork[size_t(network - 1)]->isChecked())
            chkAll->setChecked(false);
    });
}

std::vector<int16_t> frmPrint::TickedNetworks() const
{
    std::vector<int16_t> ticked;
    // Bounded twice: by the networks held, and by the array, so a count above four cannot index
    // past it.
    for (int16_t n = 1; n <= g_NetworkCount && n <= int16_t(chkNetwork.size()); ++n)
        if (chkNetwork[size_t(n - 1)]->isChecked())
            ticked.push_back(n);
    return ticked;
}

void frmPrint::CreatePrintData()
{
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    ralun::CreatePrintData(SelectedSections(), TickedNetworks(),
                           optForm->isChecked() ? ReportOrder::Form : ReportOrder::Network);
}

bool frmPrint::ReadyToPrint()
{
    // Tested first, so with no network ticked the open page is not validated.
    if (TickedNetworks().empty()) {
        NLSMsgBox(NLSFmt(QStringLiteral("Please select which networks you wish to print.")), kInformation);
        return false;
    }
    // The per-network tables follow the network switch only while the open
    // page is valid: a page left invalid meanwhile is refused with its own
    // message, so every section reads its own network.
    app::ValidateCurrentForm();
    // The verdict of the validation comes back in this global, so it is read only after the call.
    return g_FormValid;
}

void frmPrint::RunPrint()
{
    // The report has to be written before GoPrint prints it.
    CreatePrintData();
    GoPrint();
}

void ShowPrintDialog() { app::ShowPrintSelections(g_dialog); }

frmPrint* LoadedPrintDialog() { return g_dialog.data(); }

} // namespace ralun

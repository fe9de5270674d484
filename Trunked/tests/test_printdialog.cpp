// The trunked print dialog and its report assembly: the offer by access
// level and model, the network boxes, the two refusals, the call sequences
// of the two orders (recorded), the network current again afterwards, a
// failing assembly, an invalid open page, and a three-network report as a
// PDF read back as text.
#include "PageHarness.h"

#include "common/PrintFile.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "file/Networks.h"
#include "data/ReferenceTables.h"
#include "report/PrintDialog.h"
#include "report/Report.h"
#include "testing/FileSizeLimit.h"
#include "testing/RecordingSurface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

using namespace ralun;

namespace {

const QString kStars = QString(98, '*');

class PrintDialog : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        LoadAudibleIndicatorNames();
        app::Printer().Reset();
        pdf = kvtest::FreshDir("print") + "/report.pdf";
        app::Printer().SetOutputFileName(pdf);
        app::SetReportSurfaceFactory([this] {
            printed = true;
            return std::unique_ptr<app::ReportSurface>(new kvtest::ForwardingSurface(surface));
        });
        g_PrintCancelled = false;
    }
    void TearDown() override
    {
        if (dialog)
            delete dialog.data();
        app::SetReportSurfaceFactory(nullptr);
        app::Printer().Reset();
        PageHarness::TearDown();
    }
    frmPrint* OpenDialog()
    {
        dialog = new frmPrint;
        dialog->show();
        return dialog;
    }
    static QStringList Items(const QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // Moves the named sections into the chosen list, in this order.
    static void Choose(frmPrint* d, const QStringList& names)
    {
        for (const QString& name : names) {
            const QList<QListWidgetItem*> found = d->lstPrintSections->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            d->lstPrintSections->setCurrentItem(found.first());
            d->cmdSelectOne->click();
        }
    }
    static std::vector<bool> Ticks(const frmPrint* d)
    {
        std::vector<bool> out;
        for (QCheckBox* box : d->chkNetwork)
            out.push_back(box->isChecked());
        return out;
    }
    static std::vector<bool> Enabled(const frmPrint* d)
    {
        std::vector<bool> out;
        for (QCheckBox* box : d->chkNetwork)
            out.push_back(box->isEnabled());
        return out;
    }
    static QStringList PrintFile() { return app::ReadPrintFile(app::PrintFilePath()); }
    static void Press(frmPrint* d)
    {
        d->cmdInitiatePrint->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<frmPrint> dialog;
    kvtest::RecordingSurface surface;
    bool printed = false;
    QString pdf;
};

const QStringList kAllSections{"Specifications",
                               "General Options",
                               "Trunked Channel Blocks",
                               "Network Identity",
                               "Network Parameters",
                               "Hunting Parameters",
                               "Diagnostics",
                               "Fleet Identity",
                               "Fleet Parameters",
                               "Conventional Channels",
                               "DTMF Parameters",
                               "Radio Unit Identity",
                               "Selective Scan",
                               "Acquisition Data",
                               "Preset Calls",
                               "5 Digit Lookup",
                               "Call Options",
                               "SOS Options",
                               "Status Labels",
                               "User Defined Menu",
                               "Key Settings",
                               "User Selectable Parameters",
                               "Short Data Messages",
                               "Dolv Data Protocol"};

TEST_F(PrintDialog, TheOfferFollowsTheAccessLevelAndTheModel)
{
    const struct {
        int level;
        int model;
        int count;
    } cases[] = {{2, 17, 19}, {2, 0, 19}, {2, 18, 22}, {2, 19, 22}, {3, 17, 21}, {3, 19, 24}, {1, 17, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " model " << c.model);
        g_AccessLevel = c.level;
        g_RadioModel = c.model;
        auto d = std::make_unique<frmPrint>();
        const QStringList offered = Items(d->lstPrintSections);
        EXPECT_EQ(offered.size(), c.count);
        EXPECT_EQ(offered.contains("Diagnostics"), c.level >= 3);
        EXPECT_EQ(offered.contains("Network Identity"), c.level >= 2);
        EXPECT_EQ(offered.contains("Short Data Messages"), c.model == 18 || c.model == 19);
        EXPECT_EQ(d->lstSelectedSections->count(), 0);
        EXPECT_FALSE(d->cmdDeSelectOne->isEnabled());
        EXPECT_FALSE(d->cmdDeSelectAll->isEnabled());
    }
    g_AccessLevel = 3;
    g_RadioModel = 19;
    auto d = std::make_unique<frmPrint>();
    EXPECT_EQ(Items(d->lstPrintSections), kAllSections);
    EXPECT_EQ(d->windowTitle(), "Print Selections");
    EXPECT_EQ(d->lblPrintSections->text(), "Data sections available for print");
    EXPECT_EQ(d->lblSelectedSections->text(), "Selected sections for print");
    EXPECT_EQ(d->fraOrder->title(), "Order by");
    EXPECT_EQ(d->chkAll->text(), "All networks");
    EXPECT_EQ(d->chkNetwork[3]->text(), "Network 4");
    // ">>" takes the whole offer in table order.
    d->cmdSelectAll->click();
    EXPECT_EQ(Items(d->lstSelectedSections), kAllSections);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

// The boxes beyond the networks held are disabled, "Network 1" is ticked
// and the order is "Form". "All networks" ticks the enabled boxes; clearing
// a box clears it; clearing it leaves the boxes as they are.
TEST_F(PrintDialog, TheNetworkBoxes)
{
    frmPrint* d = OpenDialog();
    EXPECT_EQ(Enabled(d), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(Ticks(d), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(d->optForm->isChecked());
    EXPECT_FALSE(d->optNetwork->isChecked());
    EXPECT_FALSE(d->chkAll->isChecked());
    d->chkNetwork[0]->click();
    d->chkAll->click();
    EXPECT_EQ(Ticks(d), (std::vector<bool>{true, false, false, false}));
    d->close();

    UseNetworks(3, 2);
    d = OpenDialog();
    EXPECT_EQ(Enabled(d), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(Ticks(d), (std::vector<bool>{true, false, false, false}));
    d->chkAll->click();
    EXPECT_EQ(Ticks(d), (std::vector<bool>{true, true, true, false}));
    // A box cleared clears "All networks" and stays cleared.
    d->chkNetwork[1]->click();
    EXPECT_FALSE(d->chkAll->isChecked());
    EXPECT_EQ(Ticks(d), (std::vector<bool>{true, false, true, false}));
    // "All networks" cleared by hand leaves the boxes ticked.
    d->chkAll->click();
    d->chkAll->click();
    EXPECT_FALSE(d->chkAll->isChecked());
    EXPECT_EQ(Ticks(d), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(d->TickedNetworks(), (std::vector<int16_t>{1, 2, 3}));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

TEST_F(PrintDialog, NothingChosenOrNoNetworkTickedIsSaidAndTheDialogStays)
{
    frmPrint* d = OpenDialog();
    d->cmdInitiatePrint->click();
    EXPECT_EQ(shownTexts(), QStringList{"Please select sections to be printed."});
    sink().Reset();
    Choose(d, {"Key Settings"});
    d->chkNetwork[0]->click();
    Press(d);
    EXPECT_EQ(shownTexts(), QStringList{"Please select which networks you wish to print."});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
    EXPECT_TRUE(dialog);
    EXPECT_FALSE(printed);
}

// The assembly's calls, recorded by writers that note their section and
// network in the print file.
TEST_F(PrintDialog, TheCallSequencesOfTheTwoOrders)
{
    std::vector<ReportSection> table = ReportSectionTable();
    for (ReportSection& s : table)
        s.writer = [name = QString::fromLatin1(s.name)](int16_t n) { app::PrintText(name + " " + QString::number(n)); };
    const QStringList sep{"", kStars};
    const auto run = [&](const QStringList& chosen, std::vector<int16_t> networks, ReportOrder order) {
        CreatePrintData(chosen, networks, order, table);
        return PrintFile();
    };
    const struct {
        const char* name;
        QStringList chosen;
        std::vector<int16_t> networks;
        ReportOrder order;
        QStringList calls;
    } cases[] = {
        {"form", {"Preset Calls", "General Options"}, {1, 3}, ReportOrder::Form,
         QStringList{"Preset Calls 1", "Preset Calls 3"} + sep + QStringList{"General Options 0"} + sep},
        {"network", {"Preset Calls", "General Options"}, {1, 3}, ReportOrder::Network,
         QStringList{"Specifications 0", "Preset Calls 1", "General Options 0"} + sep +
             QStringList{"Preset Calls 3", "General Options 0"} + sep},
        {"network, key settings only", {"Key Settings"}, {2}, ReportOrder::Network,
         QStringList{"Specifications 0", "Key Settings 2"} + sep},
        {"form, specifications and the menu", {"User Defined Menu", "Specifications", "Bogus"}, {2, 4},
         ReportOrder::Form,
         QStringList{"User Defined Menu 0"} + sep + QStringList{"Specifications 0", "Specifications 2", "Specifications 4"} +
             sep + sep},
        {"network, specifications chosen", {"Specifications", "Bogus"}, {1, 2}, ReportOrder::Network,
         QStringList{"Specifications 0", "Specifications 1"} + sep + QStringList{"Specifications 2"} + sep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.chosen, c.networks, c.order), c.calls);
    }
    // A null writer writes nothing; the separator still follows.
    table[14].writer = nullptr;
    EXPECT_EQ(run({"Preset Calls"}, {1}, ReportOrder::Form), sep);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
}

// The real writers through the dialog: networks 2 and 4 printed while 1 is
// current, each section under its own network's title, network 1 current
// again after.
TEST_F(PrintDialog, TheNetworkCurrentBeforeIsCurrentAgain)
{
    UseNetworks(4, 1);
    frmPrint* d = OpenDialog();
    Choose(d, {"Network Identity", "General Options"});
    d->chkNetwork[0]->click();
    d->chkNetwork[1]->click();
    d->chkNetwork[3]->click();
    d->optNetwork->click();
    Press(d);
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(printed);
    EXPECT_EQ(g_CurrentNetwork, 1);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    const QStringList file = PrintFile();
    EXPECT_EQ(file.count("Radio Specifications"), 1);
    EXPECT_EQ(file.count("General Options"), 2);
    EXPECT_EQ(file.count(kStars), 2);
    const qsizetype two = file.indexOf("Network Identity For Network 2");
    const qsizetype four = file.indexOf("Network Identity For Network 4");
    EXPECT_GT(two, file.indexOf("Radio Specifications"));
    EXPECT_GT(four, two);
    EXPECT_EQ(file.indexOf("Network Identity For Network 1"), -1);
    EXPECT_EQ(file.last(), kStars);
}

// A print file that cannot be written is the assembly's failure: reported
// with its name, and what the file holds is still printed.
TEST_F(PrintDialog, AFailingAssemblyIsReportedAndPrintingGoesOn)
{
    frmPrint* d = OpenDialog();
    Choose(d, {"General Options"});
    {
        kvtest::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.Active());
        Press(d);
    }
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts()[0].endsWith("[CreatePrintData]")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(printed);
    EXPECT_FALSE(dialog);
}

// The dialog is modeless: a page made invalid while it is open refuses the
// print with the page's own message, so no section reads another network's
// tables under its title.
TEST_F(PrintDialog, AnInvalidOpenPageRefusesThePrint)
{
    UseNetworks(2, 1);
    Store("NetworkType", "Regional");
    Store("SILFieldLength", 2);
    app::ConfigPage* page = Open("frmNetworkIdentity");
    ASSERT_NE(page, nullptr);
    frmPrint* d = OpenDialog();
    Choose(d, {"Network Identity"});
    d->chkAll->click();
    sink().Reset();
    Press(d);
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 3 and 4"});
    EXPECT_FALSE(g_FormValid);
    EXPECT_FALSE(printed);
    EXPECT_EQ(g_CurrentNetwork, 1);
    ASSERT_TRUE(dialog);

    // Mended, the same Print prints both networks. (Put directly: the
    // dialog stays open over the page, and no click or key reaches the
    // page while it does.)
    Control<QLineEdit>(page, "txtSILFieldLength")->setText("3");
    sink().Reset();
    Press(d);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(printed);
    EXPECT_FALSE(dialog);
    const QStringList file = PrintFile();
    EXPECT_GE(file.indexOf("Network Identity For Network 2"), 0);
}

// Three networks in the order "Network" as a PDF: each network's identity
// section, with its own values, under its own title.
TEST_F(PrintDialog, AThreeNetworkReportAsAPdf)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is not installed; scripts/deps.sh installs it";
    UseNetworks(3, 2);
    const char* sync[] = {"1111", "2222", "3333"};
    for (int n = 1; n <= 3; ++n)
        Store("SYNCSequence", QString::fromLatin1(sync[n - 1]), n);
    app::SetReportSurfaceFactory(nullptr); // the printer's surface, printing into the PDF file
    frmPrint* d = OpenDialog();
    Choose(d, {"Network Identity", "Acquisition Data"});
    d->chkAll->click();
    d->optNetwork->click();
    Press(d);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_CurrentNetwork, 2);
    ASSERT_TRUE(QFile::exists(pdf));

    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList lines;
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        lines << l.simplified();
    qsizetype at = lines.indexOf("Radio Specifications");
    ASSERT_GE(at, 0);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const qsizetype title = lines.indexOf(QString("Network Identity For Network %1").arg(n), at + 1);
        ASSERT_GT(title, at);
        const qsizetype value = lines.indexOf(QString("SYNC Sequence %1").arg(sync[n - 1]), title + 1);
        const qsizetype acquisition = lines.indexOf(QString("Acquisition Data For Network %1").arg(n), title + 1);
        EXPECT_GT(value, title);
        EXPECT_GT(acquisition, value);
        at = acquisition;
    }
    EXPECT_EQ(lines.indexOf("Network Identity For Network 4"), -1);
}

} // namespace

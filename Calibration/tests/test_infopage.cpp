// The radio information page: the labels by data source, the version and
// firmware forms, the incompatible-database warning, the old-format file, a
// version that is no number, and Read Radio against the simulated radio.
// Also that the program's pages register themselves; in the frame, the
// radio information page's values whole.
#include "CalLinkSupport.h"
#include "CalWindowsSupport.h"

#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "pages/BandUpdate.h"
#include "pages/frmDiagnostics.h"
#include "pages/frmSpecification.h"

#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QTemporaryDir>

using namespace vesko;
using radiosim::Config;
using radiosim::Fault;

namespace veskotest {
namespace {

// This uses no fixture, so nothing in the test prepares the pages: their registrations must
// already stand when it starts.
TEST(CalibrationPages, RegisterThemselves)
{
    EXPECT_TRUE(IsPageRegistered(Page::Specification));
    EXPECT_TRUE(IsPageRegistered(Page::Diagnostics));
    // The page number is streamed into the message because a failure inside the loop would not
    // otherwise tell which page is absent.
    for (int32_t page : {Page::Battery, Page::PABias, Page::TCXO, Page::TwoFiveOffset, Page::Tuning, Page::ReceiverLevel,
                         Page::RSSI, Page::SquelchFull, Page::EditSquelch, Page::Modulation, Page::Power, Page::Advanced,
                         Page::DisplayBandInfo, Page::Internal, Page::SquelchBeta, Page::ManDown})
        EXPECT_TRUE(IsPageRegistered(page)) << page;
    // No page of that number.
    EXPECT_FALSE(IsPageRegistered(Page::None));
}

// Every test here starts from the globals that a fully read data file leaves, changes what its
// case needs, and only then calls load(), because the page takes its label texts from these
// globals when it loads.
class InfoPage : public CalLinkTest {
protected:
    void SetUp() override
    {
        CalLinkTest::SetUp();
        openDatabase();
        ShowDataSourceStatus();
        // The temporary file lies in the fixture's own directory, which QTemporaryDir deletes
        // together with the fixture.
        g_TempFilePath = dir.filePath(QStringLiteral("KV47Temp.v47c"));
        // Starts empty so that ReadRadio can tell a failed read, which leaves it empty, from a
        // completed one, which fills it.
        g_LastAction.clear();
        // What a data file of a KV4720 left.
        g_DataSourceText = g_StatusTexts[Status::DataFile];
        g_ProgDatabaseVersion = QStringLiteral("0104");
        g_CalDatabaseVersion = QStringLiteral("0104");
        g_HardwareVersion = QStringLiteral("0303");
        g_FirmwareVersion = QStringLiteral("0300");
        g_RadioSerialNumber = QStringLiteral("12345678");
        g_CBSerialNumber = QStringLiteral("NOT SET");
        g_BandCode = QStringLiteral("H5");
        g_AttachedRadioModel = 16;
        g_RadioTypeValid = true;
        // The product code label does not show this text as it stands: with these globals it reads
        // KV4720.
        g_ProductCode = QStringLiteral("KVCH52610");
        SetStaticData(QStringLiteral("DB_Major"), QStringLiteral("1"));
        SetStaticData(QStringLiteral("DB_Minor"), QStringLiteral("04"));
    }
    void TearDown() override
    {
        // A test may already have closed its page. The QPointer turns null if the page object is
        // gone, and IsLoaded() covers a page that still exists but is closed, so neither is closed
        // twice. The page must go before the base fixture is torn down.
        if (page && page->IsLoaded())
            page->CloseForm();
        CalLinkTest::TearDown();
    }
    // Each call replaces the pointer, so a test that loads more than once must close the earlier
    // page itself. TearDown only reaches the last one.
    void load()
    {
        page = new frmSpecification;
        page->Load();
    }
    // The order is fixed: the expected lists in the tests are compared by position, with the
    // status line at index 0 and the model last. A label added here needs an entry in each of
    // those lists.
    QStringList values() const
    {
        QStringList out;
        for (QLabel* l : {page->lblCurrentStatus, page->lblDbVersion, page->lblCalDBVersion, page->lblHWVersion,
                          page->lblSwVersion, page->lblRadioSerialNumber, page->lblCBSerialNumber, page->lblBand,
                          page->lblProductCode, page->lblType, page->lblModel})
            out << l->text();
        return out;
    }
    // Only pure red in the text role counts, so a warning drawn in another shade would be taken
    // for no warning.
    bool red() const { return page->lblCurrentStatus->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }

    QTemporaryDir dir;
    QPointer<frmSpecification> page;
};

TEST_F(InfoPage, DefaultDataShowsOnlyTheStatusLine)
{
    // The other globals keep their loaded-file values, so the "Unknown" labels show that the data
    // source alone decides whether they are filled.
    g_DataSourceText = g_StatusTexts[Status::DefaultData];
    load();
    // One entry for each of the eleven labels in values().
    QStringList expected(11, QStringLiteral("Unknown"));
    expected[0] = QStringLiteral("Default data successfully read");
    EXPECT_EQ(values(), expected);
    EXPECT_FALSE(red());
    EXPECT_EQ(g_CurrentPage, Page::Specification);
    EXPECT_TRUE(MenusEnabled());
}

TEST_F(InfoPage, LabelsOfALoadedFile)
{
    load();
    // The forms differ: database version 0104 loses its leading zero and reads 1.04, firmware 0300
    // keeps it and reads 03.00, and the hardware version is shown unchanged. The band code gains
    // its frequency range.
    EXPECT_EQ(values(), (QStringList{"Data file successfully read", "1.04", "1.04", "0303", "03.00", "12345678", "NOT SET",
                                     "H5 (400-470 MHz)", "KV4720", "Conventional", "4720"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

TEST_F(InfoPage, FirmwareFormsAndTheIncompatibleDatabaseWarning)
{
    struct Case {
        const char* firmware;
        const char* calVersion;
        const char* shownFirmware;
        bool warning;
    };
    // Firmware is split into pairs of digits: 0102030000 gives 01.02.03 and its last four digits
    // are not shown, while text that is no number passes unchanged. The warning depends on the
    // calibration version against the program's 0104: 0105 is newer and warns, 0012 is older and
    // does not, and an empty one does not either.
    const Case cases[] = {
        {"0102030000", "0104", "01.02.03", false},
        {"0101", "0105", "01.01", true},
        {"Unknown", "", "Unknown", false},
        {"0300", "0012", "03.00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        g_FirmwareVersion = QString::fromLatin1(c.firmware);
        g_CalDatabaseVersion = QString::fromLatin1(c.calVersion);
        load();
        EXPECT_EQ(page->lblSwVersion->text(), QString::fromLatin1(c.shownFirmware));
        EXPECT_EQ(red(), c.warning);
        // The warning takes the place of the normal status text, so text and colour have to change
        // together.
        EXPECT_EQ(page->lblCurrentStatus->text(), c.warning ? QStringLiteral("Error - Incompatible calibration database.")
                                                            : QStringLiteral("Data file successfully read"));
        // The next round loads a new page into the same pointer, so this one is closed first.
        page->CloseForm();
    }
}

// The page is only ever closed: a commit and a revert leave it as it is,
// and its close stores nothing (no status text of storing).
TEST_F(InfoPage, OnlyTheCloseEndsThePage)
{
    load();
    const QStringList shown = values();
    // Cleared after the load, so that the empty list at the end speaks only for the commit, the
    // revert and the close.
    statuses.clear();
    page->ValidateForm();
    page->RevertForm();
    // A fatal check, because values() on the next line dereferences the page.
    ASSERT_TRUE(page && page->IsLoaded());
    EXPECT_EQ(values(), shown);
    EXPECT_EQ(g_CurrentPage, Page::Specification);
    EXPECT_FALSE(windows.tree->timOpenDefaultForm.isActive());
    page->CloseForm();
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_TRUE(statuses.isEmpty()) << statuses.join('|').toStdString();
    EXPECT_TRUE(MenusEnabled());
}

TEST_F(InfoPage, OldFormatFileAndVersionsThatAreNoNumber)
{
    // The calibration version and the radio model keep their values from SetUp, yet their labels
    // read "Unknown" as well. The product code label still shows KV4720.
    g_DataSourceText = g_StatusTexts[Status::OldDataFile];
    g_ProgDatabaseVersion.clear();
    g_BandCode.clear();
    ClearStaticData(); // no DB_Major: "X"
    load();
    // No error box; the versions read "Unknown" and the later labels are filled.
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(values(), (QStringList{"DOS file successfully read - Calibration data only", "Unknown", "Unknown", "0303",
                                     "03.00", "12345678", "NOT SET", "Unknown", "KV4720", "Unknown", "Unknown"}));
}

TEST_F(InfoPage, ReadRadio)
{
    // A failed read changes nothing and closes the port.
    Config config;
    config.identityBytes = 32;
    config.faults = {Fault{Fault::ErrorReply, "C04", "r47", 0}};
    std::map<int, QByteArray> items = CalibrationFileItems("KV4740");
    std::map<int, QByteArray> defaults;
    radiosim::ReadDataFile(QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c"), defaults);
    // Item 0x47 comes from the program's default file instead of the KV4740 file. The call to at()
    // throws if that file lacks the item, so the test stops here and does not go on with an empty
    // one.
    items[0x47] = defaults.at(0x47);
    StartRadio(config, items);
    load();
    const QStringList before = values();
    page->cmdReadRadio_Click();
    EXPECT_EQ(values(), before);
    // Besides the labels, the failed read must leave the port closed and both failure flags down,
    // since the second read below starts from this state.
    EXPECT_FALSE(MSComm1().PortOpen());
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_FALSE(g_RadioRunFailed);
    EXPECT_TRUE(g_LastAction.isEmpty());

    // A completed read shows the radio at once.
    config.faults.clear();
    // The same simulated radio and the same loaded page are used again without the fault, which
    // also proves that a failed read does not block the next one.
    sim->SetConfig(config);
    sink().Reset();
    page->cmdReadRadio_Click();
    EXPECT_EQ(page->lblCurrentStatus->text(), QStringLiteral("Radio successfully read")) << shownTexts().join('|').toStdString();
    // SetUp describes a conventional 4720, so 4740 and "Trunked" can only have come from the
    // radio.
    EXPECT_EQ(page->lblModel->text(), QStringLiteral("4740"));
    EXPECT_EQ(page->lblType->text(), QStringLiteral("Trunked"));
    EXPECT_EQ(page->lblSwVersion->text(), QStringLiteral("01.03.05"));
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Read Radio"));
}


// In the frame.
TEST_F(PageWindows, TheRadioInformationPageShowsItsValuesWhole)
{
    UnregisterPage(Page::Specification);
    // This test runs on another fixture, so it sets for itself the globals that give the three
    // labels below a real text.
    g_DataSourceText = g_StatusTexts[Status::RadioRead];
    g_BandCode = QStringLiteral("H5");
    g_ProductType = 1;
    g_CurrentNodeIndex = 1;
    auto* p = static_cast<frmSpecification*>(PageWindow(Page::Specification));
    ASSERT_TRUE(p);
    app::AppShowForm(p, 0, nullptr);
    // The layout must have run before widths and positions are measured.
    QApplication::processEvents();
    for (const char* name : {"lblCurrentStatus", "lblBand", "lblType"}) {
        auto* label = p->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(label) << name;
        // Checked first because the short word "Unknown" could fit where the real text would be
        // cut off.
        EXPECT_NE(label->text(), QStringLiteral("Unknown")) << name;
        EXPECT_GE(label->width(), label->sizeHint().width()) << name << " " << label->text().toStdString();
        // The label's corner is mapped into the page's coordinates, since its own position is
        // relative to its direct parent. The whole rectangle must lie inside the page.
        EXPECT_TRUE(p->rect().contains(QRect(label->mapTo(p, QPoint(0, 0)), label->size()))) << name;
    }
    p->CloseForm();
}

} // namespace
} // namespace veskotest

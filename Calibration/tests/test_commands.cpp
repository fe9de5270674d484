// The frame window's commands: the data-file, print, options and launch
// entries, and the radio commands against the simulated radio (read,
// program, the mode and transmit-timer switches, and calibrate-all over
// pages of the tests that commit by themselves).
#include "CalLinkSupport.h"

#include "DialogDriver.h"
#include "common/Application.h"
#include "common/Printer.h"
#include "common/ProgramRun.h"
#include "common/clsMRU.h"
#include "platform/System.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "pages/CalibrationPage.h"
#include "pages/frmSpecification.h"
#include "shell/Preferences.h"
#include "report/PrintView.h"
#include "pagefunc/BusyState.h"
#include "shell/MainModule.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <unistd.h>

using namespace vesko;
using exttest::DialogScript;

namespace veskotest {
namespace {

// A calibration page of the tests for calibrate-all: it records its load in
// the shared order and commits itself shortly after (unless held), or, as a
// page whose radio stops answering, raises the time-out and gives up as the
// pages do.
struct StubBehaviour {
    bool timeOut = false; // the radio does not answer
    // In place of the commit: what the test does once the page has loaded.
    std::function<void(PageForm*)> onLoad;
};

struct StubPage : public PageForm {
public:
    StubPage(int32_t page, std::vector<int32_t>& order, const StubBehaviour& behaviour)
        : PageForm(page)
        , m_order(order)
        , m_behaviour(behaviour)
    {
    }
    void CloseForm() override { Unload(); }
    void ValidateForm() override
    {
        if (frmMain* tree = LoadedMainForm())
            tree->timOpenDefaultForm.start();
        Unload();
    }
    void RevertForm() override {}

protected:
    void Form_Load() override
    {
        m_order.push_back(PageNumber());
        if (m_behaviour.onLoad) {
            m_behaviour.onLoad(this);
            return;
        }
        QPointer<StubPage> self(this);
        QTimer::singleShot(20, this, [self, timeOut = m_behaviour.timeOut] {
            if (!self)
                return;
            if (timeOut) {
                g_CommTimeout = true;
                HandleCommsError(true);
            } else {
                self->ValidateForm();
            }
        });
    }

private:
    std::vector<int32_t>& m_order;
    StubBehaviour m_behaviour;
};

const int32_t kSequencePages[] = {Page::Battery,       Page::PABias, Page::TCXO,        Page::TwoFiveOffset,
                                  Page::Tuning,        Page::ReceiverLevel, Page::RSSI, Page::SquelchFull,
                                  Page::Modulation,    Page::Power};

const QString kFinished = QStringLiteral("Calibrate All is finished.");
const QString kReadQuestion = QStringLiteral("Reading a radio will erase existing data in this appplication. Continue?");
const QString kProgramQuestion = QStringLiteral("Programing a radio will erase existing data in the radio. Continue?");

class Commands : public CalLinkTest {
protected:
    void SetUp() override
    {
        CalLinkTest::SetUp();
        LoadDefaultWorkingData(dir.path());
        g_DataSourceText.clear();
        g_LastAction.clear();
        g_CurrentFileName.clear();
        g_CurrentFilePath.clear();
        g_FactoryMode = true;
        g_FormValid = true;
        g_CurrentPage = Page::None;
        sink().Reset();
    }
    void TearDown() override
    {
        for (int32_t page : m_stubs)
            UnregisterPage(page);
        app::Printer().Reset();
        CalLinkTest::TearDown();
        app::ResetProgramEnd();
    }

    // Radios of these versions send the 32-byte identity.
    void start(const char* band = "H5")
    {
        radiosim::Config config;
        config.identityBytes = 32;
        StartRadio(config, RadioFileItems("KV4720", band));
    }
    // Test pages for the sequence's page numbers (all of them unless given).
    void stubPages(std::vector<int32_t> pages = {std::begin(kSequencePages), std::end(kSequencePages)})
    {
        for (int32_t page : pages) {
            RegisterPage(page, [this, page] { return new StubPage(page, order, behaviour[page]); });
            m_stubs.push_back(page);
        }
    }
    // The program lacks these pages, as a program without them would.
    void lackPages(std::vector<int32_t> pages)
    {
        for (int32_t page : pages) {
            WithholdPage(page);
            m_stubs.push_back(page);
        }
    }
    QString panel(int i) const { return windows.frame->StatusPanel(i)->text(); }
    // A data file of the working data, written by the program's writer.
    QString savedFile(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(MapDataToFile(path)) << shownTexts().join('|').toStdString();
        sink().Reset();
        return path;
    }
    void calibrateAllAtSpeed()
    {
        plat::SetTimeScale(0.05);
        windows.frame->CalibrateAll();
    }

    QTemporaryDir dir;
    std::vector<int32_t> order;
    std::map<int32_t, StubBehaviour> behaviour;

private:
    std::vector<int32_t> m_stubs;
};

// --- Data files, print, options and launching ------------------------------------------

TEST_F(Commands, OpenWithCancelChangesNothingButReopensTheDefaultPage)
{
    PageLog& bias = windows.AddPage(Page::PABias);
    windows.tree->TreeView1_NodeClick(3);
    ASSERT_EQ(g_CurrentPage, Page::PABias);
    windows.tree->SetNodeImage(2, frmMain::kImageStored);
    g_DataSourceText = g_StatusTexts[Status::DefaultData];
    g_LastAction = QStringLiteral("before");
    const QString model = GetStaticData(QStringLiteral("txtRadioModel"));
    DialogScript script({exttest::Reject()});
    windows.frame->ToolbarButton(QStringLiteral("Open"))->trigger();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(bias.reverts, 1);
    EXPECT_EQ(bias.closes, 1);
    // Nothing loaded: the Specifications page goes on showing where the
    // data held are from.
    EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DefaultData]);
    EXPECT_EQ(g_LastAction, QStringLiteral("before"));
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioModel")), model);
    EXPECT_EQ(windows.tree->NodeImage(2), frmMain::kImageNotStored);
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    // A page that refuses to be left keeps the dialog away.
    bias.refuseClose = true;
    windows.tree->TreeView1_NodeClick(3);
    g_DataSourceText = QStringLiteral("kept");
    windows.frame->mnuOpenWithComments->trigger();
    EXPECT_EQ(g_CurrentPage, Page::PABias);
    EXPECT_EQ(g_DataSourceText, QStringLiteral("kept"));
}

// A file the reader refuses (its item 0 a byte short), opened by Open or
// by its recent entry, leaves the data held and the text of where they are
// from, which the Specifications page shows; a whole file gives its own.
TEST_F(Commands, ARefusedFileLeavesTheSourceOfTheDataHeld)
{
    const QString good = savedFile("good.v47c");
    QStringList lines = QString::fromLatin1(kvtest::ReadFile(good)).split(QStringLiteral("\r\n"));
    const qsizetype at = lines.indexOf(QStringLiteral("---")) + 1;
    ASSERT_TRUE(lines.value(at).startsWith(QLatin1String("000020")));
    // The identity's last byte gone: length 1F, its checksum made anew.
    QString cut = QStringLiteral("00001F") + lines[at].mid(6, 62);
    int sum = 0;
    for (qsizetype i = 0; i < cut.size(); i += 2)
        sum += cut.mid(i, 2).toInt(nullptr, 16);
    lines[at] = cut + QStringLiteral("%1").arg((256 - sum % 256) % 256, 2, 16, QLatin1Char('0')).toUpper();
    const QString bad = dir.filePath(QStringLiteral("bad.v47c"));
    ASSERT_TRUE(kvtest::WriteFile(bad, lines.join(QStringLiteral("\r\n")).toLatin1()));
    app::clsMRU list;
    list.Save(bad);
    windows.Close();
    windows.Open();
    defaultPage = &windows.AddPage(Page::Specification);
    const QString refusal =
        QStringLiteral("The data file %1 is damaged: item 0 stops short of its bytes. Nothing was loaded.").arg(bad);
    for (const bool recent : {false, true}) {
        SCOPED_TRACE(recent ? "recent entry" : "Open");
        g_DataSourceText = g_StatusTexts[Status::RadioRead];
        g_LastAction = QStringLiteral("before");
        const QString model = GetStaticData(QStringLiteral("txtRadioModel"));
        sink().Reset();
        if (recent) {
            windows.frame->mnuItemsRecent[1]->trigger();
        } else {
            DialogScript script({exttest::Do([&](QWidget* m) {
                exttest::TypeFileName(m, bad);
                exttest::Confirm(m);
            })});
            windows.frame->mnuOpenWithComments->trigger();
            EXPECT_TRUE(script.Finished());
        }
        EXPECT_EQ(shownTexts(), QStringList{refusal});
        EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::RadioRead]) << "the Specifications page would show Unknown";
        EXPECT_EQ(g_LastAction, QStringLiteral("before"));
        EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioModel")), model);
    }
    // The whole file says where its data are from.
    g_DataSourceText = g_StatusTexts[Status::RadioRead];
    sink().Reset();
    DialogScript script({exttest::Do([&](QWidget* m) {
        exttest::TypeFileName(m, good);
        exttest::Confirm(m);
    })});
    windows.frame->mnuOpenWithComments->trigger();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DataFile]);
}

TEST_F(Commands, ARecentEntryOpensItsFileAndSaveRecordsTheFileItWrote)
{
    const QString path = savedFile("site.v47c");
    SetStaticData(QStringLiteral("DB_Major"), QStringLiteral("77"));
    app::clsMRU list;
    list.Save(path);
    windows.Close();
    windows.Open();
    defaultPage = &windows.AddPage(Page::Specification);
    ASSERT_TRUE(windows.frame->mnuItemsRecent[1]->isVisible());
    windows.frame->mnuItemsRecent[1]->trigger();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_CurrentFileName, QStringLiteral("site.v47c"));
    EXPECT_EQ(g_CurrentFilePath, path);
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'site.v47c'"));
    EXPECT_NE(GetStaticData(QStringLiteral("DB_Major")), QStringLiteral("77"));
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());

    // An entry beyond the list opens nothing but the default page.
    g_LastAction = QStringLiteral("before");
    windows.tree->timOpenDefaultForm.stop();
    windows.frame->mnuItemsRecent_Click(5);
    EXPECT_EQ(g_LastAction, QStringLiteral("before"));
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());

    // Save of the current file: Yes to the overwrite question writes it
    // again and it heads the recent list.
    const QString other = savedFile("other.v47c");
    g_CurrentFileName = QStringLiteral("other.v47c");
    g_CurrentFilePath = other;
    QFile::remove(other);
    kvtest::WriteFile(other, "old");
    sink().Push(plat::Answer::Yes);
    windows.frame->ToolbarButton(QStringLiteral("Save"))->trigger();
    EXPECT_EQ(shownTexts(), QStringList{"File other.v47c already exists. Overwrite?"});
    EXPECT_TRUE(kvtest::ReadFile(other).startsWith("***"));
    EXPECT_EQ(app::clsMRU().GetFileName(1), other);
    EXPECT_TRUE(windows.frame->mnuItemsRecent[1]->text().contains(QStringLiteral("other")));
    EXPECT_TRUE(windows.frame->mnuItemsRecent[2]->isVisible());

    // A save that is cancelled records nothing.
    g_CurrentFileName.clear();
    g_CurrentFilePath = path;
    {
        DialogScript script({exttest::Reject()});
        windows.frame->mnuSaveWithComments->trigger();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(app::clsMRU().GetFileName(1), other);
}

// A data file that holds its records twice (a copy appended to it) is
// damaged: opened from the recent list it is refused with the line where
// the records come again, and the data, the current file and the last
// action stay as they were.
TEST_F(Commands, AFileHoldingItsRecordsTwiceIsRefusedAsDamaged)
{
    const QString site = savedFile("site.v47c");
    const QByteArray text = kvtest::ReadFile(site);
    const qsizetype records = text.indexOf("---\r\n") + 5;
    const QString twice = dir.filePath(QStringLiteral("twice.v47c"));
    ASSERT_TRUE(kvtest::WriteFile(twice, text + text.mid(records)));
    const int repeatedLine = static_cast<int>(text.count('\n')) + 1;
    app::clsMRU list;
    list.Save(twice);
    windows.Close();
    windows.Open();
    defaultPage = &windows.AddPage(Page::Specification);
    SetStaticData(QStringLiteral("DB_Major"), QStringLiteral("77"));
    g_CurrentFileName = QStringLiteral("site.v47c");
    g_CurrentFilePath = site;
    g_LastAction = QStringLiteral("before");
    const QString model = GetStaticData(QStringLiteral("txtRadioModel"));
    sink().Reset();
    ASSERT_TRUE(windows.frame->mnuItemsRecent[1]->isVisible());
    windows.frame->mnuItemsRecent[1]->trigger();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("The data file %1 is damaged: line %2 repeats an item that came "
                                                       "before. Nothing was loaded.")
                                            .arg(twice)
                                            .arg(repeatedLine)});
    EXPECT_EQ(GetStaticData(QStringLiteral("DB_Major")), QStringLiteral("77"));
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioModel")), model);
    EXPECT_EQ(g_CurrentFileName, QStringLiteral("site.v47c"));
    EXPECT_EQ(g_CurrentFilePath, site);
    EXPECT_EQ(g_LastAction, QStringLiteral("before"));
    // The file saved before still loads.
    sink().Reset();
    ASSERT_TRUE(MapDataFromFile(site)) << shownTexts().join('|').toStdString();
    EXPECT_NE(GetStaticData(QStringLiteral("DB_Major")), QStringLiteral("77"));
}

TEST_F(Commands, PrintShowsTheReportViewAfterTheCommit)
{
    PageLog& battery = windows.AddPage(Page::Battery);
    windows.tree->TreeView1_NodeClick(2);
    app::Printer().SetOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    windows.frame->ToolbarButton(QStringLiteral("Print"))->trigger();
    EXPECT_EQ(battery.commits, 1);
    auto* view = windows.frame->findChild<frmPrint*>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isWindow());
    EXPECT_TRUE(view->isVisible());
    EXPECT_GT(view->lstPrintData->count(), 100);
    EXPECT_TRUE(MenusEnabled());
    view->cmdClose_Click();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();

    // A page that refuses its commit keeps the view away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    windows.tree->TreeView1_NodeClick(2);
    g_FormValid = false;
    windows.frame->mnuPrint->trigger();
    EXPECT_FALSE(windows.frame->findChild<frmPrint*>());
    g_FormValid = true;
}

TEST_F(Commands, OptionsEndsWithThePortClosedOnCancelAndReopensTheDefaultPage)
{
    PageLog& bias = windows.AddPage(Page::PABias);
    windows.tree->TreeView1_NodeClick(3);
    // The port listed does not open.
    plat::SetPortMapLister([] { return QList<int>{1}; });
    plat::SetPortResolver([](int) { return QStringLiteral("/nonexistent/tty-of-the-tests"); });
    DialogScript script({exttest::Do([](QWidget* m) { static_cast<frmPreferences*>(m)->cmdCancel->click(); })});
    windows.frame->mnuPreferences->trigger();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(bias.closes, 1);
    EXPECT_FALSE(MSComm1().PortOpen());
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
    plat::SetPortMapLister({});
}

TEST_F(Commands, LaunchEntriesStartTheSiblingsAndTheCaptionsComeFromTheStringTable)
{
    const QString marker = dir.filePath(QStringLiteral("ralun.ran"));
    const QString program = dir.filePath(QStringLiteral("KV4700Ralun"));
    kvtest::WriteFile(program, ("#!/bin/sh\ntouch '" + marker + "'\n").toUtf8());
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    app::AppSaveUserSetting(3, QStringLiteral("InstallPath"), program);
    EXPECT_TRUE(windows.frame->mnuLaunchTrunked->isEnabled());
    windows.frame->mnuLaunchTrunked->trigger();
    EXPECT_TRUE(plat::WaitUntil([&] { return QFile::exists(marker); }, 5000));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(windows.frame->mnuLaunchDownload->text(), QStringLiteral("Launch &Download"));
    EXPECT_TRUE(windows.frame->mnuLaunchDownload->isVisible());
}

// --- Read and Program --------------------------------------------------------------------

TEST_F(Commands, NoToTheReadQuestionKeepsTheDataClearsTheStatusAndRebuildsTheTree)
{
    start();
    SetStaticData(QStringLiteral("DB_Major"), QStringLiteral("77"));
    g_LastAction = QStringLiteral("before");
    windows.tree->SetNodeImage(4, frmMain::kImageStored);
    UpdateStatusBar(QStringLiteral("something"));
    statuses.clear();
    sink().Push(plat::Answer::No);
    windows.frame->ToolbarButton(QStringLiteral("Read"))->trigger();
    EXPECT_EQ(shownTexts(), QStringList{kReadQuestion});
    EXPECT_EQ(sink().shown[0].buttonSet, plat::Buttons::Yes | plat::Buttons::No);
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_EQ(GetStaticData(QStringLiteral("DB_Major")), QStringLiteral("77"));
    EXPECT_EQ(g_LastAction, QStringLiteral("before"));
    EXPECT_EQ(statuses, QStringList{QString()});
    EXPECT_EQ(windows.tree->NodeImage(4), frmMain::kImageNotStored);
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
    EXPECT_TRUE(MenusEnabled());
}

TEST_F(Commands, ReadThenProgramStoresTheBandsTransmitFrequenciesTimes800)
{
    start("H6");
    sink().Push(plat::Answer::Yes);
    windows.frame->mnuReadRadio->trigger();
    ASSERT_EQ(g_LastAction, QStringLiteral("Last Action: Read Radio")) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_BandCode, QStringLiteral("H6"));
    EXPECT_TRUE(MenusEnabled());
    for (const char* key : {"M1_CalibFreq0", "M2_CalibFreq0", "M3_CalibFreq0"})
        SetStaticData(QString::fromLatin1(key), QStringLiteral("0"));
    g_LastAction.clear();
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    windows.frame->ToolbarButton(QStringLiteral("Program"))->trigger();
    EXPECT_EQ(shownTexts(), QStringList{kProgramQuestion}) << shownTexts().join('|').toStdString();
    // 450.0125 MHz x 800 = 360010 = 05 7E 4A.
    EXPECT_EQ(GetStaticData(QStringLiteral("M1_CalibFreq0")), QStringLiteral("5"));
    EXPECT_EQ(GetStaticData(QStringLiteral("M2_CalibFreq0")), QStringLiteral("126"));
    EXPECT_EQ(GetStaticData(QStringLiteral("M3_CalibFreq0")), QStringLiteral("74"));
    EXPECT_EQ(ReadThreeByteValue(QStringLiteral("M1_CalibFreq3"), QStringLiteral("M2_CalibFreq3"),
                                 QStringLiteral("M3_CalibFreq3")),
              408010); // 510.0125 MHz
    EXPECT_FALSE(Received().filter(QStringLiteral("w47")).isEmpty());
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Programmed Radio"));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Programming Items...")));
    EXPECT_EQ(statuses.last(), QString());
    EXPECT_TRUE(MenusEnabled());

    // A run that does not complete: the last action stays and the status
    // bar says the radio was not programmed.
    sim->Stop();
    g_LastAction = QStringLiteral("Last Action: Read Radio");
    windows.tree->SetNodeImage(3, frmMain::kImageStored);
    sink().Reset();
    sink().fallback = plat::Answer::OK;
    sink().Push(plat::Answer::Yes);
    windows.frame->mnuProgramRadio->trigger();
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Read Radio"));
    EXPECT_TRUE(g_RadioRunFailed || g_CommTimeout);
    EXPECT_EQ(statuses.last(), QStringLiteral("The radio has not been programmed."));
    EXPECT_TRUE(panel(1).contains(QStringLiteral("The radio has not been programmed.")));
    EXPECT_TRUE(MenusEnabled());
}

TEST_F(Commands, ProgramWithABandOutsideTheTableIsReported)
{
    g_BandIndex = 0;
    sink().Push(plat::Answer::Yes);
    windows.frame->mnuProgramRadio_Click();
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(shownTexts()[1].endsWith(QStringLiteral("[mnuProgram]"))) << shownTexts()[1].toStdString();
    EXPECT_TRUE(MenusEnabled());
}

TEST_F(Commands, AFailedReadLeavesTheLoadedFileAndItsRadio)
{
    // The file of a KV4715 on B1, loaded.
    radiosim::Config config;
    config.identityBytes = 32;
    config.serialNumber = 1000001u;
    StartRadio(config, RadioFileItems("KV4715", "B1"));
    sink().Push(plat::Answer::Yes);
    windows.frame->mnuReadRadio->trigger();
    ASSERT_EQ(g_LastAction, QStringLiteral("Last Action: Read Radio")) << shownTexts().join('|').toStdString();
    sim->Stop();
    const QString loaded = savedFile("b1.v47c");
    ASSERT_TRUE(MapDataFromFile(loaded));
    g_CurrentFileName = QStringLiteral("b1.v47c");
    g_CurrentFilePath = loaded;
    g_LastAction = QStringLiteral("Last Action: Opened File 'b1.v47c'");
    const QByteArray loadedBytes = kvtest::ReadFile(loaded);
    const auto identity = [] {
        return QStringList{g_ProductCode,          g_ProgDatabaseVersion,
                           g_CalDatabaseVersion,   g_FirmwareVersion,
                           g_HardwareVersion,      g_RadioSerialNumber,
                           g_CBSerialNumber,       g_BandCode,
                           g_ComplianceCode,       g_BandwidthCode,
                           QString::number(g_BandIndex), QString::number(g_AttachedRadioModel),
                           QString::number(g_ProductType), QString::number(g_RadioTier),
                           g_CurrentFileName,      GetStaticData(QStringLiteral("txtRadioModel"))};
    };
    const QStringList before = identity();
    ASSERT_EQ(g_BandCode, QStringLiteral("B1"));
    // Where the data are from, as the Specifications page shows it.
    const QString source = g_DataSourceText;
    ASSERT_FALSE(source.isEmpty());

    // A KV4720 on H5 whose read fails, or whose image the reader refuses.
    struct Case {
        const char* name;
        std::vector<radiosim::Fault> faults;
        const char* band;
    };
    const Case cases[] = {
        {"calibration item unanswered", {{radiosim::Fault::Silence, "", "r47", 0}}, "H5"},
        {"band item refused", {{radiosim::Fault::ErrorReply, "C04", "r40", 0}}, "H5"},
        {"serial number unanswered", {{radiosim::Fault::Silence, "", "r3D", 0}}, "H5"},
        {"image refused", {}, "A4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        radiosim::Config other;
        other.identityBytes = 32;
        other.serialNumber = 123456789u;
        other.radioVersion = QStringLiteral("0505");
        other.faults = c.faults;
        StartRadio(other, RadioFileItems("KV4720", c.band));
        sink().Reset();
        sink().fallback = plat::Answer::OK;
        sink().Push(plat::Answer::Yes);
        windows.frame->mnuReadRadio->trigger();
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'b1.v47c'"));
        EXPECT_EQ(g_DataSourceText, source) << "the Specifications page would show Unknown everywhere";
        EXPECT_EQ(identity(), before);
        // Save writes the file that was loaded.
        EXPECT_EQ(kvtest::ReadFile(savedFile("again.v47c")), loadedBytes);
        sim->Stop();
    }

    // Program asks about the band of the H5 radio; No writes nothing.
    config.serialNumber = 123456789u;
    StartRadio(config, RadioFileItems("KV4720", "H5"));
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    sink().Push(plat::Answer::No);
    windows.frame->mnuProgramRadio->trigger();
    EXPECT_TRUE(shownTexts().contains(
        QStringLiteral("The band setting for the attached radio is 'H5' which is different from the setting on the "
                       "Specifications form 'B1'. Do you wish to continue programming?")))
        << shownTexts().join('|').toStdString();
    EXPECT_TRUE(Received().filter(QRegularExpression(QStringLiteral("^w"))).isEmpty()) << Received().join(' ').toStdString();
    EXPECT_EQ(identity(), before);
}

// --- Mode and transmit timer ---------------------------------------------------------------

TEST_F(Commands, TwoModeSwitchesRestoreTheFactoryModeAndItsTxEntry)
{
    frmMDI& f = *windows.frame;
    SetModeMenuCaption();
    f.mnuMode->trigger();
    EXPECT_FALSE(g_FactoryMode);
    EXPECT_EQ(f.mnuMode->text(), QStringLiteral("Change to Factory &Mode"));
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral(" - Customer Mode - ")));
    EXPECT_FALSE(f.mnuTxTestSwitch->isVisible());
    EXPECT_FALSE(f.mnuToolsSep4->isVisible());
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
    f.mnuMode->trigger();
    EXPECT_TRUE(g_FactoryMode);
    EXPECT_EQ(f.mnuMode->text(), QStringLiteral("Change to Customer &Mode"));
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral(" - Factory Mode - ")));
    EXPECT_TRUE(f.mnuTxTestSwitch->isVisible());
    EXPECT_TRUE(f.mnuToolsSep4->isVisible());
}

TEST_F(Commands, CustomerModeDropsTheInternalNodesAndKeepsInternalMode)
{
    windows.Close();
    app::AppSaveUserSetting(0, QStringLiteral("Debug"), QStringLiteral("INTERNAL"));
    windows.Open();
    ASSERT_EQ(windows.tree->NodeCount(), 18);
    SetModeMenuCaption();
    windows.frame->mnuMode_Click();
    EXPECT_EQ(windows.tree->NodeCount(), 14);
    EXPECT_TRUE(g_InternalMode);
    windows.frame->mnuMode_Click();
    EXPECT_EQ(windows.tree->NodeCount(), 18);
}

TEST_F(Commands, TwoTxTimerClicksFromOneLeaveOneFromAnyOtherValueZero)
{
    struct Case {
        const char* stored; // null: no value
        const char* afterOne;
        long afterTwo;
    } cases[] = {{nullptr, "Enable Tx Timer", 1}, {"1", "Enable Tx Timer", 1}, {"0", "Disable Tx Timer", 0},
                 {"2", "Disable Tx Timer", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        kvtest::ClearSettings();
        if (c.stored)
            app::AppSaveUserSetting(0, QStringLiteral("TxTestSwitch"), QString::fromLatin1(c.stored));
        windows.frame->mnuTxTestSwitch->trigger();
        EXPECT_EQ(windows.frame->mnuTxTestSwitch->text(), QString::fromLatin1(c.afterOne));
        windows.frame->mnuTxTestSwitch->trigger();
        EXPECT_EQ(app::SettingNumber(app::AppGetUserSetting(0, QStringLiteral("TxTestSwitch"), 7)), c.afterTwo);
    }
}

// --- Calibrate all -----------------------------------------------------------------------

TEST_F(Commands, CalibrateAllShowsThe25kHzPageOnlyForItsBands)
{
    struct Case {
        const char* band;
        bool offsetPage;
    } cases[] = {{"H5", false}, {"B1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        start(c.band);
        stubPages();
        order.clear();
        sink().Reset();
        calibrateAllAtSpeed();
        std::vector<int32_t> expected;
        for (int32_t page : kSequencePages)
            if (page != Page::TwoFiveOffset || c.offsetPage)
                expected.push_back(page);
        EXPECT_EQ(order, expected);
        EXPECT_EQ(g_BandCode, QString::fromLatin1(c.band));
        EXPECT_EQ(shownTexts(), QStringList{kFinished});
        EXPECT_EQ(sink().shown.back().type, plat::DialogType::Information);
        // The radio information page came back after the pages.
        EXPECT_GE(DefaultForms(), 1);
        sim->Stop();
    }
}

TEST_F(Commands, CalibrateAllPassesOverPagesTheProgramDoesNotHave)
{
    start("B1");
    // Every page of the sequence is stood in for; the program lacks three
    // of them, the first and the last among them.
    stubPages();
    lackPages({Page::Battery, Page::TwoFiveOffset, Page::Power});
    calibrateAllAtSpeed();
    EXPECT_EQ(order, (std::vector<int32_t>{Page::PABias, Page::TCXO, Page::Tuning, Page::ReceiverLevel, Page::RSSI,
                                           Page::SquelchFull, Page::Modulation}));
    EXPECT_EQ(shownTexts(), QStringList{kFinished});
    for (int32_t page : {Page::Battery, Page::TwoFiveOffset, Page::Power})
        EXPECT_EQ(ExistingPageWindow(page), nullptr) << page;
}

TEST_F(Commands, CalibrateAllVisitsTheProgramsCalibrationPagesInOrder)
{
    start();
    // The engineer commits each page once its test runs.
    std::vector<bool> highlighted;
    QTimer engineer;
    QObject::connect(&engineer, &QTimer::timeout, [this, &highlighted] {
        auto* p = dynamic_cast<CalibrationPage*>(ExistingPageWindow(g_CurrentPage));
        if (p && p->IsLoaded() && p->InTest()) {
            order.push_back(p->PageNumber());
            // The tree shows the page the sequence opened as the open one.
            highlighted.push_back(windows.tree->SelectedNodeIndex() ==
                                  windows.tree->NodeIndexOfKey(QString::fromLatin1(PageByNumber(p->PageNumber())->key)));
            ValidateCurrentForm();
        }
    });
    engineer.start(10);
    calibrateAllAtSpeed();
    engineer.stop();
    EXPECT_EQ(order, (std::vector<int32_t>{Page::Battery, Page::PABias, Page::TCXO, Page::Tuning, Page::ReceiverLevel,
                                           Page::RSSI, Page::SquelchFull, Page::Modulation, Page::Power}));
    EXPECT_EQ(highlighted, std::vector<bool>(order.size(), true));
    EXPECT_EQ(shownTexts(), QStringList{kFinished});
    // Each page marked its own node; the PA bias it stored let the power
    // page start.
    for (const char* key : {"PABias", "TCXO", "SquelchThreshold", "TxPowerControl"})
        EXPECT_EQ(windows.tree->NodeImage(windows.tree->NodeIndexOfKey(QString::fromLatin1(key))), frmMain::kImageStored)
            << key;
    EXPECT_EQ(windows.tree->NodeImage(1), frmMain::kImageNotStored);
    // The squelch page stored its sliders, held within the narrow-band limits.
    EXPECT_EQ(GetStaticData(QStringLiteral("OpenNarrowCountrySquelchThreshold")),
              QString::number(std::max<int>(g_SquelchThresholds(g_BandIndex).NBMinOpen, 0)));

    // The data the pages stored load and save unchanged.
    const QString first = savedFile("first.v47c");
    ASSERT_TRUE(MapDataFromFile(first)) << shownTexts().join('|').toStdString();
    const QString second = savedFile("second.v47c");
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST_F(Commands, ATimeOutOnAPageEndsCalibrateAllWithoutTheFinishedMessage)
{
    start();
    stubPages();
    behaviour[Page::PABias].timeOut = true;
    calibrateAllAtSpeed();
    EXPECT_EQ(order, (std::vector<int32_t>{Page::Battery, Page::PABias}));
    EXPECT_FALSE(shownTexts().contains(kFinished));
    EXPECT_TRUE(g_CommTimeout);
}

// Data that replace the radio's while its pages run (New, a data file
// opened) end the sequence there: no later page runs on the other data, and
// no "finished" claims the radio calibrated.
TEST_F(Commands, NewOrOpenDuringCalibrateAllEndsItWithoutTheFinishedMessage)
{
    const struct {
        const char* band;
        int32_t page; // where the engineer gives the command
        bool open;    // File > Open of a data file, else File > New
    } cases[] = {
        {"H5", Page::PABias, false},
        {"B1", Page::Battery, false},
        {"H5", Page::TCXO, true},
    };
    const QString other = savedFile("other.v47c");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.band) + (c.open ? " Open on " : " New on ") + std::to_string(c.page));
        start(c.band);
        order.clear();
        sink().Reset();
        bool given = false;
        QTimer engineer;
        QObject::connect(&engineer, &QTimer::timeout, [&] {
            auto* p = dynamic_cast<CalibrationPage*>(ExistingPageWindow(g_CurrentPage));
            if (!p || !p->IsLoaded() || !p->InTest())
                return;
            order.push_back(p->PageNumber());
            if (p->PageNumber() != c.page || given) {
                ValidateCurrentForm();
                return;
            }
            given = true;
            if (!c.open) {
                windows.frame->mnuNew->trigger();
                return;
            }
            DialogScript script({exttest::Do([&](QWidget* m) {
                exttest::TypeFileName(m, other);
                exttest::Confirm(m);
            })});
            windows.frame->mnuOpenWithComments->trigger();
            EXPECT_TRUE(script.Finished());
        });
        engineer.start(10);
        calibrateAllAtSpeed();
        engineer.stop();
        EXPECT_TRUE(given);
        // No page of the sequence ran after the command.
        EXPECT_EQ(order.back(), c.page);
        EXPECT_FALSE(shownTexts().contains(kFinished)) << shownTexts().join('|').toStdString();
        EXPECT_EQ(g_LastAction, c.open ? QStringLiteral("Last Action: Opened File 'other.v47c'")
                                       : QStringLiteral("Last Action: Reset to Defaults"));
        sim->Stop();
    }
}

// The sequence that New, Open or a recent file ended leaves the radio
// information page open: it shows the data just loaded, not the radio the
// sequence read.
TEST_F(Commands, ThePageOpenAfterNewOrOpenEndedCalibrateAllShowsTheLoadedData)
{
    const struct {
        const char* command; // New, Open or the recent file
        const char* status;
    } cases[] = {
        {"New", "Default data successfully read"},
        {"Open", "Data file successfully read"},
        {"Recent", "Data file successfully read"},
    };
    const QString other = savedFile("other.v47c");
    // The program's own radio information page.
    UnregisterPage(Page::Specification);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        start("B1");
        sink().Reset();
        bool given = false;
        QTimer engineer;
        QObject::connect(&engineer, &QTimer::timeout, [&] {
            auto* p = dynamic_cast<CalibrationPage*>(ExistingPageWindow(g_CurrentPage));
            if (given || !p || !p->IsLoaded() || !p->InTest())
                return;
            // The first page committed: the radio information page shows
            // the radio read, then the next page opens over it.
            if (p->PageNumber() != Page::PABias) {
                ValidateCurrentForm();
                return;
            }
            given = true;
            if (QLatin1String(c.command) == QLatin1String("New")) {
                windows.frame->mnuNew->trigger();
            } else if (QLatin1String(c.command) == QLatin1String("Open")) {
                DialogScript script({exttest::Do([&](QWidget* m) {
                    exttest::TypeFileName(m, other);
                    exttest::Confirm(m);
                })});
                windows.frame->mnuOpenWithComments->trigger();
                EXPECT_TRUE(script.Finished());
            } else {
                app::clsMRU().Save(other);
                windows.frame->mnuItemsRecent_Click(1);
            }
        });
        engineer.start(10);
        calibrateAllAtSpeed();
        engineer.stop();
        ASSERT_TRUE(given);
        ASSERT_TRUE(plat::WaitUntil([] { return g_CurrentPage == Page::Specification; }, 5000, false));
        const auto labels = [this] {
            auto* info = dynamic_cast<frmSpecification*>(ExistingPageWindow(Page::Specification));
            EXPECT_TRUE(info && info->IsLoaded() && info->isVisibleTo(windows.frame.get()));
            QStringList shown;
            if (info)
                for (const QLabel* l : {info->lblCurrentStatus, info->lblBand, info->lblRadioSerialNumber,
                                        info->lblCBSerialNumber, info->lblProductCode, info->lblModel})
                    shown << l->text();
            return shown;
        };
        const QStringList left = labels();
        EXPECT_EQ(left.value(0), QString::fromLatin1(c.status));
        // As the page shows the data when its node is clicked.
        windows.tree->TreeView1_NodeClick(1);
        EXPECT_EQ(left, labels());
        sim->Stop();
    }
}

TEST_F(Commands, AWaitEndsOnlyWhenItsOwnPageHasUnloaded)
{
    start();
    // The program's own later pages are stood in for.
    stubPages();
    std::vector<int32_t> seenAtCommit;
    behaviour[Page::Battery].onLoad = [&](PageForm* battery) {
        // Another window writes the page numbers the sequence once waited
        // for, well after the pause that follows the page's show.
        QTimer::singleShot(400, battery, [] { g_CurrentPage = Page::None; });
        QTimer::singleShot(500, battery, [] { g_CurrentPage = Page::Specification; });
        QTimer::singleShot(700, battery, [&, battery] {
            seenAtCommit = order;
            battery->ValidateForm();
        });
    };
    calibrateAllAtSpeed();
    EXPECT_EQ(seenAtCommit, std::vector<int32_t>{Page::Battery});
    EXPECT_EQ(order, (std::vector<int32_t>{Page::Battery, Page::PABias, Page::TCXO, Page::Tuning, Page::ReceiverLevel,
                                           Page::RSSI, Page::SquelchFull, Page::Modulation, Page::Power}));
    EXPECT_EQ(shownTexts(), QStringList{kFinished});
}

TEST_F(Commands, ARefusedReadEndsCalibrateAllWithTheDataAsTheyWere)
{
    stubPages();
    SetStaticData(QStringLiteral("DB_Major"), QStringLiteral("77"));
    // No radio on the port.
    calibrateAllAtSpeed();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(GetStaticData(QStringLiteral("DB_Major")), QStringLiteral("77"));
    EXPECT_FALSE(shownTexts().contains(kFinished));
}

TEST_F(Commands, ClosingTheProgramEndsCalibrateAll)
{
    start();
    stubPages();
    behaviour[Page::TCXO].onLoad = [this](PageForm* tcxo) {
        QTimer::singleShot(300, tcxo, [this] {
            sink().Push(plat::Answer::OK);
            windows.frame->close();
        });
    };
    calibrateAllAtSpeed();
    EXPECT_TRUE(g_ShuttingDown);
    EXPECT_TRUE(app::ProgramEnded());
    EXPECT_EQ(order, (std::vector<int32_t>{Page::Battery, Page::PABias, Page::TCXO}));
    EXPECT_FALSE(shownTexts().contains(kFinished));
    windows.tree = nullptr;
}

// Asked from outside to end (the session ends, a kill), the program leaves
// the sequence's wait for the page open, so that it can end.
// The test entry point forgets the request before the next case.
class EndSignal : public Commands {};

TEST_F(EndSignal, EndsCalibrateAll)
{
    plat::QuitOnTerminationSignals();
    start();
    stubPages();
    behaviour[Page::TCXO].onLoad = [this](PageForm* tcxo) {
        QTimer::singleShot(300, tcxo, [] { ::kill(::getpid(), SIGTERM); });
        // A sequence deaf to the signal waits on: closing ends it, late.
        QTimer::singleShot(5000, tcxo, [this] {
            sink().Push(plat::Answer::OK);
            windows.frame->close();
        });
    };
    calibrateAllAtSpeed();
    EXPECT_TRUE(plat::TerminationRequested());
    EXPECT_FALSE(g_ShuttingDown) << "the sequence waited until the program was closed";
    EXPECT_EQ(order, (std::vector<int32_t>{Page::Battery, Page::PABias, Page::TCXO}));
    EXPECT_FALSE(shownTexts().contains(kFinished));
}

} // namespace
} // namespace veskotest

// The radio commands of the frame window against the simulated radio: Read,
// Program and their questions, the toolbar dispatch, Commit and Revert, and
// the mode switch.
#include "test_comms_support.h"
#include "test_frame_support.h"

#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "func/IdentPools.h"
#include "testing/PageDriver.h"
#include "pagefunc/ModeChange.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

using namespace mavek;

namespace {

// Triggers the frame window's menu and toolbar actions and checks the globals, message texts and
// status panels they leave behind. Each test starts with the frame built and its default page
// open, and a test that needs a link puts a simulated radio holding the data of Default.v47p on it
// before the command runs. The commands report through g_CommsFinished, g_CommTimeout and
// g_LastAction; after a read the tests call runOpenDefaultForm themselves before they look at the
// page or the menus. These globals outlive a test, so SetUp and TearDown put the link state back.
class RadioCommands : public mavektest::FrameTest {
protected:
    // The link state is cleared before the frame starts, and the default page is opened last, so a
    // test begins where a user would: data loaded, page shown, no run behind it.
    void SetUp() override
    {
        FrameTest::SetUp();
        mavektest::ResetLinkState();
        startFrame();
        runOpenDefaultForm();
        // With this flag true, Read and Program first ask whether data may be lost. Most tests
        // want the command itself, so it is off here and turned on by the test of those questions.
        g_PromptLoseData = false;
        g_DebugMode = false;
        // Texts shown during the start are dropped, so shownTexts() holds only what the test's own
        // command shows.
        sink().Reset();
    }
    void TearDown() override
    {
        // The link is reset before the simulator at its other end is stopped.
        mavektest::ResetLinkState();
        radio.Stop();
        g_PromptLoseData = false;
        // The window is looked up again and tested for null, so the teardown also works when SetUp
        // ended before a frame existed.
        if (LoadedFrameWindow())
            LoadedFrameWindow()->hide();
        app::AppReleaseInstance();
        FrameTest::TearDown();
    }
    // Puts a radio with the shipped default data on the link. With silent set the radio is there
    // but answers nothing, so a command runs until it gives up waiting.
    void startRadio(bool silent = false)
    {
        radiosim::Config c;
        c.silent = silent;
        radio.StartFromFile(c, QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"));
    }
    // One named channel on a KV4720: the cross-page rules pass.
    static void passingConfiguration()
    {
        SetStaticData(QStringLiteral("cboRadioModel"), QStringLiteral("4720"));
        SetStaticData(QStringLiteral("chkScanAfterPTT"), QStringLiteral("1"));
        const QVariantMap fields{{"ChanID", 1},           {"ChanName", "CH1"},     {"RxFreq", "440012500"},
                                 {"TxFreq", "440012500"},  {"CTCSS_DCS_Tx", "NONE"}, {"CTCSS_DCS_Rx", "NONE"},
                                 {"TxDeviation", "3"},    {"TxPowerLevel", "3"},   {"Squelch", "0"},
                                 {"SecureMode", "0"},     {"Network_ID", "NONE"},  {"Selcall_ID", "NONE"},
                                 {"DTMF_ID", "NONE"}};
        // The fields are set between AddNew and Update, and the row belongs to the table only
        // after Update. The map hands them out in key order, not in the order written above.
        g_rsChannel->AddNew();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            g_rsChannel->SetField(it.key(), it.value());
        g_rsChannel->Update();
        // Runs after Update, so the identifier arrays are built with the new channel already in
        // the table.
        InitAllIdentArrays();
    }
    // TearDown stops it, so a test needs to call Stop itself only when it wants to start another
    // radio.
    mavektest::SimulatedRadio radio;
};

// One radio serves both runs. The read must leave page 2 open and the File menu enabled, which is
// the state after a normal start.
TEST_F(RadioCommands, ReadLoadsTheRadiosDataAndProgramWritesItBack)
{
    startRadio();
    frame->mnuReadRadio->trigger();
    // The shown texts are added to the failure output, so a run that fails here tells which
    // message ended it.
    EXPECT_TRUE(g_CommsFinished) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Read Radio"));
    runOpenDefaultForm();
    EXPECT_TRUE(frame->mnuFile->menuAction()->isEnabled());
    EXPECT_EQ(g_CurrentPage, 2);

    sink().Reset();
    // Programming checks the configuration across its pages before it uses the link, so the data
    // just read are given a channel that meets those rules.
    passingConfiguration();
    frame->mnuProgramRadio->trigger();
    EXPECT_TRUE(g_CommsFinished) << shownTexts().join('|').toStdString();
    EXPECT_FALSE(g_CommTimeout);
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Programmed Radio"));
    EXPECT_TRUE(frame->mnuRadio->menuAction()->isEnabled());
    EXPECT_TRUE(radio.Received().contains(QStringLiteral("^")));
}

// The two commands treat a failure differently: a failed programming run leaves the data and
// g_LastAction alone, while a failed read puts the defaults in place and reports that.
TEST_F(RadioCommands, ASilentRadioResetsToDefaultsOnReadAndIsNoProgrammingRun)
{
    startRadio(true);
    // Needed although the radio is silent: a configuration that broke a rule would stop the
    // command before the link, and the time-out checked below would not come.
    passingConfiguration();
    g_LastAction = QStringLiteral("before");
    frame->mnuProgramRadio->trigger();
    EXPECT_TRUE(g_CommTimeout);
    // Only a finished run programmed the radio.
    EXPECT_EQ(g_LastAction, QStringLiteral("before"));
    EXPECT_TRUE(frame->mnuRadio->menuAction()->isEnabled());

    frame->mnuReadRadio->trigger();
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Reset to Defaults"));
    runOpenDefaultForm();
    EXPECT_TRUE(frame->mnuFile->menuAction()->isEnabled());
}

// Radio > Read of a radio whose item list or item does not come whole is a
// failed read with its message, as that of a silent radio: never "Read
// Radio" with the fields of no item.
TEST_F(RadioCommands, AReadOfItemsThatDoNotComeWholeIsAFailedRead)
{
    // released: the radio is let go ("^"); a corrupted reply ends the link
    // as the radio's own complaint does, without it.
    const struct {
        // Holds the kind of fault, its argument, the command it answers and a count. The count of
        // 0 repeats the fault each time the command is sent, so asking again for the item does not
        // help.
        radiosim::Fault fault;
        QString shown;
        // Expected to be false only for the damaged list, the first case: that run ends without a
        // closing "^".
        bool released;
    } cases[] = {
        {{radiosim::Fault::Replace, QStringLiteral("ERROR"), QStringLiteral("l"), 0},
         QStringLiteral("{C02} - Record corrupted."), false},
        {{radiosim::Fault::PromptOnly, {}, QStringLiteral("l"), 0},
         QStringLiteral("The radio holds no configuration to read. Program the radio first."), true},
        {{radiosim::Fault::ShortItem, QStringLiteral("1"), QStringLiteral("r0C"), 0},
         QStringLiteral("Error reading Item 0C."), true},
        // The menus' lines out of order or repeated, another item's record.
        {{radiosim::Fault::Lines, QStringLiteral("1,0,2..-1"), QStringLiteral("r1F"), 0},
         QStringLiteral("Error reading Item 1F."), true},
        {{radiosim::Fault::Lines, QStringLiteral("0,0..-1"), QStringLiteral("r20"), 0},
         QStringLiteral("Error reading Item 20."), true},
        {{radiosim::Fault::Replace, QStringLiteral("01000100FE"), QStringLiteral("r1F"), 0},
         QStringLiteral("Error reading Item 1F."), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        radiosim::Config config;
        config.faults = {c.fault};
        radio.StartFromFile(config, QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"));
        sink().Reset();
        // A marker text: the failed read has to overwrite it, so an unchanged value would show up
        // below.
        g_LastAction = QStringLiteral("before");
        frame->mnuReadRadio->trigger();
        // The flag stands for a failed run of any of these kinds, not only for a radio that gave
        // no answer.
        EXPECT_TRUE(g_CommTimeout);
        EXPECT_EQ(shownTexts(), QStringList{c.shown});
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Reset to Defaults"));
        runOpenDefaultForm();
        EXPECT_EQ(g_CurrentPage, 2);
        EXPECT_TRUE(g_FormValid);
        EXPECT_TRUE(frame->mnuFile->menuAction()->isEnabled());
        // The radio stays in programming mode until "^" lets it go. For the list replaced by ERROR
        // released is false, so the simulator must still be in that mode.
        EXPECT_EQ(radio.sim->InProgrammingMode(), !c.released);
        radio.Stop();
    }
}

// A read after an Open whose channels do not map (one record all FF, no
// ident the channel table takes) leaves the defaults, and the status bar
// says so on both its panels: the data held are no longer the file's.
TEST_F(RadioCommands, AReadWhoseDataDoNotMapSaysTheDefaultsAreHeldAfterAnOpen)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("unmapped"));
    const QString site = dir + QStringLiteral("/site.v47p");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"), site));
    // QFile::copy carries the permissions of its source over, so a write-protected Default.v47p
    // would give a copy that cannot be written.
    QFile::setPermissions(site, QFile::ReadOwner | QFile::WriteOwner);
    clsFileIO().RequestReadFile(frame.get(), site);
    // The file's name must be in the status first; otherwise the later text could not show that
    // the read replaced it.
    ASSERT_EQ(g_LastAction, QStringLiteral("Last Action: Opened File 'site.v47p'"))
        << shownTexts().join('|').toStdString();
    runOpenDefaultForm();

    radiosim::Config config;
    // The records of item 15 arrive, but with FF in their bytes, so the link run itself can end
    // and it is the mapping that turns the data down.
    config.faults = {{radiosim::Fault::AllFF, QString(), QStringLiteral("r15"), 0}};
    radio.StartFromFile(config, QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"));
    sink().Reset();
    frame->mnuReadRadio->trigger();
    // Checks the global and both panels together. The panels hold the text with a trailing blank
    // that g_LastAction does not have, and the comparison is exact.
    const auto saysTheDefaults = [this] {
        EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Reset to Defaults"));
        EXPECT_EQ(frame->StatusPanel(1)->text(), QStringLiteral("Status Bar : Default data loaded. "));
        EXPECT_EQ(frame->StatusPanel(7)->text(), QStringLiteral("Last Action: Reset to Defaults "));
    };
    saysTheDefaults();
    runOpenDefaultForm();
    // Checked again after the page has opened, since opening it must not bring the file's name
    // back.
    EXPECT_EQ(frame->StatusPanel(7)->text(), QStringLiteral("Last Action: Reset to Defaults "));
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Reset to Defaults"));
}

// With the answer No each command must end before the link is used: g_LastAction keeps its marker
// and the menus come back.
TEST_F(RadioCommands, TheLoseDataQuestionsStopTheCommandsUnlessYes)
{
    startRadio();
    g_PromptLoseData = true;
    g_LastAction = QStringLiteral("before");
    const struct {
        QAction* command;
        const char* question;
    } rows[] = {
        {frame->mnuReadRadio, "Reading a radio will erase existing data in this application. Continue?"},
        {frame->mnuProgramRadio, "Programing a radio will erase existing data in the radio. Continue?"},
    };
    for (const auto& r : rows) {
        sink().Reset();
        // The answer is queued before the trigger because the question is asked and answered
        // inside trigger(). Reset comes first so that it cannot drop the answer.
        sink().Push(plat::Answer::No);
        r.command->trigger();
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts().first().startsWith(QString::fromLatin1(r.question)));
        EXPECT_EQ(g_LastAction, QStringLiteral("before"));
        runOpenDefaultForm();
        EXPECT_TRUE(frame->mnuRadio->menuAction()->isEnabled());
    }
    // Checked after both rows: neither refused command sent a single character sequence to the
    // radio.
    EXPECT_TRUE(radio.Received().isEmpty());
}

TEST_F(RadioCommands, ToolbarKeysRunTheirCommandsExactly)
{
    g_LastAction = QStringLiteral("before");
    // Keys are matched by case, so "read" is no command: no message appears and the marker stays.
    // The button with the key "Read" further down does run one, and its silent radio leads to the
    // defaults.
    frame->tbrRadio_ButtonClick(QStringLiteral("read"));
    EXPECT_EQ(g_LastAction, QStringLiteral("before"));
    EXPECT_TRUE(sink().shown.empty());
    startRadio(true);
    frame->ToolbarButton(QStringLiteral("Read"))->trigger();
    EXPECT_EQ(g_LastAction, QStringLiteral("Last Action: Reset to Defaults"));
}

TEST_F(RadioCommands, ModeSwitchFollowsTheCaption)
{
    // Puts the program in customer mode first, as the checks below depend on where the switch
    // starts.
    ChangeMode(0);
    // One action switches both ways. Its caption names the mode it leads to, so it reads
    // "Customer" while g_FactoryMode is true.
    frame->mnuFactory->trigger();
    EXPECT_TRUE(g_FactoryMode);
    EXPECT_EQ(frame->mnuFactory->text(), QStringLiteral("Change To Customer Mode"));
    frame->mnuFactory->trigger();
    EXPECT_FALSE(g_FactoryMode);
    EXPECT_EQ(frame->mnuFactory->text(), QStringLiteral("Change To Factory Mode"));
    runOpenDefaultForm();
    EXPECT_EQ(g_CurrentPage, 2);
}

// A newcomer's path: start, open a data file, change a page, save, program
// the radio, read it back: the file saved from the read is the file saved
// before it.
TEST_F(RadioCommands, OpenChangeSaveProgramReadBackGivesTheSameFile)
{
    startRadio();
    const QString dir = kvtest::FreshDir(QStringLiteral("newcomer"));
    const QString first = dir + QStringLiteral("/first.v47p");
    const QString second = dir + QStringLiteral("/second.v47p");
    ASSERT_TRUE(QFile::copy(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"), first));
    QFile::setPermissions(first, QFile::ReadOwner | QFile::WriteOwner);
    clsFileIO().RequestReadFile(frame.get(), first);
    ASSERT_EQ(g_CurrentFileName, QStringLiteral("first.v47p")) << shownTexts().join('|').toStdString();
    runOpenDefaultForm();
    // The cross-page rules want a channel.
    passingConfiguration();

    frmMain* tree = LoadedMainForm();
    ASSERT_NE(tree, nullptr);
    const int node = tree->NodeIndexOfKey(QStringLiteral("TxSetup"));
    ASSERT_GT(node, 0);
    tree->SelectNode(node);
    // The click handler is called directly after the node is selected, so page 4 opens without a
    // mouse event.
    tree->TreeView1_NodeClick(node);
    ASSERT_EQ(g_CurrentPage, 4);
    auto* timer = ExistingPageWindow(4)->findChild<QLineEdit*>(QStringLiteral("txtTransmitTimerDuration"));
    ASSERT_NE(timer, nullptr);
    // The new value has to differ from the old one or the later checks would pass without any
    // edit: 120 becomes 180, and any other value becomes 120.
    const QString changed = timer->text() == QLatin1String("120") ? QStringLiteral("180") : QStringLiteral("120");
    kvtest::PageDriver::ClickAndTypeOver(timer, changed);

    // Save writes the current file again after its question.
    sink().Push(plat::Answer::Yes);
    frame->mnuSave->trigger();
    EXPECT_EQ(GetStaticData(QStringLiteral("txtTransmitTimerDuration")), changed);
    // The saved file is taken into memory here, before the programming and the read, as the text
    // to compare with at the end.
    const QString saved = QString::fromLatin1(kvtest::ReadFile(first));
    frame->mnuProgramRadio->trigger();
    ASSERT_EQ(g_LastAction, QStringLiteral("Last Action: Programmed Radio")) << shownTexts().join('|').toStdString();
    // New replaces the data, and the check after it makes sure the edited value is gone. When the
    // value is there again after the read, it came from the radio.
    frame->mnuNew->trigger();
    EXPECT_NE(GetStaticData(QStringLiteral("txtTransmitTimerDuration")), changed);
    frame->mnuReadRadio->trigger();
    ASSERT_EQ(g_LastAction, QStringLiteral("Last Action: Read Radio")) << shownTexts().join('|').toStdString();
    EXPECT_EQ(GetStaticData(QStringLiteral("txtTransmitTimerDuration")), changed);
    MapDataToFile(second);
    // Compares from the first "---" on, which leaves out the header lines above it.
    auto records = [](const QString& text) { return text.mid(text.indexOf(QStringLiteral("---"))); };
    EXPECT_EQ(records(saved), records(QString::fromLatin1(kvtest::ReadFile(second))));
}

} // namespace

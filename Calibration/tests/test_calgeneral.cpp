// The general calibration pages against the simulated calibration radio:
// battery thresholds, man-down, 2.5 kHz offset and modulation balance.
#include "CalPagesSupport.h"

#include "common/PageTree.h"
#include "link/ReadWriteRadio.h"
#include "pages/frmBattery.h"
#include "pages/frmManDown.h"
#include "pages/frmModulation.h"
#include "pages/frmTwoFiveOffset.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTest>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include "testing/PageDriver.h"

namespace veskotest {
namespace {

// Runs the battery, man-down, 2.5 kHz offset and modulation pages against a simulated radio and
// checks both what they store and which commands they send. A test writes the stored values it
// needs, starts the radio, opens a page, works its controls and then commits, closes or reverts.
// Poll and set-up timers are mostly stopped and their handlers called directly, which makes the
// command order repeatable. Message sink, command log, page tree and g_ flags are shared, so they
// are cleared right before the step under test and put back between the cases of a loop.
class GeneralPages : public CalPages {
protected:
    QLineEdit* entry(const char* name) const { return page->findChild<QLineEdit*>(QString::fromLatin1(name)); }
};

// --- Battery thresholds ----------------------------------------------------------------

const QStringList kBatteryKeys = {"LiIon_3_Bars_Threshold",    "LiIon_2_Bars_Threshold",    "LiIon_1_Bar_Threshold",
                                  "LiIon_Dead_Threshold",      "NiMH_3_Bars_Threshold",     "NiMH_2_Bars_Threshold",
                                  "NiMH_1_Bar_Threshold",      "NiMH_Dead_Threshold",       "Alkaline_3_Bars_Threshold",
                                  "Alkaline_2_Bars_Threshold", "Alkaline_1_Bar_Threshold",  "Alkaline_Dead_Threshold"};


// A threshold is the voltage in the page's table times the reading over the measured voltage,
// rounded. With 200 at 7.5 V the LiIon value 8.0 gives 213.3, stored as 213. Database 0100 has
// lower LiIon voltages: 7.7 gives 205.3, stored as 205. With 240 at 8 V one volt is 30 counts, so
// 8.0 becomes 240 and 7.4 becomes 222.
TEST_F(GeneralPages, BatteryScalesTheThresholdsByTheReadingAndTheCalibrationDatabase)
{
    struct Case {
        const char* version;
        int reading;
        const char* measured; // null: the box left at 7.5
        QStringList thresholds;
    };
    // Reading 239 is the last one that fits at 7.5 V: 8.0 x 239 / 7.5 = 254.9 rounds to 255, while
    // 240 would give 256. A reading of 0 is stored as zeros and not refused.
    const Case cases[] = {
        {"0104", 200, nullptr, {"213", "197", "187", "160", "195", "179", "165", "160", "203", "179", "165", "160"}},
        {"0100", 200, nullptr, {"205", "187", "173", "160", "195", "179", "165", "160", "203", "179", "165", "160"}},
        {"0101", 240, "8", {"240", "222", "210", "180", "219", "201", "186", "180", "228", "201", "186", "180"}},
        // The largest reading whose thresholds fit their bytes, and the smallest.
        {"0104", 239, nullptr, {"255", "236", "223", "191", "233", "214", "198", "191", "242", "214", "198", "191"}},
        {"0104", 0, nullptr, {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Config config;
        config.calDatabaseVersion = QString::fromLatin1(c.version);
        config.battery = c.reading;
        start("H5", config);
        statuses.clear();
        auto* p = open<frmBattery>(Page::Battery);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        EXPECT_TRUE(statuses.contains(QStringLiteral("Setting up Calibration Test  - Please wait.")));
        EXPECT_EQ(statuses.last(), QStringLiteral("In Test Mode."));
        EXPECT_EQ(g_CurrentPage, Page::Battery);
        // Opening the page sends nothing after the identification; the first battery reading comes
        // with the first poll.
        EXPECT_TRUE(afterIdentification().isEmpty());
        EXPECT_TRUE(p->PollTimer().isActive());
        EXPECT_EQ(p->PollTimer().interval(), plat::ScaledMs(500));
        EXPECT_EQ(p->ui.txtMeasuredVoltage->text(), QStringLiteral("7.5"));
        EXPECT_FALSE(p->ui.fraBatThreshold->isVisibleTo(p));
        // The timer is stopped and its handler called by hand, so exactly one poll falls between
        // the clearing of the log and the check.
        p->PollTimer().stop();
        sim->ClearCommands();
        p->timPollDelay_Timer();
        EXPECT_EQ(Received(1), QStringList{"46"});
        EXPECT_EQ(p->ui.txtDigitalVoltageReading->text(), QString::number(c.reading));
        // The handler starts the timer again for the next reading, which is why it has to be
        // stopped once more before the voltage is typed.
        EXPECT_TRUE(p->PollTimer().isActive());
        p->PollTimer().stop();
        if (c.measured) {
            typeOver(p->ui.txtMeasuredVoltage, QString::fromLatin1(c.measured));
            sink().Reset();
            // Leaving by Tab runs the range check, so the new voltage is accepted before it enters
            // the scaling.
            tabOut();
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        }
        sim->ClearCommands();
        ValidateCurrentForm();
        EXPECT_FALSE(page && page->IsLoaded());
        EXPECT_EQ(stored(kBatteryKeys), c.thresholds);
        EXPECT_EQ(nodeImage(Page::Battery), frmMain::kImageStored);
        // The poll stopped before the shut-down.
        EXPECT_EQ(Received(4), kShutDown);
        // The tree outlives the page. Without this reset the next case would find the stored image
        // already there and could not tell whether its own commit had set it.
        windows.tree->SetNodeImage(nodeOf(Page::Battery), frmMain::kImageNotStored);
        CloseCurrentForm();
        sim->Stop();
    }
}

// The limits belong to the range: 6 and 9 pass, 5.99 and 9.01 do not, and an empty box or a word
// is refused with the same message. A refusal restores the last accepted text and puts the focus
// back into the box.
TEST_F(GeneralPages, BatteryTakesAMeasuredVoltageFromSixToNineVolts)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {{"9", true}, {"6", true}, {"7.25", true}, {"9.01", false}, {"5.99", false}, {"", false}, {"volts", false}};
    start();
    auto* p = open<frmBattery>(Page::Battery);
    ASSERT_TRUE(p && p->InTest());
    // With the poll running, commands and status changes would mix with the focus steps of this
    // test.
    p->PollTimer().stop();
    // Qt reports a focus widget only while one of the application's windows is active, and the
    // checks below depend on it.
    activateFrame();
    QLineEdit* box = p->ui.txtMeasuredVoltage;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case from 7.5, typed and left by Tab.
        kvtest::PageDriver::TypeOver(box, QStringLiteral("7.5"));
        kvtest::PageDriver::Key(Qt::Key_Tab);
        // The focus must really have left the box here; otherwise the next Tab would not be a new
        // departure from it, and no check of the case's text would follow.
        ASSERT_NE(QApplication::focusWidget(), box);
        kvtest::PageDriver::TypeOver(box, QString::fromLatin1(c.text));
        sink().Reset();
        // Leaving the box by Tab checks it.
        kvtest::PageDriver::Key(Qt::Key_Tab);
        QApplication::processEvents();
        if (c.accepted) {
            EXPECT_TRUE(shownTexts().isEmpty());
            EXPECT_EQ(box->text(), QString::fromLatin1(c.text));
            EXPECT_NE(QApplication::focusWidget(), box);
        } else {
            EXPECT_EQ(shownTexts(), QStringList{"A valid value is between 6.00 and 9.00."});
            EXPECT_EQ(box->text(), QStringLiteral("7.5"));
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
    }
}

// Internal mode shows the voltage table and lets it be edited. The test follows edited values
// through Revert, which discards them, and through a close, which stores them; then it shows that
// one unreadable table entry holds back the whole set.
TEST_F(GeneralPages, BatteryInInternalModeScalesTheTableAndRevertRestoresTheDefaults)
{
    g_InternalMode = true;
    Config config;
    config.battery = 180;
    start("H5", config);
    auto* p = open<frmBattery>(Page::Battery);
    ASSERT_TRUE(p && p->InTest());
    p->PollTimer().stop();
    EXPECT_TRUE(p->ui.fraBatThreshold->isVisibleTo(p));
    EXPECT_EQ(p->ui.txtLiIon3->text(), QStringLiteral("8.0"));
    EXPECT_EQ(p->ui.txtAlk0->text(), QStringLiteral("6.0"));
    typeOver(p->ui.txtNiMH1, QStringLiteral("6.5"));
    typeOver(p->ui.txtMeasuredVoltage, QStringLiteral("7"));

    // Revert: the shut-down, nothing stored, the set-up again with the
    // defaults.
    const QStringList before = stored(kBatteryKeys);
    sim->ClearCommands();
    RevertCurrentForm();
    EXPECT_EQ(Received(4), kShutDown);
    EXPECT_FALSE(p->PollTimer().isActive());
    // Revert leaves the page loaded and starts the set-up timer. Calling the handler here runs the
    // second set-up at once instead of waiting for it.
    p->SetUpTimer().stop();
    p->SetUpTimer_Timer();
    p->PollTimer().stop();
    EXPECT_EQ(stored(kBatteryKeys), before);
    EXPECT_EQ(p->ui.txtNiMH1->text(), QStringLiteral("6.2"));
    EXPECT_EQ(p->ui.txtMeasuredVoltage->text(), QStringLiteral("7.5"));

    // The new set-up needs a reading of its own before the thresholds can be scaled: 180 at 7.5 V
    // makes 24 counts per volt, so 6.5 becomes 156 and 8.0 becomes 192.
    p->timPollDelay_Timer();
    p->PollTimer().stop();
    typeOver(p->ui.txtNiMH1, QStringLiteral("6.5"));
    // Closing a page in test stores its values as Commit does; the two rows read next depend on
    // this.
    CloseCurrentForm();
    EXPECT_EQ(GetStaticData(QStringLiteral("NiMH_1_Bar_Threshold")), QStringLiteral("156")); // 156.0
    EXPECT_EQ(GetStaticData(QStringLiteral("LiIon_3_Bars_Threshold")), QStringLiteral("192")); // 192.0

    // A table text that is no number stores none of the thresholds.
    p = open<frmBattery>(Page::Battery);
    ASSERT_TRUE(p && p->InTest());
    p->PollTimer().stop();
    p->timPollDelay_Timer();
    p->PollTimer().stop();
    const QStringList kept = stored(kBatteryKeys);
    // This entry is valid and would give 9.5 x 24 = 228. It comes before the bad one in the list,
    // so a save that stored row by row would change LiIon_3_Bars_Threshold before it failed, and
    // the comparison with the kept rows would show it.
    typeOver(p->ui.txtLiIon3, QStringLiteral("9.5"));
    typeOver(p->ui.txtAlk2, QStringLiteral("high"));
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_EQ(stored(kBatteryKeys), kept);
    ASSERT_EQ(shownTexts().size(), 1);
    // The message ends with the name of the routine that met the error, which tells this failure
    // from a range refusal.
    EXPECT_TRUE(shownTexts().front().endsWith(QStringLiteral("[SaveTestData]"))) << shownTexts().front().toStdString();
}

// Thresholds whose bytes cannot hold them are refused, named, before any is
// stored; No to leaving without storing keeps the test going, and the data
// files and the radio keep the thresholds stored before.
TEST_F(GeneralPages, BatteryThresholdsTooLargeForTheirBytesAreRefusedAndNothingIsStored)
{
    struct Case {
        int reading;
        const char* message;
    };
    // Both readings are scaled at 7.5 V: 8.0 x 240 / 7.5 = 256 is one past the byte, and 8.0 x 750
    // / 7.5 = 800 is far past it.
    const Case cases[] = {
        {240, "LiIon 3 Bar cannot be stored: 256 is outside the range 0 to 255 that its calibration item "
              "holds.\n\nLeave this test without storing its values?"},
        {750, "LiIon 3 Bar cannot be stored: 800 is outside the range 0 to 255 that its calibration item "
              "holds.\n\nLeave this test without storing its values?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        Config config;
        config.battery = c.reading;
        start("H5", config);
        auto* p = open<frmBattery>(Page::Battery);
        ASSERT_TRUE(p && p->InTest());
        p->PollTimer().stop();
        p->timPollDelay_Timer();
        const QStringList before = stored(kBatteryKeys);
        sink().Reset();
        sim->ClearCommands();
        // The answer is queued before the commit, because the box asks and is answered inside
        // ValidateCurrentForm().
        sink().Push(plat::Answer::No);
        ValidateCurrentForm();
        EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(sink().shown[0].buttonSet, plat::Buttons::Yes | plat::Buttons::No);
        EXPECT_TRUE(page && page->IsLoaded());
        EXPECT_TRUE(p->InTest());
        EXPECT_FALSE(g_FormValid);
        EXPECT_EQ(stored(kBatteryKeys), before);
        EXPECT_EQ(nodeImage(Page::Battery), frmMain::kImageNotStored);
        // Nothing was shut down, and the reading goes on.
        EXPECT_TRUE(p->PollTimer().isActive());
        EXPECT_TRUE(sim->Commands().filter(QRegularExpression(QStringLiteral("^(97|32|20|23)"))).isEmpty());

        // The save writes the thresholds stored before, without a box.
        sink().Reset();
        const QString path = dir.filePath(QStringLiteral("battery.v47c"));
        ASSERT_TRUE(MapDataToFile(path)) << shownTexts().join('|').toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        // A value that was not stored before, written over the first row, so the load has
        // something to bring back.
        SetStaticData(QStringLiteral("LiIon_3_Bars_Threshold"), QStringLiteral("1"));
        ASSERT_TRUE(MapDataFromFile(path));
        EXPECT_EQ(stored(kBatteryKeys), before);
        // A normal close would try to store the same oversized thresholds again. The flag is
        // raised for this one close and lowered before the programming run.
        g_CommTimeout = true;
        CloseCurrentForm();
        g_CommTimeout = false;
        // And the programming run writes them, as a read of the radio shows.
        sink().Reset();
        g_TempFilePath = dir.filePath(QStringLiteral("KV47Temp.v47c"));
        g_Operation = 2;
        RunReadWriteRadio();
        EXPECT_FALSE(g_RadioRunFailed) << shownTexts().join('|').toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        // Overwritten again between writing and reading, so the row can be right at the end only
        // if it came from the radio.
        SetStaticData(QStringLiteral("LiIon_3_Bars_Threshold"), QStringLiteral("1"));
        g_Operation = 1;
        RunReadWriteRadio();
        EXPECT_FALSE(g_RadioRunFailed) << shownTexts().join('|').toStdString();
        ASSERT_TRUE(MapDataFromFile(g_TempFilePath)) << shownTexts().join('|').toStdString();
        EXPECT_EQ(stored(kBatteryKeys), before);
        sim->Stop();
    }
}

// At a reading of 750 on a radio of calibration database 0100 no measured
// voltage brings the thresholds into their bytes: each way of leaving the
// page (Commit, a click on another test in the tree, Read) shows the
// refusal in a box that offers to leave the test without storing. No
// (Escape) keeps the test going; Yes (a click on it) leaves the page with
// nothing stored and the command goes on.
TEST_F(GeneralPages, BatteryThresholdsThatNeverFitCanBeLeftWithoutStoring)
{
    const QString refusal = QStringLiteral("LiIon 3 Bar cannot be stored: 770 is outside the range 0 to 255 that its "
                                           "calibration item holds.\n\nLeave this test without storing its values?");
    const QString readQuestion =
        QStringLiteral("Reading a radio will erase existing data in this appplication. Continue?");
    struct Case {
        const char* name;
        // Called twice in each case, so it must find what it needs anew each time; the tree case
        // looks up its node inside the call.
        std::function<void()> leave;
        int32_t after; // the page open after the command
    };
    const Case cases[] = {
        {"Commit", [] { ValidateCurrentForm(); }, Page::None},
        {"tree click",
         [this] {
             const QString key = QString::fromLatin1(PageByNumber(Page::Specification)->key);
             QTreeWidgetItem* node = nullptr;
             for (QTreeWidgetItemIterator it(windows.tree->TreeView1); *it && !node; ++it)
                 if ((*it)->data(0, app::PageTreeNodes::kKeyRole).toString() == key)
                     node = *it;
             // Ends only this lambda. Without a node there is no click, and the checks after the
             // call report what did not happen.
             ASSERT_TRUE(node);
             kvtest::PageDriver::ClickNode(windows.tree->TreeView1, node);
         },
         Page::Specification},
        {"Read", [this] { windows.frame->ToolbarButton(QStringLiteral("Read"))->trigger(); }, Page::None},
    };
    // Real boxes: the first refusal answered by Escape, the next by a click
    // on Yes; the read's own question by No.
    plat::MessageSink& before = plat::CurrentMessageSink();
    plat::BoxSink real;
    plat::InstallMessageSink(&real);
    QStringList answered;
    int refusals = 0;
    QTimer answer;
    // A modal box runs its own event loop while the test waits inside leave(). The timer fires in
    // that loop, which makes it the place from which the box can be answered.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer also fires when no box is open, or before one is visible; such a tick does
        // nothing and the next one tries again.
        if (!box || !box->isVisible())
            return;
        const QString text = box->text().trimmed();
        answered << text;
        if (text == readQuestion) {
            // Escape on the read's question counts as No, so the read does not go ahead and the
            // case ends with no page open.
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (++refusals == 1) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            ASSERT_TRUE(box->button(QMessageBox::Yes));
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        }
    });
    answer.start(50);
    // Each case puts the radio into its test mode and reads it: a scale that
    // gives every reply a second, as a loaded machine needs (the fixture
    // restores the suites' scale).
    plat::SetTimeScale(0.25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        config.calDatabaseVersion = QStringLiteral("0100");
        config.battery = 750;
        start("H5", config);
        auto* p = open<frmBattery>(Page::Battery);
        ASSERT_TRUE(p && p->InTest());
        p->PollTimer().stop();
        p->timPollDelay_Timer();
        ASSERT_EQ(p->ui.txtDigitalVoltageReading->text(), QStringLiteral("750"));
        activateFrame();
        const QStringList storedBefore = stored(kBatteryKeys);
        answered.clear();
        // Counting starts again for each case, so its first refusal gets No and its second Yes.
        refusals = 0;
        // No: the test goes on, polling.
        c.leave();
        EXPECT_EQ(answered, QStringList{refusal});
        EXPECT_TRUE(page && page->IsLoaded());
        EXPECT_TRUE(p->InTest());
        EXPECT_EQ(g_CurrentPage, Page::Battery);
        // Keeping the test means that the reading goes on, although the timer had been stopped by
        // hand before the attempt.
        EXPECT_TRUE(p->PollTimer().isActive());
        // Yes: the page is left with nothing stored, the radio out of its
        // test mode, and the command goes on.
        answered.clear();
        sim->ClearCommands();
        c.leave();
        QStringList expected{refusal};
        // The read asks its own question only once the page has been left. During the first
        // attempt, answered No, it must not appear, as the shorter list checked there shows.
        if (std::string(c.name) == "Read")
            expected << readQuestion;
        EXPECT_EQ(answered, expected);
        EXPECT_FALSE(page && page->IsLoaded());
        EXPECT_EQ(stored(kBatteryKeys), storedBefore);
        EXPECT_EQ(nodeImage(Page::Battery), frmMain::kImageNotStored);
        const QStringList sent = Received(4);
        // The poll was running until the page was left, so a reading command may stand before the
        // shut-down. Only the last four commands are compared.
        EXPECT_EQ(sent.mid(sent.size() - 4), kShutDown);
        if (c.after != Page::None)
        {
            // The command that was interrupted by the refusal has gone on: the tree click ends on
            // the page it asked for.
            EXPECT_EQ(g_CurrentPage, c.after);
        }
        CloseCurrentForm();
        sim->Stop();
    }
    answer.stop();
    // Must come before the local sink goes out of scope, after the timer has stopped looking for
    // boxes.
    plat::InstallMessageSink(&before);
}

// A typed voltage is checked by Commit before anything is stored, however
// the box was left; a refused one shows its old text and the test goes on.
TEST_F(GeneralPages, BatteryCommitChecksTheTypedVoltageFirst)
{
    for (const char* typed : {"75", "7,6", "9.5"}) {
        SCOPED_TRACE(typed);
        start();
        auto* p = open<frmBattery>(Page::Battery);
        ASSERT_TRUE(p && p->InTest());
        p->PollTimer().stop();
        p->timPollDelay_Timer();
        activateFrame();
        const QStringList before = stored(kBatteryKeys);
        kvtest::PageDriver::Focus(p->ui.txtMeasuredVoltage);
        kvtest::PageDriver::Type(QString::fromLatin1(typed));
        // Confirms that the box holds the raw text, so the refusal below is the work of the commit
        // and not of an input filter.
        ASSERT_EQ(p->ui.txtMeasuredVoltage->text(), QString::fromLatin1(typed));
        sink().Reset();
        ValidateCurrentForm();
        EXPECT_EQ(shownTexts(), QStringList{"A valid value is between 6.00 and 9.00."});
        EXPECT_TRUE(page && page->IsLoaded());
        EXPECT_TRUE(p->InTest());
        EXPECT_EQ(stored(kBatteryKeys), before);
        EXPECT_EQ(p->ui.txtMeasuredVoltage->text(), QStringLiteral("7.5"));
        EXPECT_TRUE(p->PollTimer().isActive());
        g_CommTimeout = true;
        CloseCurrentForm();
        sim->Stop();
    }
}

// The radio answers the reading command 46 with an error. The page must then close by itself, give
// way to one default page and leave both the rows and the tree image as they were.
TEST_F(GeneralPages, BatteryPollThatFailsEndsTheTestStoringNothing)
{
    start();
    auto* p = open<frmBattery>(Page::Battery);
    ASSERT_TRUE(p && p->InTest());
    p->PollTimer().stop();
    const QStringList before = stored(kBatteryKeys);
    setReply(46, "ERROR");
    statuses.clear();
    // Counted from here, so the single load expected below is the one caused by the failure.
    defaultPage->loads = 0;
    p->timPollDelay_Timer();
    EXPECT_TRUE(statuses.contains(QStringLiteral("Test Failed.")));
    EXPECT_TRUE(statuses.contains(kCommError));
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_EQ(DefaultForms(), 1);
    EXPECT_EQ(stored(kBatteryKeys), before);
    EXPECT_EQ(nodeImage(Page::Battery), frmMain::kImageNotStored);
}

// --- Man-down ------------------------------------------------------------------------------

const QStringList kManDownKeys = {"C1_MAN_DOWN_1", "C2_MAN_DOWN_1", "C1_MAN_DOWN_2", "C2_MAN_DOWN_2"};
const QString kNoSensor = QStringLiteral("The Calibration test did not detect the Man Down accelerometer. Either the radio "
                                         "was not repositioned between tests or Man Down is not available.");

// One click on a measuring button asks for ten samples. Ten equal ones make the average equal to
// the sample, which keeps the expected values easy to read.
QStringList tenOf(const QString& sample) { return QStringList(10, sample); }

// The man-down reply's two readings: the first line break between them is
// a comma; a comma the radio sends is kept, and a prompt before the reply
// is skipped.
TEST(ManDownReply, TheFirstLineBreakSeparatesTheTwoReadings)
{
    struct Case {
        const char* stream;
        const char* text;
    };
    const Case cases[] = {{"512\r498\r-", "512,498"}, {"512,498\r-", "512,498"}, {"-512\r498\r-", "512,498"},
                          {"\r512\r498\r-", "512,498"}, {"512\r-", "512,"}, {"{C01}\r-", "{C01},"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream);
        // The reader gathers state with each character, so every stream gets a new one; Add()
        // returns true at the character that completes the reply.
        PolledReplyReader reader(true);
        bool complete = false;
        for (const QChar ch : QString::fromLatin1(c.stream))
            if ((complete = reader.Add(ch)))
                break;
        EXPECT_TRUE(complete);
        EXPECT_EQ(reader.Text(), QString::fromLatin1(c.text));
    }
}

// The horizontal averages are stored, high byte first: 512 is 2 and 0, 498 is 1 and 242. The
// vertical ones serve as proof that the sensor reacts. A difference of 2 on one axis, 498 to 500,
// counts as no sensor, while 3 is enough, on the second axis (498 to 501) or on the first (512 to
// 509).
TEST_F(GeneralPages, ManDownStoresTheFlatAveragesWhenThePositionsDiffer)
{
    struct Case {
        const char* name;
        const char* horizontal; // null: not measured
        const char* vertical;
        QString message;
        QStringList stored;
        bool marked;
    };
    // The values 7 and 9 written at the start of each case. They differ from the zeros stored when
    // no sensor is found, so leaving the rows alone and clearing them can be told apart.
    const QStringList kept = {"0", "7", "0", "9"};
    const Case cases[] = {
        {"no sensor", "512,498", "512,500", kNoSensor, {"0", "0", "0", "0"}, false},
        {"tilted", "512,498", "512,501", {}, {"2", "0", "1", "242"}, true},
        // The radio's own form: the two readings on two lines.
        {"two lines", "512\r498", "509\r498", {}, {"2", "0", "1", "242"}, true},
        {"vertical only", nullptr, "512,501",
         QStringLiteral("The Horizontal calibration has not been run. The calibration data will not be saved."), kept, false},
        {"horizontal only", "512,498", nullptr,
         QStringLiteral("The Vertical calibration has not been run. The calibration data will not be saved."), kept, false},
        {"nothing", nullptr, nullptr, {}, kept, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTwoByteValue(QStringLiteral("C1_MAN_DOWN_1"), QStringLiteral("C2_MAN_DOWN_1"), 7);
        WriteTwoByteValue(QStringLiteral("C1_MAN_DOWN_2"), QStringLiteral("C2_MAN_DOWN_2"), 9);
        start();
        // The set-up's probe, then the measurements.
        sim->QueueSamples({QStringLiteral("1,1")});
        // The queue is used up in order, so the samples must be added in the order in which the
        // buttons are clicked below.
        if (c.horizontal)
            sim->QueueSamples(tenOf(QString::fromLatin1(c.horizontal)));
        if (c.vertical)
            sim->QueueSamples(tenOf(QString::fromLatin1(c.vertical)));
        auto* p = open<frmManDown>(Page::ManDown);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        EXPECT_EQ(afterIdentification(1), QStringList{"175"});
        EXPECT_TRUE(p->ui.txtInstructions->toPlainText().startsWith("1. Place the Radio horizontal"));
        EXPECT_FALSE(p->ui.fraManDown->isVisibleTo(p));
        sim->ClearCommands();
        if (c.horizontal)
            p->ui.cmdManDownHorizontal->click();
        if (c.vertical)
            p->ui.cmdManDownVertical->click();
        // Each button that is clicked sends command 175 ten times, which gives 20 commands when
        // both positions are measured and none when neither is.
        EXPECT_EQ(Received(), QStringList((c.horizontal ? 10 : 0) + (c.vertical ? 10 : 0), QStringLiteral("175")));
        sink().Reset();
        sim->ClearCommands();
        ValidateCurrentForm();
        EXPECT_FALSE(page && page->IsLoaded());
        EXPECT_EQ(shownTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(stored(kManDownKeys), c.stored);
        // The page closes in each of these cases, with or without a result. Only a detected sensor
        // marks the node as stored; the zeros written for a missing one do not.
        EXPECT_EQ(nodeImage(Page::ManDown), c.marked ? frmMain::kImageStored : frmMain::kImageNotStored);
        EXPECT_EQ(Received(4), kShutDown);
        windows.tree->SetNodeImage(nodeOf(Page::ManDown), frmMain::kImageNotStored);
        CloseCurrentForm();
        sim->Stop();
    }
}

// Internal mode shows the samples, the mean and the stored pair. The averages stay on the page
// from one measurement to the next, so each step checks what the one before left: rounding, a sum
// of zero, a broken reply and finally Revert.
TEST_F(GeneralPages, ManDownAveragesRoundHalfToEvenAndAFailedMeasurementChangesNothing)
{
    g_InternalMode = true;
    WriteTwoByteValue(QStringLiteral("C1_MAN_DOWN_1"), QStringLiteral("C2_MAN_DOWN_1"), 512);
    WriteTwoByteValue(QStringLiteral("C1_MAN_DOWN_2"), QStringLiteral("C2_MAN_DOWN_2"), 498);
    start();
    sim->QueueSamples({QStringLiteral("1,1")});
    auto* p = open<frmManDown>(Page::ManDown);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_TRUE(p->ui.fraManDown->isVisibleTo(p));
    EXPECT_EQ(p->ui.txtCalValue->text(), QStringLiteral("512,498"));
    // 5125 gives 512 (512.5 to the even), 5135 gives 514 (513.5).
    QStringList samples;
    // Five samples of each pair give the sums 5 x 512 + 5 x 513 = 5125 and 5 x 513 + 5 x 514 =
    // 5135, both exactly halfway once divided by ten.
    for (int i = 0; i < 5; ++i)
        samples << QStringLiteral("512,513");
    for (int i = 0; i < 5; ++i)
        samples << QStringLiteral("513,514");
    sim->QueueSamples(samples);
    p->ui.cmdManDownHorizontal->click();
    // The first two entries are the horizontal pair and the last two the vertical one, which has
    // not been measured and stays 0.
    EXPECT_EQ(p->Averages(), (std::array<int32_t, 4>{512, 514, 0, 0}));
    EXPECT_EQ(p->ui.txtMean->text(), QStringLiteral("512,514"));
    EXPECT_EQ(p->ui.txt1_0->text(), QStringLiteral("512,513"));
    EXPECT_EQ(p->ui.txt1_9->text(), QStringLiteral("513,514"));
    // A zero sum leaves its average.
    sim->QueueSamples(tenOf(QStringLiteral("0,400")));
    // Only the second axis changes, to 400. The first keeps 512 from the measurement before,
    // because its new sum is 0.
    p->ui.cmdManDownHorizontal->click();
    EXPECT_EQ(p->Averages(), (std::array<int32_t, 4>{512, 400, 0, 0}));

    // A reply that is no pair is reported; the averages stay.
    QStringList broken = tenOf(QStringLiteral("600,600"));
    // The fifth of ten samples lacks its second reading. The four good ones before it must not
    // reach the averages either.
    broken[4] = QStringLiteral("600");
    sim->QueueSamples(broken);
    sink().Reset();
    p->ui.cmdManDownHorizontal->click();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().front().endsWith(QStringLiteral("[TestCycle]"))) << shownTexts().front().toStdString();
    EXPECT_EQ(p->Averages(), (std::array<int32_t, 4>{512, 400, 0, 0}));

    // Revert clears the averages.
    RevertCurrentForm();
    // The new set-up probes the sensor as the first one did, so its sample has to be waiting
    // before the handler runs.
    sim->QueueSamples({QStringLiteral("1,1")});
    p->SetUpTimer().stop();
    p->SetUpTimer_Timer();
    ASSERT_TRUE(p->InTest());
    EXPECT_EQ(p->Averages(), (std::array<int32_t, 4>{}));
}

// The silence falls on the fourth 175. The probe of the set-up is the first, so the third sample
// of the measurement goes unanswered; the page closes, the default page opens once and the rows
// keep their values.
TEST_F(GeneralPages, ManDownSampleTheRadioLeavesUnansweredEndsTheTest)
{
    Config config;
    config.faults = {Fault{Fault::Silence, "", "175", 4}};
    start("H5", config);
    sim->QueueSamples({QStringLiteral("1,1")});
    sim->QueueSamples(tenOf(QStringLiteral("512,498")));
    auto* p = open<frmManDown>(Page::ManDown);
    ASSERT_TRUE(p && p->InTest());
    const QStringList before = stored(kManDownKeys);
    statuses.clear();
    defaultPage->loads = 0;
    p->ui.cmdManDownHorizontal->click();
    EXPECT_TRUE(statuses.contains(QStringLiteral("Test Failed.")));
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_EQ(DefaultForms(), 1);
    EXPECT_EQ(stored(kManDownKeys), before);
    // The measurement stopped at the sample that failed.
    EXPECT_EQ(Received().filter(QStringLiteral("175")).size(), 4);
}

// No sample is queued here, so the probe does not get the pair it needs. The page reports this,
// sends the shut-down and closes without having been in test.
TEST_F(GeneralPages, ManDownRefusedByTheFirmwareClosesThePage)
{
    start();
    statuses.clear();
    defaultPage->loads = 0;
    const QStringList before = stored(kManDownKeys);
    open<frmManDown>(Page::ManDown);
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_EQ(shownTexts(), QStringList{"The Radio's Firmware does not support this test."});
    EXPECT_FALSE(statuses.contains(QStringLiteral("In Test Mode.")));
    EXPECT_EQ(afterIdentification(5), (QStringList{"175", "97 255", "32", "20", "23"}));
    // The page closes during its own set-up, so the default page is left to a timer instead of
    // being opened at once.
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(stored(kManDownKeys), before);
}

// --- 2.5 kHz offset ------------------------------------------------------------------------

const QStringList kOffsetKeys = {"C1_TxFrequency25Offset", "C2_TxFrequency25Offset", "M1_TxFrequency25Offset",
                                 "M2_TxFrequency25Offset", "C1_RxFrequency25Offset", "C2_RxFrequency25Offset",
                                 "M1_RxFrequency25Offset", "M2_RxFrequency25Offset"};

// The thirteen commands of the set-up. Both directions use the same sequence; only the synthesizer
// command, the arguments of 97 and 108 and the final setting differ.
QStringList offsetSetUp(const char* synth, bool transmit, const QString& setting)
{
    return {"32", "15", synth, "33", "30", transmit ? "97 3" : "97 0", transmit ? "108 1" : "108 0", "112 0", "113 0",
            "111 50", "114 60", "31", setting};
}

// The stored lines load as slider positions, and the radio gets position plus base: 100 with the
// receive base 425 goes out as 116 525, and 1000 with the transmit base 30000 as 115 31000. The
// page opens in receive and changes to transmit at the first move of that slider.
TEST_F(GeneralPages, OffsetSetsTheRadioUpPerBandAndSwitchesDirection)
{
    struct Case {
        const char* band;
        const char* synth;
        const char* target;
        // Stored values and what they load as.
        std::array<int32_t, 4> ctxMtxCrxMrx;
        // r and t are the receive and transmit positions that the four stored numbers must load
        // as.
        int r;
        int t;
    };
    const Case cases[] = {
        {"B1", "101 25920 1 22496 1 0", "162002500", {1191, -1881, 142, -226}, 100, 1000},
        {"C0", "101 31680 1 28256 1 0", "198002500", {0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        WriteTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"), 425);
        WriteTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"), 30000);
        WriteTwoByteValue(QStringLiteral("C1_TxFrequency25Offset"), QStringLiteral("C2_TxFrequency25Offset"), c.ctxMtxCrxMrx[0]);
        // The gradients are negative and go through the signed writer: -1881 is stored as 65536 -
        // 1881 = 63655, that is 248 and 167. The constants use the plain one.
        WriteTwoByteGrad(QStringLiteral("M1_TxFrequency25Offset"), QStringLiteral("M2_TxFrequency25Offset"), c.ctxMtxCrxMrx[1]);
        WriteTwoByteValue(QStringLiteral("C1_RxFrequency25Offset"), QStringLiteral("C2_RxFrequency25Offset"), c.ctxMtxCrxMrx[2]);
        WriteTwoByteGrad(QStringLiteral("M1_RxFrequency25Offset"), QStringLiteral("M2_RxFrequency25Offset"), c.ctxMtxCrxMrx[3]);
        start(c.band);
        statuses.clear();
        auto* p = open<frmTwoFiveOffset>(Page::TwoFiveOffset);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        EXPECT_EQ(afterIdentification(13), offsetSetUp(c.synth, false, QStringLiteral("116 ") + QString::number(c.r + 425)));
        EXPECT_TRUE(statuses.contains(QStringLiteral("Setting up Receive Calibration Test  - Please wait")));
        EXPECT_EQ(statuses.last(), QStringLiteral("In Test Mode."));
        EXPECT_EQ(p->ui.lblTargetFreq->text(), QString::fromLatin1(c.target));
        EXPECT_EQ(p->ui.sldRxFrequencyAdjust->value(), c.r);
        EXPECT_EQ(p->ui.lblTxTCXOValue->text(), QString::number(c.t));
        EXPECT_TRUE(p->TxTimer()->isActive());
        EXPECT_FALSE(p->TransmitTest());

        // The receive slider sends only "116 ".
        sim->ClearCommands();
        p->ui.cmdRxFreqAdjustUp->click();
        EXPECT_EQ(Received(1), QStringList{QStringLiteral("116 ") + QString::number(c.r + 426)});
        // The first move of the transmit slider sets the transmit test up,
        // with the value before the move, and gives the limit anew.
        for (int i = 0; i < 3; ++i)
            p->TxTimer_Timer();
        sim->ClearCommands();
        statuses.clear();
        p->ui.sldTxFrequencyAdjust->setValue(c.t + 10);
        QStringList transmit = offsetSetUp(c.synth, true, QStringLiteral("115 ") + QString::number(c.t + 30000));
        // The set-up goes out with the old position and the moved one follows as a separate
        // command, which makes fourteen in all.
        transmit << QStringLiteral("115 ") + QString::number(c.t + 30010);
        EXPECT_EQ(Received(14), transmit);
        EXPECT_TRUE(p->TransmitTest());
        EXPECT_TRUE(statuses.contains(QStringLiteral("Setting up Transmit Calibration Test  - Please wait")));
        EXPECT_EQ(p->TxBar()->value(), 100);
        sim->ClearCommands();
        // The transmit test is already running, so one step sends one command and no second
        // set-up.
        p->ui.cmdTxFreqAdjustDown->click();
        EXPECT_EQ(Received(1), QStringList{QStringLiteral("115 ") + QString::number(c.t + 30009)});
        g_CommTimeout = true;
        CloseCurrentForm();
        g_CommTimeout = false;
        sim->Stop();
    }
}

// One commit writes both directions. The signed gradients appear in two's complement: -1881 as 248
// and 167, -226 as 255 and 30. Opening the page again must turn the four numbers back into the
// positions 100 and 1000 without a rounding step either way.
TEST_F(GeneralPages, OffsetStoresTheTwoLinesAndLoadsThemBackAsSet)
{
    start("B1");
    auto* p = open<frmTwoFiveOffset>(Page::TwoFiveOffset);
    ASSERT_TRUE(p && p->InTest());
    p->ui.sldRxFrequencyAdjust->setValue(100);
    p->ui.sldTxFrequencyAdjust->setValue(1000);
    ValidateCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    // Ctx 1191, Mtx -1881, Crx 142, Mrx -226.
    EXPECT_EQ(stored(kOffsetKeys), (QStringList{"4", "167", "248", "167", "0", "142", "255", "30"}));
    EXPECT_EQ(nodeImage(Page::TwoFiveOffset), frmMain::kImageStored);
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());

    p = open<frmTwoFiveOffset>(Page::TwoFiveOffset);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_EQ(p->ui.sldRxFrequencyAdjust->value(), 100);
    EXPECT_EQ(p->ui.sldTxFrequencyAdjust->value(), 1000);
    // Revert after a move brings the stored values back.
    p->ui.sldTxFrequencyAdjust->setValue(1200);
    // The unsaved 1200 had also switched the page to transmit. After the new set-up both the
    // stored 1000 and the receive direction are back.
    RevertCurrentForm();
    p->SetUpTimer().stop();
    p->SetUpTimer_Timer();
    ASSERT_TRUE(p->InTest());
    EXPECT_FALSE(p->TransmitTest());
    EXPECT_EQ(p->ui.lblTxTCXOValue->text(), QStringLiteral("1000"));
}

// A transmit value whose gradient falls below -32768 has no two-byte form:
// it is refused, nothing is stored, and the test goes on.
TEST_F(GeneralPages, OffsetRefusesATransmitValueWhoseGradientDoesNotFit)
{
    struct Case {
        const char* band;
        int t;
        const char* message; // null: stored
        const char* mtx[2];
    };
    const Case cases[] = {
        {"B1", 17410, nullptr, {"128", "0"}},
        {"B1", 17411, "The Transmit Frequency Offset value 17411 cannot be stored. Please set a value of 17410 or less.", {}},
        {"C0", 22275, nullptr, {"128", "0"}},
        {"C0", 32767, "The Transmit Frequency Offset value 32767 cannot be stored. Please set a value of 22275 or less.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " " + std::to_string(c.t));
        // The slider starts from zeros in each case, so what the case before stored cannot pass
        // for this one's result.
        for (const QString& k : kOffsetKeys)
            SetStaticData(k, QStringLiteral("0"));
        start(c.band);
        auto* p = open<frmTwoFiveOffset>(Page::TwoFiveOffset);
        ASSERT_TRUE(p && p->InTest());
        p->ui.sldTxFrequencyAdjust->setValue(c.t);
        // The move to the value switched to transmit and set the limit to 100. Five ticks bring it
        // to 95, a mark by which a later restart would be noticed.
        for (int i = 0; i < 5; ++i)
            p->TxTimer_Timer();
        const QStringList before = stored(kOffsetKeys);
        sink().Reset();
        sim->ClearCommands();
        ValidateCurrentForm();
        if (c.message) {
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_TRUE(page && page->IsLoaded());
            EXPECT_TRUE(p->InTest());
            EXPECT_FALSE(g_FormValid);
            EXPECT_EQ(stored(kOffsetKeys), before);
            EXPECT_EQ(nodeImage(Page::TwoFiveOffset), frmMain::kImageNotStored);
            // No shut-down; the limit goes on where it was.
            EXPECT_TRUE(Received().isEmpty());
            EXPECT_TRUE(p->TxTimer()->isActive());
            // Still 95: the refused commit has neither stopped the limit nor given the transmitter
            // a fresh one.
            EXPECT_EQ(p->TxBar()->value(), 95);
            g_CommTimeout = true;
            CloseCurrentForm();
            g_CommTimeout = false;
        } else {
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
            EXPECT_FALSE(page && page->IsLoaded());
            EXPECT_EQ(GetStaticData(QStringLiteral("M1_TxFrequency25Offset")), QString::fromLatin1(c.mtx[0]));
            EXPECT_EQ(GetStaticData(QStringLiteral("M2_TxFrequency25Offset")), QString::fromLatin1(c.mtx[1]));
            windows.tree->SetNodeImage(nodeOf(Page::TwoFiveOffset), frmMain::kImageNotStored);
        }
        sim->Stop();
    }
}

// The page runs on B1 and C0 in the tests above, but not on H5. It finds this out after the
// identification, so a shut-down is sent although no test began, and the menus it had locked are
// free again.
TEST_F(GeneralPages, OffsetRefusesARadioOfAnotherBand)
{
    start("H5");
    defaultPage->loads = 0;
    const QStringList before = stored(kOffsetKeys);
    open<frmTwoFiveOffset>(Page::TwoFiveOffset);
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_EQ(shownTexts(), QStringList{"The radio's hardware does not support this test (Incorrect radio band type)."});
    EXPECT_EQ(afterIdentification(4), kShutDown);
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
    EXPECT_TRUE(windows.frame->mnuTxTestSwitch->isEnabled());
    EXPECT_TRUE(MenusEnabled());
    EXPECT_EQ(stored(kOffsetKeys), before);
}

// The setting is written before the pages open. With it at 0 both pages still reach their test,
// but without a visible bar or a running timer. The menu item for the switch stays locked as long
// as such a page is open and is freed when it closes.
TEST_F(GeneralPages, WithTheTxTimerOffTheTransmittingPagesShowNoBar)
{
    app::AppSaveUserSetting(0, QStringLiteral("TxTestSwitch"), 0);
    struct Case {
        int32_t page;
        const char* band;
    };
    for (const Case& c : {Case{Page::TwoFiveOffset, "B1"}, Case{Page::Modulation, "H5"}}) {
        SCOPED_TRACE(c.page);
        start(c.band);
        auto* p = open<CalibrationPage>(c.page);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        EXPECT_FALSE(p->TxBar()->isVisibleTo(p));
        EXPECT_FALSE(p->TxTimer()->isActive());
        EXPECT_FALSE(windows.frame->mnuTxTestSwitch->isEnabled());
        g_CommTimeout = true;
        CloseCurrentForm();
        g_CommTimeout = false;
        EXPECT_TRUE(windows.frame->mnuTxTestSwitch->isEnabled());
        sim->Stop();
    }
}

// --- Modulation balance ---------------------------------------------------------------------

const QStringList kModulationKeys = {"C_ModBalance0", "C_ModBalance1", "C_ModBalance2", "C_ModBalance3",
                                     "M1_ModBalance0", "M2_ModBalance0", "M1_ModBalance1", "M2_ModBalance1",
                                     "M1_ModBalance2", "M2_ModBalance2", "M1_ModBalance3", "M2_ModBalance3",
                                     "C_DeviationConst", "M1_DeviationGradient", "M2_DeviationGradient"};

// Adds a known calibration under each test. The base frequency is 136 MHz and the four boxes
// belong to 142, 150, 160 and 174 MHz. The base balance 120 and the target of 7 kHz make the
// product 840 on which the expected deviations rest.
class ModulationPage : public GeneralPages {
protected:
    // Band H5 at 136, 142, 150, 160 and 174 MHz both ways, no IF; the
    // settings of a completed calibration stored.
    void SetUp() override
    {
        // The base fixture goes first, because the frequencies and settings below are written over
        // the data it prepares.
        GeneralPages::SetUp();
        setFrequencies("H5", {136, 142, 150, 160, 174}, 0);
        WriteTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"), 30000);
        WriteTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"), 425);
        storeSettings(120, {129, 120, 114}, -110, 100);
    }
    // There is no row for the balance at the last frequency. It follows from the third balance and
    // the last gradient, in 1/256 per MHz: 114 - 110 x 14 / 256 = 107.98, so 108 at 174 MHz.
    static void storeSettings(int base, std::array<int, 3> balances, int lastGradient, int deviation)
    {
        SetStaticData(QStringLiteral("C_ModBalance0"), QString::number(base));
        for (int k = 1; k <= 3; ++k)
            SetStaticData(QStringLiteral("C_ModBalance") + QString::number(k), QString::number(balances[static_cast<size_t>(k - 1)]));
        WriteTwoByteGrad(QStringLiteral("M1_ModBalance3"), QStringLiteral("M2_ModBalance3"), lastGradient);
        SetStaticData(QStringLiteral("C_DeviationConst"), QString::number(deviation));
    }
    QStringList boxes(frmModulation* p) const
    {
        return {p->ui.txtMeasuredDeviation1->text(), p->ui.txtMeasuredDeviation2->text(),
                p->ui.txtMeasuredDeviation3->text(), p->ui.txtMeasuredDeviation4->text()};
    }
};

// The set-up at test frequency k of the band above.
QStringList modulationInit(const char* synth, const char* gate = "111 50", const char* power = "114 50")
{
    return {"32", "15", synth, "115 30000", "116 425", gate, power, "22", "33", "97 4"};
}

// The boxes show 840 over the balance, cut to two decimals: 840 / 114 = 7.368 appears as 7.36. The
// way back still rounds to the same balances, 840 / 6.51 = 129.03 to 129 and 840 / 7.36 = 114.1 to
// 114, so leaving without a change stores what was loaded.
TEST_F(ModulationPage, OpeningSendsNothingAndLeavingAtOnceStoresTheBoxesAsLoaded)
{
    start();
    auto* p = open<frmModulation>(Page::Modulation);
    ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(afterIdentification().isEmpty());
    // 99 stands for no point yet. The base frequency is 0 and the boxes are 1 to 4, so the first
    // control used will find a change and tune the radio.
    EXPECT_EQ(p->MeasuringPoint(), 99);
    EXPECT_EQ(p->ui.lblTargetDeviation->text(), QStringLiteral("7 kHz"));
    EXPECT_EQ(p->ui.lblTestFreq_0->text(), QStringLiteral(" at 142 MHz"));
    EXPECT_EQ(p->ui.lblTestFreq_3->text(), QStringLiteral(" at 174 MHz"));
    // 840 / 129, 840 / 120, 840 / 114, 840 / 108 (108 from 114 and -110).
    EXPECT_EQ(boxes(p), (QStringList{"6.51", "7", "7.36", "7.77"}));
    EXPECT_EQ(p->ui.lblVCOModAdjust->text(), QStringLiteral("120"));
    EXPECT_EQ(p->ui.sldTCXOModDeviation->value(), 100);
    EXPECT_TRUE(p->TxTimer()->isActive());
    sim->ClearCommands();
    CloseCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    // In balance adjustment 91 2 goes out before the shut-down; the next test shows 91 0 in its
    // place for deviation adjustment.
    QStringList end = {"91 2"};
    end << kShutDown;
    EXPECT_EQ(Received(5), end);
    EXPECT_EQ(stored({"C_ModBalance0", "C_ModBalance1", "C_ModBalance2", "C_ModBalance3"}),
              (QStringList{"120", "129", "120", "114"}));
    EXPECT_EQ(nodeImage(Page::Modulation), frmMain::kImageStored);

    // A stored balance of 0 and a last gradient of 0 show 1.
    storeSettings(120, {0, 120, 114}, 0, 100);
    p = open<frmModulation>(Page::Modulation);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_EQ(boxes(p), (QStringList{"1", "7", "7.36", "1"}));
}

// The page remembers its mode and frequency and sends the long set-up only when one of them
// changes; otherwise a move is a single command. The steps build on each other, each expecting the
// deviation and balance left by the one before, so their order matters.
TEST_F(ModulationPage, TheSlidersAndBoxesSetTheRadioUpOnlyWhenTheModeOrFrequencyChanges)
{
    struct Case {
        const char* band;
        bool biasCalibrated;
        const char* gate;
        const char* power;
    };
    // The bands differ in the gate and power commands. In the B1 case the PA bias counts as
    // calibrated, and the gate command carries the 40 stored under DBLowPowerPA instead of a fixed
    // value.
    const Case cases[] = {{"H5", false, "111 50", "114 50"}, {"K6", false, "111 130", "114 50"}, {"B1", true, "111 40", "114 60"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        setFrequencies(c.band, {136, 142, 150, 160, 174}, 0);
        g_PABiasCalibrated = c.biasCalibrated;
        SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
        start(c.band);
        auto* p = open<frmModulation>(Page::Modulation);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        sim->ClearCommands();
        // The deviation slider: the set-up at the base frequency, then
        // deviation adjustment.
        p->ui.cmdTCXODeviationHigh->click();
        // Ten set-up commands and four more: deviation adjustment on with 91 1, then 31 and 23,
        // and the deviation raised from 100 to 101.
        QStringList expected = modulationInit("101 21760 1 21760 1 0", c.gate, c.power);
        expected << "91 1" << "31" << "23" << "112 101";
        EXPECT_EQ(Received(14), expected);
        EXPECT_TRUE(p->TCXOMode());
        sim->ClearCommands();
        p->ui.sldTCXOModDeviation->setValue(102);
        EXPECT_EQ(Received(1), QStringList{"112 102"});
        // The balance slider switches to balance adjustment.
        sim->ClearCommands();
        p->ui.sldVCOModAdjust->setValue(121);
        expected = modulationInit("101 21760 1 21760 1 0", c.gate, c.power);
        // Balance adjustment is started by 91 3 and sends both settings, so the deviation of 102
        // reached in the other mode stays in force while the balance goes to 121.
        expected << "91 3" << "31" << "23" << "112 102" << "113 121";
        EXPECT_EQ(Received(15), expected);
        EXPECT_FALSE(p->TCXOMode());
        sim->ClearCommands();
        p->ui.cmdVCOAdjustLow->click();
        EXPECT_EQ(Received(1), QStringList{"113 120"});
        // Box 2 tunes to frequency 2 once; box 3 to frequency 3.
        sim->ClearCommands();
        activateFrame();
        kvtest::PageDriver::Click(p->ui.txtMeasuredDeviation2);
        // The second click on the same box must add nothing. The thirty commands expected below
        // are one set-up of fifteen for box 2 and one for box 3.
        kvtest::PageDriver::Click(p->ui.txtMeasuredDeviation2);
        kvtest::PageDriver::Click(p->ui.txtMeasuredDeviation3);
        expected = modulationInit("101 24000 1 24000 1 0", c.gate, c.power);
        expected << "91 3" << "31" << "23" << "112 102" << "113 120";
        expected << modulationInit("101 25600 1 25600 1 0", c.gate, c.power);
        expected << "91 3" << "31" << "23" << "112 102" << "113 120";
        EXPECT_EQ(Received(30), expected);
        EXPECT_EQ(p->MeasuringPoint(), 3);
        // Back to the deviation slider: the base frequency again; leaving
        // then ends deviation adjustment.
        p->ui.cmdTCXODeviationLow->click();
        // The deviation is set at the base frequency, so touching its slider also leaves the
        // frequency of box 3.
        EXPECT_EQ(p->MeasuringPoint(), 0);
        EXPECT_TRUE(p->TCXOMode());
        sim->ClearCommands();
        // Set plainly before Revert, because the shut-down commands are what is checked next.
        g_CommTimeout = false;
        RevertCurrentForm();
        QStringList end = {"91 0"};
        end << kShutDown;
        EXPECT_EQ(Received(5), end);
        g_CommTimeout = true;
        CloseCurrentForm();
        g_CommTimeout = false;
        // A global flag that the bands before B1 need to be false, so it does not outlast the
        // case.
        g_PABiasCalibrated = false;
        sim->Stop();
    }
}

// A balance is 840 over the measured deviation: 6.5 gives 129.2, 7.4 gives 113.5 and 7.8 gives
// 107.7, rounded to 129, 114 and 108. A gradient is the step to the next balance over the distance
// in MHz, times 256: from 120 to 129 over 6 MHz is 384, stored as 1 and 128; from 129 to 120 over
// 8 MHz is -288, stored as 254 and 224.
TEST_F(ModulationPage, SaveStoresTheBalancesForTheTargetWithTheirGradients)
{
    // Starts from values that differ from the expected ones, so a row that the commit skipped
    // would stand out.
    storeSettings(50, {50, 50, 50}, 0, 50);
    start();
    auto* p = open<frmModulation>(Page::Modulation);
    ASSERT_TRUE(p && p->InTest());
    p->ui.sldTCXOModDeviation->setValue(100);
    p->ui.sldVCOModAdjust->setValue(120);
    const char* const measured[] = {"6.5", "7", "7.4", "7.8"};
    for (int k = 0; k < 4; ++k) {
        // The boxes count from 1 and the array from 0, so the name is built with k + 1.
        QLineEdit* b = p->findChild<QLineEdit*>(QStringLiteral("txtMeasuredDeviation") + QString::number(k + 1));
        typeOver(b, QString::fromLatin1(measured[k]));
        sink().Reset();
        tabOut();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        EXPECT_NE(QApplication::focusWidget(), b);
    }
    ValidateCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    // C 120, 129, 120, 114 (108); gradients 384, -288, -154 (-153.6), -110;
    // the deviation gradient 65376.
    EXPECT_EQ(stored(kModulationKeys), (QStringList{"120", "129", "120", "114", "1", "128", "254", "224", "255", "102",
                                                    "255", "146", "100", "255", "96"}));
    EXPECT_EQ(nodeImage(Page::Modulation), frmMain::kImageStored);

    p = open<frmModulation>(Page::Modulation);
    ASSERT_TRUE(p && p->InTest());
    // The typed texts do not come back as they were: 6.5 was stored as the whole balance 129,
    // which reads as 6.51, and 7.8 as 108, which reads as 7.77.
    EXPECT_EQ(boxes(p), (QStringList{"6.51", "7", "7.36", "7.77"}));
    // Seven everywhere gives the base balance everywhere and no gradients.
    for (QLineEdit* b : {p->ui.txtMeasuredDeviation1, p->ui.txtMeasuredDeviation2, p->ui.txtMeasuredDeviation3,
                         p->ui.txtMeasuredDeviation4})
        typeOver(b, QStringLiteral("7"));
    // The close stores the new boxes. The deviation has not moved, so its gradient stays -256 x
    // 100 / 160 = -160, stored as 255 and 96.
    CloseCurrentForm();
    EXPECT_EQ(stored(kModulationKeys), (QStringList{"120", "120", "120", "120", "0", "0", "0", "0", "0", "0", "0", "0",
                                                    "100", "255", "96"}));
}

// The deviation gradient -256 x D / frequency 3 is stored in its two's
// complement; one that rounds to 0 (at the sliders' minimum above 512 MHz,
// as the default data leave them after a band update to L3) is stored as 0.
TEST_F(ModulationPage, ADeviationGradientThatRoundsToZeroIsStoredAsZero)
{
    struct Case {
        double frequency3;
        int deviation;
        const char* high;
        const char* low;
    };
    // 65536 - 256 / 925 = 65535.72 and 65536 - 256 / 512 = 65535.5 round to
    // 65536, the two's complement of 0; 65536 - 512 / 925 = 65535.45 is -1.
    const Case cases[] = {{925, 1, "0", "0"}, {512, 1, "0", "0"}, {925, 2, "255", "255"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency3);
        SCOPED_TRACE(c.deviation);
        // The fourth frequency of the list, index 3, is the divisor of the gradient; the others
        // only have to suit the band.
        setFrequencies("L3", {896, 905, 915, c.frequency3, 935}, 0);
        // The default data's balance and deviation: 0, below the sliders.
        storeSettings(0, {0, 0, 0}, 0, 0);
        start("L3");
        auto* p = open<frmModulation>(Page::Modulation);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        // The stored 0 lies below the slider, which shows its minimum 1. This 1 is what the commit
        // stores, although no control was touched.
        EXPECT_EQ(p->ui.sldTCXOModDeviation->value(), 1);
        // Starts at 1, where the slider already stands, so a deviation of 1 takes no click and 2
        // takes one.
        for (int d = 1; d < c.deviation; ++d)
            p->ui.cmdTCXODeviationHigh->click();
        sink().Reset();
        ValidateCurrentForm();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        EXPECT_FALSE(page && page->IsLoaded());
        EXPECT_EQ(stored({"C_DeviationConst", "M1_DeviationGradient", "M2_DeviationGradient"}),
                  (QStringList{QString::number(c.deviation), c.high, c.low}));
        EXPECT_EQ(nodeImage(Page::Modulation), frmMain::kImageStored);
        sim->Stop();
    }
}

// The range check has two ways in. Leaving a box by Tab restores its text and focus; Commit does
// the same check on a box that was not left, and must do so before any command goes out, because
// the page stays in its test afterwards.
TEST_F(ModulationPage, AMeasuredDeviationOutOfRangeIsRefusedAndOneThatIsNoNumberStoresNothing)
{
    start();
    auto* p = open<frmModulation>(Page::Modulation);
    ASSERT_TRUE(p && p->InTest());
    // The two numbers lie just outside the range of 1 to 9.99; the empty text and the letter are
    // no numbers, and the same message covers them.
    for (const char* text : {"0.99", "10", "", "x"}) {
        SCOPED_TRACE(text);
        typeOver(p->ui.txtMeasuredDeviation1, QString::fromLatin1(text));
        sink().Reset();
        tabOut();
        EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 1 and 9.99"});
        EXPECT_EQ(p->ui.txtMeasuredDeviation1->text(), QStringLiteral("6.51"));
        EXPECT_EQ(QApplication::focusWidget(), p->ui.txtMeasuredDeviation1);
    }
    // Commit checks the boxes before it stores or sends anything.
    const QStringList before = stored(kModulationKeys);
    const QString kept = p->ui.txtMeasuredDeviation2->text();
    for (const char* text : {"seven", "20"}) {
        SCOPED_TRACE(text);
        typeOver(p->ui.txtMeasuredDeviation2, QString::fromLatin1(text));
        sink().Reset();
        sim->ClearCommands();
        ValidateCurrentForm();
        EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 1 and 9.99"});
        EXPECT_TRUE(page && page->IsLoaded());
        EXPECT_TRUE(p->InTest());
        EXPECT_EQ(stored(kModulationKeys), before);
        EXPECT_EQ(p->ui.txtMeasuredDeviation2->text(), kept);
        // An empty log means that the commit neither ended the balance adjustment nor began the
        // shut-down before it refused.
        EXPECT_TRUE(sim->Commands().isEmpty()) << sim->Commands().join('|').toStdString();
        EXPECT_EQ(nodeImage(Page::Modulation), frmMain::kImageNotStored);
    }
}

// A refused box has the focus again once the technician answered the real
// message box by Enter, however the box was left: by Tab, Shift+Tab or a
// click on another box (whose focus tunes the radio to its frequency).
TEST_F(ModulationPage, ARefusedBoxHasTheFocusAfterTheRealMessageBox)
{
    struct Case {
        const char* name;
        std::function<void(frmModulation*)> leave;
    };
    const Case cases[] = {
        {"Tab", [](frmModulation*) { kvtest::PageDriver::Key(Qt::Key_Tab); }},
        {"Shift+Tab", [](frmModulation*) { kvtest::PageDriver::Key(Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"click on the next box", [](frmModulation* p) { kvtest::PageDriver::Click(p->ui.txtMeasuredDeviation3); }},
        {"click on another box", [](frmModulation* p) { kvtest::PageDriver::Click(p->ui.txtMeasuredDeviation4); }},
    };
    start();
    auto* p = open<frmModulation>(Page::Modulation);
    ASSERT_TRUE(p && p->InTest());
    activateFrame();
    // Real boxes, each answered by Enter after a while open.
    plat::MessageSink& before = plat::CurrentMessageSink();
    plat::BoxSink real;
    plat::InstallMessageSink(&real);
    QStringList answered;
    QTimer answer;
    int openFor = 0;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            openFor = 0;
            return;
        }
        // The box is answered at the sixth tick of 50 ms, so it stays open for about 300 ms and
        // focus events that arrive late happen while it is still there.
        if (++openFor < 6)
            return;
        openFor = 0;
        answered << box->text().trimmed();
        QTest::keyClick(box, Qt::Key_Return);
    });
    answer.start(50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answered.clear();
        // An accepted 7 comes first, so each case has the same text to fall back to when the 10 is
        // refused.
        typeOver(p->ui.txtMeasuredDeviation2, QStringLiteral("7"));
        tabOut();
        typeOver(p->ui.txtMeasuredDeviation2, QStringLiteral("10"));
        c.leave(p);
        // Gives the page time for work that it does after the box has closed, before the focus is
        // judged.
        QTest::qWait(plat::ScaledMs(100));
        // The frame active again once the box closed, as the window
        // manager makes it.
        if (QApplication::activeWindow() != windows.frame.get())
            activateFrame();
        QApplication::processEvents();
        EXPECT_EQ(answered, QStringList{"Please enter a value between 1 and 9.99"});
        EXPECT_EQ(p->ui.txtMeasuredDeviation2->text(), QStringLiteral("7"));
        EXPECT_EQ(QApplication::focusWidget(), p->ui.txtMeasuredDeviation2)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        // Point 2 is the frequency of the refused box. After a click on box 3 or 4 this shows that
        // the tuning followed the focus back.
        EXPECT_EQ(p->MeasuringPoint(), 2);
        EXPECT_TRUE(p->InTest());
    }
    answer.stop();
    plat::InstallMessageSink(&before);
}

// The boxes' range leaves the status bar with the page.
TEST_F(ModulationPage, TheBoxesRangeGoesWithThePage)
{
    start();
    auto* p = open<frmModulation>(Page::Modulation);
    ASSERT_TRUE(p && p->InTest());
    activateFrame();
    kvtest::PageDriver::Focus(p->ui.txtMeasuredDeviation1);
    ASSERT_TRUE(windows.frame->StatusPanelShown(4));
    EXPECT_EQ(windows.frame->StatusPanel(4)->text(), QStringLiteral("Min Value : 1 "));
    CloseCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_FALSE(windows.frame->StatusPanelShown(4));
    EXPECT_FALSE(windows.frame->StatusPanelShown(5));
}

} // namespace
} // namespace veskotest

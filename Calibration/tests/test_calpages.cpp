// The calibration pages against the simulated calibration radio: the shared
// page frame (stepper, transmit-time limit, communication-failure exit, the
// store in one transaction), the PA bias, TCXO and transmit power pages, and
// the receiver pages (front-end tuning, receiver level, RSSI threshold).
#include "CalPagesSupport.h"

#include <QApplication>

#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "pages/CalibrationPage.h"
#include "pages/frmPABias.h"
#include "pages/frmPower.h"
#include "pages/frmRSSI.h"
#include "pages/frmReceiverLevel.h"
#include "pages/frmTCXO.h"
#include "pages/frmTuning.h"
#include "func/ProductCode.h"
#include "platform/Dao.h"
#include "testing/SimulatedRadio.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

using namespace vesko;
using radiosim::Config;
using radiosim::Fault;

namespace veskotest {
namespace {

// The tests compare lists position by position, so "85", "42", "21" means high, mid, low. A key
// added or moved here changes what each expected list has to say.
const QStringList kPAKeys = {"DBHighPowerPA", "DBMidPowerPA", "DBLowPowerPA"};
// Each setting takes two keys, high byte first: a receive value of 425 is stored as "1" and "169",
// since 1 * 256 + 169 = 425.
const QStringList kTCXOKeys = {"TX_TCXO1", "TX_TCXO2", "RX_TCXO1", "RX_TCXO2"};
// Four tuned values come first, then the four gradients as pairs of high and low byte. A gradient
// is held in 1/256 step per MHz in two's complement, so one step a MHz reads "1", "0" and minus
// one step a MHz reads "255", "0".
const QStringList kTuningKeys = {"C_TestFreq0", "C_TestFreq1", "C_TestFreq2", "C_TestFreq3", "M1_TestFreq0", "M2_TestFreq0",
                                 "M1_TestFreq1", "M2_TestFreq1", "M1_TestFreq2", "M2_TestFreq2", "M1_TestFreq3", "M2_TestFreq3"};
// Coarse value first, then the fine value as high and low byte, for each of the three bands; the
// last three keys are further bytes that the same store writes.
const QStringList kReceiverKeys = {"Rx_NB_ADC1", "Rx_NB_FineTune1", "Rx_NB_FineTune2", "Rx_MB_ADC1", "Rx_MB_FineTune1",
                                   "Rx_MB_FineTune2", "Rx_WB_ADC1", "Rx_WB_FineTune1", "Rx_WB_FineTune2", "Rx_WB_DAC1",
                                   "Tx_IntMic_ADC2", "Tx_ExtMic_DAC2"};
// The two measured readings come before the two signal levels. The levels are stored without their
// sign: -100 on the page is "100" here.
const QStringList kRSSIKeys = {"lblL1_RSSI", "lblL2_RSSI", "C_L0_Value", "C_L2_Value"};

// --- The frame -----------------------------------------------------------------------

// Every page on the shipped default data, set up with a radio that holds
// the default file and left as it opened: no box, and the page closes.
TEST_F(CalPages, EveryPageLeavesTheDefaultData)
{
    // Internal mode puts extra controls on pages such as PA bias, TCXO and receiver level, so
    // opening and closing are tried with those present as well.
    g_InternalMode = true;
    const int32_t pages[] = {Page::Battery,     Page::PABias, Page::TCXO,        Page::TwoFiveOffset, Page::Tuning,
                             Page::ReceiverLevel, Page::RSSI,   Page::SquelchFull, Page::Modulation,    Page::Power,
                             Page::Advanced,    Page::ManDown, Page::Internal,    Page::SquelchBeta};
    for (const int32_t number : pages) {
        SCOPED_TRACE(PageByNumber(number)->window);
        // Each page gets a newly started radio, stopped again at the end of the turn, so that no
        // page inherits the state the one before it left in the simulator.
        start("B1");
        // The man-down sensor answers its first sample.
        sim->QueueSamples({QStringLiteral("512,498")});
        // Drops the texts collected while starting, so that the empty lists expected below speak
        // for this page alone.
        sink().Reset();
        auto* p = open<CalibrationPage>(number);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        // Runs what the set-up left in the event queue; a message box raised from there would
        // otherwise come too late for the check on the next line.
        QApplication::processEvents();
        EXPECT_EQ(shownTexts(), QStringList{});
        CloseCurrentForm();
        // The pointer may be null once the form is gone, and a page still there but unloaded is
        // just as good, hence the two-part test used throughout these tests.
        EXPECT_FALSE(page && page->IsLoaded()) << "the page did not let go";
        EXPECT_EQ(shownTexts(), QStringList{});
        sim->Stop();
    }
}

TEST_F(CalPages, TheStepperWrapsAndRevertStartsAgainAtInstructionOne)
{
    start();
    auto* p = open<frmPABias>(Page::PABias);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Instruction(), 1);
    EXPECT_TRUE(p->findChild<QPlainTextEdit*>("txtInstructions")->toPlainText().startsWith("1. Connect a digital"));
    // The page has six instructions and the stepper is a ring: back from 1 gives 6, and forward
    // from 6 gives 1 again.
    p->cmdPrevious_Click();
    EXPECT_EQ(p->Instruction(), 6);
    EXPECT_TRUE(p->findChild<QPlainTextEdit*>("txtInstructions")->toPlainText().startsWith("6. To complete the test"));
    p->cmdNext_Click();
    EXPECT_EQ(p->Instruction(), 1);
    p->cmdNext_Click();
    p->cmdNext_Click();
    EXPECT_EQ(p->Instruction(), 3);

    // Revert: shut down without storing, the whole set-up again, the bar
    // full again.
    const QStringList before = stored(kPAKeys);
    // An unsaved change. The revert below has to lose it both on the page and in the stored data.
    p->ui.sldPABias->setValue(40);
    // The tick handler is called directly instead of waiting for the timer. Each tick takes one
    // off a bar that starts at 100, so seven leave 93.
    for (int i = 0; i < 7; ++i)
        p->TxTimer_Timer();
    EXPECT_EQ(p->TxBar()->value(), 93);
    sim->ClearCommands();
    RevertCurrentForm();
    EXPECT_EQ(p->Instruction(), 1);
    // The shut-down has to reach the radio before the page starts again, otherwise the new set-up
    // would run on a radio still in the old test.
    EXPECT_EQ(Received(4).mid(0, 4), kShutDown);
    // The revert leaves the set-up to its timer. Stopping the timer and calling the handler runs
    // the set-up exactly here, and prevents a second run from the event loop.
    p->SetUpTimer().stop();
    p->SetUpTimer_Timer();
    // "32" is the first command of the page's own set-up, so seeing it again shows that the set-up
    // was repeated from the start and not merely the display reset.
    EXPECT_EQ(afterIdentification(5).mid(0, 1), QStringList{"32"});
    EXPECT_EQ(p->TxBar()->value(), 100);
    // The 40 set on the slider is gone: the label shows what the set-up derives from the stored
    // value.
    EXPECT_EQ(p->ui.lblPABiasvalue->text(), QStringLiteral("0"));
    EXPECT_EQ(stored(kPAKeys), before);
    EXPECT_EQ(nodeImage(Page::PABias), frmMain::kImageNotStored);
}

TEST_F(CalPages, TheTransmitTimeLimitEndsThePageOnTheHundredAndFirstTick)
{
    // One page per row, with the keys that must come through the forced exit unchanged. The power
    // row samples one setting and one slope byte instead of listing all its keys.
    struct Case {
        int32_t page;
        QStringList keys;
    };
    const Case cases[] = {{Page::PABias, kPAKeys}, {Page::TCXO, kTCXOKeys}, {Page::Power, {"C_HighPower0", "M1_LowPower3"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // The power page needs a calibrated PA bias.
        SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
        start();
        // Clears the count of default page openings, so that the single opening expected after the
        // exit is the one this case caused.
        defaultPage->loads = 0;
        auto* p = open<CalibrationPage>(c.page);
        ASSERT_TRUE(p);
        ASSERT_TRUE(p->InTest()) << shownTexts().join('|').toStdString();
        const QStringList before = stored(c.keys);
        EXPECT_TRUE(p->TxBar()->isVisibleTo(p));
        EXPECT_TRUE(p->TxTimer()->isActive());
        // Two seconds a tick, shortened by the platform's time scale. At full length the 101 ticks
        // give a transmit test a little over 200 seconds.
        EXPECT_EQ(p->TxTimer()->interval(), plat::ScaledMs(2000));
        // The switch for the transmit timer is locked while a transmitting page is open and
        // released when the page goes, which the end of this case checks.
        EXPECT_FALSE(windows.frame->mnuTxTestSwitch->isEnabled());
        // The boundary: the hundredth tick brings the bar to 0 but leaves the page loaded. The
        // next one finds the bar empty and ends the page.
        for (int tick = 1; tick <= 100; ++tick)
            p->TxTimer_Timer();
        EXPECT_EQ(p->TxBar()->value(), 0);
        EXPECT_TRUE(p->IsLoaded());
        sim->ClearCommands();
        p->TxTimer_Timer();
        EXPECT_FALSE(p->IsLoaded());
        EXPECT_EQ(g_CurrentPage, Page::None);
        // The forced exit still shuts the radio down properly. That differs from the communication
        // failure exit, where nothing more is sent.
        EXPECT_EQ(Received(4), kShutDown);
        EXPECT_EQ(stored(c.keys), before);
        EXPECT_EQ(nodeImage(c.page), frmMain::kImageNotStored);
        EXPECT_TRUE(windows.frame->mnuTxTestSwitch->isEnabled());
        // The radio information page opens 10 ms later.
        EXPECT_TRUE(plat::WaitUntil([&] { return DefaultForms() == 1; }, 2000));
        // Closes the default page that has just opened, so that the next case starts without a
        // form.
        CloseCurrentForm();
        sim->Stop();
    }
}

TEST_F(CalPages, WithTheTxTimerOffNoBarIsShown)
{
    // Saved before the first page opens, because a page decides on its bar and timer while it is
    // being set up.
    app::AppSaveUserSetting(0, QStringLiteral("TxTestSwitch"), 0);
    // With the shipped 255 in this key the power page refuses to open, as
    // PowerRefusesToStartWithoutAPABias shows. Any valid bias does here.
    SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
    for (int32_t number : {Page::PABias, Page::TCXO, Page::Power}) {
        SCOPED_TRACE(number);
        start();
        auto* p = open<CalibrationPage>(number);
        ASSERT_TRUE(p && p->InTest());
        // isVisibleTo asks whether the bar would show if the page did, so the answer does not
        // depend on a window being on screen.
        EXPECT_FALSE(p->TxBar()->isVisibleTo(p));
        EXPECT_FALSE(p->findChild<QLabel*>("lblProgBar")->isVisibleTo(p));
        EXPECT_FALSE(p->TxTimer()->isActive());
        CloseCurrentForm();
        sim->Stop();
    }
}

TEST_F(CalPages, ASilentRadioEndsTheSetUpThroughTheCommunicationExitStoringNothing)
{
    // Two ways to fail: a radio that is dead from the start, so that the page does not get past
    // identification, and one that answers until a named set-up command. Both have to end in the
    // same exit.
    struct Case {
        int32_t page;
        QStringList keys;
        const char* silentOn; // null: the radio never answers
    };
    const Case cases[] = {
        {Page::PABias, kPAKeys, nullptr},
        {Page::TCXO, kTCXOKeys, nullptr},
        {Page::Power, {"C_HighPower0", "M1_HighPower0"}, nullptr},
        {Page::PABias, kPAKeys, "114"},
        {Page::TCXO, kTCXOKeys, "108"},
        {Page::Power, {"C_HighPower0", "M1_HighPower0"}, "23"},
        {Page::Tuning, kTuningKeys, nullptr},
        {Page::Tuning, kTuningKeys, "117"},
        {Page::ReceiverLevel, kReceiverKeys, "84"},
        {Page::RSSI, kRSSIKeys, "110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + (c.silentOn ? c.silentOn : " silent"));
        SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
        Config config;
        // A row without a command name makes the whole radio silent; the other rows leave it
        // answering and add a single fault instead.
        config.silent = !c.silentOn;
        // The last field of the fault counts occurrences: 1 leaves the first such command
        // unanswered, which is the one the set-up sends.
        if (c.silentOn)
            config.faults = {Fault{Fault::Silence, "", c.silentOn, 1}};
        start("H5", config);
        statuses.clear();
        sink().Reset();
        defaultPage->loads = 0;
        const QStringList before = stored(c.keys);
        // The returned page is not used: the failure happens during the set-up, so the page is
        // expected to be gone by the time this call comes back.
        open<CalibrationPage>(c.page);
        EXPECT_FALSE(page && page->IsLoaded());
        EXPECT_TRUE(statuses.contains(kCommError)) << statuses.join('|').toStdString();
        // The test mode text belongs to a completed set-up, so it must not appear even for a
        // moment before the exit.
        EXPECT_FALSE(statuses.contains(QStringLiteral("In Test Mode.")));
        EXPECT_EQ(DefaultForms(), 1);
        EXPECT_TRUE(MenusEnabled());
        EXPECT_EQ(stored(c.keys), before);
        EXPECT_EQ(nodeImage(c.page), frmMain::kImageNotStored);
        if (c.silentOn) {
            // The wait's message; nothing after the command left unanswered.
            EXPECT_TRUE(shownTexts().contains(QStringLiteral("Communication error.\r\nPlease check connections.")))
                << shownTexts().join('|').toStdString();
            // The failed command has to be the last one on the line. For PA bias the order is 32,
            // 101, 114, 111, 33: with 114 unanswered, neither 111 nor 33 may follow, nor the
            // shut-down commands.
            EXPECT_TRUE(kvtest::LastOf(Received()).startsWith(QLatin1String(c.silentOn)))
                << Received().join('|').toStdString();
        }
        // The flag is global and outlives the page. Left set, it would make the following close
        // and the next case look like a failed link.
        g_CommTimeout = false;
        CloseCurrentForm();
        sim->Stop();
    }
}

// A slider whose command the radio leaves unanswered takes the exit; the
// page goes without storing what was set.
TEST_F(CalPages, AnUnansweredSliderSendStoresNothing)
{
    // The occurrence is 2 because each set-up already sends the command once: "111 0" for PA bias,
    // the stored value with "116" for TCXO and "114 0" for power. The first must be answered for
    // the page to open; the second comes from the slider.
    struct Case {
        int32_t page;
        const char* slider;
        const char* silentOn;
        int occurrence;
        QStringList keys;
    };
    const Case cases[] = {
        {Page::PABias, "sldPABias", "111", 2, kPAKeys},
        {Page::TCXO, "sldTCXOReceive", "116", 2, kTCXOKeys},
        {Page::Power, "sldHighPowerAdjust", "114", 2, {"C_HighPower0", "M1_HighPower0", "M2_HighPower0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
        Config config;
        config.faults = {Fault{Fault::Silence, "", c.silentOn, c.occurrence}};
        start("H5", config);
        auto* p = open<CalibrationPage>(c.page);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        const QStringList before = stored(c.keys);
        defaultPage->loads = 0;
        sink().Reset();
        auto* slider = p->findChild<QSlider*>(QString::fromLatin1(c.slider));
        // The value has to differ from the present one, since a slider set to the value it already
        // has emits no signal and no command would go out. A slider at 0 goes to 9, any other one
        // step down.
        slider->setValue(slider->value() == 0 ? 9 : slider->value() - 1);
        // The slider's signal is handled inside setValue, including the wait for the reply, so the
        // timeout and the exit are complete when that call returns.
        EXPECT_TRUE(g_CommTimeout);
        EXPECT_FALSE(page && page->IsLoaded());
        EXPECT_EQ(DefaultForms(), 1);
        EXPECT_TRUE(shownTexts().contains(QStringLiteral("Communication error.\r\nPlease check connections.")));
        EXPECT_EQ(stored(c.keys), before);
        EXPECT_EQ(nodeImage(c.page), frmMain::kImageNotStored);
        // Nothing more went to the failed link.
        EXPECT_TRUE(kvtest::LastOf(Received()).startsWith(QLatin1String(c.silentOn)));
        g_CommTimeout = false;
        CloseCurrentForm();
        sim->Stop();
    }
}

// A store whose last write fails leaves every value as it was.
TEST_F(CalPages, AStoreThatFailsPartWayStoresNothing)
{
    // The failing key is the one to be written late in the store, so that earlier updates have
    // already been made when the error comes. The keys listed beside it are those earlier updates.
    struct Case {
        int32_t page;
        const char* failingKey;
        QStringList keys;
    };
    const Case cases[] = {
        {Page::PABias, "DBLowPowerPA", kPAKeys},
        {Page::TCXO, "RX_TCXO2", kTCXOKeys},
        {Page::Power, "C_LowPower3", {"M1_HighPower0", "M2_HighPower0", "C_HighPower0", "C_MidPower2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failingKey);
        SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
        start();
        auto* p = open<CalibrationPage>(c.page);
        ASSERT_TRUE(p && p->InTest());
        // A value the page would change.
        for (QSlider* s : p->findChildren<QSlider*>())
            s->setValue(s->value() == 0 ? 7 : s->value() - 1);
        // Taken after the sliders were moved: moving them stores nothing, so this is still the
        // data the page was opened with.
        const QStringList before = stored(c.keys);
        // In SQLite, ABORT undoes the failing statement but keeps the earlier updates of the same
        // transaction. Unchanged values therefore show that the page rolled the whole transaction
        // back, not just that one write failed.
        g_DB->Execute(QStringLiteral("CREATE TRIGGER NoWrite BEFORE UPDATE ON StaticDataTable WHEN old.FieldID = '%1' "
                                     "BEGIN SELECT RAISE(ABORT, 'disk'); END")
                          .arg(QLatin1String(c.failingKey)));
        sink().Reset();
        ValidateCurrentForm();
        // The trigger lives in the database, not in the page. It has to go before the next case
        // writes this key.
        g_DB->Execute(QStringLiteral("DROP TRIGGER NoWrite"));
        EXPECT_EQ(stored(c.keys), before);
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts().front().endsWith(QStringLiteral("[SaveTestData]"))) << shownTexts().front().toStdString();
        EXPECT_EQ(nodeImage(c.page), frmMain::kImageNotStored);
        // The power page depends on a calibrated bias, so a store that was rolled back must not
        // raise this flag.
        EXPECT_FALSE(g_PABiasCalibrated);
        // The refused store keeps the page and its values.
        EXPECT_TRUE(page && page->IsLoaded());
        EXPECT_FALSE(g_FormValid);
        // With the trigger gone, an ordinary close would now store the moved sliders and spoil the
        // next case. With the failure flag up, the page goes without storing.
        g_CommTimeout = true;
        CloseCurrentForm();
        sim->Stop();
    }
}

// --- PA bias ---------------------------------------------------------------------------

TEST_F(CalPages, PABiasSetsTheRadioUpAndStoresTheThreeValues)
{
    // Band B1 of the shipped band data: 136.0125 MHz both ways, IF -21.4 MHz.
    g_PowerRatios(2) = {0.5, 0.25};
    // Makes the starting point explicit: 255 is the shipped value and stands for no bias yet,
    // which is why the set-up below sends "111 0" and the slider starts at 0.
    ASSERT_EQ(GetStaticData(QStringLiteral("DBHighPowerPA")), QStringLiteral("255"));
    start("B1");
    auto* p = open<frmPABias>(Page::PABias);
    ASSERT_TRUE(p && p->InTest());
    // The synthesizer words count steps of 6.25 kHz: 136.0125 MHz is 21762 steps, and the receiver
    // 21.4 MHz lower, at 114.6125 MHz, is 18338.
    EXPECT_EQ(afterIdentification(5), (QStringList{"32", "101 21762 1 18338 1 0", "114 0", "111 0", "33"}));
    EXPECT_EQ(p->ui.lblPABiasvalue->text(), QStringLiteral("0"));
    EXPECT_EQ(p->ui.sldPABias->value(), 0);
    EXPECT_EQ(p->ui.lblTargetCurrentIncrease->text(), QStringLiteral("180 mA"));
    EXPECT_EQ(statuses.last(), QStringLiteral("In Test Mode."));
    EXPECT_EQ(g_CurrentPage, Page::PABias);
    EXPECT_FALSE(p->ui.Frame1->isVisibleTo(p));

    // Each step goes to the radio at once; the adjust pair sends one value
    // a press and stops at the ends of the range.
    sim->ClearCommands();
    // Setting 84 sends once, then high, low, high give 85, 84, 85. Four changes make four
    // commands, so no press is merged with the next or sent twice.
    p->ui.sldPABias->setValue(84);
    p->ui.cmdPAAdjustHigh->click();
    p->ui.cmdPAAdjustLow->click();
    p->ui.cmdPAAdjustHigh->click();
    EXPECT_EQ(Received(4), (QStringList{"111 84", "111 85", "111 84", "111 85"}));
    EXPECT_EQ(p->ui.lblPABiasvalue->text(), QStringLiteral("85"));

    // An accepted store also closes the page and shuts the radio down, so the page pointer must
    // not be used after this call without a check.
    ValidateCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    // 42.5 rounds to 42, 21.25 to 21.
    EXPECT_EQ(stored(kPAKeys), (QStringList{"85", "42", "21"}));
    EXPECT_TRUE(g_PABiasCalibrated);
    EXPECT_EQ(nodeImage(Page::PABias), frmMain::kImageStored);
    // The first four commands are those of the slider and the buttons above; the shut-down follows
    // them directly, so the store itself sends nothing to the radio.
    EXPECT_EQ(Received(8).mid(4), kShutDown);
    // The default page does not open inside the call: the tree starts a timer for it, which is
    // what is checked here.
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
}

// The shipped band data put a B1 radio's receiver 21.4 MHz below the test
// frequency on every page that tunes it from the band data.
TEST_F(CalPages, EveryB1PageTunesTheReceiverBelowTheTestFrequency)
{
    // In each expected command the two words are 3424 steps of 6.25 kHz apart, which is 21.4 MHz.
    // With the sign of the offset turned round, the second word would be larger than the first.
    struct Case {
        int32_t page;
        const char* synth;
    };
    // Tuning starts at another test frequency, 145.5125 MHz (23282 steps), and the 2.5 offset page
    // at 162 MHz (25920 steps); the others share 136.0125 MHz. The distance to the receiver is the
    // same in all of them.
    const Case cases[] = {
        {Page::PABias, "101 21762 1 18338 1 0"},        {Page::TCXO, "101 21762 1 18338 1 0"},
        {Page::Power, "101 21762 1 18338 1 0"},         {Page::ReceiverLevel, "101 21762 1 18338 1 0"},
        {Page::RSSI, "101 21762 1 18338 1 0"},          {Page::SquelchFull, "101 21762 1 18338 1 0"},
        {Page::SquelchBeta, "101 21762 1 18338 1 0"},   {Page::Tuning, "101 23282 1 19858 1 0"},
        {Page::TwoFiveOffset, "101 25920 1 22496 1 0"},
    };
    SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
    for (const Case& c : cases) {
        SCOPED_TRACE(PageByNumber(c.page)->window);
        start("B1");
        auto* p = open<CalibrationPage>(c.page);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        const QStringList sent = Received();
        // Picks out the tuning commands and looks at the first, because a page may tune again
        // later and the rest of each set-up differs.
        const QStringList synth = sent.filter(QRegularExpression(QStringLiteral("^101 ")));
        ASSERT_FALSE(synth.isEmpty()) << sent.join('|').toStdString();
        EXPECT_EQ(synth.first(), QString::fromLatin1(c.synth));
        CloseCurrentForm();
        sim->Stop();
    }
}

TEST_F(CalPages, PABiasSendsNothingWhileACommandWaitsAndStartsFromTheStoredValue)
{
    // A stored value other than 255 is taken as it is: the set-up sends it and the slider starts
    // there.
    SetStaticData(QStringLiteral("DBHighPowerPA"), QStringLiteral("90"));
    start();
    auto* p = open<frmPABias>(Page::PABias);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_EQ(afterIdentification(5).at(3), QStringLiteral("111 90"));
    EXPECT_EQ(p->ui.sldPABias->value(), 90);
    sim->ClearCommands();
    // The running communication timer is what tells the page that a command still waits for its
    // reply. A slider moved in that time must not put a second command on the line.
    timCommError().Start();
    p->ui.sldPABias->setValue(100);
    timCommError().Stop();
    EXPECT_EQ(p->ui.lblPABiasvalue->text(), QStringLiteral("90"));
    // Leaving through another node stores.
    CloseCurrentForm();
    // The shut-down is all the radio received, so the move to 100 was neither sent at the time nor
    // made up for later.
    EXPECT_EQ(Received(4), kShutDown);
    // The store takes the 90 the radio really has, not the 100 the slider was pushed to; 45 and 18
    // are a half and a fifth of it.
    EXPECT_EQ(stored(kPAKeys), (QStringList{"90", "45", "18"}));
}

// The calculate-only path shows the derived values and stores nothing, and
// the tree's mark follows only a store.
TEST_F(CalPages, PABiasRecalculationInInternalModeMarksNothing)
{
    g_InternalMode = true;
    SetStaticData(QStringLiteral("DBHighPowerPA"), QStringLiteral("80"));
    SetStaticData(QStringLiteral("DBMidPowerPA"), QStringLiteral("40"));
    SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("20"));
    start();
    auto* p = open<frmPABias>(Page::PABias);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_TRUE(p->ui.Frame1->isVisibleTo(p));
    EXPECT_TRUE(p->ui.cmdRecalc->isEnabled());
    // Outside a recalculation the factors come from the stored values: 40 / 80 = 0.5 and 20 / 80 =
    // 0.25.
    EXPECT_EQ(p->ui.txtMidPowerFactor->text(), QStringLiteral("0.5"));
    EXPECT_EQ(p->ui.txtLowPowerFactor->text(), QStringLiteral("0.25"));
    EXPECT_EQ(p->ui.txtMidPowerPA->text(), QStringLiteral("40"));
    EXPECT_EQ(nodeImage(Page::PABias), frmMain::kImageNotStored);

    p->ui.sldPABias->setValue(100);
    typeOver(p->ui.txtMidPowerFactor, QStringLiteral("0.6"));
    p->ui.cmdRecalc->click();
    // The slider stands at 100, so the typed factor 0.6 gives 60. The low factor was left at 0.25
    // and gives 25.
    EXPECT_EQ(p->ui.txtMidPowerPA->text(), QStringLiteral("60"));
    EXPECT_EQ(p->ui.txtLowPowerPA->text(), QStringLiteral("25"));
    EXPECT_EQ(stored(kPAKeys), (QStringList{"80", "40", "20"}));
    EXPECT_EQ(nodeImage(Page::PABias), frmMain::kImageNotStored);
    // Neither the stored values nor the flag may follow a recalculation, or the power page would
    // take a bias that is merely on display for a calibrated one.
    EXPECT_FALSE(g_PABiasCalibrated);

    // A factor that gives no bias value stores none of the three.
    typeOver(p->ui.txtLowPowerFactor, QStringLiteral("3"));
    sink().Reset();
    ValidateCurrentForm();
    // The factor 3 makes the low value 300. High and mid would have been usable, but one unusable
    // value holds back all three, so they cannot end up from different runs.
    EXPECT_EQ(stored(kPAKeys), (QStringList{"80", "40", "20"}));
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(nodeImage(Page::PABias), frmMain::kImageNotStored);
}

// --- TCXO --------------------------------------------------------------------------------

TEST_F(CalPages, TCXOSetUpPerBandAndFlavour)
{
    // The gate bias and power commands are listed per band because they differ: K6 has its own
    // gate bias and C0 its own power setting, while the order of the set-up is the same for all.
    struct Case {
        const char* band;
        const char* synth;
        const char* gate;
        const char* power;
        const char* target;
    };
    // Target and first synthesizer word belong together: 806.0125 MHz / 6.25 kHz = 128962. The
    // second word is the receiver, whose distance also depends on the band.
    const Case cases[] = {
        {"K6", "101 128962 1 128946 1 0", "111 130", "114 50", "806.0125"},
        {"C0", "101 27842 1 24418 1 0", "111 50", "114 60", "174.0125"},
        {"H5", "101 64002 1 56786 1 0", "111 50", "114 50", "400.0125"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        // Written again for each band, since the store at the end of the turn before changed the
        // transmit value to 30010.
        WriteTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"), 425);
        WriteTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"), 30000);
        start(c.band);
        statuses.clear();
        auto* p = open<frmTCXO>(Page::TCXO);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        EXPECT_FALSE(p->TransmitTest());
        // The page opens in the receive test, which shows in "97 0" and "108 0" and in the closing
        // "116" with the stored value. The transmit test uses "97 3", "108 1" and closes with
        // "115".
        const QStringList receive = {"32", "15", c.synth, "33", "30", "97 0", "108 0", "112 0", "113 0",
                                     c.gate, c.power, "31", "116 425"};
        EXPECT_EQ(afterIdentification(13), receive);
        EXPECT_TRUE(statuses.contains(QStringLiteral("Setting up Receive Calibration Test  - Please wait")));
        EXPECT_EQ(p->ui.lblTargetFreq->text(), QString::fromLatin1(c.target));
        // The transmit slider is loaded too although the receive test is running, because its
        // first move has to start from the stored value.
        EXPECT_EQ(p->ui.sldTCXOTransmit->value(), 30000);

        // The receive slider sends only "116 ".
        sim->ClearCommands();
        p->ui.cmdReceiveTCXOAdjustHigh->click();
        // Brings the bar down from 100 to 97, so that the check after the change of test can tell
        // a bar that goes on from one that was filled again.
        for (int i = 0; i < 3; ++i)
            p->TxTimer_Timer();
        EXPECT_EQ(Received(1), QStringList{"116 426"});

        // The first move of the transmit slider sets the whole test up again
        // as a transmit test, without a new identification; the bar goes on.
        sim->ClearCommands();
        statuses.clear();
        // One slider move does two things: the set-up for the transmit test ends with the value
        // held so far, "115 30000", and the new value follows as a command of its own.
        p->ui.sldTCXOTransmit->setValue(30010);
        const QStringList transmit = {"32", "15", c.synth, "33", "30", "97 3", "108 1", "112 0", "113 0",
                                      c.gate, c.power, "31", "115 30000", "115 30010"};
        const QStringList all = Received(20);
        // "160" belongs to the identification. The radio is already known here, so the change of
        // test must not ask again.
        EXPECT_FALSE(all.contains(QStringLiteral("160")));
        // Skips all that precedes the new set-up, up to the last "163". If there were none,
        // lastIndexOf would give -1 and the comparison would start at the first command.
        EXPECT_EQ(all.mid(all.lastIndexOf(QStringLiteral("163")) + 1), transmit);
        EXPECT_TRUE(statuses.contains(QStringLiteral("Setting up Transmit Calibration Test  - Please wait")));
        EXPECT_TRUE(p->TransmitTest());
        // A refilled bar would let a technician transmit without limit by changing between the two
        // tests.
        EXPECT_LE(p->TxBar()->value(), 97);
        EXPECT_GT(p->TxBar()->value(), 0);

        // Back to the receive test the same way.
        sim->ClearCommands();
        p->ui.cmdReceiveTCXOAdjustLow->click();
        const QStringList back = Received(20);
        // Places 5 and 6 of the set-up hold the two commands that tell the tests apart.
        EXPECT_EQ(back.mid(back.lastIndexOf(QStringLiteral("163")) + 1).mid(5, 2), (QStringList{"97 0", "108 0"}));
        // 426 less one press is 425, so the receive value set before the transmit test was kept
        // through both changes.
        EXPECT_EQ(back.last(), QStringLiteral("116 425"));

        ValidateCurrentForm();
        EXPECT_EQ(ReadTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2")), 30010);
        // Both values are stored whichever test is running. The receive one went up and down by
        // one and is 425 again: 1 * 256 + 169.
        EXPECT_EQ(stored({"RX_TCXO1", "RX_TCXO2"}), (QStringList{"1", "169"}));
        EXPECT_EQ(nodeImage(Page::TCXO), frmMain::kImageStored);
        // The tree is kept from one band to the next. Without this reset, the mark of this store
        // would satisfy the next band's check.
        windows.tree->SetNodeImage(nodeOf(Page::TCXO), frmMain::kImageNotStored);
        sim->Stop();
    }
}

TEST_F(CalPages, TCXORevertInTheTransmitTestReturnsToTheStoredReceiveTest)
{
    WriteTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"), 425);
    WriteTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"), 100);
    start();
    auto* p = open<frmTCXO>(Page::TCXO);
    ASSERT_TRUE(p && p->InTest());
    // Any move of this slider switches to the transmit test, so the revert starts from there and
    // with an unsaved 200.
    p->ui.sldTCXOTransmit->setValue(200);
    ASSERT_TRUE(p->TransmitTest());
    RevertCurrentForm();
    // The stored value is back on the page at once. This change of the slider must not count as a
    // technician's move, or the page would go to the transmit test again.
    EXPECT_EQ(p->ui.lblTCXOTransmit->text(), QStringLiteral("100"));
    EXPECT_EQ(p->ui.sldTCXOTransmit->value(), 100);
    // Clears the shut-down commands of the revert, so that the thirteen waited for below are those
    // of the new set-up.
    sim->ClearCommands();
    p->SetUpTimer().stop();
    p->SetUpTimer_Timer();
    EXPECT_FALSE(p->TransmitTest());
    EXPECT_EQ(kvtest::LastOf(Received(13)), QStringLiteral("116 425"));
    // A revert repeats the set-up but not the identification, since the same radio is still
    // connected.
    EXPECT_FALSE(Received().contains(QStringLiteral("160")));
    CloseCurrentForm();
    // Closing stores what the page shows, so the 100 found here also confirms that the revert
    // really replaced the 200 inside the page.
    EXPECT_EQ(ReadTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2")), 100);
}

TEST_F(CalPages, TCXODacSettingsInInternalMode)
{
    g_InternalMode = true;
    start("K6");
    auto* p = open<frmTCXO>(Page::TCXO);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_TRUE(p->ui.fraDACSettings->isVisibleTo(p));
    // The boxes start with the K6 settings that the set-up sends as "111 130" and "114 50".
    EXPECT_EQ(p->ui.txtGateBias->text(), QStringLiteral("130"));
    EXPECT_EQ(p->ui.txtTxPower->text(), QStringLiteral("50"));
    // A setting outside 0 to 255 is refused and the kept text comes back.
    typeOver(p->ui.txtTxPower, QStringLiteral("300"));
    sink().Reset();
    // The value is checked when the focus leaves the box, so the tab is what triggers the refusal.
    // The focus then has to return, otherwise the next box would be edited under the message.
    tabOut();
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 255"});
    EXPECT_EQ(p->ui.txtTxPower->text(), QStringLiteral("50"));
    EXPECT_EQ(QApplication::focusWidget(), p->ui.txtTxPower);
    // A valid one goes with the next transmit set-up.
    typeOver(p->ui.txtTxPower, QStringLiteral("70"));
    sink().Reset();
    tabOut();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_NE(QApplication::focusWidget(), p->ui.txtTxPower);
    sim->ClearCommands();
    // The page is still in the receive test, so a press on a transmit button brings the full
    // set-up with it. That set-up carries the 70 instead of the band's 50.
    p->ui.cmdTransmitTCXOAdjustHigh->click();
    EXPECT_TRUE(Received(20).contains(QStringLiteral("114 70")));
}

// --- Transmit power -----------------------------------------------------------------------

TEST_F(CalPages, PowerRefusesToStartWithoutAPABias)
{
    // The refusal rests on this value, so the shipped data are checked first: 255 means that no
    // bias has been calibrated.
    ASSERT_EQ(GetStaticData(QStringLiteral("DBLowPowerPA")), QStringLiteral("255"));
    start();
    statuses.clear();
    open<frmPower>(Page::Power);
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_EQ(shownTexts(), QStringList{"The radio does not have a valid PA Gate Bias Value. Please Calibrate the PA "
                                        "Bias before trying to set the Power Levels."});
    // The bias is checked before anything goes to the radio, identification included, so there is
    // nothing to shut down either.
    EXPECT_TRUE(Received().isEmpty());
    EXPECT_EQ(DefaultForms(), 1);
    EXPECT_EQ(nodeImage(Page::Power), frmMain::kImageNotStored);
}

TEST_F(CalPages, PowerSetsTheLevelsPerFrequencyAndStoresSettingsAndSlopes)
{
    // Three different biases, so that the commands below show which level was adjusted: 100 for
    // high, 50 for mid, 20 for low.
    SetStaticData(QStringLiteral("DBHighPowerPA"), QStringLiteral("100"));
    SetStaticData(QStringLiteral("DBMidPowerPA"), QStringLiteral("50"));
    SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("20"));
    WriteTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"), 30000);
    WriteTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"), 425);
    // Every frequency and level gets its own number, so a value read from the wrong frequency or
    // level shows up in the checks.
    for (int f = 0; f < 4; ++f) {
        SetStaticData(QStringLiteral("C_HighPower%1").arg(f), QString::number(200 + f));
        SetStaticData(QStringLiteral("C_MidPower%1").arg(f), QString::number(120 + f));
        SetStaticData(QStringLiteral("C_LowPower%1").arg(f), QString::number(60 + f));
    }
    // Slope 3 of the high level: +512 (2 steps a MHz).
    WriteTwoByteGrad(QStringLiteral("M1_HighPower3"), QStringLiteral("M2_HighPower3"), 512);
    WriteTwoByteGrad(QStringLiteral("M1_MidPower3"), QStringLiteral("M2_MidPower3"), 0);
    WriteTwoByteGrad(QStringLiteral("M1_LowPower3"), QStringLiteral("M2_LowPower3"), -256);
    start("K6");
    auto* p = open<frmPower>(Page::Power);
    ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
    // The power is set to 0 with "114 0" and the sliders' values are not sent: the radio gets a
    // level only when one of them is moved.
    EXPECT_EQ(afterIdentification(9), (QStringList{"32", "15", "101 128962 1 128946 1 0", "115 30000", "116 425",
                                                   "114 0", "23", "33", "31"}));
    EXPECT_EQ(p->optTestFreq(0)->text(), QStringLiteral("806.0125 MHz"));
    EXPECT_EQ(p->optTestFreq(4)->text(), QStringLiteral("869.9875 MHz"));
    EXPECT_EQ(p->ui.lblHighPower->text(), QStringLiteral("3 Watts"));
    EXPECT_EQ(p->ui.lblMidPower->text(), QStringLiteral("2 Watts"));
    EXPECT_EQ(p->ui.lblLowPower->text(), QStringLiteral("1 Watt"));
    EXPECT_EQ(p->ui.sldHighPowerAdjust->value(), 200);
    // The fifth frequency from slope 3: 15.975 MHz further on.
    EXPECT_EQ(p->PowerSetting(4, 0), 235);  // 203 + 31.95
    EXPECT_EQ(p->PowerSetting(4, 1), 123);
    EXPECT_EQ(p->PowerSetting(4, 2), 47);   // 63 - 15.975

    // A slider: the level's gate bias, then its setting.
    sim->ClearCommands();
    p->ui.sldMidPowerAdjust->setValue(130);
    p->ui.cmdHighPowerAdjustLow->click();
    // The levels share one power command, so the bias of the level has to go first. Without it,
    // "114 199" would be tried with the mid level's bias of 50.
    EXPECT_EQ(Received(4), (QStringList{"111 50", "114 130", "111 100", "114 199"}));

    // Frequency 2 and back keeps what was set at each.
    sim->ClearCommands();
    p->optTestFreq(2)->click();
    // Power goes to 0 before the synthesizer is moved, so the radio does not transmit while it
    // changes frequency. 134082 steps of 6.25 kHz are 838.0125 MHz.
    EXPECT_EQ(Received(4), (QStringList{"114 0", "32", "101 134082 1 130466 1 0", "33"}));
    EXPECT_EQ(p->ui.sldMidPowerAdjust->value(), 122);
    p->ui.sldMidPowerAdjust->setValue(121);
    p->optTestFreq(0)->click();
    // The settings of each frequency are held in the page until the store: 130 and 199 were set
    // before the change to frequency 2 and come back from there.
    EXPECT_EQ(p->ui.sldMidPowerAdjust->value(), 130);
    EXPECT_EQ(p->ui.sldHighPowerAdjust->value(), 199);
    p->optTestFreq(2)->click();
    EXPECT_EQ(p->ui.sldMidPowerAdjust->value(), 121);

    // While a command waits only the label follows the slider.
    sim->ClearCommands();
    timCommError().Start();
    p->ui.sldLowPowerAdjust->setValue(70);
    timCommError().Stop();
    EXPECT_EQ(p->ui.lblLowPowerAdjust->text(), QStringLiteral("70"));
    EXPECT_TRUE(Received().isEmpty());
    // Puts the low setting of frequency 2 back to its stored 62, so that the slopes stored below
    // do not depend on this part of the test.
    p->ui.sldLowPowerAdjust->setValue(62);

    // Leaving the page stores without radio commands before the shut-down.
    sim->ClearCommands();
    // Closing the form takes the same store as a validation. Settings at frequencies that were not
    // visited are written back as they were read, such as the 203.
    CloseCurrentForm();
    EXPECT_EQ(Received(4), kShutDown);
    EXPECT_EQ(stored({"C_HighPower0", "C_MidPower0", "C_LowPower0", "C_MidPower2", "C_HighPower3"}),
              (QStringList{"199", "130", "60", "121", "203"}));
    // High 199 -> 201 over 16 MHz: 32 (0, 32); mid 130 -> 121 over 16 MHz:
    // -144 (255, 112); high interval 3 back to the stored slope.
    EXPECT_EQ(ReadTwoByteGradFromAppsDB(QStringLiteral("M1_HighPower0"), QStringLiteral("M2_HighPower0")), 32);
    EXPECT_EQ(stored({"M1_MidPower0", "M2_MidPower0"}), (QStringList{"255", "112"}));
    // One more than the 512 it started from: the fifth setting was rounded to 235, so the slope is
    // worked out again as 32 / 15.975 * 256 = 512.8 and rounds to 513.
    EXPECT_EQ(ReadTwoByteGradFromAppsDB(QStringLiteral("M1_HighPower3"), QStringLiteral("M2_HighPower3")), 513);
    EXPECT_EQ(ReadTwoByteGradFromAppsDB(QStringLiteral("M1_MidPower3"), QStringLiteral("M2_MidPower3")), 0);
    EXPECT_EQ(nodeImage(Page::Power), frmMain::kImageStored);
}

TEST_F(CalPages, PowerRevertRereadsTheStoredSettingsAtTestFrequencyZero)
{
    SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
    SetStaticData(QStringLiteral("C_HighPower0"), QStringLiteral("150"));
    start();
    auto* p = open<frmPower>(Page::Power);
    ASSERT_TRUE(p && p->InTest());
    // Changes are made at two frequencies, and the page is reverted from frequency 0. Both have to
    // be forgotten, not just the one on display.
    p->optTestFreq(3)->click();
    p->ui.sldHighPowerAdjust->setValue(10);
    p->optTestFreq(0)->click();
    p->ui.sldHighPowerAdjust->setValue(20);
    RevertCurrentForm();
    sim->ClearCommands();
    p->SetUpTimer().stop();
    p->SetUpTimer_Timer();
    ASSERT_TRUE(p->InTest());
    // The first five commands prepare and tune the radio; the slice compares those after them,
    // which set the power to 0 and finish the set-up.
    EXPECT_EQ(afterIdentification(9).mid(5), (QStringList{"114 0", "23", "33", "31"}));
    EXPECT_EQ(p->SelectedFrequency(), 0);
    EXPECT_TRUE(p->optTestFreq(0)->isChecked());
    // Read again from the stored data. The 20 set before the revert was held in the page and must
    // not survive there.
    EXPECT_EQ(p->ui.sldHighPowerAdjust->value(), 150);
    EXPECT_EQ(p->ui.lblHighPowerAdjust->text(), QStringLiteral("150"));
    EXPECT_EQ(GetStaticData(QStringLiteral("C_HighPower0")), QStringLiteral("150"));
    EXPECT_EQ(p->ui.lblHighPower->text(), QStringLiteral("4 Watts"));
    EXPECT_EQ(p->ui.lblMidPower->text(), QStringLiteral("2.5 Watts"));
}

// --- Front-end tuning -----------------------------------------------------------------------


// A curve that falls one step a position either side of its peak, so that
// the upper and lower finders find the peak less three.
Config rssiCurve(int peakPosition, int peak)
{
    // For a peak of 200 at position 128, position 120 is eight steps off and reads 192. Positions
    // 125 and 131 both read 197, the three points the finder checks ask for.
    Config c;
    c.rssiPeakPosition = peakPosition;
    c.rssiPeak = peak;
    c.rssiFallPerStep = 1;
    return c;
}

// The positions the page sent with "117".
std::vector<int> tuningPositions(const QStringList& commands)
{
    // Keeps the order and any repeats, so a caller can follow the path of a search: "117 120"
    // becomes 120.
    std::vector<int> out;
    for (const QString& c : commands)
        if (c.startsWith(QLatin1String("117 ")))
            out.push_back(c.mid(4).toInt());
    return out;
}

TEST_F(CalPages, TuningSetsTheRadioUpAtTestFrequencyOneAndPredictsTheFifth)
{
    // Round frequencies make the expected commands easy to work out. Tuning begins at test
    // frequency 1: 410 MHz is 65600 steps of 6.25 kHz, and 45 MHz lower is 58400.
    setFrequencies("H5", {400, 410, 430, 440, 450}, -45000000);
    WriteTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"), 30000);
    WriteTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"), 425);
    SetStaticData(QStringLiteral("C_TestFreq1"), QStringLiteral("120"));
    // The prediction is the value at frequency 3 plus gradient / 256 * 10 MHz: 100 - 10 = 90, and
    // 100 + 3.9 = 104. Results outside the range, 250 + 10 and 5 - 10, are not cut to the nearest
    // end but replaced by 127.
    struct Case {
        const char* c3;
        int gradient;
        const char* predicted;
    };
    // 10 MHz from test frequency 3 to 4.
    const Case cases[] = {{"100", -256, "90"}, {"100", 100, "104"}, {"250", 256, "127"}, {"5", -256, "127"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.predicted);
        SetStaticData(QStringLiteral("C_TestFreq3"), QString::fromLatin1(c.c3));
        WriteTwoByteGrad(QStringLiteral("M1_TestFreq3"), QStringLiteral("M2_TestFreq3"), c.gradient);
        start("H5", rssiCurve(128, 200));
        auto* p = open<frmTuning>(Page::Tuning);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        EXPECT_EQ(afterIdentification(9), (QStringList{"32", "101 65600 1 58400 1 0", "115 30000", "116 425", "86",
                                                       "110 80", "21", "117 120", "63"}));
        // A narrow-band radio (bandwidth class 2) is tested at 1.5 kHz.
        EXPECT_EQ(p->ui.lblTestDeviation->text(), QStringLiteral("1.5 kHz"));
        // All three finders start from the stored value. As they stand at the same position, the
        // set-up sends one "117 120" and takes one reading for them all.
        for (QSlider* s : {p->ui.sldMaxRSSIFinder, p->ui.sldUpperEndRSSIFinder, p->ui.sldLowerEndRSSIFinder})
            EXPECT_EQ(s->value(), 120);
        EXPECT_EQ(p->ui.lblUpperEndRSSIFinder->text(), QStringLiteral("120"));
        // Position 120 is eight below the peak at 128, so the curve gives 200 - 8 = 192 for each
        // finder.
        EXPECT_EQ(p->ui.lblMaxRSSIInfo->text(), QStringLiteral("192"));
        EXPECT_EQ(p->ui.lblLowerRSSIInfo->text(), QStringLiteral("192"));
        EXPECT_EQ(p->optTestFrequency(4)->text(), QStringLiteral("450 MHz"));
        // The prediction is written to the data during the set-up already, before any store, so
        // this key is no sign that the page has been calibrated.
        EXPECT_EQ(GetStaticData(QStringLiteral("C_TestFreq4")), QString::fromLatin1(c.predicted));
        EXPECT_EQ(p->TunedValue(4), QString::fromLatin1(c.predicted).toInt());
        EXPECT_EQ(statuses.last(), QStringLiteral("In Test Mode."));
        EXPECT_EQ(g_CurrentPage, Page::Tuning);
        // The loop button belongs to steps 6 to 8.
        EXPECT_FALSE(p->ui.cmdLoop->isEnabled());
        p->SelectInstruction(6);
        EXPECT_TRUE(p->ui.cmdLoop->isEnabled());
        // The loop button leads back to step 5, from where the finder steps can be gone through
        // again for another frequency.
        p->ui.cmdLoop->click();
        EXPECT_EQ(p->Instruction(), 5);
        RevertCurrentForm();
        CloseCurrentForm();
        sim->Stop();
    }
}

TEST_F(CalPages, TuningHasNoTestForTheHighBands)
{
    for (const char* band : {"L3", "K6"}) {
        SCOPED_TRACE(band);
        start(band);
        defaultPage->loads = 0;
        sink().Reset();
        // The page is shown step by step here, because it is not going to reach the test mode: it
        // loads, and its set-up timer then refuses the band.
        g_CurrentNodeIndex = nodeOf(Page::Tuning);
        page = PageWindow(Page::Tuning);
        ASSERT_TRUE(page);
        app::AppShowForm(page, 0, nullptr);
        // The page goes on its set-up timer's tick.
        EXPECT_TRUE(plat::WaitUntil([this] { return !page || !page->IsLoaded(); }, 2000));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("There is no Front End Tuning Test for a %1 band radio.")
                                                .arg(QLatin1String(band))});
        // The radio was asked for its band and shut down; no set-up command.
        EXPECT_EQ(afterIdentification(4), kShutDown);
        EXPECT_EQ(DefaultForms(), 1);
        EXPECT_TRUE(MenusEnabled());
        EXPECT_EQ(nodeImage(Page::Tuning), frmMain::kImageNotStored);
        CloseCurrentForm();
        sim->Stop();
    }
}

// The stored tuned values of the frequencies left untouched are stored
// again: T1 = 100 and T2 = 110 at 400, 410 and 430 MHz give T0 = 96.
TEST_F(CalPages, TuningStoresTestFrequencyZeroAndTheGradientsFromTheStoredValues)
{
    // No intermediate frequency is needed, as this test looks at stored values alone. The spacings
    // matter: 10, 20, 10 and 10 MHz.
    setFrequencies("H5", {400, 410, 430, 440, 450}, 0);
    SetStaticData(QStringLiteral("C_TestFreq1"), QStringLiteral("100"));
    SetStaticData(QStringLiteral("C_TestFreq2"), QStringLiteral("110"));
    SetStaticData(QStringLiteral("C_TestFreq3"), QStringLiteral("120"));
    // One step down a MHz, so the fifth value is predicted as 120 - 10 = 110, and the last
    // gradient comes out as it went in.
    WriteTwoByteGrad(QStringLiteral("M1_TestFreq3"), QStringLiteral("M2_TestFreq3"), -256);
    start("H5", rssiCurve(100, 200));
    auto* p = open<frmTuning>(Page::Tuning);
    ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
    sim->ClearCommands();
    ValidateCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_EQ(Received(4), kShutDown);
    // T4 predicted 110: the gradients 102, 128, 256 and -256.
    EXPECT_EQ(stored(kTuningKeys), (QStringList{"96", "100", "110", "120", "0", "102", "0", "128", "1", "0", "255", "0"}));
    EXPECT_EQ(nodeImage(Page::Tuning), frmMain::kImageStored);
    EXPECT_TRUE(g_FormValid);
}

TEST_F(CalPages, TuningAutoTuneFindsThePeakWithinTheFindersRange)
{
    // The tuned value is the middle of the upper and lower finder, not the maximum: 126 and 120
    // give 123. For a peak at 254 the upper end would be 257 and stops at 255, so 255 and 251 give
    // 253; at 1 the ends 4 and 0 give 2.
    struct Case {
        int peakAt;
        int max, upper, lower;
        const char* tuned;
    };
    // The second and third peak at the ends of the range: the searches
    // stop there.
    const Case cases[] = {{123, 123, 126, 120, "123"}, {254, 254, 255, 251, "253"}, {1, 1, 4, 0, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peakAt);
        start("H5", rssiCurve(c.peakAt, 40));
        auto* p = open<frmTuning>(Page::Tuning);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        p->SelectInstruction(6);
        sim->ClearCommands();
        sink().Reset();
        p->ui.cmdAutoTune->click();
        EXPECT_EQ(shownTexts(), QStringList{"Auto Tune successful."});
        EXPECT_EQ(p->ui.sldMaxRSSIFinder->value(), c.max);
        EXPECT_EQ(p->ui.lblMaxRSSIFinder->text(), QString::number(c.max));
        EXPECT_EQ(p->ui.lblMaxRSSIInfo->text(), QStringLiteral("40"));
        EXPECT_EQ(p->ui.sldUpperEndRSSIFinder->value(), c.upper);
        EXPECT_EQ(p->ui.sldLowerEndRSSIFinder->value(), c.lower);
        const std::vector<int> sent = tuningPositions(Received());
        ASSERT_GE(sent.size(), 25U);
        // The run starts with a coarse sweep over the range: its first 25 positions go from 10 to
        // 250. The finer search around the best reading follows.
        EXPECT_EQ(sent.front(), 10);
        EXPECT_EQ(sent[24], 250);
        // The fine search must not step past the ends of the range, which the second and third
        // case would provoke.
        for (int position : sent) {
            EXPECT_GE(position, 0);
            EXPECT_LE(position, 255);
        }
        // Auto-Tune leaves the instruction where it was and gives the page and the menus back
        // after locking them for the run.
        EXPECT_EQ(p->Instruction(), 6);
        EXPECT_TRUE(p->isEnabled());
        EXPECT_TRUE(MenusEnabled());
        CloseCurrentForm();
        // Auto-Tune moved no finder for the checks; the midpoint is kept.
        EXPECT_EQ(GetStaticData(QStringLiteral("C_TestFreq1")), QString::fromLatin1(c.tuned));
        sim->Stop();
    }
}

TEST_F(CalPages, TuningFinderChecksKeepThePageAndTheFrequency)
{
    // On this curve, 132 and 124 read 196, four under the peak, and are refused; 131 and 125 read
    // 197 and pass. The first two rows put a finder on the wrong side of the maximum.
    struct Case {
        int max, upper, lower;
        const char* message; // null: accepted
    };
    // The curve peaks at 128 with 200, one less a position either side.
    const Case cases[] = {
        {128, 127, 125, "The Upper RSSI can not be less than the Max RSSI."},
        {128, 131, 129, "The Lower RSSI can not be more than the Max RSSI."},
        {128, 132, 125, "The Upper RSSI must be three points less than the Max RSSI."},
        {128, 131, 124, "The Lower RSSI must be three points less than the Max RSSI."},
        {128, 131, 125, nullptr},
    };
    start("H5", rssiCurve(128, 200));
    auto* p = open<frmTuning>(Page::Tuning);
    ASSERT_TRUE(p && p->InTest());
    // One page serves all rows, and the accepted one has to come last because it moves on to
    // frequency 2, while the others must stay at 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "accepted");
        p->ui.sldMaxRSSIFinder->setValue(c.max);
        p->ui.sldUpperEndRSSIFinder->setValue(c.upper);
        p->ui.sldLowerEndRSSIFinder->setValue(c.lower);
        sink().Reset();
        if (c.message) {
            // Neither another frequency nor leaving the page.
            p->optTestFrequency(2)->click();
            EXPECT_EQ(p->TestFrequency(), 1);
            EXPECT_TRUE(p->optTestFrequency(1)->isChecked());
            CloseCurrentForm();
            EXPECT_TRUE(p->IsLoaded());
            EXPECT_FALSE(g_FormValid);
            // The same message twice, once for the frequency button and once for the close: both
            // ways off the frequency run the same checks.
            EXPECT_EQ(shownTexts(), (QStringList{c.message, c.message}));
        } else {
            sim->ClearCommands();
            p->optTestFrequency(2)->click();
            EXPECT_EQ(p->TestFrequency(), 2);
            // The middle of 131 and 125 is taken over on leaving the frequency and held in the
            // page.
            EXPECT_EQ(p->TunedValue(1), 128);
            EXPECT_TRUE(shownTexts().isEmpty());
            // The first command is the new tuning and is skipped. After it each of the three
            // finders sends its position and takes a reading of its own.
            EXPECT_EQ(Received(9).mid(1, 8), (QStringList{"115 0", "116 0", "117 0", "63", "117 0", "63", "117 0", "63"}));
        }
    }
    // The accepted value is still in the page alone, so the tree must not show it as stored.
    EXPECT_EQ(nodeImage(Page::Tuning), frmMain::kImageNotStored);
}

// A reading the radio gives as "ERROR" is no tuning: nothing is stored.
TEST_F(CalPages, TuningStoresNothingAfterAnErrorReading)
{
    start("H5", rssiCurve(128, 200));
    auto* p = open<frmTuning>(Page::Tuning);
    ASSERT_TRUE(p && p->InTest());
    const QStringList before = stored(kTuningKeys);
    // From here on the simulator answers command 63 with this text instead of a number; a null
    // reply below restores the normal one.
    setReply(63, "ERROR");
    statuses.clear();
    // Moving a finder takes a reading at once, so this call is what puts "ERROR" into the upper
    // finder's label.
    p->ui.sldUpperEndRSSIFinder->setValue(131);
    EXPECT_EQ(p->ui.lblUpperRSSIInfo->text(), QStringLiteral("ERROR"));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Test Failed.")));
    setReply(63, nullptr);
    sink().Reset();
    // The link is in order again, but the failed reading still stands in the page. It has to block
    // the change of frequency until a new one is taken.
    p->optTestFrequency(3)->click();
    EXPECT_EQ(p->TestFrequency(), 1);
    ValidateCurrentForm();
    EXPECT_TRUE(p->IsLoaded());
    // One message for the refused frequency change and one for the refused store.
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(shownTexts().back().endsWith(QStringLiteral("[ValidateSliders]"))) << shownTexts().back().toStdString();
    EXPECT_EQ(stored(kTuningKeys), before);
    EXPECT_EQ(nodeImage(Page::Tuning), frmMain::kImageNotStored);

    // The same during Auto-Tune ends the run through the communication exit.
    setReply(63, "ERROR");
    sim->ClearCommands();
    defaultPage->loads = 0;
    p->ui.cmdAutoTune->click();
    EXPECT_FALSE(page && page->IsLoaded());
    // The run stops at its first reading, at position 10 of the sweep, and sends nothing further,
    // not even the shut-down.
    EXPECT_EQ(Received(), (QStringList{"117 10", "63"}));
    EXPECT_EQ(DefaultForms(), 1);
    EXPECT_EQ(stored(kTuningKeys), before);
    EXPECT_EQ(nodeImage(Page::Tuning), frmMain::kImageNotStored);
}

// --- Receiver level --------------------------------------------------------------------------


TEST_F(CalPages, ReceiverLevelDerivesTheThreeBandsFromTheRadiosReplies)
{
    setFrequencies("H5", {400, 410, 430, 440, 450}, -45000000);
    SetStaticData(QStringLiteral("C_TestFreq0"), QStringLiteral("130"));
    Config config;
    // The radio gives its level as hexadecimal text: the first reply is the coarse value, 0C = 12,
    // the second the fine value, 4000 = 16384.
    config.hex218[0] = QStringLiteral("0C");
    config.hex218[1] = QStringLiteral("4000");
    start("H5", config);
    auto* p = open<frmReceiverLevel>(Page::ReceiverLevel);
    ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
    // The receiver has to be tuned to the test frequency and set to the stored tuning value of
    // frequency 0, here 130, before a level can be measured.
    EXPECT_EQ(afterIdentification(4), (QStringList{"32", "101 64000 1 56800 1 0", "84", "117 130"}));
    EXPECT_EQ(p->ui.lblTestFrequency->text(), QStringLiteral("400 MHz"));
    EXPECT_FALSE(p->ui.Frame2->isVisibleTo(p));
    sim->ClearCommands();
    p->ui.cmdCalibrateReceiverLevel->click();
    // One press measures once and asks twice: "218 0" fetches the coarse value and "218 1" the
    // fine one. The three bands are worked out from this pair.
    EXPECT_EQ(Received(7), (QStringList{"97 0", "109 16384", "98 0 0 64 0 64", "97 1", "218 0", "97 2", "218 1"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(MenusEnabled());
    // NB 16 / 16423, MB 13 / 17232, WB 12 / 16384.
    ValidateCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    // The wide band keeps the radio's 12 and 16384. The factor 2 for the narrow band is 6.02 dB:
    // four coarse steps of 1.5 dB make 16, and the remaining 0.02 dB raises the fine value to
    // 16423 = 64 * 256 + 39. The factor 1.25 is 1.94 dB: one step makes 13, and the rest gives
    // 17232 = 67 * 256 + 80.
    EXPECT_EQ(stored(kReceiverKeys), (QStringList{"16", "64", "39", "13", "67", "80", "12", "64", "0", "64", "5", "64"}));
    EXPECT_EQ(nodeImage(Page::ReceiverLevel), frmMain::kImageStored);
}

TEST_F(CalPages, ReceiverLevelStoresNothingAndMarksNothingWithoutValuesInBounds)
{
    struct Case {
        const char* coarse; // null: no calibration run
        const char* fine;
        const char* message;
        const char* title;
    };
    // The replies are hexadecimal, the messages decimal: 11 is 17 and 32FF is 13055, one under the
    // 3300 that the next test finds accepted. The coarse value is checked first, so "08" with a
    // fine value of 1 is reported for the coarse value alone.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr},
        {"11", "4000", "The WB Coarse Value is out of bounds - 17\r\nThe calculated values will not be saved.",
         "WB Coarse Receiver Level Value from Radio"},
        {"08", "1", "The WB Coarse Value is out of bounds - 8\r\nThe calculated values will not be saved.",
         "WB Coarse Receiver Level Value from Radio"},
        {"0C", "32FF", "The WB Fine Value is out of bounds - 13055 (0x32FF)\r\nThe calculated values will not be saved.",
         "WB Fine Receiver Level Value from Radio"},
        {"0C", "4701", "The WB Fine Value is out of bounds - 18177 (0x4701)\r\nThe calculated values will not be saved.",
         "WB Fine Receiver Level Value from Radio"},
        // A radio that measures no signal: no gain, and no settings to show.
        {"00", "0", "The WB Coarse Value is out of bounds - 0\r\nThe calculated values will not be saved.",
         "WB Coarse Receiver Level Value from Radio"},
        {"0C", "0", "The WB Fine Value is out of bounds - 0 (0x0)\r\nThe calculated values will not be saved.",
         "WB Fine Receiver Level Value from Radio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coarse ? c.coarse : "no run");
        Config config;
        if (c.coarse) {
            config.hex218[0] = QString::fromLatin1(c.coarse);
            config.hex218[1] = QString::fromLatin1(c.fine);
        }
        start("H5", config);
        auto* p = open<frmReceiverLevel>(Page::ReceiverLevel);
        ASSERT_TRUE(p && p->InTest());
        const QStringList before = stored(kReceiverKeys);
        sink().Reset();
        if (c.coarse) {
            p->ui.cmdCalibrateReceiverLevel->click();
            // Stops the case here if no message came, since front() on an empty list is not
            // allowed.
            ASSERT_EQ(sink().shown.size(), 1U);
            EXPECT_EQ(shownTexts().front(), QString::fromLatin1(c.message));
            EXPECT_EQ(sink().shown.front().title, QString::fromLatin1(c.title));
        }
        if (c.coarse) {
            // value() gives an empty string for an index outside the list, so this holds both for
            // a status bar that was cleared last and for one that was not written to.
            EXPECT_EQ(statuses.value(statuses.size() - 1), QString()) << statuses.join('|').toStdString();
        }
        ValidateCurrentForm();
        // The bounds message was shown once, after the measurement. The store must pass over the
        // values silently and still let the page close.
        EXPECT_EQ(sink().shown.size(), c.coarse ? 1U : 0U) << shownTexts().join('|').toStdString();
        EXPECT_FALSE(page && page->IsLoaded());
        EXPECT_EQ(stored(kReceiverKeys), before);
        EXPECT_EQ(nodeImage(Page::ReceiverLevel), frmMain::kImageNotStored);
        CloseCurrentForm();
        sim->Stop();
    }
}

TEST_F(CalPages, ReceiverLevelAcceptsTheFineBoundsAndUsesTheTypedFactorsInInternalMode)
{
    g_InternalMode = true;
    Config config;
    config.hex218[0] = QStringLiteral("0C");
    // The lowest fine value accepted: 3300 is 13056. The case before it, 32FF, is refused.
    config.hex218[1] = QStringLiteral("3300");
    start("H5", config);
    auto* p = open<frmReceiverLevel>(Page::ReceiverLevel);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_EQ(p->ui.txtNBFactor->text(), QStringLiteral("2"));
    EXPECT_EQ(p->ui.txtMBFactor->text(), QStringLiteral("1.25"));
    // Without a measurement there is nothing to recalculate from, so the button waits for the
    // first run.
    EXPECT_FALSE(p->ui.cmdRecalc->isEnabled());
    p->ui.cmdCalibrateReceiverLevel->click();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(p->ui.Frame3->isVisibleTo(p));
    EXPECT_EQ(p->ui.txtWBFine->text(), QStringLiteral("13056"));
    // Twice the gain would be 6.02 dB, but the fine value 13056 lies 1.97 dB under 16384. The 4.05
    // dB left are nearest to three coarse steps of 1.5 dB, and 12 + 3 = 15.
    EXPECT_EQ(p->ui.txtNBCoarse->text(), QStringLiteral("15"));
    // Twice the gain is 6 dB more: four coarse steps.
    typeOver(p->ui.txtNBFactor, QStringLiteral("4"));
    p->ui.cmdRecalc->click();
    EXPECT_EQ(p->ui.txtNBCoarse->text(), QStringLiteral("19"));
    // The box takes any text; the factor is checked when the page is stored, and the refusal names
    // the band it belongs to.
    typeOver(p->ui.txtMBFactor, QStringLiteral("x"));
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"The MB Factor is not numeric"});
    EXPECT_EQ(nodeImage(Page::ReceiverLevel), frmMain::kImageNotStored);
}

// --- RSSI threshold --------------------------------------------------------------------------


TEST_F(CalPages, RSSITakesTheTwoReadingsAndStoresThemWithTheLevels)
{
    setFrequencies("H5", {400, 410, 430, 440, 450}, -45000000);
    WriteTwoByteValue(QStringLiteral("TX_TCXO1"), QStringLiteral("TX_TCXO2"), 30000);
    WriteTwoByteValue(QStringLiteral("RX_TCXO1"), QStringLiteral("RX_TCXO2"), 425);
    // Puts the radio on the peak of the curve given below, so that the first reading is the peak
    // value, 60.
    SetStaticData(QStringLiteral("C_TestFreq0"), QStringLiteral("128"));
    SetStaticData(QStringLiteral("C_L0_Value"), QStringLiteral("100"));
    SetStaticData(QStringLiteral("C_L2_Value"), QStringLiteral("85"));
    start("H5", rssiCurve(128, 60));
    auto* p = open<frmRSSI>(Page::RSSI);
    ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(afterIdentification(8), (QStringList{"32", "101 64000 1 56800 1 0", "115 30000", "116 425", "117 128", "86",
                                                   "110 5", "21"}));
    EXPECT_EQ(p->ui.lblTestDeviation->text(), QStringLiteral("1.5 kHz"));
    EXPECT_EQ(p->ui.cboL0->currentText(), QStringLiteral("-100"));
    // One entry for each level from -90 to -116 dBm, the two ends that the next test finds
    // accepted.
    EXPECT_EQ(p->ui.cboL0->count(), 27);
    EXPECT_EQ(p->ui.txtL2->text(), QStringLiteral("-85"));
    EXPECT_TRUE(p->ui.cboL0->isEnabled());
    p->SelectInstruction(5);
    // The box shows the two line breaks as its own.
    EXPECT_TRUE(p->findChild<QPlainTextEdit*>("txtInstructions")->toPlainText().startsWith(
        "5. Set the RF signal power to -88 dBm and select the Calibrate L2 button.\n\nNote: -88 dBm"));

    sim->ClearCommands();
    p->ui.CalibrateRSSIL1->click();
    // The generator is turned up between the two readings by changing the running simulator's
    // settings. 25 more on the signal turns the reading of 60 into 85.
    Config c = sim->CurrentConfig();
    c.generatorLevel = 25;
    sim->SetConfig(c);
    p->ui.CalibrateRSSIL2->click();
    // Each button takes a single reading and sends nothing else, since the set-up has already
    // tuned the receiver.
    EXPECT_EQ(Received(2), (QStringList{"63", "63"}));
    EXPECT_EQ(p->ui.lblL1_RSSI->text(), QStringLiteral("60"));
    EXPECT_EQ(p->ui.lblL2_RSSI->text(), QStringLiteral("85"));
    // A failed reading leaves the label.
    setReply(63, "ERROR");
    statuses.clear();
    p->ui.CalibrateRSSIL2->click();
    EXPECT_EQ(p->ui.lblL2_RSSI->text(), QStringLiteral("85"));
    EXPECT_TRUE(statuses.contains(QStringLiteral("Test Failed.")));
    typeOver(p->ui.txtL2, QStringLiteral("-95"));
    ValidateCurrentForm();
    // The readings are those from before the failed one, and the levels lose their sign: -100 is
    // stored as 100 and the typed -95 as 95.
    EXPECT_EQ(stored(kRSSIKeys), (QStringList{"60", "85", "100", "95"}));
    EXPECT_EQ(nodeImage(Page::RSSI), frmMain::kImageStored);
}

TEST_F(CalPages, RSSIShowsTheStandardLevelsForStoredOnesOutOfRange)
{
    struct Case {
        const char* l0;
        const char* l2;
        const char* shownL0;
        const char* shownL2;
    };
    // The rows with 90 and 80, and with 116 and 89, lie at the ends and are shown as stored.
    // Values beyond them, a text that is no number and an empty one all bring up -106 and -88.
    const Case cases[] = {{"120", "79", "-106", "-88"}, {"85", "90", "-106", "-88"}, {"90", "80", "-90", "-80"},
                          {"116", "89", "-116", "-89"}, {"X", "", "-106", "-88"}};
    start();
    auto* p = open<frmRSSI>(Page::RSSI);
    ASSERT_TRUE(p && p->InTest());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l0);
        SetStaticData(QStringLiteral("C_L0_Value"), QString::fromLatin1(c.l0));
        SetStaticData(QStringLiteral("C_L2_Value"), QString::fromLatin1(c.l2));
        // Revert and a set-up by hand make the page read the stored levels again, so one open page
        // serves for all rows.
        RevertCurrentForm();
        p->SetUpTimer().stop();
        p->SetUpTimer_Timer();
        ASSERT_TRUE(p->InTest());
        EXPECT_EQ(p->ui.cboL0->currentText(), QString::fromLatin1(c.shownL0));
        EXPECT_EQ(p->ui.txtL2->text(), QString::fromLatin1(c.shownL2));
    }
}

TEST_F(CalPages, RSSIStoresNothingWithoutAReadingAtTheLevelShown)
{
    start();
    auto* p = open<frmRSSI>(Page::RSSI);
    ASSERT_TRUE(p && p->InTest());
    const QStringList before = stored(kRSSIKeys);
    // Levels edited, nothing measured.
    p->ui.cboL0->setCurrentText(QStringLiteral("-110"));
    typeOver(p->ui.txtL2, QStringLiteral("-82"));
    CloseCurrentForm();
    EXPECT_EQ(stored(kRSSIKeys), before);
    EXPECT_EQ(nodeImage(Page::RSSI), frmMain::kImageNotStored);

    // A reading, then another L0 level.
    p = open<frmRSSI>(Page::RSSI);
    ASSERT_TRUE(p && p->InTest());
    p->ui.CalibrateRSSIL1->click();
    ASSERT_TRUE(p->Measured());
    // The events are sent straight to the box, so the test does not depend on the window having
    // the focus. The level is changed between the two, as a technician would do it.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(p->ui.cboL0, &in);
    p->ui.cboL0->setCurrentText(QStringLiteral("-100"));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(p->ui.cboL0, &out);
    // The reading was taken at the old level and is dropped with it, so the store that follows
    // finds nothing to write.
    EXPECT_FALSE(p->Measured());
    ValidateCurrentForm();
    EXPECT_EQ(stored(kRSSIKeys), before);
    EXPECT_EQ(nodeImage(Page::RSSI), frmMain::kImageNotStored);
    sim->Stop();

    // A radio of database version 0103 keeps the standard levels.
    Config old;
    // For this database version both level boxes are locked, so the technician cannot move away
    // from the standard levels.
    old.calDatabaseVersion = QStringLiteral("0103");
    start("H5", old);
    p = open<frmRSSI>(Page::RSSI);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_FALSE(p->ui.cboL0->isEnabled());
    EXPECT_FALSE(p->ui.txtL2->isEnabled());
}

} // namespace
} // namespace veskotest

namespace veskotest {
namespace {

// An error reply is no reading: the measurement ends with "Test Failed."
// and what the page stores is what it stored before.
TEST_F(CalPages, RSSIErrorReplyToTheReadingStoresNothing)
{
    Config config;
    // The set-up of this page sends no "63", so the first occurrence is the one from the button
    // below.
    config.faults = {Fault{Fault::ErrorReply, "C01", "63", 1}};
    start("H5", config);
    auto* p = open<frmRSSI>(Page::RSSI);
    ASSERT_TRUE(p && p->InTest());
    const QStringList before = stored(kRSSIKeys);
    const QString shownBefore = p->ui.lblL1_RSSI->text();
    statuses.clear();
    p->ui.CalibrateRSSIL1->click();
    EXPECT_TRUE(statuses.contains(QStringLiteral("Test Failed.")));
    EXPECT_EQ(p->ui.lblL1_RSSI->text(), shownBefore);
    EXPECT_FALSE(p->Measured());
    ValidateCurrentForm();
    // The page closes without a complaint: having no reading is a normal way to leave, unlike a
    // level that cannot be stored.
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_EQ(stored(kRSSIKeys), before);
    EXPECT_EQ(nodeImage(Page::RSSI), frmMain::kImageNotStored);
}

// A level typed that its byte of the calibration item cannot hold is
// refused at the store, named, with the page kept in test.
TEST_F(CalPages, RSSILevelThatDoesNotFitItsItemIsRefused)
{
    start("H5");
    auto* p = open<frmRSSI>(Page::RSSI);
    ASSERT_TRUE(p && p->InTest());
    const QStringList before = stored(kRSSIKeys);
    // Both readings are taken first. Without them the store would be passed over and the level
    // would not be checked at all.
    p->ui.CalibrateRSSIL1->click();
    p->ui.CalibrateRSSIL2->click();
    ASSERT_TRUE(p->Measured());
    // The sign is dropped before storing, so -300 becomes 300, which is more than one byte holds.
    typeOver(p->ui.txtL2, QStringLiteral("-300"));
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_TRUE(page && page->IsLoaded());
    EXPECT_TRUE(p->InTest());
    EXPECT_EQ(shownTexts(), QStringList{"RF Power In for L2 cannot be stored: 300 is outside the range 0 to 255 that its "
                                        "calibration item holds."});
    EXPECT_EQ(stored(kRSSIKeys), before);
    EXPECT_FALSE(g_FormValid);
    // An ordinary close would try the store again and be refused again. With the failure flag up,
    // the page goes without storing.
    g_CommTimeout = true;
    CloseCurrentForm();
}

} // namespace
} // namespace veskotest

namespace veskotest {
namespace {

// The largest tuned value a technician reaches (Auto-Tune at the end of the
// finders' range) against what the tuning byte holds: on B1 the item takes
// the value plus 5, on H6 test frequency 3 adds 7 to the finders' midpoint.
TEST_F(CalPages, TuningRefusesATunedValueItsByteCannotHold)
{
    // The limits refer to the value shown, not to the byte. On B1 the byte is the value plus 5, so
    // 0 to 255 becomes -5 to 250 and 253 is too large. On H6 frequency 3 the finders' middle of
    // 250 becomes 257.
    struct Case {
        const char* band;
        int frequency;
        int peakAt;
        const char* refusal; // null: stored
        const char* stored;
    };
    const Case cases[] = {
        {"H5", 1, 254, nullptr, "253"},
        // On B1 the value tuned at test frequency 1 is refused; test
        // frequency 0, which follows the line through 1 and 2 and is not on
        // the page, is kept to what its byte holds and never refused.
        {"B1", 1, 254, "Test Frequency 145.5125 MHz cannot be stored: 253 is outside the range -5 to 250 that its calibration item holds.",
         nullptr},
        {"B1", 1, 241, nullptr, "241"},
        {"H6", 3, 250, "Test Frequency 510.0125 MHz cannot be stored: 257 is outside the range 0 to 255 that its calibration item holds.",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        start(c.band, rssiCurve(c.peakAt, 40));
        auto* p = open<frmTuning>(Page::Tuning);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        // The page opens at test frequency 1, so only the other frequencies need a click.
        if (c.frequency != 1) {
            p->optTestFrequency(c.frequency)->click();
            ASSERT_EQ(p->TestFrequency(), c.frequency);
        }
        const QStringList before = stored(kTuningKeys);
        p->SelectInstruction(6);
        p->ui.cmdAutoTune->click();
        // Removes the success message of Auto-Tune, so that the refusal, or no text at all, is
        // what remains to be checked.
        sink().Reset();
        sim->ClearCommands();
        ValidateCurrentForm();
        const QString key = QStringLiteral("C_TestFreq%1").arg(c.frequency);
        if (c.refusal) {
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.refusal)});
            EXPECT_TRUE(p->IsLoaded());
            EXPECT_TRUE(p->InTest());
            EXPECT_FALSE(g_FormValid);
            EXPECT_EQ(stored(kTuningKeys), before);
            // A refused store leaves the radio in its test. A shut-down here would leave the page
            // in test mode with a radio that no longer is.
            EXPECT_TRUE(sim->Commands().isEmpty()) << sim->Commands().join('|').toStdString();
            // The value that was refused is still in the page, so it has to be closed by way of
            // the failure flag, which skips the store.
            g_CommTimeout = true;
            CloseCurrentForm();
        } else {
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
            EXPECT_EQ(GetStaticData(key), QString::fromLatin1(c.stored));
        }
        sim->Stop();
    }
}

// A finder check's refusal says why in the status bar, and the store step
// leaves it there.
TEST_F(CalPages, TuningFinderRefusalKeepsItsStatusText)
{
    start("H5", rssiCurve(128, 200));
    auto* p = open<frmTuning>(Page::Tuning);
    ASSERT_TRUE(p && p->InTest());
    p->ui.sldMaxRSSIFinder->setValue(128);
    // Position 132 reads 196, four under the peak of 200 instead of three, which is the one fault
    // in this setting of the finders.
    p->ui.sldUpperEndRSSIFinder->setValue(132);
    p->ui.sldLowerEndRSSIFinder->setValue(125);
    statuses.clear();
    ValidateCurrentForm();
    EXPECT_TRUE(p->IsLoaded());
    // last() must not be called on an empty list, so the test stops here if no status came.
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last(), QStringLiteral("Validation Error - Upper RSSI value")) << statuses.join('|').toStdString();
}

} // namespace
} // namespace veskotest

namespace veskotest {
namespace {

// A radio error to either level request is no level: the measurement ends
// with "Test Failed.", no bounds message, nothing stored, the test goes on.
TEST_F(CalPages, ReceiverLevelErrorReplyEndsTheMeasurement)
{
    // The second command is tried too because the coarse value has then already arrived. It must
    // not be used or stored without its fine value.
    for (const char* command : {"218 0", "218 1"}) {
        SCOPED_TRACE(command);
        Config config;
        config.faults = {Fault{Fault::ErrorReply, "C02", command, 1}};
        start("H5", config);
        auto* p = open<frmReceiverLevel>(Page::ReceiverLevel);
        ASSERT_TRUE(p && p->InTest());
        const QStringList before = stored(kReceiverKeys);
        sink().Reset();
        statuses.clear();
        p->ui.cmdCalibrateReceiverLevel->click();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        EXPECT_EQ(statuses.last(), QStringLiteral("Test Failed."));
        // An error reply is an answer, not a broken link, so the page stays open and in test, and
        // the measurement could be repeated.
        EXPECT_TRUE(p->IsLoaded() && p->InTest());
        EXPECT_TRUE(MenusEnabled());
        // The store after a failed measurement has to leave the old values and the mark in the
        // tree alone, just as if no measurement had been made.
        ValidateCurrentForm();
        EXPECT_EQ(stored(kReceiverKeys), before);
        EXPECT_EQ(nodeImage(Page::ReceiverLevel), frmMain::kImageNotStored);
        CloseCurrentForm();
        sim->Stop();
    }
}

} // namespace
} // namespace veskotest

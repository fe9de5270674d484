// The calibration pages at the ends of their sliders: what a technician sets
// and commits is refused with the case's message, storing nothing, or stored
// as values that the data file and the radio's item hold.
#include "CalPagesSupport.h"

#include "link/ReadWriteRadio.h"
#include "testing/PageDriver.h"

#include "pages/frmManDown.h"
#include "pages/frmReceiverLevel.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>

#include <functional>

namespace veskotest {
namespace {

// Drives the calibration pages on a simulated radio with sliders, typed entries and sensor samples
// at their ends, then commits. Each case starts the radio, opens the page, moves it to its extreme
// and commits, and expects either a refusal that leaves the page loaded or a stored result that
// closes it. The working data then goes to a file and back, and out to the radio. Working data and
// g_ flags are shared by the cases, so messages are cleared before each step that is judged and
// the radio is stopped at the end of a pass. saved() supplies the file bytes that both tests
// compare.
class PageExtremes : public CalPages {
protected:
    // Saves the working data under this name in the test's directory and returns the bytes of the
    // file. A failed save is recorded but does not stop the case, since an EXPECT carries on, and
    // a file that cannot be opened yields an empty array.
    QByteArray saved(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(MapDataToFile(path)) << shownTexts().join('|').toStdString();
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(PageExtremes, EverySliderPageStoresOrRefusesItsExtremesAndTheFileHoldsWhatItStored)
{
    // Each page with every slider at one end: the refusal it gives there, or
    // none where it stores what the sliders show.
    struct Case {
        int32_t page;
        const char* band;
        Qt::Key end;
        const char* refusal; // null: stored
    };
    const char* const rssiRefusal = "The Upper RSSI must be three points less than the Max RSSI.";
    // A page can store at one end and refuse at the other, so both ends are listed. The top of the
    // transmit slider, 32767, lies above the 17410 that band B1 can store. The 1785 of the
    // modulation page is the balance 255 times the 7 kHz target over a measured deviation of 1.
    const Case cases[] = {
        {Page::PABias, "H5", Qt::Key_End, nullptr},
        {Page::PABias, "H5", Qt::Key_Home, nullptr},
        {Page::TCXO, "H5", Qt::Key_End, nullptr},
        {Page::TCXO, "H5", Qt::Key_Home, nullptr},
        {Page::Power, "H5", Qt::Key_End, nullptr},
        {Page::Power, "H5", Qt::Key_Home, nullptr},
        {Page::TwoFiveOffset, "B1", Qt::Key_End,
         "The Transmit Frequency Offset value 32767 cannot be stored. Please set a value of 17410 or less."},
        {Page::TwoFiveOffset, "B1", Qt::Key_Home, nullptr},
        {Page::Tuning, "B1", Qt::Key_End, rssiRefusal},
        {Page::Tuning, "B1", Qt::Key_Home, nullptr},
        {Page::Tuning, "H6", Qt::Key_End, rssiRefusal},
        {Page::Tuning, "H6", Qt::Key_Home, nullptr},
        {Page::Modulation, "H5", Qt::Key_End,
         "Measured Deviations at 417.5125 MHz cannot be stored: 1785 is outside the range 0 to 255 that its calibration item holds."},
        {Page::Modulation, "H5", Qt::Key_Home, nullptr},
        {Page::SquelchFull, "H5", Qt::Key_End, nullptr},
        {Page::SquelchFull, "H5", Qt::Key_Home, nullptr},
    };
    // Set once for the whole loop, which, unlike the value-page test below, does not load the
    // default data again between its cases.
    SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(PageByNumber(c.page)->window) + " " + c.band + (c.end == Qt::Key_End ? " End" : " Home"));
        start(c.band);
        auto* p = open<CalibrationPage>(c.page);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        activateFrame();
        // Counts the sliders that took the key, so that a page whose sliders are hidden or
        // disabled cannot pass as a test of its extremes.
        int moved = 0;
        for (QAbstractSlider* s : p->findChildren<QAbstractSlider*>()) {
            // InTest() is asked again before each slider, because a move can send commands to the
            // radio and a failed exchange can end the test halfway through the list.
            if (!s->isVisible() || !s->isEnabled() || !p->InTest())
                continue;
            kvtest::PressKey(s, c.end);
            QApplication::processEvents();
            ++moved;
        }
        ASSERT_GT(moved, 0);
        ASSERT_TRUE(p->InTest()) << shownTexts().join('|').toStdString();
        // Cleared after the sliders have moved, so the texts and commands checked below belong to
        // the commit alone.
        sink().Reset();
        sim->ClearCommands();
        ValidateCurrentForm();
        if (c.refusal) {
            // Refused: the page said why, stays and sent no shut-down.
            EXPECT_TRUE(page && page->IsLoaded());
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.refusal)});
            EXPECT_FALSE(g_FormValid);
            // 20 and 23 belong to the shut-down sequence. The anchors match them as whole
            // commands, so a longer command that merely begins with or contains these digits does
            // not count.
            EXPECT_TRUE(sim->Commands().filter(QRegularExpression(QStringLiteral("^(20|23)$"))).isEmpty());
            // The technician leaves it by Revert, storing nothing.
            RevertAndCloseCurrentForm();
            EXPECT_FALSE(page && page->IsLoaded());
        } else {
            EXPECT_FALSE(page && page->IsLoaded());
            EXPECT_TRUE(g_FormValid);
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        }
        // What is stored saves without a box, and loads and saves again
        // unchanged.
        sink().Reset();
        const QByteArray first = saved("first.v47c");
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        ASSERT_TRUE(MapDataFromFile(dir.filePath(QStringLiteral("first.v47c")))) << shownTexts().join('|').toStdString();
        // Comparing whole files instead of single keys also catches a change in some other value
        // that loading and saving might bring about.
        EXPECT_EQ(saved("second.v47c"), first);
        // And the programming run writes it to the radio.
        sink().Reset();
        g_TempFilePath = dir.filePath(QStringLiteral("KV47Temp.v47c"));
        g_Operation = 2;
        RunReadWriteRadio();
        EXPECT_FALSE(g_RadioRunFailed) << shownTexts().join('|').toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        // The failure flag shows only that nothing went wrong; a command that begins with w47
        // shows that the run did send data.
        EXPECT_FALSE(Received().filter(QRegularExpression(QStringLiteral("^w47"))).isEmpty());
        sim->Stop();
    }
}

// The pages of typed values and of the radio's readings at the largest and
// smallest values a technician can reach: Commit either refuses them with
// the message given, storing nothing and keeping the page, or stores the
// rows given; what is stored saves, loads back unchanged, and a programming
// run and a read of the radio bring back the same rows.
TEST_F(PageExtremes, EveryValuePageStoresOrRefusesItsExtremesAndTheRadioHoldsWhatItStored)
{
    using Act = std::function<void(CalibrationPage*)>;
    // Each entry named gets the text typed over it, as the user leaves it.
    const auto typed = [this](std::vector<std::pair<const char*, const char*>> entries) -> Act {
        // The entries are captured by value because the act runs long after typed() has returned.
        // Their char pointers stay good because the cases pass string literals.
        return [this, entries](CalibrationPage* p) {
            for (const auto& [name, text] : entries) {
                auto* e = p->findChild<QLineEdit*>(QString::fromLatin1(name));
                // A fatal assertion returns only from this lambda. The test goes on to the commit
                // after a missing entry, which can then add failures of its own.
                ASSERT_TRUE(e) << name;
                kvtest::PageDriver::Focus(e);
                kvtest::PageDriver::Type(QString::fromLatin1(text));
                kvtest::PageDriver::Key(Qt::Key_Tab);
                QApplication::processEvents();
                // Tab makes the page check the entry, and a refused text is replaced by the old
                // one. An unchanged text therefore means that the page accepted the extreme before
                // Commit is tried.
                ASSERT_EQ(e->text(), QString::fromLatin1(text)) << name << " " << shownTexts().join('|').toStdString();
            }
        };
    };
    const auto tenOf = [](const char* sample) { return QStringList(10, QString::fromLatin1(sample)); };
    // The two positions of the man-down sensor, ten samples each.
    const auto tilted = [&](const char* horizontal, const char* vertical) -> Act {
        return [=, this](CalibrationPage* p) {
            // Both sets are queued before the first click, in the order of the clicks: the first
            // ten samples answer the horizontal measurement and the next ten the vertical one.
            sim->QueueSamples(tenOf(horizontal));
            sim->QueueSamples(tenOf(vertical));
            auto* m = static_cast<frmManDown*>(p);
            m->ui.cmdManDownHorizontal->click();
            m->ui.cmdManDownVertical->click();
        };
    };
    const auto measured = [](std::vector<std::pair<const char*, std::string>> factors) -> Act {
        return [factors](CalibrationPage* p) {
            auto* r = static_cast<frmReceiverLevel*>(p);
            // The measurement comes first and the factors are typed over its page afterwards. No
            // Tab follows, so Commit meets an entry that still has the focus and has not been
            // checked by leaving it.
            r->ui.cmdCalibrateReceiverLevel->click();
            for (const auto& [name, text] : factors) {
                auto* e = p->findChild<QLineEdit*>(QString::fromLatin1(name));
                ASSERT_TRUE(e) << name;
                e->selectAll();
                kvtest::PageDriver::Type(QString::fromStdString(text), e);
            }
        };
    };
    // Each value takes two rows, high byte first: 32767 is 127 x 256 + 255 and 1 is 0 and 1. The
    // rows hold the horizontal averages; the vertical ones only have to differ enough for the
    // sensor to count as present.
    const QStringList manDownKeys = {"C1_MAN_DOWN_1", "C2_MAN_DOWN_1", "C1_MAN_DOWN_2", "C2_MAN_DOWN_2"};
    // Pairs again, high byte first, so the typed 65535 becomes 255 and 255, the largest value two
    // bytes can hold.
    const QStringList internalKeys = {"T0_Temp_Threshold_C1", "T0_Temp_Threshold_C2", "T3_Temp_Threshold_C1",
                                      "T3_Temp_Threshold_C2", "C1_DSP_ANR_Input_Coeff", "C2_DSP_ANR_Input_Coeff"};
    // The CTCSS level 25 gives 14 x 256 + 173 = 3757 and 10 gives 1503. The expected speech levels
    // follow 32768 x (100 - CTCSS - allowance) / 100: 25 with no allowance gives 24576 (96, 0), 10
    // with -109 gives 65208 (254, 184), and 25 with 75 gives 0. An allowance of -110 with 10 would
    // come to 65536, one more than two bytes hold.
    const QStringList advancedKeys = {"M1_DSP_CTCSSLevel", "M2_DSP_CTCSSLevel", "M1_DSPSpeechLevelWithCTCSS",
                                      "M2_DSPSpeechLevelWithCTCSS", "M1_DSP_FFSKLevel_TRK_No_Pre_Emph",
                                      "M2_DSP_FFSKLevel_TRK_No_Pre_Emph", "txtRSSIThresshold", "C1_WBDeviation",
                                      "C2_WBDeviation"};
    const QStringList receiverKeys = {"Rx_NB_ADC1", "Rx_NB_FineTune1", "Rx_NB_FineTune2", "Rx_WB_ADC1",
                                      "Rx_WB_FineTune1", "Rx_WB_FineTune2"};
    // The slider named at the end the key moves it to, then the entries.
    const auto slidThen = [](const char* slider, Qt::Key end, Act then) -> Act {
        // The slider moves before the boxes are filled, so the entries are typed on a page that
        // already has its extreme balance and has tuned the radio for it.
        return [=](CalibrationPage* p) {
            auto* s = p->findChild<QAbstractSlider*>(QString::fromLatin1(slider));
            ASSERT_TRUE(s) << slider;
            kvtest::PageDriver::Focus(s);
            kvtest::PressKey(s, end);
            QApplication::processEvents();
            then(p);
        };
    };
    // With the balance slider at its lowest value 1 and 9.99 in the boxes, 1 x 7 / 9.99 = 0.70
    // rounds to 1. The balances are then equal at each frequency, which is why the gradient rows
    // are 0.
    const QStringList modulationKeys = {"C_ModBalance0", "C_ModBalance1", "C_ModBalance3", "M1_ModBalance2",
                                        "M2_ModBalance2", "M1_ModBalance3", "M2_ModBalance3"};
    const auto allBoxes = [](const char* text) {
        std::vector<std::pair<const char*, const char*>> out;
        for (const char* e : {"txtMeasuredDeviation1", "txtMeasuredDeviation2", "txtMeasuredDeviation3", "txtMeasuredDeviation4"})
            out.emplace_back(e, text);
        return out;
    };
    // One row of the table. The stored texts stand in the order of the keys, and because an empty
    // list selects the refusal branch, a case that stores must name its rows.
    struct Case {
        const char* name;
        int32_t page;
        bool internal;
        Config config;
        Act act;
        QStringList keys;
        QStringList stored; // empty: refused with the message
        QString message;
    };
    const auto hex218 = [](const char* coarse, const char* fine) {
        Config c;
        c.hex218[0] = QString::fromLatin1(coarse);
        c.hex218[1] = QString::fromLatin1(fine);
        return c;
    };
    const auto allInternal = [](const char* text) {
        std::vector<std::pair<const char*, const char*>> out;
        for (const char* e : {"txtT0Val", "txtT1Val", "txtT2Val", "txtT3Val", "txtGainThreshold", "txtMinGain", "txtInputCoeff"})
            out.emplace_back(e, text);
        return out;
    };
    // The factor cases show how slowly the coarse setting follows the factor: 10 to the 30th gives
    // only 417 and its reciprocal -392, yet both miss the range of a byte. A 1 with 308 zeros is
    // still a finite double, whose maximum is about 1.8 x 10 to the 308th, and is refused with a
    // message of its own. Factors of 0 and below are refused by name before any setting is
    // reported.
    const Case cases[] = {
        // The readings as far as the radio's reply can give them: a "-" is
        // its prompt, so none is negative.
        {"man-down largest", Page::ManDown, false, {}, tilted("32767,32767", "1,1"), manDownKeys,
         {"127", "255", "127", "255"}, {}},
        {"man-down least", Page::ManDown, false, {}, tilted("1,1", "32767,32767"), manDownKeys, {"0", "1", "0", "1"}, {}},
        {"internal largest", Page::Internal, true, {}, typed(allInternal("65535")), internalKeys,
         {"255", "255", "255", "255", "255", "255"}, {}},
        {"internal least", Page::Internal, true, {}, typed(allInternal("0")), internalKeys, {"0", "0", "0", "0", "0", "0"}, {}},
        {"advanced largest", Page::Advanced, false, {},
         typed({{"txtCTCSS", "25"}, {"txtDCS", "25"}, {"txtSelcall", "70"}, {"txtDTMF", "70"}, {"txtFFSK", "75"},
                {"txtGStar", "75"}, {"txtRSSI", "255"}, {"txtNBDeviation", "1500"}, {"txtMBDeviation", "1200"},
                {"txtWBDeviation", "600"}}),
         advancedKeys, {"14", "173", "96", "0", "39", "81", "255", "119", "160"}, {}},
        {"advanced least", Page::Advanced, false, {},
         typed({{"txtCTCSS", "10"}, {"txtDCS", "10"}, {"txtSelcall", "50"}, {"txtDTMF", "50"}, {"txtFFSK", "45"},
                {"txtGStar", "45"}, {"txtRSSI", "10"}, {"txtNBDeviation", "-1500"}, {"txtMBDeviation", "-2400"},
                {"txtWBDeviation", "-3000"}}),
         advancedKeys, {"5", "223", "115", "51", "23", "151", "10", "0", "0"}, {}},
        // The over-deviation allowances of internal mode at their ends.
        {"advanced allowance largest", Page::Advanced, true, {},
         typed({{"txtCTCSS", "10"}, {"txtCTCSSWSOverDeviation", "-109"}}), advancedKeys,
         {"5", "223", "254", "184", "31", "116", "40", "0", "0"}, {}},
        {"advanced allowance least", Page::Advanced, true, {},
         typed({{"txtCTCSS", "25"}, {"txtCTCSSWSOverDeviation", "75"}}), advancedKeys,
         {"14", "173", "0", "0", "31", "116", "40", "0", "0"}, {}},
        // The measured deviations at the ends of their range.
        {"modulation least balance", Page::Modulation, false, {},
         slidThen("sldVCOModAdjust", Qt::Key_Home, typed(allBoxes("9.99"))), modulationKeys,
         {"1", "1", "1", "0", "0", "0", "0"}, {}},
        {"modulation largest balance", Page::Modulation, false, {},
         slidThen("sldVCOModAdjust", Qt::Key_End, typed(allBoxes("1"))), modulationKeys, {},
         QStringLiteral("Measured Deviations at 417.5125 MHz cannot be stored: 1785 is outside the range 0 to 255 that its calibration item holds.")},
        {"receiver level largest", Page::ReceiverLevel, false, hex218("10", "4700"), measured({}), receiverKeys,
         {"21", "59", "226", "16", "71", "0"}, {}},
        {"receiver level least", Page::ReceiverLevel, false, hex218("09", "3300"), measured({}), receiverKeys,
         {"12", "60", "194", "9", "51", "0"}, {}},
        // Factors typed in internal mode that give settings no byte holds.
        {"receiver level factor too large", Page::ReceiverLevel, true, hex218("10", "4700"),
         measured({{"txtNBFactor", "1000000000000000000000000000000"}}), receiverKeys, {},
         QStringLiteral("NB Coarse cannot be stored: 417 is outside the range 0 to 255 that its calibration item holds.")},
        {"receiver level factor past every number", Page::ReceiverLevel, true, hex218("10", "4700"),
         measured({{"txtMBFactor", "1" + std::string(308, '0')}}), receiverKeys, {}, QStringLiteral("The MB Factor is too large")},
        {"receiver level factor least", Page::ReceiverLevel, true, hex218("09", "3300"),
         measured({{"txtNBFactor", "0.000000000000000000000000000001"}}), receiverKeys, {},
         QStringLiteral("NB Coarse cannot be stored: -392 is outside the range 0 to 255 that its calibration item holds.")},
        {"receiver level factor 0", Page::ReceiverLevel, true, hex218("10", "4700"), measured({{"txtNBFactor", "0"}}),
         receiverKeys, {}, QStringLiteral("The NB Factor must be a number greater than 0")},
        {"receiver level factor negative", Page::ReceiverLevel, true, hex218("10", "4700"),
         measured({{"txtMBFactor", "-1"}}), receiverKeys, {},
         QStringLiteral("The MB Factor must be a number greater than 0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh defaults keep the cases independent of each other. The load comes first because
        // the lines after it put the case's own values on top.
        LoadDefaultWorkingData(dir.path());
        g_InternalMode = c.internal;
        // The allowance cases leave the RSSI entry alone, so this 40 is the seventh row they
        // expect back.
        SetStaticData(QStringLiteral("txtRSSIThresshold"), QStringLiteral("40"));
        start("H5", c.config);
        // The man-down set-up's probe.
        if (c.page == Page::ManDown)
            sim->QueueSamples({QStringLiteral("1,1")});
        auto* p = open<CalibrationPage>(c.page);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        activateFrame();
        c.act(p);
        // Taken after the act, so the comparison on refusal tells what the commit changed, not
        // what the typing or measuring did.
        const QStringList before = stored(c.keys);
        sink().Reset();
        ValidateCurrentForm();
        if (c.stored.isEmpty()) {
            EXPECT_TRUE(page && page->IsLoaded());
            EXPECT_FALSE(g_FormValid);
            EXPECT_EQ(shownTexts(), QStringList{c.message});
            EXPECT_EQ(stored(c.keys), before);
            RevertAndCloseCurrentForm();
            EXPECT_FALSE(page && page->IsLoaded());
        } else {
            EXPECT_FALSE(page && page->IsLoaded());
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
            EXPECT_EQ(stored(c.keys), c.stored);
        }
        // What the data holds now, whether newly stored or left alone by a refusal. Both outcomes
        // go through the same round trip, so a refused commit must also leave data that the file
        // and the radio accept.
        const QStringList kept = stored(c.keys);
        sink().Reset();
        const QByteArray first = saved("first.v47c");
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        ASSERT_TRUE(MapDataFromFile(dir.filePath(QStringLiteral("first.v47c")))) << shownTexts().join('|').toStdString();
        EXPECT_EQ(stored(c.keys), kept);
        EXPECT_EQ(saved("second.v47c"), first);
        sink().Reset();
        g_TempFilePath = dir.filePath(QStringLiteral("KV47Temp.v47c"));
        g_Operation = 2;
        RunReadWriteRadio();
        EXPECT_FALSE(g_RadioRunFailed) << shownTexts().join('|').toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        // The radio holds the rows: a read brings them back.
        for (const QString& k : c.keys)
            SetStaticData(k, QStringLiteral("3"));
        // The keys have just been overwritten with 3, a value that none of the stored lists
        // contains. The rows can match again only if they come back from the radio.
        g_Operation = 1;
        RunReadWriteRadio();
        EXPECT_FALSE(g_RadioRunFailed) << shownTexts().join('|').toStdString();
        // A read leaves its result in the temporary file, not in the rows compared here, so the
        // file has to be loaded before the comparison.
        ASSERT_TRUE(MapDataFromFile(g_TempFilePath)) << shownTexts().join('|').toStdString();
        EXPECT_EQ(stored(c.keys), kept);
        sim->Stop();
        // The flag is global and would otherwise stay set after the last internal-mode case.
        g_InternalMode = false;
    }
}

} // namespace
} // namespace veskotest

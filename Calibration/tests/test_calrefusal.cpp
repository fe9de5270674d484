// The calibration pages after a refused store: leaving a page whose values
// cannot be stored keeps it, and it goes on as before the refusal: what the
// technician does next reaches the radio, and leaving it again stores.
#include "CalPagesSupport.h"

#include "shell/PageTreeWindow.h"
#include "testing/PageDriver.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace veskotest {
namespace {

class PageRefusals : public CalPages {};

// A click of the mouse on a control of the page, as the technician makes it.
void click(app::TestPage* p, const char* name)
{
    auto* button = p->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(button) << name;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    // On an option, its mark at the left (a click right of its caption
    // misses it).
    const QPoint at = qobject_cast<QRadioButton*>(button) ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// Each page with a store step is refused as it is left, then used, then
// left again: the use goes to the radio as it would have before the
// refusal, and the second leave stores and ends the test.
TEST_F(PageRefusals, EveryPageGoesOnAfterARefusedLeave)
{
    using Act = std::function<void(app::TestPage*)>;
    // The database refuses every write of a calibration value.
    const auto noWrites = [](app::TestPage*) {
        g_DB->Execute(QStringLiteral("CREATE TRIGGER NoWrite BEFORE UPDATE ON StaticDataTable "
                                     "BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    };
    const auto clicks = [](std::vector<const char*> names) -> Act {
        return [names](app::TestPage* p) {
            for (const char* n : names)
                click(p, n);
        };
    };
    // The text typed over an entry, which the technician then leaves by Tab.
    const auto typed = [](const char* name, const char* text) -> Act {
        return [=](app::TestPage* p) {
            auto* e = p->findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_TRUE(e) << name;
            kvtest::PageDriver::Focus(e);
            e->selectAll();
            kvtest::PageDriver::Type(QString::fromLatin1(text));
            kvtest::PageDriver::Key(Qt::Key_Tab);
        };
    };
    const auto then = [](Act first, Act second) -> Act {
        return [=](app::TestPage* p) {
            first(p);
            second(p);
        };
    };
    struct Case {
        const char* name;
        int32_t page;
        const char* band;
        bool internal;
        // What makes the leave refuse (after the page is set up).
        Act refuse;
        // What the technician does after the refusal, and the commands it
        // sends (none: a page without a radio).
        Act use;
        QStringList sent;
        // A value the second leave stores (none: the leave is what counts).
        const char* key;
        const char* value;
        Config config = {};
        // The use's own message.
        QStringList told = {};
        // The stored values the page's set-up reads.
        Act prepare = nullptr;
        // The refusal's message, where the case names it.
        const char* refusedWith = nullptr;
    };
    // The High Power slope of the last interval at its largest: the fifth
    // frequency's setting extrapolated from it gives a slope past what the
    // item holds until another setting is chosen there.
    const auto steepSlope = [](app::TestPage*) {
        SetStaticData(QStringLiteral("M1_HighPower3"), QStringLiteral("127"));
        SetStaticData(QStringLiteral("M2_HighPower3"), QStringLiteral("255"));
    };
    // The man-down sensor read lying and standing, ten samples each.
    const Act tilted = [this](app::TestPage* p) {
        sim->QueueSamples(QStringList(10, QStringLiteral("200,300")));
        sim->QueueSamples(QStringList(10, QStringLiteral("900,100")));
        click(p, "cmdManDownHorizontal");
        click(p, "cmdManDownVertical");
    };
    Config receiverReadings;
    receiverReadings.hex218[0] = QStringLiteral("0C");
    receiverReadings.hex218[1] = QStringLiteral("4000");
    const Case cases[] = {
        {"battery", Page::Battery, "H5", false, noWrites, [](app::TestPage*) { QTest::qWait(plat::ScaledMs(3000)); },
         {"46"}, nullptr, nullptr},
        {"PA bias", Page::PABias, "H5", false, noWrites, clicks({"cmdPAAdjustHigh"}), {"111 1"}, "DBHighPowerPA", "1"},
        {"TCXO", Page::TCXO, "H5", false, noWrites, clicks({"cmdReceiveTCXOAdjustHigh"}), {"116 1"}, "RX_TCXO2", "1"},
        {"2.5 kHz offset", Page::TwoFiveOffset, "B1", false, noWrites, clicks({"cmdRxFreqAdjustUp"}), {"116 1"}, nullptr,
         nullptr},
        {"front-end tuning", Page::Tuning, "H5", false, noWrites, clicks({"cmdAutoTune"}), {"117 10", "63"}, nullptr,
         nullptr, {}, {"Auto Tune successful."}},
        {"receiver level", Page::ReceiverLevel, "H5", false, then(clicks({"cmdCalibrateReceiverLevel"}), noWrites),
         clicks({"cmdCalibrateReceiverLevel"}), {"97 0", "109 16384", "98 0 0 64 0 64", "97 1", "218 0", "97 2", "218 1"},
         nullptr, nullptr, receiverReadings},
        {"RSSI threshold", Page::RSSI, "H5", false, then(clicks({"CalibrateRSSIL1", "CalibrateRSSIL2"}), noWrites),
         clicks({"CalibrateRSSIL1"}), {"63"}, nullptr, nullptr},
        {"squelch", Page::SquelchFull, "H5", false, noWrites, clicks({"optTestDeviation_1"}),
         {"98 0 0 64 0 64", "109 0", "85"}, nullptr, nullptr},
        {"squelch of the internal mode", Page::SquelchBeta, "H5", true, noWrites, clicks({"optTestDeviation_1"}),
         {"98 0 0 64 0 64", "109 0", "85"}, nullptr, nullptr},
        {"modulation balance", Page::Modulation, "H5", false, noWrites, clicks({"cmdVCOAdjustHigh"}),
         {"32", "15", "101 64002 1 56786 1 0"}, nullptr, nullptr},
        {"transmit power refused by the database", Page::Power, "H5", false, noWrites,
         clicks({"optTestFreq_1", "cmdMidPowerAdjustHigh"}),
         {"114 0", "32", "101 66802 1 59586 1 0", "33", "111 128", "114 1"}, nullptr, nullptr},
        // The technician's case: the slope refused, the fifth frequency
        // tuned and its High Power setting lowered by "<".
        {"transmit power refused by its slope", Page::Power, "B1", false, [](app::TestPage*) {},
         clicks({"optTestFreq_4", "cmdHighPowerAdjustLow"}),
         {"114 0", "32", "101 27838 1 24414 1 0", "33", "111 255", "114 254"}, "M1_HighPower3", "26", {}, {}, steepSlope,
         "High Power Adjustment 164.5125 MHz cannot be stored: 32773 is outside the range -32768 to 32767 that its calibration item holds."},
        {"man-down", Page::ManDown, "H5", false, then(tilted, noWrites), tilted, {"175"}, nullptr, nullptr},
        {"advanced settings", Page::Advanced, "H5", false, noWrites, typed("txtRSSI", "77"), {}, "txtRSSIThresshold", "77"},
        {"internal settings", Page::Internal, "H5", true, noWrites, typed("txtMinGain", "9"), {}, nullptr, nullptr},
        {"squelch limits", Page::EditSquelch, "H5", true, typed("txtMaxOpenWide", "256"), typed("txtMaxOpenWide", "200"),
         {}, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadDefaultWorkingData(dir.path());
        g_InternalMode = c.internal;
        SetStaticData(QStringLiteral("DBLowPowerPA"), QStringLiteral("40"));
        start(c.band, c.config);
        // The man-down set-up's probe.
        if (c.page == Page::ManDown)
            sim->QueueSamples({QStringLiteral("1,1")});
        if (c.prepare)
            c.prepare(nullptr);
        auto* p = open<app::TestPage>(c.page);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        activateFrame();
        c.refuse(p);

        // Left: refused with its message, the page and the radio's test kept.
        sink().Reset();
        sim->ClearCommands();
        CloseCurrentForm();
        g_DB->Execute(QStringLiteral("DROP TRIGGER IF EXISTS NoWrite"));
        ASSERT_TRUE(page && page->IsLoaded());
        EXPECT_FALSE(g_FormValid);
        ASSERT_EQ(shownTexts().size(), 1);
        if (c.refusedWith) {
            EXPECT_EQ(shownTexts().front(), QString::fromLatin1(c.refusedWith));
        }
        EXPECT_TRUE(p->InTest());
        EXPECT_TRUE(sim->Commands().filter(QStringLiteral("97 255")).isEmpty()) << sim->Commands().join('|').toStdString();

        // Used: the radio hears it.
        sink().Reset();
        sim->ClearCommands();
        c.use(p);
        EXPECT_EQ(shownTexts(), c.told);
        ASSERT_TRUE(page && page->IsLoaded());
        EXPECT_EQ(sim->Commands().mid(0, c.sent.size()), c.sent);

        // Left again: stored, the test ended.
        sink().Reset();
        sim->ClearCommands();
        CloseCurrentForm();
        EXPECT_FALSE(page && page->IsLoaded()) << shownTexts().join('|').toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        // (A page of the internal mode has no node in this tree.)
        if (nodeOf(c.page) < nodeOf(Page::DisplayBandInfo)) {
            EXPECT_EQ(nodeImage(c.page), frmMain::kImageStored);
        }
        if (c.value) {
            EXPECT_EQ(GetStaticData(QString::fromLatin1(c.key)), QString::fromLatin1(c.value));
        }
        if (c.sent.isEmpty())
        {
            EXPECT_TRUE(sim->Commands().isEmpty()) << sim->Commands().join('|').toStdString();
        }
        else
            EXPECT_EQ(sim->Commands().mid(sim->Commands().size() - kShutDown.size()), kShutDown);
        page = nullptr;
        sim->Stop();
        g_InternalMode = false;
    }
}

} // namespace
} // namespace veskotest

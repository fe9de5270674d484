// The programming-mode link's parameters against the simulated radio: the
// same wire, taken by the programming programs' settings and by the
// calibration program's (error replies that never stop the exchange and
// stay silent without a text, characters compared without regard to case,
// a time-out still flagged failing the quiet first "^", error replies and
// items read without letting events run up to their deadline).
#include "common/ProgLink.h"
#include "common/RadioLink.h"

#include "RadioSim.h"
#include "platform/Serial.h"
#include "platform/Wait.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using app::CharWait;
using radiosim::Config;
using radiosim::Fault;

namespace {

enum class Settings { Programming, Calibration };

class ProgLinkWire : public ::testing::Test {
protected:
    void TearDown() override
    {
        Link().ClosePort();
        Link().StopTimer();
        if (m_sim)
            m_sim->Stop();
        plat::SetPortResolver({});
        s_current = nullptr;
    }

    // The serial control and its timer, like a program's, for the life of
    // the test program; the tick raises the running test's flag.
    static app::RadioLink& Link()
    {
        static app::RadioLink* l = new app::RadioLink(4000, [] {
            Link().StopTimer();
            if (s_current) {
                ++s_current->ticks;
                s_current->timeout = true;
            }
        });
        return *l;
    }

    void Start(Settings settings, Config config = {})
    {
        m_sim = std::make_unique<radiosim::RadioSim>(config);
        QString error;
        ASSERT_TRUE(m_sim->Start(&error)) << error.toStdString();
        const QString device = m_sim->DevicePath();
        plat::SetPortResolver([device](int n) { return n == 1 ? device : QString(); });
        s_current = this;

        app::ProgLinkParameters p;
        p.errorReplies = {{QStringLiteral("{C04}"), QStringLiteral("Item not recognized")}};
        p.errorTitle = QStringLiteral("Radio reported error");
        if (settings == Settings::Programming) {
            p.unknownReply = QStringLiteral("%0:s");
        } else {
            p.errorReplyStops = false;
            p.changeLimit = 1000;
            p.caseInsensitive = true;
            p.clearTimeoutOnEntry = false;
            p.errorReplyWithEvents = false;
            p.timeoutTick = [this] {
                ++ticks;
                timeout = true;
            };
        }
        p.port = []() -> plat::MSComm& { return Link().Port(); };
        p.startTimer = [] { Link().StartTimer(); };
        p.stopTimer = [] { Link().StopTimer(); };
        p.displayError = [this](const QString& location) { shown << "failure " + location; };
        p.format = [](const QString& text, const QStringList& args) {
            return args.isEmpty() ? text : QString(text).replace(QStringLiteral("%0:s"), args.first());
        };
        p.messageBox = [this](const QString& text, int, const QString& title) { shown << title + ": " + text; };
        app::ProgLinkFlags f;
        f.commTimeout = &timeout;
        f.lastError = &lastError;
        f.reportCommErrors = &report;
        f.phase = &phase;
        f.commPort = &port;
        f.shuttingDown = &shuttingDown;
        link = std::make_unique<app::ProgLink>(f, std::move(p));
        link->InitComms();
        ASSERT_FALSE(timeout);
    }

    // Enters programming mode and moves on to phase 1.
    void Enter()
    {
        phase = 2;
        link->PutIntoProgMode();
        ASSERT_FALSE(timeout);
        phase = 1;
    }

    bool timeout = false;
    QString lastError;
    bool report = true;
    int32_t phase = 0;
    int16_t port = 1;
    bool shuttingDown = false;
    int ticks = 0;
    QStringList shown;
    std::unique_ptr<app::ProgLink> link;
    std::unique_ptr<radiosim::RadioSim> m_sim;

private:
    static inline ProgLinkWire* s_current = nullptr;
};

TEST_F(ProgLinkWire, ErrorRepliesStopTheExchangeOnlyWhereTheProgramSaysSo)
{
    struct Case {
        Settings settings;
        const char* code;
        CharWait outcome;
        bool stops;
        QStringList shown;
    };
    const Case cases[] = {
        {Settings::Programming, "C04", CharWait::ErrorReply, true, {"Radio reported error: Item not recognized"}},
        {Settings::Programming, "C77", CharWait::ErrorReply, true, {"Radio reported error: {C77}"}},
        {Settings::Calibration, "C04", CharWait::ErrorReply, false, {"Radio reported error: Item not recognized"}},
        {Settings::Calibration, "C77", CharWait::ErrorReply, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings == Settings::Programming ? "programming " : "calibration ") + c.code);
        Config config;
        config.faults = {{Fault::ErrorReply, c.code, "r00", 0}};
        timeout = false;
        shown.clear();
        Start(c.settings, config);
        Enter();
        link->Port().Output(QStringLiteral("r00\r"));
        EXPECT_EQ(link->WaitForCharOutcome(QStringLiteral(">")), c.outcome);
        EXPECT_EQ(lastError, QStringLiteral("{") + c.code + "}");
        EXPECT_EQ(timeout, c.stops);
        EXPECT_EQ(shown, c.shown);
        m_sim->Stop();
    }
}

TEST_F(ProgLinkWire, ExpectedCharacterWithOrWithoutRegardToCase)
{
    for (const Settings s : {Settings::Programming, Settings::Calibration}) {
        timeout = false;
        Start(s);
        link->Port().Output(QStringLiteral("^"));
        // The radio answers "v"; only the calibration takes it for "V".
        EXPECT_EQ(link->WaitForCharOutcome(QStringLiteral("V")),
                  s == Settings::Calibration ? CharWait::Arrived : CharWait::Failed);
        m_sim->Stop();
    }
}

TEST_F(ProgLinkWire, ATimeOutStillFlaggedFailsTheQuietFirstTryOnlyInTheCalibration)
{
    // A silent radio: each wait that runs ends by the timer's tick. With the
    // flag still set the calibration's quiet first try fails at once, so
    // only its second try waits.
    for (const Settings s : {Settings::Programming, Settings::Calibration}) {
        SCOPED_TRACE(s == Settings::Calibration ? "calibration" : "programming");
        Config silent;
        silent.silent = true;
        timeout = false;
        Start(s, silent);
        timeout = true;
        ticks = 0;
        shown.clear();
        link->PutIntoProgMode();
        EXPECT_TRUE(timeout);
        EXPECT_EQ(ticks, s == Settings::Calibration ? 1 : 2);
        m_sim->Stop();
    }
}

TEST_F(ProgLinkWire, UnclosedErrorReplyEndsAtItsDeadlineWithoutEventsInTheCalibration)
{
    for (const Settings s : {Settings::Programming, Settings::Calibration}) {
        SCOPED_TRACE(s == Settings::Calibration ? "calibration" : "programming");
        Config config;
        config.faults = {{Fault::Unclosed, "C04", "r00", 0}};
        timeout = false;
        ticks = 0;
        Start(s, config);
        Enter();
        // A zero timer stands for the window events: the calibration lets
        // none run while it collects the reply.
        bool eventRan = false;
        QObject context;
        link->Port().Output(QStringLiteral("r00\r"));
        plat::WaitUntil([&] { return link->Port().InBufferCount() > 0; }, 1000, false);
        QTimer::singleShot(0, &context, [&] { eventRan = true; });
        QElapsedTimer t;
        t.start();
        ASSERT_EQ(link->Port().Input(), QStringLiteral("{"));
        EXPECT_FALSE(link->GetErrorMessage());
        EXPECT_EQ(lastError, QStringLiteral("{C04"));
        EXPECT_TRUE(timeout);
        EXPECT_EQ(ticks, 1);
        EXPECT_EQ(eventRan, s == Settings::Programming);
        EXPECT_GE(t.elapsed(), plat::ScaledMs(4000) - 50);
        EXPECT_LT(t.elapsed(), plat::ScaledMs(4000) + 1000);
        m_sim->Stop();
    }
}

TEST_F(ProgLinkWire, ItemReadWithoutEventsTakesLinesUncheckedAndEndsAtItsDeadline)
{
    // Item 5 in two lines, the first with a wrong checksum.
    const QByteArray item(40, '\x05');
    Config config;
    config.badChecksumItem = 5;
    Start(Settings::Calibration, config);
    m_sim->LoadItems({{5, item}});
    Enter();
    // The line checksum is not the reader's business here...
    link->Port().Output(QStringLiteral("r05\r"));
    QString data;
    ASSERT_TRUE(link->ReadItemWithoutEvents(data));
    EXPECT_EQ(data, QString::fromLatin1(item.toHex().toUpper()));
    EXPECT_FALSE(timeout);
    m_sim->Stop();
    // ... while the reply reader of the runs refuses the line.
    Start(Settings::Programming, config);
    m_sim->LoadItems({{5, item}});
    Enter();
    link->Port().Output(QStringLiteral("r05\r"));
    EXPECT_EQ(link->ReadRadioReply(QString()), QString());
    EXPECT_EQ(lastError, QStringLiteral("{C02}"));
    EXPECT_TRUE(timeout);
    m_sim->Stop();

    // No prompt by the deadline: False, nothing taken.
    config = {};
    config.faults = {{Fault::NoPrompt, "", "r05", 0}};
    timeout = false;
    Start(Settings::Calibration, config);
    m_sim->LoadItems({{5, item}});
    Enter();
    link->Port().Output(QStringLiteral("r05\r"));
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(link->ReadItemWithoutEvents(data));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_GE(t.elapsed(), plat::ScaledMs(4000) - 50);
    EXPECT_LT(t.elapsed(), plat::ScaledMs(4000) + 1000);
}

} // namespace

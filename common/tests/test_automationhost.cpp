// The automation host as its clients meet it on the session bus: a client
// that leaves keeps the program for the idle time of the program's setting,
// a call in that time serves the same state, Release ends the program.
#include "common/Application.h"
#include "common/AutomationHost.h"
#include "common/ProgramRun.h"
#include "common/SuiteStrings.h"
#include "platform/Wait.h"
#include "testing/TestEnv.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingReply>

#include <gtest/gtest.h>

#include <optional>

namespace {

const plat::AutomationName kName{"KV4700HostTest", "Counter", "_Counter"};
constexpr int kBoundMs = 20000;

// An automation object whose one member counts its calls: the count is the
// state a fresh program would not have.
class Counter : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "KV4700HostTest._Counter")
public:
    explicit Counter(app::AutomationHost& host) : m_host(host) {}
public slots:
    Q_SCRIPTABLE int Next()
    {
        return m_host.Serve(*this, [this] { return ++m_count; }, nullptr);
    }
    Q_SCRIPTABLE void Release() { app::AutomationHost::Release(); }

private:
    app::AutomationHost& m_host;
    int m_count = 0;
};

class AutomationHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus";
        kvtest::ClearSettings();
        app::AppContext c;
        c.programName = QStringLiteral("AutomationHostTest");
        c.strings = app::SuiteStrings({{103, QStringLiteral("2")}});
        app::AppInstallContext(std::move(c));
        app::ResetProgramEnd();
    }
    void TearDown() override { app::ResetProgramEnd(); }

    // One call on a connection of its own that leaves the bus after the
    // reply, as one gdbus call does.
    static int callOnce(const QString& member)
    {
        const QString name = QStringLiteral("one-call-client");
        int result = -1;
        {
            QDBusConnection c = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
            QDBusPendingReply<> pending = c.asyncCall(
                QDBusMessage::createMethodCall(kName.BusName(), kName.ObjectPath(), kName.InterfaceName(), member));
            plat::WaitUntil([&] { return pending.isFinished(); }, kBoundMs);
            const QDBusMessage reply = pending.reply();
            if (reply.type() == QDBusMessage::ReplyMessage)
                result = reply.arguments().value(0).toInt(); // 0 for a member without a result
        }
        QDBusConnection::disconnectFromBus(name);
        return result;
    }
};

TEST_F(AutomationHostTest, AClientThatLeavesKeepsTheProgramUntilTheIdleTimeWithNoCall)
{
    app::AutomationHost host(kName, QStringLiteral("HostTest"));
    Counter counter(host);
    ASSERT_TRUE(host.Publish(&counter));
    EXPECT_EQ(host.IdleTimeMs(), 60000) << "the default idle time";

    // Each call on a connection of its own; the program keeps its state
    // between them.
    EXPECT_EQ(callOnce(QStringLiteral("Next")), 1);
    ASSERT_TRUE(plat::WaitUntil([&] { return host.Server().ClientCount() == 0; }, kBoundMs));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(app::ProgramEnded()) << "the program ended when its client left";
    EXPECT_EQ(callOnce(QStringLiteral("Next")), 2);
    EXPECT_FALSE(app::ProgramEnded());

    // Release ends it.
    EXPECT_EQ(callOnce(QStringLiteral("Release")), 0);
    EXPECT_TRUE(plat::WaitUntil([] { return app::ProgramEnded(); }, kBoundMs));
    host.Withdraw();
}

TEST_F(AutomationHostTest, TheIdleTimeIsTheProgramsSetting)
{
    struct Case {
        const char* stored;
        int expectMs;
    };
    for (const Case& c : {Case{"5", 5000}, Case{" 0 ", 0}, Case{"-3", 60000}, Case{"1.5", 60000},
                          Case{"soon", 60000}, Case{"99999999", 60000}}) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(app::AppSaveUserSetting(app::AppGetAppType(), app::AutomationHost::IdleSettingName(),
                                            QString::fromLatin1(c.stored)));
        app::AutomationHost host(kName, QStringLiteral("HostTest"));
        Counter counter(host);
        ASSERT_TRUE(host.Publish(&counter));
        EXPECT_EQ(host.IdleTimeMs(), c.expectMs);
        host.Withdraw();
    }

    // With no idle time the program ends once its last client has left.
    ASSERT_TRUE(app::AppSaveUserSetting(app::AppGetAppType(), app::AutomationHost::IdleSettingName(),
                                        QStringLiteral("0")));
    app::AutomationHost host(kName, QStringLiteral("HostTest"));
    Counter counter(host);
    ASSERT_TRUE(host.Publish(&counter));
    EXPECT_EQ(callOnce(QStringLiteral("Next")), 1);
    EXPECT_TRUE(plat::WaitUntil([] { return app::ProgramEnded(); }, kBoundMs));
    host.Withdraw();
}

} // namespace

#include "test_automationhost.moc"

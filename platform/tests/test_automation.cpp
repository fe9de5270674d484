/*
 * Tests how an automation server forms its names, counts its clients and refuses a name already
 * owned. A small calculator object is published on the session bus and called from separate
 * connections in the same thread, so replies arrive only while a wait processes events. The tests
 * that need a bus are skipped where there is none.
 */
#include "platform/Automation.h"
#include "platform/Wait.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>

#include <gtest/gtest.h>

#include <optional>

namespace {
// A small automation class: one method, one property and Release.
class Calculator : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "KV4700Test.ICalculator")
    Q_PROPERTY(int ErrorCode READ ErrorCode SCRIPTABLE true)
public:
    explicit Calculator(plat::AutomationServer* server)
        : m_server(server)
    {
    }
    int ErrorCode() const { return m_error; }
public slots:
    // Tells the server about the caller before the work, since a client is counted through its
    // calls and not through its connection.
    Q_SCRIPTABLE int Add(int a, int b)
    {
        note();
        m_error = 0;
        return a + b;
    }
    // The message may be read only during a call from the bus, hence the test first. Its service
    // is the caller's own bus name, the same key that note() hands in.
    Q_SCRIPTABLE void Release()
    {
        if (calledFromDBus())
            m_server->ClientReleased(message().service());
    }

private:
    void note()
    {
        if (calledFromDBus())
            m_server->NoteClient(message().service());
    }
    plat::AutomationServer* m_server;
    // Stays 1 until the first Add sets it to 0.
    int m_error = 1;
};

const plat::AutomationName kName{"KV4700Test", "Calculator", "ICalculator"};
} // namespace

TEST(Automation, NamesFollowTheTypeLibraryAndClass)
{
    const plat::AutomationName n{"KV4700Conventional", "MavekTestAutomation", "_MavekTestAutomation"};
    EXPECT_EQ(n.BusName(), "KV4700Conventional.MavekTestAutomation");
    EXPECT_EQ(n.ObjectPath(), "/MavekTestAutomation");
    EXPECT_EQ(n.InterfaceName(), "KV4700Conventional._MavekTestAutomation");
}

TEST(Automation, ClientsCallAndReleaseByCallOrByLeavingTheBus)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    plat::AutomationServer server(kName);
    Calculator calc(&server);
    QString error;
    ASSERT_TRUE(server.Publish(&calc, &error)) << error.toStdString();
    int released = 0;
    QObject::connect(&server, &plat::AutomationServer::Released, [&] { ++released; });

    // Two clients on their own connections.
    std::optional<QDBusConnection> a = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "clientA");
    // Two connections have two different unique names on the bus, so the server sees two clients
    // although both live in this process.
    std::optional<QDBusConnection> b = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "clientB");
    // Calls are made asynchronously: server and clients share this thread.
    auto call = [](QDBusConnection& c, const char* method, const QVariantList& args) {
        QDBusMessage m = QDBusMessage::createMethodCall(kName.BusName(), kName.ObjectPath(), kName.InterfaceName(),
                                                        QString::fromLatin1(method));
        m.setArguments(args);
        return c.asyncCall(m);
    };
    {
        QDBusPendingReply<int> ra = call(*a, "Add", {2, 3});
        QDBusPendingReply<int> rb = call(*b, "Add", {4, 5});
        // Both calls are sent before the wait, and the wait must process events: a blocking call
        // would hold up the thread that has to answer it.
        plat::WaitUntil([&] { return ra.isFinished() && rb.isFinished(); }, 5000);
        ASSERT_TRUE(ra.isValid()) << ra.error().message().toStdString();
        EXPECT_EQ(ra.value(), 5);
        EXPECT_EQ(rb.value(), 9);
        EXPECT_EQ(server.ClientCount(), 2);

        QDBusPendingReply<> rel = call(*a, "Release", {});
        plat::WaitUntil([&] { return rel.isFinished(); }, 5000);
        plat::WaitUntil([&] { return server.ClientCount() == 1; }, 2000);
        EXPECT_EQ(server.ClientCount(), 1);
        // One client is still counted, so the server must not yet report its release.
        EXPECT_EQ(released, 0);
    }
    // The second client leaves the bus without releasing.
    b.reset(); // the connection closes with its last reference
    // Drops the library's own reference, which is kept under the connection's name. Both this and
    // the reset above are needed before the connection closes and the bus can announce that the
    // client has left.
    QDBusConnection::disconnectFromBus("clientB");
    plat::WaitUntil([&] { return released == 1; }, 5000);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(server.ClientCount(), 0);
    a.reset();
    QDBusConnection::disconnectFromBus("clientA");
}

TEST(Automation, ATakenNameIsRefused)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    auto other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "owner");
    ASSERT_TRUE(other.registerService(kName.BusName() + "Taken"));
    // Adding "Taken" to the class name gives "KV4700Test.CalculatorTaken", the very name that the
    // other connection registered above.
    plat::AutomationServer server({kName.typeLibrary, kName.className + "Taken", kName.dispatchInterface});
    QObject obj;
    QString error;
    EXPECT_FALSE(server.Publish(&obj, &error));
    EXPECT_FALSE(error.isEmpty());
    QDBusConnection::disconnectFromBus("owner");
}

#include "test_automation.moc"

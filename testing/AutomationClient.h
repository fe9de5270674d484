#pragma once
// A test tool as it meets a staged program's automation object on a session
// bus of the test's own (PrivateBus): its own connection that stays on the
// bus for the whole session, gdbus calls that come and go beside it, the
// simulator program mapped to COM1 as the radio, and the end of the session
// (the program gone, nothing a sanitizer reported). A fixture takes it in
// beside the program's own test fixture.
#include "common/Application.h"
#include "platform/Automation.h"
#include "platform/Registry.h"
#include "platform/Wait.h"
#include "testing/PrivateBus.h"
#include "testing/SimulatorProcess.h"
#include "testing/TestEnv.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>
#include <utility>

namespace kvtest {

class AutomationTool {
protected:
    // name: the published object; connection: the name of the tool's own
    // connection.
    AutomationTool(const plat::AutomationName& name, QString connection)
        : m_busName(name.BusName())
        , m_object(name.ObjectPath())
        , m_interface(name.typeLibrary + QLatin1Char('.') + name.dispatchInterface)
        , m_connection(std::move(connection))
    {
    }

    // A session's start: the settings the program and the test share
    // cleared but for the radio on COM1 and no mode question, the bus up
    // with the program folder as its services folder (extra: variables of
    // the programs' environment, such as the user's locale).
    void startSession(const QString& programDir, const QProcessEnvironment& extra = {})
    {
        ClearSettings();
        app::AppSaveSharedUserSetting(QStringLiteral("PromptSelectMode"), QStringLiteral("0"));
        app::AppSaveSharedUserSetting(QStringLiteral("CommPortNumber"), QStringLiteral("1"));
        QString error;
        ASSERT_TRUE(bus.Start(programDir, &error, extra)) << error.toStdString();
    }
    // The tool's own connection, its first call a SaveFile to scratch (the
    // call starts the program); the call's result.
    int holdWith(const QString& scratch)
    {
        holder = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address, m_connection));
        EXPECT_TRUE(holder->isConnected());
        QDBusMessage m = QDBusMessage::createMethodCall(m_busName, m_object, m_interface, QStringLiteral("SaveFile"));
        m << scratch;
        const QDBusMessage reply = holder->call(m, QDBus::Block, kProcessBoundMs);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).toInt();
    }
    // The tool leaves the bus.
    void leave()
    {
        holder.reset();
        QDBusConnection::disconnectFromBus(m_connection);
    }
    // The end of the session: the tool gone, the bus stopped, the program
    // ended (killed after the bound), its error output clean.
    void endSession()
    {
        leave();
        const qint64 pid = bus.OwnerPid(m_busName);
        const QString log = bus.Stop();
        if (pid > 0 && !plat::WaitUntil([&] { return !ProcessAlive(pid); }, kProcessBoundMs, false))
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        ExpectNoSanitizerReport(log);
    }
    void mapRadio(const SimulatorProcess& radio)
    {
        ASSERT_TRUE(plat::reg::SetValue(plat::reg::Root::CurrentUser, app::AppGetString(401), QStringLiteral("COM1"),
                                        radio.device));
    }
    // A member called by gdbus; its reply in gdbus notation.
    QString call(const QString& member, const QStringList& args = {}, bool* ok = nullptr)
    {
        return bus.Call(m_busName, m_object, m_interface, member, args, ok);
    }
    QString errorCode()
    {
        return bus.Gdbus({QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("-d"), m_busName,
                          QStringLiteral("-o"), m_object, QStringLiteral("-m"),
                          QStringLiteral("org.freedesktop.DBus.Properties.Get"), m_interface,
                          QStringLiteral("ErrorCode")});
    }

    PrivateBus bus;
    std::unique_ptr<QDBusConnection> holder;

private:
    QString m_busName;
    QString m_object;
    QString m_interface;
    QString m_connection;
};

} // namespace kvtest

#pragma once
// A session bus of a test's own, for tests that meet a staged program as its
// automation clients do: dbus-daemon with a configuration that names the
// program folder as its services folder (so the bus starts the program for
// the first call on its name), started without a display, as the bus of a
// session without one starts its services; clients are other processes
// (gdbus).
#include "platform/Wait.h"
#include "testing/SessionBusConfig.h"
#include "testing/TestEnv.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace kvtest {

// Upper bound of a wait for a process (a sanitized start under load takes
// seconds); a run that passes never waits for it.
inline constexpr int kProcessBoundMs = 120000;

// True while the process runs (a zombie has ended).
inline bool ProcessAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 'X';
    return state != 'Z' && state != 'X';
}

// A gdbus text argument in its own notation.
inline QString GdbusText(const QString& s) { return QLatin1Char('\'') + s + QLatin1Char('\''); }

// What a sanitizer would have written on a program's error output.
inline void ExpectNoSanitizerReport(const QString& log)
{
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_FALSE(log.contains(QLatin1String(report))) << log.toStdString();
}

// The extra environment of a bus whose programs' waits must run out (a
// radio that never answers): their time-outs then last as in the tests
// themselves, not the programs' full durations.
inline QProcessEnvironment ScaledWaits()
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("KV_TIME_SCALE"), QString::fromLatin1(kTestTimeScale));
    return env;
}

class PrivateBus {
public:
    ~PrivateBus() { Stop(); }

    // Starts the daemon with servicesDir as its services folder; extra
    // variables go into the environment of the services it starts.
    bool Start(const QString& servicesDir, QString* error, const QProcessEnvironment& extra = {})
    {
        const QString dir = FreshDir(QStringLiteral("bus"));
        const QString config = dir + QStringLiteral("/session.conf");
        const QByteArray text = SessionBusConfig(dir, servicesDir);
        if (!WriteFile(config, text)) {
            *error = QStringLiteral("cannot write ") + config;
            return false;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QLatin1String(name));
        // The programs keep their real time-outs: on a loaded machine a
        // shortened wait for the radio's answer would fail a run.
        env.insert(QStringLiteral("KV_TIME_SCALE"), QStringLiteral("1"));
        env.insert(extra);
        m_daemon.setProcessEnvironment(env);
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        m_daemon.setArguments({QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                               QStringLiteral("--config-file=") + config});
        m_daemon.start();
        if (!m_daemon.waitForStarted(kProcessBoundMs)) {
            *error = m_daemon.errorString();
            return false;
        }
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(kProcessBoundMs)) {
        }
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (address.isEmpty()) {
            *error = QStringLiteral("dbus-daemon gave no address: ") +
                     QString::fromLocal8Bit(m_daemon.readAllStandardError());
            return false;
        }
        return true;
    }

    // The daemon's process: the services it starts inherit its limits.
    qint64 DaemonPid() const { return m_daemon.processId(); }

    // Ends the bus session; what the daemon and the services it started
    // wrote on their error output.
    QString Stop()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(kProcessBoundMs)) {
                m_daemon.kill();
                m_daemon.waitForFinished(kProcessBoundMs);
            }
            m_log += QString::fromLocal8Bit(m_daemon.readAllStandardError());
        }
        return m_log;
    }

    QProcessEnvironment ClientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        return env;
    }

    // A gdbus run on this bus: its printed reply (a tuple such as
    // "(0,)"), or the error text.
    QString Gdbus(const QStringList& args, bool* ok = nullptr) const
    {
        QProcess p;
        p.setProcessEnvironment(ClientEnvironment());
        p.start(QStringLiteral("gdbus"), args);
        const bool ended = p.waitForStarted(kProcessBoundMs) && p.waitForFinished(kProcessBoundMs);
        const bool success = ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (ok)
            *ok = success;
        const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return success ? out : out + QString::fromUtf8(p.readAllStandardError()).trimmed();
    }

    // A call of a member of an object on the bus, with a call time-out in
    // seconds.
    QString Call(const QString& busName, const QString& object, const QString& interface, const QString& member,
                 const QStringList& args, bool* ok = nullptr, int timeoutSeconds = 300) const
    {
        return Gdbus(QStringList{QStringLiteral("call"), QStringLiteral("--session"),
                                 QStringLiteral("--timeout=%1").arg(timeoutSeconds), QStringLiteral("-d"), busName,
                                 QStringLiteral("-o"), object, QStringLiteral("-m"),
                                 interface + QLatin1Char('.') + member, QStringLiteral("--")} +
                         args,
                     ok);
    }

    // A call of the bus itself.
    QString BusCall(const QString& member, const QStringList& args, bool* ok = nullptr) const
    {
        return Gdbus(QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("-d"),
                                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("-o"),
                                 QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("-m"),
                                 QStringLiteral("org.freedesktop.DBus.") + member} +
                         args,
                     ok);
    }

    // The process that owns a bus name (0: none).
    qint64 OwnerPid(const QString& busName) const
    {
        bool ok = false;
        const QString reply = BusCall(QStringLiteral("GetConnectionUnixProcessID"), {busName}, &ok);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("uint32 (\\d+)")).match(reply);
        return ok && m.hasMatch() ? m.captured(1).toLongLong() : 0;
    }

    QString address;

private:
    QProcess m_daemon;
    QString m_log;
};

} // namespace kvtest

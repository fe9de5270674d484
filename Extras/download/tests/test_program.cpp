// The staged program as its clients meet it: a session bus of its own whose
// services folder is the program folder, so the bus starts the component
// for the first call on its name, and clients that are other processes
// (gdbus) calling its members and watching its signals.
#include "testing/TestEnv.h"

#include "platform/Wait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

const QString kProgramDir = QStringLiteral(QUELM_PROGRAM_DIR);
const QString kBusName = QStringLiteral("Vx5000_Quelm_EXE.clsDLManager");
const QString kObject = QStringLiteral("/clsDLManager");
const QString kInterface = QStringLiteral("Vx5000_Quelm_EXE._clsDLManager");
// Upper bound of a wait for a process (a sanitized start under load takes
// seconds); a run that passes never waits for it.
constexpr int kBoundMs = 120000;

// True while the process runs (a zombie has ended).
bool Alive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 'X';
    return state != 'Z' && state != 'X';
}

// A session bus of its own (dbus-daemon with a configuration naming the
// program folder as its services folder), started without a display, as a
// bus of a session without one starts its services.
class PrivateBus {
public:
    ~PrivateBus() { Stop(); }

    bool Start(QString* error)
    {
        const QString dir = kvtest::FreshDir(QStringLiteral("bus"));
        const QString config = dir + QStringLiteral("/session.conf");
        const QByteArray text = QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <type>session</type>\n"
            "  <listen>unix:dir=%1</listen>\n"
            "  <servicedir>%2</servicedir>\n"
            "  <policy context=\"default\">\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "    <allow own=\"*\"/>\n"
            "  </policy>\n"
            "</busconfig>\n")
                                    .arg(dir, kProgramDir)
                                    .toUtf8();
        if (!kvtest::WriteFile(config, text)) {
            *error = QStringLiteral("cannot write ") + config;
            return false;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QLatin1String(name));
        m_daemon.setProcessEnvironment(env);
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        m_daemon.setArguments({QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                               QStringLiteral("--config-file=") + config});
        m_daemon.start();
        if (!m_daemon.waitForStarted(kBoundMs)) {
            *error = m_daemon.errorString();
            return false;
        }
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(kBoundMs)) {
        }
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (address.isEmpty()) {
            *error = QStringLiteral("dbus-daemon gave no address: ") +
                     QString::fromLocal8Bit(m_daemon.readAllStandardError());
            return false;
        }
        return true;
    }

    // Ends the bus session; what the daemon and the services it started
    // wrote on their error output.
    QString Stop()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(kBoundMs)) {
                m_daemon.kill();
                m_daemon.waitForFinished(kBoundMs);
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

    // A gdbus call of a member of the component; its printed reply (a
    // tuple such as "('Radio did not reset',)"), or the error text.
    QString Call(const QString& member, const QStringList& args, bool* ok = nullptr) const
    {
        return Gdbus(QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--timeout=300"),
                      QStringLiteral("-d"), kBusName, QStringLiteral("-o"), kObject, QStringLiteral("-m"),
                      kInterface + QLatin1Char('.') + member, QStringLiteral("--")} + args,
                     ok);
    }

    // A call of the bus itself.
    QString BusCall(const QString& member, const QStringList& args, bool* ok = nullptr) const
    {
        return Gdbus(QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("-d"),
                      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("-o"), QStringLiteral("/org/freedesktop/DBus"),
                      QStringLiteral("-m"), QStringLiteral("org.freedesktop.DBus.") + member} + args,
                     ok);
    }

    QString Gdbus(const QStringList& args, bool* ok) const
    {
        QProcess p;
        p.setProcessEnvironment(ClientEnvironment());
        p.start(QStringLiteral("gdbus"), args);
        const bool ended = p.waitForStarted(kBoundMs) && p.waitForFinished(kBoundMs);
        const bool success = ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (ok)
            *ok = success;
        const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return success ? out : out + QString::fromUtf8(p.readAllStandardError()).trimmed();
    }

    // The process that owns the component's bus name (0: none).
    qint64 ComponentPid() const
    {
        bool ok = false;
        const QString reply = BusCall(QStringLiteral("GetConnectionUnixProcessID"), {kBusName}, &ok);
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("uint32 (\\d+)")).match(reply);
        return ok && m.hasMatch() ? m.captured(1).toLongLong() : 0;
    }

    QString address;

private:
    QProcess m_daemon;
    QString m_log;
};

void ExpectNoSanitizerReport(const QString& log)
{
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_FALSE(log.contains(QLatin1String(report))) << log.toStdString();
}

} // namespace

TEST(BusStartedComponent, AnswersTheFirstCallAndEndsWithTheSession)
{
    PrivateBus bus;
    QString error;
    ASSERT_TRUE(bus.Start(&error)) << error.toStdString();
    // Nothing serves the name until a client calls it.
    EXPECT_EQ(bus.BusCall(QStringLiteral("NameHasOwner"), {kBusName}), QStringLiteral("(false,)"));

    bool ok = false;
    EXPECT_EQ(bus.Call(QStringLiteral("FormatMessage"), {QStringLiteral("21")}, &ok),
              QStringLiteral("('Radio did not reset',)"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(bus.Call(QStringLiteral("GetLastError"), {}),
              QStringLiteral("(0, 'Success')"));
    const qint64 pid = bus.ComponentPid();
    ASSERT_GT(pid, 0);
    // A second call reaches the same process.
    EXPECT_EQ(bus.Call(QStringLiteral("FormatMessage"), {QStringLiteral("11")}),
              QStringLiteral("('Serial port does not exist',)"));
    EXPECT_EQ(bus.ComponentPid(), pid);

    // The end of the session ends the component.
    const QString log = bus.Stop();
    const bool ended = plat::WaitUntil([&] { return !Alive(pid); }, kBoundMs, false);
    if (!ended)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    EXPECT_TRUE(ended) << "the component outlived its bus session";
    ExpectNoSanitizerReport(log);
}

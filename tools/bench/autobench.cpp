// autobench: the start of a programming program for an automation call.
// For each program, a session bus of the run's own names the staged
// program folder as its services folder, so that the first call on the
// program's bus name makes the bus start the program (with -Automation, as
// its service file says); the time from that call to its answer (the
// ErrorCode property) is printed, then Release ends the program and the
// next run starts it again.
//
//   autobench [--runs N] [--program KV4700Mavek|KV4700Ralun]
//
// The programs run without a display, on settings and working data of a
// temporary folder: the first run copies the working database from the
// program folder, as a first start of the program does; the figure is the
// median of the runs (the best and the first are printed too).
#include "BenchKit.h"

#include "testing/SessionBusConfig.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Program {
    const char* name;
    const char* folder;
    const char* busName;
    const char* object;
    const char* interface;
};

const Program kPrograms[] = {
    {"KV4700Mavek", KV_MAVEK_PROGRAM_DIR, "KV4700Conventional.MavekTestAutomation", "/MavekTestAutomation",
     "KV4700Conventional._MavekTestAutomation"},
    {"KV4700Ralun", KV_RALUN_PROGRAM_DIR, "KV4700Trunked.RalunTestAutomation", "/RalunTestAutomation",
     "KV4700Trunked._RalunTestAutomation"},
};

constexpr int kCallTimeoutMs = 60000;

// True while the process runs (a zombie has ended).
bool processAlive(uint pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid == 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < line.size() ? line.at(close + 2) : 'X';
    return state != 'Z' && state != 'X';
}

// A bus of the run's own: dbus-daemon whose services folder is the program
// folder, its services started without a display on the temporary folder's
// settings and data.
class Bus {
public:
    ~Bus()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(10000))
                m_daemon.kill();
            m_daemon.waitForFinished(10000);
        }
    }
    bool Start(const QString& servicesDir, const QString& home, QString* error)
    {
        const QString config = home + QStringLiteral("/session.conf");
        QFile f(config);
        const QByteArray text = kvtest::SessionBusConfig(home, servicesDir);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
            *error = QStringLiteral("cannot write ") + config;
            return false;
        }
        f.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                 "KV_TIME_SCALE"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        m_daemon.setProcessEnvironment(env);
        // What the programs write on their error output is shown.
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        m_daemon.setArguments({QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                               QStringLiteral("--config-file=") + config});
        m_daemon.start();
        if (!m_daemon.waitForStarted(10000)) {
            *error = m_daemon.errorString();
            return false;
        }
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10000)) {
        }
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        if (address.isEmpty()) {
            *error = QStringLiteral("dbus-daemon gave no address");
            return false;
        }
        return true;
    }
    QString address;

private:
    QProcess m_daemon;
};

// The times of one program's runs in milliseconds; false after a run
// whose call was not answered or whose program did not end.
bool timeProgram(const Program& p, int runs, std::vector<double>& times)
{
    QTemporaryDir home;
    Bus bus;
    QString error;
    if (!home.isValid() || !bus.Start(QString::fromUtf8(p.folder), home.path(), &error)) {
        std::fprintf(stderr, "autobench: %s: %s\n", p.name, qPrintable(error));
        return false;
    }
    const QString busName = QString::fromLatin1(p.busName);
    for (int run = 0; run < runs; ++run) {
        // A connection of its own for each run: the program serves while a
        // client is on the bus, and Release ends it.
        const QString connectionName = QStringLiteral("autobench%1").arg(run);
        {
            QDBusConnection connection = QDBusConnection::connectToBus(bus.address, connectionName);
            if (!connection.isConnected()) {
                std::fprintf(stderr, "autobench: %s: no connection to the bus\n", p.name);
                return false;
            }
            QDBusMessage get = QDBusMessage::createMethodCall(busName, QString::fromLatin1(p.object),
                                                              QStringLiteral("org.freedesktop.DBus.Properties"),
                                                              QStringLiteral("Get"));
            get << QString::fromLatin1(p.interface) << QStringLiteral("ErrorCode");
            QElapsedTimer clock;
            clock.start();
            const QDBusMessage reply = connection.call(get, QDBus::Block, kCallTimeoutMs);
            const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            if (reply.type() != QDBusMessage::ReplyMessage) {
                std::fprintf(stderr, "autobench: %s: %s\n", p.name, qPrintable(reply.errorMessage()));
                return false;
            }
            times.push_back(ms);
            const uint pid = connection.interface()->servicePid(busName).value();
            const QDBusMessage release = QDBusMessage::createMethodCall(
                busName, QString::fromLatin1(p.object), QString::fromLatin1(p.interface), QStringLiteral("Release"));
            connection.call(release, QDBus::Block, kCallTimeoutMs);
            // The next run starts once the program has ended (a second
            // instance would refuse to start).
            QElapsedTimer gone;
            gone.start();
            while (processAlive(pid)) {
                if (gone.elapsed() > kCallTimeoutMs) {
                    std::fprintf(stderr, "autobench: %s did not end after Release\n", p.name);
                    return false;
                }
                QThread::msleep(10);
            }
        }
        QDBusConnection::disconnectFromBus(connectionName);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    QString only;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = args[++i].toInt();
        } else if (args[i] == QLatin1String("--program") && i + 1 < args.size()) {
            only = args[++i];
        } else {
            std::fprintf(stderr, "usage: autobench [--runs N] [--program KV4700Mavek|KV4700Ralun]\n");
            return 2;
        }
    }
    if (runs < 1) {
        std::fprintf(stderr, "autobench: bad run count\n");
        return 2;
    }
    bool ok = true;
    bool any = false;
    for (const Program& p : kPrograms) {
        if (!only.isEmpty() && only != QLatin1String(p.name))
            continue;
        any = true;
        std::vector<double> times;
        const bool timed = timeProgram(p, runs, times);
        ok = ok && timed;
        if (times.empty()) {
            bench::PrintFigure("autobench", QStringLiteral("%1 first answer after bus start").arg(QLatin1String(p.name)),
                               0, "ms", 300, false, 1);
            continue;
        }
        const double first = times.front();
        std::sort(times.begin(), times.end());
        std::fprintf(stderr, "%s: %zu runs, first %.1f ms, best %.1f ms, median %.1f ms\n", p.name, times.size(), first,
                    times.front(), times[times.size() / 2]);
        bench::PrintFigure("autobench",
                           QStringLiteral("%1 first answer after bus start (median)").arg(QLatin1String(p.name)),
                           times[times.size() / 2], "ms", 300, timed, 1);
    }
    if (!any) {
        std::fprintf(stderr, "autobench: no such program %s\n", qPrintable(only));
        return 2;
    }
    return ok ? 0 : 1;
}

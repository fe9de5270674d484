// The staged program as its clients meet it: a session bus of its own whose
// services folder is the program folder, so the bus starts the component
// for the first call on its name, and clients that are other processes
// (gdbus) calling its members and watching its signals, against the boot
// loader of the simulator program on a pseudo-terminal mapped to COM1.
#include "FwGen.h"
#include "testing/PrivateBus.h"
#include "testing/TestEnv.h"

#include "platform/Registry.h"
#include "platform/Wait.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

const QString kProgramDir = QStringLiteral(QUELM_PROGRAM_DIR);
const QString kSimulator = QStringLiteral(RADIOSIM_PROGRAM);
const QString kBusName = QStringLiteral("Vx5000_Quelm_EXE.clsDLManager");
const QString kObject = QStringLiteral("/clsDLManager");
const QString kInterface = QStringLiteral("Vx5000_Quelm_EXE._clsDLManager");
using kvtest::ExpectNoSanitizerReport;
constexpr int kBoundMs = kvtest::kProcessBoundMs;

bool Alive(qint64 pid) { return kvtest::ProcessAlive(pid); }

// The suite's private session bus, its services folder the program folder,
// with the component's name as the one called.
class PrivateBus : public kvtest::PrivateBus {
public:
    bool Start(QString* error, const QProcessEnvironment& extra = {})
    {
        return kvtest::PrivateBus::Start(kProgramDir, error, extra);
    }

    // A gdbus call of a member of the component; its printed reply (a
    // tuple such as "('Radio did not reset',)"), or the error text.
    QString Call(const QString& member, const QStringList& args, bool* ok = nullptr) const
    {
        return kvtest::PrivateBus::Call(kBusName, kObject, kInterface, member, args, ok);
    }

    // The process that owns the component's bus name (0: none).
    qint64 ComponentPid() const { return OwnerPid(kBusName); }
};

// The simulator program as the radio's boot loader, a process of its own.
class BootLoader {
public:
    ~BootLoader() { Stop(); }

    bool Start(const QStringList& options, QString* error)
    {
        m_process.start(kSimulator, QStringList{QStringLiteral("--boot")} + options);
        if (!m_process.waitForStarted(kBoundMs)) {
            *error = m_process.errorString();
            return false;
        }
        while (!m_process.canReadLine() && m_process.waitForReadyRead(kBoundMs)) {
        }
        device = QString::fromUtf8(m_process.readLine()).trimmed();
        if (device.isEmpty())
            *error = QString::fromLocal8Bit(m_process.readAllStandardError());
        return !device.isEmpty();
    }

    // Ends the simulator (it writes its flash dumps); true when it ended well.
    bool Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
        m_process.terminate();
        if (!m_process.waitForFinished(kBoundMs)) {
            m_process.kill();
            m_process.waitForFinished(kBoundMs);
        }
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    QString device;

private:
    QProcess m_process;
};

// The programs' port map: port n is the device of the shared setting COM<n>.
void MapPort(int n, const QString& device)
{
    ASSERT_TRUE(plat::reg::SetValue(plat::reg::Root::CurrentUser,
                                    QStringLiteral("Software\\Dolv Electronics Ltd\\PC Applications\\KV4700"),
                                    QStringLiteral("COM%1").arg(n), device));
}

// gdbus monitoring the component's signals.
class SignalMonitor {
public:
    ~SignalMonitor()
    {
        m_process.kill();
        m_process.waitForFinished(kBoundMs);
    }

    // Starts watching; true once the monitor follows the component.
    bool Start(const PrivateBus& bus)
    {
        m_process.setProcessEnvironment(bus.ClientEnvironment());
        m_process.start(QStringLiteral("gdbus"), {QStringLiteral("monitor"), QStringLiteral("--session"),
                                                  QStringLiteral("-d"), kBusName, QStringLiteral("-o"), kObject});
        return m_process.waitForStarted(kBoundMs) && WaitFor(QStringLiteral("is owned by"));
    }

    // Waits until the monitor printed a line holding the text.
    bool WaitFor(const QString& text)
    {
        return plat::WaitUntil(
            [&] {
                m_process.waitForReadyRead(50);
                m_output += QString::fromUtf8(m_process.readAllStandardOutput());
                return m_output.contains(text);
            },
            kBoundMs, false);
    }

    // The percentages of the progress signals seen so far.
    QList<int> Progress() const
    {
        QList<int> values;
        static const QRegularExpression signal(QStringLiteral("DownloadProgressUpdate \\((\\d+), "));
        for (auto it = signal.globalMatch(m_output); it.hasNext();)
            values << it.next().captured(1).toInt();
        return values;
    }

    // Waits until a progress signal of a write (above 0) was seen.
    bool WaitForWriting()
    {
        return plat::WaitUntil(
            [&] {
                m_process.waitForReadyRead(50);
                m_output += QString::fromUtf8(m_process.readAllStandardOutput());
                const QList<int> p = Progress();
                return !p.isEmpty() && p.last() > 0;
            },
            kBoundMs, false);
    }

    const QString& Output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

QString Text(const QString& s) { return kvtest::GdbusText(s); }

// The simulator with the options on COM1, the test's bus and the component
// on port 1 without its window: what failed, empty when all went well.
QString StartRadioAndComponent(BootLoader& sim, const QStringList& options, PrivateBus& bus,
                               const QProcessEnvironment& extra = {})
{
    QString error;
    if (!sim.Start(options, &error))
        return QStringLiteral("simulator: ") + error;
    MapPort(1, sim.device);
    if (!bus.Start(&error, extra))
        return QStringLiteral("bus: ") + error;
    const QString port = bus.Call(QStringLiteral("SetPort"), {Text(QStringLiteral("1")), QStringLiteral("false")});
    return port == QLatin1String("(0,)") ? QString() : QStringLiteral("SetPort: ") + port;
}

// A second client of the component on the bus, in this process: its calls
// go out in order and are answered when the component answers them.
class SecondClient {
public:
    explicit SecondClient(const PrivateBus& bus)
        : m_bus(QDBusConnection::connectToBus(bus.address, QStringLiteral("second client")))
    {
    }
    ~SecondClient() { QDBusConnection::disconnectFromBus(QStringLiteral("second client")); }

    bool Connected() const { return m_bus.isConnected(); }

    QDBusPendingCall Call(const QString& member, const QVariantList& args, const QString& interface = kInterface)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(kBusName, kObject, interface, member);
        m.setArguments(args);
        return m_bus.asyncCall(m, kBoundMs);
    }

    // The reply's arguments, or the error's text.
    static QString Reply(QDBusPendingCall call)
    {
        call.waitForFinished();
        const QDBusMessage reply = call.reply();
        if (reply.type() == QDBusMessage::ErrorMessage)
            return QStringLiteral("error ") + reply.errorMessage();
        QStringList parts;
        for (const QVariant& v : reply.arguments())
            parts << v.toString();
        return parts.join(QLatin1Char('|'));
    }

private:
    QDBusConnection m_bus;
};

// The blocks the simulator left unlocked, one a line.
QString Unlocked(const QString& path) { return QString::fromLatin1(kvtest::ReadFile(path)).trimmed(); }

fwgen::Section Section(const QString& tag, uint32_t address, const QByteArray& data)
{
    fwgen::Section s;
    s.header = tag;
    s.tables.push_back({address, data});
    return s;
}

QString WriteFirmware(const QString& dir, const QString& name, const std::vector<fwgen::Section>& sections)
{
    const QString path = QDir(dir).filePath(name);
    EXPECT_TRUE(fwgen::WriteFirmwareFile(path, sections));
    return path;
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

// The component as an automation client meets it: two configurations as in
// a UI-less report, a download that leaves the file in flash, the progress
// and report signals, the FPGA warning answered No, files left out (37), a
// failed load that starts no download, an erase and the message texts.
TEST(OutsideClient, ReportDownloadEraseAndTheErrorChannel)
{
    kvtest::ClearSettings();
    const QString dir = kvtest::FreshDir(QStringLiteral("client"));
    const QString kept = dir + QStringLiteral("/kept.bin");
    const QString erased = dir + QStringLiteral("/erased.bin");
    const QByteArray data = fwgen::PatternData(0x2000, 5, true);
    const QByteArray second = fwgen::PatternData(64, 9, false);
    BootLoader sim;
    QString error;
    ASSERT_TRUE(sim.Start({QStringLiteral("--component"), QStringLiteral("XY123:0x100000:0:1"),
                           QStringLiteral("--component"), QStringLiteral("XY124:0x150000:255:2"),
                           QStringLiteral("--flash"), QStringLiteral("0x100000:0x10000:8"),
                           QStringLiteral("--dump-flash"), QStringLiteral("0x120000:%1:%2").arg(data.size()).arg(kept),
                           QStringLiteral("--dump-flash"), QStringLiteral("0x150010:64:") + erased},
                          &error))
        << error.toStdString();
    MapPort(1, sim.device);
    PrivateBus bus;
    ASSERT_TRUE(bus.Start(&error)) << error.toStdString();
    ASSERT_EQ(bus.Call(QStringLiteral("GetLastError"), {}), QStringLiteral("(0, 'Success')"));
    SignalMonitor monitor;
    ASSERT_TRUE(monitor.Start(bus)) << monitor.Output().toStdString();

    const QString report = QStringLiteral("'XY123|0|1\\tXY124|255|2'");
    // A Windows-style port name goes through the suite's port map.
    EXPECT_EQ(bus.Call(QStringLiteral("SetPort"), {Text(QStringLiteral("COM1")), QStringLiteral("false")}),
              QStringLiteral("(0,)"));
    EXPECT_EQ(bus.Call(QStringLiteral("ReportConfigurations"), {Text({})}), QStringLiteral("(0, %1)").arg(report));
    EXPECT_TRUE(monitor.WaitFor(QStringLiteral("ReportConfigurationsUpdate (%1,)").arg(report)))
        << monitor.Output().toStdString();

    // A download of two files (no targets: into the flash as they are).
    const QString path = WriteFirmware(dir, QStringLiteral("fw.srec"),
                                       {Section(QStringLiteral("ZF12345B"), 0x120000, data),
                                        Section(QStringLiteral("ZF12346B"), 0x150010, second)});
    EXPECT_EQ(bus.Call(QStringLiteral("LoadFilesEx"), {Text(path), Text(QStringLiteral(";"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(bus.Call(QStringLiteral("DownLoad"), {Text({})}), QStringLiteral("(0, %1)").arg(report));
    EXPECT_TRUE(monitor.WaitFor(QStringLiteral("DownloadProgressUpdate (100, ")))
        << monitor.Output().toStdString();
    EXPECT_EQ(bus.Call(QStringLiteral("GetLastError"), {}), QStringLiteral("(0, 'Success')"));

    // The FPGA warning is answered No by the UI-less component.
    const QString fpga = WriteFirmware(dir, QStringLiteral("fpga.srec"),
                                       {Section(QStringLiteral("ZNR1G01"), 0x130000, data)});
    EXPECT_EQ(bus.Call(QStringLiteral("LoadFilesEx"), {Text(fpga), Text(QStringLiteral(";"))}), QStringLiteral("(0,)"));
    EXPECT_TRUE(bus.Call(QStringLiteral("DownLoad"), {Text({})}).startsWith(QStringLiteral("(1, ")));
    EXPECT_EQ(bus.Call(QStringLiteral("GetLastError"), {}), QStringLiteral("(1, 'User cancelled upgrade')"));

    // A file for hardware the radio lacks is left out: 37 with its name.
    fwgen::Section foreign = Section(QStringLiteral("ZF12347B"), 0x130000, data);
    foreign.targets = {{QStringLiteral("QQ999"), QStringLiteral("1")}};
    const QString other = WriteFirmware(dir, QStringLiteral("other.srec"), {foreign});
    EXPECT_EQ(bus.Call(QStringLiteral("LoadFilesEx"), {Text(other), Text(QStringLiteral(";"))}), QStringLiteral("(0,)"));
    EXPECT_TRUE(bus.Call(QStringLiteral("DownLoad"), {Text({})}).startsWith(QStringLiteral("(37, ")));
    const QString leftOut = bus.Call(QStringLiteral("GetLastError"), {});
    EXPECT_TRUE(leftOut.startsWith(QStringLiteral("(37, ")) && leftOut.endsWith(QStringLiteral("\\r\\nZF12347B\\r\\n')")))
        << leftOut.toStdString();

    // A missing file ahead of a good one fails the load; nothing is sent.
    EXPECT_EQ(bus.Call(QStringLiteral("LoadFilesEx"),
                       {Text(dir + QStringLiteral("/missing.srec|") + fpga), Text(QStringLiteral(";"))}),
              QStringLiteral("(33,)"));
    EXPECT_EQ(bus.Call(QStringLiteral("DownLoad"), {Text({})}), QStringLiteral("(33, '')"));

    // Erasing the second configuration clears its block.
    EXPECT_EQ(bus.Call(QStringLiteral("ReportConfigurations"), {Text({})}), QStringLiteral("(0, %1)").arg(report));
    EXPECT_EQ(bus.Call(QStringLiteral("EraseSelected"), {Text(QStringLiteral("2|")), Text({})}),
              QStringLiteral("(0, %1)").arg(report));

    bool ok = true;
    EXPECT_EQ(bus.Call(QStringLiteral("FormatMessage"), {QStringLiteral("12")}, &ok),
              QStringLiteral("('Serial port in use by another application',)"));
    bus.Call(QStringLiteral("FormatMessage"), {QStringLiteral("3")}, &ok);
    EXPECT_FALSE(ok) << "a number without a message is an error reply";

    ASSERT_TRUE(sim.Stop());
    EXPECT_EQ(kvtest::ReadFile(kept), data) << "the flash holds the file";
    EXPECT_EQ(kvtest::ReadFile(erased), QByteArray(64, '\xFF'));
    ExpectNoSanitizerReport(bus.Stop());
}

// A client that ends in the middle of a download: the run goes on to its
// end, and the next client's calls wait for it and are then served. Staying
// connected keeps the port open between runs, so the radio can be reset.
TEST(OutsideClient, KilledClientMidDownloadAndStayingConnected)
{
    kvtest::ClearSettings();
    const QString dir = kvtest::FreshDir(QStringLiteral("client"));
    const QString kept = dir + QStringLiteral("/kept.bin");
    // Large enough for the download to outlast the client.
    const QByteArray first = fwgen::PatternData(0x60000, 3, false);
    const QByteArray next = fwgen::PatternData(0x60000, 4, false);
    BootLoader sim;
    PrivateBus bus;
    const QString failure = StartRadioAndComponent(
        sim, {QStringLiteral("--component"), QStringLiteral("XY123:0x100000:0:1"),
              QStringLiteral("--flash"), QStringLiteral("0x100000:0x10000:16"),
              QStringLiteral("--dump-flash"), QStringLiteral("0x110000:%1:%2").arg(next.size()).arg(kept)},
        bus);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

    const QStringList property{QStringLiteral("Vx5000_Quelm_EXE._clsDLManager"), QStringLiteral("StayConnected")};
    auto stayConnected = [&] {
        return bus.Gdbus(QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("-d"), kBusName,
                          QStringLiteral("-o"), kObject, QStringLiteral("-m"),
                          QStringLiteral("org.freedesktop.DBus.Properties.Get")} + property,
                         nullptr);
    };
    auto setStayConnected = [&](bool on) {
        bool ok = false;
        bus.Gdbus(QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("-d"), kBusName,
                   QStringLiteral("-o"), kObject, QStringLiteral("-m"), QStringLiteral("org.freedesktop.DBus.Properties.Set")}
                      + property + QStringList{on ? QStringLiteral("<true>") : QStringLiteral("<false>")},
                  &ok);
        return ok;
    };
    bool ok = true;
    // After a run the port is closed: a reset fails.
    EXPECT_EQ(bus.Call(QStringLiteral("ReportConfigurations"), {Text({})}), QStringLiteral("(0, 'XY123|0|1')"));
    EXPECT_NE(bus.Call(QStringLiteral("ResetRadio"), {}), QStringLiteral("(0,)"));
    ASSERT_TRUE(setStayConnected(true));
    EXPECT_EQ(stayConnected(), QStringLiteral("(<true>,)"));
    EXPECT_EQ(bus.Call(QStringLiteral("ReportConfigurations"), {Text({})}), QStringLiteral("(0, 'XY123|0|1')"));
    EXPECT_EQ(bus.Call(QStringLiteral("ResetRadio"), {}, &ok), QStringLiteral("(0,)"));
    EXPECT_TRUE(ok);
    ASSERT_TRUE(setStayConnected(false));
    EXPECT_EQ(stayConnected(), QStringLiteral("(<false>,)"));

    SignalMonitor monitor;
    ASSERT_TRUE(monitor.Start(bus)) << monitor.Output().toStdString();
    const QString firstPath =
        WriteFirmware(dir, QStringLiteral("first.srec"), {Section(QStringLiteral("ZF12345B"), 0x110000, first)});
    const QString nextPath =
        WriteFirmware(dir, QStringLiteral("next.srec"), {Section(QStringLiteral("ZF12345B"), 0x110000, next)});
    EXPECT_EQ(bus.Call(QStringLiteral("LoadFilesEx"), {Text(firstPath), Text(QStringLiteral(";"))}),
              QStringLiteral("(0,)"));
    QProcess client;
    client.setProcessEnvironment(bus.ClientEnvironment());
    client.start(QStringLiteral("gdbus"),
                 {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--timeout=300"), QStringLiteral("-d"),
                  kBusName, QStringLiteral("-o"), kObject, QStringLiteral("-m"), kInterface + QStringLiteral(".DownLoad"),
                  Text({})});
    ASSERT_TRUE(client.waitForStarted(kBoundMs));
    ASSERT_TRUE(monitor.WaitFor(QStringLiteral("DownloadProgressUpdate ("))) << monitor.Output().toStdString();
    client.kill();
    client.waitForFinished(kBoundMs);
    const QList<int> atKill = monitor.Progress();
    ASSERT_FALSE(atKill.isEmpty());
    EXPECT_LT(atKill.last(), 100) << "the client ended before the download did";

    // The next client waits for the run, then downloads its own file.
    EXPECT_EQ(bus.Call(QStringLiteral("GetLastError"), {}), QStringLiteral("(0, 'Success')"));
    EXPECT_EQ(bus.Call(QStringLiteral("LoadFilesEx"), {Text(nextPath), Text(QStringLiteral(";"))}),
              QStringLiteral("(0,)"));
    EXPECT_EQ(bus.Call(QStringLiteral("DownLoad"), {Text({})}), QStringLiteral("(0, 'XY123|0|1')"));
    ASSERT_TRUE(sim.Stop());
    EXPECT_EQ(kvtest::ReadFile(kept), next);
    ExpectNoSanitizerReport(bus.Stop());
}

// While a queued download runs, a second client's calls wait for it: the
// load, the port choice, the report and the shut-down of the window run
// one after another once the download has ended, which leaves the flash
// equal to its file; a task asked for meanwhile is refused at once. After
// the shut-down a report names the missing port; a download with nothing
// loaded is refused before it reaches the radio.
TEST(OutsideClient, CallsDuringARunningTaskWaitForIt)
{
    kvtest::ClearSettings();
    const QString dir = kvtest::FreshDir(QStringLiteral("client"));
    const QString kept = dir + QStringLiteral("/kept.bin");
    const QString unlocked = dir + QStringLiteral("/unlocked.txt");
    const QByteArray first = fwgen::PatternData(0x8000, 3, false);
    const QByteArray next = fwgen::PatternData(0x8000, 4, false);
    BootLoader sim;
    PrivateBus bus;
    // Paced at the line rate: the download lasts seconds, and the radio
    // restarted at its end answers the report's own restart.
    const QString failure = StartRadioAndComponent(
        sim, {QStringLiteral("--component"), QStringLiteral("XY123:0x100000:0:1"),
              QStringLiteral("--flash"), QStringLiteral("0x100000:0x10000:16"), QStringLiteral("--pace"),
              QStringLiteral("--dump-flash"), QStringLiteral("0x110000:%1:%2").arg(first.size()).arg(kept),
              QStringLiteral("--dump-unlocked"), unlocked},
        bus);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QString firstPath =
        WriteFirmware(dir, QStringLiteral("first.srec"), {Section(QStringLiteral("ZF12345B"), 0x110000, first)});
    const QString nextPath =
        WriteFirmware(dir, QStringLiteral("next.srec"), {Section(QStringLiteral("ZF12345B"), 0x110000, next)});
    ASSERT_EQ(bus.Call(QStringLiteral("LoadFilesEx"), {Text(firstPath), Text(QStringLiteral(";"))}),
              QStringLiteral("(0,)"));

    SignalMonitor monitor;
    ASSERT_TRUE(monitor.Start(bus)) << monitor.Output().toStdString();
    ASSERT_EQ(bus.Call(QStringLiteral("AsyncTaskProcess"), {QStringLiteral("1"), Text({})}), QStringLiteral("(true,)"));
    ASSERT_TRUE(monitor.WaitForWriting()) << monitor.Output().toStdString();

    SecondClient client(bus);
    ASSERT_TRUE(client.Connected());
    QDBusPendingCall task = client.Call(QStringLiteral("AsyncTaskProcess"), {3, QString()});
    // Ending the connection closes the port: the write waits for the run.
    QDBusPendingCall stay = client.Call(QStringLiteral("Set"),
                                        {kInterface, QStringLiteral("StayConnected"), QVariant::fromValue(QDBusVariant(false))},
                                        QStringLiteral("org.freedesktop.DBus.Properties"));
    QDBusPendingCall load = client.Call(QStringLiteral("LoadFilesEx"), {nextPath, QStringLiteral(";")});
    QDBusPendingCall port = client.Call(QStringLiteral("SetPort"), {QStringLiteral("1"), false});
    QDBusPendingCall report = client.Call(QStringLiteral("ReportConfigurations"), {QString()});
    QDBusPendingCall shutDown = client.Call(QStringLiteral("ShutDownUiLessMode"), {});
    QDBusPendingCall missing = client.Call(QStringLiteral("ReportConfigurations"), {QString()});
    QDBusPendingCall lastError = client.Call(QStringLiteral("GetLastError"), {});
    EXPECT_EQ(SecondClient::Reply(task), QStringLiteral("false")) << "a task asked for during the run is refused";
    EXPECT_EQ(SecondClient::Reply(stay), QString());
    EXPECT_FALSE(load.isFinished()) << "the load waits for the download";
    EXPECT_EQ(SecondClient::Reply(load), QStringLiteral("0"));
    EXPECT_TRUE(monitor.WaitFor(QStringLiteral("ReportConfigurationsUpdate ('XY123|0|1',)")))
        << monitor.Output().toStdString();
    EXPECT_EQ(SecondClient::Reply(port), QStringLiteral("0"));
    EXPECT_EQ(SecondClient::Reply(report), QStringLiteral("0|XY123|0|1"));
    EXPECT_EQ(SecondClient::Reply(shutDown), QString());
    EXPECT_EQ(SecondClient::Reply(missing), QStringLiteral("9011|"));
    EXPECT_EQ(SecondClient::Reply(lastError), QStringLiteral("9011|Error 91 - No serial port has been set"));
    EXPECT_EQ(bus.Call(QStringLiteral("GetLastError"), {}), QStringLiteral("(9011, 'Error 91 - No serial port has been set')"));

    // The report emptied the loaded set: a download is refused untouched.
    ASSERT_EQ(bus.Call(QStringLiteral("SetPort"), {Text(QStringLiteral("1")), QStringLiteral("false")}),
              QStringLiteral("(0,)"));
    EXPECT_EQ(bus.Call(QStringLiteral("DownLoad"), {Text({})}), QStringLiteral("(32, '')"));
    EXPECT_EQ(bus.Call(QStringLiteral("GetLastError"), {}),
              QStringLiteral("(32, 'No file was selected - no files loaded')"));

    ASSERT_TRUE(sim.Stop());
    EXPECT_EQ(kvtest::ReadFile(kept), first) << "the flash holds the file of the download";
    EXPECT_EQ(Unlocked(unlocked), QString()) << "blocks left unlocked";
    ExpectNoSanitizerReport(bus.Stop());
}

// A file ValidFile refused adds nothing to the loaded set: the download
// writes the good file alone. A Boot Code component is not erased over the
// bus. A flash structure whose reply's checksum begins with byte 43 is read
// as one frame.
TEST(OutsideClient, RefusedFilesProtectedComponentsAndTheFlashStructure)
{
    kvtest::ClearSettings();
    const QString dir = kvtest::FreshDir(QStringLiteral("client"));
    // One block of 10000 hex words at 73AA0000, reported by command 37 only:
    // the reply 49 04 73AA 0000 0001 0000 has the checksum 4350.
    constexpr uint32_t kStart = 0x73AA0000;
    {
        const uint32_t sum = 0x4904 + (kStart >> 16) + (kStart & 0xFFFF) + 0x0001 + 0x0000;
        ASSERT_EQ(0xFFFF - (sum & 0xFFFF), 0x4350u);
    }
    const QByteArray good = fwgen::PatternData(0x400, 7, false);
    const QString goodDump = dir + QStringLiteral("/good.bin");
    const QString refusedDump = dir + QStringLiteral("/refused.bin");
    const QString unlocked = dir + QStringLiteral("/unlocked.txt");
    BootLoader sim;
    PrivateBus bus;
    const QString failure = StartRadioAndComponent(
        sim, {QStringLiteral("--component"), QStringLiteral("ZNR2B01A:0x73AA0000:0:1"),
              QStringLiteral("--component"), QStringLiteral("ZNR2F01A:0x73AA8000:0:1"),
              QStringLiteral("--flash"), QStringLiteral("0x73AA0000:0x10000:1"), QStringLiteral("--no-regions"),
              QStringLiteral("--dump-flash"),
              QStringLiteral("0x73AA0100:%1:%2").arg(good.size()).arg(goodDump),
              QStringLiteral("--dump-flash"), QStringLiteral("0x73AA2000:0x4000:") + refusedDump,
              QStringLiteral("--dump-unlocked"), unlocked},
        bus);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QString report = QStringLiteral("'ZNR2B01A|0|1\\tZNR2F01A|0|1'");
    ASSERT_EQ(bus.Call(QStringLiteral("ReportConfigurations"), {Text({})}), QStringLiteral("(0, %1)").arg(report));

    // The boot code may not be erased; the request is refused untouched.
    EXPECT_EQ(bus.Call(QStringLiteral("EraseSelected"), {Text(QStringLiteral("2|1|")), Text({})}),
              QStringLiteral("(59, '')"));
    EXPECT_EQ(bus.Call(QStringLiteral("GetLastError"), {}),
              QStringLiteral("(59, 'Protocol - unlock/erase flash block error - configuration 1 (Boot Code ZNR2B01A) "
                             "may not be erased')"));

    // A good first section, then 4095 bytes: the last record ends in half a
    // word. The addresses need S3 records.
    auto s3 = [](fwgen::Section s) {
        s.recordType = 3;
        return s;
    };
    const QString goodPath =
        WriteFirmware(dir, QStringLiteral("good.srec"), {s3(Section(QStringLiteral("ZF12345B"), 0x73AA0100, good))});
    const QString badPath =
        WriteFirmware(dir, QStringLiteral("bad.srec"),
                      {s3(Section(QStringLiteral("ZF12346B"), 0x73AA2000, QByteArray(0x100, '\x55'))),
                       s3(Section(QStringLiteral("ZF12347B"), 0x73AA3000, QByteArray(4095, '\x66')))});
    const QStringList lines = QString::fromLatin1(kvtest::ReadFile(badPath)).split(QLatin1Char('\n'));
    qsizetype lastRecord = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1String("S3")))
            lastRecord = i + 1;
    ASSERT_GT(lastRecord, 0);
    EXPECT_EQ(bus.Call(QStringLiteral("ReportConfigurations"), {Text({})}), QStringLiteral("(0, %1)").arg(report));
    EXPECT_EQ(bus.Call(QStringLiteral("LoadFilesEx"), {Text(goodPath), Text(QStringLiteral(";"))}),
              QStringLiteral("(0,)"));
    EXPECT_EQ(bus.Call(QStringLiteral("ValidFile"), {Text(badPath)}), QStringLiteral("()"));
    EXPECT_EQ(bus.Call(QStringLiteral("GetLastError"), {}),
              QStringLiteral("(34, 'File format is not valid - bad.srec line %1: the record ends in part of a 16-bit "
                             "word')")
                  .arg(lastRecord));
    EXPECT_EQ(bus.Call(QStringLiteral("DownLoad"), {Text({})}), QStringLiteral("(0, %1)").arg(report));
    EXPECT_EQ(bus.Call(QStringLiteral("GetLastError"), {}), QStringLiteral("(0, 'Success')"));

    ASSERT_TRUE(sim.Stop());
    EXPECT_EQ(kvtest::ReadFile(goodDump), good);
    EXPECT_EQ(kvtest::ReadFile(refusedDump), QByteArray(0x4000, '\xFF')) << "the refused file was flashed";
    EXPECT_EQ(Unlocked(unlocked), QString());
    ExpectNoSanitizerReport(bus.Stop());
}

// A radio that needs the F1 power cycle, and no user to do it: the prompt
// gives up with "Radio did not reset"; a prompt in progress ends with the
// program at SIGTERM.
TEST(OutsideClient, PowerCyclePromptWithoutAUser)
{
    kvtest::ClearSettings();
    BootLoader sim;
    PrivateBus bus;
    QProcessEnvironment scale;
    scale.insert(QStringLiteral("KV_TIME_SCALE"), QStringLiteral("0.2"));
    const QString failure = StartRadioAndComponent(
        sim, {QStringLiteral("--component"), QStringLiteral("XY123:0x100000:0:1"), QStringLiteral("--f1")},
        bus, scale);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(bus.Call(QStringLiteral("ReportConfigurations"), {Text({})}), QStringLiteral("(21, '')"));
    EXPECT_EQ(bus.Call(QStringLiteral("GetLastError"), {}), QStringLiteral("(21, 'Radio did not reset')"));

    // A task asked for while the report waits is refused at once: the run
    // is in progress when the answer comes.
    const qint64 pid = bus.ComponentPid();
    ASSERT_GT(pid, 0);
    SecondClient client(bus);
    ASSERT_TRUE(client.Connected());
    QDBusPendingCall waiting = client.Call(QStringLiteral("ReportConfigurations"), {QString()});
    QDBusPendingCall task = client.Call(QStringLiteral("AsyncTaskProcess"), {3, QString()});
    EXPECT_EQ(SecondClient::Reply(task), QStringLiteral("false"));
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    const bool ended = plat::WaitUntil([&] { return !Alive(pid); }, kBoundMs, false);
    if (!ended)
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    EXPECT_TRUE(ended) << "SIGTERM did not end the power-cycle prompt";
    waiting.waitForFinished();
    ASSERT_TRUE(sim.Stop());
    ExpectNoSanitizerReport(bus.Stop());
}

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
    bool Start(QString* error) { return kvtest::PrivateBus::Start(kProgramDir, error); }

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

    const QString& Output() const { return m_output; }

private:
    QProcess m_process;
    QString m_output;
};

QString Text(const QString& s) { return kvtest::GdbusText(s); }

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
    QString error;
    ASSERT_TRUE(sim.Start({QStringLiteral("--component"), QStringLiteral("XY123:0x100000:0:1"),
                           QStringLiteral("--flash"), QStringLiteral("0x100000:0x10000:16"),
                           QStringLiteral("--dump-flash"), QStringLiteral("0x110000:%1:%2").arg(next.size()).arg(kept)},
                          &error))
        << error.toStdString();
    MapPort(1, sim.device);
    PrivateBus bus;
    ASSERT_TRUE(bus.Start(&error)) << error.toStdString();
    ASSERT_EQ(bus.Call(QStringLiteral("SetPort"), {Text(QStringLiteral("1")), QStringLiteral("false")}),
              QStringLiteral("(0,)"));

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

// The download manager: file lists and their loading order, queued tasks,
// the report, erase and download runs against the simulated boot loader,
// and the manager on the session bus served to a client of its own.
#include "DLManager.h"
#include "DLServer.h"
#include "Dialogs.h"
#include "Frames.h"
#include "DownloadWindow.h"
#include "LogFile.h"
#include "State.h"

#include "BootSim.h"
#include "FwGen.h"
#include "extensions/tests/DialogDriver.h"
#include "testing/ListKeys.h"
#include "testing/TestEnv.h"

#include "platform/Serial.h"

#include "platform/Error.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "platform/System.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <sys/resource.h>

using namespace quelm;
using radiosim::BootConfig;
using radiosim::BootSim;

namespace {

const QString kTab = QStringLiteral("\t");

// The manager's bus object under a name of this test process: the suites run
// side by side on one session bus, where other tests hold the component's
// own name.
const plat::AutomationName kBusName{kDLManagerName.typeLibrary,
                                    kDLManagerName.className + QString::number(QCoreApplication::applicationPid()),
                                    kDLManagerName.dispatchInterface};

// Waits (pumping events) until done() holds or a generous limit passes.
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

fwgen::Section Section(const QString& tag, uint32_t address, const QByteArray& data)
{
    fwgen::Section s;
    s.header = tag;
    s.tables.push_back({address, data});
    return s;
}

class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        G() = ComponentState{};
        kvtest::ClearSettings();
        kvtest::Sink().Reset();
        dir = kvtest::FreshDir(QStringLiteral("fw"));
    }

    void TearDown() override
    {
        manager.reset();
        if (sim)
            sim->Stop();
        plat::SetPortResolver({});
        plat::SetPortMapLister({});
        plat::SetPortDetector({});
        G() = ComponentState{};
    }

    // A radio on COM1 and a manager on it in UI-less mode.
    void Start(BootConfig config)
    {
        sim = std::make_unique<BootSim>(config);
        QString error;
        ASSERT_TRUE(sim->Start(&error)) << qPrintable(error);
        const QString device = sim->DevicePath();
        plat::SetPortResolver([device](int n) { return n == 1 ? device : QString(); });
        plat::SetPortMapLister([] { return QList<int>{1}; });
        plat::SetPortDetector([] { return QList<plat::DetectedPort>{}; });
        manager = std::make_unique<clsDLManager>();
        ASSERT_EQ(manager->SetPort(QStringLiteral("1"), false), 0);
    }

    void NoRadio() { manager = std::make_unique<clsDLManager>(); }

    QString Write(const QString& name, const std::vector<fwgen::Section>& sections)
    {
        const QString path = QDir(dir).filePath(name);
        EXPECT_TRUE(fwgen::WriteFirmwareFile(path, sections));
        return path;
    }

    QStringList Tags()
    {
        QStringList tags;
        for (const auto& f : manager->Files())
            tags << f->TagName;
        return tags;
    }

    static BootConfig TwoConfigurations()
    {
        BootConfig c;
        c.components = {{QStringLiteral("XY123"), 0x100000, 0, 1, 1, true},
                        {QStringLiteral("XY124"), 0x150000, 255, 2, 1, true}};
        c.flash = {{0x100000, 0x10000, 8}};
        return c;
    }

    QString dir;
    std::unique_ptr<BootSim> sim;
    std::unique_ptr<clsDLManager> manager;
};

} // namespace

TEST(FileList, SplitsAtTheSeparatorOrAtBars)
{
    const QString nul(QChar(0));
    struct Case {
        QString list;
        QString separator;
        QStringList paths;
    } cases[] = {
        {"/fw/a.s19|/fw/b.s19", nul, {"/fw/a.s19", "/fw/b.s19"}},
        {"/fw/a.s19", nul, {"/fw/a.s19"}},
        {"/fw" + nul + "a.s19" + nul + "b.s19", nul, {"/fw/a.s19", "/fw/b.s19"}},
        {"/fw/" + nul + "a.s19" + nul + "b.s19", nul, {"/fw/a.s19", "/fw/b.s19"}},
        {"/fw;a.s19;b.s19", ";", {"/fw/a.s19", "/fw/b.s19"}},
        {"/fw/a.s19|/fw/b.s19", ";", {"/fw/a.s19", "/fw/b.s19"}},
        {"/fw/a.s19||", ";", {"/fw/a.s19", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitFileList(c.list, c.separator), c.paths) << qPrintable(c.list);
}

TEST(FileList, WildcardPatterns)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"ZNR1G01", "Z[CN]R[0-9]G*", true},  {"ZCR9G", "Z[CN]R[0-9]G*", true},
        {"ZXR1G01", "Z[CN]R[0-9]G*", false}, {"znr1g01", "Z[CN]R[0-9]G*", false},
        {"ZNR2B01", "Z[CN]R[0-9][!BG]*", false}, {"ZNR2A01", "Z[CN]R[0-9][!BG]*", true},
        {"ZNR2", "Z[CN]R[0-9][!BG]*", false}, {"", "*", true},
        {"abc", "a?c", true}, {"ac", "a?c", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LikePattern(QString::fromLatin1(c.text), QString::fromLatin1(c.pattern)), c.match)
            << c.text << " " << c.pattern;
}

TEST_F(ManagerTest, LoadingOrdersFpgaImagesFirstAndKeepsTheFirstFault)
{
    NoRadio();
    const QByteArray data = fwgen::PatternData(64, 1, true);
    const QString b = Write("b.srec", {Section("ZNR2B01", 0x100000, data)});
    const QString x = Write("x.srec", {Section("ZXY01", 0x100000, data)});
    const QString g = Write("g.srec", {Section("ZNR1G01", 0x100000, data)});
    ASSERT_EQ(manager->LoadFiles(b + "|" + x + "|" + g), 0);
    EXPECT_EQ(Tags(), (QStringList{"ZNR1G01", "ZNR2B01", "ZXY01"}));
    EXPECT_EQ(manager->Window()->panelStatus->text(), "Ready");
    // UI-less: the list is not remembered.
    EXPECT_EQ(GetRegistrySetting("LastFile", "none"), "none");

    // A missing or invalid file ahead of a good one fails the whole load
    // and leaves nothing to download.
    const QString bad = QDir(dir).filePath("bad.srec");
    ASSERT_TRUE(kvtest::WriteFile(bad, "S1 not a record\r\n"));
    struct Case {
        QString list;
        int result;
    } cases[] = {{dir + "/missing.srec|" + b, 33}, {bad + "|" + b, 34}, {b + "|" + dir + "/missing.srec", 33}};
    for (const Case& c : cases) {
        EXPECT_EQ(manager->LoadFilesEx(c.list, ";"), c.result) << qPrintable(c.list);
        EXPECT_EQ(manager->Files().Count(), 0);
        EXPECT_TRUE(manager->Window()->panelStatus->text().startsWith(QStringLiteral("Error %1 - ").arg(c.result)));
        QString report;
        EXPECT_NE(manager->DownLoad(report), 0);
    }

    // UI mode remembers the first path.
    manager->SetUIMode(true);
    EXPECT_EQ(manager->LoadFilesEx(dir + ";x.srec;b.srec", ";"), 0);
    EXPECT_EQ(Tags(), (QStringList{"ZNR2B01", "ZXY01"}));
    EXPECT_EQ(GetRegistrySetting("LastFile", "none"), dir + "/x.srec");
}

TEST_F(ManagerTest, QueuedTasksRunOneAtATimeOnTheThread)
{
    NoRadio();
    const QString b = Write("b.srec", {Section("ZNR2B01", 0x100000, fwgen::PatternData(64, 1, true))});
    QStringList updates;
    QObject::connect(manager.get(), &clsDLManager::ReportConfigurationsUpdate,
                     [&](const QString& text) { updates << text; });

    // A task of no known kind is refused and leaves the manager free.
    for (int kind : {0, 4, -1}) {
        EXPECT_FALSE(manager->AsyncTaskProcess(kind, b));
        EXPECT_FALSE(manager->AsyncTaskBusy());
    }

    // Only the first of two requests runs; a load raises no report event.
    EXPECT_TRUE(manager->AsyncTaskProcess(eLoadFiles, b));
    EXPECT_FALSE(manager->AsyncTaskProcess(eLoadFiles, dir + "/missing.srec"));
    EXPECT_TRUE(manager->AsyncTaskBusy());
    EXPECT_EQ(manager->Files().Count(), 0);
    ASSERT_TRUE(WaitFor([&] { return !manager->AsyncTaskBusy(); }));
    EXPECT_EQ(LastError(), 0);
    EXPECT_EQ(Tags(), QStringList{"ZNR2B01"});
    EXPECT_TRUE(updates.isEmpty());

    // A direct load drops a waiting download.
    EXPECT_TRUE(manager->AsyncTaskProcess(eDownload, {}));
    EXPECT_EQ(manager->LoadFiles(b), 0);
    EXPECT_FALSE(manager->AsyncTaskBusy());
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(updates.isEmpty());

    // A queued report without a port ends through the trap, and still ends.
    EXPECT_TRUE(manager->AsyncTaskProcess(eReportConfigurations, "as given"));
    ASSERT_TRUE(WaitFor([&] { return !manager->AsyncTaskBusy(); }));
    EXPECT_EQ(updates, QStringList{"as given"});
    long n = 0;
    QString text;
    manager->GetLastError(n, text);
    EXPECT_EQ(n, 9011);
    EXPECT_TRUE(text.startsWith("Error 91 - ")) << qPrintable(text);
}

TEST_F(ManagerTest, SmallMembersAndTheErrorChannel)
{
    NoRadio();
    EXPECT_EQ(manager->SetPort("7", false), 11);
    EXPECT_EQ(manager->Window()->panelStatus->text(), "Error 11 - Serial port does not exist");
    EXPECT_EQ(manager->FormatMessage(21), "Radio did not reset");
    EXPECT_THROW(manager->FormatMessage(3), plat::VbError);
    manager->SetBaudRate(57600);
    EXPECT_EQ(manager->Window()->cboBaudRate->currentIndex(), 4);
    manager->SetBaudRate(38400);
    EXPECT_EQ(manager->Window()->cboBaudRate->currentIndex(), 4);
    manager->SetRadioType(RZ3100);
    EXPECT_EQ(manager->RadioType(), 3);
    manager->SetUIMode(true);
    manager->SetStayConnected(true);
    EXPECT_FALSE(manager->StayConnected());
    // Closing the window drops it; SetUIMode makes a new one and keeps the
    // last error.
    manager->Window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(manager->Window(), nullptr);
    EXPECT_EQ(manager->SetUIMode(false), 11);
    ASSERT_NE(manager->Window(), nullptr);
}

TEST_F(ManagerTest, PortsByNumberOrByWindowsStyleName)
{
    Start(TwoConfigurations());
    struct Case {
        const char* port;
        int result;
    } cases[] = {{"COM1", 0}, {"com1:", 0}, {"1", 0}, {"COM1:", 0}, {"COM2", 11}, {"COM1x", 11}, {"COMx", 11}};
    for (const Case& c : cases) {
        manager->Window()->cboPort->setCurrentIndex(-1);
        EXPECT_EQ(manager->SetPort(c.port, false), c.result) << c.port;
        EXPECT_EQ(manager->Window()->cboPort->currentText(), c.result == 0 ? "COM1:" : "") << c.port;
    }
    // The name reaches the radio on its mapped device.
    ASSERT_EQ(manager->SetPort("com1", false), 0);
    QString report;
    EXPECT_EQ(manager->ReportConfigurations(report), 0);
    EXPECT_EQ(report, "XY123|0|1" + kTab + "XY124|255|2");
}

TEST_F(ManagerTest, AFailedLoadStartsNoDownloadUntilALoadSucceeds)
{
    Start(TwoConfigurations());
    const QByteArray data = fwgen::PatternData(64, 1, true);
    const QString good = Write("good.srec", {Section("ZF12345B", 0x120000, data)});
    ASSERT_EQ(manager->LoadFiles(dir + "/missing.srec|" + good), 33);
    sim->ClearReceived();
    QString report;
    EXPECT_EQ(manager->DownLoad(report), 33);
    EXPECT_TRUE(sim->Received().isEmpty()) << qPrintable(sim->Received().join(' '));
    EXPECT_EQ(manager->Window()->panelStatus->text(), ErrorStatusText(33));
    EXPECT_EQ(sim->Flash(0x120000, data.size()), QByteArray(data.size(), '\xFF'));

    ASSERT_EQ(manager->LoadFiles(good), 0);
    EXPECT_EQ(manager->DownLoad(report), 0);
    EXPECT_EQ(sim->Flash(0x120000, data.size()), data);
}

TEST_F(ManagerTest, UiLessReportListsTheConfigurations)
{
    Start(TwoConfigurations());
    QStringList updates;
    QObject::connect(manager.get(), &clsDLManager::ReportConfigurationsUpdate,
                     [&](const QString& text) { updates << text; });
    QString report;
    ASSERT_EQ(manager->ReportConfigurations(report), 0);
    EXPECT_EQ(report, "XY123|0|1" + kTab + "XY124|255|2");
    EXPECT_EQ(updates, QStringList{report});
    EXPECT_EQ(manager->Window()->panelStatus->text(), "Configuration successfully read");
    EXPECT_EQ(manager->Window()->panelBaud->text(), "Not connected");
}

TEST_F(ManagerTest, DownloadLeavesTheFileInFlash)
{
    BootConfig c = TwoConfigurations();
    c.components[0].productId = QStringLiteral("ZF123");
    Start(c);
    const QByteArray data = fwgen::PatternData(0x2000, 5, true);
    fwgen::Section s = Section("ZF12345B", 0x120000, data);
    const QString path = Write("fw.srec", {s});
    ASSERT_EQ(manager->LoadFiles(path), 0);
    std::vector<long> progress;
    QObject::connect(manager.get(), &clsDLManager::DownloadProgressUpdate,
                     [&](long percentage, const QString&, long) { progress.push_back(percentage); });
    QString report;
    ASSERT_EQ(manager->DownLoad(report), 0) << qPrintable(G().lastErrorText);
    EXPECT_EQ(sim->Flash(0x120000, data.size()), data);
    EXPECT_EQ(manager->Window()->panelStatus->text(), "Download successful");
    EXPECT_FALSE(progress.empty());
    EXPECT_TRUE(report.startsWith("ZF123|0|1"));
}

TEST_F(ManagerTest, DownloadOfAFileWithoutAMatchingConfigurationReportsIt)
{
    Start(TwoConfigurations());
    fwgen::Section s = Section("ZF12345B", 0x120000, fwgen::PatternData(256, 5, true));
    s.targets = {{"QQ999", "1"}};
    ASSERT_EQ(manager->LoadFiles(Write("fw.srec", {s})), 0);
    QString report;
    EXPECT_EQ(manager->DownLoad(report), 37);
    long n = 0;
    QString text;
    manager->GetLastError(n, text);
    EXPECT_EQ(n, 37);
    EXPECT_EQ(text, manager->FormatMessage(37));
    EXPECT_TRUE(text.endsWith("\r\nZF12345B\r\n")) << qPrintable(text);
    EXPECT_EQ(manager->Window()->panelStatus->text(), ErrorStatusText(37));
    EXPECT_EQ(sim->Flash(0x120000, 256), QByteArray(256, '\xFF'));
}

// The no-target rule of a download, over the target's device and
// hardware and the networks of the radio's configurations: only a device 0
// of the RZAB1 or R562 hardware on a radio whose every configuration is on
// network 0 authorises without a target, and from then on so does every
// later authorisation of the run; such a file then has no targets, and a
// second download of the same loaded set writes it without authorisation.
// The radio refuses command 42 with 810A and takes command 40, so a target
// is set by command 3A exactly when the flag is not.
TEST_F(ManagerTest, TheNoTargetRuleOverDevicesHardwareAndNetworks)
{
    struct Target {
        const char* hardware;
        const char* device;
    };
    struct Configuration {
        const char* productId;
        int network;
    };
    const struct {
        const char* name;
        std::vector<Target> files; // one target each, in load order
        std::vector<Configuration> radio;
        QStringList targetsSet;   // the targets of command 3A in the first download
        int secondAuthorisations; // commands 42 in a second download
    } cases[] = {
        {"RZAB1 device 0, every network 0", {{"RZAB1", "0"}}, {{"RZAB1A", 0}, {"RZAC1A", 0}}, {}, 0},
        {"R562 device 0, every network 0, twice configured", {{"R562", "0"}}, {{"R562", 0}, {"R562", 0}}, {}, 0},
        {"RZAB1 device 1, every network 0", {{"RZAB1", "1"}}, {{"RZAB1A", 0}, {"RZAC1A", 0}}, {"0001"}, 1},
        {"R562 device 2, every network 0", {{"R562", "2"}}, {{"R562", 0}}, {"0002"}, 1},
        {"RZAB1 device 0, another configuration on network 2",
         {{"RZAB1", "0"}},
         {{"RZAB1A", 0}, {"RZAC1A", 2}},
         {"0000"},
         1},
        {"RZAB1 device 0 on network 3", {{"RZAB1", "0"}}, {{"RZAB1A", 3}}, {"0300"}, 1},
        {"R562 device 0, a network 1 elsewhere", {{"R562", "0"}}, {{"R562", 0}, {"RZAC1A", 1}}, {"0000"}, 1},
        {"RZAC1 device 0, every network 0", {{"RZAC1", "0"}}, {{"RZAB1A", 0}, {"RZAC1A", 0}}, {"0000"}, 1},
        {"RZAB2 device 0, every network 0", {{"RZAB2", "0"}}, {{"RZAB2A", 0}}, {"0000"}, 1},
        {"a later file after RZAB1 device 0 goes without a target too",
         {{"RZAB1", "0"}, {"RZAC1", "1"}},
         {{"RZAB1A", 0}, {"RZAC1A", 0}},
         {},
         1},
        {"an earlier file before RZAB1 device 0 keeps its target",
         {{"RZAC1", "1"}, {"RZAB1", "0"}},
         {{"RZAB1A", 0}, {"RZAC1A", 0}},
         {"0001"},
         1},
    };
    const QByteArray data = fwgen::PatternData(256, 3, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager.reset();
        if (sim)
            sim->Stop();
        BootConfig config;
        int32_t address = 0x100000;
        for (const Configuration& conf : c.radio) {
            config.components.push_back({QString::fromLatin1(conf.productId), address, 0, conf.network, 0, true});
            address += 0x10000;
        }
        config.reply42 = QStringLiteral("810A");
        Start(config);
        QStringList paths;
        uint32_t at = 0x140000;
        for (const Target& target : c.files) {
            fwgen::Section section = Section(QStringLiteral("ZF1000%1A").arg(paths.size() + 1), at, data);
            section.targets = {{QString::fromLatin1(target.hardware), QString::fromLatin1(target.device)}};
            paths << Write(QStringLiteral("fw%1.srec").arg(paths.size() + 1), {section});
            at += 0x10000;
        }
        ASSERT_EQ(manager->LoadFiles(paths.join('|')), 0);
        sim->ClearReceived();
        QString report;
        EXPECT_EQ(manager->DownLoad(report), 0) << qPrintable(G().lastErrorText);
        // Command 3A: code, one word, the target, the checksum; 0000 between
        // the files closes the tunnels.
        QStringList targets;
        for (const QString& frame : sim->Frames(Cmd::SetMemoryTarget))
            targets << frame.mid(4, 4);
        if (c.files.size() > 1)
            targets.removeOne(QStringLiteral("0000"));
        EXPECT_EQ(targets, c.targetsSet);
        EXPECT_EQ(sim->Flash(0x140000, data.size()), data);

        sim->ClearReceived();
        EXPECT_EQ(manager->DownLoad(report), 0) << qPrintable(G().lastErrorText);
        EXPECT_EQ(sim->Frames(Cmd::AuthoriseByZNumber).size(), c.secondAuthorisations);
    }
}

TEST_F(ManagerTest, FpgaWarningIsAskedOnceAndNoCancels)
{
    Start(TwoConfigurations());
    const QByteArray data = fwgen::PatternData(64, 1, true);
    const QString g1 = Write("g1.srec", {Section("ZNR1G01", 0x100000, data)});
    const QString g2 = Write("g2.srec", {Section("ZNR1G02", 0x100000, data)});
    ASSERT_EQ(manager->LoadFiles(g1 + "|" + g2), 0);
    kvtest::Sink().Push(plat::Answer::No);
    sim->ClearReceived();
    QString report;
    EXPECT_EQ(manager->DownLoad(report), 1);
    ASSERT_EQ(kvtest::Sink().shown.size(), 1u);
    EXPECT_TRUE(kvtest::Sink().shown[0].text.startsWith("You are attempting to upgrade FPGA software."));
    EXPECT_EQ(kvtest::Sink().shown[0].buttonSet, plat::Buttons::Yes | plat::Buttons::No);
    EXPECT_TRUE(sim->Received().isEmpty());
    long n = 0;
    QString text;
    manager->GetLastError(n, text);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(text, "User cancelled upgrade");
}

TEST_F(ManagerTest, EraseReturnsTheEraseFault)
{
    BootConfig c = TwoConfigurations();
    Start(c);
    QString report;
    ASSERT_EQ(manager->ReportConfigurations(report), 0);
    // The erase command is refused; the re-read and restart go well.
    c.errorWords[Cmd::EraseFlash] = QStringLiteral("8104");
    sim->SetConfig(c);
    sim->FillFlash(0x150000, QByteArray(32, '\x11'));
    EXPECT_EQ(manager->EraseSelected("2|", report), 8104);
    EXPECT_EQ(report, "XY123|0|1" + kTab + "XY124|255|2");
    EXPECT_EQ(sim->Flash(0x150000, 32), QByteArray(32, '\x11'));

    // Without the fault the block is erased; 2 and 2| alike.
    c.errorWords.clear();
    sim->SetConfig(c);
    ASSERT_EQ(manager->ReportConfigurations(report), 0);
    EXPECT_EQ(manager->EraseSelected("2", report), 0);
    EXPECT_EQ(sim->Flash(0x150000, 32), QByteArray(32, '\xFF'));
    EXPECT_EQ(manager->Window()->panelStatus->text(), "Configuration(s) successfully erased");
}

TEST_F(ManagerTest, WindowButtonsReportMarkAndErase)
{
    Start(TwoConfigurations());
    frmDownload& frm = *manager->Window();
    manager->SetUIMode(true);
    frm.cmdConfig->click();
    EXPECT_EQ(frm.panelStatus->text(), "Configuration successfully read");
    ASSERT_EQ(frm.ListView1->topLevelItemCount(), 2);
    EXPECT_TRUE(frm.cmdConfig->isEnabled());
    EXPECT_FALSE(frm.Busy());

    // Marking toggles; the erase button follows the marks.
    QTreeWidgetItem* second = frm.ListView1->topLevelItem(1);
    second->setData(0, Qt::UserRole, 1);
    frm.ListView1_ItemClick(second);
    EXPECT_EQ(frm.MarkedPositions(), "2|");
    EXPECT_TRUE(frm.cmdErase->isEnabled());
    frm.ListView1_ItemClick(second);
    EXPECT_EQ(frm.MarkedPositions(), "");
    EXPECT_FALSE(frm.cmdErase->isEnabled());
    frm.ListView1_ItemClick(second);

    sim->FillFlash(0x150000, QByteArray(32, '\x11'));
    frm.cmdErase->click();
    EXPECT_EQ(sim->Flash(0x150000, 32), QByteArray(32, '\xFF'));
    EXPECT_EQ(frm.panelStatus->text(), "Configuration(s) successfully erased");
    EXPECT_FALSE(frm.cmdErase->isEnabled());

    // Save Details: a header without, item lines with a trailing comma.
    const QString csv = QDir(dir).filePath("details.csv");
    ASSERT_TRUE(frm.WriteDetails(csv));
    const QStringList lines = QString::fromUtf8(kvtest::ReadFile(csv)).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], frmDownload::ColumnHeaders().join(','));
    EXPECT_TRUE(lines[1].endsWith(',') && lines[2].endsWith(','));
    EXPECT_FALSE(frm.WriteDetails(dir + "/no/such/folder/x.csv"));
    EXPECT_EQ(LastError(), 9011);
    // A write that fails part way leaves the earlier file as it was.
    {
        const QByteArray before = kvtest::ReadFile(csv);
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = frm.WriteDetails(csv);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
        EXPECT_FALSE(written);
        EXPECT_EQ(LastError(), 9011);
        EXPECT_EQ(frm.panelStatus->text(), "Error 57 - Device I/O error");
        EXPECT_EQ(kvtest::ReadFile(csv), before);
        EXPECT_EQ(QDir(dir).entryList({"details*"}, QDir::Files | QDir::Hidden), QStringList{"details.csv"});
    }

    // The Save Details button: the name comes from the save dialog.
    const QString saved = QDir(dir).filePath("saved.csv");
    {
        exttest::DialogScript script({exttest::Do([&](QWidget* m) { exttest::TypeFileName(m, saved); }),
                                      exttest::Do(exttest::Confirm)});
        frm.cmdSaveDetails->click();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(kvtest::ReadFile(saved), kvtest::ReadFile(csv));
    EXPECT_EQ(frm.panelStatus->text(), "Ready");
    EXPECT_EQ(LastError(), 0);
    {
        exttest::DialogScript script({exttest::Reject()});
        frm.cmdSaveDetails->click();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(frm.panelStatus->text(), "File selection cancelled");
    EXPECT_EQ(LastError(), 31);
}

TEST_F(ManagerTest, WindowDownloadChoosesLoadsAndDownloads)
{
    Start(TwoConfigurations());
    manager->SetUIMode(true);
    frmDownload& frm = *manager->Window();
    EXPECT_TRUE(frm.isVisible());
    const QByteArray data = fwgen::PatternData(0x800, 5, true);
    const QString path = Write("fw.srec", {Section("ZF12345B", 0x120000, data)});
    auto choose = [&](const QString& file) {
        return std::vector<exttest::DialogScript::Step>{
            exttest::Do([file](QWidget* m) { exttest::TypeFileName(m, file); }), exttest::Do(exttest::Confirm)};
    };

    // Cancelling the open dialog leaves the loaded files as they were.
    ASSERT_EQ(manager->LoadFiles(path), 0);
    sim->ClearReceived();
    {
        exttest::DialogScript script({exttest::Reject()});
        frm.cmdDownload->click();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(frm.panelStatus->text(), "File selection cancelled");
    EXPECT_EQ(LastError(), 31);
    EXPECT_EQ(Tags(), QStringList{"ZF12345B"});
    EXPECT_TRUE(sim->Received().isEmpty());

    // The chosen file is loaded and downloaded; closing is refused meanwhile.
    std::vector<bool> closes;
    QObject::connect(manager.get(), &clsDLManager::DownloadProgressUpdate, &frm, [&] {
        if (closes.empty())
            closes.push_back(frm.close());
    });
    {
        exttest::DialogScript script(choose(path));
        frm.cmdDownload->click();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(sim->Flash(0x120000, data.size()), data);
    EXPECT_EQ(frm.panelStatus->text(), "Download successful");
    EXPECT_EQ(closes, std::vector<bool>{false});
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(frm.Busy());
    EXPECT_TRUE(frm.cmdDownload->isEnabled() && frm.cmdConfig->isEnabled() && frm.cboPort->isEnabled());
    EXPECT_EQ(GetRegistrySetting("LastFile", "none"), path);

    // Files left out: the report dialog shows the message and their names,
    // and the status keeps the result.
    fwgen::Section foreign = Section("ZF12347B", 0x130000, data);
    foreign.targets = {{"QQ999", "1"}};
    const QString other = Write("other.srec", {foreign});
    QString shown;
    {
        std::vector<exttest::DialogScript::Step> steps = choose(other);
        steps.push_back(exttest::WaitFor([&] {
            auto* report = qobject_cast<frmReportDialog*>(QApplication::activeModalWidget());
            if (report)
                shown = report->txtReport->toPlainText();
            return report != nullptr;
        }));
        steps.push_back(exttest::Accept());
        exttest::DialogScript script(std::move(steps), 60000);
        frm.cmdDownload->click();
        EXPECT_TRUE(script.Finished());
    }
    EXPECT_EQ(shown.remove('\r'), ErrorMessage(37) + "\nZF12347B\n");
    EXPECT_EQ(frm.panelStatus->text(), ErrorStatusText(37));
    EXPECT_EQ(LastError(), 37);

    // After the download the window closes; a UI-less client hides it.
    manager->SetUIMode(false);
    EXPECT_FALSE(frm.isVisible());
    manager->SetUIMode(true);
    EXPECT_TRUE(frm.close());
}

// Every drop-down list of the window, and of the file windows its Download
// and Save Details buttons open, is chosen from with the list keys as in
// the suite's other programs: Up and Down choose, Alt+Down, F4 and Space
// open it, and Home, End and typing (a "1" that would choose "115200")
// change nothing.
TEST_F(ManagerTest, EveryListOfTheWindowAndOfItsFileWindowsTakesTheListKeys)
{
    Start(TwoConfigurations());
    QStringList windows;
    QStringList lists;
    kvtest::WalkWindowsOf([&] { manager->SetUIMode(true); }, nullptr, windows, lists, {"QFileDialog.lookInCombo"},
                          {"frmDownload.cmdDownload", "frmDownload.cmdSaveDetails"});
    for (const char* list : {"frmDownload.cboPort", "frmDownload.cboBaudRate", "QFileDialog.fileTypeCombo"})
        EXPECT_TRUE(lists.contains(QString::fromLatin1(list)))
            << list << " not reached: " << lists.join(' ').toStdString();
    EXPECT_EQ(windows.count(QStringLiteral("QFileDialog")), 2) << windows.join(' ').toStdString();
}

TEST_F(ManagerTest, WindowDownloadNeedsAPortThatOpens)
{
    plat::SetPortMapLister([] { return QList<int>{}; });
    plat::SetPortDetector([] { return QList<plat::DetectedPort>{}; });
    NoRadio();
    manager->SetUIMode(true);
    frmDownload& frm = *manager->Window();
    ASSERT_EQ(frm.cboPort->count(), 1);
    EXPECT_EQ(frm.cboPort->itemText(0), "No available COM ports");
    // No dialog opens: a script that would cancel one never runs.
    exttest::DialogScript script({exttest::Reject()});
    frm.cmdDownload->click();
    EXPECT_FALSE(script.Finished());
    EXPECT_EQ(frm.panelStatus->text(), "Error 12 - Serial port in use by another application");
    EXPECT_EQ(LastError(), 12);
    EXPECT_FALSE(frm.Busy());
}

// A run-time failure of a later member carries its own text, not the one
// an earlier failure left; after the window and the port went, a report
// names the missing port.
TEST_F(ManagerTest, ASecondRunTimeFailureCarriesItsOwnText)
{
    Start(TwoConfigurations());
    QString report;
    ASSERT_EQ(manager->ReportConfigurations(report), 0);
    EXPECT_EQ(manager->EraseSelected("7|", report), 9011);
    long n = 0;
    QString text;
    manager->GetLastError(n, text);
    EXPECT_EQ(n, 9011);
    EXPECT_TRUE(text.startsWith("Error 9 - ")) << qPrintable(text);
    manager->ShutDownUiLessMode();
    EXPECT_EQ(manager->ReportConfigurations(report), 9011);
    manager->GetLastError(n, text);
    EXPECT_EQ(n, 9011);
    EXPECT_EQ(text, "Error 91 - No serial port has been set");
}

// The upgrade application the boot loader asks for does not read: the run
// fails with the file's fault and nothing of it stays in the loaded set, so
// the next download writes the firmware alone.
TEST_F(ManagerTest, AnUpgradeApplicationThatFailsToReadLeavesNothingBehind)
{
    BootConfig c = TwoConfigurations();
    c.resetAnswer = 'V';
    c.wantsUpgradeApp = true;
    Start(c);
    const QString folder = kvtest::FreshDir(QStringLiteral("program"));
    const QString oldFolder = plat::ProgramFolder();
    plat::SetProgramFolder(folder);
    // A good first section, then one whose last record ends in half a word.
    ASSERT_TRUE(fwgen::WriteFirmwareFile(QDir(folder).filePath("ZNR2U.Srec"),
                                         {Section("ZNR2U01", 0x100000, fwgen::PatternData(0x100, 2, false)),
                                          Section("ZNR2U02", 0x100100, QByteArray(0xFF, '\x22'))}));
    const QByteArray data = fwgen::PatternData(0x800, 5, true);
    const QString path = Write("fw.srec", {Section("ZF12345B", 0x120000, data)});
    ASSERT_EQ(manager->LoadFiles(path), 0);
    sim->FillFlash(0x100000, QByteArray(0x200, '\x11'));
    QString report;
    EXPECT_EQ(manager->DownLoad(report), 34);
    long n = 0;
    QString text;
    manager->GetLastError(n, text);
    EXPECT_TRUE(text.startsWith("File format is not valid - ZNR2U.Srec line ")) << qPrintable(text);
    EXPECT_EQ(Tags(), QStringList{"ZF12345B"});

    // The boot loader still waits for the application the run never sent
    // (it would take the next run's bytes for it): the user power-cycles the
    // radio, which then wants none.
    c.resetAnswer = 'v';
    c.wantsUpgradeApp = false;
    sim->SetConfig(c);
    sim->PowerCycle(false);
    EXPECT_EQ(manager->DownLoad(report), 0);
    EXPECT_EQ(sim->Flash(0x120000, data.size()), data);
    EXPECT_EQ(sim->Flash(0x100000, 0x200), QByteArray(0x200, '\x11')) << "the application was flashed";
    plat::SetProgramFolder(oldFolder);
}

// An outside client on its own connection calls the members and receives
// the signals; the server is served by this thread's event loop.
class BusClient : public QObject {
    Q_OBJECT
public:
    explicit BusClient(QDBusConnection c)
        : bus(std::move(c))
    {
        bus.connect(kBusName.BusName(), kBusName.ObjectPath(), kBusName.InterfaceName(),
                    "ReportConfigurationsUpdate", this, SLOT(onReport(QString)));
    }
    QList<QVariant> Call(const QString& member, const QList<QVariant>& args, QString* error = nullptr)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(kBusName.BusName(), kBusName.ObjectPath(),
                                                        kBusName.InterfaceName(), member);
        m.setArguments(args);
        QDBusPendingCall pending = bus.asyncCall(m, 60000);
        WaitFor([&] { return pending.isFinished(); });
        const QDBusMessage reply = pending.reply();
        if (error)
            *error = reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage() : QString();
        return reply.arguments();
    }
    QDBusConnection bus;
    QStringList reports;
public slots:
    void onReport(const QString& text) { reports << text; }
};

TEST_F(ManagerTest, ServedOverTheSessionBus)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    BootConfig c = TwoConfigurations();
    c.components[0].productId = QStringLiteral("ZF123");
    Start(c);
    plat::AutomationServer server(kBusName);
    DLManagerBus object(*manager, server);
    QString error;
    ASSERT_TRUE(server.Publish(&object, &error)) << qPrintable(error);

    BusClient client(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "dlclient"));
    ASSERT_EQ(client.Call("SetPort", {"1", false}).value(0).toInt(), 0);
    QList<QVariant> r = client.Call("ReportConfigurations", {QString()});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].toInt(), 0);
    EXPECT_EQ(r[1].toString(), "ZF123|0|1" + kTab + "XY124|255|2");
    ASSERT_TRUE(WaitFor([&] { return !client.reports.isEmpty(); }));
    EXPECT_EQ(client.reports.first(), r[1].toString());

    const QByteArray data = fwgen::PatternData(0x800, 7, true);
    const QString path = Write("fw.srec", {Section("ZF12345B", 0x120000, data)});
    EXPECT_EQ(client.Call("LoadFilesEx", {path, ";"}).value(0).toInt(), 0);
    r = client.Call("DownLoad", {QString()});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].toInt(), 0);
    EXPECT_EQ(sim->Flash(0x120000, data.size()), data);
    r = client.Call("GetLastError", {});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].toInt(), 0);
    EXPECT_EQ(r[1].toString(), "Success");
    EXPECT_EQ(client.Call("FormatMessage", {21}).value(0).toString(), "Radio did not reset");
    client.Call("FormatMessage", {3}, &error);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(client.Call("EraseSelected", {"", ""}).value(0).toInt(), 0);
    EXPECT_TRUE(client.Call("AsyncTaskProcess", {3, ""}).value(0).toBool());
    client.reports.clear();
    ASSERT_TRUE(WaitFor([&] { return !client.reports.isEmpty(); }));
    EXPECT_EQ(client.reports.first(), "ZF123|0|1" + kTab + "XY124|255|2");
    QDBusConnection::disconnectFromBus("dlclient");
}

// While the window downloads, a programming program's SetPort(port, True)
// waits for the download's end; while a queued download runs, the window's
// buttons are disabled and a click does nothing.
TEST_F(ManagerTest, WindowRunsAndQueuedRunsHoldEachOtherAndTheBus)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    Start(TwoConfigurations());
    plat::AutomationServer server(kBusName);
    DLManagerBus object(*manager, server);
    QString error;
    ASSERT_TRUE(server.Publish(&object, &error)) << qPrintable(error);
    BusClient client(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "dlprogram"));
    manager->SetUIMode(true);
    frmDownload& frm = *manager->Window();
    const QByteArray data = fwgen::PatternData(0x4000, 5, false);
    const QString path = Write("fw.srec", {Section("ZF12345B", 0x120000, data)});

    QDBusPendingCall setPort = QDBusPendingCall::fromCompletedCall(QDBusMessage());
    std::unique_ptr<QDBusPendingCallWatcher> watcher;
    bool sent = false;
    bool answeredWhileBusy = false;
    auto connection = QObject::connect(manager.get(), &clsDLManager::DownloadProgressUpdate, &frm, [&] {
        if (sent)
            return;
        sent = true;
        QDBusMessage m = QDBusMessage::createMethodCall(kBusName.BusName(), kBusName.ObjectPath(),
                                                        kBusName.InterfaceName(), "SetPort");
        m.setArguments({"1", true});
        setPort = client.bus.asyncCall(m, 60000);
        watcher = std::make_unique<QDBusPendingCallWatcher>(setPort);
        QObject::connect(watcher.get(), &QDBusPendingCallWatcher::finished,
                         [&] { answeredWhileBusy = manager->Busy(); });
    });
    {
        // The open dialog offers the last file.
        SaveRegistrySetting("LastFile", path);
        exttest::DialogScript script({exttest::Do(exttest::Confirm)});
        frm.cmdDownload->click();
        EXPECT_TRUE(script.Finished());
    }
    ASSERT_TRUE(sent);
    EXPECT_EQ(Tags(), QStringList{"ZF12345B"});
    EXPECT_EQ(sim->Flash(0x120000, data.size()), data);
    ASSERT_TRUE(WaitFor([&] { return watcher && watcher->isFinished(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(QDBusPendingReply<int>(setPort).value(), 0);
    EXPECT_FALSE(answeredWhileBusy) << "SetPort was served inside the download";
    QObject::disconnect(connection);

    // A queued download: the window's buttons are off meanwhile, and a
    // report asked for from the window does not start inside it.
    const QByteArray next = fwgen::PatternData(0x4000, 6, false);
    const QString nextPath = Write("next.srec", {Section("ZF12345B", 0x120000, next)});
    ASSERT_EQ(manager->LoadFiles(nextPath), 0);
    QStringList updates;
    QObject::connect(manager.get(), &clsDLManager::ReportConfigurationsUpdate, &frm,
                     [&](const QString& text) { updates << text; });
    std::vector<bool> enabled;
    QObject::connect(manager.get(), &clsDLManager::DownloadProgressUpdate, &frm, [&] {
        if (!enabled.empty())
            return;
        enabled.push_back(frm.cmdConfig->isEnabled());
        frm.cmdConfig_Click();
    });
    ASSERT_TRUE(manager->AsyncTaskProcess(eDownload, {}));
    ASSERT_TRUE(WaitFor([&] { return !manager->AsyncTaskBusy(); }));
    EXPECT_EQ(enabled, std::vector<bool>{false});
    EXPECT_EQ(updates.size(), 1) << "a report ran inside the download";
    EXPECT_EQ(sim->Flash(0x120000, next.size()), next);
    EXPECT_EQ(frm.panelStatus->text(), "Download successful");
    EXPECT_TRUE(frm.cmdConfig->isEnabled());
    QDBusConnection::disconnectFromBus("dlprogram");
}

#include "test_manager.moc"

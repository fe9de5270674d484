// The protocol against the simulated boot loader: reset and upgrade-mode
// entry, baud rates, configuration report, flash structure, erase,
// authorisation and downloads whose flash must equal the file.
#include "Dialogs.h"
#include "DownloadWindow.h"
#include "FirmwareFile.h"
#include "LogFile.h"
#include "Protocol.h"
#include "Radio.h"
#include "SerialPort.h"
#include "State.h"

#include "BootSim.h"
#include "FwGen.h"
#include "testing/TestEnv.h"

#include "platform/Serial.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace quelm;
using radiosim::BootConfig;
using radiosim::BootSim;

namespace {

class ProtocolTest : public ::testing::Test {
protected:
    void Start(BootConfig config)
    {
        G() = ComponentState{};
        sim = std::make_unique<BootSim>(config);
        QString error;
        ASSERT_TRUE(sim->Start(&error)) << qPrintable(error);
        const QString device = sim->DevicePath();
        plat::SetPortResolver([device](int n) { return n == 1 ? device : QString(); });
        window = std::make_unique<frmDownload>();
        window->comSerialPort.SetCommPort(1);
        port.PortType(&window->comSerialPort);
        port.OpenPort();
        ASSERT_EQ(LastError(), 0);
        QObject::connect(&protocol, &clsProtocol::DownloadProgressUpdate,
                         [this](long percentage, const QString& name, long index) {
                             progress.push_back(percentage);
                             progressName = name;
                             progressIndex = index;
                         });
    }

    void TearDown() override
    {
        if (window)
            port.ClosePort();
        port.PortType(nullptr);
        window.reset();
        if (sim)
            sim->Stop();
        plat::SetPortResolver({});
        G() = ComponentState{};
    }

    // Resets a radio answering "v" and enters the upgrade mode at 19200.
    void EnterUpgradeMode()
    {
        QString path;
        bool sendApp = true;
        protocol.LogRadioIntoUpgradeMode(*window, port, path, sendApp);
        ASSERT_EQ(LastError(), 0);
        ASSERT_FALSE(sendApp);
        ASSERT_TRUE(sim->InUpgradeMode());
    }

    // Runs while the protocol waits for a power cycle: acts once on the
    // first visible wait dialog; a wait that goes on regardless is
    // cancelled after a while, so a fault cannot hang the suite.
    void OnWaitDialog(std::function<void(frmWait&)> act)
    {
        auto* timer = new QTimer(window.get());
        auto acted = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, window.get(), [timer, act, acted] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* wait = qobject_cast<frmWait*>(w);
                if (!wait || !wait->isVisible())
                    continue;
                if ((*acted)++ == 0)
                    act(*wait);
                else if (*acted > 600) {
                    ADD_FAILURE() << "the wait for the radio did not end";
                    wait->cmdCancel->click();
                    timer->stop();
                }
                return;
            }
        });
        timer->start(5);
    }

    std::unique_ptr<BootSim> sim;
    std::unique_ptr<frmDownload> window;
    clsSerial port;
    clsProtocol protocol;
    std::vector<long> progress;
    QString progressName;
    long progressIndex = -1;
};

BootConfig Radio()
{
    BootConfig c;
    // The type of a part number is its fifth character.
    c.components = {{QStringLiteral("Z123F45A"), 0x100000, 0, 1, 1, true},
                    {QStringLiteral("Z007B77B"), 0x150000, 0, 1, 1, true},
                    {QStringLiteral("S000A01A"), 0x160000, 7, 1, 1, true}};
    c.flash = {{0x100000, 0x10000, 8}};
    return c;
}

std::shared_ptr<clsFile> ReadOne(const QByteArray& text)
{
    colFiles files;
    EXPECT_EQ(ReadFirmwareText(text, QStringLiteral("fw.srec"), files), 0);
    return files.Count() ? files.Shared(QStringLiteral("fw.srec")) : nullptr;
}

fwgen::Section Firmware(uint32_t address, const QByteArray& data)
{
    fwgen::Section s;
    s.header = QStringLiteral("ZF12345B");
    s.tables.push_back({address, data});
    return s;
}

} // namespace

TEST_F(ProtocolTest, ResetAnswerTellsWhetherTheUpgradeApplicationIsWanted)
{
    // "v": the boot loader needs no application; the prompt, "?" and the
    // confirming frame follow the entry byte.
    Start(Radio());
    EnterUpgradeMode();
    EXPECT_EQ(sim->Received().mid(0, 2), (QStringList{QStringLiteral("^"), QStringLiteral("!")}));
    EXPECT_FALSE(G().holdF1);
    EXPECT_EQ(window->panelStatus->text(), QStringLiteral("Resetting radio..."));
}

TEST_F(ProtocolTest, UpgradeApplicationIsSentWhenTheBootLoaderWaitsForIt)
{
    const QByteArray appBytes = fwgen::PatternData(40, 9, false);
    BootConfig c = Radio();
    c.resetAnswer = 'V';
    c.wantsUpgradeApp = true;
    c.upgradeAppBytes = static_cast<int>(appBytes.size());
    Start(c);
    QString path;
    bool sendApp = false;
    protocol.LogRadioIntoUpgradeMode(*window, port, path, sendApp);
    ASSERT_EQ(LastError(), 0);
    EXPECT_TRUE(sendApp);
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("ZNR2U.Srec"));
    fwgen::Section app;
    app.header = QStringLiteral("ZNR2U");
    app.tables.push_back({0, appBytes});
    const auto file = ReadOne(fwgen::FirmwareText({app}));
    ASSERT_TRUE(file);
    protocol.SendUpgradeApplication(*window, port, *file);
    EXPECT_EQ(LastError(), 0);
    EXPECT_EQ(sim->UpgradeApplication(), appBytes);
    EXPECT_TRUE(sim->InUpgradeMode());
    EXPECT_EQ(window->prgDownloadProgress->value(), 100);
    EXPECT_EQ(window->txtCurrentDownload->text(), QStringLiteral("Upgrade Application - ZNR2U"));

    // The same boot loader answering "?" after the prompt wants nothing,
    // even after a "V".
    c.wantsUpgradeApp = false;
    sim->SetConfig(c);
    protocol.RestartRadio(*window, port);
    ASSERT_EQ(LastError(), 0);
    sendApp = true;
    protocol.LogRadioIntoUpgradeMode(*window, port, path, sendApp);
    EXPECT_EQ(LastError(), 0);
    EXPECT_FALSE(sendApp);
}

TEST_F(ProtocolTest, RadioAnsweringOnlyAt9600IsPowerCycledWithF1)
{
    BootConfig c = Radio();
    c.resetOnlyAt9600 = true;
    c.upgradeRate = 9600;
    Start(c);
    QString message;
    OnWaitDialog([&](frmWait& w) {
        message = w.lblMessage->text();
        sim->PowerCycle(true);
    });
    QString path;
    bool sendApp = true;
    protocol.LogRadioIntoUpgradeMode(*window, port, path, sendApp);
    EXPECT_EQ(LastError(), 0);
    EXPECT_FALSE(sendApp);
    EXPECT_TRUE(G().holdF1);
    EXPECT_EQ(message, QStringLiteral("Please hold the F1 Key and Power Cycle the Radio to continue ..."));
    // The ready probe found it; no entry byte went out.
    EXPECT_FALSE(sim->Received().contains(QStringLiteral("!")));
    EXPECT_FALSE(sim->Frames(0x38).isEmpty());
    EXPECT_EQ(sim->Frames(0x38).last(), QStringLiteral("3800C7FF"));
}

TEST_F(ProtocolTest, SpecialModeShowsThePlainPromptAtOnce)
{
    Start(Radio());
    protocol.SetUpgradeMode(1);
    QString message;
    OnWaitDialog([&](frmWait& w) {
        message = w.lblMessage->text();
        sim->PowerCycle(false);
    });
    QString path;
    bool sendApp = true;
    protocol.LogRadioIntoUpgradeMode(*window, port, path, sendApp);
    EXPECT_EQ(LastError(), 0);
    EXPECT_EQ(message, QStringLiteral("Please Power Cycle the Radio to continue ..."));
    EXPECT_FALSE(sim->Received().contains(QStringLiteral("^")));
    EXPECT_TRUE(sim->Frames(0x38).isEmpty()); // no probe after an answer
    EXPECT_TRUE(sim->InUpgradeMode());
}

TEST_F(ProtocolTest, CancelledPowerCycleAndSilentRadio)
{
    Start(Radio());
    protocol.SetUpgradeMode(1);
    OnWaitDialog([](frmWait& w) { w.cmdCancel->click(); });
    QString path;
    bool sendApp = false;
    protocol.LogRadioIntoUpgradeMode(*window, port, path, sendApp);
    EXPECT_EQ(LastError(), Err::UserCancelled);

    protocol.SetUpgradeMode(0);
    BootConfig silent = Radio();
    silent.silent = true;
    sim->SetConfig(silent);
    protocol.LogRadioIntoUpgradeMode(*window, port, path, sendApp);
    EXPECT_EQ(LastError(), Err::NoResponse); // the ready probe's last read
}

TEST_F(ProtocolTest, RadioAlreadyInUpgradeModeAnswersTheProbe)
{
    BootConfig c = Radio();
    c.inUpgradeMode = true;
    c.upgradeRate = 57600;
    Start(c);
    QString path;
    bool sendApp = true;
    protocol.LogRadioIntoUpgradeMode(*window, port, path, sendApp);
    EXPECT_EQ(LastError(), 0);
    EXPECT_FALSE(sendApp);
    EXPECT_FALSE(sim->Received().contains(QStringLiteral("!")));
    EXPECT_EQ(sim->LineRate(), 57600);
}

TEST_F(ProtocolTest, BaudRatesAreNegotiated)
{
    struct Case {
        int index;
        int rate;
        const char* frame;
    };
    const Case cases[] = {{1, 115200, "30010060CF9E"}, {4, 57600, "30010030CFCE"}, {2, 19200, "30010010CFEE"},
                          {3, 9600, "30010008CFF6"}};
    Start(Radio());
    for (const Case& c : cases) {
        EnterUpgradeMode();
        sim->ClearReceived();
        protocol.NegotiateBaud(*window, port, c.index);
        EXPECT_EQ(LastError(), 0) << c.rate;
        EXPECT_EQ(sim->Rate(), c.rate);
        EXPECT_EQ(sim->LineRate(), c.rate);
        EXPECT_EQ(protocol.PreviousBaudRate(), QString::number(c.rate));
        EXPECT_EQ(window->panelBaud->text(), QString::number(c.rate));
        EXPECT_EQ(sim->Frames(0x30), QStringList{QLatin1String(c.frame)});
        // The link works at the new rate.
        clsRadio radio;
        QString report;
        protocol.GetConfiguration(*window, port, radio, report);
        EXPECT_EQ(LastError(), 0) << c.rate;
        protocol.RestartRadio(*window, port);
        ASSERT_EQ(LastError(), 0) << c.rate;
        protocol.SetPreviousBaudRate(QStringLiteral("19200"));
    }

    sim->ClearReceived();
    protocol.NegotiateBaud(*window, port, 5);
    EXPECT_EQ(LastError(), Err::BaudRateFailed);
    EXPECT_TRUE(sim->Received().isEmpty());
}

TEST_F(ProtocolTest, RefusedRateLeavesTheLinkAtThePreviousRate)
{
    BootConfig c = Radio();
    c.refusedRates = {115200};
    Start(c);
    EnterUpgradeMode();
    sim->ClearReceived();
    protocol.NegotiateBaud(*window, port, 0);
    EXPECT_EQ(LastError(), 0);
    EXPECT_EQ(sim->Rate(), 19200);
    EXPECT_EQ(sim->LineRate(), 19200);
    EXPECT_EQ(protocol.PreviousBaudRate(), QStringLiteral("19200"));
    EXPECT_EQ(window->panelBaud->text(), QStringLiteral("19200"));
    // 57600 is not tried.
    EXPECT_EQ(sim->Frames(0x30), QStringList{QStringLiteral("30010060CF9E")});

    // A fixed rate the radio refuses also falls back and counts as done.
    sim->ClearReceived();
    protocol.NegotiateBaud(*window, port, 1);
    EXPECT_EQ(LastError(), 0);
    EXPECT_EQ(sim->Rate(), 19200);
}

TEST_F(ProtocolTest, ConfigurationReportIsClassifiedAndShown)
{
    BootConfig c = Radio();
    c.busyMarkers = 2;
    Start(c);
    EnterUpgradeMode();

    clsRadio radio;
    QString report;
    protocol.GetConfiguration(*window, port, radio, report);
    ASSERT_EQ(LastError(), 0);
    colConfigurations& configs = radio.Configurations();
    ASSERT_EQ(configs.Count(), 3);
    EXPECT_EQ(configs.Item(1).ComponentType, QStringLiteral("Radio Application"));
    EXPECT_EQ(configs.Item(2).ComponentType, QStringLiteral("Boot Code"));
    EXPECT_EQ(configs.Item(3).ComponentType, QStringLiteral("System Config Table"));
    EXPECT_TRUE(configs.Item(1).blnCanBeErased);
    EXPECT_FALSE(configs.Item(2).blnCanBeErased);
    EXPECT_TRUE(configs.Item(3).blnCanBeErased);
    EXPECT_EQ(configs.Item(1).ConfigurationAddress, 0x100000);
    EXPECT_EQ(configs.Item(3).Status, 7);
    EXPECT_EQ(report, QStringLiteral("Z123F45A|0|1\tZ007B77B|0|1\tS000A01A|7|1"));

    // The list of the window.
    QTreeWidget* list = window->ListView1;
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Radio Application"));
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Z123F45A"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("OK"));
    EXPECT_EQ(list->topLevelItem(2)->text(2), QStringLiteral("7"));
    EXPECT_EQ(list->topLevelItem(2)->foreground(2).color(), QColor(Qt::red));
    EXPECT_EQ(list->topLevelItem(0)->foreground(2).color(), QColor(Qt::black));
    EXPECT_EQ(list->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 0); // not erasable: no icon
    EXPECT_EQ(list->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 1);

    // With the Debug setting on: the configuration log, and every
    // component may be erased.
    G().debug = true;
    clsLogFile configLog;
    const QString logPath = QDir(kvtest::FreshDir()).filePath(QStringLiteral("Config.log"));
    configLog.SetFileName(logPath);
    configLog.OpenLogFile();
    G().configLog = &configLog;
    protocol.GetConfiguration(*window, port, radio, report);
    EXPECT_EQ(LastError(), 0);
    EXPECT_TRUE(radio.Configurations().Item(2).blnCanBeErased);
    configLog.CloseLogFile();
    G().configLog = nullptr;
    QFile f(logPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Configuration: Z123F45A|Status: 0"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Configuration: S000A01A|Status: 7")));

    // With the window as the interface no report text is built.
    window->SetUIDisplay(true);
    QString none;
    protocol.GetConfiguration(*window, port, radio, none);
    EXPECT_EQ(LastError(), 0);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(ProtocolTest, FlashStructureFromRegionsOrTheFlatReport)
{
    BootConfig c = Radio();
    c.flash = {{0x100000, 0x10000, 4}, {0x200000, 0x8000, 2}};
    for (bool regions : {true, false}) {
        c.regions = regions;
        Start(c);
        EnterUpgradeMode();
        clsRadio radio;
        protocol.GetFlashBlocks(port, radio);
        EXPECT_EQ(LastError(), 0);
        colFlashBlocks& blocks = radio.FlashBlocks();
        ASSERT_EQ(blocks.Count(), 6) << regions;
        EXPECT_EQ(blocks.Item(4).StartAddress, 0x130000);
        EXPECT_EQ(blocks.Item(5).StartAddress, 0x200000);
        EXPECT_EQ(blocks.Item(6).Length, 0x8000);
        EXPECT_EQ(blocks.Item(6).ID, 5);
        EXPECT_EQ(sim->Frames(0x37).isEmpty(), regions);
        TearDown();
    }
}

TEST_F(ProtocolTest, EraseOfABlock)
{
    BootConfig c = Radio();
    c.components[0].address = 0x150010; // in block 5
    Start(c);
    sim->FillFlash(0x150000, QByteArray(64, '\x11'));
    EnterUpgradeMode();
    clsRadio radio;
    QString report;
    protocol.GetConfiguration(*window, port, radio, report);
    protocol.GetFlashBlocks(port, radio);
    ASSERT_EQ(LastError(), 0);
    sim->ClearReceived();
    protocol.EraseFlashBlock(*window, port, radio, 1);
    EXPECT_EQ(LastError(), 0);
    EXPECT_EQ(sim->Received(), (QStringList{QStringLiteral("32010005CDF9"), QStringLiteral("33010005CCF9"),
                                            QStringLiteral("39010005C6F9")}));
    EXPECT_EQ(sim->Flash(0x150000, 64), QByteArray(64, '\xFF'));
    EXPECT_TRUE(sim->Locked(5));

    // A configuration in no block: nothing is sent, the last error stands.
    radio.Configurations().Item(1).ConfigurationAddress = 0x900000;
    sim->ClearReceived();
    SetLastError(0);
    protocol.EraseFlashBlock(*window, port, radio, 1);
    EXPECT_EQ(LastError(), 0);
    EXPECT_TRUE(sim->Received().isEmpty());
}

TEST_F(ProtocolTest, DownloadsLeaveTheFileInFlash)
{
    // Two tables; the first spans blocks 0 and 1 (addresses count 16-bit
    // words, 0x10000 words a block).
    const QByteArray first = fwgen::PatternData(0x3000, 1, true);
    const QByteArray second = fwgen::PatternData(0x600, 2, true);
    fwgen::Section s = Firmware(0x10F000, first);
    s.tables.push_back({0x140000, second});
    const auto file = ReadOne(fwgen::FirmwareText({s}));
    ASSERT_TRUE(file);

    for (bool inflate : {true, false}) {
        BootConfig c = Radio();
        c.inflate = inflate;
        c.busyMarkers = 1;
        Start(c);
        EnterUpgradeMode();
        protocol.NegotiateBaud(*window, port, 0);
        ASSERT_EQ(LastError(), 0);
        clsRadio radio;
        protocol.AuthoriseSetMemory(port, file->TagName, QStringLiteral("0101"), false);
        ASSERT_EQ(LastError(), 0);
        protocol.GetFlashBlocks(port, radio);
        ASSERT_EQ(LastError(), 0);
        sim->ClearReceived();
        progress.clear();
        protocol.WriteDataToFlash(*window, port, *file, radio.FlashBlocks(), 3);
        ASSERT_EQ(LastError(), 0) << inflate;
        EXPECT_EQ(sim->Flash(0x10F000, static_cast<int>(first.size())), first) << inflate;
        EXPECT_EQ(sim->Flash(0x140000, static_cast<int>(second.size())), second) << inflate;
        // The file's blocks, each once, in order of first use.
        EXPECT_EQ(sim->Frames(0x32), QStringList{QStringLiteral("32020000000130FC")}.mid(0, 0)
                                         + QStringList{sim->Frames(0x32).value(0)});
        EXPECT_TRUE(sim->Frames(0x32).value(0).startsWith(QStringLiteral("3203000000010004")));
        EXPECT_TRUE(sim->Frames(0x39).value(0).startsWith(QStringLiteral("3903000000010004")));
        for (int b : {0, 1, 4})
            EXPECT_TRUE(sim->Locked(b));
        const QStringList codes = sim->CommandCodes();
        EXPECT_EQ(codes.contains(QStringLiteral("3D")), inflate);
        EXPECT_EQ(codes.contains(QStringLiteral("35")), !inflate);
        EXPECT_EQ(codes.contains(QStringLiteral("34")), !inflate);
        EXPECT_TRUE(codes.contains(QStringLiteral("3C"))); // tried first, 8001 without inflation
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 100);
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(progressName, file->TagName);
        EXPECT_EQ(progressIndex, 3);
        EXPECT_EQ(window->prgDownloadProgress->value(), 100);
        EXPECT_EQ(window->txtCurrentDownload->text(), file->TagName);
        EXPECT_EQ(window->panelStatus->text(), QStringLiteral("Locking flash..."));
        TearDown();
    }
}

TEST_F(ProtocolTest, WriteFailuresLockTheFlashAgain)
{
    const auto file = ReadOne(fwgen::FirmwareText({Firmware(0x100000, fwgen::PatternData(1000, 3, true))}));
    ASSERT_TRUE(file);
    BootConfig c = Radio();
    c.lockedWrites = 3;
    Start(c);
    EnterUpgradeMode();
    clsRadio radio;
    protocol.GetFlashBlocks(port, radio);
    sim->ClearReceived();
    protocol.WriteDataToFlash(*window, port, *file, radio.FlashBlocks(), 0);
    EXPECT_EQ(LastError(), Err::FlashLocked);
    EXPECT_EQ(sim->Frames(0x33).size(), 3); // three attempts
    EXPECT_EQ(sim->CommandCodes().last(), QStringLiteral("39"));
    EXPECT_TRUE(sim->Locked(0));

    // Two locked replies, then the write goes through.
    c.lockedWrites = 2;
    Start(c);
    EnterUpgradeMode();
    protocol.GetFlashBlocks(port, radio);
    protocol.WriteDataToFlash(*window, port, *file, radio.FlashBlocks(), 0);
    EXPECT_EQ(LastError(), 0);
    EXPECT_EQ(sim->Flash(0x100000, 1000), fwgen::PatternData(1000, 3, true));

    // An address the radio refuses stops the writes; the flash is locked.
    c.lockedWrites = 0;
    c.errorWords = {{0x3C, QStringLiteral("8106")}};
    Start(c);
    EnterUpgradeMode();
    protocol.GetFlashBlocks(port, radio);
    sim->ClearReceived();
    protocol.WriteDataToFlash(*window, port, *file, radio.FlashBlocks(), 0);
    EXPECT_EQ(LastError(), 8106);
    EXPECT_FALSE(sim->CommandCodes().contains(QStringLiteral("3D")));
    EXPECT_EQ(sim->CommandCodes().last(), QStringLiteral("39"));
}

TEST_F(ProtocolTest, FileBeyondTheFlashIsRefusedBeforeUnlocking)
{
    const auto file = ReadOne(fwgen::FirmwareText({Firmware(0x17FFF0, fwgen::PatternData(64, 3, true))}));
    ASSERT_TRUE(file);
    Start(Radio()); // blocks 0x100000..0x17FFFF
    EnterUpgradeMode();
    clsRadio radio;
    protocol.GetFlashBlocks(port, radio);
    sim->ClearReceived();
    protocol.WriteDataToFlash(*window, port, *file, radio.FlashBlocks(), 0);
    EXPECT_EQ(LastError(), Err::FlashAddressMissing);
    EXPECT_TRUE(sim->Received().isEmpty());
}

TEST_F(ProtocolTest, AuthorisationFallsBackToTheTagCommand)
{
    struct Case {
        const char* name;
        QString reply42;
        QString reply40;
        bool noTarget;
        long error;
        QStringList codes;
    };
    const Case cases[] = {
        {"accepted by 42", {}, {}, false, 0, {QStringLiteral("42")}},
        {"810A then 40", QStringLiteral("810A"), {}, false, 0, {QStringLiteral("42"), QStringLiteral("40"), QStringLiteral("3A")}},
        {"810A then 40, no target", QStringLiteral("810A"), {}, true, 0, {QStringLiteral("42"), QStringLiteral("40")}},
        {"neither known", QStringLiteral("8001"), QStringLiteral("8001"), false, 0,
         {QStringLiteral("42"), QStringLiteral("40"), QStringLiteral("3A")}},
        {"not authorised", QStringLiteral("810F"), {}, false, 8113, {QStringLiteral("42")}},
    };
    Start(Radio());
    EnterUpgradeMode();
    for (const Case& c : cases) {
        BootConfig config = sim->Config();
        config.reply42 = c.reply42;
        config.reply40 = c.reply40;
        sim->SetConfig(config);
        sim->ClearReceived();
        protocol.AuthoriseSetMemory(port, QStringLiteral("ZF1"), QStringLiteral("0102"), c.noTarget);
        EXPECT_EQ(LastError(), c.error) << c.name;
        EXPECT_EQ(sim->CommandCodes(), c.codes) << c.name;
    }
    // Command 42 carries the target and the tag as UTF-16 big-endian.
    EXPECT_TRUE(sim->Frames(0x42).value(0).startsWith(QStringLiteral("42040102005A00460031")));
}

TEST_F(ProtocolTest, SerialPortReadsAndTimeouts)
{
    Start(Radio());
    // Nothing from a radio that says nothing: an empty read, 42.
    bool end = false;
    QString data = QStringLiteral("x");
    port.ReadBinary(100, QStringLiteral("AFAF"), end, data);
    EXPECT_EQ(LastError(), Err::NoResponse);
    EXPECT_TRUE(data.isEmpty());
    // Closing a port twice is no error.
    port.ClosePort();
    port.ClosePort();
    EXPECT_EQ(LastError(), 0);
    // A write on a closed port.
    port.WriteBinary(QByteArray(1, 'x'));
    EXPECT_EQ(LastError(), Err::PortInUse);
    EXPECT_EQ(MakeWord(0x34, 0x12), 0x1234);
    EXPECT_EQ(MakeWord(0x00, 0xFF), -256);
    EXPECT_EQ(MakeLong(-1, 0), 65535);
}

// The automation object of the staged trunked program as a test tool meets
// it: a session bus of the test's own whose services folder is the program
// folder (so the bus starts the program for the first call), gdbus as the
// client, and the simulator program as the trunked radio on a
// pseudo-terminal mapped to COM1.
#include "RalunTestSupport.h"

#include "common/Application.h"
#include "common/AutomationHost.h"
#include "common/RecordLines.h"
#include "common/StaticData.h"
#include "common/WorkingDatabase.h"
#include "platform/Dao.h"
#include "platform/System.h"
#include "platform/Registry.h"
#include "platform/Wait.h"
#include "testing/AutomationClient.h"
#include "testing/PrivateBus.h"
#include "testing/QelDamage.h"
#include "testing/SimulatorProcess.h"
#include "testing/TestEnv.h"
#include "testing/SimulatedRadio.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <utility>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

const QString kProgramDir = QStringLiteral(RALUN_PROGRAM_DIR);
const QString kSimulator = QStringLiteral(RADIOSIM_PROGRAM);
const QString kBusName = QStringLiteral("KV4700Trunked.RalunTestAutomation");
const QString kObject = QStringLiteral("/RalunTestAutomation");
const QString kInterface = QStringLiteral("KV4700Trunked._RalunTestAutomation");
constexpr int kBoundMs = kvtest::kProcessBoundMs;
const QString kPartWay = QStringLiteral(
    "The radio did not accept all of the data. It may hold part of the new data: read the radio or program it again.");

// The simulator program as the trunked radio, seeded from a data file.
class Radio : public kvtest::SimulatorProcess {
public:
    explicit Radio(const QString& seed = kProgramDir + QStringLiteral("/Default.v47t"))
        : SimulatorProcess(kSimulator, {QStringLiteral("--trunked"), QStringLiteral("--model"), QStringLiteral("KV4740")},
                           {seed})
    {
    }
};

class TrunkedAutomationClient : public raluntest::RalunTest, protected kvtest::AutomationTool {
protected:
    TrunkedAutomationClient()
        : AutomationTool({QStringLiteral("KV4700Trunked"), QStringLiteral("RalunTestAutomation"),
                          QStringLiteral("_RalunTestAutomation")},
                         QStringLiteral("trunked-automation-tool"))
    {
    }
    void SetUp() override
    {
        RalunTest::SetUp();
        startSession(kProgramDir);
        dir = kvtest::FreshDir(QStringLiteral("client"));
    }
    // The test tool's own connection: a client that stays on the bus for the
    // whole session; gdbus calls come and go beside it. Its first call
    // starts the program.
    int hold() { return holdWith(dir + QStringLiteral("/scratch.v47t")); }
    void TearDown() override
    {
        endSession();
        RalunTest::TearDown();
    }
    // A radio whose firmware speaks the record format the program writes
    // (its item 0 carries the firmware version where a data file has the
    // format version), mapped to COM1.
    void startCurrentRadio(Radio& radio)
    {
        QString error;
        ASSERT_TRUE(radio.Start({QStringLiteral("--identity"), QStringLiteral("32"), QStringLiteral("--firmware"),
                                 QStringLiteral("0205000000")},
                                &error))
            << error.toStdString();
        mapRadio(radio);
    }
    QString path(const char* name) const { return dir + QLatin1Char('/') + QLatin1String(name); }
    // The shipped default file, and its records after the header (one
    // network's worth: a file of two networks repeats them after "~~~").
    static std::pair<QByteArray, QByteArray> shippedFile()
    {
        const QByteArray text = kvtest::ReadFile(kProgramDir + QStringLiteral("/Default.v47t"));
        return {text, text.mid(text.indexOf("---\r\n") + 5)};
    }

    QString dir;
};

TEST_F(TrunkedAutomationClient, FilesOfSeveralNetworksLoadAndSaveWhole)
{
    EXPECT_EQ(bus.BusCall(QStringLiteral("NameHasOwner"), {kBusName}), QStringLiteral("(false,)"));
    ASSERT_EQ(hold(), 0);
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);

    // The members in their order with their dispatch ids.
    const QString xml = bus.Gdbus({QStringLiteral("introspect"), QStringLiteral("--session"), QStringLiteral("-d"),
                                   kBusName, QStringLiteral("-o"), kObject, QStringLiteral("--xml")});
    qsizetype at = 0;
    for (const char* member : {"ErrorCode", "0x68030000", "Read", "0x60030001", "Program", "0x60030002", "LoadFile",
                               "strFileName", "0x60030003", "SaveFile", "0x60030004", "Release"}) {
        const qsizetype next = xml.indexOf(QLatin1String(member), at);
        EXPECT_GT(next, at) << member << "\n" << xml.toStdString();
        at = next > 0 ? next : at;
    }

    bool ok = false;
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("missing.v47t"))}, &ok), QStringLiteral("(5,)"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(errorCode(), QStringLiteral("(<'File does not exist'>,)"));

    // A file of two networks, loaded and saved: both networks in the file.
    const auto [text, records] = shippedFile();
    ASSERT_TRUE(kvtest::WriteFile(path("two.v47t"), text + "~~~\r\n" + records));
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("saved.v47t"))}), QStringLiteral("(0,)"));
    const QByteArray saved = kvtest::ReadFile(path("saved.v47t"));
    EXPECT_EQ(saved.count("~~~"), 1) << saved.toStdString();
    EXPECT_EQ(saved.mid(saved.indexOf("---\r\n")), text.mid(text.indexOf("---\r\n")) + "~~~\r\n" + records);

    // A file that is no data file: 1, the two networks loaded before stay.
    ASSERT_TRUE(kvtest::WriteFile(path("junk.v47t"), "not a data file\r\n"));
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("junk.v47t"))}), QStringLiteral("(1,)"));
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(kvtest::ReadFile(path("after.v47t")).count("~~~"), 1);

    // Release ends the program without a question.
    EXPECT_EQ(call(QStringLiteral("Release")), QStringLiteral("()"));
    EXPECT_TRUE(plat::WaitUntil([&] { return !kvtest::ProcessAlive(pid); }, kBoundMs, false))
        << "the program outlived its release";
}

TEST_F(TrunkedAutomationClient, ProgramAndReadTheSimulatedRadio)
{
    // A radio whose firmware speaks the record format the program writes
    // (its item 0 carries the firmware version where a data file has the
    // format version): an image the reader refuses fails the read.
    Radio radio;
    ASSERT_NO_FATAL_FAILURE(startCurrentRadio(radio));
    // A short idle time: the program ends soon after its last client left.
    ASSERT_TRUE(app::AppSaveUserSetting(app::AppGetAppType(), app::AutomationHost::IdleSettingName(),
                                        QStringLiteral("1")));
    ASSERT_EQ(hold(), 0);
    // The radio holds the default data's network: read and saved, it gives
    // the default data file's records.
    EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(0,)")) << errorCode().toStdString();
    EXPECT_TRUE(radio.Commands().contains(QStringLiteral("r00")));
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("read.v47t"))}), QStringLiteral("(0,)"));
    const QByteArray defaults = kvtest::ReadFile(kProgramDir + QStringLiteral("/Default.v47t"));
    const QByteArray read = kvtest::ReadFile(path("read.v47t"));
    // After item 0, the radio's own identity, the first line of the records.
    const auto afterItem0 = [](const QByteArray& file) {
        return file.mid(file.indexOf("\r\n", file.indexOf("---\r\n") + 5));
    };
    EXPECT_EQ(afterItem0(read), afterItem0(defaults));
    EXPECT_EQ(call(QStringLiteral("Program")), QStringLiteral("(0,)"));
    EXPECT_TRUE(radio.Commands().contains(QStringLiteral("b")));

    // The tool leaving the bus ends the program after the idle time.
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);
    leave();
    EXPECT_TRUE(plat::WaitUntil([&] { return !kvtest::ProcessAlive(pid); }, kBoundMs, false))
        << "the program outlived its last client";
}

// A record line of a data file with its checksum (the byte that makes the
// line's bytes add up to a multiple of 256).
QByteArray withChecksum(const QByteArray& hex)
{
    int sum = 0;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        sum += hex.mid(i, 2).toInt(nullptr, 16);
    return hex + QByteArray::number((256 - sum % 256) % 256, 16).rightJustified(2, '0').toUpper();
}

TEST_F(TrunkedAutomationClient, ProgramSendsDataThatFailACrossPageRuleAsTheyStand)
{
    // The default data with function key 1's short press (byte 2 of item
    // 26) set to Monitor (5), while access to conventional channels is off:
    // the frame's Save and Program refuse them, the automation programs them.
    QByteArray text = kvtest::ReadFile(kProgramDir + QStringLiteral("/Default.v47t"));
    const QByteArray keys = "1A000E0000000000000000000000000000D8";
    ASSERT_TRUE(text.contains(keys));
    text.replace(keys, withChecksum("1A000E0000050000000000000000000000"));
    ASSERT_TRUE(kvtest::WriteFile(path("monitor.v47t"), text));
    Radio radio;
    ASSERT_NO_FATAL_FAILURE(startCurrentRadio(radio));
    ASSERT_EQ(hold(), 0);
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("monitor.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("saved.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_TRUE(kvtest::ReadFile(path("saved.v47t")).contains(withChecksum("1A000E0000050000000000000000000000")))
        << "the file did not load as written";
    EXPECT_EQ(call(QStringLiteral("Program")), QStringLiteral("(0,)")) << errorCode().toStdString();
    EXPECT_TRUE(radio.Commands().contains(QStringLiteral("b")));
}

TEST_F(TrunkedAutomationClient, OneGdbusCallPerConnectionKeepsTheLoadedData)
{
    // Each call is a gdbus of its own; the first starts the program, which
    // keeps the two networks it loaded for the next (a program that starts
    // afresh holds one).
    const auto [text, records] = shippedFile();
    ASSERT_TRUE(kvtest::WriteFile(path("two.v47t"), text + "~~~\r\n" + records));
    const auto gdbus = [&](const QString& member, const QString& file) {
        return bus.Gdbus({QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--timeout=600"),
                          QStringLiteral("-d"), kBusName, QStringLiteral("-o"), kObject, QStringLiteral("-m"),
                          kInterface + QLatin1Char('.') + member, file});
    };
    EXPECT_EQ(gdbus(QStringLiteral("LoadFile"), path("two.v47t")), QStringLiteral("(0,)"));
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(gdbus(QStringLiteral("SaveFile"), path("saved.v47t")), QStringLiteral("(0,)"));
    EXPECT_EQ(bus.OwnerPid(kBusName), pid) << "another program served the save";
    const QByteArray saved = kvtest::ReadFile(path("saved.v47t"));
    EXPECT_EQ(saved.mid(saved.indexOf("---\r\n")), text.mid(text.indexOf("---\r\n")) + "~~~\r\n" + records);
}

// Eight letters of line noise before a record, from the simulator program:
// the read fails with the radio's complaint about a record, and the two
// networks loaded before it save as they were loaded.
TEST_F(TrunkedAutomationClient, NoiseBeforeARecordFailsTheReadAndKeepsTheData)
{
    const auto [text, records] = shippedFile();
    ASSERT_TRUE(kvtest::WriteFile(path("two.v47t"), text + "~~~\r\n" + records));
    Radio radio;
    QString error;
    ASSERT_TRUE(radio.Start({QStringLiteral("--identity"), QStringLiteral("32"), QStringLiteral("--firmware"),
                             QStringLiteral("0205000000"), QStringLiteral("--noise"), QStringLiteral("8:r11")},
                            &error))
        << error.toStdString();
    mapRadio(radio);
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.v47t"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("before.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(99,)"));
    EXPECT_EQ(errorCode(), QStringLiteral("(<'{C02} Record Corrupted.'>,)"));
    EXPECT_TRUE(radio.Commands().contains(QStringLiteral("r11")));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(kvtest::ReadFile(path("after.v47t")), kvtest::ReadFile(path("before.v47t")));
}

// A read whose item list or items do not come whole fails with its text, a
// programming run refused in network 2 after network 1 was taken fails with
// the radio's reply; the data loaded stay, and the healthy radio is read.
TEST_F(TrunkedAutomationClient, RunsOfItemsThatDoNotComeWholeOrAreRefusedPartWayGive99AndTheDataStay)
{
    const auto [text, records] = shippedFile();
    ASSERT_TRUE(kvtest::WriteFile(path("two.v47t"), text + "~~~\r\n" + records));
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.v47t"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("before.v47t"))}), QStringLiteral("(0,)"));
    const struct {
        const char* member;
        QStringList options;
        QString errorCode;
    } cases[] = {
        {"Read", {QStringLiteral("--replace"), QStringLiteral("ERROR:l")}, QStringLiteral("(<'{C02} Record Corrupted.'>,)")},
        {"Read", {QStringLiteral("--prompt-only"), QStringLiteral("l")},
         QStringLiteral("(<'The radio holds no configuration to read. Program the radio first.'>,)")},
        {"Read", {QStringLiteral("--prompt-only"), QStringLiteral("r11")}, QStringLiteral("(<'Error reading Item 11.'>,)")},
        {"Read", {QStringLiteral("--random-noise"), QStringLiteral("64:#")},
         QStringLiteral("(<'{C02} Record Corrupted.'>,)")},
        // Network 1 was taken: the client is told that the radio may hold
        // part of the new data, and why.
        {"Program", {QStringLiteral("--error"), QStringLiteral("C03:e:2")},
         QStringLiteral("(<'") + kPartWay + QStringLiteral("\\n{C03} Record Not Accepted.'>,)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        Radio radio;
        QString error;
        ASSERT_TRUE(radio.Start(QStringList{QStringLiteral("--identity"), QStringLiteral("32"),
                                            QStringLiteral("--firmware"), QStringLiteral("0205000000")} +
                                    c.options,
                                &error))
            << error.toStdString();
        mapRadio(radio);
        EXPECT_EQ(call(QString::fromLatin1(c.member)), QStringLiteral("(99,)"));
        EXPECT_EQ(errorCode(), c.errorCode);
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(kvtest::ReadFile(path("after.v47t")), kvtest::ReadFile(path("before.v47t")));
    }
    Radio healthy;
    ASSERT_NO_FATAL_FAILURE(startCurrentRadio(healthy));
    EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(0,)")) << errorCode().toStdString();
}

// One session as a test tool meets it: a read of a radio whose line or
// replies fail, a load of another program's file or of one the working
// database cannot store, a save and page closes over a small file-size
// limit. Each is refused with its message; after each the next call answers
// as before, a save writes the two networks held, the earlier file stays
// as it was, and at the end a read of the healthy radio gives its memory.
TEST_F(TrunkedAutomationClient, ASessionOfRefusedCallsLeavesTheProgramAsItWas)
{
    const QString defaults = kProgramDir + QStringLiteral("/Default.v47t");
    const QByteArray text = kvtest::ReadFile(defaults);
    const QByteArray records = text.mid(text.indexOf("---\r\n") + 5);
    ASSERT_TRUE(kvtest::WriteFile(path("two.v47t"), text + "~~~\r\n" + records));
    ASSERT_TRUE(kvtest::WriteFile(path("conventional.v47t"), raluntest::ConventionalIdentityFile(text)));
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.v47t"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("earlier.v47t"))}), QStringLiteral("(0,)"));
    const QByteArray earlier = kvtest::ReadFile(path("earlier.v47t"));
    const auto body = [](const QByteArray& file) { return file.mid(file.indexOf("---\r\n")); };
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);
    rlimit unlimited{};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, nullptr, &unlimited), 0);

    const struct {
        const char* member;
        QStringList arguments;
        QStringList radioFaults; // a radio with these faults on COM1 first (none: no radio started)
        rlim_t fileSizeLimit;    // 0: none
        const char* reply;
        const char* errorCode;
    } steps[] = {
        {"Read", {}, {QStringLiteral("--replace"), QStringLiteral("ERROR:l")}, 0, "(99,)", "{C02} Record Corrupted."},
        {"LoadFile", {kvtest::GdbusText(path("conventional.v47t"))}, {}, 0, "(1,)",
         "This application can only configure Trunked radios."},
        {"Read", {}, {QStringLiteral("--prompt-only"), QStringLiteral("r11")}, 0, "(99,)", "Error reading Item 11."},
        {"SaveFile", {kvtest::GdbusText(path("earlier.v47t"))}, {}, 1024, "(1,)", "Cannot Save data to File"},
        {"Read", {}, {QStringLiteral("--random-noise"), QStringLiteral("64:#")}, 0, "(99,)", "{C02} Record Corrupted."},
        {"LoadFile", {kvtest::GdbusText(defaults)}, {}, 1024, "(1,)",
         "Error: 3146 disk I/O error [Specification - SaveData]"},
        {"Program", {}, {QStringLiteral("--error"), QStringLiteral("C03:e:2")}, 0, "(99,)",
         "The radio did not accept all of the data. It may hold part of the new data: read the radio or program it "
         "again.\\n{C03} Record Not Accepted."},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.member) + " " + step.radioFaults.join(' ').toStdString());
        std::unique_ptr<Radio> radio;
        if (!step.radioFaults.isEmpty()) {
            radio = std::make_unique<Radio>();
            QString error;
            ASSERT_TRUE(radio->Start(QStringList{QStringLiteral("--identity"), QStringLiteral("32"),
                                                 QStringLiteral("--firmware"), QStringLiteral("0205000000")} +
                                         step.radioFaults,
                                     &error))
                << error.toStdString();
            mapRadio(*radio);
        }
        if (step.fileSizeLimit != 0) {
            rlimit small = unlimited;
            small.rlim_cur = step.fileSizeLimit;
            ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &small, nullptr), 0);
        }
        const QString reply = call(QString::fromLatin1(step.member), step.arguments);
        const QString code = errorCode();
        ::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &unlimited, nullptr);
        EXPECT_EQ(reply, QLatin1String(step.reply));
        EXPECT_EQ(code, QStringLiteral("(<'") + QLatin1String(step.errorCode) + QStringLiteral("'>,)"));
        // The next calls answer as before, with the data held before.
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("missing.v47t"))}), QStringLiteral("(5,)"));
        EXPECT_EQ(errorCode(), QStringLiteral("(<'File does not exist'>,)"));
        EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(errorCode(), QStringLiteral("(<'None'>,)"));
        EXPECT_EQ(body(kvtest::ReadFile(path("after.v47t"))), body(earlier));
        EXPECT_EQ(kvtest::ReadFile(path("earlier.v47t")), earlier);
        EXPECT_TRUE(kvtest::ProcessAlive(pid));
    }
    // The healthy radio holds the default data's network: read, it gives
    // the default file's records after the radio's own identity.
    Radio healthy;
    ASSERT_NO_FATAL_FAILURE(startCurrentRadio(healthy));
    EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(0,)")) << errorCode().toStdString();
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("read.v47t"))}), QStringLiteral("(0,)"));
    const auto afterItem0 = [](const QByteArray& file) {
        return file.mid(file.indexOf("\r\n", file.indexOf("---\r\n") + 5));
    };
    EXPECT_EQ(afterItem0(kvtest::ReadFile(path("read.v47t"))), afterItem0(text));
    EXPECT_EQ(bus.OwnerPid(kBusName), pid);
}

TEST_F(TrunkedAutomationClient, ASilentRadioGives99WithTheLinksText)
{
    Radio radio;
    QString error;
    // The radio never answers: the program's time-outs run out at the tests' scale.
    bus.Stop();
    ASSERT_TRUE(bus.Start(kProgramDir, &error, kvtest::ScaledWaits())) << error.toStdString();
    ASSERT_TRUE(radio.Start({QStringLiteral("--silent")}, &error)) << error.toStdString();
    mapRadio(radio);
    ASSERT_EQ(hold(), 0);
    EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(99,)"));
    EXPECT_EQ(errorCode(), QStringLiteral("(<'Radio not Responding'>,)"));
    EXPECT_EQ(call(QStringLiteral("Program")), QStringLiteral("(99,)"));
    EXPECT_EQ(errorCode(), QStringLiteral("(<'Radio not Responding'>,)"));
}

// A file cut short or with a damaged line is refused with the reason; the
// networks loaded before stay, and ErrorCode tells each call's own outcome.
TEST_F(TrunkedAutomationClient, CutOrDamagedFilesAreRefusedAndTheDataStay)
{
    ASSERT_EQ(hold(), 0);
    const auto [text, records] = shippedFile();
    ASSERT_TRUE(kvtest::WriteFile(path("two.v47t"), text + "~~~\r\n" + records));
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.v47t"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("before.v47t"))}), QStringLiteral("(0,)"));
    const QByteArray before = kvtest::ReadFile(path("before.v47t"));
    const auto body = [](const QByteArray& file) { return file.mid(file.indexOf("---\r\n")); };

    ASSERT_TRUE(kvtest::WriteFile(path("cut.v47t"), text.left(text.size() * 2 / 3)));
    QByteArray checksum = text;
    const qsizetype second = checksum.indexOf("\r\n01") + 2;
    ASSERT_GT(second, 2);
    const qsizetype end = checksum.indexOf("\r\n", second);
    checksum[end - 1] = checksum[end - 1] == '0' ? '1' : '0';
    ASSERT_TRUE(kvtest::WriteFile(path("checksum.v47t"), checksum));
    ASSERT_TRUE(kvtest::WriteFile(path("junk.v47t"), "not a data file\r\n"));
    // The record lines in reverse order: an item's lines no longer count
    // 00, 01, ...
    QList<QByteArray> lines = records.trimmed().split('\n');
    std::reverse(lines.begin(), lines.end());
    ASSERT_TRUE(kvtest::WriteFile(path("reversed.v47t"), text.left(text.indexOf("---\r\n") + 5) + lines.join('\n') + "\n"));
    // The header and the identity item alone.
    ASSERT_TRUE(kvtest::WriteFile(path("identity.v47t"), text.left(text.indexOf("\r\n", text.indexOf("---\r\n") + 5) + 2)));
    // Another program's files, under their own names and renamed.
    for (const char* name : {"conventional.v47p", "conventional.v47t"})
        ASSERT_TRUE(kvtest::WriteFile(path(name), raluntest::ConventionalIdentityFile(text)));
    for (const char* name : {"calibration.v47c", "calibration.v47t"})
        ASSERT_TRUE(kvtest::WriteFile(path(name), raluntest::CalibrationFile(text)));
    const struct {
        const char* name;
        const char* reason;
        bool named = true; // the text names the file
    } cases[] = {
        {"cut.v47t", "is no valid record line"},
        {"checksum.v47t", "is no valid record line"},
        {"junk.v47t", "is no valid record line"},
        {"reversed.v47t", "is no valid record line"},
        {"identity.v47t", "holds no records of a configuration"},
        {"conventional.v47p", "This application can only configure Trunked radios.", false},
        {"conventional.v47t", "This application can only configure Trunked radios.", false},
        {"calibration.v47c", "is a calibration data file, not a configuration of this program."},
        {"calibration.v47t", "is a calibration data file, not a configuration of this program."},
    };
    for (const auto& c : cases) {
        const char* name = c.name;
        SCOPED_TRACE(name);
        // The failure before is not this call's.
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("missing.v47t"))}), QStringLiteral("(5,)"));
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path(name))}), QStringLiteral("(1,)"));
        const QString code = errorCode();
        EXPECT_TRUE((!c.named || code.contains(path(name))) && code.contains(QLatin1String(c.reason)))
            << code.toStdString();
        EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(body(kvtest::ReadFile(path("after.v47t"))), body(before));
    }
    // A successful save after a failed one says so.
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("none/x.v47t"))}), QStringLiteral("(1,)"));
    EXPECT_EQ(errorCode(), QStringLiteral("(<'Cannot Save data to File'>,)"));
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(errorCode(), QStringLiteral("(<'None'>,)"));
}

// A QEL file holding items the trunked layout does not define loads, the
// items passed over; one without a header whose lines are all record lines
// loads from its first line; bytes that are no record line are refused
// with the line, and the data held stay.
TEST_F(TrunkedAutomationClient, AQelFilesItemsTheLayoutDoesNotDefineArePassedOver)
{
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("own.qps"))}), QStringLiteral("(0,)"));
    const QByteArray own = kvtest::ReadFile(path("own.qps"));
    const QByteArray records = own.mid(own.indexOf("---\r\n") + 5);
    ASSERT_FALSE(records.isEmpty());
    // Items 3 and 76 (no layout), with a checksum as the writer gives it.
    ASSERT_TRUE(kvtest::WriteFile(path("extra.qps"), own + "030004313233342F\r\n4C00020000B2\r\n"));
    ASSERT_TRUE(kvtest::WriteFile(path("headerless.qps"), records));
    QFile::remove(app::AppLogPath());
    for (const char* name : {"extra.qps", "headerless.qps"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path(name))}), QStringLiteral("(0,)"));
        EXPECT_EQ(errorCode(), QStringLiteral("(<'None'>,)"));
        // What the file carried that was not set is in the program's log.
        const QString log = QString::fromUtf8(kvtest::ReadFile(app::AppLogPath()));
        EXPECT_EQ(log.count(QStringLiteral("\tRalunTestAutomation: ") + path("extra.qps") +
                            QStringLiteral("\r\n")) == 1 &&
                      log.count(QStringLiteral("\tQEL Item 3\r\n\tQEL Item 76\r\n")) == 1,
                  true)
            << log.toStdString();
        EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("again.qps"))}), QStringLiteral("(0,)"));
        const QByteArray again = kvtest::ReadFile(path("again.qps"));
        EXPECT_EQ(again.mid(again.indexOf("---\r\n")), own.mid(own.indexOf("---\r\n")));
    }

    const char bytes[] = {'\x01', '\x7f', '\x80', '\xfe', '\xff', '\x00', 'g', '\x1a'};
    ASSERT_TRUE(kvtest::WriteFile(path("binary.qps"), own + QByteArray(bytes, sizeof bytes)));
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("binary.qps"))}), QStringLiteral("(1,)"));
    const QString code = errorCode();
    EXPECT_TRUE(code.contains(QStringLiteral("The data file ") + path("binary.qps") +
                              QStringLiteral(" is damaged: line ")) &&
                code.contains(QLatin1String("is no valid record line. Nothing was loaded.")))
        << code.toStdString();
}

// What is there but is no data file is named with the reason it is refused.
TEST_F(TrunkedAutomationClient, AFifoOrADeviceIsNamedWithItsReason)
{
    ASSERT_EQ(hold(), 0);
    const QString fifo = path("fifo.v47t");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& p : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(p)}), QStringLiteral("(5,)"));
        const QString code = errorCode();
        EXPECT_TRUE(code.contains(p) && code.contains(QLatin1String("is not a regular file"))) << code.toStdString();
    }
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(dir)}), QStringLiteral("(5,)"));
    EXPECT_TRUE(errorCode().contains(QLatin1String("is a folder, not a data file.")));
}

// A save that meets the file-size limit of the program's process fails with
// its text and keeps the earlier file; the program lives on.
TEST_F(TrunkedAutomationClient, ASaveOverTheFileSizeLimitFailsAndTheProgramLives)
{
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("saved.v47t"))}), QStringLiteral("(0,)"));
    const QByteArray earlier = kvtest::ReadFile(path("saved.v47t"));
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);
    // The limit set on the program from outside; its signal as the system
    // sends it.
    rlimit before{};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, nullptr, &before), 0);
    rlimit small = before;
    small.rlim_cur = 1024;
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &small, nullptr), 0);
    const QString reply = call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("saved.v47t"))});
    const QString code = errorCode();
    ::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &before, nullptr);
    EXPECT_EQ(reply, QStringLiteral("(1,)"));
    EXPECT_EQ(code, QStringLiteral("(<'Cannot Save data to File'>,)"));
    EXPECT_TRUE(kvtest::ProcessAlive(pid));
    EXPECT_EQ(kvtest::ReadFile(path("saved.v47t")), earlier);
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("saved.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(bus.OwnerPid(kBusName), pid);
}

// Under a file-size limit smaller than the working database the open page
// cannot store its values as it closes: each call that closes it fails
// with the page's message (never "None"), the program lives, and once the
// limit is lifted the same calls answer as before and a save writes the
// data held.
TEST_F(TrunkedAutomationClient, APageThatCannotStoreAsItClosesFailsTheCallWithItsMessage)
{
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("before.v47t"))}), QStringLiteral("(0,)"));
    const QByteArray before = kvtest::ReadFile(path("before.v47t"));
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);
    rlimit unlimited{};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, nullptr, &unlimited), 0);
    rlimit small = unlimited;
    small.rlim_cur = 1024;
    const QString defaults = kProgramDir + QStringLiteral("/Default.v47t");
    const struct {
        const char* method;
        QStringList arguments;
    } calls[] = {
        {"LoadFile", {kvtest::GdbusText(defaults)}},
        {"Read", {}},
        {"Program", {}},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.method);
        ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &small, nullptr), 0);
        const QString reply = call(QString::fromLatin1(c.method), c.arguments);
        const QString code = errorCode();
        ::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &unlimited, nullptr);
        EXPECT_EQ(reply, QStringLiteral("(1,)"));
        EXPECT_NE(code, QStringLiteral("(<'None'>,)"));
        EXPECT_EQ(code, QStringLiteral("(<'Error: 3146 disk I/O error [Specification - SaveData]'>,)"));
        EXPECT_TRUE(kvtest::ProcessAlive(pid));
        EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(errorCode(), QStringLiteral("(<'None'>,)"));
        EXPECT_EQ(kvtest::ReadFile(path("after.v47t")).mid(before.indexOf("---")), before.mid(before.indexOf("---")));
    }
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(defaults)}), QStringLiteral("(0,)"));
    EXPECT_EQ(bus.OwnerPid(kBusName), pid);
}

// Under a file-size limit that every file of a load fits (260 KiB), loads
// and saves in turn keep working however many there are: the working
// database's journal does not grow with each of them up to the limit.
TEST_F(TrunkedAutomationClient, LoadsAndSavesInTurnUnderAFileSizeLimitKeepWorking)
{
    ASSERT_EQ(hold(), 0);
    const QByteArray text = kvtest::ReadFile(kProgramDir + QStringLiteral("/Default.v47t"));
    const QByteArray records = text.mid(text.indexOf("---\r\n") + 5);
    QStringList files;
    for (int networks : {4, 3, 2}) {
        QByteArray file = text;
        for (int n = 1; n < networks; ++n)
            file += "~~~\r\n" + records;
        files << path(QByteArray::number(networks).append(".v47t").constData());
        ASSERT_TRUE(kvtest::WriteFile(files.last(), file));
    }
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);
    rlimit unlimited{};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, nullptr, &unlimited), 0);
    rlimit small = unlimited;
    small.rlim_cur = 260 * 1024;
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &small, nullptr), 0);
    const auto body = [](const QByteArray& file) { return file.mid(file.indexOf("---\r\n")); };
    for (int round = 0; round < 9; ++round) {
        const QString& file = files[round % files.size()];
        SCOPED_TRACE(std::to_string(round) + " " + file.toStdString());
        ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(file)}), QStringLiteral("(0,)")) << errorCode().toStdString();
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("saved.v47t"))}), QStringLiteral("(0,)"))
            << errorCode().toStdString();
        EXPECT_EQ(body(kvtest::ReadFile(path("saved.v47t"))), body(kvtest::ReadFile(file)));
    }
    ::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &unlimited, nullptr);
    EXPECT_EQ(bus.OwnerPid(kBusName), pid);
}

// Under a file-size limit of 250 to 255 blocks of 512 bytes (ulimit -f of a
// POSIX shell), about the shipped working database's size, the program
// started under the first of them loads a file of one network, then one of
// three networks, the one network and the three again: a load of three
// networks, which the database file cannot hold, is undone whole with its
// one message naming the limit, the one network held before kept; the
// next save writes it, and the next load and save work.
TEST_F(TrunkedAutomationClient, ALoadPastTheFileSizeLimitIsUndoneAndTheNextLoadAndSaveWork)
{
    const auto [text, records] = shippedFile();
    ASSERT_TRUE(kvtest::WriteFile(path("three.v47t"), text + "~~~\r\n" + records + "~~~\r\n" + records));
    ASSERT_TRUE(kvtest::WriteFile(path("one.v47t"), text));
    const auto body = [](const QByteArray& file) { return file.mid(file.indexOf("---\r\n")); };
    const qint64 daemon = bus.DaemonPid();
    ASSERT_GT(daemon, 0);
    rlimit unlimited{};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(daemon), RLIMIT_FSIZE, nullptr, &unlimited), 0);
    const auto limited = [&](qint64 pid, rlim_t blocks) {
        rlimit small = unlimited;
        small.rlim_cur = blocks * 512;
        return ::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &small, nullptr) == 0;
    };
    // The working database as the program folder ships it (an earlier
    // session's may have grown).
    const QString working = plat::UserDataFolder(QStringLiteral("KV4700Ralun")) + QStringLiteral("/TRK.xdb");
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(working + QLatin1String(suffix));
    ASSERT_TRUE(limited(daemon, 250));
    const int held = hold();
    ::prlimit(static_cast<pid_t>(daemon), RLIMIT_FSIZE, &unlimited, nullptr);
    ASSERT_EQ(held, 0) << errorCode().toStdString();
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);
    const QString refused = QStringLiteral("(<'The file ") + path("three.v47t") +
                            QStringLiteral(" could not be loaded: the working database could not store it (the "
                                           "file-size limit is reached). The configuration held before is kept.'>,)");
    for (rlim_t blocks = 250; blocks <= 255; ++blocks) {
        SCOPED_TRACE(std::to_string(blocks) + " blocks");
        ASSERT_TRUE(limited(pid, blocks));
        const struct {
            const char* file;
            bool loads;
        } steps[] = {{"one.v47t", true}, {"three.v47t", false}, {"one.v47t", true}, {"three.v47t", false}};
        for (const auto& step : steps) {
            SCOPED_TRACE(step.file);
            const QString reply = call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path(step.file))});
            const QString code = errorCode();
            EXPECT_EQ(reply, step.loads ? QStringLiteral("(0,)") : QStringLiteral("(1,)"));
            EXPECT_EQ(code, step.loads ? QStringLiteral("(<'None'>,)") : refused);
            EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("saved.v47t"))}), QStringLiteral("(0,)"))
                << errorCode().toStdString();
            EXPECT_EQ(body(kvtest::ReadFile(path("saved.v47t"))), body(text));
        }
    }
    // Without the limit the three networks load and save whole.
    ::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &unlimited, nullptr);
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("three.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("saved.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(body(kvtest::ReadFile(path("saved.v47t"))), body(kvtest::ReadFile(path("three.v47t"))));
    EXPECT_EQ(bus.OwnerPid(kBusName), pid);
}

// A working database that refuses the writes of the default data at the
// start (a trigger put on the working copy before the program starts stands
// for a full disk) ends each start with one entry naming it and the reason;
// once it takes writes again the next call starts the program and it works.
TEST_F(TrunkedAutomationClient, AStartWhoseWorkingDatabaseCannotStoreTheDefaultsSaysSoOnceAndEnds)
{
    // The log holds this start's lines alone, whatever ran before.
    QFile::remove(app::AppLogPath());
    const QString working = plat::UserDataFolder(QStringLiteral("KV4700Ralun")) + QStringLiteral("/TRK.xdb");
    ASSERT_NE(app::UpdateWorkingDatabase(kProgramDir + QStringLiteral("/TRK.xdb"), working, app::DatabasePassword()),
              app::WorkingCopyOutcome::NoSchema);
    const auto trigger = [&](const char* sql) {
        const auto db = plat::dao::Database::Open(working, app::DatabasePassword());
        db->Execute(QString::fromLatin1(sql));
        db->Close();
    };
    trigger("CREATE TRIGGER Full BEFORE INSERT ON NonGridData "
            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    bool ok = true;
    call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("scratch.v47t"))}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(QFileInfo::exists(path("scratch.v47t")));
    EXPECT_EQ(bus.BusCall(QStringLiteral("NameHasOwner"), {kBusName}), QStringLiteral("(false,)"));
    trigger("DROP TRIGGER Full");
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("scratch.v47t"))}), QStringLiteral("(0,)"));
    const QByteArray defaults = kvtest::ReadFile(kProgramDir + QStringLiteral("/Default.v47t"));
    const QByteArray saved = kvtest::ReadFile(path("scratch.v47t"));
    EXPECT_EQ(saved.mid(saved.indexOf("---\r\n")), defaults.mid(defaults.indexOf("---\r\n")));
    const QString log = QString::fromUtf8(kvtest::ReadFile(app::AppLogPath()));
    const QString message = QStringLiteral("The working database ") + working +
                            QStringLiteral(" cannot store the default data (database or disk is full). The program "
                                           "cannot start: make room on the disk and start it again.");
    EXPECT_GE(log.count(message), 1) << log.toStdString();
    EXPECT_EQ(log.count(QLatin1Char('\t')), log.count(message)) << log.toStdString();
}

// QEL files the import refuses, each with its message: an item given twice
// in a row, channel blocks whose frequencies no page accepts (a save could
// not write them). A file in lower case imports as the same file in upper
// case. After a refusal the next calls answer as before.
TEST_F(TrunkedAutomationClient, AQelFileThatCannotBeSavedOrRepeatsAnItemIsRefused)
{
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("own.qps"))}), QStringLiteral("(0,)"));
    const QByteArray own = kvtest::ReadFile(path("own.qps"));
    QList<QByteArray> lines = own.split('\n');
    const qsizetype blocks = std::find_if(lines.cbegin(), lines.cend(),
                                          [](const QByteArray& l) { return l.startsWith("2A00"); }) -
                             lines.cbegin();
    ASSERT_LT(blocks, lines.size());
    QList<QByteArray> twice = lines;
    twice.insert(blocks + 1, lines[blocks]);
    ASSERT_TRUE(kvtest::WriteFile(path("twice.qps"), twice.join('\n')));
    // Every data byte of the channel blocks FF, and every one 00 (no
    // frequency at all), the checksums made again.
    const auto blocksFilled = [&lines](char fill) {
        QList<QByteArray> filled = lines;
        for (QByteArray& l : filled) {
            if (!l.startsWith("2A"))
                continue;
            const QByteArray head = l.left(6);
            const int length = head.mid(4, 2).toInt(nullptr, 16);
            const QByteArray bytes = QByteArray::fromHex(head) + QByteArray(length, fill);
            l = bytes.toHex().toUpper() + QByteArray(1, char(app::RecordChecksum(bytes))).toHex().toUpper() + "\r";
        }
        return filled.join('\n');
    };
    ASSERT_TRUE(kvtest::WriteFile(path("ff.qps"), blocksFilled('\xff')));
    ASSERT_TRUE(kvtest::WriteFile(path("zero.qps"), blocksFilled('\0')));
    // The one block without the mark that it runs to the highest channel.
    QList<QByteArray> open = lines;
    for (QByteArray& l : open) {
        if (!l.startsWith("2A00"))
            continue;
        QByteArray bytes = QByteArray::fromHex(l.trimmed().chopped(2));
        ASSERT_EQ(bytes.size(), 3 + 17);
        ASSERT_TRUE(bytes[3 + 8] & 0x04);
        bytes[3 + 8] = char(bytes[3 + 8] & ~0x04);
        l = bytes.toHex().toUpper() + QByteArray(1, char(app::RecordChecksum(bytes))).toHex().toUpper() + "\r";
    }
    ASSERT_TRUE(kvtest::WriteFile(path("open.qps"), open.join('\n')));
    ASSERT_TRUE(kvtest::WriteFile(path("lower.qps"), own.toLower()));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"twice.qps", "repeats an item that came before. Nothing was loaded."},
        {"ff.qps", "1638.39625 is not a valid frequency."},
        {"zero.qps", "0 is not a valid frequency."},
        {"open.qps", "The channel block starting at channel 1 has no stop channel."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path(c.name))}), QStringLiteral("(1,)"));
        const QString code = errorCode();
        EXPECT_TRUE(code.contains(QLatin1String(c.reason))) << code.toStdString();
        EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.qps"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("own.qps"))}), QStringLiteral("(0,)"));
    }
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("lower.qps"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("again.qps"))}), QStringLiteral("(0,)"));
    const QByteArray again = kvtest::ReadFile(path("again.qps"));
    EXPECT_EQ(again.mid(again.indexOf("---\r\n")), own.mid(own.indexOf("---\r\n")));
}

// A QEL file with a record line twice or missing (its counters out of
// their run), cut at a line end inside an item, or a file of networks whose
// last line is item 1's again (no network starts there) is refused with the
// damaged file's text as the data file is, and the data loaded before stay
// byte for byte.
TEST_F(TrunkedAutomationClient, AQelFileWithALineTwiceOrMissingOrCutOrAStrayLastLineIsRefusedAndTheDataStay)
{
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("own.qps"))}), QStringLiteral("(0,)"));
    const QByteArray own = kvtest::ReadFile(path("own.qps"));
    // Two networks of the same records, the second after "~~~".
    const QByteArray records = own.mid(own.indexOf("---\r\n") + 5);
    const QByteArray two = own + "~~~\r\n" + records;
    ASSERT_TRUE(kvtest::WriteFile(path("two.qmn"), two));
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.qmn"))}), QStringLiteral("(0,)"))
        << errorCode().toStdString();
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("before.v47t"))}), QStringLiteral("(0,)"));
    const qsizetype item1 = two.indexOf("\n0100") + 1;
    ASSERT_GT(item1, 0);
    const QByteArray item1Line = two.mid(item1, two.indexOf('\n', item1) + 1 - item1);
    const struct {
        const char* name;
        kvtest::DamagedQelFile file;
    } cases[] = {
        {"twice.qmn", kvtest::QelLineTwice(two, "20")},
        {"missing.qmn", kvtest::QelLineMissing(two)},
        {"cut.qmn", kvtest::QelCutAfterFirstLine(two)},
        {"stray.qmn",
         {two + item1Line, QStringLiteral("line %1 repeats an item that came before. Nothing was loaded.")
                               .arg(two.count('\n') + 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.bytes.isEmpty()) << two.toStdString();
        ASSERT_TRUE(kvtest::WriteFile(path(c.name), c.file.bytes));
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path(c.name))}), QStringLiteral("(1,)"));
        const QString code = errorCode();
        EXPECT_TRUE(code.contains(QStringLiteral("The data file ") + path(c.name) + QStringLiteral(" is damaged: ") +
                                  c.file.refusal))
            << code.toStdString();
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
        const QByteArray before = kvtest::ReadFile(path("before.v47t"));
        const QByteArray after = kvtest::ReadFile(path("after.v47t"));
        EXPECT_EQ(after.mid(after.indexOf("---\r\n")), before.mid(before.indexOf("---\r\n")));
    }
}

// A load whose writes the working database refuses (a trigger, put on the
// program's working copy from outside, stands for a full disk) fails with
// its text; the two networks held before stay, a save writes them, and the
// load goes through once the database takes its writes.
TEST_F(TrunkedAutomationClient, ALoadThatCannotBeStoredFailsAndKeepsTheNetworksHeld)
{
    ASSERT_EQ(hold(), 0);
    const QString defaults = kProgramDir + QStringLiteral("/Default.v47t");
    const QByteArray text = kvtest::ReadFile(defaults);
    const QByteArray records = text.mid(text.indexOf("---\r\n") + 5);
    ASSERT_TRUE(kvtest::WriteFile(path("two.v47t"), text + "~~~\r\n" + records));
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.v47t"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("before.v47t"))}), QStringLiteral("(0,)"));
    const auto body = [](const QByteArray& file) { return file.mid(file.indexOf("---\r\n")); };
    const QByteArray before = body(kvtest::ReadFile(path("before.v47t")));
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);

    const auto working =
        plat::dao::Database::Open(plat::UserDataFolder(QStringLiteral("KV4700Ralun")) + QStringLiteral("/TRK.xdb"),
                                  app::DatabasePassword());
    working->Execute(QStringLiteral("CREATE TRIGGER Full BEFORE DELETE ON NonGridData "
                                    "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    const QString reply = call(QStringLiteral("LoadFile"), {kvtest::GdbusText(defaults)});
    const QString code = errorCode();
    working->Execute(QStringLiteral("DROP TRIGGER Full"));
    working->Close();
    EXPECT_EQ(reply, QStringLiteral("(1,)"));
    EXPECT_EQ(code, QStringLiteral("(<'The file ") + defaults +
                        QStringLiteral(" could not be loaded: the working database could not store it (database or "
                                       "disk is full). The configuration held before is kept.'>,)"));
    EXPECT_TRUE(kvtest::ProcessAlive(pid));

    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(body(kvtest::ReadFile(path("after.v47t"))), before);
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(defaults)}), QStringLiteral("(0,)"));
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(body(kvtest::ReadFile(path("after.v47t"))), body(text));
    EXPECT_EQ(bus.OwnerPid(kBusName), pid);
}

} // namespace

// One record line of an item: its number, counter and data, and the
// checksum as the writer gives it.
QByteArray RecordLine(int item, int counter, const QByteArray& data)
{
    const QByteArray bytes = QByteArray(1, char(item)) + char(counter) + char(data.size()) + data;
    return bytes.toHex().toUpper() + QByteArray(1, char(app::RecordChecksum(bytes))).toHex().toUpper();
}

// The file's lines with every line of an item replaced by what make gives
// for it (an empty result drops the line).
QByteArray WithItemLines(const QByteArray& file, int item, const std::function<QByteArray(const QByteArray&)>& make)
{
    QList<QByteArray> lines = file.split('\n');
    const QByteArray prefix = QByteArray(1, char(item)).toHex().toUpper();
    QList<QByteArray> out;
    bool records = !file.startsWith("***");
    for (QByteArray& l : lines) {
        if (records && l.startsWith(prefix) && l.size() > 8) {
            const QByteArray made = make(l.trimmed());
            if (!made.isEmpty())
                out << made + "\r";
            continue;
        }
        if (l.startsWith("---"))
            records = true;
        out << l;
    }
    return out.join('\n');
}

// A load that the automation refuses, of whatever kind, leaves the data
// loaded before as they were: the next save writes the very bytes it wrote
// before the load.
TEST_F(TrunkedAutomationClient, ARefusedLoadKeepsTheDataLoadedBeforeByteForByte)
{
    const auto [text, records] = shippedFile();
    ASSERT_TRUE(kvtest::WriteFile(path("two.v47t"), text + "~~~\r\n" + records));
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.v47t"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("own.qps"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("before.v47t"))}), QStringLiteral("(0,)"));
    const QByteArray before = kvtest::ReadFile(path("before.v47t"));
    const QByteArray own = kvtest::ReadFile(path("own.qps"));

    ASSERT_TRUE(kvtest::WriteFile(path("header.v47t"), text.left(text.indexOf("---\r\n") + 5)));
    ASSERT_TRUE(kvtest::WriteFile(path("empty.v47t"), QByteArray()));
    ASSERT_TRUE(kvtest::WriteFile(path("cutheader.v47t"), text.left(text.indexOf("---\r\n") / 2)));
    // The channel blocks' data bytes all FF.
    ASSERT_TRUE(kvtest::WriteFile(path("ff.qps"), WithItemLines(own, 0x2A, [](const QByteArray& l) {
        const QByteArray head = QByteArray::fromHex(l.left(6));
        return RecordLine(0x2A, static_cast<uchar>(head[1]), QByteArray(static_cast<uchar>(head[2]), '\xff'));
    })));
    // A header of no known maker, and an empty one.
    for (const auto& [name, header] : {std::pair{"badheader.qps", QByteArray("qel-H26220211")},
                                       std::pair{"emptyheader.qps", QByteArray()}}) {
        const QByteArray made = header;
        ASSERT_TRUE(kvtest::WriteFile(path(name), WithItemLines(own, 0, [&made](const QByteArray& l) {
            return l.mid(2, 2) == "00" ? RecordLine(0, 0, made) : QByteArray();
        })));
    }
    // The conventional program's QEL file: its product type "1".
    ASSERT_TRUE(kvtest::WriteFile(path("conventional.qps"), WithItemLines(own, 0, [](const QByteArray& l) {
        if (l.mid(2, 2) != "00")
            return l;
        QByteArray bytes = QByteArray::fromHex(l.left(l.size() - 2));
        if (bytes.size() > 10 && bytes[3 + 7] == '2')
            bytes[3 + 7] = '1';
        return RecordLine(0, 0, bytes.mid(3));
    })));
    // The program's own data file under a QEL file's name.
    ASSERT_TRUE(kvtest::WriteFile(path("native.qmn"), text));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"header.v47t", "This file is invalid."},
        {"empty.v47t", ""},
        {"cutheader.v47t", ""},
        {"ff.qps", "1638.39625 is not a valid frequency."},
        {"badheader.qps", "Not a valid BEXA model data import file."},
        {"emptyheader.qps", ""},
        {"conventional.qps", "This application can only configure Trunked radios."},
        {"native.qmn", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path(c.name))}), QStringLiteral("(1,)"));
        const QString code = errorCode();
        EXPECT_TRUE(code.contains(QLatin1String(c.reason)) && code != QStringLiteral("(<'None'>,)")) << code.toStdString();
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(kvtest::ReadFile(path("after.v47t")), before);
    }
}

// A two-network radio whose reply to an item is not the item's whole reply
// (another item's record, a line repeated, two lines swapped, the last line
// left out, a line added): the item is asked again, and a read whose reply
// stays malformed gives 99 with its text, the three networks held before
// kept; one malformed reply, asked again, gives the radio's data.
TEST_F(TrunkedAutomationClient, MalformedItemRepliesAreAskedAgainAndThenFailTheReadWithTheDataKept)
{
    const auto [text, records] = shippedFile();
    ASSERT_TRUE(kvtest::WriteFile(path("two.v47t"), text + "~~~\r\n" + records));
    ASSERT_TRUE(kvtest::WriteFile(path("three.v47t"), text + "~~~\r\n" + records + "~~~\r\n" + records));
    ASSERT_EQ(hold(), 0);
    const QStringList current{QStringLiteral("--identity"), QStringLiteral("32"), QStringLiteral("--firmware"),
                              QStringLiteral("0205000000"), QStringLiteral("--networks-mask"), QStringLiteral("03")};
    // What the healthy radio reads as.
    QByteArray radioData;
    {
        Radio radio(path("two.v47t"));
        QString error;
        ASSERT_TRUE(radio.Start(current, &error)) << error.toStdString();
        mapRadio(radio);
        ASSERT_EQ(call(QStringLiteral("Read")), QStringLiteral("(0,)")) << errorCode().toStdString();
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("radio.v47t"))}), QStringLiteral("(0,)"));
        radioData = kvtest::ReadFile(path("radio.v47t"));
        ASSERT_EQ(radioData.count("~~~"), 1);
    }
    const struct {
        const char* option;
        const char* fault;
        const char* item;
    } cases[] = {
        {"--replace", "01000100FE:r2A", "2A"}, {"--replace", "01000100FE:r4F", "4F"},
        {"--replace", "01000100FE:r26", "26"}, {"--lines", "0,0..-1:r2A", "2A"},
        {"--lines", "0..-1,x:r2A", "2A"},      {"--lines", "1,0,2..-1:r20", "20"},
        {"--lines", "1,0,2..-1:r26", "26"},    {"--lines", "0,2..-1:r26", "26"},
        {"--lines", "0..-2:r20", "20"},        {"--lines", "0..-1,x:r20", "20"},
        {"--lines", "0,0..-1:r11", "11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.fault);
        const QString asked = QStringLiteral("r") + QLatin1String(c.item);
        // Every reply to the item malformed: 99, the data held kept.
        {
            ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("three.v47t"))}), QStringLiteral("(0,)"));
            ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("before.v47t"))}),
                      QStringLiteral("(0,)"));
            Radio radio(path("two.v47t"));
            QString error;
            ASSERT_TRUE(radio.Start(current + QStringList{QLatin1String(c.option), QLatin1String(c.fault)}, &error))
                << error.toStdString();
            mapRadio(radio);
            EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(99,)"));
            EXPECT_EQ(errorCode(), QStringLiteral("(<'Error reading Item %1.'>,)").arg(QLatin1String(c.item)));
            EXPECT_EQ(radio.Commands().count(asked), 2) << radio.Commands().join(' ').toStdString();
            EXPECT_EQ(kvtest::LastOf(radio.Commands()), QStringLiteral("^"));
            ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
            EXPECT_EQ(kvtest::ReadFile(path("after.v47t")), kvtest::ReadFile(path("before.v47t")));
        }
        // The first reply alone malformed: asked again, the radio's data.
        {
            Radio radio(path("two.v47t"));
            QString error;
            ASSERT_TRUE(radio.Start(current + QStringList{QLatin1String(c.option), QLatin1String(c.fault) +
                                                                                     QStringLiteral(":1")},
                                    &error))
                << error.toStdString();
            mapRadio(radio);
            EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(0,)")) << errorCode().toStdString();
            EXPECT_EQ(radio.Commands().count(asked), 3) << "asked again in network 1, once in network 2";
            ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("again.v47t"))}), QStringLiteral("(0,)"));
            EXPECT_EQ(kvtest::ReadFile(path("again.v47t")), radioData);
        }
    }
}

// A read whose radio answers the entry into programming mode with a
// corrupt database or a model configuration error has read nothing: it
// gives 99 with the reply's message, the radio is asked for nothing after
// the networks item, and the data held stay.
TEST_F(TrunkedAutomationClient, AReadRefusedAtTheEntryGives99AndKeepsTheData)
{
    const auto [text, records] = shippedFile();
    ASSERT_TRUE(kvtest::WriteFile(path("two.v47t"), text + "~~~\r\n" + records));
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.v47t"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("before.v47t"))}), QStringLiteral("(0,)"));
    const QByteArray before = kvtest::ReadFile(path("before.v47t"));
    for (const auto& [code, message] : {std::pair{"X32", "{X32} Database is Corrupted."},
                                        std::pair{"X31", "{X31} Model Configuration Error."}}) {
        SCOPED_TRACE(code);
        Radio radio;
        QString error;
        ASSERT_TRUE(radio.Start({QStringLiteral("--identity"), QStringLiteral("32"), QStringLiteral("--firmware"),
                                 QStringLiteral("0205000000"), QStringLiteral("--error"),
                                 QLatin1String(code) + QStringLiteral(":#")},
                                &error))
            << error.toStdString();
        mapRadio(radio);
        EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(99,)"));
        EXPECT_EQ(errorCode(), QStringLiteral("(<'") + QLatin1String(message) + QStringLiteral("'>,)"));
        EXPECT_EQ(radio.Commands(), (QStringList{"^", "#", "r00", "r40", "r3C", "^"}));
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(kvtest::ReadFile(path("after.v47t")), before);
    }
}

// Data files that hold only part of a configuration: more networks than
// any radio holds, or an item cut short, are refused and the data held
// stay; a file cut at a line end between items loads over the defaults,
// and ErrorCode names the items it lacked, which a save then writes.
TEST_F(TrunkedAutomationClient, DataFilesHoldingPartOfAConfigurationAreRefusedOrNamedInErrorCode)
{
    const QByteArray text = kvtest::ReadFile(kProgramDir + QStringLiteral("/Default.v47t"));
    const QByteArray header = text.left(text.indexOf("---\r\n") + 5);
    const QByteArray records = text.mid(header.size());
    ASSERT_TRUE(kvtest::WriteFile(path("two.v47t"), text + "~~~\r\n" + records));
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.v47t"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("before.v47t"))}), QStringLiteral("(0,)"));
    const QByteArray before = kvtest::ReadFile(path("before.v47t"));
    const auto loadKeepingTheData = [&](const QString& file) {
        const QString reply = call(QStringLiteral("LoadFile"), {kvtest::GdbusText(file)});
        const QString code = errorCode();
        EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(kvtest::ReadFile(path("after.v47t")), before);
        return reply + QLatin1Char(' ') + code;
    };

    QByteArray five = text;
    for (int n = 2; n <= 5; ++n)
        five += "~~~\r\n" + records;
    ASSERT_TRUE(kvtest::WriteFile(path("five.v47t"), five));
    EXPECT_EQ(loadKeepingTheData(path("five.v47t")),
              QStringLiteral("(1,) (<'The data file ") + path("five.v47t") +
                  QStringLiteral(" holds more than 4 networks, more than any radio holds. Nothing was loaded.'>,)"));

    // Two channel blocks (the second from channel 100) fill two lines of
    // item 42; without its second line the item stops inside a block.
    const qsizetype at = text.indexOf("\r\n2A00") + 2;
    ASSERT_GT(at, 2);
    const qsizetype end = text.indexOf("\r\n", at);
    const QByteArray block = QByteArray::fromHex(text.mid(at + 6, end - at - 8));
    ASSERT_EQ(block.size(), 19);
    QByteArray second = block;
    second[0] = 0;
    second[1] = 100;
    const QByteArray blocks = block + second;
    const QByteArray first = RecordLine(0x2A, 0, blocks.left(32)) + "\r\n";
    ASSERT_TRUE(kvtest::WriteFile(path("item42.v47t"),
                                  text.left(at) + first + RecordLine(0x2A, 1, blocks.mid(32)) + text.mid(end)));
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("item42.v47t"))}), QStringLiteral("(0,)"))
        << errorCode().toStdString();
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.v47t"))}), QStringLiteral("(0,)"));
    ASSERT_TRUE(kvtest::WriteFile(path("item42.v47t"), text.left(at) + first + text.mid(end + 2)));
    EXPECT_EQ(loadKeepingTheData(path("item42.v47t")),
              QStringLiteral("(1,) (<'The data file ") + path("item42.v47t") +
                  QStringLiteral(" is damaged: item 42 stops short of its bytes. Nothing was loaded.'>,)"));

    // Cut at line ends after the identity item and before item 68: between
    // items, loaded over the default data with the items it lacked named,
    // 68 and the last, 79, among them, and then saved;
    // inside an item (but the radio's messages, item 56, which are not
    // read), refused with the item named and the data kept.
    const QList<QByteArray> recordLines = records.split('\n');
    const qsizetype last =
        std::find_if(recordLines.cbegin(), recordLines.cend(), [](const QByteArray& l) { return l.startsWith("4400"); }) -
        recordLines.cbegin();
    ASSERT_LT(last, recordLines.size());
    for (qsizetype kept = 2; kept <= last; kept += kept >= 40 && kept < 60 ? 1 : 6) {
        const QByteArray cut = header + recordLines.mid(0, kept).join('\n') + '\n';
        SCOPED_TRACE(recordLines[kept - 1].left(4).toStdString());
        ASSERT_TRUE(kvtest::WriteFile(path("cut.v47t"), cut));
        const QByteArray item = recordLines[kept - 1].left(2);
        if (recordLines[kept].startsWith(item) && item != "38") {
            ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.v47t"))}), QStringLiteral("(0,)"));
            EXPECT_EQ(loadKeepingTheData(path("cut.v47t")),
                      QStringLiteral("(1,) (<'The data file ") + path("cut.v47t") + QStringLiteral(" is damaged: item ") +
                          QString::number(item.toInt(nullptr, 16)) +
                          QStringLiteral(" stops short of its bytes. Nothing was loaded.'>,)"));
            continue;
        }
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("cut.v47t"))}), QStringLiteral("(0,)"));
        const QString code = errorCode();
        EXPECT_TRUE(code.startsWith(QLatin1String("(<'The file does not hold the items ")) &&
                    code.endsWith(QLatin1String(" 68, 79: they have their default values.'>,)")))
            << code.toStdString();
        EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("cutsaved.v47t"))}), QStringLiteral("(0,)"))
            << errorCode().toStdString();
    }
}

// A network without identity codes (no item 51) whose radio unit holds one
// group address of five: loaded and saved, its item 49 comes back byte for
// byte, and so does it exported as a QEL file and imported again;
// programmed into the radio and read back, the radio's groups are the
// file's.
TEST_F(TrunkedAutomationClient, GroupAddressesOfANetworkWithoutIdentityCodesSurviveLoadSaveProgramAndRead)
{
    const auto [text, records] = shippedFile();
    ASSERT_FALSE(records.contains("\r\n33")) << "the shipped network holds no identity code";
    // The maximum number of groups, 5 (item 4, byte 8), and the groups:
    // one in use and permanent (flags 44), four not in use (flag 01).
    QByteArray groups = WithItemLines(text, 4, [](const QByteArray& l) {
        QByteArray bytes = QByteArray::fromHex(l.mid(6, l.size() - 8));
        bytes[8] = 5;
        return RecordLine(4, 0, bytes);
    });
    const QByteArray item49 =
        RecordLine(0x31, 0, QByteArray::fromHex("0000004400" "0000000100" "0000000100" "0000000100" "0000000100"));
    const qsizetype name = groups.indexOf("\r\n30");
    ASSERT_GT(name, 0);
    groups.insert(groups.indexOf("\r\n", name + 2) + 2, item49 + "\r\n");
    ASSERT_TRUE(kvtest::WriteFile(path("groups.v47t"), groups));

    Radio radio;
    ASSERT_NO_FATAL_FAILURE(startCurrentRadio(radio));
    ASSERT_EQ(hold(), 0);
    const auto body = [](const QByteArray& file) { return file.mid(file.indexOf("---\r\n")); };
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("groups.v47t"))}), QStringLiteral("(0,)"))
        << errorCode().toStdString();
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("saved.v47t"))}), QStringLiteral("(0,)"));
    const QByteArray saved = kvtest::ReadFile(path("saved.v47t"));
    EXPECT_TRUE(saved.contains("\r\n" + item49 + "\r\n")) << saved.toStdString();
    EXPECT_EQ(body(saved), body(groups));
    // Exported as a QEL file and imported again, the same.
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("groups.qmn"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("groups.qmn"))}), QStringLiteral("(0,)"))
        << errorCode().toStdString();
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("imported.v47t"))}), QStringLiteral("(0,)"));
    EXPECT_TRUE(kvtest::ReadFile(path("imported.v47t")).contains("\r\n" + item49 + "\r\n"));
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("groups.v47t"))}), QStringLiteral("(0,)"));

    EXPECT_EQ(call(QStringLiteral("Program")), QStringLiteral("(0,)")) << errorCode().toStdString();
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(kProgramDir + QStringLiteral("/Default.v47t"))}),
              QStringLiteral("(0,)"));
    EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(0,)")) << errorCode().toStdString();
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("read.v47t"))}), QStringLiteral("(0,)"));
    // After item 0, the radio's own identity, the file's records.
    const auto afterItem0 = [](const QByteArray& file) {
        return file.mid(file.indexOf("\r\n", file.indexOf("---\r\n") + 5));
    };
    EXPECT_EQ(afterItem0(kvtest::ReadFile(path("read.v47t"))), afterItem0(groups));
}

// A data file that a save could not write again is refused when it opens,
// and the data held stay for the next save: the shipped file cut at a line
// end inside the menu item (without its second line) or the presets item
// (without its last line), and channel blocks whose first line is all 00
// (frequency 0, no last block) in the first, second or third network.
TEST_F(TrunkedAutomationClient, AFileCutInsideAnItemOrWithBlocksNoSaveCanWriteIsRefusedAndTheDataStay)
{
    const auto [text, records] = shippedFile();
    ASSERT_TRUE(kvtest::WriteFile(path("two.v47t"), text + "~~~\r\n" + records));
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("two.v47t"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("before.v47t"))}), QStringLiteral("(0,)"));
    const QByteArray before = kvtest::ReadFile(path("before.v47t"));

    ASSERT_TRUE(text.contains("\r\n3901018540\r\n"));
    QByteArray menu = text;
    menu.replace("3901018540\r\n", "");
    ASSERT_TRUE(kvtest::WriteFile(path("menu.v47t"), menu));
    const QByteArray presetsLast = "26031D0000000053444D204D53472035000000000000000000000000000000007A";
    ASSERT_TRUE(text.contains("\r\n" + presetsLast + "\r\n"));
    QByteArray presets = text;
    presets.replace(presetsLast + "\r\n", "");
    ASSERT_TRUE(kvtest::WriteFile(path("presets.v47t"), presets));
    const QByteArray zeroBlock = WithItemLines(records, 0x2A, [](const QByteArray&) {
        return RecordLine(0x2A, 0, QByteArray(19, '\0'));
    });
    ASSERT_NE(zeroBlock, records);
    ASSERT_TRUE(kvtest::WriteFile(path("zero1.v47t"), text.left(text.size() - records.size()) + zeroBlock));
    ASSERT_TRUE(kvtest::WriteFile(path("zero2.v47t"), text + "~~~\r\n" + zeroBlock));
    ASSERT_TRUE(kvtest::WriteFile(path("zero3.v47t"), text + "~~~\r\n" + records + "~~~\r\n" + zeroBlock));
    const struct {
        const char* file;
        QString message;
    } cases[] = {
        {"menu.v47t", QStringLiteral("The data file %1 is damaged: item 57 stops short of its bytes. Nothing was loaded.")},
        {"presets.v47t", QStringLiteral("The data file %1 is damaged: item 38 stops short of its bytes. Nothing was loaded.")},
        {"zero1.v47t", QStringLiteral("0 is not a valid frequency.")},
        {"zero2.v47t", QStringLiteral("0 is not a valid frequency.")},
        {"zero3.v47t", QStringLiteral("0 is not a valid frequency.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path(c.file))}), QStringLiteral("(1,)"));
        EXPECT_EQ(errorCode(), QStringLiteral("(<'") + c.message.arg(path(c.file)) + QStringLiteral("'>,)"));
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(kvtest::ReadFile(path("after.v47t")), before);
    }
}

// The automation runs in factory mode, where the radio's range (0.025 to
// 1310 MHz) holds the channel blocks in place of the band. A file whose
// block lies at Rx 1100 MHz (a 6.25 kHz word of 176 000, a spacing of 50
// kHz) loads, saves, and loads and saves again to the same file; the
// shipped block line filled with 1F (Rx 1022.8775 MHz, off the raster) is
// refused with its frequency named and the data loaded before stay. Both
// for a user whose numbers group thousands with a comma and take a point
// for decimals, and one who groups with a point and takes a comma.
TEST_F(TrunkedAutomationClient, ABlockOutsideTheBandLoadsAndSavesAgainInFactoryModeInEitherLocale)
{
    const auto [text, records] = shippedFile();
    const auto withBlock = [&text = text, &records = records](const char* hex) {
        return text.left(text.size() - records.size()) + WithItemLines(records, 0x2A, [hex](const QByteArray&) {
                   return RecordLine(0x2A, 0, QByteArray::fromHex(hex));
               });
    };
    const QByteArray high = withBlock("0001DDD002000801D723AF80027F00007F0000");
    const QByteArray filled = withBlock("1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F1F");
    ASSERT_NE(high, text);
    const struct {
        const char* lang;
        const char* refused; // the 1F block's Rx frequency as the user's numbers write it
    } users[] = {{"en_US.UTF-8", "1022.8775"}, {"de_DE.UTF-8", "1022,8775"}};
    for (const auto& user : users) {
        SCOPED_TRACE(user.lang);
        endSession();
        QProcessEnvironment locale;
        locale.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(user.lang));
        locale.insert(QStringLiteral("LANG"), QString::fromLatin1(user.lang));
        startSession(kProgramDir, locale);
        // A fresh user's setting: the program started for the automation
        // runs in factory mode.
        app::AppSaveSharedUserSetting(QStringLiteral("PromptSelectMode"), QStringLiteral("1"));
        ASSERT_TRUE(kvtest::WriteFile(path("high.v47t"), high));
        ASSERT_TRUE(kvtest::WriteFile(path("filled.v47t"), filled));
        ASSERT_EQ(hold(), 0);
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("high.v47t"))}), QStringLiteral("(0,)"))
            << errorCode().toStdString();
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("saved.v47t"))}), QStringLiteral("(0,)"))
            << errorCode().toStdString();
        const QByteArray saved = kvtest::ReadFile(path("saved.v47t"));
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("saved.v47t"))}), QStringLiteral("(0,)"))
            << errorCode().toStdString();
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("again.v47t"))}), QStringLiteral("(0,)"))
            << errorCode().toStdString();
        const QByteArray again = kvtest::ReadFile(path("again.v47t"));
        EXPECT_EQ(again.mid(again.indexOf("---\r\n")), saved.mid(saved.indexOf("---\r\n")));

        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("filled.v47t"))}), QStringLiteral("(1,)"));
        EXPECT_TRUE(errorCode().contains(QLatin1String(user.refused))) << errorCode().toStdString();
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(path("after.v47t"))}), QStringLiteral("(0,)"));
        const QByteArray after = kvtest::ReadFile(path("after.v47t"));
        EXPECT_EQ(after.mid(after.indexOf("---\r\n")), saved.mid(saved.indexOf("---\r\n")));
    }
}

// A save of several networks killed part way leaves its file beside the
// target, wherever that is (here in a folder that is neither the data
// folder nor a recent file's): the next start removes it and names it in
// the log. Files of the data folder that only look like such leftovers
// stay, and are named as kept.
TEST_F(TrunkedAutomationClient, AKilledSavesOwnLeftoverGoesAtTheNextStartAndLookAlikesStay)
{
    const QString data = kvtest::FreshDir(QStringLiteral("datafolder"));
    const QString elsewhere = kvtest::FreshDir(QStringLiteral("elsewhere"));
    app::AppSaveUserSetting(app::AppGetAppType(), QStringLiteral("DataDirectory"), data);
    const QStringList lookAlikes{data + QStringLiteral("/north.v47t.241229"), data + QStringLiteral("/north.v47t.backup"),
                                 data + QStringLiteral("/plan.qps.231231"), data + QStringLiteral("/.north.v47t.saving")};
    for (const QString& name : lookAlikes)
        ASSERT_TRUE(kvtest::WriteFile(name, "a backup\r\n"));
    const QByteArray text = kvtest::ReadFile(kProgramDir + QStringLiteral("/Default.v47t"));
    const QByteArray records = text.mid(text.indexOf("---\r\n") + 5);
    ASSERT_TRUE(kvtest::WriteFile(path("four.v47t"), text + "~~~\r\n" + records + "~~~\r\n" + records + "~~~\r\n" + records));
    ASSERT_EQ(hold(), 0);
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("four.v47t"))}), QStringLiteral("(0,)"));
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);

    // The save is killed once its file holds the first network.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(elsewhere).constData(), IN_CLOSE_WRITE), 0);
    QDBusMessage save = QDBusMessage::createMethodCall(kBusName, kObject, kInterface, QStringLiteral("SaveFile"));
    save << elsewhere + QStringLiteral("/big.v47t");
    const QDBusPendingCall pending = holder->asyncCall(save, kBoundMs);
    QString leftover;
    const bool killed = plat::WaitUntil(
        [&] {
            pollfd p{watch, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                return false;
            alignas(inotify_event) char buffer[4096];
            const ssize_t n = ::read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                const QString name = e->len ? QFile::decodeName(e->name) : QString();
                const QString full = elsewhere + QLatin1Char('/') + name;
                if (name.startsWith(QLatin1String(".big.v47t.saving")) && QFileInfo(full).size() > 0) {
                    ::kill(static_cast<pid_t>(pid), SIGKILL);
                    leftover = full;
                    return true;
                }
            }
            return false;
        },
        kBoundMs, false);
    ::close(watch);
    ASSERT_TRUE(killed);
    ASSERT_TRUE(plat::WaitUntil([&] { return !kvtest::ProcessAlive(pid); }, kBoundMs, false));
    ASSERT_TRUE(QFileInfo::exists(leftover)) << leftover.toStdString();
    EXPECT_FALSE(QFileInfo::exists(elsewhere + QStringLiteral("/big.v47t")));

    // The next call starts the program again.
    QFile::remove(app::AppLogPath());
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(path("missing.v47t"))}), QStringLiteral("(5,)"));
    EXPECT_NE(bus.OwnerPid(kBusName), pid);
    EXPECT_FALSE(QFileInfo::exists(leftover)) << leftover.toStdString();
    const QString log = QString::fromUtf8(kvtest::ReadFile(app::AppLogPath()));
    EXPECT_TRUE(log.contains(QStringLiteral("Removed what saves that were ended part way left:\r\n\t") + leftover +
                             QStringLiteral("\r\n")))
        << log.toStdString();
    for (const QString& name : lookAlikes) {
        EXPECT_EQ(kvtest::ReadFile(name), "a backup\r\n") << name.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("\t") + name + QStringLiteral("\r\n"))) << log.toStdString();
    }
    // A save now leaves nothing beside its file.
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(elsewhere + QStringLiteral("/big.v47t"))}),
              QStringLiteral("(0,)"));
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("big.v47t")});
}

namespace {

struct FirstLoad {
    const char* name;
    const char* file; // in the committed test files' folder; empty: the staged Default.v47t
};
void PrintTo(const FirstLoad& c, std::ostream* os) { *os << c.name; }

class FirstLoadAfterStart : public TrunkedAutomationClient, public ::testing::WithParamInterface<FirstLoad> {
protected:
    // A user's first start: a data folder of the program's own, so that the
    // working database is copied afresh from the program folder, whatever
    // the cases of this process did to theirs.
    void SetUp() override
    {
        raluntest::RalunTest::SetUp();
        QProcessEnvironment user;
        user.insert(QStringLiteral("XDG_DATA_HOME"), kvtest::FreshDir(QStringLiteral("first-start-data")));
        startSession(kProgramDir, user);
        dir = kvtest::FreshDir(QStringLiteral("client"));
    }
};

// A file the program wrote in an earlier run, loaded by the first call of
// a session (the call starts the program), is taken and saves to the
// records it holds.
TEST_P(FirstLoadAfterStart, TheFileIsTakenAndSavesToItsRecords)
{
    const QString file = *GetParam().file ? QStringLiteral(KV_TEST_FILES_DIR "/") + QLatin1String(GetParam().file)
                                          : kProgramDir + QStringLiteral("/Default.v47t");
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(bus.BusCall(QStringLiteral("NameHasOwner"), {kBusName}), QStringLiteral("(false,)"));
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(file)}), QStringLiteral("(0,)"));
    EXPECT_EQ(errorCode(), QStringLiteral("(<'None'>,)"));
    const QString saved = path("saved.") + QFileInfo(file).suffix();
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(saved)}), QStringLiteral("(0,)"));
    const QByteArray before = kvtest::ReadFile(file);
    const QByteArray after = kvtest::ReadFile(saved);
    EXPECT_EQ(after.mid(after.indexOf("---\r\n")).toStdString(), before.mid(before.indexOf("---\r\n")).toStdString());
}

const FirstLoad kFirstLoads[] = {
    {"ShippedDefault", ""},
    {"Qps", "KV4700Ralun-north.qps"},
    {"Qmn", "KV4700Ralun-north-south.qmn"},
};

INSTANTIATE_TEST_SUITE_P(CommittedFiles, FirstLoadAfterStart, ::testing::ValuesIn(kFirstLoads),
                         [](const ::testing::TestParamInfo<FirstLoad>& info) { return info.param.name; });

} // namespace

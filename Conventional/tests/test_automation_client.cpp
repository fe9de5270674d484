// The automation object of the staged program as a test tool meets it: a
// session bus of the test's own whose services folder is the program folder
// (so the bus starts the program for the first call), gdbus as the client,
// and the simulator program as the radio on a pseudo-terminal mapped to COM1.
#include "MavekTestSupport.h"

#include "common/Application.h"
#include "common/AutomationHost.h"
#include "common/clsMRU.h"
#include "common/RecordLines.h"
#include "common/StaticData.h"
#include "common/WorkingDatabase.h"
#include "platform/Dao.h"
#include "platform/System.h"
#include "platform/Registry.h"
#include "platform/Wait.h"
#include "nls/NLS.h"
#include "testing/AutomationClient.h"
#include "testing/PrivateBus.h"
#include "testing/QelDamage.h"
#include "testing/SimulatorProcess.h"
#include "testing/TestEnv.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <memory>
#include <ostream>

namespace {

const QString kProgramDir = QStringLiteral(MAVEK_PROGRAM_DIR);
const QString kSimulator = QStringLiteral(RADIOSIM_PROGRAM);
const QString kBusName = QStringLiteral("KV4700Conventional.MavekTestAutomation");
const QString kObject = QStringLiteral("/MavekTestAutomation");
const QString kInterface = QStringLiteral("KV4700Conventional._MavekTestAutomation");
constexpr int kBoundMs = kvtest::kProcessBoundMs;

// The default data file with another banner text (item 20), its line's
// checksum made again: data a program that starts afresh does not hold.
QByteArray OtherThanDefault()
{
    QByteArray text = kvtest::ReadFile(kProgramDir + QStringLiteral("/Default.v47p"));
    const qsizetype at = text.indexOf("\r\n14");
    const qsizetype end = text.indexOf("\r\n", at + 2);
    if (at < 0 || end < 0)
        return {};
    QByteArray line = text.mid(at + 2, end - at - 2);
    const QByteArray banner = QByteArray("DOLV").toHex().toUpper();
    if (!line.contains(banner))
        return {};
    line.replace(banner, QByteArray("TEST").toHex().toUpper());
    line.chop(2);
    const uint8_t sum = app::RecordChecksum(QByteArray::fromHex(line));
    line += QByteArray(1, static_cast<char>(sum)).toHex().toUpper();
    return text.left(at + 2) + line + text.mid(end);
}

// The simulator program as the radio, seeded from a data file.
class Radio : public kvtest::SimulatorProcess {
public:
    explicit Radio(const QString& seed = kProgramDir + QStringLiteral("/Default.v47p"))
        : SimulatorProcess(kSimulator, {}, {seed})
    {
    }
};

class AutomationClient : public mavektest::MavekTest, protected kvtest::AutomationTool {
protected:
    AutomationClient()
        : AutomationTool({QStringLiteral("KV4700Conventional"), QStringLiteral("MavekTestAutomation"),
                          QStringLiteral("_MavekTestAutomation")},
                         QStringLiteral("automation-test-tool"))
    {
    }
    void SetUp() override
    {
        MavekTest::SetUp();
        // The program and this test share the settings and data folders.
        startSession(kProgramDir);
    }
    // The test tool's own connection: a client that stays on the bus for the
    // whole session (the program serves while one is there); gdbus calls come
    // and go beside it. Its first call starts the program.
    int hold(const QString& scratch) { return holdWith(scratch); }
    void TearDown() override { endSession(); }
    static QString records(const QString& path)
    {
        const QString text = QString::fromLatin1(kvtest::ReadFile(path));
        return text.mid(text.indexOf(QStringLiteral("---")));
    }
};

TEST_F(AutomationClient, FilesLoadAndSaveAndAMissingFileIsLogged)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("client"));
    const QString missing = dir + QStringLiteral("/no such file.v47p");
    // Nothing serves the name until a client calls it.
    EXPECT_EQ(bus.BusCall(QStringLiteral("NameHasOwner"), {kBusName}), QStringLiteral("(false,)"));
    EXPECT_EQ(hold(dir + QStringLiteral("/scratch.v47p")), 0);

    bool ok = false;
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(missing)}, &ok), QStringLiteral("(5,)"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(errorCode(), QStringLiteral("(<'File does not exist'>,)"));
    const QString log = QString::fromUtf8(kvtest::ReadFile(app::AppLogPath()));
    EXPECT_TRUE(log.contains(QStringLiteral("\r\n\tMavekTestAutomation: File does not exist ") + missing +
                             QStringLiteral("\r\n\r\n")))
        << log.toStdString();
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);

    // A file saved, loaded and saved again gives the same records.
    const QString first = dir + QStringLiteral("/first.v47p");
    const QString second = dir + QStringLiteral("/second.v47p");
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(first)}), QStringLiteral("(0,)"));
    EXPECT_EQ(errorCode(), QStringLiteral("(<'None'>,)"));
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(first)}), QStringLiteral("(0,)"));
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(second)}), QStringLiteral("(0,)"));
    ASSERT_TRUE(QFile::exists(second));
    EXPECT_EQ(records(first), records(second));

    // A file that is no data file: refused, the default data in its place.
    const QString junk = dir + QStringLiteral("/junk.v47p");
    kvtest::WriteFile(junk, "not a data file\r\n");
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(junk)}), QStringLiteral("(1,)"));
    // A save into a folder that does not exist fails.
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(dir + QStringLiteral("/none/x.v47p"))}),
              QStringLiteral("(1,)"));
    EXPECT_EQ(errorCode(), QStringLiteral("(<'Cannot Save data to File'>,)"));
    EXPECT_EQ(bus.OwnerPid(kBusName), pid);

    // Release ends the program.
    EXPECT_EQ(call(QStringLiteral("Release")), QStringLiteral("()"));
    EXPECT_TRUE(plat::WaitUntil([&] { return !kvtest::ProcessAlive(pid); }, kBoundMs, false))
        << "the program outlived its release";
}

TEST_F(AutomationClient, ReadAndProgramTheSimulatedRadio)
{
    // The radio holds other data than the program, so that only a written
    // radio reads back as the program's data.
    const QString dir = kvtest::FreshDir(QStringLiteral("radio"));
    const QString seed = dir + QStringLiteral("/seed.v47p");
    ASSERT_TRUE(kvtest::WriteFile(seed, OtherThanDefault()));
    Radio radio(seed);
    QString error;
    ASSERT_TRUE(radio.Start({}, &error)) << error.toStdString();
    mapRadio(radio);
    // A short idle time: the program ends soon after its last client left.
    ASSERT_TRUE(app::AppSaveUserSetting(app::AppGetAppType(), app::AutomationHost::IdleSettingName(),
                                        QStringLiteral("1")));
    ASSERT_EQ(hold(dir + QStringLiteral("/scratch.v47p")), 0);

    // Programmed with the working data and read back, the radio gives the
    // same file.
    const QString before = dir + QStringLiteral("/before.v47p");
    const QString read = dir + QStringLiteral("/read.v47p");
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(before)}), QStringLiteral("(0,)"));
    ASSERT_NE(records(seed), records(before));
    EXPECT_EQ(call(QStringLiteral("Program")), QStringLiteral("(0,)"));
    EXPECT_TRUE(radio.Commands().contains(QStringLiteral("b")));
    EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(0,)")) << errorCode().toStdString();
    EXPECT_TRUE(radio.Commands().contains(QStringLiteral("r00")));
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(read)}), QStringLiteral("(0,)"));
    EXPECT_EQ(records(before), records(read));

    // The tool leaving the bus ends the program after the idle time.
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);
    leave();
    EXPECT_TRUE(plat::WaitUntil([&] { return !kvtest::ProcessAlive(pid); }, kBoundMs, false))
        << "the program outlived its last client";
}

TEST_F(AutomationClient, OneGdbusCallPerConnectionKeepsTheLoadedData)
{
    // Each call is a gdbus of its own, written as the README shows it; the
    // first starts the program, which keeps what it loaded for the next.
    const QString dir = kvtest::FreshDir(QStringLiteral("gdbus"));
    const QString loaded = dir + QStringLiteral("/north.v47p");
    const QString saved = dir + QStringLiteral("/saved.v47p");
    ASSERT_TRUE(kvtest::WriteFile(loaded, OtherThanDefault()));
    const auto gdbus = [&](const QString& member, const QString& path) {
        return bus.Gdbus({QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--timeout=600"),
                          QStringLiteral("-d"), kBusName, QStringLiteral("-o"), kObject, QStringLiteral("-m"),
                          kInterface + QLatin1Char('.') + member, path});
    };
    EXPECT_EQ(gdbus(QStringLiteral("LoadFile"), loaded), QStringLiteral("(0,)"));
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(gdbus(QStringLiteral("SaveFile"), saved), QStringLiteral("(0,)"));
    EXPECT_EQ(bus.OwnerPid(kBusName), pid) << "another program served the save";
    EXPECT_EQ(records(saved), records(loaded));
    EXPECT_NE(records(saved), records(kProgramDir + QStringLiteral("/Default.v47p")));
}

TEST_F(AutomationClient, ASilentRadioGives99WithTheLinksText)
{
    Radio radio;
    QString error;
    // The radio never answers: the program's time-outs run out at the tests' scale.
    bus.Stop();
    ASSERT_TRUE(bus.Start(kProgramDir, &error, kvtest::ScaledWaits())) << error.toStdString();
    ASSERT_TRUE(radio.Start({QStringLiteral("--silent")}, &error)) << error.toStdString();
    mapRadio(radio);
    const QString dir = kvtest::FreshDir(QStringLiteral("silent"));
    const QString before = dir + QStringLiteral("/before.v47p");
    const QString after = dir + QStringLiteral("/after.v47p");
    ASSERT_EQ(hold(dir + QStringLiteral("/scratch.v47p")), 0);
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(before)}), QStringLiteral("(0,)"));

    EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(99,)"));
    EXPECT_EQ(errorCode(), QStringLiteral("(<'Radio not Responding'>,)"));
    // The data loaded before stays.
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(after)}), QStringLiteral("(0,)"));
    EXPECT_EQ(records(before), records(after));

    EXPECT_EQ(call(QStringLiteral("Program")), QStringLiteral("(99,)"));
    EXPECT_EQ(errorCode(), QStringLiteral("(<'Radio not Responding'>,)"));
}

// A read of a radio whose item list or items do not come whole, or whose
// noise is taken for an error reply, gives 99 with the text of the failure;
// the data loaded before stay, and the healthy radio then reads as ever.
TEST_F(AutomationClient, AReadOfItemsThatDoNotComeWholeGives99AndTheDataStay)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("unwhole"));
    const QString before = dir + QStringLiteral("/before.v47p");
    const QString after = dir + QStringLiteral("/after.v47p");
    ASSERT_EQ(hold(dir + QStringLiteral("/scratch.v47p")), 0);
    const QString other = dir + QStringLiteral("/other.v47p");
    ASSERT_TRUE(kvtest::WriteFile(other, OtherThanDefault()));
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(other)}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(before)}), QStringLiteral("(0,)"));
    const struct {
        QStringList options;
        QString errorCode;
    } cases[] = {
        {{QStringLiteral("--replace"), QStringLiteral("ERROR:l")}, QStringLiteral("(<'{C02} - Record corrupted.'>,)")},
        {{QStringLiteral("--cut-line"), QStringLiteral("4:l")}, QStringLiteral("(<'{C02} - Record corrupted.'>,)")},
        {{QStringLiteral("--replace"), QStringLiteral("LS00:l")},
         QStringLiteral("(<'The radio holds no configuration to read. Program the radio first.'>,)")},
        {{QStringLiteral("--prompt-only"), QStringLiteral("r15")}, QStringLiteral("(<'Error reading Item 15.'>,)")},
        {{QStringLiteral("--short-item"), QStringLiteral("2:r0C")}, QStringLiteral("(<'Error reading Item 0C.'>,)")},
        {{QStringLiteral("--random-noise"), QStringLiteral("64:#")}, QStringLiteral("(<'{C02} - Record corrupted.'>,)")},
        // The menu's lines out of order, left out, repeated or added; a
        // record of another item.
        {{QStringLiteral("--lines"), QStringLiteral("1,0,2..-1:r1F")}, QStringLiteral("(<'Error reading Item 1F.'>,)")},
        {{QStringLiteral("--lines"), QStringLiteral("0..-2:r1F")}, QStringLiteral("(<'Error reading Item 1F.'>,)")},
        {{QStringLiteral("--lines"), QStringLiteral("0,2..-1:r1F")}, QStringLiteral("(<'Error reading Item 1F.'>,)")},
        {{QStringLiteral("--lines"), QStringLiteral("0..-1,x:r1F")}, QStringLiteral("(<'Error reading Item 1F.'>,)")},
        {{QStringLiteral("--lines"), QStringLiteral("0,0..-1:r20")}, QStringLiteral("(<'Error reading Item 20.'>,)")},
        {{QStringLiteral("--lines"), QStringLiteral("1,0:r20")}, QStringLiteral("(<'Error reading Item 20.'>,)")},
        {{QStringLiteral("--lines"), QStringLiteral("0:r20")}, QStringLiteral("(<'Error reading Item 20.'>,)")},
        {{QStringLiteral("--lines"), QStringLiteral("0..-1,x:r20")}, QStringLiteral("(<'Error reading Item 20.'>,)")},
        {{QStringLiteral("--replace"), QStringLiteral("01000100FE:r0C")}, QStringLiteral("(<'Error reading Item 0C.'>,)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        Radio radio;
        QString error;
        ASSERT_TRUE(radio.Start(c.options, &error)) << error.toStdString();
        mapRadio(radio);
        EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(99,)"));
        EXPECT_EQ(errorCode(), c.errorCode);
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(after)}), QStringLiteral("(0,)"));
        EXPECT_EQ(records(before), records(after));
    }
    Radio healthy;
    QString error;
    ASSERT_TRUE(healthy.Start({}, &error)) << error.toStdString();
    mapRadio(healthy);
    EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(0,)")) << errorCode().toStdString();
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(after)}), QStringLiteral("(0,)"));
    EXPECT_NE(records(before), records(after)) << "the radio's data, not those loaded";
    // A radio whose item 31 (a menu) is empty: read, the item named as not
    // given by the radio (it keeps its defaults).
    healthy.Stop();
    {
        Radio empty;
        ASSERT_TRUE(empty.Start({QStringLiteral("--replace"), QStringLiteral("1F0000E1:r1F")}, &error))
            << error.toStdString();
        mapRadio(empty);
        EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(0,)")) << errorCode().toStdString();
        EXPECT_EQ(errorCode(),
                  QStringLiteral("(<'The radio did not give the items 31: they have their default values.'>,)"));
        empty.Stop();
    }
    // A menu whose first reply came out of order is asked again and read.
    Radio again;
    ASSERT_TRUE(again.Start({QStringLiteral("--lines"), QStringLiteral("1,0,2..-1:r1F:1")}, &error)) << error.toStdString();
    mapRadio(again);
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(before)}), QStringLiteral("(0,)"));
    EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(0,)")) << errorCode().toStdString();
    EXPECT_EQ(again.Commands().count(QStringLiteral("r1F")), 2);
    const QString readAgain = dir + QStringLiteral("/again.v47p");
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(readAgain)}), QStringLiteral("(0,)"));
    EXPECT_EQ(records(readAgain), records(after));
}

// A file the program cannot take (another program's, one cut short or with
// a damaged line) is refused with the reason, the data loaded before stay,
// and the next call is served as ever.
TEST_F(AutomationClient, DamagedCutAndForeignFilesAreRefusedAndTheDataStay)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("refused"));
    const auto at = [&](const char* name) { return dir + QLatin1Char('/') + QLatin1String(name); };
    ASSERT_EQ(hold(at("scratch.v47p")), 0);
    ASSERT_TRUE(kvtest::WriteFile(at("other.v47p"), OtherThanDefault()));
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at("other.v47p"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("before.v47p"))}), QStringLiteral("(0,)"));

    // A calibration file (identity, band and calibration items) named as
    // this program's.
    const QByteArray shipped = kvtest::ReadFile(kProgramDir + QStringLiteral("/Default.v47p"));
    const QStringList lines = QString::fromLatin1(shipped).split(QStringLiteral("\r\n"));
    QByteArray calibration = "***\r\n#Programming Software: v2.16.00.0000\r\n\r\n###\r\n\r\n---\r\n";
    for (const QString& l : lines)
        if (l.startsWith(QLatin1String("00")) || l.startsWith(QLatin1String("40")))
            calibration += l.toLatin1() + "\r\n";
    for (const QString& l : app::SplitRecordLines(0x47, QString(404, QLatin1Char('5')), app::kCounterToFF))
        calibration += l.toLatin1() + "\r\n";
    ASSERT_TRUE(kvtest::WriteFile(at("calibration.v47p"), calibration));
    const QByteArray golden = kvtest::ReadFile(QStringLiteral(MAVEK_GOLDEN_DIR "/Golden0104.v47p"));
    ASSERT_GT(golden.size(), 20000);
    ASSERT_TRUE(kvtest::WriteFile(at("cut20000.v47p"), golden.left(20000)));
    ASSERT_TRUE(kvtest::WriteFile(at("cut300.v47p"), golden.left(300)));
    // An item-21 line four digits short.
    QByteArray shortLine = golden;
    const qsizetype channel = shortLine.indexOf("\r\n15") + 2;
    ASSERT_GT(channel, 2);
    shortLine.remove(channel + 10, 4);
    ASSERT_TRUE(kvtest::WriteFile(at("short21.v47p"), shortLine));
    // Item 03 held twice: its lines again before item 06.
    QByteArray twice = golden;
    const qsizetype item03 = twice.indexOf("\r\n03") + 2;
    const qsizetype item04 = twice.indexOf("\r\n04") + 2;
    const qsizetype item06 = twice.indexOf("\r\n06") + 2;
    ASSERT_TRUE(item03 > 2 && item04 > item03 && item06 > item04);
    twice.insert(item06, twice.mid(item03, item04 - item03));
    ASSERT_TRUE(kvtest::WriteFile(at("twice03.v47p"), twice));

    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"calibration.v47p", "is a calibration data file, not a configuration of this program."},
        {"cut20000.v47p", "is no valid record line. Nothing was loaded."},
        {"cut300.v47p", "is no valid record line. Nothing was loaded."},
        {"short21.v47p", "is no valid record line. Nothing was loaded."},
        {"twice03.v47p", "repeats an item that came before. Nothing was loaded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at(c.file))}), QStringLiteral("(1,)"));
        const QString code = errorCode();
        EXPECT_TRUE(code.contains(at(c.file)) && code.contains(QLatin1String(c.reason))) << code.toStdString();
        // The next calls are served, with the data as they were.
        EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("after.v47p"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(errorCode(), QStringLiteral("(<'None'>,)"));
        EXPECT_EQ(records(at("after.v47p")), records(at("before.v47p")));
    }
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at("other.v47p"))}), QStringLiteral("(0,)"));
}

// A QEL file without its identity item, or of a later QEL version, is
// refused as the import command refuses it, and the data stay.
TEST_F(AutomationClient, AQelFileWhoseIdentityIsRefusedSaysWhyAndTheDataStay)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("qelrefused"));
    const auto at = [&](const char* name) { return dir + QLatin1Char('/') + QLatin1String(name); };
    ASSERT_EQ(hold(at("scratch.v47p")), 0);
    ASSERT_TRUE(kvtest::WriteFile(at("other.v47p"), OtherThanDefault()));
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at("other.v47p"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("before.v47p"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("own.qps"))}), QStringLiteral("(0,)"));
    const QString own = QString::fromLatin1(kvtest::ReadFile(at("own.qps")));
    const qsizetype product = own.indexOf(QStringLiteral("\r\n00001151454C2D")) + 2;
    ASSERT_GT(product, 2);
    const qsizetype end = own.indexOf(QStringLiteral("\r\n"), product);
    QString later = own.mid(product, end - product);
    ASSERT_EQ(later.mid(6 + 18, 8), QStringLiteral("30333037"));
    later.replace(6 + 18, 8, QStringLiteral("30333038"));
    later.chop(2);
    const uint8_t sum = app::RecordChecksum(QByteArray::fromHex(later.toLatin1()));
    later += QString::fromLatin1(QByteArray(1, static_cast<char>(sum)).toHex().toUpper());
    ASSERT_TRUE(kvtest::WriteFile(at("without0.qps"), (own.left(product) + own.mid(end + 2)).toLatin1()));
    ASSERT_TRUE(kvtest::WriteFile(at("later.qps"), (own.left(product) + later + own.mid(end)).toLatin1()));

    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"without0.qps", "Data file corrupted, Item 0 not found."},
        {"later.qps", "The main database is not supported by your application."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at(c.file))}), QStringLiteral("(1,)"));
        const QString code = errorCode();
        EXPECT_TRUE(code.contains(QLatin1String(c.reason))) << code.toStdString();
        EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("after.v47p"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(records(at("after.v47p")), records(at("before.v47p")));
    }
}

// A QEL file under this program's own extension is refused as the open
// command refuses it, and the data loaded before stay byte for byte; a
// file cut at a line end between items loads over the defaults, and the
// warning that names the items it lacked is the call's ErrorCode.
TEST_F(AutomationClient, AQelFileNamedAsADataFileKeepsTheDataAndACutFileIsNamedInErrorCode)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("keptdata"));
    const auto at = [&](const char* name) { return dir + QLatin1Char('/') + QLatin1String(name); };
    ASSERT_EQ(hold(at("scratch.v47p")), 0);
    ASSERT_TRUE(kvtest::WriteFile(at("other.v47p"), OtherThanDefault()));
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at("other.v47p"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("own.qps"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("before.v47p"))}), QStringLiteral("(0,)"));
    const QByteArray before = kvtest::ReadFile(at("before.v47p"));
    ASSERT_TRUE(QFile::copy(at("own.qps"), at("qel.v47p")));

    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at("qel.v47p"))}), QStringLiteral("(1,)"));
    const QString code = errorCode();
    EXPECT_TRUE(code.contains(QLatin1String("This is a QEL data file"))) << code.toStdString();
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("after.v47p"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(kvtest::ReadFile(at("after.v47p")), before);

    // The shipped default file without its last item.
    const QByteArray shipped = kvtest::ReadFile(kProgramDir + QStringLiteral("/Default.v47p"));
    QList<QByteArray> lines = shipped.trimmed().split('\n');
    const QByteArray lastItem = lines.last().left(2);
    while (lines.last().startsWith(lastItem))
        lines.removeLast();
    ASSERT_TRUE(kvtest::WriteFile(at("cut.v47p"), lines.join('\n') + '\n'));
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at("cut.v47p"))}), QStringLiteral("(0,)"));
    EXPECT_EQ(errorCode(), QStringLiteral("(<'The file does not hold the items ") +
                               QString::number(lastItem.toInt(nullptr, 16)) +
                               QStringLiteral(": they have their default values.'>,)"));
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("cutsaved.v47p"))}), QStringLiteral("(0,)"));
}

// A QEL file with a record line twice or missing (its counters out of
// their run), or cut at a line end inside an item, is refused with the
// damaged file's text as the data file is, and the data loaded before stay
// byte for byte; the line checksums are not examined (a line whose checksum
// is wrong loads).
TEST_F(AutomationClient, AQelFileWithALineTwiceOrMissingOrCutInsideAnItemIsRefusedAndTheDataStay)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("qeldamage"));
    const auto at = [&](const QString& name) { return dir + QLatin1Char('/') + name; };
    ASSERT_EQ(hold(at("scratch.v47p")), 0);
    ASSERT_TRUE(kvtest::WriteFile(at("other.v47p"), OtherThanDefault()));
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at("other.v47p"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("own.qps"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("before.v47p"))}), QStringLiteral("(0,)"));
    const QByteArray own = kvtest::ReadFile(at("own.qps"));
    const struct {
        const char* name;
        kvtest::DamagedQelFile file;
    } cases[] = {
        {"twice.qps", kvtest::QelLineTwice(own, "20")},
        {"missing.qps", kvtest::QelLineMissing(own)},
        {"cut.qps", kvtest::QelCutAfterFirstLine(own)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.file.bytes.isEmpty()) << own.toStdString();
        ASSERT_TRUE(kvtest::WriteFile(at(c.name), c.file.bytes));
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at(c.name))}), QStringLiteral("(1,)"));
        const QString code = errorCode();
        EXPECT_TRUE(code.contains(QStringLiteral("The data file ") + at(c.name) + QStringLiteral(" is damaged: ") +
                                  c.file.refusal))
            << code.toStdString();
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("after.v47p"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(records(at("after.v47p")), records(at("before.v47p")));
    }
    // A wrong checksum is taken as it stands.
    QList<QByteArray> lines = own.split('\n');
    const qsizetype last = lines.size() - 2; // the last record line (the file ends with its line end)
    ASSERT_GT(last, 0);
    QByteArray& line = lines[last];
    const qsizetype sumAt = line.trimmed().size() - 1;
    line[sumAt] = line[sumAt] == '0' ? '1' : '0';
    ASSERT_TRUE(kvtest::WriteFile(at("checksum.qps"), lines.join('\n')));
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at("checksum.qps"))}), QStringLiteral("(0,)"))
        << errorCode().toStdString();
}

// What is there but is no data file is named with the reason it is refused;
// only a path where nothing is says "File does not exist".
TEST_F(AutomationClient, AFolderAFifoADeviceOrAHugeFileIsNamedWithItsReason)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("nofile"));
    ASSERT_EQ(hold(dir + QStringLiteral("/scratch.v47p")), 0);
    const QString fifo = dir + QStringLiteral("/fifo.v47p");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir + QStringLiteral("/huge.v47p");
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(20 * 1024 * 1024));
    }
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {dir, "is a folder, not a data file."},
        {fifo, "is not a regular file (it is a device, FIFO or socket)"},
        {QStringLiteral("/dev/zero"), "is not a regular file (it is a device, FIFO or socket)"},
        {huge, "is larger than 16 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(c.path)}), QStringLiteral("(5,)"));
        const QString code = errorCode();
        EXPECT_TRUE(code.contains(c.path) && code.contains(QLatin1String(c.reason))) << code.toStdString();
    }
    EXPECT_TRUE(QFileInfo(fifo).exists());
}

// A save that meets the file-size limit of the program's process fails with
// its text and keeps the earlier file; the program lives on.
TEST_F(AutomationClient, ASaveOverTheFileSizeLimitFailsAndTheProgramLives)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("limit"));
    const QString target = dir + QStringLiteral("/saved.v47p");
    ASSERT_EQ(hold(dir + QStringLiteral("/scratch.v47p")), 0);
    ASSERT_TRUE(kvtest::WriteFile(dir + QStringLiteral("/other.v47p"), OtherThanDefault()));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(target)}), QStringLiteral("(0,)"));
    const QByteArray earlier = kvtest::ReadFile(target);
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(dir + QStringLiteral("/other.v47p"))}),
              QStringLiteral("(0,)"));
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);

    // The limit set on the program from outside; its signal as the system
    // sends it.
    rlimit before{};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, nullptr, &before), 0);
    rlimit small = before;
    small.rlim_cur = 1024;
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &small, nullptr), 0);
    const QString reply = call(QStringLiteral("SaveFile"), {kvtest::GdbusText(target)});
    const QString code = errorCode();
    ::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &before, nullptr);
    EXPECT_EQ(reply, QStringLiteral("(1,)"));
    EXPECT_EQ(code, QStringLiteral("(<'Cannot Save data to File'>,)"));
    EXPECT_TRUE(kvtest::ProcessAlive(pid));
    EXPECT_EQ(kvtest::ReadFile(target), earlier);
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(target)}), QStringLiteral("(0,)"));
    EXPECT_EQ(bus.OwnerPid(kBusName), pid);
    EXPECT_EQ(records(target), records(dir + QStringLiteral("/other.v47p")));
}

// One session as a test tool meets it: reads of a radio whose replies
// fail, a load of a file cut short or of one the working database cannot
// store, a save over a small file-size limit. Each is refused with its
// message; after each the next call answers as before, a save writes the
// data held, the earlier file stays as it was, and at the end a read of the
// healthy radio gives its memory.
TEST_F(AutomationClient, ASessionOfRefusedCallsLeavesTheProgramAsItWas)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("session"));
    const auto at = [&](const char* name) { return dir + QLatin1Char('/') + QLatin1String(name); };
    ASSERT_EQ(hold(at("scratch.v47p")), 0);
    ASSERT_TRUE(kvtest::WriteFile(at("other.v47p"), OtherThanDefault()));
    const QString defaults = kProgramDir + QStringLiteral("/Default.v47p");
    const QByteArray shipped = kvtest::ReadFile(defaults);
    ASSERT_TRUE(kvtest::WriteFile(at("cut.v47p"), shipped.left(shipped.size() / 2)));
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at("other.v47p"))}), QStringLiteral("(0,)"));
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("earlier.v47p"))}), QStringLiteral("(0,)"));
    const QByteArray earlier = kvtest::ReadFile(at("earlier.v47p"));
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
        const char* errorCode;   // what the text holds
    } steps[] = {
        {"Read", {}, {QStringLiteral("--replace"), QStringLiteral("ERROR:l")}, 0, "(99,)", "{C02} - Record corrupted."},
        {"LoadFile", {kvtest::GdbusText(at("cut.v47p"))}, {}, 0, "(1,)", "is no valid record line. Nothing was loaded."},
        {"Read", {}, {QStringLiteral("--prompt-only"), QStringLiteral("r15")}, 0, "(99,)", "Error reading Item 15."},
        {"SaveFile", {kvtest::GdbusText(at("earlier.v47p"))}, {}, 1024, "(1,)", "Cannot Save data to File"},
        {"Read", {}, {QStringLiteral("--random-noise"), QStringLiteral("64:#")}, 0, "(99,)",
         "{C02} - Record corrupted."},
        {"LoadFile", {kvtest::GdbusText(defaults)}, {}, 4096, "(1,)",
         "could not be loaded: the working database could not store it"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.member) + " " + step.radioFaults.join(' ').toStdString());
        std::unique_ptr<Radio> radio;
        if (!step.radioFaults.isEmpty()) {
            radio = std::make_unique<Radio>();
            QString error;
            ASSERT_TRUE(radio->Start(step.radioFaults, &error)) << error.toStdString();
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
        EXPECT_TRUE(code.contains(QLatin1String(step.errorCode))) << code.toStdString();
        // The next calls answer as before, with the data held before.
        EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(at("missing.v47p"))}), QStringLiteral("(5,)"));
        EXPECT_EQ(errorCode(), QStringLiteral("(<'File does not exist'>,)"));
        EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("after.v47p"))}), QStringLiteral("(0,)"));
        EXPECT_EQ(errorCode(), QStringLiteral("(<'None'>,)"));
        EXPECT_EQ(records(at("after.v47p")), records(at("other.v47p")));
        EXPECT_EQ(kvtest::ReadFile(at("earlier.v47p")), earlier);
        EXPECT_TRUE(kvtest::ProcessAlive(pid));
    }
    // The healthy radio holds the default data: read, it gives the default
    // file's records after the radio's own identity.
    Radio healthy;
    QString error;
    ASSERT_TRUE(healthy.Start({}, &error)) << error.toStdString();
    mapRadio(healthy);
    EXPECT_EQ(call(QStringLiteral("Read")), QStringLiteral("(0,)")) << errorCode().toStdString();
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(at("read.v47p"))}), QStringLiteral("(0,)"));
    const auto afterItem0 = [](const QByteArray& file) {
        return file.mid(file.indexOf("\r\n", file.indexOf("---\r\n") + 5));
    };
    EXPECT_EQ(afterItem0(kvtest::ReadFile(at("read.v47p"))), afterItem0(shipped));
    EXPECT_EQ(bus.OwnerPid(kBusName), pid);
}

// A load that meets the file-size limit of the program's process (the
// working database cannot grow) fails with its text and leaves the data held
// before: a save writes them, and the load goes through once the limit is
// gone.
TEST_F(AutomationClient, ALoadOverTheFileSizeLimitFailsAndKeepsTheDataHeld)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("loadlimit"));
    ASSERT_EQ(hold(dir + QStringLiteral("/scratch.v47p")), 0);
    const QString other = dir + QStringLiteral("/other.v47p");
    ASSERT_TRUE(kvtest::WriteFile(other, OtherThanDefault()));
    const QString defaults = kProgramDir + QStringLiteral("/Default.v47p");
    ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(other)}), QStringLiteral("(0,)"));
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);

    rlimit before{};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, nullptr, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &small, nullptr), 0);
    const QString reply = call(QStringLiteral("LoadFile"), {kvtest::GdbusText(defaults)});
    const QString code = errorCode();
    ::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &before, nullptr);
    EXPECT_EQ(reply, QStringLiteral("(1,)"));
    EXPECT_TRUE(code.contains(QStringLiteral("The file ") + defaults +
                              QStringLiteral(" could not be loaded: the working database could not store it")) &&
                code.contains(QStringLiteral("The configuration held before is kept.")))
        << code.toStdString();
    EXPECT_TRUE(kvtest::ProcessAlive(pid));

    // The next calls answer as before.
    const QString saved = dir + QStringLiteral("/saved.v47p");
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(saved)}), QStringLiteral("(0,)"));
    EXPECT_EQ(records(saved), records(other));
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(defaults)}), QStringLiteral("(0,)"));
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(saved)}), QStringLiteral("(0,)"));
    EXPECT_EQ(records(saved), records(defaults));
    EXPECT_EQ(bus.OwnerPid(kBusName), pid);
}

// A program started under a file-size limit that its working database and
// each load fit (220 KiB, set on the bus that starts it) loads its default
// data and answers every call: a save writes the default data, never the
// placeholders of the shipped database, and loads and saves go on.
TEST_F(AutomationClient, AStartUnderAFileSizeLimitLoadsTheDefaultsAndWorks)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("startlimit"));
    const qint64 daemon = bus.DaemonPid();
    ASSERT_GT(daemon, 0);
    rlimit unlimited{};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(daemon), RLIMIT_FSIZE, nullptr, &unlimited), 0);
    rlimit small = unlimited;
    small.rlim_cur = 220 * 1024;
    ASSERT_EQ(::prlimit(static_cast<pid_t>(daemon), RLIMIT_FSIZE, &small, nullptr), 0);
    const int held = hold(dir + QStringLiteral("/scratch.v47p"));
    ::prlimit(static_cast<pid_t>(daemon), RLIMIT_FSIZE, &unlimited, nullptr);
    ASSERT_EQ(held, 0) << errorCode().toStdString();
    const qint64 pid = bus.OwnerPid(kBusName);
    ASSERT_GT(pid, 0);
    rlimit inherited{};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, nullptr, &inherited), 0);
    ASSERT_EQ(inherited.rlim_cur, small.rlim_cur);
    const QString defaults = kProgramDir + QStringLiteral("/Default.v47p");
    const QString other = dir + QStringLiteral("/other.v47p");
    ASSERT_TRUE(kvtest::WriteFile(other, OtherThanDefault()));
    const QString saved = dir + QStringLiteral("/saved.v47p");
    EXPECT_EQ(records(dir + QStringLiteral("/scratch.v47p")), records(defaults));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const QString& file = round % 2 ? defaults : other;
        ASSERT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(file)}), QStringLiteral("(0,)"))
            << errorCode().toStdString();
        ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(saved)}), QStringLiteral("(0,)"))
            << errorCode().toStdString();
        EXPECT_EQ(records(saved), records(file));
    }
    const QString log = QString::fromUtf8(kvtest::ReadFile(app::AppLogPath()));
    EXPECT_FALSE(log.contains(QLatin1String("the stored value \"X\""))) << log.toStdString();
}

// A working database that refuses the writes of the default data at the
// start (a trigger, put on the working copy before the program starts,
// stands for a full disk) ends the start with one message naming it and
// the reason, never a program showing the shipped placeholders. Once the
// database takes writes again, the next call starts the program afresh
// and it works.
TEST_F(AutomationClient, AStartWhoseWorkingDatabaseCannotStoreTheDefaultsSaysSoOnceAndEnds)
{
    // The log holds this start's lines alone, whatever ran before.
    QFile::remove(app::AppLogPath());
    const QString dir = kvtest::FreshDir(QStringLiteral("startfull"));
    const QString working = plat::UserDataFolder(QStringLiteral("KV4700Mavek")) + QStringLiteral("/CNV.xdb");
    ASSERT_NE(app::UpdateWorkingDatabase(kProgramDir + QStringLiteral("/CNV.xdb"), working, app::DatabasePassword()),
              app::WorkingCopyOutcome::NoSchema);
    {
        const auto db = plat::dao::Database::Open(working, app::DatabasePassword());
        db->Execute(QStringLiteral("CREATE TRIGGER Full BEFORE UPDATE ON StaticDataTable "
                                   "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        db->Close();
    }
    const QString scratch = dir + QStringLiteral("/scratch.v47p");
    bool ok = true;
    call(QStringLiteral("SaveFile"), {kvtest::GdbusText(scratch)}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(QFileInfo::exists(scratch));
    EXPECT_EQ(bus.BusCall(QStringLiteral("NameHasOwner"), {kBusName}), QStringLiteral("(false,)"));
    {
        const auto db = plat::dao::Database::Open(working, app::DatabasePassword());
        db->Execute(QStringLiteral("DROP TRIGGER Full"));
        db->Close();
    }
    EXPECT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(scratch)}), QStringLiteral("(0,)"));
    EXPECT_EQ(records(scratch), records(kProgramDir + QStringLiteral("/Default.v47p")));
    const QString log = QString::fromUtf8(kvtest::ReadFile(app::AppLogPath()));
    const QString message = QStringLiteral("The working database ") + working +
                            QStringLiteral(" cannot store the default data (database or disk is full). The program "
                                           "cannot start: make room on the disk and start it again.");
    // Each start that met the refusal (gdbus's call and its look-up of the
    // method each start the program) wrote it as its one entry; the start
    // that worked wrote none, and nothing names a placeholder.
    EXPECT_GE(log.count(message), 1) << log.toStdString();
    EXPECT_EQ(log.count(QLatin1Char('\t')), log.count(message)) << log.toStdString();
}

// Files in the data folder and the folders of the recent files whose names
// look like what a save ended part way leaves (backups people name so)
// are not the program's to remove: a start keeps them, and names them in
// its log.
TEST_F(AutomationClient, AStartKeepsFilesThatOnlyLookLikeTheLeftoversOfASave)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("leftovers"));
    const QString recent = kvtest::FreshDir(QStringLiteral("recent"));
    app::AppSaveUserSetting(app::AppGetAppType(), QStringLiteral("DataDirectory"), dir);
    app::clsMRU().Save(recent + QStringLiteral("/site.v47p"));
    const QStringList lookAlikes{dir + QStringLiteral("/north.v47p.241229"), dir + QStringLiteral("/north.v47p.backup"),
                                 dir + QStringLiteral("/plan.qps.231231"), dir + QStringLiteral("/.site.v47p.saving"),
                                 recent + QStringLiteral("/site.v47p.x9Y8z7")};
    const QStringList others{dir + QStringLiteral("/site.v47p"), dir + QStringLiteral("/site.v47p.bak"),
                             dir + QStringLiteral("/site.v47t.Ab12Cd"), dir + QStringLiteral("/notes.txt.Ab12Cd")};
    for (const QString& path : lookAlikes + others)
        ASSERT_TRUE(kvtest::WriteFile(path, "a backup\r\n"));
    QFile::remove(app::AppLogPath());
    ASSERT_EQ(hold(dir + QStringLiteral("/scratch.v47p")), 0);
    const QString log = QString::fromUtf8(kvtest::ReadFile(app::AppLogPath()));
    EXPECT_FALSE(log.contains(QLatin1String("Removed"))) << log.toStdString();
    for (const QString& path : lookAlikes) {
        EXPECT_EQ(kvtest::ReadFile(path), "a backup\r\n") << path.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("\t") + path + QStringLiteral("\r\n"))) << log.toStdString();
    }
    for (const QString& path : others) {
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_FALSE(log.contains(path)) << path.toStdString();
    }
}

} // namespace

namespace {

struct FirstLoad {
    const char* name;
    const char* file;         // in the committed test files' folder; empty: the staged Default.v47p
    const char* powerUpLines; // the record of the power-up message lines (item 20) the file holds
};
void PrintTo(const FirstLoad& c, std::ostream* os) { *os << c.name; }

class FirstLoadAfterStart : public AutomationClient, public ::testing::WithParamInterface<FirstLoad> { };

// A file the program wrote in an earlier run, loaded by the first call of
// a session (the call starts the program), is taken: the program's own
// file saved from it holds the file's power-up message.
TEST_P(FirstLoadAfterStart, TheFileIsTakenWithItsData)
{
    const QString file = *GetParam().file ? QStringLiteral(KV_TEST_FILES_DIR "/") + QLatin1String(GetParam().file)
                                          : kProgramDir + QStringLiteral("/Default.v47p");
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(bus.BusCall(QStringLiteral("NameHasOwner"), {kBusName}), QStringLiteral("(false,)"));
    EXPECT_EQ(call(QStringLiteral("LoadFile"), {kvtest::GdbusText(file)}), QStringLiteral("(0,)"));
    EXPECT_EQ(errorCode(), QStringLiteral("(<'None'>,)"));
    const QString saved = kvtest::FreshDir(QStringLiteral("client")) + QStringLiteral("/saved.v47p");
    ASSERT_EQ(call(QStringLiteral("SaveFile"), {kvtest::GdbusText(saved)}), QStringLiteral("(0,)"));
    const QString lines = QString::fromLatin1(GetParam().powerUpLines);
    EXPECT_TRUE(records(file).contains(lines)) << "the file itself";
    EXPECT_TRUE(records(saved).contains(QStringLiteral("\r\n") + lines + QStringLiteral("\r\n")))
        << records(saved).toStdString();
}

// Item 20: the count of characters, then "DOLV KV4700 " or "NORTH       " and
// "SERIES RADIO".
const FirstLoad kFirstLoads[] = {
    {"ShippedDefault", "", "14001918444F4C56204B56343730302053455249455320524144494F80"},
    {"Qps", "KV4700Mavek-north.qps", "140019184E4F5254482020202020202053455249455320524144494FF6"},
};

INSTANTIATE_TEST_SUITE_P(CommittedFiles, FirstLoadAfterStart, ::testing::ValuesIn(kFirstLoads),
                         [](const ::testing::TestParamInfo<FirstLoad>& info) { return info.param.name; });

} // namespace

// The read and program runs of the run window against the simulated
// calibration radio: the items of each numbering, the radio image's first
// lines, the accepted answers to the mode entry, the band check, the item
// checksums and the faults that fail a run.
#include "CalLinkSupport.h"

#include "data/DataFunc.h"
#include "data/ItemShapes.h"
#include "file/FileMapping.h"
#include "link/CalItemReply.h"
#include "func/CommonFunc.h"
#include "link/RadioIdentity.h"
#include "link/ReadWriteRadio.h"
#include "testing/HeldBoxes.h"
#include "testing/PortLock.h"
#include "testing/SimulatedRadio.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <set>

using namespace vesko;
using radiosim::Config;
using radiosim::Fault;

namespace veskotest {
namespace {

// A calibration item of 0104 (202 bytes): the version text, then bytes
// whose sum with it is 40000, stored as 9C 40.
QByteArray sumItem()
{
    QByteArray item = QByteArray("0104") + QByteArray(195, static_cast<char>(203)) + QByteArray(1, static_cast<char>(218));
    return item + QByteArray::fromHex("9C40");
}

// The radio holds the calibration item of the default data file.
std::map<int, QByteArray> radioFile(const char* model = "KV4720") { return RadioFileItems(model); }

class RunWindow : public CalLinkTest {
protected:
    void SetUp() override
    {
        CalLinkTest::SetUp();
        openDatabase();
        ShowDataSourceStatus();
        g_TempFilePath = dir.filePath(QStringLiteral("KV47Temp.v47c"));
        g_DataSourceText.clear();
        g_FactoryMode = true;
        sink().Reset();
    }

    // Radios of these versions send the 32-byte identity (ten-character firmware).
    void start(Config config = {}, const std::map<int, QByteArray>& items = radioFile())
    {
        config.identityBytes = 32;
        StartRadio(config, items);
    }

    bool run(int operation)
    {
        g_Operation = operation;
        RunReadWriteRadio();
        return !g_RadioRunFailed;
    }

    // The working data of the default data file, as a program run finds it.
    void loadDefaultData()
    {
        ASSERT_TRUE(MapDataFromFile(QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c")))
            << shownTexts().join('|').toStdString();
        g_DataSourceText = g_StatusTexts[Status::DefaultData];
        sink().Reset();
    }

    QStringList imageLines() const
    {
        QFile f(g_TempFilePath);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // A data file: every line ends in CR LF.
        const QString text = QString::fromLatin1(f.readAll());
        if (!text.isEmpty() && !text.endsWith(QLatin1String("\r\n")))
            return {QStringLiteral("the last line does not end in CR LF")};
        if (QString(text).remove(QLatin1String("\r\n")).contains(QLatin1Char('\n')))
            return {QStringLiteral("a line ends in LF alone")};
        return text.split(QLatin1String("\r\n"), Qt::SkipEmptyParts);
    }

    // The "r" and "w" commands the radio received, by item.
    QStringList reads() { return Received().filter(QRegularExpression("^r")); }

    QTemporaryDir dir;
};

TEST_F(RunWindow, ReadRunItemsByNumberingAndTheImageLines)
{
    struct Case {
        const char* model;
        const char* version;
        QStringList reads;
        const char* bandHeader;
    };
    const Case cases[] = {
        {"KV4720", "0100", {"r00", "r2A", "r27", "r32", "r2C"}, "2A0006"},
        {"KV4720", "0101", {"r00", "r40", "r3D", "r49", "r47"}, "2A0006"},
        {"KV4740", "0100", {"r00", "r40", "r3D", "r49", "r47"}, "400006"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.version);
        Config config;
        config.databaseVersion = QString::fromLatin1(c.version);
        start(config, radioFile(c.model));
        sink().Reset();
        ASSERT_TRUE(run(1)) << shownTexts().join('|').toStdString();
        EXPECT_FALSE(g_CalChecksumError);
        EXPECT_FALSE(g_CommTimeout);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        EXPECT_EQ(reads(), c.reads);
        EXPECT_EQ(kvtest::LastOf(Received()), QString("^"));
        EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::RadioRead]);
        EXPECT_EQ(g_ProgDatabaseVersion, QString(c.version));
        EXPECT_EQ(g_CalDatabaseVersion, QString("0104"));
        EXPECT_EQ(g_RadioSerialNumber, QString("4278190080"));
        EXPECT_EQ(g_BandCode, QString("H5"));

        const QStringList lines = imageLines();
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines.mid(0, 2), (QStringList{"***", "---"}));
        // Item 0: header, the type, versions, hardware, calibration version,
        // firmware and the serial number (26 bytes), checksum.
        const QString zero = "000020" + QString::fromLatin1((QByteArray(c.model) + c.version + "0303" + "0104" + "0103050000").toHex().toUpper()) + "FF000000";
        EXPECT_EQ(lines[2], zero + GenerateCheckSum(zero));
        const QString band = QString(c.bandHeader) + "483500000000";
        EXPECT_EQ(lines[3], band + GenerateCheckSum(band));
        EXPECT_TRUE(lines[4].startsWith(QString(c.reads.last().mid(1)) + "0020"));
        // The image loads.
        sink().Reset();
        EXPECT_TRUE(MapDataFromFile(g_TempFilePath)) << shownTexts().join('|').toStdString();
        sim->Stop();
    }
}

TEST_F(RunWindow, AnswersToTheModeEntry)
{
    struct Case {
        const char* reply;
        int operation;
        bool accepted;
    };
    const Case cases[] = {{"X32", 1, true}, {"X32", 2, true}, {"X31", 2, true}, {"X31", 1, false}, {"C04", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reply) + " run " + std::to_string(c.operation));
        if (c.operation == 2)
            loadDefaultData();
        Config config;
        config.faults = {{Fault::ErrorReply, c.reply, "#", 0}};
        start(config, radioFile());
        sink().Reset();
        EXPECT_EQ(run(c.operation), c.accepted) << shownTexts().join('|').toStdString();
        if (c.accepted) {
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        } else {
            // Shown now, and nothing more is sent.
            EXPECT_EQ(shownTexts().size(), 1);
            EXPECT_EQ(kvtest::LastOf(Received()), QString("#"));
            EXPECT_TRUE(g_CommTimeout);
        }
        sim->Stop();
    }
}

TEST_F(RunWindow, ProgramRunWritesTheWorkingData)
{
    loadDefaultData();
    start({}, radioFile());
    sink().Reset();
    ASSERT_TRUE(run(2)) << shownTexts().join('|').toStdString();
    const QStringList writes = Received().filter(QRegularExpression("^w"));
    ASSERT_FALSE(writes.isEmpty());
    for (const QString& w : writes) {
        EXPECT_FALSE(w.startsWith("w00")) << w.toStdString(); // item 0 is never sent
        EXPECT_NE(w.mid(5, 2), QString("00")) << w.toStdString(); // nor an empty record
    }
    EXPECT_TRUE(writes.first().startsWith("w40"));
    EXPECT_EQ(sim->Item(0x47).size(), 202);
    EXPECT_EQ(kvtest::LastOf(Received()), QString("^"));
    // A program run does not make the data the radio's.
    EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DefaultData]);
}

// A program run sends the band and calibration items under the numbers the
// radio uses, which its programming database version decides, whatever the
// calibration database version.
TEST_F(RunWindow, ProgramRunWritesUnderTheRadiosNumbering)
{
    struct Case {
        const char* model;
        const char* progVersion;
        const char* calVersion;
        const char* band;
        int calItem;
    };
    const Case cases[] = {
        {"KV4720", "0101", "0100", "w40", 0x47},
        {"KV4720", "0100", "0104", "w2A", 0x2C},
        {"KV4720", "0104", "0104", "w40", 0x47},
        {"KV4740", "0100", "0100", "w40", 0x47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.progVersion + " " + c.calVersion);
        loadDefaultData();
        Config config;
        config.databaseVersion = QString::fromLatin1(c.progVersion);
        config.calDatabaseVersion = QString::fromLatin1(c.calVersion);
        start(config, radioFile(c.model));
        sink().Reset();
        ASSERT_TRUE(run(2)) << shownTexts().join('|').toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        const QStringList writes = Received().filter(QRegularExpression("^w"));
        ASSERT_FALSE(writes.isEmpty());
        EXPECT_TRUE(writes.first().startsWith(QString::fromLatin1(c.band))) << writes.first().toStdString();
        EXPECT_EQ(sim->Item(c.calItem).size(), GetCalibrationDatabaseSize());
        sim->Stop();
    }
}

TEST_F(RunWindow, BandCheckOfTheProgramRun)
{
    struct Case {
        const char* name;
        bool factory;
        int answer;
        bool programmed;
        const char* message;
    };
    const Case cases[] = {
        {"factory, continue", true, plat::Answer::Yes, true,
         "The band setting for the attached radio is 'B1' which is different from the setting on the Specifications "
         "form 'H5'. Do you wish to continue programming?"},
        {"factory, stop", true, plat::Answer::No, false,
         "The band setting for the attached radio is 'B1' which is different from the setting on the Specifications "
         "form 'H5'. Do you wish to continue programming?"},
        {"customer", false, plat::Answer::OK, false,
         "The band setting for the attached radio is 'B1' which is different from the setting on the Specifications "
         "form. This radio cannot be programmed as band 'H5'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadDefaultData();
        g_DataSourceText = g_StatusTexts[Status::DataFile];
        g_FactoryMode = c.factory;
        auto items = radioFile();
        items[0x40] = QByteArray("B1") + QByteArray(4, '\0');
        start({}, items);
        sink().Reset();
        sink().Push(c.answer);
        EXPECT_EQ(run(2), c.programmed);
        ASSERT_FALSE(shownTexts().isEmpty());
        EXPECT_EQ(shownTexts().first(), QString(c.message));
        EXPECT_EQ(!Received().filter(QRegularExpression("^w")).isEmpty(), c.programmed);
        EXPECT_EQ(kvtest::LastOf(Received()), QString("^"));
        sim->Stop();
    }
    // Default data is never asked about.
    loadDefaultData();
    g_FactoryMode = false;
    auto items = radioFile();
    items[0x40] = QByteArray("B1") + QByteArray(4, '\0');
    start({}, items);
    sink().Reset();
    EXPECT_TRUE(run(2)) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(RunWindow, ASumOf40000Matches9C40)
{
    auto items = radioFile();
    items[0x47] = sumItem();
    start({}, items);
    EXPECT_TRUE(run(1)) << shownTexts().join('|').toStdString();
    EXPECT_FALSE(g_CalChecksumError);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

TEST_F(RunWindow, NoFinalPromptStillCompletes)
{
    Config config;
    config.faults = {{Fault::NoPrompt, "", "r47", 0}};
    start(config, radioFile());
    EXPECT_TRUE(run(1)) << shownTexts().join('|').toStdString();
    EXPECT_FALSE(g_CommTimeout);
}

// The run's pauses at their real length: a second between entering
// programming mode and the first read, half a second before "^" and half a
// second before the port is closed.
TEST_F(RunWindow, ThePausesOfARunAtTheirFullLength)
{
    plat::SetTimeScale(1.0);
    start({}, radioFile());
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(run(1)) << shownTexts().join('|').toStdString();
    const qint64 ms = t.elapsed();
    EXPECT_GE(ReceivedAt("r00") - ReceivedAt("#"), 1000);
    EXPECT_GE(ms, 2000);
}

TEST_F(RunWindow, FaultsFailTheRunWithTheirMessage)
{
    struct Case {
        const char* name;
        int operation;
        Config config;
        std::map<int, QByteArray> items;
        QString message;
        int emptyItem = -1; // answered with one record of length 00
    };
    Config badChecksum;
    badChecksum.badChecksumItem = 0x47;
    Config refused;
    refused.faults = {{Fault::ErrorReply, "C03", "w47", 1}};
    Config silentR00;
    silentR00.faults = {{Fault::NoPrompt, "", "r00", 0}};
    Config cut;
    cut.faults = {{Fault::Silence, "", "r47", 0}};
    const auto fault = [](Fault::Kind kind, const char* code, const char* command) {
        Config config;
        config.faults = {{kind, code, command, 0}};
        return config;
    };
    auto sumWrong = radioFile();
    sumWrong[0x47][10] = static_cast<char>(sumWrong[0x47][10] + 1);
    auto shortItem = radioFile();
    shortItem[0x47] = QByteArray(38, '\x01') + QByteArray::fromHex("0026");
    auto unknownModel = radioFile("KV4799");
    // A radio that sends valid record lines far beyond the item's size.
    auto longItem = radioFile();
    longItem[0x47] = longItem[0x47].repeated(8);
    // One that answers with empty record lines without end, as fast as the
    // line goes: the item never grows, the reply never ends.
    Config endless;
    endless.faults = {{Fault::Trickle, "470000B9\r", "r47", 0}};
    const Case cases[] = {
        {"item longer than its size", 1, {}, longItem, "Error reading Item 47."},
        {"reply without end", 1, endless, radioFile(), "Error reading Item 47."},
        {"record checksum", 1, badChecksum, radioFile(), "Record corrupted"},
        {"write refused", 2, refused, radioFile(), "Record not accepted"},
        {"item 0 never complete", 1, silentR00, radioFile(), "Error reading Item 0."},
        {"calibration item unanswered", 1, cut, radioFile(), ""},
        {"short calibration item", 1, {}, shortItem, "Error reading Item 47."},
        {"unknown model", 1, {}, unknownModel, "Not a valid radio type."},
        // The identity, band and serial-number items must come, whole.
        {"band item unanswered", 1, fault(Fault::Silence, "", "r40"), radioFile(), "Error reading Item 40."},
        {"band item refused", 1, fault(Fault::ErrorReply, "C04", "r40"), radioFile(), "Error reading Item 40."},
        {"band item empty", 1, {}, radioFile(), "Error reading Item 40.", 0x40},
        {"serial number unanswered", 1, fault(Fault::Silence, "", "r3D"), radioFile(), "Error reading Item 3D."},
        {"serial number empty", 1, {}, radioFile(), "Error reading Item 3D.", 0x3D},
        {"control-board serial number unanswered", 1, fault(Fault::Silence, "", "r49"), radioFile(),
         "Error reading Item 49."},
        {"band item unanswered in a program run", 2, fault(Fault::Silence, "", "r40"), radioFile(),
         "Error reading Item 40."},
        // Replies that are not the item's, or hold nothing the run can use,
        // asked again to no avail: the item named, no raw failure text.
        {"serial number no record line", 1, fault(Fault::Replace, "R", "r3D"), radioFile(), "Error reading Item 3D."},
        {"serial number another item's record", 1, fault(Fault::Replace, "01000100FE", "r3D"), radioFile(),
         "Error reading Item 3D."},
        {"serial number of five bytes", 1, fault(Fault::Replace, "3D00050102030405AF", "r3D"), radioFile(),
         "Error reading Item 3D."},
        {"control-board serial number no record line", 1, fault(Fault::Replace, "R", "r49"), radioFile(),
         "Error reading Item 49."},
        {"band item no record line", 1, fault(Fault::Replace, "R", "r40"), radioFile(), "Error reading Item 40."},
        {"band item line repeated", 1, fault(Fault::Lines, "0,0..-1", "r40"), radioFile(), "Error reading Item 40."},
        {"identity item another item's record", 1, fault(Fault::Replace, "01000100FE", "r00"), radioFile(),
         "Error reading Item 0."},
        {"calibration item lines swapped", 1, fault(Fault::Lines, "1,0,2..-1", "r47"), radioFile(),
         "Error reading Item 47."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.operation == 2)
            loadDefaultData();
        start(c.config, c.items);
        if (c.emptyItem >= 0)
            sim->SetItem(c.emptyItem, QByteArray());
        const QString dataSource = g_DataSourceText;
        sink().Reset();
        EXPECT_FALSE(run(c.operation));
        if (!c.message.isEmpty()) {
            // One message names the cause.
            EXPECT_EQ(shownTexts().count(c.message), 1) << shownTexts().join('|').toStdString();
        }
        EXPECT_TRUE(g_CommTimeout); // a failed run leaves the flag set
        EXPECT_FALSE(MSComm1().PortOpen());
        EXPECT_EQ(g_DataSourceText, dataSource);
        sim->Stop();
    }

    // A calibration checksum that does not match marks the data; the run completes.
    start({}, sumWrong);
    sink().Reset();
    EXPECT_TRUE(run(1));
    EXPECT_TRUE(g_CalChecksumError);
    EXPECT_EQ(shownTexts(), QStringList{"Error - Calibration database checksum corrupt."});
}

// The table of the items' shapes has a row for every item a read of either
// numbering asks for and for every item the radio image holds, and none
// for an item no read asks for.
TEST_F(RunWindow, EveryItemAReadAsksForOrTheImageHoldsHasItsShape)
{
    std::set<int16_t> asked;
    for (const char* version : {"0100", "0101"}) {
        SCOPED_TRACE(version);
        Config config;
        config.databaseVersion = QString::fromLatin1(version);
        start(config, radioFile());
        ASSERT_TRUE(run(1)) << shownTexts().join('|').toStdString();
        for (const QString& r : reads()) {
            const auto number = static_cast<int16_t>(r.mid(1).toInt(nullptr, 16));
            asked.insert(number);
            app::ItemReplyShape shape;
            EXPECT_TRUE(RadioItemShape(number, shape)) << r.toStdString();
        }
        const std::vector<app::WholeItemRule> rules = ItemShapes();
        for (const QString& line : imageLines().mid(2)) {
            const auto record = static_cast<int16_t>(line.left(2).toInt(nullptr, 16));
            EXPECT_NE(app::FindItemRule(rules, ItemOfRecord(record)), nullptr) << line.left(2).toStdString();
        }
        sim->Stop();
    }
    const std::vector<int16_t> rows = RadioItemsRead();
    EXPECT_EQ(std::set<int16_t>(rows.begin(), rows.end()), asked);
}

// Every item a read asks for, its reply damaged on every asking (its last
// line dropped, a line repeated, a line added, the last line a byte short
// or long, another item's reply in its place): the read fails with the item
// named once, and the data held stay. The control board's serial number
// alone may be missing (its only line dropped leaves the prompt).
TEST_F(RunWindow, EveryItemReplyOfAnotherShapeFailsTheReadWithTheItemNamed)
{
    const struct {
        const char* name;
        Fault::Kind kind;
        const char* code; // a byte long: the item's lines with a byte more; another item: filled in
    } damages[] = {
        {"the last line dropped", Fault::Lines, "0..-2"},
        {"a line repeated", Fault::Lines, "0,0..-1"},
        {"a line added", Fault::Lines, "0..-1,x"},
        {"the last line a byte short", Fault::ByteShort, ""},
        {"a byte long", Fault::Replace, ""},
        {"another item's reply", Fault::OtherItem, ""},
    };
    // The items of the read and the item whose reply stands in for each
    // (the serial numbers each other's: of the same size).
    const std::map<QString, QString> other = {{"00", "47"}, {"40", "00"}, {"3D", "49"}, {"49", "3D"}, {"47", "40"}};
    for (const auto& d : damages) {
        for (const auto& [item, stand] : other) {
            SCOPED_TRACE(std::string(d.name) + " r" + item.toStdString());
            const int number = item.toInt(nullptr, 16);
            // The identity's radio layout has its own fields: a line added
            // stands for its byte long.
            if (d.kind == Fault::Replace && number == 0)
                continue;
            start({}, radioFile());
            QString code = QString::fromLatin1(d.code);
            if (d.kind == Fault::OtherItem)
                code = stand;
            if (d.kind == Fault::Replace)
                code = radiosim::RecordLines(number, sim->Item(number) + QByteArray(1, '\0')).join(QLatin1Char('\r'));
            Config config = sim->CurrentConfig();
            config.faults = {Fault{d.kind, code, QLatin1Char('r') + item, 0}};
            sim->SetConfig(config);
            g_RadioSerialNumber = QStringLiteral("1234567");
            g_ProgDatabaseVersion = QStringLiteral("0012");
            g_DataSourceText = g_StatusTexts[Status::DataFile];
            sink().Reset();
            const bool read = run(1);
            if (item == QLatin1String("49") && d.kind == Fault::Lines &&
                QLatin1String(d.code) == QLatin1String("0..-2")) {
                EXPECT_TRUE(read) << shownTexts().join('|').toStdString();
                sim->Stop();
                continue;
            }
            EXPECT_FALSE(read);
            const QString named = item == QLatin1String("00") ? QStringLiteral("0") : item;
            EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Error reading Item %1.").arg(named)});
            EXPECT_EQ(g_RadioSerialNumber, QStringLiteral("1234567"));
            EXPECT_EQ(g_ProgDatabaseVersion, QStringLiteral("0012"));
            EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DataFile]);
            EXPECT_FALSE(MSComm1().PortOpen());
            sim->Stop();
        }
    }
}

// An error reply in place of an item of the identification is the radio's
// error, shown with its text, not data to be decoded; no prompt at all is
// a radio that did not finish its answer: the item it did not give is
// named.
TEST_F(RunWindow, AnItemRefusedOrUnfinishedSaysWhatTheRadioDid)
{
    const struct {
        Fault fault;
        QStringList shown;
    } cases[] = {
        {{Fault::ErrorReply, "C04", "r40", 0}, {"Item not recognized", "Error reading Item 40."}},
        {{Fault::ErrorReply, "C04", "r3D", 0}, {"Item not recognized", "Error reading Item 3D."}},
        {{Fault::NoPrompt, "", "r40", 0}, {"Error reading Item 40."}},
        {{Fault::NoPrompt, "", "r3D", 0}, {"Error reading Item 3D."}},
    };
    plat::SetTimeScale(0.05);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.fault.command.toStdString());
        Config config;
        config.faults = {k.fault};
        start(config, radioFile());
        sink().Reset();
        EXPECT_FALSE(run(1));
        EXPECT_EQ(shownTexts(), k.shown);
        sim->Stop();
    }
}

// The radio takes each record as it comes: a refusal after the first one,
// or a radio that stops answering part way, leaves part of the new data in
// the radio, and the run says so.
TEST_F(RunWindow, ARecordRefusedPartWayTellsThatTheRadioMayHoldPartOfTheData)
{
    const QString partWay = QStringLiteral(
        "The radio did not accept all of the data. It may hold part of the new data: read the radio or program it "
        "again.");
    const QString notResponding =
        QStringLiteral("Communication port : 1 is not responding.\nCheck communication port and cable connections.");
    const struct {
        Fault::Kind kind;
        const char* command;
        int occurrence;
        QStringList shown;
    } cases[] = {
        {Fault::ErrorReply, "w40", 1,
         {"Record not accepted", "The radio did not accept the data. It has not been programmed."}},
        {Fault::ErrorReply, "w47", 2, {"Record not accepted", partWay}},
        {Fault::Silence, "w47", 2, {notResponding, partWay}},
        {Fault::Silence, "w40", 1, {notResponding, partWay}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.command);
        loadDefaultData();
        Config config;
        config.faults = {{k.kind, k.kind == Fault::ErrorReply ? "C03" : "", k.command, k.occurrence}};
        start(config, radioFile());
        sink().Reset();
        EXPECT_FALSE(run(2));
        EXPECT_EQ(shownTexts(), k.shown);
        // Nothing is written after the refused record.
        const QStringList writes = Received().filter(QRegularExpression("^w"));
        ASSERT_FALSE(writes.isEmpty());
        EXPECT_TRUE(writes.last().startsWith(QString::fromLatin1(k.command)));
        EXPECT_EQ(writes.filter(QRegularExpression(QStringLiteral("^") + k.command)).size(), k.occurrence);
        // A radio that stopped answering is not sent "^".
        if (k.kind == Fault::ErrorReply) {
            EXPECT_EQ(kvtest::LastOf(Received()), QString("^"));
        }
        sim->Stop();
    }
}

// The technician reads the radio's error box at leisure: the time the box
// stays open is no silence of the radio, so no "not responding" box follows.
TEST_F(RunWindow, ARadioErrorBoxLeftOpenGivesNoTimeOut)
{
    const struct {
        const char* name;
        int operation;
        Fault fault;
        QStringList shown;
    } cases[] = {
        {"read", 1, {Fault::ErrorReply, "C02", "r47", 0}, {"Record corrupted"}},
        {"program run", 2, {Fault::ErrorReply, "C02", "w47", 3},
         {"Record corrupted",
          "The radio did not accept all of the data. It may hold part of the new data: read the radio or program it "
          "again."}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.operation == 2)
            loadDefaultData();
        Config config;
        config.faults = {k.fault};
        start(config, radioFile());
        bool ran = true;
        QStringList shown;
        {
            // Each box answered after 10 s.
            kvtest::HeldBoxes held(10000);
            ran = run(k.operation);
            shown = held.texts;
        }
        EXPECT_FALSE(ran);
        EXPECT_EQ(shown, k.shown);
        sim->Stop();
    }
}

TEST_F(RunWindow, ClosingTheWindowStopsAProgramRunBetweenRecords)
{
    // Closed once the radio has the first record: the run writes no further
    // one, fails, and leaves the data's source as it was.
    loadDefaultData();
    Config config;
    config.faults = {{Fault::Silence, "", "w", 1}}; // the first record goes unanswered
    start(config, radioFile());
    const QString dataSource = g_DataSourceText;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (sim->Commands().filter(QRegularExpression("^w")).isEmpty())
            return;
        watch.stop();
        if (QWidget* window = QApplication::activeModalWidget())
            window->close();
    });
    watch.start();
    EXPECT_FALSE(run(2));
    EXPECT_FALSE(watch.isActive()) << "the run ended before its first record";
    EXPECT_EQ(Received().filter(QRegularExpression("^w")).size(), 1);
    EXPECT_TRUE(g_CommTimeout);
    EXPECT_FALSE(MSComm1().PortOpen());
    EXPECT_EQ(g_DataSourceText, dataSource);
}

TEST_F(RunWindow, APortAnotherHolderHasFailsTheRunWithItsMessage)
{
    // The port stays the other holder's: neither run opens it, the radio
    // hears nothing and the data's source stays as it was.
    start({}, radioFile());
    plat::MSComm holder;
    holder.SetCommPort(1);
    holder.SetPortOpen(true);
    for (int operation : {1, 2}) {
        SCOPED_TRACE(operation);
        if (operation == 2)
            loadDefaultData();
        const QString dataSource = g_DataSourceText;
        sink().Reset();
        EXPECT_FALSE(run(operation));
        EXPECT_EQ(shownTexts(), QStringList{"Communication port 1 is already in use, please select another port."});
        EXPECT_FALSE(MSComm1().PortOpen());
        EXPECT_TRUE(holder.PortOpen());
        EXPECT_EQ(g_DataSourceText, dataSource);
    }
    EXPECT_TRUE(Received().isEmpty());

    // Let go, the port is the run's again.
    holder.SetPortOpen(false);
    sink().Reset();
    EXPECT_TRUE(run(1)) << shownTexts().join('|').toStdString();
}

TEST_F(RunWindow, APortAnotherProcessHoldsIsNamedWithItsDeviceAndThatProcess)
{
    // Another program has the port (its lock and exclusive mode): the run
    // fails, and the message says which device and which process.
    start({}, radioFile());
    kvtest::PortHeldElsewhere holder(1);
    ASSERT_GT(holder.pid, 0) << "the other process could not open the port";
    sink().Reset();
    EXPECT_FALSE(run(1));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Communication port 1 is already in use, please select another "
                                                       "port. The device %1 is locked by process %2.")
                                            .arg(plat::PortDevice(1))
                                            .arg(holder.pid)});
    EXPECT_FALSE(MSComm1().PortOpen());
    EXPECT_TRUE(Received().isEmpty());
}

TEST_F(RunWindow, IdentityItemForms)
{
    struct Case {
        int bytes;
        const char* header;
        int dataBytes; // before the serial number
    };
    for (const Case c : {Case{26, "00001A", 22}, Case{32, "000020", 28}, Case{35, "000020", 28}}) {
        SCOPED_TRACE(c.bytes);
        g_Operation = 1;
        QByteArray id = QByteArray("KV4720") + (c.bytes == 26 ? "0300,0303" : "0102030405,0303") + "0104" + "0" + "0103";
        id += QByteArray(c.bytes - id.size(), '\x1F');
        ASSERT_TRUE(CheckRadioDatabaseVersion(QString::fromLatin1(id.toHex().toUpper())));
        EXPECT_TRUE(g_Record0Line.startsWith(c.header));
        EXPECT_EQ((g_Record0Line.size() - 6) / 2, c.dataBytes);
        EXPECT_EQ(g_CalDatabaseVersion, QString("0103"));
        EXPECT_EQ(g_HardwareVersion, QString("0303"));
        EXPECT_EQ(g_ProductCode, QString("KVCH52610")); // tier 6, conventional
    }
    sink().Reset();
    EXPECT_FALSE(CheckRadioDatabaseVersion("4B56"));
    EXPECT_FALSE(CheckRadioDatabaseVersion(QString::fromLatin1((QByteArray("XX4720") + QByteArray(20, '0')).toHex())));
    EXPECT_EQ(shownTexts(), (QStringList{"The radio database version is not supported. Please upgrade.",
                                         "This application can only support KV4700 Portable radios."}));

    // The band item: normal form, an unknown code, the special form of 0010.
    QString code = QStringLiteral("KVCH52610");
    int32_t index = -1;
    g_ProgDatabaseVersion = QStringLiteral("0104");
    g_ProductType = 1;
    ASSERT_TRUE(ProcessBandRecord("423100000000", code, index));
    EXPECT_EQ(code, QString("KVCB12610"));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(g_BandRecordLine.startsWith("2A0006423100000000"));
    ASSERT_TRUE(ProcessBandRecord("5A5A00000000", code, index));
    EXPECT_EQ(index, 0);
    g_ProductType = 2;
    ASSERT_TRUE(ProcessBandRecord("483500000000", code, index));
    EXPECT_TRUE(g_BandRecordLine.startsWith("400006"));
}

TEST_F(RunWindow, BandItemForms)
{
    // Database 0010 on a conventional radio (0050 on a trunked one): byte 0
    // is the band-and-compliance byte, byte 1 the bandwidth digit of the
    // product code; otherwise the two band-code characters and bandwidth 2.
    struct Case {
        const char* database;
        int productType;
        const char* data;
        const char* productCode;
        int bandIndex;
        const char* header;
        const char* message;
    };
    const Case cases[] = {
        {"0010", 1, "123100000000", "KVCB1161B", 2, "2A0006", nullptr},    // compliance B, band B1, bandwidth 1
        {"0010", 1, "A73300000000", "KVCG2361F", 5, "2A0006", nullptr},    // compliance F, band G2, bandwidth 3
        {"0050", 2, "023200000000", "KVCB1262A", 2, "400006", nullptr},    // compliance A
        {"0010", 2, "483500000000", "KVCH52620", 6, "400006", nullptr},    // the normal form
        {"0050", 1, "423100000000", "KVCB12610", 2, "2A0006", nullptr},    // the normal form
        {"0010", 1, "F03200000000", "KVCH52610", 6, "2A0006", "The band type is invalid, it will be set to 'H5'."},
    };
    g_Operation = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.database) + " " + c.data);
        sink().Reset();
        g_ProgDatabaseVersion = QString(c.database);
        g_ProductType = c.productType;
        QString code = QStringLiteral("KVCH52%10").arg(c.productType == 2 ? "62" : "61");
        int32_t index = -1;
        ASSERT_TRUE(ProcessBandRecord(c.data, code, index));
        EXPECT_EQ(code, QString(c.productCode));
        EXPECT_EQ(index, c.bandIndex);
        const QString line = QString(c.header) + c.data;
        EXPECT_EQ(g_BandRecordLine, line + GenerateCheckSum(line));
        EXPECT_EQ(shownTexts(), c.message ? QStringList{c.message} : QStringList{});
    }
}

TEST(CalItemReplies, RecordReaderOfTheReadRun)
{
    // Lines as the radio sends them: item, counter, length, data, checksum, CR.
    const auto line = [](const QString& header, const QString& data) {
        const QString body = header + data;
        return body + GenerateCheckSum(body);
    };
    const QString a = line("470020", QString(64, 'A'));
    const QString b = line("470104", "0102A3B4");
    const QString empty = line("470200", "");
    QString wrongSum = b;
    wrongSum.replace(wrongSum.size() - 2, 2, wrongSum.right(2) == "00" ? "01" : "00");
    struct Case {
        const char* name;
        QString stream;
        QStringList lines;
        QString data;
        bool corrupt;
        bool prompt;
        bool cutShort;
    };
    const Case cases[] = {
        {"complete", a + "\r" + b + "\r>", {a, b}, QString(64, 'A') + "0102A3B4", false, true, false},
        {"no final prompt", a + "\r" + b + "\r", {a, b}, QString(64, 'A') + "0102A3B4", false, false, false},
        {"empty record left out", empty + "\r" + b + "\r>", {b}, "0102A3B4", false, true, false},
        {"wrong checksum kept and marked", a + "\r" + wrongSum + "\r>", {a, wrongSum}, QString(64, 'A') + "0102A3B4", true, true, false},
        {"text before the CR passed over", b + "xyz\r>", {b}, "0102A3B4", false, true, false},
        {"cut inside a line", a + "\r" + b.left(9), {a}, QString(64, 'A'), false, false, true},
        {"cut before the CR", b, {}, "0102A3B4", false, false, true},
        {"error reply", a + "\r{C03}\r>", {a}, QString(64, 'A'), false, false, true},
        {"a prompt opening the reply is data", ">70104" + QString("0102A3B4") + "00\r>", {">70104" + QString("0102A3B4") + "00"}, "0102A3B4", true, true, false},
        {"nothing", "", {}, "", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalItemReply reply = CalItemReplyFromText(c.stream, 202);
        EXPECT_EQ(reply.lines, c.lines);
        EXPECT_EQ(reply.data, c.data);
        EXPECT_EQ(reply.corrupt, c.corrupt);
        EXPECT_EQ(reply.prompt, c.prompt);
        EXPECT_EQ(reply.cutShort, c.cutShort);
        EXPECT_FALSE(reply.surplus);
    }
    // A line whose data would pass the item's size ends the reply unread.
    const CalItemReply surplus = CalItemReplyFromText(a + "\r" + a + "\r>", 40);
    EXPECT_TRUE(surplus.surplus);
    EXPECT_EQ(surplus.lines, QStringList{a});
    EXPECT_EQ(surplus.data, QString(64, 'A'));
    EXPECT_FALSE(surplus.prompt);
    EXPECT_FALSE(surplus.cutShort);

    // The item's own checksum: the sum of all other bytes, high byte first,
    // never wrapped.
    EXPECT_TRUE(CalItemChecksumMatches("0102030006"));
    EXPECT_FALSE(CalItemChecksumMatches("0102030007"));
    EXPECT_TRUE(CalItemChecksumMatches(QString(2 * 160, 'F') + "9F60")); // 160 x 255 = 40800
    EXPECT_FALSE(CalItemChecksumMatches("006"));
    EXPECT_FALSE(CalItemChecksumMatches("01ZZZZ"));
}

// A stored value that its field of the calibration item cannot hold fails
// the save and the programming run with SetByte's message, once: the file
// and the radio keep what they held.
TEST_F(RunWindow, AValueTheItemCannotHoldFailsTheSaveAndTheProgramRun)
{
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {{"LiIon_3_Bars_Threshold", "800"}, {"lblL2_RSSI", "-300"}, {"C_TestFreq3", "256"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        loadDefaultData();
        SetStaticData(QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        const QString path = dir.filePath(QStringLiteral("kept.v47c"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("earlier file\r\n");
        }
        sink().Reset();
        EXPECT_FALSE(MapDataToFile(path));
        EXPECT_EQ(shownTexts(), QStringList{"An error occurred in the SetByte Sub of clsItem."});
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("earlier file\r\n"));

        start({}, radioFile());
        const QByteArray held = sim->Item(0x47);
        sink().Reset();
        EXPECT_FALSE(run(2));
        EXPECT_TRUE(shownTexts().contains(QStringLiteral("An error occurred in the SetByte Sub of clsItem.")))
            << shownTexts().join('|').toStdString();
        EXPECT_EQ(shownTexts().count(QStringLiteral("An error occurred in the SetByte Sub of clsItem.")), 1);
        EXPECT_TRUE(Received().filter(QRegularExpression("^w")).isEmpty());
        EXPECT_EQ(sim->Item(0x47), held);
        EXPECT_NE(g_LastAction, QStringLiteral("Programmed Radio"));
        sim->Stop();
    }
}

} // namespace
} // namespace veskotest

// The two data-file runs: reading a file into the working database and
// writing the database as a file.
#include "test_workingdb.h"

#include "data/DataFunc.h"
#include "data/ItemSizes.h"
#include "common/DataFileRead.h"
#include "common/Application.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "func/FileExists.h"
#include "validation/FunctionKeyNames.h"
#include "transforms/SerialNumberItems.h"
#include "transforms/Transforms.h"
#include "testing/FileSizeLimit.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

using namespace mavek;

namespace {

// Record lines of the items this program knows today, for a KV4720 in band
// H5 at version "0104".
const QString kItem0 = "00001A4B56343732303031303430303030000000000000000000000000F3";
const QString kItem1 = "01000400010004F6";
const QString kItem3Pin123 = "030005010203FFFFF4";
const QString kItem3None = "030005FFFFFFFFFFFD";
const QString kItem4 = "04000101FA";
const QString kItem64H5 = "4000064835233C1C3092";
const QString kItem61Serial258 = "3D000400000102BC";
const QString kItem62Essn1234 = "3E000300123479";
const QString kTrunkedItem0 = "00001A4B56343733353031303430303030000000000000000000000000ED"; // KV4735

class Mapping : public mavektest::WorkingDbTest {
protected:
    void SetUp() override
    {
        WorkingDbTest::SetUp();
        UseDefaultRadioForSaving();
    }
    void TearDown() override
    {
        g_FactoryMode = false;
        WorkingDbTest::TearDown();
    }

    QString file(const QString& name) const { return folder + "/" + name; }
    // The entries of the folder, without the log the open working database
    // keeps beside it (CNV.xdb-wal and CNV.xdb-shm).
    QStringList entries(QDir::Filters filters) const
    {
        QStringList names = QDir(folder).entryList(filters);
        names.removeIf([](const QString& n) { return n.endsWith("-wal") || n.endsWith("-shm"); });
        return names;
    }
    QString writeFile(const QString& name, const QStringList& lines) const
    {
        const QString path = file(name);
        EXPECT_TRUE(kvtest::WriteFile(path, (lines.join("\r\n") + "\r\n").toLatin1()));
        return path;
    }
    // The lines of a file, without their CR LF.
    static QStringList linesOf(const QString& path)
    {
        QStringList lines = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n");
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The record lines of a written file (what follows the header).
    static QStringList recordLines(const QString& path)
    {
        const QStringList lines = linesOf(path);
        const qsizetype end = lines.indexOf("---");
        return end < 0 ? lines : lines.mid(end + 1);
    }
    // A load as the program's callers run it: the tables emptied first.
    bool load(const QString& path)
    {
        DeleteTempTables();
        return MapFileToData(path);
    }
    // Settings that the transforms of items 6 and 33 carry: a load that
    // brought them back keeps them, otherwise they get their defaults.
    void completeOtherItemsSettings()
    {
        for (const auto& [key, value] : {std::pair{"chkSelcallEnabled", "0"}, {"txtDTMFEmergencySequence", "NONE"}})
            if (GetStaticData(key) == "X")
                SetStaticData(key, value);
    }
    // The record lines of the given items, in file order.
    static QStringList ofItems(const QStringList& records, std::initializer_list<int> items)
    {
        QStringList out;
        for (const QString& r : records)
            if (std::find(items.begin(), items.end(), r.left(2).toInt(nullptr, 16)) != items.end())
                out << r;
        return out;
    }
    // The record line of one item (empty when the file has none).
    static QString lineOf(const QStringList& records, int item) { return ofItems(records, {item}).value(0); }
    static QString line(const QString& withoutChecksum) { return withoutChecksum + GenerateCheckSum(withoutChecksum); }
};

// --- Reading --------------------------------------------------------------------

TEST_F(Mapping, ReadsWithOrWithoutHeaderAndNewFormatMarks)
{
    const struct {
        const char* name;
        QStringList lines;
    } cases[] = {
        {"header", {"***", "#Programming Software: v2.16.00.0000", "", "###", "", "---", kItem0, kItem3Pin123, kItem64H5}},
        {"no header", {kItem0, kItem3Pin123, kItem64H5}},
        {"f marks", {"f" + kItem0, "F" + kItem3Pin123, "f" + kItem64H5}},
        // Lines of one item are joined, their counters running 00, 01.
        {"split item", {kItem0, line("030003010203"), line("030102FFFF"), kItem64H5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_DatabaseVersion = "0102";
        g_BandCode.clear();
        ASSERT_TRUE(load(writeFile("in.v47p", c.lines)));
        EXPECT_EQ(GetStaticData("txtUserSecurityPIN"), "123");
        EXPECT_EQ(GetStaticData("cboRadioModel"), "4720");
        EXPECT_EQ(GetStaticData("cboBand"), "H5 (400-470 MHz)");
        EXPECT_EQ(g_BandCode, "H5");
        EXPECT_EQ(g_DatabaseVersion, "0104");
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    }
}

// An item whose lines come back after another item (the item held twice,
// the identity item among them: a trunked model or an older version in
// the second) refuses the whole file as damaged, naming the line where it
// comes again, before any item is transformed.
TEST_F(Mapping, AnItemHeldTwiceRefusesTheWholeFile)
{
    const struct {
        const char* name;
        QStringList lines;
        int line;
    } cases[] = {
        {"item 03 again", {kItem0, kItem3Pin123, kItem64H5, kItem3None}, 4},
        {"a trunked model's identity again", {kItem0, kItem3Pin123, kTrunkedItem0, kItem64H5}, 3},
        {"an older version's identity again",
         {kItem0, kItem3Pin123, "0000174B56343732303031303030303030000000000000000000FA", kItem64H5},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink().Reset();
        g_RadioModel = 14;
        const QString path = writeFile("in.v47p", c.lines);
        EXPECT_FALSE(load(path));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("The data file %1 is damaged: line %2 repeats an item that "
                                                           "came before. Nothing was loaded.")
                                                .arg(path)
                                                .arg(c.line)});
        EXPECT_EQ(g_RadioModel, 14);
        EXPECT_NE(GetStaticData("txtUserSecurityPIN"), "123");
    }
}

// CR LF, a lone CR and a lone LF each end a line, also mixed in one file.
TEST_F(Mapping, EveryLineEndEndsALine)
{
    const QStringList lines = {"***", "#Programming Software: v2.16.00.0000", "", "###", "", "---",
                               kItem0, kItem3Pin123, kItem64H5};
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"lone CR", (lines.join("\r") + "\r").toLatin1()},
        {"lone LF", (lines.join("\n") + "\n").toLatin1()},
        {"mixed", ("***\r#Programming Software: v2.16.00.0000\n\r\n###\n\r---\r\n" + kItem0 + "\r" + kItem3Pin123 +
                   "\n" + kItem64H5)
                      .toLatin1()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file("in.v47p");
        ASSERT_TRUE(kvtest::WriteFile(path, c.text));
        ASSERT_TRUE(load(path));
        EXPECT_EQ(GetStaticData("txtUserSecurityPIN"), "123");
        EXPECT_EQ(GetStaticData("cboBand"), "H5 (400-470 MHz)");
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    }
}

TEST_F(Mapping, EmptyLines)
{
    // One empty line after an item is used up; a second one ends the reading.
    ASSERT_TRUE(load(writeFile("one.v47p", {kItem0, "", kItem3Pin123, kItem64H5})));
    EXPECT_EQ(GetStaticData("txtUserSecurityPIN"), "123");

    ASSERT_TRUE(load(writeFile("two.v47p", {kItem0, kItem64H5, "", "", kItem3Pin123})));
    EXPECT_EQ(GetStaticData("txtUserSecurityPIN"), "X");
    EXPECT_EQ(GetStaticData("cboBand"), "H5 (400-470 MHz)");
}

TEST_F(Mapping, OlderVersionNumbersItems39To42TheOldWay)
{
    const QString path = writeFile("old.v47p", {
        "0000174B56343732303031303030303030000000000000000000FA", // KV4720, "0100"
        "27000400000102D2",                                       // 39: serial number 258
        "2800030012348F",                                         // 40: ESSN 0x001234
        "2A00064B36233C1C30A4",                                   // 42: band K6
    });
    ASSERT_TRUE(load(path));
    EXPECT_EQ(GetStaticData("txtRadioSerialNumber"), "258");
    EXPECT_EQ(GetStaticData("txtESSN"), "SET");
    EXPECT_EQ(g_BandCode, "K6");
    EXPECT_EQ(GetStaticData("cboBand"), "K6 (806-870 MHz)");
    EXPECT_EQ(g_DatabaseVersion, "0104");
    EXPECT_TRUE(sink().shown.empty());

    // The same item numbers at version 0104 are other items: 39 carries
    // nothing, and 64, not 42, is the band item.
    ASSERT_TRUE(load(writeFile("new.v47p", {kItem0, "27000400000102D2", kItem64H5})));
    EXPECT_EQ(GetStaticData("txtRadioSerialNumber"), "X");
    EXPECT_EQ(g_BandCode, "H5");
}

TEST_F(Mapping, RefusedImages)
{
    const QString noRecords =
        "The data file " + file("in.v47p") + " is damaged: it holds no records of a configuration. Nothing was loaded.";
    const struct {
        const char* name;
        QStringList lines;
        QStringList messages;
    } cases[] = {
        {"trunked radio",
         {kTrunkedItem0, kItem3Pin123, kItem64H5},
         {"This application can only configure Conventional radios."}},
        {"band A4", {kItem0, kItem3Pin123, "400006413490B88D6010"},
         {"Band Type A4 is not supported by KV4700 Radios. Unable to read data file."}},
        {"header without end", {"***", "#Programming Software: v2.16.00.0000", kItem0, kItem3Pin123}, {}},
        {"header only", {"***", "#Programming Software: v2.16.00.0000", "", "###", "", "---"}, {}},
        // The identity item without a configuration's records: damaged.
        {"identity item alone", {kItem0}, {noRecords}},
        {"trunked identity alone", {kTrunkedItem0}, {"This application can only configure Conventional radios."}},
        {"no identity item", {kItem3Pin123, kItem64H5}, {}},
        {"empty file", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink().Reset();
        g_ProductType = 1;
        EXPECT_FALSE(load(writeFile("in.v47p", c.lines)));
        EXPECT_EQ(shownTexts(), c.messages);
    }
    sink().Reset();
    EXPECT_FALSE(MapFileToData(file("missing.v47p")));
    EXPECT_TRUE(shownTexts().isEmpty());
    // A device is no data file: refused at once, nothing read from it.
    EXPECT_FALSE(MapFileToData(QStringLiteral("/dev/zero")));
    EXPECT_FALSE(FileExists(QStringLiteral("/dev/zero")));
    EXPECT_TRUE(shownTexts().isEmpty());
}

// A record line whose length field or checksum does not hold refuses the
// whole file with one box that names the line; nothing of it is read.
TEST_F(Mapping, DamagedRecordLinesRefuseTheWholeFile)
{
    // A line with another record counter, its checksum made again.
    const auto recounted = [](QString l, const char* counter) {
        l.replace(2, 2, QString::fromLatin1(counter));
        l.chop(2);
        return l + GenerateCheckSum(l);
    };
    const QString shipped = QStringLiteral(MAVEK_GOLDEN_DIR "/Golden0104.v47p");
    const QStringList lines = linesOf(shipped);
    const auto firstOf = [&](int item) {
        for (qsizetype i = lines.indexOf("---") + 1; i < lines.size(); ++i)
            if (lines[i].left(2).toInt(nullptr, 16) == item)
                return i;
        return qsizetype{-1};
    };
    const qsizetype channel = firstOf(0x15);
    const qsizetype options = firstOf(0x0B);
    ASSERT_GT(channel, 0);
    ASSERT_GT(options, 0);
    const struct {
        const char* name;
        qsizetype at;
        std::function<QString(QString)> damage;
    } cases[] = {
        {"item 21 four digits short", channel, [](QString l) { return l.remove(10, 4); }},
        {"NUL in item 0B", options, [](QString l) { l[8] = QChar(0); return l; }},
        {"checksum", options, [](QString l) { l[l.size() - 1] = l.endsWith('0') ? '1' : '0'; return l; }},
        {"no hex digit", channel, [](QString l) { l[9] = 'G'; return l; }},
        {"a line between networks", channel, [](QString) { return QString("~~~"); }},
        // Whole lines whose record counters do not run 00, 01, ... within
        // the item.
        {"first line counted 01", channel, [recounted](QString l) { return recounted(l, "01"); }},
        {"second line counted 02", channel + 1, [recounted](QString l) { return recounted(l, "02"); }},
        {"second line counted 00", channel + 1, [recounted](QString l) { return recounted(l, "00"); }},
    };
    ASSERT_EQ(lines[channel + 1].left(4), "1501");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList bad = lines;
        bad[c.at] = c.damage(bad[c.at]);
        const QString path = writeFile("bad.v47p", bad);
        sink().Reset();
        EXPECT_FALSE(load(path));
        EXPECT_EQ(shownTexts(), QStringList{QString("The data file %1 is damaged: line %2 is no valid record line. "
                                                    "Nothing was loaded.")
                                                .arg(path)
                                                .arg(c.at + 1)});
        EXPECT_EQ(GetStaticData("cboRadioModel"), "X") << "nothing was read";
    }
    // A file cut short ends inside a record line.
    const QByteArray whole = kvtest::ReadFile(shipped);
    qsizetype end = whole.size() * 2 / 3;
    const auto lineEnd = [&whole](qsizetype at) { return whole[at] == '\n' || whole[at] == '\r'; };
    while (end > 1 && (lineEnd(end - 1) || lineEnd(end)))
        --end; // inside a line, not at its end or its start
    const QByteArray cut = whole.left(end);
    ASSERT_TRUE(kvtest::WriteFile(file("cut.v47p"), cut));
    sink().Reset();
    EXPECT_FALSE(load(file("cut.v47p")));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith(QString("line %1 is no valid record line. Nothing was loaded.")
                                             .arg(cut.count('\n') + 1)))
        << shownTexts()[0].toStdString();
}

// Hex digits in lower case are the same bytes: the file loads as the same
// configuration as its upper-case form.
TEST_F(Mapping, LowerCaseHexLoadsAsTheSameConfiguration)
{
    const QString shipped = QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p");
    const QByteArray upper = kvtest::ReadFile(shipped);
    const qsizetype records = upper.indexOf("---\r\n") + 5;
    ASSERT_TRUE(kvtest::WriteFile(file("lower.v47p"), upper.left(records) + upper.mid(records).toLower()));
    QStringList saved[2];
    int k = 0;
    for (const QString& in : {shipped, file("lower.v47p")}) {
        SCOPED_TRACE(in.toStdString());
        sink().Reset();
        ASSERT_TRUE(load(in));
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
        completeOtherItemsSettings();
        g_ErrorLogged = false;
        MapDataToFile(file("out.v47p"));
        ASSERT_FALSE(g_ErrorLogged);
        saved[k++] = recordLines(file("out.v47p"));
    }
    EXPECT_EQ(saved[1], saved[0]);
    EXPECT_EQ(GetStaticData("cboRadioModel"), "4720");
}

TEST_F(Mapping, TrunkedFileTransformsNothingElse)
{
    ASSERT_FALSE(load(writeFile("trunked.v47t", {kTrunkedItem0, kItem64H5, kItem3Pin123})));
    EXPECT_EQ(g_ProductType, 2);
    EXPECT_EQ(GetStaticData("txtUserSecurityPIN"), "X");
    EXPECT_EQ(GetStaticData("cboBand"), "X");
    EXPECT_EQ(GetStaticData("cboRadioModel"), "X");
}

// --- Writing --------------------------------------------------------------------

TEST_F(Mapping, WritesHeaderAndItemsInOrder)
{
    g_FileComment = "First line\nSecond line\r\n\r\n";
    g_FileRadioInfo = "Date        : 2026-12-21\r\nRadio Model         : 4720";
    SetStaticData("txtUserSecurityPIN", "123");
    const QString out = file("out.v47p");
    MapDataToFile(out);
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(linesOf(out).mid(0, 8), (QStringList{"***", "#Programming Software: v2.16.00.0000", "First line",
                                                  "Second line", "###", "Date        : 2026-12-21",
                                                  "Radio Model         : 4720", "---"}));
    const QStringList records = recordLines(out);
    EXPECT_EQ(records.first(), kItem0);
    // Customer mode: no serial number or ESSN item; the band item and the
    // dynamic-memory table come last.
    EXPECT_EQ(ofItems(records, {0, 1, 3, 4, 39, 40, 42, 43, 61, 62, 64}), (QStringList{kItem0, kItem1, kItem3Pin123, kItem4, kItem64H5}));
    EXPECT_EQ(records.mid(records.size() - 2, 1), QStringList{kItem64H5});
    EXPECT_EQ(records.last().left(6), "440014");
    EXPECT_EQ(entries(QDir::Files).size(), 2); // the database and the file
}

TEST_F(Mapping, EmptyCommentAndInformationAreEmptyLines)
{
    const QString out = file("out.v47p");
    MapDataToFile(out);
    EXPECT_EQ(linesOf(out).mid(0, 6), (QStringList{"***", "#Programming Software: v2.16.00.0000", "", "###", "", "---"}));
}

TEST_F(Mapping, FactoryModeAddsSerialNumberAndEssnLast)
{
    g_FactoryMode = true;
    SetStaticData("txtRadioSerialNumber", "258");
    SetStaticData("txtESSN", "1193046");
    const QString out = file("out.v47p");
    MapDataToFile(out);
    QStringList records = recordLines(out);
    EXPECT_EQ(records.mid(records.size() - 4, 1), QStringList{kItem64H5});
    EXPECT_EQ(records.mid(records.size() - 2), (QStringList{kItem61Serial258, line("3E0003123456")}));

    // Version 0100 numbers them 39 and 40, writes 42 and 43 for the band and
    // dynamic-memory items, and has neither item 1 nor 61 to 68.
    g_DatabaseVersion = "0100";
    MapDataToFile(out);
    records = recordLines(out);
    EXPECT_EQ(ofItems(records, {0, 1, 3, 4, 39, 40, 42, 61, 62, 64, 68}),
              (QStringList{"0000174B56343732303031303030303030000000000000000000FA", kItem3None, kItem4,
                           "2A00064835233C1C30A8", "27000400000102D2", line("280003123456")}));
    ASSERT_GE(records.size(), 4);
    EXPECT_EQ(records[records.size() - 4], "2A00064835233C1C30A8");
    EXPECT_EQ(records[records.size() - 3].left(6), "2B0014");
    EXPECT_FALSE(g_ErrorLogged);
}

TEST_F(Mapping, DynamicMemoryLengthsBelongToOneBuild)
{
    // Left from an earlier build that had address book and selcall items.
    g_Item23DataSize = 44;
    g_Item26DataSize = 500;
    MapDataToFile(file("out.v47p"));
    const QString table = lineOf(recordLines(file("out.v47p")), 0x44);
    EXPECT_EQ(table.mid(6 + 2 * 5, 4), "0000");  // address book item
    EXPECT_EQ(table.mid(6 + 2 * 13, 4), "0000"); // selcall item, not in this run
}

// --- Round trip -----------------------------------------------------------------

// A file holding the items of the identity, band, serial numbers and ESSN
// (over the default file, which holds every item built so far) loads and
// saves to the same record lines of those items.
// Every item the size table knows, at every database version, has its row
// in the table of the items' shapes, and a row of its own layout a measure
// of it; the one left without stands here with its reason.
TEST_F(Mapping, EveryItemTheSizeTableKnowsHasItsShape)
{
    const struct {
        int item;
        int below; // the versions it lacks a measure at
        const char* reason;
    } unmeasured[] = {
        {27, 101, "below 0101 the selcall features end with the emergency sequence, whose length no byte of it gives"},
    };
    const QString inForce = g_DatabaseVersion;
    for (const char* version : {"0100", "0101", "0102", "0103", "0104"}) {
        SCOPED_TRACE(version);
        g_DatabaseVersion = QString::fromLatin1(version);
        const std::vector<app::WholeItemRule> rules = ItemShapes();
        constexpr int16_t kLastItem = 127;
        for (int16_t n = 0; n <= kLastItem; ++n) {
            if (MavekItemSize(n).size <= 0)
                continue;
            const app::WholeItemRule* rule = app::FindItemRule(rules, n);
            const bool measured =
                rule && (rule->whole != app::ItemWhole::Layout || rule->layoutEnd || rule->layoutWhole);
            const bool excepted = std::any_of(std::begin(unmeasured), std::end(unmeasured), [&](const auto& u) {
                return u.item == n && DatabaseVersionNumber() < u.below;
            });
            EXPECT_TRUE(measured || excepted) << "item " << n;
        }
    }
    g_DatabaseVersion = inForce;
}

TEST_F(Mapping, DataFileRoundTrip)
{
    const QStringList defaults = recordLines(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"));
    ASSERT_EQ(lineOf(defaults, 3), kItem3None);
    for (bool factory : {false, true}) {
        SCOPED_TRACE(factory ? "factory mode" : "customer mode");
        g_FactoryMode = factory;
        QStringList records = defaults;
        records.replace(records.indexOf(kItem3None), kItem3Pin123);
        if (factory)
            records << kItem61Serial258 << kItem62Essn1234; // an ESSN below 65536
        QStringList lines = {"***", "#Programming Software: v2.16.00.0000", "", "###", "", "---"};
        lines << records;
        ASSERT_TRUE(load(writeFile("in.v47p", lines)));
        completeOtherItemsSettings();
        const QString out = file("out.v47p");
        g_ErrorLogged = false;
        MapDataToFile(out);
        EXPECT_FALSE(g_ErrorLogged);
        const auto ours = {0, 1, 3, 4, 61, 62, 64};
        EXPECT_EQ(ofItems(recordLines(out), ours), ofItems(records, ours));
    }
}

// --- Failures of a save ---------------------------------------------------------------

class FailedSave : public Mapping {
protected:
    void SetUp() override
    {
        Mapping::SetUp();
        target = writeFile("user.v47p", {"***", "the user's file", "---", kItem0});
        before = kvtest::ReadFile(target);
    }
    void ExpectFailure(long number) { ExpectFailure(QStringLiteral("Error: %1 ").arg(number)); }
    void ExpectFailure(const QString& messageStart)
    {
        EXPECT_TRUE(g_ErrorLogged);
        EXPECT_EQ(g_LastError, "Cannot Save data to File");
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].startsWith(messageStart)) << shownTexts()[0].toStdString();
        // The user's file is as it was, and nothing is left beside it.
        EXPECT_EQ(kvtest::ReadFile(target), before);
        EXPECT_EQ(entries(QDir::Files | QDir::Hidden).size(), 2);
    }
    QString target;
    QByteArray before;
};

TEST_F(FailedSave, SelcallFlagThatIsNoBoolean)
{
    SetStaticData("chkSelcallEnabled", "maybe");
    MapDataToFile(target);
    ExpectFailure("Error: 13 Type mismatch [Map Data to File]");
}

TEST_F(FailedSave, FailureAfterTheFileWasStarted)
{
    // The record set that a write condition searches is gone once items 0 to
    // 25 are written.
    g_rsSelcall.reset();
    MapDataToFile(target);
    ExpectFailure("Error: 91 ");
}

TEST_F(FailedSave, EssnSetWithoutItsBytes)
{
    g_FactoryMode = true;
    g_ErrorLogged = false;
    SetStaticData("txtESSN", "SET");
    SetStaticData(kESSNItemBytesKey, "X");
    MapDataToFile(target);
    ExpectFailure("Error: 380 The ESSN shows SET");
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item62 Transformation Function]"));

    // With the bytes read the save goes through, and a flag left from an
    // earlier read stays as it was.
    sink().Reset();
    g_LastError.clear();
    SetStaticData(kESSNItemBytesKey, "001234");
    g_ErrorLogged = true;
    MapDataToFile(target);
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_TRUE(g_LastError.isEmpty());
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(recordLines(target).last(), kItem62Essn1234);
}

// A setting that its bit field cannot hold: SetByte shows why, writes
// nothing of it, and the save fails instead of writing the item without it.
TEST_F(FailedSave, FieldThatItsBitsCannotHold)
{
    const struct {
        const char* key;
        const char* value;
        const char* message;
    } cases[] = {
        {"txtDTMFRetries", "32", "Data will not fit in bits allocated. [Item.SetByte]"}, // five bits
        {"txtDTMFRetryInterval", "256", "An error occurred in the SetByte Sub of clsItem."},
        {"txtDTMFRetryInterval", "six", "An error occurred in the SetByte Sub of clsItem."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        sink().Reset();
        g_ErrorLogged = false;
        g_LastError.clear();
        SetStaticData(c.key, c.value);
        MapDataToFile(target);
        ExpectFailure(c.message);
        SetStaticData(c.key, "1"); // fits either field
    }
}

// The file-size limit is met part way through: the save fails and the
// user's file stays.
TEST_F(FailedSave, FileSizeLimit)
{
    {
        const kvtest::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.Active());
        MapDataToFile(target);
    }
    ExpectFailure(plat::ErrNo::DeviceIoError);
}

TEST_F(FailedSave, ReadOnlyFile)
{
    // A target that no user may write, the superuser included: a folder in
    // the file's place, with a file of the user's inside. The save is
    // refused as for a read-only file and leaves the folder as it was.
    const QString inFolder = file("folder.v47p");
    ASSERT_TRUE(QDir().mkpath(inFolder));
    ASSERT_TRUE(kvtest::WriteFile(inFolder + "/inside.v47p", before));
    const QStringList beside = entries(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    MapDataToFile(inFolder);
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_LastError, "Cannot Save data to File");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("Can not access file - file is read only.")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(QFileInfo(inFolder).isDir());
    EXPECT_EQ(QDir(inFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"inside.v47p"});
    EXPECT_EQ(kvtest::ReadFile(inFolder + "/inside.v47p"), before);
    EXPECT_EQ(entries(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside);

    // A file without write permission keeps out its owner (not the
    // superuser, who writes any file).
    if (::geteuid() != 0) {
        sink().Reset();
        g_ErrorLogged = false;
        g_LastError.clear();
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner));
        MapDataToFile(target);
        ExpectFailure("Can not access file - file is read only.");
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

} // namespace

namespace {

// --- The default data file of the program folder ------------------------------

TEST_F(Mapping, DefaultDataFileLoadsAndSavesTheSame)
{
    const QString shipped = QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p");
    const QStringList lines = linesOf(shipped);
    EXPECT_EQ(lines.mid(0, 6), (QStringList{"***", "#Programming Software: " + app::AppGetVersionString(), "", "###", "", "---"}));
    const QStringList records = recordLines(shipped);
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records.first(), kItem0); // a KV4720 at version 0104
    EXPECT_EQ(ofItems(records, {1, 3, 4, 61, 62, 64}), (QStringList{kItem1, kItem3None, kItem4, kItem64H5}));
    EXPECT_EQ(records.last().left(6), "440014");

    g_RadioModel = 14;
    g_BandCode = "B1";
    LoadFunctionKeyActions(); // the reference table the frame window loads at start
    StartErrorLog("Validation Errors on Reading File");
    ASSERT_TRUE(load(shipped));
    // Nothing of it needs a repair.
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_EQ(g_ErrorLog, "Validation Errors on Reading File\r\n");
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(g_RadioModel, 16);
    EXPECT_EQ(g_BandCode, "H5");
    EXPECT_EQ(GetStaticData("cboRadioModel"), "4720");
    EXPECT_EQ(GetStaticData("txtUserSecurityPIN"), "NONE");

    completeOtherItemsSettings();
    const QString out = file("out.v47p");
    g_ErrorLogged = false;
    MapDataToFile(out);
    EXPECT_FALSE(g_ErrorLogged);
    const auto ours = {0, 1, 3, 4, 61, 62, 64};
    EXPECT_EQ(ofItems(recordLines(out), ours), ofItems(records, ours));
}

} // namespace

namespace {

// An item without its transform fails the write: the report names the run
// and the file already there is left as it was.
TEST_F(Mapping, AnItemWithoutItsTransformFailsTheWrite)
{
    const QString out = file("out.v47p");
    MapDataToFile(out);
    ASSERT_FALSE(g_ErrorLogged) << shownTexts().join('\n').toStdString();
    const QStringList before = linesOf(out);
    const TransformFn keyItem = FindTransform(4);
    ASSERT_NE(keyItem, nullptr);
    {
        const TransformRegistration lost(4, nullptr);
        sink().Reset();
        MapDataToFile(out);
    }
    const TransformRegistration back(4, keyItem);
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_LastError, "Cannot Save data to File");
    EXPECT_EQ(shownTexts(), QStringList{"Error: 5 No transform for item 4 [Map Data to File]"});
    EXPECT_EQ(linesOf(out), before);
}

TEST_F(Mapping, UnusableTargetsAreReported)
{
    const struct {
        QString target;
        const char* message;
    } cases[] = {
        {file("no such folder/out.v47p"), "Error: 76 "},
        {folder, "Can not access file - file is read only."}, // a folder, not a file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        sink().Reset();
        g_ErrorLogged = false;
        MapDataToFile(c.target);
        EXPECT_TRUE(g_ErrorLogged);
        EXPECT_EQ(g_LastError, "Cannot Save data to File");
        EXPECT_TRUE(shownTexts().value(0).startsWith(c.message))
            << shownTexts().join('\n').toStdString();
    }
    EXPECT_EQ(entries(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

} // namespace

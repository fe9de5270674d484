// The calibration data file: the header, the record numbers and lines of
// each version, the save and load round trip, the checks that refuse a
// damaged file without touching the data, and the old binary form.
#include "VeskoTestSupport.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/BandData.h"
#include "data/CalConstants.h"
#include "data/CalItem.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Numbers.h"

#include "testing/FileSizeLimit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <random>

using namespace vesko;

namespace {

// Fixture of every test here. Each test gets its own temporary folder and a radio built by
// radio(), and the tests then compare files through contents() or records() and the held data
// through state().
class DataFile : public veskotest::VeskoTest {
protected:
    // The database has to be open before radio() runs, because TransformItem99 writes the
    // constants into its static data. The text globals are cleared here since they outlive a
    // single test.
    void SetUp() override
    {
        VeskoTest::SetUp();
        openDatabase();
        ShowDataSourceStatus();
        sink().Reset();
        radio(QStringLiteral("0104"));
        g_DataFileComments.clear();
        g_DataFileInfo.clear();
        g_DataSourceText.clear();
        // Points at a name in the temporary folder, so a load from a file of any other name is not
        // taken for the default one, and its status text is expected to change.
        g_DefaultDataFile = dir.filePath(QStringLiteral("Default.v47c"));
    }

    // A KV4720 in band H5 with calibration constants of every row loaded
    // from an item of arbitrary bytes of the version.
    void radio(const QString& version, int32_t productType = 1)
    {
        g_AttachedRadioModel = productType == 2 ? 19 : 16; // KV4740 trunked, KV4720
        g_ProductType = productType;
        g_RadioTier = 6;
        g_ProgDatabaseVersion = productType == 2 ? QStringLiteral("0052") : QStringLiteral("0012");
        g_HardwareVersion = QStringLiteral("0003");
        g_CalDatabaseVersion = version;
        g_FirmwareVersion = QStringLiteral("0102030405");
        g_RadioSerialNumber = QStringLiteral("305419896");
        g_BandCode = QStringLiteral("H5");
        g_BandIndex = 6;
        // The index is the band index set just above; the two have to stay equal if the band of
        // this fixture is changed.
        g_IFOffset(6) = -45100000;
        g_ComplianceCode = QStringLiteral("0");
        g_Bandwidth = 2;
        g_ProductCode = productType == 2 ? QStringLiteral("KVCH52620") : QStringLiteral("KVCH52610");
        g_FactoryMode = false;
        app::clsItem item;
        item.InitialiseItem(kCalibrationItem);
        item.CreateItem();
        // The fixed seed gives the same bytes in every run and on every platform, so two calls
        // with the same version load the same constants.
        std::mt19937 gen(11);
        // The item starts with the version as four ASCII bytes in hex: "0104" becomes "30313034".
        // That is why the filling loop begins at byte 4.
        QString text = QString::fromLatin1(version.toLatin1().toHex().toUpper());
        for (int32_t i = 4; i < item.intItemSize(); ++i)
            text += QStringLiteral("%1").arg(gen() % 256, 2, 16, QLatin1Char('0')).toUpper();
        item.setStrItem(text);
        // An ASSERT in a helper leaves only the helper. The calling test runs on after a failure
        // here, with the radio not fully set up.
        ASSERT_TRUE(TransformItem99(item, false)) << shownTexts().join('|').toStdString();
        // Drops whatever the set-up has shown, so that the tests can count on an empty list and
        // compare it exactly.
        sink().Reset();
    }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A file that cannot be opened reads as empty. A test that compares two files should therefore
    // first assert that they were written.
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& file, const QByteArray& bytes)
    {
        // The file is flushed and closed when f goes out of scope, so the bytes are on disk once
        // the helper returns.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The record lines of a file (after "---").
    static QStringList records(const QString& file)
    {
        const QStringList lines = QString::fromLatin1(contents(file)).split(QStringLiteral("\r\n"));
        // Without a "---" line the index is -1 and mid(0) keeps all lines, header included.
        const qsizetype at = lines.indexOf(QStringLiteral("---"));
        QStringList out = lines.mid(at + 1);
        // The text ends with a line break, so the split leaves an empty last entry. Removing all
        // empty entries also hides blank lines between records, so this helper cannot show them.
        out.removeAll(QString());
        return out;
    }
    // The distinct item numbers in the order of their first line. The calibration item's seven
    // lines give one entry, so a 0104 file yields 00, 40, 47.
    static QStringList numbers(const QStringList& lines)
    {
        QStringList out;
        for (const QString& l : lines)
            if (!out.contains(l.left(2)))
                out << l.left(2);
        return out;
    }
    // Every row of the static data and the identity, to compare before and
    // after a load.
    static QString state()
    {
        QString out;
        // The sort order matters: the rows become one string that is compared with another one,
        // and without it the same data could give different strings.
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT FieldID, TheData FROM StaticDataTable ORDER BY FieldID"),
                                      plat::dao::Snapshot);
        while (!rs->Eof()) {
            out += rs->Field(0).toString() + QLatin1Char('=') + rs->Field(1).toString() + QLatin1Char(';');
            rs->MoveNext();
        }
        for (const QString& v : {g_ProductCode, g_ProgDatabaseVersion, g_CalDatabaseVersion, g_FirmwareVersion,
                                 g_HardwareVersion, g_RadioSerialNumber, g_BandCode, g_DataSourceText})
            out += v + QLatin1Char('|');
        // The old-format flag is part of the state too, so a refused load has to leave even that
        // flag alone.
        out += QString::number(g_BandIndex) + QString::number(g_ProductType) + QString::number(g_OldFormatFile);
        return out + QLatin1Char('|') + GetStaticData(QStringLiteral("txtRadioModel"));
    }

    // The folder and all that is in it are removed when the fixture is destroyed, after each test.
    QTemporaryDir dir;
};

TEST_F(DataFile, HeaderAndRecordNumbersByVersionAndRadioType)
{
    g_DataFileComments = QStringLiteral("bench 3\r\nafter repair");
    ASSERT_TRUE(MapDataToFile(path("a.v47c")));
    const QStringList lines = QString::fromLatin1(contents(path("a.v47c"))).split(QStringLiteral("\r\n"));
    // The line break inside the comments makes two header lines of them. Six lines come before the
    // "---" in this file, which is why the next check looks at index 6.
    EXPECT_EQ(lines.mid(0, 6), (QStringList{"***", "#Programming Software: " + app::AppGetVersionString(), "bench 3",
                                            "after repair", "###", ""}));
    EXPECT_EQ(lines.value(6), "---");

    // The item numbers depend on version and product type together: 0100 gives 2A and 2C for type
    // 1 but 40 and 47 for type 2. The last length is hex: for 0104, six full lines of 32 bytes and
    // a last one of 0A, ten bytes, make 202 bytes.
    const struct {
        const char* version;
        int32_t productType;
        const char* numbers;
        int calLines;
        const char* lastCalLength;
    } cases[] = {
        {"0104", 1, "00 40 47", 7, "0A"}, {"0101", 1, "00 40 47", 7, "08"}, {"0100", 1, "00 2A 2C", 7, "08"},
        {"0100", 2, "00 40 47", 7, "08"}, {"0104", 2, "00 40 47", 7, "0A"}, {"0012", 1, "00 2A 2C", 6, "10"},
    };
    for (const auto& c : cases) {
        radio(QString::fromLatin1(c.version), c.productType);
        ASSERT_TRUE(MapDataToFile(path("b.v47c"))) << c.version;
        const QStringList recs = records(path("b.v47c"));
        EXPECT_EQ(numbers(recs).join(' '), QString::fromLatin1(c.numbers)) << c.version << c.productType;
        // One line for the identity, one for the band, then the calibration lines. An ASSERT is
        // needed because the checks below index into the list.
        ASSERT_EQ(recs.size(), 2 + c.calLines) << c.version;
        // A record line begins with two hex digits each of item number, line counter and data
        // length. Here that is item 00, counter 00 and 0x20, so the identity has 32 bytes.
        EXPECT_EQ(recs[0].left(6), "000020");
        EXPECT_EQ(recs[1].mid(2, 4), "0006");
        // The counter starts at 00 for the item and goes up by one per line. Writing it in base 10
        // here is enough, as no case has more than seven lines.
        for (int i = 0; i < c.calLines; ++i)
            EXPECT_EQ(recs[2 + i].mid(2, 2), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))) << c.version;
        EXPECT_EQ(recs.last().mid(4, 2), QString::fromLatin1(c.lastCalLength)) << c.version;
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    FormatDataToFile(QStringLiteral("000000000000"), kBandRecord, out);
    // The checksum worked out: 0x40 + 0x00 + 0x06 is 70, the data add nothing, and 256 - 70 is
    // 186, or BA.
    EXPECT_EQ(out.data(), "400006000000000000BA\r\n");
    // The bytes 04, 00, 01 and FB add up to exactly 256. The result has to wrap to 00 and not
    // become a three-digit 100. It also shows that a line together with its right checksum sums to
    // zero.
    EXPECT_EQ(GenerateCheckSum(QStringLiteral("040001FB")), "00");
}

TEST_F(DataFile, ALoadAndASaveGiveTheSameFileInEveryVersion)
{
    for (const char* version : {"0104", "0103", "0101", "0100"}) {
        for (int32_t type : {1, 2}) {
            radio(QString::fromLatin1(version), type);
            ASSERT_TRUE(MapDataToFile(path("first.v47c")));
            // Sets version 0104 and type 1, so for the other combinations the load itself has to
            // bring back what the file holds.
            radio(QStringLiteral("0104")); // another radio in between
            g_IFOffset(6) = -45100000;
            ASSERT_TRUE(MapDataFromFile(path("first.v47c"))) << shownTexts().join('|').toStdString();
            EXPECT_EQ(g_CalDatabaseVersion, QString::fromLatin1(version));
            EXPECT_EQ(g_ProductType, type);
            EXPECT_EQ(g_RadioSerialNumber, "305419896");
            EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::DataFile]);
            EXPECT_FALSE(g_OldFormatFile);
            ASSERT_TRUE(MapDataToFile(path("second.v47c")));
            // Compares all bytes, header included, so a value lost or changed by the load shows up
            // even if no check above names it.
            EXPECT_EQ(contents(path("second.v47c")), contents(path("first.v47c"))) << version << " " << type;
            EXPECT_TRUE(shownTexts().isEmpty()) << version << shownTexts().join('|').toStdString();
        }
    }
    // After a radio read the status stays the read's.
    g_DataSourceText = g_StatusTexts[Status::RadioRead].toUpper();
    ASSERT_TRUE(MapDataFromFile(path("first.v47c")));
    EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::RadioRead].toUpper());
}

TEST_F(DataFile, ADamagedRecordLineRefusesTheFileAndTheDataStayAsTheyWere)
{
    ASSERT_TRUE(MapDataToFile(path("good.v47c")));
    const QByteArray good = contents(path("good.v47c"));
    // Splitting at "\n" alone leaves the "\r" on each line. The search for "---\r" and the damage
    // functions below count on that.
    const QList<QByteArray> lines = good.split('\n');
    const int firstRecord = static_cast<int>(lines.indexOf("---\r")) + 1;

    // Another radio is loaded when the damaged file is opened.
    radio(QStringLiteral("0103"));
    // A serial number and a status that the file does not hold, so that any part of a load that
    // gets through changes state().
    g_RadioSerialNumber = QStringLiteral("777");
    g_DataSourceText = QStringLiteral("before");
    const QString before = state();

    const struct {
        int line; // from the first record line
        const char* what;
        std::function<QByteArray(QByteArray)> damage;
    } cases[] = {
        {4, "checksum", [](QByteArray l) { l[l.size() - 2] = l[l.size() - 2] == '0' ? '1' : '0'; return l; }},
        {0, "hex digit", [](QByteArray l) { l[0] = 'X'; l[1] = '0'; return l; }},
        {8, "length field", [](QByteArray l) { l[5] = l[5] == 'A' ? 'B' : 'A'; return l; }},
        {1, "cut short", [](QByteArray l) { return l.left(12) + "\r"; }},
        {2, "blank line", [](QByteArray) { return QByteArray("\r"); }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so the damages do not add up and the message can only come
        // from this one.
        QList<QByteArray> bad = lines;
        bad[firstRecord + c.line] = c.damage(bad[firstRecord + c.line]);
        write(path("bad.v47c"), bad.join('\n'));
        sink().Reset();
        EXPECT_FALSE(MapDataFromFile(path("bad.v47c"))) << c.what;
        // Has to be an ASSERT, as the next check reads the first entry. Exactly one message also
        // means that the load stops at the first bad line.
        ASSERT_EQ(shownTexts().size(), 1) << c.what << shownTexts().join('|').toStdString();
        // The list index counts from zero and the message counts file lines from one, header
        // included, hence the extra 1.
        EXPECT_EQ(shownTexts()[0], QStringLiteral("The data file %1 is damaged: line %2 is no valid record line. "
                                                  "Nothing was loaded.")
                                       .arg(path("bad.v47c"))
                                       .arg(firstRecord + c.line + 1))
            << c.what;
        EXPECT_EQ(state(), before) << c.what;
    }
    // Blank lines at the end carry nothing.
    write(path("tail.v47c"), good + "\r\n  \r\n");
    sink().Reset();
    EXPECT_TRUE(MapDataFromFile(path("tail.v47c")));
    EXPECT_TRUE(shownTexts().isEmpty());
}

// Hex digits in lower case are the same bytes: the file loads as the same
// data as its upper-case form (the serial number, the constants), and saves
// back to the upper-case file.
TEST_F(DataFile, LowerCaseHexLoadsAsTheSameDataAsUpperCase)
{
    ASSERT_TRUE(MapDataToFile(path("upper.v47c")));
    const QByteArray upper = contents(path("upper.v47c"));
    // Five is the length of "---" with its line break, so this is the offset of the first record's
    // first digit.
    const qsizetype firstRecord = upper.indexOf("---\r\n") + 5;
    // Only the records are put in lower case. The header is plain text and not hex, so it keeps
    // its form.
    write(path("lower.v47c"), upper.left(firstRecord) + upper.mid(firstRecord).toLower());
    ASSERT_TRUE(MapDataFromFile(path("upper.v47c")));
    const QString fromUpper = state();
    // A different radio in between, so the second load has to write the data again and cannot pass
    // on what the first one left.
    radio(QStringLiteral("0103"));
    sink().Reset();
    ASSERT_TRUE(MapDataFromFile(path("lower.v47c"))) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_RadioSerialNumber, QStringLiteral("305419896"));
    EXPECT_EQ(state(), fromUpper);
    ASSERT_TRUE(MapDataToFile(path("again.v47c")));
    EXPECT_EQ(records(path("again.v47c")), records(path("upper.v47c")));
}

// A file that is not this program's, or whose identity names a model the
// program does not know, is refused with one box; the data stay.
TEST_F(DataFile, AnotherProgramsFileOrAnUnknownModelLoadsNothing)
{
    ASSERT_TRUE(MapDataToFile(path("good.v47c")));
    QStringList recs = records(path("good.v47c"));
    const QByteArray header = "***\r\n#Programming Software: x\r\n\r\n###\r\n\r\n---\r\n";
    // Item 0 with another model text (its first six bytes).
    QString unknown = recs[0].left(6) + QString::fromLatin1(QByteArray("ZZ9999").toHex().toUpper()) + recs[0].mid(18);
    unknown.chop(2);
    // The old checksum is cut off and a new one worked out. With a stale one the load would stop
    // at the line check and never come to the model.
    unknown += GenerateCheckSum(unknown);
    QStringList unknownModel = recs;
    unknownModel[0] = unknown;
    QByteArray unknownFile = header;
    for (const QString& l : unknownModel)
        unknownFile += l.toLatin1() + "\r\n";
    write(path("unknown.v47c"), unknownFile);
    // A programming program's file: its identity, then its general options
    // (item 5) and the rest.
    QString options = QStringLiteral("050004A1B2C3D4");
    options += GenerateCheckSum(options);
    QByteArray conventional = header + recs[0].toLatin1() + "\r\n" + options.toLatin1() + "\r\n";
    for (const QString& l : recs.mid(1))
        conventional += l.toLatin1() + "\r\n";
    write(path("conventional.v47c"), conventional);

    radio(QStringLiteral("0103"));
    g_DataSourceText = QStringLiteral("before");
    const QString before = state();
    // The box texts are only parts of the messages, since the second one also names the file and a
    // line.
    const struct {
        const char* file;
        const char* box;
    } cases[] = {
        {"unknown.v47c", "Not a valid radio type."},
        {"conventional.v47c", "is no calibration data file: its line "},
    };
    for (const auto& c : cases) {
        sink().Reset();
        EXPECT_FALSE(MapDataFromFile(path(c.file))) << c.file;
        ASSERT_EQ(shownTexts().size(), 1) << c.file << shownTexts().join('|').toStdString();
        EXPECT_TRUE(shownTexts()[0].contains(QLatin1String(c.box))) << shownTexts()[0].toStdString();
        EXPECT_EQ(state(), before) << c.file;
    }
}

TEST_F(DataFile, ARefusingTransformOrAShortItemUndoesWhatTheLoadWrote)
{
    ASSERT_TRUE(MapDataToFile(path("good.v47c")));
    QStringList recs = records(path("good.v47c"));
    const QByteArray header = "***\r\n#Programming Software: x\r\n\r\n###\r\n\r\n---\r\n";
    // Puts lines under a fixed header. It adds no checksums, so a changed line has to bring its
    // own.
    auto file = [&](const QStringList& lines) {
        QByteArray b = header;
        for (const QString& l : lines)
            b += l.toLatin1() + "\r\n";
        return b;
    };
    radio(QStringLiteral("0103"));
    g_DataSourceText = QStringLiteral("before");
    const QString before = state();

    // Band D1 in the normal form, after item 0 has set the identity and the
    // radio-model row.
    QString band = QStringLiteral("4000064431") + recs[1].mid(10, 8);
    band += GenerateCheckSum(band);
    QStringList refused = recs;
    refused[1] = band;
    write(path("d1.v47c"), file(refused));
    EXPECT_FALSE(MapDataFromFile(path("d1.v47c")));
    // The complete list is compared, so a second message after the refusal would fail the test as
    // well.
    EXPECT_EQ(shownTexts(), QStringList{"Band Type D1 is not supported by KV4700 Radios. Unable to read data file."});
    EXPECT_EQ(state(), before);

    // A calibration item without its last line.
    sink().Reset();
    QStringList shortItem = recs;
    shortItem.removeLast();
    write(path("short.v47c"), file(shortItem));
    EXPECT_FALSE(MapDataFromFile(path("short.v47c")));
    // The length counts hex digits, not bytes: six lines of 32 bytes are left, and 6 * 64 is 384.
    EXPECT_EQ(shownTexts(), QStringList{"The Calibration Item is corrupt. Length 384."});
    EXPECT_EQ(state(), before);

    // A newer database in item 0.
    sink().Reset();
    // The version stands after the first 14 data bytes (28 digits) and is replaced by "0105" in
    // ASCII hex. The last 14 bytes follow, so 14 + 4 + 14 still makes the 32 bytes the length
    // field claims.
    QString identity = recs[0].left(6 + 28) + QStringLiteral("30313035") + recs[0].mid(6 + 36, 28);
    identity += GenerateCheckSum(identity);
    QStringList newer = recs;
    newer[0] = identity;
    write(path("newer.v47c"), file(newer));
    EXPECT_FALSE(MapDataFromFile(path("newer.v47c")));
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(state(), before);

    // A missing file.
    sink().Reset();
    EXPECT_FALSE(MapDataFromFile(path("missing.v47c")));
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(state(), before);

    // A device is no data file: refused at once, nothing read from it.
    sink().Reset();
    // This device never comes to an end when read, so a load that read it whole would not return.
    // It has to be turned away before the first read.
    EXPECT_FALSE(FileExists(QStringLiteral("/dev/zero")));
    EXPECT_FALSE(MapDataFromFile(QStringLiteral("/dev/zero")));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith(QStringLiteral("Error: 75 "))) << shownTexts()[0].toStdString();
    EXPECT_EQ(state(), before);
}

// A record line of the item's number, counter and data, with its checksum:
// 256 less the sum of its bytes.
QString recordLine(const QString& number, int counter, const QString& data)
{
    // The upper case applies only to the counter and length. Number and data go in as they were
    // given.
    QString line = number +
                   QStringLiteral("%1%2")
                       .arg(counter, 2, 16, QLatin1Char('0'))
                       .arg(data.size() / 2, 2, 16, QLatin1Char('0'))
                       .toUpper() +
                   data;
    int sum = 0;
    for (qsizetype i = 0; i + 1 < line.size(); i += 2)
        sum += line.mid(i, 2).toInt(nullptr, 16);
    // The outer modulo turns 256 into 0 when the sum is a multiple of 256, which keeps the
    // checksum at two digits.
    return line + QStringLiteral("%1").arg((256 - sum % 256) % 256, 2, 16, QLatin1Char('0')).toUpper();
}

// Each item of a saved file (the identity 00, the band 40, the calibration
// item 47 of seven lines) damaged on its own: a byte short or long, a line
// added, repeated or dropped, a band of no band code. Every one is refused
// with the one message that names the item or its line, and the data held
// stay as they were.
TEST_F(DataFile, EachItemDamagedInAFileIsRefusedWithTheItemNamedAndTheDataKept)
{
    ASSERT_TRUE(MapDataToFile(path("good.v47c")));
    const QStringList recs = records(path("good.v47c"));
    ASSERT_EQ(numbers(recs), (QStringList{"00", "40", "47"}));
    ASSERT_EQ(recs.size(), 9);
    const QByteArray header = "***\r\n#Programming Software: x\r\n\r\n###\r\n\r\n---\r\n";
    // The lines of the header above up to and including "---", two of them blank. It turns an
    // index into the records into a line of the file, so it has to change with the header.
    constexpr int kHeaderLines = 6;
    radio(QStringLiteral("0103"));
    g_DataSourceText = QStringLiteral("before");
    const QString before = state();

    enum class Damage { ByteShort, ByteLong, LineAdded, LineRepeated, LineDropped, UnknownBand };
    const auto damaged = [&](const QString& number, Damage damage, int& lastLine) {
        QStringList lines = recs;
        qsizetype last = -1;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(number))
                last = i;
        lastLine = static_cast<int>(last) + 1 + kHeaderLines;
        const QString line = lines[last];
        const int counter = line.mid(2, 2).toInt(nullptr, 16);
        // The length field tells how many digits belong to the data, which leaves out the checksum
        // at the end.
        const QString data = line.mid(6, 2 * line.mid(4, 2).toInt(nullptr, 16));
        switch (damage) {
        // recordLine works out length and checksum anew, so each line is valid by itself. The
        // refusal then has to come from the size of the whole item and not from the line check.
        case Damage::ByteShort: lines[last] = recordLine(number, counter, data.chopped(2)); break;
        case Damage::ByteLong: lines[last] = recordLine(number, counter, data + QStringLiteral("00")); break;
        // The added line carries the next counter, so it is a proper continuation and is refused
        // only for giving the item too many bytes.
        case Damage::LineAdded: lines.insert(last + 1, recordLine(number, counter + 1, QStringLiteral("00"))); break;
        // The same line again with the same counter breaks the order of the lines. It is a line
        // fault, reported with the number of the repeated line.
        case Damage::LineRepeated: lines.insert(last + 1, line); break;
        case Damage::LineDropped: lines.removeAt(last); break;
        case Damage::UnknownBand:
            // "5A5A" is ZZ in ASCII hex and replaces the two band letters; the other bytes stay.
            // This damage makes sense only for the band item.
            lines[last] = recordLine(number, counter, QStringLiteral("5A5A") + data.mid(4));
            break;
        }
        return lines;
    };
    const QString damagedFile = QStringLiteral("The data file %1 is damaged: ").arg(path("bad.v47c"));
    // The whole calibration item has 202 bytes, or 404 digits. One byte less gives the 402 in the
    // message, and the loss of the last line with its ten bytes gives 384. Too many bytes are
    // reported as a damaged file instead.
    const struct {
        const char* number;
        Damage damage;
        QString shown; // %L: the number of the damaged line
    } cases[] = {
        {"00", Damage::ByteShort, damagedFile + "item 0 stops short of its bytes. Nothing was loaded."},
        {"00", Damage::ByteLong, damagedFile + "item 0 is longer than its bytes. Nothing was loaded."},
        {"00", Damage::LineAdded, damagedFile + "item 0 is longer than its bytes. Nothing was loaded."},
        {"00", Damage::LineRepeated, damagedFile + "line %L is no valid record line. Nothing was loaded."},
        {"00", Damage::LineDropped, damagedFile + "it does not hold the items 0. Nothing was loaded."},
        {"40", Damage::ByteShort, damagedFile + "item 40 stops short of its bytes. Nothing was loaded."},
        {"40", Damage::ByteLong, damagedFile + "item 40 is longer than its bytes. Nothing was loaded."},
        {"40", Damage::LineAdded, damagedFile + "item 40 is longer than its bytes. Nothing was loaded."},
        {"40", Damage::LineRepeated, damagedFile + "line %L is no valid record line. Nothing was loaded."},
        {"40", Damage::LineDropped, damagedFile + "it does not hold the items 40. Nothing was loaded."},
        {"40", Damage::UnknownBand, "Band Type ZZ is not supported by KV4700 Radios. Unable to read data file."},
        // The calibration item short of its size gives its length message.
        {"47", Damage::ByteShort, "The Calibration Item is corrupt. Length 402."},
        {"47", Damage::ByteLong, damagedFile + "item 47 is longer than its bytes. Nothing was loaded."},
        {"47", Damage::LineAdded, damagedFile + "item 47 is longer than its bytes. Nothing was loaded."},
        {"47", Damage::LineRepeated, damagedFile + "line %L is no valid record line. Nothing was loaded."},
        {"47", Damage::LineDropped, "The Calibration Item is corrupt. Length 384."},
    };
    for (const auto& c : cases) {
        const QString number = QString::fromLatin1(c.number);
        SCOPED_TRACE(number.toStdString() + " damage " + std::to_string(static_cast<int>(c.damage)));
        int lastLine = 0;
        QByteArray bytes = header;
        // The call is made once, before the first pass of the loop, and fills lastLine on the way.
        // The expected text below can be made only after it.
        for (const QString& l : damaged(number, c.damage, lastLine))
            bytes += l.toLatin1() + "\r\n";
        write(path("bad.v47c"), bytes);
        sink().Reset();
        EXPECT_FALSE(MapDataFromFile(path("bad.v47c")));
        const QString shown = QString(c.shown).replace(QLatin1String("%L"), QString::number(lastLine + 1));
        EXPECT_EQ(shownTexts(), QStringList{shown});
        EXPECT_EQ(state(), before);
    }
}

// The shipped default file cut at each line end inside its calibration
// item is refused with the length message, and the data held stay; the
// whole file loads.
TEST_F(DataFile, TheDefaultFileCutInsideTheCalibrationItemIsRefusedAndKeepsTheData)
{
    // The path is joined from two literals by the compiler, so the macro has to be a string
    // literal.
    const QString shipped = QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c");
    const std::vector<kvtest::CutInsideItem> cuts =
        kvtest::CutsInsideItems(QString::fromLatin1(contents(shipped)).split(QStringLiteral("\r\n")));
    // An item of seven lines has six line ends inside it. Another count here means that the
    // shipped file's calibration item has changed its size.
    ASSERT_EQ(cuts.size(), 6u);
    radio(QStringLiteral("0103"));
    g_DataSourceText = QStringLiteral("before");
    const QString before = state();
    for (const kvtest::CutInsideItem& cut : cuts) {
        SCOPED_TRACE(cut.kept);
        EXPECT_EQ(cut.item, 0x47);
        write(path("cut.v47c"), cut.lines.join(QStringLiteral("\r\n")).toLatin1());
        sink().Reset();
        EXPECT_FALSE(MapDataFromFile(path("cut.v47c")));
        // 64 digits for each line that is kept, so the lengths run from 64 for one line to 384 for
        // six.
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("The Calibration Item is corrupt. Length %1.").arg(64 * cut.kept)});
        EXPECT_EQ(state(), before);
    }
    sink().Reset();
    // The same file uncut still loads after all those refusals, so they have left nothing behind
    // that stands in the way.
    EXPECT_TRUE(MapDataFromFile(shipped)) << shownTexts().join('|').toStdString();
    EXPECT_EQ(shownTexts(), QStringList{});
}

TEST_F(DataFile, TheOldBinaryFormLoadsTheConstantsAfterOneLengthMessage)
{
    // An earlier tool's file: the constants of version 13, then nothing.
    QByteArray old = "0013";
    // Fills up to 131 bytes in all, which is the 262 digits named in the length message. The first
    // constant, at i = 4, is 28.
    for (int i = 4; i < 131; ++i)
        old += static_cast<char>((i * 7) % 200);
    old += "trailing bytes of the old tool are not read";
    write(path("old.dat"), old);
    g_DataSourceText.clear();
    // The length message does not mean failure here: the load returns true and goes on with the
    // constants.
    ASSERT_TRUE(MapDataFromFile(path("old.dat"))) << shownTexts().join('|').toStdString();
    EXPECT_EQ(shownTexts(), QStringList{"The Calibration Item is corrupt. Length 262."});
    EXPECT_TRUE(g_OldFormatFile);
    // The file says 0013 but the data end up at 0104, so the load has brought the constants up to
    // the current version.
    EXPECT_EQ(g_CalDatabaseVersion, "0104");
    EXPECT_TRUE(g_RadioSerialNumber.isEmpty());
    EXPECT_TRUE(g_BandCode.isEmpty());
    EXPECT_EQ(g_DataSourceText, g_StatusTexts[Status::OldDataFile]);
    // The conversion gives the first 131 bytes as upper-case hex, with no version change yet, and
    // leaves out the text behind them.
    EXPECT_EQ(ConvertOldDataFormatToNew(path("old.dat")), QString::fromLatin1(old.left(131).toHex().toUpper()));
    EXPECT_EQ(GetStaticData(QStringLiteral("M1_CalibFreq0")), QString::number(static_cast<uint8_t>(old[4])));

    // A short old file: the missing bytes count as zero. The default data
    // file (its name in any case) keeps the status.
    sink().Reset();
    // Five bytes only: the version and one constant of value 5. They give ten digits, so the
    // conversion has to add 252 zeros to reach 262.
    write(path("Default.v47c"), "0014\x05");
    // The folder keeps its case and only the file name differs from the one written, so the load
    // has to compare the names without regard to case.
    g_DefaultDataFile = dir.path() + QStringLiteral("/DEFAULT.V47C");
    g_DataSourceText = QStringLiteral("kept");
    ASSERT_TRUE(MapDataFromFile(path("Default.v47c"))) << shownTexts().join('|').toStdString();
    EXPECT_EQ(shownTexts(), QStringList{"The Calibration Item is corrupt. Length 262."});
    EXPECT_EQ(ConvertOldDataFormatToNew(path("Default.v47c")),
              QStringLiteral("3030313405") + QString(262 - 10, QLatin1Char('0')));
    EXPECT_EQ(GetStaticData(QStringLiteral("M1_CalibFreq0")), "5");
    EXPECT_EQ(GetStaticData(QStringLiteral("M2_CalibFreq0")), "0");
    EXPECT_EQ(g_DataSourceText, "kept");

    // "***" followed by more is no header: read as an old file (whose
    // version bytes are no number here).
    sink().Reset();
    write(path("stars.v47c"), "***0104\r\n---\r\n");
    EXPECT_FALSE(MapDataFromFile(path("stars.v47c")));
    // Two messages: first the length message that any old file gives, then the one for the
    // version. The version would be the first four bytes, "***0".
    ASSERT_EQ(shownTexts().size(), 2) << shownTexts().join('|').toStdString();
    EXPECT_EQ(shownTexts()[0], "The Calibration Item is corrupt. Length 262.");
}

TEST_F(DataFile, AFailedSaveLeavesTheEarlierFile)
{
    write(path("kept.v47c"), "earlier");
    // This is 2 to the power of 32, one more than the largest unsigned 32-bit number.
    g_RadioSerialNumber = QStringLiteral("4294967296"); // no 32-bit serial number: item 0 refuses
    EXPECT_FALSE(MapDataToFile(path("kept.v47c")));
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(contents(path("kept.v47c")), "earlier");

    sink().Reset();
    g_RadioSerialNumber = QStringLiteral("1");
    // The data are valid again here, so the failure comes from the folder that does not exist and
    // is reported through the other path.
    EXPECT_FALSE(MapDataToFile(path("no/such/folder.v47c")));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains(QLatin1String("MapDataToFile"))) << shownTexts()[0].toStdString();
}


// The default data file that the build writes from the schema's seed rows:
// a KV4720 in band H5 at version 0104 with the fixed defaults, an
// uncalibrated PA bias and the band's calibration frequencies.
// The values a save derives (the audio path defaults, the calibration
// checksum) are written with the file only: a save that fails part way, in
// a transform or in the file, leaves them as they were.
TEST_F(DataFile, AFailedSaveTakesBackWhatItsTransformsWrote)
{
    // Sets marks in rows that a save overwrites, runs the save and checks that marks and file are
    // still there. The save has to come after the marks, because the first case blocks writes to
    // one of these rows.
    const auto failing = [this](const char* what, const std::function<bool()>& save) {
        SCOPED_TRACE(what);
        write(path("kept.v47c"), "earlier");
        SetStaticData(QStringLiteral("Rx_NB_DAC1"), QStringLiteral("1"));
        SetStaticData(QStringLiteral("MSBChecksum"), QStringLiteral("7"));
        SetStaticData(QStringLiteral("LSBChecksum"), QStringLiteral("9"));
        sink().Reset();
        EXPECT_FALSE(save());
        EXPECT_FALSE(shownTexts().isEmpty());
        // A failed save has to close its transaction too. One left open would take in the writes
        // of everything that follows.
        EXPECT_EQ(g_DB->TransactionLevel(), 0);
        EXPECT_EQ(GetStaticData(QStringLiteral("Rx_NB_DAC1")), "1");
        EXPECT_EQ(GetStaticData(QStringLiteral("MSBChecksum")), "7");
        EXPECT_EQ(contents(path("kept.v47c")), "earlier");
    };
    failing("the checksum refused by the database", [this] {
        // The last value the calibration transform writes.
        g_DB->Execute(QStringLiteral("CREATE TRIGGER NoWrite BEFORE UPDATE ON StaticDataTable WHEN old.FieldID = "
                                     "'LSBChecksum' BEGIN SELECT RAISE(ABORT, 'disk'); END"));
        const bool saved = MapDataToFile(path("kept.v47c"));
        // Dropped before the result is returned, as the next case sets LSBChecksum again and the
        // trigger would refuse it.
        g_DB->Execute(QStringLiteral("DROP TRIGGER NoWrite"));
        return saved;
    });
    for (const RecordNumbering numbering : {RecordNumbering::OfTheFile, RecordNumbering::OfTheRadio})
        failing(numbering == RecordNumbering::OfTheFile ? "a file that cannot be written whole"
                                                        : "a radio image that cannot be written whole",
                [this, numbering] {
                    // The limit lives only as long as this lambda, so the checks after it and the
                    // later saves of the test do not run under it.
                    kvtest::FileSizeLimit limit(64);
                    if (!limit.Active())
                        return false;
                    return MapDataToFile(path("kept.v47c"), numbering);
                });
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.v47c"});

    // A save that succeeds keeps them.
    ASSERT_TRUE(MapDataToFile(path("image.v47c"), RecordNumbering::OfTheRadio)) << shownTexts().join('|').toStdString();
    ASSERT_TRUE(MapDataToFile(path("kept.v47c"))) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(contents(path("image.v47c")).startsWith("***\r\n#Programming Software: "));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"image.v47c", "kept.v47c"}));
    EXPECT_EQ(g_DB->TransactionLevel(), 0);
    // The mark 1 has given way to the default, which shows that the failing cases above really had
    // a write to take back.
    EXPECT_EQ(GetStaticData(QStringLiteral("Rx_NB_DAC1")), "64");
    EXPECT_NE(GetStaticData(QStringLiteral("MSBChecksum")), "7");
}

// Descriptors of the process open on files of the folder that are gone.
int heldDeletedFiles(const QString& folder)
{
    int held = 0;
    // The links to removed files point to nothing, and QDir lists broken links only with the
    // System filter.
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
        const QString target = fd.symLinkTarget();
        if (target.startsWith(folder) && target.endsWith(QLatin1String(" (deleted)")))
            ++held;
    }
    return held;
}

TEST_F(DataFile, ARadioImageReplacesTheEarlierOneWhoseRoomIsLetGoLater)
{
    const QString image = path("image.v47c");
    // Hides the fixture's helper of the same name and always writes to the image.
    const auto write = [&](const QByteArray& bytes) {
        QFile f(image);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    write("earlier image\r\n");
    ASSERT_TRUE(MapDataToFile(image, RecordNumbering::OfTheRadio)) << shownTexts().join('|').toStdString();
    const QByteArray first = contents(image);
    EXPECT_TRUE(first.startsWith("***\r\n#Programming Software: "));
    // The save has put a new file in place of the old one but keeps the old one open, so its space
    // is not freed during the save.
    EXPECT_EQ(heldDeletedFiles(dir.path()), 1); // the earlier image, until it is let go
    ReleaseEarlierRadioImage();
    EXPECT_EQ(heldDeletedFiles(dir.path()), 0);
    ReleaseEarlierRadioImage(); // nothing more to let go

    // The next image lets go of one still held; one that fails holds none
    // and leaves the image as it was.
    ASSERT_TRUE(MapDataToFile(image, RecordNumbering::OfTheRadio));
    ASSERT_TRUE(MapDataToFile(image, RecordNumbering::OfTheRadio));
    // One and not two: the second save has let go of the file that the first one held, so repeated
    // saves do not pile up descriptors.
    EXPECT_EQ(heldDeletedFiles(dir.path()), 1);
    ReleaseEarlierRadioImage();
    const QByteArray last = contents(image);
    {
        kvtest::FileSizeLimit limit(64);
        if (limit.Active()) {
            EXPECT_FALSE(MapDataToFile(image, RecordNumbering::OfTheRadio));
        }
    }
    EXPECT_EQ(contents(image), last);
    // The failed save has also closed what it opened, so there is nothing that a later release
    // would have to clear.
    EXPECT_EQ(heldDeletedFiles(dir.path()), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"image.v47c"});
}

TEST_F(DataFile, TheDefaultDataFileLoadsSilentlyAndSavesToAnEqualFile)
{
    const QString staged = QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c");
    // Version 0101 with arbitrary constants, so the values checked below have to come from the
    // file.
    radio(QStringLiteral("0101")); // another radio before
    LoadBandData();
    sink().Reset();
    ASSERT_TRUE(MapDataFromFile(staged));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_AttachedRadioModel, 16);
    EXPECT_EQ(g_ProductType, 1);
    EXPECT_EQ(g_BandCode, "H5");
    EXPECT_EQ(g_BandIndex, 6);
    EXPECT_EQ(g_CalDatabaseVersion, "0104");
    EXPECT_EQ(g_ProgDatabaseVersion, "0104");
    EXPECT_EQ(g_RadioSerialNumber, "Unknown");
    EXPECT_EQ(g_FirmwareVersion, "Unknown");
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioModel")), "KVCH52610");
    // A static data row holds one byte, so larger values take two rows. For example 22421 is 87 *
    // 256 + 149.
    const auto pair = [](const char* high, const char* low) {
        return ReadTwoByteValue(QString::fromLatin1(high), QString::fromLatin1(low));
    };
    const struct {
        const char* key;
        const char* value;
    } rows[] = {
        {"DBLowPowerPA", "255"}, {"DBMidPowerPA", "255"}, {"DBHighPowerPA", "255"}, // not calibrated
        {"C_L0_Value", "116"},   {"C_L2_Value", "88"},    {"Rx_NB_DAC1", "64"},
        {"Tx_ExtMic_ADC2", "5"}, {"M1_HighPower0", "0"},  {"ActualMaxVolume", "0"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(GetStaticData(QString::fromLatin1(r.key)), QString::fromLatin1(r.value)) << r.key;
    EXPECT_EQ(pair("C1_DSP_ANR_Gain_Threshold", "C2_DSP_ANR_Gain_Threshold"), 22421);
    EXPECT_EQ(pair("C1_DSP_ANR_Input_Coeff", "C2_DSP_ANR_Input_Coeff"), 406);
    EXPECT_EQ(pair("T0_Temp_Threshold_C1", "T0_Temp_Threshold_C2"), 166);
    EXPECT_EQ(pair("T3_Temp_Threshold_C1", "T3_Temp_Threshold_C2"), 82);
    // The levels of the default level 60, so that no upgrade step changes them.
    EXPECT_EQ(pair("M1_DSP_FFSKLevel", "M2_DSP_FFSKLevel"), 2235);
    EXPECT_EQ(pair("M1_DSP_FFSKLevel_TRK_No_Pre_Emph", "M2_DSP_FFSKLevel_TRK_No_Pre_Emph"), 8052);
    EXPECT_EQ(pair("M1_DSP_FFSKLevel_CNV_No_Pre_Emph", "M2_DSP_FFSKLevel_CNV_No_Pre_Emph"), 3760);
    EXPECT_EQ(pair("M1_DSP_GStarLevel", "M2_DSP_GStarLevel"), 7100);
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k);
        // The frequency in MHz times 800 is stored as a whole number, in steps of 1.25 kHz, and
        // spread over three rows of one byte. The first one is 400.0125 * 800 = 320010, or 4 *
        // 65536 + 226 * 256 + 10.
        EXPECT_EQ(ReadThreeByteValue(QStringLiteral("M1_CalibFreq") + n, QStringLiteral("M2_CalibFreq") + n,
                                     QStringLiteral("M3_CalibFreq") + n),
                  plat::ToWhole<int32_t>(g_TxCalFrequencies(6)[size_t(k)] * 800))
            << k;
    }
    EXPECT_EQ(ReadThreeByteValue(QStringLiteral("M1_CalibFreq0"), QStringLiteral("M2_CalibFreq0"),
                                 QStringLiteral("M3_CalibFreq0")),
              320010); // 400.0125 MHz
    ASSERT_TRUE(MapDataToFile(path("again.v47c")));
    // The header is compared as well, so its lines have to come through load and save unchanged.
    // "Unknown" as the serial number has to be accepted by the save, although it is no number.
    EXPECT_EQ(contents(path("again.v47c")), contents(staged));
    EXPECT_TRUE(shownTexts().isEmpty());
}

} // namespace

// Firmware files read into sections, definition tables and tags; the data
// blocks and their compression.
#include "DataBlocks.h"
#include "FirmwareFile.h"
#include "State.h"

#include "FwGen.h"
#include "platform/Error.h"
#include "testing/TestEnv.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quelm;

namespace {

// The default key f.srec is the name that the expected error details of the refusal test begin
// with.
long Read(const QByteArray& text, colFiles& files, const QString& key = QStringLiteral("f.srec"))
{
    return ReadFirmwareText(text, key, files);
}

// Every line, the last one included, ends in CR LF, so the line numbers in error details match the
// list positions counted from 1.
QByteArray Lines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"; }

// Sets header and tables only and leaves the other fields at the generator's defaults. Tests
// change the width, record type or targets on the returned section before they build the text.
fwgen::Section Section16(std::vector<fwgen::Table> tables, const QString& header = QStringLiteral("ZF00001A"))
{
    fwgen::Section s;
    s.header = header;
    s.tables = std::move(tables);
    return s;
}

} // namespace

// One file can hold several sections, and each needs its own key in the set, so this pins how keys
// are made from a single file name.
TEST(FirmwareFile, SectionsAreKeyedByFileNameWithOnesAppended)
{
    const QByteArray text = fwgen::FirmwareText({Section16({{0x100, QByteArray(8, '\x11')}}),
                                                 Section16({{0x200, QByteArray(8, '\x22')}}, QStringLiteral("ZA00002A")),
                                                 Section16({{0x300, QByteArray(8, '\x33')}}, QStringLiteral("ZB00003A"))});
    colFiles files;
    ASSERT_EQ(Read(text, files, QStringLiteral("/x/fw.srec")), 0);
    ASSERT_EQ(files.Count(), 3);
    EXPECT_TRUE(files.Exists(QStringLiteral("/x/fw.srec")));
    EXPECT_EQ(files.Item(QStringLiteral("/x/fw.srec1")).TagName, QStringLiteral("ZA00002A"));
    // The third section finds both the plain name and the name with one 1 taken, so it gets a
    // second 1 and not a 2.
    EXPECT_EQ(files.Item(QStringLiteral("/x/fw.srec11")).TagName, QStringLiteral("ZB00003A"));
    // Items are counted from 1 here, while the tables inside a section are counted from 0.
    EXPECT_EQ(files.Item(1).strFileType, QStringLiteral("S2"));
    EXPECT_EQ(files.Item(1).strFileTerminator, QStringLiteral("S8"));
}

// Addresses count words in a 16-bit section: 64 bytes from 0x1000 end at 0x1020. The next data
// starts at 0x2000, so it opens a second table.
TEST(FirmwareFile, ContiguousRecordsFormOneTableAndGapsStartAnother)
{
    // 16-bit: 64 bytes are 32 words over two records of 32 bytes.
    fwgen::Section s = Section16({{0x1000, fwgen::PatternData(64, 1, true)}, {0x2000, fwgen::PatternData(6, 2, true)}});
    s.recordType = 1;
    colFiles files;
    ASSERT_EQ(Read(fwgen::FirmwareText({s}), files), 0);
    const colDefTables& t = files.Item(1).Definitiontables();
    ASSERT_EQ(t.Count(), 2);
    // Addresses are kept as decimal text: 0x1000 is "4096" and 0x2000 is "8192".
    EXPECT_EQ(t.Address(0), QStringLiteral("4096"));
    // Length counts words while the data block counts bytes, so 64 bytes give 32 here and 64
    // below.
    EXPECT_EQ(t.Length(0), 32);
    EXPECT_EQ(t.Datablocks(0).Count(), 64);
    EXPECT_EQ(t.Datablocks(0).data(), fwgen::PatternData(64, 1, true));
    EXPECT_EQ(t.Address(1), QStringLiteral("8192"));
    EXPECT_EQ(t.Length(1), 3);
    EXPECT_EQ(files.Item(1).intNumberOfBits(), 16);
}

TEST(FirmwareFile, EightBitSectionsPadOddTablesAndOddStarts)
{
    // No "DW" line: the S0 text holding ZKR2 makes the section 8-bit.
    fwgen::Section s = Section16({{0x10, QByteArray::fromHex("010203")}, {0x21, QByteArray::fromHex("0405")},
                                  {0x30, QByteArray::fromHex("06")}},
                                 QStringLiteral("ZKR2001A"));
    // With the width line left out, only the header text can tell the reader that the section is
    // 8-bit.
    s.widthLine = false;
    s.width = 8;
    s.recordType = 1;
    colFiles files;
    ASSERT_EQ(Read(fwgen::FirmwareText({s}), files), 0);
    const clsFile& f = files.Item(1);
    EXPECT_EQ(f.intNumberOfBits(), 8);
    const colDefTables& t = f.Definitiontables();
    // The tables end at 0x13 and 0x23, short of the next starts at 0x21 and 0x30, so none of them
    // join.
    ASSERT_EQ(t.Count(), 3);
    // Odd length followed by another table: FF pad, length + 1.
    EXPECT_EQ(t.Length(0), 4);
    EXPECT_EQ(t.Datablocks(0).data().toHex(), QByteArray("010203ff"));
    // An odd start begins one address early with FF.
    EXPECT_EQ(t.Address(1), QStringLiteral("32"));
    // Start 0x21 moves back to 0x20, which is 32. The two bytes with one FF before them make
    // three, and the closing FF makes four.
    EXPECT_EQ(t.Length(1), 4); // FF, two bytes, and the pad of an odd length
    EXPECT_EQ(t.Datablocks(1).data().toHex(), QByteArray("ff0405ff"));
    // The last table of a section is not padded (its buffer carries the
    // even-length zero byte only).
    EXPECT_EQ(t.Length(2), 1);
    EXPECT_EQ(t.Datablocks(2).Count(), 1);
}

// Guards against settings leaking: the first section has a width of 32 and two targets, the second
// gives neither and must not inherit them.
TEST(FirmwareFile, TargetsAndWidthLinesBelongToTheNextSection)
{
    fwgen::Section a = Section16({{0x100, QByteArray(4, '\x01')}});
    a.targets = {{QStringLiteral("RZAB1"), QStringLiteral("1")}, {QStringLiteral("RZAC1"), QStringLiteral("x")}};
    a.width = 32;
    fwgen::Section b = Section16({{0x100, QByteArray(4, '\x02')}}, QStringLiteral("ZA00002A"));
    // Without its own width line this section has to fall back to 16, not to the 32 of the section
    // before.
    b.widthLine = false;
    colFiles files;
    ASSERT_EQ(Read(fwgen::FirmwareText({a, b}), files), 0);
    const clsFile& first = files.Item(1);
    EXPECT_EQ(first.intNumberOfBits(), 32);
    ASSERT_EQ(first.CountTargets(), 2);
    EXPECT_EQ(first.Hardware(0), QStringLiteral("RZAB1"));
    EXPECT_EQ(first.DeviceID(0), 1);
    // A device id that is no number reads as 0 and does not make the file invalid.
    EXPECT_EQ(first.DeviceID(1), 0); // not numeric
    // An index past the last target gives an empty text and raises nothing.
    EXPECT_EQ(first.Hardware(2), QString());
    const clsFile& second = files.Item(2);
    EXPECT_EQ(second.intNumberOfBits(), 16);
    EXPECT_EQ(second.CountTargets(), 0);

    // An empty quoted hardware text as the last "MD" line: no targets.
    const QByteArray text = Lines({QStringLiteral("MD \"RZAB1\",1"), QStringLiteral("MD \"\",2"),
                                   fwgen::Record(0, 0, "ZF1"), fwgen::Record(2, 0x10, QByteArray(2, '\x05')),
                                   fwgen::Record(8, 0, {})});
    colFiles more;
    ASSERT_EQ(Read(text, more), 0);
    // The empty text also cancels the valid RZAB1 target given on the line before it.
    EXPECT_EQ(more.Item(1).CountTargets(), 0);
}

TEST(FirmwareFile, TagIsReadBehindTheMarker)
{
    // The 40 bytes in front are 20 whole words, so the marker starts on a word boundary away from
    // the beginning of the data.
    QByteArray data = fwgen::PatternData(40, 3, true);
    data += fwgen::TagBlock(QStringLiteral("ZF12")); // two zero words, four characters, a zero word
    data += fwgen::PatternData(20, 4, true);
    colFiles files;
    ASSERT_EQ(Read(fwgen::FirmwareText({Section16({{0x100, data}})}), files), 0);
    // A tag found in the data replaces the header text ZF00001A as the section's name.
    EXPECT_EQ(files.Item(1).TagName, QStringLiteral("ZF12"));

    struct Case {
        const char* name;
        QString header;
        QByteArray data;
        QString tag;
    };
    // The marker is found, but the data stops before a zero word. The expected name is then empty;
    // the reader does not go back to the header.
    QByteArray unterminated = QByteArray::fromHex("2A2F69426262456C2F2A") + QByteArray::fromHex("005A0046");
    // One zero byte in front moves the marker to an odd offset, and one behind keeps the byte
    // count even, so the section itself still reads.
    QByteArray offset = QByteArray(1, '\0') + QByteArray::fromHex("2A2F69426262456C2F2A0000005A0000") + QByteArray(1, '\0');
    // A "2A2F" word followed by the marker one byte later: the marker is not
    // where the tag would be read, so no tag.
    QByteArray late = QByteArray::fromHex("2A2F002A2F69426262456C2F2A00") + QByteArray::fromHex("005A00000000");
    // Except for the unterminated tag, each case expects the header text back. The ZNR case holds
    // a complete tag, ZQ, that must be ignored because of its header.
    const Case cases[] = {
        {"no marker", QStringLiteral("ZF00009A"), fwgen::PatternData(64, 5, true), QStringLiteral("ZF00009A")},
        {"ZNR header skips the search", QStringLiteral("ZNR2U"), fwgen::TagBlock(QStringLiteral("ZQ")), QStringLiteral("ZNR2U")},
        {"tag without an ending zero word", QStringLiteral("ZF1"), unterminated, QString()},
        {"marker off the word grid", QStringLiteral("ZF2"), offset, QStringLiteral("ZF2")},
        {"marker later than the found word", QStringLiteral("ZF3"), late, QStringLiteral("ZF3")},
    };
    for (const Case& c : cases) {
        // A fresh set for each case makes item 1 the section just read.
        colFiles f;
        ASSERT_EQ(Read(fwgen::FirmwareText({Section16({{0x100, c.data}}, c.header)}), f), 0) << c.name;
        EXPECT_EQ(f.Item(1).TagName, c.tag) << c.name;
    }
}

// Checks three things for each fault: the returned number, the detail text, and that the set of
// files is left as it was.
TEST(FirmwareFile, BadFilesAreRefused)
{
    const QString s0 = fwgen::Record(0, 0, "ZF00001A");
    const QString d1 = fwgen::Record(2, 0x100, QByteArray::fromHex("11223344"));
    // The four bytes at 0x100 fill two 16-bit words, so 0x102 continues the first record without a
    // gap.
    const QString d2 = fwgen::Record(2, 0x102, QByteArray::fromHex("55667788"));
    const QString end = fwgen::Record(8, 0, {});
    // The digit always changes to another valid hex digit, 0 to 1 and anything else to 0, so the
    // fault lies in the value and not in the form. Position 12 of d1 is in its second data byte,
    // where 22 becomes 02.
    auto corrupt = [](QString r, int at) {
        r[at] = r[at] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        return r;
    };
    // A record whose count says one byte more than the line holds, with a
    // checksum that fits the bytes present.
    QString shortRecord = QStringLiteral("S2");
    {
        QByteArray b = QByteArray::fromHex("09000100112233");
        unsigned sum = 0;
        for (char c : b)
            sum += static_cast<uint8_t>(c);
        // The checksum is the low byte of the inverted sum: 09+00+01+00+11+22+33 is hex 70, which
        // gives 8F. With a correct checksum, the count is what makes the record wrong.
        b.append(static_cast<char>(~sum & 0xFF));
        shortRecord += QString::fromLatin1(b.toHex().toUpper());
    }
    // Each refusal names the line and the reason; a refused file adds
    // nothing to the set, also when a section before the fault was good.
    struct Case {
        const char* name;
        QStringList lines;
        // Compared as a beginning only, so a short text such as "f.srec: " checks the file name
        // and leaves the reason open.
        const char* detail;
    };
    const Case cases[] = {
        {"data byte changed", {s0, corrupt(d1, 12), d2, end}, "f.srec line 2: the record is not valid"},
        {"checksum changed", {s0, d1, corrupt(d2, d2.size() - 1), end}, "f.srec line 3: the record is not valid"},
        {"header changed", {corrupt(s0, 9), d1, end}, "f.srec line 1: the header record is not valid"},
        {"terminator changed", {s0, d1, corrupt(end, 5)}, "f.srec line 3: the terminator record is not valid"},
        {"count does not match the pairs", {s0, shortRecord, end}, "f.srec line 2: the record is not valid"},
        {"odd digits", {s0, d1 + QStringLiteral("0"), end}, "f.srec line 2: the record is not valid"},
        {"not hex", {s0, QString(d1).replace(8, 1, QStringLiteral("G")), end}, "f.srec line 2: the record"},
        {"unknown line kind", {QStringLiteral("XX hello"), s0, d1, end}, "f.srec line 1: the line is of no known kind"},
        {"record of another type", {s0, d1, fwgen::Record(1, 0x10, "\x01\x02"), end},
         "f.srec line 3: a S1 record in a S2 section"},
        {"ends inside a data run", {s0, d1, d2}, "f.srec line 3: the file ends before the terminator record"},
        {"second section ends inside its data run", {s0, d1, end, s0, d1, d2},
         "f.srec line 6: the file ends before the terminator record"},
        {"no section", {QStringLiteral("// only a comment")}, "f.srec: the file holds no complete section"},
        {"invalid width", {QStringLiteral("DW 12"), s0, d1, end}, "f.srec line 1: the data width is not 8, 16 or 32"},
        {"width without a number", {QStringLiteral("DW"), s0, d1, end}, "f.srec line 1: the data width"},
        {"table without data", {s0, fwgen::Record(2, 0x100, {}), end}, "f.srec: "},
        {"MD without its quotes", {QStringLiteral("MD RZAB1,1"), s0, d1, end},
         "f.srec line 1: the target has no quoted hardware text"},
        {"odd byte of a 16-bit record", {s0, fwgen::Record(2, 0x100, QByteArray::fromHex("112233")), end},
         "f.srec line 2: the record ends in part of a 16-bit word"},
    };
    for (const Case& c : cases) {
        colFiles files;
        // A good section is put into the set first, so that the checks below can show that a
        // refusal neither adds to the set nor removes from it.
        ASSERT_EQ(Read(Lines({s0, d1, end}), files, QStringLiteral("g.srec")), 0);
        EXPECT_EQ(Read(Lines(c.lines), files), Err::FileFormatInvalid) << c.name;
        // The number is both returned and left as the last error, and both ways have to agree.
        EXPECT_EQ(LastError(), Err::FileFormatInvalid) << c.name;
        EXPECT_TRUE(G().lastErrorText.startsWith(QLatin1String(c.detail))) << c.name << ": "
                                                                        << G().lastErrorText.toStdString();
        ASSERT_EQ(files.Count(), 1) << c.name << ": the refused file left sections in the set";
        EXPECT_EQ(files.Item(1).Name, QStringLiteral("g.srec")) << c.name;
    }
    // Refusals are reported through the error number and detail alone; no message box may have
    // been shown.
    EXPECT_TRUE(kvtest::Sink().shown.empty());
    // The good file itself reads.
    colFiles files;
    // Comment lines, CI lines and empty lines are skipped, in contrast to the unknown XX line
    // refused above.
    EXPECT_EQ(Read(Lines({QStringLiteral("// c"), QStringLiteral("CI c"), QString(), s0, d1, d2, end}), files), 0);
    EXPECT_EQ(files.Item(1).Definitiontables().Count(), 1);
    // Two records of four bytes that follow on from each other make one table of eight bytes, or
    // four words.
    EXPECT_EQ(files.Item(1).Definitiontables().Length(0), 4);
}

// The counterpart to the refused odd byte: the same three bytes that end in part of a 16-bit word
// are complete in an 8-bit section.
TEST(FirmwareFile, WholeWordsOfEveryWidthRead)
{
    // Three bytes are whole words of an 8-bit section; four bytes of a 16-bit
    // one: neither loses a byte.
    const QByteArray text = Lines({QStringLiteral("DW 8"), fwgen::Record(0, 0, "ZF1"),
                                   fwgen::Record(2, 0x100, QByteArray::fromHex("112233")), fwgen::Record(8, 0, {}),
                                   fwgen::Record(0, 0, "ZF2"), fwgen::Record(2, 0x100, QByteArray::fromHex("11223344")),
                                   fwgen::Record(8, 0, {})});
    colFiles files;
    ASSERT_EQ(Read(text, files), 0);
    EXPECT_EQ(files.Item(1).Definitiontables().Length(0), 3);
    // The DW 8 line applied to the first section only, so these four bytes count as two 16-bit
    // words.
    EXPECT_EQ(files.Item(2).Definitiontables().Length(0), 2);
}

TEST(FirmwareFile, FilesOnDiskAndMissingFiles)
{
    const QString path = QDir(kvtest::FreshDir()).filePath(QStringLiteral("a.srec"));
    ASSERT_TRUE(fwgen::WriteFirmwareFile(path, {Section16({{0x100, QByteArray(4, '\x01')}})}));
    colFiles files;
    EXPECT_EQ(ReadFirmwareFile(path, files), 0);
    // For a file read from disk, the full path is the name of its section.
    EXPECT_EQ(files.Item(1).Name, path);
    // A missing file gives the same number as a malformed one, not FileDoesNotExist; the detail
    // text tells them apart.
    EXPECT_EQ(ReadFirmwareFile(path + QStringLiteral(".missing"), files), Err::FileFormatInvalid);
    // The detail begins with the bare file name, although the full path was passed in.
    EXPECT_TRUE(G().lastErrorText.startsWith(QLatin1String("a.srec.missing: the file cannot be read")))
        << G().lastErrorText.toStdString();
    EXPECT_EQ(files.Count(), 1);
}

TEST(DataBlocks, GrowthPaddingAndChunks)
{
    colDataBlocks b;
    // Add takes hex text, two digits per byte, so 513 bytes arrive as 1026 digits.
    b.Add(QString::fromLatin1(fwgen::PatternData(513, 1, false).toHex()));
    EXPECT_EQ(b.Count(), 513);
    // The room grows to twice the 513 bytes, and until Compress runs data() returns all of it, so
    // Count and not the buffer size tells how much is real.
    EXPECT_EQ(b.Capacity(), 1026);
    EXPECT_EQ(b.data().size(), 1026);
    b.Compress();
    EXPECT_EQ(b.Count(), 513);
    // Compress cuts the buffer to the used bytes rounded up to an even number: 513 becomes 514,
    // while Count stays 513.
    EXPECT_EQ(b.data().size(), 514);
    EXPECT_EQ(b.CompressedCount(), -1); // random data does not get smaller

    colDataBlocks r;
    r.Add(QString::fromLatin1(QByteArray(1200, '\x5A').toHex()));
    r.Compress();
    EXPECT_GT(r.CompressedCount(), 0);
    // The compressed size is even too, as the data is handled in 16-bit words.
    EXPECT_EQ(r.CompressedCount() % 2, 0);
    EXPECT_LT(r.CompressedCount(), 100);
    std::vector<long> chunks;
    QByteArray bytes;
    // The length goes both ways: it passes in the largest chunk wanted and comes back as the size
    // delivered. It is set to 510 again after each chunk, or a shorter result would limit the next
    // request.
    long length = 510;
    while (r.GetNextChunk(length, false, bytes)) {
        chunks.push_back(length);
        EXPECT_EQ(bytes.size(), length);
        length = 510;
    }
    // With false the chunks come from the uncompressed bytes: 510 + 510 + 180 = 1200, though the
    // compressed form is below 100.
    EXPECT_EQ(chunks, (std::vector<long>{510, 510, 180}));
    EXPECT_EQ(r.Item(0), QStringLiteral("5A"));

    colDataBlocks hexFault;
    // A wrong digit raises before anything is stored, so the count stays 0, and compressing that
    // empty block raises as well.
    EXPECT_THROW(hexFault.Add(QStringLiteral("0G")), plat::VbError);
    EXPECT_EQ(hexFault.Count(), 0);
    EXPECT_THROW(hexFault.Compress(), plat::VbError);
    // Items count from 0, so 1200 is the first index past the end.
    EXPECT_THROW(r.Item(1200), plat::VbError);
}

TEST(DataBlocks, TableArrayGrowsByTwoHundred)
{
    colDefTables t;
    // An empty array has places 0 to 200. Filling the last of them adds 200 more, so the room is
    // 401 before a 202nd table arrives.
    EXPECT_EQ(t.Room(), 201);
    for (int i = 0; i < 201; ++i) {
        EXPECT_EQ(t.Add(i), 0);
        // Without an index, the length goes to the table added last; table 200 therefore ends up
        // with 400.
        t.SetLength(i * 2);
    }
    EXPECT_EQ(t.Room(), 401);
    EXPECT_EQ(t.Count(), 201);
    EXPECT_EQ(t.Length(200), 400);
    EXPECT_EQ(t.Address(200), QStringLiteral("200"));
    // The limit is the number of tables added, not the room: place 201 exists but holds no table,
    // so asking for it raises.
    EXPECT_THROW(t.Item(201), plat::VbError);
}

// Reading a data file: regular files only, within the size bound, the
// header alone when the reader asks for it, and the record lines after the
// header as the readers take an item's run of lines.
#include "common/DataFileDialogs.h"
#include "common/DataFileRead.h"
#include "common/RecordLines.h"
#include "testing/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using app::DataFileRead;

namespace {

TEST(DataFileReading, OnlyRegularFilesWithinTheBound)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("datafileread"));
    const QString plain = dir + QStringLiteral("/plain.v47p");
    ASSERT_TRUE(kvtest::WriteFile(plain, "***\r\n---\r\n0000\r\n"));
    const QString fifo = dir + QStringLiteral("/fifo.v47p");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = dir + QStringLiteral("/large.v47p");
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(app::kMaxDataFileBytes + 1)); // sparse: no disk used
    }
    const QString bound = dir + QStringLiteral("/bound.v47p");
    {
        QFile f(bound);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(app::kMaxDataFileBytes));
    }
    const struct {
        QString path;
        DataFileRead result;
        qsizetype size;
    } cases[] = {
        {plain, DataFileRead::Read, 16},
        {bound, DataFileRead::Read, app::kMaxDataFileBytes},
        {large, DataFileRead::TooLarge, 0},
        {QStringLiteral("/dev/zero"), DataFileRead::NotAFile, 0}, // endless
        {fifo, DataFileRead::NotAFile, 0},                        // no writer: would wait for ever
        {dir, DataFileRead::NotAFile, 0},
        {dir + QStringLiteral("/missing.v47p"), DataFileRead::CannotOpen, 0},
        {QString(), DataFileRead::CannotOpen, 0},
    };
    for (const auto& c : cases) {
        QByteArray bytes("left over");
        EXPECT_EQ(app::ReadDataFileBytes(c.path, bytes), c.result) << c.path.toStdString();
        EXPECT_EQ(bytes.size(), c.size) << c.path.toStdString();
        EXPECT_EQ(app::DataFileReadable(c.path), c.result == DataFileRead::Read) << c.path.toStdString();
        bool opened = true;
        app::DataFileHeader header;
        if (c.result != DataFileRead::Read) {
            EXPECT_TRUE(app::ReadDataFileLines(c.path, opened).isEmpty());
            EXPECT_FALSE(opened);
            EXPECT_FALSE(app::ReadDataFileHeader(c.path, header));
        }
    }
}

TEST(DataFileReading, TheHeaderPreviewStopsAtItsEnd)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("datafileheader"));
    const QString path = dir + QStringLiteral("/big.v47p");
    // A header, then records up to the bound.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("***\r\n#Programming Software: v1\r\nA comment\r\n###\r\nModel: KV4720\r\n---\r\n");
        ASSERT_TRUE(f.resize(app::kMaxDataFileBytes));
    }
    QByteArray bytes;
    EXPECT_EQ(app::ReadDataFileBytes(path, bytes, "---"), DataFileRead::Read);
    EXPECT_EQ(bytes, "***\r\n#Programming Software: v1\r\nA comment\r\n###\r\nModel: KV4720\r\n---\r\n");
    // A file beyond the bound is no data file, header or not.
    {
        QFile f(path);
        ASSERT_TRUE(f.resize(app::kMaxDataFileBytes + 1));
    }
    EXPECT_EQ(app::ReadDataFileBytes(path, bytes, "---"), DataFileRead::TooLarge);
    EXPECT_TRUE(bytes.isEmpty());
    {
        QFile f(path);
        ASSERT_TRUE(f.resize(app::kMaxDataFileBytes));
    }
    app::DataFileHeader header;
    ASSERT_TRUE(app::ReadDataFileHeader(path, header));
    EXPECT_EQ(header.infoLines, QStringList{QStringLiteral("Model: KV4720")});
    EXPECT_EQ(header.comments, QStringLiteral("#Programming Software: v1\r\nA comment\r\n"));
}

// Lines longer than the reader's pieces: a long comment is read whole, and
// a long line that ends in "---" is not the header's end.
TEST(DataFileReading, TheHeaderPreviewReadsLongLinesWhole)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("datafilelonglines"));
    const QString path = dir + QStringLiteral("/long.v47p");
    const QByteArray longComment = QByteArray(200 * 1024, 'x') + "\r\n";
    // Text of a whole number of pieces, so that a piece ends just before "---".
    const QByteArray endingLikeTheEnd = QByteArray(64 * 1024, 'y') + "---\r\n";
    const QByteArray header = "***\r\n" + longComment + endingLikeTheEnd + "###\r\nModel: KV4720\r\n---\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(header);
        f.write("0001\r\n");
    }
    QByteArray bytes;
    EXPECT_EQ(app::ReadDataFileBytes(path, bytes, "---"), DataFileRead::Read);
    EXPECT_EQ(bytes.size(), header.size());
    EXPECT_TRUE(bytes == header);
    // A last line without its line end is read to the end of the file.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("***\r\n" + QByteArray(100 * 1024, 'z'));
    }
    EXPECT_EQ(app::ReadDataFileBytes(path, bytes, "---"), DataFileRead::Read);
    EXPECT_EQ(bytes.size(), 5 + 100 * 1024);
}

// A reader's walk over the record lines: each item with its data, a
// separator as "~~~"; "f" marks the newer record form.
QStringList walk(app::LineReader& in, const app::RecordLineReading& reading)
{
    QStringList items;
    while (!in.AtEnd()) {
        QString line = in.Next();
        if (line.isEmpty())
            break;
        app::CheckForNewRecordFormat(line);
        if (reading.separators && line == QLatin1String("~~~")) {
            items << line;
            continue;
        }
        const int16_t number = reading.pairValue(line.left(2));
        items << line.left(2) + QLatin1Char(':') + reading.data(line).toUpper() + app::ReadItemRun(in, number, reading);
    }
    return items;
}

TEST(DataFileReading, RecordLinesAfterTheHeaderAndTheRunOfAnItem)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("recordruns"));
    const auto pair = [](const QString& hex) -> int16_t {
        bool ok = false;
        const int value = hex.toInt(&ok, 16);
        return ok ? static_cast<int16_t>(value) : int16_t(-1);
    };
    const auto data = [](QString& line) { return line.mid(4); };
    const struct {
        const char* text;
        bool separators;
        QStringList items;
    } cases[] = {
        // The header is passed over; an item's lines join, upper case, a
        // line of the newer form among them.
        {"***\r\nModel: KV4720\r\n---\r\n0000aa\r\nf0001bb\r\n0100cc\r\n", false, {"00:AABB", "01:CC"}},
        // No header: the records from the first line.
        {"0000aa\r\n0100bb\r\n", false, {"00:AA", "01:BB"}},
        // The empty line after an item is used up; one where an item would
        // start ends the records.
        {"0000aa\r\n\r\n0100bb\r\n\r\n\r\n0200cc\r\n", false, {"00:AA", "01:BB"}},
        // A separator, in either form, ends the item: the number met again
        // is the next network's.
        {"0000aa\r\n~~~\r\n0000bb\r\nf~~~\r\n0000cc\r\n", true, {"00:AA", "~~~", "00:BB", "~~~", "00:CC"}},
        // A header without its end holds the whole file.
        {"***\r\n0000aa\r\n", false, {}},
    };
    for (const auto& c : cases) {
        const QString path = dir + QStringLiteral("/records.v47t");
        ASSERT_TRUE(kvtest::WriteFile(path, c.text));
        app::LineReader in{QString()};
        ASSERT_TRUE(app::ReadRecordLines(path, Qt::CaseSensitive, in)) << c.text;
        EXPECT_EQ(walk(in, {pair, data, c.separators}), c.items) << c.text;
    }
    app::LineReader in{QStringLiteral("left over")};
    EXPECT_FALSE(app::ReadRecordLines(dir + QStringLiteral("/missing.v47t"), Qt::CaseSensitive, in));
}

} // namespace

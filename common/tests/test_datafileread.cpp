// Reading a data file: regular files only, within the size bound, and the
// header alone when the reader asks for it.
#include "common/DataFileDialogs.h"
#include "common/DataFileRead.h"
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

} // namespace

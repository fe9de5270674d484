// Record lines as the data files and the radio link carry them: the one
// checksum over bytes and over hex text, the cutting into lines with each
// program's counter, and the check of a received line.
#include "common/RecordLines.h"
#include "common/SaveFile.h"
#include "platform/Error.h"
#include "testing/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

int16_t pair(const QString& p) { return static_cast<int16_t>(p.toInt(nullptr, 16)); }

QString data(int bytes)
{
    QString hex;
    for (int i = 0; i < bytes; ++i)
        hex += QStringLiteral("%1").arg(i % 251, 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

TEST(RecordLines, TheChecksumOfBytesAndOfHexTextAgree)
{
    const char* lines[] = {"04000105", "040001FB", "", "FF", "400006000000000000", "0000200102"};
    for (const char* l : lines) {
        const QByteArray bytes = QByteArray::fromHex(l);
        const QString hex = app::RecordChecksumHex(QString::fromLatin1(l), pair);
        EXPECT_EQ(hex, QStringLiteral("%1").arg(app::RecordChecksum(bytes), 2, 16, QLatin1Char('0')).toUpper()) << l;
        int sum = app::RecordChecksum(bytes);
        for (const char b : bytes)
            sum += static_cast<uint8_t>(b);
        EXPECT_EQ(sum % 256, 0) << l;
    }
    EXPECT_EQ(app::RecordChecksumHex(QStringLiteral("040001FB"), pair), "00"); // a multiple of 256
    EXPECT_EQ(app::SplitRecordLines(0x40, QStringLiteral("000000000000"), app::kCounterToFF),
              QStringList{"400006000000000000BA"});
}

// Pairs of upper-case hex digits are their bytes; every other pair (lower
// case, a bad digit, a last digit alone) is read by the program's rule.
int16_t countedPair(const QString& p)
{
    static int calls = 0;
    if (p.isEmpty())
        return static_cast<int16_t>(calls);
    ++calls;
    return p == QLatin1String("zz") ? 5 : pair(p);
}

TEST(RecordLines, OnlyThePairsTheProgramsDoNotWriteTakeTheProgramsRule)
{
    const int before = countedPair(QString());
    EXPECT_EQ(app::RecordChecksumHex(QStringLiteral("0400010A"), countedPair), "F1");
    EXPECT_EQ(countedPair(QString()), before);
    EXPECT_EQ(app::RecordChecksumHex(QStringLiteral("0400010a"), countedPair), "F1");
    EXPECT_EQ(app::RecordChecksumHex(QStringLiteral("04zz"), countedPair), "F7");
    EXPECT_EQ(app::RecordChecksumHex(QStringLiteral("04000"), countedPair), "FC");
    EXPECT_EQ(countedPair(QString()), before + 3);
}

TEST(RecordLines, ItemsAreCutInto32ByteLinesWithTheProgramsCounter)
{
    const struct {
        int bytes;
        app::RecordCounter counter;
        int lines;
        const char* counterAt; // counters of lines 0, 127, 128, 255, 256 as far as there are lines
        int lastLength;
    } cases[] = {
        {0, app::kCounterToFF, 0, "", 0},
        {32, app::kCounterToFF, 1, "00", 32},
        {202, app::kCounterToFF, 7, "00", 10},
        {200, app::kCounterToFF, 7, "00", 8},
        {64, app::kCounterTo7F, 2, "00", 32},
        {300 * 32 + 5, app::kCounterTo7F, 301, "007F010102", 5},
        {300 * 32 + 5, app::kCounterToFF, 301, "007F80FF00", 5},
    };
    for (const auto& c : cases) {
        const QString hex = data(c.bytes);
        const QStringList lines = app::SplitRecordLines(0x47, hex, c.counter);
        ASSERT_EQ(lines.size(), c.lines) << c.bytes;
        QString joined;
        QString counters;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(app::RecordLineIntact(lines[i])) << lines[i].toStdString();
            EXPECT_EQ(lines[i].left(2), "47");
            const int length = lines[i].mid(4, 2).toInt(nullptr, 16);
            EXPECT_EQ(length, i + 1 < lines.size() ? 32 : c.lastLength);
            joined += lines[i].mid(6, 2 * length);
            if (i == 0 || i == 127 || i == 128 || i == 255 || i == 256)
                counters += lines[i].mid(2, 2);
        }
        EXPECT_EQ(joined, hex);
        EXPECT_EQ(counters, QString::fromLatin1(c.counterAt)) << c.bytes;
    }
}

TEST(RecordLines, ALineIsIntactOnlyWithHexDigitsItsLengthAndItsChecksum)
{
    const struct {
        const char* line;
        bool intact;
    } cases[] = {
        {"400006000000000000BA", true},
        {"400006000000000000ba", true},
        {"400006000000000000BB", false}, // checksum
        {"400005000000000000BB", false}, // length field against the data
        {"4G0006000000000000BA", false}, // no hex digit
        {"40000600000000000BA", false},  // odd
        {"000000", false},               // no checksum
        {"00000000", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::RecordLineIntact(QString::fromLatin1(c.line)), c.intact) << c.line;
}

// An item whose lines come back after another item's, or whose first line
// comes again right after its own lines, is held twice: the scan names the line
// where it comes again. In a file of networks item 0
// met again begins the next network, whose items are its own; one item
// met twice within a network is held twice all the same.
TEST(RecordLines, AnItemMetAgainAfterAnotherIsHeldTwiceButInTheNextNetwork)
{
    const auto record = [](const char* hex) {
        QByteArray bytes = QByteArray::fromHex(hex);
        bytes += static_cast<char>(app::RecordChecksum(bytes));
        return QString::fromLatin1(bytes.toHex().toUpper());
    };
    const QString item0 = record("00000200FF");
    const QString item3 = record("0300010A");
    const QString item3Next = record("0301010B");
    const QString item4 = record("0400010C");
    const struct {
        const char* name;
        QStringList lines;
        bool networks;
        qsizetype repeated; // the line named, 0 for none
    } cases[] = {
        {"one item's lines in a run", {item0, item3, item3Next, item4}, false, 0},
        {"item 3 again after item 4", {item0, item3, item4, item3}, false, 4},
        {"item 3 again after an empty line", {item0, item3, "", item3}, false, 4},
        {"the identity again, one configuration", {item0, item3, item0, item3}, false, 3},
        {"the identity again begins a network", {item0, item3, item0, item3}, true, 0},
        {"after a separator too", {item0, item3, "~~~", item0, item3, item4}, true, 0},
        {"item 3 twice within a network", {item0, item3, "~~~", item0, item3, item4, item3}, true, 7},
        {"a separator begins no network", {item0, item3, "~~~", item3}, true, 4},
        // Its first line again right after its own lines.
        {"item 3's line twice in a row", {item0, item3, item3, item4}, false, 3},
        {"item 3 of two lines again right after them", {item0, item3, item3Next, item3, item3Next}, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const app::RecordLineScan scan =
            app::ScanRecordLines(c.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                                 {.separators = true, .counter = app::kCounterToFF, .networks = c.networks});
        EXPECT_EQ(scan.damagedLine, 0);
        EXPECT_EQ(scan.repeatedLine, c.repeated);
        qsizetype line = -1;
        const QString text = app::RecordScanRefusalText(scan, line);
        EXPECT_EQ(text.isEmpty(), c.repeated == 0);
        if (c.repeated != 0) {
            EXPECT_EQ(text, QString::fromLatin1(app::kRepeatedItemText));
            EXPECT_EQ(line, c.repeated);
        }
    }
}

TEST(SaveFile, TheTargetChangesOnlyWhenTheWholeFileIsCommitted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    {
        QSaveFile save(path);
        app::OpenForSaving(save);
        save.write("half");
        // not committed: dropped
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "earlier");
    f.close();
    {
        QSaveFile save(path);
        app::OpenForSaving(save);
        save.write("whole");
        app::CommitSaving(save);
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "whole");

    QSaveFile nowhere(dir.filePath(QStringLiteral("missing/data.txt")));
    try {
        app::OpenForSaving(nowhere);
        ADD_FAILURE() << "a missing folder was accepted";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::ErrNo::PathNotFound);
    }
}

// A save that meets the file-size limit part way through: every write is
// taken into the buffer, the flush fails, and the earlier file stays.
TEST(SaveFile, AWriteThatFailsAtTheFlushKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.txt"));
    const QByteArray earlier(2000, 'e');
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(earlier);
    }
    bool raised = false;
    {
        QSaveFile save(path);
        app::OpenForSaving(save);
        const kvtest::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.Active());
        for (int i = 0; i < 62; ++i)
            save.write(QByteArray(100, 'n'));
        try {
            app::CommitSaving(save);
        } catch (const plat::VbError& e) {
            raised = true;
            EXPECT_EQ(e.number(), plat::ErrNo::DeviceIoError);
        }
    }
    EXPECT_TRUE(raised) << "the save was taken as complete";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("data.txt")});
}

// A save ended after its file without a name was linked beside the target
// (as the commit does before its rename: "<name>.XXXXXX"), or after a save
// of several steps made its temporary: the next start's clearing removes
// that file, as the record names it; the target and a look-alike of the
// user's stay.
TEST(SaveFile, ASavesFileIsNotedBeforeItHasANameAndGoesAtTheNextStart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.v47p"));
    const QString lookAlike = dir.filePath(QStringLiteral("x.v47p.backup"));
    for (const QString& p : {path, lookAlike}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    const QString linked = path + QStringLiteral(".lrUPYt");
    {
        QSaveFile save(path);
        app::OpenForSaving(save);
        save.write("half");
        ASSERT_TRUE(save.flush());
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(save.handle());
        if (QFile::symLinkTarget(QString::fromLatin1(self)).endsWith(QLatin1String(" (deleted)")))
            ASSERT_EQ(::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(linked).constData(),
                               AT_SYMLINK_FOLLOW),
                      0);
        else
            GTEST_SKIP() << "the file system gives a save no file without a name";
        // The program ends here: what the start finds.
        const app::SaveLeftovers found = app::RemoveSaveLeftovers({dir.path()}, {QStringLiteral("v47p")});
        EXPECT_EQ(found.removed, QStringList{linked});
        EXPECT_EQ(found.kept, QStringList{lookAlike});
        save.cancelWriting();
    }
    EXPECT_FALSE(QFile::exists(linked));
    for (const QString& p : {path, lookAlike}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "earlier");
    }

    const QString temporary = app::CreateSaveTemporary(path);
    EXPECT_TRUE(QFileInfo(temporary).fileName().startsWith(QStringLiteral(".x.v47p.saving-")));
    const app::SaveLeftovers found = app::RemoveSaveLeftovers({dir.path()}, {QStringLiteral("v47p")});
    EXPECT_EQ(found.removed, QStringList{temporary});
    EXPECT_FALSE(QFile::exists(temporary));
    app::RemoveSaveTemporary(temporary);
}

} // namespace

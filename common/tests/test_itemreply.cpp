// The check of a radio's reply to an item before a read takes it: the item's
// own lines, their record counters in order, full lines before the last,
// the item's bytes.
#include "common/LinkWindows.h"
#include "common/RecordLines.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Byte values counting up from first, two upper-case digits each and wrapping after FF, so
// bytes(3, 254) gives "FEFF00". The differing values let a test tell where a piece of data came
// from.
QString bytes(int count, int first = 0)
{
    QString hex;
    for (int i = 0; i < count; ++i)
        hex += QStringLiteral("%1").arg((first + i) % 256, 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

// The item's lines as a data file holds them.
QStringList linesOf(int item, int count, int first = 0)
{
    return app::SplitRecordLines(item, bytes(count, first), app::kCounterToFF);
}

// A line of its own: item, counter, data, checksum.
QString line(int item, int counter, const QString& data)
{
    const QString head = QStringLiteral("%1%2%3")
                             .arg(item, 2, 16, QLatin1Char('0'))
                             .arg(counter, 2, 16, QLatin1Char('0'))
                             .arg(data.size() / 2, 2, 16, QLatin1Char('0'))
                             .toUpper() +
                         data;
    // The checksum runs over head and data together, so it has to be added last.
    return head + app::RecordChecksumHex(head, [](const QString& p) { return static_cast<int16_t>(p.toInt(nullptr, 16)); });
}

TEST(ItemReply, OnlyTheItemsOwnLinesInOrderWithItsBytesAreTaken)
{
    const QStringList three = linesOf(0x2A, 95); // 32, 32 and 31 bytes
    ASSERT_EQ(three.size(), 3);
    app::ItemReplyShape records;
    records.item = 0x2A;
    records.counter = app::kCounterToFF;
    records.recordSize = 19;
    app::ItemReplyShape fixed;
    fixed.item = 0x14;
    fixed.counter = app::kCounterToFF;
    fixed.fixedSize = 128;
    // Four lines of 32 bytes; the first three hold only 96 of the 128.
    const QStringList full = linesOf(0x14, 128);
    // The swapped lines and the added empty line still total 95 bytes, so the size cannot refuse
    // them, only the rules on the lines.
    const struct {
        const char* name;
        QStringList lines;
        const app::ItemReplyShape& shape;
        bool taken;
    } cases[] = {
        {"whole records", three, records, true},
        {"an empty item: one line of none", {line(0x2A, 0, {})}, records, true},
        {"no line", {}, records, false},
        {"another item's record", {line(0x01, 0, QStringLiteral("00"))}, records, false},
        {"the first line twice", {three[0], three[0], three[1], three[2]}, records, false},
        {"two lines swapped", {three[1], three[0], three[2]}, records, false},
        {"a line left out", {three[0], three[2]}, records, false},
        {"the last line left out: no whole record", {three[0], three[1]}, records, false},
        {"a line after a short one", three + QStringList{line(0x2A, 3, QStringLiteral("00"))}, records, false},
        {"an empty line after the data", three + QStringList{line(0x2A, 3, {})}, records, false},
        {"a line whose checksum fails", {three[0], three[1], three[2].left(three[2].size() - 2) + QStringLiteral("00")},
         records, false},
        {"all of a fixed item's bytes", full, fixed, true},
        {"a fixed item's last line left out", full.mid(0, 3), fixed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::ItemReplyWhole(c.lines, c.shape), c.taken);
    }
}

TEST(ItemReply, TheCounterRunsAsTheProgramsFilesRunIt)
{
    // 257 lines: the counter after FF is 00 for the trunked and calibration
    // files, 01 after 7F for the conventional.
    app::ItemReplyShape toFF;
    toFF.item = 0x28;
    toFF.counter = app::kCounterToFF;
    EXPECT_TRUE(app::ItemReplyWhole(app::SplitRecordLines(0x28, bytes(257 * 32), app::kCounterToFF), toFF));
    app::ItemReplyShape to7F = toFF;
    to7F.counter = app::kCounterTo7F;
    EXPECT_TRUE(app::ItemReplyWhole(app::SplitRecordLines(0x28, bytes(257 * 32), app::kCounterTo7F), to7F));
    // The two counters agree for the first 128 lines, 00 to 7F. The next line carries 80 here
    // where this shape expects 01.
    EXPECT_FALSE(app::ItemReplyWhole(app::SplitRecordLines(0x28, bytes(257 * 32), app::kCounterToFF), to7F));
}

TEST(ItemReply, ADataRuleJudgesTheDataOfWholeLines)
{
    app::ItemReplyShape shape;
    // The counter rule stays at its default: 40 bytes fill two lines, numbered 00 and 01 under
    // either rule.
    shape.item = 0x1F;
    QString seen;
    shape.whole = [&seen](const QString& data) {
        seen = data;
        return data.startsWith(QLatin1String("00"));
    };
    EXPECT_TRUE(app::ItemReplyWhole(app::SplitRecordLines(0x1F, bytes(40), app::kCounterTo7F), shape));
    // The rule gets the data of both lines joined, without heads or checksums.
    EXPECT_EQ(seen, bytes(40));
    // Data starting at 01 fails the rule though its lines are whole.
    EXPECT_FALSE(app::ItemReplyWhole(app::SplitRecordLines(0x1F, bytes(40, 1), app::kCounterTo7F), shape));
}

} // namespace

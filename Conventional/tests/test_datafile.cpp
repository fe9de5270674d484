// Record lines of the data file: checksums and the cutting of an item into
// lines of 32 bytes with the record counter.
#include "MavekTestSupport.h"

#include "file/FileMapping.h"
#include "func/CommonFunc.h"

#include <QBuffer>

using namespace mavek;

namespace {

class RecordLines : public mavektest::MavekTest {
protected:
    // The lines FormatDataToFile writes for an item, without their CR LF.
    static QStringList linesOf(const QString& data, int16_t item)
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        FormatDataToFile(data, item, out);
        const QByteArray bytes = out.data();
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
        QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        // Each line ends in CR LF, so the split leaves an empty piece after the last one. Empty
        // output splits into one empty piece, so removeLast still has something to remove and an
        // item without data gives an empty list.
        lines.removeLast();
        return lines;
    }
    // Every byte of a line, checksum included, sums to a multiple of 256.
    static void expectBalanced(const QString& line)
    {
        int sum = 0;
        for (qsizetype i = 0; i < line.size(); i += 2)
            sum += ConHexByteToInt(line.mid(i, 2));
        EXPECT_EQ(sum % 256, 0) << line.toStdString();
    }
    static QString bytes(int count, const char* hexByte = "A5") { return QString::fromLatin1(hexByte).repeated(count); }
};

TEST_F(RecordLines, ChecksumMakesTheLineSumToZero)
{
    const struct {
        const char* line;
        const char* checksum;
    } cases[] = {
        {"04000105", "F6"},
        {"0700020A00", "ED"},
        {"040001FB", "00"}, // a multiple of 256 gives 00, not 100
        {"", "00"},
        {"000000", "00"},
        {"FF", "01"},
        {"01000400010004", "F6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GenerateCheckSum(c.line), c.checksum) << c.line;
        expectBalanced(QString::fromLatin1(c.line) + c.checksum);
    }
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(RecordLines, SmallItemsAreOneLine)
{
    // Item 4 with data 05 reads: 04 item, 00 counter, 01 data length, 05 data, F6 checksum. 4 + 0
    // + 1 + 5 = 10, and 256 - 10 = 246 = F6.
    EXPECT_EQ(linesOf("05", 4), QStringList{"04000105F6"});
    EXPECT_EQ(linesOf("0A00", 7), QStringList{"0700020A00ED"});
    EXPECT_EQ(linesOf("FB", 4), QStringList{"040001FB00"});
    EXPECT_EQ(linesOf("", 4), QStringList{});
    // The item number is hex: item 64 is "40", item 73 "49".
    EXPECT_TRUE(linesOf("00", 64).value(0).startsWith("400001"));
    EXPECT_TRUE(linesOf("00", 73).value(0).startsWith("490001"));
}

TEST_F(RecordLines, ItemsAreCutIntoLinesOf32Bytes)
{
    const QStringList exact = linesOf(bytes(32), 5);
    ASSERT_EQ(exact.size(), 1);
    EXPECT_EQ(exact[0].left(6), "050020");

    const QStringList over = linesOf(bytes(32) + "3C", 5);
    ASSERT_EQ(over.size(), 2);
    EXPECT_EQ(over[0].left(6), "050020");
    EXPECT_EQ(over[1], "0501013C" + GenerateCheckSum("0501013C"));

    const QStringList menu = linesOf(bytes(600), 31);
    // 600 bytes are 18 full lines and 24 bytes over. Counters 0 to 17 carry length 20 hex; the
    // last line has counter 18 = 12 hex and length 24 = 18 hex.
    ASSERT_EQ(menu.size(), 19);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(menu[i].left(6), QStringLiteral("1F%1").arg(i, 2, 16, QLatin1Char('0')).toUpper() + "20");
    EXPECT_EQ(menu[18].left(6), "1F1218");
    EXPECT_EQ(menu[18].size(), 6 + 2 * 24 + 2);
    for (const QString& l : menu)
        expectBalanced(l);
}

TEST_F(RecordLines, CounterWrapsTo01After7F)
{
    // The data keeps its bytes in order across the lines.
    QString data;
    // 251 shares no factor with the 32 bytes of a line, so neighbouring lines hold different data
    // and a line lost, doubled or swapped with its neighbour shows when the pieces are joined.
    for (int i = 0; i < 80070; ++i)
        data += QStringLiteral("%1").arg(i % 251, 2, 16, QLatin1Char('0')).toUpper();
    const QStringList lines = linesOf(data, 26);
    // 80070 = 2502 * 32 + 6, so 2502 full lines are followed by one of 6 bytes.
    ASSERT_EQ(lines.size(), 2503);
    QString joined;
    for (int i = 0; i < lines.size(); ++i) {
        // Counter 00 belongs to the first line alone: i = 127 gives 126 % 127 + 1 = 127, and i =
        // 128 gives 127 % 127 + 1 = 1.
        const int expected = i == 0 ? 0 : (i - 1) % 127 + 1; // 00, 01..7F, 01..7F, ...
        EXPECT_EQ(ConHexByteToInt(lines[i].mid(2, 2)), expected) << i;
        const int length = ConHexByteToInt(lines[i].mid(4, 2));
        EXPECT_EQ(length, i + 1 < lines.size() ? 32 : 80070 % 32);
        joined += lines[i].mid(6, 2 * length);
        expectBalanced(lines[i]);
    }
    EXPECT_EQ(lines[127].mid(2, 2), "7F");
    EXPECT_EQ(lines[128].mid(2, 2), "01");
    EXPECT_EQ(joined, data);
}

} // namespace

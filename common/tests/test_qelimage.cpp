// What the QEL imports check before their transforms: the first line of a
// file that is no record line, and the items cut to their sizes.
#include "common/QelImage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

TEST(QelImage, TheFirstLineThatIsNoRecordLine)
{
    const struct {
        const char* text;
        bool separators;
        qsizetype line;
    } cases[] = {
        {"***\r\nRadio : x\r\n---\r\n0000015100\r\n05000100C0\r\n", false, 0},
        {"0000015100\r\nf05000100C0\r\n", false, 0},         // newer record format
        {"0000015100\r\n~~~\r\n0000015100\r\n", true, 0},    // a network separator
        {"0000015100\r\n~~~\r\n0000015100\r\n", false, 2},   // ... where there is none
        {"not a data file\r\n", false, 1},
        {"***\r\n---\r\n0000115145\r\n", false, 3},          // fewer data bytes than its length
        {"0000015100\r\n0G00015100\r\n", false, 2},          // no hex digit
        {"000001510\r\n", false, 1},                          // odd
        {"0000015100\r\n\r\n0500010000\r\n\r\n\r\ngarbage\r\n", false, 0}, // read ends at two empty lines
        {"\r\ngarbage\r\n", false, 0},                        // ... or at an empty first line
        {"0000015100\r\n\r\ngarbage\r\n", false, 3},          // one empty line ends an item only
        // The record counters of an item's lines run 00, 01, ... (01 after
        // 7F, 00 after FF): a line twice, a line missing, an item whose
        // first line is missing; the checksums are not examined.
        {"0000015100\r\n2000010000\r\n2001010000\r\n2002010000\r\n", false, 0},
        {"0000015100\r\n2000010000\r\n2001010000\r\n2001010000\r\n2002010000\r\n", false, 4},
        {"0000015100\r\n2000010000\r\n2002010000\r\n", false, 3},
        {"0000015100\r\n2001010000\r\n2002010000\r\n", false, 2},
        {"0000015100\r\n207F010000\r\n2001010000\r\n", false, 2}, // the first line counted 7F
        {"0000015100\r\n2000010077\r\n2001010077\r\n", false, 0},  // wrong checksums
        {"0000015100\r\n~~~\r\n0001015100\r\n", true, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::FirstMalformedQelLine(QString::fromLatin1(c.text), c.separators), c.line) << c.text;
}

TEST(QelImage, TheFirstLineThatRepeatsAnItem)
{
    const struct {
        const char* text;
        bool separators;
        qsizetype line;
    } cases[] = {
        {"0000015100\r\n0500010000\r\n0501010000\r\n0600010000\r\n", false, 0}, // one run of item 5
        {"0000015100\r\n0500010000\r\n0600010000\r\nf0500010000\r\n", false, 4},
        {"***\r\n---\r\n0500010000\r\n\r\n0501010000\r\n", false, 5}, // parted by an empty line
        // The item twice in a row: its copy starts at counter 00 again.
        {"0000015100\r\n0500010000\r\n0500010000\r\n0600010000\r\n", false, 3},
        {"0000015100\r\n0C00010000\r\n0C01010000\r\n0c00010000\r\n", false, 4},
        {"0000015100\r\n0F00010000\r\n0500010000\r\n0500010000\r\n", false, 4}, // at the end
        {"0000015100\r\n05FF010000\r\n0500010000\r\n", false, 0}, // a counter past FF
        // With networks an item number that comes again after another item
        // starts the next one; twice in a row it is a repeat.
        {"0000015100\r\n0500010000\r\n~~~\r\n0000015100\r\n0500010000\r\n", true, 0},
        {"0000015100\r\n0500010000\r\n0600010000\r\n~~~\r\n0500010000\r\n", true, 0},
        {"0000015100\r\n~~~\r\n0000015100\r\n0500010000\r\n0500010000\r\n", true, 5},
        // ... but only where the file marks a network: an item again after
        // another one without a separator (a stray line at the end of a
        // file of networks) repeats it.
        {"0000015100\r\n0500010000\r\n0600010000\r\n0500010000\r\n", true, 4},
        {"0000015100\r\n0100010000\r\n~~~\r\n0000015100\r\n0100010000\r\n0100010000\r\n", true, 6},
        {"0000015100\r\n0100010000\r\n~~~\r\n0000015100\r\n0100010000\r\n0200010000\r\n0100010000\r\n",
         true, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::FirstRepeatedQelItemLine(QString::fromLatin1(c.text), c.separators), c.line) << c.text;
}

TEST(QelImage, AnItemLongerThanItsSizeIsCutAndLogged)
{
    app::colDBItems items;
    const auto add = [&](int16_t number, int32_t size, int32_t record, const QString& hex) {
        auto item = std::make_shared<app::clsItem>();
        item->setIntItemNumber(number);
        item->setIntItemSize(size);
        item->setIntItemRecordSize(record);
        item->setStrItem(hex);
        items.Add(item, QString::number(number));
        return item;
    };
    const auto table = add(21, 4, 2, "0102030405060708090A");
    const auto single = add(5, 2, 2, "AABBCC");
    const auto whole = add(6, 2, 2, "AABB");
    QStringList log;
    app::CutOversizedQelItems(items, [&](const QString& field, const QString& found, const QString& kept) {
        log << field + ": " + found + " -> " + kept;
    });
    EXPECT_EQ(table->strItem(), "01020304");
    EXPECT_EQ(single->strItem(), "AABB");
    EXPECT_EQ(whole->strItem(), "AABB");
    EXPECT_EQ(log, (QStringList{"QEL item 21: 5 records -> 2 records", "QEL item 5: 3 bytes -> 2 bytes"}));
}

// A file cut at a line end inside an item leaves the item in whole lines of
// 32 bytes, short of its size (an item of one record) or inside a record (a
// table); an item whose last line is not full ends where its writer ended
// it, and an item of its own length holds what it holds.
TEST(QelImage, AnItemWhoseLinesEndShortOfItsLengthIsNamed)
{
    const QString line(64, QLatin1Char('A')); // 32 bytes
    const struct {
        const char* name;
        int32_t size;
        int32_t record;
        QString hex;
        int16_t cut; // the item named, or -1
    } cases[] = {
        {"one record, its first line of two", 40, 40, line, 7},
        {"one record, whole", 40, 40, line + QString(16, QLatin1Char('B')), -1},
        {"one record, short in its last line", 40, 40, QString(16, QLatin1Char('B')), -1},
        {"one record of 64 bytes, whole", 64, 64, line + line, -1},
        {"a table, a line inside its second record", 200, 20, line + line, 7},
        {"a table, its lines ending with a record", 256, 16, line + line, -1},
        {"a table, its last line not full", 200, 20, line + QString(8, QLatin1Char('C')), -1},
        {"an item of no size", 0, 0, line, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::colDBItems items;
        auto item = std::make_shared<app::clsItem>();
        item->setIntItemNumber(7);
        item->setIntItemSize(c.size);
        item->setIntItemRecordSize(c.record);
        item->setStrItem(c.hex);
        items.Add(item, QStringLiteral("7"));
        EXPECT_EQ(app::FirstCutQelItem(items, {}, {}, 0), c.cut);
        EXPECT_EQ(app::FirstCutQelItem(items, {7}, {}, 0), -1); // of its own length
    }
}

// An item whose row of the program's table says that the QEL file shares
// its layout from a QEL version on is judged by that layout there, wherever
// its last line ends (also one of its own length), and below it by its
// sizes at a line end alone.
TEST(QelImage, AnItemOfASharedLayoutIsJudgedByItFromItsVersion)
{
    // A layout of one count byte and as many bytes after it.
    const auto counted = [](const app::clsItem& item) {
        return item.ByteCount() >= 1 && item.ByteCount() == 1 + item.strItem().left(2).toInt(nullptr, 16);
    };
    const std::vector<app::WholeItemRule> rules = {{7, app::ItemWhole::Layout, +counted, 206}};
    const struct {
        const char* name;
        QString hex;
        int version;
        std::initializer_list<int16_t> varying;
        int16_t cut;
    } cases[] = {
        {"whole by its layout", QStringLiteral("03AABBCC"), 206, {}, -1},
        {"a byte short of its layout", QStringLiteral("03AABB"), 206, {}, 7},
        {"a byte short, of its own length", QStringLiteral("03AABB"), 211, {7}, 7},
        {"below the version: its last line not full", QStringLiteral("03AABB"), 205, {}, -1},
        {"below the version, of its own length", QStringLiteral("03AABB"), 205, {7}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app::colDBItems items;
        auto item = std::make_shared<app::clsItem>();
        item->setIntItemNumber(7);
        item->setIntItemSize(4);
        item->setIntItemRecordSize(4);
        item->setStrItem(c.hex);
        items.Add(item, QStringLiteral("7"));
        EXPECT_EQ(app::FirstCutQelItem(items, c.varying, rules, c.version), c.cut);
    }
}

} // namespace

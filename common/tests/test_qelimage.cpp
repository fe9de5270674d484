// What the QEL imports check before their transforms: the first line of a
// file that is no record line, and the items cut to their sizes.
#include "common/QelImage.h"

#include <gtest/gtest.h>

#include <memory>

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
        {"0000015100\r\n0500010000\r\n0600010000\r\n0500010000\r\n", true, 0},
        {"0000015100\r\n~~~\r\n0000015100\r\n0500010000\r\n0500010000\r\n", true, 5},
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

} // namespace

// The trunked item model: bit fields, the sequential pointer, this
// program's messages and the item-size table.
#include "RalunTestSupport.h"

#include "platform/Error.h"

#include "common/DataFileRead.h"
#include "common/clsItem.h"
#include "data/ItemSizes.h"
#include "file/FileMapping.h"

#include <map>

using namespace ralun;
using app::clsItem;

namespace {

class Items : public raluntest::RalunTest {};

// Builds an item straight from its hex text, two digits to a byte, without InitialiseItem, so no
// size or version rule comes into play. The number matters only where a message quotes it, as the
// SetByte refusals do with item 12.
clsItem itemOf(const QString& hex, int16_t number = 1)
{
    clsItem item;
    item.setIntItemNumber(number);
    item.setStrItem(hex);
    return item;
}

} // namespace

TEST_F(Items, FieldsAreCutAtBitSevenAndMoveThePointer)
{
    struct Case {
        const char* hex;
        bool number;
        int16_t byte, bit, bits;
        const char* expected;
    };
    // The bit position is the field's lowest bit and the field grows upward. A5 is 1010 0101, so
    // four bits from bit 4 give 1010, which is 10. Four bits from bit 6 of FF meet the end of the
    // byte after two, giving 3. A width of 8 returns the whole byte, 165, even from bit 3.
    const Case cases[] = {
        {"A5", true, 0, 4, 4, "10"}, {"41", false, 0, 0, 8, "A"}, {"A5", true, 0, 3, 8, "165"},
        {"FF", true, 0, 6, 4, "3"},  {"00FF", true, 1, 7, 1, "1"},
    };
    for (const Case& c : cases) {
        clsItem item = itemOf(QString::fromLatin1(c.hex));
        EXPECT_EQ(item.GetByte(c.number, c.byte, c.bit, c.bits), QString::fromLatin1(c.expected)) << c.hex;
        // The pointer advances from its own place by the width asked for, not to the end of the
        // field that was read. The last case reads byte 1, bit 7, yet leaves the pointer at 1, and
        // the cut field still counts 4 bits.
        EXPECT_EQ(item.lngPointerByte() * 8 + item.lngPointerBit(), c.bits) << c.hex;
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Items, RefusedFieldKeepsThePointer)
{
    clsItem item = itemOf("FF");
    // A start other than zero lets the checks below tell an untouched pointer from one that was
    // reset.
    item.SetPointer(0, 3);
    EXPECT_EQ(item.GetByte(true, 0, 8, 4), QString());
    EXPECT_EQ(item.GetByte(true, 0, 0, 9), QString());
    EXPECT_EQ(shownTexts(), (QStringList{"Invalid BitPos or Mask bits. [Item.GetByte]",
                                         "Invalid BitPos or Mask bits. [Item.GetByte]"}));
    EXPECT_EQ(item.lngPointerByte(), 0);
    EXPECT_EQ(item.lngPointerBit(), 3);
    // A sequential read of a refused field fails for its caller.
    item.SetPointer(0, 9);
    EXPECT_THROW(item.GetNextBits(2), plat::VbError);
}

TEST_F(Items, ByteBeyondTheEndReadsZeroAfterTheConversionMessage)
{
    clsItem item = itemOf("FF");
    EXPECT_EQ(item.GetByte(true, 3, 0, 8), "0");
    EXPECT_EQ(shownTexts(), QStringList{"Conversion From Hex Byte to Integer Failed. [HexStringToInteger]"});
    // The lowercase digit contributes nothing, so only the low digit 5 remains instead of 165. Hex
    // text has to be in capitals to be read in full.
    EXPECT_EQ(item.HexStringToInteger("a5"), 5);
}

TEST_F(Items, SetByteAddsIntoTheField)
{
    clsItem item = itemOf("00");
    // The value is shifted to its bit and added: 3 at bit 2 is 0C. The second call makes 0C + 0C =
    // 18, which carries into bit 4, outside the two-bit field. A field must therefore be zero
    // before it is written.
    item.SetByte("3", true, 0, 2, 2);
    EXPECT_EQ(item.strItem(), "0C");
    item.SetByte("3", true, 0, 2, 2); // a sum, not an OR
    EXPECT_EQ(item.strItem(), "18");
    EXPECT_EQ(item.lngPointerByte() * 8 + item.lngPointerBit(), 4);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Items, SetByteRefusalsWriteNothingAndKeepThePointer)
{
    struct Case {
        const char* value;
        int16_t byte, bit, bits;
        const char* message;
    };
    // In order: 4 needs three bits and has two; byte 5 lies past the three-byte item; 200 shifted
    // by one bit is 400, more than a byte holds; x is no number; and the last sum is 256.
    const Case cases[] = {
        {"4", 0, 0, 2, "Data will not fit in bits allocated. [Item.SetByte]"},
        {"1", 5, 0, 8, "No Data extracted from Stream. [Item.SetBtye]"},
        {"200", 0, 1, 8, "An error occurred in the SetByte Sub of clsItem. Item 12"},
        {"x", 0, 0, 8, "An error occurred in the SetByte Sub of clsItem. Item 12"},
        {"255", 1, 0, 8, "An error occurred in the SetByte Sub of clsItem. Item 12"}, // 01 + 255
    };
    for (const Case& c : cases) {
        // Messages accumulate in the sink, so each case must start with it empty for the
        // comparison with exactly one message to hold.
        sink().Reset();
        clsItem item = itemOf("000100", 12);
        item.SetPointer(2, 1);
        item.SetByte(QString::fromLatin1(c.value), true, c.byte, c.bit, c.bits);
        EXPECT_EQ(item.strItem(), "000100") << c.value;
        EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.message)}) << c.value;
        EXPECT_EQ(item.lngPointerByte(), 2);
        EXPECT_EQ(item.lngPointerBit(), 1);
    }
}

TEST_F(Items, SequentialPointerPacksFieldAfterField)
{
    clsItem pointer;
    // Bit 6 plus 5 bits is 11, which carries over to byte 1, bit 3.
    pointer.SetPointer(0, 6);
    pointer.MovePointer(5);
    EXPECT_EQ(pointer.lngPointerByte(), 1);
    EXPECT_EQ(pointer.lngPointerBit(), 3);

    clsItem item;
    // CreateItem takes its length from the record size, so this has to come first; three bytes
    // give six zero digits.
    item.setIntItemRecordSize(3);
    item.CreateItem();
    EXPECT_EQ(item.strItem(), "000000");
    // Arguments are the width, then the value. Fields fill a byte from its low end: 5 in bits 0 to
    // 2 plus 17 * 8 = 136 makes 141, or 8D. The 9 ends up in the low half of the last byte, giving
    // 09.
    item.SetNextBits(3, 5);
    item.SetNextBits(5, 17);
    item.SetNextByte(0xA5);
    item.SetNextBits(4, 16); // does not fit: refused, the pointer stays
    item.SetNextBits(4, 9);
    EXPECT_EQ(item.strItem(), "8DA509");
    // Reading shares the pointer with writing, so it must go back to the start and then ask for
    // the same widths in the same order.
    item.SetPointer(0, 0);
    EXPECT_EQ(item.GetNextBits(3), 5);
    EXPECT_EQ(item.GetNextBits(5), 17);
    EXPECT_EQ(item.GetNextByte(), 0xA5);
    EXPECT_EQ(item.GetNextBits(4), 9);
    EXPECT_EQ(shownTexts(), QStringList{"Data will not fit in bits allocated. [Item.SetByte]"});
}

TEST_F(Items, SizesFollowTheModeAndTheVersions)
{
    struct Case {
        int16_t item;
        bool qel;
        const char* version; // the record-format or the QEL version
        int32_t size, record;
    };
    // The size is often a multiple of the record, as in 380 = 20 * 19, but code must not rely on
    // it: item 50 has size 5 with a record of 593, and 1650 is not a multiple of 17.
    const Case cases[] = {
        {26, false, "0205", 14, 14}, {26, true, "0207", 13, 13}, {26, true, "0150", 8, 8},
        {26, false, "0200", 12, 12}, {0, false, "0205", 17, 17},  {0, true, "0150", 17, 17},
        {42, false, "0205", 380, 19}, {42, true, "0209", 340, 17}, {36, false, "0202", 3, 3},
        {36, false, "0203", 5, 5},   {59, false, "0201", 3, 3},   {59, false, "0204", 8, 8},
        {50, true, "0200", 5, 593},  {67, true, "0150", 20, 20},  {67, true, "0201", 5, 5},
        {40, false, "0205", 1650, 17}, {55, false, "0205", 126, 3},
    };
    for (const Case& c : cases) {
        // The import flag decides which version string sets the sizes. Item 26 has 13 bytes for
        // QEL version 0207 although the record format is then 0205, which alone would give 14.
        g_QELImport = c.qel;
        (c.qel ? g_QELVersion : g_FileFormatVersion) = QString::fromLatin1(c.version);
        if (c.qel)
            g_FileFormatVersion = QStringLiteral("0205");
        clsItem item;
        item.InitialiseItem(c.item);
        EXPECT_EQ(item.intItemNumber(), c.item);
        EXPECT_EQ(item.intItemSize(), c.size) << c.item << " " << c.version;
        EXPECT_EQ(item.intItemRecordSize(), c.record) << c.item << " " << c.version;
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Items, ItemsWithoutADefinitionKeepTheirSizes)
{
    for (const int16_t n : {47, 3, 80}) {
        sink().Reset();
        clsItem item;
        // A size other than zero shows that an unknown number leaves the old value alone rather
        // than clearing it.
        item.setIntItemSize(9);
        item.InitialiseItem(n);
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("No item definition: ") + QString::number(n)});
        EXPECT_EQ(item.intItemSize(), 9);
    }
    sink().Reset();
    clsItem item;
    // Item 70 is known to the table but has no size there, so it raises no message and a fresh
    // item stays at 0.
    item.InitialiseItem(70);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(item.intItemSize(), 0);
    // A version the row needs that is no number fails to the caller.
    g_FileFormatVersion = QStringLiteral("02x5");
    EXPECT_THROW(item.InitialiseItem(26), plat::VbError);
}

// Every item the item table knows, at every record-format version, has its
// row in the table of the items' shapes, which the radio read, the data-file
// reader and the QEL import ask; or it stands below with the reason it has
// none (and then has no row).
TEST_F(Items, EveryItemTheTableKnowsHasAShapeOrAReasonWhyNot)
{
    const std::map<int16_t, const char*> withoutShape = {
        {54, "no bytes at any record-format version: neither written nor read"},
        {56, "the radio's messages: written, never read (the program keeps its own)"},
        {63, "no transform: neither written nor read"},
        {69, "no size in the item table: neither written nor read"},
        {70, "no size in the item table: neither written nor read"},
        {72, "no size in the item table: neither written nor read"},
    };
    for (const char* version : {"0200", "0201", "0202", "0203", "0204", "0205"}) {
        // The failure texts below name just the item, so the trace adds the version at which it
        // failed.
        SCOPED_TRACE(version);
        g_FileFormatVersion = QString::fromLatin1(version);
        // Fetched after the version is set and again for each version, so that a row absent at one
        // version alone is noticed.
        const std::vector<app::WholeItemRule> shapes = ItemShapes();
        for (int16_t n = 0; n < 80; ++n) {
            if (!RalunItemDefined(n))
                continue;
            const bool row = app::FindItemRule(shapes, n) != nullptr;
            const auto reason = withoutShape.find(n);
            // Checked both ways: a newly defined item fails until it gets a row or a reason, and a
            // reason left behind after a row is added fails too.
            if (reason == withoutShape.end())
                EXPECT_TRUE(row) << "item " << n << " has no row and no reason";
            else
                EXPECT_FALSE(row) << "item " << n << " has a row and a reason: " << reason->second;
        }
    }
    g_FileFormatVersion = QStringLiteral("0205");
    EXPECT_TRUE(shownTexts().isEmpty());
}

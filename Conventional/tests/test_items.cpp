// Radio items: bit fields, hex rules, the item-size table and the item
// collection.
#include "MavekTestSupport.h"
#include "common/clsItem.h"
#include "common/colDBItems.h"
#include "platform/Encoding.h"

using app::clsItem;
using app::colDBItems;
using namespace mavek;

namespace {
// Checks how an item keeps its bytes as hex text, two characters to a byte, and how bit fields are
// read from and added to that text. Tests build items either from given text or through
// InitialiseItem() and CreateItem(), which work from the global database version and QEL settings.
// A refusal comes back as an empty or absent value, or as unchanged text, together with a message
// gathered in sink(), so tests compare shownTexts() with the exact sequence expected. The last
// test covers the keyed, ordered collection that holds items.
class Items : public mavektest::MavekTest {
protected:
    static clsItem item(const QString& text)
    {
        clsItem i;
        i.setStrItem(text);
        return i;
    }
};
} // namespace

TEST_F(Items, GetByteFields)
{
    // A5 is 1010 0101 with bit 0 the lowest: four bits from bit 4 give 1010 = 10, four from bit 0
    // give 0101 = 5.
    const clsItem a5 = item("A5");
    EXPECT_EQ(a5.GetByte(true, 0, 4, 4), "10");
    EXPECT_EQ(a5.GetByte(true, 0, 0, 4), "5");
    EXPECT_EQ(a5.GetByte(true, 0, 3, 8), "165"); // a whole byte ignores the bit position
    EXPECT_EQ(a5.GetByte(true, 0, 7, 1), "1");
    // With the first argument false the byte comes back as its Windows-1252 character instead of
    // as decimal digits.
    EXPECT_EQ(a5.GetByte(false, 0, 0, 8), plat::FromCp1252(QByteArray(1, char(0xA5))));
    // The same fields as numbers.
    EXPECT_EQ(a5.GetField(0, 4, 4), 10);
    EXPECT_EQ(a5.GetField(0, 3, 8), 165);
    EXPECT_EQ(a5.GetField(0, 7, 1), 1);
    EXPECT_TRUE(sink().shown.empty());
    // Lower-case and other characters count 0.
    EXPECT_EQ(item("a5").GetByte(true, 0, 0, 8), "5");
    EXPECT_EQ(item("G1").GetByte(true, 0, 0, 8), "1");
}

TEST_F(Items, GetByteFailures)
{
    // Two bytes, so byte 2 is the first past the end. Bit positions stop at 7 and a field at 8
    // bits.
    const clsItem two = item("0102");
    EXPECT_EQ(two.GetByte(true, 2, 0, 8), "");
    EXPECT_EQ(two.GetByte(true, 0, 8, 1), "");
    EXPECT_EQ(two.GetByte(true, 0, 0, 9), "");
    // As numbers the same fields give none, with the same messages.
    EXPECT_EQ(two.GetField(2, 0, 8), std::nullopt);
    EXPECT_EQ(two.GetField(0, 8, 1), std::nullopt);
    EXPECT_EQ(shownTexts(), (QStringList{"Error Byte Retrieved Empty. [Get Byte func, clsItem module]",
                                         "Invalid BitPos or Mask bits. [Item.GetByte]",
                                         "Invalid BitPos or Mask bits. [Item.GetByte]",
                                         "Error Byte Retrieved Empty. [Get Byte func, clsItem module]",
                                         "Invalid BitPos or Mask bits. [Item.GetByte]"}));
    for (const auto& r : sink().shown)
        EXPECT_EQ(r.type, plat::DialogType::Error);
}

TEST_F(Items, SetByteAddsTheShiftedValue)
{
    // The value is shifted left by bit and added to the byte already there, not put in its place:
    // 3 shifted by 2 is 12, or 0C, while 1 added to a byte holding 1 gives 02. A result above 255
    // is refused, as with 255 shifted by 1 (510) or F0 plus 32 (272), and the text stays as it
    // was.
    const struct {
        const char* before;
        const char* value;
        bool numeric;
        int16_t byte, bit, bits;
        const char* after;
        const char* message; // nullptr: none
    } cases[] = {
        {"00", "3", true, 0, 2, 2, "0C", nullptr},
        {"00", "3", true, 0, 2, 1, "00", "Data will not fit in bits allocated. [Item.SetByte]"},
        {"01", "1", true, 0, 0, 1, "02", nullptr},
        {"00", "255", true, 0, 1, 8, "00", "An error occurred in the SetByte Sub of clsItem."},
        {"00", "A", false, 0, 0, 7, "41", nullptr},
        {"0000", "1", true, 2, 0, 1, "0000", "No Data extracted from Stream. [Item.SetBtye]"},
        {"00", "X", true, 0, 0, 8, "00", "An error occurred in the SetByte Sub of clsItem."},
        {"00", "", false, 0, 0, 8, "00", "An error occurred in the SetByte Sub of clsItem."},
        {"00", "-1", true, 0, 0, 8, "00", "An error occurred in the SetByte Sub of clsItem."},
        {"F0", "32", true, 0, 0, 8, "F0", "An error occurred in the SetByte Sub of clsItem."}, // sum above 255
        {"0000", "255", true, 1, 0, 8, "00FF", nullptr},
        {"00", "\u00E9", false, 0, 0, 8, "E9", nullptr}, // é is one Windows-1252 byte
    };
    for (const auto& c : cases) {
        // The sink and both error globals outlive a case; without this reset an earlier refusal
        // would count against the next one.
        sink().Reset();
        g_ErrorLogged = false;
        g_LastError.clear();
        clsItem i = item(QString::fromLatin1(c.before));
        i.SetByte(QString::fromUtf8(c.value), c.numeric, c.byte, c.bit, c.bits);
        EXPECT_EQ(i.strItem(), QString::fromLatin1(c.after)) << c.value;
        if (c.message)
        {
            EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.message)}) << c.value;
        }
        else
            EXPECT_TRUE(sink().shown.empty()) << c.value;
        // A refused field fails the run building the item.
        EXPECT_EQ(g_ErrorLogged, c.message != nullptr) << c.value;
        EXPECT_EQ(g_LastError, c.message ? "Cannot Save data to File" : "") << c.value;
        // A whole number written as a number does what its text does.
        bool whole = false;
        // Only numeric cases that parse as an integer can be repeated through SetValue(); "X" and
        // the character cases are skipped.
        const int number = QString::fromUtf8(c.value).toInt(&whole);
        if (!c.numeric || !whole)
            continue;
        sink().Reset();
        g_ErrorLogged = false;
        clsItem n = item(QString::fromLatin1(c.before));
        n.SetValue(number, c.byte, c.bit, c.bits);
        EXPECT_EQ(n.strItem(), QString::fromLatin1(c.after)) << c.value;
        EXPECT_EQ(shownTexts(), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{}) << c.value;
        EXPECT_EQ(g_ErrorLogged, c.message != nullptr) << c.value;
    }
    // Numbers beyond a byte are refused as their texts are.
    for (const int number : {256, 1000, -300}) {
        sink().Reset();
        clsItem n = item(QStringLiteral("00"));
        // Cut to one byte, 256 would be 0 and leave the text at 00, so only the message proves
        // that it was refused; 1000 would show as E8.
        n.SetValue(number, 0, 0, 8);
        EXPECT_EQ(n.strItem(), "00");
        EXPECT_EQ(shownTexts(), QStringList{"An error occurred in the SetByte Sub of clsItem."}) << number;
    }
}

// The selcall systems item holds 80,070 bytes: every byte of it is reached
// by its own position, and a position past its end is refused, never taken
// as another byte.
TEST_F(Items, PositionsReachTheWholeOfTheLargestItem)
{
    g_DatabaseVersion = "0104";
    clsItem systems;
    systems.InitialiseItem(26);
    // 80070 / 157 makes 510 records, appended one at a time.
    for (int r = 0; r < systems.intItemSize() / systems.intItemRecordSize(); ++r)
        systems.CreateItem();
    ASSERT_EQ(systems.ByteCount(), 80070);

    // The largest signed 16-bit position, the first beyond it, one that would wrap to 5 in 16
    // bits, and the last byte.
    const int32_t positions[] = {32767, 32768, 65536 + 5, 80069};
    for (const int32_t at : positions) {
        systems.SetByte("7", true, at, 0, 8);
        EXPECT_EQ(systems.GetByte(true, at, 0, 8), "7") << at;
        // Byte n starts at character 2 * n, and the value 7 is written 07, so the count below
        // finds one 7 for each position.
        EXPECT_EQ(systems.strItem().mid(2 * at, 2), "07") << at;
    }
    EXPECT_EQ(systems.strItem().count(QLatin1Char('7')), 4); // nothing landed elsewhere
    // Position 65541 cut to 16 bits is 5, so a 7 here would mean the write had wrapped.
    EXPECT_EQ(systems.GetByte(true, 5, 0, 8), "0");
    EXPECT_TRUE(sink().shown.empty());

    const QString before = systems.strItem();
    // The first position past the end, one a further 65536 on, and a negative one. Cut to 16 bits,
    // the first two would both land on byte 14534.
    systems.SetByte("1", true, 80070, 0, 8);
    systems.SetByte("1", true, 65536 + 80070, 0, 8);
    systems.SetByte("1", true, -1, 0, 8);
    EXPECT_EQ(systems.strItem(), before);
    EXPECT_EQ(systems.GetByte(true, 80070, 0, 8), "");
    // Doubling this position to find its hex characters would overflow 32 bits, so the range has
    // to be checked without that.
    EXPECT_EQ(systems.GetByte(true, INT32_MAX, 0, 8), "");
    EXPECT_EQ(shownTexts(), (QStringList{"No Data extracted from Stream. [Item.SetBtye]",
                                         "No Data extracted from Stream. [Item.SetBtye]",
                                         "No Data extracted from Stream. [Item.SetBtye]",
                                         "Error Byte Retrieved Empty. [Get Byte func, clsItem module]",
                                         "Error Byte Retrieved Empty. [Get Byte func, clsItem module]"}));
    // The second argument counts bytes: two from 80068 end exactly on the last byte, 80069, while
    // two from 80069 run one past it.
    EXPECT_TRUE(systems.HoldsBytes(80068, 2));
    EXPECT_FALSE(systems.HoldsBytes(80069, 2));
    EXPECT_FALSE(systems.HoldsBytes(-1));
}

TEST_F(Items, HexStringToInteger)
{
    const clsItem i;
    // A lower-case digit counts 0 without a message; a text of only one character is what fails,
    // giving 0 and the message.
    EXPECT_EQ(i.HexStringToInteger("a5"), 5);
    EXPECT_EQ(i.HexStringToInteger("FF"), 255);
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(i.HexStringToInteger("5"), 0);
    EXPECT_EQ(shownTexts(),
              QStringList{"Conversion From Hex Byte to Integer Failed.[ConvertHexStringByteToInteger]"});
}

TEST_F(Items, SizeTableByVersionAndQelMode)
{
    // Size is the whole item in bytes and record the part one CreateItem() adds: item 21 at "0100"
    // is 9690 / 19 = 510 records. In QEL mode the same data version can give other sizes, as item
    // 0 at "0104" shows with 26 against 17. Items without an entry give 0 for both.
    const struct {
        int16_t item;
        const char* version;
        bool qel;
        const char* qelVersion;
        int32_t size;
        int32_t record;
    } cases[] = {
        {0, "0100", false, "", 23, 23},     {0, "0104", false, "", 26, 26},   {0, "0104", true, "0307", 17, 17},
        {2, "0104", false, "", 0, 0},       {21, "0100", false, "", 9690, 19}, {21, "0104", false, "", 9180, 18},
        {21, "0104", true, "0307", 9690, 19}, {12, "0104", true, "0202", 30, 30}, {12, "0104", true, "0301", 31, 31},
        {12, "0104", true, "0304", 34, 34}, {12, "0104", true, "0307", 35, 35}, {12, "0101", false, "", 26, 26},
        {12, "0102", false, "", 28, 28},    {28, "0010", false, "", 112, 112}, {28, "0011", true, "0307", 112, 112},
        {28, "0100", false, "", 116, 116},  {39, "0100", false, "", 4, 4},     {39, "0101", false, "", 0, 0},
        {40, "0100", false, "", 3, 3},      {40, "0101", false, "", 600, 6},  {42, "0104", false, "", 111, 3},
        {22, "0104", true, "0305", 580, 29}, {22, "0104", true, "0306", 600, 30}, {26, "0104", false, "", 80070, 157},
        {61, "0104", true, "0307", 3, 3},   {74, "0104", false, "", 0, 0},    {-1, "0104", false, "", 0, 0},
        {9, "0104", true, "0301", 1, 1},    {9, "0104", true, "0302", 2, 2},
        // Item 28 by the data version read as a number: only "0010" and
        // "0011" are below 12, whatever the QEL version.
        {28, "0104", true, "0307", 116, 116}, {28, "0102", true, "0201", 116, 116}, {28, "0012", false, "", 116, 116},
    };
    for (const auto& c : cases) {
        // InitialiseItem() works from these globals, so they must be set before it is called.
        g_DatabaseVersion = QString::fromLatin1(c.version);
        g_QELImport = c.qel;
        g_QELVersion = QString::fromLatin1(c.qelVersion);
        clsItem i;
        i.InitialiseItem(c.item);
        EXPECT_EQ(i.intItemNumber(), c.item);
        EXPECT_EQ(i.intItemSize(), c.size) << c.item << " " << c.version << " " << c.qelVersion;
        EXPECT_EQ(i.intItemRecordSize(), c.record) << c.item << " " << c.version << " " << c.qelVersion;
    }
    // The globals outlive this test, so QEL mode is switched off and the version put back.
    g_QELImport = false;
    g_DatabaseVersion = "0104";
}

TEST_F(Items, CreateItemAppendsZeroRecords)
{
    g_DatabaseVersion = "0104";
    clsItem none;
    // Item 2 has a record size of 0 at this version, so CreateItem() has nothing to append.
    none.InitialiseItem(2);
    none.CreateItem();
    EXPECT_EQ(none.strItem(), "");
    clsItem channels;
    channels.InitialiseItem(21);
    channels.CreateItem();
    channels.CreateItem();
    // Two records of 18 bytes at two characters a byte make 72.
    EXPECT_EQ(channels.strItem(), QString(72, QLatin1Char('0')));
    // A later version change does not change an item already set up.
    g_DatabaseVersion = "0100";
    channels.CreateItem();
    // The third record adds 36 characters again; the 19-byte record of version "0100" would have
    // made the text 110 long.
    EXPECT_EQ(channels.strItem().size(), 108);
    g_DatabaseVersion = "0104";
}

TEST_F(Items, CollectionKeysOrderAndFailures)
{
    colDBItems col;
    auto make = [](int n) {
        auto i = std::make_shared<clsItem>();
        i->setIntItemNumber(static_cast<int16_t>(n));
        return i;
    };
    col.Add(make(0), "0");
    col.Add(make(5), "5");
    col.Add(make(64), "64");
    // Positions count from 1, so 0, 5, 64 becomes 0, 3, 5, 64.
    col.Add(make(3), "3", 2);          // before position 2
    col.Add(make(4), "4", {}, "3");    // after the key "3"
    QList<int> order;
    for (const auto& [key, it] : col)
        order << it->intItemNumber();
    EXPECT_EQ(order, (QList<int>{0, 3, 4, 5, 64}));
    EXPECT_TRUE(sink().shown.empty());

    auto second = make(55);
    // A key already in use is refused, and the item first stored under it stays.
    col.Add(second, "5");
    EXPECT_EQ(col.Item("5")->intItemNumber(), 5);
    // Giving both a before and an after place is refused, and so is a place named by an unknown
    // key.
    col.Add(make(6), "6", 1, 2);
    col.Add(make(7), "7", "99");
    EXPECT_EQ(col.Count(), 5);
    // Looking up an unknown key gives null without a message; of the calls with "99" below, only
    // Remove() reports it.
    EXPECT_EQ(col.Item("99"), nullptr);
    EXPECT_FALSE(col.Exists("99"));
    col.Remove("99");
    EXPECT_EQ(shownTexts(), (QStringList{"An error occurred in colDBItems.Add.", "An error occurred in colDBItems.Add.",
                                         "An error occurred in colDBItems.Add.",
                                         "An error occurred in colDBItems.Remove."}));
    col.Remove("3");
    EXPECT_EQ(col.Count(), 4);
    col.RemoveAll();
    EXPECT_EQ(col.Count(), 0);
}

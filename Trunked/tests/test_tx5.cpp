// The network's five-digit lookup, short data message presets, network
// identity, power-up message, motion sensing and preset call strings as
// items: their bytes, the round trip through the working database and the
// repairs of a read.
#include "RalunTestSupport.h"

#include "data/DataFunc.h"
#include "link/LinkState.h"
#include "platform/Dao.h"
#include "transforms/Transforms.h"

#include <utility>
#include <vector>

using namespace ralun;

namespace {

using Values = std::vector<std::pair<const char*, QVariant>>;

// Fixture that drives the item 41 transform in both directions against the working database. A
// test fills the lookup grid, builds the item, empties the grid, reads the bytes back and compares
// rows. The record sets, the dynamic byte count, the error log and the shown messages are global,
// so each test starts by resetting or emptying what it depends on.
class Tx5Items : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        openDatabase();
        // Writing an item adds its size to this running total, so a count left by another test
        // would upset the size checks.
        g_DynamicBytes = 0;
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        // Comes last, so that messages shown while the database opens are not counted by the tests
        // that expect none or exactly one.
        sink().Reset();
    }

    // Empties the current network's grid tables.
    void emptyTables()
    {
        DeleteDatabaseTables(false, false, false, 1);
        // These record sets stay open across the deletion and must be run again before they
        // reflect the emptied tables.
        for (Recordset* rs : {&g_rsLookup, &g_rsSDM, &g_rsNetworkIDCode, &g_rsPresetCalls})
            (*rs)->Requery();
    }

    // Only the named fields are set. A field left out stays without a value, which the write
    // failure test relies on for its missing fleet number.
    static void addRow(Recordset& rs, const Values& values)
    {
        rs->AddNew();
        for (const auto& [field, value] : values)
            rs->SetField(QString::fromLatin1(field), value);
        rs->Update();
    }

    static void setNetwork(const Values& values)
    {
        g_rsNonGridData->Edit();
        for (const auto& [field, value] : values)
            g_rsNonGridData->SetField(QString::fromLatin1(field), value);
        g_rsNonGridData->Update();
    }

    static QString network(const char* field) { return g_rsNonGridData->Field(QString::fromLatin1(field)).toString(); }

    // The rows of a record set, the fields of each joined by "|".
    static QStringList rowsOf(Recordset& rs, const QStringList& fields)
    {
        // Run again first, so the result shows what the table holds now and not what the set held
        // before a read or a deletion.
        rs->Requery();
        QStringList out;
        // An empty table gives an empty list here, because MoveFirst needs a record to move to.
        if (rs->RecordCount() == 0)
            return out;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            for (const QString& f : fields)
                row << rs->Field(f).toString();
            out << row.join('|');
        }
        return out;
    }

    // The item as the data-file writer builds it.
    static app::clsItem written(int16_t number, int16_t transform, bool zeroRecord)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        if (zeroRecord)
            item.CreateItem();
        // A failed transform marks the test as failed but still returns the item, so a test that
        // expects failure has to call the transform itself.
        EXPECT_TRUE(FindTransform(transform)(item, true)) << number;
        return item;
    }

    static app::clsItem image(int16_t number, const QString& hex)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        return item;
    }

    // The item is thrown away afterwards; what a read did is seen in the tables, the error log and
    // the shown messages. The result is handed back unchecked so that refusals can be tested too.
    static bool read(int16_t number, int16_t transform, const QString& hex)
    {
        app::clsItem item = image(number, hex);
        return FindTransform(transform)(item, false);
    }

    static QString repeated(const char* hexByte, int count) { return QString::fromLatin1(hexByte).repeated(count); }
};

// --- Item 41, the five-digit lookup --------------------------------------------

const QStringList kLookupFields{"Shortcut", "FleetType", "Prefix", "FleetNumber", "HighestNumInFlt"};

// The item is a row of slots, one zero byte for an empty slot and six bytes for a used one. The
// slot is ten times the block plus the second digit of the access string: individual fleets behind
// "2" and "9" are blocks 0 and 1, group fleets behind "2" are block 2. So "93050" individual is 10
// + 3 = 13.
TEST_F(Tx5Items, LookupSlotsAndTheirBytes)
{
    struct Case {
        const char *shortcut, *type;
        int prefix, fleet, highest;
        int slot;
        const char* bytes;  // the used slot
        const char* readAs; // the access string read back
    };
    // The first byte has 80 for used, 04 for group and 02 for three-digit numbers; the second is
    // the prefix less 200. The next word is twice the fleet number less 2000, so 2010 gives 20
    // (0014). The last word adds to that the highest number less its base: 200 or 900 for three
    // digits, 20 or 90 for two, individual or group. For 250 that is 20 + 50 = 70 (0046).
    const Case cases[] = {
        {"25NNN", "Individual", 201, 2010, 250, 5, "820100140046", "25NNN"},
        {"25NNN", "Group", 201, 2010, 950, 25, "860100140046", "25NNN"},
        // An individual fleet of two-digit numbers behind "9": block 1.
        {"93050", "Individual", 327, 6050, 89, 13, "807F1FA41FE9", "930NN"},
        // A group fleet behind "2": block 2.
        {"27055", "Group", 200, 2001, 90, 27, "840000020002", "270NN"},
    };
    for (const Case& c : cases) {
        emptyTables();
        addRow(g_rsLookup, {{"Shortcut", c.shortcut}, {"FleetType", c.type}, {"Prefix", c.prefix},
                            {"FleetNumber", c.fleet}, {"HighestNumInFlt", c.highest}});
        // A start other than zero shows that writing adds to the total and does not replace it.
        g_DynamicBytes = 7;
        const app::clsItem item = written(41, 41, false);
        const QString expected = repeated("00", c.slot) + c.bytes + repeated("00", 39 - c.slot);
        EXPECT_EQ(item.strItem(), expected) << c.shortcut << c.type;
        // 39 empty slots of one byte and one used slot of six make 45.
        EXPECT_EQ(g_DynamicBytes, 7 + 45) << c.shortcut;

        emptyTables();
        ASSERT_TRUE(read(41, 41, item.strItem()));
        EXPECT_EQ(rowsOf(g_rsLookup, kLookupFields),
                  QStringList{QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(c.readAs, c.type)
                                  .arg(c.prefix)
                                  .arg(c.fleet)
                                  .arg(c.highest)})
            << c.shortcut;
        // The access string may come back changed, "93050" as "930NN", yet it must write the same
        // bytes again.
        EXPECT_EQ(written(41, 41, false).strItem(), expected) << c.shortcut;
    }
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Tx5Items, LookupTableSizes)
{
    emptyTables();
    g_DynamicBytes = 3;
    // With no rows the item has no bytes at all, not forty empty slots.
    EXPECT_EQ(written(41, 41, false).strItem(), QString());
    EXPECT_EQ(g_DynamicBytes, 3);

    // Twenty rows, each on its own slot: the item's full size.
    for (int i = 0; i < 20; ++i)
        addRow(g_rsLookup, {{"Shortcut", QStringLiteral("%1%2NNN").arg(i < 10 ? '2' : '9').arg(i % 10)},
                            {"FleetType", "Individual"}, {"Prefix", 201}, {"FleetNumber", 2010},
                            {"HighestNumInFlt", 299}});
    const app::clsItem full = written(41, 41, false);
    // Twenty used slots take 120 bytes and the twenty empty ones 20.
    EXPECT_EQ(full.ByteCount(), 140);
    EXPECT_EQ(full.intItemSize(), 140);
    EXPECT_EQ(g_DynamicBytes, 3 + 140);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Tx5Items, LookupRowsOnOneSlotKeepTheLater)
{
    emptyTables();
    // The third character is not consulted: both fall on slot 3.
    addRow(g_rsLookup, {{"Shortcut", "23NNN"}, {"FleetType", "Individual"}, {"Prefix", 201}, {"FleetNumber", 2010},
                        {"HighestNumInFlt", 250}});
    // This row is written second and replaces the first: fleet 2011 gives 22 (0016), and 50 less
    // 20 added to it gives 52 (0034).
    addRow(g_rsLookup, {{"Shortcut", "2305"}, {"FleetType", "Individual"}, {"Prefix", 202}, {"FleetNumber", 2011},
                        {"HighestNumInFlt", 50}});
    const app::clsItem item = written(41, 41, false);
    EXPECT_EQ(item.strItem(), repeated("00", 3) + "800200160034" + repeated("00", 36));
    emptyTables();
    ASSERT_TRUE(read(41, 41, item.strItem()));
    EXPECT_EQ(rowsOf(g_rsLookup, kLookupFields), QStringList{"230NN|Individual|202|2011|50"});
}

TEST_F(Tx5Items, LookupFleetTypeFromTheSlotByteAndPositionOnly)
{
    emptyTables();
    // Slot 0 says group (bit 2) though it lies in the first block; after the
    // 40th slot the access strings begin "2" again, digits counting on.
    const QString hex = "860100140046" + repeated("00", 39) + "00" + "820100140046";
    // Position 41 is past the four blocks of ten, so the string starts again with "2" and takes
    // digit 1, while bit 04 alone decides the fleet type.
    ASSERT_TRUE(read(41, 41, hex));
    EXPECT_EQ(rowsOf(g_rsLookup, kLookupFields),
              (QStringList{"20NNN|Group|201|2010|950", "21NNN|Individual|201|2010|250"}));
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
}

TEST_F(Tx5Items, LookupRepairsOnReading)
{
    struct Case {
        const char* slot;
        const char* row;
        const char* log; // label, value found, value set
    };
    // Prefix byte 80 is 128, giving 328, one above the highest accepted value. The highest number
    // is worked out from the fleet word as stored, before its repair: in the second case 0 - 0 +
    // 200 stays 200 although the fleet becomes 2001. In the fifth, 30 - 20 + 90 is 100, too large
    // for two digits, so it becomes 99.
    const Case cases[] = {
        {"828000140046", "20NNN|Individual|200|2010|250", "Lookup Prefix has invalid data: 328 It was set to: 200"},
        {"820100000000", "20NNN|Individual|201|2001|200", "Lookup Fleet Number has invalid data: 2000 It was set to: 2001"},
        {"82017FFE0000", "20NNN|Individual|201|2001|899",
         "Lookup Fleet Number has invalid data: 18383 It was set to: 2001"},
        {"860100140078", "20NNN|Group|201|2010|998", "Lookup Highest Ident has invalid data: 1000 It was set to: 998"},
        {"84010014001E", "200NN|Group|201|2010|99", "Lookup Highest Ident has invalid data: 100 It was set to: 99"},
        {"800100140000", "200NN|Individual|201|2010|89", "Lookup Highest Ident has invalid data: 0 It was set to: 89"},
        {"820100140000", "20NNN|Individual|201|2010|899", "Lookup Highest Ident has invalid data: 180 It was set to: 899"},
    };
    for (const Case& c : cases) {
        emptyTables();
        g_ErrorLog.clear();
        ASSERT_TRUE(read(41, 41, QString::fromLatin1(c.slot))) << c.slot;
        EXPECT_EQ(rowsOf(g_rsLookup, kLookupFields), QStringList{c.row}) << c.slot;
        // Looks for the one line only, since a slot can need several repairs: 7FFE spoils both the
        // fleet number and the highest number.
        EXPECT_TRUE(g_ErrorLog.contains(c.log)) << c.slot << " " << g_ErrorLog.toStdString();
    }
    // An odd F gives a fleet number with a half.
    emptyTables();
    // Word 0015 is 21, half of which is 10.5. The highest number is not affected, as 71 - 21 + 200
    // is still 250.
    ASSERT_TRUE(read(41, 41, "820100150047"));
    g_rsLookup->Requery();
    g_rsLookup->MoveFirst();
    EXPECT_DOUBLE_EQ(g_rsLookup->Field("FleetNumber").toDouble(), 2010.5);
    EXPECT_EQ(g_rsLookup->Field("HighestNumInFlt").toString(), "250");
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Tx5Items, LookupFailuresAreReported)
{
    // A 16-bit overflow on reading refuses the item.
    emptyTables();
    // Fleet word 8000 is one past the largest signed 16-bit value, whereas 7FFE in the repair test
    // still fits and is corrected.
    EXPECT_FALSE(read(41, 41, "820180000046"));
    EXPECT_EQ(shownTexts(), QStringList{"Error: 6 Overflow [Item41 Transformation Function]"});

    // A second character that is no digit, or an empty field, on writing.
    for (const Values& row : {Values{{"Shortcut", "2XNNN"}, {"FleetType", "Group"}, {"Prefix", 201},
                                     {"FleetNumber", 2010}, {"HighestNumInFlt", 950}},
                              Values{{"Shortcut", "21NNN"}, {"FleetType", "Group"}, {"Prefix", 201},
                                     {"HighestNumInFlt", 950}}}) {
        emptyTables();
        // Clears the message of the previous row, so that the count of one below belongs to this
        // row.
        sink().Reset();
        addRow(g_rsLookup, row);
        app::clsItem item;
        item.InitialiseItem(41);
        // A bad row makes the whole write fail with a shown message; the row is not skipped.
        EXPECT_FALSE(FindTransform(41)(item, true));
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts().front().endsWith("[Item41 Transformation Function]")) << shownTexts().front().toStdString();
    }
}

} // namespace

// The network's five-digit lookup, short data message presets, network
// identity, power-up message, motion sensing and preset call strings as
// items: their bytes, the round trip through the working database and the
// repairs of a read.
#include "RalunTestSupport.h"

#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "func/RadioMenu.h"
#include "file/RunServices.h"
#include "func/LinkState.h"
#include "platform/Dao.h"
#include "transforms/Transforms.h"

#include <utility>
#include <vector>

using namespace ralun;

namespace {

using Values = std::vector<std::pair<const char*, QVariant>>;

// Fixture for transforms run both ways on the open record sets of network 1. A test fills rows
// with addRow or setNetwork, builds the item's hex with written, empties or overwrites the same
// fields, feeds the hex to read and compares what rowsOf or network then returns. The working
// database, g_DynamicBytes, the error log and the message sink are shared by all steps of a test,
// so a test that loops over cases has to clear what an earlier case left.
class IdentityPresetItems : public raluntest::RalunTest {
protected:
    // The log and the sink are cleared after the database is opened, so that a test which expects
    // no message or log line judges its own steps alone.
    void SetUp() override
    {
        RalunTest::SetUp();
        openDatabase();
        // Tests compare this count with exact totals, so it must start from a known value.
        g_DynamicBytes = 0;
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        sink().Reset();
    }

    // Empties the current network's grid tables.
    void emptyTables()
    {
        // The tables are emptied underneath record sets that stay open; the Requery of each makes
        // them see the empty tables before a test adds rows or a transform walks them.
        DeleteDatabaseTables(false, false, false, 1);
        for (Recordset* rs : {&g_rsLookup, &g_rsSDM, &g_rsNetworkIDCode, &g_rsPresetCalls})
            (*rs)->Requery();
    }

    // Appends one row. A field missing from the list is never set here, which one lookup test uses
    // to get an empty FleetNumber. Call order matters for the presets and the identity codes,
    // which the items hold in the order of their rows.
    static void addRow(Recordset& rs, const Values& values)
    {
        rs->AddNew();
        for (const auto& [field, value] : values)
            rs->SetField(QString::fromLatin1(field), value);
        rs->Update();
    }

    // Changes the named fields of the network's record and leaves the others. A test that wants to
    // prove a field was restored by a read must therefore overwrite that field first.
    static void setNetwork(const Values& values)
    {
        g_rsNonGridData->Edit();
        for (const auto& [field, value] : values)
            g_rsNonGridData->SetField(QString::fromLatin1(field), value);
        g_rsNonGridData->Update();
    }

    // The value as text, so numbers are compared as "10" and a Null field looks the same as an
    // empty text.
    static QString network(const char* field) { return g_rsNonGridData->Field(QString::fromLatin1(field)).toString(); }

    // The rows of a record set, the fields of each joined by "|".
    static QStringList rowsOf(Recordset& rs, const QStringList& fields)
    {
        // Queries again first, since a transform may have added, changed or removed rows since the
        // last look. The rows come back in the record set's own order, so comparisons with the
        // result check the order too.
        rs->Requery();
        QStringList out;
        // An empty set has no first row to move to, so it is answered before the loop.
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
        // The item number and the transform number are separate because some transforms serve two
        // items: 51 goes through transform 38 and 52 through transform 39. With zeroRecord the
        // item is created before the transform fills it, as for item 39; the others start without
        // content and grow as they are written.
        app::clsItem item;
        item.InitialiseItem(number);
        if (zeroRecord)
            item.CreateItem();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns the item.
        EXPECT_TRUE(FindTransform(transform)(item, true)) << number;
        return item;
    }

    // An item as it would be after its hex was taken from a file, with no transform run on it yet.
    static app::clsItem image(int16_t number, const QString& hex)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        return item;
    }

    // Runs the transform in the reading direction, the false argument, and hands back its result,
    // so that a test can require success or a refusal.
    static bool read(int16_t number, int16_t transform, const QString& hex)
    {
        app::clsItem item = image(number, hex);
        return FindTransform(transform)(item, false);
    }

    static QString repeated(const char* hexByte, int count) { return QString::fromLatin1(hexByte).repeated(count); }
};

// --- Item 41, the five-digit lookup --------------------------------------------

const QStringList kLookupFields{"Shortcut", "FleetType", "Prefix", "FleetNumber", "HighestNumInFlt"};

// The item has 40 slots: an unused one is a single byte 00, a used one takes six bytes. The slot
// is the shortcut's second digit, plus 10 when the first is "9", plus 20 for a group. So "93..."
// individual falls on 10 + 3 = 13 and "27..." group on 20 + 7 = 27.
TEST_F(IdentityPresetItems, LookupSlotsAndTheirBytes)
{
    struct Case {
        const char *shortcut, *type;
        int prefix, fleet, highest;
        int slot;
        const char* bytes;  // the used slot
        const char* readAs; // the access string read back
    };
    // The first byte is 80 for a used slot, plus 04 for a group, plus 02 for three-digit numbers.
    // Next comes the prefix less 200, then F, twice the fleet number less 2000, then F plus the
    // highest number's distance from its base: 200 or 900 for three digits, 20 or 90 for two,
    // individual or group. For 201, 2010 and 250 that gives 01, F = 20 = 0014 and 20 + 50 = 70 =
    // 0046. For 327, 6050 and 89 it gives 7F, 8100 = 1FA4 and 8100 + 69 = 1FE9.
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
        // A start other than 0 shows that the transform adds the item's size to the count and does
        // not replace it.
        g_DynamicBytes = 7;
        const app::clsItem item = written(41, 41, false);
        const QString expected = repeated("00", c.slot) + c.bytes + repeated("00", 39 - c.slot);
        EXPECT_EQ(item.strItem(), expected) << c.shortcut << c.type;
        // 39 empty slots of one byte and one used slot of six make 45.
        EXPECT_EQ(g_DynamicBytes, 7 + 45) << c.shortcut;

        emptyTables();
        ASSERT_TRUE(read(41, 41, item.strItem()));
        // The shortcut is rebuilt from the slot, so it need not be the text that was written:
        // digits after the second become "0NN" for two-digit numbers, or "NNN" for three-digit
        // ones.
        EXPECT_EQ(rowsOf(g_rsLookup, kLookupFields),
                  QStringList{QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(c.readAs, c.type)
                                  .arg(c.prefix)
                                  .arg(c.fleet)
                                  .arg(c.highest)})
            << c.shortcut;
        // Although "93050" has become "930NN", the same slot and bytes must result, so a file that
        // is read and saved again does not change here.
        EXPECT_EQ(written(41, 41, false).strItem(), expected) << c.shortcut;
    }
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(IdentityPresetItems, LookupTableSizes)
{
    emptyTables();
    g_DynamicBytes = 3;
    // With no rows the item has no bytes at all, not 40 empty slots, and the count stays as it
    // was.
    EXPECT_EQ(written(41, 41, false).strItem(), QString());
    EXPECT_EQ(g_DynamicBytes, 3);

    // Twenty rows, each on its own slot: the item's full size.
    for (int i = 0; i < 20; ++i)
        addRow(g_rsLookup, {{"Shortcut", QStringLiteral("%1%2NNN").arg(i < 10 ? '2' : '9').arg(i % 10)},
                            {"FleetType", "Individual"}, {"Prefix", 201}, {"FleetNumber", 2010},
                            {"HighestNumInFlt", 299}});
    // The rows are all individual, ten behind "2" and ten behind "9", and fill slots 0 to 19: 20 ×
    // 6 bytes, plus one byte for each of the 20 empty group slots, is 140.
    const app::clsItem full = written(41, 41, false);
    EXPECT_EQ(full.ByteCount(), 140);
    EXPECT_EQ(full.intItemSize(), 140);
    EXPECT_EQ(g_DynamicBytes, 3 + 140);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(IdentityPresetItems, LookupRowsOnOneSlotKeepTheLater)
{
    emptyTables();
    // The third character is not consulted: both fall on slot 3.
    addRow(g_rsLookup, {{"Shortcut", "23NNN"}, {"FleetType", "Individual"}, {"Prefix", 201}, {"FleetNumber", 2010},
                        {"HighestNumInFlt", 250}});
    addRow(g_rsLookup, {{"Shortcut", "2305"}, {"FleetType", "Individual"}, {"Prefix", 202}, {"FleetNumber", 2011},
                        {"HighestNumInFlt", 50}});
    const app::clsItem item = written(41, 41, false);
    // The later row replaces the earlier one entirely. Its bytes are prefix 202 as 02, fleet 2011
    // as 22 = 0016 and 22 + (50 - 20) = 52 = 0034; the first byte loses the 02 because 50 has two
    // digits.
    EXPECT_EQ(item.strItem(), repeated("00", 3) + "800200160034" + repeated("00", 36));
    emptyTables();
    ASSERT_TRUE(read(41, 41, item.strItem()));
    EXPECT_EQ(rowsOf(g_rsLookup, kLookupFields), QStringList{"230NN|Individual|202|2011|50"});
}

TEST_F(IdentityPresetItems, LookupFleetTypeFromTheSlotByteAndPositionOnly)
{
    emptyTables();
    // Slot 0 says group (bit 2) though it lies in the first block; after the
    // 40th slot the access strings begin "2" again, digits counting on.
    const QString hex = "860100140046" + repeated("00", 39) + "00" + "820100140046";
    // The text holds 42 slots: slot 0 used, slots 1 to 40 empty, slot 41 used. Slot 41 reads as
    // "21NNN", its position counted from 40, and as Individual because its byte lacks the 04.
    ASSERT_TRUE(read(41, 41, hex));
    EXPECT_EQ(rowsOf(g_rsLookup, kLookupFields),
              (QStringList{"20NNN|Group|201|2010|950", "21NNN|Individual|201|2010|250"}));
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
}

TEST_F(IdentityPresetItems, LookupRepairsOnReading)
{
    struct Case {
        const char* slot;
        const char* row;
        const char* log; // label, value found, value set
    };
    // Each case is a single used slot at position 0. The highest number is worked out from the F
    // that was read and not from the repaired fleet number: in the second case F is 0, so the
    // number is 0 - 0 + 200 = 200 and stands, where the repaired 2001 would give 198. A number
    // outside its range goes to the top of it, even when it was too low: 0 - 20 + 200 = 180
    // becomes 899.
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
        EXPECT_TRUE(g_ErrorLog.contains(c.log)) << c.slot << " " << g_ErrorLog.toStdString();
    }
    // An odd F gives a fleet number with a half.
    emptyTables();
    // F is 0015 = 21, and 21 / 2 + 2000 is 2010.5; the half is kept in the table. The highest
    // number is still whole, 71 - 21 + 200 = 250.
    ASSERT_TRUE(read(41, 41, "820100150047"));
    g_rsLookup->Requery();
    g_rsLookup->MoveFirst();
    EXPECT_DOUBLE_EQ(g_rsLookup->Field("FleetNumber").toDouble(), 2010.5);
    EXPECT_EQ(g_rsLookup->Field("HighestNumInFlt").toString(), "250");
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(IdentityPresetItems, LookupFailuresAreReported)
{
    // A 16-bit overflow on reading refuses the item.
    emptyTables();
    // The fleet field 8000 is one more than 7FFF, the largest signed 16-bit value. The 7FFE of the
    // repair cases still fits and is merely set right, so the two tests together mark the border
    // between a repair and a refusal.
    EXPECT_FALSE(read(41, 41, "820180000046"));
    EXPECT_EQ(shownTexts(), QStringList{"Error: 6 Overflow [Item41 Transformation Function]"});

    // A prefix that does not fit its byte is refused there alone.
    emptyTables();
    sink().Reset();
    addRow(g_rsLookup, {{"Shortcut", "20NNN"}, {"FleetType", "Individual"}, {"Prefix", 456}, {"FleetNumber", 2010},
                        {"HighestNumInFlt", 250}});
    // 456 - 200 is 256, one more than a byte holds. That byte stays 00 while the rest of the slot
    // is written, and the transform still reports success, since written expects it.
    EXPECT_EQ(written(41, 41, false).strItem(), "820000140046" + repeated("00", 39));
    EXPECT_EQ(shownTexts(), QStringList{"An error occurred in the SetByte Sub of clsItem. Item 41"});

    // A second character that is no digit, or an empty field, on writing.
    for (const Values& row : {Values{{"Shortcut", "2XNNN"}, {"FleetType", "Group"}, {"Prefix", 201},
                                     {"FleetNumber", 2010}, {"HighestNumInFlt", 950}},
                              Values{{"Shortcut", "21NNN"}, {"FleetType", "Group"}, {"Prefix", 201},
                                     {"HighestNumInFlt", 950}}}) {
        emptyTables();
        sink().Reset();
        addRow(g_rsLookup, row);
        // Built by hand and not through written, which would count the expected refusal as a test
        // failure.
        app::clsItem item;
        item.InitialiseItem(41);
        EXPECT_FALSE(FindTransform(41)(item, true));
        ASSERT_EQ(shownTexts().size(), 1);
        // The two rows fail for different reasons, so only the end of the message, which they have
        // in common, is compared.
        EXPECT_TRUE(shownTexts().front().endsWith("[Item41 Transformation Function]")) << shownTexts().front().toStdString();
    }
}


// --- Item 38, the short data message presets; item 51, the network identity ---

QString presetHex(const QString& text) { return QString::fromLatin1(text.toLatin1().toHex().toUpper()).leftJustified(50, '0'); }

// Writing also changes the table: the default presets are added first and then written, so the
// item holds them and not zero bytes.
TEST_F(IdentityPresetItems, PresetsOfAnEmptyTableAreMadeAndWritten)
{
    emptyTables();
    const app::clsItem item = written(38, 38, false);
    QString expected;
    for (int k = 1; k <= 5; ++k)
        expected += presetHex(QStringLiteral("SDM MSG %1").arg(k));
    EXPECT_EQ(item.strItem(), expected);
    EXPECT_EQ(rowsOf(g_rsSDM, {"Preset"}), (QStringList{"SDM MSG 1", "SDM MSG 2", "SDM MSG 3", "SDM MSG 4", "SDM MSG 5"}));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(IdentityPresetItems, PresetsBothWays)
{
    emptyTables();
    // Three rows: the item holds them, and the table is made up to five.
    const QString full = "ABCDEFGHIJKLMNOPQRSTUVWXY"; // 25 characters, no byte 00 after them
    for (const QString& p : {QStringLiteral("HELLO"), full, QStringLiteral("AT BASE")})
        addRow(g_rsSDM, {{"Preset", p}});
    const app::clsItem item = written(38, 38, false);
    // Unlike with an empty table, the rows missing here are written as zero bytes, 2 × 25 = 50 of
    // them; the defaults for 4 and 5 appear only in the table. The order in which the transform
    // writes the rows and makes up the table therefore shows in the bytes.
    EXPECT_EQ(item.strItem(), presetHex("HELLO") + presetHex(full) + presetHex("AT BASE") + repeated("00", 50));
    EXPECT_EQ(rowsOf(g_rsSDM, {"Preset"}), (QStringList{"HELLO", full, "AT BASE", "SDM MSG 4", "SDM MSG 5"}));

    emptyTables();
    ASSERT_TRUE(read(38, 38, item.strItem()));
    EXPECT_EQ(rowsOf(g_rsSDM, {"Preset"}), (QStringList{"HELLO", full, "AT BASE", "SDM MSG 4", "SDM MSG 5"}));

    // An empty third preset reads as its default.
    emptyTables();
    // The zero bytes in the middle must not move the later presets up: "4" and "5" keep their
    // places behind the default for the third.
    ASSERT_TRUE(read(38, 38, presetHex("ONE") + presetHex("TWO") + repeated("00", 25) + presetHex("4") + presetHex("5")));
    EXPECT_EQ(rowsOf(g_rsSDM, {"Preset"}), (QStringList{"ONE", "TWO", "SDM MSG 3", "4", "5"}));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(IdentityPresetItems, PresetsBeyondTheItemAreNotWritten)
{
    emptyTables();
    // A text longer than its 25 bytes is cut there, and a sixth row has no
    // room: neither spills into another preset.
    const QString longText = "THIS TEXT IS LONGER THAN TWENTY-FIVE";
    for (const QString& p : {longText, QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                             QStringLiteral("E"), QStringLiteral("F")})
        addRow(g_rsSDM, {{"Preset", p}});
    const app::clsItem item = written(38, 38, false);
    // The helper pads to 25 bytes but does not cut, so the expected text is shortened before it is
    // turned into hex.
    EXPECT_EQ(item.strItem(), presetHex(longText.left(25)) + presetHex("B") + presetHex("C") + presetHex("D") +
                                  presetHex("E"));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(IdentityPresetItems, PresetFailureIsTrappedEvenInADebugRun)
{
    emptyTables();
    addRow(g_rsSDM, {{"Preset", "ONE"}});
    // The Null sits in the second row so that the first is already in the item when the error
    // comes.
    addRow(g_rsSDM, {{"Preset", QVariant()}});
    g_DebugMode = true;
    app::clsItem item;
    item.InitialiseItem(38);
    EXPECT_FALSE(FindTransform(38)(item, true));
    // Put back before the checks, so that the remaining steps and the teardown do not run in debug
    // mode.
    g_DebugMode = false;
    EXPECT_EQ(shownTexts(), QStringList{"Error: 94 Invalid use of Null [Item38 Transformation Function]"});
    EXPECT_EQ(item.strItem().left(6), "4F4E45"); // written up to the failure
}

// Each code is one byte. A national network is marked by 80 in it, so code 2 is written as 82;
// regional codes go up to 127 = 7F and leave that bit clear. The network type is thus recovered
// from the codes themselves and has no byte of its own.
TEST_F(IdentityPresetItems, NetworkIdentityBothWays)
{
    struct Case {
        const char* type;
        std::vector<int> codes;
        const char* bytes;
    };
    const Case cases[] = {
        {"National", {2}, "82"},
        {"Regional", {5, 17, 100}, "051164"},
        {"Regional", {0, 1, 2, 3, 4, 5, 6, 127}, "000102030405067F"},
    };
    for (const Case& c : cases) {
        emptyTables();
        setNetwork({{"NetworkType", c.type}});
        for (const int code : c.codes)
            addRow(g_rsNetworkIDCode, {{"Code", code}});
        g_DynamicBytes = 10;
        const app::clsItem item = written(51, 38, false);
        EXPECT_EQ(item.strItem(), c.bytes) << c.bytes;
        EXPECT_EQ(g_DynamicBytes, 10 + static_cast<int>(c.codes.size())) << c.bytes;

        emptyTables();
        // Set to Regional before the read, so that the "National" expected for 82 can only come
        // from the item.
        setNetwork({{"NetworkType", "Regional"}});
        ASSERT_TRUE(read(51, 38, item.strItem())) << c.bytes;
        EXPECT_EQ(network("NetworkType"), c.type);
        QStringList codes;
        for (const int code : c.codes)
            codes << QString::number(code);
        EXPECT_EQ(rowsOf(g_rsNetworkIDCode, {"Code"}), codes) << c.bytes;
        // Either item leaves five presets.
        EXPECT_EQ(rowsOf(g_rsSDM, {"Preset"}).size(), 5);
    }
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(IdentityPresetItems, NetworkWithoutIdentityCodesHasNoItem)
{
    emptyTables();
    setNetwork({{"NetworkType", "Regional"}});
    g_DynamicBytes = 4;
    // The type is carried by the codes, so without codes nothing is written for the type either.
    // The presets are made up to five all the same, as the transform is shared with item 38.
    EXPECT_EQ(written(51, 38, false).strItem(), QString());
    EXPECT_EQ(g_DynamicBytes, 4);
    EXPECT_EQ(rowsOf(g_rsSDM, {"Preset"}).size(), 5);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(IdentityPresetItems, TooManyOrWrongIdentityCodesOnReading)
{
    emptyTables();
    // 85 is the national mark 80 plus code 5, which lies outside 0 to 3 and becomes 1. The seven
    // bytes after it exceed the one code of a national network and are dropped, which is why three
    // messages come from one read.
    ASSERT_TRUE(read(51, 38, "8501020300010203"));
    EXPECT_EQ(network("NetworkType"), "National");
    EXPECT_EQ(rowsOf(g_rsNetworkIDCode, {"Code"}), QStringList{"1"});
    EXPECT_EQ(shownTexts(),
              (QStringList{"Please enter a value between 0 and 3",
                           "A National Network can only have 1 Network Identity Code",
                           "The maximum number of Network Identity Codes for this Network Type has been exceeded.  "
                           "The excess will be deleted."}));
    EXPECT_TRUE(g_ErrorLog.contains("The Field: Network Identity Code has invalid data: 5 It was set to: 1"));

    // Nine regional codes keep the first eight; with the boxes suppressed
    // the repair is the same.
    emptyTables();
    sink().Reset();
    g_SuppressMessages = true;
    // 0A to 12 are the codes 10 to 18; the ninth, 18, is dropped.
    ASSERT_TRUE(read(51, 38, "0A0B0C0D0E0F101112"));
    g_SuppressMessages = false;
    EXPECT_EQ(rowsOf(g_rsNetworkIDCode, {"Code"}), (QStringList{"10", "11", "12", "13", "14", "15", "16", "17"}));
    EXPECT_TRUE(shownTexts().isEmpty());
}

// The lengths are not in the item. They are already in the database and are checked once the read
// has fixed the network type, so the same item that sets the type can force a length to change.
TEST_F(IdentityPresetItems, FieldLengthsAreHeldToTheNetworkType)
{
    struct Case {
        const char* bytes;
        int area, zone, sil;
        int areaSet, zoneSet, silSet;
        QStringList logs;
        QStringList shown;
    };
    // Bytes 00 and 80 are code 0 of a regional and of a national network. A length of 0 passes for
    // each of the three fields, while the upper limit is 4 or 9 by type. The box appears in the
    // cases where the SIL length is repaired; area and zone are set right with a log line alone,
    // as the second case shows.
    const Case cases[] = {
        {"00", 6, 5, 7, 4, 3, 0,
         {"Area Field Length for Regional Network has invalid data: 6 It was set to: 4",
          "Zone Field Length for Regional Network has invalid data: 5 It was set to: 3",
          "SIL Field Length for Regional Network has invalid data: 7 It was set to: 0"},
         {"Please enter a value between 3 and 4"}},
        {"80", 10, 10, 7, 7, 3, 7,
         {"Area Field Length for National Network has invalid data: 10 It was set to: 7",
          "Zone Field Length for National Network has invalid data: 10 It was set to: 3"},
         {}},
        {"00", 4, 4, 0, 4, 4, 0, {}, {}},
        {"80", 9, 9, 9, 9, 9, 9, {}, {}},
        {"80", 0, 0, 2, 0, 0, 0, {"SIL Field Length for National Network has invalid data: 2 It was set to: 0"},
         {"Please enter a value between 3 and 9"}},
        {"00", 0, 0, 2, 0, 0, 0, {"SIL Field Length for Regional Network has invalid data: 2 It was set to: 0"},
         {"Please enter a value between 3 and 4"}},
    };
    for (const Case& c : cases) {
        emptyTables();
        sink().Reset();
        g_ErrorLog.clear();
        setNetwork({{"AreaFieldLength", c.area}, {"ZoneFieldLength", c.zone}, {"SILFieldLength", c.sil}});
        ASSERT_TRUE(read(51, 38, c.bytes));
        const std::string name = QStringLiteral("%1 %2 %3 %4").arg(c.bytes).arg(c.area).arg(c.zone).arg(c.sil).toStdString();
        EXPECT_EQ(network("AreaFieldLength").toInt(), c.areaSet) << name;
        EXPECT_EQ(network("ZoneFieldLength").toInt(), c.zoneSet) << name;
        EXPECT_EQ(network("SILFieldLength").toInt(), c.silSet) << name;
        // Every repair ends its log line with CR LF, so splitting there gives one entry per
        // repair, in the order area, zone, SIL.
        QStringList logged = g_ErrorLog.split("\r\n", Qt::SkipEmptyParts);
        for (QString& l : logged)
            l.remove("The Field: ");
        EXPECT_EQ(logged, c.logs) << name;
        EXPECT_EQ(shownTexts(), c.shown) << name;
    }
}

// --- Items 39 and 52, motion sensing and the power-up message -------------------

TEST_F(IdentityPresetItems, MotionSensingBothWays)
{
    // The first byte is the power level, 10 = 0A. The second holds the tilt angle in its two low
    // bits and one bit for each of the four flags above them: 02 for angle 2, plus 04 and 20 for
    // the two flags that are set, is 26.
    setNetwork({{"PowerReductionLevel", 10}, {"TiltAngle", "2"}, {"NoMovement", 1}, {"ManDown", 0},
                {"KeyPressSensing", 0}, {"SearchAlert", 1}});
    const app::clsItem item = written(39, 39, true);
    EXPECT_EQ(item.strItem(), "0A26");
    // Unlike the lookup, preset call and power-up items, this one does not add to the dynamic
    // memory count.
    EXPECT_EQ(g_DynamicBytes, 0);

    // The fields that were not 0 are cleared, so the second writing can give 0A26 again only if
    // the read restored them.
    setNetwork({{"PowerReductionLevel", 0}, {"TiltAngle", "0"}, {"NoMovement", 0}, {"SearchAlert", 0}});
    ASSERT_TRUE(read(39, 39, "0A26"));
    EXPECT_EQ(written(39, 39, true).strItem(), "0A26");
    EXPECT_EQ(network("TiltAngle"), "2");
    EXPECT_EQ(network("NoMovement"), "1");
    EXPECT_EQ(network("ManDown"), "0");

    // Tilt angle 3 reads as 0 without a log line; the flags keep their bits.
    ASSERT_TRUE(read(39, 39, "203F"));
    EXPECT_EQ(network("PowerReductionLevel"), "32");
    EXPECT_EQ(network("TiltAngle"), "0");
    for (const char* flag : {"NoMovement", "ManDown", "KeyPressSensing", "SearchAlert"})
        EXPECT_EQ(network(flag), "1") << flag;
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(IdentityPresetItems, MotionSensingOnlyFromFormat203)
{
    // Before format 0203 the item is the power level byte alone. Writing leaves the second byte
    // out, and reading must leave the tilt angle and the flags as the database has them, not set
    // them to 0.
    g_FileFormatVersion = "0202";
    setNetwork({{"PowerReductionLevel", 7}, {"TiltAngle", "2"}, {"NoMovement", 1}, {"SearchAlert", 1}});
    const app::clsItem item = written(39, 39, true);
    EXPECT_EQ(item.strItem(), "07");
    setNetwork({{"TiltAngle", "1"}, {"NoMovement", 0}});
    ASSERT_TRUE(read(39, 39, "20"));
    EXPECT_EQ(network("PowerReductionLevel"), "32");
    EXPECT_EQ(network("TiltAngle"), "1");
    EXPECT_EQ(network("NoMovement"), "0");
    EXPECT_EQ(network("SearchAlert"), "1");
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
}

TEST_F(IdentityPresetItems, EmptyMotionFieldFailsEvenInADebugRun)
{
    setNetwork({{"PowerReductionLevel", QVariant()}});
    g_DebugMode = true;
    app::clsItem item;
    item.InitialiseItem(39);
    item.CreateItem();
    EXPECT_FALSE(FindTransform(39)(item, true));
    g_DebugMode = false;
    EXPECT_EQ(shownTexts(), QStringList{"Error: 94 Invalid use of Null [Item39 Transformation Function]"});
}

// Plain hex without padding. The spaces that fill a power-up line belong to the text and must be
// passed in.
QString textHex(const QString& text) { return QString::fromLatin1(text.toLatin1().toHex().toUpper()); }

TEST_F(IdentityPresetItems, PowerUpMessageBothWays)
{
    setNetwork({{"PowerUpMessageLine1", "HELLO"}, {"PowerUpMessageLine2", "WORLD"}});
    g_DynamicBytes = 5;
    const app::clsItem item = written(52, 39, false);
    // 18 is 24, the number of characters that follow: two lines, each filled with spaces to
    // twelve. With the length byte the item takes 25 bytes.
    EXPECT_EQ(item.strItem(), "18" + textHex("HELLO       WORLD       "));
    EXPECT_EQ(g_DynamicBytes, 5 + 25);
    setNetwork({{"PowerUpMessageLine1", ""}, {"PowerUpMessageLine2", ""}});
    ASSERT_TRUE(read(52, 39, item.strItem()));
    EXPECT_EQ(network("PowerUpMessageLine1"), "HELLO       ");
    EXPECT_EQ(network("PowerUpMessageLine2"), "WORLD       ");
    // The lines come back with their spaces; since they are already twelve long, writing them
    // again adds nothing and the bytes agree.
    EXPECT_EQ(written(52, 39, false).strItem(), item.strItem());

    // No message: no item, nothing to the dynamic memory.
    setNetwork({{"PowerUpMessageLine1", ""}, {"PowerUpMessageLine2", ""}});
    g_DynamicBytes = 5;
    EXPECT_EQ(written(52, 39, false).strItem(), QString());
    EXPECT_EQ(g_DynamicBytes, 5);
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(IdentityPresetItems, PowerUpLinesTheRadioCannotShow)
{
    struct Case {
        const char *first, *second; // written
        const char *firstRead, *secondRead;
        QStringList logs;
    };
    const QString blanks(12, ' ');
    const QString line1 = "Power-up Message Line 1 has invalid data: %1 It was set to: DOLV KV4700 ";
    const QString line2 = "Power-up Message Line 2 has invalid data: %1 It was set to: SERIES RADIO";
    // An empty line beside a filled one is written as twelve spaces, and a read replaces an
    // all-blank line by its default. Lower-case letters are refused too, and the whole line is
    // replaced, not just the letters.
    const Case cases[] = {
        {"HELLO", "", "HELLO       ", "SERIES RADIO", {line2.arg(blanks)}},
        {"", "WORLD", "DOLV KV4700 ", "WORLD       ", {line1.arg(blanks)}},
        {"HELLO", "world", "HELLO       ", "SERIES RADIO", {line2.arg("world       ")}},
    };
    for (const Case& c : cases) {
        g_ErrorLog.clear();
        setNetwork({{"PowerUpMessageLine1", c.first}, {"PowerUpMessageLine2", c.second}});
        const app::clsItem item = written(52, 39, false);
        ASSERT_TRUE(read(52, 39, item.strItem()));
        EXPECT_EQ(network("PowerUpMessageLine1"), c.firstRead) << c.first << "/" << c.second;
        EXPECT_EQ(network("PowerUpMessageLine2"), c.secondRead) << c.first << "/" << c.second;
        QStringList logged = g_ErrorLog.split("\r\n", Qt::SkipEmptyParts);
        for (QString& l : logged)
            l.remove("The Field: ");
        EXPECT_EQ(logged, c.logs) << c.first << "/" << c.second;
    }
    // Fewer than twelve characters all belong to the second line.
    g_ErrorLog.clear();
    // A length of 5 leaves nothing for the first line. It stays empty without a log line, unlike a
    // line of twelve spaces, and the second is stored without padding.
    ASSERT_TRUE(read(52, 39, "05" + textHex("HELLO")));
    EXPECT_EQ(network("PowerUpMessageLine1"), "");
    EXPECT_EQ(network("PowerUpMessageLine2"), "HELLO");
    EXPECT_TRUE(g_ErrorLog.isEmpty()) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
}

// --- Item 40, the preset call strings --------------------------------------------

TEST_F(IdentityPresetItems, PresetCallsBothWays)
{
    emptyTables();
    // Added out of order on purpose: the item goes by PresetID, not by the order of the rows.
    addRow(g_rsPresetCalls, {{"PresetID", 2}, {"CallString", "*5"}});
    addRow(g_rsPresetCalls, {{"PresetID", 0}, {"CallString", "123#"}});
    g_DynamicBytes = 1;
    const app::clsItem item = written(40, 40, false);
    // Each character is one half byte, and F ends a preset. Preset 0 is 123F, preset 1 a lone F,
    // preset 2 A5F, and presets 3 to 99 add 97 more F. That is 105 half bytes, so one more F fills
    // the last byte: 106 / 2 = 53 bytes. The closing "#" of "123#" is not stored, so it does not
    // come back on reading.
    EXPECT_EQ(item.strItem(), "123FFA5F" + repeated("FF", 49));
    EXPECT_EQ(g_DynamicBytes, 1 + 53);

    emptyTables();
    ASSERT_TRUE(read(40, 40, item.strItem()));
    EXPECT_EQ(rowsOf(g_rsPresetCalls, {"PresetID", "CallString"}), (QStringList{"0|123", "2|*5"}));
    EXPECT_EQ(written(40, 40, false).strItem(), item.strItem());

    // No presets: 100 end codes.
    emptyTables();
    EXPECT_EQ(written(40, 40, false).strItem(), repeated("FF", 50));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(IdentityPresetItems, PresetCallStringsWritten)
{
    struct Case {
        const char* callString;
        const char* codes; // the codes of preset 0 and the end code of preset 1
        QStringList shown;
    };
    // "#" is written as B and "*" as A, but "#" signs at the end of a string are left out, so
    // "2345##" has the codes of "2345". The letter A is refused as a character even though A is
    // the code of "*"; the string goes on with the next character.
    const Case cases[] = {
        {"2345##", "2345FF", {}},
        {"#*0", "BA0FF", {}},
        // A character that is no code takes no place.
        {"12A3", "123FF", {"Invalid Character in Preset Call String"}},
    };
    for (const Case& c : cases) {
        emptyTables();
        sink().Reset();
        addRow(g_rsPresetCalls, {{"PresetID", 0}, {"CallString", c.callString}});
        const QString hex = written(40, 40, false).strItem();
        const QString codes = QString::fromLatin1(c.codes);
        EXPECT_EQ(hex.left(codes.size()), codes) << c.callString;
        // What follows is the end codes of the other presets and, where the total is odd, one F to
        // fill the byte, so nothing but F may appear.
        EXPECT_EQ(hex.mid(codes.size()), QString("F").repeated(hex.size() - codes.size())) << c.callString;
        EXPECT_EQ(hex.size() % 2, 0);
        EXPECT_EQ(shownTexts(), c.shown) << c.callString;
    }
}

TEST_F(IdentityPresetItems, PresetCallsReadStopAfterTheHundredthAndRefuseInvalidStrings)
{
    emptyTables();
    // 98 empty presets, preset 98 "123", preset 99 empty; the codes after
    // the hundredth end code are not read.
    ASSERT_TRUE(read(40, 40, repeated("FF", 49) + "123F" + "F45F"));
    EXPECT_EQ(rowsOf(g_rsPresetCalls, {"PresetID", "CallString"}), QStringList{"98|123"});
    EXPECT_TRUE(shownTexts().isEmpty());

    // Preset 0 "12" closed in a high half (the validator speaks too), preset
    // 1 empty, preset 2 "5" closed in a low half (silently), preset 3 "*5".
    emptyTables();
    // The nine half bytes close presets 0 to 3. Of the 97 F after them 96 close presets 4 to 99
    // and the last fills the byte. The two refused strings leave no row, and the presets after
    // them keep their numbers.
    ASSERT_TRUE(read(40, 40, "12FF5FA5F" + QString("F").repeated(97) ));
    EXPECT_EQ(rowsOf(g_rsPresetCalls, {"PresetID", "CallString"}), QStringList{"3|*5"});
    EXPECT_EQ(shownTexts(), (QStringList{"Call string can not be a Preset ID",
                                         "Preset 0 Has invalid Calls String [12], preset has been cleared",
                                         "Preset 2 Has invalid Calls String [5], preset has been cleared"}));
}

TEST_F(IdentityPresetItems, PresetCallsFailureReported)
{
    emptyTables();
    // A row with a Null string is an error, unlike a preset without a row, which is written as a
    // lone end code.
    addRow(g_rsPresetCalls, {{"PresetID", 1}, {"CallString", QVariant()}});
    app::clsItem item;
    item.InitialiseItem(40);
    EXPECT_FALSE(FindTransform(40)(item, true));
    EXPECT_EQ(shownTexts(), QStringList{"Error: 94 Invalid use of Null [Item 40 Transformation Function]"});
}

// --- Through the data file --------------------------------------------------------

class IdentityPresetDataFile : public IdentityPresetItems {
protected:
    // Calls RalunTest::SetUp directly and so passes over the parent's, which would open the
    // database itself; here a fresh working copy is made and the networks are set up on it. The
    // resets of the log and the sink are therefore repeated, after the start-up has had its say.
    void SetUp() override
    {
        RalunTest::SetUp();
        g_FactoryMode = false;
        freshWorkingCopy();
        InitialiseSystems();
        // A failed start ends the set-up here; the test body is then skipped, but TearDown still
        // runs.
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        SetDefaultMenu(); // the factory menu, as the start sets it
        sink().Reset();
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        dir = kvtest::FreshDir("identitypresetfile");
    }
    void TearDown() override
    {
        // Before the base class tears down, since these registrations refer to the networks of
        // this test's start-up.
        ResetRunServices(); // the start-up registered the networks for the runs
        RalunTest::TearDown();
    }
    QString dir;
};

// Takes the items through a whole data file: save, clear the network back to its defaults, load,
// compare the tables and save again. It covers what the single-item tests cannot, namely that the
// items are all stored and found together in one file.
TEST_F(IdentityPresetDataFile, NetworkTablesComeBackFromTheirFile)
{
    // The default data but for these tables (its channel block stays).
    for (const char* base : {"LookupTable", "SDMTable", "NetworkIDCode", "PresetCalls"})
        g_DB->Execute(QStringLiteral("DELETE FROM ") + GridTableName(1, base));
    for (Recordset* rs : {&g_rsLookup, &g_rsSDM, &g_rsNetworkIDCode, &g_rsPresetCalls})
        (*rs)->Requery();
    setNetwork({{"NetworkType", "Regional"}, {"PowerUpMessageLine1", "HELLO"}, {"PowerUpMessageLine2", "WORLD"},
                {"PowerReductionLevel", 10}, {"TiltAngle", "1"}, {"NoMovement", 0}, {"ManDown", 1},
                {"KeyPressSensing", 1}, {"SearchAlert", 0}});
    for (const int code : {5, 17})
        addRow(g_rsNetworkIDCode, {{"Code", code}});
    for (const char* p : {"ONE", "TWO", "THREE", "FOUR", "FIVE"})
        addRow(g_rsSDM, {{"Preset", p}});
    // Preset 5 goes in before preset 0, and they come back in number order because the item is
    // laid out by number.
    addRow(g_rsPresetCalls, {{"PresetID", 5}, {"CallString", "*99"}});
    addRow(g_rsPresetCalls, {{"PresetID", 0}, {"CallString", "123"}});
    addRow(g_rsLookup, {{"Shortcut", "25NNN"}, {"FleetType", "Individual"}, {"Prefix", 201}, {"FleetNumber", 2010},
                        {"HighestNumInFlt", 250}});
    addRow(g_rsLookup, {{"Shortcut", "930NN"}, {"FleetType", "Group"}, {"Prefix", 210}, {"FleetNumber", 3000},
                        {"HighestNumInFlt", 95}});
    const QString first = dir + "/first.v47t";
    ASSERT_TRUE(SaveAllNetworks(first));

    // Clears the network and puts the defaults back before the load, so that the values checked
    // below must come from the file and not from rows that were still there.
    NewSystem(true);
    DeleteDatabaseTables(false, false, false, 1);
    SetDatabaseDefaults(false, false, 1);
    SwitchToSystem(1);
    ASSERT_TRUE(MapFileToData(first)) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(network("NetworkType"), "Regional");
    // Saved as "HELLO" and loaded with its padding. The second file can still match the first,
    // because the writer fills a short line to the same twelve characters.
    EXPECT_EQ(network("PowerUpMessageLine1"), "HELLO       ");
    EXPECT_EQ(network("PowerReductionLevel"), "10");
    EXPECT_EQ(network("TiltAngle"), "1");
    EXPECT_EQ(network("ManDown"), "1");
    EXPECT_EQ(rowsOf(g_rsNetworkIDCode, {"Code"}), (QStringList{"5", "17"}));
    EXPECT_EQ(rowsOf(g_rsSDM, {"Preset"}), (QStringList{"ONE", "TWO", "THREE", "FOUR", "FIVE"}));
    EXPECT_EQ(rowsOf(g_rsPresetCalls, {"PresetID", "CallString"}), (QStringList{"0|123", "5|*99"}));
    EXPECT_EQ(rowsOf(g_rsLookup, kLookupFields),
              (QStringList{"25NNN|Individual|201|2010|250", "930NN|Group|210|3000|95"}));

    const QString again = dir + "/again.v47t";
    ASSERT_TRUE(SaveAllNetworks(again));
    // Comparing the files byte for byte also covers fields that are not looked at one by one
    // above: a value lost or altered by the load would show as a difference in the second file.
    EXPECT_EQ(kvtest::ReadFile(again), kvtest::ReadFile(first));
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
}

} // namespace

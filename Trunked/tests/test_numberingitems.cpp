// The numbering items of a network: fleet prefix (1), own ident and the
// fleet's individual idents (2), group idents (4), and the fleet structure
// of the ANN (46) and CPSX (50) schemes, both ways and through a data file.
#include "RalunTestSupport.h"

#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "transforms/NumberingItems.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

#include <utility>
#include <vector>

using namespace ralun;

namespace {

using Values = std::vector<std::pair<const char*, QString>>;

// Fixture for tests that drive a single transform directly. The fields live in the current record
// of g_rsNonGridData and the fleet structure in the rows of g_rsFleetStructGrid, so a test sets
// fields, calls build() or read(), and then looks at the hex, the fields, the error log or the
// shown messages.
class Numbering : public raluntest::RalunTest {
protected:
    // MoveFirst makes a record current, which set() edits and get() reads. The error log and the
    // message sink are global, so both are emptied here; otherwise a test that expects no message
    // would see those of an earlier one.
    void SetUp() override
    {
        RalunTest::SetUp();
        openDatabase();
        g_rsNonGridData->MoveFirst();
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        sink().Reset();
    }

    // Changes just the named fields of the current record. Fields left out keep their value from
    // an earlier call in the same test, and several tests rely on that when they vary one or two
    // fields at a time.
    static void set(const Values& values)
    {
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.Edit();
        for (const auto& [field, value] : values)
            rs.SetField(field, value);
        rs.Update();
    }

    static QString get(const char* field) { return g_rsNonGridData->Field(field).toString(); }

    // Appends a row to the fleet structure grid. The order of the calls matters: the records of
    // items 46 and 50 are expected in the order in which the rows were added.
    static void addStructureRow(const Values& values)
    {
        plat::dao::Recordset& rs = *g_rsFleetStructGrid;
        rs.AddNew();
        for (const auto& [field, value] : values)
            rs.SetField(field, value);
        rs.Update();
    }

    // Returns one list per row, its values in the order of the given field names, so results
    // compare directly with literal tables. The grid's cursor is left past the last row
    // afterwards.
    static std::vector<QStringList> structureRows(const QStringList& fields)
    {
        plat::dao::Recordset& rs = *g_rsFleetStructGrid;
        // Requery runs first so that rows written by a transform since the grid was last opened
        // are seen.
        rs.Requery();
        std::vector<QStringList> rows;
        // An empty record set has no first row to move to, so it is answered before MoveFirst with
        // an empty list.
        if (rs.RecordCount() == 0)
            return rows;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (const QString& f : fields)
                row << rs.Field(f).toString();
            rows.push_back(row);
        }
        return rows;
    }

    // The item as the writer builds it (a zero record for the items of
    // fixed layout) and the transform's result.
    static QString build(int16_t number, bool* result = nullptr)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        // Items 46 and 50 have one record per structure row, so their length is not known
        // beforehand. They start without bytes, which is why an empty structure can be expected to
        // give an empty string.
        if (number != 46 && number != 50)
            item.CreateItem();
        // The second argument selects the direction: true fills the item from the database, false,
        // as in read(), stores the item's bytes into the database.
        const bool ok = FindTransform(number)(item, true);
        if (result)
            *result = ok;
        return item.strItem();
    }

    // Feeds hex to the reading side and returns the transform's success. The decoded values are
    // not returned; they have to be fetched with get() or structureRows().
    static bool read(int16_t number, const QString& hex)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        return FindTransform(number)(item, false);
    }

    // Builds the text of one log entry without its leading line break, which the caller puts in
    // front. The wording and spacing must match the logged text exactly, because the whole string
    // is compared.
    static QString logLine(const char* label, const char* found, const char* setTo)
    {
        return QStringLiteral("The Field: %1 has invalid data: %2 It was set to: %3").arg(label, found, setTo);
    }
};

// build() and read() look their function up by item number, so this mapping is what ties every
// other test here to the transform it means to exercise.
TEST_F(Numbering, TheItemsAreRegistered)
{
    EXPECT_EQ(FindTransform(1), &TransformItem1);
    EXPECT_EQ(FindTransform(2), &TransformItem2);
    EXPECT_EQ(FindTransform(4), &TransformItem4);
    EXPECT_EQ(FindTransform(46), &TransformItem46);
    EXPECT_EQ(FindTransform(50), &TransformItem50);
}

// The byte is the dialled prefix less 200, so 327 gives 127 = 7F and 455 gives 255 = FF. Under
// Nokia ANN the ANN prefix is written instead: 12 gives 0C, and an empty or blank one gives 00
// whatever the dialled prefix is.
TEST_F(Numbering, FleetPrefixByScheme)
{
    const struct {
        const char* scheme;
        const char* prefix;
        const char* annPrefix;
        const char* hex;
        bool refused; // SetByte refuses the value with its message
    } cases[] = {
        {"MPT 1343", "200", "9", "00", false},
        {"ZVEI", "327", "9", "7F", false},
        {"Number Presets", "455", "", "FF", false},
        {"Nokia ANN", "327", "", "00", false},
        {"Nokia ANN", "327", " ", "00", false},
        {"Nokia ANN", "200", "12", "0C", false},
        {"CPSX", "230", "", "1E", false},
        {"MPT 1343", "199", "", "00", true},
    };
    for (const auto& c : cases) {
        // The messages pile up in the sink, so each case starts from an empty one to be able to
        // count its own.
        sink().Reset();
        set({{"DiallingScheme", c.scheme}, {"FleetNumberPrefix", c.prefix}, {"ANNPrefix", c.annPrefix}});
        bool ok = false;
        EXPECT_EQ(build(1, &ok), c.hex) << c.scheme << " " << c.prefix;
        EXPECT_TRUE(ok);
        // For prefix 199 the difference is -1, which does not fit a byte. That costs one message
        // and leaves the byte at 00, but the transform still reports success, so the return value
        // alone does not reveal a refused byte.
        EXPECT_EQ(shownTexts().size(), c.refused ? 1 : 0) << c.prefix;
    }

    // Reading drops bit 7 and stores the dialled and the ANN prefix.
    for (const char* hex : {"7F", "FF"}) {
        set({{"FleetNumberPrefix", "0"}, {"ANNPrefix", ""}, {"Network", "0"}});
        ASSERT_TRUE(read(1, hex));
        // Both 7F and FF come back as 127 once bit 7 is dropped, hence 327 as the dialled prefix
        // and 127 as the ANN prefix.
        EXPECT_EQ(get("FleetNumberPrefix"), "327") << hex;
        EXPECT_EQ(get("ANNPrefix"), "127") << hex;
        EXPECT_EQ(get("Network"), "1");
    }
}

TEST_F(Numbering, FleetPrefixThatIsNoNumberFailsTheTransform)
{
    set({{"DiallingScheme", "MPT 1343"}, {"FleetNumberPrefix", "abc"}});
    // Set to the opposite of the expected result, so the check cannot pass on the initial value.
    bool ok = true;
    build(1, &ok);
    EXPECT_FALSE(ok);
    // The conversion error does not leave the transform as an exception. It is shown as a message
    // that ends with the routine's name, and the caller just gets false.
    EXPECT_EQ(shownTexts(), QStringList{"Error: 13 Type mismatch [Item1 Transformation Function]"});
}

// The item holds five 16-bit words: own ident, base ident, highest ident, lowest and highest call
// ident. The base is (fleet - 2000) x 2, so 2001 gives 2 and 2100 gives 200. Units count from 20
// in a two-digit fleet and from 200 in a three-digit one; bit 15 of the third word marks the
// two-digit kind.
TEST_F(Numbering, IndividualIdentsOfTheFleetNumberSchemesBothWays)
{
    const struct {
        const char* scheme;
        const char *fleet, *unit, *highest, *from, *to;
        const char* hex;
    } cases[] = {
        // Two-digit fleet: own 2 + 15, base 2, highest 2 + 69 with the flag.
        {"MPT 1343", "2001", "35", "89", "0", "0", "0011" "0002" "8047" "0000" "0000"},
        {"ZVEI", "2001", "35", "89", "21", "88", "0011" "0002" "8047" "0003" "0046"},
        // Three-digit fleet from base 200.
        {"Number Presets", "2100", "250", "899", "210", "800", "00FA" "00C8" "0383" "00D2" "0320"},
        // An unknown scheme text counts as MPT 1343.
        {"Something else", "2100", "200", "200", "0", "0", "00C8" "00C8" "00C8" "0000" "0000"},
    };
    for (const auto& c : cases) {
        set({{"DiallingScheme", c.scheme}, {"FleetIndNumber", c.fleet}, {"RadioUnitID", c.unit},
             {"MaxIndNumberInFleet", c.highest}, {"RangeIndMin", c.from}, {"RangeIndMax", c.to}});
        // For ZVEI, units 21 and 88 become 2 + 1 = 0003 and 2 + 68 = 0046. In the three-digit row
        // unit 250 becomes 200 + 50 = 00FA and unit 899 becomes 200 + 699 = 0383. A range limit of
        // 0 is written as the word 0 without adding the base.
        const QString hex = build(2);
        EXPECT_EQ(hex, c.hex) << c.scheme;

        set({{"FleetIndNumber", "0"}, {"RadioUnitID", "0"}, {"MaxIndNumberInFleet", "0"}, {"RangeIndMin", "7"},
             {"RangeIndMax", "7"}});
        // The fields were overwritten just before, so the numbers checked below can only come from
        // the hex. The scheme is left alone.
        ASSERT_TRUE(read(2, hex));
        EXPECT_EQ(get("FleetIndNumber"), c.fleet) << c.scheme;
        EXPECT_EQ(get("RadioUnitID"), c.unit) << c.scheme;
        EXPECT_EQ(get("MaxIndNumberInFleet"), c.highest) << c.scheme;
        EXPECT_EQ(get("RangeIndMin"), c.from) << c.scheme;
        EXPECT_EQ(get("RangeIndMax"), c.to) << c.scheme;
        // Writing once more from the fields just read proves that the round trip loses nothing.
        EXPECT_EQ(build(2), hex) << c.scheme;
    }
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
    // The last read leaves its idents for the items read after it.
    EXPECT_EQ(g_OwnIdent, 200);
    EXPECT_EQ(g_IndBaseIdent, 200);
    EXPECT_EQ(g_ReadIndBaseIdent, "200");
}

// An ident outside the fleet does not fail the read. The number is set to the nearest limit of the
// fleet, 20 or 89 with two digits and 899 at the top with three, and one line goes into the log.
TEST_F(Numbering, IndividualIdentsOutOfTheFleetAreRepairedAndLogged)
{
    const struct {
        const char* hex;
        const char *fleet, *unit, *highest, *from, *to;
        const char* log; // the one line logged, or none
    } cases[] = {
        // Three-digit fleet whose highest ident lies 700 above the base.
        {"00C8" "00C8" "0384" "0000" "0000", "2100", "200", "899", "0", "0",
         "Highest Ind Num in Fleet|900[unprocessed]|899"},
        // Two-digit fleet: the lowest call ident is out, the rest stays.
        {"0011" "0002" "8047" "00C8" "0046", "2001", "35", "89", "20", "88", "Lowest Call Ident|200 [unprocessed]|20"},
        {"0011" "0002" "8047" "0003" "0064", "2001", "35", "89", "21", "89", "Highest Call Ident|100 [unprocessed]|89"},
        {"0064" "0002" "8047" "0000" "0000", "2001", "20", "89", "0", "0", "Own Ident|100 [unprocessed]|20"},
        // Bit 7 of byte 0 is no part of the own ident; an odd base gives a
        // half fleet number.
        {"80C9" "00C9" "00C9" "0000" "0000", "2100.5", "200", "200", "0", "0", nullptr},
    };
    for (const auto& c : cases) {
        // The log is appended to, while the comparison below is with the complete text, so text
        // and flag are both cleared for each case.
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        // In the case with 0064 as highest call ident, 100 - 2 + 20 gives unit 118, beyond 89, so
        // 89 is stored. The log quotes the ident 100 as it stood in the item, not the computed
        // unit.
        ASSERT_TRUE(read(2, c.hex)) << c.hex;
        // The base 00C9 = 201 gives 2000 + 201 / 2 = 2100.5. The half is kept instead of being
        // rounded, and nothing is logged for it.
        EXPECT_EQ(get("FleetIndNumber"), c.fleet) << c.hex;
        EXPECT_EQ(get("RadioUnitID"), c.unit) << c.hex;
        EXPECT_EQ(get("MaxIndNumberInFleet"), c.highest) << c.hex;
        EXPECT_EQ(get("RangeIndMin"), c.from) << c.hex;
        EXPECT_EQ(get("RangeIndMax"), c.to) << c.hex;
        if (c.log) {
            // The table packs label, found value and replacement into one string split at the
            // bars. The missing blank before "[unprocessed]" in the first case belongs to the
            // expected text.
            const QStringList parts = QString::fromLatin1(c.log).split('|');
            EXPECT_EQ(g_ErrorLog, "\r\n" + logLine(parts[0].toLatin1(), parts[1].toLatin1(), parts[2].toLatin1()))
                << c.hex;
        } else {
            EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
        }
    }
}

TEST_F(Numbering, IndividualIdentFailuresAreTrapped)
{
    // A call ident of 32768 or more overflows on reading: nothing is stored.
    set({{"FleetIndNumber", "2001"}, {"RadioUnitID", "35"}});
    // Idents are handled as signed 16-bit numbers, whose upper limit is 32767, so 8000 = 32768 is
    // the smallest value that overflows. The lowest and the highest call ident are tried
    // separately.
    EXPECT_FALSE(read(2, "0011" "0002" "8047" "8000" "0000"));
    EXPECT_FALSE(read(2, "0011" "0002" "8047" "0000" "8000"));
    EXPECT_EQ(shownTexts(), (QStringList{"Error: 6 Overflow [Item2 Transformation Function]",
                                         "Error: 6 Overflow [Item2 Transformation Function]"}));
    // The failing reads carried base 2 and own ident 17, which are the very numbers set before, so
    // the two fields must stand at 2001 and 35 afterwards.
    EXPECT_EQ(get("FleetIndNumber"), "2001");
    EXPECT_EQ(get("RadioUnitID"), "35");

    // Writing: a fleet number whose base ident does not fit 16 bits, and a
    // null field the computation needs.
    sink().Reset();
    set({{"DiallingScheme", "MPT 1343"}, {"FleetIndNumber", "18384"}, {"MaxIndNumberInFleet", "89"}});
    // The limit lies between two neighbouring fleet numbers: (18384 - 2000) x 2 = 32768 overflows,
    // while 18383 gives 32766, which still fits.
    bool ok = true;
    build(2, &ok);
    EXPECT_FALSE(ok);
    set({{"FleetIndNumber", "18383"}, {"MaxIndNumberInFleet", "1"}});
    build(2, &ok);
    EXPECT_TRUE(ok);
    plat::dao::Recordset& rs = *g_rsNonGridData;
    rs.Edit();
    // An empty QVariant stores a null, which is not the same as an empty text or 0: the range
    // start 0 is valid, whereas null stops the transform with error 94.
    rs.SetField("RangeIndMin", QVariant());
    rs.Update();
    build(2, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(shownTexts(), (QStringList{"Error: 6 Overflow [Item2 Transformation Function]",
                                         "Error: 94 Invalid use of Null [Item2 Transformation Function]"}));
}

// Four words and a count byte: group base, highest group ident, range start, range end and number
// of groups. The base is computed as for individuals, but groups count from 90 in a two-digit
// fleet and from 900 in a three-digit one, with bit 15 of the second word marking two digits.
TEST_F(Numbering, GroupIdentsOfTheFleetNumberSchemesBothWays)
{
    const struct {
        const char* scheme;
        const char *fleet, *highest, *from, *to, *groups;
        const char* hex;
    } cases[] = {
        {"MPT 1343", "2100", "99", "91", "95", "10", "00C8" "80D1" "00C9" "00CD" "0A"},
        {"ZVEI", "2100", "950", "910", "949", "0", "00C8" "00FA" "00D2" "00F9" "00"},
        {"MPT 1343", "0", "0", "0", "0", "255", "0000" "0000" "0000" "0000" "FF"},
    };
    for (const auto& c : cases) {
        set({{"DiallingScheme", c.scheme}, {"FleetGrpNumber", c.fleet}, {"MaxGrpNumberInFleet", c.highest},
             {"RangeGrpMin", c.from}, {"RangeGrpMax", c.to}, {"MaxNumberOfGroups", c.groups}});
        // In the first case base 200 is 00C8 and group 99 becomes 200 + 9 = 209 = 00D1, with the
        // flag 80D1. In the second, group 950 becomes 200 + 50 = 00FA without it. The count takes
        // the full byte range, 255 being FF.
        const QString hex = build(4);
        EXPECT_EQ(hex, c.hex) << c.scheme << " " << c.highest;
        set({{"FleetGrpNumber", "7"}, {"MaxGrpNumberInFleet", "7"}, {"RangeGrpMin", "7"}, {"RangeGrpMax", "7"},
             {"MaxNumberOfGroups", "7"}});
        ASSERT_TRUE(read(4, hex));
        EXPECT_EQ(get("FleetGrpNumber"), c.fleet);
        EXPECT_EQ(get("MaxGrpNumberInFleet"), c.highest);
        EXPECT_EQ(get("RangeGrpMin"), c.from);
        EXPECT_EQ(get("RangeGrpMax"), c.to);
        EXPECT_EQ(get("MaxNumberOfGroups"), c.groups);
    }
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(g_ErrorLogged);
}

// Unlike the individual idents, these are turned back without any repair, so an odd base again
// yields a half number, 2100.5 for 201.
TEST_F(Numbering, GroupIdentsReadAsTheyStand)
{
    const struct {
        const char* hex;
        const char *fleet, *highest, *from, *to;
    } cases[] = {
        {"00C9" "0000" "0000" "0000" "00", "2100.5", "0", "0", "0"},
        // No range start: no range end either.
        {"00C8" "80D1" "0000" "00CD" "00", "2100", "99", "0", "0"},
        // Fleet group number 2000 reads back as none.
        {"0000" "0000" "0005" "0000" "00", "0", "0", "905", "0"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(read(4, c.hex)) << c.hex;
        // A base of 0 would be fleet number 2000 by the formula, yet it is stored as 0, the mark
        // for no group fleet. The range start is still converted in that case: 0005 becomes 900 +
        // 5 = 905.
        EXPECT_EQ(get("FleetGrpNumber"), c.fleet) << c.hex;
        EXPECT_EQ(get("MaxGrpNumberInFleet"), c.highest) << c.hex;
        EXPECT_EQ(get("RangeGrpMin"), c.from) << c.hex;
        EXPECT_EQ(get("RangeGrpMax"), c.to) << c.hex;
    }
    set({{"DiallingScheme", "MPT 1343"}, {"FleetGrpNumber", "2000"}, {"MaxGrpNumberInFleet", "0"},
         {"RangeGrpMin", "0"}, {"RangeGrpMax", "0"}});
    // The same meeting point seen from the writing side: 2000 gives base 0, so the item cannot be
    // told from one without a group fleet.
    EXPECT_EQ(build(4), "000000000000000000");

    // A group base of 32768 or more fails before anything is stored.
    set({{"FleetGrpNumber", "2100"}});
    // The other words of this item are valid, so the failure comes from the base alone, and the
    // 2100 checked next shows that the number stored before survives.
    EXPECT_FALSE(read(4, "8000" "80D1" "00C9" "00CD" "0A"));
    EXPECT_EQ(get("FleetGrpNumber"), "2100");
    EXPECT_EQ(shownTexts(), QStringList{"Error: 6 Overflow [Item4 Transformation Function]"});
}

TEST_F(Numbering, GroupBaseBelowTheFirstFleetIsRefusedBySetByte)
{
    // A negative group base: its high byte is refused, the low byte kept,
    // and the transform still succeeds.
    set({{"DiallingScheme", "MPT 1343"}, {"FleetGrpNumber", "1999"}, {"MaxGrpNumberInFleet", "0"},
         {"RangeGrpMin", "0"}, {"RangeGrpMax", "0"}, {"MaxNumberOfGroups", "0"}});
    bool ok = false;
    // (1999 - 2000) x 2 is -2, or FFFE as a 16-bit word. Only FE reaches the item and the high
    // byte keeps its 00, so the result looks like a valid base of 254.
    EXPECT_EQ(build(4, &ok), "00FE" "0000" "0000" "0000" "00");
    EXPECT_TRUE(ok);
    EXPECT_EQ(shownTexts().size(), 1);

    sink().Reset();
    set({{"FleetGrpNumber", "18384"}});
    // The upper end behaves differently from the lower one: (18384 - 2000) x 2 = 32768 overflows
    // the computation itself, so the transform fails instead of refusing a single byte.
    build(4, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(shownTexts(), QStringList{"Error: 6 Overflow [Item4 Transformation Function]"});
}

// A record of item 46 has three bytes: start prefix, stop prefix, and FPP x 16 + MEP. FPP 2 with
// MEP 1 gives 21, FPP 10 with MEP 0 gives A0.
TEST_F(Numbering, AnnFleetStructureBothWays)
{
    set({{"DiallingScheme", "MPT 1343"}});
    // An empty structure: no bytes, no dynamic memory.
    g_DynamicBytes = 0;
    EXPECT_EQ(build(46), "");
    EXPECT_EQ(g_DynamicBytes, 0);

    addStructureRow({{"StartPrefix", "0"}, {"StopPrefix", "127"}, {"ANN_FPP", "2"}, {"ANN_MEP", "1"},
                     {"LMS_L", "3"}, {"LMS_M", "5"}, {"LMS_S", "7"}});
    addStructureRow({{"StartPrefix", "5"}, {"StopPrefix", "9"}, {"ANN_FPP", "10"}, {"ANN_MEP", "0"}});
    EXPECT_EQ(build(46), "007F21" "0509A0");
    // Two rows of three bytes each. The counter is added to rather than set, which is why the test
    // zeroes it before each build that it measures.
    EXPECT_EQ(g_DynamicBytes, 6);

    // Under CPSX one empty record, the dynamic memory still per row.
    set({{"DiallingScheme", "CPSX"}});
    g_DynamicBytes = 0;
    EXPECT_EQ(build(46), "000000");
    EXPECT_EQ(g_DynamicBytes, 6);

    const QStringList fields{"StartPrefix", "StopPrefix", "ANN_FPP", "ANN_MEP", "LMS_L", "LMS_M", "LMS_S"};
    DeleteDatabaseTables(false, false, false, 1);
    // The table is emptied and the grid requeried so that the rows compared below come from the
    // item alone. Fields of g_rsNonGridData set earlier survive this call, as the loops in the
    // later tests require.
    g_rsFleetStructGrid->Requery();
    set({{"DiallingScheme", "ZVEI"}, {"ANNPrefix", "5"}, {"ANNLeadingDigit", "7"}, {"ANNFleet", "01"},
         {"ANNRadioUnitID", "25"}});
    ASSERT_TRUE(read(46, "007F21" "0509A0"));
    // The LMS columns held 3, 5 and 7 when the item was written, but its records have no room for
    // them, so they come back as 0.
    EXPECT_EQ(structureRows(fields), (std::vector<QStringList>{{"0", "127", "2", "1", "0", "0", "0"},
                                                                {"5", "9", "10", "0", "0", "0", "0"}}));
    // Reading the structure under a scheme other than Nokia ANN empties the four ANN number
    // fields, even though the structure rows themselves are stored.
    for (const char* f : {"ANNPrefix", "ANNLeadingDigit", "ANNFleet", "ANNRadioUnitID"})
        EXPECT_EQ(get(f), "") << f;

    // Under CPSX the records are not read.
    DeleteDatabaseTables(false, false, false, 1);
    g_rsFleetStructGrid->Requery();
    set({{"DiallingScheme", "CPSX"}, {"ANNFleet", "01"}});
    ASSERT_TRUE(read(46, "007F21"));
    EXPECT_TRUE(structureRows(fields).empty());
    EXPECT_EQ(get("ANNFleet"), "");
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Numbering, FleetStructureValuesThatDoNotFit)
{
    set({{"DiallingScheme", "Nokia ANN"}});
    // FPP 16 makes byte 2 exceed 255: SetByte refuses it, the rest stands.
    addStructureRow({{"StartPrefix", "0"}, {"StopPrefix", "127"}, {"ANN_FPP", "16"}, {"ANN_MEP", "0"}});
    bool ok = false;
    // 16 x 16 + 0 = 256 is one more than a byte holds. The FPP therefore has to stay at 15 or
    // below for the third byte to be written.
    EXPECT_EQ(build(46, &ok), "007F00");
    EXPECT_TRUE(ok);
    EXPECT_EQ(shownTexts().size(), 1);
    // An FPP that is no number fails the transform.
    sink().Reset();
    addStructureRow({{"StartPrefix", "0"}, {"StopPrefix", "127"}, {"ANN_FPP", "x"}, {"ANN_MEP", "0"}});
    build(46, &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(shownTexts().size(), 2); // the first row's refusal again, then the failure
    // Rows are handled one after the other in a single pass, so the message of the first row has
    // already been shown when the second row stops the transform.
    EXPECT_EQ(shownTexts()[1], "Error: 13 Type mismatch [Item46 Transformation Function]");
}

// A record of item 50 has four bytes: start prefix, stop prefix, LMS_L x 16 + LMS_M, and LMS_S.
// The first row gives 00 09 25 0A; its ANN columns are filled to show that they do not enter the
// item.
TEST_F(Numbering, LmsFleetStructureIsWrittenOnlyForCpsx)
{
    addStructureRow({{"StartPrefix", "0"}, {"StopPrefix", "9"}, {"LMS_L", "2"}, {"LMS_M", "5"}, {"LMS_S", "10"},
                     {"ANN_FPP", "1"}, {"ANN_MEP", "1"}});
    addStructureRow({{"StartPrefix", "10"}, {"StopPrefix", "20"}, {"LMS_L", "0"}, {"LMS_M", "0"}, {"LMS_S", "10"}});
    for (const char* scheme : {"MPT 1343", "Nokia ANN", "ZVEI"}) {
        set({{"DiallingScheme", scheme}});
        g_DynamicBytes = 0;
        bool ok = false;
        // Outside CPSX an empty item together with success means that there is nothing to write.
        // That differs from the empty item at the end of this test, which comes with a failure.
        EXPECT_EQ(build(50, &ok), "") << scheme;
        EXPECT_TRUE(ok);
        EXPECT_EQ(g_DynamicBytes, 0);
        // The hex describes a valid row, so a third row would appear in the grid if the scheme
        // were not checked on reading as well.
        EXPECT_TRUE(read(50, "0009250A"));
    }
    EXPECT_EQ(structureRows({"StartPrefix"}).size(), 2u); // nothing read

    set({{"DiallingScheme", "CPSX"}});
    g_DynamicBytes = 0;
    EXPECT_EQ(build(50), "0009250A" "0A14000A");
    EXPECT_EQ(g_DynamicBytes, 8);

    // An empty structure has no first row: the transform fails.
    DeleteDatabaseTables(false, false, false, 1);
    g_rsFleetStructGrid->Requery();
    g_DynamicBytes = 0;
    bool ok = true;
    // Item 46 accepts an empty structure and item 50 under CPSX does not, so code that writes the
    // CPSX item needs at least one row in the grid.
    EXPECT_EQ(build(50, &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(g_DynamicBytes, 0);
    EXPECT_EQ(shownTexts(), QStringList{"Error: 3021 No current record. [Item37 Transformation Function]"});
}

// Fixture for whole data files, saved and loaded through the network functions instead of a single
// transform. Each test writes into a directory made fresh by SetUp.
class NumberingFile : public raluntest::SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        dir = kvtest::FreshDir("numbering");
    }
    QString dir;
};

} // namespace

TEST_F(NumberingFile, FleetNumbersTravelThroughADataFile)
{
    const Values values{{"DiallingScheme", "MPT 1343"}, {"FleetNumberPrefix", "231"}, {"FleetIndNumber", "2100"},
                        {"RadioUnitID", "250"},         {"MaxIndNumberInFleet", "899"}, {"RangeIndMin", "210"},
                        {"RangeIndMax", "800"},         {"FleetGrpNumber", "2150"},  {"MaxGrpNumberInFleet", "950"},
                        {"RangeGrpMin", "910"},         {"RangeGrpMax", "949"},      {"MaxNumberOfGroups", "12"}};
    auto assign = [&](const Values& v) {
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.Edit();
        for (const auto& [field, value] : v)
            rs.SetField(field, value);
        rs.Update();
    };
    assign(values);
    const QString path = dir + "/numbers.v47t";
    ASSERT_TRUE(SaveAllNetworks(path));
    QStringList items;
    // Lines that carry an item begin with its number as two hex digits, so items 46 and 50 have to
    // be looked for as 2E and 32. Short lines and those starting with another character are passed
    // over.
    for (const QString& line : QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n"))
        if (line.size() > 6 && line[0].isLetterOrNumber())
            items << line.left(2);
    EXPECT_TRUE(items.contains("01"));
    EXPECT_TRUE(items.contains("02"));
    EXPECT_TRUE(items.contains("04"));
    EXPECT_FALSE(items.contains("2E")); // no fleet structure
    EXPECT_FALSE(items.contains("32")); // not CPSX

    // Every field but the scheme is overwritten with 1 before loading. A field that the file fails
    // to bring back would then still read 1 and show up in the comparison.
    Values other;
    for (const auto& [field, value] : values)
        if (QByteArray(field) != "DiallingScheme")
            other.emplace_back(field, QStringLiteral("1"));
    assign(other);
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    ASSERT_TRUE(MapFileToData(path)) << shownTexts().join('\n').toStdString();
    // The reference is taken after the load on purpose: loading points the record sets afresh, so
    // one taken earlier must not be used here.
    plat::dao::Recordset& rs = *g_rsNonGridData;
    rs.MoveFirst();
    for (const auto& [field, value] : values)
        EXPECT_EQ(rs.Field(field).toString(), value) << field;
    // The ANN prefix was never set by this test. It comes from reading item 1, where prefix 231 is
    // the byte 31.
    EXPECT_EQ(rs.Field("ANNPrefix").toString(), "31");
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
}

TEST_F(Numbering, AnnIdentsComeFromTheAnnNumberAndTheFleetStructure)
{
    // Prefix 5 with FPP 2 and MEP 1: fleet 25 is a small fleet, fleet 1 a
    // large one.
    addStructureRow({{"StartPrefix", "0"}, {"StopPrefix", "127"}, {"ANN_FPP", "2"}, {"ANN_MEP", "1"}});
    set({{"DiallingScheme", "Nokia ANN"}, {"ANNPrefix", "5"}, {"ANNFleet", "25"}, {"ANNLeadingDigit", ""},
         {"ANNRadioUnitID", "30"}, {"FleetIndNumber", "3001"}, {"RadioUnitID", "99"}, {"MaxIndNumberInFleet", "89"},
         {"RangeIndMin", "21"}, {"RangeIndMax", "0"}, {"FleetGrpNumber", "3036"}, {"MaxGrpNumberInFleet", "99"},
         {"RangeGrpMin", "91"}, {"RangeGrpMax", "95"}, {"MaxNumberOfGroups", "4"}});
    // Own ident 25 x 80 + 2 + 10, base 2002; the highest ident from the
    // MPT 1343 fleet number, not from the ANN number.
    EXPECT_EQ(build(1), "05");
    // RadioUnitID 99 is ignored in favour of ANN unit 30: 25 x 80 + 2 + 10 = 2012 = 07DC. The
    // highest ident is (3001 - 2000) x 2 + 69 = 2071 = 0817, with the two-digit flag 8817.
    EXPECT_EQ(build(2), "07DC" "07D2" "8817" "07D3" "0000");
    // The group base (3036 - 2000) x 2 = 2072 = 0818 follows directly on the fleet's highest
    // individual ident 2071. Group 99 lies 9 above it, 2081 = 0821, with the flag 8821.
    EXPECT_EQ(build(4), "0818" "8821" "0819" "081D" "04");

    set({{"RadioUnitID", "0"}, {"FleetIndNumber", "0"}, {"FleetGrpNumber", "0"}});
    ASSERT_TRUE(read(2, "07DC" "07D2" "8817" "07D3" "0000"));
    ASSERT_TRUE(read(4, "0818" "8821" "0819" "081D" "04"));
    // 2012 lies 10 above the base 2002, and units count from 20, so the unit is 30 and not the 99
    // that stood in the field before.
    EXPECT_EQ(get("RadioUnitID"), "30");
    EXPECT_EQ(get("FleetIndNumber"), "3001");
    EXPECT_EQ(get("FleetGrpNumber"), "3036");
    EXPECT_EQ(get("MaxGrpNumberInFleet"), "99");

    // A large fleet: groups counted from 900 up to 998, no flag.
    set({{"ANNFleet", "1"}, {"ANNRadioUnitID", "250"}, {"FleetGrpNumber", "2751"}, {"MaxGrpNumberInFleet", "998"},
         {"RangeGrpMin", "0"}, {"RangeGrpMax", "0"}});
    // (2751 - 2000) x 2 = 1502 = 05DE, and group 998 adds 98, giving 1600 = 0640.
    EXPECT_EQ(build(4), "05DE" "0640" "0000" "0000" "04");
    // A mini fleet (fleet 95, leading digit 8): groups from 90 up to 93.
    set({{"ANNFleet", "95"}, {"ANNLeadingDigit", "8"}, {"ANNRadioUnitID", "30"}, {"FleetGrpNumber", "5837"},
         {"MaxGrpNumberInFleet", "93"}});
    // (5837 - 2000) x 2 = 7674 = 1DFA, and group 93 adds 3, giving 1DFD, which becomes 9DFD with
    // the flag.
    EXPECT_EQ(build(4), "1DFA" "9DFD" "0000" "0000" "04");
    // No fleet group number: no group base and no highest ident.
    set({{"FleetGrpNumber", "0"}, {"RangeGrpMin", "905"}});
    // The range start does not depend on the base being present: 905 is still written as 905 - 900
    // = 5, while the highest group 93 is dropped.
    EXPECT_EQ(build(4), "0000" "0000" "0005" "0000" "04");
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Numbering, CpsxIdentsComeFromTheLmsFleetStructure)
{
    // Boundaries 3, 5, 7: fleet 22 of prefix 30 is a class 1 fleet.
    addStructureRow({{"StartPrefix", "0"}, {"StopPrefix", "127"}, {"LMS_L", "3"}, {"LMS_M", "5"}, {"LMS_S", "7"}});
    set({{"DiallingScheme", "CPSX"}, {"FleetNumberPrefix", "230"}, {"FleetIndNumber", "22"}, {"RadioUnitID", "250"},
         {"MaxIndNumberInFleet", "899"}, {"RangeIndMin", "200"}, {"RangeIndMax", "899"}, {"FleetGrpNumber", ""},
         {"MaxGrpNumberInFleet", "999"}, {"RangeGrpMin", "900"}, {"RangeGrpMax", "999"}, {"MaxNumberOfGroups", "8"}});
    // Own ident 810 + 1 + 50, the base the same; the highest unit 899.
    EXPECT_EQ(build(1), "1E");
    // 861 = 035D is the own ident. Unit 899 lies 649 above unit 250, so it is 1510 = 05E6, written
    // without a flag. The range start 200 comes out as the same word as the base.
    EXPECT_EQ(build(2), "035D" "035D" "05E6" "035D" "05E6");
    set({{"RangeIndMin", "0"}});
    EXPECT_EQ(build(2), "035D" "035D" "05E6" "0000" "05E6");
    // Groups from unit 900 to 999, the range the same without the flag.
    EXPECT_EQ(build(4), "05E7" "064A" "05E7" "064A" "08");
    EXPECT_EQ(build(50), "007F3507");
    EXPECT_TRUE(shownTexts().isEmpty());
}

// Under CPSX the numbers depend on the boundaries in the structure, so reading item 50 must come
// after the items that leave the idents. This test sets those globals itself. FleetGrpNumber
// 2755.5 is what group base 1511 gives by the MPT 1343 formula, 2000 + 1511 / 2.
TEST_F(Numbering, CpsxNumbersAreRecomputedWhenTheFleetStructureIsRead)
{
    // Prefix 5 lies in the first row (boundaries 3, 5, 7), prefix 31 in the
    // second (0, 0, 10: every ident is of class 3).
    set({{"DiallingScheme", "CPSX"}, {"FleetNumberPrefix", "205"}, {"FleetGrpNumber", "2755.5"},
         {"PrimeEmergPrefix", "9"}, {"PrimeEmergIdent", "9"}});
    g_ReadIndBaseIdent = "861";
    // The own ident lies 9 above the base 861, which is unit 250 of fleet 22, so the unit expected
    // below is 259.
    g_OwnIdent = 870;
    const struct {
        const char *despIdent, *emergPrefix, *emergIdent;
        const char *desp, *emerg;
    } cases[] = {
        {"0", "5", "0", "0", "0"},
        // Own fleet: the unit; another fleet of the prefix: fleet and unit;
        // another prefix: dialled prefix, fleet and unit.
        {"870", "5", "1", "259", "20200"},
        {"1", "31", "861", "20200", "23123250"},
        {"-5", "5", "861", "0", "250"},
    };
    const QStringList fields{"StartPrefix", "StopPrefix", "LMS_L", "LMS_M", "LMS_S", "ANN_FPP", "ANN_MEP"};
    for (const auto& c : cases) {
        DeleteDatabaseTables(false, false, false, 1);
        g_rsFleetStructGrid->Requery();
        g_ReadPrimeDespIdent = c.despIdent;
        g_ReadPrimeEmergPrefix = c.emergPrefix;
        g_ReadPrimeEmergIdent = c.emergIdent;
        // The first record covers prefixes 0 to 9 with 35 07, split into the boundaries 3, 5 and
        // 7. The second covers 10 to 127 with 00 0A, that is 0, 0 and 10.
        ASSERT_TRUE(read(50, "00093507" "0A7F000A")) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(structureRows(fields), (std::vector<QStringList>{{"0", "9", "3", "5", "7", "0", "0"},
                                                                    {"10", "127", "0", "0", "10", "0", "0"}}));
        EXPECT_EQ(get("FleetIndNumber"), "22");
        // The MPT 1343 style number is wiped, because a CPSX group is identified by its unit
        // number from 900 to 999.
        EXPECT_EQ(get("FleetGrpNumber"), "");
        EXPECT_EQ(get("RadioUnitID"), "259");
        EXPECT_EQ(get("RangeIndMin"), "200");
        EXPECT_EQ(get("RangeIndMax"), "899");
        EXPECT_EQ(get("MaxIndNumberInFleet"), "899");
        EXPECT_EQ(get("RangeGrpMin"), "900");
        EXPECT_EQ(get("RangeGrpMax"), "999");
        EXPECT_EQ(get("MaxGrpNumberInFleet"), "999");
        // Ident 870 is in the own fleet and gives just the unit 259. Ident 1 is the first of the
        // prefix and gives fleet 20 and unit 200, joined as 20200. A zero or negative ident gives
        // 0.
        EXPECT_EQ(get("PrimeDespNum"), c.desp) << c.despIdent;
        EXPECT_EQ(get("PrimeEmergNum"), c.emerg) << c.emergIdent;
        // Once the number is derived, the separate prefix and ident are reset to 0 from the 9 set
        // before the loop, so the emergency call is held in one place only.
        EXPECT_EQ(get("PrimeEmergPrefix"), "0");
        EXPECT_EQ(get("PrimeEmergIdent"), "0");
    }
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();

    // A value an earlier item never left fails the read; the rows stay.
    g_ReadPrimeDespIdent.clear();
    EXPECT_FALSE(read(50, "00093507"));
    EXPECT_EQ(shownTexts(), QStringList{"Error: 13 Type mismatch [Item37 Transformation Function]"});
    // So does a base ident beyond 16 bits.
    sink().Reset();
    g_ReadPrimeDespIdent = "0";
    g_ReadIndBaseIdent = "32768";
    EXPECT_FALSE(read(50, "00093507"));
    EXPECT_EQ(shownTexts(), QStringList{"Error: 6 Overflow [Item37 Transformation Function]"});
}

// The ANN number is computed back from the MPT 1343 fleet number: 3001 gives base 2002 = 25 x 80 +
// 2, hence fleet 25. The numbering model then decides how the prefix is written: two digits for
// the large models, one for Medium, none for Small.
TEST_F(Numbering, AnnNumberOfTheUnitIsDerivedWhenTheFleetStructureIsRead)
{
    set({{"DiallingScheme", "Nokia ANN"}, {"FleetNumberPrefix", "205"}, {"FleetIndNumber", "3001"},
         {"RadioUnitID", "30"}});
    const struct {
        const char *model, *prefix, *fleetNumber;
        const char *annPrefix, *lead, *fleet, *unit;
    } cases[] = {
        {"Large", "5", "3001", "05", "7", "25", "30"},
        {"Extended Large", "15", "3001", "15", "7", "25", "30"},
        {"Medium", "5", "3001", "5", "7", "25", "30"},
        {"Small", "5", "3001", "", "7", "25", "30"},
        // Not on a fleet boundary: the first (large) fleet of prefix 0.
        {"Medium", "5", "3002", "5", "7", "0", "200"},
    };
    for (const auto& c : cases) {
        DeleteDatabaseTables(false, false, false, 1);
        g_rsFleetStructGrid->Requery();
        set({{"ANNNumberingModel", c.model}, {"ANNPrefix", c.prefix}, {"FleetIndNumber", c.fleetNumber}});
        // Each read rewrites ANNPrefix, which is why prefix, model and fleet number are set again
        // for each case, while RadioUnitID 30 can stay from before the loop.
        ASSERT_TRUE(read(46, "007F21")) << c.model;
        EXPECT_EQ(get("ANNPrefix"), c.annPrefix) << c.model;
        EXPECT_EQ(get("ANNLeadingDigit"), c.lead) << c.model;
        EXPECT_EQ(get("ANNFleet"), c.fleet) << c.model << " " << c.fleetNumber;
        EXPECT_EQ(get("ANNRadioUnitID"), c.unit) << c.model;
    }
    // A small fleet below 10 keeps its two digits.
    DeleteDatabaseTables(false, false, false, 1);
    g_rsFleetStructGrid->Requery();
    set({{"ANNNumberingModel", "Medium"}, {"ANNPrefix", "5"}, {"FleetIndNumber", "2041"}, {"RadioUnitID", "25"}});
    // Fleet number 2041 gives base 82 = 1 x 80 + 2, which is small fleet 1. It must be stored as
    // 01, since the leading zero is part of the dialled number. The record 007F01 has FPP 0 and
    // MEP 1.
    ASSERT_TRUE(read(46, "007F01"));
    EXPECT_EQ(get("ANNFleet"), "01");
    EXPECT_EQ(get("ANNRadioUnitID"), "25");
    // Large with a prefix that is no number fails.
    set({{"ANNNumberingModel", "Large"}, {"ANNPrefix", ""}});
    // Large has to turn the prefix into a number to write it with two digits, so an empty prefix
    // is an error here.
    EXPECT_FALSE(read(46, "007F21"));
    EXPECT_EQ(shownTexts(), QStringList{"Error: 13 Type mismatch [Item46 Transformation Function]"});
}

// Both call numbers are composed: 20250 is fleet 20 and unit 250, and 23122250 is prefix 231,
// fleet 22 and unit 250. Both should survive being saved as idents and rebuilt on loading.
TEST_F(NumberingFile, CpsxNumbersTravelThroughADataFile)
{
    // Items 2, 4, 10 and 12 are read as MPT 1343 idents; the fleet
    // structure item, read after them, gives back the CPSX numbers: the
    // despatcher in another fleet of the prefix, the emergency number in
    // another prefix.
    const Values values{{"DiallingScheme", "CPSX"},    {"FleetNumberPrefix", "205"}, {"FleetIndNumber", "22"},
                        {"RadioUnitID", "250"},        {"MaxIndNumberInFleet", "899"}, {"RangeIndMin", "200"},
                        {"RangeIndMax", "899"},        {"FleetGrpNumber", ""},       {"MaxGrpNumberInFleet", "999"},
                        {"RangeGrpMin", "900"},        {"RangeGrpMax", "999"},       {"MaxNumberOfGroups", "8"},
                        {"PrimeDespNum", "20250"},     {"PrimeEmergNum", "23122250"}, {"PrimeEmergPrefix", "0"},
                        {"PrimeEmergIdent", "0"}};
    auto assign = [&](const Values& v) {
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.Edit();
        for (const auto& [field, value] : v)
            rs.SetField(field, value);
        rs.Update();
    };
    assign(values);
    // The CPSX structure must exist before saving, because item 50 fails on an empty grid and the
    // idents in the other items are computed from its boundaries.
    plat::dao::Recordset& fs = *g_rsFleetStructGrid;
    fs.AddNew();
    for (const auto& [field, value] : Values{{"StartPrefix", "0"}, {"StopPrefix", "127"}, {"LMS_L", "3"},
                                             {"LMS_M", "5"}, {"LMS_S", "7"}})
        fs.SetField(field, value);
    fs.Update();
    const QString path = dir + "/cpsx.v47t";
    ASSERT_TRUE(SaveAllNetworks(path));

    DeleteDatabaseTables(false, false, false, 1); // points the record sets afresh
    g_rsFleetStructGrid->Requery();
    Values other;
    for (const auto& [field, value] : values)
        if (QByteArray(field) != "DiallingScheme")
            other.emplace_back(field, QStringLiteral("1"));
    // With 1 in the fields and no structure row left, the numbers and the row checked below have
    // to be rebuilt from the file.
    assign(other);
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    ASSERT_TRUE(MapFileToData(path)) << shownTexts().join('\n').toStdString();
    plat::dao::Recordset& rs = *g_rsNonGridData;
    rs.MoveFirst();
    for (const auto& [field, value] : values)
        EXPECT_EQ(rs.Field(field).toString(), value) << field;
    plat::dao::Recordset& read = *g_rsFleetStructGrid; // the reader points the record sets afresh
    read.Requery();
    // One row was saved, so a second one would mean that loading added to old rows instead of
    // replacing them.
    ASSERT_EQ(read.RecordCount(), 1);
    read.MoveFirst();
    EXPECT_EQ(read.Field("LMS_M").toString(), "5");
    EXPECT_EQ(read.Field("ANN_FPP").toString(), "0");
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
}

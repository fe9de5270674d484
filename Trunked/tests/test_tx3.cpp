// The acquisition and hunting items, background search, ring patterns and
// call queuing, call time limits, non-applicable channels and keypad lock,
// and the radio messages item: each item both ways between the current
// network's data and its bytes, with the repairs of a read.
#include "RalunTestSupport.h"

#include "common/FieldCodec.h"
#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "data/Networks.h"
#include "data/ReferenceTables.h"
#include "link/LinkState.h"
#include "platform/Dao.h"
#include "shell/NLS.h"
#include "transforms/Transforms.h"

#include <utility>
#include <vector>

using namespace ralun;

namespace {

using Row = std::vector<std::pair<const char*, QString>>;

// Runs one item transform at a time against a fresh working copy. A test fills the current network
// with setNetwork or addRows and compares the bytes from written, or passes bytes to read and
// looks at the result through network and rowsOf. The helpers are static and work on the program's
// global record sets, so data stays in place between calls until emptyTables or another write
// changes it.
class Tx3Items : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        g_FactoryMode = false;
        freshWorkingCopy();
        InitialiseSystems();
        // InitialiseSystems shows its failure through g_ShuttingDown. A fatal failure in SetUp
        // keeps the test body from running on half-prepared data, and the shown messages go into
        // the report.
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        LoadBandTable();
        g_BandIndex = 6;
        emptyTables();
        // Log and sink are cleared last, so that nothing start-up wrote or showed counts in a
        // test's expectations.
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        sink().Reset();
    }

    // The item as the writer hands it over: sized, with its zero record
    // when zeroRecord.
    static app::clsItem sized(int16_t number, bool zeroRecord = true)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        if (zeroRecord)
            item.CreateItem();
        return item;
    }
    // Gives the item its number first and then the bytes to be read, as hex text with two digits a
    // byte. CreateItem is not called, as the content comes from the caller.
    static app::clsItem holding(int16_t number, const QString& hex)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        return item;
    }
    // The bytes the transform writes from the database.
    static QString written(int16_t number, bool zeroRecord = true)
    {
        app::clsItem item = sized(number, zeroRecord);
        // The second argument picks the direction: true goes from database to bytes, false from
        // bytes to database. EXPECT is used because ASSERT cannot stand in a function that returns
        // a value.
        EXPECT_TRUE(FindTransform(number)(item, true)) << number;
        return item.strItem();
    }
    static bool read(int16_t number, const QString& hex)
    {
        app::clsItem item = holding(number, hex);
        return FindTransform(number)(item, false);
    }

    // Edits the record g_rsNonGridData stands on, without moving it. A null QString is stored as a
    // null value, whereas "" stays an empty text; the tests use both.
    static void setNetwork(const Row& values)
    {
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.Edit();
        for (const auto& [field, value] : values)
            rs.SetField(QString::fromLatin1(field), value.isNull() ? QVariant() : QVariant(value));
        rs.Update();
    }
    static QString network(const char* field) { return g_rsNonGridData->Field(QString::fromLatin1(field)).toString(); }

    static void addRows(const Recordset& shared, const std::vector<Row>& rows)
    {
        plat::dao::Recordset& rs = *shared;
        for (const Row& row : rows) {
            rs.AddNew();
            for (const auto& [field, value] : row)
                rs.SetField(QString::fromLatin1(field), value);
            rs.Update();
        }
        // Requeried so that a transform run next finds the new rows in the shared record set.
        rs.Requery();
    }
    // The rows of a record set, each field as text.
    static std::vector<QStringList> rowsOf(const Recordset& shared, const QStringList& fields)
    {
        plat::dao::Recordset& rs = *shared;
        // Picks up rows stored since the last query. The walk below moves the cursor of the shared
        // record set and leaves it at the end.
        rs.Requery();
        std::vector<QStringList> out;
        // In DAO, MoveFirst fails on a record set without rows, so an empty table returns here.
        if (rs.RecordCount() == 0)
            return out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (const QString& f : fields)
                row << rs.Field(f).toString();
            out.push_back(row);
        }
        return out;
    }
    // Empties the network's record tables.
    static void emptyTables()
    {
        DeleteDatabaseTables(false, false, false, 1);
        // The record sets stay open across the deletion and are requeried so that they no longer
        // show the deleted rows.
        for (Recordset* rs : {&g_rsAcqAuth, &g_rsNDDPref, &g_rsNormalHuntChannels, &g_rsTrunkedChannelBlocks,
                              &g_rsNonApplicableChannels})
            (*rs)->Requery();
    }
    static QStringList logLines()
    {
        QStringList lines = g_ErrorLog.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return lines;
    }
    // Builds the line a repair writes to the log, from the field's label, the value found and the
    // value stored in its place.
    static QString logLine(const char* label, const char* found, const char* set)
    {
        return QStringLiteral("The Field: %1 has invalid data: %2 It was set to: %3")
            .arg(QString::fromLatin1(label), QString::fromLatin1(found), QString::fromLatin1(set));
    }
};

QString zeros(int bytes) { return QString(2 * bytes, QLatin1Char('0')); }

} // namespace

// --- Item 13 ---------------------------------------------------------------------

TEST_F(Tx3Items, AuthorisationsBothWays)
{
    // The item is eight slots of two bytes, and slots without an authorisation stay zero.
    EXPECT_EQ(written(13), zeros(16)); // no authorisation
    addRows(g_rsAcqAuth, {{{"Type", "Zone"}, {"Code", "300"}},
                          {{"Type", "Full"}, {"Code", "5"}},
                          {{"Type", "Area"}, {"Code", "511"}}});
    const QString bytes = written(13);
    // The type is a bit in the high byte above the code: Zone 4000 with 300 (12C) is 412C, Full
    // 2000 with 5 is 2005, Area 8000 with 511 (1FF) is 81FF. The five unused slots make up the
    // last ten bytes.
    EXPECT_EQ(bytes, "412C" "2005" "81FF" + zeros(10));

    emptyTables();
    ASSERT_TRUE(read(13, bytes));
    EXPECT_EQ(rowsOf(g_rsAcqAuth, {"Type", "Code"}),
              (std::vector<QStringList>{{"Zone", "300"}, {"Full", "5"}, {"Area", "511"}}));
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Tx3Items, AuthorisationTypeBitsAndCodesRead)
{
    // Bits 5 and 7 set: Full wins; bits 6 and 7: Zone; a slot without type
    // bits is empty whatever its code; 600 is beyond the codes.
    ASSERT_TRUE(read(13, "A00A" "C001" "1FFF" "4258" + zeros(8)));
    // 4258 is Zone with code 258 hex, which is 600. The slot still yields a row, with code 0 in
    // place of 600, while 1FFF yields none.
    EXPECT_EQ(rowsOf(g_rsAcqAuth, {"Type", "Code"}),
              (std::vector<QStringList>{{"Full", "10"}, {"Zone", "1"}, {"Zone", "0"}}));
    EXPECT_EQ(logLines(), QStringList{logLine("Acquisition Auth Code", "600", "0")});
    emptyTables();
    ASSERT_TRUE(read(13, zeros(16)));
    EXPECT_TRUE(rowsOf(g_rsAcqAuth, {"Type"}).empty());
}

TEST_F(Tx3Items, UnknownAuthorisationTypeKeepsThePreviousTypeAndNinthSlotFallsOutside)
{
    std::vector<Row> rows = {{{"Type", "Area"}, {"Code", "1"}}, {{"Type", "Other"}, {"Code", "2"}}};
    // With the two rows above this makes nine authorisations, one more than the item has slots
    // for.
    for (int i = 0; i < 7; ++i)
        rows.push_back({{"Type", "Full"}, {"Code", "3"}});
    addRows(g_rsAcqAuth, rows);
    const QString bytes = written(13);
    // Other has no type bit of its own, so the second slot takes over Area's 8000 from the row
    // before: 8002.
    EXPECT_EQ(bytes.left(8), "80018002");
    EXPECT_EQ(bytes.size(), 32);
    const QStringList shown = shownTexts();
    EXPECT_EQ(shown.value(0), "Unexpected Error: Attempted to map a nonexistent Acq Auth Type value. Please advise "
                              "Customer Support.");
    // The ninth authorisation's two bytes are refused by the item.
    EXPECT_EQ(shown.count("No Data extracted from Stream. [Item.SetBtye]"), 2);
}

// --- Item 15 ---------------------------------------------------------------------

TEST_F(Tx3Items, HomeZoneFitsTheZoneField)
{
    setNetwork({{"HomeZone", "300"}});
    EXPECT_EQ(written(15), "012C");
    struct Case {
        const char* zoneLength;
        const char* hex;
        const char* stored;
        bool logged;
    };
    // The largest zone follows from the field length n as 2^n - 1: length 4 takes 15 and turns 16
    // into 0, length 0 takes nothing but 0, length 9 takes 511.
    const Case cases[] = {
        {"4", "000F", "15", false}, {"4", "0010", "0", true}, {"0", "0000", "0", false},
        {"0", "0001", "0", true},   {"9", "01FF", "511", false}, {"9", "FFFF", "0", true},
    };
    for (const Case& c : cases) {
        g_ErrorLog.clear();
        // The length must be in place before the read, which takes its limit from it. HomeZone
        // starts at 7, a value no case expects, so that a stored 0 is known to come from the read.
        setNetwork({{"ZoneFieldLength", c.zoneLength}, {"HomeZone", "7"}});
        ASSERT_TRUE(read(15, c.hex)) << c.hex;
        EXPECT_EQ(network("HomeZone"), c.stored) << c.hex;
        EXPECT_EQ(g_ErrorLog.contains("Home Zone"), c.logged) << c.hex;
    }
    // The log is cleared at the top of the loop, so the line of the last case is still there: FFFF
    // is 65535.
    EXPECT_TRUE(g_ErrorLog.contains(logLine("Home Zone", "65535", "0")));
}

// --- Items 16 and 17 -------------------------------------------------------------

TEST_F(Tx3Items, HuntChannelsBothWaysAtMostThirtyTwo)
{
    std::vector<Row> rows;
    for (int i = 1; i <= 33; ++i)
        rows.push_back({{"Type", i == 2 ? "1" : "0"}, {"Channel", QString::number(i * 30)}});
    addRows(g_rsNormalHuntChannels, rows);
    const QString bytes = written(16);
    EXPECT_EQ(bytes.size(), 128);
    EXPECT_EQ(bytes.left(8), "001E" "803C");      // channel 30; type 1 with channel 60
    EXPECT_EQ(bytes.right(4), "03C0");            // the 32nd: 960; the 33rd is left out
    // The second byte of item 17 is the number of hunt channels: 21 hex is 33. It is not capped at
    // the 32 that item 16 holds, so the two items can differ.
    EXPECT_EQ(written(17).mid(2, 2), "21");       // item 17 counts all 33
    EXPECT_TRUE(shownTexts().isEmpty());

    emptyTables();
    ASSERT_TRUE(read(16, bytes));
    const auto back = rowsOf(g_rsNormalHuntChannels, {"Type", "Channel"});
    // Stops the test before back[31] is reached if fewer rows came back.
    ASSERT_EQ(back.size(), 32u);
    EXPECT_EQ(back[1], (QStringList{"1", "60"}));
    EXPECT_EQ(back[31], (QStringList{"0", "960"}));
}

TEST_F(Tx3Items, HuntChannelSlotsRead)
{
    // Type bit with channel 0: empty; 1024 (bits 0-6 = 4) is repaired to 1.
    ASSERT_TRUE(read(16, "8000" "0400" "8001" + zeros(58)));
    // The repaired slot keeps its type 0 and is stored as channel 1. The first slot and the 29
    // zero slots at the end give no rows.
    EXPECT_EQ(rowsOf(g_rsNormalHuntChannels, {"Type", "Channel"}),
              (std::vector<QStringList>{{"0", "1"}, {"1", "1"}}));
    EXPECT_EQ(logLines(), QStringList{logLine("Normal Hunt Channels", "1024", "1")});
}

TEST_F(Tx3Items, ControlChannelItemBothWays)
{
    // The item carries one range over all blocks, from the lowest start to the highest stop: 5 to
    // 700, written 0005 and 02BC.
    addRows(g_rsTrunkedChannelBlocks, {{{"ChanStart", "5"}, {"ChanStop", "99"}},
                                       {{"ChanStart", "100"}, {"ChanStop", "700"}}});
    addRows(g_rsNormalHuntChannels, {{{"Type", "0"}, {"Channel", "7"}}, {{"Type", "0"}, {"Channel", "8"}}});
    struct Case {
        const char* category;
        const char* hunt;
        const char* bytes;
    };
    // Each category is one bit: A 01, B 02, C 04, D 08, and an unknown text is written as A. The
    // last byte is inverted: hunt on, as 1 or True, gives 00, and hunt off gives FF.
    const Case cases[] = {
        {"C", "0", "04" "02" "0005" "02BC" "FF"},
        {"A", "1", "01" "02" "0005" "02BC" "00"},
        {"D", "True", "08" "02" "0005" "02BC" "00"},
        {"other", "0", "01" "02" "0005" "02BC" "FF"},
    };
    for (const Case& c : cases) {
        setNetwork({{"ControlCategory", c.category}, {"ComprehensiveHunt", c.hunt}});
        EXPECT_EQ(written(17), c.bytes) << c.category;
    }

    // Set to 0 so that the 5 and 700 expected below can only come from the read.
    g_LowestTrunkedChannel[1] = 0;
    g_HighestTrunkedChannel[1] = 0;
    ASSERT_TRUE(read(17, "08" "21" "0005" "02BC" "FF"));
    EXPECT_EQ(network("ControlCategory"), "D");
    EXPECT_EQ(network("ComprehensiveHunt"), "0");
    EXPECT_EQ(g_LowestTrunkedChannel[1], 5);
    EXPECT_EQ(g_HighestTrunkedChannel[1], 700);
    EXPECT_FALSE(g_ErrorLogged);

    // Category 3 is A without a log line; 0 is on, 1 off; a range of zeros
    // becomes the whole range with two log lines.
    ASSERT_TRUE(read(17, "03" "00" "0000" "0000" "00"));
    EXPECT_EQ(network("ControlCategory"), "A");
    EXPECT_EQ(network("ComprehensiveHunt"), "1");
    EXPECT_EQ(g_LowestTrunkedChannel[1], 1);
    EXPECT_EQ(g_HighestTrunkedChannel[1], 1023);
    EXPECT_EQ(logLines(), (QStringList{logLine("Minimum Trunked Channel number", "0", "1"),
                                       logLine("Maximum Trunked Channel number", "0", "1023")}));
    // 0400 is 1024, one above the highest channel, and is brought down to 1023 while the valid
    // lower end stays out of the repair. A last byte of 01 reads as hunt off, just as FF does.
    ASSERT_TRUE(read(17, "01" "00" "0001" "0400" "01"));
    EXPECT_EQ(network("ComprehensiveHunt"), "0");
    EXPECT_EQ(g_HighestTrunkedChannel[1], 1023);

    emptyTables();
    setNetwork({{"ControlCategory", "B"}, {"ComprehensiveHunt", "1"}});
    EXPECT_EQ(written(17), "02" "00" "00000000" "00"); // no block, no hunt channel
}

TEST_F(Tx3Items, TheChannelRangeReadIsTheOneTheChannelBlocksAreReadAgainst)
{
    // Item 17 of a second network reads into that network's range only.
    AddSystem("<NONE>");
    // AddSystem also makes the new network the current one, and the transform uses
    // g_CurrentNetwork to pick the range it writes.
    ASSERT_EQ(g_CurrentNetwork, 2);
    // Network 1 gets the full range first, so a read of 100 to 200 that landed there would show.
    g_LowestTrunkedChannel[1] = 1;
    g_HighestTrunkedChannel[1] = 1023;
    ASSERT_TRUE(read(17, "01" "00" "0064" "00C8" "00"));
    EXPECT_EQ(g_LowestTrunkedChannel[2], 100);
    EXPECT_EQ(g_HighestTrunkedChannel[2], 200);
    EXPECT_EQ(g_HighestTrunkedChannel[1], 1023);
    g_CurrentNetwork = 5;
    // The transform is called directly because its failure is expected: it returns false and shows
    // a message that ends with its own name.
    app::clsItem item = holding(17, "01" "00" "0064" "00C8" "00");
    EXPECT_FALSE(FindTransform(17)(item, false)); // no such network
    EXPECT_TRUE(shownTexts().last().endsWith("[Item17 Transformation Function]"));
    // Puts back a network that exists before the fixture is torn down.
    g_CurrentNetwork = 2;
}

// --- Items 18 to 24 --------------------------------------------------------------

TEST_F(Tx3Items, TimersAndReservedItems)
{
    setNetwork({{"TGITimer", "255"}, {"TGGTimer", "7"}});
    // One byte for each timer, TGITimer first, then three bytes that are written as zero. Read
    // back as FF in the next step, those three do not disturb the timers.
    EXPECT_EQ(written(18), "FF07000000");
    ASSERT_TRUE(read(18, "0A14FFFFFF"));
    EXPECT_EQ(network("TGITimer"), "10");
    EXPECT_EQ(network("TGGTimer"), "20");

    // These items are written with fixed content, whatever the network holds.
    EXPECT_EQ(written(19), zeros(48));
    EXPECT_EQ(written(22), "04010000");
    EXPECT_EQ(written(24), "000000");
    // Their bytes in an image are never taken.
    for (const int16_t n : {19, 20, 22, 24})
        EXPECT_TRUE(read(n, "FFFFFFFF")) << n;
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Tx3Items, BirdieMapMarksTheChannelsOnTheReferenceRaster)
{
    // Band H5, reference 0.512 MHz: channel c of the block receives on
    // 400.9085 + (c - 1) x 0.0125 MHz; channel 1024 lies on 808 x 0.512.
    const Row block = {{"ChanStart", "1"}, {"ChanStop", "1024"}, {"RxFreq", "400.9085"}, {"Spacing", "12.5"}};
    addRows(g_rsTrunkedChannelBlocks, {block});
    const QString bytes = written(20);
    ASSERT_EQ(bytes.size(), 256);
    // Channels are numbered from the lowest bit of byte 0: channel c is bit (c - 1) % 8 of byte (c
    // - 1) / 8, so channel 10 is bit 1 of byte 1.
    auto marked = [&](int c) {
        const int byte = bytes.mid(2 * ((c - 1) / 8), 2).toInt(nullptr, 16);
        return ((byte >> ((c - 1) % 8)) & 1) == 1;
    };
    EXPECT_TRUE(marked(1024));                        // bit 7 of byte 127
    EXPECT_EQ(bytes.right(2).toInt(nullptr, 16) & 0x80, 0x80);
    // A channel need not lie exactly on the raster to be marked. Channel 1 is 12.5 kHz above 783 x
    // 0.512 and counts, channel 2 is 25 kHz above it and does not, so the limit lies between 31
    // and 61 ppm.
    EXPECT_TRUE(marked(1));                           // 400.9085: 31 ppm from 400.896
    EXPECT_FALSE(marked(1004));                       // 250 kHz from the raster
    EXPECT_FALSE(marked(2));                          // 400.921: 61 ppm

    // A second block over the same channels marks nothing twice.
    addRows(g_rsTrunkedChannelBlocks, {block});
    // Adding a channel's bit value a second time would carry into its neighbour's bit, so equal
    // bytes show that the bits are set and not summed.
    EXPECT_EQ(written(20), bytes);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// --- Items 27 to 29 --------------------------------------------------------------

TEST_F(Tx3Items, BackgroundSearchIsTheWholeByte)
{
    setNetwork({{"BackgroundSearch", "1"}});
    EXPECT_EQ(written(27), "0100");
    struct Case {
        const char* hex;
        const char* stored;
    };
    // On reading, 01 is the one value here that stores 1: FF has its lowest bit set too and still
    // gives 0. The second byte has no effect, as 01FF shows.
    for (const Case& c : {Case{"01FF", "1"}, Case{"0200", "0"}, Case{"FF00", "0"}, Case{"0000", "0"}}) {
        ASSERT_TRUE(read(27, c.hex));
        EXPECT_EQ(network("BackgroundSearch"), c.stored) << c.hex;
    }
    EXPECT_EQ(written(27), "0000");
}

TEST_F(Tx3Items, CallQueuingFirstPart)
{
    struct Case {
        const char* stored;
        const char* hex;
    };
    // Last is the one text here with a byte of its own; the others, the empty text included, are
    // written as 14.
    for (const Case& c : {Case{"Last", "01"}, Case{"Unanswered", "14"}, Case{"Full", "14"}, Case{"", "14"}}) {
        setNetwork({{"CallQueuing", c.stored}});
        EXPECT_EQ(written(29), c.hex) << c.stored;
    }
    // Reading is not the exact reverse of writing: 14 comes back as Unresolved, so a stored Full
    // does not survive a round trip. 00 and 02 give Unresolved as well, without a log line.
    for (const Case& c : {Case{"Last", "01"}, Case{"Unresolved", "14"}, Case{"Unresolved", "00"},
                          Case{"Unresolved", "02"}}) {
        ASSERT_TRUE(read(29, c.hex));
        EXPECT_EQ(network("CallQueuing"), c.stored) << c.hex;
    }
    EXPECT_FALSE(g_ErrorLogged);
}

TEST_F(Tx3Items, CallQueuingIsTrappedEvenInADebugRun)
{
    g_DebugMode = true;
    // The copy keeps the record set alive while the global is empty. The checks up to its return
    // are EXPECT, not ASSERT, so a failed one cannot skip putting it back.
    const Recordset saved = g_rsNonGridData;
    g_rsNonGridData.reset();
    app::clsItem queuing = holding(29, "01");
    EXPECT_FALSE(FindTransform(29)(queuing, false));
    EXPECT_TRUE(shownTexts().value(0).endsWith("[Item29 Transformation Function]")) << shownTexts().value(0).toStdString();
    app::clsItem search = holding(27, "01");
    EXPECT_ANY_THROW(FindTransform(27)(search, false)); // the others leave the failure to their callers
    g_rsNonGridData = saved;
    g_DebugMode = false;
}

// --- Item 35 ---------------------------------------------------------------------

TEST_F(Tx3Items, KeypadLockBits)
{
    const Row off = {{"KLDPTT", "0"}, {"KLDExternalPTT", "0"}, {"KLDFunctionKeys", "0"},
                     {"KLDExternalFunction", "0"}, {"KLDModeKeys", "0"}, {"KLDNumber", "0"}};
    setNetwork(off);
    setNetwork({{"KLDPTT", "1"}, {"KLDNumber", "-1"}}); // any true value
    // KLDPTT is bit 0 and KLDNumber is bit 5: 01 + 20 = 21. The -1 counts as set and does not
    // spill into other bits.
    EXPECT_EQ(written(35), "21");
    setNetwork(off);
    ASSERT_TRUE(read(35, "FF"));
    for (const auto& [field, value] : off)
        EXPECT_EQ(network(field), "1") << field;
    // C2 is bits 7, 6 and 1. The upper two belong to none of the six fields, so only
    // KLDExternalPTT is set, and writing the item again gives 02.
    ASSERT_TRUE(read(35, "C2"));
    EXPECT_EQ(network("KLDExternalPTT"), "1");
    EXPECT_EQ(network("KLDPTT"), "0");
    EXPECT_EQ(network("KLDNumber"), "0");
    EXPECT_EQ(written(35), "02");

    // A field without a value stops the transform.
    setNetwork({{"KLDModeKeys", QString()}});
    app::clsItem item = sized(35);
    EXPECT_FALSE(FindTransform(35)(item, true));
    EXPECT_TRUE(shownTexts().value(0).endsWith("[Item35 Transformation Function]"));
}

// --- Item 56 ---------------------------------------------------------------------

class Tx3Messages : public Tx3Items {
protected:
    // Message rows whose English text names the row ("M1", ...); the
    // trailing and leading marks and other texts as given.
    static void messageRows(int count, const std::vector<Row>& special = {})
    {
        g_DB->Execute(QStringLiteral("DELETE FROM UserDefinedRadioMessages;"));
        plat::dao::Recordset& rs = *g_rsUserDefinedRadioMessages;
        rs.Requery();
        for (int n = 1; n <= count; ++n) {
            rs.AddNew();
            rs.SetField(QStringLiteral("MessageID"), n);
            for (const char* column : {"RMEnglish", "RMFrench", "RMGerman", "RMSpanish", "RMItalian", "RMPortuguese"})
                rs.SetField(QString::fromLatin1(column), QStringLiteral("M%1").arg(n));
            // special[0] belongs to message 1, special[1] to message 2, and so on. Its values come
            // after the default texts and so replace them; fields it does not name keep theirs.
            if (static_cast<size_t>(n) <= special.size())
                for (const auto& [field, value] : special[static_cast<size_t>(n - 1)])
                    rs.SetField(QString::fromLatin1(field), value.isNull() ? QVariant() : QVariant(value));
            rs.Update();
        }
        rs.Requery();
    }
    // Stores the name unchecked, so a test can also set a language the transform does not know.
    static void language(const char* name)
    {
        plat::dao::Recordset& rs = *g_rsCommonData;
        rs.MoveFirst();
        rs.Edit();
        rs.SetField(QStringLiteral("RadioMessageLanguage"), QString::fromLatin1(name));
        rs.Update();
    }
    // The texts of the item, one a message.
    static QStringList messagesOf(const QString& hex)
    {
        QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
        // FE ends every message, the last one too: M1 FE M2 FE splits into M1, M2 and an empty
        // rest, which is then dropped. Latin-1 gives one character a byte, so FE can be found as a
        // character.
        QStringList out = QString::fromLatin1(bytes).split(QChar(0xFE));
        out.removeLast(); // after the last terminator
        return out;
    }
    static QString build()
    {
        // Zeroed so that the count a test checks comes from this build alone.
        g_DynamicBytes = 0;
        return written(56);
    }
};

TEST_F(Tx3Messages, TheListOfTheRecordFormatPicksTheRows)
{
    // More rows than the longest list reaches, so the list and not the table decides where the
    // item ends.
    messageRows(80);
    language("English");
    struct Case {
        const char* version;
        int count;
        const char* last;
    };
    // Each list leaves out messages 9, 10, 12 and 17, so the count is four below the last number:
    // 72 gives 68, 74 gives 70 and 78 gives 74.
    for (const Case& c : {Case{"0200", 68, "M72"}, Case{"0202", 70, "M74"}, Case{"0205", 74, "M78"}}) {
        g_FileFormatVersion = QString::fromLatin1(c.version);
        const QString hex = build();
        const QStringList messages = messagesOf(hex);
        ASSERT_EQ(messages.size(), c.count) << c.version;
        EXPECT_EQ(messages.mid(0, 10), (QStringList{"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M11", "M13"}));
        EXPECT_FALSE(messages.contains("M17"));
        EXPECT_EQ(messages.last(), c.last);
        // The hex text has two digits a byte, hence the half.
        EXPECT_EQ(g_DynamicBytes, hex.size() / 2) << c.version;
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Tx3Messages, MarksEmptyTextsAndTheLanguageColumn)
{
    // The marks count by being there, not by their character: x becomes a leading space and y a
    // trailing colon. The empty mark of message 2 adds nothing, as its French text F2 shows.
    messageRows(78, {{{"RMEnglish", "CH"}, {"RMLeadingChar", "x"}, {"RMTrailingChar", "y"}, {"RMFrench", "CX"}},
                     {{"RMEnglish", ""}, {"RMFrench", "F2"}, {"RMTrailingChar", ""}}});
    language("English");
    const QString hex = build();
    EXPECT_TRUE(hex.startsWith("2043483A" "FE" "FE" "4D33FE")) << hex.toStdString(); // " CH:", "", "M3"
    language("French");
    EXPECT_TRUE(build().startsWith("2043583A" "FE" "4632FE"));

    // Every message empty: one terminator each.
    messageRows(78);
    // The update goes through the database, so the record set must be requeried before the build
    // sees the empty texts.
    g_DB->Execute(QStringLiteral("UPDATE UserDefinedRadioMessages SET RMEnglish = '';"));
    g_rsUserDefinedRadioMessages->Requery();
    language("English");
    g_FileFormatVersion = "0200";
    EXPECT_EQ(build(), QString("FE").repeated(68));
    EXPECT_EQ(g_DynamicBytes, 68);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Tx3Messages, FaultsOfTheMessageTable)
{
    language("Klingon");
    g_FileFormatVersion = "0200";
    messageRows(78);
    const QString hex = build();
    // The unknown language is reported once for each of the 68 messages, and the build still goes
    // through.
    EXPECT_EQ(shownTexts().count("No such language type, [Item 50]"), 68);
    EXPECT_EQ(messagesOf(hex).value(8), "M11"); // the English texts
    sink().Reset();

    language("English");
    // The 0200 list runs to message 72. With 70 rows the transform stops and returns false instead
    // of leaving out what it cannot find.
    messageRows(70); // message 72 has no row
    app::clsItem item = sized(56);
    EXPECT_FALSE(FindTransform(56)(item, true));
    // Item 56 calls itself Item50 in its messages, and the expected texts follow that.
    EXPECT_TRUE(shownTexts().value(0).endsWith("[Item50 Transformation Function]"));
    sink().Reset();

    // Texts that do not fit: each byte past 593 is refused and left out.
    messageRows(78);
    g_DB->Execute(QStringLiteral("UPDATE UserDefinedRadioMessages SET RMEnglish = 'ABCDEFGHIJ';"));
    g_rsUserDefinedRadioMessages->Requery();
    EXPECT_EQ(build().size(), 2 * 593);
    // Ten letters and a terminator are 11 bytes a message, 748 for 68 messages. The item takes
    // 593, so 155 are refused with a message each, and g_DynamicBytes counts just the bytes
    // stored.
    EXPECT_EQ(shownTexts().count("No Data extracted from Stream. [Item.SetBtye]"), 68 * 11 - 593);
    EXPECT_EQ(g_DynamicBytes, 593);
}

TEST_F(Tx3Messages, ItemIsNeverRead)
{
    // The read shows its message and still returns true, so it does not count as a failed
    // transform.
    ASSERT_TRUE(read(56, "4D31FE"));
    EXPECT_EQ(shownTexts(), QStringList{"Item 50 Radio Messages is being read. It should not be."});
}

TEST_F(Tx3Messages, TheShippedMessagesFitInEveryLanguage)
{
    // messageRows is not called here, so the texts are those the working copy brings along.
    for (const char* name : {"English", "French", "German", "Spanish", "Italian", "Portuguese"}) {
        language(name);
        for (const char* version : {"0200", "0202", "0205"}) {
            g_FileFormatVersion = QString::fromLatin1(version);
            const QString hex = build();
            EXPECT_LE(hex.size(), 2 * 593) << name;
            EXPECT_TRUE(hex.endsWith("FE")) << name;
        }
    }
    // The size check alone would not reveal texts that are too long, because refused bytes are
    // left out and the size stops at 593. The refusals would show up here as messages.
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(Tx3Messages, TheStoredLanguageIsComparedInTheInterfaceLanguage)
{
    // Only the German column of message 1 differs from M1, so 4445 (DE) at the start proves that
    // this column was used.
    messageRows(78, {{{"RMGerman", "DE"}}});
    raluntest::ShippedDictionary().SetLanguage(5); // German
    // The stored name is matched against the language names as the dictionary gives them, which in
    // German is Deutsch.
    language("Deutsch");
    EXPECT_TRUE(build().startsWith("4445FE"));
    EXPECT_TRUE(shownTexts().isEmpty());
    language("German"); // the English name is no language now
    build();
    // One complaint for each message: 74 is the length of the list that version 0205 picks.
    EXPECT_EQ(shownTexts().size(), 74);
    raluntest::ShippedDictionary().SetLanguage(1);
}

// The acquisition and hunting items, background search, ring patterns and
// call queuing, call time limits, non-applicable channels and keypad lock,
// and the radio messages item: each item both ways between the current
// network's data and its bytes, with the repairs of a read.
#include "RalunTestSupport.h"

#include "common/FieldCodec.h"
#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "data/ReferenceTables.h"
#include "func/LinkState.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "testing/TestEnv.h"
#include "nls/NLS.h"
#include "transforms/Transforms.h"

#include <QMap>

#include <utility>
#include <vector>

using namespace ralun;

namespace {

using Row = std::vector<std::pair<const char*, QString>>;

// Runs the item transforms directly against the current network's record sets. A write case fills
// the tables through setNetwork or addRows and compares written(); a read case passes hex text to
// read() and compares the stored fields, the repair log and the boxes shown. The log and the list
// of boxes grow during a case, so a case that checks them again after another read has to clear
// them or expect the earlier entries too.
class AcquisitionItems : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        g_FactoryMode = false;
        // The old copy has to go before InitialiseSystems, so that the networks are set up over
        // fresh default data and not over what an earlier case stored.
        freshWorkingCopy();
        InitialiseSystems();
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        LoadBandTable();
        // The birdie map of item 20 depends on the selected band; its case works out the expected
        // channels from this band's reference frequency.
        g_BandIndex = 6;
        // Rows from the default data would turn up in the expected bytes, so the tables start
        // empty. The log and the boxes are cleared after that, so a case sees nothing the set-up
        // reported.
        emptyTables();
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
        // The flag true runs the transform from the database to the bytes, false from the bytes to
        // the database. A failed write is reported here, and the bytes are still returned for the
        // caller's own comparison.
        EXPECT_TRUE(FindTransform(number)(item, true)) << number;
        return item.strItem();
    }
    static bool read(int16_t number, const QString& hex)
    {
        app::clsItem item = holding(number, hex);
        return FindTransform(number)(item, false);
    }

    static void setNetwork(const Row& values)
    {
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.Edit();
        // A null QString is stored as a database NULL, while "" is stored as empty text. Cases
        // pass QString() to make a field without a value, which some transforms refuse to write.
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
        // The record set is queried again so that the transform that runs next walks the rows just
        // added from a fresh result.
        rs.Requery();
    }
    // The rows of a record set, each field as text.
    static std::vector<QStringList> rowsOf(const Recordset& shared, const QStringList& fields)
    {
        plat::dao::Recordset& rs = *shared;
        // The transform may have added rows since the last query, so the set is refreshed before
        // it is counted; an empty set returns early and is never moved to its first row.
        rs.Requery();
        std::vector<QStringList> out;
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
        // The rows are deleted behind the open record sets, which would go on holding them until
        // queried again. The last argument is the network, so the rows of network 1 are the ones
        // that go.
        DeleteDatabaseTables(false, false, false, 1);
        for (Recordset* rs : {&g_rsAcqAuth, &g_rsNDDPref, &g_rsNormalHuntChannels, &g_rsTrunkedChannelBlocks,
                              &g_rsNonApplicableChannels})
            (*rs)->Requery();
    }
    static QStringList logLines()
    {
        // Each log entry ends with a line break; skipping empty parts drops the empty piece after
        // the last one, so the list size equals the number of repairs.
        QStringList lines = g_ErrorLog.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return lines;
    }
    static QString logLine(const char* label, const char* found, const char* set)
    {
        // The value found comes before the value set. Cases compare whole lines, so this wording
        // has to match the readers' text character for character.
        return QStringLiteral("The Field: %1 has invalid data: %2 It was set to: %3")
            .arg(QString::fromLatin1(label), QString::fromLatin1(found), QString::fromLatin1(set));
    }
};

QString zeros(int bytes) { return QString(2 * bytes, QLatin1Char('0')); }

} // namespace

// --- Item 13 ---------------------------------------------------------------------

TEST_F(AcquisitionItems, AuthorisationsBothWays)
{
    EXPECT_EQ(written(13), zeros(16)); // no authorisation
    addRows(g_rsAcqAuth, {{{"Type", "Zone"}, {"Code", "300"}},
                          {{"Type", "Full"}, {"Code", "5"}},
                          {{"Type", "Area"}, {"Code", "511"}}});
    // Each slot is one word with the type in the top bits and the code below: Zone 4000 + 012C
    // (300) = 412C, Full 2000 + 5 = 2005, Area 8000 + 01FF (511) = 81FF. Three slots take 6 of the
    // 16 bytes, and the rest stays zero.
    const QString bytes = written(13);
    EXPECT_EQ(bytes, "412C" "2005" "81FF" + zeros(10));

    emptyTables();
    ASSERT_TRUE(read(13, bytes));
    EXPECT_EQ(rowsOf(g_rsAcqAuth, {"Type", "Code"}),
              (std::vector<QStringList>{{"Zone", "300"}, {"Full", "5"}, {"Area", "511"}}));
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(AcquisitionItems, AuthorisationTypeBitsAndCodesRead)
{
    // Bits 5 and 7 set: Full wins; bits 6 and 7: Zone; a slot without type
    // bits is empty whatever its code; 600 is beyond the codes.
    ASSERT_TRUE(read(13, "A00A" "C001" "1FFF" "4258" + zeros(8)));
    EXPECT_EQ(rowsOf(g_rsAcqAuth, {"Type", "Code"}),
              (std::vector<QStringList>{{"Full", "10"}, {"Zone", "1"}, {"Zone", "0"}}));
    EXPECT_EQ(logLines(), QStringList{logLine("Acquisition Auth Code", "600", "0")});
    emptyTables();
    ASSERT_TRUE(read(13, zeros(16)));
    EXPECT_TRUE(rowsOf(g_rsAcqAuth, {"Type"}).empty());
}

TEST_F(AcquisitionItems, UnknownAuthorisationTypeKeepsThePreviousTypeAndNinthSlotFallsOutside)
{
    // The Area row comes first so that the carried-over type can be seen: the unknown type with
    // code 2 is written as 8002, which is Area again. With the seven Full rows that makes nine,
    // one more than the item's eight slots.
    std::vector<Row> rows = {{{"Type", "Area"}, {"Code", "1"}}, {{"Type", "Other"}, {"Code", "2"}}};
    for (int i = 0; i < 7; ++i)
        rows.push_back({{"Type", "Full"}, {"Code", "3"}});
    addRows(g_rsAcqAuth, rows);
    const QString bytes = written(13);
    EXPECT_EQ(bytes.left(8), "80018002");
    EXPECT_EQ(bytes.size(), 32);
    const QStringList shown = shownTexts();
    EXPECT_EQ(shown.value(0), "Unexpected Error: Attempted to map a nonexistent Acq Auth Type value. Please advise "
                              "Customer Support.");
    // The ninth authorisation's two bytes are refused by the item.
    EXPECT_EQ(shown.count("No Data extracted from Stream. [Item.SetBtye]"), 2);
}

// --- Item 14 ---------------------------------------------------------------------

TEST_F(AcquisitionItems, NddPreferencesBothWays)
{
    EXPECT_EQ(written(14), zeros(12));
    addRows(g_rsNDDPref, {{{"Value", "300"}, {"Priority", "2"}, {"FieldLen", "9"}},
                          {{"Value", "5"}, {"Priority", "10"}, {"FieldLen", "3"}}});
    // A preference takes three bytes: the value, high byte first, then the priority in the upper
    // half of the third byte and the field length in the lower half. 300, 2 and 9 give 012C29; 5,
    // 10 and 3 give 0005A3. Four slots fill the 12 bytes.
    const QString bytes = written(14);
    EXPECT_EQ(bytes, "012C29" "0005A3" + zeros(6));
    emptyTables();
    ASSERT_TRUE(read(14, bytes));
    EXPECT_EQ(rowsOf(g_rsNDDPref, {"Value", "Priority", "FieldLen"}),
              (std::vector<QStringList>{{"300", "2", "9"}, {"5", "10", "3"}}));
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(AcquisitionItems, NddPreferenceRepairs)
{
    // 179: priority 11 (the whole byte is logged), length 3 stays; 16:
    // length 0 becomes 1; a value of 9 does not fit 3 bits: the range box
    // comes first; a third byte of 0 is an empty slot.
    ASSERT_TRUE(read(14, "0001B3" "000010" "000913" "FFFF00"));
    EXPECT_EQ(rowsOf(g_rsNDDPref, {"Value", "Priority", "FieldLen"}),
              (std::vector<QStringList>{{"1", "1", "3"}, {"0", "1", "1"}, {"0", "1", "3"}}));
    EXPECT_EQ(logLines(), (QStringList{logLine("NDD Priority", "179", "1"), logLine("NDD Field Len", "16", "1"),
                                       logLine("NDD Value", "9", "0")}));
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 7"});
}

TEST_F(AcquisitionItems, NddPreferencesBeyondTheItemAndFieldsTooWide)
{
    std::vector<Row> rows(4, Row{{"Value", "1"}, {"Priority", "1"}, {"FieldLen", "1"}});
    // Priority 16 needs five bits and gets four, so the item refuses it and that half of the byte
    // stays 0: the third byte becomes 01 where the other rows have 11. The row's value and length
    // are still written.
    rows[1] = {{"Value", "1"}, {"Priority", "16"}, {"FieldLen", "1"}};
    rows.push_back({{"Value", "2"}, {"Priority", "2"}, {"FieldLen", "2"}});
    addRows(g_rsNDDPref, rows);
    EXPECT_EQ(written(14), "000111" "000101" "000111" "000111");
    const QStringList shown = shownTexts();
    EXPECT_EQ(shown.count("Data will not fit in bits allocated. [Item.SetByte]"), 1);
    // One preference is set in four pieces, two value bytes, the priority and the length, and each
    // refused piece shows its own box.
    EXPECT_EQ(shown.count("No Data extracted from Stream. [Item.SetBtye]"), 4); // the fifth preference
}

// --- Item 15 ---------------------------------------------------------------------

TEST_F(AcquisitionItems, HomeZoneFitsTheZoneField)
{
    setNetwork({{"HomeZone", "300"}});
    EXPECT_EQ(written(15), "012C");
    struct Case {
        const char* zoneLength;
        const char* hex;
        const char* stored;
        bool logged;
    };
    // The zone length is a number of bits: 4 allows zones up to 15, so 000F is kept and 0010 (16)
    // becomes 0; 9 allows up to 511; 0 allows zone 0 alone.
    const Case cases[] = {
        {"4", "000F", "15", false}, {"4", "0010", "0", true}, {"0", "0000", "0", false},
        {"0", "0001", "0", true},   {"9", "01FF", "511", false}, {"9", "FFFF", "0", true},
    };
    for (const Case& c : cases) {
        g_ErrorLog.clear();
        // The 7 put in beforehand is none of the expected results, so each stored value must come
        // from the read.
        setNetwork({{"ZoneFieldLength", c.zoneLength}, {"HomeZone", "7"}});
        ASSERT_TRUE(read(15, c.hex)) << c.hex;
        EXPECT_EQ(network("HomeZone"), c.stored) << c.hex;
        EXPECT_EQ(g_ErrorLog.contains("Home Zone"), c.logged) << c.hex;
    }
    // The log is emptied at the start of each round, so this line can only come from the last one,
    // FFFF.
    EXPECT_TRUE(g_ErrorLog.contains(logLine("Home Zone", "65535", "0")));
}

// --- Items 16 and 17 -------------------------------------------------------------

TEST_F(AcquisitionItems, HuntChannelsBothWaysAtMostThirtyTwo)
{
    // 33 rows are one more than item 16 holds. The channels run from 30 to 990, within the valid
    // range, so nothing but the count is at its limit; the second row alone has type 1.
    std::vector<Row> rows;
    for (int i = 1; i <= 33; ++i)
        rows.push_back({{"Type", i == 2 ? "1" : "0"}, {"Channel", QString::number(i * 30)}});
    addRows(g_rsNormalHuntChannels, rows);
    // Two bytes a channel and 32 slots make 64 bytes, 128 digits. The type is the top bit of the
    // word: 8000 + 003C (60) = 803C.
    const QString bytes = written(16);
    EXPECT_EQ(bytes.size(), 128);
    EXPECT_EQ(bytes.left(8), "001E" "803C");      // channel 30; type 1 with channel 60
    EXPECT_EQ(bytes.right(4), "03C0");            // the 32nd: 960; the 33rd is left out
    EXPECT_EQ(written(17).mid(2, 2), "21");       // item 17 counts all 33
    EXPECT_TRUE(shownTexts().isEmpty());

    emptyTables();
    ASSERT_TRUE(read(16, bytes));
    const auto back = rowsOf(g_rsNormalHuntChannels, {"Type", "Channel"});
    ASSERT_EQ(back.size(), 32u);
    EXPECT_EQ(back[1], (QStringList{"1", "60"}));
    EXPECT_EQ(back[31], (QStringList{"0", "960"}));
}

TEST_F(AcquisitionItems, HuntChannelSlotsRead)
{
    // Type bit with channel 0: empty; 1024 (bits 0-6 = 4) is repaired to 1.
    ASSERT_TRUE(read(16, "8000" "0400" "8001" + zeros(58)));
    EXPECT_EQ(rowsOf(g_rsNormalHuntChannels, {"Type", "Channel"}),
              (std::vector<QStringList>{{"0", "1"}, {"1", "1"}}));
    EXPECT_EQ(logLines(), QStringList{logLine("Normal Hunt Channels", "1024", "1")});
}

TEST_F(AcquisitionItems, ControlChannelItemBothWays)
{
    addRows(g_rsTrunkedChannelBlocks, {{{"ChanStart", "5"}, {"ChanStop", "99"}},
                                       {{"ChanStart", "100"}, {"ChanStop", "700"}}});
    addRows(g_rsNormalHuntChannels, {{{"Type", "0"}, {"Channel", "7"}}, {{"Type", "0"}, {"Channel", "8"}}});
    struct Case {
        const char* category;
        const char* hunt;
        const char* bytes;
    };
    // Byte 0 is the category as a single bit (A 01, B 02, C 04, D 08), and an unknown category is
    // written as A. Byte 1 counts the hunt channels. The next two words are the lowest start and
    // the highest stop over the blocks, here 5 and 700 (02BC). The last byte is inverted: 00 for
    // comprehensive hunt on, FF for off.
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

    // Zeroed so that 5 and 700 below must come from the read. The range goes into these two arrays
    // under the current network's number, not into a table.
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
    // 0400 is 1024, one above the highest channel, and is brought down to 1023. The last byte 01
    // counts as off just as FF does.
    ASSERT_TRUE(read(17, "01" "00" "0001" "0400" "01"));
    EXPECT_EQ(network("ComprehensiveHunt"), "0");
    EXPECT_EQ(g_HighestTrunkedChannel[1], 1023);

    emptyTables();
    setNetwork({{"ControlCategory", "B"}, {"ComprehensiveHunt", "1"}});
    EXPECT_EQ(written(17), "02" "00" "00000000" "00"); // no block, no hunt channel
}

TEST_F(AcquisitionItems, TheChannelRangeReadIsTheOneTheChannelBlocksAreReadAgainst)
{
    // Item 17 of a second network reads into that network's range only.
    AddSystem("<NONE>");
    // The new network becomes the current one, and the read below files its range by that number:
    // 0064 and 00C8 are 100 and 200 and go to entry 2, while entry 1 keeps 1023.
    ASSERT_EQ(g_CurrentNetwork, 2);
    g_LowestTrunkedChannel[1] = 1;
    g_HighestTrunkedChannel[1] = 1023;
    ASSERT_TRUE(read(17, "01" "00" "0064" "00C8" "00"));
    EXPECT_EQ(g_LowestTrunkedChannel[2], 100);
    EXPECT_EQ(g_HighestTrunkedChannel[2], 200);
    EXPECT_EQ(g_HighestTrunkedChannel[1], 1023);
    // Sends the read to a network that was never added. The transform reports this by returning
    // false and showing a box that names the item; the number is put back to 2 afterwards.
    g_CurrentNetwork = 5;
    app::clsItem item = holding(17, "01" "00" "0064" "00C8" "00");
    EXPECT_FALSE(FindTransform(17)(item, false)); // no such network
    EXPECT_TRUE(shownTexts().last().endsWith("[Item17 Transformation Function]"));
    g_CurrentNetwork = 2;
}

// --- Items 18 to 24 --------------------------------------------------------------

TEST_F(AcquisitionItems, TimersAndReservedItems)
{
    setNetwork({{"TGITimer", "255"}, {"TGGTimer", "7"}});
    // The first two bytes are the timers (255 = FF, 7 = 07). The other three are written as zeros,
    // and the read below passes over the FF bytes in their place.
    EXPECT_EQ(written(18), "FF07000000");
    ASSERT_TRUE(read(18, "0A14FFFFFF"));
    EXPECT_EQ(network("TGITimer"), "10");
    EXPECT_EQ(network("TGGTimer"), "20");

    EXPECT_EQ(written(19), zeros(48));
    // These bytes are constants of the writer: they come out without any field having been set for
    // them in this case.
    EXPECT_EQ(written(22), "04010000");
    EXPECT_EQ(written(24), "000000");
    // Their bytes in an image are never taken.
    for (const int16_t n : {19, 20, 22, 24})
        EXPECT_TRUE(read(n, "FFFFFFFF")) << n;
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(AcquisitionItems, BirdieMapMarksTheChannelsOnTheReferenceRaster)
{
    // Band H5, reference 0.512 MHz: channel c of the block receives on
    // 400.9085 + (c - 1) x 0.0125 MHz; channel 1024 lies on 808 x 0.512.
    const Row block = {{"ChanStart", "1"}, {"ChanStop", "1024"}, {"RxFreq", "400.9085"}, {"Spacing", "12.5"}};
    addRows(g_rsTrunkedChannelBlocks, {block});
    // The map has one bit for each of 1024 channels, 128 bytes in all. The last channel is the
    // exact hit: 400.9085 + 1023 x 0.0125 = 413.696 = 808 x 0.512. Frequencies are given in MHz,
    // the spacing in kHz.
    const QString bytes = written(20);
    ASSERT_EQ(bytes.size(), 256);
    // Channel c sits in byte (c - 1) / 8 at bit (c - 1) % 8, counted from the low bit. Channel 1
    // is therefore bit 0 of byte 0, and channel 1024 is bit 7 of byte 127.
    auto marked = [&](int c) {
        const int byte = bytes.mid(2 * ((c - 1) / 8), 2).toInt(nullptr, 16);
        return ((byte >> ((c - 1) % 8)) & 1) == 1;
    };
    EXPECT_TRUE(marked(1024));                        // bit 7 of byte 127
    EXPECT_EQ(bytes.right(2).toInt(nullptr, 16) & 0x80, 0x80);
    EXPECT_TRUE(marked(1));                           // 400.9085: 31 ppm from 400.896
    EXPECT_FALSE(marked(1004));                       // 250 kHz from the raster
    EXPECT_FALSE(marked(2));                          // 400.921: 61 ppm

    // A second block over the same channels marks nothing twice.
    addRows(g_rsTrunkedChannelBlocks, {block});
    EXPECT_EQ(written(20), bytes);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// --- Items 27 to 29 --------------------------------------------------------------

TEST_F(AcquisitionItems, BackgroundSearchIsTheWholeByte)
{
    setNetwork({{"BackgroundSearch", "1"}});
    EXPECT_EQ(written(27), "0100");
    struct Case {
        const char* hex;
        const char* stored;
    };
    // The flag is the first byte as a whole, not one of its bits: 01 is on, while 02 and FF are
    // off. The second byte does not count, as 01FF shows, and it is written as 00.
    for (const Case& c : {Case{"01FF", "1"}, Case{"0200", "0"}, Case{"FF00", "0"}, Case{"0000", "0"}}) {
        ASSERT_TRUE(read(27, c.hex));
        EXPECT_EQ(network("BackgroundSearch"), c.stored) << c.hex;
    }
    EXPECT_EQ(written(27), "0000");
}

TEST_F(AcquisitionItems, TonesetRingPatternsAndAlerts)
{
    // The patterns are texts of binary digits, aligned at the low bit: 101 is 05, 11011000 is D8,
    // and an empty text is 00. They fill seven bytes in the order of this list.
    const Row patterns = {{"IndividualCallPattern", "101"}, {"PABXCallPattern", "11011000"},
                          {"PSTNCallPattern", "0"}, {"StatusCallPattern", "11111111"},
                          {"SDMCallPattern", "1"}, {"EmergencyCallPattern", "10000000"},
                          {"IncludeCallPattern", ""}};
    setNetwork(patterns);
    setNetwork({{"Toneset", "MPT 1343"}, {"MimicFOACSU", "0"}, {"EnableOutOfServiceIndicator", "0"},
                {"StatusAlertDuration", "0"}, {"SDMAlertDuration", "255"}, {"FOACSUAlertDuration", "30"},
                {"ServiceLossDuration", "200"}}); // written as it stands
    // One flag byte, seven patterns, three alert durations (0, 255 and 30 as 00, FF and 1E) and
    // the service loss duration, 200 as C8. The limits of that last field are applied on reading,
    // not on writing.
    EXPECT_EQ(written(28), "01" "05D800FF018000" "00FF1E" "C8");
    setNetwork({{"MimicFOACSU", "1"}, {"EnableOutOfServiceIndicator", "1"}});
    EXPECT_EQ(written(28).left(2), "07");
    setNetwork({{"Toneset", "Dolv"}});
    EXPECT_EQ(written(28).left(2), "06");
    setNetwork({{"Toneset", "mpt 1343"}}); // compared exactly
    EXPECT_EQ(written(28).left(2), "06");

    // Flag byte 05 has bits 0 and 2 set: the toneset and the out-of-service indicator, with the
    // mimic bit between them clear. Patterns come back with all eight digits, so 101 returns as
    // 00000101.
    ASSERT_TRUE(read(28, "05" "05D800FF018000" "00FF1E" "0A"));
    EXPECT_EQ(network("Toneset"), "MPT 1343");
    EXPECT_EQ(network("MimicFOACSU"), "0");
    EXPECT_EQ(network("EnableOutOfServiceIndicator"), "1");
    EXPECT_EQ(network("IndividualCallPattern"), "00000101");
    EXPECT_EQ(network("PABXCallPattern"), "11011000");
    EXPECT_EQ(network("PSTNCallPattern"), "00000000");
    EXPECT_EQ(network("StatusAlertDuration"), "0");
    EXPECT_EQ(network("SDMAlertDuration"), "255");
    EXPECT_EQ(network("ServiceLossDuration"), "10");
    EXPECT_FALSE(g_ErrorLogged);

    struct Case {
        const char* hex;
        const char* stored;
        bool logged;
    };
    // The limits lie at 10 and 180: 0A was kept above and B4 (180) is kept here, while 09 and B5
    // (181) are replaced by 30. The 0 is replaced as well, so it does not mean that the alert is
    // off.
    for (const Case& c : {Case{"09", "30", true}, Case{"B5", "30", true}, Case{"B4", "180", false},
                          Case{"00", "30", true}}) {
        g_ErrorLog.clear();
        ASSERT_TRUE(read(28, "00" + zeros(10) + c.hex));
        EXPECT_EQ(network("Toneset"), "Dolv");
        EXPECT_EQ(network("ServiceLossDuration"), c.stored) << c.hex;
        EXPECT_EQ(g_ErrorLog.contains("Service Loss Duration"), c.logged) << c.hex;
    }
    EXPECT_TRUE(g_ErrorLog.contains(logLine("Service Loss Duration", "0", "30")));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(AcquisitionItems, CallQueuingFirstPart)
{
    struct Case {
        const char* stored;
        const char* hex;
    };
    // Last alone has its own byte; any other text, the empty one included, is written as 14. The
    // read turns 14, 00 and 02 alike into Unresolved, so a text such as Full does not come back
    // from a write and a read.
    for (const Case& c : {Case{"Last", "01"}, Case{"Unanswered", "14"}, Case{"Full", "14"}, Case{"", "14"}}) {
        setNetwork({{"CallQueuing", c.stored}});
        EXPECT_EQ(written(29), c.hex) << c.stored;
    }
    for (const Case& c : {Case{"Last", "01"}, Case{"Unresolved", "14"}, Case{"Unresolved", "00"},
                          Case{"Unresolved", "02"}}) {
        ASSERT_TRUE(read(29, c.hex));
        EXPECT_EQ(network("CallQueuing"), c.stored) << c.hex;
    }
    EXPECT_FALSE(g_ErrorLogged);
}

TEST_F(AcquisitionItems, CallQueuingIsTrappedEvenInADebugRun)
{
    g_DebugMode = true;
    // The copy keeps the record set alive while the shared pointer is empty, which makes any
    // access to a network field fail. The checks are EXPECTs, so the case goes on after a failed
    // one and the record set and the debug flag are put back.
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

// --- Items 33 and 34 ---------------------------------------------------------------

TEST_F(AcquisitionItems, CallTimeLimits)
{
    setNetwork({{"DefCallTimeLimit", "0"}, {"DefEmergCallTimeLimit", "780"}});
    EXPECT_EQ(written(33), "0000030C");
    struct Case {
        int limit;
        bool valid;
    };
    // The rows fit three groups of valid limits: 0, then 10 to 254, then multiples of 60 from 300
    // to 780. So 330 is refused between two valid steps, 781 and 840 lie beyond the end, and 255
    // to 299 belong to no group.
    const Case cases[] = {{0, true},    {9, false},   {10, true},  {254, true},  {255, false}, {256, false},
                          {299, false}, {300, true},  {330, false}, {360, true}, {780, true},  {781, false},
                          {840, false}, {32768, false}, {65535, false}};
    for (const Case& c : cases) {
        g_ErrorLog.clear();
        const QString word = QStringLiteral("%1").arg(c.limit, 4, 16, QLatin1Char('0')).toUpper();
        // Both limits get the same word, and their different replacements, 60 and 780, show which
        // field was repaired. For 32768 and 65535 the log must give the number without a sign.
        ASSERT_TRUE(read(33, word + word)) << c.limit;
        const QString n = QString::number(c.limit);
        EXPECT_EQ(network("DefCallTimeLimit"), c.valid ? n : "60") << c.limit;
        EXPECT_EQ(network("DefEmergCallTimeLimit"), c.valid ? n : "780") << c.limit;
        if (!c.valid)
        {
            EXPECT_EQ(logLines(), (QStringList{logLine("Default Call Time Limit", qPrintable(n), "60"),
                                               logLine("Default Emergency Call Time Limit", qPrintable(n), "780")}));
        }
        else
            EXPECT_TRUE(g_ErrorLog.isEmpty()) << c.limit;
    }
    // A null text clears the field. The transform cannot write a limit without a value, so it
    // returns false and shows a box naming the item.
    setNetwork({{"DefEmergCallTimeLimit", QString()}});
    app::clsItem item = sized(33);
    EXPECT_FALSE(FindTransform(33)(item, true));
    EXPECT_TRUE(shownTexts().value(0).endsWith("[Item33 Transformation Function]"));
}

TEST_F(AcquisitionItems, NonApplicableChannelRanges)
{
    // The writer hands the item over as one record of 4 bytes.
    app::clsItem item = sized(34);
    ASSERT_EQ(item.ByteCount(), 4);
    // The transform itself enlarges the item from 4 to 40 bytes, ten ranges of two words, and
    // fills unused slots with FF. Without rows the whole item is FF, and the record size follows
    // the new length.
    ASSERT_TRUE(FindTransform(34)(item, true));
    EXPECT_EQ(item.strItem(), QString("FF").repeated(40));
    EXPECT_EQ(item.intItemRecordSize(), 40);

    std::vector<Row> rows;
    for (int i = 1; i <= 12; ++i)
        rows.push_back({{"From", QString::number(i * 10)}, {"To", QString::number(i * 10 + 5)}});
    addRows(g_rsNonApplicableChannels, {rows[0], rows[1], rows[2]});
    // The ranges are 10 to 15, 20 to 25 and 30 to 35. They take 12 bytes, which leaves 28 bytes of
    // FF.
    EXPECT_EQ(written(34), "000A000F" "00140019" "001E0023" + QString("FF").repeated(28));
    emptyTables();
    addRows(g_rsNonApplicableChannels, rows);
    const QString ten = written(34);
    EXPECT_EQ(ten.size(), 80);
    EXPECT_EQ(ten.right(8), "0064" "0069"); // the tenth; the eleventh and twelfth are left out

    emptyTables();
    ASSERT_TRUE(read(34, ten));
    const auto back = rowsOf(g_rsNonApplicableChannels, {"From", "To"});
    ASSERT_EQ(back.size(), 10u);
    EXPECT_EQ(back[9], (QStringList{"100", "105"}));
    EXPECT_FALSE(g_ErrorLogged);

    // An empty slot whatever its last channel; first channel 0 and last
    // channel 65535 repaired; a range that runs backwards after its repairs
    // ends at its first channel.
    emptyTables();
    // Slot 3 is repaired twice: its last channel 65535 first becomes 2, and since 2 lies below the
    // first channel 5 it then becomes 5, so the log has two lines for it. Slot 4 runs from 1023 to
    // 1 and ends at 1023. Slot 5 is all zeros and becomes 1 to 2, because 0 is not the mark of an
    // empty slot here; FFFF as the first channel is.
    ASSERT_TRUE(read(34, "FFFF0005" "00000005" "0005FFFF" "03FF0001" "00000000" + QString("FF").repeated(20)));
    EXPECT_EQ(rowsOf(g_rsNonApplicableChannels, {"From", "To"}),
              (std::vector<QStringList>{{"1", "5"}, {"5", "5"}, {"1023", "1023"}, {"1", "2"}}));
    EXPECT_EQ(logLines(), (QStringList{logLine("Non Applicable Channel Start", "0", "1"),
                                       logLine("Non Applicable Channel Stop", "65535", "2"),
                                       logLine("Non Applicable Channel Stop", "2", "5"),
                                       logLine("Non Applicable Channel Stop", "1", "1023"),
                                       logLine("Non Applicable Channel Start", "0", "1"),
                                       logLine("Non Applicable Channel Stop", "0", "2")}));
}

// --- Item 35 ---------------------------------------------------------------------

TEST_F(AcquisitionItems, KeypadLockBits)
{
    const Row off = {{"KLDPTT", "0"}, {"KLDExternalPTT", "0"}, {"KLDFunctionKeys", "0"},
                     {"KLDExternalFunction", "0"}, {"KLDModeKeys", "0"}, {"KLDNumber", "0"}};
    setNetwork(off);
    setNetwork({{"KLDPTT", "1"}, {"KLDNumber", "-1"}}); // any true value
    // The value -1 counts as set just like 1. The two flags give bits 0 and 5, 01 + 20 = 21.
    EXPECT_EQ(written(35), "21");
    setNetwork(off);
    ASSERT_TRUE(read(35, "FF"));
    for (const auto& [field, value] : off)
        EXPECT_EQ(network(field), "1") << field;
    // C2 sets bits 7, 6 and 1. Bit 1 is the external PTT; the top two bits belong to no field, so
    // the byte written back below is 02.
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

// --- The network through a data file ----------------------------------------------

TEST_F(AcquisitionItems, AConfiguredNetworkReadsBackToItselfThroughADataFile)
{
    // Each value lies inside its reader's limits, so that no repair changes it: zone 300 needs the
    // field length 9, and the call limits 360 and 120 are valid steps. The patterns have all eight
    // digits because a read always gives eight.
    const Row configured = {
        {"ZoneFieldLength", "9"}, {"HomeZone", "300"}, {"ControlCategory", "C"}, {"ComprehensiveHunt", "0"},
        {"TGITimer", "12"}, {"TGGTimer", "34"}, {"BackgroundSearch", "1"}, {"CallQueuing", "Last"},
        {"KLDPTT", "1"}, {"KLDExternalPTT", "0"}, {"KLDFunctionKeys", "1"}, {"KLDExternalFunction", "0"},
        {"KLDModeKeys", "0"}, {"KLDNumber", "1"}, {"Toneset", "MPT 1343"}, {"MimicFOACSU", "1"},
        {"EnableOutOfServiceIndicator", "0"}, {"IndividualCallPattern", "10101010"}, {"PABXCallPattern", "00000001"},
        {"StatusAlertDuration", "3"}, {"SDMAlertDuration", "4"}, {"FOACSUAlertDuration", "5"},
        {"ServiceLossDuration", "45"}, {"DefCallTimeLimit", "360"}, {"DefEmergCallTimeLimit", "120"},
    };
    setNetwork(configured);
    addRows(g_rsAcqAuth, {{{"Type", "Zone"}, {"Code", "300"}}, {{"Type", "Area"}, {"Code", "7"}}});
    addRows(g_rsNormalHuntChannels, {{{"Type", "1"}, {"Channel", "17"}}, {{"Type", "0"}, {"Channel", "1023"}}});
    addRows(g_rsNDDPref, {{{"Value", "200"}, {"Priority", "3"}, {"FieldLen", "8"}}});
    addRows(g_rsNonApplicableChannels, {{{"From", "20"}, {"To", "30"}}, {{"From", "600"}, {"To", "601"}}});
    addRows(g_rsTrunkedChannelBlocks,
            {{{"ChanStart", "10"}, {"ChanStop", "500"}, {"Spacing", "12.5"}, {"RxFreq", "400.0125"},
              {"TxFreq", "410.0125"}, {"TxDev", "3"}, {"PowerLevel", "3"}, {"CTCSSRx", "NONE"}, {"CTCSSTx", "NONE"}},
             {{"ChanStart", "501"}, {"ChanStop", "900"}, {"Spacing", "12.5"}, {"RxFreq", "420"},
              {"TxFreq", "430"}, {"TxDev", "2"}, {"PowerLevel", "1"}, {"CTCSSRx", "NONE"}, {"CTCSSTx", "NONE"}}});
    const QString dir = kvtest::FreshDir("acquisitionroundtrip");
    ASSERT_TRUE(SaveAllNetworks(dir + "/first.v47t"));

    emptyTables();
    // Many of the fields are set to something else and the tables emptied, so that agreement after
    // the load shows that the data came from the file.
    setNetwork({{"HomeZone", "0"}, {"ControlCategory", "A"}, {"ComprehensiveHunt", "1"}, {"TGITimer", "0"},
                {"BackgroundSearch", "0"}, {"CallQueuing", "Full"}, {"KLDPTT", "0"}, {"KLDNumber", "0"},
                {"Toneset", "Dolv"}, {"PABXCallPattern", "0"}, {"ServiceLossDuration", "30"},
                {"DefCallTimeLimit", "0"}});
    ASSERT_TRUE(MapFileToData(dir + "/first.v47t")) << shownTexts().join('\n').toStdString();
    for (const auto& [field, value] : configured)
        EXPECT_EQ(network(field), value) << field;
    EXPECT_EQ(rowsOf(g_rsAcqAuth, {"Type", "Code"}), (std::vector<QStringList>{{"Zone", "300"}, {"Area", "7"}}));
    EXPECT_EQ(rowsOf(g_rsNormalHuntChannels, {"Type", "Channel"}),
              (std::vector<QStringList>{{"1", "17"}, {"0", "1023"}}));
    EXPECT_EQ(rowsOf(g_rsNDDPref, {"Value", "Priority", "FieldLen"}), (std::vector<QStringList>{{"200", "3", "8"}}));
    EXPECT_EQ(rowsOf(g_rsNonApplicableChannels, {"From", "To"}),
              (std::vector<QStringList>{{"20", "30"}, {"600", "601"}}));
    EXPECT_EQ(rowsOf(g_rsTrunkedChannelBlocks, {"ChanStart", "ChanStop"}),
              (std::vector<QStringList>{{"10", "500"}, {"501", "900"}}));
    // The range spans both blocks, from the lowest start 10 to the highest stop 900.
    EXPECT_EQ(g_LowestTrunkedChannel[1], 10);
    EXPECT_EQ(g_HighestTrunkedChannel[1], 900);
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();

    // Saving the loaded data again must give the same bytes, which also covers items that none of
    // the comparisons above look at.
    ASSERT_TRUE(SaveAllNetworks(dir + "/second.v47t"));
    EXPECT_EQ(kvtest::ReadFile(dir + "/second.v47t"), kvtest::ReadFile(dir + "/first.v47t"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// --- Item 56 ---------------------------------------------------------------------

class RadioMessagesItem : public AcquisitionItems {
protected:
    // Message rows whose English text names the row ("M1", ...); the
    // trailing and leading marks and other texts as given.
    static void messageRows(int count, const std::vector<Row>& special = {})
    {
        g_DB->Execute(QStringLiteral("DELETE FROM UserDefinedRadioMessages;"));
        plat::dao::Recordset& rs = *g_rsUserDefinedRadioMessages;
        // The delete went past the open record set, so it is queried again before rows are added
        // to it.
        rs.Requery();
        for (int n = 1; n <= count; ++n) {
            rs.AddNew();
            rs.SetField(QStringLiteral("MessageID"), n);
            for (const char* column : {"RMEnglish", "RMFrench", "RMGerman", "RMSpanish", "RMItalian", "RMPortuguese"})
                rs.SetField(QString::fromLatin1(column), QStringLiteral("M%1").arg(n));
            // The entry at index n - 1 belongs to message n and is applied after the default
            // texts, so it overrides just the columns it names. Rows beyond the list keep M and
            // their number in all six languages.
            if (static_cast<size_t>(n) <= special.size())
                for (const auto& [field, value] : special[static_cast<size_t>(n - 1)])
                    rs.SetField(QString::fromLatin1(field), value.isNull() ? QVariant() : QVariant(value));
            rs.Update();
        }
        rs.Requery();
    }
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
        // The byte FE ends each message. Latin-1 decoding keeps one character a byte, so the split
        // is exact and an empty message survives as an empty string.
        QStringList out = QString::fromLatin1(bytes).split(QChar(0xFE));
        out.removeLast(); // after the last terminator
        return out;
    }
    static QString build()
    {
        // The transform leaves the length of what it built in this global. Starting from 0 keeps
        // an earlier build out of the comparison.
        g_DynamicBytes = 0;
        return written(56);
    }
};

TEST_F(RadioMessagesItem, TheListOfTheRecordFormatPicksTheRows)
{
    messageRows(80);
    language("English");
    struct Case {
        const char* version;
        int count;
        const char* last;
    };
    // Messages 9, 10, 12 and 17 are left out in each format, and the format sets the last one: 72
    // - 4 = 68, 74 - 4 = 70 and 78 - 4 = 74 messages. The table has 80 rows, so the end comes from
    // the format and not from the data.
    for (const Case& c : {Case{"0200", 68, "M72"}, Case{"0202", 70, "M74"}, Case{"0205", 74, "M78"}}) {
        g_FileFormatVersion = QString::fromLatin1(c.version);
        const QString hex = build();
        const QStringList messages = messagesOf(hex);
        ASSERT_EQ(messages.size(), c.count) << c.version;
        EXPECT_EQ(messages.mid(0, 10), (QStringList{"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M11", "M13"}));
        EXPECT_FALSE(messages.contains("M17"));
        EXPECT_EQ(messages.last(), c.last);
        EXPECT_EQ(g_DynamicBytes, hex.size() / 2) << c.version;
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(RadioMessagesItem, MarksEmptyTextsAndTheLanguageColumn)
{
    // The marks work as switches: any text in the leading column gives a space and any text in the
    // trailing column a colon, so x and y do not appear in the item. Row 2 has an empty mark and
    // an empty English text, which leaves its terminator alone.
    messageRows(78, {{{"RMEnglish", "CH"}, {"RMLeadingChar", "x"}, {"RMTrailingChar", "y"}, {"RMFrench", "CX"}},
                     {{"RMEnglish", ""}, {"RMFrench", "F2"}, {"RMTrailingChar", ""}}});
    language("English");
    const QString hex = build();
    EXPECT_TRUE(hex.startsWith("2043483A" "FE" "FE" "4D33FE")) << hex.toStdString(); // " CH:", "", "M3"
    language("French");
    EXPECT_TRUE(build().startsWith("2043583A" "FE" "4632FE"));

    // Every message empty: one terminator each.
    messageRows(78);
    g_DB->Execute(QStringLiteral("UPDATE UserDefinedRadioMessages SET RMEnglish = '';"));
    g_rsUserDefinedRadioMessages->Requery();
    language("English");
    g_FileFormatVersion = "0200";
    EXPECT_EQ(build(), QString("FE").repeated(68));
    EXPECT_EQ(g_DynamicBytes, 68);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(RadioMessagesItem, FaultsOfTheMessageTable)
{
    language("Klingon");
    g_FileFormatVersion = "0200";
    messageRows(78);
    const QString hex = build();
    // The unknown language is reported once for each of the 68 messages of format 0200, and each
    // message then falls back to its English text. Index 8 is the ninth message in the list, M11.
    EXPECT_EQ(shownTexts().count("No such language type, [Item 50]"), 68);
    EXPECT_EQ(messagesOf(hex).value(8), "M11"); // the English texts
    sink().Reset();

    language("English");
    // Format 0200 runs up to message 72, so a table that ends at 70 makes the transform fail as a
    // whole rather than leave messages out.
    messageRows(70); // message 72 has no row
    app::clsItem item = sized(56);
    EXPECT_FALSE(FindTransform(56)(item, true));
    EXPECT_TRUE(shownTexts().value(0).endsWith("[Item50 Transformation Function]"));
    sink().Reset();

    // Texts that do not fit: each byte past 593 is refused and left out.
    messageRows(78);
    g_DB->Execute(QStringLiteral("UPDATE UserDefinedRadioMessages SET RMEnglish = 'ABCDEFGHIJ';"));
    g_rsUserDefinedRadioMessages->Requery();
    // Ten letters and a terminator make 11 bytes, and 68 messages make 748. The item takes 593,
    // which is 53 whole messages and the ten letters of the next one; the other 155 bytes are
    // refused with a box each.
    EXPECT_EQ(build().size(), 2 * 593);
    EXPECT_EQ(shownTexts().count("No Data extracted from Stream. [Item.SetBtye]"), 68 * 11 - 593);
    EXPECT_EQ(g_DynamicBytes, 593);
}

TEST_F(RadioMessagesItem, ItemIsNeverRead)
{
    // The read returns true, so loading a file would not stop at this item; the box is the only
    // sign. The boxes of this transform call it Item 50, although its number is 56.
    ASSERT_TRUE(read(56, "4D31FE"));
    EXPECT_EQ(shownTexts(), QStringList{"Item 50 Radio Messages is being read. It should not be."});
}

TEST_F(RadioMessagesItem, TheShippedMessagesFitInEveryLanguage)
{
    // Uses the message table as the fresh database copy brings it, without messageRows. An item
    // cut short at 593 bytes would also show boxes for the refused bytes, so the empty box list at
    // the end confirms that each text fitted.
    for (const char* name : {"English", "French", "German", "Spanish", "Italian", "Portuguese"}) {
        language(name);
        for (const char* version : {"0200", "0202", "0205"}) {
            g_FileFormatVersion = QString::fromLatin1(version);
            const QString hex = build();
            EXPECT_LE(hex.size(), 2 * 593) << name;
            EXPECT_TRUE(hex.endsWith("FE")) << name;
        }
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(RadioMessagesItem, TheStoredLanguageIsComparedInTheInterfaceLanguage)
{
    messageRows(78, {{{"RMGerman", "DE"}}});
    raluntest::ShippedDictionary().SetLanguage(5); // German
    // The stored name is matched against the language names as the dictionary translates them, so
    // Deutsch now selects the German column, and DE is 4445.
    language("Deutsch");
    EXPECT_TRUE(build().startsWith("4445FE"));
    EXPECT_TRUE(shownTexts().isEmpty());
    language("German"); // the English name is no language now
    build();
    // One box for each of the 74 messages of format 0205, which the fixture's reset sets.
    EXPECT_EQ(shownTexts().size(), 74);
    // The dictionary is handed out by reference and is not the case's own, so the language is set
    // back for whatever uses it next.
    raluntest::ShippedDictionary().SetLanguage(1);
}

// --- The field codec's flags and translated labels ----------------------------------

TEST_F(AcquisitionItems, CodecFlagsAndTranslatedLabels)
{
    using namespace app::codec;
    QMap<QString, QString> values;
    // The codec reaches its data through these two functions alone, so a plain map can take the
    // place of the database.
    const Store store{[&](const QString& key) { return values.value(key); },
                      [&](const QString& key, const QString& value) { values[key] = value; }};
    const FieldTable flag = {{.byte = 0, .bit = 3, .key = "f", .kind = Kind::Flag}};
    struct Case {
        const char* value;
        const char* hex;
    };
    // Bit 3 has the value 08. Any number other than 0 sets it, True is accepted in either case,
    // and blanks around the number are ignored.
    for (const Case& c : {Case{"1", "08"}, Case{"-1", "08"}, Case{"2", "08"}, Case{"True", "08"}, Case{"true", "08"},
                          Case{"0", "00"}, Case{"False", "00"}, Case{" 0 ", "00"}}) {
        values["f"] = c.value;
        // Item 35 serves here merely as an item of one byte; its own fields play no part.
        app::clsItem item = holding(35, "00");
        WalkFields(item, true, flag, store);
        EXPECT_EQ(item.strItem(), c.hex) << c.value;
    }
    // A text that is neither a number nor a truth word raises an error and is not taken as off.
    for (const char* bad : {"", "yes"}) {
        values["f"] = bad;
        app::clsItem item = holding(35, "00");
        EXPECT_THROW(WalkFields(item, true, flag, store), plat::VbError) << bad;
    }
    // F7 has every bit set except bit 3, so a 0 here shows that the neighbouring bits are masked
    // out.
    app::clsItem item = holding(35, "F7");
    WalkFields(item, false, flag, store);
    EXPECT_EQ(values["f"], "0");

    // The label of a repair, as it stands or in the interface language.
    auto refuse = [](const QString&, bool) { return false; };
    // Both fields read the same byte and their validator refuses everything, so each is repaired
    // and logged once. They differ in labelTranslated alone, which decides whether the log shows
    // English or Anglais.
    const FieldTable labels = {
        {.byte = 0, .bits = 8, .key = "a", .kind = Kind::Scaled, .validator = refuse, .label = "English",
         .replacement = "1"},
        {.byte = 0, .bits = 8, .key = "b", .kind = Kind::Scaled, .validator = refuse, .label = "English",
         .replacement = "1", .labelTranslated = true},
    };
    raluntest::ShippedDictionary().SetLanguage(3); // French
    app::clsItem bad = holding(35, "07");
    WalkFields(bad, false, labels, store);
    // Set back before the checks, so the language is already restored when they run.
    raluntest::ShippedDictionary().SetLanguage(1);
    EXPECT_EQ(logLines().size(), 2);
    EXPECT_TRUE(logLines().value(0).contains("English"));
    EXPECT_FALSE(logLines().value(0).contains("Anglais"));
    EXPECT_TRUE(logLines().value(1).contains("Anglais"));
    EXPECT_EQ(values["b"], "1");
}

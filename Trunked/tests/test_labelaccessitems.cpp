// The access, group-address, label and preset-call items: their bytes from
// the working database, the database values read from known bytes with
// their repairs, and the round trip through a saved data file.
#include "RalunTestSupport.h"

#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "transforms/AccessItems.h"
#include "transforms/GroupAddressItem.h"
#include "transforms/LabelItems.h"
#include "transforms/Transforms.h"
#include "validation/Numbering.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

using namespace ralun;
using app::clsItem;

namespace {

using Values = std::vector<std::pair<const char*, QVariant>>;

// Upper case matters here, because the expected item strings are compared character by character
// with the hex digits the transforms write.
QString hexOf(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

// One byte given as two hex digits, repeated count times, so repeated("0F", 3) is "0F0F0F" and
// stands for three bytes, not three characters.
QString repeated(const char* hexByte, int count) { return QString::fromLatin1(hexByte).repeated(count); }

// Fixture of the item tests. A test sets fields of the working database, builds an item to hex
// with build(), spoils the fields, reads the hex back with read() and looks at the fields or table
// rows again. The transforms work on global recordsets and flags, so SetUp has to bring those to a
// known state before the test body runs.
class LabelAccessItems : public raluntest::RalunTest {
protected:
    // The order matters: the start-up opens the working copy, emptyGrids() needs the database and
    // the current network it leaves behind, and the messages and the log are cleared last so that
    // a test sees just what its own transforms produce.
    void SetUp() override
    {
        RalunTest::SetUp();
        // These globals outlive a test. Factory mode changes what item 67 logs, and the radio
        // model decides how long a network name may be, so both are fixed before the start-up.
        g_FactoryMode = false;
        g_RadioModel = 19;
        freshWorkingCopy();
        InitialiseSystems();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no transform runs
        // against a database that did not come up. The texts shown so far are printed as the
        // reason.
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        emptyGrids();
        sink().Reset();
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        // The transforms add their size to this counter rather than setting it, so a test that
        // checks it after a second build sets it to zero again first.
        g_DynamicBytes = 0;
    }
    void TearDown() override
    {
        ResetRunServices(); // the start-up registered the networks for the runs
        RalunTest::TearDown();
    }

    // The current network's tables of these items emptied, as before an
    // image is read (the other tables keep the default data).
    void emptyGrids()
    {
        const std::pair<const char*, Recordset*> tables[] = {
            {"GroupGridTable", &g_rsGroupGrid}, {"SelectiveScan", &g_rsSelectiveScan},
            {"PresetCalls", &g_rsPresetCalls}, {"StatusLabelTable", &g_rsStatusLabel},
            {"FleetStructGridTable", &g_rsFleetStructGrid}};
        // The rows are deleted with plain SQL behind the recordset's back; the global recordset is
        // then set on its table again so that it does not go on with the rows it had before.
        for (const auto& [base, rs] : tables) {
            g_DB->Execute(QStringLiteral("DELETE FROM ") + GridTableName(g_CurrentNetwork, base));
            SetRSTable(g_CurrentNetwork, *rs, QString::fromLatin1(base), rs == &g_rsPresetCalls ? 1 : 2);
        }
    }

    // Changes the record the recordset stands on, so the caller must have placed it first:
    // SwitchToSystem() for the per-network data, Seek() for a grid row. Fields that are not named
    // keep their values.
    static void setRow(plat::dao::Recordset& rs, const Values& values)
    {
        rs.Edit();
        for (const auto& [field, value] : values)
            rs.SetField(QString::fromLatin1(field), value);
        rs.Update();
    }
    // Writes to the current network's record. A test with several networks has to switch to the
    // right one before the call.
    void network(const Values& values) { setRow(*g_rsNonGridData, values); }
    void common(const Values& values) { setRow(*g_rsCommonData, values); }
    QString networkField(const char* field) const { return g_rsNonGridData->Field(QString::fromLatin1(field)).toString(); }
    QString commonField(const char* field) const { return g_rsCommonData->Field(QString::fromLatin1(field)).toString(); }

    // Appends a row. Fields left out get whatever the table gives a new row, which is why a scan
    // list can be added with no values at all.
    static void addRow(plat::dao::Recordset& rs, const Values& values)
    {
        rs.AddNew();
        for (const auto& [field, value] : values)
            rs.SetField(QString::fromLatin1(field), value);
        rs.Update();
    }

    // The rows of one of the current network's tables, the fields joined by
    // "|", in table order.
    QStringList rows(const char* base, const QStringList& fields) const
    {
        // The rows come from a snapshot opened for this call, not from the global recordsets, so
        // the result shows what was really stored and does not move the position a transform may
        // depend on.
        QStringList out;
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                          .arg(fields.join(QLatin1Char(',')), GridTableName(g_CurrentNetwork, base)),
                                      plat::dao::Snapshot);
        while (!rs->Eof()) {
            QStringList row;
            // A null field turns into an empty string here, so null and "" look the same in the
            // expected rows.
            for (int i = 0; i < fields.size(); ++i)
                row << rs->Field(i).toString();
            out << row.join(QLatin1Char('|'));
            rs->MoveNext();
        }
        return out;
    }

    // The scan lists: the first positions of each row, "0" dropped from
    // the end.
    QStringList scanLists() const
    {
        QStringList fields;
        for (int p = 1; p <= 16; ++p)
            fields << QStringLiteral("Member%1").arg(p);
        QStringList out;
        // The loop variable is a copy, so it can be shortened freely. "2|1|0|0" becomes "2|1", and
        // "2|10" is left alone because it does not end in "|0". The first position has no bar
        // before it, so an empty list comes out as "0" and not as "".
        for (QString row : rows("SelectiveScan", fields)) {
            while (row.endsWith(QLatin1String("|0")))
                row.chop(2);
            out << row;
        }
        return out;
    }

    // Builds the item as the data-file writer does (prepared: with one
    // zeroed record).
    static QString build(bool (*transform)(clsItem&, bool), int16_t number, bool prepared)
    {
        // A fresh item for each build, so no bytes of an earlier one can slip into the result. The
        // number has to be set before a record is created.
        clsItem item;
        item.InitialiseItem(number);
        if (prepared)
            item.CreateItem();
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // function that returns a value. A test that wants the build to fail calls the transform
        // itself instead.
        EXPECT_TRUE(transform(item, true)) << number;
        return item.strItem();
    }
    // Puts the bytes into a new item and runs the transform in the reading direction (false). The
    // result is handed back unchecked, since some tests expect the read to fail.
    static bool read(bool (*transform)(clsItem&, bool), int16_t number, const QString& hex)
    {
        clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        return transform(item, false);
    }
    QString logged() const { return g_ErrorLog.trimmed(); }
};

// --- Bar frequency and bar access ---------------------------------------------

TEST_F(LabelAccessItems, BarFrequencyOnBothRastersAndBack)
{
    // The item holds two counts and a flag byte. 450.005 MHz is 72000.8 steps of 6.25 kHz, rounded
    // to 72001 = 0x11941, and exactly 90001 = 0x15F91 steps of 5 kHz. The low 16 bits give 1941
    // and 5F91. In the last byte, 0x4B, bits 0 and 1 are the seventeenth bits of the counts, 0x08
    // marks the 5 kHz count as the exact one and 0x40 is the lower access.
    struct Case {
        const char* mhz;
        const char* access;
        const char* hex;
        const char* accessRead;
    };
    const Case cases[] = {
        // Off the 6.25 kHz raster: the 5 kHz count is the exact one.
        {"450.005", "Lower", "19415F914B", "Lower"},
        {"450.00625", "None", "19415F9103", "None"},
        // 90002.5 steps of 5 kHz round to the even neighbour.
        {"450.0125", "None", "19425F9203", "None"},
        {"450.0125", "higher", "19425F9283", "Higher"},
        // No bar: the item stays zero whatever the access says.
        {"0", "Lower", "0000000000", "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mhz);
        common({{"BarFrequency", c.mhz}, {"BarAccess", c.access}});
        // The first two cases share both counts and the read tells them apart by the 0x08 flag
        // alone, so a change to that bit would turn 450.005 into 450.00625.
        EXPECT_EQ(build(TransformItem67, 67, true), c.hex);
        // The fields are spoiled between build and read. Without this the checks below would pass
        // even if the read wrote nothing.
        common({{"BarFrequency", "x"}, {"BarAccess", "x"}});
        ASSERT_TRUE(read(TransformItem67, 67, c.hex));
        EXPECT_EQ(commonField("BarFrequency"), c.mhz);
        EXPECT_EQ(commonField("BarAccess"), c.accessRead);
    }
    // Access code 3 is no access.
    ASSERT_TRUE(read(TransformItem67, 67, "19415F91CB"));
    EXPECT_EQ(commonField("BarAccess"), "None");
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// An item that already holds bytes when it is built is overwritten and shortened: twenty zero
// bytes go in and exactly five come out, so no old tail reaches the data file.
TEST_F(LabelAccessItems, BarItemIsCutToFiveBytes)
{
    common({{"BarFrequency", "450.005"}, {"BarAccess", "Lower"}});
    clsItem item;
    item.InitialiseItem(67);
    item.setStrItem(repeated("00", 20)); // the size of an earlier format
    ASSERT_TRUE(TransformItem67(item, true));
    EXPECT_EQ(item.strItem(), "19415F914B");
}

TEST_F(LabelAccessItems, BarFrequencyAboveTheBandsIsClearedAndLoggedInFactoryModeOnly)
{
    // The largest 6.25 kHz count: 1638.39375 MHz.
    for (const bool factory : {false, true}) {
        // The count FFFF gets its two top bits from 0x11, bit 0 for 65536 and bit 4 for 131072.
        // That makes 262143 steps of 6.25 kHz, or 1638.39375 MHz.
        SCOPED_TRACE(factory);
        g_FactoryMode = factory;
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        ASSERT_TRUE(read(TransformItem67, 67, "FFFF000011"));
        // The repair itself does not depend on the mode: the frequency is set to 0 in both runs,
        // and just the log line differs.
        EXPECT_EQ(commonField("BarFrequency"), "0");
        EXPECT_EQ(g_ErrorLogged, factory);
        if (factory) {
            EXPECT_EQ(logged(), "The Field: Bar Frequency has invalid data: 1638.39375 It was set to: 0");
        }
    }
}

// The bad text does not escape as an exception. The transform catches the failure, shows one
// message that names the item, and returns false, so the caller must look at the result.
TEST_F(LabelAccessItems, BarFrequencyThatIsNoNumberFailsTheBuild)
{
    common({{"BarFrequency", "abc"}});
    clsItem item;
    item.InitialiseItem(67);
    item.CreateItem();
    EXPECT_FALSE(TransformItem67(item, true));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("[Item67 Transformation Function]")) << shownTexts()[0].toStdString();
}

// --- Access to conventional channels ------------------------------------------

TEST_F(LabelAccessItems, ConventionalAccessMaskGrowsNetworkByNetwork)
{
    // Two networks are added without data, which makes three together with the one from the
    // start-up.
    AddSystem("<DONT MAP DATA>");
    AddSystem("<DONT MAP DATA>");
    ASSERT_EQ(g_NetworkCount, 3);
    const bool access[] = {true, false, true};
    for (int16_t n = 1; n <= 3; ++n) {
        // The access field belongs to the network, so the switch has to come before the write. The
        // pattern yes, no, yes leaves a gap in the mask that a plain counter would not reproduce.
        SwitchToSystem(n);
        network({{"AccessConvChannels", access[n - 1] ? 1 : 0}});
    }
    g_MultiNetwork = 1;
    g_DataSource = 2;
    QStringList built;
    // The mask is carried from one build to the next. Network n adds the bit of value 2^(n-1):
    // network 1 gives 01, network 2 has no access and leaves 01, network 3 adds 04 and gives 05.
    // The networks must therefore be built in rising order.
    for (int16_t n = 1; n <= 3; ++n) {
        SwitchToSystem(n);
        built << build(TransformItem68, 68, true);
    }
    EXPECT_EQ(built, (QStringList{"01", "01", "05"}));
    // A second build starts again at network 1.
    SwitchToSystem(1);
    // Network 1 drops what was carried over. If it did not, the 05 of the round before would still
    // show here.
    EXPECT_EQ(build(TransformItem68, 68, true), "01");

    for (int16_t n = 1; n <= 3; ++n) {
        SwitchToSystem(n);
        // The opposite of the expected value is stored first, so the read has to change the field
        // in each network. Network n looks at its own bit of 05, which is set for 1 and 3 and
        // clear for 2.
        network({{"AccessConvChannels", access[n - 1] ? 0 : 1}});
        ASSERT_TRUE(read(TransformItem68, 68, "05"));
        EXPECT_EQ(networkField("AccessConvChannels"), access[n - 1] ? "1" : "0") << n;
    }
}

TEST_F(LabelAccessItems, ConventionalAccessOfOneNetworkForARadioAndForAFile)
{
    struct Case {
        int source;
        int set;
        const char* hex;
    };
    // With data source 2 a lone network sets all four low bits, with source 1 just its own. The 0F
    // is what lets the test below read the file as network 2: that network looks at the bit of
    // value 2, which 01 would leave clear.
    const Case cases[] = {{2, 1, "0F"}, {1, 1, "01"}, {2, 0, "00"}, {1, 0, "00"}};
    for (const Case& c : cases) {
        g_DataSource = c.source;
        network({{"AccessConvChannels", c.set}});
        EXPECT_EQ(build(TransformItem68, 68, true), c.hex) << c.source << c.set;
        // The result must be the same with the mark set, because there is still just one network
        // and nothing to gather from others.
        g_MultiNetwork = 1; // as the writer of every network marks its save
        EXPECT_EQ(build(TransformItem68, 68, true), c.hex) << c.source << c.set;
        g_MultiNetwork = 0;
    }

    // So a file of one network keeps its access when it is read as network 2.
    network({{"AccessConvChannels", 1}});
    const QString path = kvtest::FreshDir("labelaccess") + "/one.v47t";
    ASSERT_TRUE(SaveAllNetworks(path));
    AddSystem(path);
    ASSERT_EQ(g_NetworkCount, 2);
    SwitchToSystem(2);
    EXPECT_EQ(networkField("AccessConvChannels"), "1");
}

// --- MPT dynamic regrouping ---------------------------------------------------

TEST_F(LabelAccessItems, DynamicRegroupingBothWays)
{
    // The codes are not consecutive. The value 2 between Standard and Dolv is covered by its own
    // check below.
    const std::pair<const char*, const char*> cases[] = {{"Disabled", "00"}, {"Standard", "01"}, {"Dolv", "03"}};
    for (const auto& [text, hex] : cases) {
        common({{"MPTDynRegroup", text}});
        EXPECT_EQ(build(TransformItem79, 79, false), hex) << text; // the transform adds its record
        common({{"MPTDynRegroup", "x"}});
        ASSERT_TRUE(read(TransformItem79, 79, hex));
        EXPECT_EQ(commonField("MPTDynRegroup"), text);
    }
    // 2 is not used: read as Disabled, without a log line.
    ASSERT_TRUE(read(TransformItem79, 79, "02"));
    EXPECT_EQ(commonField("MPTDynRegroup"), "Disabled");
    EXPECT_FALSE(g_ErrorLogged);
    // Another text is written as the number it holds.
    common({{"MPTDynRegroup", "7"}});
    EXPECT_EQ(build(TransformItem79, 79, false), "07");
}

// --- Preset labels ------------------------------------------------------------

TEST_F(LabelAccessItems, PresetLabelsStandInTheirPresetsPlaces)
{
    // With no presets the item is a hundred bare separators, one for each preset place, so its
    // size is never zero.
    EXPECT_EQ(build(TransformItem43, 43, true), repeated("0F", 100));
    EXPECT_EQ(g_DynamicBytes, 100);

    addRow(*g_rsPresetCalls, {{"PresetID", 3}, {"Label", "FIRE"}});
    g_DynamicBytes = 0;
    const QString hex = build(TransformItem43, 43, true);
    // The label stands before the separator of its own place: three separators for places 0 to 2,
    // then FIRE, then the 97 separators of places 3 to 99. That is 100 separators and 4
    // characters, the 104 bytes counted below.
    EXPECT_EQ(hex, repeated("0F", 3) + hexOf("FIRE") + repeated("0F", 97));
    EXPECT_EQ(g_DynamicBytes, 104);

    // A tilde is written as the separator.
    g_rsPresetCalls->SetIndex("PresetID");
    // setRow() edits the record the recordset stands on, so the row of preset 3 is looked up
    // first. The index has to be chosen before Seek() can use it.
    ASSERT_TRUE(g_rsPresetCalls->Seek("=", {3}));
    setRow(*g_rsPresetCalls, {{"Label", "AB~CD"}});
    // AB~CD gives 41 42 0F 43 44 0F. The tilde thus ends a field inside the label, and whoever
    // reads these bytes finds CD in the next preset's place.
    EXPECT_TRUE(build(TransformItem43, 43, true).startsWith(repeated("0F", 3) + "41420F43440F"));
}

TEST_F(LabelAccessItems, PresetLabelsReadIntoTheirRows)
{
    // Rows 0 to 6 exist beforehand because this read fills rows that are there and adds none. The
    // old labels show which rows were touched.
    for (int id = 0; id < 7; ++id)
        addRow(*g_rsPresetCalls, {{"PresetID", id}, {"Label", QStringLiteral("OLD%1").arg(id)}});
    // Field 1 is empty, field 5 holds lower case, field 6 has no row to
    // go to, and the bytes after the last separator belong to no field.
    const QString hex = hexOf("ALPHA") + "0F" + "0F" + hexOf("BRAVO") + "0F" + repeated("0F", 2) + hexOf("echo") +
                        "0F" + hexOf("SEVEN") + "0F" + hexOf("TAIL");
    g_rsPresetCalls->SetIndex("PresetID");
    g_rsPresetCalls->Seek("=", {6});
    // Takes away the row that SEVEN would go to. The read has to pass over that field without
    // failing and without adding the row again.
    g_rsPresetCalls->Delete();
    ASSERT_TRUE(read(TransformItem43, 43, hex));
    // An empty field leaves the old label in place, as rows 1, 3 and 4 show. Lower case is not
    // raised here: "echo" is replaced by PRESET5, the default made from the row's number, and
    // nothing is logged for it.
    EXPECT_EQ(rows("PresetCalls", {"PresetID", "Label"}),
              (QStringList{"0|ALPHA", "1|OLD1", "2|BRAVO", "3|OLD3", "4|OLD4", "5|PRESET5"}));
    EXPECT_FALSE(g_ErrorLogged);
}

// --- Status labels ------------------------------------------------------------

TEST_F(LabelAccessItems, StatusLabelsWithFillersForTheMissingNumbers)
{
    addRow(*g_rsStatusLabel, {{"StatusID", 2}, {"Label", "BUSY"}});
    const QString hex = build(TransformItem44, 44, false);
    // Status numbers start at 1, so BUSY as number 2 follows one separator. Thirty separators in
    // all for the numbers 1 to 30 and four characters make 34 bytes.
    EXPECT_EQ(hex, "0F" + hexOf("BUSY") + repeated("0F", 29));
    EXPECT_EQ(hex.size() / 2, 34);
    EXPECT_EQ(g_DynamicBytes, 34);

    addRow(*g_rsStatusLabel, {{"StatusID", 30}, {"Label", "LAST"}});
    // Number 30 is the last place. After BUSY come its own separator and the 27 of numbers 3 to
    // 29, then LAST with the separator that closes the item.
    EXPECT_EQ(build(TransformItem44, 44, false), "0F" + hexOf("BUSY") + repeated("0F", 28) + hexOf("LAST") + "0F");
}

TEST_F(LabelAccessItems, StatusLabelsReadAsUpperCaseWithTheirNumbers)
{
    // 0xC1 is read by its low seven bits, an A; a label outside the display
    // characters is repaired and logged.
    const QString hex = "0F" + hexOf("busy") + "0F" + "C1" + hexOf("B") + "0F" + hexOf("A~") + "0F" + repeated("0F", 27);
    ASSERT_TRUE(read(TransformItem44, 44, hex));
    // Unlike the presets, a row is added for each label found, and empty fields add none, so
    // number 1 has no row. Lower case is raised to upper case without a log line; just the tilde
    // makes a label invalid, and the whole label is then replaced.
    EXPECT_EQ(rows("StatusLabelTable", {"StatusID", "Label"}), (QStringList{"2|BUSY", "3|AB", "4|STATUS4"}));
    EXPECT_EQ(logged(), "The Field: Status Label has invalid data: A~ It was set to: STATUS4");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// An item may end before its thirty fields are complete. The read stops there without a message,
// and a last label without a separator is still stored: 0F 41 42 gives number 2 the label AB.
TEST_F(LabelAccessItems, StatusLabelsOfAShortItemStopAtItsEnd)
{
    const char* const items[] = {"", "0F0F", "0F4142"};
    for (const char* hex : items) {
        // Empties the table between the items, so the final check sees the rows of the last one
        // alone.
        emptyGrids();
        ASSERT_TRUE(read(TransformItem44, 44, hex)) << hex;
        EXPECT_TRUE(shownTexts().isEmpty()) << hex << shownTexts().join('\n').toStdString();
    }
    EXPECT_EQ(rows("StatusLabelTable", {"StatusID", "Label"}), QStringList{"2|AB"});
}

// --- Call strings -------------------------------------------------------------

TEST_F(LabelAccessItems, CallStringsPackedAsCodes)
{
    // Each digit takes four bits, * is written as A, and F ends a string. NONE, 123# and *9 become
    // F, 123F and A9F, packed as F1 23 FA 9F. NONE, an empty string and a lone # all come out as a
    // bare F, and a bare F is read as NONE, so the text in the table may change on the way back.
    struct Case {
        const char *first, *second, *emergency;
        const char* hex;
        const char *firstRead, *secondRead, *emergencyRead;
    };
    const Case cases[] = {
        {"NONE", "123#", "*9", "F123FA9F", "NONE", "123", "*9"},
        // Five codes: the last byte is filled with 0xF.
        {"12", "NONE", "NONE", "12FFFF", "12", "NONE", "NONE"},
        {"", "#", "0", "FF0F", "NONE", "NONE", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        network({{"FuncKeyPresetCall1", c.first}, {"FuncKeyPresetCall2", c.second}, {"EmergencyCallString", c.emergency}});
        g_DynamicBytes = 0;
        EXPECT_EQ(build(TransformItem45, 45, true), c.hex);
        // The counter is in bytes and includes the fill: 12, NONE, NONE is the five codes 1 2 F F
        // F, and with one more F it counts as three bytes.
        EXPECT_EQ(g_DynamicBytes, static_cast<int>(strlen(c.hex) / 2));
        network({{"FuncKeyPresetCall1", "x"}, {"FuncKeyPresetCall2", "x"}, {"EmergencyCallString", "x"}});
        ASSERT_TRUE(read(TransformItem45, 45, c.hex));
        EXPECT_EQ(networkField("FuncKeyPresetCall1"), c.firstRead);
        EXPECT_EQ(networkField("FuncKeyPresetCall2"), c.secondRead);
        EXPECT_EQ(networkField("EmergencyCallString"), c.emergencyRead);
    }
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(LabelAccessItems, CallStringWithAnInvalidCharacterSaysSoAndGoesOn)
{
    network({{"FuncKeyPresetCall1", "1A2"}, {"FuncKeyPresetCall2", "NONE"}, {"EmergencyCallString", "NONE"}});
    // The letter takes up its place as a 0, so 1A2 is written as 102 and not as 12. The message
    // does not stop the build, which still returns true.
    EXPECT_EQ(build(TransformItem45, 45, true), "102FFF");
    EXPECT_EQ(shownTexts(), QStringList{"Invalid Character"});
}

// The three strings are written with one update; a string the table
// refuses fails the read with its own failure, the one before it stored.
TEST_F(LabelAccessItems, CallStringsReadWithOneUpdate)
{
    g_DB->Execute("CREATE TABLE Updates (n INTEGER)");
    g_DB->Execute("INSERT INTO Updates VALUES (0)");
    // SQLite runs this trigger once for each changed row of a statement, so the counter shows how
    // many separate updates the read sent to the table.
    g_DB->Execute("CREATE TRIGGER counted AFTER UPDATE ON NonGridData BEGIN UPDATE Updates SET n = n + 1; END");
    const auto updates = [] { return g_DB->OpenRecordset("Updates", plat::dao::Snapshot)->Field(0).toInt(); };
    network({{"FuncKeyPresetCall1", "x"}, {"FuncKeyPresetCall2", "x"}, {"EmergencyCallString", "x"}});
    // Taken after the line above has reset the strings, because that write is counted too.
    const int before = updates();
    ASSERT_TRUE(read(TransformItem45, 45, "F123FA9F"));
    EXPECT_EQ(updates(), before + 1);
    EXPECT_EQ(networkField("FuncKeyPresetCall2"), "123");

    network({{"FuncKeyPresetCall1", "x"}, {"FuncKeyPresetCall2", "x"}, {"EmergencyCallString", "x"}});
    // Fires for an update that names the second string. ABORT undoes the whole statement it
    // happens in, so the first string can be in the table afterwards only if it was written by a
    // statement of its own.
    g_DB->Execute("CREATE TRIGGER refused BEFORE UPDATE OF FuncKeyPresetCall2 ON NonGridData "
                  "BEGIN SELECT RAISE(ABORT, 'second refused'); END");
    sink().Reset();
    EXPECT_FALSE(read(TransformItem45, 45, "12F3F4FF"));
    ASSERT_EQ(shownTexts().size(), 1);
    // The message has to carry the text of the trigger, which shows that the cause given by the
    // database reaches the user together with the name of the item.
    EXPECT_TRUE(shownTexts()[0].contains("second refused")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(shownTexts()[0].contains("[Item45 Transformation Function]"));
    // As the table holds them.
    auto stored = g_DB->OpenRecordset(QStringLiteral("SELECT FuncKeyPresetCall1, FuncKeyPresetCall2, "
                                                     "EmergencyCallString FROM NonGridData LIMIT 1 OFFSET %1")
                                          .arg(g_CurrentNetwork - 1),
                                      plat::dao::Snapshot);
    // The first string holds its new value 12, the refused one and the one after it still hold x:
    // the read goes in order and stops at the failure.
    EXPECT_EQ(stored->Field(0).toString(), "12");
    EXPECT_EQ(stored->Field(1).toString(), "x");
    EXPECT_EQ(stored->Field(2).toString(), "x");
    // The recordset is let go before the schema is changed, since an open read can make SQLite
    // refuse a DROP.
    stored.reset();
    g_DB->Execute("DROP TRIGGER refused");
    g_DB->Execute("DROP TRIGGER counted");
    g_DB->Execute("DROP TABLE Updates");
}

TEST_F(LabelAccessItems, CodeAfterTheThirdCallStringFailsTheReadEvenInADebugRun)
{
    // Run with debug mode off and on, as the failure has to be caught inside the transform in both
    // cases and end in one message and a false result.
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        sink().Reset();
        g_DebugMode = debug;
        // FFF closes the three strings at once. The fourth code is 5 and not F, so there is a
        // digit that belongs to no string.
        EXPECT_FALSE(read(TransformItem45, 45, "FFF5"));
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].contains("[Item45 Transformation Function]"));
    }
    g_DebugMode = false;
    // A fourth end code stops the read at the end of its byte.
    ASSERT_TRUE(read(TransformItem45, 45, "12F3F4FF55"));
    EXPECT_EQ(networkField("FuncKeyPresetCall1"), "12");
    EXPECT_EQ(networkField("FuncKeyPresetCall2"), "3");
    EXPECT_EQ(networkField("EmergencyCallString"), "4");
}

// --- Network name -------------------------------------------------------------

TEST_F(LabelAccessItems, NetworkNameOfTheEightCharacterModels)
{
    struct Case {
        int32_t model;
        const char* name;
        QString hex;
    };
    // Models 18 and 19 cut the name after eight characters, model 16 writes all ten. The cut goes
    // by length alone: the space in "DISPATCH 1" is character nine, while the spaces in "A B C"
    // stay. FE closes the name.
    const Case cases[] = {
        {19, "DISPATCH 1", hexOf("DISPATCH") + "FE"},
        {18, "DISPATCH 1", hexOf("DISPATCH") + "FE"},
        {16, "DISPATCH 1", hexOf("DISPATCH 1") + "FE"},
        {19, "A B C", hexOf("A B C") + "FE"},
        {19, "", "FE"},
    };
    for (const Case& c : cases) {
        g_RadioModel = c.model;
        network({{"NetworkName", c.name}});
        g_DynamicBytes = 0;
        EXPECT_EQ(build(TransformItem48, 48, false), c.hex) << c.model << c.name;
        // The terminator is not counted: DISPATCH and FE are nine bytes, and the counter shows
        // eight.
        EXPECT_EQ(g_DynamicBytes, c.hex.size() / 2 - 1);
    }
    // A null name is built like an empty one.
    network({{"NetworkName", QVariant()}});
    EXPECT_EQ(build(TransformItem48, 48, false), "FE");

    // Reading shortens the name the same way; the last byte is the
    // terminator whatever it holds.
    g_RadioModel = 19;
    ASSERT_TRUE(read(TransformItem48, 48, hexOf("DISPATCH 1") + "00"));
    EXPECT_EQ(networkField("NetworkName"), "DISPATCH");
    g_RadioModel = 16;
    ASSERT_TRUE(read(TransformItem48, 48, hexOf("DISPATCH 1") + "FE"));
    EXPECT_EQ(networkField("NetworkName"), "DISPATCH 1");
    ASSERT_TRUE(read(TransformItem48, 48, "FE"));
    EXPECT_EQ(networkField("NetworkName"), "");
    EXPECT_FALSE(g_ErrorLogged);
}

TEST_F(LabelAccessItems, NetworkNameOutsideTheDisplayCharactersIsRepaired)
{
    // A second network is used because the replacement name ends in the number of the current
    // network. With one network NETWORK1 could not be told from a fixed text.
    AddSystem("<DONT MAP DATA>");
    SwitchToSystem(2);
    ASSERT_TRUE(read(TransformItem48, 48, hexOf("north") + "FE"));
    EXPECT_EQ(networkField("NetworkName"), "NETWORK2");
    EXPECT_EQ(logged(), "The Field: Network Name has invalid data: north It was set to: NETWORK2");
}

// --- Group addresses ----------------------------------------------------------

class GroupAddresses : public LabelAccessItems {
protected:
    // Sets up an MPT 1343 fleet that the plain group tests can work out by hand. With
    // MaxNumberOfGroups at 0 the item is not padded, so its records are exactly the rows a test
    // adds.
    void SetUp() override
    {
        LabelAccessItems::SetUp();
        network({{"DiallingScheme", "MPT 1343"}, {"FleetNumberPrefix", 205}, {"FleetIndNumber", 2001},
                 {"FleetGrpNumber", 2036}, {"MaxGrpNumberInFleet", 999}, {"MaxNumberOfGroups", 0},
                 {"ANNNumberingModel", "Medium"}, {"EnablePriorityScan", 0}});
    }
    // The defaults describe a group given by its number within the fleet. A number of "0" with a
    // prefix and an ident describes an explicit address instead.
    void group(const char* number, const char* prog = "Permanent", const char* prefix = "0", const char* ident = "0")
    {
        addRow(*g_rsGroupGrid,
               {{"GroupNumber", number}, {"GroupPrefix", prefix}, {"GroupIdent", ident}, {"GroupUserProg", prog}});
    }
    void annGroup(const char* lead, const char* pre, const char* fleet, const char* number)
    {
        addRow(*g_rsGroupGrid, {{"GroupNumber", number}, {"GroupPrefix", "0"}, {"GroupIdent", "0"},
                                {"GroupANNLead", lead}, {"GroupANNPre", pre}, {"GroupANNFt", fleet},
                                {"GroupUserProg", "Permanent"}});
    }
    void fleetRow(int start, int stop, int fpp, int mep, int large, int medium, int small)
    {
        addRow(*g_rsFleetStructGrid, {{"StartPrefix", start}, {"StopPrefix", stop}, {"ANN_FPP", fpp},
                                      {"ANN_MEP", mep}, {"LMS_L", large}, {"LMS_M", medium}, {"LMS_S", small}});
    }
    // Four scan lists, each given by its first positions.
    void setScanLists(const std::vector<std::vector<int>>& lists)
    {
        // Scan lists refer to groups by their place in the group list, counted from 1, and 0 marks
        // an empty position. An empty inner list still adds its row, since the item needs four of
        // them.
        for (const std::vector<int>& list : lists) {
            Values values;
            static const char* const names[] = {"Member1", "Member2", "Member3", "Member4", "Member5", "Member6"};
            for (size_t p = 0; p < list.size(); ++p)
                values.emplace_back(names[p], list[p]);
            addRow(*g_rsSelectiveScan, values);
        }
    }
    // No record is prepared, because the transform adds one for each group; an empty list with no
    // maximum would otherwise leave a stray record.
    QString buildGroups() { return build(TransformItem49, 49, false); }
    // Reads the item into an empty group list and no scan lists; the
    // fleet structure stays.
    void readGroups(const QString& hex)
    {
        // The fleet structure is spared because the CPSX and ANN reads need it to turn an ident
        // back into a number.
        for (const char* base : {"GroupGridTable", "SelectiveScan"})
            g_DB->Execute(QStringLiteral("DELETE FROM ") + GridTableName(g_CurrentNetwork, base));
        // The rows were deleted with SQL, so both recordsets have to be run again before the
        // transform uses them.
        g_rsGroupGrid->Requery();
        g_rsSelectiveScan->Requery();
        ASSERT_TRUE(read(TransformItem49, 49, hex)) << shownTexts().join('\n').toStdString();
    }
    QStringList groups() const { return rows("GroupGridTable", {"GroupNumber", "GroupPrefix", "GroupIdent", "GroupUserProg"}); }
};

TEST_F(GroupAddresses, FleetGroupNumbersBothWays)
{
    // The fleet's groups start at ident 2 x (2036 - 2000) = 72 of prefix 5.
    group("90");
    group("91", "Scan");
    group("905", "User Selectable");
    group("0", "User Selectable + Scan");
    const QString hex = buildGroups();
    // A record is prefix, ident in two bytes, flags and scan byte. Fleet prefix 205 is written as
    // 5. Group 90 is the first of the fleet, ident 72 = 0x48, and 905 is five further, 0x4D. In
    // the flags 4 marks a group, 1 is User Selectable, 8 is Scan and 64 goes with the permanent
    // one here.
    EXPECT_EQ(hex, "0500484400"
                   "0500490C00"
                   "05004D0500"
                   "0500000D00");
    readGroups(hex);
    EXPECT_EQ(groups(), (QStringList{"900|0|0|Permanent", "901|0|0|Scan", "905|0|0|User Selectable",
                                     "0|0|0|User Selectable + Scan"}));
    // The item holds idents, not group numbers, so the same bytes read as 900, 901, 905 or as 90,
    // 91, 95, depending on the fleet's largest group number.
    network({{"MaxGrpNumberInFleet", 99}});
    readGroups(hex);
    EXPECT_EQ(groups(), (QStringList{"90|0|0|Permanent", "91|0|0|Scan", "95|0|0|User Selectable",
                                     "0|0|0|User Selectable + Scan"}));
    // An ident outside the fleet's group numbers is an explicit address.
    readGroups("0500C84400" "0500474400");
    EXPECT_EQ(groups(), (QStringList{"0|5|200|Permanent", "0|5|71|Permanent"}));
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(GroupAddresses, ExplicitAddressesAndUserProgramming)
{
    network({{"MaxGrpNumberInFleet", 99}});
    group("0", "Permanent", "7", "300");
    group("0", "Dynamic");
    group("91", "Dynamic");
    group("", "Dynamic"); // an empty number counts as given
    group("90", "unknown");
    const QString hex = buildGroups();
    // Prefix 7 with ident 300 = 0x012C gets the flag 2 as a foreign address. Dynamic is 128 + 4,
    // and 64 is added when a number is given: "0" yields 84, while the empty text yields C4. An
    // unknown programming text leaves the bare 4, which is read back as Permanent.
    EXPECT_EQ(hex, "07012C4600"
                   "0500008400"
                   "050049C400"
                   "050000C400"
                   "0500480400");
    readGroups(hex);
    EXPECT_EQ(groups(), (QStringList{"0|7|300|Permanent", "0|0|0|Dynamic", "91|0|0|Dynamic", "0|0|0|Dynamic",
                                     "90|0|0|Permanent"}));
    // 1 is tested before 128; a record without 4 is no group but keeps its
    // number.
    readGroups("0500488500" "0000000100" "0500490400");
    EXPECT_EQ(groups(), (QStringList{"90|0|0|User Selectable", "91|0|0|Permanent"}));
}

TEST_F(GroupAddresses, PaddingUpToTheNetworksMaximum)
{
    network({{"MaxNumberOfGroups", 3}});
    // The padding record differs by scheme: under MPT 1343 it has the value 1 in its flags, under
    // CPSX it is all zero. Neither has the 4 of a real group, so a read adds no row for it.
    EXPECT_EQ(buildGroups(), repeated("0000000100", 3));
    EXPECT_EQ(g_DynamicBytes, 15);
    network({{"DiallingScheme", "CPSX"}});
    EXPECT_EQ(buildGroups(), repeated("0000000000", 3));

    // A longer list is written whole; the count still follows the maximum.
    network({{"DiallingScheme", "MPT 1343"}, {"MaxNumberOfGroups", 1}});
    group("90");
    group("91");
    g_DynamicBytes = 0;
    EXPECT_EQ(buildGroups(), "0500484400" "0500494400");
    // Two records of five bytes are written, but the counter says five, the size of the one group
    // the maximum allows.
    EXPECT_EQ(g_DynamicBytes, 5);

    // An item without bytes is a valid read and leaves no group and no scan list.
    readGroups("");
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_TRUE(scanLists().isEmpty());
}

TEST_F(GroupAddresses, SelectiveScanMembershipBothWays)
{
    group("90");
    group("91");
    group("92");
    setScanLists({{2, 1}, {0, 3}, {3}, {}});
    network({{"EnablePriorityScan", 1}});
    const QString withPriority = buildGroups();
    // The low half of the scan byte has one bit for each list the group is in, the high half one
    // for each list where it stands first. Group 3 is second in list 2 (02) and first in list 3
    // (04 + 40), which gives 46. Group 2 heads list 1 and has 11.
    EXPECT_EQ(withPriority, "0500484401" "0500494411" "05004A4446");
    network({{"EnablePriorityScan", 0}});
    // With priority scan off the high half stays empty, so the place of a group within its list is
    // lost.
    EXPECT_EQ(buildGroups(), "0500484401" "0500494401" "05004A4406");

    network({{"EnablePriorityScan", 1}});
    readGroups(withPriority);
    // With priority scan on, the first position is kept for the priority member. Group 1 therefore
    // goes to the second place of list 1 although it is read first, and list 2 keeps a 0 in front
    // of group 3.
    EXPECT_EQ(scanLists(), (QStringList{"2|1", "0|3", "3", "0"}));
    // Without priority scan a member takes the first free position, but a
    // priority bit still puts it first; a priority bit alone is ignored.
    network({{"EnablePriorityScan", 0}});
    readGroups("0500484401" "0500494411" "05004A4446" "05004B4480");
    // Group 1 takes the first place of list 1, then group 2 with its priority bit writes itself
    // over it, so group 1 drops out of the list. Group 4 has the bit 80 without 08 and enters no
    // list.
    EXPECT_EQ(scanLists(), (QStringList{"2", "3", "3", "0"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(GroupAddresses, FullScanListTakesNoFurtherMember)
{
    QString hex;
    // Seventeen records with the idents 0x48 to 0x58, each a member of list 1, which has sixteen
    // positions.
    for (int k = 1; k <= 17; ++k)
        hex += QStringLiteral("0500%1").arg(0x47 + k, 2, 16, QLatin1Char('0')).toUpper() + "4401";
    readGroups(hex);
    QStringList sixteen;
    for (int k = 1; k <= 16; ++k)
        sixteen << QString::number(k);
    EXPECT_EQ(scanLists().value(0), sixteen.join('|'));
    // The seventeenth group loses just its place in the scan list; its row in the group table is
    // added like the others.
    EXPECT_EQ(groups().size(), 17);
}

TEST_F(GroupAddresses, TooFewScanListsFail)
{
    group("90");
    // Two lists where the item needs four. The build has to fail rather than treat the missing
    // ones as empty.
    setScanLists({{1}, {1}});
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        g_DebugMode = debug; // the item traps its failures in a debug run too
        sink().Reset();
        clsItem item;
        item.InitialiseItem(49);
        EXPECT_FALSE(TransformItem49(item, true));
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts()[0].contains("[Item49 Transformation Function]"));
    }
    g_DebugMode = false;
}

// The item's idents run to 65535: one of 32768 or more is built and read
// back as the address it is (the numbering takes the item's whole range);
// one beyond 16 bits is refused by the byte it does not fit.
TEST_F(GroupAddresses, IdentsOfTheWholeSixteenBitsGoBothWays)
{
    const struct {
        const char* ident;
        // 40000 is 0x9C40. Held in a signed 16-bit number it would turn negative, which is the
        // case these idents are chosen for.
        const char* bytes;
    } cases[] = {{"32768", "01800046"}, {"40000", "019C4046"}, {"65535", "01FFFF46"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ident);
        emptyGrids();
        group("0", "Permanent", "1", c.ident);
        sink().Reset();
        clsItem item;
        item.InitialiseItem(49);
        ASSERT_TRUE(TransformItem49(item, true));
        // Compares the first four bytes, prefix, ident and flags, and leaves the scan byte aside.
        EXPECT_EQ(item.strItem().left(8), c.bytes);
        emptyGrids();
        ASSERT_TRUE(read(TransformItem49, 49, item.strItem()));
        EXPECT_EQ(groups().value(0), QStringLiteral("0|1|%1|Permanent").arg(c.ident));
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    }
    emptyGrids();
    // One more than the two ident bytes can hold. What is checked is that exactly one message is
    // shown.
    group("0", "Permanent", "1", "65536");
    sink().Reset();
    clsItem item;
    item.InitialiseItem(49);
    TransformItem49(item, true);
    EXPECT_EQ(shownTexts().size(), 1);
}

TEST_F(GroupAddresses, CpsxNumbersThroughTheFleetStructure)
{
    fleetRow(0, 127, 0, 0, 10, 10, 10);
    // Own prefix 230 and fleet 24. The four numbers that follow give a unit in the own fleet, a
    // unit in fleet 26, a unit with its own prefix 231, and unit 000 of fleet 24.
    network({{"DiallingScheme", "CPSX"}, {"FleetNumberPrefix", 230}, {"FleetIndNumber", 24}});
    group("950");
    group("26950");
    group("23124950");
    group("24000");
    const QString hex = buildGroups();
    auto ident = [](int16_t prefix, int16_t fleet, int16_t unit) {
        return ConvertLMSNumber(*g_rsFleetStructGrid, prefix, fleet, unit);
    };
    const int16_t idents[] = {ident(230, 24, 950), ident(230, 26, 950), ident(231, 24, 950)};
    // Guards the comparison below: if the conversion gave 0 here and in the transform alike, the
    // two would agree without proving anything.
    for (const int16_t i : idents)
        ASSERT_GT(i, 0);
    auto record = [](int prefix, int16_t id, int flags) {
        return QStringLiteral("%1%2%3%4").arg(prefix, 2, 16, QLatin1Char('0')).arg(id / 256, 2, 16, QLatin1Char('0'))
            .arg(id % 256, 2, 16, QLatin1Char('0')).arg(flags, 2, 16, QLatin1Char('0')).toUpper() + "00";
    };
    // The prefix is written less 200, so 230 is 30. The flags grow with the length of the number:
    // 4 for the short one, 22 = 16 + 4 + 2 with a fleet, 54 = 32 + 22 with a prefix as well, each
    // plus 64. Unit 000 is written with ident 0.
    EXPECT_EQ(hex, record(30, idents[0], 4 + 64) + record(30, idents[1], 22 + 64) + record(31, idents[2], 54 + 64) +
                       record(30, 0, 22 + 64));
    // Thirty hex digits are the first three records. The fourth has ident 0, from which 24000
    // could not be found again.
    readGroups(hex.left(30));
    EXPECT_EQ(groups(), (QStringList{"950|0|0|Permanent", "26950|0|0|Permanent", "23124950|0|0|Permanent"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(GroupAddresses, AnnNumbersThroughTheFleetStructure)
{
    fleetRow(0, 127, 0, 1, 0, 0, 0);
    network({{"DiallingScheme", "Nokia ANN"}, {"ANNNumberingModel", "Medium"}});
    annGroup("8", "5", "95", "90"); // a mini fleet's group: ident 7674
    annGroup("8", "5", "", "90");
    annGroup("8", "5", "95", "190");
    const QString hex = buildGroups();
    // Ident 7674 is 0x1DFA. The row without a fleet and the one with number 190 have no address,
    // yet each keeps its record with prefix and ident 0, so the groups after them do not change
    // their places in the scan lists.
    EXPECT_EQ(hex, "051DFA4400" "0000004400" "0000004400");
    readGroups(hex);
    EXPECT_EQ(rows("GroupGridTable", {"GroupNumber", "GroupPrefix", "GroupIdent", "GroupANNLead", "GroupANNPre",
                                      "GroupANNFt"}),
              (QStringList{"90|0|0|8|5|95", "0|0|0|||", "0|0|0|||"}));

    // The Small model has no ANN prefix: the row is given prefix 0.
    emptyGrids();
    // Needed again because emptyGrids() has also cleared the fleet structure, without which no
    // ident can be worked out.
    fleetRow(0, 127, 0, 1, 0, 0, 0);
    network({{"ANNNumberingModel", "Small"}});
    annGroup("7", "", "30", "90");
    EXPECT_EQ(buildGroups(), "0009A84400"); // 30 x 80 + 2 + 70
    // The build writes to the working database here: the empty prefix of the row is stored as 0,
    // not just treated as 0.
    EXPECT_EQ(rows("GroupGridTable", {"GroupANNPre"}), QStringList{"0"});
}

// --- Through a data file ------------------------------------------------------

TEST_F(LabelAccessItems, SavedFileReadsBackIntoTheSameValues)
{
    g_FactoryMode = true; // item 67 is written in factory mode only
    common({{"BarFrequency", "450.005"}, {"BarAccess", "Higher"}, {"MPTDynRegroup", "Dolv"}});
    // The values differ from those stored before the load further down, and NORTH fits the eight
    // characters that model 19 allows, so the name is not cut on the way.
    network({{"NetworkName", "NORTH"}, {"AccessConvChannels", 1}, {"FuncKeyPresetCall1", "12"},
             {"FuncKeyPresetCall2", "NONE"}, {"EmergencyCallString", "999"}});
    addRow(*g_rsStatusLabel, {{"StatusID", 4}, {"Label", "ON SCENE"}});
    const QString path = kvtest::FreshDir("labelaccess") + "/one.v47t";
    ASSERT_TRUE(SaveAllNetworks(path)) << shownTexts().join('\n').toStdString();
    // The first file is kept in memory, since the second save at the end goes to the same path and
    // overwrites it.
    const QByteArray saved = kvtest::ReadFile(path);

    // Other values are stored before the load, so the checks after it pass only if the fields
    // really come from the file.
    common({{"BarFrequency", "0"}, {"BarAccess", "None"}, {"MPTDynRegroup", "Disabled"}});
    network({{"NetworkName", "X"}, {"AccessConvChannels", 0}, {"FuncKeyPresetCall1", "NONE"},
             {"EmergencyCallString", "NONE"}});
    // What a file load does first: every table of the network emptied.
    DeleteDatabaseTables(false, false, false, g_CurrentNetwork);
    g_FormValid = true;
    PointGRSTsAtNewTables(g_CurrentNetwork);
    g_FormValid = false;
    ASSERT_TRUE(MapFileToData(path)) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(commonField("BarFrequency"), "450.005");
    EXPECT_EQ(commonField("BarAccess"), "Higher");
    EXPECT_EQ(commonField("MPTDynRegroup"), "Dolv");
    EXPECT_EQ(networkField("NetworkName"), "NORTH");
    EXPECT_EQ(networkField("AccessConvChannels"), "1");
    EXPECT_EQ(networkField("FuncKeyPresetCall1"), "12");
    EXPECT_EQ(networkField("FuncKeyPresetCall2"), "NONE");
    EXPECT_EQ(networkField("EmergencyCallString"), "999");
    EXPECT_EQ(rows("StatusLabelTable", {"StatusID", "Label"}), QStringList{"4|ON SCENE"});
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();

    // And the file built again holds the same bytes.
    ASSERT_TRUE(SaveAllNetworks(path));
    const QStringList again = QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n");
    const QStringList first = QString::fromLatin1(saved).split("\r\n");
    // The files are compared line by line so that a failure names the line. The loop runs to the
    // longer one, and value() gives an empty string past the end, so a missing line shows as a
    // difference instead of an access out of range.
    for (qsizetype i = 0; i < std::max(again.size(), first.size()); ++i)
        EXPECT_EQ(again.value(i), first.value(i)) << i;
}

} // namespace

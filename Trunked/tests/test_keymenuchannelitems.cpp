// The items of the keys and the radio menu, the feature and call option
// flags and the conventional channels: their bytes from the database, the
// database from their bytes, and what reading repairs.
#include "RalunTestSupport.h"

#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "func/RadioMenu.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "transforms/KeyMenuChannelItems.h"
#include "transforms/Transforms.h"

#include <utility>
#include <vector>

using namespace ralun;

namespace {

using Values = std::vector<std::pair<const char*, QString>>;

class KeyMenuChannelItems : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        freshWorkingCopy();
        InitialiseSystems();
        ASSERT_FALSE(g_ShuttingDown) << shownTexts().join('\n').toStdString();
        g_RadioModel = 19;
        g_FileFormatVersion = QStringLiteral("0205");
        g_ErrorLog.clear();
        g_ErrorLogged = false;
        sink().Reset();
    }
    void TearDown() override
    {
        ResetRunServices();
        RalunTest::TearDown();
    }

    static void setNetwork(const Values& values)
    {
        plat::dao::Recordset& rs = *g_rsNonGridData;
        rs.Edit();
        for (const auto& [field, value] : values)
            rs.SetField(field, value);
        rs.Update();
    }
    static void setCommon(const Values& values)
    {
        plat::dao::Recordset& rs = *g_rsCommonData;
        rs.MoveFirst();
        rs.Edit();
        for (const auto& [field, value] : values)
            rs.SetField(field, value);
        rs.Update();
    }
    static QString network(const char* field) { return g_rsNonGridData->Field(field).toString(); }
    static QString common(const char* field)
    {
        g_rsCommonData->MoveFirst();
        return g_rsCommonData->Field(field).toString();
    }

    // The item built from the database (fixed items start as one zero record).
    static QString build(int16_t number, bool zeroRecord = true, bool* result = nullptr)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        if (zeroRecord)
            item.CreateItem();
        const bool ok = FindTransform(number)(item, true);
        if (result)
            *result = ok;
        else
            EXPECT_TRUE(ok) << number;
        return item.strItem();
    }
    static bool read(int16_t number, const QString& hex)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        item.setStrItem(hex);
        return FindTransform(number)(item, false);
    }
    QStringList logLines() const
    {
        QStringList lines = g_ErrorLog.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return lines;
    }
};

QString hexOf(std::initializer_list<int> bytes)
{
    QString hex;
    for (const int b : bytes)
        hex += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

// --- Item 30 ----------------------------------------------------------------

class FeatureFlags : public KeyMenuChannelItems {};

TEST_F(FeatureFlags, AnAllZeroItemReadsTheOpenDefaults)
{
    setNetwork({{"AbbreviatedDiallingLimit", "0"}, {"CallQueuing", "Last"}});
    ASSERT_TRUE(read(30, QString(20, QLatin1Char('0'))));
    const Values expected = {
        {"PseudoAirInterface", "0"},   {"SoftError", "1"},          {"FOACSU", "1"},
        {"PABXCalls", "1"},            {"InterfleetCalls", "1"},    {"TechnicianCalls", "1"},
        {"InterfleetGroupCalls", "1"}, {"DoNotDisturb", "1"},       {"DivertOwnCalls", "1"},
        {"DivertThirdPartyCalls", "1"}, {"StatusCalls", "1"},       {"ALLICalls", "1"},
        {"NetworkOpServiceCalls", "1"}, {"PSTNCalls", "1"},         {"AbbreviatedDialling", "0"},
        {"PreEmphasis", "Other"},      {"CallQueuing", "Full"},     {"MultipleRegistration", "Enabled"},
        {"HuntTypeOnExpNENR", "Disabled"}, {"LoneWorkerCallType", "Prime Emergency Number"},
        {"ChannelDisplayGroup", "0"},  {"ReverseToneBurstPhaseShift", "180"}, {"TxInhibitOnBusy", "None"},
        {"UponError", "Indicate Error"}, {"TalkerID", "0"},         {"DefaultMicrophone", "Top"},
        {"WorkerDetection", "Key Press"}, {"MAP27", "0"},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(network(field), value) << field;
    EXPECT_EQ(common("DisplayEncryptionCode"), "0");
    EXPECT_EQ(common("MenuWrap"), "Stop at end of list");
    EXPECT_FALSE(g_ErrorLogged);

    // With a limit the bit counts.
    setNetwork({{"AbbreviatedDiallingLimit", "5"}});
    ASSERT_TRUE(read(30, QString(20, QLatin1Char('0'))));
    EXPECT_EQ(network("AbbreviatedDialling"), "1");
    // Writing back the defaults gives the all-zero item but the microphone bit.
    EXPECT_EQ(build(30), "00000000000000000001");
}

TEST_F(FeatureFlags, EveryFieldHasItsBit)
{
    // Each value is the opposite of the default; a bit set where it is.
    struct Case {
        const char* field;
        const char* value;
        int byte, mask;
    };
    const Case cases[] = {
        {"PseudoAirInterface", "1", 0, 0x01},  {"SoftError", "0", 0, 0x02},
        {"JoinBusyGroup", "1", 1, 0x01},       {"CallTimerCountUp", "1", 1, 0x04},
        {"NokiaTsChannelSupport", "1", 1, 0x08}, {"IgnoreTSCCallTimeLimit", "1", 1, 0x10},
        {"FOACSU", "0", 1, 0x20},              {"PreEmphasis", "French", 1, 0x40},
        {"PABXCalls", "0", 2, 0x01},           {"InterfleetCalls", "0", 2, 0x02},
        {"TechnicianCalls", "0", 2, 0x04},     {"InterfleetGroupCalls", "0", 2, 0x08},
        {"DoNotDisturb", "0", 2, 0x10},        {"DivertOwnCalls", "0", 2, 0x20},
        {"DivertThirdPartyCalls", "0", 2, 0x40}, {"StatusCalls", "0", 2, 0x80},
        {"ALLICalls", "0", 3, 0x01},           {"NetworkOpServiceCalls", "0", 3, 0x02},
        {"AbbreviatedDialling", "0", 3, 0x04}, {"PSTNCalls", "0", 3, 0x08},
        {"CallQueuing", "Unanswered", 3, 0x10}, {"MultipleRegistration", "Disabled", 3, 0x20},
        {"CallbackFacility", "1", 4, 0x04},    {"ManualDTMFDialling", "1", 4, 0x08},
        {"HuntTypeOnExpNENR", "Normal", 4, 0x10}, {"PTTShiftKey", "1", 4, 0x80},
        {"SiteSelect", "1", 5, 0x01},          {"ChannelDisplay", "1", 5, 0x02},
        {"DynamicGroupInsert", "1", 5, 0x04},  {"StunRevive", "1", 5, 0x08},
        {"SilentSOSCalls", "1", 5, 0x10},      {"LoneWorkerCallType", "SOS Call", 5, 0x20},
        {"ReverseToneBurstPhaseShift", "120", 6, 0x01}, {"TxInhibitOnBusy", "Busy", 6, 0x04},
        {"UponError", "Reset", 8, 0x01},       {"DisplayID", "1", 8, 0x04},
        {"MenuInitiatesCall", "1", 8, 0x08},   {"ReRegisterPowerUp", "1", 8, 0x10},
        {"EnablePriorityScan", "1", 8, 0x20},  {"TalkerID", "1", 8, 0x40},
        {"AudioNoiseReduction", "1", 9, 0x02}, {"EnabledOnPowerOn", "1", 9, 0x04},
        {"CallbackCancel", "1", 9, 0x10},      {"DeleteSDMCallInTheQueue", "1", 9, 0x20},
        {"MAP27", "1", 9, 0x40},
    };
    setNetwork({{"EmergencyCallString", "112"}, {"AbbreviatedDiallingLimit", "3"}});
    read(30, QString(20, QLatin1Char('0')));
    const QString zero = build(30);
    for (const Case& c : cases) {
        const QString before = network(c.field);
        setNetwork({{c.field, c.value}});
        const QString hex = build(30);
        std::vector<int> expected(10, 0);
        expected[9] = 0x01;
        expected[static_cast<size_t>(c.byte)] |= c.mask;
        for (int b = 0; b < 10; ++b)
            EXPECT_EQ(hex.mid(2 * b, 2).toInt(nullptr, 16), expected[static_cast<size_t>(b)]) << c.field << " byte " << b;
        setNetwork({{c.field, before}});
        EXPECT_EQ(build(30), zero);
    }
    // The radio-wide bits.
    setCommon({{"DisplayEncryptionCode", "1"}, {"MenuWrap", "Wrap"}});
    EXPECT_EQ(build(30), "00000000008000040001");

    // Everything set at once reads back to the same values.
    for (const Case& c : cases)
        setNetwork({{c.field, c.value}});
    const QString all = build(30);
    EXPECT_EQ(all, "037DFF3F9CBF05047D77");
    ASSERT_TRUE(read(30, QString(20, QLatin1Char('0'))));
    setNetwork({{"CallQueuing", "Unresolved"}}); // what item 29 stores for 20
    setCommon({{"DisplayEncryptionCode", "0"}, {"MenuWrap", "Stop at end of list"}});
    ASSERT_TRUE(read(30, all));
    for (const Case& c : cases)
        EXPECT_EQ(network(c.field), c.value) << c.field;
    EXPECT_EQ(common("DisplayEncryptionCode"), "1");
    EXPECT_EQ(common("MenuWrap"), "Wrap");
    EXPECT_EQ(build(30), all);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(FeatureFlags, ConditionsOfWritingAndReading)
{
    // No emergency call string: no SOS bits, whatever the fields hold.
    setNetwork({{"EmergencyCallString", ""}, {"SilentSOSCalls", "1"}, {"LoneWorkerCallType", "SOS Call"}});
    EXPECT_EQ(build(30).mid(10, 2), "00");
    setNetwork({{"EmergencyCallString", "999"}});
    EXPECT_EQ(build(30).mid(10, 2), "30");

    // Texts compared without regard to case, codes that read otherwise.
    auto byteOf = [](const QString& hex, int b) { return hex.mid(2 * b, 2); };
    setNetwork({{"TxInhibitOnBusy", "busy"}, {"HuntTypeOnExpNENR", "PREFERENTIAL"}});
    QString hex = build(30);
    EXPECT_EQ(byteOf(hex, 4), "20");
    EXPECT_EQ(byteOf(hex, 6), "04");
    setNetwork({{"TxInhibitOnBusy", ""}, {"HuntTypeOnExpNENR", ""}});
    hex = build(30);
    EXPECT_EQ(byteOf(hex, 4), "20"); // an empty hunt type is any other text
    EXPECT_EQ(byteOf(hex, 6), "00");
    ASSERT_TRUE(read(30, "00000000300002000000"));
    EXPECT_EQ(network("HuntTypeOnExpNENR"), "Preferential");
    EXPECT_EQ(network("TxInhibitOnBusy"), "None");
    EXPECT_EQ(byteOf(build(30), 4), "20");

    // The worker detection is never written; it reads what the radio has.
    setNetwork({{"WorkerDetection", "Motion Sensor"}});
    EXPECT_EQ(build(30).mid(18, 2), "01");
    ASSERT_TRUE(read(30, "00000000000000000009"));
    EXPECT_EQ(network("WorkerDetection"), "Motion Sensor");

    // Dependent flags.
    ASSERT_TRUE(read(30, "01000000004000000000"));
    EXPECT_EQ(network("MAP27"), "1"); // the pseudo air interface implies it
    EXPECT_EQ(network("ChannelDisplayGroup"), "0"); // no channel display
    ASSERT_TRUE(read(30, "00000000004200000000"));
    EXPECT_EQ(network("ChannelDisplayGroup"), "1");
    EXPECT_EQ(network("MAP27"), "0");

    // Call queuing with what item 29 stored.
    for (const auto& [before, bit, after] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"Unresolved", "10", "Unanswered"}, {"Last", "10", "Last"}, {"Last", "00", "Full"}}) {
        setNetwork({{"CallQueuing", before}});
        ASSERT_TRUE(read(30, QStringLiteral("000000") + bit + "000000000000"));
        EXPECT_EQ(network("CallQueuing"), after) << before;
    }
}

TEST_F(FeatureFlags, VersionsAndNetworks)
{
    setNetwork({{"AbbreviatedDiallingLimit", "5"}});
    ASSERT_TRUE(read(30, QString(20, QLatin1Char('0'))));
    setNetwork({{"TalkerID", "1"}, {"ReverseToneBurstPhaseShift", "120"}});
    setCommon({{"DisplayEncryptionCode", "1"}, {"MenuWrap", "Wrap"}});
    g_FileFormatVersion = "0202";
    EXPECT_EQ(build(30), "00000000000001040001");
    ASSERT_TRUE(read(30, "0000000000FF01FFFFFF"));
    EXPECT_EQ(common("DisplayEncryptionCode"), "1"); // left as it was
    EXPECT_EQ(network("TalkerID"), "0");
    EXPECT_EQ(network("ReverseToneBurstPhaseShift"), "120");
    g_FileFormatVersion = "0200";
    ASSERT_TRUE(read(30, "00000000000001000000"));
    EXPECT_EQ(network("ReverseToneBurstPhaseShift"), "180");

    // A later network sets the encryption code display but not the menu wrap.
    g_FileFormatVersion = "0205";
    AddSystem("<NONE>");
    SwitchToSystem(2);
    ASSERT_EQ(g_CurrentNetwork, 2);
    setCommon({{"DisplayEncryptionCode", "1"}, {"MenuWrap", "Wrap"}});
    ASSERT_TRUE(read(30, QString(20, QLatin1Char('0'))));
    EXPECT_EQ(common("DisplayEncryptionCode"), "0");
    EXPECT_EQ(common("MenuWrap"), "Wrap");
    // Every network's item carries the radio-wide menu wrap.
    EXPECT_EQ(build(30).mid(14, 2), "04");
}

TEST_F(FeatureFlags, FailureIsTrappedInADebugRunToo)
{
    g_DebugMode = true;
    g_FileFormatVersion = "02x5";
    app::clsItem item;
    item.setIntItemRecordSize(10);
    item.CreateItem();
    EXPECT_FALSE(TransformItem30(item, true));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item30 Transformation Function]")) << shownTexts()[0].toStdString();
}

// --- Item 57 and the menu offsets ---------------------------------------------

class RadioMenuItem : public KeyMenuChannelItems {
protected:
    void SetUp() override
    {
        KeyMenuChannelItems::SetUp();
        raluntest::ClearShippedMenu();
        // Menu 1: Alpha, a sub-menu opening menu 3, Beta; menu 2 is reached
        // by nothing; menu 3: Gamma, Delta and an unticked Epsilon. A row of
        // another model only, and a row for Alpha's function in that model.
        g_DB->Execute(
            "INSERT INTO RadioMenuTreeCurrent (Menu, MenuOrder, MFlag, SubMenuFunc, CurrentLabel, Checked, MaxLen, "
            "ModelList, EnglishDefault) VALUES "
            "(1, 1, 'F', 10, 'Alpha', 1, 8, '4735 4740', 'Alpha D'),"
            "(1, 2, 'M', 3, 'Setup', 1, 8, '4735 4740', 'Setup D'),"
            "(1, 3, 'F', 11, 'Beta', 1, 8, '4740', 'Beta D'),"
            "(1, 4, 'F', 16, 'Other', 1, 8, '4730', 'Other D'),"
            "(2, 1, 'F', 12, 'Lost', 1, 8, '4740', 'Lost D'),"
            "(3, 1, 'F', 13, 'Gamma', 1, 8, '4740', 'Gamma D'),"
            "(3, 2, 'F', 14, 'Delta Two', 1, 16, '4740', 'Delta D'),"
            "(3, 3, 'F', 15, 'Epsilon', 0, 8, '4740', 'Epsilon D'),"
            "(5, 1, 'F', 10, 'Alpha', 0, 8, '4730', 'Alpha D')");
        g_DB->Execute("INSERT INTO radiomenufunctions (code, Partial) VALUES (10, 0), (11, 1), (14, 0)");
        raluntest::OwnMenuIsTheFactoryMenu();
    }
    static QStringList offsets()
    {
        QStringList out;
        auto rs = g_DB->OpenRecordset("SELECT CurrentLabel, Offset, Checked FROM RadioMenuTreeCurrent ORDER BY Menu, "
                                      "MenuOrder",
                                      plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Field(0).toString() + "=" + rs->Field(1).toString() + (rs->Field(2).toInt() ? "" : "-");
        return out;
    }
    static QString text(const char* s) { return QString::fromLatin1(QByteArray(s).toHex().toUpper()); }
};

TEST_F(RadioMenuItem, OffsetsNumberTheTickedEntriesOfReachedMenus)
{
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Offset = 9");
    ComputeOffsets();
    EXPECT_EQ(offsets(), (QStringList{"Alpha=1", "Setup=2", "Beta=3", "Other=0", "Lost=0", "Gamma=4", "Delta Two=5",
                                      "Epsilon=0-", "Alpha=0-"}));
    // A menu tree that runs in a circle ends.
    g_DB->Execute("INSERT INTO RadioMenuTreeCurrent (Menu, MenuOrder, MFlag, SubMenuFunc, CurrentLabel, Checked, "
                  "ModelList) VALUES (3, 4, 'M', 1, 'Back', 1, '4740')");
    ComputeOffsets();
    EXPECT_EQ(offsets().mid(5, 3), (QStringList{"Gamma=4", "Delta Two=5", "Epsilon=0-"}));
    EXPECT_TRUE(shownTexts().isEmpty());
    // An empty menu table numbers nothing and says nothing.
    g_DB->Execute("DELETE FROM RadioMenuTreeCurrent");
    ComputeOffsets();
    EXPECT_TRUE(shownTexts().isEmpty());
    // Menu ids beyond the table the offsets are numbered in.
    g_DB->Execute("INSERT INTO RadioMenuTreeCurrent (Menu, MenuOrder, MFlag, SubMenuFunc, CurrentLabel, Checked, "
                  "ModelList, Offset) VALUES (30, 1, 'F', 1, 'Far', 1, '4740', 4)");
    ComputeOffsets();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item51 ComputeOffsets]"));
    EXPECT_EQ(offsets(), QStringList{"Far=0"});
}

TEST_F(RadioMenuItem, RecordsMenuByMenuAndBack)
{
    const QString built = build(57, false);
    const QString menu1 = "48" + text("Alpha   ") + "00" + "8A" + "08" + text("Setup   ") + "00" + "04" + "A8" +
                          text("Beta    ") + "00" + "8B";
    // Menu 3 opened by record 2: Gamma (first, no function row: partial),
    // Delta Two on two lines of a 16-character label (last).
    const QString menu3 = "68" + text("Gamma   ") + "02" + "8D" + "90" + text("Delta   Two     ") + "02" + "8E";
    EXPECT_EQ(built, menu1 + menu3);
    EXPECT_EQ(offsets().mid(0, 3), (QStringList{"Alpha=1", "Setup=2", "Beta=3"}));

    // Reading puts ticks, offsets and labels back; the function is ticked in
    // every menu and model that has it.
    ClearMenuTicks();
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Offset = 0, CurrentLabel = 'x'");
    ASSERT_TRUE(read(57, built));
    EXPECT_EQ(offsets(), (QStringList{"Alpha =1", "Setup =2", "Beta =3", "Other D=0-", "Lost D=0-", "Gamma =4",
                                      "Delta Two=5", "Epsilon D=0-", "Alpha =1"}));
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Checked = 0 WHERE Menu = 5");
    EXPECT_EQ(build(57, false), built);
    EXPECT_TRUE(shownTexts().isEmpty());
}

// A function a page ticks brings the sub-menu entries on its way from the
// top menu with it, so that the item holds it; a menu table that runs in a
// circle ends the walk.
TEST_F(RadioMenuItem, ATickedFunctionTicksTheSubMenusOnItsWay)
{
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET FunctionLabel = 'DELTA' WHERE CurrentLabel = 'Delta Two'");
    g_DB->Execute("INSERT INTO RadioMenuTreeCurrent (Menu, MenuOrder, MFlag, SubMenuFunc, CurrentLabel, Checked, MaxLen, "
                  "ModelList) VALUES (3, 4, 'M', 1, 'Back', 0, 8, '4740'), (3, 5, 'm', 2, 'Round', 0, 8, '4740'), "
                  "(2, 2, 'M', 3, 'Again', 0, 8, '4740')");
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Checked = 0");
    TickMenuFunction("DELTA");
    QStringList ticked;
    auto rs = g_DB->OpenRecordset("SELECT CurrentLabel FROM RadioMenuTreeCurrent WHERE Checked <> 0 ORDER BY Menu, "
                                  "MenuOrder",
                                  plat::dao::Snapshot);
    for (; !rs->Eof(); rs->MoveNext())
        ticked << rs->Field(0).toString();
    // Setup opens menu 3 from the top menu; Again opens it from menu 2,
    // which Round opens from menu 3 again; Back (to the top menu) leads to
    // no function.
    EXPECT_EQ(ticked, (QStringList{"Setup", "Again", "Delta Two", "Round"}));
    // Delta's record: its function 14 under the record that opens menu 3.
    EXPECT_TRUE(build(57, false).contains(text("Delta   Two     ") + "01" + "8E"));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(RadioMenuItem, EmptyMenuAndRecordsTheTableLacks)
{
    ClearMenuTicks();
    EXPECT_EQ(build(57, false), "000000");
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET CurrentLabel = 'x'");
    ASSERT_TRUE(read(57, "000000"));
    EXPECT_EQ(offsets()[0], "Alpha D=0-"); // only the labels go back to their defaults
    EXPECT_FALSE(g_ErrorLogged);

    // A function nobody has, a sub-menu whose first record is not in the
    // item, and a sub-menu record that names itself.
    const QString item = "04" + text("Zeta") + "00" + "E3"   // function 99
                         + "04" + text("Menu") + "00" + "09"  // opens the menu of record 9: none
                         + "04" + text("Loop") + "00" + "03"; // opens the menu of record 3: itself
    ASSERT_TRUE(read(57, item));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 4) << g_ErrorLog.toStdString();
    EXPECT_EQ(lines[0], "User Defined Menu function 99 is not known for menu item [Zeta ]. Check the User defined menu "
                        "for missing or unchecked items");
    EXPECT_EQ(lines[1], "Invalid data returned for User Defined Menu");
    EXPECT_EQ(lines[2], "In User Defined Menu, Level -1 is not known for menu item [Unknown] function 9. Check the "
                        "radio menu for missing items");
    EXPECT_EQ(lines[3], "In User Defined Menu, Level -1 is not known for menu item [Unknown] function 3. Check the "
                        "radio menu for missing items");
    ASSERT_EQ(shownTexts().size(), 1); // the record naming itself
    EXPECT_TRUE(shownTexts()[0].endsWith("[FindRadioMenuSubMenuFunc]"));

    // A record cut short ends the reading.
    g_ErrorLog.clear();
    ASSERT_TRUE(read(57, "04" + text("Zeta") + "00"));
    EXPECT_FALSE(g_ErrorLog.contains("Zeta"));
}

TEST_F(RadioMenuItem, RecordPositions)
{
    app::clsItem item;
    item.setStrItem("02" + text("ab") + "0080" + "01" + text("c") + "0081" + "00" + "0082");
    EXPECT_EQ(GetMenuRecordValue(item, 1), 0);
    EXPECT_EQ(GetMenuRecordValue(item, 2), 5);
    EXPECT_EQ(GetMenuRecordValue(item, 3), 9);
    EXPECT_EQ(GetMenuRecordValue(item, 4), 0);
    EXPECT_EQ(FindRadioMenuSubMenuFunc(item, 3), "");      // function 2 is in no menu
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET SubMenuFunc = 1 WHERE CurrentLabel = 'Gamma'");
    EXPECT_EQ(FindRadioMenuSubMenuFunc(item, 2), "3");     // function 1's menu
}

// --- Item 26 ----------------------------------------------------------------

class FunctionKeys : public RadioMenuItem {
protected:
    void SetUp() override
    {
        RadioMenuItem::SetUp();
        setNetwork({{"NetworkName", "NORTH"}, {"EmergencyCallString", "NONE"}, {"ShortMenuMode", "0"}});
        const Values keys = {{"FuncKey1Long", "Clear"},           {"FuncKey2Long", "Monitor"},
                             {"FuncKey1Short", "Keypad Lock"},    {"FuncKey2Short", "Night Use"},
                             {"ExternalFuncKey1Long", "Site Select"}, {"ExternalFuncKey2Long", "Lone Worker"},
                             {"ExternalFuncKey1Short", "DTMF Mode"}, {"ExternalFuncKey2Short", "Queue On/Off"},
                             {"TopKeyShort", "Low Power"},        {"TopKeyLong", "SOS Call"},
                             {"CancelSOSOverride", "Function Key 2 Long Press"}};
        setNetwork(keys);
    }
};

TEST_F(FunctionKeys, KeysAndTheOverrideByVersion)
{
    // 0205: fourteen bytes, the override in byte 10, no short menu in use.
    setNetwork({{"ShortMenu1", "Gamma"}});
    EXPECT_EQ(build(26), hexOf({1, 5, 9, 11, 16, 20, 18, 19, 3, 21, 4, 0, 0, 0}));
    // 0200: twelve bytes, byte 10 is 0 and the override is byte 11; the
    // codes of later versions are written as 0.
    g_FileFormatVersion = "0200";
    setNetwork({{"FuncKey1Long", "Short Menu Key"}, {"FuncKey2Long", "scrambler"}});
    EXPECT_EQ(build(26), hexOf({0, 0, 9, 11, 16, 20, 18, 19, 3, 21, 0, 4}));
    g_FileFormatVersion = "0202";
    setNetwork({{"FuncKey2Long", "Encryption"}});
    EXPECT_EQ(build(26).left(4), hexOf({22, 0}));
    g_FileFormatVersion = "0203";
    EXPECT_EQ(build(26).left(4), hexOf({22, 24}));
    // Texts outside the tables are 0.
    setNetwork({{"FuncKey1Long", "Nothing"}, {"CancelSOSOverride", "Sometimes"}});
    EXPECT_EQ(build(26).mid(0, 2) + build(26).mid(20, 2), "0000");
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(FunctionKeys, ShortMenuAsOffsetsOfTheRadioMenu)
{
    // The offsets are numbered afresh when the item is written.
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Offset = 0");
    setNetwork({{"ShortMenuMode", "1"}, {"ShortMenu1", "Gamma"}, {"ShortMenu2", "NONE"}, {"ShortMenu3", "Beta"}});
    EXPECT_EQ(build(26).mid(22), hexOf({0x84, 0x80, 0x83}));
    EXPECT_TRUE(shownTexts().isEmpty());
    // A label the ticked menu does not have.
    setNetwork({{"ShortMenu3", "Epsilon"}});
    EXPECT_EQ(build(26).mid(26), hexOf({0x80}));
    EXPECT_EQ(shownTexts(), QStringList{"Menu Short form [Epsilon] is not in the current menu."});
    sink().Reset();

    // Reading: an entry in use with an offset turns the short menu on.
    setNetwork({{"ShortMenuMode", "0"}});
    ASSERT_TRUE(read(26, hexOf({1, 5, 9, 11, 16, 20, 18, 19, 3, 21, 3, 0x80, 0x00, 0x85})));
    EXPECT_EQ(network("CancelSOSOverride"), "Disabled"); // 3 is no long-press code
    EXPECT_EQ(network("ShortMenuMode"), "1");
    EXPECT_EQ(network("ShortMenu1"), "NONE");
    EXPECT_EQ(network("ShortMenu2"), "NONE");
    EXPECT_EQ(network("ShortMenu3"), "Delta Two");
    // In use without an offset leaves it off.
    setNetwork({{"ShortMenuMode", "0"}});
    ASSERT_TRUE(read(26, hexOf({1, 5, 9, 11, 16, 20, 18, 19, 3, 21, 4, 0x80, 0x00, 0x00})));
    EXPECT_EQ(network("ShortMenuMode"), "0");
    // An offset no entry has.
    ASSERT_TRUE(read(26, hexOf({1, 5, 9, 11, 16, 20, 18, 19, 3, 21, 4, 0x89, 0x00, 0x00})));
    EXPECT_EQ(network("ShortMenu1"), "NONE");
    EXPECT_EQ(shownTexts(), QStringList{"Function Key Short form Function [9] is not in the current menu. The "
                                        "Function key has been disabled."});
}

TEST_F(FunctionKeys, ReadingRepairsSOSCallsWithoutAnEmergencyCallString)
{
    // Function key short 2 and the top keys hold code 21; byte 8 has its top
    // bit set.
    ASSERT_TRUE(read(26, hexOf({1, 5, 9, 21, 16, 20, 18, 19, 0x95, 21, 2, 0, 0, 0})));
    EXPECT_EQ(network("FuncKey2Short"), "NONE");
    EXPECT_EQ(network("TopKeyShort"), "SOS Call");
    EXPECT_EQ(network("TopKeyLong"), "SOS Call");
    EXPECT_EQ(network("CancelSOSOverride"), "Function Key 1 Long Press");
    EXPECT_EQ(logLines(), QStringList{"The Field: Function Key Short 2 (NORTH) has invalid data: SOS Call It was set "
                                      "to: NONE"});
    // With an emergency call string the key stays; codes without a function
    // read as "None".
    setNetwork({{"EmergencyCallString", "112"}});
    g_ErrorLog.clear();
    ASSERT_TRUE(read(26, hexOf({21, 14, 26, 21, 16, 20, 18, 19, 3, 21, 4, 0, 0, 0})));
    EXPECT_EQ(network("FuncKey1Long"), "SOS Call");
    EXPECT_EQ(network("FuncKey2Long"), "None");
    EXPECT_EQ(network("FuncKey1Short"), "None");
    EXPECT_TRUE(g_ErrorLog.isEmpty());

    // The keys of a 0200 item: the override from byte 11.
    g_FileFormatVersion = "0200";
    ASSERT_TRUE(read(26, hexOf({1, 5, 9, 11, 16, 20, 18, 19, 3, 21, 2, 4})));
    EXPECT_EQ(network("CancelSOSOverride"), "Function Key 2 Long Press");
}

TEST_F(FunctionKeys, WrittenKeysReadBack)
{
    setNetwork({{"EmergencyCallString", "112"}, {"ShortMenuMode", "1"}, {"ShortMenu1", "Alpha"},
                {"ShortMenu2", "Setup"}, {"ShortMenu3", "NONE"}, {"FuncKey1Short", "SOS Call"}});
    const QString hex = build(26);
    const Values before = {{"FuncKey1Long", network("FuncKey1Long")}, {"FuncKey1Short", "SOS Call"},
                           {"TopKeyLong", "SOS Call"},             {"ShortMenu2", "Setup"}};
    setNetwork({{"FuncKey1Long", "None"}, {"FuncKey1Short", "None"}, {"ShortMenuMode", "0"}, {"ShortMenu2", "x"}});
    ASSERT_TRUE(read(26, hex));
    for (const auto& [field, value] : before)
        EXPECT_EQ(network(field), value) << field;
    EXPECT_EQ(network("ShortMenuMode"), "1");
    EXPECT_EQ(build(26), hex);
    EXPECT_FALSE(g_ErrorLogged);
}

TEST_F(FunctionKeys, FailureIsTrappedInADebugRunToo)
{
    g_DebugMode = true;
    g_FileFormatVersion = "2x";
    app::clsItem item;
    item.setIntItemRecordSize(14);
    item.CreateItem();
    EXPECT_FALSE(TransformItem26(item, false));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item26 Transformation Function]"));
}

TEST_F(FunctionKeys, ThroughADataFileTheShortMenuFindsTheMenuReadBeforeIt)
{
    g_BandIndex = 6;
    setNetwork({{"EmergencyCallString", "112"}, {"ShortMenuMode", "1"}, {"ShortMenu1", "Delta Two"},
                {"ShortMenu3", "Beta"}, {"FOACSU", "0"}});
    setCommon({{"MenuWrap", "Wrap"}});
    plat::dao::Recordset& channels = *g_rsConventionalChannels;
    channels.AddNew();
    for (const auto& [field, value] : Values{{"AccessNumber", "104"}, {"RxFreq", "460.00625"}, {"TxFreq", "450.1"},
                                             {"TxDev", "2"}, {"PowerLevel", "1"}, {"Squelch", "0"},
                                             {"CTCSSRx", "NONE"}, {"CTCSSTx", "NONE"}})
        channels.SetField(field, value);
    channels.Update();
    g_AccessNumbers[1][104] = -1;

    const QString dir = kvtest::FreshDir("keymenuchannel");
    auto itemLines = [](const QString& path) {
        QStringList out;
        for (const QString& l : QString::fromLatin1(kvtest::ReadFile(path)).split("\r\n"))
            if (l.startsWith("1A") || l.startsWith("1E") || l.startsWith("20") || l.startsWith("39"))
                out << l;
        return out;
    };
    ASSERT_TRUE(SaveAllNetworks(dir + "/first.v47t"));
    const QStringList first = itemLines(dir + "/first.v47t");
    EXPECT_EQ(first.size(), 1 + 1 + 4 + 2) << first.join('\n').toStdString(); // item 32 on four lines, item 57 on two

    DeleteDatabaseTables(true, false, true, 0);
    g_CurrentNetwork = 0;
    g_NetworkCount = 0;
    AddSystem("<DONT MAP DATA>");
    g_DB->Execute("UPDATE RadioMenuTreeCurrent SET Offset = 0");
    ASSERT_TRUE(MapFileToData(dir + "/first.v47t")) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(network("ShortMenuMode"), "1");
    EXPECT_EQ(network("ShortMenu1"), "Delta Two");
    EXPECT_EQ(network("ShortMenu2"), "NONE");
    EXPECT_EQ(network("ShortMenu3"), "Beta ");
    EXPECT_EQ(network("FuncKey2Short"), "Night Use");
    EXPECT_EQ(network("FOACSU"), "0");
    EXPECT_EQ(common("MenuWrap"), "Wrap");
    g_rsConventionalChannels->Requery();
    ASSERT_EQ(g_rsConventionalChannels->RecordCount(), 1);
    g_rsConventionalChannels->MoveFirst();
    EXPECT_EQ(g_rsConventionalChannels->Field("RxFreq").toString(), "460.00625");
    EXPECT_EQ(g_rsConventionalChannels->Field("TxFreq").toString(), "450.1");
    EXPECT_EQ(g_AccessNumbers[1][104], -1);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();

    ASSERT_TRUE(SaveAllNetworks(dir + "/again.v47t"));
    EXPECT_EQ(itemLines(dir + "/again.v47t"), first);
}

// --- Item 32 ----------------------------------------------------------------

class ConventionalChannels : public KeyMenuChannelItems {
protected:
    void SetUp() override
    {
        KeyMenuChannelItems::SetUp();
        DeleteDatabaseTables(false, false, false, 1);
        DeleteIdentArrays(false);
        g_rsConventionalChannels->Requery();
        // Tones in the item's own codes: CTCSS decimal, DCS six hex digits.
        g_DB->Execute("INSERT INTO CTCSS_DCS (DCS_CTCSSValue, DCS_CTCSSTone) VALUES ('671', 'T67.0'), "
                      "('0A1B2C', 'DTEST')");
        g_rsCTCSS_DCS->Requery();
    }
    static void addChannel(int access, const Values& values, bool inUse = true)
    {
        plat::dao::Recordset& rs = *g_rsConventionalChannels;
        rs.AddNew();
        rs.SetField("AccessNumber", access);
        const Values defaults = {{"RxFreq", "0"},        {"TxFreq", "0"},        {"TxDev", "3"},
                                 {"PowerLevel", "3"},    {"Squelch", "0"},       {"CTCSSRx", "NONE"},
                                 {"CTCSSTx", "NONE"}};
        for (const auto& [field, value] : defaults)
            rs.SetField(field, value);
        for (const auto& [field, value] : values)
            rs.SetField(field, value);
        rs.Update();
        if (inUse)
            g_AccessNumbers[1][static_cast<size_t>(access)] = -1;
    }
    static QString slot(const QString& item, int k) { return item.mid(24 * k, 24); }
    static QString row(int access, const char* field)
    {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT %1 FROM System1ConventionalChannels WHERE AccessNumber = ?")
                                          .arg(field),
                                      plat::dao::Snapshot, {access});
        return rs->Eof() ? QStringLiteral("<no row>") : rs->Field(0).toString();
    }
    static long rows() { return g_DB->OpenRecordset("SELECT * FROM System1ConventionalChannels", plat::dao::Snapshot)->RecordCount(); }
    void clearChannels()
    {
        DeleteDatabaseTables(false, false, false, 1);
        DeleteIdentArrays(false);
        g_rsConventionalChannels->Requery();
    }
};

const QString kEmptySlot = QStringLiteral("000000000400000000000000");

TEST_F(ConventionalChannels, NoChannelsWriteTenEmptySlots)
{
    const QString hex = build(32);
    ASSERT_EQ(hex.size(), 240);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(slot(hex, k), kEmptySlot) << k;
    ASSERT_TRUE(read(32, hex));
    EXPECT_EQ(rows(), 0);
    ASSERT_TRUE(read(32, QString(240, QLatin1Char('0'))));
    EXPECT_EQ(rows(), 0);
    for (int a = 101; a <= 110; ++a)
        EXPECT_EQ(g_AccessNumbers[1][static_cast<size_t>(a)], 0);
}

TEST_F(ConventionalChannels, FrequenciesOnTheirRastersBothWays)
{
    struct Case {
        int16_t band;
        const char *rx, *tx;
        const char* bytes; // the slot's bytes 0 to 5
    };
    const Case cases[] = {
        // 2.5 kHz above the 5 kHz raster in VHF: half-step flags, band flag.
        {2, "150.0075", "150.0075", "647975310038"},
        // 6.25 kHz: the raster flags; bit 16 of the receive divider.
        {6, "460.00625", "460.00625", "0351" "1F81" "F0" "20"},
        // A multiple of 25 kHz takes the 6.25 kHz raster; 153.6 MHz lies on
        // the reference frequency (birdie).
        {2, "153.6", "150.055", "52A0" "753B" "88" "20"},
        // Band 1: the IF offset is added; no band flag.
        {1, "70", "0", "3920" "0000" "80" "00"},
    };
    for (const Case& c : cases) {
        clearChannels();
        g_BandIndex = c.band;
        addChannel(103, {{"RxFreq", c.rx}, {"TxFreq", c.tx}, {"TxDev", "0"}, {"PowerLevel", "2"}, {"Squelch", "1"}});
        const QString hex = build(32);
        QString expected = QString::fromLatin1(c.bytes);
        // Power level 2 in byte 4, squelch and deviation in byte 5.
        expected = expected.left(8) + QStringLiteral("%1").arg(expected.mid(8, 2).toInt(nullptr, 16) | 0x02, 2, 16, QLatin1Char('0')).toUpper() +
                   QStringLiteral("%1").arg(expected.mid(10, 2).toInt(nullptr, 16) | 0x04, 2, 16, QLatin1Char('0')).toUpper();
        EXPECT_EQ(slot(hex, 2), expected + "7F00007F0000") << c.rx;
        EXPECT_EQ(slot(hex, 0), kEmptySlot);

        clearChannels();
        ASSERT_TRUE(read(32, hex));
        EXPECT_EQ(rows(), 1);
        EXPECT_EQ(row(103, "RxFreq"), c.rx);
        EXPECT_EQ(row(103, "TxFreq"), c.tx);
        EXPECT_EQ(row(103, "TxDev"), "0");
        EXPECT_EQ(row(103, "PowerLevel"), "2");
        EXPECT_EQ(row(103, "Squelch"), "1");
        EXPECT_EQ(row(103, "CTCSSRx"), "NONE");
        EXPECT_EQ(g_AccessNumbers[1][103], -1);
        EXPECT_EQ(build(32), hex) << c.rx;
    }
    EXPECT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString();
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(ConventionalChannels, ToneCodes)
{
    g_BandIndex = 6;
    addChannel(101, {{"CTCSSRx", "T67.0"}, {"CTCSSTx", "DTEST"}});
    addChannel(110, {{"CTCSSRx", "DTEST"}, {"CTCSSTx", "NONE"}});
    const QString hex = build(32);
    EXPECT_EQ(slot(hex, 0).mid(12), "8A1B2C" "029F00");
    EXPECT_EQ(slot(hex, 9).mid(12), "7F0000" "8A1B2C");
    clearChannels();
    ASSERT_TRUE(read(32, hex));
    EXPECT_EQ(row(101, "CTCSSRx"), "T67.0");
    EXPECT_EQ(row(101, "CTCSSTx"), "DTEST"); // the leading zero is put back
    EXPECT_EQ(row(110, "CTCSSRx"), "DTEST");
    EXPECT_EQ(row(110, "CTCSSTx"), "NONE");

    // A label the tone table does not have fails the item.
    clearChannels();
    addChannel(101, {{"CTCSSRx", "C1000"}});
    bool ok = true;
    build(32, true, &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item 32 Transformation Function]"));
}

TEST_F(ConventionalChannels, EmptySlotsAndRepairs)
{
    g_BandIndex = 2;
    // A channel whose access number is not in use is written with the empty
    // flag and is not read back; an access number in use without a row
    // stays all zero.
    addChannel(102, {{"RxFreq", "150"}}, false);
    g_AccessNumbers[1][105] = -1;
    const QString hex = build(32);
    EXPECT_EQ(slot(hex, 1).mid(8, 2), "87");
    EXPECT_EQ(slot(hex, 4), QString(24, QLatin1Char('0')));
    clearChannels();
    ASSERT_TRUE(read(32, hex));
    EXPECT_EQ(rows(), 0);

    // Deviation 1 and, in band 1, a receive frequency below 0.
    g_BandIndex = 1;
    QString item = QString(240, QLatin1Char('0'));
    item.replace(0, 24, "0001" "0000" "00" "01" "7F0000" "7F0000");
    ASSERT_TRUE(read(32, item));
    EXPECT_EQ(row(101, "RxFreq"), "0");
    EXPECT_EQ(row(101, "TxDev"), "3");
    EXPECT_EQ(logLines(), (QStringList{"The Field: Conventional Channel Rx Frequency has invalid data: -21.395 It was "
                                       "set to: 0",
                                       "The Field: Conventional Channel Tx Deviation has invalid data: 1 It was set "
                                       "to: 3"}));

    // A row without a value fails the item.
    clearChannels();
    addChannel(101, {{"PowerLevel", ""}});
    bool ok = true;
    build(32, true, &ok);
    EXPECT_FALSE(ok);
}

} // namespace

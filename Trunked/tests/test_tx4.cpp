// The items of the keys and the radio menu, the feature and call option
// flags and the conventional channels: their bytes from the database, the
// database from their bytes, and what reading repairs.
#include "RalunTestSupport.h"

#include "common/clsItem.h"
#include "data/DataFunc.h"
#include "data/Networks.h"
#include "data/RadioMenu.h"
#include "link/LinkState.h"
#include "link/RunServices.h"
#include "platform/Dao.h"
#include "transforms/KeyMenuChannelItems.h"
#include "transforms/Transforms.h"

#include <utility>
#include <vector>

using namespace ralun;

namespace {

using Values = std::vector<std::pair<const char*, QString>>;

class Tx4Items : public raluntest::RalunTest {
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

[[maybe_unused]] QString hexOf(std::initializer_list<int> bytes)
{
    QString hex;
    for (const int b : bytes)
        hex += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return hex;
}

// --- Item 30 ----------------------------------------------------------------

class FeatureFlags : public Tx4Items {};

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

class RadioMenuItem : public Tx4Items {
protected:
    void SetUp() override
    {
        Tx4Items::SetUp();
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

} // namespace

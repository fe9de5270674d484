// Items 6 (selcall features) and 7 (user-selectable parameters).
#include "test_generalitems.h"

using namespace mavek;
using mavektest::Settings;

namespace {

// The six bytes depend on both the database version and g_SelcallEnabled, so a test sets these two
// before Build. Read works the other way round for the flag and sets it from the item.
class Item6 : public mavektest::GeneralItemsTest {
protected:
    // Every flag of item 6 on, the lists at their non-zero options.
    static Settings allOn(const char* selcallBox)
    {
        Settings s;
        for (const char* key :
             {"chkGroupDailling", "chkMonWithCallSetup", "chkRxCallSubSequenceDecoding", "chkThirdToneMonitorReset",
              "chkAppendedCToneMonitorReset", "chkMonitorWithCallReceived", "chkSelcallSideTones",
              "chkCalledUnitStatusDisplay", "chkAutoCallerID", "chkReceivedCallQueing", "chkCallDiversion",
              "chkDeferredCalling", "chkGlobalEmergencyIndicator", "chkDoubleKeypressActivation",
              "chkSelcallEmergencyANI", "chkANIDecoding", "chkRandomANI", "chkTrailingANI", "chkProceedToTalkTone",
              "chkToneBlanking", "chkForcedAudioMute", "chkRMRAlertDisable", "chkRMRAcknowledge", "chkRMRCallClear",
              "chkAutoRadioReset", "chkSeq1AutoAck", "chkSeq2AutoAck", "chkPCDAutoAck"})
            s[key] = "1";
        // The box is a parameter because it and g_SelcallEnabled are separate inputs: bit 0 of
        // byte 0 follows the box, while fields such as group dialling are written only when the
        // flag is on.
        s["chkSelcallEnabled"] = selcallBox;
        s["cboLeadingANI"] = "Enabled";
        s["cboEmergencyCallOut"] = "Repeat Until Acknowledged";
        return s;
    }
    void addTwoToneSystem() { AddRow(g_rsTwoTone, {{"TwoToneID", 1}}); }
};

class Item7 : public mavektest::GeneralItemsTest {
protected:
    static Settings allOn()
    {
        Settings s;
        for (const char* key :
             {"chkUSPKeypressConfidenceTonesIS", "chkUSPAudibleIndicatorsIS", "chkDTMFDiallingType", "chkLWOnStartUp",
              "chkUSPEconModeControlIS", "chkNightOperationBacklightingIS", "chkLowPowerTransmitControlIS",
              "chkRoamsweepIS", "chkDisplayEncryptionCode", "chkUSPRSSIIndicatorIS"})
            s[key] = "1";
        s["cboUSPAudibleIndicatorsLevelIS"] = "High";
        // The encryption code is written only with this board. Without it bit 6 of byte 1 stays
        // clear, which is the difference between 80 and C0 in the cases below.
        s["txtOptionBoardID"] = "2";
        return s;
    }
};

} // namespace

TEST_F(Item6, DatabaseValuesGiveTheseBytes)
{
    // Comparing rows shows the layout. Byte 4 is 39 at 0101 and FD at 0100; the difference, C4, is
    // the forced mute, the emergency call-out and the auto reset, which also appear alone in the
    // row with selcall off at 0100. Byte 5 is 25, bits 0, 2 and 5, for the three auto-acknowledge
    // flags. One two-tone system sets bit 6 of byte 0 (40) even with selcall off.
    const struct {
        const char* name;
        const char* version;
        bool selcall;
        bool twoTone;
        Settings settings;
        const char* bytes;
    } cases[] = {
        // Without selcall only the auto-acknowledge flags, and below 101 the
        // forced mute, emergency call-out and auto reset, are written.
        {"selcall off", "0104", false, false, allOn("0"), "000000000025"},
        {"selcall off at 0100", "0100", false, false, allOn("0"), "00000000C425"},
        {"selcall off, a two-tone system", "0104", false, true, allOn("0"), "400000000025"},
        {"selcall on", "0104", true, false, allOn("1"), "FF1F00013925"},
        {"selcall on at 0101", "0101", true, false, allOn("1"), "FF1F00013925"},
        {"selcall on at 0100", "0100", true, false, allOn("1"), "FFFF003FFD25"},
        {"suppress on busy at 0100", "0100", true, false, {{"chkSelcallEnabled", "1"}, {"cboLeadingANI", "Suppress on Busy"}},
         "010000020000"},
        {"disabled leading ANI at 0100", "0100", true, false, {{"chkSelcallEnabled", "1"}, {"cboLeadingANI", "Disabled"}},
         "010000000000"},
        // The program's flag decides, not the stored box.
        {"box on, flag off", "0104", false, false, {{"chkSelcallEnabled", "1"}, {"chkGroupDailling", "1"}},
         "010000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings passed to Build stay in the database, and so does the two-tone row, so each
        // case starts from a rebuilt one. The qualified names run the base class versions
        // directly, without virtual dispatch. The last SetUp is paired with the TearDown that the
        // test framework runs after the test.
        WorkingDbTest::TearDown();
        WorkingDbTest::SetUp();
        if (c.twoTone)
            addTwoToneSystem();
        // Set after the rebuild, so that the case's own version and flag are in force when Build
        // runs.
        g_DatabaseVersion = c.version;
        g_SelcallEnabled = c.selcall;
        EXPECT_EQ(Build(6, c.settings), c.bytes);
        EXPECT_TRUE(lastResult);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    }
}

// Runs at 0100 because later versions leave both lists out and would have nothing to report. Each
// unknown text gives one message and zero bits, so 01 from the selcall box is all that remains,
// and the transform still succeeds.
TEST_F(Item6, AListTextThatIsNoOptionIsReportedAndLeftZero)
{
    g_DatabaseVersion = "0100";
    g_SelcallEnabled = true;
    EXPECT_EQ(Build(6, {{"chkSelcallEnabled", "1"}, {"cboLeadingANI", "Sometimes"}, {"cboEmergencyCallOut", "Twice"}}),
              "010000000000");
    EXPECT_EQ(shownTexts(), (QStringList{"Invalid data. [Item6 To File]", "Invalid data. [Item6 To File]"}));
    EXPECT_TRUE(lastResult);
}

TEST_F(Item6, ReadingSetsTheSelcallFlagAndTheVersionsFields)
{
    const Settings before = {{"chkEmergencyIndicator", "0"}, {"chkDoubleKeypressActivation", "0"},
                             {"cboLeadingANI", "Disabled"}, {"chkForcedAudioMute", "0"},
                             {"cboEmergencyCallOut", "Single Call-out Only"}};
    Set(before);
    g_DatabaseVersion = "0104";
    // With all bits set, a field read by mistake at 0104 would change, because the values stored
    // beforehand are those that clear bits stand for.
    ASSERT_TRUE(Read(6, "FFFFFFFFFFFF"));
    EXPECT_TRUE(g_SelcallEnabled);
    for (const char* key : {"chkSelcallEnabled", "chkGroupDailling", "chkMonitorWithCallReceived", "chkDeferredCalling",
                            "chkANIDecoding", "chkToneBlanking", "chkRMRCallClear", "chkSeq1AutoAck", "chkPCDAutoAck"})
        EXPECT_EQ(Get(key), "1") << key;
    // The fields of older versions keep their values.
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(Get(it.key()), it.value()) << it.key().toStdString();

    g_DatabaseVersion = "0100";
    // Byte 1 is E0, bits 5 to 7, which hold fields that 0104 has just ignored. Byte 0 is 00, so
    // the flag set by the previous read must go back to false.
    ASSERT_TRUE(Read(6, "00E000100000"));
    EXPECT_FALSE(g_SelcallEnabled);
    EXPECT_EQ(Get("chkSelcallEnabled"), "0");
    EXPECT_EQ(Get("chkEmergencyIndicator"), "1");
    EXPECT_EQ(Get("chkDoubleKeypressActivation"), "1");
    EXPECT_EQ(Get("cboLeadingANI"), "Enabled"); // bit 3.4 alone
    EXPECT_EQ(Get("cboEmergencyCallOut"), "Single Call-out Only");
    // Bit 4 is tested before bit 1: 12 has both and gives Enabled, 02 has bit 1 alone and gives
    // Suppress on Busy, and 0C has neither and gives Disabled. Byte 4 is C0 throughout, which
    // holds the repeated call-out and the auto reset.
    const struct {
        const char* byte3;
        const char* leadingANI;
    } ani[] = {{"12", "Enabled"}, {"02", "Suppress on Busy"}, {"0C", "Disabled"}};
    for (const auto& a : ani) {
        ASSERT_TRUE(Read(6, QString("010000%1C000").arg(a.byte3)));
        EXPECT_EQ(Get("cboLeadingANI"), a.leadingANI) << a.byte3;
        EXPECT_EQ(Get("cboEmergencyCallOut"), "Repeat Until Acknowledged");
        EXPECT_EQ(Get("chkAutoRadioReset"), "1");
    }
    EXPECT_FALSE(g_ErrorLogged);
}

TEST_F(Item7, DatabaseValuesGiveTheseBytes)
{
    // The first three rows differ by one bit each: 2F to 0F in byte 0 drops the start-up lone
    // worker (bit 5), and F9 to F8 in byte 1 drops economy mode (bit 0). Bit 7 of byte 1 is the
    // RSSI box, on by default, which is why rows that don't mention it still show 80.
    const struct {
        const char* name;
        const char* version;
        Settings settings;
        const char* bytes;
    } cases[] = {
        {"all on", "0104", allOn(), "2FF9"},
        {"all on at 0101", "0101", allOn(), "0FF9"}, // start-up lone worker above 101 only
        {"all on at 0100", "0100", allOn(), "0FF8"}, // economy mode above 100 only
        {"encryption code without the encryption board", "0104", {{"chkDisplayEncryptionCode", "1"}}, "0080"},
        {"encryption code with the board", "0104", {{"chkDisplayEncryptionCode", "1"}, {"txtOptionBoardID", "2"}},
         "00C0"},
        // A greyed box is not written; a missing RSSI box counts as on.
        {"greyed boxes", "0104",
         {{"chkUSPKeypressConfidenceTonesIS", "2"}, {"chkUSPAudibleIndicatorsIS", "2"},
          {"chkUSPEconModeControlIS", "2"}, {"chkNightOperationBacklightingIS", "2"},
          {"chkLowPowerTransmitControlIS", "2"}, {"chkUSPRSSIIndicatorIS", "2"}},
         "0000"},
        {"missing RSSI box", "0104", {{"chkUSPRSSIIndicatorIS", "X"}}, "0080"},
    };
    // allOn serves here just for its keys; the loop replaces its values with those in the
    // database. It has to name every key the cases use, since a key it lacks would carry over from
    // one case to the next.
    Settings defaults = allOn();
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        it.value() = Get(it.key());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Set(defaults);
        g_DatabaseVersion = c.version;
        EXPECT_EQ(Build(7, c.settings), c.bytes);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    }
}

// The value 2 needs two bits and the field has one, so the item refuses it with a message. The
// boxes in the greyed case above are skipped silently instead. 80 is the RSSI default.
TEST_F(Item7, AGreyedValueInABoxWithoutTheGreyedTestDoesNotFit)
{
    EXPECT_EQ(Build(7, {{"chkDTMFDiallingType", "2"}}), "0080");
    EXPECT_EQ(shownTexts(), QStringList{"Data will not fit in bits allocated. [Item.SetByte]"});
}

TEST_F(Item7, BytesGiveTheseDatabaseValues)
{
    // The board is set to 1, unlike the 2 in allOn, so the check after the loop can tell that
    // reading item 7 leaves it alone.
    Set({{"txtOptionBoardID", "1"}, {"chkLWOnStartUp", "1"}});
    g_DatabaseVersion = "0104";
    ASSERT_TRUE(Read(7, "2FF9"));
    const Settings on = allOn();
    for (auto it = on.begin(); it != on.end(); ++it) {
        if (it.key() != "txtOptionBoardID") {
            EXPECT_EQ(Get(it.key()), it.value()) << it.key().toStdString();
        }
    }
    EXPECT_EQ(Get("txtOptionBoardID"), "1"); // item 17 carries the board

    g_DatabaseVersion = "0100";
    // Bit 5 of byte 0 is set, yet the lone worker box becomes 0: below 102 reading clears it
    // instead of keeping the 1 from the previous read. The level goes from High to Low because its
    // bits are zero here.
    ASSERT_TRUE(Read(7, "2001"));
    EXPECT_EQ(Get("chkLWOnStartUp"), "0");          // above 101 only
    EXPECT_EQ(Get("chkUSPEconModeControlIS"), "1"); // read at every version
    EXPECT_EQ(Get("cboUSPAudibleIndicatorsLevelIS"), "Low");
    EXPECT_FALSE(g_ErrorLogged);
}

// The repairs after a read: defaults of the settings an image did not
// carry, menu entries of features that are off, the channel entry lock, key
// sensing for the lone worker of older images, and channel selections that
// point at hidden channels; one load of a data file through the reader.
#include "test_recorditems.h"

#include "file/FileMapping.h"
#include "func/IdentPools.h"
#include "data/UserMenu.h"
#include "testing/TestEnv.h"
#include "validation/FinalReadValidation.h"

using namespace mavek;

namespace {

// Puts settings, menu rows and record tables into a known state, runs FinalReadValidation or
// ValidateChannelSelectionFncKey over them, and compares the stored values and the messages shown.
// The state lives in globals such as g_DB, the record sets, g_DatabaseVersion and g_DebugMode, so
// SetUp writes a baseline first and each test then changes just what its repair looks at. The last
// test uses another fixture and sends the data through MapDataToFile and MapFileToData, so there
// the repairs run as part of a load.
class FinalRead : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        g_QELImport = false;
        // With these keys at 0, no function key holds a Lone Worker or Select Channel action until
        // a test assigns one.
        for (const char* key : FunctionKeySettings())
            SetStaticData(key, "0");
        // With these values the entry lock stays 1, key sensing stays 0 and no channel counts as
        // hidden, so a later difference comes from what the test itself changed.
        Set({{"chkSDMOption", "1"},
             {"cboChannelSelector", "Radio"},
             {"chkChannelEntryLock", "1"},
             {"chkHiddenChannels", "0"},
             {"chkKeypressSensing", "0"}});
    }
    void TearDown() override
    {
        g_QELImport = false;
        RecordItemsTest::TearDown();
    }
    static void setMenu(const char* key, int position, int checked, int version)
    {
        // The values follow the order of the placeholders, so the key comes last here although it
        // is the first argument. An UPDATE adds no row: a key the table does not hold would change
        // nothing and raise no error.
        g_DB->Execute("UPDATE UserDefinedMenu SET PositionInItem = ?, Checked = ?, DatabaseVersion = ? WHERE MenuKey = ?;",
                      {position, checked, version, key});
    }
    static int checked(const char* key)
    {
        auto rs = g_DB->OpenRecordset("SELECT Checked FROM UserDefinedMenu WHERE MenuKey = ?;", plat::dao::Snapshot, {key});
        return rs->Field("Checked").toInt();
    }
    // Channel 12 a member of scan group 40, channel 13 of none; hidden
    // channels on.
    void hiddenChannel12()
    {
        AddRow(g_rsChannel, Channel(12));
        AddRow(g_rsChannel, Channel(13));
        AddRow(g_rsScanGroup, {{"ScanGroupID", 40}, {"ScanGroupName", "G"}, {"ScanGroupMem1", "12"}});
        TagIdent(12, 1);
        TagIdent(13, 1);
        TagIdent(40, 2);
        // This overrides the 0 from SetUp. A test that wants hidden channels off must write the 0
        // again after calling this helper.
        SetStaticData("chkHiddenChannels", "1");
    }
};

TEST_F(FinalRead, SettingsTheImageDidNotCarryGetTheirDefaults)
{
    // These two are stored before the repair and must come out unchanged, even the "0": a stored
    // zero is not the same as a missing setting. The other ten rows below show the values filled
    // in.
    Set({{"txtMDInactivityTimer", "0"}, {"chkFlatAudio", "1"}});
    EXPECT_TRUE(FinalReadValidation());
    const std::pair<const char*, const char*> expected[] = {
        {"txtChannelSelection1", "0"}, {"txtChannelSelection4", "0"},  {"txtMDInactivityTimer", "0"},
        {"txtMovementInactivityTimer", "30"}, {"chkSearchAlert", "0"}, {"chkLWOnStartUp", "0"},
        {"chkDisplayEncryptionCode", "0"}, {"txtMaxVolLevel", "255"}, {"chkUseExtMicInEmergency", "0"},
        {"cboAudIndSelect", "Radio"},  {"chkFlatAudio", "1"},          {"chkEnhancedAudio", "1"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Get(key), value) << key;
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(FinalRead, MenuEntriesOfFeaturesThatAreOff)
{
    setMenu("SendSDM1", 14, 1, 100);
    setMenu("AlphaSymbols1", 13, 1, 10);
    FinalReadValidation();
    EXPECT_EQ(checked("SendSDM1"), 1);
    EXPECT_EQ(checked("AlphaSymbols1"), 0) << "an empty address book";

    SetStaticData("chkSDMOption", "0");
    // The first run cleared this tick, so it is set again. Both conditions are now reversed: the
    // option is off and the address book has one row.
    setMenu("AlphaSymbols1", 13, 1, 10);
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "HOME"}});
    FinalReadValidation();
    EXPECT_EQ(checked("SendSDM1"), 0);
    EXPECT_EQ(checked("AlphaSymbols1"), 1);

    // Entries the image's version does not know, or not in the item, are
    // not looked at.
    g_DatabaseVersion = "0100";
    // Row version 101 is above image version 0100, so the entry is skipped and keeps its tick
    // although chkSDMOption is still 0. The tick has to be written again because the run before
    // cleared it.
    setMenu("SendSDM1", 14, 1, 101);
    FinalReadValidation();
    EXPECT_EQ(checked("SendSDM1"), 1);
    g_DatabaseVersion = "0104";
    // Version 100 is within 0104 this time, so position 0 alone keeps the entry from being looked
    // at.
    setMenu("SendSDM1", 0, 1, 100);
    FinalReadValidation();
    EXPECT_EQ(checked("SendSDM1"), 1);
}

TEST_F(FinalRead, ChannelEntryLockAndLoneWorker)
{
    FinalReadValidation();
    EXPECT_EQ(Get("chkChannelEntryLock"), "1");
    // The repair has to recognise the zone selector in this lower case spelling too; the failure
    // test below stores it with capitals.
    SetStaticData("cboChannelSelector", "zones - zone selection");
    FinalReadValidation();
    EXPECT_EQ(Get("chkChannelEntryLock"), "0");

    SetStaticData("cboFuncKey2Long", "26"); // Lone Worker
    // The limit lies between 0101 and 0102: versions 0100 and 0101 get key sensing switched on,
    // 0102 keeps its 0.
    for (const auto& [version, sensing] : {std::pair{"0101", "1"}, {"0102", "0"}, {"0100", "1"}}) {
        // Reset in each round, because the 0101 round leaves a 1 behind that would make the 0102
        // round fail.
        SetStaticData("chkKeypressSensing", "0");
        g_DatabaseVersion = version;
        FinalReadValidation();
        EXPECT_EQ(Get("chkKeypressSensing"), sensing) << version;
    }
}

TEST_F(FinalRead, ChannelSelectionsOnHiddenChannels)
{
    hiddenChannel12();
    Set({{"txtChannelSelection1", "12"}, {"txtChannelSelection2", "13"}, {"txtChannelSelection3", "12"},
         {"txtChannelSelection4", "12"}});
    // Selection 3 on two keys, 2 (a visible channel) on one; 1 and 4 on none.
    Set({{"cboFuncKey1Short", "34"}, {"cboExtFuncKey2Long", "34"}, {"cboFuncKey2Long", "33"}});

    // Called with false, the check only answers: it returns false for the hidden channel, shows
    // nothing and leaves the settings as they are. The repair and its message come with
    // FinalReadValidation.
    EXPECT_FALSE(ValidateChannelSelectionFncKey(false));
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(Get("txtChannelSelection3"), "12");

    FinalReadValidation();
    // One message per selection, not per key: two keys use selection 3, yet it is reported once
    // and both keys are reset.
    EXPECT_EQ(shownTexts(), QStringList{"Function Key Action 'Select Channel 3 is now set to a hidden channel '12'. "
                                        "This may have occured because the user has added the channel to a Scan "
                                        "Group on the radio. The Function Key Action will be reset."});
    EXPECT_EQ(Get("txtChannelSelection3"), "0");
    EXPECT_EQ(Get("cboFuncKey1Short"), "0");
    EXPECT_EQ(Get("cboExtFuncKey2Long"), "0");
    EXPECT_EQ(Get("cboFuncKey2Long"), "33");
    // Selection 1 also points at hidden channel 12 but is left alone, since no key uses it.
    EXPECT_EQ(Get("txtChannelSelection1"), "12");
    EXPECT_EQ(Get("txtChannelSelection2"), "13");
    EXPECT_TRUE(ValidateChannelSelectionFncKey(false));
}

TEST_F(FinalRead, TwoOffendingSelectionsInOrderAndNoneWithHiddenChannelsOff)
{
    hiddenChannel12();
    Set({{"txtChannelSelection1", "12"}, {"txtChannelSelection4", "12"}});
    // The action code is 31 plus the selection number, so 35 is selection 4 and 32 is selection 1.
    // The earlier key holds the higher selection, which shows that the messages below follow the
    // selection number and not the key order.
    Set({{"cboFuncKey1Short", "35"}, {"cboFuncKey1Long", "32"}});
    SetStaticData("chkHiddenChannels", "0");
    EXPECT_TRUE(ValidateChannelSelectionFncKey(false));
    FinalReadValidation();
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(Get("cboFuncKey1Short"), "35");

    SetStaticData("chkHiddenChannels", "1");
    FinalReadValidation();
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(shownTexts()[0].startsWith("Function Key Action 'Select Channel 1 is now"));
    EXPECT_TRUE(shownTexts()[1].startsWith("Function Key Action 'Select Channel 4 is now"));
    EXPECT_EQ(Get("cboFuncKey1Short"), "0");
    EXPECT_EQ(Get("cboFuncKey1Long"), "0");
}

TEST_F(FinalRead, AFailureEndsTheRepairsAndIsReportedEvenInDebugMode)
{
    hiddenChannel12();
    SetStaticData("cboFuncKey1Short", "32");
    // Text that is no number makes the check fail while it works on selection 1, which key code 32
    // brings into use.
    SetStaticData("txtChannelSelection1", "twelve");
    SetStaticData("cboChannelSelector", "Zones - Zone Selection");
    g_DebugMode = true;
    // A failure also returns true, so true alone does not mean that the selections are in order;
    // the message tells the two apart.
    EXPECT_TRUE(ValidateChannelSelectionFncKey(true));
    g_DebugMode = false;
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[ValidateChannelSelectionFncKey ]")) << shownTexts()[0].toStdString();
    sink().Reset();

    // A failure of the final repairs themselves: the address book of the
    // menu step is not there.
    setMenu("AlphaSymbols1", 13, 1, 10);
    const Recordset addressBook = g_rsAlphaSymbols;
    g_rsAlphaSymbols.reset();
    g_DebugMode = true;
    EXPECT_TRUE(FinalReadValidation());
    g_DebugMode = false;
    // The address book goes back before the ASSERT below, which leaves the test at once when it
    // fails and would otherwise leave the global empty for later tests.
    g_rsAlphaSymbols = addressBook;
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Final Read Validation ]")) << shownTexts()[0].toStdString();
    // The defaults came before the failure; the entry lock after it.
    EXPECT_EQ(Get("txtMaxVolLevel"), "255");
    // The zone selector stored above would have cleared the lock, so the 1 shows that this step
    // was not reached.
    EXPECT_EQ(Get("chkChannelEntryLock"), "1");
}

// The repairs as a user meets them: a data file of an older version is
// opened.
class FinalReadOfAFile : public mavektest::WorkingDbTest {};

TEST_F(FinalReadOfAFile, LoneWorkerOfAnOlderFileSwitchesKeySensingOn)
{
    UseDefaultRadio();
    LoadFunctionKeyActions();
    const QString shipped = QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p");
    for (const auto& [version, sensing] : {std::pair{"0101", "1"}, {"0102", "0"}}) {
        SCOPED_TRACE(version);
        DeleteTempTables();
        ASSERT_TRUE(MapFileToData(shipped));
        SetStaticData("cboFuncKey2Long", "26");
        SetStaticData("chkKeypressSensing", "0");
        // Set after the load and just before writing, so that the new file carries the older
        // version.
        g_DatabaseVersion = version;
        const QString older = folder + "/older.v47p";
        g_ErrorLogged = false;
        MapDataToFile(older);
        ASSERT_FALSE(g_ErrorLogged);
        // Emptying the tables makes sure that the values checked below come from the file and not
        // from the round's own settings.
        DeleteTempTables();
        ASSERT_TRUE(MapFileToData(older));
        // The load ends at version 0104 for both files, yet the sensing result differs, so the
        // repair has to go by the version the file came with.
        EXPECT_EQ(g_DatabaseVersion, "0104");
        EXPECT_EQ(GetStaticData("cboFuncKey2Long"), "26");
        EXPECT_EQ(GetStaticData("chkKeypressSensing"), sensing);
    }
}

} // namespace

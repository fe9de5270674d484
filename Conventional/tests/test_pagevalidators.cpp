// The function-key action validator, the sub-audible code validator with
// mixed signalling, the scan-group and address-book validators and the key
// sequence of a name.
#include "test_recorditems.h"

#include "func/IdentPools.h"
#include "validation/AddressBookValidators.h"
#include "validation/ChannelValidators.h"
#include "validation/FunctionKeyValidator.h"
#include "validation/ScanGroupValidators.h"

using namespace mavek;

namespace {

class PageValidators : public mavektest::RecordItemsTest {
protected:
    void SetUp() override
    {
        RecordItemsTest::SetUp();
        g_MessageText.clear();
        Set({{"txtEconomyDutyTimer", "5"},
             {"chkUserProg", "0"},
             {"chkRepeaterTalkAround", "0"},
             {"cboChannelSelector", "Radio"},
             {"chkHiddenChannels", "0"}});
    }
    // Whether the action is accepted, and the message it shows (empty when
    // none); the message text is left in g_MessageText either way.
    std::pair<bool, QString> action(const QString& name)
    {
        sink().Reset();
        const bool silent = ValidateFunctionKeyAction(name, false);
        EXPECT_TRUE(sink().shown.empty()) << name.toStdString();
        const QString silentText = g_MessageText.trimmed();
        g_MessageText.clear();
        const bool shown = ValidateFunctionKeyAction(name, true);
        EXPECT_EQ(silent, shown) << name.toStdString();
        EXPECT_EQ(silentText, g_MessageText.trimmed()) << name.toStdString();
        const QStringList texts = shownTexts();
        sink().Reset();
        g_MessageText.clear();
        return {shown, texts.join('|')};
    }
};

TEST_F(PageValidators, FunctionKeyActionsAndWhatTheyNeed)
{
    const auto accepted = [this](const char* name) { return action(name) == std::pair<bool, QString>{true, ""}; };

    g_RadioModel = 14;
    EXPECT_TRUE(accepted("None"));
    EXPECT_EQ(action("keypad lock"),
              std::make_pair(false, QString("keypad lock cannot be selected with an 4710 radio.")));
    g_RadioModel = 15;
    EXPECT_TRUE(accepted("Keypad Lock"));
    EXPECT_TRUE(accepted("Low Power"));
    EXPECT_TRUE(accepted("Scrambler"));

    EXPECT_EQ(action("One Touch").second,
              "One Touch has been selected on a function key, but no address book entries have been defined.");
    AddRow(g_rsAlphaSymbols, {{"AlphaName", "HOME"}});
    EXPECT_TRUE(accepted("One Touch"));

    SetStaticData("txtEconomyDutyTimer", "0");
    EXPECT_EQ(action("Economy Mode Control").second,
              "Economy Mode Control is not valid as Economy Mode Timer is set to 0.");
    SetStaticData("txtEconomyDutyTimer", "10");
    EXPECT_TRUE(accepted("Economy Mode Control"));

    const QString emergency =
        "A Network with Emergency enabled must be defined before 'Emergency' can be selected on a function key.";
    EXPECT_EQ(action("Emergency").second, emergency);
    AddRow(g_rsNetwork, {{"NetworkID", 1}, {"EmergencyFlag", 0}});
    EXPECT_EQ(action("Emergency").second, emergency);
    AddRow(g_rsNetwork, {{"NetworkID", 2}, {"EmergencyFlag", 1}});
    EXPECT_TRUE(accepted("Emergency"));

    EXPECT_EQ(action("Preset Call (No. Two)").second,
              "Selcall must be enabled before PresetCall (No. One) \r\n or PresetCall (No. Two) can be selected.");
    g_SelcallEnabled = true;
    EXPECT_TRUE(accepted("Preset Call (No. One)"));

    EXPECT_FALSE(action("Program Background Scan").first);
    SetStaticData("chkUserProg", "1");
    EXPECT_EQ(action("Program Background Scan").second,
              "The Background Scan 'User Programmable' option must be enabled, and there must be background scan "
              "group 'Member Channels' defined before 'Program Background Scan' can be selected.");
    EXPECT_EQ(action("Toggle Background Scan").second,
              "There must be at least two Background Scan Group 'Member Channels' defined before 'Toggle Background "
              "Scan' can be selected.");
    g_ScanGroupsRead = true;
    EXPECT_TRUE(accepted("Program Background Scan"));
    EXPECT_TRUE(accepted("Toggle Background Scan"));

    EXPECT_EQ(action("Repeater Talk Around").second, "'Repeater Talk Around' must be enabled before it can be selected.");
    SetStaticData("chkRepeaterTalkAround", "1");
    EXPECT_TRUE(accepted("Repeater Talk Around"));

    const QString nuisance = "A non-Voting Scan Group must be defined before 'Nuisance Delete' can be selected.";
    EXPECT_EQ(action("Nuisance Delete").second, nuisance);
    AddRow(g_rsScanGroup, {{"ScanGroupID", 20}, {"ScanGroupName", "VOTE"}, {"ScanGroupType", "3"}});
    AddRow(g_rsScanGroup, {{"ScanGroupID", 21}, {"ScanGroupName", "VOTE2"}, {"ScanGroupType", "4"}});
    EXPECT_EQ(action("Nuisance Delete").second, nuisance);
    AddRow(g_rsScanGroup, {{"ScanGroupID", 510}, {"ScanGroupName", "BG"}, {"ScanGroupType", "3"}});
    EXPECT_TRUE(accepted("Nuisance Delete"));

    EXPECT_EQ(action("Channel's DTMF Preset").second,
              "A DTMF Preset must be defined before 'Channel's DTMF Preset' can be selected.");
    AddRow(g_rsDTMF, {{"DTMF_ID", 1}, {"DTMFPreset", "123"}});
    EXPECT_TRUE(accepted("Channel's DTMF Preset"));

    const QString fixed = "A Selcall System must be defined with a 'Fixed Selcall Sequence' before this can be selected.";
    EXPECT_EQ(action("Fixed Selcall Sequence").second, fixed);
    AddRow(g_rsSelcall, {{"SelcallID", 1}, {"RepAccessTone", "0"}, {"FCSTxCall", "none"}});
    EXPECT_EQ(action("Fixed Selcall Sequence").second, fixed);
    EXPECT_EQ(action("Repeater Access Tone").second,
              "A Selcall System must be defined with a 'Repeater Access Tone' before this can be selected.");
    AddRow(g_rsSelcall, {{"SelcallID", 2}, {"RepAccessTone", "3"}, {"FCSTxCall", "12345"}});
    EXPECT_TRUE(accepted("Fixed Selcall Sequence"));
    EXPECT_TRUE(accepted("Repeater Access Tone"));

    EXPECT_TRUE(accepted("Channel Selection 2"));
    SetStaticData("cboChannelSelector", "ZONES - ZONE SELECTION");
    EXPECT_EQ(action("Channel Selection 2").second,
              "Action 'Channel Selection 2' is not valid as the 16-Way Selector is assigned to 'Zones - Zone Selection'.");
}

TEST_F(PageValidators, AFunctionKeyCheckThatCannotRunRefusesTheAction)
{
    // The economy timer has no row: it cannot be read as a number.
    DeleteTempTables();
    EXPECT_FALSE(ValidateFunctionKeyAction("Economy Mode Control", true));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[FunctionKeys]")) << shownTexts()[0].toStdString();
    // Actions without a test never look at the configuration.
    EXPECT_TRUE(ValidateFunctionKeyAction("Low Power", true));
}

TEST_F(PageValidators, DefinedFunctionKeyActions)
{
    for (int16_t code = -1; code <= 36; ++code) {
        const bool empty = code == 2 || code == 11 || code == 12 || code == 25;
        EXPECT_EQ(IsFunctionKeyActionDefined(code), code >= 0 && code <= 35 && !empty) << code;
    }
}

TEST_F(PageValidators, SubAudibleCodes)
{
    const QString dcsMessage = " is not a valid CTCSS/DCS Code.";
    const QString rxKind = "Rx Signalling is not the same type as Tx Signalling.";
    const QString txKind = "Tx Signalling is not the same type as Rx Signalling.";
    const struct {
        int model;
        const char* code;
        const char* other;
        const char* direction;
        bool accepted;
        const char* completed;
        QStringList messages;
        int style; // of the first message
    } cases[] = {
        {17, "NONE", "D023", "Rx", true, "NONE", {}, 0},
        {17, "none", "C67.0", "Tx", true, "none", {}, 0},
        {17, "N", "C67.0", "Tx", true, "N", {}, 0},
        {17, "C67.", "C71.9", "Tx", true, "C67.0", {}, 0},
        {17, "c67.0", "", "Tx", true, "c67.0", {}, 0},
        {17, "C67.0", "NONE", "Tx", true, "C67.0", {}, 0},
        {17, "C67", "NONE", "Rx", false, "C67", {"C67" + dcsMessage}, 64},
        {17, "D999", "", "Rx", false, "D999", {"D999" + dcsMessage}, 64},
        {17, "C1.0", "", "Rx", false, "C1.0", {"C1.0 is not a valid CTCSS Code."}, 16},
        {17, "D023", "C67.0", "Rx", false, "D023", {rxKind}, 64},
        {17, "d023", "C67.0", "tx", false, "d023", {txKind}, 64},
        // The other code counts by its first letter only: the bare initial
        // is a third kind.
        {17, "D023", "N", "Rx", false, "D023", {rxKind}, 64},
        // Not in the table and of the other kind: both messages.
        {17, "D999", "C67.0", "Tx", false, "D999", {"D999" + dcsMessage, txKind}, 64},
        {14, "D023", "C67.0", "Rx", true, "D023", {}, 0},
        {4, "C67.0", "D023", "Tx", true, "C67.0", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " / " + c.other + " on model " + std::to_string(c.model));
        g_RadioModel = c.model;
        QString code = c.code;
        EXPECT_EQ(ValidateCTCSSDCSCode(code, c.other, c.direction, false), c.accepted);
        EXPECT_EQ(code, c.completed);
        EXPECT_TRUE(sink().shown.empty());
        code = c.code;
        EXPECT_EQ(ValidateCTCSSDCSCode(code, c.other, c.direction, true), c.accepted);
        EXPECT_EQ(shownTexts(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(sink().shown[0].type, c.style == 16 ? plat::DialogType::Error : plat::DialogType::Information);
        }
        sink().Reset();
    }
}

TEST_F(PageValidators, ModelsWithMixedSignalling)
{
    for (int model = -1; model <= 21; ++model) {
        const bool mixed = model == 4 || model == 5 || model == 12 || model == 13 || model == 14 || model == 15 ||
                           model == 16;
        EXPECT_EQ(AllowsMixedSignalling(model), mixed) << model;
    }
}

TEST_F(PageValidators, ScanGroupIdentAndName)
{
    TagIdent(1, 1);
    TagIdent(2, 1);
    TagIdent(3, 2);
    const QString range = "Group ID not valid. A valid group ID is from 1 to 510";
    for (const char* bad : {"", "x", "0", "511", "-4"}) {
        EXPECT_FALSE(ValidateScanGroupIdent(bad)) << bad;
        EXPECT_EQ(shownTexts(), QStringList{range}) << bad;
        sink().Reset();
    }
    EXPECT_FALSE(ValidateScanGroupIdent("2"));
    EXPECT_FALSE(ValidateScanGroupIdent("3"));
    EXPECT_EQ(shownTexts(), QStringList(2, "This Ident is already in use. Then next free Ident is: 4"));
    sink().Reset();
    EXPECT_TRUE(ValidateScanGroupIdent("4"));
    EXPECT_TRUE(ValidateScanGroupIdent("510"));
    EXPECT_TRUE(sink().shown.empty());

    AddRow(g_rsScanGroup, {{"ScanGroupID", 3}, {"ScanGroupName", "   NORTH"}});
    AddRow(g_rsChannel, Channel(1, "   SOUTH"));
    EXPECT_FALSE(ValidateScanGroupName("   north", *g_rsScanGroup));
    EXPECT_TRUE(ValidateScanGroupName("   SOUTH", *g_rsScanGroup));
    EXPECT_FALSE(ValidateScanGroupName("   N~RTH", *g_rsScanGroup));
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_EQ(shownTexts()[0], "Invalid Group Name, already in use.");
    EXPECT_TRUE(shownTexts()[1].startsWith("This field contains an invalid character."));
}

TEST_F(PageValidators, ScanGroupMembers)
{
    TagIdent(5, 1);
    TagIdent(7, 1);
    TagIdent(9, 2);
    const auto row = [](QStringList members) {
        while (members.size() < 16)
            members << "NONE";
        return members;
    };
    const struct {
        const char* member;
        QStringList row;
        const char* message;
    } cases[] = {
        {"0", row({"5", "0"}), "Not a valid Channel ID."},
        {"none", row({"5", "none"}), "Not a valid Channel ID."},
        {"abc", row({}), "Member must be numeric."},
        {"9", row({"9"}), "Not a valid Channel ID."},  // a scan group's ident
        {"6", row({"6"}), "Not a valid Channel ID."},  // a free ident
        {"510", row({"510"}), "Not a valid Channel ID."},
        {"7", row({"5", "7"}), nullptr},
        {"7", row({"5", "", "7"}), "Members must be listed sequentially without gaps."},
        {"5", row({"5", "7", "None", "5"}), "Members must be listed sequentially without gaps."},
        {"5", row({"5", "7", "5"}), "A member may not be repeated."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " in " + c.row.join(',').toStdString());
        EXPECT_EQ(ValidateScanGroupMembers(c.member, c.row), c.message == nullptr);
        EXPECT_EQ(shownTexts(), c.message ? QStringList{c.message} : QStringList{});
        sink().Reset();
    }
}

TEST_F(PageValidators, KeySequences)
{
    EXPECT_EQ(ReturnKeySequenceOfLabel("ABC"), "222");
    EXPECT_EQ(ReturnKeySequenceOfLabel("a-1 z"), "21109");
    EXPECT_EQ(ReturnKeySequenceOfLabel(""), "");
    EXPECT_EQ(ReturnKeySequenceOfLabel("BILL"), ReturnKeySequenceOfLabel("AGJK"));
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(ReturnKeySequenceOfLabel("A.B"), "ERROR");
    EXPECT_EQ(ReturnKeySequenceOfLabel("\u00c4"), "ERROR");
    EXPECT_EQ(shownTexts(), (QStringList{". is not a valid character.", "\u00c4 is not a valid character."}));
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
}

TEST_F(PageValidators, AddressBookNames)
{
    const std::vector<QStringList> rows = {{"BILL"}, {"Home"}, {"ADAM"}, {"X.Y"}};
    const QString unique = "An address book name must be unique.";
    g_FormValid = true;
    const struct {
        const char* name;
        int row;
        bool accepted;
        QStringList messages;
    } cases[] = {
        {"AGJK", 5, false, {unique}}, // 2455 like BILL
        // Never compared with itself; the other rows are, X.Y among them.
        {"BILL", 0, true, {". is not a valid character."}},
        {"HOME", 5, false, {unique}},
        {"BEAN", 5, false, {unique}},  // 2326 like ADAM
        // The name "ERROR" is a name like any other.
        {"error", 3, true, {}},
        {"", 5, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValidateAddressBookName(c.name, c.row, rows), c.accepted);
        EXPECT_EQ(shownTexts(), c.messages);
        EXPECT_TRUE(g_FormValid);
        sink().Reset();
    }
    // An invalid character: its key message, and the form is no longer valid.
    EXPECT_FALSE(ValidateAddressBookName("A~", 0, rows));
    EXPECT_EQ(shownTexts(), QStringList{"~ is not a valid character."});
    EXPECT_FALSE(g_FormValid);
}

class AddressBook : public PageValidators {
protected:
    void SetUp() override
    {
        PageValidators::SetUp();
        g_SelcallEnabled = true;
        // Channel 1 on a selcall network with system 7 (R burst 5, C burst
        // 3), channel 2 on a network without selcall, channel 3 on none;
        // 40 is a scan group.
        AddRow(g_rsSelcall, {{"SelcallID", 7}, {"TxFormat", "RRRRR"}, {"TxFormatRBurstLength", 5},
                             {"TxFormatCBurstLength", 3}});
        AddRow(g_rsNetwork, {{"NetworkID", 1}, {"TxSignallingType", "Selcall"}, {"TxSignallingID", "7"}});
        AddRow(g_rsNetwork, {{"NetworkID", 2}, {"TxSignallingType", "MDC1200"}, {"TxSignallingID", "1"}});
        auto c1 = Channel(1);
        c1["Network_ID"] = "1";
        auto c2 = Channel(2);
        c2["Network_ID"] = "2";
        AddRow(g_rsChannel, c1);
        AddRow(g_rsChannel, c2);
        AddRow(g_rsChannel, Channel(3));
        AddRow(g_rsScanGroup, {{"ScanGroupID", 40}, {"ScanGroupName", "G"}, {"ScanGroupMem1", "3"}});
        for (int16_t id : {1, 2, 3})
            TagIdent(id, 1);
        TagIdent(40, 2);
    }
    static QString header(const QString& reason) { return "Invalid Address Book entry for 'HOME':\r\r" + reason; }
};

TEST_F(AddressBook, NewChannel)
{
    const QString selcallNetwork =
        header("To enter a Selcall Number the New Channel must have a Selcall Network associated with it.");
    const struct {
        const char* channel;
        const char* type;
        bool hidden;
        bool accepted;
        QString message;
    } cases[] = {
        {"none", "2", false, true, {}},
        {"x", "0", false, false, {}},
        {"511", "0", false, false, "Please enter a value between 1 and 510"},
        {"510", "0", false, false, header("Not a valid 'New Channel' ID.")},
        {"9", "0", false, false, header("Not a valid 'New Channel' ID.")},
        {"40", "2", false, true, {}}, // a scan group's ident
        {"3", "0", false, true, {}},
        {"3", "0", true, false, header("Not a valid 'New Channel' ID. It is a hidden channel.")},
        {"1", "2", true, true, {}},
        {"2", "2", false, false, selcallNetwork},
        {"3", "2", false, false, selcallNetwork},
        {"2", "1", false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " type " + c.type);
        SetStaticData("chkHiddenChannels", c.hidden ? "1" : "0");
        EXPECT_EQ(ValidateAddressBookNewChannel(c.channel, c.type, "HOME"), c.accepted);
        EXPECT_EQ(shownTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        sink().Reset();
    }
}

TEST_F(AddressBook, NewStatusAndType)
{
    AddRow(g_rsStatusLabels, {{"StatusDigits", "12"}, {"StatusLabel", "BUSY"}});
    SetStaticData("txtPriorityCallControlStatus", "77");
    const QString status = header("The 'Status' can only be set to a defined Selcall Status.");
    for (const char* ok : {"NONE", "12", "77"}) {
        EXPECT_TRUE(ValidateAddressBookNewStatus(ok, "HOME")) << ok;
    }
    EXPECT_FALSE(ValidateAddressBookNewStatus("13", "HOME"));
    EXPECT_FALSE(ValidateAddressBookNewStatus("X", "HOME"));
    EXPECT_EQ(shownTexts(), QStringList(2, status));
    sink().Reset();

    EXPECT_TRUE(ValidateAddressBookType("0", "2", "HOME"));
    EXPECT_TRUE(ValidateAddressBookType("1", "2", "HOME"));
    EXPECT_FALSE(ValidateAddressBookType("3", "1", "HOME"));
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_TRUE(ValidateAddressBookType("2", "1", "HOME"));
    EXPECT_TRUE(ValidateAddressBookType("2", "NONE", "HOME"));
    EXPECT_TRUE(ValidateAddressBookType("2", "40", "HOME"));
    EXPECT_FALSE(ValidateAddressBookType("2", "2", "HOME"));
    g_SelcallEnabled = false;
    EXPECT_FALSE(ValidateAddressBookType("2", "NONE", "HOME"));
    EXPECT_EQ(shownTexts(), (QStringList{header("The New Channel selected does not have a Selcall Network assigned."),
                                         header("To select Selcall, Selcall must be Enabled.")}));
}

TEST_F(AddressBook, Numbers)
{
    const QString dtmfSet = header("The Number contains an invalid character. Valid characters are 0123456789*#ABCD ");
    const QString hexSet = header("The Number contains an invalid character. Valid characters are 0123456789ABCDEF");
    const QString bursts = header("The Address Book Number does not match either the 'R' or 'C' bursts in the New "
                                  "Channel associated Selcall system (RRRRR).");
    const struct {
        QString number;
        const char* channel;
        const char* type;
        QString message;
    } cases[] = {
        {"none", "1", "0", {}},
        {"12", "1", "0", header("Number can only be set if Type is set to DTMF or Selcall.")},
        {"", "1", "0", header("Number can only be set if Type is set to DTMF or Selcall.")},
        {"12*#", "1", "1", {}},
        {QString(32, '1'), "1", "1", {}},
        {QString(33, '1'), "1", "1", header("Maximum Length of DTMF Number is 32.")},
        {"12E", "1", "1", dtmfSet},
        {"", "1", "1", dtmfSet},
        {"123456789", "1", "2", header("Maximum Length of Selcall Number is 8.")},
        {"12G", "1", "2", hexSet},
        {"12345", "1", "2", {}},
        {"ABC", "1", "2", {}},
        {"1234", "1", "2", bursts},
        {"1234", "NONE", "2", {}},
        {"1234", "40", "2", {}},
        {"1234", "2", "2", header("To enter a Selcall Number the New Channel must have a Network with a Selcall "
                                  "System associated with it.")},
        {"anything", "1", "9", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number.toStdString() + " type " + c.type);
        EXPECT_EQ(ValidateAddressBookNumber(c.number, c.channel, c.type, "HOME"), c.message.isEmpty());
        EXPECT_EQ(shownTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message.trimmed()});
        sink().Reset();
    }
}

} // namespace

// The selcall receive decode, emergency and features pages under the page
// harness: their keys as the selcall switch seeds them, the field rules on
// leaving, the controls that follow other settings, and the saves.
#include "SelcallPageRows.h"

#include "data/DataFunc.h"
#include "pages/signalling/SelcallRules.h"
#include "nls/NLS.h"
#include "validation/ChannelValidators.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

using namespace mavek;

namespace {

// Shared by the tests of these pages. The helpers work on the open page through simulated keys and
// clicks, so the checks run on the same events as for a user.
class SelcallSettingsPages : public mavektest::SelcallSubPage {
protected:
    void SetUp() override
    {
        // The base class must set up first, because the next statement needs its database. The
        // channel table is then emptied, so the only channels a page can find are those a test
        // adds.
        SelcallSubPage::SetUp();
        g_DB->Execute("DELETE FROM ChannelTable");
    }
    static void addSystem(int ident, const std::vector<std::pair<const char*, const char*>>& changes = {})
    {
        mavektest::AddSelcallSystem(ident, changes);
    }
    // A channel with this selcall system (or NONE).
    static void addChannel(int ident, const QString& selcall)
    {
        // The name, the number and the selcall system are bound as values; the rest is fixed, as
        // the tests look at nothing but whether the channel exists and which system it uses.
        g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName, RxFreq, TxFreq, CTCSS_DCS_Rx, CTCSS_DCS_Tx, "
                      "TxDeviation, TxPowerLevel, Squelch, Network_ID, SecureMode, Selcall_ID) "
                      "VALUES (?, ?, '150.00000', '0', 'NONE', 'NONE', '3', '3', '0', 'NONE', '0', ?)",
                      {ident, GetDefaultChannelName(QString::number(ident)), selcall});
        Repool();
    }
    static QLineEdit* edit(QWidget* p, const char* name) { return Control<QLineEdit>(p, name); }
    static QCheckBox* check(QWidget* p, const char* name) { return Control<QCheckBox>(p, name); }
    // The user replaces a field's text and leaves it by Tab.
    static void enter(QWidget* p, const char* name, const QString& text)
    {
        TypeOver(edit(p, name), text);
        // The field's check runs when the focus leaves it, so without this key the text would be
        // in the box but not yet judged.
        Key(Qt::Key_Tab);
    }
    // A field typed and left: the messages shown and the text it then holds.
    struct FieldCase {
        const char* field;
        const char* typed;
        QStringList messages;
        // The text after leaving: the typed one, its normalised form, or the value that replaces a
        // refused one.
        const char* after;
    };
    // All cases run on the same open page, so a field keeps what the previous case left in it. A
    // refused case therefore shows its earlier accepted value again, and the order of the cases
    // matters.
    void expectCases(QWidget* p, const std::vector<FieldCase>& cases)
    {
        for (const FieldCase& c : cases) {
            // Adds the field and the typed text to any failure inside this round, which would
            // otherwise show only the line of the loop.
            SCOPED_TRACE(c.field + std::string(" ") + c.typed);
            sink().Reset();
            enter(p, c.field, c.typed);
            EXPECT_EQ(shownTexts(), c.messages);
            EXPECT_EQ(edit(p, c.field)->text(), c.after);
        }
    }
};

// --- Receive decode ---

const char* const kDecodeKeys[] = {"txtSeq1AlertPattern", "txtSeq1InternalAlertDuration", "chkSeq1AutoAck",
                                   "txtSeq2AlertPattern", "txtSeq2InternalAlertDuration", "chkSeq2AutoAck",
                                   "txtPCDAlertPattern",  "txtPCDInternalAlertDuration",  "chkPCDAutoAck",
                                   "txtGCDAlertPattern",  "txtGCDInternalAlertDuration"};

TEST_F(SelcallSettingsPages, DecodeFieldsRefuseWhatTheirChecksRefuse)
{
    ConfigPage* p = Open("frmSelcallRxDecodeSetup");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(g_CurrentPage, 19);
    EXPECT_EQ(edit(p, "txtSeq1AlertPattern")->text(), "11011000");
    EXPECT_EQ(edit(p, "txtPCDInternalAlertDuration")->text(), "250");
    EXPECT_TRUE(check(p, "chkSeq2AutoAck")->isChecked());

    // Letters never reach a pattern or a duration.
    TypeOver(edit(p, "txtSeq2AlertPattern"), "1a0b2");
    // The letters and the 2 are dropped one key at a time, because a pattern takes no digits but 0
    // and 1.
    EXPECT_EQ(edit(p, "txtSeq2AlertPattern")->text(), "10");
    // A full pattern is put back, so that the two digits left above do not bring up a message of
    // their own in the cases that follow.
    TypeOver(edit(p, "txtSeq2AlertPattern"), "11111000");

    // A wrong entry is answered with a message and the previous value, an empty one with the
    // previous value alone. Both ends of the range are tried: 0 and 250 are accepted, 251 is
    // refused. The accepted 0 stays in the box as a real value and is not taken for an empty one.
    expectCases(p, {
        {"txtSeq1AlertPattern", "1010", {"This field must contain 8 digits."}, "11011000"},
        {"txtSeq1AlertPattern", "", {}, "11011000"},
        {"txtGCDInternalAlertDuration", "251", {"Please enter a value between 0 and 250"}, "5"},
        {"txtGCDInternalAlertDuration", "", {}, "5"},
        {"txtGCDInternalAlertDuration", "0", {}, "0"},
        {"txtSeq2InternalAlertDuration", "250", {}, "250"},
    });
    // Pasted text is checked on leaving: the field's text selected and
    // the clipboard's pasted over it by Ctrl+V.
    PasteOver(edit(p, "txtSeq1AlertPattern"), "1101x000");
    EXPECT_EQ(edit(p, "txtSeq1AlertPattern")->text(), "1101x000");
    sink().Reset();
    Key(Qt::Key_Tab);
    EXPECT_EQ(shownTexts(), QStringList{"This field contains an invalid character. Valid characters are 01"});
    EXPECT_EQ(edit(p, "txtSeq1AlertPattern")->text(), "11011000");
}

TEST_F(SelcallSettingsPages, DecodeSaveShowsEveryRefusalOrWritesElevenKeys)
{
    ConfigPage* p = Open("frmSelcallRxDecodeSetup");
    ASSERT_NE(p, nullptr);
    TypeOver(edit(p, "txtSeq2AlertPattern"), "101");
    TypeOver(edit(p, "txtPCDInternalAlertDuration"), "300");
    // The save does not stop at the first wrong field: both messages come up in one go, in the
    // order of the fields.
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), (QStringList{"This field must contain 8 digits.", "Please enter a value between 0 and 250"}));
    // One refused field keeps the whole page from being stored, so the old pattern is still there
    // and no tick is recorded.
    EXPECT_EQ(GetStaticData("txtSeq2AlertPattern"), "11111000");
    EXPECT_TRUE(Ticks().empty());

    TypeOver(edit(p, "txtSeq2AlertPattern"), "10000001");
    TypeOver(edit(p, "txtPCDInternalAlertDuration"), "100");
    check(p, "chkPCDAutoAck")->setChecked(false);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    // A successful save is recorded as 1; the revert further down adds a 2.
    EXPECT_EQ(Ticks(), std::vector<int>{1});
    QStringList stored;
    for (const char* key : kDecodeKeys)
        stored << GetStaticData(key);
    // The values follow the order of the key list. The fourth, eighth and ninth are the ones
    // changed above; the others are still the seeded values, which shows that the save left them
    // alone.
    EXPECT_EQ(stored, (QStringList{"11011000", "30", "1", "10000001", "30", "1", "11111110", "100", "0", "10101010",
                                   "5"}));

    TypeOver(edit(p, "txtGCDAlertPattern"), "11110000");
    // Goes back to what is stored, so the pattern typed just before is lost while the values saved
    // earlier remain.
    RevertCurrentForm();
    EXPECT_EQ(edit(p, "txtGCDAlertPattern")->text(), "10101010");
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 2}));
}

// --- Emergency ---

const char* const kEmergencyKeys[] = {"txtSwitchToChannel",  "txtEmergencySelcallSeq", "chkRepeaterBurstInSequence",
                                      "txtRxCycling",        "txtTxCycling",           "chkForcedAudioMute",
                                      "cboEmergencyCallOut", "chkAutoRadioReset",      "chkEmergencyIndicator",
                                      "chkDoubleKeypressActivation", "chkSelcallEmergencyANI",
                                      "EmergencySelcallGroupTone"};

// Reads the stored values in the order of the key list, so one comparison covers the whole page
// and its order must match that of the expected texts.
QStringList storedEmergency()
{
    QStringList stored;
    for (const char* key : kEmergencyKeys)
        stored << GetStaticData(key);
    return stored;
}

TEST_F(SelcallSettingsPages, EmergencyWithoutASequenceClearsWhatGoesWithOne)
{
    // Everything that depends on a sequence is switched on while the sequence itself stays NONE.
    // Starting from values other than the cleared ones is what makes the clearing visible in the
    // data.
    for (const char* key : {"chkRepeaterBurstInSequence", "chkForcedAudioMute", "chkAutoRadioReset",
                            "chkEmergencyIndicator", "chkDoubleKeypressActivation", "chkSelcallEmergencyANI"})
        SetStaticData(key, "1");
    SetStaticData("txtRxCycling", "12");
    SetStaticData("txtTxCycling", "3");
    SetStaticData("cboEmergencyCallOut", "Single Call-out Only");
    ConfigPage* p = Open("frmSelcallEmergencySetup");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(g_CurrentPage, 20);
    EXPECT_FALSE(edit(p, "txtSwitchToChannel")->isEnabled());
    EXPECT_FALSE(edit(p, "txtRxCycling")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(p, "cboEmergencyCallOut")->isEnabled());
    EXPECT_FALSE(check(p, "chkSelcallEmergencyANI")->isEnabled());
    // The sequence box has to stay usable, since typing a sequence is what brings the greyed
    // controls back.
    EXPECT_TRUE(edit(p, "txtEmergencySelcallSeq")->isEnabled());
    // Closing runs the checks and the save before it returns to page 1, so the stored values can
    // be compared right afterwards.
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 1);
    // Twelve keys, the group tone of the first system last; A.N.I. kept.
    EXPECT_EQ(storedEmergency(), (QStringList{"NONE", "NONE", "0", "0", "0", "0", "Repeat Until Acknowledged", "0",
                                              "0", "0", "1", "A"}));
}

TEST_F(SelcallSettingsPages, EmergencySequenceKeysAndChecks)
{
    ConfigPage* p = Open("frmSelcallEmergencySetup");
    ASSERT_NE(p, nullptr);
    QLineEdit* seq = edit(p, "txtEmergencySelcallSeq");
    // A key over NONE starts a new sequence; the group tone A types as G;
    // the controls follow while the user types.
    Click(seq);
    // The cursor goes behind NONE first, to show that the first key replaces the whole word and is
    // not appended to it.
    Key(Qt::Key_End);
    Type("12a4", seq);
    // The a typed as the third key is the present group tone A and is therefore shown as G.
    EXPECT_EQ(seq->text(), "12G4");
    EXPECT_TRUE(edit(p, "txtRxCycling")->isEnabled());
    // A single n gives the whole word NONE, whatever the box held before.
    Type("n", seq);
    EXPECT_EQ(seq->text(), "NONE");

    // An emptied box becomes NONE and keeps the focus, without a message;
    // the save fails once and then succeeds.
    TypeOver(seq, "123");
    TypeOver(seq, "");
    ValidateCurrentForm();
    // The first save finds the box empty, writes NONE into it and fails so that the user sees the
    // change. The second one finds a valid text and goes through.
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(seq->text(), "NONE");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(GetStaticData("txtEmergencySelcallSeq"), "NONE");

    // A refused sequence gets its previous text back.
    enter(p, "txtEmergencySelcallSeq", "123");
    sink().Reset();
    TypeOver(seq, "1-");
    Key(Qt::Key_Tab);
    EXPECT_EQ(shownTexts(), QStringList{"The Selcall sequence can not begin or end with a \"-\" burst."});
    EXPECT_EQ(seq->text(), "123");

    // Audio mute cannot stay ticked with no sequence: ticked, then the
    // sequence typed away (n gives NONE), it is cleared and greyed with
    // the other controls that go with a sequence while the user types,
    // without a message, and saved cleared.
    QCheckBox* mute = check(p, "chkForcedAudioMute");
    ClickTickBox(mute);
    // Asserted, because the clearing checked below would prove nothing if the click had not ticked
    // the box.
    ASSERT_TRUE(mute->isChecked());
    sink().Reset();
    Click(seq);
    // The key has to go to the sequence box; with the focus elsewhere nothing would be cleared and
    // the failure would point to the wrong place.
    ASSERT_EQ(QApplication::focusWidget(), seq);
    Type("n", seq);
    EXPECT_EQ(seq->text(), "NONE");
    EXPECT_FALSE(mute->isChecked());
    EXPECT_FALSE(mute->isEnabled());
    // Left by Tab (every other control is greyed now: the focus comes
    // round to the box again).
    Key(Qt::Key_Tab);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(GetStaticData("chkForcedAudioMute"), "0");

    // The box's own check, for a tick beside NONE that no key can leave
    // (the box is greyed whenever the sequence box holds NONE): the text
    // put as the program's own writes put it, without the typing that
    // greys the box. Leaving the box clears it with its message.
    TypeOver(seq, "123");
    ClickTickBox(mute);
    ASSERT_TRUE(mute->isChecked());
    // In Qt, setText does not emit textEdited, the signal for changes made by the user. This gives
    // a ticked box beside NONE, the state that the box's own check is meant for.
    seq->setText("NONE");
    sink().Reset();
    // The focus is still on the tick box, so a click on another enabled field makes it leave the
    // box and run that check.
    Click(edit(p, "txtTxCycling"));
    EXPECT_EQ(shownTexts(), QStringList{"This field must be unchecked if Selcall Seq is set to NONE."});
    EXPECT_FALSE(mute->isChecked());
}

TEST_F(SelcallSettingsPages, EmergencySwitchToChannelTakesItsSystemsGroupTone)
{
    // The group tone differs from the A of the first system, so that taking over the channel's
    // system can be seen. Channel 7 uses this system, channel 8 uses none.
    addSystem(2, {{"GroupTone", "B"}});
    addChannel(7, "2");
    addChannel(8, "NONE");
    ConfigPage* p = Open("frmSelcallEmergencySetup");
    ASSERT_NE(p, nullptr);
    enter(p, "txtEmergencySelcallSeq", "12B45");
    // While the group tone is still A, a B is an ordinary tone and stays as typed.
    EXPECT_EQ(edit(p, "txtEmergencySelcallSeq")->text(), "12B45");
    // Numbers without a channel get one message, and a channel without a selcall system gets
    // another. In each of these cases the box goes back to NONE. The last entry is accepted and
    // loses its leading zeros, so it matches the number of channel 7.
    expectCases(p, {
        {"txtSwitchToChannel", "600", {"Invalid Channel ID."}, "NONE"},
        {"txtSwitchToChannel", "12", {"Invalid Channel ID."}, "NONE"},
        {"txtSwitchToChannel", "0", {"Invalid Channel ID."}, "NONE"},
        {"txtSwitchToChannel", "8", {"The Channel ID does not have a Selcall System associated with it."}, "NONE"},
        {"txtSwitchToChannel", "007", {}, "7"},
    });
    // Accepting channel 7 changed the group tone from A to B, so the B in the sequence is now
    // written as G. The sequence was not touched by the user in between.
    EXPECT_EQ(edit(p, "txtEmergencySelcallSeq")->text(), "12G45");
    Type("n", edit(p, "txtSwitchToChannel"));
    EXPECT_EQ(edit(p, "txtSwitchToChannel")->text(), "NONE");
    enter(p, "txtSwitchToChannel", "7");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(GetStaticData("txtSwitchToChannel"), "7");
    // Stored beside the sequence, because the G in "12G45" has no fixed tone without knowing which
    // group tone it was written for.
    EXPECT_EQ(GetStaticData("EmergencySelcallGroupTone"), "B");
}

TEST_F(SelcallSettingsPages, EmergencyCyclingNeedsRxCycling)
{
    // The cycling fields are greyed without a sequence, so one is stored before the page opens.
    SetStaticData("txtEmergencySelcallSeq", "123");
    SetStaticData("txtRxCycling", "10");
    SetStaticData("txtTxCycling", "5");
    ConfigPage* p = Open("frmSelcallEmergencySetup");
    ASSERT_NE(p, nullptr);
    check(p, "chkAutoRadioReset")->setChecked(true);
    enter(p, "txtRxCycling", "31");
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 1 and 30"});
    EXPECT_EQ(edit(p, "txtRxCycling")->text(), "10");
    enter(p, "txtRxCycling", "05");
    // The leading zero is removed on leaving. The new value is not 0, so Tx cycling keeps its 5.
    EXPECT_EQ(edit(p, "txtRxCycling")->text(), "5");
    EXPECT_EQ(edit(p, "txtTxCycling")->text(), "5");
    // Although the message names 1 to 30, 0 is accepted as "off". It takes the dependent settings
    // with it: Tx cycling goes to 0 and the automatic reset loses its tick.
    enter(p, "txtRxCycling", "0");
    EXPECT_EQ(edit(p, "txtTxCycling")->text(), "0");
    EXPECT_FALSE(check(p, "chkAutoRadioReset")->isChecked());
    sink().Reset();
    enter(p, "txtTxCycling", "5");
    EXPECT_EQ(shownTexts(), QStringList{"Tx Cycling can only be enabled if Rx Cycling is set."});
    EXPECT_EQ(edit(p, "txtTxCycling")->text(), "0");
    sink().Reset();
    // An emptied box falls back to its 0, which needs no Rx cycling, so there is nothing to
    // report.
    enter(p, "txtTxCycling", "");
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(edit(p, "txtTxCycling")->text(), "0");
    // The automatic reset is refused on leaving it while Rx is 0.
    ClickTickBox(check(p, "chkAutoRadioReset"));
    ASSERT_TRUE(check(p, "chkAutoRadioReset")->isChecked());
    Key(Qt::Key_Tab);
    EXPECT_EQ(shownTexts(), QStringList{"Auto Radio Reset can only be enabled if Rx Cycling is set."});
    EXPECT_FALSE(check(p, "chkAutoRadioReset")->isChecked());
}

// --- Features ---

// Receive formats: with a C burst, without status digits.
const std::vector<std::pair<const char*, const char*>> kCBurst = {
    {"RxFormat", "RRRCC--S"}, {"RxFormatBurstOrder", "RC-S"}, {"RxFormatRBurstLength", "3"},
    {"RxFormatCBurstLength", "2"}};
// Without an S burst the receive format carries no status digits, which is what call diversion
// depends on.
const std::vector<std::pair<const char*, const char*>> kNoStatus = {
    {"RxFormat", "RRRRR"}, {"RxFormatBurstOrder", "R"}, {"RxFormatSBurstLength", "0"}, {"RxFormatGap1Length", "0"}};

// Adds what the features page needs: its rules look at the receive formats of the systems, so each
// test can choose the system before it opens the page.
class SelcallFeatures : public SelcallSettingsPages {
protected:
    void useSystem(const std::vector<std::pair<const char*, const char*>>& changes)
    {
        // The seeded system has to go first. One system with a fitting format is enough for the
        // page, so a leftover row could hide the effect of the changes.
        g_DB->Execute("DELETE FROM SelcallTable");
        addSystem(1, changes);
    }
    ConfigPage* open()
    {
        ConfigPage* p = Open("frmSelcallFeatures");
        // An ASSERT cannot be used here: it returns from the function without a value, which only
        // a void function allows.
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(g_CurrentPage, 21);
        return p;
    }
};

TEST_F(SelcallFeatures, CallerIdentificationNeedsACBurst)
{
    // The system in the table at this point has no C burst, so the stored switch contradicts the
    // data when the page loads.
    SetStaticData("chkAutoCallerID", "1");
    ConfigPage* p = open();
    // The stored switch is switched off again, with the message.
    EXPECT_EQ(shownTexts(), QStringList{"At least one Selcall System Rx Format has to contain a 'C' burst."});
    EXPECT_FALSE(check(p, "chkAutoCallerID")->isChecked());
    EXPECT_FALSE(check(p, "chkAutoCallerID")->isEnabled());
    CloseCurrentForm();
    // The switch was cleared in the box at loading; the stored value follows with the save on
    // closing.
    EXPECT_EQ(GetStaticData("chkAutoCallerID"), "0");

    useSystem(kCBurst);
    // Set before the page opens, as the model takes part in deciding what is enabled. With model
    // 14 the caller identification stays greyed, as a later test shows.
    g_RadioModel = 15;
    sink().Reset();
    p = open();
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(check(p, "chkReceivedCallQueing")->isEnabled());
    check(p, "chkAutoCallerID")->click();
    EXPECT_TRUE(check(p, "chkAutoCallerID")->isChecked());
    // Queueing depends on caller identification: it is enabled by ticking that box, and unticking
    // it both greys queueing and removes its tick.
    EXPECT_TRUE(check(p, "chkReceivedCallQueing")->isEnabled());
    check(p, "chkReceivedCallQueing")->click();
    check(p, "chkAutoCallerID")->click();
    EXPECT_FALSE(check(p, "chkReceivedCallQueing")->isEnabled());
    EXPECT_FALSE(check(p, "chkReceivedCallQueing")->isChecked());
}

TEST_F(SelcallFeatures, CallDiversionNeedsRxStatusDigits)
{
    // Diversion is stored as fully set up, so that the page has something to clear once the format
    // offers no status digits.
    SetStaticData("chkCallDiversion", "1");
    SetStaticData("txtDiversionChannnel", "5");
    SetStaticData("txtDiversionStatus", "3");
    useSystem(kNoStatus);
    ConfigPage* p = open();
    // Diversion is cleared silently, while a stored caller identification without a C burst is
    // reported.
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(Control<QWidget>(p, "fraCallDiversion")->isEnabled());
    EXPECT_FALSE(check(p, "chkCallDiversion")->isChecked());
    EXPECT_EQ(edit(p, "txtDiversionChannnel")->text(), "NONE");
    EXPECT_EQ(edit(p, "txtDiversionStatus")->text(), "NONE");
    // The clearing at loading changes the controls only; the save is what carries it into the
    // stored data.
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(GetStaticData("chkCallDiversion"), "0");
    EXPECT_EQ(GetStaticData("txtDiversionChannnel"), "NONE");
    EXPECT_EQ(GetStaticData("txtDiversionStatus"), "NONE");
}

TEST_F(SelcallFeatures, DiversionChannelAndStatusChecks)
{
    addChannel(5, "NONE");
    // Puts status 7 into use by another setting, so that choosing it for diversion must be
    // refused.
    SetStaticData("txtDataControlStatus", "7");
    ConfigPage* p = open();
    EXPECT_FALSE(edit(p, "txtDiversionChannnel")->isEnabled());
    check(p, "chkCallDiversion")->click();
    EXPECT_TRUE(edit(p, "txtDiversionChannnel")->isEnabled());
    EXPECT_TRUE(edit(p, "txtDiversionStatus")->isEnabled());
    // For the delay, 150 lies in the range but is no multiple of 100, while 12100 is a multiple
    // but too large. 50 breaks both rules and gets the range message alone, so the range is
    // checked first. Each refusal brings back 500. One S digit allows a status from 0 to 15, so 16
    // is refused and 12 is kept.
    expectCases(p, {
        {"txtDiversionChannnel", "0", {"Not a valid Diversion Channel ID."}, "NONE"},
        {"txtDiversionChannnel", "6", {"Not a valid Diversion Channel ID."}, "NONE"},
        {"txtDiversionChannnel", "5", {}, "5"},
        {"txtDiversionStatus", "7", {"Status is already in use."}, "NONE"},
        {"txtDiversionStatus", "16", {"Control Status must be between 0 and 15 when there is one 'S' in the RX Format."},
         "NONE"},
        {"txtDiversionStatus", "12", {}, "12"},
        {"txtAutoAckDelay", "150", {"Number must be a muliple of: 100"}, "500"},
        {"txtAutoAckDelay", "50", {"Please enter a value between 100 and 12000"}, "500"},
        {"txtAutoAckDelay", "12100", {"Please enter a value between 100 and 12000"}, "500"},
        {"txtAutoAckDelay", "", {}, "500"},
    });
    Click(edit(p, "txtDiversionChannnel"));
    Type("n", edit(p, "txtDiversionChannnel"));
    EXPECT_EQ(edit(p, "txtDiversionChannnel")->text(), "NONE");
}

TEST_F(SelcallFeatures, ModelTransmitInhibitAndToneBlankingRules)
{
    for (const char* key : {"chkGroupDailling", "chkANIDecoding", "chkCalledUnitStatusDisplay", "chkDeferredCalling",
                            "chkRMRCallClear"})
        SetStaticData(key, "1");
    SetStaticData("cboTxInhibit", "NONE");
    SetStaticData("cboTones2Activate", "4");
    SetStaticData("txtDeactivationTimer", "30");
    // The model must be set before opening, because the page clears and greys the boxes while it
    // loads.
    g_RadioModel = 14;
    ConfigPage* p = open();
    // These boxes are cleared although four of them were stored as on. The call clear box after
    // the loop was stored as on too and keeps its tick, so the model does not simply switch
    // everything off.
    for (const char* box : {"chkGroupDailling", "chkANIDecoding", "chkCalledUnitStatusDisplay", "chkDeferredCalling",
                            "chkAutoCallerID"}) {
        EXPECT_FALSE(check(p, box)->isChecked()) << box;
        EXPECT_FALSE(check(p, box)->isEnabled()) << box;
    }
    EXPECT_TRUE(check(p, "chkRMRCallClear")->isChecked());
    EXPECT_TRUE(check(p, "chkRMRCallClear")->isEnabled());
    // Tone blanking off: its two settings greyed, kept and saved.
    EXPECT_FALSE(Control<QComboBox>(p, "cboTones2Activate")->isEnabled());
    EXPECT_FALSE(edit(p, "txtDeactivationTimer")->isEnabled());
    // Ticked and unticked again, so tone blanking is off at the save. Its two settings must come
    // through with the stored 4 and 30 and not be reset for being greyed.
    check(p, "chkToneBlanking")->click();
    EXPECT_TRUE(edit(p, "txtDeactivationTimer")->isEnabled());
    check(p, "chkToneBlanking")->click();
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(GetStaticData("cboTones2Activate"), "4");
    EXPECT_EQ(GetStaticData("txtDeactivationTimer"), "30");
    EXPECT_EQ(GetStaticData("chkGroupDailling"), "0");
}

TEST_F(SelcallFeatures, RevertRestoresEverySwitchTheLoadFills)
{
    SetStaticData("chkGroupDailling", "1");
    SetStaticData("txtWaitForAck", "9");
    ConfigPage* p = open();
    check(p, "chkGroupDailling")->click();
    TypeOver(edit(p, "txtWaitForAck"), "3");
    RevertCurrentForm();
    EXPECT_TRUE(check(p, "chkGroupDailling")->isChecked());
    EXPECT_EQ(edit(p, "txtWaitForAck")->text(), "9");
    // Only the 2 of the revert is recorded: neither the click nor the typing counts as a save.
    EXPECT_EQ(Ticks(), std::vector<int>{2});
}

// --- Several refusals at once ---

// Stored values the durations, cycle times and counts refuse: the save
// shows every refusal, in the order the page checks its fields, and stores
// nothing; a rule against another field speaks before the field's range.
TEST_F(SelcallSettingsPages, ASaveShowsTheRefusalsOfSeveralFieldsInTheirOrder)
{
    const QString range = QStringLiteral("Please enter a value between %1 and %2");
    // The stored values are listed in an order of their own; the messages are in the order in
    // which the page checks. On the features page the first message, 0 to 15, belongs to the
    // retries, which stand last in the list, and the last one, 0 to 100, to the timer, which
    // stands first.
    const struct {
        const char* window;
        std::vector<std::pair<const char*, const char*>> stored;
        QStringList messages;
    } pages[] = {
        {"frmSelcallRxDecodeSetup",
         {{"txtSeq1InternalAlertDuration", "251"}, {"txtSeq2AlertPattern", "101"},
          {"txtPCDInternalAlertDuration", "300"}, {"txtGCDInternalAlertDuration", "999"}},
         {range.arg(0).arg(250), "This field must contain 8 digits.", range.arg(0).arg(250), range.arg(0).arg(250)}},
        {"frmSelcallEmergencySetup",
         {{"txtEmergencySelcallSeq", "123"}, {"txtSwitchToChannel", "600"}, {"txtRxCycling", "45"},
          {"txtTxCycling", "31"}},
         {"Invalid Channel ID.", range.arg(1).arg(30), range.arg(0).arg(30)}},
        {"frmSelcallFeatures",
         {{"txtDeactivationTimer", "101"}, {"txtAutoAckDelay", "50"}, {"txtSelcallTxTolerance", "15"},
          {"txtWaitForAck", "21"}, {"txtNumNoAckRetries", "16"}},
         {range.arg(0).arg(15), range.arg(1).arg(20), "Number must be a muliple of: 10", range.arg(100).arg(12000),
          range.arg(0).arg(100)}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.window);
        // Written before the page opens, so the wrong values arrive by loading and no check on
        // leaving a field can correct them beforehand.
        for (const auto& [key, value] : page.stored)
            SetStaticData(key, value);
        ConfigPage* p = Open(page.window);
        ASSERT_NE(p, nullptr);
        // Drops whatever opening the page may have shown, so that the messages compared below come
        // from the save.
        sink().Reset();
        ValidateCurrentForm();
        EXPECT_FALSE(g_FormValid);
        EXPECT_EQ(shownTexts(), page.messages);
        for (const auto& [key, value] : page.stored)
            EXPECT_EQ(GetStaticData(key), value) << key;
        // The page still holds refused values, so it is unloaded directly instead of being closed
        // through the save.
        p->Unload();
    }

    // Tx cycling without Rx cycling: the rule's message, not the range's.
    SetStaticData("txtSwitchToChannel", "NONE");
    // The sequence "123" stored in the loop is still there and keeps the cycling fields enabled.
    // Both cycling values are set to 0, so that 45 breaks the range of 0 to 30 and the rule about
    // Rx cycling at once.
    SetStaticData("txtRxCycling", "0");
    SetStaticData("txtTxCycling", "0");
    ConfigPage* p = Open("frmSelcallEmergencySetup");
    ASSERT_NE(p, nullptr);
    sink().Reset();
    expectCases(p, {{"txtTxCycling", "45", {"Tx Cycling can only be enabled if Rx Cycling is set."}, "0"}});
}

// --- All five ---

TEST_F(SelcallSettingsPages, CtrlPPrintsEachPagesSection)
{
    const struct {
        const char* window;
        const char* section;
    } pages[] = {{"frmSelcallRxDecodeSetup", "Selcall Rx Decode Setup"},
                 {"frmSelcallEmergencySetup", "Selcall Emergency Setup"},
                 {"frmSelcallFeatures", "Selcall Features"},
                 {"frmSelcallControlStatusDefinitions", "Selcall Control Status"},
                 {"frmUserDefinedSelcalToneSet", "Custom Tone Set"}};
    for (const auto& page : pages) {
        SCOPED_TRACE(page.window);
        // Made anew for each page and before the page opens, so the single surface expected below
        // can only come from this page's print.
        mavektest::PrintCapture print;
        ConfigPage* p = Open(page.window);
        ASSERT_NE(p, nullptr);
        Key(Qt::Key_P, Qt::ControlModifier, p);
        EXPECT_TRUE(g_FormValid);
        // Asserted, because the next statement reads the first surface and there would be none if
        // the key had not started a print.
        ASSERT_EQ(print.surfaces.size(), 1u);
        const QString printed = print.surfaces[0]->Texts(1).join('|');
        EXPECT_TRUE(printed.contains(page.section)) << printed.toStdString();
        p->Unload();
    }
}

TEST_F(SelcallSettingsPages, WithSelcallOffNoFieldIsChecked)
{
    // A radio without selcall: its data holds none of the pages' keys.
    g_SelcallEnabled = false;
    // Keys with other beginnings stay, such as those of the combo boxes. The text and tick box
    // keys are gone, so these fields have no stored value to load.
    g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID LIKE 'txt%' OR FieldID LIKE 'chk%'");
    // The rows were deleted past the open recordset, so it has to be read again before the pages
    // use it.
    g_rsStaticData->Requery();
    for (const char* window : {"frmSelcallRxDecodeSetup", "frmSelcallEmergencySetup", "frmSelcallFeatures",
                               "frmSelcallControlStatusDefinitions", "frmUserDefinedSelcalToneSet"}) {
        SCOPED_TRACE(window);
        sink().Reset();
        ConfigPage* p = Open(window);
        ASSERT_NE(p, nullptr);
        // Closing runs the page's checks. Fields without a valid value would be refused there, so
        // a valid form without messages shows that the checks are skipped when selcall is off.
        CloseCurrentForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(g_CurrentPage, 1);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    }
}

} // namespace

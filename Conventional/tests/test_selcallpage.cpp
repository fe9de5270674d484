// The selcall systems page under the page harness: the enable switch (the
// first system and the starting keys, the refusal while a network decodes
// selcall), the format fields writing their columns at once, the group tone
// re-marking and its exact undo, the record buttons and their limits, the
// check before a system is left, the save and the revert, the tab walk.
#include "SelcallPageRows.h"

#include "common/RecordPage.h"
#include "data/DataFunc.h"
#include "pages/signalling/SelcallRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

using namespace mavek;

namespace {

// The tests share global state: two database tables, the static data, the ident pool, the radio
// model and the selcall switch. SetUp brings these to a known start. A test then adds its rows and
// static data, and calls open() only after that, because the page takes its first state from them.
// From there it works the controls as a user would and reads the outcome from the widgets, the
// table, the static data and the texts shown.
class SelcallPage : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        g_DB->Execute("DELETE FROM SelcallTable");
        g_DB->Execute("DELETE FROM NetworkTable");
        // The pool is a global that marks the idents in use. It is cleared together with the
        // table, as an ident left marked by an earlier test would change which number the next new
        // system gets.
        g_SelcallIdents.fill(false);
        SetStaticData("chkSelcallEnabled", "0");
        savedModel = g_RadioModel;
        // With 16 the variable call fields can be used. The test that sets 14 finds them disabled.
        g_RadioModel = 16;
        g_SelcallEnabled = false;
    }
    void TearDown() override
    {
        PageHarness::TearDown();
        // Restoring here and not in the tests means that a test which changes the model and then
        // stops at a failed ASSERT still leaves it as it was found.
        g_RadioModel = savedModel;
        g_SelcallEnabled = false;
    }
    // A system with the values of a new one and these changes.
    static void addSystem(int ident, const std::vector<std::pair<const char*, const char*>>& changes = {})
    {
        mavektest::AddSelcallSystem(ident, changes);
    }
    app::RecordPage* open() { return Open<app::RecordPage>("frmSelcall"); }
    // Gives one string per table row, with the columns joined by '|' in the order asked for:
    // SelcallId and GapPeriod read as "2|33".
    static QStringList rows(const QStringList& columns) { return Rows("SelcallTable", columns); }
    static QLineEdit* edit(QWidget* p, const char* name) { return Control<QLineEdit>(p, name); }
    // Types over a field as the user does, its tab shown first by a click
    // on the tab.
    static void typeOver(QWidget* p, const char* name, const QString& text) { TypeOver(edit(p, name), text); }
    static QComboBox* combo(QWidget* p, const char* name) { return Control<QComboBox>(p, name); }
    static QCheckBox* check(QWidget* p, const char* name) { return Control<QCheckBox>(p, name); }
    // The user replaces a field's text and leaves it for another field.
    static void enter(QWidget* p, const char* name, const QString& text, const char* next = "txtRMRSequence")
    {
        // The field is emptied before the typing, so the keys meet no old text. The focus move at
        // the end is what makes the page check the field, so next must name a different field. A
        // test that enters txtRMRSequence itself has to pass another one.
        QLineEdit* e = edit(p, name);
        Focus(e);
        e->selectAll();
        e->del();
        Type(text, e);
        Focus(Control<QWidget>(p, next));
    }
    // The user picks a list entry and leaves the list.
    static void pick(QWidget* p, const char* name, const char* entry, const char* next = "txtGapPeriod")
    {
        QComboBox* c = combo(p, name);
        Focus(c);
        // findText gives -1 for an entry that is not in the list, and setting that index would
        // clear the choice. The ASSERT returns from pick() only: the calling test is marked as
        // failed but runs on.
        ASSERT_GE(c->findText(entry), 0) << name << " " << entry;
        c->setCurrentIndex(c->findText(entry));
        Focus(Control<QWidget>(p, next));
    }
    // Holds the model found by SetUp until TearDown puts it back.
    int32_t savedModel = 0;
};

TEST_F(SelcallPage, EnablingSelcallOnAnEmptyTableAddsTheFirstSystemAndSeedsTheOtherPages)
{
    // A value other than the starting one, so that the 6 expected further down proves that the key
    // was overwritten.
    SetStaticData("txtWaitForAck", "12");
    app::RecordPage* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(edit(p, "txtTxFormat")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(p, "cmdAdd")->isEnabled());
    EXPECT_TRUE(check(p, "chkSelcallEnabled")->isEnabled());
    EXPECT_EQ(p->RecordCount(), 0);

    check(p, "chkSelcallEnabled")->click();
    EXPECT_TRUE(g_SelcallEnabled);
    // The burst order drops the repeats within each burst: RRRRR--S has five R, two gaps and one
    // S, which gives R-S.
    EXPECT_EQ(rows({"SelcallId", "TxFormat", "TxFormatBurstOrder", "RxFormat", "RxDecodeSequence1", "GroupTone"}),
              QStringList{"1|RRRRR--S|R-S|RRRRR--S|12345|A"});
    EXPECT_TRUE(g_SelcallIdents[1]);
    EXPECT_EQ(p->List()->currentText(), "Selcall System ID: 1");
    EXPECT_EQ(Control<QLabel>(p, "lblCopyOfTxFormat")->text(), "RRRRR--S");
    EXPECT_EQ(Control<QLabel>(p, "lblCopyOfRxFormat")->text(), "RRRRR--S");
    EXPECT_TRUE(edit(p, "txtTxFormat")->isEnabled());
    // The loop takes its expected values from StartingKeys() itself, so it shows that the keys
    // were stored but not that their values are right. The four literal checks after it pin values
    // on their own.
    for (const auto& [key, value] : selcall::StartingKeys())
        EXPECT_EQ(GetStaticData(key), value) << key.toStdString();
    EXPECT_EQ(GetStaticData("txtSeq1AlertPattern"), "11011000");
    EXPECT_EQ(GetStaticData("txtPCDInternalAlertDuration"), "250");
    EXPECT_EQ(GetStaticData("txtWaitForAck"), "6");
    EXPECT_EQ(GetStaticData("txtSelcallTxTolerance"), "100");
    // The switch reaches the static data with the save.
    EXPECT_EQ(GetStaticData("chkSelcallEnabled"), "0");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(GetStaticData("chkSelcallEnabled"), "1");

    // Off and on again with the system there: no new system, no keys.
    SetStaticData("txtWaitForAck", "12");
    // The key holds 12 again at this point, so a second seeding would show as 6 in the last check.
    check(p, "chkSelcallEnabled")->click();
    EXPECT_FALSE(g_SelcallEnabled);
    EXPECT_FALSE(edit(p, "txtTxFormat")->isEnabled());
    check(p, "chkSelcallEnabled")->click();
    EXPECT_EQ(rows({"SelcallId"}), QStringList{"1"});
    EXPECT_EQ(GetStaticData("txtWaitForAck"), "12");
}

TEST_F(SelcallPage, SelcallCannotBeSwitchedOffWhileANetworkDecodesIt)
{
    addSystem(1);
    SetStaticData("chkSelcallEnabled", "1");
    // This key tells whether the switching off went through: it keeps its 3 when the page refuses
    // and becomes NONE when selcall really goes off.
    SetStaticData("txtSwitchToChannel", "3");
    g_DB->Execute("INSERT INTO NetworkTable (NetworkID, RxSignallingType, RxSignallingID) VALUES (1, 'Selcall', '1')");
    app::RecordPage* p = open();
    EXPECT_TRUE(check(p, "chkSelcallEnabled")->isChecked());
    EXPECT_TRUE(g_SelcallEnabled);
    // Emptied before the click, so that the texts compared below come from this click alone.
    sink().Reset();
    check(p, "chkSelcallEnabled")->click();
    EXPECT_EQ(shownTexts(), QStringList{"Because Selcall is in use by a Network it cannot be disabled."});
    // A click flips the box before the page can object, so a refusal has to set the tick again as
    // well as leave g_SelcallEnabled alone.
    EXPECT_TRUE(check(p, "chkSelcallEnabled")->isChecked());
    EXPECT_TRUE(g_SelcallEnabled);
    EXPECT_TRUE(edit(p, "txtTxFormat")->isEnabled());
    EXPECT_EQ(GetStaticData("txtSwitchToChannel"), "3");

    // The network's system cannot be deleted either.
    sink().Reset();
    // A second system is needed here. With one system, Delete does nothing and shows no text, and
    // the refusal because of the network would not be reached.
    p->cmdAdd_Click();
    p->cmdPrev_Click();
    ASSERT_EQ(p->CurrentIdent(), 1);
    p->cmdDelete_Click();
    EXPECT_EQ(shownTexts(),
              QStringList{"This Selcall System is being used by one or more Networks and cannot be deleted."});
    EXPECT_EQ(rows({"SelcallId"}), (QStringList{"1", "2"}));

    // Another signalling type does not hold it.
    g_DB->Execute("UPDATE NetworkTable SET RxSignallingType = 'NONE'");
    sink().Reset();
    // The network row still holds ident 1, and only its signalling type has changed. That the
    // switch now goes off shows that the type decides, not the ident alone.
    check(p, "chkSelcallEnabled")->click();
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(g_SelcallEnabled);
    EXPECT_EQ(GetStaticData("txtSwitchToChannel"), "NONE");
    // Switching off keeps the systems in the table, which is why switching on again needs no new
    // one.
    EXPECT_EQ(rows({"SelcallId"}), (QStringList{"1", "2"}));
    // F2 and F3 do nothing while selcall is off.
    Key(Qt::Key_F2, Qt::NoModifier, check(p, "chkSelcallEnabled"));
    Key(Qt::Key_F3);
    EXPECT_EQ(rows({"SelcallId"}), (QStringList{"1", "2"}));
}

TEST_F(SelcallPage, TheFormatsWriteTheirBurstColumnsAtOnce)
{
    // The call has five tones to fit the five R of the starting format, and the status has one
    // digit to fit its single S.
    addSystem(1, {{"FCSTxCall", "12345"}, {"FCSStatus", "5"}});
    SetStaticData("chkSelcallEnabled", "1");
    app::RecordPage* p = open();
    enter(p, "txtTxFormat", "bb-rrrr-cc-ss");
    EXPECT_EQ(edit(p, "txtTxFormat")->text(), "BB-RRRR-CC-SS");
    // BB-RRRR-CC-SS is split from left to right: two B, one gap, four R, one gap, two C, one gap,
    // two S. The columns are asked for in that same order, so the lengths read 2, 1, 4, 1, 2, 1,
    // 2.
    EXPECT_EQ(rows({"TxFormatBurstOrder", "TxFormatBBurstLength", "TxFormatGap1Length", "TxFormatRBurstLength",
                    "TxFormatGap2Length", "TxFormatCBurstLength", "TxFormatGap3Length", "TxFormatSBurstLength"}),
              QStringList{"B-R-C-S|2|1|4|1|2|1|2"});
    // The S burst grew from one tone to two, so the stored status 5 is filled up with a leading
    // zero.
    EXPECT_EQ(edit(p, "txtFCSStatus")->text(), "05");
    EXPECT_EQ(Control<QLabel>(p, "lblCopyOfTxFormat")->text(), "BB-RRRR-CC-SS");

    sink().Reset();
    enter(p, "txtTxFormat", "BRCS-");
    EXPECT_EQ(shownTexts(), QStringList{"There are too many gap bursts in the sequence format."});
    // A refused format must change nothing: the field, its copy on the label and the columns all
    // stay with the last format that was accepted.
    EXPECT_EQ(edit(p, "txtTxFormat")->text(), "BB-RRRR-CC-SS");
    EXPECT_EQ(Control<QLabel>(p, "lblCopyOfTxFormat")->text(), "BB-RRRR-CC-SS");
    EXPECT_EQ(rows({"TxFormatBurstOrder"}), QStringList{"B-R-C-S"});

    enter(p, "txtTxFormat", "RRRRR--S");
    sink().Reset();
    // The Rx format refuses a two-tone S burst, though the Tx format took one above.
    enter(p, "txtRxFormat", "RRRRR--SS");
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(edit(p, "txtRxFormat")->text(), "RRRRR--S");
    enter(p, "txtRxFormat", "RRRRCCC");
    // R and C stand side by side without a gap, so the order is RC. A burst that does not occur
    // gets the length 0, here the S.
    EXPECT_EQ(rows({"RxFormatBurstOrder", "RxFormatRBurstLength", "RxFormatCBurstLength", "RxFormatSBurstLength"}),
              QStringList{"RC|4|3|0"});
    // Letters that are no burst cannot be typed.
    typeOver(p, "txtTxFormat", "RXQ1S");
    EXPECT_EQ(edit(p, "txtTxFormat")->text(), "RS");
}

TEST_F(SelcallPage, AGroupToneChangeReMarksTheSequencesAndCancelPutsThemBack)
{
    // The group tone is A to begin with, so each G in these sequences stands for the tone A.
    addSystem(1, {{"FCSTxCall", "12GG"}, {"FuncKeyPresetCall2", "B1GG"}});
    SetStaticData("chkSelcallEnabled", "1");
    app::RecordPage* p = open();
    // A widget on a hidden tab cannot hold the focus, and pick() depends on the focus moving.
    ShowTabOf(combo(p, "cboGroupTone"));
    pick(p, "cboGroupTone", "B");
    // From A to B, each G turns into the A it stood for, and each literal B turns into G, because
    // B is now the group tone. So 12GG reads 12AA, and B1GG reads G1AA.
    EXPECT_EQ(edit(p, "txtFCSTxCall")->text(), "12AA");
    EXPECT_EQ(edit(p, "txtFuncKeyPresetCall2")->text(), "G1AA");
    EXPECT_TRUE(shownTexts().isEmpty());

    // Sigtec: A to B makes GB1 read AG1, which breaks the rule; Cancel
    // brings every text back as it was, A1GG with its literal A.
    pick(p, "cboGroupTone", "A");
    pick(p, "cboGroupFormat", "Sigtec");
    // (Put directly: typed, the key filter makes the group tone A a G, and
    // leaving the field checks it under the new format.)
    edit(p, "txtFCSRepeater")->setText("A1GG");
    edit(p, "txtAutoAckSequence")->setText("GB1");
    sink().Reset();
    // The answer is queued before the change, because the question comes up while pick() is still
    // running.
    sink().Push(plat::Answer::Cancel);
    pick(p, "cboGroupTone", "B");
    EXPECT_EQ(shownTexts().size(), 1);
    // The old texts have to be kept and put back, not worked out in reverse. A1GG is re-marked to
    // A1AA, and marking that back for the tone A would give G1GG, with the literal A lost.
    EXPECT_EQ(edit(p, "txtFCSRepeater")->text(), "A1GG");
    EXPECT_EQ(edit(p, "txtAutoAckSequence")->text(), "GB1");
    EXPECT_EQ(combo(p, "cboGroupTone")->currentText(), "A");
    // pick() had moved on to the gap period, so the page has to fetch the focus back to the list.
    EXPECT_EQ(QApplication::focusWidget(), combo(p, "cboGroupTone"));
}

TEST_F(SelcallPage, TheCheckBeforeLeavingASystemSendsTheUserToTheFault)
{
    addSystem(1);
    // Four tones against the five R of the Rx format. The row goes straight into the table, as the
    // field itself would refuse this text on being left.
    addSystem(2, {{"RxDecodeSequence1", "1234"}});
    SetStaticData("chkSelcallEnabled", "1");
    app::RecordPage* p = open();
    p->cmdNext_Click();
    ASSERT_EQ(p->CurrentIdent(), 2);
    // The fault is on tab 0, so another tab is shown first to prove that the check changes tabs.
    Control<QTabWidget>(p, "SelcallTab")->setCurrentIndex(2);
    sink().Reset();
    p->cmdNext_Click();
    EXPECT_EQ(p->CurrentIdent(), 2);
    EXPECT_EQ(shownTexts(),
              QStringList{"The Rx Decode sequence must match the length of the \"R\" burst in the Rx Format."});
    EXPECT_EQ(Control<QTabWidget>(p, "SelcallTab")->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), edit(p, "txtRxDecodeSequence1"));
    // Put right, the move goes ahead, with the wrap.
    typeOver(p, "txtRxDecodeSequence1", "12345");
    sink().Reset();
    // System 2 is the last one, so Next goes round to system 1.
    p->cmdNext_Click();
    EXPECT_EQ(p->CurrentIdent(), 1);
    EXPECT_EQ(rows({"RxDecodeSequence1"}), (QStringList{"12345", "12345"}));

    // A gap after a G breaks the Sigtec rule: Cancel keeps the system and
    // sends the user to the group tone; OK corrects the sequence.
    pick(p, "cboGroupFormat", "Sigtec", "txtGapPeriod");
    typeOver(p, "txtFuncKeyPresetCall1", "1G-23");
    sink().Reset();
    sink().Push(plat::Answer::Cancel);
    p->cmdNext_Click();
    EXPECT_EQ(p->CurrentIdent(), 1);
    // The first text is the question that Cancel answered, and the second explains why the move
    // was stopped.
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(shownTexts()[1].startsWith("Because you selected not to accept")) << shownTexts()[1].toStdString();
    EXPECT_EQ(Control<QTabWidget>(p, "SelcallTab")->currentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), combo(p, "cboGroupTone"));
    sink().Reset();
    // No answer is queued this time, and the sink's own answer counts as OK here.
    p->cmdNext_Click();
    EXPECT_EQ(p->CurrentIdent(), 2);
    // The characters after the first G are turned into G too, gap included: 1G-23 becomes 1GGGG
    // and keeps its length of five.
    EXPECT_EQ(rows({"FuncKeyPresetCall1"}), (QStringList{"1GGGG", "NONE"}));
    p->cmdPrev_Click();

    // A missing Tx call with a status: Cancel keeps the system.
    typeOver(p, "txtFCSStatus", "5");
    sink().Reset();
    sink().Push(plat::Answer::Cancel);
    p->cmdNext_Click();
    EXPECT_EQ(p->CurrentIdent(), 1);
    EXPECT_EQ(Control<QTabWidget>(p, "SelcallTab")->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), edit(p, "txtFCSTxCall"));
    sink().Reset();
    // Prev on system 1 goes round to system 2. The question is accepted this time, so the status
    // without a call is dropped and stored as NONE.
    p->cmdPrev_Click();
    EXPECT_EQ(p->CurrentIdent(), 2);
    EXPECT_EQ(rows({"FCSStatus"}), (QStringList{"NONE", "NONE"}));
    // The size is tested first, so that the text is not indexed when the list is empty.
    EXPECT_TRUE(shownTexts().size() == 1 && shownTexts()[0].startsWith("If you continue")) << shownTexts().join("|").toStdString();
}

TEST_F(SelcallPage, ACheckThatCannotFinishRefusesTheMoveAndTheSave)
{
    // A tone period that is no number stops the check itself, which is a different case from a
    // check that runs and finds a fault.
    addSystem(1, {{"TonePeriod", "abc"}});
    addSystem(2);
    SetStaticData("chkSelcallEnabled", "1");
    app::RecordPage* p = open();
    sink().Reset();
    p->cmdNext_Click();
    EXPECT_EQ(p->CurrentIdent(), 1);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("[ValidateSelcallSysBeforeLeaving]")) << shownTexts()[0].toStdString();
    // The page still has its switch on, so a save that got through would write 1. The 0 set behind
    // its back shows whether anything was stored.
    SetStaticData("chkSelcallEnabled", "0");
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(GetStaticData("chkSelcallEnabled"), "0");
}

TEST_F(SelcallPage, AddRepeatAndDeleteKeepTheLimitsAndTheIdentPool)
{
    // Fills the table to the limit of 100, so that the next system asked for is one too many.
    for (int i = 1; i <= 100; ++i)
        addSystem(i);
    SetStaticData("chkSelcallEnabled", "1");
    app::RecordPage* p = open();
    // Add and Repeat must both stop at the same limit, with the same text and without a new row.
    for (auto run : {&app::RecordPage::cmdAdd_Click, &app::RecordPage::cmdRepeat_Click}) {
        sink().Reset();
        (p->*run)();
        EXPECT_EQ(shownTexts(), QStringList{"Maximum number of Selcall systems reached."});
        EXPECT_EQ(rows({"SelcallId"}).size(), 100);
    }
    // Delete gives the ident back; a repeat takes the lowest free one.
    p->cmdNext_Click();
    ASSERT_EQ(p->CurrentIdent(), 2);
    p->cmdDelete_Click();
    EXPECT_EQ(p->CurrentIdent(), 1);
    EXPECT_FALSE(g_SelcallIdents[2]);
    EXPECT_EQ(g_rsSelcall->RecordCount(), 99);
    typeOver(p, "txtGapPeriod", "33");
    p->cmdRepeat_Click();
    EXPECT_EQ(p->CurrentIdent(), 2);
    // Ident 2 is the lowest one free, and the 33 just typed on system 1 goes into the copy. The
    // new row comes last in the result in spite of its low ident, hence last() and not the second
    // entry.
    EXPECT_EQ(rows({"SelcallId", "GapPeriod"}).last(), "2|33");
}

TEST_F(SelcallPage, TheOnlySystemStaysAndARevertRestoresTheLastSaveInOneTransaction)
{
    addSystem(1);
    SetStaticData("chkSelcallEnabled", "1");
    app::RecordPage* p = open();
    sink().Reset();
    // The only system is kept without any text being shown.
    p->cmdDelete_Click();
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(rows({"SelcallId"}), QStringList{"1"});

    typeOver(p, "txtRMRSequence", "");
    typeOver(p, "txtRxDecodeSequence1", "");
    ValidateCurrentForm();
    // The blank decode sequence became NONE, and then no decode sequence
    // is left.
    EXPECT_EQ(edit(p, "txtRxDecodeSequence1")->text(), "NONE");
    EXPECT_FALSE(g_FormValid);
    typeOver(p, "txtRxDecodeSequence1", "54321");
    ValidateCurrentForm();
    // This accepted save is the state that the reverts below have to bring back.
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(rows({"RxDecodeSequence1", "RMRSequence"}), QStringList{"54321|NONE"});

    // System 2 is newer than the last save, so a full revert has to remove it and free its ident.
    p->cmdAdd_Click();
    EXPECT_EQ(rows({"SelcallId"}), (QStringList{"1", "2"}));
    // A revert that fails half way leaves the table as it was.
    g_DB->Execute("CREATE TRIGGER NoRevert BEFORE INSERT ON SelcallTable WHEN NEW.SelcallId = 1 "
                  "BEGIN SELECT RAISE(ABORT, 'disk'); END");
    // The trigger aborts the insert of system 1 while the revert puts the saved rows back. If the
    // removal of the present rows were not part of the same transaction, they would be gone after
    // the failure.
    const QStringList before = rows({"SelcallId", "RxDecodeSequence1"});
    RevertCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(rows({"SelcallId", "RxDecodeSequence1"}), before);
    g_DB->Execute("DROP TRIGGER NoRevert");
    // The same revert again, without the trigger. It also shows that the failed try did not use up
    // the saved rows.
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(rows({"SelcallId", "RxDecodeSequence1"}), QStringList{"1|54321"});
    EXPECT_TRUE(g_SelcallIdents[1]);
    EXPECT_FALSE(g_SelcallIdents[2]);
}

TEST_F(SelcallPage, WithSelcallOffTheSaveChecksNoFieldAndStoresTheSwitch)
{
    // Two faults that the fields refuse while selcall is on: a format ending in a gap, and a gap
    // period above 150.
    addSystem(1, {{"TxFormat", "BRCS-"}, {"GapPeriod", "500"}});
    SetStaticData("chkSelcallEnabled", "0");
    app::RecordPage* p = open();
    ASSERT_NE(p, nullptr);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(GetStaticData("chkSelcallEnabled"), "0");

    // Switched on and reverted: the stored switch comes back with tab 0.
    check(p, "chkSelcallEnabled")->click();
    EXPECT_TRUE(g_SelcallEnabled);
    Control<QTabWidget>(p, "SelcallTab")->setCurrentIndex(2);
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_FALSE(check(p, "chkSelcallEnabled")->isChecked());
    EXPECT_FALSE(g_SelcallEnabled);
    EXPECT_EQ(Control<QTabWidget>(p, "SelcallTab")->currentIndex(), 0);
    // The faulty format is still there, so neither the save nor the revert corrected it on the
    // way.
    EXPECT_EQ(rows({"SelcallId", "TxFormat"}), QStringList{"1|BRCS-"});
}

TEST_F(SelcallPage, TheTabWalkVisitsTheShownTabsFieldsThenTheRecordControls)
{
    addSystem(1);
    SetStaticData("chkSelcallEnabled", "1");
    app::RecordPage* p = open();
    auto* tabs = Control<QTabWidget>(p, "SelcallTab");
    // Puts the focus on the first control and presses Tab the given number of times, noting the
    // object name at each stop. The list is therefore one longer than steps: 11 steps give the 12
    // names of tab 0, six fields and six record controls.
    auto walk = [&](const char* first, int steps) {
        QStringList seen;
        Focus(Control<QWidget>(p, first));
        seen << QApplication::focusWidget()->objectName();
        for (int i = 0; i < steps; ++i) {
            Key(Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        return seen;
    };
    const QStringList records{"cboSystems", "cmdPrev", "cmdNext", "cmdAdd", "cmdRepeat", "cmdDelete"};
    tabs->setCurrentIndex(0);
    EXPECT_EQ(walk("chkSelcallEnabled", 11), QStringList({"chkSelcallEnabled", "txtTxFormat", "txtRxFormat",
                                                          "txtRxDecodeSequence1", "txtRxDecodeSequence2",
                                                          "txtRMRSequence"}) +
                                                 records);
    tabs->setCurrentIndex(1);
    // The variable call fields are in this walk only because SetUp chose the model 16; Tab passes
    // over disabled widgets.
    EXPECT_EQ(walk("txtFCSTxCall", 25),
              QStringList({"txtFCSTxCall", "txtFCSStatus", "txtFCSRepeater", "txtFCSCallerID", "cmdCopyRx1ToFixed",
                           "cmdCopyRx2ToFixed", "txtVCSTxCall", "txtVCSStatus", "txtVCSRepeater", "txtVCSCallerID",
                           "cmdCopyRx1ToVar", "cmdCopyRx2ToVar", "txtFuncKeyPresetCall1", "chkRBISPreset1",
                           "txtFuncKeyPresetCall2", "chkRBISPreset2", "txtAutoAckSequence", "chkRBISAutoAck",
                           "txtANISequence", "chkRBISANI"}) +
                  records);
    tabs->setCurrentIndex(2);
    EXPECT_EQ(walk("cboToneSet", 15),
              QStringList({"cboToneSet", "cboTonePeriod", "txtGapPeriod", "cboGroupTone", "cboGroupFormat",
                           "cboRepAccessTone", "txtRepAccessToneDuration", "cboLeadInTone", "txtLeadInDelay",
                           "txtFirstTone"}) +
                  records);
}

TEST_F(SelcallPage, OnlyTheKV4720HasVariableCallSequences)
{
    addSystem(1, {{"VCSTxCall", "12345"}});
    SetStaticData("chkSelcallEnabled", "1");
    // Set before open(), so that the page is loaded for the other model.
    g_RadioModel = 14;
    app::RecordPage* p = open();
    // The row holds 12345, yet the field shows NONE, and the save further down writes that NONE to
    // the column.
    EXPECT_EQ(edit(p, "txtVCSTxCall")->text(), "NONE");
    EXPECT_FALSE(edit(p, "txtVCSTxCall")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(p, "cmdCopyRx1ToVar")->isEnabled());
    EXPECT_TRUE(edit(p, "txtFCSTxCall")->isEnabled());
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(rows({"VCSTxCall"}), QStringList{"NONE"});
}

TEST_F(SelcallPage, KeyRulesOfTheSequenceAndNumberFields)
{
    addSystem(1);
    SetStaticData("chkSelcallEnabled", "1");
    app::RecordPage* p = open();
    struct Case {
        const char* field;
        // The text already in the field when the keys under test arrive.
        const char* held;
        const char* typed;
        const char* shown;
    };
    // Some keys fill in a whole text: n after 12 gives NONE, and r gives REPEATER ACCESS TONE.
    // Others are dropped one at a time, so 5-0.0 leaves 500. The two formats differ: B is a burst
    // in the Tx format, but rbcs typed into the Rx format leaves RCS.
    const Case cases[] = {
        {"txtFCSTxCall", "", "1a2", "1G2"},          // the group tone key
        {"txtFCSTxCall", "12", "n", "NONE"},         // the NONE key
        {"txtFCSRepeater", "", "1v", "1"},           // no V outside the variable sequence
        {"txtRxDecodeSequence1", "", "1e2gv", "12V"}, // E and G dropped, V taken
        {"txtRxDecodeSequence1", "", "123456789", "12345678"},
        {"txtRxDecodeSequence2", "12", "n", "NONE"},
        {"txtFCSStatus", "5", "v", "V"},             // the KV4720 takes V for the whole status
        {"txtFCSStatus", "", "1a", "1"},
        {"txtVCSCallerID", "", "1v", "1V"},
        {"txtANISequence", "", "r", "REPEATER ACCESS TONE"},
        {"txtAutoAckSequence", "", "beep", "BEEP"},
        {"txtFirstTone", "", "123", "12"},
        {"txtLeadInDelay", "", "5-0.0", "500"},
        {"txtTxFormat", "", "rxq1-s", "R-S"},
        {"txtRxFormat", "", "rbcs", "RCS"},
    };
    for (const Case& c : cases) {
        QLineEdit* e = edit(p, c.field);
        TypeOver(e, QString::fromLatin1(c.held));
        // The caret goes behind the held text, so the keys add to it and do not land in front of
        // it.
        Key(Qt::Key_End);
        Type(QString::fromLatin1(c.typed), e);
        EXPECT_EQ(e->text(), QString::fromLatin1(c.shown)) << c.field << " " << c.typed;
        // The stored text back by a revert, so that leaving the field
        // refuses nothing.
        RevertCurrentForm();
        // The column name is the field name without its "txt", so txtFCSStatus is compared with
        // FCSStatus.
        EXPECT_EQ(e->text(), Rows("SelcallTable", {e->objectName().mid(3)}).value(0));
    }
    // The variable call sequence holds eight V at most.
    // (Put directly: typed, the V limit refuses the keys before the eight
    // are in.)
    edit(p, "txtVCSTxCall")->setText("VVVV");
    // The limit counts over the fields of the variable call together. Four V here and four in the
    // call make eight, so of the keys v and 1 the caller ID takes only the 1.
    edit(p, "txtVCSRepeater")->setText("VVVV");
    Focus(edit(p, "txtVCSCallerID"));
    edit(p, "txtVCSCallerID")->clear();
    Type("v1", edit(p, "txtVCSCallerID"));
    EXPECT_EQ(edit(p, "txtVCSCallerID")->text(), "1");
    // A tone list takes no typing.
    Focus(combo(p, "cboToneSet"));
    Type("Z", combo(p, "cboToneSet"));
    EXPECT_EQ(combo(p, "cboToneSet")->currentText(), "CCIR");
}

TEST_F(SelcallPage, LeavingAFieldChecksItAndARefusalBringsTheOldTextBack)
{
    addSystem(1);
    SetStaticData("chkSelcallEnabled", "1");
    app::RecordPage* p = open();
    struct Case {
        const char* field;
        const char* entered;
        const char* kept; // the text after leaving
        // The texts expected on leaving, in order. An empty list means that the field is left
        // without a word.
        QStringList messages;
    };
    // The cases run in order on one page, so a kept text is what the next case on that field
    // starts from. The delay stays at 500 after 5120, which is above 5100, and after 510, which is
    // no multiple of 20. Then 5100 is taken, being the upper limit itself and 255 times 20.
    const Case cases[] = {
        {"txtLeadInDelay", "5120", "500", {"Please enter a value between 0 and 5100"}},
        {"txtLeadInDelay", "510", "500", {"Number must be a muliple of: 20"}},
        {"txtLeadInDelay", "5100", "5100", {}},
        {"txtRepAccessToneDuration", "0", "0", {}},
        {"txtFirstTone", "71", "1", {"Please enter a value between 1 and 70"}},
        {"txtGapPeriod", "151", "20", {"Please enter a value between 1 and 150"}},
        {"txtGapPeriod", "", "20", {}},
        {"txtRxDecodeSequence1", "1234", "12345",
         {"The Rx Decode sequence must match the length of the \"R\" burst in the Rx Format."}},
        {"txtRMRSequence", "12345", "NONE", {"The RMR Sequence must not be the same as Rx Decode Sequence 1 or 2."}},
        {"txtFCSStatus", "", "NONE", {}},
        {"txtFCSTxCall", "1234", "NONE", {"TxCall must match length of \"R\" burst in Tx Format."}},
    };
    for (const Case& c : cases) {
        sink().Reset();
        // The next field is named here because the default one, txtRMRSequence, is itself among
        // the cases.
        enter(p, c.field, QString::fromLatin1(c.entered), "txtANISequence");
        EXPECT_EQ(edit(p, c.field)->text(), QString::fromLatin1(c.kept)) << c.field << " " << c.entered;
        EXPECT_EQ(shownTexts(), c.messages) << c.field << " " << c.entered;
    }
    // An empty free-form sequence shows NONE and keeps the focus once.
    sink().Reset();
    QLineEdit* preset = edit(p, "txtFuncKeyPresetCall1");
    typeOver(p, "txtFuncKeyPresetCall1", "");
    // The first Tab only swaps the empty text for NONE and stays, so that the user sees what was
    // put in. The second Tab finds a filled field and moves on.
    Key(Qt::Key_Tab);
    EXPECT_EQ(preset->text(), "NONE");
    EXPECT_EQ(QApplication::focusWidget(), preset);
    Key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), preset);
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(SelcallPage, TheCopyButtonsFillACallerIdFromADecodeSequence)
{
    addSystem(1, {{"RxDecodeSequence1", "12V45"}, {"RxDecodeSequence2", "54321"}});
    SetStaticData("chkSelcallEnabled", "1");
    app::RecordPage* p = open();
    sink().Reset();
    Control<QPushButton>(p, "cmdCopyRx2ToFixed")->click();
    // The starting Tx format RRRRR--S has no C burst, so the button refuses and the caller ID
    // stays NONE. With the five C typed next, the same click copies all five tones.
    EXPECT_EQ(shownTexts(), QStringList{"A caller ID is only valid if there are 'C' bursts in the Tx Format."});
    EXPECT_EQ(edit(p, "txtFCSCallerID")->text(), "NONE");
    typeOver(p, "txtTxFormat", "RRRRR-CCCCC");
    Control<QPushButton>(p, "cmdCopyRx2ToFixed")->click();
    EXPECT_EQ(edit(p, "txtFCSCallerID")->text(), "54321");
    sink().Reset();
    Control<QPushButton>(p, "cmdCopyRx1ToVar")->click();
    // The V in 12V45 is not copied as it is: it arrives as G, and a text about Variable Tone
    // Dialling is shown.
    EXPECT_EQ(edit(p, "txtVCSCallerID")->text(), "12G45");
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("Variable Tone Dialling"));
}

TEST_F(SelcallPage, CtrlPPrintsTheSectionEvenWithAFaultyField)
{
    // Set up before the key press, so that the printout is caught and can be read below.
    mavektest::PrintCapture print;
    addSystem(1, {{"RxDecodeSequence1", "54321"}});
    SetStaticData("chkSelcallEnabled", "1");
    app::RecordPage* p = open();
    // One tone against five R makes the field faulty, and it is not left before the print key is
    // pressed.
    typeOver(p, "txtRxDecodeSequence1", "1");
    sink().Reset();
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(g_FormValid);
    ASSERT_EQ(print.surfaces.size(), 1u);
    const QString printed = print.surfaces[0]->Texts(1).join('|');
    EXPECT_TRUE(printed.contains("Selcall Identity & Setup")) << printed.toStdString();
    // The printout carries the stored 54321 and not the faulty 1 typed into the field.
    EXPECT_TRUE(printed.contains("54321")) << printed.toStdString();
}

TEST_F(SelcallPage, AStoredSwitchThatIsNoNumberFailsTheLoad)
{
    SetStaticData("chkSelcallEnabled", "yes");
    sink().Reset();
    // The page is not kept, as the test is about the text shown while loading, which names the
    // failed step in brackets.
    Open<app::RecordPage>("frmSelcall");
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts()[0].contains("[Selcall Ident Load Event]")) << shownTexts()[0].toStdString();
}

} // namespace

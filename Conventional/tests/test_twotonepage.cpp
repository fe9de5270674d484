// The two-tone systems page under the page harness: a new system's
// defaults, the controls by format and tone set, the duration and custom
// tone boxes, the leave check (tone set, spacing, duration pairs) before
// every move including the systems list, delete refused while a network
// uses a system, and a saved system written into a data file and read back.
#include "PageHarness.h"

#include "common/RecordPage.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "data/DefaultData.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "func/ToneTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace mavek;

namespace {

// The order here is the order of the fields in every row text that rows() gives without an
// argument: 22 columns joined by a bar. The long literal for a new system is read against it, so
// field 2 is CNEFormat, fields 12 and 13 are the first tone pair and the last three are the decode
// flags. Moving a name means moving its value in that literal too.
const QStringList kColumns = {"TwoToneID",    "CNEFormat",    "CustomTone",   "ToneA",          "ToneB",
                              "ToneC",        "ToneD",        "CustToneA",    "CustToneB",      "CustToneC",
                              "CustToneD",    "MinFirstTone", "MaxFirstTone", "MinGapPeriod",   "MaxGapPeriod",
                              "Min2ndTone",   "Max2ndTone",   "MinAllCallTone", "MaxAllCallTone",
                              "DecodeIndividualCall", "DecodeGroupCall", "DecodeSuperGroupCall"};
// The message for equal tones in the standard set. In the custom set even two equal tones bring
// kClose instead, because the 15 Hz rule covers them.
const QString kDuplicate = QStringLiteral("Duplicate Frequencies are not permitted for tones within the same Tone Set.");
const QString kClose =
    QStringLiteral("Tones must be 15Hz or more away from any other defined tone in the same Tone Set.");

// The tests drive the real page through its controls and buttons, then read TwoToneTable back with
// SQL, so an expectation on rows() is about what was stored and not about what the page shows.
class TwoTonePage : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        // The expected texts hold a decimal point, and the tone lists are built with
        // g_DecimalSymbol. Under a comma a search for "517.5" in a tone box would find nothing, so
        // the symbol is fixed here and put back in TearDown.
        savedSymbol = g_DecimalSymbol;
        g_DecimalSymbol = QStringLiteral(".");
        g_DB->Execute("DELETE FROM TwoToneTable");
        g_DB->Execute("DELETE FROM NetworkTable");
        // The SQL delete above empties the table but not this array in memory. Both must say that
        // no ident is in use, as the tests count on the first Add giving ident 1.
        g_TwoToneIdents.fill(false);
    }
    void TearDown() override
    {
        // The base class tears down first, while the decimal symbol is still the one the page was
        // opened with; the symbol goes back afterwards.
        PageHarness::TearDown();
        g_DecimalSymbol = savedSymbol;
        // This global outlives the fixture, so it is cleared for the tests that follow.
        g_ScanGroupsRead = false;
    }
    app::RecordPage* open() { return Open<app::RecordPage>("frmTwoTone"); }
    static QStringList rows(const QStringList& columns = kColumns) { return Rows("TwoToneTable", columns); }
    static QLineEdit* edit(QWidget* p, const char* name) { return Control<QLineEdit>(p, name); }
    static QComboBox* combo(QWidget* p, const char* name) { return Control<QComboBox>(p, name); }
    static QCheckBox* check(QWidget* p, const char* name) { return Control<QCheckBox>(p, name); }
    // The user picks a format.
    static void pickFormat(QWidget* p, const char* format)
    {
        // Setting the index emits Qt's change signal only if the index differs, so picking the
        // format already shown does not run the page's handler. A text that is not in the list
        // gives -1 and leaves the box with no selection.
        QComboBox* c = combo(p, "cboFormat");
        c->setCurrentIndex(c->findText(format));
    }
    static void pickTone(QWidget* p, const char* box, const char* tone)
    {
        QComboBox* c = combo(p, box);
        // The assertion stops a misspelt or unlisted tone from silently clearing the box. It
        // returns from this helper only; the calling test is marked as failed but runs on.
        ASSERT_GE(c->findText(tone), 0) << box << " " << tone;
        c->setCurrentIndex(c->findText(tone));
    }
    QString savedSymbol;
};

TEST_F(TwoTonePage, ANewSystemHasItsDefaultsAndTheEmptyPageIsGrey)
{
    app::RecordPage* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->List()->currentText(), "NONE");
    // The names belong to combo boxes, line edits and check boxes, so they are looked up by their
    // common base class QWidget.
    for (const char* name : {"cboFormat", "cboStdToneA", "txtToneA", "txtMinFirstTone", "txtMaxAllCallTone",
                             "chkCustomFormat", "chkIndividualCallReceive"})
        EXPECT_FALSE(Control<QWidget>(p, name)->isEnabled()) << name;
    // The leave check of an empty page passes.
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);

    p->cmdAdd_Click();
    // The row is in the table right after Add, before any leave check. The second field is the
    // format: 1 stands for Com-Net Ericsson/GE and 0 for Motorola Quick Call 2, as the later tests
    // show.
    EXPECT_EQ(rows(), QStringList{"1|1|0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|0.0|500|1500|0|500|500|4000|0|0|1|1|1"});
    EXPECT_EQ(p->List()->currentText(), "TwoTone System ID: 1");
    EXPECT_EQ(combo(p, "cboFormat")->currentText(), "Com-Net Ericsson/GE");
    // The 32 entries are "0.0" for no tone and the 31 tones from 517.5 to 967.5 in steps of 15:
    // 450 / 15 = 30 steps, so 31 tones.
    EXPECT_EQ(combo(p, "cboStdToneA")->count(), 32);
    EXPECT_EQ(combo(p, "cboStdToneA")->currentText(), "0.0");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(TwoTonePage, TheFormatAndTheToneSetEnableTheControls)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    // Com-Net Ericsson/GE, standard set: tones A to D, no all-call tone.
    EXPECT_TRUE(combo(p, "cboStdToneD")->isEnabled());
    // The two tone sets have separate controls, combo boxes for standard tones and line edits for
    // custom ones, and the check box decides which group is enabled.
    EXPECT_FALSE(edit(p, "txtToneA")->isEnabled());
    EXPECT_FALSE(edit(p, "txtMinAllCallTone")->isEnabled());
    EXPECT_TRUE(edit(p, "txtMinFirstTone")->isEnabled());

    // Motorola Quick Call 2: its tone list and defaults, tone D greyed.
    pickTone(p, "cboStdToneA", "517.5");
    // A tone is picked before the format changes so that the "0.0" expected below proves
    // something: the new format brings its own list and drops the earlier choice.
    pickFormat(p, "Motorola Quick Call 2");
    EXPECT_FALSE(combo(p, "cboStdToneD")->isEnabled());
    EXPECT_TRUE(combo(p, "cboStdToneC")->isEnabled());
    EXPECT_TRUE(edit(p, "txtMinAllCallTone")->isEnabled());
    EXPECT_EQ(combo(p, "cboStdToneA")->count(), 81);
    EXPECT_EQ(combo(p, "cboStdToneA")->currentText(), "0.0");
    // The texts are gathered in the order of the box names, minimum before maximum, so the
    // expected list reads as four pairs: 500 to 5000, 0 to 500, 2000 to 12000 and 7000 to 12000.
    QStringList durations;
    for (const char* box : {"txtMinFirstTone", "txtMaxFirstTone", "txtMinGapPeriod", "txtMaxGapPeriod",
                            "txtMin2ndTone", "txtMax2ndTone", "txtMinAllCallTone", "txtMaxAllCallTone"})
        durations << edit(p, box)->text();
    EXPECT_EQ(durations, (QStringList{"500", "5000", "0", "500", "2000", "12000", "7000", "12000"}));

    // The custom set: tone D's box greyed in this format, enabled in the other.
    check(p, "chkCustomFormat")->setChecked(true);
    EXPECT_FALSE(combo(p, "cboStdToneA")->isEnabled());
    EXPECT_TRUE(edit(p, "txtToneC")->isEnabled());
    EXPECT_FALSE(edit(p, "txtToneD")->isEnabled());
    // The change of format leaves the custom set chosen. Tone D's line edit therefore becomes
    // enabled, which needs both the custom set and a format that uses tone D.
    pickFormat(p, "Com-Net Ericsson/GE");
    EXPECT_TRUE(edit(p, "txtToneD")->isEnabled());
    EXPECT_FALSE(edit(p, "txtMaxAllCallTone")->isEnabled());
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(TwoTonePage, DurationAndCustomToneBoxes)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    for (const char* format : {"Com-Net Ericsson/GE", "Motorola Quick Call 2"}) {
        SCOPED_TRACE(format);
        pickFormat(p, format);
        // Cleared after the format is picked, so that only messages caused by the typed duration
        // are compared.
        sink().Reset();
        QLineEdit* gap = edit(p, "txtMinGapPeriod");
        // The box checks its text when the focus leaves it, so the test has to enter it, type and
        // then move to another box. 50 lies between 0 and 200 but is still refused, because a gap
        // is either 0 or at least 100.
        Focus(gap);
        gap->clear();
        Type("50");
        Focus(edit(p, "txtMaxGapPeriod"));
        EXPECT_EQ(shownTexts(), QStringList{"A duration of 50 is not allowed for Minimum Gap Period.  Enter a value "
                                            "within the range 100 and 200, or 0 for no duration."});
        // A refused gap goes back to 0, unlike a refused custom tone further down, which keeps
        // what was typed.
        EXPECT_EQ(gap->text(), "0");
    }
    // An emptied duration box is refused in the leave check.
    sink().Reset();
    // Clearing the text from code moves no focus, so the box's own check does not run and the
    // empty text reaches the check made by Next. That check runs although there is no second
    // system to move to. The range in the message is that of Motorola Quick Call 2, left selected
    // by the loop.
    edit(p, "txtMax2ndTone")->clear();
    p->cmdNext_Click();
    EXPECT_EQ(shownTexts(), QStringList{"The Maximum Second Tone Period must be a value within the range 1000 to 12000."});

    // A custom tone in the excluded range keeps its typed text.
    sink().Reset();
    // A valid duration goes back in first, so that the custom tone is the one wrong value on the
    // page.
    TypeOver(edit(p, "txtMax2ndTone"), "12000");
    check(p, "chkCustomFormat")->setChecked(true);
    QLineEdit* b = edit(p, "txtToneB");
    Focus(b);
    b->clear();
    // The letter never reaches the box, so the message is about the range and not about the
    // number's form. 1397.5 is itself the lower end of the excluded range, which shows that the
    // ends are excluded too.
    Type("1397.5x");
    Focus(edit(p, "txtToneC"));
    EXPECT_EQ(shownTexts(), QStringList{"Values in the range 1397.5 to 1431.5 are not valid."});
    EXPECT_EQ(b->text(), "1397.5");
}

TEST_F(TwoTonePage, TheLeaveCheckTestsTheToneSetItsSpacingAndThePairs)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    const QString invalidSet = QStringLiteral(
        "Two-tone tone set is not valid. No calls can be decoded. Please refer to the online help section on "
        "'Two-tone decode sequences' for information on valid combinations of tones for various call types.");
    // No tones: no call can be decoded.
    p->cmdAdd_Click();
    // Add checks the system being left before it creates another one. The first system has no
    // tones yet, so the second Add is refused and the table still holds one row.
    EXPECT_EQ(shownTexts(), QStringList{invalidSet});
    EXPECT_EQ(rows().size(), 1);

    // Equal standard tones.
    sink().Reset();
    pickTone(p, "cboStdToneA", "517.5");
    pickTone(p, "cboStdToneB", "517.5");
    // This runs the same check as a move but stays on the system, and leaves its result in
    // g_FormValid.
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{kDuplicate});

    // Custom tones 10 Hz apart, then 15 Hz apart.
    sink().Reset();
    // The two equal standard tones stay in their boxes underneath. From here on the custom tones
    // are the ones checked, which is why the message changes from kDuplicate to kClose and why the
    // last check can pass.
    check(p, "chkCustomFormat")->setChecked(true);
    TypeOver(edit(p, "txtToneA"), "600");
    TypeOver(edit(p, "txtToneB"), "610");
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{kClose});
    sink().Reset();
    // 615 - 600 is exactly 15 and is far enough; 610 was only 10 away. With the tones in order,
    // the gap pair is the one thing left to refuse.
    TypeOver(edit(p, "txtToneB"), "615");
    // A gap minimum above its maximum is caught only here.
    TypeOver(edit(p, "txtMinGapPeriod"), "200");
    // 200 and 100 are each accepted by their own box, as no message appears on leaving them. Only
    // the comparison of the pair, 200 against 100, refuses them.
    TypeOver(edit(p, "txtMaxGapPeriod"), "100");
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"The value of the 'Minimum Gap Period' cannot exceed the value of the "
                                        "'Maximum Gap Period'."});
    sink().Reset();
    TypeOver(edit(p, "txtMaxGapPeriod"), "500");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    // The table is read after the check that passed: that check stores the boxes as well as
    // testing them.
    EXPECT_EQ(rows({"CustomTone", "CustToneA", "CustToneB", "MinGapPeriod", "MaxGapPeriod"}),
              QStringList{"1|600|615|200|500"});
}

TEST_F(TwoTonePage, TheFormatAndStandardTonesAreKeptOverEveryMove)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    pickTone(p, "cboStdToneA", "517.5");
    pickTone(p, "cboStdToneB", "532.5");
    p->cmdAdd_Click();
    ASSERT_EQ(rows({"TwoToneID"}), (QStringList{"1", "2"}));
    // The second system gets the same two tones as the first and passes, so the rule against
    // duplicates applies within one system and not between systems.
    pickTone(p, "cboStdToneA", "517.5");
    pickTone(p, "cboStdToneB", "532.5");
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();

    // The format and tones edited, then another system chosen in the list:
    // they are checked and stored, not dropped.
    pickFormat(p, "Motorola Quick Call 2");
    // The tone is picked after the format because a change of format sets the tones back to "0.0".
    // That is also why ToneA is stored as 0.0 below. Tone B alone is a valid set in this format,
    // so the check before the move passes.
    pickTone(p, "cboStdToneB", "1395.0");
    // SelectRecord takes a position in the list counted from zero, while CurrentIdent gives the
    // TwoToneID: position 0 is system 1.
    p->SelectRecord(0);
    EXPECT_EQ(p->CurrentIdent(), 1);
    EXPECT_EQ(rows({"TwoToneID", "CNEFormat", "ToneA", "ToneB"}), (QStringList{"1|1|517.5|532.5", "2|0|0.0|1395.0"}));
    EXPECT_EQ(combo(p, "cboFormat")->currentText(), "Com-Net Ericsson/GE");
    EXPECT_EQ(combo(p, "cboStdToneB")->currentText(), "532.5");
    // Shown again: the stored format and tones, without the format's defaults.
    p->SelectRecord(1);
    EXPECT_EQ(combo(p, "cboFormat")->currentText(), "Motorola Quick Call 2");
    // Had showing the record applied the format's defaults, as a user's pick does, tone B would
    // read "0.0" here.
    EXPECT_EQ(combo(p, "cboStdToneB")->currentText(), "1395.0");
    EXPECT_EQ(edit(p, "txtMaxFirstTone")->text(), "5000");

    // The same before Add; a refused check keeps the page on the system.
    pickTone(p, "cboStdToneC", "1395.0");
    // Tone C now equals tone B at 1395.0, so the check refuses and no third row is made. With
    // 2468.2 the same click succeeds, and the new system starts with format 1 whatever the one
    // before it used.
    p->cmdAdd_Click();
    EXPECT_EQ(shownTexts(), QStringList{kDuplicate});
    EXPECT_EQ(p->CurrentIdent(), 2);
    pickTone(p, "cboStdToneC", "2468.2");
    p->cmdAdd_Click();
    EXPECT_EQ(rows({"TwoToneID", "CNEFormat", "ToneB", "ToneC"}),
              (QStringList{"1|1|532.5|0.0", "2|0|1395.0|2468.2", "3|1|0.0|0.0"}));
}

TEST_F(TwoTonePage, RepeatCopiesTheCheckedSystemAndRevertReturnsToTheLastPassedCheck)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    pickFormat(p, "Motorola Quick Call 2");
    pickTone(p, "cboStdToneB", "2468.2");
    // Tone B is still an unsaved edit when Repeat is clicked. Repeat runs the leave check first,
    // which stores it, so both the original and the copy hold 2468.2.
    p->cmdRepeat_Click();
    EXPECT_EQ(rows({"TwoToneID", "CNEFormat", "ToneB", "Max2ndTone"}), (QStringList{"1|0|2468.2|12000", "2|0|2468.2|12000"}));
    EXPECT_EQ(p->CurrentIdent(), 2);
    EXPECT_EQ(combo(p, "cboFormat")->currentText(), "Motorola Quick Call 2");

    // An edit after the last passed check is undone by a revert.
    pickFormat(p, "Com-Net Ericsson/GE");
    pickTone(p, "cboStdToneA", "517.5");
    pickTone(p, "cboStdToneB", "532.5");
    // Moving back passes the check of system 2 and stores its new format and tones. The edit on
    // the next line then belongs to system 1 and has passed no check.
    p->cmdPrev_Click();
    pickTone(p, "cboStdToneB", "1395.0");
    RevertCurrentForm();
    // Only the unchecked edit is lost: system 1 has its 2468.2 again, while system 2 keeps what
    // was stored when it was left. The ident flags agree with these two rows.
    EXPECT_EQ(rows({"TwoToneID", "CNEFormat", "ToneB"}), (QStringList{"1|0|2468.2", "2|1|532.5"}));
    EXPECT_EQ(combo(p, "cboStdToneB")->currentText(), "2468.2");
    EXPECT_TRUE(g_TwoToneIdents[1] && g_TwoToneIdents[2] && !g_TwoToneIdents[3]);

    // A write that fails inside the leave check keeps the page on the
    // system and fails the save.
    g_DB->Execute("CREATE TRIGGER NoWrite BEFORE UPDATE ON TwoToneTable BEGIN SELECT RAISE(ABORT, 'disk'); END");
    sink().Reset();
    pickTone(p, "cboStdToneB", "1395.0");
    p->cmdNext_Click();
    EXPECT_EQ(p->CurrentIdent(), 1);
    EXPECT_FALSE(shownTexts().isEmpty());
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    // The trigger is part of the database, so until it is dropped it would go on refusing updates.
    g_DB->Execute("DROP TRIGGER NoWrite");
}

TEST_F(TwoTonePage, TheHundredthSystemIsTheLast)
{
    for (int i = 1; i <= 100; ++i) {
        // The rows are written with SQL instead of a hundred clicks on Add. Their tones 517.5 and
        // 532.5 form a valid set, so the leave check passes and the message about the maximum is
        // the only one shown.
        g_DB->Execute("INSERT INTO TwoToneTable (TwoToneID, CNEFormat, CustomTone, ToneA, ToneB, ToneC, ToneD, "
                      "CustToneA, CustToneB, CustToneC, CustToneD, MinFirstTone, MaxFirstTone, MinGapPeriod, "
                      "MaxGapPeriod, Min2ndTone, Max2ndTone, MinAllCallTone, MaxAllCallTone, DecodeIndividualCall, "
                      "DecodeGroupCall, DecodeSuperGroupCall) VALUES (?, 1, 0, '517.5', '532.5', '0.0', '0.0', "
                      "'0.0', '0.0', '0.0', '0.0', 500, 1500, 0, 500, 500, 4000, 0, 0, 1, 1, 1)",
                      {i});
        // Rows inserted with SQL do not mark their idents as used, so each one is marked here,
        // before the page opens.
        TagSigSysIdent(5, static_cast<int16_t>(i));
    }
    app::RecordPage* p = open();
    // Add and Repeat both create a system, so both must stop at 100 and leave the table as it was.
    const std::function<void()> runs[] = {[p] { p->cmdAdd_Click(); }, [p] { p->cmdRepeat_Click(); }};
    for (const auto& run : runs) {
        sink().Reset();
        run();
        EXPECT_EQ(shownTexts(), QStringList{"Maximum number of TwoTone systems reached."});
        EXPECT_EQ(rows({"TwoToneID"}).size(), 100);
    }
}

TEST_F(TwoTonePage, ASystemANetworkUsesIsNotDeleted)
{
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    g_DB->Execute("INSERT INTO NetworkTable (NetworkID, RxSignallingType, RxSignallingID, TxSignallingType, "
                  "TxSignallingID) VALUES (1, 'TwoTone', '1', 'NONE', '0')");
    // The network row was written around g_rsNetwork, which shows it only after being queried
    // again. The same holds for the update below.
    g_rsNetwork->Requery();
    p->cmdDelete_Click();
    // The system has no tones, yet this is the only message: delete does not run the leave check.
    EXPECT_EQ(shownTexts(),
              QStringList{"This TwoTone System is being used by one or more Networks and cannot be deleted."});
    EXPECT_EQ(rows({"TwoToneID"}), QStringList{"1"});
    // RxSignallingID stays '1' and only the type changes, so an equal ident alone does not count
    // as use; the type has to be TwoTone as well.
    g_DB->Execute("UPDATE NetworkTable SET RxSignallingType = 'NONE'");
    g_rsNetwork->Requery();
    p->cmdDelete_Click();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(p->List()->currentText(), "NONE");
    EXPECT_FALSE(g_TwoToneIdents[1]);
}

TEST_F(TwoTonePage, CtrlPValidatesAndPrintsTheTwoToneSection)
{
    // The capture must exist before the key press, since it collects what the page prints.
    mavektest::PrintCapture print;
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    pickFormat(p, "Motorola Quick Call 2");
    // Printing validates the page first, so the system needs a valid tone set; tone B alone is
    // enough in this format.
    pickTone(p, "cboStdToneB", "2468.2");
    Key(Qt::Key_P, Qt::ControlModifier, p);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    ASSERT_EQ(print.surfaces.size(), 1u);
    const QString printed = print.surfaces[0]->Texts(1).join('|');
    // The blanks between the label and the value are part of the expected text, so this also tests
    // the column in which the value is printed.
    for (const char* text : {"Two-Tone System", "Motorola Quick Call 2", "Tone B                                  2468.2"})
        EXPECT_TRUE(printed.contains(text)) << text << "\n" << printed.toStdString();
    EXPECT_EQ(Ticks().back(), 1) << "validated first";
}

TEST_F(TwoTonePage, TheLargestStandardTonesOfBothFormatsSurviveADataFile)
{
    // The radio-wide state of a save as a fresh start leaves it.
    UseDefaultRadioForSaving();
    // These globals affect the save and can hold values from earlier tests in the same process, so
    // each is set by hand.
    g_ScanGroupsRead = false;
    g_FactoryMode = false;
    g_SelcallEnabled = false;
    g_LoadingDefaultData = false;
    g_DynamicBytes1 = 0;
    g_DynamicBytes2 = 0;
    LoadSelcallToneTable();
    LoadToneSetTables();
    app::RecordPage* p = open();
    p->cmdAdd_Click();
    // The tones are the two highest and the lowest of the format's list. The second system
    // likewise takes 1395.0, the last tone below the excluded range, and both ends of its list.
    pickTone(p, "cboStdToneA", "952.5");
    pickTone(p, "cboStdToneB", "967.5");
    pickTone(p, "cboStdToneD", "517.5");
    p->cmdAdd_Click();
    pickFormat(p, "Motorola Quick Call 2");
    pickTone(p, "cboStdToneA", "1395.0");
    pickTone(p, "cboStdToneB", "2468.2");
    pickTone(p, "cboStdToneC", "288.5");
    // And custom tones at the ends of both formats' limits.
    p->cmdAdd_Click();
    check(p, "chkCustomFormat")->setChecked(true);
    TypeOver(edit(p, "txtToneA"), "967.5");
    TypeOver(edit(p, "txtToneB"), "517.5");
    // 967.5 - 952.4 = 15.1, just clear of the 15 Hz rule. In the fourth system 1431.6 is the first
    // tenth above the excluded range.
    TypeOver(edit(p, "txtToneD"), "952.4");
    p->cmdAdd_Click();
    pickFormat(p, "Motorola Quick Call 2");
    check(p, "chkCustomFormat")->setChecked(true);
    TypeOver(edit(p, "txtToneA"), "1431.6");
    TypeOver(edit(p, "txtToneB"), "2468.2");
    TypeOver(edit(p, "txtToneC"), "288.5");
    // The first three systems were checked by the Add that followed them. Nothing follows the
    // fourth, so it is checked here before the page closes.
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    CloseCurrentForm();
    const QStringList stored = rows();
    ASSERT_EQ(stored.size(), 4);

    const QString file = folder + "/twotone.v47p";
    g_ErrorLogged = false;
    MapDataToFile(file);
    ASSERT_FALSE(g_ErrorLogged) << g_ErrorLog.toStdString() << shownTexts().join('\n').toStdString();
    // The tables are emptied and the default data loaded before reading, so that rows equal to the
    // stored ones can only have come from the file.
    DeleteTempTables();
    LoadDefaultData();
    g_DatabaseVersion = "0104";
    StartErrorLog("Validation Errors on Reading File");
    ASSERT_TRUE(MapFileToData(file));
    EXPECT_EQ(rows(), stored);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

} // namespace

// The general options page under the page harness: the stored codes of the
// board option and the tilt angle, the board option's walk over the
// channels' secure modes, the lone-worker rule, the radio and tone volume
// pairs, and the tone-volume grid with the three selections and the tone
// table each stores; in the frame, the grid's ten tones at a time.
#include "PageHarness.h"
#include "test_desktop_support.h"

#include "data/DataFunc.h"
#include "platform/Dao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace mavek;

namespace {

// Drives the general options page through its controls and compares three places: what the page
// shows, what the settings hold and what the tone and channel tables contain. SetUp stores a known
// state, open() loads it into the page, a test types or chooses, and ValidateCurrentForm() saves
// unless a rule sets g_FormValid to false. RevertCurrentForm() loads the stored state again.
// Settings and rows written straight to the database must be in place before the page is opened or
// reverted, and tone rows also need reopenTones(). The last test opens the page in the program's
// frame to measure the grid.
const QString kQuestion =
    "Any Channel's defined as having encryption applied will be reset to 'None'. Do you wish to continue?";
const QString kTonePair = "Minimum Tone Volume cannot exceed the Maximum Tone Volume";
const QString kVolumePair = "Minimum volume level cannot exceed the Maximum volume level";

// The tone of each grid row: 1 to 15, then 17 to 38.
QStringList allToneIds()
{
    // Skipping 16 leaves 37 tones and shifts the rows after it: row 14 is tone 15, row 15 is tone
    // 17 and row 36 is tone 38. The row indexes used in the tests below rest on this.
    QStringList ids;
    for (int t = 1; t <= 38; ++t)
        if (t != 16)
            ids << QString::number(t);
    return ids;
}

class GeneralSettingsPage : public mavektest::PageHarness {
protected:
    // The radio pair 10 and 200 and the tone pair 0 and 255 differ on purpose, so the grid's
    // content tells which pair filled it. The recordset is opened again after the rows are
    // deleted.
    void SetUp() override
    {
        PageHarness::SetUp();
        SetStaticData("cboAudIndSelect", "Radio");
        SetStaticData("txtMinVolLevel", "10");
        SetStaticData("txtMaxVolLevel", "200");
        SetStaticData("txtToneMinVolLevel", "0");
        SetStaticData("txtToneMaxVolLevel", "255");
        SetStaticData("txtOptionBoardID", "0");
        g_DB->Execute("DELETE FROM AudibleToneTable");
        reopenTones();
    }
    // Replaces the shared recordset by a new query. Tests that write tone rows directly call it
    // before opening or reverting the page, so that the page works on those rows.
    static void reopenTones()
    {
        g_rsAudibleTone = g_DB->OpenRecordset("SELECT * FROM AudibleToneTable", plat::dao::Dynaset);
    }
    ConfigPage* open()
    {
        page = Open<ConfigPage>("frmGeneralSettings");
        EXPECT_NE(page, nullptr);
        return page;
    }
    template <class T>
    T* c(const char* name) const
    {
        T* w = Control<T>(page, name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* list(const char* name) const { return c<QComboBox>(name); }
    QCheckBox* box(const char* name) const { return c<QCheckBox>(name); }
    QLineEdit* edit(const char* name) const { return c<QLineEdit>(name); }
    app::KitGrid* grid() const { return c<app::KitGrid>("grdToneVolumesGrid"); }
    // The grid's rows as "id|min|max".
    QStringList gridRows() const
    {
        // Reads the texts from the grid's model, so unsaved cell changes show up here while
        // tones() still returns the table. Column 1 is left out of the comparison.
        QStringList rows;
        const app::GridModel* m = grid()->Grid();
        for (int r = 0; r < m->rowCount(); ++r)
            rows << QStringList{m->CellText(r, 0), m->CellText(r, 2), m->CellText(r, 3)}.join('|');
        return rows;
    }
    static QStringList everyRow(const QString& minimum, const QString& maximum)
    {
        QStringList rows;
        for (const QString& id : allToneIds())
            rows << id + "|" + minimum + "|" + maximum;
        return rows;
    }
    static QStringList tones() { return Rows("AudibleToneTable", {"ToneID", "MinimumVolume", "MaximumVolume"}); }
    // Six channels with secure modes 0, 1 and 2 in turn; their modes in row
    // order.
    static QStringList markChannels()
    {
        g_DB->Execute("DELETE FROM ChannelTable");
        // The modes are id % 3, so the rows read 1, 2, 0, 1, 2, 0: each mode appears twice and a
        // walk that stops at its first match is noticed.
        for (int id = 1; id <= 6; ++id)
            g_DB->Execute("INSERT INTO ChannelTable (ChanID, ChanName, SecureMode) VALUES (?, ?, ?)",
                          {id, QString("CH%1").arg(id), QString::number(id % 3)});
        Repool();
        return secureModes();
    }
    static QStringList secureModes() { return Rows("ChannelTable", {"SecureMode"}); }
    // Works on a copy and changes just mode 2, so 1, 2, 0, 1, 2, 0 becomes 1, 0, 0, 1, 0, 0.
    // Comparing with it also proves that mode 1 is left alone.
    static QStringList withoutEncryption(QStringList modes)
    {
        for (QString& m : modes)
            if (m == "2")
                m = "0";
        return modes;
    }
    // Chooses by text, so the tests do not depend on the order of the list. The index is asserted
    // because setCurrentIndex(-1) would silently clear the selection. Any question the change
    // raises comes up inside this call, so its answer must be pushed beforehand.
    void choose(const char* combo, const char* text) const
    {
        QComboBox* b = list(combo);
        const int i = b->findText(QString::fromLatin1(text));
        ASSERT_GE(i, 0) << text;
        b->setCurrentIndex(i);
    }
    ConfigPage* page = nullptr;
};

// A code without an item, such as board 7 or tilt 5, and an empty code both show the first choice
// and are saved as "0", so a save replaces the stored value. Valid codes come back unchanged.
TEST_F(GeneralSettingsPage, StoredCodesOfTheBoardAndTiltShowTheirItemsAndSaveTheirCodes)
{
    const struct {
        const char* board;
        const char* tilt;
        const char* shownBoard;
        const char* shownTilt;
        const char* savedBoard;
        const char* savedTilt;
    } cases[] = {{"7", "5", "None", "30", "0", "0"},
                 {"", "", "None", "30", "0", "0"},
                 {"1", "1", "Man Down", "45", "1", "1"},
                 {"2", "2", "Encryption", "60", "2", "2"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string("board ") + k.board);
        SetStaticData("txtOptionBoardID", k.board);
        SetStaticData("txtTiltAngleCode", k.tilt);
        open();
        EXPECT_EQ(list("cboBoardOption")->currentText(), k.shownBoard);
        EXPECT_EQ(list("cboTilt")->currentText(), k.shownTilt);
        ValidateCurrentForm();
        EXPECT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
        EXPECT_EQ(GetStaticData("txtOptionBoardID"), k.savedBoard);
        EXPECT_EQ(GetStaticData("txtTiltAngleCode"), k.savedTilt);
        // Unloaded so that the next case's open() loads its own stored codes.
        page->Unload();
    }
}

TEST_F(GeneralSettingsPage, LeavingEncryptionAsksAndOnlyYesClearsTheEncryptedChannels)
{
    const QStringList before = markChannels();
    ASSERT_EQ(before, (QStringList{"1", "2", "0", "1", "2", "0"}));
    SetStaticData("txtOptionBoardID", "2");
    open();

    // The answer is queued before the change, since the question comes up while the box changes.
    sink().Push(plat::Answer::No);
    choose("cboBoardOption", "Man Down");
    // Exactly one question: putting the board back to "Encryption" after No must not ask a second
    // time.
    EXPECT_EQ(shownTexts(), QStringList{kQuestion});
    EXPECT_EQ(list("cboBoardOption")->currentText(), "Encryption") << "No puts the board back";
    EXPECT_EQ(secureModes(), before);
    EXPECT_TRUE(list("cboNoEncryptionCodes")->isEnabled());

    sink().Reset();
    sink().Push(plat::Answer::Yes);
    choose("cboBoardOption", "Man Down");
    EXPECT_EQ(shownTexts(), QStringList{kQuestion});
    EXPECT_EQ(secureModes(), withoutEncryption(before)) << "scrambler channels are kept";
    EXPECT_TRUE(c<QCheckBox>("chkManDown")->isEnabled());

    // Written at once: a revert keeps them.
    RevertCurrentForm();
    // The revert returns the page to its stored state but does not bring the channels' encryption
    // back.
    EXPECT_EQ(secureModes(), withoutEncryption(before));
}

// The question belongs to leaving "Encryption" by the user's choice. Entering it, choosing it
// again and a revert that leaves it must stay silent and keep the channels' modes.
TEST_F(GeneralSettingsPage, OtherBoardChangesAndARevertAskNothingAndWalkNothing)
{
    const QStringList before = markChannels();
    open();
    choose("cboBoardOption", "Encryption");
    // Choosing the current item again leaves the index unchanged, and QComboBox then sends no
    // change signal.
    choose("cboBoardOption", "Encryption");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(secureModes(), before) << "None to Encryption";

    // The revert takes the board back from "Encryption" to the stored "None".
    RevertCurrentForm();
    EXPECT_EQ(list("cboBoardOption")->currentText(), "None");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(secureModes(), before);
    EXPECT_TRUE(g_FormValid);

    // The user's next change away from None asks nothing either.
    choose("cboBoardOption", "Man Down");
    EXPECT_TRUE(shownTexts().isEmpty());
    // The board shown before this change was "None", set by the revert. A page that still
    // remembered "Encryption" as the previous board would ask here and could clear modes.
    EXPECT_EQ(secureModes(), before);
}

// Man down, no movement and keypress sensing are the detections; start-up and search alert need at
// least one of them. Losing the last one unchecks and greys both, and checking another enables the
// search alert again. The board decides whether the first two can be used at all, while keypress
// sensing works without a board.
TEST_F(GeneralSettingsPage, BoardAndLoneWorkerRulesEnableTheirControls)
{
    SetStaticData("txtOptionBoardID", "1");
    SetStaticData("chkManDown", "1");
    SetStaticData("chkNoMovement", "0");
    // The stored key is spelled chkKeypressSensing but the control chkKeyPressSensing; settings
    // calls here use the first spelling and box() the second.
    SetStaticData("chkKeypressSensing", "0");
    SetStaticData("chkLWOnStartUp", "1");
    SetStaticData("chkSearchAlert", "1");
    open();
    EXPECT_TRUE(box("chkManDown")->isChecked());
    EXPECT_TRUE(box("chkManDown")->isEnabled());
    EXPECT_TRUE(edit("txtMDInactivityTimer")->isEnabled());
    EXPECT_FALSE(list("cboNoEncryptionCodes")->isEnabled());
    EXPECT_TRUE(box("chkLWOnStartUp")->isChecked());

    // Unchecking the last detection takes the power-up and search alert along.
    box("chkManDown")->setChecked(false);
    EXPECT_FALSE(box("chkLWOnStartUp")->isChecked());
    EXPECT_FALSE(box("chkLWOnStartUp")->isEnabled());
    EXPECT_FALSE(box("chkSearchAlert")->isChecked());
    EXPECT_FALSE(box("chkSearchAlert")->isEnabled());
    box("chkKeyPressSensing")->setChecked(true);
    EXPECT_TRUE(box("chkSearchAlert")->isEnabled());

    // "None" unchecks and greys the detections; the keypress sensing stays.
    box("chkNoMovement")->setChecked(true);
    choose("cboBoardOption", "None");
    EXPECT_FALSE(box("chkNoMovement")->isChecked());
    EXPECT_FALSE(box("chkNoMovement")->isEnabled());
    EXPECT_TRUE(box("chkKeyPressSensing")->isEnabled());
    ValidateCurrentForm();
    EXPECT_EQ(GetStaticData("chkNoMovement"), "0");
    EXPECT_EQ(GetStaticData("chkKeypressSensing"), "1");
}

// With model 14 the list of encryption codes has a single entry, so the stored 3 cannot be shown
// and the save writes 1. The display box is greyed although the board is "Encryption"; its label
// stays enabled.
TEST_F(GeneralSettingsPage, OnAKV4710OneEncryptionCodeAndTheDisplayBoxStaysGrey)
{
    g_RadioModel = 14;
    SetStaticData("txtOptionBoardID", "2");
    SetStaticData("txtNumberEncrypCodes", "3");
    open();
    EXPECT_EQ(list("cboNoEncryptionCodes")->count(), 1);
    EXPECT_FALSE(box("chkDisplayEncryptionCode")->isEnabled());
    EXPECT_TRUE(c<QWidget>("lblDisplayActiveCode")->isEnabled());
    ValidateCurrentForm();
    EXPECT_EQ(GetStaticData("txtNumberEncrypCodes"), "1");
}

// The pair is checked in two places. Leaving a field catches a wrong pair as it is typed, and the
// save catches one that was already stored and never typed. Equal values are allowed in both
// fields.
TEST_F(GeneralSettingsPage, TheRadioVolumePairIsRefusedOnLeavingAndOnSaving)
{
    open();
    // The maximum is still 200 from SetUp, so a minimum of 200 makes an equal pair and passes.
    // Typing 100 as the maximum then puts it below the minimum, and Tab triggers the refusal.
    TypeOver(edit("txtMinVolLevel"), "200");
    TypeOver(edit("txtMaxVolLevel"), "100");
    Key(Qt::Key_Tab);
    EXPECT_EQ(shownTexts(), QStringList{kVolumePair});
    EXPECT_EQ(edit("txtMaxVolLevel")->text(), "200") << "the old text back";
    EXPECT_EQ(QApplication::focusWidget(), edit("txtMaxVolLevel"));

    // Equal values pass; in "Radio" the grid follows the radio levels.
    sink().Reset();
    TypeOver(edit("txtMinVolLevel"), "200");
    Key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), edit("txtMinVolLevel")) << "the equal pair is refused";
    EXPECT_EQ(edit("txtMinVolLevel")->text(), "200");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(gridRows(), everyRow("200", "200"));

    // A stored pair the wrong way round stops the save.
    SetStaticData("txtMinVolLevel", "200");
    SetStaticData("txtMaxVolLevel", "100");
    // The revert brings the stored 200 and 100 into the page without any field being left, so the
    // save is the first to check them.
    RevertCurrentForm();
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{kVolumePair});
}

// Tries the values at and just outside the limits, 2799, 2800, 3333 and 3334 for the inversion
// frequency. The cases share one open page, so an accepted value stays and is what the next
// refusal in that field would restore.
TEST_F(GeneralSettingsPage, TimerAndFrequencyRanges)
{
    open();
    // The man-down timers need the man-down board.
    choose("cboBoardOption", "Man Down");
    const QString range = "Please enter a value between %1 and %2";
    const struct {
        const char* field;
        const char* text;
        QString message; // empty: accepted
    } cases[] = {{"txtLWWarningTimer", "14", range.arg("15", "240")},
                 {"txtLWWarningTimer", "241", range.arg("15", "240")},
                 {"txtLWWarningTimer", "15", {}},
                 {"txtLWWarningTimer", "240", {}},
                 {"txtLWInactivityTimer", "0", range.arg("1", "60")},
                 {"txtMDInactivityTimer", "61", range.arg("1", "60")},
                 {"txtMovementInactivityTimer", "60", {}},
                 {"txtScramblerInvFreq", "2799", range.arg("2800", "3333")},
                 {"txtScramblerInvFreq", "3334", range.arg("2800", "3333")},
                 {"txtScramblerInvFreq", "2800", {}},
                 {"txtScramblerInvFreq", "3333", {}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.field) + " " + k.text);
        sink().Reset();
        // Read before typing, because a refusal must put exactly this text back.
        const QString before = page->Fields().Value(k.field);
        TypeOver(edit(k.field), k.text);
        Key(Qt::Key_Tab);
        // A refusal keeps the focus in the field.
        EXPECT_EQ(QApplication::focusWidget() == edit(k.field), !k.message.isEmpty());
        EXPECT_EQ(shownTexts(), k.message.isEmpty() ? QStringList{} : QStringList{k.message});
        EXPECT_EQ(edit(k.field)->text(), k.message.isEmpty() ? QString(k.text) : before);
    }
    // An emptied field is refused without a message.
    sink().Reset();
    TypeOver(edit("txtScramblerInvFreq"), "");
    Key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit("txtScramblerInvFreq"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

// With "Radio" the grid is a greyed view of the radio levels, and no tone rows are kept.
TEST_F(GeneralSettingsPage, RadioSelectionShowsTheRadioLevelsAndStoresNoTone)
{
    open();
    EXPECT_EQ(gridRows(), everyRow("10", "200"));
    EXPECT_FALSE(grid()->isEnabled());
    EXPECT_FALSE(edit("txtToneMinVolLevel")->isEnabled());
    // Inserted behind the page's back after it was opened: the save must empty the table, not
    // merely write nothing.
    g_DB->Execute("INSERT INTO AudibleToneTable VALUES (3, 1, 2)");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_TRUE(tones().isEmpty());
}

// "All" keeps one pair for every tone in a single row with ToneID 255. The radio levels stay 10
// and 200, so 5 and 250 on the reopened page can come only from what was saved.
TEST_F(GeneralSettingsPage, AllStoresOneRecordAndReloadsItsPairEverywhere)
{
    open();
    choose("cboAudIndSelect", "All");
    EXPECT_TRUE(edit("txtToneMinVolLevel")->isEnabled());
    TypeOver(edit("txtToneMinVolLevel"), "5");
    TypeOver(edit("txtToneMaxVolLevel"), "250");
    Key(Qt::Key_Tab);
    // The focus leaving the field is the sign that the pair was accepted; a refusal would hold it
    // there.
    ASSERT_NE(QApplication::focusWidget(), edit("txtToneMaxVolLevel")) << shownTexts().join('|').toStdString();
    EXPECT_EQ(gridRows(), everyRow("5", "250"));
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
    EXPECT_EQ(tones(), QStringList{"255|5|250"});
    // The shared recordset must show the new row too, not just a fresh query.
    EXPECT_EQ(g_rsAudibleTone->RecordCount(), 1);
    page->Unload();

    open();
    EXPECT_EQ(list("cboAudIndSelect")->currentText(), "All");
    EXPECT_EQ(edit("txtToneMinVolLevel")->text(), "5");
    EXPECT_EQ(edit("txtToneMaxVolLevel")->text(), "250");
    EXPECT_EQ(gridRows(), everyRow("5", "250"));
}

// Switching to "Individual" fills the grid from the radio levels 10 and 200, not from the tone
// fields. The factory button then sets 0 and 255 in each row, and two cells are changed to prove
// that a value lands in its own tone's row.
TEST_F(GeneralSettingsPage, IndividualStoresThirtySevenTonesInOrderWithTheirCells)
{
    open();
    choose("cboAudIndSelect", "Individual");
    EXPECT_EQ(gridRows(), everyRow("10", "200")) << "the radio levels are the starting values";
    EXPECT_TRUE(grid()->isEnabled());
    c<QPushButton>("cmdFactDef")->click();
    EXPECT_EQ(gridRows(), everyRow("0", "255"));
    ASSERT_TRUE(TypeIntoCell(grid(), 36, 2, "40")); // tone 38
    ASSERT_TRUE(TypeIntoCell(grid(), 15, 3, "90")); // tone 17
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
    QStringList expected = everyRow("0", "255");
    expected[36] = "38|40|255";
    expected[15] = "17|0|90";
    EXPECT_EQ(tones(), expected);
    EXPECT_EQ(g_rsAudibleTone->RecordCount(), 37);
}

// Records are matched by ToneID, not by position. 38 comes first in the table but fills row 36,
// while 99 and 16 have no row and are ignored. Tones without a record take the stored pair 0 and
// 255.
TEST_F(GeneralSettingsPage, RecordsOutOfOrderOrUnknownLoadEachTonesOwnVolumes)
{
    SetStaticData("cboAudIndSelect", "Individual");
    g_DB->Execute("INSERT INTO AudibleToneTable VALUES (38, 7, 8), (5, 50, 60), (99, 1, 1), (16, 3, 3), (2, 20, 30)");
    reopenTones();
    open();
    QStringList expected = everyRow("0", "255");
    expected[1] = "2|20|30";
    expected[4] = "5|50|60";
    expected[36] = "38|7|8";
    EXPECT_EQ(gridRows(), expected);

    // Saving keeps each tone's stored volumes.
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
    // The save writes the 37 grid rows in grid order, which drops the records 99 and 16.
    EXPECT_EQ(tones(), expected);
}

// A record with ToneID 255 overrides the individual ones even under "Individual": tone 3 shows 4
// and 44, not its own 1 and 2. The grid takes the stored settings, while the two fields take the
// record's 9 and 99.
TEST_F(GeneralSettingsPage, AnAllTonesRecordGivesTheStoredPairAndItsOwnToTheFields)
{
    SetStaticData("txtToneMinVolLevel", "4");
    SetStaticData("txtToneMaxVolLevel", "44");
    SetStaticData("cboAudIndSelect", "Individual");
    g_DB->Execute("INSERT INTO AudibleToneTable VALUES (255, 9, 99), (3, 1, 2)");
    reopenTones();
    open();
    EXPECT_EQ(gridRows(), everyRow("4", "44"));
    EXPECT_EQ(edit("txtToneMinVolLevel")->text(), "9");
    EXPECT_EQ(edit("txtToneMaxVolLevel")->text(), "99");
}

// A cell is checked first against 0 to 255 and then against its row's other value. With a maximum
// of 100, 300 fails the range, 120 passes the range but fails the pair, and 100 is taken because
// equal values are allowed.
TEST_F(GeneralSettingsPage, CellsAndTheSaveRefuseAMinimumAboveItsMaximum)
{
    SetStaticData("cboAudIndSelect", "Individual");
    g_DB->Execute("DELETE FROM AudibleToneTable");
    for (const QString& id : allToneIds())
        g_DB->Execute("INSERT INTO AudibleToneTable VALUES (?, 0, 100)", {id});
    reopenTones();
    open();
    const struct {
        const char* text;
        bool taken;
        QStringList messages;
    } cases[] = {{"300", false, {"Please enter a value between 0 and 255"}},
                 {"120", false, {kTonePair}},
                 {"100", true, {}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        sink().Reset();
        EXPECT_EQ(TypeIntoCell(grid(), 0, 2, k.text), k.taken);
        EXPECT_EQ(shownTexts(), k.messages);
        EXPECT_EQ(grid()->Grid()->CellText(0, 2), k.taken ? QString(k.text) : QString("0"));
        // Ends the edit so that the next case starts without an open cell editor.
        grid()->CancelEdit();
    }

    // A stored row the wrong way round, the last one too, stops the save
    // with nothing written.
    g_DB->Execute("UPDATE AudibleToneTable SET MinimumVolume = 200 WHERE ToneID = 38");
    reopenTones();
    RevertCurrentForm();
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{kTonePair});
    // The wrong pair is still there, so the check covered the rows up to the last before anything
    // was written.
    EXPECT_EQ(tones().last(), "38|200|100");
}

// A save that fails halfway must undo everything: the tone rows written so far, the removed old
// row and the other settings of the page. The selection must also stay "All", since the stored
// selection and the rows belong together.
TEST_F(GeneralSettingsPage, AFailingToneWriteLeavesTheTableAndTheSettingsAsTheyWere)
{
    g_DB->Execute("INSERT INTO AudibleToneTable VALUES (255, 1, 2)");
    SetStaticData("cboAudIndSelect", "All");
    reopenTones();
    open();
    choose("cboAudIndSelect", "Individual");
    TypeOver(edit("txtScramblerInvFreq"), "3000");
    // The trigger lets 18 tones through, 1 to 15 and 17 to 19, and fails on 20. In SQLite,
    // RAISE(FAIL) neither undoes earlier changes nor ends the transaction, so the old table can
    // return only if the save itself rolls back.
    g_DB->Execute("CREATE TRIGGER failTones BEFORE INSERT ON AudibleToneTable WHEN NEW.ToneID = 20 "
                  "BEGIN SELECT RAISE(FAIL, 'disk full'); END");
    const QString frequency = GetStaticData("txtScramblerInvFreq");
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_EQ(tones(), QStringList{"255|1|2"});
    EXPECT_EQ(GetStaticData("cboAudIndSelect"), "All");
    EXPECT_EQ(GetStaticData("txtScramblerInvFreq"), frequency);
    EXPECT_TRUE(Ticks().empty());
    g_DB->Execute("DROP TRIGGER failTones");
}

// Inputs on a tab that is not shown lose their tab focus, so the Tab key cannot move into a hidden
// control. The policy is tested with & because it is a set of flags, and a control may also take
// focus by click.
TEST_F(GeneralSettingsPage, EachTabStopsAtItsOwnInputsOnly)
{
    SetStaticData("txtOptionBoardID", "2");
    open();
    ShowTabOf(box("chkDisplayEncryptionCode"));
    EXPECT_TRUE(box("chkDisplayEncryptionCode")->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(list("cboBoardOption")->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(edit("txtMinVolLevel")->focusPolicy() & Qt::TabFocus);
    ShowTabOf(edit("txtMinVolLevel"));
    EXPECT_TRUE(edit("txtMinVolLevel")->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(box("chkDisplayEncryptionCode")->focusPolicy() & Qt::TabFocus);
}

// In the frame, as the tree opens the page.
using mavektest::Desktop;
using mavektest::FrameSize;
using mavektest::kFrameSizes;

// General Options' tone volume grid shows ten of its tones at a time, in
// the default frame (the page scrolls) and in a large one.
TEST_F(Desktop, TheToneVolumeGridShowsTenTonesAtATime)
{
    for (const FrameSize& size : kFrameSizes) {
        SCOPED_TRACE(size.name);
        frmMain* tree = start(size);
        ASSERT_NE(tree, nullptr);
        clickNode(tree, QStringLiteral("GenOptions"));
        QWidget* page = ExistingPageWindow(g_CurrentPage);
        ASSERT_NE(page, nullptr);
        auto* grid = page->findChild<app::KitGrid*>(QStringLiteral("grdToneVolumesGrid"));
        ASSERT_NE(grid, nullptr);
        // Without more than ten rows the height check below would say nothing about scrolling
        // through the tones.
        ASSERT_GT(grid->model()->rowCount(), 10);
        // The viewport leaves out headers and scroll bars, so its height is what remains for the
        // rows themselves.
        EXPECT_GE(grid->viewport()->height(), 10 * grid->rowHeight(0));
        // The page is reverted and closed before its frame, so the next size starts with no open
        // page.
        RevertAndCloseCurrentForm();
        closeFrame();
    }
}

} // namespace

// The short data messages, preset calls and status labels pages under the
// page harness: their grids over a row array (defaults, Add's identifiers
// and labels, the maxima, the cell checks), their saves (the row rules, the
// radio-menu ticks, a failed save that writes nothing, a write that fails
// inside its transaction) and the reverts.
#include "PageHarness.h"

#include "common/ArrayGridPage.h"
#include "common/GridKit.h"
#include "func/RadioMenu.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "validation/Validators.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>

using namespace ralun;
using app::CloseCurrentForm, app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

// Fixture whose helpers write test rows straight to g_DB and then drive a page through its grid
// and edit boxes. A page holds its changes in its own model until ValidateCurrentForm writes them,
// so the tests compare RowTexts (the page) with Rows and Stored (the database). Tables must be
// filled before open, which loads the rows.
class CallStatusPages : public raluntest::PageHarness {
protected:
    static app::ArrayGridPage* open(const char* window)
    {
        // EXPECT rather than ASSERT because a fatal assertion can only stand in a function that
        // returns void. A null page is reported here but still handed to the caller.
        auto* p = Open<app::ArrayGridPage>(window);
        EXPECT_NE(p, nullptr) << window;
        return p;
    }
    static QLineEdit* edit(QWidget* p, const char* name) { return Control<QLineEdit>(p, name); }
    // Types into a cell as the user does and leaves it; whether it was taken.
    static bool typeInto(app::ArrayGridPage* p, int row, int column, const QString& text)
    {
        // Grid rows count from 0 while Model()->Cell counts them from 1: text typed at row 0,
        // column 1 is read back from Cell(1, 1). Columns count from 0 in both.
        return TypeIntoCell(p->Grid(), row, column, text);
    }
    // Makes the table hold exactly the given rows; an empty list leaves it empty. Table and field
    // names go into the SQL text, as identifiers cannot be bound, while the values are bound.
    static void fill(const QString& table, const QString& fields, const QList<QVariantList>& rows)
    {
        g_DB->Execute(QStringLiteral("DELETE FROM [%1]").arg(table));
        // One mark per field, counted by the commas: "PresetID, Label" has one comma and gives
        // "?,?". Each row must bring that many values.
        const QString marks = QStringList(fields.count(',') + 1, QStringLiteral("?")).join(',');
        for (const QVariantList& r : rows)
            g_DB->Execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(table, fields, marks), r);
    }
    // Makes a save fail in the middle of its writing: the trigger lets deletes pass and raises on
    // an insert. ABORT undoes the failing statement but leaves the transaction open, so the save
    // itself has to roll back. The trigger stays in the database until the test drops NoInsert;
    // until then inserts into that table fail.
    static void failInserts(const QString& table)
    {
        g_DB->Execute(QStringLiteral("CREATE TRIGGER NoInsert BEFORE INSERT ON [%1] "
                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                          .arg(table));
    }
    // The menu function's tick (-1: no such function).
    static int menuTick(const QString& label)
    {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT Checked FROM RadioMenuTreeCurrent WHERE FunctionLabel = ?"),
                                      plat::dao::Snapshot, {label});
        // With -1 for a missing function, a test that expects 0 also proves that the entry exists.
        return rs->Eof() ? -1 : rs->Field(0).toInt();
    }
    // A click of the grid edit menu's entry: the right button pressed on
    // the grid asks the page's rules first.
    static void menuClick(app::ArrayGridPage* p, app::KitGrid::Clipboard which)
    {
        app::KitGrid* g = p->Grid();
        const QPoint at = g->viewport()->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, g->viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        // sendEvent returns after the press has been handled, so the page has applied its rules
        // before the action is triggered. A posted event would arrive too late.
        QApplication::sendEvent(g->viewport(), &press);
        g->ClipboardAction(which)->trigger();
    }
    // Pastes the text with these answers to the boxes; the texts shown.
    QStringList paste(app::ArrayGridPage* p, const QString& text, std::initializer_list<int> answers = {})
    {
        // The text and the answers must be in place before the click, because the boxes come up
        // and are answered while the action runs. The sink is reset first, so the returned texts
        // belong to this paste alone.
        QApplication::clipboard()->setText(text);
        sink().Reset();
        for (const int a : answers)
            sink().Push(a);
        menuClick(p, app::KitGrid::Clipboard::Paste);
        return shownTexts();
    }
    // Unticks the shipped menu's entry.
    static void untick(const QString& label)
    {
        // Without the entry the UPDATE would match no row and later checks of the tick would prove
        // nothing. The assertion leaves this helper, not the test that called it.
        ASSERT_GE(menuTick(label), 0) << label.toStdString() << " is not in the shipped menu";
        g_DB->Execute(QStringLiteral("UPDATE RadioMenuTreeCurrent SET Checked = 0 WHERE FunctionLabel = ?"), {label});
    }
};

// --- Short data messages ------------------------------------------------------------

const QString kPresetCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !#$%&&*+=_-(),.:;?/'@";

// The defaults live in the page's model at first: the table is still empty after opening, and the
// save is what inserts the five rows.
TEST_F(CallStatusPages, ANetworkWithoutPresetsShowsTheFiveDefaultsAndTheFirstSaveWritesThem)
{
    fill("System1SDMTable", "Preset", {});
    app::ArrayGridPage* p = open("frmShortDataMessages");
    EXPECT_EQ(p->RowTexts(), (QStringList{"1|SDM MSG 1", "2|SDM MSG 2", "3|SDM MSG 3", "4|SDM MSG 4", "5|SDM MSG 5"}));
    EXPECT_FALSE(p->Model()->flags(p->Model()->index(0, 0)) & Qt::ItemIsEditable) << "the ID column is shown only";
    EXPECT_EQ(Rows("System1SDMTable", {"Preset"}), QStringList{});
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Rows("System1SDMTable", {"Preset"}),
              (QStringList{"SDM MSG 1", "SDM MSG 2", "SDM MSG 3", "SDM MSG 4", "SDM MSG 5"}));
    // The entries stand for the networks: this save on network 1 sets the first to 1. A save on
    // network 3 sets the third, and a revert leaves 2 instead of 1.
    EXPECT_EQ(Ticks(24), (std::vector<int>{1, 0, 0, 0}));
    // After the save the shared recordset must be open and count the new rows, not the empty table
    // the page started from.
    ASSERT_TRUE(g_rsSDM);
    EXPECT_EQ(g_rsSDM->RecordCount(), 5);
}

// Follows text through two barriers: the key filter, which changes or drops characters as they are
// typed, and the check made when the cell is left, which refuses the value and keeps the editor
// open.
TEST_F(CallStatusPages, PresetCellsTakeCapitalsAndRefuseBlankOrForeignText)
{
    fill("System1SDMTable", "Preset", {{"AT BASE"}, {"ON SITE"}});
    app::ArrayGridPage* p = open("frmShortDataMessages");
    EXPECT_EQ(p->RowTexts(), (QStringList{"1|AT BASE", "2|ON SITE"}));
    // Small letters are typed as capitals; a brace is dropped silently.
    EXPECT_TRUE(typeInto(p, 0, 1, "en {route}"));
    // Both braces are dropped and the rest is raised: "en {route}" becomes "EN ROUTE".
    EXPECT_EQ(p->Model()->Cell(1, 1), "EN ROUTE");
    EXPECT_EQ(shownTexts(), QStringList{});
    // A cleared cell is refused and stays in edit.
    EXPECT_FALSE(typeInto(p, 1, 1, ""));
    EXPECT_EQ(shownTexts(), QStringList{"Short Data Message Presets must not be blank."});
    EXPECT_TRUE(p->Grid()->IsEditing());
    EXPECT_EQ(p->Model()->Cell(2, 1), "ON SITE");
    // The revert stops on the refused cell: the page stays as it is.
    RevertCurrentForm();
    // g_FormValid is how a caller learns that the revert did not take place. The unsaved "EN
    // ROUTE" is still in the model although the table says "AT BASE".
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(p->Grid()->IsEditing());
    EXPECT_EQ(p->Model()->Cell(1, 1), "EN ROUTE");
    // A small letter that reaches the cell (a paste into the editor) is
    // refused with the characters' message.
    sink().Reset();
    // Pasting goes round the key filter that would have made capitals of the letters, so the check
    // on leaving the cell has to catch them.
    QApplication::clipboard()->setText("late");
    Key(Qt::Key_V, Qt::ControlModifier, CellEdit(p->Grid()));
    Key(Qt::Key_Return);
    EXPECT_TRUE(p->Grid()->IsEditing());
    EXPECT_EQ(shownTexts(),
              QStringList{"This field contains an invalid character. Valid characters are " + kPresetCharacters});
    // A valid text lets the cell close; the next revert then meets no refused editor and can
    // reload the rows.
    TypeOver(CellEdit(p->Grid()), "LATE");
    Key(Qt::Key_Return);
    EXPECT_FALSE(p->Grid()->IsEditing());
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    // Both accepted edits, "EN ROUTE" and "LATE", are gone, as neither had been saved.
    EXPECT_EQ(p->RowTexts(), (QStringList{"1|AT BASE", "2|ON SITE"}));
    EXPECT_EQ(Ticks(24), (std::vector<int>{2, 0, 0, 0}));
}

// Checks both limits of each timer and an empty box. A refused value shows its message and the box
// returns to the text it had before.
TEST_F(CallStatusPages, TheTimersKeepToTheirRanges)
{
    const struct {
        const char* field;
        const char* text;
        const char* message; // empty: accepted
    } cases[] = {
        {"txtTGI", "0", ""},
        {"txtTGI", "16", ""},
        {"txtTGI", "17", "Please enter a value between 0 and 16"},
        {"txtTGG", "30", ""},
        {"txtTGG", "31", "Please enter a value between 0 and 30"},
        {"txtTGG", "", "Field must contain a numeric value."},
    };
    // One page serves all the cases, so accepted values carry over: "17" is typed over the "16" of
    // the case before it and must give "16" back, and both "31" and the empty text must give back
    // "30".
    app::ArrayGridPage* p = open("frmShortDataMessages");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        sink().Reset();
        // The check runs when the box loses the focus, so the focus has to go to the other timer.
        QLineEdit* other = edit(p, std::string(c.field) == "txtTGI" ? "txtTGG" : "txtTGI");
        // Read before typing, since a refusal is judged by the return to this text.
        const QString before = edit(p, c.field)->text();
        Enter(edit(p, c.field), c.text, other);
        if (*c.message) {
            EXPECT_EQ(shownTexts(), QStringList{c.message});
            EXPECT_EQ(edit(p, c.field)->text(), before);
        } else {
            EXPECT_EQ(shownTexts(), QStringList{});
            EXPECT_EQ(edit(p, c.field)->text(), c.text);
        }
    }
}

// A save with a bad timer still checks the presets, and writes nothing.
TEST_F(CallStatusPages, AFailedShortDataSaveShowsEveryMessageAndWritesNothing)
{
    // "{HOME}" is put into the table directly because the key filter drops braces. The row check
    // of the save is therefore what has to find it.
    fill("System1SDMTable", "Preset", {{"AT BASE"}, {"{HOME}"}});
    Store("TGITimer", 4);
    app::ArrayGridPage* p = open("frmShortDataMessages");
    // The box is not left after typing, so "17" is still in it when the save runs its own range
    // check.
    ClickAndTypeOver(edit(p, "txtTGI"), "17");
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    // The timer's message comes first and does not end the checking. The row in the second message
    // counts from 1, so "{HOME}" is row 2.
    EXPECT_EQ(shownTexts(), (QStringList{"Please enter a value between 0 and 16",
                                         "The SDM preset on row 2 has invalid characters in it. The valid characters "
                                         "are " + kPresetCharacters}));
    EXPECT_EQ(Rows("System1SDMTable", {"Preset"}), (QStringList{"AT BASE", "{HOME}"}));
    EXPECT_EQ(Stored("TGITimer"), "4");
    // A refused save leaves no tick, so the page does not count as saved.
    EXPECT_EQ(Ticks(24), (std::vector<int>{0, 0, 0, 0}));
    // The close keeps the page open.
    CloseCurrentForm();
    EXPECT_EQ(g_CurrentPage, 24);
}

// The page must read and write the tables of the current network, and a write that fails must undo
// the rows and the timers together.
TEST_F(CallStatusPages, ShortDataMessagesOfAnotherNetworkAndAWriteThatFails)
{
    UseNetworks(3, 3);
    // Both networks get a row with a different text, so reading or writing the wrong table would
    // show at once.
    fill("System3SDMTable", "Preset", {{"THREE"}});
    fill("System1SDMTable", "Preset", {{"ONE"}});
    app::ArrayGridPage* p = open("frmShortDataMessages");
    EXPECT_EQ(p->RowTexts(), QStringList{"1|THREE"});
    Enter(edit(p, "txtTGG"), "12", edit(p, "txtTGI"));
    EXPECT_TRUE(typeInto(p, 0, 1, "TRES"));
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Rows("System3SDMTable", {"Preset"}), QStringList{"TRES"});
    EXPECT_EQ(Rows("System1SDMTable", {"Preset"}), QStringList{"ONE"});
    EXPECT_EQ(Stored("TGGTimer", 3), "12");
    EXPECT_EQ(Ticks(24), (std::vector<int>{0, 0, 1, 0}));

    // A row that cannot be written leaves the table and the timers as they
    // were.
    failInserts("System3SDMTable");
    // Both edits are valid, so the save passes its checks and fails at the insert. "TRES" and "12"
    // must then still be stored, not "QUATRO" and "20".
    EXPECT_TRUE(typeInto(p, 0, 1, "QUATRO"));
    Enter(edit(p, "txtTGG"), "20", edit(p, "txtTGI"));
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_FALSE(shownTexts().isEmpty());
    EXPECT_EQ(Rows("System3SDMTable", {"Preset"}), QStringList{"TRES"});
    EXPECT_EQ(Stored("TGGTimer", 3), "12");
    // Level 0 shows that the failed save closed its transaction. One left open would take in the
    // writes that follow.
    EXPECT_EQ(g_DB->TransactionLevel(), 0);
    g_DB->Execute("DROP TRIGGER NoInsert");
}

// --- Preset calls ---------------------------------------------------------------------

const char* const kPresets = "System1PresetCalls";
// Rows joins the fields in this order with bars, so preset 3 reads "3|L3|203".
const QStringList kPresetFields = {"PresetID", "Label", "CallString"};

// Stores presets 1 to count, with the label "L" and the id, and the call string "2" and the id
// padded to two digits: 3 gives "L3" and "203", 12 gives "L12" and "212". A count of 0 empties the
// table.
void presets(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantList{i, QString("L%1").arg(i), QString("2%1").arg(i, 2, 10, QChar('0'))};
    g_DB->Execute(QStringLiteral("DELETE FROM [%1]").arg(kPresets));
    for (const QVariantList& r : rows)
        g_DB->Execute(QStringLiteral("INSERT INTO [%1] (PresetID, Label, CallString) VALUES (?, ?, ?)").arg(kPresets), r);
}

// Add looks for the id and the label number separately. Ids start at 1, and 0 is given last, when
// the rest of the range 0 to maximum less one is taken.
TEST_F(CallStatusPages, AddGivesTheLowestFreeIdAndLabelUpToTheModelsMaximum)
{
    const struct {
        int model;
        int maximum;
    } cases[] = {{16, 20}, {19, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Set before the page opens, because the limits it applies depend on the model.
        g_RadioModel = c.model;
        presets(0);
        app::ArrayGridPage* p = open("frmPresetCalls");
        p->cmdAdd_Click();
        EXPECT_EQ(p->RowTexts(), QStringList{"1|PRESET1|NONE"});
        // The new row becomes the current one; here it is the grid's first, row 0.
        EXPECT_EQ(p->Grid()->CurrentRow(), 0);
        p->Unload();
        // With the ids 1 to the maximum less one taken, Add gives 0; the
        // next Add is refused with the maximum.
        presets(c.maximum - 1);
        p = open("frmPresetCalls");
        sink().Reset();
        p->cmdAdd_Click();
        // On model 16 the ids 1 to 19 are stored, so 0 is the one id left. The label is still
        // PRESET1, as the stored labels are "L1" to "L19".
        EXPECT_EQ(p->RowTexts().last(), "0|PRESET1|NONE");
        p->cmdAdd_Click();
        EXPECT_EQ(shownTexts(), QStringList{QString("The maximum number of Preset Calls allowed is %1").arg(c.maximum)});
        // The refused Add leaves no row behind: LastRow equals the maximum, 20 or 100.
        EXPECT_EQ(p->Model()->LastRow(), c.maximum);
        EXPECT_EQ(g_MaxPresetCalls, c.maximum);
        p->Unload();
    }
}

// The limit is not applied to rows already stored. Ids start at 0, so a limit of 20 makes 19 the
// last one within reach, and all 25 rows stay in the grid.
TEST_F(CallStatusPages, MoreStoredPresetsThanTheModelTakesAreKeptWithAWarning)
{
    g_RadioModel = 16;
    presets(25);
    app::ArrayGridPage* p = open("frmPresetCalls");
    EXPECT_EQ(shownTexts(), QStringList{"The current radio model only supports 20 presets.\r\nPresets greater than 19 "
                                        "will not be accessible from the radio"});
    EXPECT_EQ(p->Model()->LastRow(), 25);
}

// Each case types into the first row, whose stored values are 1, L1 and 201, and checks whether
// the cell closed, what was shown and which text is left.
TEST_F(CallStatusPages, PresetCellsAreCheckedAsTheyAreLeft)
{
    g_RadioModel = 16;
    presets(2);
    const struct {
        int column;
        const char* typed;
        const char* message; // empty: accepted
        const char* shown;   // the cell afterwards
    } cases[] = {
        {0, "07", "", "7"},
        {0, "2", "The PresetID must be unique", "1"},
        {0, "", "Field must contain a numeric value.", "1"},
        {0, "20", "Please enter a value between 0 and 19", "1"},
        {0, "19", "", "19"},
        {1, "abc", "", "ABC"},
        {1, "L2", "The PresetLabel must be unique", "L1"},
        {1, "", "", "L1"},
        {2, "5", "Call string can not be a Preset ID", "201"},
        {2, "1234#", "", "1234#"},
    };
    // Each case opens the page anew and nothing is saved, so an accepted id such as 19 does not
    // reach the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.column));
        app::ArrayGridPage* p = open("frmPresetCalls");
        sink().Reset();
        const bool taken = typeInto(p, 0, c.column, c.typed);
        // Taken means no message and some text: an empty label is turned down silently and goes
        // back to "L1", hence the second condition.
        EXPECT_EQ(taken, !*c.message && *c.typed);
        EXPECT_EQ(shownTexts(), *c.message ? QStringList{c.message} : QStringList{});
        // A refused cell keeps its editor, which already shows the old value again, so the text is
        // read from there. An accepted cell has closed and is read from the model: "07" is held as
        // "7".
        const auto* editor = qobject_cast<QLineEdit*>(p->Grid()->Editor());
        EXPECT_EQ(editor ? editor->text() : p->Model()->Cell(1, c.column), c.shown);
        // Closes an editor that a refusal left open, so that the page is unloaded without a
        // pending cell.
        p->Grid()->CancelEdit();
        p->Unload();
    }
}

// Rules about whole rows are checked at the save even when no cell was refused. Until all of them
// hold, the table, the tick and the open page stay as they were.
TEST_F(CallStatusPages, APresetSaveRefusesNoneAndRepeatedLabelsAndWritesNothing)
{
    g_RadioModel = 16;
    presets(3);
    app::ArrayGridPage* p = open("frmPresetCalls");
    // Add gives the fourth row the call string "NONE", which may stand in the grid but not be
    // saved.
    p->cmdAdd_Click();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"NONE is not a valid Preset Call String"});
    EXPECT_TRUE(typeInto(p, 3, 2, "2345"));
    EXPECT_TRUE(typeInto(p, 3, 1, "L9"));
    // SetCell counts rows from 1, so this is the third row. It writes past the cell check that
    // would have refused the repeated label.
    p->Model()->SetCell(3, 1, "L9"); // as a paste can leave it
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"The Label text must be unique. The labels on rows 3 and 4 are the same"});
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(Rows(kPresets, kPresetFields), (QStringList{"1|L1|201", "2|L2|202", "3|L3|203"}));
    EXPECT_EQ(Ticks(16), (std::vector<int>{0, 0, 0, 0}));
    CloseCurrentForm();
    EXPECT_EQ(g_CurrentPage, 16);
    // With the one repeated label changed, the same page saves all four rows, so the earlier
    // refusals left no lasting state.
    p->Model()->SetCell(3, 1, "L3X");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Rows(kPresets, kPresetFields), (QStringList{"1|L1|201", "2|L2|202", "3|L3X|203", "4|L9|2345"}));
    EXPECT_EQ(Ticks(16), (std::vector<int>{1, 0, 0, 0}));
}

// The function-key boxes accept digits, "*" and "#", or the word "NONE" as a whole.
TEST_F(CallStatusPages, TheFunctionKeyCallsTakeNoneOrDialledDigits)
{
    Store("FuncKeyPresetCall1", "123");
    app::ArrayGridPage* p = open("frmPresetCalls");
    QLineEdit* one = edit(p, "txtFuncKeyPresetCall1");
    QLineEdit* two = edit(p, "txtFuncKeyPresetCall2");
    EXPECT_EQ(one->text(), "123");
    EXPECT_EQ(two->text(), "NONE");
    Focus(one);
    // Puts the cursor at the end without selecting, so that the typed characters are added to
    // "123". The "x" is dropped and "*#4" follows, giving "123*#4".
    one->end(false);
    Type("x*#4", one);
    EXPECT_EQ(one->text(), "123*#4");
    // The letter "n" replaces the whole text with "NONE", whatever was there before.
    Type("n", one);
    EXPECT_EQ(one->text(), "NONE");
    // An empty box goes back to its previous text silently.
    Enter(two, "", one);
    EXPECT_EQ(two->text(), "NONE");
    EXPECT_EQ(shownTexts(), QStringList{});
    Enter(two, "*99#", one);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("FuncKeyPresetCall1"), "NONE");
    EXPECT_EQ(Stored("FuncKeyPresetCall2"), "*99#");
}

// The question comes only once every check has passed, and the tick is
// written with the rows: a failed save leaves the menu as it was.
TEST_F(CallStatusPages, SelectPresetIsOfferedOnTheKV4735AndKV4740AndTickedWithTheRows)
{
    const QString question = "Enable Select Preset option in the User Defined Menu?";
    const struct {
        int model;
        int rows;
        int answer;
        bool asked;
        int tick;
    } cases[] = {
        {19, 2, plat::Answer::Yes, true, 1}, {18, 2, plat::Answer::No, true, 0},
        {16, 2, plat::Answer::Yes, false, 0}, {19, 0, plat::Answer::Yes, false, 0},
    };
    for (const auto& c : cases) {
        // Joins both numbers into one label: model 19 with 2 rows reads 192.
        SCOPED_TRACE(c.model * 10 + c.rows);
        g_RadioModel = c.model;
        presets(c.rows);
        // Needed in each case, because the first one ticks the entry and a ticked entry is not
        // asked about again.
        untick("SELECT PRESET");
        app::ArrayGridPage* p = open("frmPresetCalls");
        sink().Reset();
        // The answer is queued even where no question is expected. If model 16 or an empty grid
        // did ask, the Yes would set the tick and the case would fail.
        sink().Push(c.answer);
        ValidateCurrentForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(shownTexts(), c.asked ? QStringList{question} : QStringList{});
        EXPECT_EQ(menuTick("SELECT PRESET"), c.tick);
        p->Unload();
    }
    // Ticked already: no question.
    g_RadioModel = 19;
    presets(1);
    TickMenuFunction("SELECT PRESET");
    open("frmPresetCalls");
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{});

    // A function-key call refused at save: no question, no tick.
    untick("SELECT PRESET");
    app::ArrayGridPage* p = Open<app::ArrayGridPage>("frmPresetCalls");
    // (Pasted: the key filter drops the letter.)
    Click(edit(p, "txtFuncKeyPresetCall1"));
    PasteOver(edit(p, "txtFuncKeyPresetCall1"), "12x");
    sink().Reset();
    // The waiting Yes would tick the entry if the question came before the check of the function
    // keys.
    sink().Push(plat::Answer::Yes);
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    // This refusal shows no text, so g_FormValid is the sign that the save failed.
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_EQ(menuTick("SELECT PRESET"), 0);

    // A row that cannot be written: the rows, the function keys and the
    // menu stay as they were.
    ClickAndTypeOver(edit(p, "txtFuncKeyPresetCall1"), "77");
    EXPECT_TRUE(typeInto(p, 0, 1, "DEPOT"));
    failInserts(kPresets);
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    // Three places have to agree after the failure: the row is not "DEPOT", the function key is
    // not "77", and the Yes has not ticked the menu.
    EXPECT_EQ(Rows(kPresets, kPresetFields), QStringList{"1|L1|201"});
    EXPECT_EQ(Stored("FuncKeyPresetCall1"), "NONE");
    EXPECT_EQ(menuTick("SELECT PRESET"), 0);
    EXPECT_EQ(g_DB->TransactionLevel(), 0);
    g_DB->Execute("DROP TRIGGER NoInsert");
}

TEST_F(CallStatusPages, APresetRevertReloadsTheStoredRowsUnlessACellIsRefused)
{
    g_RadioModel = 16;
    presets(2);
    app::ArrayGridPage* p = open("frmPresetCalls");
    // Two stored rows and one added make three; the two deletes leave the first. The revert has to
    // bring the second back from the table.
    p->cmdAdd_Click();
    p->cmdDelete_Click();
    p->cmdDelete_Click();
    EXPECT_EQ(p->RowTexts(), QStringList{"1|L1|201"});
    // An open cell whose value is refused stops the revert.
    ASSERT_NE(TypeIntoOpenCell(p->Grid(), 0, 0, "55"), nullptr);
    // 55 lies outside 0 to 19, so the cell is refused and the revert stops with the single row
    // still in the grid.
    RevertCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(p->Model()->LastRow(), 1);
    // The same call now succeeds: the refusal put the old id back into the cell, so there is
    // nothing left to refuse.
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(p->RowTexts(), (QStringList{"1|L1|201", "2|L2|202"}));
    EXPECT_EQ(Ticks(16), (std::vector<int>{2, 0, 0, 0}));
}

// --- Status labels --------------------------------------------------------------------

const char* const kLabels = "System1StatusLabelTable";

// Takes the ids themselves rather than a count, so that a test can leave gaps. Id 4 gets the label
// "S4", and an empty list empties the table.
void statusLabels(const QList<int>& ids)
{
    g_DB->Execute(QStringLiteral("DELETE FROM [%1]").arg(kLabels));
    for (const int id : ids)
        g_DB->Execute(QStringLiteral("INSERT INTO [%1] (StatusID, Label) VALUES (?, ?)").arg(kLabels),
                      {id, QString("S%1").arg(id)});
}

// Here the label takes its number from the new id without a look at the other labels, so a
// repeated label can arise and is left for the save to refuse.
TEST_F(CallStatusPages, AddGivesAStatusTheRowCountOrTheLowestFreeIdUpToThirty)
{
    statusLabels({});
    app::ArrayGridPage* p = open("frmStatusLabels");
    p->cmdAdd_Click();
    EXPECT_EQ(p->RowTexts(), QStringList{"1|LABEL1"});
    p->Unload();
    statusLabels({1, 2, 4});
    p = open("frmStatusLabels");
    p->cmdAdd_Click();
    // With 1, 2 and 4 taken, the gap at 3 is filled before any higher id.
    EXPECT_EQ(p->RowTexts().last(), "3|LABEL3");
    p->Unload();
    // Row 1's label made "LABEL2": Add gives id 2 and that label again,
    // which the save refuses.
    statusLabels({1});
    p = open("frmStatusLabels");
    EXPECT_TRUE(typeInto(p, 0, 1, "LABEL2"));
    p->cmdAdd_Click();
    EXPECT_EQ(p->RowTexts(), (QStringList{"1|LABEL2", "2|LABEL2"}));
    // The tick is cleared first, so a refused save that still set it would be noticed.
    untick("DATA ENTRY");
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"The Label text must be unique. The labels on rows 1 and 2 are the same"});
    EXPECT_EQ(menuTick("DATA ENTRY"), 0);
    EXPECT_EQ(Rows(kLabels, {"StatusID", "Label"}), QStringList{"1|S1"});
    p->Unload();
    // Thirty on every model.
    g_RadioModel = 16;
    QList<int> thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << i;
    statusLabels(thirty);
    p = open("frmStatusLabels");
    sink().Reset();
    p->cmdAdd_Click();
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of Status Labels allowed is 30"});
    EXPECT_EQ(p->Model()->LastRow(), 30);
}

// Same method as for the preset cells, but status ids run from 1 to 30, so 0 is refused here while
// it is a valid preset id.
TEST_F(CallStatusPages, StatusCellsAreCheckedAsTheyAreLeft)
{
    statusLabels({1, 2});
    const struct {
        int column;
        const char* typed;
        const char* message; // empty: accepted
        const char* shown;
    } cases[] = {
        {0, "0", "Please enter a value between 1 and 30", "1"},
        {0, "31", "Please enter a value between 1 and 30", "1"},
        {0, "", "Field must contain a numeric value.", "1"},
        {0, "2", "The Status ID field must be unique", "1"},
        {0, "30", "", "30"},
        {1, "at base", "", "AT BASE"},
        {1, "S2", "The Label text must be unique", "S1"},
        {1, "", "", "S1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in column " + std::to_string(c.column));
        app::ArrayGridPage* p = open("frmStatusLabels");
        sink().Reset();
        EXPECT_EQ(typeInto(p, 0, c.column, c.typed), !*c.message && *c.typed);
        EXPECT_EQ(shownTexts(), *c.message ? QStringList{c.message} : QStringList{});
        // The refused cell's editor holds the restored value; after an accepted text the model has
        // the new one, such as "AT BASE" for "at base".
        const auto* editor = qobject_cast<QLineEdit*>(p->Grid()->Editor());
        EXPECT_EQ(editor ? editor->text() : p->Model()->Cell(1, c.column), c.shown);
        p->Grid()->CancelEdit();
        p->Unload();
    }
}

// Rows in the table tick both menu functions at the save without a question. An empty table saves
// as well but leaves them unticked.
TEST_F(CallStatusPages, AStatusSaveTicksDataEntryAndSelectStatusWithTheRows)
{
    const struct {
        QList<int> ids;
        int tick;
    } cases[] = {{{1, 5}, 1}, {{}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ids.size());
        statusLabels(c.ids);
        untick("DATA ENTRY");
        untick("SELECT STATUS");
        app::ArrayGridPage* p = open("frmStatusLabels");
        ValidateCurrentForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(menuTick("DATA ENTRY"), c.tick);
        EXPECT_EQ(menuTick("SELECT STATUS"), c.tick);
        EXPECT_EQ(Ticks(23), (std::vector<int>{1, 0, 0, 0}));
        p->Unload();
        // Cleared so that the 1 seen in the next case comes from its own save.
        g_PageTicks = {};
    }
    // A row that cannot be written: the table and the menu stay as they were.
    statusLabels({1});
    untick("DATA ENTRY");
    app::ArrayGridPage* p = open("frmStatusLabels");
    EXPECT_TRUE(typeInto(p, 0, 1, "AT BASE"));
    failInserts(kLabels);
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    // The save changed neither the row nor the menu: "AT BASE" stays in the page and "S1" in the
    // table.
    EXPECT_EQ(Rows(kLabels, {"StatusID", "Label"}), QStringList{"1|S1"});
    EXPECT_EQ(menuTick("DATA ENTRY"), 0);
    EXPECT_EQ(g_DB->TransactionLevel(), 0);
    g_DB->Execute("DROP TRIGGER NoInsert");
}

// After a save that left the page valid, a close that meets a refused open
// cell keeps the page open with its unsaved rows.
TEST_F(CallStatusPages, ARefusedStatusCellKeepsThePageOpenAfterAnEarlierSave)
{
    statusLabels({1});
    app::ArrayGridPage* p = open("frmStatusLabels");
    ValidateCurrentForm();
    // The flag must be true at this point. Otherwise the false found after the close could be left
    // over from the save instead of coming from the refused cell.
    ASSERT_TRUE(g_FormValid);
    // Id 1 is taken, so the new row is 2 with LABEL2. It exists in the grid alone, and a page that
    // closed would lose it.
    p->cmdAdd_Click();
    ASSERT_NE(TypeIntoOpenCell(p->Grid(), 1, 0, "31"), nullptr);
    sink().Reset();
    CloseCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 1 and 30"});
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 23);
    EXPECT_TRUE(p->IsLoaded());
    // The refused 31 has not reached the model: the new row still has id 2.
    EXPECT_EQ(p->RowTexts(), (QStringList{"1|S1", "2|LABEL2"}));
    // The revert goes on whatever the open cell holds.
    ASSERT_NE(CellEdit(p->Grid()), nullptr);
    TypeOver(CellEdit(p->Grid()), "31");
    // Unlike the preset page's revert, which stops at a refused cell, this one drops the open
    // editor with its 31 and reloads the stored row.
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(p->RowTexts(), QStringList{"1|S1"});
    EXPECT_FALSE(p->Grid()->IsEditing());
}

// --- The clipboard of the preset calls and status labels pages -------------------------

const QString kPresetHeader = "Preset ID\tLabel\tCall String";
// Which question a paste asks depends on the clash: this one when ids and labels are both in use,
// kM3 for ids alone and kM4 for labels alone.
const QString kM2 = "One or more Preset Call IDs and Labels are already in use. Do you want to overwrite these records?";
const QString kM3 = "One or more Preset Call IDs are already in use. Do you want to overwrite these records?";
const QString kM4 = "One or more Preset Call Labels are already in use. Do you want to overwrite these records?";
const QString kM7 = "One or more Prest Calls contain invalid data.  These fields will be set to default values.";
// The count is of the rows that will go in, after the cut to the maximum: five rows pasted where
// two fit give m8(2).
QString m8(int n) { return QString("There are %1 Preset Call records ready to be imported.  Do you want to continue?").arg(n); }

// Copy writes a header line and tab-separated fields, and Paste is offered when the clipboard
// holds text with a tab.
TEST_F(CallStatusPages, CopyGivesTheHeaderAndTheRowsInTheOrderTheyWereSelected)
{
    using C = app::KitGrid::Clipboard;
    presets(3);
    app::ArrayGridPage* p = open("frmPresetCalls");
    app::KitGrid* g = p->Grid();
    QApplication::clipboard()->clear();
    g->selectionModel()->clearSelection();
    // The actions are brought up to date by this call. No menu is opened here, so the test makes
    // it after each change to the selection or the clipboard that it wants to see.
    g->UpdateClipboardActions();
    EXPECT_FALSE(g->ClipboardAction(C::Copy)->isEnabled());
    EXPECT_FALSE(g->ClipboardAction(C::Paste)->isEnabled());
    EXPECT_TRUE(g->ClipboardAction(C::SelectAll)->isEnabled());
    for (const int row : {2, 0})
        g->selectionModel()->select(p->Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    menuClick(p, C::Copy);
    // Row 2 was selected before row 0, so preset 3 comes first. Lines are parted by CR LF, with
    // none after the last.
    EXPECT_EQ(QApplication::clipboard()->text(), kPresetHeader + "\r\n3\tL3\t203\r\n1\tL1\t201");
    EXPECT_EQ(g->CurrentRow(), 0);
    g->UpdateClipboardActions();
    EXPECT_TRUE(g->ClipboardAction(C::Paste)->isEnabled());
    // Plain text without a tab cannot be pasted.
    QApplication::clipboard()->setText("PRESET ID\r\nLABEL");
    g->UpdateClipboardActions();
    EXPECT_FALSE(g->ClipboardAction(C::Paste)->isEnabled());
    menuClick(p, C::SelectAll);
    EXPECT_EQ(g->SelectedRowsInOrder(), (std::vector<int>{0, 1, 2}));
}

// Each paste on the rows 1 to 3 of a 20-preset model: the questions and
// messages in order, and the rows afterwards.
TEST_F(CallStatusPages, ThePasteAsksAndCutsAsItsFlagsSay)
{
    namespace A = plat::Answer;
    // The same three presets that are stored, so each row clashes by id and label. Yes writes
    // equal rows over them; No adds them again as 4 to 6 with default labels and their own call
    // strings.
    const QString three = kPresetHeader + "\r\n1\tL1\t201\r\n2\tL2\t202\r\n3\tL3\t203";
    const QStringList kept = {"1|L1|201", "2|L2|202", "3|L3|203"};
    const struct {
        const char* name;
        int stored; // rows 1 to n
        QString text;
        std::vector<int> answers; // every box in turn
        QStringList shown;
        QStringList rows; // the first `stored` rows left out when they stay
    } cases[] = {
        {"ids and labels in use, overwrite", 3, three, {A::Yes, A::Yes}, {kM2, m8(3)}, kept},
        {"ids and labels in use, new ids", 3, three, {A::No, A::Yes}, {kM2, m8(3)},
         kept + QStringList{"4|PRESET4|201", "5|PRESET5|202", "6|PRESET6|203"}},
        {"cancelled", 3, three, {A::Cancel}, {kM2}, kept},
        {"not imported at the last question", 3, three, {A::Yes, A::No}, {kM2, m8(3)}, kept},
        {"ids in use", 3, kPresetHeader + "\r\n2\tnew\t555", {A::Yes, A::Yes}, {kM3, m8(1)},
         {"1|L1|201", "2|NEW|555", "3|L3|203"}},
        {"labels in use", 3, kPresetHeader + "\r\n9\tL1\t555", {A::Yes, A::Yes}, {kM4, m8(1)},
         kept + QStringList{"9|PRESET9|555"}},
        {"a leading zero", 3, kPresetHeader + "\r\n05\tFIVE\t555\r\n", {A::Yes}, {m8(1)},
         kept + QStringList{"5|FIVE|555"}},
        {"an empty grid keeps the labels", 0, kPresetHeader + "\r\n4\tL1\t201\r\n7\tL2\t202", {A::Yes}, {m8(2)},
         {"4|L1|201", "7|L2|202"}},
        {"a foreign header", 3, "ID\tLabel\r\n1\tX", {}, {"The clipboard does not contain valid Preset Call data."}, kept},
        {"another page's header", 3, "Status ID\tLabel\r\n1\tX", {},
         {"The clipboard does not contain valid Preset Call data."}, kept},
        {"a letter in an id", 3, kPresetHeader + "\r\n4\tA\t555\r\nx\tB\t556", {},
         {"The clipboard does not contain valid Preset Call data."}, kept},
        {"an empty id", 3, kPresetHeader + "\r\n\tA\t555", {},
         {"The clipboard does not contain valid Preset Call data."}, kept},
        {"a row of two fields", 3, kPresetHeader + "\r\n4\tA", {},
         {"The clipboard does not contain valid Preset Call data."}, kept},
        // Invalid fields take their defaults: the id is renumbered, the label
        // is the stem and the grid's row count, the call string "NONE".
        {"invalid fields", 3, kPresetHeader + "\r\n55\tA\t555\r\n8\tA~B\t556\r\n9\tC\t12a",
         {A::OK, A::OK, A::OK, A::OK, A::Yes},
         {"Please enter a value between 0 and 19",
          "This field contains an invalid character. Valid characters are " + DisplayCharacterSet(),
          "This field contains an invalid character. Valid characters are 0123456789#*", kM7, m8(3)},
         kept + QStringList{"4|A|555", "8|PRESET4|556", "9|C|NONE"}},
        {"invalid fields, cancelled", 3, kPresetHeader + "\r\n55\tA\t555", {A::OK, A::Cancel},
         {"Please enter a value between 0 and 19", kM7}, kept},
    };
    // On this model ids run from 0 to 19, which is why 55 counts as invalid and is renumbered to
    // 4, the lowest free id after the three stored rows.
    g_RadioModel = 16;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presets(c.stored);
        app::ArrayGridPage* p = open("frmPresetCalls");
        // The steps of paste() are repeated here because its answers are an initializer_list,
        // which cannot be made from the vector in a case.
        QApplication::clipboard()->setText(c.text);
        sink().Reset();
        for (const int a : c.answers)
            sink().Push(a);
        menuClick(p, app::KitGrid::Clipboard::Paste);
        EXPECT_EQ(shownTexts(), c.shown);
        // A Yes to a clash of labels alone does not replace the row that has the label: the pasted
        // row 9 is added as PRESET9, and row 1 keeps L1.
        EXPECT_EQ(p->RowTexts(), c.rows);
        // Nothing reaches the table before a save.
        EXPECT_EQ(Rows(kPresets, kPresetFields).size(), c.stored);
        p->Unload();
    }
}

TEST_F(CallStatusPages, ThePasteKeepsToTheMaximumAndTheIdRange)
{
    namespace A = plat::Answer;
    g_RadioModel = 16;
    // Builds clipboard text with two-digit ids: 5 gives "05", "N05" and "505". The N labels clash
    // with none of the stored L labels, so a first paste can clash by id alone.
    const auto rows = [](std::initializer_list<int> ids) {
        QString text = kPresetHeader;
        for (const int id : ids)
            text += QString("\r\n%1\tN%1\t5%1").arg(id, 2, 10, QChar('0'));
        return text;
    };
    // 18 of 20: of five new rows the first two are added.
    presets(18);
    app::ArrayGridPage* p = open("frmPresetCalls");
    // Ids 19 and 0 are free, and 5, 6 and 7 are in use. No turns these three into new rows as
    // well, which makes five for two places, and the first two in the text get them.
    EXPECT_EQ(paste(p, rows({19, 0, 5, 6, 7}), {A::No, A::OK, A::Yes}),
              (QStringList{kM3,
                           "Adding all of these Preset Calls would exceed the maximum of 20. Some Preset Calls will not "
                           "be added.",
                           m8(2)}));
    EXPECT_EQ(p->Model()->LastRow(), 20);
    EXPECT_EQ(p->RowTexts().mid(18), (QStringList{"19|N19|519", "0|N00|500"}));
    // At 20 nothing new fits; rows that replace theirs all do.
    EXPECT_EQ(paste(p, rows({21}), {}),
              (QStringList{"Please enter a value between 0 and 19",
                           "Adding any of these Preset Calls would exceed the maximum of 20. No Preset Calls will be "
                           "imported."}));
    // Yes makes all three rows replace existing ones, so they need no free place and the count
    // stays at 20.
    EXPECT_EQ(paste(p, rows({3, 4, 5}), {A::Yes, A::Yes}), (QStringList{kM3, m8(3)}));
    EXPECT_EQ(p->RowTexts().mid(2, 3), (QStringList{"3|N03|503", "4|N04|504", "5|N05|505"}));
    EXPECT_EQ(p->Model()->LastRow(), 20);
    p->Unload();

    // A renumbered row would pass the last id (3 becomes 18, 19 and then
    // 20, as the later rows keep 18 and 19): nothing is pasted.
    presets(17);
    p = open("frmPresetCalls");
    EXPECT_EQ(paste(p, rows({3, 18, 19}), {A::No}),
              (QStringList{kM3, "Adding any of these Preset Calls would exceed the maximum of 20. No Preset Calls will "
                                "be imported."}));
    EXPECT_EQ(p->Model()->LastRow(), 17);
    // Renumbered rows that stay in the range are pasted.
    EXPECT_EQ(paste(p, rows({3, 18}), {A::No, A::Yes}), (QStringList{kM3, m8(2)}));
    EXPECT_EQ(p->RowTexts().mid(17), (QStringList{"19|N03|503", "18|N18|518"}));
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    // The 17 stored rows and the two pasted ones; the paste refused before added nothing.
    EXPECT_EQ(Rows(kPresets, kPresetFields).size(), 19);
}

// The paste rules are the same as for the presets, but the header, the messages, the id range and
// the label stem are those of this page.
TEST_F(CallStatusPages, StatusLabelsPasteWithTheirOwnSettings)
{
    namespace A = plat::Answer;
    statusLabels({1, 2});
    app::ArrayGridPage* p = open("frmStatusLabels");
    p->Grid()->SelectAllRows();
    menuClick(p, app::KitGrid::Clipboard::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), "Status ID\tLabel\r\n1\tS1\r\n2\tS2");
    // The page's own copy is pasted back, so both rows clash by id and label. No gives them the
    // next free ids, 3 and 4, and labels made from those.
    EXPECT_EQ(paste(p, QApplication::clipboard()->text(), {A::No, A::Yes}),
              (QStringList{"One or more Status Label IDs and Names are already in use. Do you want to overwrite these "
                           "records?",
                           "There are 2 Status Label records ready to be imported.  Do you want to continue?"}));
    EXPECT_EQ(p->RowTexts(), (QStringList{"1|S1", "2|S2", "3|LABEL3", "4|LABEL4"}));
    // An id outside 1 to 30 and a label in small letters.
    EXPECT_EQ(paste(p, "Status ID\tLabel\r\n0\tat base", {A::OK, A::OK, A::Yes}),
              (QStringList{"Please enter a value between 1 and 30",
                           "One or more Status Labels contain invalid data.  These fields will be set to default values.",
                           "There are 1 Status Label records ready to be imported.  Do you want to continue?"}));
    EXPECT_EQ(p->RowTexts().last(), "5|AT BASE");
    // A header from the preset page does not match, so the paste ends with this page's message and
    // asks nothing.
    EXPECT_EQ(paste(p, kPresetHeader + "\r\n1\tX\t5"),
              QStringList{"The clipboard does not contain valid Status Label data."});
}

} // namespace

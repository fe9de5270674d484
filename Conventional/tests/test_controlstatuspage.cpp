// The selcall control statuses page under the page harness: the five
// control statuses with their checks, the status-label grid with its cell
// checks, Add and its numbering, the limits that follow the transmit
// formats, the save's row checks and its one transaction, the page keys.
#include "SelcallPageRows.h"

#include "common/ArrayGridPage.h"
#include "data/DataFunc.h"
#include "pages/signalling/SelcallRules.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace mavek;

namespace {

// Transmit formats without status digits, and with two.
const std::vector<std::pair<const char*, const char*>> kNoTxStatus = {{"TxFormat", "RRRRR"},
                                                                      {"TxFormatSBurstLength", "0"}};

// Tests of the page start with an empty label table. They fill the tables first, then open the
// page, which takes its rows from there, and drive it through its controls or its button handlers.
class ControlStatusPage : public mavektest::SelcallSubPage {
protected:
    void SetUp() override
    {
        SelcallSubPage::SetUp();
        g_DB->Execute("DELETE FROM StatusLabelsTable");
    }
    // Puts rows straight into the database, past the checks of the page, so that even duplicate
    // labels can be stored. The shared recordset is queried again because it would otherwise still
    // hold the rows of before. Call it before open().
    static void labels(const std::vector<std::pair<int, const char*>>& rows)
    {
        for (const auto& [digits, label] : rows)
            g_DB->Execute("INSERT INTO StatusLabelsTable (StatusDigits, StatusLabel) VALUES (?, ?)",
                          {QString::number(digits), QString::fromLatin1(label)});
        g_rsStatusLabels->Requery();
    }
    app::ArrayGridPage* open()
    {
        auto* p = Open<app::ArrayGridPage>("frmSelcallControlStatusDefinitions");
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(g_CurrentPage, 18);
        return p;
    }
    static QLineEdit* edit(QWidget* p, const char* name) { return Control<QLineEdit>(p, name); }
    // The labels' tab shown by a click on it.
    static void showLabels(QWidget* p) { ShowTabOf(Control<QWidget>(p, "grdStatusLabelGrid")); }
    // The user types over a field and leaves it by Tab.
    static void enter(QWidget* p, const char* name, const QString& text)
    {
        TypeOver(edit(p, name), text);
        // Leaving the field is what sets off its check, so the message and the corrected text are
        // there only after the Tab.
        Key(Qt::Key_Tab);
    }
    // Reads the table itself and not the grid, one text per row in the form "0|SAME".
    static QStringList stored() { return Rows("StatusLabelsTable", {"StatusDigits", "StatusLabel"}); }
};

TEST_F(ControlStatusPage, AddNumbersTheNewLabelAndKnowsItsLimits)
{
    // With three rows the first number tried is 3, the count of rows, and the gap at 2 is there to
    // be found instead.
    labels({{0, "STATUS0"}, {1, "STATUS1"}, {3, "STATUS3"}});
    app::ArrayGridPage* p = open();
    EXPECT_EQ(p->RowTexts(), (QStringList{"0|STATUS0", "1|STATUS1", "3|STATUS3"}));
    showLabels(p);
    // The candidate 3 is taken: the lowest free number.
    p->cmdAdd_Click();
    EXPECT_EQ(p->RowTexts().last(), "2|STATUS2");
    // Four rows now, so 4 is tried first, and it is free.
    p->cmdAdd_Click();
    EXPECT_EQ(p->RowTexts().last(), "4|STATUS4");
    // One transmit status digit: sixteen labels at most.
    for (int i = 0; i < 11; ++i)
        p->cmdAdd_Click();
    // Three stored labels, two added and eleven from the loop make 16, which fills the numbers 0
    // to 15.
    EXPECT_EQ(p->RowTexts().size(), 16);
    EXPECT_TRUE(shownTexts().isEmpty());
    // The seventeenth is refused with a message, and the grid stays as it was.
    p->cmdAdd_Click();
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of Status Labels allowed is 16"});
    EXPECT_EQ(p->RowTexts().size(), 16);
    EXPECT_EQ(p->RowTexts().last(), "15|STATUS15");
}

TEST_F(ControlStatusPage, AddIsRefusedWithoutTransmitStatusDigitsAndOnTheKV4710)
{
    g_DB->Execute("DELETE FROM SelcallTable");
    // Replaces the system of the fixture by one whose transmit format holds no status digit.
    mavektest::AddSelcallSystem(1, kNoTxStatus);
    app::ArrayGridPage* p = open();
    p->cmdAdd_Click();
    EXPECT_EQ(shownTexts(), QStringList{"Selcall Tx Status not defined"});
    EXPECT_TRUE(p->RowTexts().isEmpty());
    // The page is unloaded before the model changes, so that the second half starts from a freshly
    // opened page.
    p->Unload();

    g_RadioModel = 14;
    sink().Reset();
    p = open();
    // The system still has no transmit status digits, yet the only message is the one about the
    // model: that check comes first.
    p->cmdAdd_Click();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("Status Labels are only available on the ")) << shownTexts()[0].toStdString();
    EXPECT_TRUE(p->RowTexts().isEmpty());
}

TEST_F(ControlStatusPage, CellChecks)
{
    labels({{0, "ALPHA"}, {1, "BRAVO"}});
    app::ArrayGridPage* p = open();
    showLabels(p);
    // The cases build on one another. Typing "abc" leaves ABC, since letters are raised to
    // capitals; three blanks leave a single blank, which the later refused entries must not
    // disturb; "07" loses its zero and becomes 7.
    const struct {
        int row;
        int column;
        const char* typed;
        bool taken;
        QStringList messages;
        const char* rowAfter;
    } cases[] = {
        {0, 1, "abc", true, {}, "0|ABC"},
        {0, 1, "   ", true, {}, "0| "},
        {0, 1, "A@B", false, {"This field contains an invalid character. Valid characters are "
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ! # $ % ^ && * + = _ - ( ) [ ] < > , . : ; ? ' | / \""},
         "0| "},
        {0, 1, "BRAVO", false, {"The Status Label must be unique."}, "0| "},
        {0, 0, "1", false, {"The Status Digits must be unique."}, "0| "},
        {0, 0, "16", false, {"A valid Status Digit is from 0 to 15"}, "0| "},
        {0, 0, "07", true, {}, "7| "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sink().Reset();
        EXPECT_EQ(TypeIntoCell(p->Grid(), c.row, c.column, c.typed), c.taken);
        // A refused entry keeps the cell in edit mode. It is cancelled here so that the old value
        // returns and the next case starts from a closed cell.
        if (!c.taken)
            p->Grid()->CancelEdit();
        EXPECT_EQ(shownTexts(), c.messages);
        EXPECT_EQ(p->RowTexts()[c.row], c.rowAfter);
    }
}

TEST_F(ControlStatusPage, ControlStatusChecks)
{
    // Stored before the page opens, so that 9 is already taken when a control status is checked
    // against the diversion status.
    SetStaticData("txtDiversionStatus", "9");
    app::ArrayGridPage* p = open();
    Click(edit(p, "txtPriorityCallControlStatus"));
    // A single "n" is enough to fill in the whole word NONE.
    Type("n", edit(p, "txtPriorityCallControlStatus"));
    EXPECT_EQ(edit(p, "txtPriorityCallControlStatus")->text(), "NONE");
    // The order matters: the 5 accepted in the first case is what the second one collides with. A
    // refused entry falls back to NONE, not to the text typed.
    const struct {
        const char* field;
        const char* typed;
        QStringList messages;
        const char* after;
    } cases[] = {
        {"txtPriorityCallControlStatus", "5", {}, "5"},
        {"txtQuietInterrogationControlStatus", "5", {"Status must be unique."}, "NONE"},
        {"txtQuietInterrogationControlStatus", "05", {}, "05"},
        {"txtDataControlStatus", "9", {"Status conflicts with Diversion Status"}, "NONE"},
        {"txtDataControlStatus", "16", {"Control Status must be between 0 and 15 when there is one 'S' in the RX Format."},
         "NONE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field + std::string(" ") + c.typed);
        sink().Reset();
        enter(p, c.field, c.typed);
        EXPECT_EQ(shownTexts(), c.messages);
        EXPECT_EQ(edit(p, c.field)->text(), c.after);
    }
    // Stun without unstun is refused at save, the focus on unstun.
    enter(p, "txtAcitvateStunControlStatus", "3");
    sink().Reset();
    // The rule joins two fields, so it is checked at the save and not on leaving either of them.
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"Deactivate Stun Control Status must also be defined if Activate Stun Control "
                                        "Status is defined."});
    EXPECT_EQ(QApplication::focusWidget(), edit(p, "txtDeactivateStunControlStatus"));
    // The refused save has stored nothing, not even the stun status that was valid in itself.
    EXPECT_EQ(GetStaticData("txtAcitvateStunControlStatus"), "NONE");
}

TEST_F(ControlStatusPage, SaveChecksTheStoredRowsAndWritesEverythingOrNothing)
{
    // The duplicate is placed directly in the table. The message counts rows from 1, so the grid's
    // rows 0 and 2 are named as 1 and 3.
    labels({{0, "SAME"}, {1, "OTHER"}, {2, "SAME"}});
    app::ArrayGridPage* p = open();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"The Status Label must be unique. The labels on rows 1 and 3 are the same."});

    // Selects the third row, counted from 0 here. After its deletion two rows remain, so Add
    // proposes 2 and the new label is STATUS2.
    p->Grid()->SetCurrent(2, 0);
    p->cmdDelete_Click();
    p->cmdAdd_Click();
    TypeOver(edit(p, "txtDataControlStatus"), "4");
    // A failing insert leaves the keys and the table as they were.
    g_DB->Execute("CREATE TRIGGER NoNine BEFORE INSERT ON StatusLabelsTable WHEN NEW.StatusDigits = '2' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    // The old third row is back in the result although the save replaces the rows, so the deletion
    // was undone together with the inserts.
    EXPECT_EQ(stored(), (QStringList{"0|SAME", "1|OTHER", "2|SAME"}));
    // The changed status belongs to the same transaction: the 4 typed into the field must not be
    // stored when the labels fail.
    EXPECT_EQ(GetStaticData("txtDataControlStatus"), "NONE");
    g_DB->Execute("DROP TRIGGER NoNine");

    sink().Reset();
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(stored(), (QStringList{"0|SAME", "1|OTHER", "2|STATUS2"}));
    EXPECT_EQ(GetStaticData("txtDataControlStatus"), "4");
    // The save also renews the shared recordset, so other users of it see the three new rows.
    EXPECT_EQ(g_rsStatusLabels->RecordCount(), 3);

    // An emptied grid empties the table.
    for (int i = 0; i < 3; ++i)
        p->cmdDelete_Click();
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_TRUE(stored().isEmpty());
    // One entry for each of the two saves that succeeded; the two refused ones left none.
    EXPECT_EQ(Ticks(), (std::vector<int>{1, 1}));
}

TEST_F(ControlStatusPage, AddAndDeleteKeysOnlyOnTheLabelsTab)
{
    app::ArrayGridPage* p = open();
    QLineEdit* field = edit(p, "txtPriorityCallControlStatus");
    Click(field);
    Key(Qt::Key_F2);
    Key(Qt::Key_F3);
    // With the statuses tab in front, F2 adds no label, and neither key alters the field that has
    // the focus.
    EXPECT_TRUE(p->RowTexts().isEmpty());
    EXPECT_EQ(field->text(), "NONE");
    showLabels(p);
    // The same key sent to the grid on its own tab works. An empty grid gives the number 0.
    Key(Qt::Key_F2, Qt::NoModifier, p->Grid());
    EXPECT_EQ(p->RowTexts(), QStringList{"0|STATUS0"});
    Key(Qt::Key_F3, Qt::NoModifier, p->Grid());
    EXPECT_TRUE(p->RowTexts().isEmpty());
}

TEST_F(ControlStatusPage, RevertShowsTheStoredLabelsAndStatuses)
{
    labels({{0, "ALPHA"}});
    SetStaticData("txtDataControlStatus", "8");
    app::ArrayGridPage* p = open();
    showLabels(p);
    p->cmdAdd_Click();
    EXPECT_TRUE(TypeIntoCell(p->Grid(), 0, 1, "OMEGA"));
    TypeOver(edit(p, "txtDataControlStatus"), "9");
    EXPECT_EQ(edit(p, "txtDataControlStatus")->text(), "9");
    // Both kinds of unsaved change are dropped, the added and edited labels as well as the typed
    // status, and the stored values are shown again.
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(p->RowTexts(), QStringList{"0|ALPHA"});
    EXPECT_EQ(edit(p, "txtDataControlStatus")->text(), "8");
    EXPECT_EQ(stored(), QStringList{"0|ALPHA"});
    // A revert leaves a 2, where a successful save leaves a 1.
    EXPECT_EQ(Ticks(), std::vector<int>{2});
}

} // namespace

// The radio menu page under the page harness, on a small menu of its own:
// the tree of the model's entries, the check rules and their propagation,
// the refused change put back, Enable All and Disable All, the access code,
// the label rules, the save in one transaction, the default and factory
// texts, and revert.
#include "PageHarness.h"

#include "common/StaticData.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>

using namespace mavek;

namespace {

// One row for both menu tables. SetUp binds the members by position to the placeholders of its
// INSERT, so a new member needs a column and a placeholder at the same place there.
struct MenuRow {
    const char* key;
    int level;
    // Null for a top-level entry, which SetUp stores as a database NULL and not as empty text.
    const char* parent;
    int order;
    int checked;
    // An entry with 1 here refuses to be switched off, as B2 does.
    int always;
    // Matched against the ShortMenuFunction settings: F1 has 7 and ShortMenuFunction1 is "7", so
    // F1 is held on.
    int function;
    const char* line1;
    const char* line2;
    // The longest text each display line takes. A max2 of 0 makes a one-line entry: S1, with 8 and
    // 0, must fit its whole label into 8 characters.
    int max1;
    int max2;
    // A comma-separated list of model names, so one row can serve several models, as A1 does.
    const char* models;
};

// The KV4720's menu (model name "4720") and rows the tree never shows.
const MenuRow kMenu[] = {
    {"A1", 1, nullptr, 1, 0, 0, 0, "ALPHA", "", 11, 0, "4715,4720"},
    {"B1", 2, "A1", 1, 0, 0, 0, "BRAVO", "", 11, 0, "4720"},
    {"C1", 3, "B1", 1, 1, 0, 0, "CHARLIE", "", 11, 0, "4720"},
    {"C2", 3, "B1", 2, 0, 0, 0, "CEE", "TWO", 8, 8, "4720"},
    {"B2", 2, "A1", 2, 1, 1, 0, "BEE", "TWO", 8, 8, "4720"},
    {"A2", 1, nullptr, 2, 1, 0, 0, "SCAN", "ADD", 8, 8, "4720"},
    {"F1", 2, "A2", 1, 1, 0, 7, "FAVOURITE", "", 11, 0, "4720"},
    {"DTMF2", 2, "A2", 2, 1, 0, 5, "DTMF", "", 11, 0, "4720"},
    {"S1", 2, "A2", 3, 1, 0, 0, "SHORT", "", 8, 0, "4720"},
    {"X1", 1, nullptr, 3, 1, 0, 0, "OTHER", "", 11, 0, "4710"},
    {"X2", 2, "X1", 1, 1, 0, 0, "ORPHAN", "", 11, 0, "4720"},
    {"D4", 4, "C1", 1, 1, 0, 0, "DEEP", "", 11, 0, "4720"},
};

// Fixture for the page tests. SetUp fills the tables but opens nothing, so that a test can first
// alter rows or settings; the helpers on nodes and controls work only after open() has set page,
// tree and model.
class UserMenuPage : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the statements below already use g_DB.
        PageHarness::SetUp();
        // Both tables start with the same rows, so a later difference between them comes from the
        // page. The "D-" and "F-" prefixes on the first line tell the default and factory texts
        // from the working label: SCAN, D-SCAN, F-SCAN.
        for (const char* table : {"UserDefinedMenu", "UserDefinedMenuOriginal"}) {
            // Emptied first, so that the tree can hold nothing but rows from kMenu.
            g_DB->Execute(QString("DELETE FROM [%1]").arg(table));
            for (const MenuRow& r : kMenu)
                g_DB->Execute(QString("INSERT INTO [%1] (MenuKey, Level, Parent, SubMenuOrder, Checked, CheckedAlways, "
                                      "IsFunction, MenuString1, MenuString2, MaxMenuStringSize1, MaxMenuStringSize2, "
                                      "ModelList, MenuString1EnglishDefault, MenuString2EnglishDefault, "
                                      "MenuString1EnglishFactory, MenuString2EnglishFactory) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                  .arg(table),
                              {r.key, r.level, r.parent ? QVariant(r.parent) : QVariant(), r.order, r.checked, r.always,
                               r.function, r.line1, r.line2, r.max1, r.max2, r.models,
                               QString("D-") + r.line1, QString(r.line2), QString("F-") + r.line1, QString(r.line2)});
        }
        // The default and factory texts are filled in the English columns only, so the language
        // has to match them.
        SetStaticData("cboRadioMessageLanguage", "English");
        SetStaticData("ShortMenuFunction1", "7"); // F1 is on the short menu
        SetStaticData("ShortMenuFunction2", "0");
        SetStaticData("ShortMenuFunction3", "0");
        SetStaticData("chkManualDTMFDialling", "0"); // DTMF2 cannot be on
        // The model whose entries are listed under "4720". It must be set before open(), since the
        // tree is built for the current model.
        g_RadioModel = 16;
    }
    // Sets all three pointers afresh, so it can be called again after an Unload. An ASSERT here
    // returns from open() alone; the calling test goes on.
    void open()
    {
        page = Open<ConfigPage>("frmUserDefinedMenu");
        ASSERT_NE(page, nullptr);
        tree = Control<QTreeView>(page, "TreeViewMenu");
        model = qobject_cast<QStandardItemModel*>(tree->model());
        ASSERT_NE(model, nullptr);
    }
    // The nodes in index order (depth first).
    std::vector<QStandardItem*> nodes() const
    {
        std::vector<QStandardItem*> out;
        // A std::function, because the lambda has to call itself by name. Each node is pushed
        // before its children, which gives A1, B1, C1, C2, B2 for the first branch.
        std::function<void(QStandardItem*)> walk = [&](QStandardItem* parent) {
            for (int r = 0; r < parent->rowCount(); ++r) {
                out.push_back(parent->child(r));
                walk(parent->child(r));
            }
        };
        // The invisible root is only the starting point and is not in the result.
        walk(model->invisibleRootItem());
        return out;
    }
    // The entry's key is kept on the item at Qt::UserRole + 1, apart from the label, so a node is
    // still found after its label has been edited.
    QStandardItem* node(const char* key) const
    {
        for (QStandardItem* n : nodes())
            if (n->data(Qt::UserRole + 1).toString() == QLatin1String(key))
                return n;
        // Fails the test but still returns a real item, so that callers can use the result without
        // a null check.
        ADD_FAILURE() << "no node " << key;
        return model->invisibleRootItem();
    }
    // The keys of the checked nodes, in index order.
    QStringList checkedKeys() const
    {
        QStringList out;
        for (QStandardItem* n : nodes())
            if (n->checkState() == Qt::Checked)
                out << n->data(Qt::UserRole + 1).toString();
        return out;
    }
    // A check box changed as the view changes it.
    void userCheck(const char* key, bool on) const
    {
        // Going through the model's setData raises the same change signal as a click on the box,
        // so the page's rules run before this call returns.
        model->setData(node(key)->index(), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // The label's editor open in the tree, or null.
    QLineEdit* labelEditor() const
    {
        // A closed editor may remain a child of the viewport until its deferred deletion runs, so
        // being visible is what counts as open.
        for (QLineEdit* editor : tree->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }
    // A label typed as the user does: the node made current by a click on
    // it, its editor opened by F5, the label typed over and taken by
    // Enter (a locked tree opens no editor, and the keys go to the tree).
    void editLabel(const char* key, const QString& text) const
    {
        const QModelIndex at = node(key)->index();
        // The click below needs the row inside the viewport; visualRect() of a row scrolled away
        // gives no point that can be clicked.
        tree->scrollTo(at);
        // (A click on the current node would open its editor as well.)
        if (tree->currentIndex() != at)
            Click(tree->viewport(), tree->visualRect(at).center());
        ASSERT_EQ(tree->currentIndex(), at);
        Key(Qt::Key_F5, Qt::NoModifier, tree);
        QLineEdit* editor = labelEditor();
        // No editor means the tree is locked. The text is typed all the same, to show that the
        // keys leave the label as it was.
        if (!editor) {
            Type(text, tree);
            return;
        }
        TypeOver(editor, text);
        // Looked up again instead of reusing the pointer, so that Return is sent only while an
        // editor is still open.
        if (QWidget* open = labelEditor())
            QTest::keyClick(open, Qt::Key_Return);
        // Qt's delegate commits on Return through a queued call, so the label changes only once
        // events have run.
        QApplication::processEvents();
    }
    // The code is typed in lower case, so each test that unlocks also checks that this form is
    // accepted. The explicit field check is what makes the page act on the code.
    void unlock() const
    {
        auto* code = Control<QLineEdit>(page, "txtPassword");
        TypeOver(code, app::MenuAccessCode().toLower());
        ASSERT_TRUE(page->Fields().CheckField("txtPassword"));
    }
    void press(const char* button) const { Control<QPushButton>(page, button)->click(); }
    // Reads the database and not the tree, so it shows what was really written. A missing row
    // gives "?", which can't be mistaken for an empty label. The table name can't be a bound
    // parameter and is put into the text; the key is bound.
    static QString stored(const char* key, const char* column, const char* table = "UserDefinedMenu")
    {
        auto rs = g_DB->OpenRecordset(QString("SELECT * FROM [%1] WHERE MenuKey = ?").arg(table), plat::dao::Snapshot,
                                      {key});
        return rs->Eof() ? QString("?") : rs->Field(column).toString();
    }
    // Whether the node comes to the state once the events have run.
    bool becomes(const char* key, Qt::CheckState state) const
    {
        QStandardItem* n = node(key);
        return plat::WaitUntil([&] { return n->checkState() == state; }, plat::ScaledMs(5000), true);
    }

    // Null until open() has run.
    ConfigPage* page = nullptr;
    QTreeView* tree = nullptr;
    QStandardItemModel* model = nullptr;
};

// Three rows of kMenu are left out, each for another reason: X1 is for model 4710, X2 fits the
// model but its parent X1 is not in the tree, and D4 is on level 4.
TEST_F(UserMenuPage, TheTreeHoldsTheModelsEntriesOfThreeLevels)
{
    open();
    QStringList keys;
    QStringList labels;
    for (QStandardItem* n : nodes()) {
        keys << n->data(Qt::UserRole + 1).toString();
        labels << n->text();
    }
    EXPECT_EQ(keys, (QStringList{"A1", "B1", "C1", "C2", "B2", "A2", "F1", "DTMF2", "S1"}));
    // The two lines are joined by one space, CEE and TWO giving "CEE TWO"; an empty second line
    // adds no trailing space.
    EXPECT_EQ(labels, (QStringList{"ALPHA", "BRAVO", "CHARLIE", "CEE TWO", "BEE TWO", "SCAN ADD", "FAVOURITE", "DTMF", "SHORT"}));
    EXPECT_TRUE(tree->isExpanded(node("A1")->index()));
    EXPECT_TRUE(tree->isExpanded(node("B1")->index()));
    // The first page is unloaded before the model changes, so the next open() builds a new tree.
    page->Unload();

    g_RadioModel = 17; // no row names its model
    open();
    EXPECT_TRUE(nodes().empty());
}

// The stored rows break the rules on purpose: C1 is on while its parents B1 and A1 are 0, and
// DTMF2 is 1 although manual dialling is off.
TEST_F(UserMenuPage, TheLoadBringsTheChecksInLineWithTheRules)
{
    open();
    // DTMF2 fails its rule; C1 checks B1 and A1; CheckedAlways B2 is on.
    EXPECT_EQ(checkedKeys(), (QStringList{"A1", "B1", "C1", "B2", "A2", "F1", "S1"}));
    // Corrections made while loading are silent; only a change by the user is answered with a
    // message.
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

TEST_F(UserMenuPage, CheckingAndUncheckingSpreadToParentsAndChildren)
{
    // With C1 off as well, nothing under B1 is on, so B1 starts unchecked.
    g_DB->Execute("UPDATE UserDefinedMenu SET Checked = 0 WHERE MenuKey = 'C1'");
    open();
    EXPECT_EQ(checkedKeys(), (QStringList{"A1", "B2", "A2", "F1", "S1"})) << "B2 keeps A1 on";
    // Goes upwards: C2 switches B1 on, and A1 is on already through B2.
    userCheck("C2", true);
    EXPECT_EQ(checkedKeys(), (QStringList{"A1", "B1", "C2", "B2", "A2", "F1", "S1"}));
    userCheck("C1", true);
    // A parent goes off with its last checked child. C1 is still on here, so B1 stays; once C1
    // goes too, B1 follows, while B2 keeps A1.
    userCheck("C2", false);
    EXPECT_EQ(checkedKeys(), (QStringList{"A1", "B1", "C1", "B2", "A2", "F1", "S1"})) << "C1 still holds B1";
    userCheck("C1", false);
    EXPECT_EQ(checkedKeys(), (QStringList{"A1", "B2", "A2", "F1", "S1"}));

    // Unchecking a parent: the entry always in the menu and the short-menu
    // function stay on.
    userCheck("A2", false);
    EXPECT_EQ(checkedKeys(), (QStringList{"A1", "B2", "F1"}));
    userCheck("A1", false);
    EXPECT_EQ(checkedKeys(), (QStringList{"B2", "F1"}));
    // A child that keeps its state while a parent's change spreads gives no message, unlike a
    // direct click on it.
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    // Checking a parent checks the children whose rules allow it.
    userCheck("A2", true);
    EXPECT_EQ(checkedKeys(), (QStringList{"B2", "A2", "F1", "S1"}));
}

TEST_F(UserMenuPage, ARefusedChangeIsPutBackAfterTheEvent)
{
    open();
    // B2 has CheckedAlways set, so the page refuses. The box itself has changed by then and is put
    // back only from the event loop, hence the check before and the wait after.
    userCheck("B2", false);
    EXPECT_EQ(shownTexts(), QStringList{"Menu item 'BEE TWO' can not be disabled."});
    EXPECT_EQ(node("B2")->checkState(), Qt::Unchecked) << "not before the event has finished";
    EXPECT_TRUE(becomes("B2", Qt::Checked));
    // The short time B2 was off did not spread to A1, although B2 is one of the children that hold
    // it.
    EXPECT_EQ(node("A1")->checkState(), Qt::Checked);

    // Cleared, so that the next comparison sees one message and not two.
    sink().Reset();
    userCheck("DTMF2", true);
    EXPECT_EQ(shownTexts(), QStringList{"Menu item 'DTMF' can only be enabled if 'Manual DTMF Dialling' has been enabled."});
    EXPECT_TRUE(becomes("DTMF2", Qt::Unchecked));

    sink().Reset();
    userCheck("F1", false);
    EXPECT_EQ(shownTexts(), QStringList{"Menu item 'FAVOURITE' is selected as a Short Menu Item and cannot be disabled."});
    EXPECT_TRUE(becomes("F1", Qt::Checked));
}

TEST_F(UserMenuPage, EnableAllAndDisableAllKeepToTheRules)
{
    open();
    // The parents A1 and A2 go off although B2 and F1 below them stay on, the same result as
    // unchecking each parent by hand.
    press("cmdDisableAll");
    EXPECT_EQ(checkedKeys(), (QStringList{"B2", "F1"}));
    // All but DTMF2, whose rule fails; it is skipped without a message.
    press("cmdEnableAll");
    EXPECT_EQ(checkedKeys(), (QStringList{"A1", "B1", "C1", "C2", "B2", "A2", "F1", "S1"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();

    // What Disable All leaves on is what the save stores.
    press("cmdDisableAll");
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid);
    // A1 is stored as 0 although B2 under it is 1: the save takes the boxes as they stand and does
    // not switch parents on, as the load would.
    for (const char* key : {"A1", "B1", "C1", "C2", "A2", "DTMF2", "S1"})
        EXPECT_EQ(stored(key, "Checked"), "0") << key;
    EXPECT_EQ(stored("B2", "Checked"), "1");
    EXPECT_EQ(stored("F1", "Checked"), "1");
}

TEST_F(UserMenuPage, TheSaveWritesChecksAndLayoutForTheModelOnly)
{
    // Stale layout values in rows outside the tree, where nothing else would touch them. Finding 0
    // afterwards shows that the save resets every row before it writes the model's own.
    g_DB->Execute("UPDATE UserDefinedMenu SET PositionInItem = 9, SOL = 1 WHERE MenuKey IN ('X1', 'X2', 'D4')");
    open();
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_TRUE(Ticks().empty()) << "the save leaves the node's image";
    // DTMF2 is in the tree but off by its rule, so it ends like the rows of other models, without
    // a place in the layout.
    for (const char* key : {"X1", "X2", "D4", "DTMF2"}) {
        EXPECT_EQ(stored(key, "Checked"), "0") << key;
        EXPECT_EQ(stored(key, "PositionInItem"), "0") << key;
        EXPECT_EQ(stored(key, "SOL"), "0") << key;
    }
    // Positions count the checked entries of one level: A1 is 1 and A2 is 2. X1 comes after them
    // in order but belongs to another model, so A2 is the last and carries EOL.
    EXPECT_EQ(stored("A1", "PositionInItem"), "1");
    EXPECT_EQ(stored("A2", "PositionInItem"), "2");
    EXPECT_EQ(stored("A1", "SOL"), "1");
    EXPECT_EQ(stored("A2", "EOL"), "1");
}

TEST_F(UserMenuPage, ASaveThatFailsChangesNothingAndTheFormStays)
{
    open();
    // Makes the page differ from the database: A2 is off in the tree and 1 in its row, so a partly
    // kept save would show as 0 below.
    press("cmdDisableAll");
    // The label write of S1 fails, after the reset of every row.
    g_DB->Execute("CREATE TRIGGER failMenu BEFORE UPDATE ON UserDefinedMenu WHEN NEW.MenuKey = 'S1' AND OLD.Checked = 0 "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(g_CurrentPage, 24) << "the page stays open";
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts().back().contains("SaveAll")) << shownTexts().back().toStdString();
    // The reset of every row went back with the failed write.
    EXPECT_EQ(stored("X1", "Checked"), "1");
    EXPECT_EQ(stored("A2", "Checked"), "1");
    // Dropped so that it cannot make later updates of S1 fail.
    g_DB->Execute("DROP TRIGGER failMenu");
}

TEST_F(UserMenuPage, TheAccessCodeLocksAndUnlocksLabelEditing)
{
    // With an empty code, unlocking could not be told from clearing the field, which has to lock.
    ASSERT_FALSE(app::MenuAccessCode().isEmpty());
    open();
    auto* code = Control<QLineEdit>(page, "txtPassword");
    EXPECT_EQ(code->echoMode(), QLineEdit::Password);
    EXPECT_EQ(code->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, code), '*');
    EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The typed keys end up in the tree here, as no editor opens.
    editLabel("A1", "NEW");
    EXPECT_EQ(node("A1")->text(), "ALPHA") << "locked";
    const auto editorOpen = [this] {
        auto* editor = tree->viewport()->findChild<QLineEdit*>();
        return editor && editor->isVisible();
    };
    // Keys typed into a tree can move the current item by keyboard search, so A1 is made current
    // again before F5.
    tree->setCurrentIndex(node("A1")->index());
    Key(Qt::Key_F5, Qt::NoModifier, tree);
    EXPECT_FALSE(editorOpen());
    unlock();
    EXPECT_NE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
    Key(Qt::Key_F5, Qt::NoModifier, tree);
    EXPECT_TRUE(editorOpen()) << "F5 edits the selected label";
    // Escape closes the editor without taking a label, so the steps below start with none open.
    Key(Qt::Key_Escape);
    TypeOver(code, "WRONG1");
    // The check both refuses the text and takes the earlier unlock back; the lock follows the last
    // code checked.
    EXPECT_FALSE(page->Fields().CheckField("txtPassword"));
    EXPECT_EQ(shownTexts(), QStringList{"The password entered is invalid."});
    EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers) << "a wrong code locks again";
    unlock();
    sink().Reset();
    code->clear();
    // An empty field is a valid entry and gives no message, yet it locks the tree.
    EXPECT_TRUE(page->Fields().CheckField("txtPassword"));
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(UserMenuPage, ALabelIsTakenOnlyWhenTheRadioCanShowIt)
{
    // Shown for a word over 8 letters, such as the nine of ABCDEFGHI, and also for "ABCD EFGH" on
    // S1: both words are short, but with the space they need 9 places on its single line of 8.
    const QString words = "The menu label cannot be displayed correctly on the radio's display, each word cannot be longer "
                          "than 8 characters";
    // The cases run in order on the same two nodes, so a refused label leaves what the last
    // accepted case put there: after "channel name", the refused ones must all leave CHANNEL NAME.
    // Accepted text is trimmed, inner spaces shrink to one and letters become capitals. The sharp
    // s stays a single letter, where QString::toUpper() would make SS of it.
    const struct {
        const char* key; // A2: 8 and 8; S1: 8 and 0
        const char* typed;
        const char* label; // null: refused
        // An empty string stands for a message that must appear but whose text is not compared.
        QStringList messages;
    } cases[] = {
        {"A2", "  scan   add  ", "SCAN ADD", {}},
        {"A2", "channel name", "CHANNEL NAME", {}},
        {"A2", "ABCDEFGHI", nullptr, {words}},
        {"A2", "ABCDEFGHIJKLMNOPQ", nullptr, {"The menu label can not be more than 16 characters long"}},
        {"A2", "AB{CD", nullptr, {"", "The menu label contains invalid characters"}},
        {"A2", "   ", nullptr, {}},
        {"A2", "stra\u00DFe", "STRA\u00DFE", {}},
        {"S1", "ABCD EFGH", nullptr, {words}},
        {"S1", "abc def", "ABC DEF", {}},
    };
    open();
    unlock();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sink().Reset();
        // Taken before the edit, since a refused label has to fall back to exactly this text.
        const QString before = node(c.key)->text();
        editLabel(c.key, QString::fromUtf8(c.typed));
        EXPECT_EQ(node(c.key)->text(), c.label ? QString::fromUtf8(c.label) : before);
        // An ASSERT, because the loop below indexes the shown texts by the expected count.
        ASSERT_EQ(shownTexts().size(), c.messages.size()) << shownTexts().join('|').toStdString();
        for (qsizetype i = 0; i < c.messages.size(); ++i)
            if (!c.messages[i].isEmpty()) {
                EXPECT_EQ(shownTexts()[i], c.messages[i]);
            }
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(UserMenuPage, TheSaveSplitsLabelsIntoTheRadiosTwoLines)
{
    // "AB CD" with 5 characters stays on the first line and empties the second, which held TWO
    // before. "SCAN ADD" with 8 is split at the space. S1 has no second line, so its 7 characters
    // stay together.
    const struct {
        const char* key;
        const char* typed;
        const char* line1;
        const char* line2;
    } cases[] = {
        {"A2", "channel name", "CHANNEL", "NAME"},
        {"C2", "scan add", "SCAN", "ADD"},
        {"B2", "ab cd", "AB CD", ""},
        {"S1", "abc def", "ABC DEF", ""},
    };
    open();
    unlock();
    // All labels are edited before the one save, so the save must split each by the limits of its
    // own row.
    for (const auto& c : cases)
        editLabel(c.key, c.typed);
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid);
    for (const auto& c : cases) {
        EXPECT_EQ(stored(c.key, "MenuString1"), c.line1) << c.key;
        EXPECT_EQ(stored(c.key, "MenuString2"), c.line2) << c.key;
    }
}

TEST_F(UserMenuPage, TheDefaultAndFactoryTextButtons)
{
    open();
    unlock();
    // These edits stay unsaved in the tree, so the button below has to take its texts from there
    // and not from the table.
    editLabel("A2", "a b c");
    editLabel("C2", "channel name");

    // The answer is queued before the press, because the question is asked and answered inside the
    // click.
    sink().Push(plat::Answer::No);
    press("cmdSaveAsDefault");
    // After No the default is still the text from SetUp.
    EXPECT_EQ(stored("A2", "MenuString1EnglishDefault", "UserDefinedMenuOriginal"), "D-SCAN");

    sink().Push(plat::Answer::Yes);
    press("cmdSaveAsDefault");
    EXPECT_EQ(stored("A2", "MenuString1EnglishDefault", "UserDefinedMenuOriginal"), "A B C");
    // "A B C" fits on the first line, so the second default is written as empty and the earlier
    // ADD does not remain.
    EXPECT_EQ(stored("A2", "MenuString2EnglishDefault", "UserDefinedMenuOriginal"), "");
    EXPECT_EQ(stored("C2", "MenuString1EnglishDefault", "UserDefinedMenuOriginal"), "CHANNEL");
    EXPECT_EQ(stored("C2", "MenuString2EnglishDefault", "UserDefinedMenuOriginal"), "NAME");
    EXPECT_EQ(stored("A2", "MenuString1"), "SCAN") << "the working menu is not changed";

    // The working menu's own defaults come back, not those just saved.
    sink().Push(plat::Answer::Yes);
    press("cmdOriginalMenu");
    // The button writes the table at once; no save of the form comes in between.
    EXPECT_EQ(stored("A2", "MenuString1"), "D-SCAN");
    // Line one is the default D-SCAN and line two the default ADD, which has no prefix in SetUp.
    EXPECT_EQ(node("A2")->text(), "D-SCAN ADD");
    EXPECT_EQ(node("C2")->text(), "D-CEE TWO");

    // Switched off so that the restore has a check to bring back; S1 is 1 in kMenu.
    userCheck("S1", false);
    sink().Push(plat::Answer::Yes);
    press("cmdRestoreFactory");
    EXPECT_EQ(stored("A1", "MenuString1"), "F-ALPHA");
    EXPECT_EQ(node("A1")->text(), "F-ALPHA");
    EXPECT_EQ(node("S1")->checkState(), Qt::Checked) << "the factory switch settings";
}

TEST_F(UserMenuPage, RevertDropsEditsAndKeepsTheLock)
{
    open();
    unlock();
    editLabel("A2", "changed");
    userCheck("S1", false);
    // Neither edit has reached the database, so reloading the rows is enough to drop both.
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Ticks(), std::vector<int>{2});
    EXPECT_EQ(node("A2")->text(), "SCAN ADD");
    EXPECT_EQ(node("S1")->checkState(), Qt::Checked);
    // The unlock is a state of the page and not of the menu's data, so it outlives the reload.
    EXPECT_NE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
}

} // namespace

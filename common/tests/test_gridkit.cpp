// The grid kit: the table model with its snapshot and revert, the row
// array, and the view's cell check that refuses before a value is committed.
#include "common/GridKit.h"
#include "common/ConfigPage.h"

#include "platform/Dao.h"
#include "testing/PageDriver.h"
#include "testing/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <type_traits>

namespace {

class GridKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = plat::dao::Database::Create(kvtest::FreshDir("grid") + "/t.db", {});
        db->Execute("CREATE TABLE Birdies (ChanID TEXT NOT NULL, Note TEXT)");
        for (const char* id : {"5", "3", "9"})
            db->Execute("INSERT INTO Birdies (ChanID, Note) VALUES (?, 'n')", {QString(id)});
    }
    std::unique_ptr<app::TableGridModel> model()
    {
        return std::make_unique<app::TableGridModel>([this]() -> plat::dao::Database& { return *db; },
                                                     "Birdies", std::vector<app::GridColumn>{{"Channel ID", "ChanID", 3}});
    }
    QStringList ids(const app::TableGridModel& m) const
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.CellText(r, 0);
        return out;
    }
    QStringList stored() const
    {
        QStringList out;
        auto rs = db->OpenRecordset("SELECT ChanID FROM Birdies ORDER BY rowid", plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Field(0).toString();
        return out;
    }
    std::unique_ptr<plat::dao::Database> db;
};

TEST_F(GridKit, TableModelWritesAtOnceAndRevertsToTheSnapshotInItsOrder)
{
    auto m = model();
    m->Reload();
    m->TakeSnapshot();
    EXPECT_EQ(ids(*m), (QStringList{"5", "3", "9"}));
    m->SetCellText(1, 0, "4");
    m->DeleteRow(0);
    m->AddRow({{"ChanID", "NONE"}, {"Note", "x"}});
    EXPECT_EQ(stored(), (QStringList{"4", "9", "NONE"}));
    m->Revert();
    EXPECT_EQ(stored(), (QStringList{"5", "3", "9"}));
    EXPECT_EQ(ids(*m), (QStringList{"5", "3", "9"}));
    EXPECT_EQ(m->Field(2, "Note").toString(), "n");
}

TEST_F(GridKit, ARevertThatFailsLeavesTheTableAsItWas)
{
    auto m = model();
    m->Reload();
    m->TakeSnapshot();
    m->AddRow({{"ChanID", "7"}});
    // A rule the snapshot's rows break: the revert's inserts fail.
    db->Execute("CREATE TRIGGER NoFive BEFORE INSERT ON Birdies WHEN NEW.ChanID = '5' "
                "BEGIN SELECT RAISE(ABORT, 'no five'); END");
    EXPECT_ANY_THROW(m->Revert());
    EXPECT_EQ(stored(), (QStringList{"5", "3", "9", "7"}));
    EXPECT_EQ(db->TransactionLevel(), 0);
}

TEST_F(GridKit, TheRevertPointCoversTheExtrasRowForRowInTheSameTransaction)
{
    db->Execute("CREATE TABLE Refs (Ref TEXT)");
    db->Execute("CREATE TABLE Settings (Key TEXT COLLATE NOCASE, Value TEXT)");
    db->Execute("INSERT INTO Refs (Ref) VALUES ('5'), ('3')");
    db->Execute("INSERT INTO Settings (Key, Value) VALUES ('txtA', '5'), ('txtB', '3'), ('txtOther', '5')");
    auto m = model();
    m->SetRevertExtras({{.table = "Refs"}, {.table = "Settings", .keyField = "Key", .keys = {"TXTA", "txtB", "txtC"}}});
    m->Reload();
    m->TakeSnapshot();
    const auto rows = [this](const char* sql) {
        QStringList out;
        for (auto rs = db->OpenRecordset(sql, plat::dao::Snapshot); !rs->Eof(); rs->MoveNext())
            out << rs->Field(0).toString() + "|" + rs->Field(1).toString();
        return out;
    };
    const QStringList refs = rows("SELECT rowid, Ref FROM Refs ORDER BY rowid");
    const QStringList settings = rows("SELECT Key, Value FROM Settings ORDER BY rowid");
    // The page's operations move references, and more happens outside the
    // extras' keys.
    m->SetCellText(0, 0, "12");
    db->Execute("UPDATE Refs SET Ref = '12' WHERE Ref = '5'");
    db->Execute("INSERT INTO Refs (Ref) VALUES ('7')");
    db->Execute("DELETE FROM Refs WHERE Ref = '3'");
    db->Execute("UPDATE Settings SET Value = '12' WHERE Value = '5'");
    db->Execute("INSERT INTO Settings (Key, Value) VALUES ('txtC', '1')");

    // A failure in the extras' restore: the table and the extras stay.
    db->Execute("CREATE TRIGGER NoThree BEFORE INSERT ON Refs WHEN NEW.Ref = '3' BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_ANY_THROW(m->Revert());
    EXPECT_EQ(stored(), (QStringList{"12", "3", "9"}));
    EXPECT_EQ(rows("SELECT Ref, rowid FROM Refs ORDER BY rowid"), (QStringList{"12|1", "7|3"}));
    EXPECT_EQ(db->TransactionLevel(), 0);
    db->Execute("DROP TRIGGER NoThree");

    m->Revert();
    EXPECT_EQ(stored(), (QStringList{"5", "3", "9"}));
    // The rows are back under their row ids; the one added since is gone.
    EXPECT_EQ(rows("SELECT rowid, Ref FROM Refs ORDER BY rowid"), refs);
    // Only the extras' keys are put back.
    EXPECT_EQ(rows("SELECT Key, Value FROM Settings ORDER BY rowid"),
              (QStringList{"txtA|5", "txtB|3", "txtOther|12"}));
    Q_UNUSED(settings);
}

TEST_F(GridKit, RowArrayOperationsAndItsTableWrite)
{
    app::ArrayGridModel a({{"Name", "ChanID"}, {"Note", "Note"}});
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.rowCount(), 0);
    a.ReadTable(*db, "Birdies");
    EXPECT_EQ(a.LastRow(), 3);
    EXPECT_EQ(a.Cell(1, 0), "5");
    EXPECT_EQ(a.Find(1, 0, "9"), 3);
    EXPECT_EQ(a.Find(1, 0, "1"), 0);
    a.RemoveRow(1);
    EXPECT_EQ(a.Cell(1, 0), "3");
    a.Resize(3);
    EXPECT_EQ(a.Cell(3, 0), "");
    a.SetCell(3, 0, "8");
    a.WriteTable(*db, "Birdies");
    EXPECT_EQ(stored(), (QStringList{"3", "9", "8"}));
    EXPECT_ANY_THROW(a.Cell(4, 0));
    // An inserted row pushes the rows from it down; one after the last
    // appends.
    a.InsertRow(2);
    a.SetCell(2, 0, "4");
    a.InsertRow(5);
    a.SetCell(5, 0, "1");
    EXPECT_EQ(a.rowCount(), 5);
    a.WriteTable(*db, "Birdies");
    EXPECT_EQ(stored(), (QStringList{"3", "4", "9", "8", "1"}));
    EXPECT_ANY_THROW(a.InsertRow(0));
    EXPECT_ANY_THROW(a.InsertRow(7));
}

TEST_F(GridKit, ACellTheCellLockLocksShowsTheColumnsLockedTextAndKeepsItsValue)
{
    app::ArrayGridModel a({{"Name", "ChanID"}, {"Note", "Note"}});
    a.ReadTable(*db, "Birdies");
    // Rows whose first cell is 9 are locked; only the second column shows a
    // text for its locked cells.
    a.SetCellLock([&a](int row, int) { return a.CellText(row, 0) == "9"; });
    a.SetLockedText(1, "-");
    a.SetCell(3, 1, "kept");
    const auto shown = [&a](int row, int column) { return a.data(a.index(row, column), Qt::DisplayRole).toString(); };
    EXPECT_EQ(shown(2, 1), "-");
    EXPECT_EQ(shown(2, 0), "9");
    EXPECT_EQ(a.data(a.index(2, 1), Qt::EditRole).toString(), "kept");
    EXPECT_EQ(shown(0, 1), a.CellText(0, 1));
    EXPECT_FALSE(a.flags(a.index(2, 1)) & Qt::ItemIsEditable);
}

class GridView : public GridKit {
protected:
    void SetUp() override
    {
        GridKit::SetUp();
        m = model();
        m->Reload();
        grid.SetGridModel(m.get());
        grid.resize(300, 200);
        grid.show();
        grid.SetCurrent(0, 0);
    }
    void type(const QString& text)
    {
        grid.StartEdit();
        auto* edit = qobject_cast<QLineEdit*>(grid.Editor());
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
    }
    std::unique_ptr<app::TableGridModel> m;
    app::KitGrid grid;
};

TEST_F(GridView, ARefusedCellKeepsItsEditorAndTheOldValue)
{
    QStringList seen;
    grid.SetCellCheck([&](int, int, const QString& old, const QString& text) {
        seen << old + ">" + text;
        return text != "77";
    });
    type("77");
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_FALSE(grid.EndEdit());
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(stored().at(0), "5");
    qobject_cast<QLineEdit*>(grid.Editor())->setText("6");
    EXPECT_TRUE(grid.EndEdit());
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(stored().at(0), "6");
    EXPECT_EQ(seen, (QStringList{"5>77", "5>6"}));
}

TEST_F(GridView, ACheckThatFailsRefusesTheCellAndIsReported)
{
    int failures = 0;
    grid.SetCellCheck([](int, int, const QString&, const QString&) -> bool { throw std::runtime_error("lost"); });
    grid.SetCheckFailure([&](std::exception_ptr) { ++failures; });
    type("4");
    EXPECT_FALSE(grid.EndEdit());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(stored().at(0), "5");
}

TEST_F(GridView, TheOldValueAgainPassesWithoutACheck)
{
    int checks = 0;
    grid.SetCellCheck([&](int, int, const QString&, const QString&) { return ++checks, false; });
    type("5");
    EXPECT_TRUE(grid.EndEdit());
    EXPECT_EQ(checks, 0);
}

TEST_F(GridView, F5StartsEditingAndPageKeysComeFirst)
{
    int hooked = 0;
    grid.SetKeyHook([&](int key, Qt::KeyboardModifiers) { return key == Qt::Key_F2 ? (++hooked, true) : false; });
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(&grid, &f2);
    EXPECT_EQ(hooked, 1);
    EXPECT_FALSE(grid.IsEditing());
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(&grid, &f5);
    EXPECT_TRUE(grid.IsEditing());
}

TEST_F(GridView, TheClipboardActionsAreOffUntilThePageGivesThemTheirHandlers)
{
    using C = app::KitGrid::Clipboard;
    const struct {
        C which;
        const char* name;
    } actions[] = {{C::Cut, "actCut"}, {C::Copy, "actCopy"}, {C::Paste, "actPaste"}, {C::SelectAll, "actSelectAll"}};
    for (const auto& a : actions) {
        SCOPED_TRACE(a.name);
        QAction* action = grid.ClipboardAction(a.which);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName(), a.name);
        EXPECT_TRUE(grid.actions().contains(action));
        EXPECT_FALSE(action->isEnabled());
        int runs = 0;
        grid.SetClipboardHandler(a.which, [&] { ++runs; });
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        // A handler given again replaces the first.
        int again = 0;
        grid.SetClipboardHandler(a.which, [&] { ++again; });
        action->trigger();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(again, 1);
        grid.SetClipboardHandler(a.which, nullptr);
        EXPECT_FALSE(action->isEnabled());
    }
}

TEST_F(GridView, ARefusedCellKeepsTheCurrentRowAndColumnWhereverTheUserMoves)
{
    // A duplicate typed into row 0, then a click on row 1 and a move by
    // code: the refused cell stays current, so a delete takes row 0.
    grid.SetCellCheck([](int, int, const QString&, const QString& text) { return text != "3"; });
    type("3");
    const QPoint at = grid.visualRect(m->index(1, 0)).center();
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(t, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid.viewport(), &click);
    }
    EXPECT_EQ(grid.CurrentRow(), 0);
    EXPECT_EQ(grid.CurrentColumn(), 0);
    EXPECT_TRUE(grid.IsEditing());
    grid.SetCurrent(2, 0);
    EXPECT_EQ(grid.CurrentRow(), 0);
    EXPECT_EQ(stored(), (QStringList{"5", "3", "9"}));

    // Once the cell takes a value the moves happen.
    qobject_cast<QLineEdit*>(grid.Editor())->setText("4");
    grid.SetCurrent(2, 0);
    EXPECT_EQ(grid.CurrentRow(), 2);
    EXPECT_EQ(stored(), (QStringList{"4", "3", "9"}));
}

} // namespace

namespace {

TEST_F(GridView, RowsSelectedWholeKeepTheOrderOfSelectionAndTheCurrentRowJoinsThem)
{
    // Two columns: a single cell is no whole row.
    app::TableGridModel two([this]() -> plat::dao::Database& { return *db; }, "Birdies",
                            std::vector<app::GridColumn>{{"Channel ID", "ChanID"}, {"Note", "Note"}});
    two.Reload();
    grid.SetGridModel(&two);
    auto* sel = grid.selectionModel();
    const auto selectRow = [&](int r) { sel->select(two.index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows); };
    selectRow(2);
    selectRow(0);
    EXPECT_EQ(grid.SelectedRowsInOrder(), (std::vector<int>{2, 0}));
    sel->select(two.index(2, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    EXPECT_EQ(grid.SelectedRowsInOrder(), (std::vector<int>{0}));

    // With the option on, the row of the cell cursor joins a selection.
    sel->clearSelection();
    grid.SetCurrentRowJoinsSelection(true);
    sel->setCurrentIndex(two.index(1, 0), QItemSelectionModel::NoUpdate);
    selectRow(2);
    EXPECT_EQ(grid.SelectedRowsInOrder(), (std::vector<int>{2, 1}));
    // A selection of single cells is no row.
    sel->clearSelection();
    sel->select(two.index(0, 0), QItemSelectionModel::Select);
    EXPECT_TRUE(grid.SelectedRowsInOrder().empty());

    grid.SelectAllRows();
    EXPECT_EQ(grid.SelectedRowsInOrder(), (std::vector<int>{0, 1, 2}));
    grid.SetGridModel(m.get());
}

} // namespace

namespace {

// Keys as a user presses them on an open cell of a filtered column: the
// filter sees the characters only; Tab, Enter, Escape and the shortcuts
// act as they would in any editor.
// The columns widen to what a changed cell or an added row holds (a list
// column to the list box of its cells and entries), also where rows went in
// or out before the change was measured; they never narrow.
TEST(GridFit, TheColumnsWidenToWhatAChangedCellOrAnAddedRowHolds)
{
    app::GridColumn kind{"Kind", "Kind"};
    kind.valueList = {{"1", "A"}, {"2", "B"}};
    app::ArrayGridModel a({{"Name", "Name"}, kind});
    a.Resize(3);
    for (int r = 1; r <= 3; ++r)
        a.SetCell(r, 0, QStringLiteral("n%1").arg(r));
    app::KitGrid grid;
    grid.SetGridModel(&a);
    // Room for every column as wide as it grows (the check below also wants
    // each column whole in the view).
    grid.resize(800, 200);
    grid.show();
    QApplication::processEvents();
    const auto settled = [&] {
        QApplication::processEvents();
        for (int r = 0; r < a.rowCount(); ++r)
            kvtest::ExpectCellsWhole(&grid, r);
    };
    settled();

    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"a longer text in a cell", [&] { a.SetCell(2, 0, QStringLiteral("a longer name")); }},
        {"a row added with a longer text",
         [&] {
             a.InsertRow(a.LastRow() + 1);
             a.SetCell(a.LastRow(), 0, QStringLiteral("a name longer than that"));
         }},
        {"a cell changed, then a row inserted before it",
         [&] {
             a.SetCell(3, 0, QStringLiteral("a name longer than every other one"));
             a.InsertRow(1);
         }},
        {"a cell changed, then a row removed before it",
         [&] {
             a.SetCell(4, 0, QStringLiteral("the name longer than every one before it"));
             a.RemoveRow(1);
         }},
        {"a list cell of a text of its own", [&] { a.SetCell(1, 1, QStringLiteral("a kind of its own, longer")); }},
        {"rows added at the end by a resize, the last of a longer text",
         [&] {
             a.Resize(a.LastRow() + 3);
             a.SetCell(a.LastRow(), 0, QStringLiteral("the last name, longer than every one before it"));
         }},
        {"rows taken from the end by a resize, then a row added with a longer text",
         [&] {
             a.Resize(a.LastRow() - 2);
             a.Resize(a.LastRow() + 1);
             a.SetCell(a.LastRow(), 0, QStringLiteral("a name once more longer than every one before it"));
         }},
        {"the rows cleared, then rows added, one with a longer text",
         [&] {
             a.Clear();
             a.Resize(2);
             a.SetCell(1, 0, QStringLiteral("after the clear, a name longer than every one before it"));
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        settled();
    }

    // A longer list entry widens its column to the list box that shows it.
    a.SetValueList(1, {{"1", "A"}, {"2", "an entry longer than every cell of the column"}});
    settled();
    QComboBox probe;
    probe.setFont(grid.font());
    probe.addItem(QStringLiteral("an entry longer than every cell of the column"));
    EXPECT_GE(grid.columnWidth(1), probe.sizeHint().width());

    // Shorter texts leave the columns as wide as they were.
    const int name = grid.columnWidth(0);
    const int list = grid.columnWidth(1);
    a.SetCell(1, 0, QStringLiteral("x"));
    a.SetValueList(1, {{"1", "A"}});
    a.InsertRow(1);
    QApplication::processEvents();
    EXPECT_EQ(grid.columnWidth(0), name);
    EXPECT_EQ(grid.columnWidth(1), list);
}

// A resize adds or takes rows at the end and leaves the others as they
// were: the cell the user is in stays the current one.
TEST(GridFit, AResizeKeepsTheRowsBeforeItAndTheCurrentCell)
{
    app::ArrayGridModel a({{"Name", "Name"}, {"Note", "Note"}});
    a.Resize(3);
    for (int r = 1; r <= 3; ++r)
        a.SetCell(r, 0, QStringLiteral("n%1").arg(r));
    app::KitGrid grid;
    grid.SetGridModel(&a);
    grid.resize(600, 200);
    grid.show();
    QApplication::processEvents();
    grid.SetCurrent(1, 1);
    const struct {
        int lastRow;
        int currentRow; // -1: none
    } steps[] = {{6, 1}, {3, 1}, {3, 1}, {2, 1}, {1, 0}, {0, -1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.lastRow);
        a.Resize(step.lastRow);
        QApplication::processEvents();
        EXPECT_EQ(a.rowCount(), step.lastRow);
        for (int r = 1; r <= std::min(step.lastRow, 3); ++r)
            EXPECT_EQ(a.Cell(r, 0), QStringLiteral("n%1").arg(r));
        for (int r = 4; r <= step.lastRow; ++r)
            EXPECT_EQ(a.Cell(r, 0), QString());
        EXPECT_EQ(grid.currentIndex().row(), step.currentRow);
        if (step.currentRow >= 0)
        {
            EXPECT_EQ(grid.currentIndex().column(), 1);
        }
    }
    EXPECT_ANY_THROW(a.Resize(-1));
}

// The grid's row header is as wide as the view's own header would be for
// the same rows, whatever their count, the font and the header texts'
// own fonts.
TEST(GridFit, TheRowHeaderIsAsWideAsItsNumbersNeed)
{
    app::ArrayGridModel a(std::vector<app::GridColumn>{{"Name", "Name"}});
    QStandardItemModel own(0, 1);
    app::KitGrid grid;
    grid.SetGridModel(&a);
    grid.resize(400, 300);
    grid.show();
    QTableView plain;
    plain.setModel(&a);
    plain.resize(400, 300);
    plain.show();
    QApplication::processEvents();
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"a few rows", [&] { a.Resize(3); }},
        {"a hundred rows and more", [&] { a.Resize(150); }},
        {"a larger font",
         [&] {
             QFont larger = grid.font();
             larger.setPointSize(larger.pointSize() * 2);
             grid.setFont(larger);
             plain.setFont(larger);
         }},
        {"fewer rows", [&] { a.Resize(9); }},
        {"the font as it was",
         [&] {
             grid.setFont(QFont());
             plain.setFont(QFont());
         }},
        {"rows whose header texts have a font of their own",
         [&] {
             grid.setModel(&own);
             plain.setModel(&own);
             own.setRowCount(120);
             QFont bigger = grid.font();
             bigger.setPointSize(bigger.pointSize() * 3);
             own.setHeaderData(99, Qt::Vertical, bigger, Qt::FontRole);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        QApplication::processEvents();
        EXPECT_EQ(grid.verticalHeader()->sizeHint(), plain.verticalHeader()->sizeHint());
        EXPECT_EQ(grid.verticalHeader()->width(), plain.verticalHeader()->width());
    }
}

class FilteredCells : public GridKit {
protected:
    void SetUp() override
    {
        GridKit::SetUp();
        db->Execute("UPDATE Birdies SET ChanID = 'NONE' WHERE ChanID = '5'");
        std::vector<app::GridColumn> columns{
            {.caption = "Channel ID", .field = "ChanID", .maxLength = 3,
             .filter = [this](int16_t key) {
                 seen.push_back(key);
                 return key == 8 || (key >= '0' && key <= '9') ? key : int16_t{0};
             }},
            {.caption = "Note", .field = "Note", .checkRetyped = true}};
        m = std::make_unique<app::TableGridModel>([this]() -> plat::dao::Database& { return *db; }, "Birdies",
                                                  std::move(columns));
        m->Reload();
        grid.SetGridModel(m.get());
        grid.SetCellCheck([this](int, int, const QString& old, const QString& text) {
            checked << old + ">" + text;
            return text != "NONE" && text != "n";
        });
        grid.resize(300, 200);
        grid.show();
        grid.activateWindow();
        QApplication::processEvents();
    }
    // A key on the widget, and what it queued (Enter commits after the
    // editor has seen the key).
    static void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w, key, mods);
        QApplication::processEvents();
    }
    QLineEdit* open(int row, int column)
    {
        // The grid is the window: it took the focus as it opened.
        EXPECT_EQ(QApplication::focusWidget(), &grid);
        grid.SetCurrent(row, column);
        QTest::keyClick(&grid, Qt::Key_F5);
        return qobject_cast<QLineEdit*>(grid.Editor());
    }
    std::vector<int16_t> seen;
    QStringList checked;
    std::unique_ptr<app::TableGridModel> m;
    app::KitGrid grid;
};

TEST_F(FilteredCells, AStoredTextLongerThanTheLimitOpensWholeAndLeftAsItIsPasses)
{
    for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape}) {
        SCOPED_TRACE(leave);
        QLineEdit* edit = open(0, 0);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "NONE");
        press(edit, leave);
        // Tab goes on to the next cell.
        EXPECT_EQ(grid.CurrentColumn(), leave == Qt::Key_Tab ? 1 : 0);
        if (leave != Qt::Key_Tab) {
            EXPECT_FALSE(grid.IsEditing());
        }
        grid.CancelEdit();
        EXPECT_EQ(m->CellText(0, 0), "NONE");
    }
    EXPECT_EQ(checked, QStringList{});
    EXPECT_EQ(seen, std::vector<int16_t>{});
    // What is typed stops at the limit.
    QLineEdit* edit = open(0, 0);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "12345");
    EXPECT_EQ(edit->text(), "123");
}

TEST_F(FilteredCells, OnlyCharactersAndBackspaceReachTheFilter)
{
    QLineEdit* edit = open(1, 0);
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); // selects all
    EXPECT_EQ(edit->selectedText(), "3");
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(edit, '7'); // replaces the selection
    QTest::keyClick(edit, 'x'); // dropped by the filter
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "3");
    EXPECT_EQ(seen, (std::vector<int16_t>{'7', 'x', 8}));
    // Escape undoes the edit and leaves the editor.
    QTest::keyClick(edit, '9');
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(m->CellText(1, 0), "3");
    // Enter commits.
    edit = open(1, 0);
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, '4');
    press(edit, Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(m->CellText(1, 0), "4");
}

TEST_F(FilteredCells, ARetypedOwnValueIsCheckedOnlyWhereTheColumnAsksAndOnlyWhenTyped)
{
    QLineEdit* edit = open(0, 1);
    ASSERT_NE(edit, nullptr);
    press(edit, Qt::Key_Return); // as it opened: passes unchecked
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(checked, QStringList{});
    edit = open(0, 1);
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, 'n'); // its own text typed again
    press(edit, Qt::Key_Return);
    EXPECT_TRUE(grid.IsEditing());
    EXPECT_EQ(checked, QStringList{"n>n"});
    QTest::keyClick(grid.Editor(), Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditing());
}

// A column's handlers that name their locations, and a trapped after-update
// step: a failure inside one is reported with its own text and the grid goes
// on (a typed key dropped, a key-down swallowed, the committed cell kept).
class TrappedColumns : public GridKit {
protected:
    void SetUp() override
    {
        GridKit::SetUp();
        saved = app::Hooks();
        app::PageHooks hooks = saved;
        hooks.report = [this](const QString& location, std::exception_ptr) { reported << location; };
        app::SetPageHooks(hooks);
        const auto failing = [](int16_t key) -> int16_t {
            if (key == 'x')
                throw std::runtime_error("lost");
            return key;
        };
        std::vector<app::GridColumn> columns = app::WithGridLocations(
            {{.caption = "Channel ID",
              .field = "ChanID",
              .filter = failing,
              .keyDown = [](int key, Qt::KeyboardModifiers) -> bool {
                  if (key == Qt::Key_Delete)
                      throw std::runtime_error("lost");
                  return false;
              }},
             {.caption = "Note", .field = "Note", .filter = failing, .location = {.keyPress = "grdNote_KeyPress"}}},
            {.keyPress = "grdBirdies_KeyPress", .keyDown = "grdBirdies_KeyDown"});
        app::TrapColumnHandlers(columns);
        m = std::make_unique<app::TableGridModel>([this]() -> plat::dao::Database& { return *db; }, "Birdies",
                                                  std::move(columns));
        m->Reload();
        grid.SetGridModel(m.get());
        grid.resize(300, 200);
        grid.show();
        grid.activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override { app::SetPageHooks(saved); }
    QLineEdit* open(int row, int column)
    {
        // The grid is the window: it took the focus as it opened.
        EXPECT_EQ(QApplication::focusWidget(), &grid);
        grid.SetCurrent(row, column);
        QTest::keyClick(&grid, Qt::Key_F5);
        return qobject_cast<QLineEdit*>(grid.Editor());
    }
    app::PageHooks saved;
    QStringList reported;
    std::unique_ptr<app::TableGridModel> m;
    app::KitGrid grid;
};

TEST_F(TrappedColumns, AFailingKeyHandlerIsReportedWithItsColumnsOrItsGridsText)
{
    struct Case {
        int column;
        int key; // a character, or a key without one
        QString text;
        QString location;
    };
    for (const Case& c : {Case{0, 'x', "5", "grdBirdies_KeyPress"}, Case{1, 'x', "n", "grdNote_KeyPress"},
                          Case{0, Qt::Key_Delete, "5", "grdBirdies_KeyDown"}}) {
        SCOPED_TRACE(c.location.toStdString());
        reported.clear();
        QLineEdit* edit = open(0, c.column);
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_End);
        if (c.key < 0x100)
            QTest::keyClick(edit, static_cast<char>(c.key));
        else
            QTest::keyClick(edit, static_cast<Qt::Key>(c.key));
        EXPECT_EQ(reported, QStringList{c.location});
        EXPECT_EQ(edit->text(), c.text);
        // The next key goes through.
        QTest::keyClick(edit, '1');
        EXPECT_EQ(edit->text(), c.text + "1");
        QTest::keyClick(edit, Qt::Key_Escape);
    }
}

TEST_F(TrappedColumns, AFailingAfterUpdateIsReportedWithItsTextAndTheCellStays)
{
    app::SetPageAfterCommit(
        grid, [](int, int, const QString&) { throw std::runtime_error("lost"); }, "grdBirdies_AfterColUpdate");
    QLineEdit* edit = open(1, 0);
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, '4');
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(reported, QStringList{"grdBirdies_AfterColUpdate"});
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(stored().at(1), "34");
}

// A write of the accepted cell that the database refuses: reported with the
// after-update text where the page gives one, else with the cell check's
// failure; the editor closes and the cell keeps its stored value.
TEST_F(TrappedColumns, ARefusedCellWriteIsReportedAndTheCellKeepsItsValue)
{
    db->Execute("CREATE TRIGGER NoWrite BEFORE UPDATE ON Birdies BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    for (const bool afterText : {true, false}) {
        SCOPED_TRACE(afterText ? "after-update text" : "cell check's failure");
        if (afterText)
            app::SetPageAfterCommit(grid, {}, "grdBirdies_AfterColUpdate");
        else
            grid.SetCheckFailure([this](std::exception_ptr) { reported << "check"; });
        reported.clear();
        QLineEdit* edit = open(1, 0);
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, '4');
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(reported, QStringList{afterText ? "grdBirdies_AfterColUpdate" : "check"});
        EXPECT_FALSE(grid.IsEditing());
        EXPECT_EQ(stored().at(1), "3");
        EXPECT_EQ(m->CellText(1, 0), "3");
        grid.SetCommitFailure({});
    }
}

} // namespace

namespace {

// A grid page gives its cell check: one hook, which it cannot leave out.
struct GridPageWithoutACheck : app::GridPage {
    using GridPage::GridPage;
    int MaxRows() const override { return 1; }
    std::vector<std::pair<QString, QVariant>> NewRow() const override { return {}; }
};
struct GridPageWithItsCheck : GridPageWithoutACheck {
    using GridPageWithoutACheck::GridPageWithoutACheck;
    bool CheckCell(int, int, const QString&, QString&) override { return true; }
};
static_assert(std::is_abstract_v<GridPageWithoutACheck>);
static_assert(!std::is_abstract_v<GridPageWithItsCheck>);

} // namespace

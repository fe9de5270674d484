// The selective scan page driven as the user does: four lists of sixteen
// members chosen from 0 to the number of group rows, no member twice in a
// list, the priority-scan switch, and a save that replaces the four rows
// whole or not at all.
#include "PageHarness.h"

#include "common/GridKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>

using namespace ralun;
using app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

class SelectiveScanPage : public raluntest::PageHarness {
protected:
    app::ConfigPage* open() { return Open("frmSelectiveScan"); }
    static app::KitGrid* grid(QWidget* p) { return Control<app::KitGrid>(p, "grdSelectiveScan"); }
    static app::GridModel* model(QWidget* p) { return grid(p)->Grid(); }
    static void groups(int n)
    {
        g_DB->Execute(QStringLiteral("DELETE FROM System1GroupGridTable"));
        for (int g = 1; g <= n; ++g)
            g_DB->Execute(QStringLiteral("INSERT INTO System1GroupGridTable (GroupNumber) VALUES (?)"),
                          {900 + g});
    }
    // The lists as stored, each "m1 m2 ... m16".
    static QStringList stored()
    {
        QStringList columns;
        for (int m = 1; m <= 16; ++m)
            columns << QStringLiteral("Member%1").arg(m);
        QStringList out;
        for (const QString& row : Rows(QStringLiteral("System1SelectiveScan"), columns))
            out << QString(row).replace(QLatin1Char('|'), QLatin1Char(' '));
        return out;
    }
    // The lists as shown, each "label m1 ... m16".
    static QStringList shown(QWidget* p)
    {
        QStringList out;
        for (int r = 0; r < model(p)->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c <= 16; ++c)
                cells << model(p)->CellText(r, c);
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }
    static QStringList offered(QWidget* p, int column)
    {
        QStringList out;
        for (const auto& [value, text] : model(p)->Columns()[static_cast<size_t>(column)].valueList)
            out << text;
        return out;
    }
    // Chooses a member from the cell's list; true when the grid took it.
    static bool choose(QWidget* p, int row, int column, const QString& value)
    {
        MoveToCell(grid(p), row, column);
        Key(Qt::Key_F5, Qt::NoModifier, grid(p));
        auto* box = qobject_cast<QComboBox*>(grid(p)->Editor());
        if (!box)
            return false;
        box->setCurrentIndex(box->findText(value));
        return grid(p)->EndEdit();
    }
    static QString zeros(int n)
    {
        QStringList z;
        for (int i = 0; i < n; ++i)
            z << QStringLiteral("0");
        return z.join(QLatin1Char(' '));
    }
};

TEST_F(SelectiveScanPage, AnEmptyTableGetsFourListsAtOnce)
{
    g_DB->Execute(QStringLiteral("DELETE FROM System1SelectiveScan"));
    groups(0);
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    // Stored before any save, every member 0.
    EXPECT_EQ(stored(), QStringList(4, zeros(16)));
    EXPECT_EQ(shown(p), (QStringList{"***1 " + zeros(16), "***2 " + zeros(16), "***3 " + zeros(16),
                                     "***4 " + zeros(16)}));
    // Without group rows the lists are empty and no cell can be edited.
    EXPECT_TRUE(offered(p, 1).isEmpty());
    EXPECT_FALSE(model(p)->flags(model(p)->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model(p)->flags(model(p)->index(0, 0)) & Qt::ItemIsEditable);
}

// No group twice in a list; 0 any number of times; a group in several lists.
TEST_F(SelectiveScanPage, AMemberTheListHoldsIsRefused)
{
    groups(5);
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(offered(p, 1), (QStringList{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(offered(p, 16), offered(p, 1));
    sink().Reset();
    const struct {
        int row, column;
        const char* value;
        bool taken;
    } steps[] = {
        {0, 2, "3", true}, {0, 5, "3", false}, {0, 5, "4", true}, {0, 6, "0", true},
        {0, 7, "0", true}, {1, 5, "3", true},  {0, 2, "3", true},
    };
    for (const auto& s : steps) {
        g_FormValid = true;
        EXPECT_EQ(choose(p, s.row, s.column, s.value), s.taken) << s.row << "/" << s.column << "=" << s.value;
        if (!s.taken)
            grid(p)->CancelEdit();
        // The check leaves the page's flags alone.
        EXPECT_TRUE(g_FormValid);
    }
    EXPECT_EQ(shownTexts(), QStringList{"3 is already defined in the current scan group"});
    EXPECT_EQ(model(p)->CellText(0, 5), "4");
    EXPECT_EQ(model(p)->CellText(1, 5), "3");
    // Typing into a cell changes nothing.
    grid(p)->SetCurrent(2, 3);
    Type("7", grid(p));
    EXPECT_EQ(model(p)->CellText(2, 3), "0");
}

TEST_F(SelectiveScanPage, TheSaveReplacesTheFourListsAndTheSwitch)
{
    groups(3);
    g_DB->Execute(QStringLiteral("DELETE FROM System1SelectiveScan"));
    // Five stored lists, one member without a value: the page reads four.
    for (int i = 0; i < 5; ++i)
        g_DB->Execute(QStringLiteral("INSERT INTO System1SelectiveScan (Member1, Member2) VALUES (?, ?)"),
                      {i % 4, QVariant()});
    Store("EnablePriorityScan", 0);
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(model(p)->CellText(3, 1), "3");
    EXPECT_EQ(model(p)->CellText(0, 2), "0");
    ASSERT_TRUE(choose(p, 1, 16, "2"));
    Control<QCheckBox>(p, "chkEnablePriorityScan")->setChecked(true);
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(stored(), (QStringList{zeros(16), "1 " + zeros(14) + " 2", "2 " + zeros(15), "3 " + zeros(15)}));
    EXPECT_NE(Stored("EnablePriorityScan"), "0");
    EXPECT_EQ(Ticks(14), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(Images(), std::vector<int>{1});
}

// A write that fails leaves the table and the switch as they were, and the
// page open.
TEST_F(SelectiveScanPage, AFailedWriteKeepsTheStoredLists)
{
    groups(3);
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    const QStringList before = stored();
    ASSERT_EQ(before.size(), 4);
    ASSERT_TRUE(choose(p, 0, 1, "2"));
    Control<QCheckBox>(p, "chkEnablePriorityScan")->setChecked(true);
    Store("EnablePriorityScan", 0);
    g_DB->Execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON System1SelectiveScan "
                                 "WHEN (SELECT COUNT(*) FROM System1SelectiveScan) = 0 "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    app::CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(Stored("EnablePriorityScan"), "0");
    EXPECT_NE(app::ExistingPageWindow(14), nullptr);
    g_DB->Execute(QStringLiteral("DROP TRIGGER refuse"));
}

// A revert reads the lists and the switch again; each list offers 0 to N
// once, with N counted anew.
TEST_F(SelectiveScanPage, ARevertReadsTheListsAgain)
{
    groups(2);
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    const QStringList before = shown(p);
    ASSERT_TRUE(choose(p, 2, 4, "2"));
    groups(4);
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(shown(p), before);
    EXPECT_EQ(offered(p, 4), (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(Ticks(14), (std::vector<int>{2, 0, 0, 0}));
}

} // namespace

namespace {

// The page opens showing every one of the sixteen member columns whole, on
// the shipped data.
TEST_F(SelectiveScanPage, ThePageOpensShowingAllSixteenMemberColumns)
{
    app::ConfigPage* p = open();
    ASSERT_NE(p, nullptr);
    QApplication::processEvents();
    app::KitGrid* g = grid(p);
    ASSERT_EQ(g->model()->columnCount(), 17);
    EXPECT_LE(g->columnViewportPosition(16) + g->columnWidth(16), g->viewport()->width());
    for (int c = 0; c < 17; ++c)
        EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c)) << c;
}

} // namespace

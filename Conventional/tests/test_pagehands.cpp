// Pages worked by hand: cells and fields typed into as they open, left by
// Enter, Tab and Escape, with the clipboard and selection keys of any
// editor.
#include "PageHarness.h"

#include "common/RecordPage.h"


#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace mavek;

namespace {

class PagesByHand : public mavektest::PageHarness {
protected:
    // The open cell's line edit after F5 on the cell.
    QLineEdit* openCell(app::KitGrid* grid, int row, int column)
    {
        grid->SetCurrent(row, column);
        Key(Qt::Key_F5, Qt::NoModifier, grid);
        return CellEdit(grid);
    }
};

TEST_F(PagesByHand, AStoredNoneMemberOpensWholeAndIsLeftWithoutAWord)
{
    auto* p = Open<app::GridPage>("frmScanGroups");
    ASSERT_NE(p, nullptr);
    Control<QTabWidget>(p, "ScanGroupTab")->setCurrentIndex(1);
    auto* grid = Control<app::KitGrid>(p, "grdScanGroupGrid");
    Key(Qt::Key_F2, Qt::NoModifier, grid); // a new group: its members NONE
    ASSERT_GT(p->Model()->rowCount(), 0);
    const int row = p->Model()->rowCount() - 1;
    constexpr int kMember2 = 6;
    ASSERT_EQ(p->Model()->CellText(row, kMember2), "NONE");
    sink().Reset();
    // Enter, Tab and Escape each leave the cell as it opened.
    for (const Qt::Key leave : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape}) {
        SCOPED_TRACE(leave);
        QLineEdit* edit = openCell(grid, row, kMember2);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "NONE");
        Key(leave);
        // Tab goes on to the next member.
        EXPECT_EQ(grid->CurrentColumn(), leave == Qt::Key_Tab ? kMember2 + 1 : kMember2);
        if (leave == Qt::Key_Tab)
            Key(Qt::Key_Escape);
        EXPECT_FALSE(grid->IsEditing());
        EXPECT_EQ(p->Model()->CellText(row, kMember2), "NONE");
    }
    EXPECT_EQ(shownTexts(), QStringList{});
    // The typing limit still holds for what is typed.
    QLineEdit* edit = openCell(grid, row, kMember2);
    ASSERT_NE(edit, nullptr);
    Type("1234");
    EXPECT_EQ(edit->text(), "123");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(g_GridInvalid);
    EXPECT_EQ(p->Model()->CellText(row, kMember2), "NONE");
}

TEST_F(PagesByHand, EscapeLeavesARefusedTxCellWithTheStoredValueBack)
{
    auto* p = Open<app::GridPage>("frmChannels");
    ASSERT_NE(p, nullptr);
    auto* grid = Control<app::KitGrid>(p, "grdChannelGrid");
    if (p->Model()->rowCount() == 0)
        Key(Qt::Key_F2, Qt::NoModifier, grid);
    ASSERT_GT(p->Model()->rowCount(), 0);
    constexpr int kTx = 3;
    const QString stored = p->Model()->CellText(0, kTx);
    sink().Reset();
    EXPECT_FALSE(TypeIntoCell(grid, 0, kTx, "500"));
    EXPECT_FALSE(shownTexts().isEmpty()) << "the refusal says why";
    ASSERT_TRUE(grid->IsEditing());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(p->Model()->CellText(0, kTx), stored);
    // The refused cell no longer holds the page.
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
}

TEST_F(PagesByHand, CtrlAAndTheClipboardKeysWorkInAFilteredCell)
{
    auto* p = Open<app::GridPage>("frmChannels");
    ASSERT_NE(p, nullptr);
    auto* grid = Control<app::KitGrid>(p, "grdChannelGrid");
    if (p->Model()->rowCount() == 0)
        Key(Qt::Key_F2, Qt::NoModifier, grid);
    ASSERT_GT(p->Model()->rowCount(), 0);
    constexpr int kName = 1;
    QLineEdit* edit = openCell(grid, 0, kName);
    ASSERT_NE(edit, nullptr);
    const QString original = edit->text();
    ASSERT_GT(original.size(), 1) << "the stored name is what is copied";
    Key(Qt::Key_End);
    Key(Qt::Key_A, Qt::ControlModifier); // selects, appends nothing
    EXPECT_EQ(edit->text(), original);
    EXPECT_EQ(edit->selectedText(), original);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    ASSERT_EQ(edit->text(), original.chopped(1));
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier); // the whole name back
    EXPECT_EQ(edit->text(), original);
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(p->Model()->CellText(0, kName), original);
}

TEST_F(PagesByHand, TabLeavesAFilteredFieldAndTheNextKeyGoesOn)
{
    auto* p = Open("frmSpecification");
    ASSERT_NE(p, nullptr);
    auto* essn = Control<QLineEdit>(p, "txtESSN");
    ASSERT_NE(essn, nullptr);
    if (!essn->isEnabled())
        GTEST_SKIP() << "the ESSN box is greyed in this mode";
    Focus(essn);
    const QString before = essn->text();
    Type("5");
    const QString typed = essn->text();
    Key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), essn);
    Type("7");
    EXPECT_EQ(essn->text(), typed) << "from " << before.toStdString();
}

// A box refused as the mouse leaves it for a button of the page says so
// once and keeps the focus, its text selected for the next typing; the
// button is not pushed (the record page's own leave check does not ask
// again). With an accepted value the same click pushes it.
TEST_F(PagesByHand, AClickOnAButtonFromARefusedBoxShowsOneMessageAndDoesNotPushIt)
{
    for (const char* window : {"frmMDC1200", "frmGStar"}) {
        SCOPED_TRACE(window);
        auto* p = Open<app::RecordPage>(window);
        ASSERT_NE(p, nullptr);
        auto* box = Control<QLineEdit>(p, "txtLeadInDelay");
        auto* add = Control<QPushButton>(p, "cmdAdd");
        ASSERT_TRUE(box && add);
        ASSERT_TRUE(add->isVisible());
        Click(add); // the first system, with its defaults
        const int systems = p->RecordCount();
        ASSERT_GE(systems, 1);
        ASSERT_TRUE(box->isEnabled());
        Click(box);
        Key(Qt::Key_A, Qt::ControlModifier);
        Type("5100");
        sink().Reset();
        Click(add);
        EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 5000"});
        EXPECT_EQ(p->RecordCount(), systems) << "the Add did not run";
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_NE(box->text(), "5100") << "the value before the typing is back";
        EXPECT_EQ(box->selectedText(), box->text());

        Type("100");
        sink().Reset();
        Click(add);
        EXPECT_EQ(shownTexts(), QStringList{});
        EXPECT_EQ(p->RecordCount(), systems + 1);
        CloseCurrentForm();
    }
}

} // namespace

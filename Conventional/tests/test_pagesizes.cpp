// The pages in the frame as a user meets them on a 1600 by 1000 screen, on
// the shipped default data: the tree worked by the keyboard, every page at
// its designed size with its columns and controls whole.
#include "test_pagesizes_support.h"

#include "common/GridKit.h"
#include "common/PageTree.h"
#include "pages/ConfigPage.h"
#include "testing/PageDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTreeWidget>

using namespace mavek;

namespace {

using mavektest::PageSizes;

TEST_F(PageSizes, DownDownEnterInTheTreeOpensThePageTwoNodesDown)
{
    frmMain* tree = start();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(g_CurrentPage, 2);
    QTreeWidget* view = tree->TreeView1;
    QTreeWidgetItem* target = view->itemBelow(view->itemBelow(view->currentItem()));
    ASSERT_NE(target, nullptr);
    const int index = tree->NodeIndexOfKey(target->data(0, app::PageTreeNodes::kKeyRole).toString());
    const PageInfo* info = PageByKey(tree->NodeKey(index));
    ASSERT_NE(info, nullptr) << tree->NodeKey(index).toStdString();
    kvtest::PressKey(view, Qt::Key_Down);
    kvtest::PressKey(view, Qt::Key_Down);
    kvtest::PressKey(view, Qt::Key_Return);
    EXPECT_EQ(g_CurrentPage, info->page);
    EXPECT_EQ(tree->strNodeKey, tree->NodeKey(index));
    EXPECT_EQ(g_CurrentNodeIndex, index);
    EXPECT_EQ(tree->NodeImage(1), frmMain::kImageTicked) << "the page left was saved as a click saves it";
}

// At the first start's 800 by 600 and on a large screen: every page whole,
// none of its controls squeezed, and all of it reached by scrolling the
// frame's area with the tree in view.
TEST_F(PageSizes, EveryPageOpensAtItsDesignedSizeWithItsColumnsAndControlsWhole)
{
    g_SelcallEnabled = true;
    g_NetworkEmergencyEnabled = true;
    for (const QSize size : {QSize(), QSize(1600, 1000)}) {
    SCOPED_TRACE(size.width());
    frmMain* tree = start(size);
    ASSERT_NE(tree, nullptr);
    if (!size.isValid()) {
        ASSERT_LE(frame->width(), 800) << "not the first start's frame";
    }
    int pages = 0;
    // The pages the user must scroll the area sideways for, to see all of
    // their width ("window +px").
    QStringList wider;
    for (int i = 1; i <= tree->NodeCount(); ++i) {
        const PageInfo* info = PageByKey(tree->NodeKey(i));
        if (!info || !IsPageRegistered(info->page))
            continue;
        const std::string window = info->window;
        SCOPED_TRACE(window);
        CloseCurrentForm();
        ASSERT_TRUE(g_FormValid) << "the page before did not close";
        tree->SelectNode(i);
        tree->TreeView1_NodeClick(i);
        // A list box fitting its entries takes its new size a moment after
        // they come (Qt's own 20 ms).
        plat::DelayWithEvents(60);
        auto* page = dynamic_cast<app::PageForm*>(ExistingPageWindow(info->page));
        ASSERT_NE(page, nullptr);
        ++pages;
        kvtest::ExpectOpenedWhole(page);
        if (const int past = kvtest::WidthPastArea(page); past > 0)
            wider << QString::fromStdString(window) + QStringLiteral(" +%1px").arg(past);
        kvtest::ExpectReachableInArea(page, tree->TreeView1);
        // Left unchanged, it closes without a word.
        sink().Reset();
        CloseCurrentForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(shownTexts(), QStringList{});
        if (!g_FormValid)
            RevertAndCloseCurrentForm();
    }
    EXPECT_GT(pages, 20);
    EXPECT_EQ(wider, QStringList{}) << "pages wider than the frame's area";
    closeFrame();
    }
}


} // namespace

namespace {

// A page whose save rebuilds the tree: the highlight stays on the open page
// (a save of the emergency page, through the Edit menu's validate), and
// follows the page that a click opens.
TEST_F(PageSizes, AfterATreeRebuildTheHighlightFollowsTheOpenPage)
{
    g_SelcallEnabled = true;
    frmMain* tree = start();
    ASSERT_NE(tree, nullptr);
    // The first network added brings the emergency node.
    for (const char* key : {"NetworkIdent", "NetworkEmergency"}) {
        SCOPED_TRACE(key);
        const int node = tree->NodeIndexOfKey(QString::fromLatin1(key));
        ASSERT_GT(node, 0);
        tree->SelectNode(node);
        tree->TreeView1_NodeClick(node);
        ASSERT_EQ(PageByKey(QString::fromLatin1(key))->page, g_CurrentPage);
        if (auto* add = ExistingPageWindow(g_CurrentPage)->findChild<QAbstractButton*>(QStringLiteral("cmdAdd"));
            add && QString::fromLatin1(key) == QLatin1String("NetworkIdent"))
            add->click();
        ValidateCurrentForm();
        ASSERT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
        EXPECT_EQ(tree->NodeKey(tree->SelectedNodeIndex()), key);
    }
    const int channels = tree->NodeIndexOfKey(QStringLiteral("Channels"));
    tree->SelectNode(channels);
    tree->TreeView1_NodeClick(channels);
    ASSERT_EQ(g_CurrentPage, 7) << shownTexts().join('|').toStdString();
    EXPECT_EQ(tree->NodeKey(tree->SelectedNodeIndex()), "Channels");
}

} // namespace

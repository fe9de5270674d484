// The pages in the frame as a user meets them on a 1600 by 1000 screen, on
// the shipped default data: the tree worked by the keyboard, every page at
// its designed size with its columns and controls whole.
#include "test_frame_support.h"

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

class PageSizes : public mavektest::FrameTest {
protected:
    // The frame with the shipped default data (File New), the
    // specification page open: on a 1600 by 1000 screen, or (an empty
    // size) at the first start's default size.
    frmMain* start(QSize size = QSize(1600, 1000))
    {
        frmMain* tree = startFrame();
        if (!tree)
            return nullptr;
        if (size.isValid())
            frame->setGeometry(0, 0, size.width(), size.height());
        runOpenDefaultForm();
        if (auto* fileNew = frame->findChild<QAction*>(QStringLiteral("mnuNew")))
            fileNew->trigger();
        runOpenDefaultForm();
        sink().Reset();
        return tree;
    }
    static QWidget* outer(QWidget* page)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(page->parentWidget());
        return sub ? static_cast<QWidget*>(sub) : page;
    }
};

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
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CloseDB();
    ResetProgramEnd();
    g_ShuttingDown = false;
    kvtest::ClearSettings();
    }
}

TEST_F(PageSizes, TheChannelsPageOfTheDefaultDataShowsAllItsColumnsAndKeepsTheUsersSize)
{
    frmMain* tree = start();
    ASSERT_NE(tree, nullptr);
    const int node = tree->NodeIndexOfKey(QStringLiteral("Channels"));
    ASSERT_GT(node, 0);
    tree->SelectNode(node);
    tree->TreeView1_NodeClick(node);
    plat::DelayWithEvents(20);
    ASSERT_EQ(g_CurrentPage, 7);
    auto* page = dynamic_cast<app::PageForm*>(ExistingPageWindow(7));
    ASSERT_NE(page, nullptr);
    auto* grid = page->findChild<app::KitGrid*>(QStringLiteral("grdChannelGrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->columnCount(), 11);
    EXPECT_LE(grid->columnViewportPosition(10) + grid->columnWidth(10), grid->viewport()->width());
    EXPECT_GE(page->width(), page->DesignedSize().width());

    // The size the user gives it comes back the next time it opens.
    QWidget* w = outer(page);
    w->resize(w->width() - 120, w->height() + 40);
    const QSize given = page->size();
    CloseCurrentForm();
    ASSERT_EQ(g_CurrentPage, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tree->TreeView1_NodeClick(node);
    plat::DelayWithEvents(20);
    page = dynamic_cast<app::PageForm*>(ExistingPageWindow(7));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->height(), given.height());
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

namespace {

// The channels page moves 100 twips left when its size does not fit beside
// the tree; where it fits, it stands where every page stands.
TEST_F(PageSizes, TheChannelsPageMovesLeftWhenItDoesNotFitBesideTheTree)
{
    frmMain* tree = start();
    ASSERT_NE(tree, nullptr);
    const auto xOf = [&](const char* key) {
        const int node = tree->NodeIndexOfKey(QString::fromLatin1(key));
        tree->SelectNode(node);
        tree->TreeView1_NodeClick(node);
        plat::DelayWithEvents(20);
        QWidget* page = ExistingPageWindow(g_CurrentPage);
        return page ? outer(page)->x() : -1;
    };
    const int step = plat::TwipsToPixels(100, plat::ScreenLogicalDpi());
    const struct {
        int frameWidth;
        int moved;
    } cases[] = {{1600, 0}, {900, step}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameWidth);
        frame->resize(c.frameWidth, 1000);
        QApplication::processEvents();
        const int placed = xOf("Birdie");
        ASSERT_GE(placed, 0);
        const int channels = xOf("Channels");
        EXPECT_EQ(channels, placed - c.moved);
        CloseCurrentForm();
        ASSERT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
    }
}

} // namespace

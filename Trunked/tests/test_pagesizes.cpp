// The trunked pages in the frame as a user meets them at the first start's
// 800 by 600 and on a 1600 by 1000 screen, on the shipped data: every page
// of the fullest tree at its designed size with its columns and controls
// whole, all of it reached by scrolling the frame's area, and left
// unchanged without a word.
#include "PageHarness.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/GridKit.h"
#include "platform/Dao.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

using namespace ralun;

namespace {

class PageSizes : public raluntest::PageHarness, public ::testing::WithParamInterface<QSize> {
protected:
    // The page of the tree's node opened in the frame, as a click opens it.
    static app::PageForm* openNode(frmMain& tree, const char* key)
    {
        const int node = tree.NodeIndexOfKey(QString::fromLatin1(key));
        const app::PageInfo* info = app::PageByKey(QString::fromLatin1(key));
        if (node <= 0 || !info)
            return nullptr;
        g_CurrentNodeIndex = static_cast<int16_t>(node);
        app::PageForm* page = app::PageWindow(info->page);
        if (!page)
            return nullptr;
        app::AppShowForm(page, 0, nullptr);
        plat::DelayWithEvents(60);
        return page;
    }
    void SetUp() override
    {
        PageHarness::SetUp();
        // The pages stand in the frame, as in the program.
        app::PageProgram p = app::ProgramPages().Program();
        p.placeInFrame = saved.placeInFrame;
        app::ProgramPages().SetProgram(std::move(p));
    }
};

TEST_P(PageSizes, EveryPageOpensAtItsDesignedSizeWithItsColumnsAndControlsWhole)
{
    g_AccessLevel = 3;
    g_FactoryMode = true;
    const QSize size = GetParam();
    frmMDI frame;
    frame.setGeometry(0, 0, size.width(), size.height());
    frame.show();
    frmMain tree;
    tree.DisplayTreeView();
    int pages = 0;
    for (int i = 1; i <= tree.NodeCount(); ++i) {
        const app::PageInfo* info = app::PageByKey(tree.NodeKey(i));
        if (!info || !app::IsPageRegistered(info->page))
            continue;
        SCOPED_TRACE(info->window);
        g_CurrentNodeIndex = static_cast<int16_t>(i);
        app::PageForm* page = app::PageWindow(info->page);
        ASSERT_NE(page, nullptr);
        app::AppShowForm(page, 0, nullptr);
        // A list box fitting its entries takes its new size a moment after
        // they come (Qt's own 20 ms).
        plat::DelayWithEvents(60);
        ASSERT_TRUE(page->IsLoaded());
        ASSERT_NE(qobject_cast<QMdiSubWindow*>(page->parentWidget()), nullptr);
        ++pages;
        kvtest::ExpectOpenedWhole(page);
        kvtest::ExpectReachableInArea(page, tree.isVisible() ? tree.TreeView1 : nullptr);
        sink().Reset();
        app::CloseCurrentForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(shownTexts(), QStringList{});
        if (!g_FormValid)
            app::RevertAndCloseCurrentForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_FormValid = true;
    }
    EXPECT_EQ(pages, 24);
    g_PageTicks = {};
}

// General Options' tone volume grid shows ten of its tones at a time, its
// buttons below it, whole and clear of it.
TEST_P(PageSizes, TheToneVolumeGridShowsTenTonesAboveItsButtons)
{
    frmMDI frame;
    frame.setGeometry(0, 0, GetParam().width(), GetParam().height());
    frame.show();
    frmMain tree;
    tree.DisplayTreeView();
    app::PageForm* page = openNode(tree, "GenOptions");
    ASSERT_NE(page, nullptr);
    auto* grid = page->findChild<app::KitGrid*>(QStringLiteral("grdToneVolumesGrid"));
    ASSERT_TRUE(grid && grid->isVisible() && grid->model());
    ASSERT_GT(grid->model()->rowCount(), 10);
    EXPECT_GE(grid->viewport()->height(), 10 * grid->rowHeight(0));
    const QRect gridAt(grid->mapTo(page, QPoint()), grid->size());
    for (const char* name : {"cmdFactDef", "cmdRadioSettings"}) {
        auto* button = page->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        const QRect at(button->mapTo(page, QPoint()), button->size());
        EXPECT_GT(at.top(), gridAt.bottom()) << name << " over the grid";
        EXPECT_GE(button->width(), button->minimumSizeHint().width()) << name;
    }
    kvtest::ExpectReachableInArea(page, nullptr);
    app::RevertAndCloseCurrentForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_PageTicks = {};
}

// The radio menu's tree box shows the whole menu as the page opens, every
// menu open, with no part of it scrolled out of the box, and the box takes
// the page's room: the model with the longest menu of the shipped table.
TEST_P(PageSizes, TheRadioMenuTreeShowsTheWholeMenu)
{
    int most = 0;
    for (const long id : app::AppCurrentContext().modelOrder) {
        auto rows = g_DB->OpenRecordset(
            QStringLiteral("SELECT count(*) FROM RadioMenuTreeCurrent WHERE instr([ModelList], ?) > 0"),
            plat::dao::Snapshot, {app::AppGetRadioModel(id)});
        if (const int n = rows->Field(0).toInt(); n > most) {
            most = n;
            g_RadioModel = static_cast<int32_t>(id);
        }
    }
    ASSERT_GE(most, 10);
    frmMDI frame;
    frame.setGeometry(0, 0, GetParam().width(), GetParam().height());
    frame.show();
    frmMain tree;
    tree.DisplayTreeView();
    app::PageForm* page = openNode(tree, "RadioMenu");
    ASSERT_NE(page, nullptr);
    auto* view = page->findChild<QTreeView*>(QStringLiteral("treeRadioMenu"));
    ASSERT_TRUE(view && view->isVisible() && view->model());
    ASSERT_GT(view->model()->rowCount(), 3);
    int entries = 0;
    for (QModelIndex at = view->model()->index(0, 0); at.isValid(); at = view->indexBelow(at))
        ++entries;
    EXPECT_GE(view->viewport()->height(), entries * view->sizeHintForRow(0)) << entries << " entries";
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
    // The page's room goes to the menu's box, not to blank round the line
    // above it.
    auto* line = page->findChild<QLabel*>(QStringLiteral("lblNetworkName"));
    ASSERT_NE(line, nullptr);
    EXPECT_LE(line->height(), line->sizeHint().height() + 4);
    kvtest::ExpectReachableInArea(page, nullptr);
    app::RevertAndCloseCurrentForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_PageTicks = {};
}

// The first start's 800 by 600 and a large screen.
INSTANTIATE_TEST_SUITE_P(Frames, PageSizes, ::testing::Values(QSize(800, 600), QSize(1600, 1000)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return "At" + std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace

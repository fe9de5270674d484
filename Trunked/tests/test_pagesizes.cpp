// The trunked pages in the frame as a user meets them at the first start's
// 800 by 600 and on a 1600 by 1000 screen, on the shipped data: every page
// of the fullest tree at its designed size with its columns and controls
// whole, all of it reached by scrolling the frame's area, and left
// unchanged without a word.
#include "test_pagesizes_support.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/GridKit.h"
#include "common/ShellParts.h"
#include "platform/Dao.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

using namespace ralun;

namespace {

using raluntest::PageSizes;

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
    // The pages the user must scroll the area sideways for, to see all of
    // their width ("window +px").
    QStringList wider;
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
        if (const int past = kvtest::WidthPastArea(page); past > 0)
            wider << QString::fromLatin1(info->window) + QStringLiteral(" +%1px").arg(past);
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
    EXPECT_EQ(wider, QStringList{}) << "pages wider than the frame's area";
    g_PageTicks = {};
}

// A page opened after the user scrolled down a tall one stands at the top
// of the frame's area, as it does in an area never scrolled, with no blank
// band above it.
TEST_P(PageSizes, APageOpenedAfterAScrolledOneStandsAtTheTopOfTheArea)
{
    frmMDI frame;
    frame.setGeometry(0, 0, GetParam().width(), GetParam().height());
    frame.show();
    frmMain tree;
    tree.DisplayTreeView();
    // A page stands below the top of the area by its placement.
    const int top = plat::TwipsToPixels(app::PagePlacement{}.top, plat::ScreenLogicalDpi());
    app::PageForm* tall = openNode(tree, "GenOptions");
    ASSERT_NE(tall, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(tall->parentWidget());
    ASSERT_TRUE(sub && sub->mdiArea());
    QMdiArea* area = sub->mdiArea();
    // The user drags the area's bar to its end.
    area->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QApplication::processEvents();
    app::CloseCurrentForm();
    ASSERT_TRUE(g_FormValid);
    for (const char* key : {"TrunkChannels", "FltPara", "Spec"}) {
        SCOPED_TRACE(key);
        app::PageForm* page = openNode(tree, key);
        ASSERT_NE(page, nullptr);
        auto* at = qobject_cast<QMdiSubWindow*>(page->parentWidget());
        ASSERT_NE(at, nullptr);
        area->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        QApplication::processEvents();
        EXPECT_EQ(at->y(), top) << "a blank band above the page";
        app::CloseCurrentForm();
        ASSERT_TRUE(g_FormValid);
    }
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

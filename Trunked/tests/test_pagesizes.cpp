// The trunked pages in the frame as a user meets them at the first start's
// 800 by 600 and on a 1600 by 1000 screen, on the shipped data: every page
// of the fullest tree at its designed size with its columns and controls
// whole, all of it reached by scrolling the frame's area, and left
// unchanged without a word.
#include "test_pagesizes_support.h"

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



// The first start's 800 by 600 and a large screen.
INSTANTIATE_TEST_SUITE_P(Frames, PageSizes, ::testing::Values(QSize(800, 600), QSize(1600, 1000)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return "At" + std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace

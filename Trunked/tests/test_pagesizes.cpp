// The trunked pages in the frame as a user meets them on a 1600 by 1000
// screen, on the shipped data: every page of the fullest tree at its
// designed size with its columns and controls whole, and left unchanged
// without a word.
#include "PageHarness.h"

#include "Globals.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

using namespace ralun;

namespace {

class PageSizes : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        // The pages stand in the frame, as in the program.
        app::PageProgram p = app::ProgramPages().Program();
        p.placeInFrame = saved.placeInFrame;
        app::ProgramPages().SetProgram(std::move(p));
    }
};

TEST_F(PageSizes, EveryPageOpensAtItsDesignedSizeWithItsColumnsAndControlsWhole)
{
    g_AccessLevel = 3;
    g_FactoryMode = true;
    frmMDI frame;
    frame.setGeometry(0, 0, 1600, 1000);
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
        plat::DelayWithEvents(20);
        ASSERT_TRUE(page->IsLoaded());
        ASSERT_NE(qobject_cast<QMdiSubWindow*>(page->parentWidget()), nullptr);
        ++pages;
        kvtest::ExpectOpenedWhole(page);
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

} // namespace

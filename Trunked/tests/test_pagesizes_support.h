#pragma once
// The trunked pages in the frame at the first start's 800 by 600 and on a
// 1600 by 1000 screen (test_pagesizes.cpp, which runs its cases at both,
// and the page tests of a page's layout in the frame): a page opened from
// its tree node as a click opens it, standing in the frame.
#include "PageHarness.h"

#include "Globals.h"
#include "common/Application.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

#include <QSize>

namespace raluntest {

class PageSizes : public PageHarness, public ::testing::WithParamInterface<QSize> {
protected:
    // The page of the tree's node opened in the frame, as a click opens it.
    static app::PageForm* openNode(ralun::frmMain& tree, const char* key)
    {
        const int node = tree.NodeIndexOfKey(QString::fromLatin1(key));
        const app::PageInfo* info = app::PageByKey(QString::fromLatin1(key));
        if (node <= 0 || !info)
            return nullptr;
        ralun::g_CurrentNodeIndex = static_cast<int16_t>(node);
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

} // namespace raluntest

// A walk over the trunked page tree at its fullest (factory mode, the
// highest access level): every node opens a page whose window and number
// are its descriptor's.
#include "RalunTestSupport.h"

#include "Globals.h"
#include "common/ConfigPage.h"
#include "common/PageDispatch.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"

using namespace ralun;

namespace {

using PageWalk = raluntest::TreeStateTest;

TEST_F(PageWalk, EveryNodeOpensItsDescribedPage)
{
    g_AccessLevel = 3;
    g_FactoryMode = true;
    g_RadioModel = 19;
    frmMain tree;
    tree.DisplayTreeView();
    int pages = 0;
    for (int i = 1; i <= tree.NodeCount(); ++i) {
        const app::PageInfo* info = app::PageByKey(tree.NodeKey(i));
        if (!info)
            continue;
        ++pages;
        const QString window = QString::fromLatin1(info->window);
        SCOPED_TRACE(window.toStdString());
        ASSERT_TRUE(app::IsPageRegistered(info->page)) << "a node without its page";
        app::PageForm* page = app::PageWindow(info->page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), window);
        EXPECT_EQ(page->PageNumber(), info->page);
        if (auto* config = dynamic_cast<app::ConfigPage*>(page)) {
            EXPECT_EQ(&config->Descriptor(), info);
        }
        delete page;
    }
    EXPECT_EQ(pages, 24);
}

} // namespace

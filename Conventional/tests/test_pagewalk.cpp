// A walk over the page tree: every node opens a registered page whose
// window, number, caption and contract are its descriptor's.
#include "test_frame_support.h"

#include "pages/ConfigPage.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "validation/Dependencies.h"

#include <QAction>
#include <QTabWidget>

using namespace mavek;

namespace {

class PageWalk : public mavektest::FrameTest {};

TEST_F(PageWalk, EveryNodeOpensItsDescribedPage)
{
    g_RadioModel = 16;
    g_SelcallEnabled = true;
    g_NetworkEmergencyEnabled = true;
    frmMain* tree = startFrame();
    ASSERT_NE(tree, nullptr);
    runOpenDefaultForm();
    QStringList opened;
    for (int i = 1; i <= tree->NodeCount(); ++i) {
        const PageInfo* info = PageByKey(tree->NodeKey(i));
        if (!info)
            continue;
        const QString window = QString::fromLatin1(info->window);
        SCOPED_TRACE(window.toStdString());
        EXPECT_EQ(tree->NodeText(i), NLSFmt(QString::fromLatin1(info->caption)));
        ASSERT_TRUE(IsPageRegistered(info->page)) << "a node without its page";
        CloseCurrentForm();
        ASSERT_TRUE(g_FormValid) << "the page before " << window.toStdString() << " did not close";
        tree->SelectNode(i);
        tree->TreeView1_NodeClick(i);
        EXPECT_EQ(g_CurrentPage, info->page);
        auto* page = dynamic_cast<ConfigPage*>(ExistingPageWindow(info->page));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), window);
        EXPECT_EQ(&page->Descriptor(), info);
        EXPECT_EQ(page->PageNumber(), info->page);
        opened << window;
    }
    EXPECT_TRUE(opened.contains("frmTransmitterSetup"));
}

// Every place the cross-page rules take the user to is on its page, opened
// on the shipped data: the page declares a tab strip that has the tab, or
// the control of its rows.
TEST_F(PageWalk, EveryPlaceTheCrossPageRulesNameIsOnItsPage)
{
    g_RadioModel = 16;
    g_SelcallEnabled = true;
    g_NetworkEmergencyEnabled = true;
    ASSERT_NE(startFrame(), nullptr);
    runOpenDefaultForm();
    ASSERT_FALSE(RulePlaces().empty());
    for (const RulePlace& at : RulePlaces()) {
        SCOPED_TRACE(at.page);
        CloseCurrentForm();
        ASSERT_TRUE(g_FormValid);
        ASSERT_NE(PageByNumber(at.page), nullptr) << "no page of the table";
        PageForm* page = PageWindow(at.page);
        ASSERT_NE(page, nullptr) << "no window";
        page->Load();
        ASSERT_EQ(g_CurrentPage, at.page);
        if (at.tab >= 0) {
            ASSERT_NE(page->TabStrip(), nullptr) << "no tab strip";
            EXPECT_LT(at.tab, page->TabStrip()->count());
        }
        if (at.rows) {
            EXPECT_NE(page->RowsControl(), nullptr) << "no control of its rows";
        }
    }
    CloseCurrentForm();
}

// The shipped default data of every model (File New), every page the tree
// shows opened in turn and left unchanged: no box, and each page lets go.
TEST_F(PageWalk, EveryPageLeavesTheDefaultDataOfEveryModel)
{
    g_SelcallEnabled = true;
    g_NetworkEmergencyEnabled = true;
    frmMain* tree = startFrame();
    ASSERT_NE(tree, nullptr);
    for (const int model : {14, 15, 16}) {
        SCOPED_TRACE(model);
        runOpenDefaultForm();
        CloseCurrentForm();
        ASSERT_TRUE(g_FormValid);
        g_RadioModel = static_cast<int16_t>(model);
        if (auto* fileNew = frame->findChild<QAction*>(QStringLiteral("mnuNew")))
            fileNew->trigger();
        runOpenDefaultForm();
        g_RadioModel = static_cast<int16_t>(model);
        tree->UpdateTreeview();
        int pages = 0;
        for (int i = 1; i <= tree->NodeCount(); ++i) {
            const PageInfo* info = PageByKey(tree->NodeKey(i));
            if (!info || !IsPageRegistered(info->page))
                continue;
            SCOPED_TRACE(info->window);
            sink().Reset();
            CloseCurrentForm();
            ASSERT_TRUE(g_FormValid) << "the page before did not close";
            tree->SelectNode(i);
            tree->TreeView1_NodeClick(i);
            ASSERT_EQ(g_CurrentPage, info->page);
            ++pages;
            sink().Reset();
            CloseCurrentForm();
            EXPECT_TRUE(g_FormValid);
            EXPECT_EQ(shownTexts(), QStringList{});
            if (!g_FormValid)
                RevertAndCloseCurrentForm();
        }
        EXPECT_GT(pages, 15);
    }
}

} // namespace

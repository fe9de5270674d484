// The page tree: its nodes by model and features, the ticks, and what clicks,
// keys, collapses and the two timers of the page tree window do.
#include "test_frame_support.h"

#include "func/BusyState.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>
#include <QTreeWidget>

using namespace mavek;
using mavektest::FakePage;
using mavektest::FakePages;

namespace {

const QStringList kAllKeys = {
    "Spec",     "SubSig",    "RecMon",        "TxSetup",     "PowerSave",     "DTMF",         "Alpha",
    "Sel",      "Ident",     "Features",      "RxDecode",    "Control",       "SelcallEmergency", "UserTones", "MDC1200",
    "MDC1200Setup", "MDC1200Decode", "GStar", "TwoTone",     "Net",           "NetworkIdent", "NetworkEmergency",
    "Chan",     "Channels",  "ChannelSelection", "Birdie",   "Scan",          "ChannelSig",   "Menu",
    "Key",      "Data",      "User",          "GenOptions"};

class PageTree : public mavektest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        tree = startFrame();
    }
    QStringList keys() const
    {
        QStringList out;
        for (int i = 1; i <= tree->NodeCount(); ++i)
            out << tree->NodeKey(i);
        return out;
    }
    // A click as the user makes it: the node is selected, then clicked.
    void click(const QString& key)
    {
        const int i = tree->NodeIndexOfKey(key);
        ASSERT_GT(i, 0) << key.toStdString();
        tree->SelectNode(i);
        tree->TreeView1_NodeClick(i);
    }
    void press(Qt::Key key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->TreeView1, &e);
    }
    frmMain* tree = nullptr;
};

TEST_F(PageTree, NodesFollowTheModelAndTheFeatures)
{
    const struct {
        int model;
        bool selcall;
        bool emergency;
        QStringList missing;
    } cases[] = {
        {16, true, true, {}},
        {15, true, false, {"NetworkEmergency"}},
        {14, false, false,
         {"Features", "RxDecode", "Control", "SelcallEmergency", "UserTones", "MDC1200Decode", "NetworkEmergency", "ChannelSig", "Menu"}},
        {17, false, true, {"Features", "RxDecode", "Control", "SelcallEmergency", "UserTones", "MDC1200Decode", "ChannelSig", "Menu"}},
    };
    for (const auto& c : cases) {
        g_RadioModel = c.model;
        g_SelcallEnabled = c.selcall;
        g_NetworkEmergencyEnabled = c.emergency;
        tree->UpdateTreeview();
        QStringList expected = kAllKeys;
        for (const QString& k : c.missing)
            expected.removeAll(k);
        EXPECT_EQ(keys(), expected) << c.model;
        EXPECT_EQ(tree->NodeKey(1), "Spec");
    }
    // Captions, parents and the look of pages and groups.
    g_RadioModel = 16;
    g_SelcallEnabled = true;
    g_NetworkEmergencyEnabled = true;
    tree->UpdateTreeview();
    const struct {
        const char* key;
        const char* caption;
        const char* parent;
    } nodes[] = {{"Spec", "Specifications", ""},        {"Sel", "Selcall and Status", ""},
                 {"Ident", "Identity & Setup", "Sel"},  {"MDC1200Setup", "Identity & Setup", "MDC1200"},
                 {"MDC1200Decode", "Rx Decode Setup", "MDC1200"}, {"NetworkEmergency", "Emergency", "Net"},
                 {"ChannelSig", "Channel Signalling", "Chan"},    {"GenOptions", "General Options", ""}};
    for (const auto& n : nodes) {
        const int i = tree->NodeIndexOfKey(n.key);
        EXPECT_EQ(tree->NodeText(i), n.caption) << n.key;
        EXPECT_EQ(tree->NodeParentKey(i), n.parent) << n.key;
    }
    for (int i = 1; i <= tree->NodeCount(); ++i) {
        const bool group = QStringList{"Sel", "MDC1200", "Net", "Chan"}.contains(tree->NodeKey(i));
        EXPECT_EQ(tree->NodeImage(i), group ? frmMain::kImageGroup : frmMain::kImagePage) << i;
        EXPECT_EQ(tree->NodeBold(i), group) << i;
        if (group) {
            EXPECT_TRUE(tree->NodeExpanded(i)) << i;
        }
    }
    EXPECT_EQ(tree->SelectedNodeIndex(), 0); // the rebuild selects nothing
}

TEST_F(PageTree, TicksAreClearedByEveryRebuildAndByRemoveTicks)
{
    for (int i = 1; i <= tree->NodeCount(); ++i)
        if (!tree->NodeIsGroup(i))
            tree->SetNodeImage(i, frmMain::kImageTicked);
    tree->RemoveTreeViewTicks();
    for (int i = 1; i <= tree->NodeCount(); ++i)
        EXPECT_EQ(tree->NodeImage(i), tree->NodeIsGroup(i) ? frmMain::kImageGroup : frmMain::kImagePage) << i;
    tree->SetNodeImage(3, frmMain::kImageTicked);
    tree->UpdateTreeview();
    EXPECT_EQ(tree->NodeImage(3), frmMain::kImagePage);
}

TEST_F(PageTree, ClickingANodeClosesTheOpenPageThenOpensThePage)
{
    FakePages pages{2, 6, 17};
    click("Spec");
    FakePage* spec = FakePages::Page(2);
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_EQ(spec->nodeAtLoad, 1);
    EXPECT_TRUE(spec->isVisibleTo(frame.get()));

    // The open page saves (its node ticks) and closes; the clicked one opens.
    click("SubSig");
    EXPECT_EQ(spec->saves, 1);
    EXPECT_EQ(tree->NodeImage(1), frmMain::kImageTicked);
    EXPECT_EQ(g_CurrentPage, 6);
    ASSERT_NE(FakePages::Page(6), nullptr);
    EXPECT_EQ(FakePages::Page(6)->nodeAtLoad, tree->NodeIndexOfKey("SubSig"));

    // A group opens its first page and selects it.
    click("Sel");
    EXPECT_EQ(g_CurrentPage, 17);
    EXPECT_EQ(tree->SelectedNodeIndex(), tree->NodeIndexOfKey("Ident"));
    EXPECT_EQ(tree->strNodeKey, "Ident");
    EXPECT_EQ(g_CurrentNodeIndex, tree->NodeIndexOfKey("Ident"));
    EXPECT_TRUE(tree->TreeView1->isEnabled());
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(PageTree, AnInvalidPageStaysOpenAndNothingElseOpens)
{
    FakePages pages{2, 6};
    click("Spec");
    FakePage* spec = FakePages::Page(2);
    ASSERT_NE(spec, nullptr);
    spec->invalid = true;
    click("SubSig");
    EXPECT_EQ(shownTexts(), QStringList{"The field is invalid."});
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_EQ(FakePages::Page(6), nullptr);
    EXPECT_FALSE(g_FormValid);
    // The click is remembered: key and index are the clicked node's.
    EXPECT_EQ(tree->strNodeKey, "SubSig");
    EXPECT_EQ(g_CurrentNodeIndex, tree->NodeIndexOfKey("SubSig"));
    EXPECT_TRUE(tree->TreeView1->isEnabled());

    // Enter on the highlighted node is a click on it: the open page is asked
    // to close again, and holds.
    sink().Reset();
    press(Qt::Key_Return);
    EXPECT_EQ(shownTexts(), QStringList{"The field is invalid."});
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_EQ(FakePages::Page(6), nullptr);
    // The double-click opens the last clicked node's page without closing
    // the open one.
    tree->TreeView1_DblClick();
    EXPECT_EQ(g_CurrentPage, 6);
    EXPECT_TRUE(spec->IsLoaded());
    EXPECT_EQ(spec->saves, 0);
}

TEST_F(PageTree, APageThatFailsToLoadIsReportedAndLeavesTheOpenPage)
{
    FakePages pages{2, 6};
    RegisterPage(6, [] {
        auto* page = new FakePage(6);
        page->loadFails = true;
        return page;
    });
    click("Spec");
    FakePage* spec = FakePages::Page(2);
    ASSERT_NE(spec, nullptr);
    const auto failingPageShown = [this] {
        const FakePage* page = FakePages::Page(6);
        return page && (page->IsLoaded() || page->isVisibleTo(frame.get()));
    };

    // The double-click opens the page of the last node without closing the
    // open one.
    tree->strNodeKey = "SubSig";
    Q_EMIT tree->TreeView1->itemDoubleClicked(tree->TreeView1->currentItem(), 0);
    EXPECT_EQ(shownTexts(), QStringList{"Error: 3021 No current record. [TreeView1_DblClick]"});
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_TRUE(spec->IsLoaded());
    EXPECT_FALSE(failingPageShown());
    EXPECT_FALSE(tree->blnLoadingPage);

    // A page shown without its load step loads in its show event.
    sink().Reset();
    EXPECT_NO_THROW(PageWindow(6)->show());
    EXPECT_EQ(shownTexts(), QStringList{"Error: 3021 No current record. [Form_Load]"});
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_FALSE(failingPageShown());

    // A click closes the open page first: then no page is open.
    sink().Reset();
    const int node = tree->NodeIndexOfKey("SubSig");
    tree->SelectNode(node);
    Q_EMIT tree->TreeView1->itemClicked(tree->TreeView1->currentItem(), 0);
    EXPECT_EQ(shownTexts(), QStringList{"Error: 3021 No current record. [TreeView1_NodeClick]"});
    EXPECT_EQ(tree->NodeImage(1), frmMain::kImageTicked); // the open page saved and closed
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_FALSE(failingPageShown());
    EXPECT_TRUE(tree->TreeView1->isEnabled());
}

TEST_F(PageTree, KeysDoubleClickAndCollapse)
{
    FakePages pages{6};
    tree->strNodeKey = "SubSig";
    press(Qt::Key_A); // passes through, opens nothing
    EXPECT_EQ(FakePages::Page(6), nullptr);
    press(Qt::Key_Space);
    EXPECT_EQ(g_CurrentPage, 6);
    FakePages::Page(6)->Unload();
    tree->TreeView1_DblClick();
    EXPECT_EQ(g_CurrentPage, 6);
    EXPECT_TRUE(tree->TreeView1->isEnabled());

    // A group cannot be collapsed; the collapse selects its first page and
    // opens nothing.
    const int chan = tree->NodeIndexOfKey("Chan");
    tree->SelectNode(chan);
    tree->TreeView1->collapseItem(tree->TreeView1->currentItem());
    EXPECT_TRUE(tree->NodeExpanded(chan));
    EXPECT_EQ(tree->strNodeKey, "Channels");
    EXPECT_EQ(tree->SelectedNodeIndex(), tree->NodeIndexOfKey("Channels"));
    EXPECT_EQ(g_CurrentPage, 6);
}

TEST_F(PageTree, APageTheProgramLacksOpensNothing)
{
    const PageInfo* channels = PageByKey(QStringLiteral("Channels"));
    ASSERT_NE(channels, nullptr);
    app::WithholdPage(channels->page);
    const auto giveBack = qScopeGuard([channels] { app::UnregisterPage(channels->page); });
    ASSERT_FALSE(app::IsPageRegistered(channels->page));
    click("Channels");
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(app::ExistingPageWindow(channels->page), nullptr);
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_FALSE(tree->blnLoadingPage);
    EXPECT_EQ(frame->StatusPanel(1)->text(), "Status Bar : ");
}

TEST_F(PageTree, TheOneShotTimerOpensTheSpecificationPageAndEndsTheBusyState)
{
    FakePages pages{2};
    DisableMenuTreeViewToolBar();
    tree->timOpenDefaultForm.start();
    runOpenDefaultForm();
    EXPECT_FALSE(tree->timOpenDefaultForm.isActive());
    ASSERT_NE(FakePages::Page(2), nullptr);
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_EQ(g_CurrentNodeIndex, 1);
    EXPECT_EQ(FakePages::Page(2)->nodeAtLoad, 1);
    EXPECT_TRUE(FakePages::Page(2)->isVisibleTo(frame.get()));
    EXPECT_TRUE(tree->TreeView1->isEnabled());
    EXPECT_TRUE(frame->mnuFile->menuAction()->isEnabled());
    EXPECT_TRUE(frame->tbrRadio->isEnabled());
    EXPECT_EQ(frame->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PageTree, UnloadDropsTheOpenPagesEditsSilently)
{
    FakePages pages{2};
    click("Spec");
    FakePages::Page(2)->invalid = true;
    FakePages::Page(2)->revertShouts = true;
    tree->Unload();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(LoadedMainForm(), nullptr);
}

} // namespace

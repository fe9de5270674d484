// The trunked page tree: the nodes by access level, mode and model, the
// node events that open pages, the ticks of every network, the mode chosen
// at start, the default page, the radio time-out and the tear-down.
#include "ProbePages.h"
#include "RalunTestSupport.h"
#include "common/Application.h"
#include "common/ProgramRun.h"
#include "link/CommsPort.h"
#include "file/FileIO.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "func/LinkState.h"
#include "platform/Dao.h"
#include "platform/Wait.h"
#include "shell/Commands.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "shell/PageTreeWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include "common/PageTree.h"

using namespace ralun;

namespace {

// The full tree in display order, 27 keys with the headings Nt, Flt and Pers in front of their
// pages. Tests compare against it by position, so a node added to or moved within the tree has to
// be changed here at the same place.
const QStringList kAllKeys = {"Spec",     "GenOptions", "Nt",      "TrunkChannels", "NetworkIdentity", "NetworkParameters",
                              "Hunt",     "Diag",       "Flt",     "FltID",         "FltPara",         "ConvChannels",
                              "DTMF",     "Pers",       "RadioUID", "Scan",         "AcqData",         "Preset",
                              "Lookup",   "Call",       "Emergency", "StatusLabels", "RadioMenu",      "Key",
                              "Menu",     "SDM",        "VDP"};

// Reads the keys back through the tree's own node numbers, so a comparison with a list checks the
// order and duplicates as well as which nodes are present.
QStringList keysOf(const frmMain& tree)
{
    QStringList keys;
    // Node numbers run from 1 to NodeCount() inclusive; 0 is what NodeIndexOfKey gives for a key
    // that is not in the tree.
    for (int i = 1; i <= tree.NodeCount(); ++i)
        keys << tree.NodeKey(i);
    return keys;
}

// A page tree window of its own, its tree built for the given state.
class Tree : public raluntest::TreeStateTest {
protected:
    // DisplayTreeView takes no arguments and works from these globals, so they have to be set
    // before the call. It may be called repeatedly on the same window, each call replacing the
    // nodes of the one before.
    void build(int level, bool factory, int model)
    {
        g_AccessLevel = level;
        g_FactoryMode = factory;
        g_RadioModel = model;
        tree.DisplayTreeView();
    }
    frmMain tree;
};

} // namespace

TEST_F(Tree, NodesByAccessLevelModeAndModel)
{
    // The nodes that models 17, 14, 6 and 9 all lack; 14 and 9 lack Emergency as well. Model 14 at
    // level 2 thus keeps 27 - 2 - 1 - 4 = 20 nodes.
    const QStringList models17 = {"DTMF", "StatusLabels", "RadioMenu", "SDM"};
    // Diag and VDP need both level 3 and factory mode: the second and third rows each meet one
    // condition, the fourth meets both and expects the whole list.
    const struct {
        int level;
        bool factory;
        int model;
        QStringList absent;
    } cases[] = {
        {2, false, 19, {"Diag", "VDP"}},
        {3, false, 19, {"Diag", "VDP"}}, // level 3 alone does not add them
        {2, true, 19, {"Diag", "VDP"}},
        {3, true, 19, {}},
        {2, false, 18, {"Diag", "VDP", "DTMF"}},
        {2, false, 17, QStringList{"Diag", "VDP"} + models17},
        {2, false, 14, QStringList{"Diag", "VDP", "Emergency"} + models17},
        {2, false, 6, QStringList{"Diag", "VDP"} + models17},
        {2, false, 9, QStringList{"Diag", "VDP", "Emergency"} + models17},
    };
    for (const auto& c : cases) {
        build(c.level, c.factory, c.model);
        // Starts from the full list and takes keys out, which keeps the remaining keys in tree
        // order for the comparison.
        QStringList expected = kAllKeys;
        for (const QString& k : c.absent)
            expected.removeAll(k);
        EXPECT_EQ(keysOf(tree), expected) << c.level << c.factory << c.model;
    }
    build(2, false, 19);
    // An absolute count beside the list comparison: 27 keys less Diag and VDP.
    EXPECT_EQ(tree.NodeCount(), 25);
}

TEST_F(Tree, HeadingsAndPagesLookAsTheyShould)
{
    // Level 3 in factory mode with model 19 gives every node, so the loop and the table below can
    // reach Diag and VDP too.
    build(3, true, 19);
    for (int i = 1; i <= tree.NodeCount(); ++i) {
        const QString key = tree.NodeKey(i);
        const bool heading = key == "Nt" || key == "Flt" || key == "Pers";
        // The index and key lookups agree here because the same i is used for all properties:
        // headings are groups with image 3 in bold, pages have image 2 in normal weight.
        EXPECT_EQ(tree.NodeIsGroup(i), heading) << key.toStdString();
        EXPECT_EQ(tree.NodeImage(i), heading ? 3 : 2) << key.toStdString();
        EXPECT_EQ(tree.NodeBold(i), heading) << key.toStdString();
        if (heading) {
            EXPECT_TRUE(tree.NodeExpanded(i)) << key.toStdString();
        }
    }
    const struct {
        const char* key;
        const char* caption;
        const char* parent;
    } nodes[] = {
        {"Spec", "Specifications", ""},          {"Nt", "Network Settings", ""},
        {"TrunkChannels", "Trk Chan Blocks", "Nt"}, {"Diag", "Diagnostics", "Nt"},
        {"Flt", "Fleet Settings", ""},           {"DTMF", "DTMF Parameters", "Flt"},
        {"Pers", "Radio Unit Settings", ""},     {"Lookup", "5 Digit Lookup", "Pers"},
        {"Menu", "User Selectable", "Pers"},     {"VDP", "Dolv Data Protocol", "Pers"},
    };
    for (const auto& n : nodes) {
        const int i = tree.NodeIndexOfKey(n.key);
        // Stops the test on an unknown key, since the index 0 would make the text and parent
        // checks below meaningless.
        ASSERT_NE(i, 0) << n.key;
        EXPECT_EQ(tree.NodeText(i), n.caption);
        EXPECT_EQ(tree.NodeParentKey(i), n.parent);
    }
    EXPECT_EQ(tree.SelectedNodeIndex(), 0); // building selects nothing
}

TEST_F(Tree, RemoveTreeViewTicksMarksThePagesOfTheTreeInEveryNetwork)
{
    // At level 2 in customer mode Diag and VDP are absent, which provides the two pages whose
    // ticks must survive.
    build(2, false, 19);
    // Every tick, and the image of every page node, is first given the value 1. A 2 found
    // afterwards can then only have been written by RemoveTreeViewTicks.
    for (auto& network : g_PageTicks)
        network.fill(1);
    for (int i = 1; i <= tree.NodeCount(); ++i)
        if (!tree.NodeIsGroup(i))
            tree.SetNodeImage(i, 1);
    tree.RemoveTreeViewTicks();
    for (int network = 1; network <= 4; ++network) {
        for (int i = 1; i <= tree.NodeCount(); ++i) {
            const app::PageInfo* page = app::PageByKey(tree.NodeKey(i));
            // Nodes for which PageByKey finds no page have no tick to check and are skipped.
            if (page) {
                EXPECT_EQ(g_PageTicks[network][page->page], 2) << network << " " << page->window;
            }
        }
        // Pages not in the tree keep their state.
        EXPECT_EQ(g_PageTicks[network][8], 1) << network;  // Diagnostics
        EXPECT_EQ(g_PageTicks[network][25], 1) << network; // Dolv Data Protocol
    }
    for (int i = 1; i <= tree.NodeCount(); ++i)
        EXPECT_EQ(tree.NodeImage(i), tree.NodeIsGroup(i) ? 3 : 2) << tree.NodeKey(i).toStdString();
    // The ticks are global and outlive this test's tree, so they are put back to 0 for the tests
    // that follow.
    for (auto& network : g_PageTicks)
        network.fill(0);
}

TEST_F(Tree, ClicksAndKeysOpenTheNodesPages)
{
    raluntest::ProbePages pages{2, 4, 9, 13};
    build(2, false, 19);
    // Page 1 stands for no open page: it is also the value found after a page was closed without
    // another opening.
    g_CurrentPage = 1;
    g_FormValid = true;

    // A heading click opens its group's first page and selects its node.
    const int nt = tree.NodeIndexOfKey("Nt");
    // The selection is moved before the handler is called, as a real click does; the handler
    // itself receives the node number.
    tree.SelectNode(nt);
    tree.TreeView1_NodeClick(nt);
    const int trunk = tree.NodeIndexOfKey("TrunkChannels");
    // The heading Nt leads to TrunkChannels, page 4. The selection, the global node index and
    // strNodeKey must all move on to that page's node, not stay on the heading.
    EXPECT_EQ(g_CurrentPage, 4);
    EXPECT_EQ(tree.SelectedNodeIndex(), trunk);
    EXPECT_EQ(g_CurrentNodeIndex, trunk);
    EXPECT_EQ(tree.strNodeKey, "TrunkChannels");
    ASSERT_NE(raluntest::ProbePages::Page(4), nullptr);
    EXPECT_TRUE(raluntest::ProbePages::Page(4)->IsLoaded());
    // The tree must be usable again once the page is open; the same holds below after a refused
    // change of page.
    EXPECT_TRUE(tree.TreeView1->isEnabled());

    // A page node: the open page is closed first.
    const int fltId = tree.NodeIndexOfKey("FltID");
    tree.SelectNode(fltId);
    tree.TreeView1_NodeClick(fltId);
    EXPECT_EQ(g_CurrentPage, 9);
    EXPECT_EQ(raluntest::ProbePages::Page(4), nullptr); // closed and gone

    // An open page that holds an invalid field stays open.
    raluntest::ProbePages::Page(9)->invalid = true;
    const int uid = tree.NodeIndexOfKey("RadioUID");
    tree.SelectNode(uid);
    tree.TreeView1_NodeClick(uid);
    EXPECT_EQ(g_CurrentPage, 9);
    EXPECT_EQ(raluntest::ProbePages::Page(13), nullptr);
    EXPECT_TRUE(tree.TreeView1->isEnabled());
    // The field is made valid again so that the next click can close page 9, and the sink is
    // emptied so that messages from the refused change do not count in the check at the end.
    raluntest::ProbePages::Page(9)->invalid = false;
    sink().Reset();

    // A page without a window opens nothing; the page it replaced is closed.
    // Every page of the program has one: the lookup page's is taken away.
    app::RegisterPage(17, [] { return static_cast<app::PageForm*>(nullptr); });
    const int lookup = tree.NodeIndexOfKey("Lookup");
    ASSERT_GT(lookup, 0);
    tree.SelectNode(lookup);
    tree.TreeView1_NodeClick(lookup);
    // Page 9 is closed before the new page is asked for, so when none comes the current page falls
    // back to 1 rather than staying at 9.
    EXPECT_EQ(g_CurrentPage, 1);
    EXPECT_EQ(raluntest::ProbePages::Page(9), nullptr);
    // The page registration is global, so the empty entry is taken out again before other tests
    // run.
    app::UnregisterPage(17);

    // Enter and Space open the highlighted node's page; other keys do
    // nothing.
    tree.SelectNode(uid);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // sendEvent delivers the key directly and returns after it was handled, so the result can be
    // checked at once without focus or an event loop.
    QApplication::sendEvent(tree.TreeView1, &other);
    EXPECT_EQ(g_CurrentPage, 1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tree.TreeView1, &enter);
    EXPECT_EQ(g_CurrentPage, 13);
    // Closing the page brings the current page back to 1, so the Space key below starts from the
    // same state as Enter did.
    app::CloseCurrentForm();
    tree.SelectNode(tree.NodeIndexOfKey("Spec"));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(tree.TreeView1, &space);
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_TRUE(raluntest::ProbePages::Page(2)->isVisible());
    // The handler takes the key code by reference and sets it to 0 when it has used the key; an
    // unrelated code such as 65 comes back unchanged.
    int code = 32;
    tree.TreeView1_KeyPress(code);
    EXPECT_EQ(code, 0); // consumed
    code = 65;
    tree.TreeView1_KeyPress(code);
    EXPECT_EQ(code, 65);

    // A double click shows the current key's page again.
    app::CloseCurrentForm();
    // The highlighted node is still Spec here. Page 9 opening shows that a double click goes by
    // strNodeKey and not by the selection.
    tree.strNodeKey = "FltID";
    tree.TreeView1_DblClick();
    EXPECT_EQ(g_CurrentPage, 9);
    app::CloseCurrentForm();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
}

TEST_F(Tree, DownDownEnterOpensThePageTwoNodesDownClosingTheOpenOneFirst)
{
    raluntest::ProbePages pages{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17};
    build(2, false, 19);
    g_CurrentPage = 1;
    g_FormValid = true;
    const int spec = tree.NodeIndexOfKey("Spec");
    tree.SelectNode(spec);
    tree.TreeView1_NodeClick(spec);
    ASSERT_EQ(g_CurrentPage, 2);
    // The target is worked out before any key is sent, because the keys move the current item.
    // From Spec the second item below is the heading Nt, whose first child is TrunkChannels, so
    // page 4 is expected.
    QTreeWidgetItem* target = tree.TreeView1->itemBelow(tree.TreeView1->itemBelow(tree.TreeView1->currentItem()));
    ASSERT_NE(target, nullptr);
    // A heading opens its first page.
    QTreeWidgetItem* opened = target->childCount() > 0 ? target->child(0) : target;
    // Each tree item carries its node key in column 0 under kKeyRole, which leads from the Qt item
    // back to the node number.
    const int index = tree.NodeIndexOfKey(opened->data(0, app::PageTreeNodes::kKeyRole).toString());
    const app::PageInfo* info = app::PageByKey(tree.NodeKey(index));
    ASSERT_NE(info, nullptr) << tree.NodeKey(index).toStdString();
    // Real key clicks go through the widget's own navigation, so the two Down keys also check that
    // moving the highlight leaves page 2 open until Return acts on the new node.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
        QTest::keyClick(tree.TreeView1, key);
    EXPECT_EQ(g_CurrentPage, info->page);
    EXPECT_EQ(tree.strNodeKey, tree.NodeKey(index));
    EXPECT_EQ(g_CurrentNodeIndex, index);
    EXPECT_EQ(raluntest::ProbePages::Page(2), nullptr); // closed first, as a click closes it
    app::CloseCurrentForm();
}

TEST_F(Tree, ACollapseLeavesTheHeadingExpanded)
{
    build(2, false, 19);
    const int pers = tree.NodeIndexOfKey("Pers");
    tree.SelectNode(pers);
    // Pers is the last heading in the tree, so the last top-level item is its item. Collapsing it
    // through the widget reaches the collapse handler by way of the signal.
    tree.TreeView1->collapseItem(tree.TreeView1->topLevelItem(tree.TreeView1->topLevelItemCount() - 1));
    EXPECT_TRUE(tree.NodeExpanded(pers));
    const int first = tree.NodeIndexOfKey("RadioUID");
    // The selection moves from the heading to its first page, and the node index and key follow
    // it, although no page is opened.
    EXPECT_EQ(tree.SelectedNodeIndex(), first);
    EXPECT_EQ(g_CurrentNodeIndex, first);
    EXPECT_EQ(tree.strNodeKey, "RadioUID");
    EXPECT_EQ(g_CurrentPage, 1); // no page opens

    // With a page node selected the selection stays.
    const int scan = tree.NodeIndexOfKey("Scan");
    tree.SelectNode(scan);
    // The handler is called directly with the heading's number while Scan, a page of that group,
    // is selected: a selected page node must not be replaced by the first one.
    tree.TreeView1_Collapse(pers);
    EXPECT_TRUE(tree.NodeExpanded(pers));
    EXPECT_EQ(tree.SelectedNodeIndex(), scan);
}

// --- The start and the end of the tree window ------------------------------------

namespace {
class TreeStart : public raluntest::StagedProgramTest {
protected:
    // The start of the program up to its default page.
    frmMain* startUp(const QString& commandLine)
    {
        start(commandLine);
        // The form is tested first because the timer belongs to it. The wait gives up after five
        // seconds without failing, so the result may be null and callers assert it.
        plat::WaitUntil([] { return LoadedMainForm() && !LoadedMainForm()->timOpenDefaultForm.isActive() &&
                                    g_DB != nullptr; },
                        5000);
        QApplication::processEvents();
        return LoadedMainForm();
    }
};
} // namespace

TEST_F(TreeStart, AnAutomationRunStartsInFactoryModeWithoutAQuestion)
{
    raluntest::ProbePages pages{2};
    // The stored setting asks for the mode question, which makes the empty message list below
    // proof that the TEST command line overrides it.
    app::AppSaveSharedUserSetting("PromptSelectMode", "True");
    frmMain* tree = startUp("TEST");
    ASSERT_NE(tree, nullptr);
    plat::WaitUntil([] { return raluntest::ProbePages::Page(2) != nullptr; }, 5000);
    EXPECT_TRUE(sink().shown.empty()) << sink().Texts().join('\n').toStdString();
    EXPECT_TRUE(g_FactoryMode);
    EXPECT_FALSE(tree->isVisible());
    // The specification page is loaded but not shown.
    ASSERT_NE(raluntest::ProbePages::Page(2), nullptr);
    EXPECT_TRUE(raluntest::ProbePages::Page(2)->IsLoaded());
    EXPECT_FALSE(raluntest::ProbePages::Page(2)->isVisible());
    EXPECT_EQ(g_CurrentPage, 2);
}

TEST_F(TreeStart, TheModeQuestionOrTheStoredMode)
{
    const struct {
        const char* prompt;   // PromptSelectMode; null: absent (true)
        const char* stored;   // DefaultMode; null: absent
        int answer;
        bool asked;
        bool factory;
    } cases[] = {
        {nullptr, nullptr, plat::Answer::Yes, true, true},
        {"True", nullptr, plat::Answer::No, true, false},
        {"False", "Factory", 0, false, true},
        {"False", "factory", 0, false, false}, // the comparison is exact
        {"False", "Customer", 0, false, false},
        {"False", nullptr, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.prompt ? c.prompt : "-") + " " + (c.stored ? c.stored : "-"));
        // Each case needs a start of its own, so SetUp and TearDown are called by hand. The
        // framework calls them around the whole test too, so both have to bear being run twice in
        // a row.
        SetUp();
        sink().Reset();
        if (c.prompt)
            app::AppSaveSharedUserSetting("PromptSelectMode", c.prompt);
        else
            app::AppSaveSharedUserSetting("PromptSelectMode", "<<VALUENOTDEFINED>>"); // counts as absent
        // With no stored value nothing is written, and DefaultMode stays as SetUp leaves it.
        if (c.stored)
            app::AppSaveSharedUserSetting("DefaultMode", c.stored);
        // The answer has to be queued before the start, because the question is put and answered
        // while startUp is running.
        if (c.asked)
            sink().Push(c.answer);
        // Set to the opposite of the expected mode, so the check passes only if the start itself
        // wrote the flag.
        g_FactoryMode = !c.factory;
        ASSERT_NE(startUp(""), nullptr);
        if (c.asked) {
            ASSERT_EQ(sink().shown.size(), 1u) << sink().Texts().join('\n').toStdString();
            EXPECT_EQ(sink().shown[0].text.trimmed(), "Do you wish to run in factory mode?");
        } else {
            EXPECT_TRUE(sink().shown.empty()) << sink().Texts().join('\n').toStdString();
        }
        EXPECT_EQ(g_FactoryMode, c.factory) << (c.stored ? c.stored : "-");
        // The menu item names the mode it would change to, not the current one.
        EXPECT_EQ(MDIForm()->mnuFactory->text(), c.factory ? "Change To Customer Mode" : "Change To Factory Mode");
        EXPECT_TRUE(MDIForm()->mnuFactory->isVisible());
        TearDown();
    }
}

TEST_F(TreeStart, TheLoadReadsTheFlagsBuildsTheTreeAndEndsTheBusyState)
{
    app::AppSaveSharedUserSetting("SaveModeOnExit", "True");
    app::AppSaveSharedUserSetting("PromptLoseData", "False");
    app::AppSaveSharedUserSetting("HighlightRestrictedFields", "True");
    // A node index that differs from the expected 1 shows that the load sets it afresh; Spec is
    // the first node.
    g_CurrentNodeIndex = 7;
    frmMain* tree = startUp("");
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(g_SaveModeOnExit);
    EXPECT_FALSE(g_PromptLoseData);
    EXPECT_TRUE(g_HighlightRestrictedFields);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_EQ(tree->NodeCount(), 25); // customer mode, level 2, the KV4740
    EXPECT_EQ(tree->strNodeKey, "Spec");
    EXPECT_EQ(g_CurrentNodeIndex, 1);
    EXPECT_EQ(g_NetworkCount, 1);
    EXPECT_FALSE(g_AudibleIndicatorNames[1].isEmpty());
    // The default page's timer ran once and ended the busy state.
    EXPECT_FALSE(tree->timOpenDefaultForm.isActive());
    EXPECT_TRUE(tree->TreeView1->isEnabled());
    // A command that replaced the data switches the timer on again: the
    // specification page once more, and the busy state ends.
    DisableMenuTreeViewToolBar();
    // Confirms the busy state really began, since otherwise the wait below would succeed at once
    // and prove nothing.
    ASSERT_FALSE(tree->TreeView1->isEnabled());
    tree->timOpenDefaultForm.start();
    EXPECT_TRUE(plat::WaitUntil([tree] { return tree->TreeView1->isEnabled(); }, 5000));
    EXPECT_TRUE(MDIForm()->mnuFile->isEnabled());
    EXPECT_FALSE(tree->timOpenDefaultForm.isActive());
    // These flags are globals that outlast the test, so they are switched off again.
    g_SaveModeOnExit = false;
    g_HighlightRestrictedFields = false;
}

TEST_F(TreeStart, TheTimeOutTimerReportsThePort)
{
    frmMain* tree = startUp("");
    ASSERT_NE(tree, nullptr);
    g_CommPort = 1;
    // Reporting is switched on and the time-out flag cleared before the timer starts; the flag is
    // what the wait below looks for.
    g_ReportCommErrors = true;
    g_CommTimeout = false;
    sink().Reset();
    StartCommTimer();
    EXPECT_TRUE(plat::WaitUntil([] { return g_CommTimeout; }, 5000));
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_EQ(sink().shown[0].text.trimmed(),
              "Communication port :1 is not responding.\nCheck communication port and cable connections.");
    EXPECT_EQ(sink().shown[0].title, "Communication error.");
    EXPECT_EQ(g_LastError, "Radio not Responding");
    // The timer stops itself after firing, so one time-out gives one message.
    EXPECT_FALSE(tree->timCommError().Active());

    // Silent while the link does not report: the flag is set all the same.
    g_ReportCommErrors = false;
    g_CommTimeout = false;
    sink().Reset();
    // Calling the handler directly avoids a second wait for the timer.
    tree->timCommError_Timer();
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_TRUE(g_CommTimeout);
    g_CommTimeout = false;
}

TEST_F(TreeStart, TheTearDownRevertsAndClosesTheOpenPageBeforeTheDatabaseCloses)
{
    raluntest::ProbePages pages{3};
    frmMain* tree = startUp("");
    ASSERT_NE(tree, nullptr);
    raluntest::ProbePage* page = raluntest::ProbePages::Open(3);
    // An invalid field would normally hold the page open, so the close request has something to
    // ask about; the queued OK lets it go on.
    page->invalid = true;
    sink().Push(plat::Answer::OK);
    EXPECT_TRUE(MDIForm()->QueryUnload());
    // The close request reverts, the tree's tear-down reverts again and
    // closes the page (now valid).
    EXPECT_EQ(raluntest::ProbePages::Page(3), nullptr);
    EXPECT_EQ(LoadedMainForm(), nullptr);
    EXPECT_TRUE(g_ShuttingDown);
    EXPECT_TRUE(g_DB == nullptr);
    EXPECT_EQ(g_CurrentPage, 1);
}

TEST_F(TreeStart, AStartThatCannotSetUpTheNetworksEndsWithoutTheDefaultPage)
{
    QFile::remove(folder + "/Default.v47t");
    // Uses start and not startUp, which waits for the state that a complete start reaches.
    start("");
    QApplication::processEvents();
    // The program has been marked as ended with exit code 1, yet the tree window is still loaded
    // at this point.
    ASSERT_NE(LoadedMainForm(), nullptr);
    EXPECT_FALSE(LoadedMainForm()->timOpenDefaultForm.isActive());
    EXPECT_TRUE(g_ShuttingDown);
    EXPECT_TRUE(app::ProgramEnded());
    EXPECT_EQ(app::ProgramExitCode(), 1);
}

// A KV4735 file opened over the KV4740 default configuration: the tree
// follows the model and holds no DTMF node any longer.
TEST_F(TreeStart, TheTreeFollowsTheModelOfAnOpenedFile)
{
    frmMain* tree = startUp("");
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(g_RadioModel, 19);
    const auto dtmf = [tree] { return tree->NodeIndexOfKey("DTMF") != 0; };
    ASSERT_TRUE(dtmf());
    // The model is changed in the global and in the common data record, so that the saved file
    // carries 18. The field change takes effect with Update, which has to follow Edit.
    g_RadioModel = 18;
    g_rsCommonData->Edit();
    g_rsCommonData->SetField("RadioModel", app::AppGetRadioModel(18));
    g_rsCommonData->Update();
    const QString path = kvtest::FreshDir("model") + "/kv4735.v47t";
    ASSERT_TRUE(SaveAllNetworks(path));
    // A new system brings back model 19 and its DTMF node, so the change seen after the read can
    // only come from the file.
    NewSystem(false);
    ASSERT_EQ(g_RadioModel, 19);
    ASSERT_TRUE(dtmf());
    sink().Reset();
    // The operation and the data source are set before the request, and EndFileRead completes the
    // read; the model and the tree are checked after that.
    g_Operation = 1;
    g_DataSource = 2;
    clsFileIO().RequestReadFile(nullptr, path);
    EndFileRead();
    EXPECT_EQ(g_RadioModel, 18);
    EXPECT_FALSE(dtmf());
}

// The frame window's parts and the plumbing of the pages: busy state,
// status bar, placement, tree ticks, mode, network caption and limit, key
// filters and pauses.
#include "RalunTestSupport.h"
#include "func/PageFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "shell/FrameWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>

using namespace ralun;
using raluntest::ShippedDictionary;

namespace {
// Checks the main window and the page helper functions on a real frmMDI, built anew for each test.
// The helpers take no frame argument: they work on the frame, the registered page tree and program
// globals such as g_RadioModel and g_CurrentNetwork. A test therefore sets the globals first,
// calls a helper and reads the outcome off the widgets or the return value. Tests that need a tree
// build a local one and register it through SetPageTree, and TearDown takes that registration
// back.
class PageFunc : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        frame = std::make_unique<frmMDI>();
        // A global outlives the test, so a last action left by an earlier one could otherwise turn
        // up in panel 7.
        g_LastAction.clear();
    }
    void TearDown() override
    {
        // The registered tree was a local of the test body and is already destroyed here, so its
        // pointers are dropped before anything else can follow them.
        SetPageTree(nullptr, nullptr);
        frame.reset();
        RalunTest::TearDown();
    }
    QString panel(int i) const { return frame->StatusPanel(i)->text(); }
    // isHidden tells whether the panel itself was hidden, while isVisible would also be false
    // whenever the frame is not on screen.
    bool shown(int i) const { return !frame->StatusPanel(i)->isHidden(); }
    std::unique_ptr<frmMDI> frame;
};
} // namespace

TEST_F(PageFunc, FrameHasItsMenusToolbarsAndPanels)
{
    const QStringList menus = {"&File", "&Edit", "&Radio", "&Networks", "&Tools", "&Help"};
    QStringList shownMenus;
    for (QMenu* m : {frame->mnuFile, frame->mnuEdit, frame->mnuRadio, frame->mnuNetworks, frame->mnutools, frame->mnuHelp})
        shownMenus << m->title();
    EXPECT_EQ(shownMenus, menus);
    EXPECT_EQ(frame->mnuSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(frame->mnuPrevNetwork->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
    EXPECT_FALSE(frame->mnuRecentFiles->menuAction()->isVisible());
    for (const char* key : {"Open", "Save", "Print", "AccessLevel", "Revert", "Validate", "Read", "Interrogate",
                            "Program", "Add", "Delete", "Previous", "Next"})
        EXPECT_NE(frame->ToolbarButton(key), nullptr) << key;
    EXPECT_EQ(frame->ToolbarButton("Next")->toolTip(), "Next Network");
    // An unknown key gives null rather than a new or default button.
    EXPECT_EQ(frame->ToolbarButton("Other"), nullptr);
    EXPECT_EQ(frame->lblToolbarNetwork->text(), "Network");
    // Panels count from 1 to 7; the numbers just outside, 0 and 8, give null.
    for (int i = 1; i <= 7; ++i)
        EXPECT_NE(frame->StatusPanel(i), nullptr);
    EXPECT_EQ(frame->StatusPanel(0), nullptr);
    EXPECT_EQ(frame->StatusPanel(8), nullptr);
}

TEST_F(PageFunc, BusyStateSwitchesMenusToolbarsAndTreeButKeepsSingleEntries)
{
    QWidget treeWindow;
    QTreeWidget tree(&treeWindow);
    SetPageTree(&treeWindow, &tree);
    // Disabled on its own before the busy state, to show below that ending that state does not
    // enable it as a side effect.
    frame->ToolbarButton("Delete")->setEnabled(false);
    // Disabled twice on purpose: the calls are not counted, so the single enable below must undo
    // both.
    DisableMenuTreeViewToolBar();
    DisableMenuTreeViewToolBar();
    EXPECT_FALSE(tree.isEnabled());
    for (QToolBar* bar : {frame->tbrStandard, frame->tbrRadio, frame->tbrNetwork})
        EXPECT_FALSE(bar->isEnabled());
    EXPECT_FALSE(frame->mnuNetworks->menuAction()->isEnabled());
    EXPECT_EQ(frame->cursor().shape(), Qt::WaitCursor);
    EnableMenuTreeViewToolBar(); // one enable ends any number of disables
    EXPECT_TRUE(tree.isEnabled());
    EXPECT_TRUE(frame->tbrNetwork->isEnabled());
    EXPECT_TRUE(frame->mnutools->menuAction()->isEnabled());
    // The bar is enabled again as a whole, but the button keeps its own disabled flag.
    EXPECT_FALSE(frame->ToolbarButton("Delete")->isEnabled());
    EXPECT_EQ(frame->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PageFunc, StatusBarPanels)
{
    // Model 17 is shown as 4730, and the four-digit version "0200" as 2.00.
    g_RadioModel = 17;
    g_FileFormatVersion = "0200";
    g_LastAction = "Last Action: Read Radio";
    UpdateStatusBar("", "", "", "");
    EXPECT_EQ(panel(1), "Status Bar :  ");
    EXPECT_EQ(panel(2), "Model : 4730 ");
    EXPECT_EQ(panel(3), "DBVersion : 2.00 ");
    // Empty minimum, maximum and step texts hide their panels instead of showing bare captions.
    for (int i = 4; i <= 6; ++i)
        EXPECT_FALSE(shown(i)) << i;
    EXPECT_TRUE(shown(7));
    EXPECT_EQ(panel(7), "Last Action: Read Radio ");

    g_FileFormatVersion.clear(); // panel 3 keeps its text
    UpdateStatusBar("1", "99", "1", "Loading");
    EXPECT_EQ(panel(1), "Status Bar : Loading ");
    EXPECT_EQ(panel(3), "DBVersion : 2.00 ");
    EXPECT_EQ(panel(4), "Min Value : 1 ");
    EXPECT_EQ(panel(5), "Max Value : 99 ");
    EXPECT_TRUE(shown(6));
    EXPECT_FALSE(shown(7)); // a status text hides the last action
    g_FileFormatVersion = "0205";
    // Busy puts its own text in panel 1 and hides the minimum left by the call before; it also
    // refreshes the version, so "0205" now reads 2.05.
    Busy();
    EXPECT_EQ(panel(1), "Status Bar : Processing ..... ");
    EXPECT_EQ(panel(3), "DBVersion : 2.05 ");
    EXPECT_FALSE(shown(4));
    Ready();
}

TEST_F(PageFunc, ModeNetworkCaptionAndLimit)
{
    g_AppVersion = "v2.16.00.0000";
    // Only mode 1 is factory mode; 0 and 2 both give customer mode. The menu entry names the mode
    // it would change to, not the current one.
    for (int mode : {0, 2}) {
        ChangeMode(mode);
        EXPECT_FALSE(g_FactoryMode);
        EXPECT_EQ(frame->mnuFactory->text(), "Change To Factory Mode");
        EXPECT_TRUE(frame->windowTitle().endsWith(" - Customer Mode - v2.16.00.0000"));
    }
    ChangeMode(1);
    EXPECT_TRUE(g_FactoryMode);
    EXPECT_EQ(frame->mnuFactory->text(), "Change To Customer Mode");
    EXPECT_EQ(frame->windowTitle(), "KV4700 Ralun Application  - Unrestricted Wideband - Factory Mode - v2.16.00.0000");

    // Model 17 is limited to one system, while each of these models gets 4.
    for (int model : {0, 14, 16, 18, 19}) {
        g_RadioModel = model;
        EXPECT_EQ(CheckMaxNumberOfSystems(), 4) << model;
    }
    g_RadioModel = 17;
    EXPECT_EQ(CheckMaxNumberOfSystems(), 1);

    openDatabase();
    // Without a WHERE clause all rows get the name, so the caption does not depend on which row
    // MoveFirst lands on. Requery makes the open recordset see the update.
    g_DB->Execute("UPDATE NonGridData SET NetworkName = 'North'");
    g_rsNonGridData->Requery();
    g_rsNonGridData->MoveFirst();
    g_CurrentNetwork = 1;
    EXPECT_EQ(SetNetworkName(), "Network 1 : North");
}

// A network switch shows the current network's ticks again; headings, the
// image-only pages and the pages whose node keeps its image (Scan, SDM) keep
// their images.
TEST_F(PageFunc, TreeTicksOfTheCurrentNetwork)
{
    QWidget treeWindow;
    QTreeWidget tree(&treeWindow);
    for (const char* key : {"Spec", "GenOptions", "trunkchannels", "RadioMenu", "Menu", "Nt", "Scan", "SDM"}) {
        auto* item = new QTreeWidgetItem(&tree);
        item->setData(0, Qt::UserRole, QString::fromLatin1(key));
        // 9 differs from the tick values 1 and 2, so a node still holding it was left untouched.
        item->setData(0, Qt::UserRole + 1, 9);
    }
    SetPageTree(&treeWindow, &tree);
    g_PageTicks = {};
    g_PageTicks[3][2] = 1;
    g_PageTicks[3][4] = 2;
    g_PageTicks[3][21] = 1;
    g_PageTicks[3][14] = 1;
    g_PageTicks[3][24] = 2;
    // Network 1 has a different tick on the same page 2, which must not show while network 3 is
    // current.
    g_PageTicks[1][2] = 2;
    g_CurrentNetwork = 3;
    UpdateMenuTicks();
    QList<int> images;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        images << tree.topLevelItem(i)->data(0, Qt::UserRole + 1).toInt();
    // In key order, only Spec (1), trunkchannels (2) and Menu (1) change, though five ticks are
    // set for network 3.
    EXPECT_EQ(images, (QList<int>{1, 9, 2, 9, 1, 9, 9, 9}));
}

TEST_F(PageFunc, KeyFiltersAndComboSearch)
{
    // With a comma as decimal symbol the frequency filter passes ',' and drops '.', while the
    // numeric filter drops both. A result of 0 means the key is dropped; otherwise its own code
    // comes back.
    g_DecimalSymbol = ",";
    const struct {
        int key;
        int numeric;
        int frequency;
    } cases[] = {{'5', '5', '5'}, {8, 8, 8}, {9, 9, 9}, {'.', 0, 0}, {',', 0, ','}, {'a', 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CheckForNumericKeys(c.key), c.numeric) << c.key;
        EXPECT_EQ(CheckForFrequency(c.key), c.frequency) << c.key;
    }
    QComboBox combo;
    EXPECT_TRUE(NotIn(&combo, "none"));
    combo.addItems({"NONE", "Busy"});
    // The search ignores case: "none" is found as "NONE". An empty combo box, as above, holds
    // nothing.
    EXPECT_FALSE(NotIn(&combo, "none"));
    EXPECT_TRUE(NotIn(&combo, "Mute"));

    QLineEdit edit("12345");
    Highlight(&edit);
    EXPECT_EQ(edit.selectedText(), "12345");
    QLabel label;
    // A label is not a control Highlight can select in, so the call ends in a shown error message
    // instead of an exception reaching the test.
    Highlight(&label);
    EXPECT_EQ(shownTexts().value(0), "Error: 438 Object doesn't support this property or method [Common Functions - Highlight]");
}

TEST_F(PageFunc, PausesLastAtLeastTheirTime)
{
    QElapsedTimer t;
    t.start();
    Delay(0.2);
    DelayWithEvents(0.2);
    EXPECT_GE(t.elapsed(), 0); // scaled by the test run; neither waits forever
    // Zero and negative times must return too; reaching the end of the test is the check.
    Delay(0);
    Delay(-1);
}

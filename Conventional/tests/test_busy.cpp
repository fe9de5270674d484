// Busy state, status bar, page placement, the small field helpers, the mode
// change and the static-data defaults.
#include "test_frame_support.h"

#include "func/BusyState.h"
#include "pagefunc/ModeChange.h"
#include "data/DefaultData.h"
#include "platform/Dao.h"
#include "platform/Error.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>

using namespace mavek;

namespace {

// Checks the helpers around the frame by calling them directly and reading the widgets back:
// status bar, busy state, page placement, field selection, mode change and default data. Most of
// them take their input from globals such as g_RadioModel, g_LastAction and g_DatabaseVersion, so
// a test sets these first and then makes the call. SetUp starts the frame and runs the start-up
// step before the test body, since that step enables the menus and would otherwise undo a disable
// under test.
class Busy : public mavektest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        tree = startFrame();
        // The start-up timer enables everything when it runs; let it run
        // first, as it has long before any operation of the user.
        runOpenDefaultForm();
    }
    QString panel(int i) const { return frame->StatusPanel(i)->text(); }
    bool shown(int i) const { return frame->StatusPanelShown(i); }
    frmMain* tree = nullptr;
};

TEST_F(Busy, StatusBarPanels)
{
    // Model number 16 is shown as 4720, and each panel's text ends in a space, which the
    // comparisons include.
    g_RadioModel = 16;
    g_LastAction = "Last Action: Saved to File site.v47p";
    UpdateStatusBar();
    EXPECT_EQ(panel(1), "Status Bar : ");
    EXPECT_EQ(panel(2), "Model : 4720 ");
    EXPECT_EQ(panel(3), "DBVersion : 1.04 ");
    EXPECT_FALSE(shown(4));
    EXPECT_FALSE(shown(5));
    EXPECT_FALSE(shown(6));
    EXPECT_TRUE(shown(7));
    EXPECT_EQ(panel(7), "Last Action: Saved to File site.v47p ");

    // With two arguments only the minimum and maximum panels appear; panel 6 stays hidden until a
    // step value is passed as the third argument.
    UpdateStatusBar("0", "4294967295");
    EXPECT_EQ(panel(4), "Min Value : 0 ");
    EXPECT_EQ(panel(5), "Max Value : 4294967295 ");
    EXPECT_TRUE(shown(4));
    EXPECT_TRUE(shown(5));
    EXPECT_FALSE(shown(6));
    UpdateStatusBar("100", "12000", "100", "");
    EXPECT_EQ(panel(6), "Step Value : 100 ");
    EXPECT_TRUE(shown(6));

    // An empty last action hides panel 7 instead of showing a bare caption, and a model number
    // that is not known gives the text Undefined.
    g_LastAction.clear();
    g_RadioModel = 99;
    UpdateStatusBar();
    EXPECT_FALSE(shown(7));
    EXPECT_EQ(panel(2), "Model : Undefined ");

    // The four digits are split in the middle and the first pair loses its leading zero: 0307
    // becomes 3.07, while 0010 keeps a single zero and becomes 0.10.
    const struct {
        const char* version;
        const char* shown;
    } versions[] = {{"0104", "DBVersion : 1.04 "}, {"0307", "DBVersion : 3.07 "}, {"0010", "DBVersion : 0.10 "}};
    for (const auto& v : versions) {
        g_DatabaseVersion = v.version;
        UpdateStatusBar();
        EXPECT_EQ(panel(3), v.shown);
    }
    // A version that is no number fails to the caller.
    g_DatabaseVersion = "ab04";
    EXPECT_THROW(UpdateStatusBar(), plat::VbError);
    // UpdateStatusBar throws as long as the global holds ab04, so a numeric version goes back
    // before the test ends.
    g_DatabaseVersion = "0104";
}

TEST_F(Busy, DisableAndEnableHaveNoNestingCount)
{
    // Two disables are followed by a single enable further down. With a nesting count that one
    // enable would leave the menus off.
    DisableMenuTreeViewToolBar();
    DisableMenuTreeViewToolBar();
    for (QMenu* m : {frame->mnuFile, frame->mnuEdit, frame->mnuRadio, frame->mnuTools, frame->mnuHelp})
        EXPECT_FALSE(m->menuAction()->isEnabled()) << m->objectName().toStdString();
    EXPECT_FALSE(frame->tbrStandard->isEnabled());
    EXPECT_FALSE(frame->tbrRadio->isEnabled());
    EXPECT_FALSE(tree->TreeView1->isEnabled());
    // The main toolbar and the grid edit menu are outside the busy state and stay usable while the
    // rest is disabled.
    EXPECT_TRUE(frame->tbrMain->isEnabled());
    EXPECT_TRUE(frame->mnuGridEdit->menuAction()->isEnabled());
    EXPECT_EQ(frame->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(tree->cursor().shape(), Qt::WaitCursor);

    // A cursor set in between is not remembered: the enable puts the arrow on both windows
    // whatever they showed before.
    tree->setCursor(Qt::CrossCursor);
    EnableMenuTreeViewToolBar();
    for (QMenu* m : {frame->mnuFile, frame->mnuEdit, frame->mnuRadio, frame->mnuTools, frame->mnuHelp})
        EXPECT_TRUE(m->menuAction()->isEnabled()) << m->objectName().toStdString();
    EXPECT_TRUE(frame->tbrStandard->isEnabled());
    EXPECT_TRUE(frame->tbrRadio->isEnabled());
    EXPECT_TRUE(tree->TreeView1->isEnabled());
    EXPECT_EQ(frame->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(tree->cursor().shape(), Qt::ArrowCursor);
}

// A page stands 100 twips right of the tree and 100 twips below its top,
// in the client area beside the tree; scrolled pages leave the tree where
// it is, and a page placed then stands at the same place in view.
TEST_F(Busy, PagesArePlacedBesideTheTree)
{
    // A twip is 1/1440 inch, so the pixel offset depends on the screen: 100 twips are about 6.7
    // pixels at 96 dpi.
    const double dpi = plat::ScreenLogicalDpi();
    ASSERT_EQ(qobject_cast<QMdiSubWindow*>(tree->parentWidget()), nullptr) << "the tree is no page of the area";
    const int treeWidth = plat::PixelsToTwips(tree->TreeView1->width(), dpi);
    // Global coordinates are used because the tree and the page window have different parents, so
    // their own positions cannot be compared.
    const QPoint expected =
        tree->mapToGlobal(QPoint(plat::TwipsToPixels(treeWidth + 100, dpi), plat::TwipsToPixels(100, dpi)));
    auto* page = new QWidget;
    QMdiSubWindow* pageWindow = frame->AddChildWindow(page);
    pageWindow->resize(2000, 2000); // larger than the area: it scrolls
    pageWindow->show();
    PositionForm(page);
    EXPECT_EQ(pageWindow->mapToGlobal(QPoint()), expected);
    const QPoint treeAt = tree->mapToGlobal(QPoint());
    QScrollBar* bar = frame->ClientArea()->verticalScrollBar();
    // Without a scroll range the step below would move nothing, and the checks after it would hold
    // without testing anything.
    ASSERT_GT(bar->maximum(), 0);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    QApplication::processEvents();
    EXPECT_EQ(tree->mapToGlobal(QPoint()), treeAt);
    PositionForm(page);
    // The scroll was vertical, so y is the coordinate that would be off if the scroll offset were
    // left out of the placement.
    EXPECT_EQ(pageWindow->mapToGlobal(QPoint()).y(), expected.y());
    delete pageWindow;
}

TEST_F(Busy, HighlightAndDelay)
{
    QLineEdit field("12345");
    Highlight(&field);
    EXPECT_EQ(field.selectedText(), "12345");
    QLineEdit empty;
    Highlight(&empty);
    EXPECT_FALSE(empty.hasSelectedText());
    EXPECT_EQ(empty.cursorPosition(), 0);
    QLabel label("no text field");
    Highlight(&label);
    // A control without selectable text does not throw to the caller; Highlight reports error 438
    // as a message with its own name in brackets.
    EXPECT_EQ(shownTexts(), QStringList{"Error: 438 Object doesn't support this property or method [Highlight]"});

    QElapsedTimer t;
    t.start();
    DelayWithEvents(0);
    EXPECT_LT(t.elapsed(), 20);
    t.restart();
    DelayWithEvents(0.5);
    // The bound goes through ScaledMs because the delay need not last a real 500 ms here. The 1 ms
    // of slack covers QElapsedTimer, which counts in whole milliseconds.
    EXPECT_GE(t.elapsed(), plat::ScaledMs(500) - 1);
}

TEST_F(Busy, ChangeModeSetsTitleAndMenuCaption)
{
    g_AppVersion = "v2.16.00.0000";
    // Only the value 1 gives factory mode; -1 and 2 both end in customer mode. The menu caption
    // names the mode one can change to, the window title the mode in force.
    const struct {
        int mode;
        bool factory;
        const char* caption;
        const char* name;
    } cases[] = {{1, true, "Change To Customer Mode", "Factory Mode"},
                 {0, false, "Change To Factory Mode", "Customer Mode"},
                 {-1, false, "Change To Factory Mode", "Customer Mode"}, // a Boolean True is no 1
                 {2, false, "Change To Factory Mode", "Customer Mode"}};
    for (const auto& c : cases) {
        ChangeMode(c.mode);
        EXPECT_EQ(g_FactoryMode, c.factory) << c.mode;
        EXPECT_EQ(frame->mnuFactory->text(), c.caption);
        EXPECT_TRUE(frame->mnuFactory->isVisible());
        EXPECT_EQ(frame->windowTitle(),
                  app::AppGetString(104) + " - " + c.name + " - v2.16.00.0000");
    }
}

TEST_F(Busy, DefaultDataOfTheStaticData)
{
    // These fields are filled only when they have no value yet. The second half of the test sets
    // them all and expects the next call to leave them alone.
    const QString kept[] = {"cboType", "cboTxSelect", "chkScanAfterPTT", "txtPriorityScanCount", "txtMember15",
                            "cboTones2Activate", "txtDeactivationTimer"};
    // Scan-group and selcall fields that were never set get their defaults,
    // with the locale's decimal separator.
    g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID IN ('cboType', 'cboTones2Activate')");
    // Set beforehand so that the reset can be seen: the first call fills in scan-group defaults
    // and clears the flag, the second finds the fields set and leaves it.
    g_ScanGroupsRead = true;
    // A default-constructed QLocale copies the current default. That default applies to the whole
    // process, so it is put back right after the call, before any check can report.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    LoadDefaultData();
    QLocale::setDefault(saved);
    EXPECT_EQ(GetStaticData("cboType"), "Non-Priority Scan");
    EXPECT_EQ(GetStaticData("cboTxSelect"), "Selected");
    EXPECT_EQ(GetStaticData("chkScanAfterPTT"), "1");
    EXPECT_EQ(GetStaticData("chkUserProg"), "0");
    EXPECT_EQ(GetStaticData("txtPriorityScanCount"), "1,00");
    EXPECT_EQ(GetStaticData("txtMember1"), "");
    EXPECT_EQ(GetStaticData("txtMember15"), "");
    EXPECT_EQ(GetStaticData("cboTones2Activate"), "2");
    EXPECT_EQ(GetStaticData("txtDeactivationTimer"), "0");
    EXPECT_FALSE(g_ScanGroupsRead);

    // Once set, those fields keep their values; the seven older fields are
    // reset on every call.
    for (const QString& k : kept)
        SetStaticData(k, "kept");
    // 9 is none of the seven defaults expected below, so a field that was not reset shows up.
    for (const char* k : {"txtSuppressionTimer", "txtDTMFEmergencySequence", "txtDTMFEmergencyChannel",
                          "chkDTMFEmergencyIndicator", "chkDoubleKeypressActivation", "txtDTMFRetries",
                          "txtDTMFRetryInterval"})
        SetStaticData(k, "9");
    g_ScanGroupsRead = true;
    g_NetworkEmergencyEnabled = true;
    LoadDefaultData();
    for (const QString& k : kept)
        EXPECT_EQ(GetStaticData(k), "kept") << k.toStdString();
    EXPECT_TRUE(g_ScanGroupsRead);
    EXPECT_FALSE(g_NetworkEmergencyEnabled);
    const struct {
        const char* key;
        const char* value;
    } reset[] = {{"txtSuppressionTimer", "0"},     {"txtDTMFEmergencySequence", "NONE"},
                 {"txtDTMFEmergencyChannel", "NONE"}, {"chkDTMFEmergencyIndicator", "0"},
                 {"chkDoubleKeypressActivation", "0"}, {"txtDTMFRetries", "3"},
                 {"txtDTMFRetryInterval", "5"}};
    for (const auto& r : reset)
        EXPECT_EQ(GetStaticData(r.key), r.value) << r.key;
    EXPECT_TRUE(sink().shown.empty());
}

} // namespace

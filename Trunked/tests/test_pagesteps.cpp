// The trunked pages after the user's first step, in the frame as the user
// meets them on the shipped data: a list entry picked with the mouse, a Tab
// out of a page's last field, an Add, a refusal, each followed by the next
// thing the user does.
#include "FramePages.h"
#include "testing/ListKeys.h"

#include "Globals.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"
#include "shell/ErrorView.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QKeySequence>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace ralun;
using app::ValidateCurrentForm;

namespace {

class PageSteps : public raluntest::FramePages {
protected:
    // The key of the highlighted node: current and shown selected.
    QString Highlighted() const
    {
        const QTreeWidgetItem* current = tree->TreeView1->currentItem();
        return current && current->isSelected() ? tree->NodeKey(tree->SelectedNodeIndex()) : QString();
    }
    static QString Common(const char* column)
    {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT [%1] FROM CommonData").arg(QString::fromLatin1(column)),
                                      plat::dao::Snapshot);
        return rs->Field(0).toString();
    }
    static QStringList Blocks()
    {
        return Rows(QStringLiteral("System1TrunkedChannelBlocks"), {"RxFreq", "TxFreq"});
    }
};

const QString kBandQuestion =
    "By selecting a different Band the Channel Tx and Rx Frequencies may become invalid. If you proceed these will "
    "be set to 0.00000. Do you wish to proceed?";

// A band picked with the mouse from the popup list, or with Down, is
// judged against the band the list had when the user came to it: leaving
// the list by Tab, or by a click on another page of the tree (which greys
// the tree while it holds the focus, handing the focus on to the page),
// asks the band question; Yes zeroes the trunked block frequencies and the
// saved band is the one picked (in factory mode too, where the blocks kept
// would be refused for the new band); No puts the band back and the page
// stays.
TEST_F(PageSteps, ABandPickedAsksTheBandQuestionOnLeaving)
{
    const struct {
        const char* leaving;
        int answer;
        bool away; // the user went to another window and came back first
        const char* pick; // "mouse" or "Down"
        const char* band;
        bool factory;
    } cases[] = {
        {"Tab", plat::Answer::Yes, false, "mouse", "H6 (450-530 MHz)", false},
        {"Tab", plat::Answer::No, false, "mouse", "H6 (450-530 MHz)", false},
        {"tree", plat::Answer::Yes, false, "mouse", "H6 (450-530 MHz)", false},
        {"tree", plat::Answer::No, false, "mouse", "H6 (450-530 MHz)", false},
        {"Tab", plat::Answer::Yes, true, "mouse", "H6 (450-530 MHz)", false},
        {"tree", plat::Answer::No, true, "mouse", "H6 (450-530 MHz)", false},
        {"tree", plat::Answer::Yes, false, "Down", "H6 (450-530 MHz)", false},
        {"tree", plat::Answer::No, false, "Down", "H6 (450-530 MHz)", false},
        {"tree", plat::Answer::Yes, false, "mouse", "K6 (806-870 MHz)", true},
        {"tree", plat::Answer::No, false, "mouse", "K6 (806-870 MHz)", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.leaving) + (k.answer == plat::Answer::Yes ? " Yes" : " No") +
                     (k.away ? " after another window" : "") + " by " + k.pick + " " + k.band +
                     (k.factory ? " in factory mode" : ""));
        freshWorkingCopy();
        InitialiseSystems();
        g_FactoryMode = k.factory;
        const QStringList blocks = Blocks();
        ASSERT_FALSE(blocks.isEmpty());
        ASSERT_NE(blocks[0], "0|0");
        app::ConfigPage* page = OpenFromTree("frmSpecification");
        ASSERT_NE(page, nullptr);
        auto* band = Control<QComboBox>(page, "cboBand");
        ASSERT_EQ(band->currentText(), "H5 (400-470 MHz)");
        sink().Reset();
        sink().Push(k.answer);
        if (std::string(k.pick) == "mouse") {
            ASSERT_TRUE(PickFromList(band, k.band));
        } else {
            ASSERT_TRUE(TabTo(band));
            Key(Qt::Key_Down);
            ASSERT_EQ(band->currentText(), k.band);
        }
        EXPECT_EQ(QApplication::focusWidget(), band);
        EXPECT_EQ(shownTexts(), QStringList{}) << "asked before the list was left";
        if (k.away) {
            QWidget other;
            other.setGeometry(1000, 600, 200, 100);
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            frame->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
            EXPECT_EQ(QApplication::focusWidget(), band);
            EXPECT_EQ(shownTexts(), QStringList{});
        }
        if (std::string(k.leaving) == "Tab")
            Key(Qt::Key_Tab);
        else
            ClickNode(tree->TreeView1, Node("GenOptions"));
        plat::DelayWithEvents(20);
        ASSERT_EQ(shownTexts(), QStringList{kBandQuestion});
        if (k.answer == plat::Answer::Yes) {
            EXPECT_EQ(g_BandCode, QString::fromLatin1(k.band).left(2));
            if (std::string(k.leaving) == "Tab") {
                ValidateCurrentForm();
                EXPECT_TRUE(g_FormValid);
            } else {
                EXPECT_EQ(g_CurrentPage, 3) << "the clicked page did not open";
            }
            EXPECT_EQ(Common("RadioBand"), k.band);
            for (const QString& block : Blocks())
                EXPECT_EQ(block, "0|0");
        } else {
            EXPECT_EQ(band->currentText(), "H5 (400-470 MHz)");
            EXPECT_EQ(app::ExistingPageWindow(2), page) << "the page did not stay";
            ValidateCurrentForm();
            EXPECT_EQ(Common("RadioBand"), "H5 (400-470 MHz)");
            EXPECT_EQ(Blocks(), blocks);
        }
        app::RevertAndCloseCurrentForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_FormValid = true;
        g_FactoryMode = false;
    }
}

// A key action the check refuses when the user leaves its list by a click
// on the tree keeps the focus in that list, as a Tab out of it does: the
// box, then the list (showing "None", the save's fallback) has the focus,
// and the page stays.
TEST_F(PageSteps, AKeyActionRefusedOnLeavingKeepsTheFocusInItsList)
{
    for (const char* leaving : {"Tab", "tree"}) {
        SCOPED_TRACE(leaving);
        app::ConfigPage* page = OpenFromTree("frmKeySettings");
        ASSERT_NE(page, nullptr);
        for (const char* box : {"chkKLDPTT", "chkKLDFunctionKeys", "chkKLDNumber", "chkKLDModeKeys",
                                "chkKLDExternalPTT", "chkKLDExternalFunction"})
            ASSERT_FALSE(Control<QAbstractButton>(page, box)->isChecked()) << box;
        auto* key = Control<QComboBox>(page, "cboFuncKey_2");
        ASSERT_NE(key, nullptr);
        sink().Reset();
        ASSERT_TRUE(PickFromList(key, "Keypad Lock"));
        if (std::string(leaving) == "Tab")
            Key(Qt::Key_Tab);
        else
            ClickNode(tree->TreeView1, Node("GenOptions"));
        plat::DelayWithEvents(20);
        EXPECT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
        EXPECT_EQ(app::ExistingPageWindow(20), page) << "the page did not stay";
        EXPECT_EQ(QApplication::focusWidget(), key)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_NE(key->currentText(), "Keypad Lock");
        // The user goes on from the list.
        sink().Reset();
        Key(Qt::Key_Tab);
        plat::DelayWithEvents(20);
        EXPECT_EQ(shownTexts(), QStringList{});
        EXPECT_NE(QApplication::focusWidget(), key);
        app::RevertAndCloseCurrentForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_FormValid = true;
    }
}

// A key action is chosen with the keys of any drop-down list: Down and Up
// step through the actions, Alt+Down, F4 and Space open the list, whose
// entry Enter picks; a typed letter changes nothing. The action chosen is
// checked on leaving and saved.
TEST_F(PageSteps, AKeyActionIsChosenWithTheListKeys)
{
    app::ConfigPage* page = OpenFromTree("frmKeySettings");
    ASSERT_NE(page, nullptr);
    auto* key = Control<QComboBox>(page, "cboFuncKey_0");
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(TabTo(key));
    const int first = key->currentIndex();
    ASSERT_LT(first + 2, key->count());
    Key(Qt::Key_Down);
    EXPECT_EQ(key->currentIndex(), first + 1);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    EXPECT_EQ(key->currentIndex(), first + 1);
    const QString byDown = key->currentText();
    Key(Qt::Key_K);
    EXPECT_EQ(key->currentText(), byDown) << "typing chose an action";
    for (const auto& [opening, mods] : std::initializer_list<std::pair<int, Qt::KeyboardModifiers>>{
             {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_F4, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier}}) {
        SCOPED_TRACE(QKeySequence(static_cast<int>(mods) | opening).toString().toStdString());
        Key(opening, mods);
        ASSERT_TRUE(key->view()->isVisible()) << "the list did not open";
        const int before = key->currentIndex();
        QTest::keyClick(key->view(), Qt::Key_Down);
        QTest::keyClick(key->view(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(key->view()->isVisible());
        EXPECT_EQ(key->currentIndex(), before + 1);
        EXPECT_EQ(QApplication::focusWidget(), key);
    }
    const QString chosen = key->currentText();
    sink().Reset();
    Key(Qt::Key_Tab);
    plat::DelayWithEvents(20);
    EXPECT_EQ(shownTexts(), QStringList{});
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('|').toStdString();
    EXPECT_EQ(Stored("FuncKey1Short"), chosen);
}

// Ctrl+Tab and F6 (and with Shift) go from a field of the open page to the
// tree and from the tree back to that field; the tree keeps its own keys
// (Down moves its highlight, opening nothing).
TEST_F(PageSteps, CtrlTabAndF6GoBetweenThePageAndTheTree)
{
    app::ConfigPage* page = OpenFromTree("frmSpecification");
    ASSERT_NE(page, nullptr);
    auto* field = Control<QLineEdit>(page, "txtRadioSerialNumber");
    ASSERT_NE(field, nullptr);
    Click(field);
    ASSERT_EQ(QApplication::focusWidget(), field);
    sink().Reset();
    ExpectPaneKeysGoBetween(field, tree->TreeView1);
    Key(Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), tree->TreeView1);
    Key(Qt::Key_Down);
    EXPECT_EQ(Highlighted(), "GenOptions");
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_EQ(shownTexts(), QStringList{});
}

// A page a command opens has its node highlighted: the save check that
// finds the Encryption action without its board opens General Options
// after its box, from the Preset Calls page.
TEST_F(PageSteps, APageTheSaveCheckOpensIsHighlighted)
{
    Store("FuncKey1Short", "Encryption");
    app::ConfigPage* page = OpenFromTree("frmPresetCalls");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Highlighted(), "Preset");
    sink().Reset();
    frame->mnuSaveAll->trigger();
    plat::DelayWithEvents(20);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts().first().contains("Encryption")) << shownTexts().join('|').toStdString();
    EXPECT_EQ(g_CurrentPage, 3);
    EXPECT_EQ(Highlighted(), "GenOptions");
}

// Tab out of a page's last field checks it as a click into another field
// of the page does: the same message, the text put back, the focus kept.
TEST_F(PageSteps, TabOutOfAPagesLastFieldChecksIt)
{
    g_AccessLevel = 3;
    g_FactoryMode = true;
    const struct {
        const char* window;
        const char* field;
        const char* typed;
        const char* other; // a field the mouse clicks into
    } cases[] = {
        {"frmDolvDataProtocol", "txtVDPBWait", "4", "txtVDPWaitAck"},
        {"frmNetworkIdentity", "txtValueOfINFOInRQR", "40000", "txtNumberOfPresselOnMessages"},
        {"frmNetworkParameters", "txtST", "99", "txtTP"},
        {"frmSpecification", "txtRxPartitionFrequency", "460.0025", "txtRadioSerialNumber"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        QStringList byClick;
        for (const bool tab : {false, true}) {
            SCOPED_TRACE(tab ? "Tab" : "click");
            app::ConfigPage* page = OpenFromTree(k.window);
            ASSERT_NE(page, nullptr);
            auto* field = Control<QLineEdit>(page, k.field);
            auto* other = Control<QLineEdit>(page, k.other);
            ASSERT_NE(field, nullptr);
            ASSERT_NE(other, nullptr);
            const QString before = field->text();
            sink().Reset();
            // Typed with the locale's decimal symbol.
            const QString typed = QString::fromLatin1(k.typed).replace(QLatin1Char('.'), g_DecimalSymbol);
            Click(field);
            TypeOver(field, typed);
            ASSERT_EQ(field->text(), typed);
            if (tab)
                Key(Qt::Key_Tab);
            else
                Click(other);
            plat::DelayWithEvents(20);
            EXPECT_EQ(field->text(), before);
            EXPECT_EQ(QApplication::focusWidget(), field);
            if (tab)
            {
                EXPECT_EQ(shownTexts(), byClick);
            }
            else
                byClick = shownTexts();
            EXPECT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
            app::RevertAndCloseCurrentForm();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            g_FormValid = true;
        }
    }
}

// After Add every cell of the new row shows whole: its text (and, in a
// list column, the list box its editor opens) fits its column; so does
// every row of the grid still.
TEST_F(PageSteps, AfterAddEveryCellOfTheNewRowShowsWhole)
{
    for (const char* window : {"frmPresetCalls", "frmStatusLabels"}) {
        SCOPED_TRACE(window);
        app::ConfigPage* page = OpenFromTree(window);
        ASSERT_NE(page, nullptr);
        app::KitGrid* grid = page->findChild<app::KitGrid*>();
        ASSERT_NE(grid, nullptr);
        const int rows = grid->model()->rowCount();
        Click(Control<QPushButton>(page, "cmdAdd"));
        plat::DelayWithEvents(20);
        ASSERT_EQ(grid->model()->rowCount(), rows + 1) << shownTexts().join('|').toStdString();
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            kvtest::ExpectCellsWhole(grid, r);
        app::RevertAndCloseCurrentForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_FormValid = true;
    }
}

// The tree's highlight is on the open page: after the default page opened
// at the end of a Read or an Open (whatever node was highlighted before),
// and after a click on another node that the open page refused.
TEST_F(PageSteps, TheTreesHighlightFollowsTheOpenPage)
{
    g_AccessLevel = 3;
    g_FactoryMode = true;
    app::ConfigPage* page = OpenFromTree("frmDolvDataProtocol");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Highlighted(), "VDP");
    auto* field = Control<QLineEdit>(page, "txtVDPBWait");
    const QString stored = field->text();
    Click(field);
    TypeOver(field, "4");
    sink().Reset();
    ClickNode(tree->TreeView1, Node("GenOptions"));
    plat::DelayWithEvents(20);
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(app::ExistingPageWindow(25), page);
    EXPECT_EQ(Highlighted(), "VDP") << "the refused node stays highlighted";
    // The user puts the value right and goes on: the clicked page opens.
    Click(field);
    TypeOver(field, stored);
    ClickNode(tree->TreeView1, Node("GenOptions"));
    plat::DelayWithEvents(20);
    EXPECT_EQ(Highlighted(), "GenOptions");
    EXPECT_EQ(g_CurrentPage, 3);
    // The tree built again (a network or mode change) keeps it there.
    tree->SelectNode(tree->NodeCount());
    tree->DisplayTreeView();
    QApplication::processEvents();
    EXPECT_EQ(Highlighted(), "GenOptions");

    // A Read or an Open ends by opening the default page through the timer.
    app::CloseCurrentForm();
    tree->DisplayTreeView();
    tree->SelectNode(tree->NodeCount());
    tree->timOpenDefaultForm.start();
    plat::WaitUntil([this] { return !tree->timOpenDefaultForm.isActive() && g_CurrentPage == 2; }, 3000);
    plat::DelayWithEvents(600);
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_EQ(Highlighted(), "Spec");
}

// On every page of the fullest tree, Shift+Tab from the page's first
// control goes to its last, and Tab out of the last stays on the page,
// never passing to the window around the page.
TEST_F(PageSteps, TabOutOfEveryPagesLastControlStaysOnThePage)
{
    g_AccessLevel = 3;
    g_FactoryMode = true;
    tree->DisplayTreeView();
    int pages = 0;
    for (int i = 1; i <= tree->NodeCount(); ++i) {
        const app::PageInfo* info = app::PageByKey(tree->NodeKey(i));
        if (!info || !app::IsPageRegistered(info->page))
            continue;
        SCOPED_TRACE(info->window);
        app::ConfigPage* page = OpenFromTree(info->window);
        ASSERT_NE(page, nullptr);
        sink().Reset();
        if (!ExpectTabKeptToPage(page))
            continue;
        ++pages;
        EXPECT_EQ(shownTexts(), QStringList{});
    }
    EXPECT_GE(pages, 10);
}

// A page with a grid takes the room the frame's area has, and keeps taking
// it as the frame changes: after Add on the conventional channels, on a
// large frame (also one maximised after the page opened), every column
// stands whole in the grid's view; at the first start's 800 by 600 the page
// fills the area's width beside the tree. The user can neither widen nor
// move the columns.
TEST_F(PageSteps, ConventionalChannelsTakesTheAreasRoomForItsColumns)
{
    auto* area = frame->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    const struct {
        QSize opened, after; // the frame when the page opens, and after Add
    } cases[] = {
        {{1600, 1000}, {1600, 1000}},
        {{800, 600}, {800, 600}},
        {{800, 600}, {1600, 1000}}, // the frame maximised with the page open
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.opened.width()) + " then " + std::to_string(k.after.width()));
        frame->setGeometry(0, 0, k.opened.width(), k.opened.height());
        QApplication::processEvents();
        app::ConfigPage* page = OpenFromTree("frmConventionalChannels");
        ASSERT_NE(page, nullptr);
        auto* grid = Control<app::KitGrid>(page, "grdConvChannels");
        ASSERT_NE(grid, nullptr);
        EXPECT_FALSE(grid->horizontalHeader()->sectionsMovable());
        EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        frame->setGeometry(0, 0, k.after.width(), k.after.height());
        plat::DelayWithEvents(20);
        const int rows = grid->model()->rowCount();
        Click(Control<QPushButton>(page, "cmdAdd"));
        plat::DelayWithEvents(20);
        ASSERT_EQ(grid->model()->rowCount(), rows + 1) << shownTexts().join('|').toStdString();
        auto* sub = qobject_cast<QMdiSubWindow*>(page->parentWidget());
        ASSERT_NE(sub, nullptr);
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            kvtest::ExpectCellsWhole(grid, r);
        if (k.after.width() > 1000)
        {
            EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "columns behind the grid's bar";
        }
        else
            EXPECT_EQ(sub->geometry().right() + 1, area->maximumViewportSize().width())
                << "the page stops short of the area's end";
        app::RevertAndCloseCurrentForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_FormValid = true;
    }
}

// Specifications opened on a maximised frame takes its height back when the
// frame is restored to 800 by 600: the area needs no bar for it. The error
// viewer opened from there shows every line whole, also one longer than
// the area's room (wrapped at the window's side), none behind its bar.
TEST_F(PageSteps, AfterMaximiseAndRestoreThePagesAndTheErrorViewFitTheArea)
{
    auto* area = frame->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    frame->setGeometry(0, 0, 800, 600);
    QApplication::processEvents();
    app::ConfigPage* page = OpenFromTree("frmSpecification");
    ASSERT_NE(page, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(page->parentWidget());
    ASSERT_NE(sub, nullptr);
    const QSize atFirst = sub->size();
    app::CloseCurrentForm();
    frame->setGeometry(0, 0, 1600, 1000); // maximised
    QApplication::processEvents();
    page = OpenFromTree("frmSpecification");
    ASSERT_NE(page, nullptr);
    sub = qobject_cast<QMdiSubWindow*>(page->parentWidget());
    frame->setGeometry(0, 0, 800, 600); // restored
    plat::DelayWithEvents(20);
    EXPECT_EQ(sub->size(), atFirst) << sub->width() << "x" << sub->height();

    g_ErrorLog = "Validation Errors on Reading File\r\n\r\n"
                 "The Field: Reverse Tone Burst Phase Shift has invalid data: 99999999999999999999 It was set to: 180\r\n"
                 "The Field: Lowest Channel has invalid data: 9999 It was set to: 1";
    g_ErrorLogged = true;
    // The viewer opens as after a read: the page before it is still there.
    area->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    ShowErrorView();
    QApplication::processEvents();
    frmErrorView& view = ErrorView();
    // Every line whole in the view: on one row, or wrapped where the room
    // is short of it.
    const int shown = view.txtErrorLog->viewport()->width();
    for (QTextBlock b = view.txtErrorLog->document()->firstBlock(); b.isValid(); b = b.next())
        for (int l = 0; b.layout() && l < b.layout()->lineCount(); ++l)
            EXPECT_LE(b.layout()->lineAt(l).naturalTextWidth(), shown) << b.text().toStdString();
    EXPECT_EQ(view.txtErrorLog->horizontalScrollBar()->maximum(), 0);
    view.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_ErrorLogged = false;
    g_ErrorLog.clear();
}

// A key the focused control does not use leaves the frame's area where it
// is, on the default 800 by 600 frame: Down in General Options' Scrambler
// Inversion Frequency (the field stays in view) and Down on a tab bar.
TEST_F(PageSteps, KeysAControlDoesNotUseLeaveTheAreaWhereItIs)
{
    frame->setGeometry(0, 0, 800, 600);
    QApplication::processEvents();
    auto* area = frame->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    const auto scrolled = [area] {
        return QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    };
    app::ConfigPage* page = OpenFromTree("frmGeneralSettings");
    ASSERT_NE(page, nullptr);
    auto* field = Control<QLineEdit>(page, "txtScramblerInvFreq");
    ASSERT_NE(field, nullptr);
    Click(field);
    plat::DelayWithEvents(20);
    ASSERT_EQ(QApplication::focusWidget(), field);
    const QPoint before = scrolled();
    for (int presses = 0; presses < 3; ++presses) {
        Key(Qt::Key_Down);
        plat::DelayWithEvents(10);
    }
    EXPECT_EQ(scrolled(), before);
    const QRect shown(field->mapTo(area->viewport(), QPoint(0, 0)), field->size());
    EXPECT_TRUE(area->viewport()->rect().contains(shown)) << "the field is out of view";
    app::RevertAndCloseCurrentForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    page = OpenFromTree("frmUserSelectableParameters");
    ASSERT_NE(page, nullptr);
    auto* tabs = Control<QTabWidget>(page, "tabUserSelectable");
    ASSERT_NE(tabs, nullptr);
    Click(tabs->tabBar(), tabs->tabBar()->tabRect(tabs->currentIndex()).center());
    plat::DelayWithEvents(20);
    ASSERT_EQ(QApplication::focusWidget(), tabs->tabBar());
    const QPoint onTabs = scrolled();
    Key(Qt::Key_Down);
    plat::DelayWithEvents(10);
    EXPECT_EQ(scrolled(), onTabs);
}

// The focus is always in view: on the default 800 by 600 frame every
// control Tab reaches on the tones tab of the user selectable page (its
// ring patterns below the part shown) is brought into the frame's area.
TEST_F(PageSteps, AControlReachedByTabIsBroughtIntoView)
{
    frame->setGeometry(0, 0, 800, 600);
    QApplication::processEvents();
    app::ConfigPage* page = OpenFromTree("frmUserSelectableParameters");
    ASSERT_NE(page, nullptr);
    auto* tabs = Control<QTabWidget>(page, "tabUserSelectable");
    ASSERT_NE(tabs, nullptr);
    int tones = -1;
    for (int t = 0; t < tabs->count(); ++t)
        if (tabs->tabText(t).remove(QLatin1Char('&')) == "Tones")
            tones = t;
    ASSERT_GE(tones, 0);
    Click(tabs->tabBar(), tabs->tabBar()->tabRect(tones).center());
    ASSERT_EQ(tabs->currentIndex(), tones);
    auto* area = frame->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    QWidget* viewport = area->viewport();
    int outside = 0;
    QStringList reached;
    for (int presses = 0; presses < 40; ++presses) {
        Key(Qt::Key_Tab);
        plat::DelayWithEvents(10);
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        if (!page->isAncestorOf(at) || reached.contains(at->objectName()))
            continue;
        reached << at->objectName();
        const QRect shown(at->mapTo(viewport, QPoint(0, 0)), at->size());
        if (!viewport->rect().contains(shown)) {
            ++outside;
            ADD_FAILURE() << at->objectName().toStdString() << " has the focus out of view";
        }
    }
    EXPECT_GT(reached.size(), 3) << reached.join(' ').toStdString();
    EXPECT_EQ(outside, 0);
}

// Every drop-down list of every page, the tree at its fullest (factory mode,
// the highest access level), as the page's widgets hold it (a bound field
// or not), with the frame at its default 800x600 and maximised, is chosen
// from and never typed into: Up and
// Down choose, Alt+Down, F4 and Space open the list, typing changes
// nothing. A list the walk cannot reach is named with its reason.
TEST_F(PageSteps, EveryListIsChosenWithTheListKeys)
{
    const kvtest::UnreachableList unreachable[] = {
        {"frmGeneralSettings", "cboNoEncryptionCodes", "greyed unless the board option is Encryption"},
        {"frmFleetID", "cboAnnNumModel", "greyed unless the dialling scheme is Nokia ANN"},
        {"frmEmergencyOptions", "cboTilt", "greyed unless the man-down board is fitted"},
        {"frmKeySettings", "cboCancelSOSOverride", "greyed while no key holds SOS Call"},
        {"frmKeySettings", "cboShortMenu1", "greyed while no key holds Short Menu"},
        {"frmKeySettings", "cboShortMenu2", "greyed while no key holds Short Menu"},
        {"frmKeySettings", "cboShortMenu3", "greyed while no key holds Short Menu"},
    };
    g_AccessLevel = 3;
    g_FactoryMode = true;
    tree->DisplayTreeView();
    // The frame at its default 800x600 and maximised.
    kvtest::AtEachFrameSize(frame.get(), [&] {
        QStringList reached, missed;
        for (int i = 1; i <= tree->NodeCount(); ++i) {
            const app::PageInfo* info = app::PageByKey(tree->NodeKey(i));
            if (!info)
                continue;
            SCOPED_TRACE(info->window);
            g_FormValid = true;
            sink().Reset();
            ClickNode(tree->TreeView1, Node(info->key));
            plat::DelayWithEvents(20);
            app::PageForm* page = app::ExistingPageWindow(info->page);
            ASSERT_NE(page, nullptr) << shownTexts().join('|').toStdString();
            page->activateWindow();
            QApplication::processEvents();
            kvtest::ChooseFromEveryList(page, info->window, reached, missed,
                                        [](QComboBox* list, const QString&) { kvtest::ExpectChosenFromList(list); });
            app::RevertAndCloseCurrentForm();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QStringList named;
        for (const auto& u : unreachable)
            named << QString::fromLatin1(u.window) + '.' + QString::fromLatin1(u.list);
        EXPECT_EQ(missed, named) << "lists out of reach";
        for (const char* list : {"frmSpecification.cboMPTDynRegroup", "frmNetworkIdentity.cboPreEmphasis",
                                 "frmDiagnostics.cboUponError", "frmKeySettings.cboFuncKey_0"})
            EXPECT_TRUE(reached.contains(QString::fromLatin1(list)))
                << list << " not reached: " << reached.join(' ').toStdString();
    });
}

// Every window that a command of the frame's menus shows (the preferences
// and their advanced options, the radio messages, the print and file
// windows ...), found as it shows,
// with the frame at its default 800x600 and maximised: each of its lists
// within reach is chosen from and never typed into.
TEST_F(PageSteps, EveryListOfEveryWindowOfTheMenusIsChosenWithTheListKeys)
{
    kvtest::ExpectEveryMenuWindowsListsChosen(frame.get(), QStringLiteral("mnuConventional"), [this] {
        g_FormValid = true;
        sink().Reset();
    });
}

} // namespace

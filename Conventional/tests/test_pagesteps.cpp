// The conventional pages after the user's first step, in the frame on the
// shipped data: a list entry picked with the mouse and the list left, an
// Add and what the user types into the new row, a system enabled or added,
// each followed by the next thing the user does.
#include "test_frame_support.h"

#include "Globals.h"
#include "common/GridKit.h"
#include "data/UserMenu.h"
#include "nls/NLS.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"
#include "shell/PageTreeWindow.h"
#include "testing/HeldBoxes.h"
#include "testing/ListKeys.h"
#include "testing/PageDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QMdiArea>
#include <QPushButton>
#include <QKeySequence>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <string>

using namespace mavek;

namespace {

class PageSteps : public mavektest::FrameTest, protected kvtest::PageDriver {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        tree = startFrame();
        ASSERT_NE(tree, nullptr);
        runOpenDefaultForm();
        sink().Reset();
    }
    QTreeWidgetItem* Node(const QString& key) const
    {
        for (QTreeWidgetItemIterator it(tree->TreeView1); *it; ++it)
            if ((*it)->data(0, app::PageTreeNodes::kKeyRole).toString() == key)
                return *it;
        return nullptr;
    }
    // Opens a page by a click on its node of the tree.
    app::PageForm* OpenFromTree(const char* window)
    {
        const app::PageInfo* info = app::ProgramPages().PageByWindow(QString::fromLatin1(window));
        EXPECT_NE(info, nullptr) << window;
        if (!info)
            return nullptr;
        QTreeWidgetItem* node = Node(QString::fromLatin1(info->key));
        EXPECT_NE(node, nullptr) << window << " has no node";
        if (!node)
            return nullptr;
        ClickNode(tree->TreeView1, node);
        plat::DelayWithEvents(20);
        EXPECT_EQ(g_CurrentPage, info->page) << shownTexts().join('|').toStdString();
        app::PageForm* page = app::ExistingPageWindow(info->page);
        if (page) {
            page->activateWindow();
            QApplication::processEvents();
        }
        return page;
    }
    // The key of the highlighted node: current and shown selected.
    QString Highlighted() const
    {
        const QTreeWidgetItem* current = tree->TreeView1->currentItem();
        return current && current->isSelected() ? tree->NodeKey(tree->SelectedNodeIndex()) : QString();
    }

    mavek::frmMain* tree = nullptr;
};

const QString kBandQuestion = "By selecting a different Band the Channel Tx and Rx Frequencies may become invalid. If "
                              "you proceed these will be set to 0.00000. Do you wish to proceed?";

// A band picked with the mouse is judged as one chosen with the keys, also
// when the user went to another window before leaving the list: Tab out of
// the list asks the band question, Yes stores the band picked, No
// puts the old band back; a click on another page then opens it. A click
// on the tree straight from the list (the tree greyed while it holds the
// focus, handing the focus on to the page) asks the same question: Yes
// opens the page clicked with the band stored, No keeps the page with the
// old band.
TEST_F(PageSteps, ABandPickedWithTheMouseAsksTheBandQuestionOnLeaving)
{
    const struct {
        int answer;
        bool away; // the user went to another window and came back first
        bool tree; // the list left by a click on the tree
    } cases[] = {{plat::Answer::No, false, false}, {plat::Answer::Yes, false, false},
                 {plat::Answer::No, true, false},  {plat::Answer::Yes, true, false},
                 {plat::Answer::No, false, true},  {plat::Answer::Yes, false, true}};
    for (const auto& k : cases) {
        const int answer = k.answer;
        SCOPED_TRACE(std::to_string(answer) + (k.away ? " after another window" : "") + (k.tree ? " by the tree" : ""));
        SetStaticData(QStringLiteral("cboBand"), QStringLiteral("H5 (400-470 MHz)")); // as shipped
        app::PageForm* page = OpenFromTree("frmSpecification");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Highlighted(), "Spec");
        auto* band = Control<QComboBox>(page, "cboBand");
        const QString before = band->currentText();
        ASSERT_EQ(before, "H5 (400-470 MHz)");
        sink().Reset();
        sink().Push(answer);
        ASSERT_TRUE(PickFromList(band, "K6 (806-870 MHz)"));
        EXPECT_EQ(shownTexts(), QStringList{});
        if (k.away) {
            QWidget other;
            other.setGeometry(1000, 600, 200, 100);
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            band->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(band->window()));
            EXPECT_EQ(QApplication::focusWidget(), band);
        }
        if (k.tree) {
            ClickNode(tree->TreeView1, Node("TxSetup"));
            plat::DelayWithEvents(20);
            ASSERT_EQ(shownTexts(), QStringList{kBandQuestion});
            if (answer == plat::Answer::Yes) {
                EXPECT_EQ(g_CurrentPage, 4);
                EXPECT_EQ(Highlighted(), "TxSetup");
                EXPECT_EQ(GetStaticData("cboBand"), "K6 (806-870 MHz)");
            } else {
                EXPECT_EQ(app::ExistingPageWindow(2), page) << "the page did not stay";
                EXPECT_EQ(band->currentText(), before);
                EXPECT_EQ(Highlighted(), "Spec");
                EXPECT_EQ(GetStaticData("cboBand"), before);
                app::RevertAndCloseCurrentForm();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                g_FormValid = true;
            }
            continue;
        }
        Key(Qt::Key_Tab);
        EXPECT_EQ(shownTexts(), QStringList{kBandQuestion});
        EXPECT_EQ(band->currentText(), answer == plat::Answer::Yes ? "K6 (806-870 MHz)" : before);
        // The next click on the tree leaves the page as it stands.
        ClickNode(tree->TreeView1, Node("TxSetup"));
        plat::DelayWithEvents(20);
        EXPECT_EQ(g_CurrentPage, 4);
        EXPECT_EQ(Highlighted(), "TxSetup");
        EXPECT_EQ(GetStaticData("cboBand"), answer == plat::Answer::Yes ? "K6 (806-870 MHz)" : before);
        EXPECT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    }
}

// Ctrl+Tab and F6 (and with Shift) go from a field of the open page to the
// tree and from the tree back to that field; the tree keeps its own keys
// (Down moves its highlight, opening nothing).
TEST_F(PageSteps, CtrlTabAndF6GoBetweenThePageAndTheTree)
{
    app::PageForm* page = OpenFromTree("frmSpecification");
    ASSERT_NE(page, nullptr);
    auto* field = Control<QLineEdit>(page, "txtPowerUpMessage1");
    ASSERT_NE(field, nullptr);
    Click(field);
    ASSERT_EQ(QApplication::focusWidget(), field);
    sink().Reset();
    ExpectPaneKeysGoBetween(field, tree->TreeView1);
    Key(Qt::Key_F6);
    ASSERT_EQ(QApplication::focusWidget(), tree->TreeView1);
    const QString before = Highlighted();
    Key(Qt::Key_Down);
    EXPECT_NE(Highlighted(), before);
    EXPECT_EQ(g_CurrentPage, 2);
    EXPECT_EQ(shownTexts(), QStringList{});
}

// A page a command opens has its node highlighted: File > Save from
// Transmitter Setup with the Select Encryption Code action on a key and no
// encryption board opens General Options at fault after its box.
TEST_F(PageSteps, APageTheSaveCheckOpensIsHighlighted)
{
    SetStaticData(QStringLiteral("cboFuncKey2Short"),
                  QString::number(ReturnFuncKeyValue(NLSFmt(QStringLiteral("Select Encryption Code")))));
    app::PageForm* page = OpenFromTree("frmTransmitterSetup");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Highlighted(), "TxSetup");
    sink().Reset();
    frame->findChild<QAction*>("mnuSave")->trigger();
    plat::DelayWithEvents(20);
    EXPECT_EQ(shownTexts(), QStringList{"To make use of the Function Key 'Select Encryption Code' action you must have "
                                        "selected the Encryption 'Board Option'."});
    EXPECT_EQ(g_CurrentPage, 25);
    EXPECT_EQ(Highlighted(), "GenOptions");
}

// A key action picked with the mouse shows whole while it waits for its
// check on leaving.
TEST_F(PageSteps, AKeyActionPickedShowsWhole)
{
    app::PageForm* page = OpenFromTree("frmKeySettings");
    ASSERT_NE(page, nullptr);
    auto* key = Control<QComboBox>(page, "cboFuncKey_2");
    ASSERT_NE(key, nullptr);
    // The longest entries, and the one users met cut.
    QStringList entries;
    for (int i = 0; i < key->count(); ++i)
        entries << key->itemText(i);
    ASSERT_TRUE(entries.contains("Channel's DTMF Preset"));
    std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    entries = entries.mid(0, 2);
    entries << "Channel's DTMF Preset";
    for (const QString& entry : entries) {
        SCOPED_TRACE(entry.toStdString());
        ASSERT_TRUE(PickFromList(key, entry));
        plat::DelayWithEvents(30);
        kvtest::ExpectListShowsWhole(key);
    }
}

// After Add every cell of the new row shows whole, and so does a name the
// user then types into it.
TEST_F(PageSteps, AfterAddEveryCellOfTheNewRowShowsWhole)
{
    const struct {
        const char* window;
        const char* grid;
        int tab;        // the tab holding the grid (-1: none)
        int nameColumn; // a text column the user then types into
        const char* typed;
    } cases[] = {
        {"frmScanGroups", "grdScanGroupGrid", 1, 1, "north"},
        {"frmAlphaSymbols", "grdAlphaSymbolsGrid", -1, 1, "north"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        app::PageForm* page = OpenFromTree(k.window);
        ASSERT_NE(page, nullptr);
        if (k.tab >= 0) {
            auto* tabs = page->findChild<QTabWidget*>();
            ASSERT_NE(tabs, nullptr);
            tabs->setCurrentIndex(k.tab);
            QApplication::processEvents();
        }
        auto* grid = Control<app::KitGrid>(page, k.grid);
        ASSERT_NE(grid, nullptr);
        const int rows = grid->model()->rowCount();
        Click(Control<QPushButton>(page, "cmdAdd"));
        plat::DelayWithEvents(20);
        ASSERT_EQ(grid->model()->rowCount(), rows + 1) << shownTexts().join('|').toStdString();
        const int row = grid->model()->rowCount() - 1;
        kvtest::ExpectCellsWhole(grid, row);
        EXPECT_TRUE(TypeIntoCell(grid, row, k.nameColumn, QString::fromLatin1(k.typed)))
            << shownTexts().join('|').toStdString();
        plat::DelayWithEvents(20);
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            kvtest::ExpectCellsWhole(grid, r);
        app::RevertAndCloseCurrentForm();
        g_FormValid = true;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The cell the user types into is in view: on the first start's 800 by 600
// frame, Add stands below the scan group members' grid (the user scrolls
// the frame's area down to reach it); after Add the focus is in the grid,
// and its current cell, in the new row, shows in the area with its
// column's caption.
TEST_F(PageSteps, AfterAddTheCurrentCellIsInView)
{
    app::PageForm* page = OpenFromTree("frmScanGroups");
    ASSERT_NE(page, nullptr);
    auto* tabs = Control<QTabWidget>(page, "ScanGroupTab");
    ASSERT_NE(tabs, nullptr);
    Click(tabs->tabBar(), tabs->tabBar()->tabRect(1).center());
    ASSERT_EQ(tabs->currentIndex(), 1);
    auto* grid = Control<app::KitGrid>(page, "grdScanGroupGrid");
    auto* add = Control<QPushButton>(page, "cmdAdd");
    ASSERT_TRUE(grid && add);
    auto* area = frame->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    QWidget* viewport = area->viewport();
    const auto inView = [viewport](QWidget* w, QRect r) {
        return viewport->rect().contains(QRect(w->mapTo(viewport, r.topLeft()), r.size()));
    };
    // The user drags the area's bar down until Add shows.
    for (int steps = 0; steps < 100 && !inView(add, add->rect()); ++steps) {
        area->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QApplication::processEvents();
    }
    ASSERT_TRUE(inView(add, add->rect())) << "Add cannot be reached";
    const int rows = grid->model()->rowCount();
    Click(add);
    plat::DelayWithEvents(20);
    ASSERT_EQ(grid->model()->rowCount(), rows + 1) << shownTexts().join('|').toStdString();
    ASSERT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
    const QModelIndex current = grid->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_TRUE(inView(grid->viewport(), grid->visualRect(current)))
        << "the current cell (row " << current.row() << ") is out of view";
    // And its column's caption above it: the user sees what to type.
    QHeaderView* captions = grid->horizontalHeader();
    const QRect caption(captions->sectionViewportPosition(current.column()), 0,
                        captions->sectionSize(current.column()), captions->height());
    EXPECT_TRUE(inView(captions, caption)) << "the caption over the current cell stands at y "
                                          << captions->mapTo(viewport, QPoint()).y() << ", out of view";
    app::RevertAndCloseCurrentForm();
    g_FormValid = true;
}

// A system list shows the new system's name whole after Add (and after
// selcall is enabled): its number tells the systems apart.
TEST_F(PageSteps, ASystemListShowsANewSystemWhole)
{
    const struct {
        const char* window;
        const char* enable; // a box to tick first ("": none)
        const char* list;
    } cases[] = {
        {"frmSelcall", "chkSelcallEnabled", "cboSystems"},
        {"frmNetwork", "", "cboNetworkSystems"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        app::PageForm* page = OpenFromTree(k.window);
        ASSERT_NE(page, nullptr);
        if (*k.enable) {
            auto* box = Control<QCheckBox>(page, k.enable);
            ASSERT_NE(box, nullptr);
            if (!box->isChecked())
                Click(box, QPoint(6, box->height() / 2)); // on its tick box
            ASSERT_TRUE(box->isChecked());
            plat::DelayWithEvents(20);
        }
        auto* list = Control<QComboBox>(page, k.list);
        ASSERT_NE(list, nullptr);
        auto* add = Control<QPushButton>(page, "cmdAdd");
        if (add->isEnabled())
            Click(add);
        plat::DelayWithEvents(20);
        EXPECT_NE(list->currentText(), "NONE") << shownTexts().join('|').toStdString() << " add "
                                               << add->isEnabled() << add->isVisible() << " items " << list->count();
        kvtest::ExpectListShowsWhole(list);
        app::RevertAndCloseCurrentForm();
        g_FormValid = true;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// On every page of the tree, Shift+Tab from the page's first control goes
// to its last, and Tab out of the last comes back to the page: the focus
// never passes through the window around the page (where the check of the
// field left would be skipped).
TEST_F(PageSteps, TabOutOfEveryPagesLastControlStaysOnThePage)
{
    int pages = 0;
    for (int i = 1; i <= tree->NodeCount(); ++i) {
        const app::PageInfo* info = app::PageByKey(tree->NodeKey(i));
        if (!info || !app::IsPageRegistered(info->page))
            continue;
        SCOPED_TRACE(info->window);
        app::PageForm* page = OpenFromTree(info->window);
        ASSERT_NE(page, nullptr);
        sink().Reset();
        if (!ExpectTabKeptToPage(page))
            continue;
        ++pages;
        EXPECT_EQ(shownTexts(), QStringList{});
    }
    EXPECT_GE(pages, 5);
}

// Every drop-down list of every page of the tree, as the page's widgets
// hold it (a bound field or a list the page connects itself), with the
// frame at its default 800x600 and maximised, is chosen from and never
// typed into: Up and Down choose, Alt+Down, F4 and Space open the list,
// typing changes nothing (the network and emergency pages' field lists
// take only the arrow keys and Tab). A list the walk cannot reach is named with its
// reason.
TEST_F(PageSteps, EveryListIsChosenWithTheListKeys)
{
    const kvtest::UnreachableList unreachable[] = {
        {"frmSpecification", "cboBandWidth", "greyed in customer mode"},
        {"frmSpecification", "cboUponErrorEvent", "greyed in customer mode"},
        {"frmSelcall", "cboToneSet", "greyed while selcall is off"},
        {"frmSelcall", "cboTonePeriod", "greyed while selcall is off"},
        {"frmSelcall", "cboGroupTone", "greyed while selcall is off"},
        {"frmSelcall", "cboGroupFormat", "greyed while selcall is off"},
        {"frmSelcall", "cboRepAccessTone", "greyed while selcall is off"},
        {"frmSelcall", "cboLeadInTone", "greyed while selcall is off"},
        {"frmSelcall", "cboSystems", "greyed while selcall is off"},
        {"frmNetwork", "cboRxSignallingID", "greyed while the signalling type is NONE"},
        {"frmNetwork", "cboTxSignallingID", "greyed while the signalling type is NONE"},
        {"frmKeySettings", "cboChanSel1", "greyed while no key holds Channel Selection 1"},
        {"frmKeySettings", "cboChanSel2", "greyed while no key holds Channel Selection 2"},
        {"frmKeySettings", "cboChanSel3", "greyed while no key holds Channel Selection 3"},
        {"frmKeySettings", "cboChanSel4", "greyed while no key holds Channel Selection 4"},
        {"frmDataParameters", "cboTransparentModeBaudRate", "greyed while the data options are off"},
        {"frmGeneralSettings", "cboTilt", "greyed unless the man-down board is fitted"},
        {"frmGeneralSettings", "cboNoEncryptionCodes", "greyed unless the encryption board is fitted"},
    };
    const kvtest::UnreachableList ruled[] = {
        {"frmSpecification", "cboModel", "a change of model asks first; the answer OK keeps the model"},
        {"frmSpecification", "cboDefaultMode", "a mode whose data the configuration lacks is refused"},
        {"frmNetwork", "cboRxSignallingType", "a signalling type without a system of its kind is put back"},
        {"frmNetwork", "cboTxSignallingType", "a signalling type without a system of its kind is put back"},
    };
    QStringList ruledNames;
    for (const auto& r : ruled)
        ruledNames << QString::fromLatin1(r.window) + '.' + QString::fromLatin1(r.list);
    const QStringList arrowsOnly = {"frmNetwork", "frmEmergency"};
    // The frame at its default 800x600 and maximised.
    kvtest::AtEachFrameSize(frame.get(), [&] {
        QStringList reached, missed;
        for (int i = 1; i <= tree->NodeCount(); ++i) {
            const app::PageInfo* info = app::ProgramPages().PageByKey(tree->NodeKey(i));
            if (!info)
                continue;
            SCOPED_TRACE(info->window);
            g_FormValid = true;
            sink().Reset();
            QTreeWidgetItem* node = Node(tree->NodeKey(i));
            ASSERT_NE(node, nullptr);
            ClickNode(tree->TreeView1, node);
            plat::DelayWithEvents(20);
            app::PageForm* page = app::ExistingPageWindow(info->page);
            ASSERT_NE(page, nullptr) << shownTexts().join('|').toStdString();
            page->activateWindow();
            QApplication::processEvents();
            // The fields' lists of the network pages take the arrows only;
            // their record list is chosen as any other.
            const std::vector<QComboBox*> fields = kvtest::DeclaredLists(page);
            kvtest::ChooseFromEveryList(page, info->window, reached, missed, [&](QComboBox* list, const QString& name) {
                kvtest::ExpectChosenFromList(list,
                                             arrowsOnly.contains(QString::fromLatin1(info->window)) &&
                                                 std::count(fields.begin(), fields.end(), list) > 0,
                                             !ruledNames.contains(name));
            });
            app::RevertAndCloseCurrentForm();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QStringList named;
        for (const auto& u : unreachable)
            if (*u.list)
                named << QString::fromLatin1(u.window) + '.' + QString::fromLatin1(u.list);
        EXPECT_EQ(missed, named) << "lists out of reach";
        EXPECT_GT(reached.size(), 20) << reached.join(' ').toStdString();
        // Among them the lists a page connects itself.
        EXPECT_TRUE(reached.contains(QStringLiteral("frmChannelSelection.cboChannelSelector")))
            << reached.join(' ').toStdString();
    });
}

// Every window that a command of the frame's menus shows (the preferences
// and their advanced options, the radio messages, the print and file
// windows ...), found as it shows,
// with the frame at its default 800x600 and maximised: each of its lists
// within reach is chosen from and never typed into.
TEST_F(PageSteps, EveryListOfEveryWindowOfTheMenusIsChosenWithTheListKeys)
{
    kvtest::ExpectEveryMenuWindowsListsChosen(frame.get(), QStringLiteral("mnuLaunchTrunked"), [this] {
        g_FormValid = true;
        sink().Reset();
    });
}

// A cell the check refuses as a press on the tree takes the focus from it
// (the refusal's box takes the press's release, so no click follows)
// leaves the page open with the cell's editor and the tree highlighting
// that page, also after a second press and after Escape: Channels with
// 999 typed into CHAN1's Rx Freq and a press on Birdie Channels; Scan Group
// Members with a repeated member and a press on Channel Signalling.
TEST_F(PageSteps, ACellRefusedByAPressOnTheTreeLeavesTheOpenPageHighlighted)
{
    const struct {
        const char* window;
        const char* grid;
        const char* tab; // the page's tab holding the grid (none: the page)
        int row;
        int column;
        const char* typed;
        const char* pressed; // the key of the node pressed
        const char* refusal; // the refusal's first words
    } cases[] = {
        {"frmChannels", "grdChannelGrid", "", 0, 2, "999", "Birdie", "999 is not a valid frequency"},
        {"frmScanGroups", "grdScanGroupGrid", "Scan Group Members", -1, 6, "1", "ChannelSig",
         "A member may not be repeated."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        app::PageForm* page = OpenFromTree(k.window);
        ASSERT_NE(page, nullptr);
        const app::PageInfo* info = app::ProgramPages().PageByWindow(QString::fromLatin1(k.window));
        ASSERT_EQ(Highlighted(), QString::fromLatin1(info->key));
        if (*k.tab) {
            auto* tabs = page->findChild<QTabWidget*>();
            ASSERT_NE(tabs, nullptr);
            for (int t = 0; t < tabs->count(); ++t)
                if (tabs->tabText(t) == k.tab)
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(t).center());
            QApplication::processEvents();
        }
        auto* grid = page->findChild<app::KitGrid*>(QString::fromLatin1(k.grid));
        ASSERT_NE(grid, nullptr);
        int row = k.row;
        if (row < 0) {
            // A new group (Add) with channel 1 as its first member; the
            // same channel typed as its second.
            Click(page->findChild<QPushButton*>(QStringLiteral("cmdAdd")));
            plat::DelayWithEvents(20);
            ASSERT_GT(grid->model()->rowCount(), 0) << shownTexts().join('|').toStdString();
            row = grid->model()->rowCount() - 1;
            ASSERT_TRUE(TypeIntoCell(grid, row, k.column - 1, QString::fromLatin1(k.typed)))
                << shownTexts().join('|').toStdString();
        }
        QLineEdit* edit = TypeIntoOpenCell(grid, row, k.column, QString::fromLatin1(k.typed));
        ASSERT_NE(edit, nullptr);
        QTreeWidgetItem* node = Node(QString::fromLatin1(k.pressed));
        ASSERT_NE(node, nullptr);
        {
            kvtest::BoxesTakingTheRelease boxes;
            for (int press = 1; press <= 2; ++press) {
                SCOPED_TRACE(press);
                sink().Reset();
                tree->TreeView1->scrollToItem(node);
                QTest::mousePress(tree->TreeView1->viewport(), Qt::LeftButton, {},
                                  tree->TreeView1->visualItemRect(node).center());
                plat::DelayWithEvents(20);
                ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString() << " focus "
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
                EXPECT_TRUE(shownTexts()[0].startsWith(QString::fromLatin1(k.refusal))) << shownTexts()[0].toStdString();
                EXPECT_EQ(g_CurrentPage, info->page);
                EXPECT_TRUE(grid->IsEditing()) << "the refused cell's editor closed";
                EXPECT_EQ(Highlighted(), QString::fromLatin1(info->key)) << "the tree highlights a page that did not open";
            }
        }
        if (QWidget* editor = grid->Editor())
            Key(Qt::Key_Escape, Qt::NoModifier, editor);
        plat::DelayWithEvents(20);
        EXPECT_EQ(Highlighted(), QString::fromLatin1(info->key)) << "after Escape";
        app::RevertAndCloseCurrentForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_FormValid = true;
    }
}

} // namespace

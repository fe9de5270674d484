// The trunked pages after the user's first step, in the frame as the user
// meets them on the shipped data: a list entry picked with the mouse, a Tab
// out of a page's last field, an Add, a refusal, each followed by the next
// thing the user does.
#include "FramePages.h"

#include "Globals.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

#include <QAbstractButton>
#include <QMdiArea>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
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

// A band picked with the mouse from the popup list is judged as one chosen
// with the keys: leaving the list by Tab, or by a click on another page of
// the tree, asks the band question; Yes zeroes the trunked block
// frequencies and the saved band is the one picked; No puts the band back
// and the page stays.
TEST_F(PageSteps, ABandPickedWithTheMouseAsksTheBandQuestionOnLeaving)
{
    const struct {
        const char* leaving;
        int answer;
        bool away; // the user went to another window and came back first
    } cases[] = {
        {"Tab", plat::Answer::Yes, false},
        {"Tab", plat::Answer::No, false},
        {"tree", plat::Answer::Yes, false},
        {"tree", plat::Answer::No, false},
        {"Tab", plat::Answer::Yes, true},
        {"tree", plat::Answer::No, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.leaving) + (k.answer == plat::Answer::Yes ? " Yes" : " No") +
                     (k.away ? " after another window" : ""));
        freshWorkingCopy();
        InitialiseSystems();
        const QStringList blocks = Blocks();
        ASSERT_FALSE(blocks.isEmpty());
        ASSERT_NE(blocks[0], "0|0");
        app::ConfigPage* page = OpenFromTree("frmSpecification");
        ASSERT_NE(page, nullptr);
        auto* band = Control<QComboBox>(page, "cboBand");
        ASSERT_EQ(band->currentText(), "H5 (400-470 MHz)");
        sink().Reset();
        sink().Push(k.answer);
        ASSERT_TRUE(PickFromList(band, "H6 (450-530 MHz)"));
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
            EXPECT_EQ(g_BandCode, "H6");
            if (std::string(k.leaving) == "Tab") {
                ValidateCurrentForm();
                EXPECT_TRUE(g_FormValid);
            } else {
                EXPECT_EQ(g_CurrentPage, 3) << "the clicked page did not open";
            }
            EXPECT_EQ(Common("RadioBand"), "H6 (450-530 MHz)");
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
    }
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
                EXPECT_EQ(shownTexts(), byClick);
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

} // namespace

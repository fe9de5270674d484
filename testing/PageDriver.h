#pragma once
// Drives a configuration page as the user does, for the page harnesses of
// both programs: real focus moves (the checks on leaving run), typed
// characters through the controls' key filters, and keys pressed through
// the window system's path, so the page's shortcuts see them before the
// control.
#include "common/ConfigPage.h"
#include "common/GridKit.h"
#include "common/PageDispatch.h"
#include "platform/Dao.h"
#include "platform/Wait.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

namespace detail {

inline void MakeActive(QWidget* window)
{
    if (!window->isVisible())
        window->show();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "the window did not become active";
    }
}

// The widget that holds the focus when the control is given it (a control
// may hand its focus to another, an editable list to its own line).
inline QWidget* FocusTaker(QWidget* w)
{
    while (w && w->focusProxy())
        w = w->focusProxy();
    return w;
}

// Whether Tab (forward) or Shift+Tab from the focused control would pass
// through a grid before it reaches the control (Tab keeps to a grid's
// cells).
inline bool TabCrossesGrid(QWidget* to, bool forward)
{
    QWidget* w = QApplication::focusWidget();
    if (!w || w->window() != to->window())
        return false;
    for (int steps = 0; steps < 1000; ++steps) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == to || w == QApplication::focusWidget())
            return false;
        if (qobject_cast<QAbstractItemView*>(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->isAncestorOf(to))
            return true;
    }
    return false;
}

// How a walk by Tab to a control ended.
enum class TabEnd { Reached, Refused, NoWay };

// Presses Tab (or Shift+Tab, where Tab would cross a grid and Shift+Tab
// would not) on the focused control (on the window when none of its
// controls has the focus) until the control has it: the checks on leaving
// run on the way, and a line edit reached opens with its text selected.
// Refused when a field kept the focus (its check refused the move); no way
// when the focus went round, or stays in a grid, without reaching it.
inline TabEnd TabWalk(QWidget* to)
{
    to = FocusTaker(to);
    QWidget* window = to->window();
    MakeActive(window);
    const Qt::Key key = TabCrossesGrid(to, true) && !TabCrossesGrid(to, false) ? Qt::Key_Backtab : Qt::Key_Tab;
    QWidget* start = QApplication::focusWidget();
    QPersistentModelIndex firstCell;
    int refusals = 0;
    for (int presses = 0; presses < 300 && QApplication::focusWidget() != to; ++presses) {
        QWidget* from = QApplication::focusWidget();
        const bool inWindow = from && from->window() == window;
        QTest::keyClick(inWindow ? from : window, key);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        if (now == to)
            break;
        if (inWindow && now == from) {
            // A grid keeps Tab to its cells (round them, or out past its
            // last); any other control that keeps the focus refused to be
            // left.
            auto* grid = qobject_cast<QAbstractItemView*>(from);
            if (!grid) {
                // A refusal puts the field's last good text back, which
                // the next Tab leaves with; one that refuses again keeps
                // the focus.
                if (++refusals >= 3)
                    return TabEnd::Refused;
                continue;
            }
            if (!firstCell.isValid())
                firstCell = grid->currentIndex();
            else if (grid->currentIndex() == firstCell)
                return TabEnd::NoWay;
            continue;
        }
        if (presses > 0 && now == start)
            return TabEnd::NoWay;
        if (!start || start->window() != window)
            start = now;
    }
    return QApplication::focusWidget() == to ? TabEnd::Reached : TabEnd::NoWay;
}

// Puts the focus into a control with the mouse as the user does where Tab
// does not lead to it, changing nothing by the click: a list opened by the
// click is closed by Escape; a button pressed is let go beside it (the
// mouse slid off it, so it is neither pushed nor ticked); a grid clicked
// on its current cell, or below its rows; any other control clicked
// amid it.
inline void ClickInto(QWidget* to)
{
    MakeActive(to->window());
    if (auto* button = qobject_cast<QAbstractButton*>(to)) {
        const QPoint at = button->rect().center();
        QTest::mousePress(button, Qt::LeftButton, {}, at);
        QTest::mouseMove(button, QPoint(-20, -20));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));
        QApplication::processEvents();
        return;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(to)) {
        QRect cell = view->currentIndex().isValid() ? view->visualRect(view->currentIndex()) : QRect();
        QPoint at = cell.isValid() && view->viewport()->rect().contains(cell.center()) ? cell.center() : QPoint();
        if (at.isNull() && view->model() && view->model()->rowCount() > 0) {
            const QRect last = view->visualRect(view->model()->index(view->model()->rowCount() - 1, 0));
            if (last.bottom() + 4 < view->viewport()->height())
                at = QPoint(4, last.bottom() + 4);
        }
        if (at.isNull())
            at = QPoint(4, view->viewport()->height() - 4);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        return;
    }
    QTest::mouseClick(to, Qt::LeftButton, {}, to->rect().center());
    QApplication::processEvents();
    if (auto* list = qobject_cast<QComboBox*>(to); list && list->view()->isVisible()) {
        QTest::keyClick(list->view(), Qt::Key_Escape);
        QApplication::processEvents();
    }
}

// Moves the focus to a control as the user does: its tab shown first by a
// click on it where it stands on a hidden tab, then Tab or Shift+Tab from
// the focused control, or a click into it where Tab does not lead to it.
// A field whose check refuses to be left keeps the focus (no click then
// tries again). Whether the control got the focus.
inline bool MoveFocus(QWidget* to)
{
    QWidget* taker = FocusTaker(to);
    if (QApplication::focusWidget() == taker)
        return true;
    if (!to->isVisible()) {
        std::vector<QTabWidget*> strips;
        for (QWidget* w = to->parentWidget(); w; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                strips.insert(strips.begin(), tabs);
        for (QTabWidget* tabs : strips)
            for (int t = 0; t < tabs->count(); ++t)
                if (t != tabs->currentIndex() && tabs->widget(t)->isAncestorOf(to)) {
                    MakeActive(tabs->window());
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(t).center());
                    QApplication::processEvents();
                }
    }
    const TabEnd end = TabWalk(to);
    if (end == TabEnd::NoWay)
        ClickInto(to);
    return QApplication::focusWidget() == taker;
}

} // namespace detail

// Presses a key as the user does: the control's window shown and active,
// the focus on the control (unless it has it), the key delivered by the
// window system's path.
inline void PressKey(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (!target)
        return;
    detail::MakeActive(target->window());
    if (QApplication::focusWidget() != target) {
        target->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
    // What the key queued (a grid cell's Enter commits once its editor has
    // seen the key).
    QApplication::processEvents();
}

// Checks a page as it opened in the frame: at its designed size unless the
// frame's area right of and below it is smaller; every column of its shown
// grids as wide as its caption and values need; its widest grid showing all
// its columns (where the area gave it the room); no caption of a label or
// button cut; no group box of fields stretched beyond what its contents
// need.
inline void ExpectOpenedWhole(app::PageForm* page)
{
    QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(page->parentWidget()); sub && sub->mdiArea()) {
        const QSize area = sub->mdiArea()->viewport()->size();
        room = QSize(area.width() - sub->x() - (sub->width() - page->width()),
                     area.height() - sub->y() - (sub->height() - page->height()));
    }
    EXPECT_GE(page->width(), std::min(page->DesignedSize().width(), room.width()));
    EXPECT_GE(page->height(), std::min(page->DesignedSize().height(), room.height()));
    app::KitGrid* widest = nullptr;
    for (app::KitGrid* grid : page->findChildren<app::KitGrid*>()) {
        if (!grid->isVisible() || !grid->model())
            continue;
        if (!widest || grid->model()->columnCount() > widest->model()->columnCount())
            widest = grid;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (!grid->isColumnHidden(c)) {
                EXPECT_GE(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c))
                    << grid->objectName().toStdString() << " column " << c;
            }
        }
    }
    if (widest && page->width() < room.width()) {
        const int last = widest->model()->columnCount() - 1;
        EXPECT_LE(widest->columnViewportPosition(last) + widest->columnWidth(last), widest->viewport()->width())
            << widest->objectName().toStdString();
    }
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty() && label->pixmap().isNull()) {
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->objectName().toStdString();
        }
    }
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty()) {
            EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->objectName().toStdString();
        }
    }
    // A box holding a grid, list or text area may take the page's room; a
    // box of fields stands at the size its contents ask for (a combo box's
    // list is a popup window of its own, not a view in the box).
    // Each tab shown in turn, as the user opens it.
    const auto boxesWhole = [page] {
        for (QGroupBox* box : page->findChildren<QGroupBox*>()) {
            if (!box->isVisible() || !box->layout())
                continue;
            const auto views = box->findChildren<QAbstractScrollArea*>();
            if (std::any_of(views.begin(), views.end(),
                            [box](const QAbstractScrollArea* view) { return view->window() == box->window(); }))
                continue;
            const QSize natural = box->sizeHint().expandedTo(box->minimumSizeHint());
            EXPECT_LE(box->width(), natural.width()) << box->objectName().toStdString() << " stretched across";
            EXPECT_LE(box->height(), natural.height()) << box->objectName().toStdString() << " stretched down";
        }
    };
    boxesWhole();
    for (QTabWidget* tabs : page->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int t = 0; t < tabs->count(); ++t) {
            if (t == shown || !tabs->isTabEnabled(t))
                continue;
            SCOPED_TRACE(tabs->tabText(t).toStdString());
            tabs->setCurrentIndex(t);
            QApplication::processEvents();
            boxesWhole();
        }
        tabs->setCurrentIndex(shown);
        QApplication::processEvents();
    }
}

// The shown controls of a page that stand outside it or that its layout
// squeezed below the size they ask for at least ("name WxH").
inline QStringList SqueezedControls(QWidget* page)
{
    QStringList out;
    const QRect inside = page->rect();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page) || !w->parentWidget() || w->parentWidget()->layout() == nullptr)
            continue;
        const QRect at(w->mapTo(page, QPoint(0, 0)), w->size());
        QSize least = w->minimumSizeHint();
        // A list box's hints follow every entry it held: what it needs is
        // the room for the entry it shows.
        if (auto* list = qobject_cast<QComboBox*>(w)) {
            QComboBox probe;
            probe.setFont(list->font());
            probe.addItem(list->currentText());
            least = probe.sizeHint();
        }
        if (!inside.contains(at) || (least.isValid() && (w->width() < least.width() || w->height() < least.height())))
            out << w->objectName() + QStringLiteral(" %1x%2").arg(w->width()).arg(w->height()) + QStringLiteral(" (%1x%2)").arg(least.width()).arg(least.height());
    }
    return out;
}

// A page in the frame's area as the user reaches it: no control squeezed or
// cut by the page; the area scrolled to its far corner shows the page's
// window to its end (and back, to its start), while what stands beside the
// area (the tree) stays where it is.
inline void ExpectReachableInArea(app::PageForm* page, QWidget* beside)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(page->parentWidget());
    ASSERT_TRUE(sub && sub->mdiArea()) << "the page is not in the frame's area";
    EXPECT_EQ(SqueezedControls(page), QStringList{});
    QMdiArea* area = sub->mdiArea();
    const QPoint besideAt = beside ? beside->mapToGlobal(QPoint()) : QPoint();
    const auto scrollAll = [area](QAbstractSlider::SliderAction action) {
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            bar->triggerAction(action);
        QApplication::processEvents();
    };
    // The area's range follows a window that grew a moment before: the
    // bars taken to their end once more, as the user takes them.
    scrollAll(QAbstractSlider::SliderToMaximum);
    scrollAll(QAbstractSlider::SliderToMaximum);
    const QRect end(sub->mapTo(area->viewport(), QPoint()), sub->size());
    EXPECT_LE(end.bottom(), area->viewport()->height() - 1) << "the page's end is out of reach";
    EXPECT_LE(end.right(), area->viewport()->width() - 1) << "the page's right side is out of reach";
    if (beside) {
        EXPECT_EQ(beside->mapToGlobal(QPoint()), besideAt) << "the tree moved with the pages";
        EXPECT_TRUE(beside->isVisible());
    }
    scrollAll(QAbstractSlider::SliderToMinimum);
    const QRect start(sub->mapTo(area->viewport(), QPoint()), sub->size());
    EXPECT_GE(start.top(), 0) << "the page's start is out of reach";
    EXPECT_GE(start.left(), 0);
}

// How far the window a page stands in reaches past the right side of the
// frame's area as it opened (the area at its start, a vertical bar taking
// its room where the page is taller): 0 where the user sees the page's
// width whole, without scrolling the area sideways.
inline int WidthPastArea(QWidget* page)
{
    QWidget* window = page;
    while (window && !qobject_cast<QMdiSubWindow*>(window))
        window = window->parentWidget();
    auto* sub = qobject_cast<QMdiSubWindow*>(window);
    if (!sub || !sub->mdiArea())
        return 0;
    QMdiArea* area = sub->mdiArea();
    QApplication::processEvents();
    area->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    QApplication::processEvents();
    const QRect at(sub->mapTo(area->viewport(), QPoint()), sub->size());
    return std::max(0, at.right() + 1 - area->viewport()->width()) + std::max(0, -at.left());
}

// Every cell of a grid's row shows its text whole in its column, a list
// column is as wide as the list box its editor opens needs to show the
// cell's text, and the columns stand whole in the grid's view: the user can
// neither widen a column nor move one. Only a page that already takes all
// the room of the frame's area (its window reaches the area's right side,
// or the area's vertical bar where that shows) leaves columns to the
// grid's bar, each one narrower than the view.
inline void ExpectCellsWhole(app::KitGrid* grid, int row)
{
    const int scrolled = grid->horizontalScrollBar()->value();
    grid->horizontalScrollBar()->setValue(0);
    const int view = grid->viewport()->width();
    bool roomTaken = false;
    for (QWidget* w = grid->parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->mdiArea()) {
            const QMdiArea* area = sub->mdiArea();
            const int right = area->verticalScrollBar()->isVisible() ? area->viewport()->width()
                                                                     : area->maximumViewportSize().width();
            roomTaken = sub->geometry().right() + 1 >= right;
            break;
        }
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const int from = grid->horizontalHeader()->sectionViewportPosition(c);
        EXPECT_TRUE(roomTaken ? grid->columnWidth(c) <= view : from >= 0 && from + grid->columnWidth(c) <= view)
            << grid->objectName().toStdString() << " column " << c << " at " << from << "-"
            << from + grid->columnWidth(c) << " outside the view's " << view << " px";
        const QModelIndex at = grid->model()->index(row, c);
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.font = grid->font();
        const int needs = grid->itemDelegateForIndex(at)->sizeHint(option, at).width();
        EXPECT_GE(grid->columnWidth(c), needs)
            << grid->objectName().toStdString() << " row " << row << " column " << c << " \""
            << at.data().toString().toStdString() << "\"";
        const app::GridColumn& column = grid->Grid()->Columns()[static_cast<size_t>(c)];
        if (!column.valueList.empty() || column.dropDown) {
            QComboBox box;
            box.setFont(grid->font());
            box.addItem(at.data().toString());
            EXPECT_GE(grid->columnWidth(c), box.sizeHint().width())
                << grid->objectName().toStdString() << " the list box of column " << c << " \""
                << at.data().toString().toStdString() << "\"";
        }
    }
    grid->horizontalScrollBar()->setValue(scrolled);
}

// A list box is wide enough to show the entry it shows whole.
inline void ExpectListShowsWhole(QComboBox* list)
{
    QComboBox probe;
    probe.setFont(list->font());
    probe.addItem(list->currentText());
    EXPECT_GE(list->width(), probe.sizeHint().width())
        << list->objectName().toStdString() << " \"" << list->currentText().toStdString() << "\"";
}

struct PageDriver {
    // Opens the page as the tree does: made, loaded, shown and active.
    template <class Page = app::ConfigPage>
    static Page* Open(const char* window)
    {
        const app::PageInfo& info = app::Descriptor(QString::fromLatin1(window));
        app::PageForm* form = app::PageWindow(info.page);
        if (!form)
            return nullptr;
        form->Load();
        form->show();
        form->activateWindow();
        QApplication::processEvents();
        return dynamic_cast<Page*>(form);
    }
    template <class T>
    static T* Control(QWidget* page, const char* name)
    {
        return page->findChild<T*>(QString::fromLatin1(name));
    }
    // Puts the focus on the control; the checks on leaving run. Whether the
    // control got it. (detail::MoveFocus is the user's way: by Tab, or a
    // click where Tab does not lead.)
    static bool Focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        return QApplication::focusWidget() == detail::FocusTaker(w);
    }
    // A key pressed on the focused control (or on the one given, which
    // then takes the focus first), as the user does (PressKey).
    static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, QWidget* to = nullptr)
    {
        QWidget* target = to ? to : QApplication::focusWidget();
        EXPECT_NE(target, nullptr) << "no control has the focus";
        PressKey(target, key, mods);
    }
    // Clicks a control with the mouse as the user does (its window shown
    // and active): the focus moves by the mouse, the checks on leaving run.
    static void Click(QWidget* w, QPoint at = {})
    {
        QWidget* window = w->window();
        if (!window->isVisible())
            window->show();
        if (QApplication::activeWindow() != window) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << "the window did not become active";
        }
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
        QApplication::processEvents();
    }
    // Clicks a check box on its tick box, as the user does (a click on the
    // box's far side, beyond its caption, ticks nothing).
    static void ClickTickBox(QAbstractButton* box) { Click(box, QPoint(6, box->height() / 2)); }
    // Picks a list entry with the mouse as the user does: a click on the
    // list opens its popup, a click on the entry picks it and closes the
    // popup (the focus comes back to the list from the popup). Whether the
    // list shows the entry.
    static bool PickFromList(QComboBox* list, const QString& entry)
    {
        const int index = list->findText(entry);
        EXPECT_GE(index, 0) << "the list has no entry " << entry.toStdString();
        if (index < 0)
            return false;
        Click(list);
        EXPECT_TRUE(list->view()->isVisible()) << "the list did not open";
        if (!list->view()->isVisible())
            return false;
        // The popup takes no click as quick as a double click's second.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QAbstractItemView* view = list->view();
        view->scrollTo(view->model()->index(index, list->modelColumn()));
        const QRect at = view->visualRect(view->model()->index(index, list->modelColumn()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
        QApplication::processEvents();
        EXPECT_FALSE(view->isVisible()) << "the list stayed open";
        return list->currentText() == entry;
    }
    // Picks a list entry as the user does by the keys: the list opened by a
    // click, the arrow keys to the entry in its popup, Enter (no mouse click
    // into the popup, which a slow machine can take for the opening click's
    // double). Whether the list shows the entry.
    static bool PickByKeys(QComboBox* list, const QString& entry)
    {
        EXPECT_NE(list, nullptr);
        if (!list)
            return false;
        const int index = list->findText(entry);
        EXPECT_GE(index, 0) << list->objectName().toStdString() << " has no entry " << entry.toStdString();
        if (index < 0)
            return false;
        Click(list);
        QAbstractItemView* view = list->view();
        EXPECT_TRUE(view->isVisible()) << "the list did not open";
        if (!view->isVisible())
            return false;
        for (int presses = 0; presses <= list->count() && view->currentIndex().row() != index; ++presses)
            QTest::keyClick(view, view->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(view->isVisible()) << "the list stayed open";
        return list->currentText() == entry;
    }
    // Clicks a node of a tree with the mouse, as the user does.
    static void ClickNode(QTreeWidget* tree, QTreeWidgetItem* node)
    {
        ASSERT_NE(node, nullptr);
        QWidget* window = tree->window();
        if (!window->isVisible()) {
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        tree->scrollToItem(node);
        QApplication::processEvents();
        Click(tree->viewport(), tree->visualItemRect(node).center());
    }
    // Moves the focus by Tab from the focused control (from the window's
    // first one when none has it) until the given control has it, as the
    // user does: the checks on leaving run on the way, and a line edit
    // reached opens with its text selected, which typing replaces. Whether
    // the control got the focus.
    // Tab keeps to a grid's cells, so the way taken (Tab or Shift+Tab) is
    // the one that crosses no other grid.
    static bool TabTo(QWidget* to)
    {
        detail::TabWalk(to);
        QWidget* at = QApplication::focusWidget();
        EXPECT_EQ(at, detail::FocusTaker(to))
            << "Tab did not reach " << to->objectName().toStdString() << ", stopped at "
            << (at ? at->metaObject()->className() + (" " + at->objectName().toStdString()) : "none");
        return at == detail::FocusTaker(to);
    }
    // Tab wrapping on a page: from the page's first control Shift+Tab
    // reaches its last, and Tab out of the last goes round again, the focus
    // never passing through a widget outside the page (where the check on
    // leaving would be skipped). False, with nothing pressed, when the page's
    // Tab order does not start and end on a plain control (a grid keeps Tab
    // to its cells, a tab strip to its tabs).
    static bool ExpectTabKeptToPage(QWidget* page)
    {
        const auto where = [](QWidget* w) {
            return w ? w->metaObject()->className() + (" " + w->objectName().toStdString()) : std::string("none");
        };
        std::vector<QWidget*> chain;
        for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain())
            if (page->isAncestorOf(w) && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
                w->isVisible())
                chain.push_back(w);
        EXPECT_FALSE(chain.empty());
        const auto plain = [](QWidget* w) {
            return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w);
        };
        if (chain.empty() || !plain(chain.front()) || !plain(chain.back()))
            return false;
        EXPECT_TRUE(TabTo(chain.front()));
        std::vector<QWidget*> passed;
        const auto watch = QObject::connect(qApp, &QApplication::focusChanged, qApp,
                                            [&passed](QWidget*, QWidget* now) { passed.push_back(now); });
        const auto keptToThePage = [&](const std::string& step) {
            for (QWidget* w : passed)
                EXPECT_TRUE(w && page->isAncestorOf(w)) << step << " passed through " << where(w);
            passed.clear();
        };
        Key(Qt::Key_Backtab);
        plat::DelayWithEvents(10);
        EXPECT_EQ(QApplication::focusWidget(), chain.back()) << "Shift+Tab went to " << where(QApplication::focusWidget());
        keptToThePage("Shift+Tab from " + where(chain.front()));
        Key(Qt::Key_Tab);
        plat::DelayWithEvents(10);
        keptToThePage("Tab out of " + where(chain.back()));
        QObject::disconnect(watch);
        return true;
    }
    // The keys between the page tree and the open page: Ctrl+Tab,
    // Ctrl+Shift+Tab, F6 and Shift+F6 each go from the focused field to the
    // tree and, pressed again, back to that field.
    static void ExpectPaneKeysGoBetween(QWidget* field, QWidget* tree)
    {
        ASSERT_EQ(QApplication::focusWidget(), field);
        for (const auto& [key, mods] : std::initializer_list<std::pair<int, Qt::KeyboardModifiers>>{
                 {Qt::Key_Tab, Qt::ControlModifier},
                 {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                 {Qt::Key_F6, Qt::NoModifier},
                 {Qt::Key_F6, Qt::ShiftModifier}}) {
            SCOPED_TRACE(QKeySequence(static_cast<int>(mods) | key).toString().toStdString());
            Key(key, mods);
            EXPECT_EQ(QApplication::focusWidget(), tree);
            Key(key, mods);
            EXPECT_EQ(QApplication::focusWidget(), field);
        }
    }
    // Shows the tab that holds a control by a click on it, as the user
    // does, on every tab strip around the control that shows another tab
    // (the outer strip first). Whether the control is shown.
    static bool ShowTabOf(QWidget* control)
    {
        std::vector<QTabWidget*> strips;
        for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                strips.insert(strips.begin(), tabs);
        for (QTabWidget* tabs : strips) {
            for (int t = 0; t < tabs->count(); ++t) {
                if (t == tabs->currentIndex() || !tabs->widget(t)->isAncestorOf(control))
                    continue;
                QTabBar* bar = tabs->tabBar();
                Click(bar, bar->tabRect(t).center());
                EXPECT_EQ(tabs->currentIndex(), t) << "a click did not show the tab \"" << tabs->tabText(t).toStdString()
                                                   << "\" of " << control->objectName().toStdString();
            }
        }
        return control->isVisible();
    }
    // Types over the whole text of a line edit as the user does: reached by
    // Tab (its tab shown first by a click on it where it stands on a hidden
    // tab; its text selected), or, when it has the focus, its text selected
    // by Home and Shift+End first; an empty text deletes it by Backspace.
    static void TypeOver(QLineEdit* edit, const QString& text)
    {
        if (!SelectAllOf(edit))
            return;
        if (text.isEmpty())
            PressKey(edit, Qt::Key_Backspace);
        Type(text, edit);
    }
    // Pastes a text over the whole text of a line edit as the user does:
    // the field reached and its text selected as TypeOver does it, the
    // text put on the clipboard, Ctrl+V (which no key filter sees as a
    // typed character).
    static void PasteOver(QLineEdit* edit, const QString& text)
    {
        if (!SelectAllOf(edit))
            return;
        QApplication::clipboard()->setText(text);
        PressKey(edit, Qt::Key_V, Qt::ControlModifier);
    }
    // The whole text of a line edit selected as the user does (TypeOver).
    // Whether the field has the focus.
    static bool SelectAllOf(QLineEdit* edit)
    {
        if (!edit->isVisible())
            ShowTabOf(edit);
        if (QApplication::focusWidget() == edit) {
            PressKey(edit, Qt::Key_Home);
            PressKey(edit, Qt::Key_End, Qt::ShiftModifier);
            return true;
        }
        return TabTo(edit);
    }
    // Types over the whole text of a line edit reached by the mouse, as the
    // user does where Tab would take a long way (a page in the frame, whose
    // tree holds the focus): a click into the field (its tab shown first),
    // its text selected by Home and Shift+End, the text typed over it.
    static void ClickAndTypeOver(QLineEdit* edit, const QString& text)
    {
        if (!edit->isVisible())
            ShowTabOf(edit);
        Click(edit);
        EXPECT_EQ(QApplication::focusWidget(), edit) << "a click did not put the focus into "
                                                     << edit->objectName().toStdString();
        if (QApplication::focusWidget() != edit)
            return;
        TypeOver(edit, text);
    }
    // Types the text as the user does: each character a real key press
    // (through the page's shortcuts and the control's key filters) on the
    // focused control, or on the one given.
    static void Type(const QString& text, QWidget* to = nullptr)
    {
        for (const QChar c : text) {
            QWidget* target = to ? to : QApplication::focusWidget();
            if (!target)
                return;
            TypeChar(target, c);
        }
    }
    static void TypeChar(QWidget* target, QChar c)
    {
        if (c.unicode() < 0x80 && c.isPrint()) {
            QTest::keyClick(target, static_cast<char>(c.unicode()));
            return;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
    // Makes a grid cell current as the user does: the grid reached by Tab
    // when it does not hold the focus (its tab shown first by a click on
    // it where it stands on a hidden tab), then the arrow keys from its
    // current cell (hidden columns are passed over). Whether the cell is
    // current.
    static bool MoveToCell(app::KitGrid* grid, int row, int column)
    {
        if (!grid->isVisible())
            ShowTabOf(grid);
        if (!grid->HoldsFocus() && !TabTo(grid))
            return false;
        for (int presses = 0; presses < 1000; ++presses) {
            const int r = grid->CurrentRow();
            const int c = grid->CurrentColumn();
            int key = 0;
            if (r < 0 || r > row)
                key = Qt::Key_Up;
            else if (r < row)
                key = Qt::Key_Down;
            else if (c < 0 || grid->horizontalHeader()->visualIndex(c) > grid->horizontalHeader()->visualIndex(column))
                key = Qt::Key_Left;
            else if (c != column)
                key = Qt::Key_Right;
            else
                return true;
            PressKey(grid, key);
            if (grid->CurrentRow() == r && grid->CurrentColumn() == c)
                break; // the key moved nothing
        }
        ADD_FAILURE() << "the arrow keys did not reach cell " << row << "," << column << " of "
                      << grid->objectName().toStdString();
        return false;
    }
    // Opens a grid cell's editor by typing into it as the user does and
    // leaves the editor open: the cell made current by the arrow keys
    // (MoveToCell), its editor opened by the first character typed (the
    // editor opens with its stored text selected, which the typing
    // replaces; an empty text opens it by F5 and deletes it by Backspace).
    // The editor, or null when none opened.
    static QLineEdit* TypeIntoOpenCell(app::KitGrid* grid, int row, int column, const QString& text)
    {
        if (!MoveToCell(grid, row, column))
            return nullptr;
        if (text.isEmpty()) {
            QTest::keyClick(grid, Qt::Key_F5);
            if (QWidget* editor = CellEdit(grid))
                QTest::keyClick(editor, Qt::Key_Backspace);
        } else {
            TypeChar(grid, text.front());
        }
        QLineEdit* edit = CellEdit(grid);
        EXPECT_NE(edit, nullptr) << "the cell opened no editor to type into";
        if (!edit)
            return nullptr;
        Type(text.mid(1), edit);
        return edit;
    }
    // Types into a grid cell as the user does (TypeIntoOpenCell) and leaves
    // it by Enter. Whether the cell took the text (its editor closed).
    static bool TypeIntoCell(app::KitGrid* grid, int row, int column, const QString& text)
    {
        QLineEdit* edit = TypeIntoOpenCell(grid, row, column, text);
        if (!edit)
            return false;
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        return !grid->IsEditing();
    }
    // The line edit of the grid's open cell editor, or null.
    static QLineEdit* CellEdit(app::KitGrid* grid)
    {
        auto* edit = qobject_cast<QLineEdit*>(grid->Editor());
        if (auto* combo = qobject_cast<QComboBox*>(grid->Editor()); combo && combo->isEditable())
            edit = combo->lineEdit();
        return edit;
    }
    // The rows of a table, each its columns joined with "|", in row order.
    static QStringList TableRows(plat::dao::Database& db, const QString& table, const QStringList& columns)
    {
        QStringList out;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table), plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (const QString& c : columns)
                cells << rs->Field(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace kvtest

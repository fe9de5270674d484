#pragma once
// The keys of a drop-down list, pressed as the user presses them: a list is
// chosen from, never typed into. Up and Down choose the next and the
// previous entry, Alt+Down, F4 and Space open the list (Escape closes it
// again, the entry as it was), Home, End and Page Down change nothing and a
// typed character (a letter that begins another entry, a digit, Backspace)
// changes nothing either.
#include "common/ConfigPage.h"
#include "common/FieldKit.h"
#include "common/PageDispatch.h"
#include "testing/PageDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

// The drop-down lists a page binds as its fields, in their order.
inline std::vector<QComboBox*> DeclaredLists(app::PageForm* page)
{
    std::vector<QComboBox*> lists;
    auto* config = dynamic_cast<app::ConfigPage*>(page);
    if (!config || !config->HasFields())
        return lists;
    for (const app::FieldSpec& field : config->Fields().Declaration().fields)
        if (auto* list = qobject_cast<QComboBox*>(config->Fields().Control(field.control)); list && !list->isEditable())
            lists.push_back(list);
    return lists;
}

// The drop-down lists of a window as its widget tree holds them at run
// time, bound fields or not (a grid's cell editor, which keeps the grid's
// keys, aside).
inline std::vector<QComboBox*> WindowLists(QWidget* window)
{
    std::vector<QComboBox*> lists;
    for (QComboBox* list : window->findChildren<QComboBox*>()) {
        QWidget* parent = list->parentWidget();
        if (!list->isEditable() && !(parent && qobject_cast<QAbstractItemView*>(parent->parentWidget())))
            lists.push_back(list);
    }
    return lists;
}

// Whether the user can reach the list: shown (its tab chosen by a click on
// the tab first) and enabled.
inline bool ListReachable(QComboBox* list)
{
    if (!list)
        return false;
    for (QWidget* w = list->parentWidget(); w && !list->isVisible(); w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int t = 0; t < tabs->count(); ++t)
                if (t != tabs->currentIndex() && tabs->widget(t)->isAncestorOf(list)) {
                    detail::MakeActive(tabs->window());
                    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(t).center());
                    QApplication::processEvents();
                }
    return list->isVisible() && list->isEnabled();
}

// Whether every list of the page is within the user's reach; a record page
// whose lists are greyed until a record exists gets one by a click on Add.
inline bool ListsReachable(const std::vector<QComboBox*>& lists, app::PageForm* page)
{
    const auto all = [&] {
        for (QComboBox* list : lists)
            if (!ListReachable(list))
                return false;
        return true;
    };
    if (all())
        return true;
    if (auto* add = page->findChild<QAbstractButton*>(QStringLiteral("cmdAdd")); add && add->isEnabled()) {
        PageDriver::Click(add);
        QApplication::processEvents();
    }
    return all();
}

// A list the walk finds out of the user's reach, or one whose page rule
// answers a step through it (a question, a refusal), and why.
struct UnreachableList {
    const char* window;
    const char* list;
    const char* why;
};

// The list keys on one list, reached by a click (the list that opens is
// closed by Escape). The list is left with the entry it had. A list of
// arrowsOnly takes only the arrow keys and Tab: F4 and Space open nothing.
// A list whose page rule puts back or questions every other entry
// (!arrowsChoose) is not stepped through.
inline void ExpectChosenFromList(QComboBox* list, bool arrowsOnly = false, bool arrowsChoose = true)
{
    SCOPED_TRACE(list->objectName().toStdString());
    detail::ClickInto(list);
    ASSERT_EQ(QApplication::focusWidget(), list) << "the click did not put the focus into the list";
    const int start = list->currentIndex();
    const auto press = [list](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        PageDriver::Key(key, mods, list);
    };
    if (arrowsChoose && list->count() > 1) {
        const bool down = start + 1 < list->count();
        press(down ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(list->currentIndex(), down ? start + 1 : start - 1) << (down ? "Down" : "Up") << " chose nothing";
        press(down ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(list->currentIndex(), start) << (down ? "Up" : "Down") << " chose nothing";
    }
    // Typing chooses nothing: the first letter and the first digit that
    // begin another entry (a typed "1" that would choose "115200"), a digit,
    // Backspace; nor do Home, End and Page Down.
    std::vector<std::pair<int, QString>> typed;
    bool letter = false;
    bool digit = false;
    for (int i = 0; i < list->count(); ++i) {
        const QString text = list->itemText(i);
        if (i == start || text.isEmpty() || list->itemText(start).startsWith(text.at(0), Qt::CaseInsensitive))
            continue;
        const char16_t c = text.at(0).toUpper().unicode();
        if (!letter && c >= u'A' && c <= u'Z') {
            typed.push_back({Qt::Key_A + (c - u'A'), text.left(1)});
            letter = true;
        } else if (!digit && c >= u'0' && c <= u'9') {
            typed.push_back({Qt::Key_0 + (c - u'0'), text.left(1)});
            digit = true;
        }
    }
    typed.push_back({Qt::Key_7, QStringLiteral("7")});
    typed.push_back({Qt::Key_Backspace, QStringLiteral("Backspace")});
    typed.push_back({Qt::Key_Home, QStringLiteral("Home")});
    typed.push_back({Qt::Key_End, QStringLiteral("End")});
    typed.push_back({Qt::Key_PageDown, QStringLiteral("Page Down")});
    for (const auto& [key, name] : typed) {
        press(key);
        EXPECT_EQ(list->currentIndex(), start) << name.toStdString() << " chose an entry";
        EXPECT_FALSE(list->view()->isVisible()) << name.toStdString() << " opened the list";
        if (list->view()->isVisible())
            QTest::keyClick(list->view(), Qt::Key_Escape);
    }
    // Alt+Down, F4 and Space open the list; Escape closes it.
    for (const auto& [key, mods] : std::initializer_list<std::pair<int, Qt::KeyboardModifiers>>{
             {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_F4, Qt::NoModifier}, {Qt::Key_Space, Qt::NoModifier}}) {
        const std::string name = QKeySequence(static_cast<int>(mods) | key).toString().toStdString();
        press(key, mods);
        const bool opens = !arrowsOnly || mods == Qt::AltModifier;
        EXPECT_EQ(list->view()->isVisible(), opens) << name << (opens ? " did not open the list" : " opened the list");
        if (list->view()->isVisible()) {
            QTest::keyClick(list->view(), Qt::Key_Escape);
            QApplication::processEvents();
        }
        EXPECT_FALSE(list->view()->isVisible()) << "Escape did not close the list after " << name;
        EXPECT_EQ(list->currentIndex(), start) << name;
        EXPECT_EQ(QApplication::focusWidget(), list) << "the focus left the list after " << name;
    }
}

// The commands of a menu bar, its menus' entries and theirs, in their
// order (separators and the menus themselves aside).
inline std::vector<QAction*> MenuCommands(QMenuBar* bar)
{
    std::vector<QAction*> commands;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator())
                continue;
            if (QMenu* menu = a->menu())
                walk(menu->actions());
            else
                commands.push_back(a);
        }
    };
    walk(bar->actions());
    return commands;
}

// The windows a command shows on their own, found as they show: each, once
// it has stood a moment (a window that reads the radio first shows its
// lists after the read), has every list within reach held to the list
// keys and is then left as the user leaves a dialog (Escape; a window that
// is no dialog is closed). Runs the command and waits for the windows it
// left open. windows gets each window's name, lists "window.list" for each
// list held. A list of ruled ("window.list") acts on what is chosen (a
// file window's folder list opens the folder chosen): it is not stepped
// through. A button of openers ("window.button") opens a further window:
// it is clicked once the window's lists are held, and the window it opens
// is walked in turn.
inline void WalkWindowsOf(const std::function<void()>& command, const QWidget* frame, QStringList& windows,
                          QStringList& lists, const QStringList& ruled = {}, const QStringList& openers = {})
{
    constexpr int kTickMs = 20;
    constexpr int kStandTicks = 5;
    constexpr int kSettleTicks = 75;
    std::set<const QWidget*> before;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            before.insert(w);
    const auto shown = [&] {
        std::vector<QPointer<QWidget>> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != frame && w->isVisible() && !before.count(w) && !qobject_cast<QMenu*>(w) &&
                !w->inherits("QComboBoxPrivateContainer") && w->windowType() != Qt::ToolTip &&
                w->windowType() != Qt::Popup)
                out.push_back(w);
        return out;
    };
    std::map<const QWidget*, int> stood;
    bool walking = false;
    std::function<void()> tick;
    tick = [&] {
        if (walking)
            return;
        walking = true;
        for (const QPointer<QWidget>& w : shown()) {
            if (!w)
                continue;
            int& ticks = stood[w.data()];
            std::vector<QComboBox*> reach;
            for (QComboBox* list : WindowLists(w))
                if (list->isVisible() && list->isEnabled())
                    reach.push_back(list);
            if (++ticks < (reach.empty() ? kSettleTicks : kStandTicks))
                continue;
            const QString name =
                w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
            windows << name;
            detail::MakeActive(w);
            for (QComboBox* list : reach) {
                SCOPED_TRACE(name.toStdString());
                const QString held = name + QLatin1Char('.') + list->objectName();
                ExpectChosenFromList(list, false, !ruled.contains(held));
                lists << held;
                if (!w)
                    break;
            }
            for (const QString& opener : openers)
                if (w && opener.startsWith(name + QLatin1Char('.')))
                    if (auto* button = w->findChild<QAbstractButton*>(opener.mid(name.size() + 1));
                        button && button->isVisible() && button->isEnabled()) {
                        // The window it opens is walked while the click runs
                        // (by a timer of its own: this one's tick is running).
                        QTimer nested;
                        nested.setInterval(kTickMs);
                        QObject::connect(&nested, &QTimer::timeout, [&tick] { tick(); });
                        nested.start();
                        walking = false;
                        before.insert(w.data());
                        PageDriver::Click(button);
                        walking = true;
                    }
            if (w && w->isVisible()) {
                if (auto* dialog = qobject_cast<QDialog*>(w.data()))
                    dialog->reject();
                else
                    w->close();
            }
            before.insert(w.data());
        }
        walking = false;
    };
    QTimer timer;
    timer.setInterval(kTickMs);
    QObject::connect(&timer, &QTimer::timeout, [&tick] { tick(); });
    timer.start();
    command();
    for (int n = 0; n < kSettleTicks * 2 && !shown().empty(); ++n)
        QTest::qWait(kTickMs);
    timer.stop();
}

// The walk of every window a program's menus show.
struct MenuWalk {
    // The commands that leave the program or start another: not run.
    QStringList leaving;
    // The lists that act on what is chosen, the buttons that open further
    // windows (WalkWindowsOf).
    QStringList ruled;
    QStringList openers;
    // Before each command (a radio attached, the answer to its question)
    // and after it (the page it left closed).
    std::function<void(QAction*)> before;
    std::function<void()> after;
};

// The frame at its default 800x600 and then maximised, the step run at
// each size.
inline void AtEachFrameSize(QWidget* frame, const std::function<void()>& step)
{
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "800x600");
        frame->showNormal();
        frame->resize(800, 600);
        if (maximised)
            frame->showMaximized();
        QApplication::processEvents();
        step();
    }
}

// Each list of a page's window within reach chosen from (choose), named
// "<window>.<list>" in reached, and those out of reach in missed.
inline void ChooseFromEveryList(app::PageForm* page, const char* window, QStringList& reached, QStringList& missed,
                                const std::function<void(QComboBox*, const QString& name)>& choose)
{
    const std::vector<QComboBox*> lists = WindowLists(page);
    ListsReachable(lists, page);
    for (QComboBox* list : lists) {
        const QString name = QString::fromLatin1(window) + '.' + list->objectName();
        if (ListReachable(list)) {
            choose(list, name);
            reached << name;
        } else {
            missed << name;
        }
    }
}

// Every enabled command of the frame's menus run, with the frame at its
// default 800x600 and then maximised, and the windows each shows walked
// (WalkWindowsOf).
inline void WalkEveryMenuWindow(QMainWindow* frame, const MenuWalk& walk, QStringList& windows, QStringList& lists)
{
    AtEachFrameSize(frame, [&] {
        for (QAction* command : MenuCommands(frame->menuBar())) {
            if (command->objectName().isEmpty() || walk.leaving.contains(command->objectName()))
                continue;
            SCOPED_TRACE(command->objectName().toStdString());
            if (walk.before)
                walk.before(command);
            if (command->isEnabled())
                WalkWindowsOf([command] { command->trigger(); }, frame, windows, lists, walk.ruled, walk.openers);
            if (walk.after)
                walk.after();
        }
    });
    windows.removeDuplicates();
    lists.removeDuplicates();
}

// The walk of every menu command of a programming program's frame
// (WalkEveryMenuWindow): every command but those that end the program, start
// another (launchOther) or open help and web pages; a file window's folder
// list opens the folder chosen and the preferences open their advanced
// options. Each command starts from a valid page and a fresh sink
// (before) and leaves its page closed. The preferences' port list, the
// advanced options' mode list, the print dialog's printers and the file
// window's lists are among those reached.
inline void ExpectEveryMenuWindowsListsChosen(QMainWindow* frame, const QString& launchOther,
                                              const std::function<void()>& before)
{
    MenuWalk walk;
    walk.leaving = {"mnuExit",      launchOther,      "mnuCalibration",
                    "mnuDownload",  "mnuContents",    "mnuSearchOnHelp",
                    "mnuDolvWorld", "mnuDolvSupport", "mnuDolvApplicationUpgrade"};
    walk.ruled = {"QFileDialog.lookInCombo"};
    walk.openers = {"frmPreferences.cmdAdvanced"};
    walk.before = [before](QAction*) { before(); };
    walk.after = [] {
        app::RevertAndCloseCurrentForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    QStringList walked, held;
    WalkEveryMenuWindow(frame, walk, walked, held);
    for (const char* list : {"frmPreferences.cboComPort", "frmAdvancedOptions.cboDefaultMode",
                             "dlgCommonDialog.printers", "QFileDialog.fileTypeCombo", "QFileDialog.ctl1008"})
        EXPECT_TRUE(held.contains(QString::fromLatin1(list)))
            << list << " not reached: " << held.join(' ').toStdString();
}

} // namespace kvtest

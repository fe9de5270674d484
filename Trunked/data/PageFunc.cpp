/*
 * Connects the page and frame commands to the frame window, the page tree and the status bar.
 * SetPageTree hands over the tree; the image, tick, busy-state and placement functions then work
 * on it. The frame is looked up afresh at each use, and functions that write to it return quietly
 * when there is none. Most bodies run inside a trap that carries the function's name, and those
 * with a result also give the trap a fallback value. The key filters rely on the decimal symbol
 * that SetDecimalSymbol stores.
 */
#include "data/PageFunc.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/PageDispatch.h"
#include "common/ShellParts.h"
#include "data/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "nls/NLS.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cmath>
#include <cstdlib>

namespace ralun {

namespace {

// These pointers turn null by themselves when Qt destroys the window or the tree, so the null
// tests below also hold after the tree has been closed.
QPointer<QWidget> g_treeWindow;
QPointer<QTreeWidget> g_tree;

QString location(const char* name) { return QStringLiteral("Common Functions - ") + QString::fromLatin1(name); }

QString translate(const QString& text) { return NLSFmt(text); }

app::BusyParts busyParts()
{
    // The parts are gathered anew for each call, so the busy state reaches the windows that exist
    // at that moment. Without a frame the toolbars and menus stay empty, and the tree is still
    // passed.
    app::BusyParts parts;
    frmMDI* frame = MDIForm();
    parts.cursorWindows = {frame, g_treeWindow.data()};
    parts.tree = g_tree.data();
    if (frame) {
        parts.toolbars = {frame->tbrStandard, frame->tbrRadio, frame->tbrNetwork};
        for (QMenu* m : {frame->mnuFile, frame->mnuEdit, frame->mnuRadio, frame->mnuNetworks, frame->mnutools,
                         frame->mnuHelp})
            parts.menus.push_back(m->menuAction());
    }
    return parts;
}

// The page whose tick a tree node's key shows again on a network switch;
// 0 for a key that selects none (a heading, a page whose node keeps its
// image).
int pageOfNodeKey(const QString& key)
{
    // A row with an empty key is passed over, because a node that holds no key reads as an empty
    // string and would otherwise match it.
    for (const app::PageInfo& info : app::PageTable())
        if (!info.imageOnly && !info.keepsImageOnSwitch && *info.key &&
            key.compare(QLatin1String(info.key), Qt::CaseInsensitive) == 0)
            return info.page;
    return 0;
}

} // namespace

void SetPageTree(QWidget* window, QTreeWidget* tree)
{
    g_treeWindow = window;
    g_tree = tree;
}

void SetPageTreeNodeImage(int node, int image)
{
    if (!g_tree || node < 1)
        return;
    // Headings count as nodes too: the walk takes a parent before its children, so in a tree that
    // starts with a heading, node 1 is that heading and node 2 its first child.
    int index = 0;
    for (QTreeWidgetItemIterator it(g_tree); *it; ++it)
        if (++index == node) {
            (*it)->setData(0, Qt::UserRole + 1, image);
            return;
        }
}

void DisableMenuTreeViewToolBar()
{
    TrappedVoid(location("DisableMenuTreeViewToolBar"), [] { app::SetBusyState(busyParts(), true); });
}

void EnableMenuTreeViewToolBar()
{
    TrappedVoid(location("EnableMenuTreeViewToolBar"), [] { app::SetBusyState(busyParts(), false); });
}

void Busy(const QString& status)
{
    TrappedVoid(location("Busy"), [&] {
        // Each call puts one more cursor on Qt's stack. Ready empties the whole stack, so several
        // Busy calls in a row need one Ready.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString text = status.isEmpty() ? NLSFmt(QStringLiteral("Processing .....")) : status;
        UpdateStatusBar({}, {}, {}, text);
    });
}

void Ready()
{
    TrappedVoid(location("Ready"), [] {
        // Restoring once would uncover the cursor of an earlier Busy call, so this goes on until
        // no override is left.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    });
}

void UpdateStatusBar(const QString& minimum, const QString& maximum, const QString& step, const QString& status)
{
    TrappedVoid(location("UpdateStatusBar"), [&] {
        frmMDI* frame = MDIForm();
        if (!frame)
            return;
        app::StatusTexts t;
        t.status = status;
        t.model = app::AppGetRadioModel(g_RadioModel);
        if (!g_FileFormatVersion.isEmpty())
            t.version = app::DataVersionText(g_FileFormatVersion);
        t.minimum = minimum;
        t.maximum = maximum;
        t.step = step;
        t.lastAction = g_LastAction;
        std::vector<QLabel*> panels;
        // The frame numbers its panels from 1 and the vector from 0: panel 1 lands at index 0,
        // panel 7 at index 6.
        for (int i = 1; i <= 7; ++i)
            panels.push_back(frame->StatusPanel(i));
        app::WriteStatusPanels(panels, t, translate);
    });
}

void UpdateReadWriteStatusBar(const QString& text)
{
    TrappedVoid(location("UpdateReadWriteStatusBar"), [&] {
        // The window is found by its object name, so this code needs no pointer to it. When it or
        // its status bar does not exist, the text is dropped.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("frmReadRadio"))
                continue;
            if (auto* bar = w->findChild<QStatusBar*>(QStringLiteral("staBarReadWrite")))
                bar->showMessage(NLSFmt(QStringLiteral("Status Bar")) + QStringLiteral(" : ") + text);
        }
    });
}

void PositionForm(QWidget* page)
{
    TrappedVoid(location("PositionForm"), [&] { app::PlacePage(page, g_treeWindow.data(), g_tree.data()); });
}

void UpdateMenuTicks()
{
    TrappedVoid(location("UpdateMenuTicks"), [] {
        if (!g_tree)
            return;
        // The network is the first index into the ticks and counts from 1. It is checked before
        // the walk, so a number out of range raises the error with no node changed.
        const int network = g_CurrentNetwork;
        if (network < 1 || network > kMaxNetworks)
            plat::Raise(plat::ErrNo::SubscriptOutOfRange);
        QTreeWidgetItemIterator it(g_tree);
        for (; *it; ++it) {
            const int page = pageOfNodeKey((*it)->data(0, Qt::UserRole).toString());
            if (page != 0)
                (*it)->setData(0, Qt::UserRole + 1,
                               static_cast<int>(g_PageTicks[static_cast<size_t>(network)][static_cast<size_t>(page)]));
        }
    });
}

void ChangeMode(int mode)
{
    TrappedVoid(location("ChangeMode"), [&] {
        // Mode 1 is factory mode and any other number customer mode. The flag is set before the
        // frame is looked up, so the mode changes even without a frame.
        g_FactoryMode = mode == 1;
        frmMDI* frame = MDIForm();
        if (!frame)
            return;
        // The menu names the mode it would change to, while the title below names the one in
        // force.
        frame->mnuFactory->setText(NLSFmt(g_FactoryMode ? QStringLiteral("Change To Customer Mode")
                                                        : QStringLiteral("Change To Factory Mode")));
        frame->setWindowTitle(app::AppGetString(104) + QStringLiteral(" - ") +
                              NLSFmt(g_FactoryMode ? QStringLiteral("Factory Mode") : QStringLiteral("Customer Mode")) +
                              QStringLiteral(" - ") + g_AppVersion);
    });
}

// Changes nothing despite its name: it builds the label from the current row of the non-grid data.
// The empty string is the fallback if that recordset is missing or the read fails.
QString SetNetworkName()
{
    return Trapped<QString>(location("SetNetworkName"), QString(), [] {
        if (!g_rsNonGridData)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        return NetworkLabel(g_rsNonGridData->Field(QStringLiteral("NetworkName")).toString());
    }, true);
}

QString NetworkLabel(const QString& name)
{
    // Only the word is translated, not the name: network 2 named North gives "Network 2 : North"
    // in English.
    return NLSFmt(QStringLiteral("Network")) + QLatin1Char(' ') + QString::number(g_CurrentNetwork) +
           QStringLiteral(" : ") + name;
}

// The file requests use this limit to cut the networks to be saved and to refuse an append: with a
// limit of 4, 3 networks held and 2 in the file make 5, which is too many.
int CheckMaxNumberOfSystems()
{
    return Trapped<int>(QStringLiteral("Common Functions  - CheckMaxNumberOfSystems"), 0,
                        [] { return g_RadioModel == 17 ? 1 : 4; });
}

void SetDecimalSymbol()
{
    // One character is kept, since CheckForFrequency compares a single key with it.
    TrappedVoid(location("SetDecimalSymbol"), [] { g_DecimalSymbol = QLocale().decimalPoint().left(1); });
}

// Returns the key to accept it or 0 to drop it. Backspace (8) and tab (9) pass so that editing
// still works; '7' comes back as 55, while 'A' beeps and gives 0.
int CheckForNumericKeys(int keyAscii)
{
    return Trapped<int>(location("CheckForNumericKeys"), 0, [&] {
        if (keyAscii == 8 || keyAscii == 9 || (keyAscii >= '0' && keyAscii <= '9'))
            return keyAscii;
        QApplication::beep();
        return 0;
    });
}

int CheckForFrequency(int keyAscii)
{
    return Trapped<int>(location("CheckForFrequency"), 0, [&] {
        // The test for empty guards at(0). Until SetDecimalSymbol has run with a result, a decimal
        // key is refused like a letter.
        if (!g_DecimalSymbol.isEmpty() && keyAscii == g_DecimalSymbol.at(0).unicode())
            return keyAscii;
        if (keyAscii == 8 || keyAscii == 9 || (keyAscii >= '0' && keyAscii <= '9'))
            return keyAscii;
        QApplication::beep();
        return 0;
    });
}

void Highlight(QObject* field)
{
    TrappedVoid(location("Highlight"), [&] { app::SelectWholeText(field); });
}

void Delay(double seconds)
{
    TrappedVoid(location("Delay"), [&] {
        // Seconds become whole milliseconds, rounded: 0.25 gives 250. Zero or a negative time
        // returns at once.
        if (seconds > 0)
            plat::DelayWithEvents(static_cast<int>(std::lround(seconds * 1000.0)), false);
    });
}

void DelayWithEvents(double seconds)
{
    TrappedVoid(location("DelayWithEvents"), [&] {
        if (seconds > 0)
            plat::DelayWithEvents(static_cast<int>(std::lround(seconds * 1000.0)), true);
    });
}

bool NotIn(const QComboBox* combo, const QString& text)
{
    // Case is ignored, so "alpha" counts as present beside "ALPHA". An empty combo gives true; the
    // trap's fallback is false, the same answer as for a text already there.
    return Trapped<bool>(location("NotIn"), false, [&] {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
                return false;
        return true;
    });
}

} // namespace ralun

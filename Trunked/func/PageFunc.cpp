/*
 * Serves the pages from whatever is loaded at the moment: the page tree, held through weak
 * pointers, and the frame's own parts, fetched through callbacks that the shell hands over. Busy
 * pushes a wait cursor and Ready unwinds the whole stack. UpdateMenuTicks copies the current
 * network's row of g_PageTicks into the tree, matching nodes to pages by key. CheckForFrequency
 * depends on the symbol that SetDecimalSymbol stored before it.
 */
#include "func/PageFunc.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/FrameParts.h"
#include "common/PageDispatch.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Wait.h"
#include "nls/NLS.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QPointer>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace ralun {

namespace {

// QPointer turns null by itself when the widget is destroyed, so the getters and tick functions
// see a closed tree as null without anyone unregistering it.
QPointer<QWidget> g_treeWindow;
QPointer<QTreeWidget> g_tree;

// The static is built on first use, so the order in which source files are initialised does not
// matter.
RalunFrameParts& frameParts()
{
    static RalunFrameParts parts;
    return parts;
}

QString location(const char* name) { return QStringLiteral("Common Functions - ") + QString::fromLatin1(name); }

// The page whose tick a tree node's key shows again on a network switch;
// 0 for a key that selects none (a heading, a page whose node keeps its
// image).
int pageOfNodeKey(const QString& key)
{
    // Rows with an empty key are skipped, as they would otherwise match a node that carries no
    // key. The first matching row decides.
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

QWidget* LoadedPageTreeWindow() { return g_treeWindow.data(); }

QTreeWidget* LoadedPageTree() { return g_tree.data(); }

void SetRalunFrameParts(RalunFrameParts parts) { frameParts() = std::move(parts); }

// The callback is asked on each call and nothing is cached, so the result follows the frame as it
// is loaded and unloaded.
QLabel* ToolbarNetworkNameLabel() { return frameParts().networkName ? frameParts().networkName() : nullptr; }

QAction* RadioMessagesEntry() { return frameParts().radioMessages ? frameParts().radioMessages() : nullptr; }

void SetPageTreeNodeImage(int node, int image)
{
    if (!g_tree || node < 1)
        return;
    // The iterator goes depth first, so children count too: if the first top node has two
    // children, the second top node is number 4.
    int index = 0;
    for (QTreeWidgetItemIterator it(g_tree); *it; ++it)
        if (++index == node) {
            (*it)->setData(0, Qt::UserRole + 1, image);
            return;
        }
}

void Busy(const QString& status)
{
    TrappedVoid(location("Busy"), [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString text = status.isEmpty() ? NLSFmt(QStringLiteral("Processing .....")) : status;
        UpdateStatusBar({}, {}, {}, text);
    });
}

void Ready()
{
    TrappedVoid(location("Ready"), [] {
        // Each Busy call adds one override cursor to Qt's stack; a single restore would leave the
        // hourglass on after nested calls.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    });
}

void UpdateReadWriteStatusBar(const QString& text)
{
    TrappedVoid(location("UpdateReadWriteStatusBar"), [&] {
        // The window is found by its object name, so renaming it or its status bar silently stops
        // these messages. With no such window open nothing happens.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("frmReadRadio"))
                continue;
            if (auto* bar = w->findChild<QStatusBar*>(QStringLiteral("staBarReadWrite")))
                bar->showMessage(NLSFmt(QStringLiteral("Status Bar")) + QStringLiteral(" : ") + text);
        }
    });
}

void UpdateMenuTicks()
{
    TrappedVoid(location("UpdateMenuTicks"), [] {
        if (!g_tree)
            return;
        const int network = g_CurrentNetwork;
        // The network indexes g_PageTicks below, so it is checked against 1 to kMaxNetworks first.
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
        // The mode is stored before the frame is looked up, so it takes effect even with no frame
        // loaded. Any value but 1 means customer mode.
        g_FactoryMode = mode == 1;
        app::ProgramFrame* frame = app::Frame();
        if (!frame)
            return;
        // The menu entry names the mode it would switch to, while the window title names the mode
        // in force.
        app::FrameModeEntry()->setText(NLSFmt(g_FactoryMode ? QStringLiteral("Change To Customer Mode")
                                                        : QStringLiteral("Change To Factory Mode")));
        frame->setWindowTitle(app::AppGetString(104) + QStringLiteral(" - ") +
                              NLSFmt(g_FactoryMode ? QStringLiteral("Factory Mode") : QStringLiteral("Customer Mode")) +
                              QStringLiteral(" - ") + g_AppVersion);
    });
}

QString SetNetworkName()
{
    return Trapped<QString>(location("SetNetworkName"), QString(), [] {
        // The name comes from the row the recordset stands on and the number from
        // g_CurrentNetwork, so both must point to the same network before the call.
        if (!g_rsNonGridData)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        return NetworkLabel(g_rsNonGridData->Field(QStringLiteral("NetworkName")).toString());
    }, true);
}

QString NetworkLabel(const QString& name)
{
    return NLSFmt(QStringLiteral("Network")) + QLatin1Char(' ') + QString::number(g_CurrentNetwork) +
           QStringLiteral(" : ") + name;
}

int CheckMaxNumberOfSystems()
{
    return Trapped<int>(QStringLiteral("Common Functions  - CheckMaxNumberOfSystems"), 0,
                        [] { return g_RadioModel == 17 ? 1 : 4; });
}

void SetDecimalSymbol()
{
    // One character is kept because CheckForFrequency compares a single key code with it.
    TrappedVoid(location("SetDecimalSymbol"), [] { g_DecimalSymbol = QLocale().decimalPoint().left(1); });
}

int CheckForNumericKeys(int keyAscii)
{
    return Trapped<int>(location("CheckForNumericKeys"), 0, [&] {
        // 8 is backspace and 9 is tab. A refused key beeps and comes back as 0.
        if (keyAscii == 8 || keyAscii == 9 || (keyAscii >= '0' && keyAscii <= '9'))
            return keyAscii;
        QApplication::beep();
        return 0;
    });
}

int CheckForFrequency(int keyAscii)
{
    return Trapped<int>(location("CheckForFrequency"), 0, [&] {
        // While no symbol is set this test is skipped, and only digits, backspace and tab pass.
        if (!g_DecimalSymbol.isEmpty() && keyAscii == g_DecimalSymbol.at(0).unicode())
            return keyAscii;
        if (keyAscii == 8 || keyAscii == 9 || (keyAscii >= '0' && keyAscii <= '9'))
            return keyAscii;
        QApplication::beep();
        return 0;
    });
}

void Delay(double seconds)
{
    TrappedVoid(location("Delay"), [&] {
        // Seconds are rounded to whole milliseconds: 1.25 gives 1250. Zero and negative times
        // return at once.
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
    return Trapped<bool>(location("NotIn"), false, [&] {
        // The comparison ignores case but not blanks, and an empty list gives true.
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
                return false;
        return true;
    });
}

} // namespace ralun

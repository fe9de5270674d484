// Busy state, status bar and page placement of the installed frame.
#include "common/BusyState.h"

#include "common/Application.h"
#include "common/FieldKit.h"
#include "common/FrameParts.h"
#include "common/ProgramState.h"
#include "common/Trap.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/Wait.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include <utility>

namespace app {

namespace {

// The installed frame and the status text its status bar shows.
struct Installed {
    FrameShell shell;
    QString status;
};

Installed& installed()
{
    // Created on first use, so a call during static initialisation still finds it built.
    static Installed i;
    return i;
}

FrameShell& shell() { return installed().shell; }

// Runs a hook the frame gives (an unset hook does nothing).
template <typename Hook, typename... Args>
void callHook(const Hook& hook, Args... args)
{
    if (hook)
        hook(args...);
}

template <typename T>
T* loaded(const std::function<T*()>& get)
{
    // An unset getter and a window that is not loaded both come out as null, so callers need one
    // test only.
    return get ? get() : nullptr;
}

// Runs a function's body in the frame's trap for it, if it has one.
template <typename Body>
void trapped(const char* function, Body&& body)
{
    const FrameShell& s = shell();
    // The location is asked for before the body runs. An empty one means no trap at all: the
    // body's exception passes straight to the caller and the report hook is not called.
    const QString location = s.failureLocation ? s.failureLocation(function) : QString();
    if (location.isEmpty()) {
        body();
        return;
    }
    TrappedRun(g_Program.debugMode, std::forward<Body>(body), [&] { callHook(s.report, location); });
}

BusyParts busyParts()
{
    const FrameShell& s = shell();
    BusyParts parts;
    ProgramFrame* frame = Frame();
    // Either window can be null here, as can the tree below; toolbars and menus are collected only
    // from a loaded frame.
    parts.cursorWindows = {frame, PageTreeWindow()};
    parts.tree = loaded(s.tree);
    if (frame) {
        // A set hook replaces the two default toolbars entirely, so one that returns an empty list
        // leaves no toolbar to switch.
        if (s.busyToolbars) {
            for (QToolBar* bar : s.busyToolbars(*frame))
                parts.toolbars.push_back(bar);
        } else {
            parts.toolbars = {frame->tbrStandard, frame->tbrRadio};
        }
        if (s.busyMenus)
            for (QMenu* m : s.busyMenus(*frame))
                parts.menus.push_back(m->menuAction());
    }
    return parts;
}

QString untranslated(const QString& text) { return text; }

} // namespace

// Replaces every hook at once; a field the new shell leaves unset does not keep its earlier value.
// The stored status text stays.
void InstallFrameShell(FrameShell s) { shell() = std::move(s); }

const FrameShell& CurrentFrameShell() { return shell(); }

ProgramFrame* Frame() { return loaded(shell().frame); }

QWidget* PageTreeWindow() { return loaded(shell().treeWindow); }

QAction* FrameModeEntry()
{
    ProgramFrame* frame = Frame();
    return frame && shell().modeEntry ? shell().modeEntry(*frame) : nullptr;
}

void PlaceInFrame(QWidget* window)
{
    // CustomizeWindowHint turns off the default window hints, which leaves just the title bar
    // named beside it.
    if (ProgramFrame* frame = Frame())
        frame->AddChildWindow(window, Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void SetTreeNodeImage(int16_t node, int image) { callHook(shell().setNodeImage, node, image); }

void RebuildPageTree() { callHook(shell().rebuildTree); }

void RemoveTreeViewTicks() { callHook(shell().removeTreeTicks); }

void SetDefaultPagePending(bool pending) { callHook(shell().defaultPageTimer, pending); }

void LoadDefaultPage() { callHook(shell().loadDefaultPage); }

void DisableMenuTreeViewToolBar()
{
    // The parts are collected inside the trapped body, so a failure while finding them is reported
    // too. They are looked up anew on each call, which lets the enabling call reach windows loaded
    // since.
    trapped("DisableMenuTreeViewToolBar", [] { SetBusyState(busyParts(), true); });
    // Runs outside the trap and after the parts are disabled: a failure in an event handler is not
    // reported under this function's location, and a handler may already call
    // EnableMenuTreeViewToolBar before this returns.
    if (shell().eventsWhenBusy)
        plat::DoEvents();
}

void EnableMenuTreeViewToolBar()
{
    trapped("EnableMenuTreeViewToolBar", [] { SetBusyState(busyParts(), false); });
}

void SetBusy(bool busy)
{
    if (busy)
        DisableMenuTreeViewToolBar();
    else
        EnableMenuTreeViewToolBar();
}

void UpdateStatusBar(const QString& minimum, const QString& maximum, const QString& step, const QString& status)
{
    trapped("UpdateStatusBar", [&] {
        // Without a frame nothing is stored either, so CurrentStatusText keeps the last text given
        // while a frame was loaded.
        ProgramFrame* frame = Frame();
        if (!frame)
            return;
        const FrameShell& s = shell();
        // Stored before the version is read and the panels are written, so a failure in those
        // steps still leaves the new text in CurrentStatusText.
        installed().status = status;
        StatusTexts t;
        t.status = status;
        // radioModel and dataVersion are pointers read at each update, so what they point to must
        // outlive the installed shell.
        t.model = AppGetRadioModel(s.radioModel ? *s.radioModel : g_Program.radioModel);
        if (s.dataVersion && (s.versionWhileEmpty || !s.dataVersion->isEmpty()))
            t.version = DataVersionText(*s.dataVersion);
        t.minimum = minimum;
        t.maximum = maximum;
        if (s.writeStep)
            t.step = step;
        t.lastAction = g_Program.lastAction;
        t.blankAfterEmptyStatus = s.blankAfterEmptyStatus;
        t.writeStep = s.writeStep;
        t.lastActionOnlyWithoutStatus = s.lastActionOnlyWithoutStatus;
        std::vector<QLabel*> panels;
        // Panels are numbered from 1 in the frame but stored from 0: panel 3 is panels[2].
        for (int i = 1; i <= 7; ++i)
            panels.push_back(frame->StatusPanel(i));
        WriteStatusPanels(panels, t, s.translate ? s.translate : untranslated);
        callHook(s.statusWritten, status);
    });
}

void UpdateStatusBar(const QString& status) { UpdateStatusBar({}, {}, {}, status); }

void UpdateStatusBar() { UpdateStatusBar({}, {}, {}, {}); }

QString CurrentStatusText() { return installed().status; }

// Both branches pass an empty status, so moving the focus to a field also clears the text
// CurrentStatusText returns.
void ShowFieldHint(const FieldHint* hint)
{
    if (hint)
        UpdateStatusBar(hint->minimum, hint->maximum, hint->step, {});
    else
        UpdateStatusBar();
}

void PositionForm(QWidget* page)
{
    trapped("PositionForm", [&] {
        const FrameShell& s = shell();
        PlacePage(page, PageTreeWindow(), loaded(s.tree), s.placement);
    });
}

void Highlight(QObject* field)
{
    trapped("Highlight", [&] { SelectWholeText(field); });
}

void TranslatePageWindow(QWidget* page)
{
    if (g_Program.translator)
        g_Program.translator->TranslateWindow(page);
}

void ReportPageFailure(const QString& location, std::exception_ptr failure)
{
    // Captured first because the report hook receives only the location; the failure itself has to
    // be pending in Err by then.
    plat::Err().Capture(failure);
    callHook(shell().report, location);
}

} // namespace app

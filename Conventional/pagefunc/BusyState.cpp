// Busy state, status bar and page placement.
#include "pagefunc/BusyState.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/ShellParts.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"

#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>

namespace mavek {

namespace {

// The frame's parts that the busy state switches: the File, Edit, Help,
// Radio and Tools menus and the two command toolbars.
app::BusyParts busyParts()
{
    app::BusyParts parts;
    frmMDI* frame = MDIForm();
    frmMain* tree = LoadedMainForm();
    // Either window can be missing. Its null pointer still goes into cursorWindows, while toolbars
    // and menus are filled only when there is a frame.
    parts.cursorWindows = {frame, tree};
    parts.tree = tree ? tree->TreeView1 : nullptr;
    if (frame) {
        parts.toolbars = {frame->tbrStandard, frame->tbrRadio};
        for (QMenu* m : {frame->mnuFile, frame->mnuEdit, frame->mnuHelp, frame->mnuRadio, frame->mnuTools})
            parts.menus.push_back(m->menuAction());
    }
    return parts;
}

QString translate(const QString& text) { return NLSFmt(text); }

} // namespace

void DisableMenuTreeViewToolBar()
{
    app::SetBusyState(busyParts(), true);
    // Runs after the disabling, so clicks already queued meet disabled controls. Other handlers
    // can run inside this call.
    plat::DoEvents();
}

void EnableMenuTreeViewToolBar() { app::SetBusyState(busyParts(), false); }

void UpdateStatusBar(QString minimum, QString maximum, QString step, QString status)
{
    frmMDI* frame = MDIForm();
    if (!frame)
        return;
    // The model, version and last action are read from the globals on each call, so a caller
    // passes only the status and the field limits.
    app::StatusTexts t;
    t.status = status;
    t.model = app::AppGetRadioModel(g_RadioModel);
    t.version = app::DataVersionText(g_DatabaseVersion);
    t.minimum = minimum;
    t.maximum = maximum;
    t.step = step;
    t.lastAction = g_LastAction;
    t.blankAfterEmptyStatus = false;
    std::vector<QLabel*> panels;
    // StatusPanel counts from 1 but the vector from 0: panel 1 lands at index 0, panel 7 at index
    // 6.
    for (int i = 1; i <= 7; ++i)
        panels.push_back(frame->StatusPanel(i));
    app::WriteStatusPanels(panels, t, translate);
}

void PositionForm(QWidget* page)
{
    frmMain* tree = LoadedMainForm();
    app::PlacePage(page, tree, tree ? tree->TreeView1 : nullptr);
}

void Highlight(QObject* field)
{
    try {
        app::SelectWholeText(field);
    } catch (...) {
        // In debug mode the failure goes on to the caller. Otherwise Capture has to come before
        // DisplayError, which takes the number and description from plat::Err().
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("Highlight"));
    }
}

void DelayWithEvents(double seconds)
{
    try {
        // Written as a negation so that NaN returns here too, as do zero and negative times; no
        // events run then.
        if (!(seconds > 0))
            return;
        // Adding 0.5 before the cast rounds to the nearest millisecond: 0.0016 s gives 2.1 and
        // waits 2 ms, 0.0004 s gives 0.9 and becomes 0.
        plat::DelayWithEvents(static_cast<int>(seconds * 1000.0 + 0.5));
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("DelayWithEvents"));
    }
}

} // namespace mavek

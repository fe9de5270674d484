// Busy state, status bar, page placement and start-up mode.
#include "pagefunc/BusyState.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/ShellParts.h"
#include "shell/FrameWindow.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"
#include "shell/StringTable.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>

namespace vesko {

namespace {

// Offsets of a page from the tree window, in twips.
constexpr int kPageLeftTwips = 2500;
constexpr int kPageTopTwips = 100;

// Collects the widgets anew at each switch, so a window opened or closed since the last one is
// taken as it now stands. Without a frame the toolbar and menu lists stay empty, and without the
// tree window the tree is null.
app::BusyParts busyParts()
{
    app::BusyParts parts;
    frmMDI* frame = MDIForm();
    frmMain* tree = LoadedMainForm();
    parts.cursorWindows = {frame, tree};
    parts.tree = tree ? tree->TreeView1 : nullptr;
    if (frame) {
        parts.toolbars = {frame->tbrStandard, frame->tbrRadio};
        for (QMenu* m : {frame->mnuFile, frame->mnuEdit, frame->mnuHelp, frame->mnuRadio, frame->mnuTools})
            parts.menus.push_back(m->menuAction());
    }
    return parts;
}

// Gives NLSFmt the one-argument form WriteStatusPanels is called with; its second parameter,
// though defaulted, is still part of its type.
QString translate(const QString& text) { return NLSFmt(text); }

// The one store of the last status text: UpdateStatusBar writes through the reference and
// CurrentStatusText hands out a copy. As a function's static it exists from the first call on.
QString& shownStatus()
{
    static QString text;
    return text;
}

} // namespace

QString CurrentStatusText() { return shownStatus(); }

void DisableMenuTreeViewToolBar() { app::SetBusyState(busyParts(), true); }

void EnableMenuTreeViewToolBar() { app::SetBusyState(busyParts(), false); }

void UpdateStatusBar(const QString& minText, const QString& maxText, const QString& stepText,
                     const QString& statusText)
{
    (void)stepText; // accepted, not shown
    frmMDI* frame = MDIForm();
    // Without a frame the stored text stays as it was too, and no signal goes out.
    if (!frame)
        return;
    shownStatus() = statusText;
    app::StatusTexts t;
    t.status = statusText;
    t.model = app::AppGetRadioModel(g_AttachedRadioModel);
    if (!g_CalDatabaseVersion.isEmpty())
        t.version = app::DataVersionText(g_CalDatabaseVersion);
    t.minimum = minText;
    t.maximum = maxText;
    t.lastAction = g_LastAction;
    t.writeStep = false;
    t.lastActionOnlyWithoutStatus = false;
    std::vector<QLabel*> panels;
    // The panels count from 1, the vector from 0: panels[0] is StatusPanel(1).
    for (int i = 1; i <= 7; ++i)
        panels.push_back(frame->StatusPanel(i));
    app::WriteStatusPanels(panels, t, translate);
    emit frame->StatusWritten(statusText);
}

void PositionForm(QWidget* page)
{
    app::PagePlacement placement;
    placement.left = kPageLeftTwips;
    placement.top = kPageTopTwips;
    placement.besideTree = false;
    app::PlacePage(page, LoadedMainForm(), nullptr, placement);
}

void SetModeMenuCaption()
{
    // Set before the frame is looked for, so the mode holds even when there is no title or menu to
    // change.
    g_FactoryMode = true;
    frmMDI* frame = MDIForm();
    if (!frame)
        return;
    frame->setWindowTitle(AppGetResString(104) + QStringLiteral(" - ") + g_StatusTexts[Status::FactoryMode] +
                          QStringLiteral(" - ") + g_StatusTexts[Status::Version]);
    frame->mnuMode->setText(NLSFmt(QStringLiteral("Change to Customer &Mode")));
}

void Highlight(QObject* textBox) { app::SelectWholeText(textBox); }

} // namespace vesko

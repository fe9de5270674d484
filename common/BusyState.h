#pragma once
// The busy state, the status bar, the placement of a page beside the page
// tree and the selection of a field's text, as every window of a program
// uses them. The program's shell installs its frame (FrameShell) at start:
// which windows, menus and toolbars there are, what the status bar shows,
// where a page goes and how failures are reported. Before that, and while
// the frame window is not loaded, these do nothing.

#include "common/ShellParts.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QObject;
class QToolBar;
class QWidget;

namespace app {

class ProgramFrame;
struct FieldHint;

struct FrameShell {
    // The frame window, the page tree window and its tree while they are
    // loaded (null: none).
    std::function<ProgramFrame*()> frame;
    std::function<QWidget*()> treeWindow;
    std::function<QWidget*()> tree;

    // The frame's top-level menus the busy state switches, in their order;
    // its toolbars likewise (unset: the standard and the radio toolbar).
    std::function<std::vector<QMenu*>(ProgramFrame& frame)> busyMenus;
    std::function<std::vector<QToolBar*>(ProgramFrame& frame)> busyToolbars;
    // Whether pending window events run once after the busy state is on.
    bool eventsWhenBusy = false;
    // The image (1 saved, 2 not saved) of the node-th node of the page tree.
    std::function<void(int16_t node, int image)> setNodeImage;
    // The page tree shown anew from the data; every page's tick taken off.
    std::function<void()> rebuildTree;
    std::function<void()> removeTreeTicks;
    // The page tree window's timer that opens the default page started
    // (true) or stopped; the default page opened now.
    std::function<void(bool start)> defaultPageTimer;
    std::function<void()> loadDefaultPage;
    // The frame's entry that changes between the customer and the factory
    // mode.
    std::function<QAction*(ProgramFrame& frame)> modeEntry;

    // The status bar: the model and the data version shown in panels 2 and
    // 3, and the panels' rules (StatusTexts). The model is the data's, the
    // context's g_RadioModel, unless radioModel names another (the attached
    // radio's). An empty version keeps panel 3 unless versionWhileEmpty (it
    // is then read as a version, which fails).
    const int32_t* radioModel = nullptr;
    const QString* dataVersion = nullptr;
    bool versionWhileEmpty = false;
    bool blankAfterEmptyStatus = true;
    bool writeStep = true;
    bool lastActionOnlyWithoutStatus = true;
    // Runs after the panels were written, with the status text.
    std::function<void(const QString& status)> statusWritten;

    // Where a page goes from the tree window (with the tree's width when
    // placement.besideTree).
    PagePlacement placement;

    // The program's translation of the fixed texts.
    QString (*translate)(const QString& text) = nullptr;
    // The program's report of the failure being handled, at a location.
    std::function<void(const QString& location)> report;
    // The location under which a failure inside the function of this name
    // (DisableMenuTreeViewToolBar, EnableMenuTreeViewToolBar,
    // UpdateStatusBar, PositionForm, Highlight) is reported; empty or unset:
    // the failure goes on to the caller. In a debug run nothing is trapped.
    std::function<QString(const char* function)> failureLocation;
};

void InstallFrameShell(FrameShell shell);

// The frame's and page tree window's parts of a program whose frame window
// (Frame, with the File, Edit, Help, Radio and Tools menus) and page tree
// window (Tree: TreeView1, SetNodeImage, RemoveTreeViewTicks,
// timOpenDefaultForm, and its rebuild of the tree) are reached through their
// program's functions.
template <typename Frame, typename Tree>
void TakeFrameWindows(FrameShell& s, Frame* (*frame)(), Tree* (*tree)(), void (Tree::*rebuild)());
const FrameShell& CurrentFrameShell();

// The installed frame's windows (null while not loaded).
ProgramFrame* Frame();
QWidget* PageTreeWindow();
QAction* FrameModeEntry();

// A page window made a child window of the frame (with a title bar, no
// system buttons).
void PlaceInFrame(QWidget* window);
// The image of a page tree node, while the tree is loaded.
void SetTreeNodeImage(int16_t node, int image);
// The page tree shown anew, or its ticks taken off, while it is loaded.
void RebuildPageTree();
void RemoveTreeViewTicks();
// The default page opened once window events run (true), or not (false);
// opened now.
void SetDefaultPagePending(bool pending);
void LoadDefaultPage();

// Hourglass on the frame and the page tree window; the tree, the toolbars
// and the menus disabled. No nesting count: one EnableMenuTreeViewToolBar
// undoes any number of these.
void DisableMenuTreeViewToolBar();
void EnableMenuTreeViewToolBar();
// Either of the two.
void SetBusy(bool busy);

// Rewrites the seven panels of the status bar: the status text, the model,
// the data version, the focused field's limits (panels hidden when not
// given) and the last action. The texts come translated from the caller.
void UpdateStatusBar(const QString& minimum, const QString& maximum, const QString& step = {},
                     const QString& status = {});
void UpdateStatusBar(const QString& status);
void UpdateStatusBar();
// The status text the status bar shows (the last one written).
QString CurrentStatusText();
// A focused field's hint on the status bar (null: the limits cleared).
void ShowFieldHint(const FieldHint* hint);

// Places a page window as the frame says.
void PositionForm(QWidget* page);

// Selects the whole text of a field (text box, editable combo box).
void Highlight(QObject* field);

// The page hooks every program gives alike: its page window translated by
// the program's dictionary, a page's failure taken as the pending error and
// reported at its location.
void TranslatePageWindow(QWidget* page);
void ReportPageFailure(const QString& location, std::exception_ptr failure);

template <typename Frame, typename Tree>
void TakeFrameWindows(FrameShell& s, Frame* (*frame)(), Tree* (*tree)(), void (Tree::*rebuild)())
{
    s.frame = [frame]() -> ProgramFrame* { return frame(); };
    s.busyMenus = [](ProgramFrame& shown) {
        auto& f = static_cast<Frame&>(shown);
        return std::vector<QMenu*>{f.mnuFile, f.mnuEdit, f.mnuHelp, f.mnuRadio, f.mnuTools};
    };
    s.treeWindow = [tree]() -> QWidget* { return tree(); };
    s.tree = [tree]() -> QWidget* {
        Tree* w = tree();
        return w ? w->TreeView1 : nullptr;
    };
    s.setNodeImage = [tree](int16_t node, int image) {
        if (Tree* w = tree())
            w->SetNodeImage(node, image);
    };
    s.rebuildTree = [tree, rebuild] {
        if (Tree* w = tree())
            (w->*rebuild)();
    };
    s.removeTreeTicks = [tree] {
        if (Tree* w = tree())
            w->RemoveTreeViewTicks();
    };
    s.defaultPageTimer = [tree](bool start) {
        if (Tree* w = tree())
            start ? w->timOpenDefaultForm.start() : w->timOpenDefaultForm.stop();
    };
}

} // namespace app

#pragma once
// What the programming programs' frame windows share: the busy state, the
// seven-panel status bar, the placement of a page beside the page tree and
// the selection of a field's text. Each program names its own menus,
// toolbars and panel rules.

#include <QString>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QObject;
class QWidget;

namespace app {

class clsMRU;

// The parts of a frame that the busy state switches: the windows whose
// cursor becomes the hourglass, the page tree, the toolbars and the
// top-level menus. Missing parts (null) are left alone.
struct BusyParts {
    std::vector<QWidget*> cursorWindows;
    QWidget* tree = nullptr;
    std::vector<QWidget*> toolbars;
    std::vector<QAction*> menus;
};

// Busy: hourglass, then the tree, the toolbars and the menus disabled.
// Not busy: the toolbars, the menus and the tree enabled, then the cursors
// back. Single menu entries and toolbar buttons keep their own states.
void SetBusyState(const BusyParts& parts, bool busy);

// The texts of the status bar's seven panels.
struct StatusTexts {
    QString status;
    QString model;
    QString version; // the data version as "major.minor"; empty: panel 3 keeps its text
    QString minimum;
    QString maximum;
    QString step;
    QString lastAction;
    // Whether an empty status text is still followed by its blank.
    bool blankAfterEmptyStatus = true;
    // Whether panel 6 shows the step (otherwise it is left as it is).
    bool writeStep = true;
    // Whether a status text hides the last action (otherwise panel 7 shows
    // whenever there is a last action).
    bool lastActionOnlyWithoutStatus = true;
};

// Writes panels[0..6] (panels 1 to 7): the fixed words translated by
// translate, panels 4 to 6 hidden without their text, panel 7 shown only
// with a last action (and, unless told otherwise, no status text).
void WriteStatusPanels(const std::vector<QLabel*>& panels, const StatusTexts& texts,
                       QString (*translate)(const QString&));

// "0205" reads "2.05": the first two digits as a whole number, ".", the last
// two. A first part that is no number is a type mismatch.
QString DataVersionText(const QString& version);

// Where a page goes, in twips: below the top of the page-tree window by
// top, right of its left edge by left, plus the width of its tree when
// besideTree is set.
struct PagePlacement {
    int top = 100;
    int left = 100;
    bool besideTree = true;
};

// Places the page window (its sub-window in the frame) as placement says;
// without a page tree (window, and tree when besideTree) at top, left. A
// page in another area than the tree window's stands at the same place on
// the screen, moved right and down into its area where that place is
// outside it; a frame's page area is scrolled back to its start first.
void PlacePage(QWidget* page, QWidget* treeWindow, QWidget* tree, const PagePlacement& placement = {});

// Shows the recent-file list in the File menu's submenu: entry i (entries[i],
// element 0 unused) reads "&", i, a blank and the list's display name of
// its file and shows; the submenu shows. An empty list hides the submenu
// and changes nothing else. A file beyond the entries the menu holds is
// passed over.
void ShowRecentFileEntries(const clsMRU& list, QMenu* submenu, const std::vector<QAction*>& entries);

// A program's data-file request (its clsFileIO) with its dialogs over the
// frame window.
template <class FileIO>
std::unique_ptr<FileIO> FileRequest(QWidget* frame)
{
    auto io = std::make_unique<FileIO>();
    io->SetParentForm(frame);
    return io;
}

// Begins the read-correction log of a read: its heading (translated) on a
// line of its own, no entry logged yet.
void StartReadLog(const QString& heading);

// Selects the whole text of a field (text box, editable combo box, spin
// box, text area); another kind of control fails with 438.
void SelectWholeText(QObject* field);

} // namespace app

#pragma once
// The page tree window frmMain: a child window at the left of the frame
// window whose tree opens the calibration pages. Its load completes the
// program's start (help file, working database, reference tables, modes,
// default data, the tree); its one-shot timer opens the radio information
// page and ends the busy state. It carries the radio link's serial control
// and the two time-out timers, and its unload leaves the radio's mode.

#include "common/Application.h"
#include "common/PageTree.h"

#include <QString>

namespace app {
class LinkTimer;
}
namespace plat {
class MSComm;
}

namespace vesko {

class frmMain : public app::PageTreeForm, public app::LoadableForm {
    Q_OBJECT
public:
    // Node images: 1 the page's results were stored, 2 not stored.
    static constexpr int kImageStored = 1;
    static constexpr int kImageNotStored = 2;

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Form_Load: the second half of the start. A database that does not open
    // or a default data file that is missing (or that the reader refuses)
    // ends the program with its message.
    void Load() override;
    // Form_Unload: "^" to the radio, the other windows unloaded.
    void Unload();

    // The tree for the current modes (all images 2), and the ticks cleared.
    void UpdateTreeView();
    void RemoveTreeViewTicks();
    // Closes the open page and opens the "Specifications" page.
    void LoadDefaultForm();

    // The page tree's handlers: a click closes the open page and opens the
    // clicked one; Enter or Space opens the page of strNodeKey while the
    // open page may be left. Their failures are reported here.
    void TreeView1_NodeClick(int index) override;
    void TreeView1_KeyPress(int& keyAscii) override;

    // The radio link's controls that this window carries.
    plat::MSComm& MSComm1();
    app::LinkTimer& timCommError();
    app::LinkTimer& timInTestMode();

private:
    bool loadBody();
};

// The page tree window when it is loaded, else null.
frmMain* LoadedMainForm();
// LoadDefaultForm of the loaded page tree window (nothing without one).
void LoadDefaultForm();

} // namespace vesko

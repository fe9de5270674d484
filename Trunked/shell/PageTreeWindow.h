#pragma once
// The page tree window frmMain of the trunked program: the child window on
// the left of the frame window whose tree lists the configuration pages of
// the current network, gated by access level, mode and radio model. Its
// load is the second half of the start (the mode, the program's flags, the
// tree, the networks and the reference data); its one-shot timer
// timOpenDefaultForm opens the specification page and ends the busy state.
// It carries the radio link's serial control MSComm1 and its 4000 ms
// time-out timer timCommError (link/CommsPort.h).

#include "common/PageTree.h"

#include <QString>

#include <cstdint>

namespace app {
class LinkTimer;
}
namespace plat {
class MSComm;
}

namespace ralun {

class frmMain : public app::PageTreeForm {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Form_Load: once. A start that InitialiseSystems refuses ends the
    // program (g_ShuttingDown set) and opens no page.
    void Load();
    // Form_Unload: once; the open page reverted and closed, the working
    // tables and access numbers of every network cleared, the frame's other
    // windows unloaded newest first. Sets g_ShuttingDown.
    void Unload();

    // Rebuilds the tree from the access level, the mode and the model.
    void DisplayTreeView();
    // Rebuilds it when the model is no longer the one it was built for (a
    // file, an append or a read brought another).
    void FollowRadioModel();
    // Every page whose node is in the tree: image 2, and not saved (2) in
    // every network's page ticks.
    void RemoveTreeViewTicks();

    // Acts on 13 (Enter) and 32 (Space), which it consumes (sets to 0):
    // opens the page of the current key.
    void TreeView1_KeyPress(int& keyAscii) override;
    void TreeView1_GotFocus() {}
    // The radio time-out (link/CommsPort.h timCommError_Timer).
    void timCommError_Timer();

    // The radio link's controls that this window carries.
    plat::MSComm& MSComm1();
    app::LinkTimer& timCommError();

private:
    void loadBody();

    long m_treeModel = -1; // the model the tree was built for
};

// The page tree window when it is loaded, else null.
frmMain* LoadedMainForm();
// The page tree window, loaded (in the frame window when there is one)
// when it is not loaded yet.
frmMain& MainForm();

// Opens the page window of a page id (2 to 25) without a tree: the page
// walk's and the network switch's page opening. A page whose window is not
// registered opens nothing and leaves the open page as it was.
void OpenPageWindow(int32_t pageId);
// The network switch's calls into the pages and the tree (file/Networks.h).
void InstallNetworkPageHooks();

} // namespace ralun

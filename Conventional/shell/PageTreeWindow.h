#pragma once
// The page tree window frmMain: a child window on the left of the frame
// window whose tree opens the configuration pages. At its load it builds the
// tree and chooses customer or factory mode; its one-shot timer opens the
// specification page. It also hosts the common-dialog control of printing;
// the radio link's serial-port control and its time-out timer are shared
// from data/CommsPort.h.
#include "common/CommonDialogControl.h"
#include "common/PageTree.h"

#include <QString>

namespace mavek {

class frmMain : public app::PageTreeForm {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Load and unload of the window.
    void Load();
    void Unload();

    // Page tree contents.
    void UpdateTreeview();
    void RemoveTreeViewTicks();

    // The key press of the tree (also run by the timer, the node click and
    // the double-click): opens the page of strNodeKey.
    void TreeView1_KeyPress(int& keyAscii) override;

    app::CommonDialogControl dlgCommonDialog;

private:
    int addNode(const QString& parentKey, const QString& key, const QString& caption, bool group);
};

// The page tree window when it is loaded, else null.
frmMain* LoadedMainForm();
// The page tree window, loaded (in the frame window when there is one) when
// it is not loaded yet.
frmMain& MainForm();

} // namespace mavek

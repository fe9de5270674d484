#pragma once
// The page tree window frmMain: a child window at the left of the frame
// window whose tree opens the calibration pages. Its load completes the
// program's start (help file, working database, reference tables, modes,
// default data, the tree); its one-shot timer opens the radio information
// page and ends the busy state. It carries the radio link's serial control
// and the two time-out timers, and its unload leaves the radio's mode.

#include "common/Application.h"
#include "common/PageTree.h"

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace app {
class LinkTimer;
}
namespace plat {
class MSComm;
}

namespace vesko {

class frmMain : public QWidget, public app::LoadableForm {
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
    bool IsLoaded() const { return m_loaded; }

    // The tree for the current modes (all images 2), and the ticks cleared.
    void UpdateTreeView();
    void RemoveTreeViewTicks();
    // Closes the open page and opens the "Specifications" page.
    void LoadDefaultForm();

    // Nodes by their 1-based index (the suite's page-tree node list).
    int NodeCount() const { return m_nodes.Count(); }
    QString NodeKey(int index) const { return m_nodes.Key(index); }
    QString NodeText(int index) const { return m_nodes.Text(index); }
    int NodeIndexOfKey(const QString& key) const { return m_nodes.IndexOfKey(key); } // 0 when none
    int NodeImage(int index) const { return m_nodes.Image(index); } // 0 outside the nodes
    void SetNodeImage(int index, int image) { m_nodes.SetImage(index, image); }
    // The node text's colour; invalid while it has the default colour.
    QColor NodeColour(int index) const { return m_nodes.Colour(index); }
    int SelectedNodeIndex() const { return m_nodes.Selected(); } // 0 when none
    void SelectNode(int index) { m_nodes.Select(index); }

    // Event handlers of the tree and the default-page timer.
    void TreeView1_NodeClick(int index);
    void TreeView1_KeyPress(int& keyAscii);
    void timOpenDefaultForm_Timer();

    // The radio link's controls that this window carries.
    plat::MSComm& MSComm1();
    app::LinkTimer& timCommError();
    app::LinkTimer& timInTestMode();

    QTreeWidget* TreeView1 = nullptr;
    QTimer timOpenDefaultForm; // 10 ms, one shot
    QString strNodeKey;        // the page to open next

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool loadBody();

    app::PageTreeNodes m_nodes;
    bool m_loaded = false;
};

// The page tree window when it is loaded, else null.
frmMain* LoadedMainForm();
// LoadDefaultForm of the loaded page tree window (nothing without one).
void LoadDefaultForm();

} // namespace vesko

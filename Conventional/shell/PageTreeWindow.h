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
#include <QTimer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace mavek {

class frmMain : public QWidget {
    Q_OBJECT
public:
    // Tree images, by index.
    static constexpr int kImageTicked = app::kTreeImageTicked;
    static constexpr int kImagePage = app::kTreeImagePage;
    static constexpr int kImageGroup = app::kTreeImageGroup;

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // Load and unload of the window.
    void Load();
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    // Page tree contents.
    void UpdateTreeview();
    void RemoveTreeViewTicks();

    // Nodes by their 1-based index in the order they were added.
    int NodeCount() const { return m_nodes.Count(); }
    QString NodeKey(int index) const;
    QString NodeText(int index) const;
    QString NodeParentKey(int index) const; // empty for a root node
    int NodeImage(int index) const;         // 0 outside the nodes
    void SetNodeImage(int index, int image);
    bool NodeIsGroup(int index) const;
    bool NodeExpanded(int index) const;
    bool NodeBold(int index) const;
    int NodeIndexOfKey(const QString& key) const; // 0 when none
    int SelectedNodeIndex() const;               // 0 when none
    void SelectNode(int index);

    // Event handlers of the tree and the timers.
    void TreeView1_NodeClick(int index);
    void TreeView1_KeyPress(int& keyAscii);
    void TreeView1_DblClick();
    void TreeView1_Collapse(int index);
    void timOpenDefaultForm_Timer();

    QTreeWidget* TreeView1 = nullptr;
    QTimer timOpenDefaultForm; // 10 ms, disabled until a command enables it
    app::CommonDialogControl dlgCommonDialog;

    QString strNodeKey;
    bool blnLoadingPage = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int addNode(const QString& parentKey, const QString& key, const QString& caption, bool group);

    app::PageTreeNodes m_nodes;
    bool m_loaded = false;
};

// The page tree window when it is loaded, else null.
frmMain* LoadedMainForm();
// The page tree window, loaded (in the frame window when there is one) when
// it is not loaded yet.
frmMain& MainForm();

} // namespace mavek

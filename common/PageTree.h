#pragma once
// The node list of the programs' page trees: the nodes of a tree view by
// their 1-based index in the order they were added, each with its key, its
// caption, its image (an index into the program's image list), its colour
// and its children. A program builds its tree by adding nodes in order and
// reads and sets them by index; what differs between the programs (the
// pictures of the images, which nodes are headings) is given as parameters.
// Also the page tree window frmMain built on it (PageTreeForm), with its
// handlers and its default-page timer.

#include <QColor>
#include <QIcon>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QKeyEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {

class PageForm;

// The tree images of the programs whose image list holds three pictures:
// 1 a page saved (a tick), 2 a page, 3 a group heading; a page without an
// image yet (0) shows as a page.
inline constexpr int kTreeImageTicked = 1;
inline constexpr int kTreeImagePage = 2;
inline constexpr int kTreeImageGroup = 3;
QIcon PageTreeImage(int image);

// The key code a page tree acts on for a key press: 13 for Enter or Return,
// 32 for Space, 0 for any other key.
int TreeKeyAscii(const QKeyEvent* event);

class PageTreeNodes {
public:
    // Where a node keeps its key, its image and whether it is a heading;
    // setting the image role directly also changes the picture shown.
    static constexpr int kKeyRole = Qt::UserRole;
    static constexpr int kImageRole = Qt::UserRole + 1;
    static constexpr int kGroupRole = Qt::UserRole + 2;

    using Pictures = std::function<QIcon(int image)>;

    // The nodes of the tree view; pictures gives the picture of each image.
    explicit PageTreeNodes(QTreeWidget* tree, Pictures pictures = PageTreeImage);
    PageTreeNodes(const PageTreeNodes&) = delete;
    PageTreeNodes& operator=(const PageTreeNodes&) = delete;

    QTreeWidget* Tree() const { return m_tree; }

    // Removes every node.
    void Clear();
    // Adds a node at the end, under the node of the parent key (empty: a
    // root node), and returns its index. A heading (group) is shown
    // expanded and in bold. A parent key that no node has is run-time error
    // 35601 "Element not found", and nothing is added.
    int Add(const QString& parentKey, const QString& key, const QString& caption, int image, bool group = false);

    int Count() const { return static_cast<int>(m_nodes.size()); }
    // The node of an index; null outside the nodes.
    QTreeWidgetItem* Item(int index) const;
    // The index of a node, of the first node with a key; 0 when none.
    int IndexOf(const QTreeWidgetItem* item) const;
    int IndexOfKey(const QString& key, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    // The node's properties; empty, 0 or false outside the nodes, where
    // setting one changes nothing.
    QString Key(int index) const;
    QString Text(int index) const;
    QString ParentKey(int index) const; // empty for a root node
    int Image(int index) const;
    void SetImage(int index, int image);
    bool IsGroup(int index) const;
    bool Expanded(int index) const;
    void SetExpanded(int index, bool expanded);
    bool Bold(int index) const;
    // The caption's colour; invalid while it has the default colour.
    QColor Colour(int index) const;
    void SetColour(int index, const QColor& colour);
    bool Shown(int index) const; // the node is not hidden
    int ChildCount(int index) const;
    int FirstChild(int index) const; // 0 when the node has no children

    // The selected node; 0 when none. Selecting an index outside the nodes
    // changes nothing.
    int Selected() const;
    void Select(int index);

    // A heading asked to collapse stays expanded; while the selected node
    // has children, the heading's first child is selected. The node selected
    // then, 0 when the selection did not move.
    int KeepExpanded(int index);

    // Gives the image to every node that is shown and that keep does not
    // keep (no keep: every shown node), in index order; the indexes changed.
    std::vector<int> ResetImages(int image, const std::function<bool(int index)>& keep = {});

private:
    QTreeWidget* m_tree;
    Pictures m_pictures;
    std::vector<QTreeWidgetItem*> m_nodes; // node i at position i - 1
};

// Opens the window of a page from the tree: a page whose window the program
// does not have opens nothing. currentPage names the page while its window
// is made and shown by show; a window that is not made, or that fails to
// show, leaves currentPage as it was (the failure goes on to the caller).
void OpenTreePage(int32_t page, int32_t& currentPage, const std::function<void(PageForm* window)>& show);

// What a program's page tree window is: its pictures, whether its tree has
// headings, the default page its timer opens, and its reporter of handler
// failures and end of the busy state.
struct PageTreeSetup {
    PageTreeNodes::Pictures pictures = PageTreeImage;
    // A tree of headings: shown with its branches; a click on a heading
    // opens the first page of its group; a double-click opens the page of
    // the current key and expands nothing. Without: a flat list that only
    // clicks and keys act on.
    bool headings = true;
    // The key of the page the timer opens, and whether the timer selects
    // the first node before.
    QString defaultKey;
    bool selectDefaultNode = false;
    // Reports the failure of an event handler (already the pending error)
    // with the handler's name; unset, the installed frame's report
    // (FrameShell::report, common/BusyState.h).
    std::function<void(const QString& location)> report;
    // The program's pause that processes events (DelayWithEvents).
    std::function<void(double seconds)> delayWithEvents;
    // Ends the busy state once the default page is open, also when it failed
    // to open; unset, EnableMenuTreeViewToolBar. Its own failure is kept as
    // the pending error, cleared, or reported as the timer's.
    std::function<void()> endBusy;
    enum class EndBusyFailure { Kept, Cleared, Reported };
    EndBusyFailure endBusyFailure = EndBusyFailure::Kept;
};

// The page tree window frmMain of the programs: the tree TreeView1 at the
// left of the frame window, whose nodes open the pages, and its one-shot
// 10 ms timer timOpenDefaultForm that opens the default page and ends the
// busy state (every command that replaced the data switches it on). Enter or
// Space on the tree acts as a click on the highlighted node. The program
// gives its key press (which opens the page of strNodeKey) and its load.
class PageTreeForm : public QWidget {
    Q_OBJECT
public:
    // Tree images, by index: a page saved, a page, a group heading.
    static constexpr int kImageTicked = kTreeImageTicked;
    static constexpr int kImagePage = kTreeImagePage;
    static constexpr int kImageGroup = kTreeImageGroup;

    explicit PageTreeForm(PageTreeSetup setup, QWidget* parent = nullptr);
    ~PageTreeForm() override;

    // Between the program's load of the window and its unload.
    bool IsLoaded() const { return m_loaded; }

    // Nodes by their 1-based index in the order they were added.
    int NodeCount() const { return m_nodes.Count(); }
    QString NodeKey(int index) const { return m_nodes.Key(index); }
    QString NodeText(int index) const { return m_nodes.Text(index); }
    QString NodeParentKey(int index) const { return m_nodes.ParentKey(index); } // empty for a root node
    int NodeImage(int index) const { return m_nodes.Image(index); }             // 0 outside the nodes
    void SetNodeImage(int index, int image) { m_nodes.SetImage(index, image); }
    bool NodeIsGroup(int index) const { return m_nodes.IsGroup(index); }
    bool NodeExpanded(int index) const { return m_nodes.Expanded(index); }
    bool NodeBold(int index) const { return m_nodes.Bold(index); }
    // The node text's colour; invalid while it has the default colour.
    QColor NodeColour(int index) const { return m_nodes.Colour(index); }
    int NodeIndexOfKey(const QString& key) const { return m_nodes.IndexOfKey(key); } // 0 when none
    int SelectedNodeIndex() const { return m_nodes.Selected(); }                    // 0 when none
    void SelectNode(int index) { m_nodes.Select(index); }
    // Highlights the node of the open page (none open, or a page without a
    // node: the highlight stays). Every click, key and double-click of the
    // tree and its timer end with it (a collapse selects the group's first
    // page and opens nothing), and so does a build of the tree, so the highlight follows the open page whatever opened it,
    // and a click refused by the open page goes back to that page's node.
    void HighlightOpenPage();
    // The keys that go between the panes of the frame: Ctrl+Tab and F6 (and
    // with Shift) from the tree to the open page's control that last had
    // the focus (else its first), and from anywhere else in the tree's
    // window to the tree. The tree's own keys stay its own.
    void SwitchPane();

    // Event handlers of the tree and the timer.
    // Node click: the node's key and index taken, the tree disabled
    // meanwhile and, unless a page is loading, the open page closed and
    // (when it may be left) the clicked page, or the first page of a
    // clicked heading, opened with Enter.
    virtual void TreeView1_NodeClick(int index);
    // Acts on 13 (Enter) and 32 (Space), which it consumes (sets to 0): opens
    // the page of strNodeKey.
    virtual void TreeView1_KeyPress(int& keyAscii) = 0;
    // The tree disabled, the page of the current key opened with Enter.
    void TreeView1_DblClick();
    // Headings never collapse; see PageTreeNodes::KeepExpanded.
    void TreeView1_Collapse(int index);
    // Switched off, the default page opened with Enter (the open page is not
    // closed first), a pause of 0.5 s, the busy state ended.
    void timOpenDefaultForm_Timer();

    QTreeWidget* TreeView1 = nullptr;
    QTimer timOpenDefaultForm; // 10 ms, one shot, off until switched on
    QString strNodeKey;        // the key of the page to open next
    bool blnLoadingPage = false; // a key press is opening a page

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Runs an event handler: its failure is reported with the handler's
    // name and goes no further.
    void handle(const QString& name, const std::function<void()>& handler);
    // The same for a handler that opens or keeps a page (a click, a key,
    // a double-click, the timer): the open page's node is highlighted after.
    void handleOpening(const QString& name, const std::function<void()>& handler);

    // The tree greyed while a click or a double-click works: the focus it
    // held goes back to the page as the program's move (DisableHoldingFocus).
    void disableTree();

    PageTreeSetup m_setup;
    PageTreeNodes m_nodes;
    bool m_loaded = false;
    bool m_highlightQueued = false;
};

} // namespace app

#pragma once
// The node list of the programs' page trees: the nodes of a tree view by
// their 1-based index in the order they were added, each with its key, its
// caption, its image (an index into the program's image list), its colour
// and its children. A program builds its tree by adding nodes in order and
// reads and sets them by index; what differs between the programs (the
// pictures of the images, which nodes are headings) is given as parameters.

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>
#include <vector>

class QKeyEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {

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

} // namespace app

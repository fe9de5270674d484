#pragma once
// What the radio menu pages of both programs share: the menu as a tree
// view whose labels can be edited only once the access code has been given
// on the page, the access-code box that shows "*" for each character, the
// label editor that passes an edit through the page's check (the trap that
// stays while the debug flag is set, TrappedAlways, is the page kit's).

#include "common/ConfigPage.h"

#include <QStandardItemModel>
#include <QString>
#include <QStyledItemDelegate>

#include <exception>
#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QStandardItem;
class QTreeView;

namespace app {

// The box shows "*" for each character typed.
void StarEntry(QLineEdit* box);

// A label edit goes through the page's check before the node takes it; the
// check may rewrite the text (capitals, a shortened label) and refuses with
// false, which leaves the node's label as it was.
class LabelDelegate : public QStyledItemDelegate {
public:
    using Check = std::function<bool(const QModelIndex& index, QString& text)>;
    LabelDelegate(Check check, QObject* parent);
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Check m_check;
    mutable bool m_checking = false;
};

// The label editing of a menu tree: locked, a click on a label does not
// start an edit; unlocked, a click on the selected node's label does, and
// the label under the mouse is highlighted.
class MenuLabelLock {
public:
    explicit MenuLabelLock(QTreeView* tree); // locked
    bool Locked() const { return m_locked; }
    void Lock(bool locked);
    // The access-code box's entry: an empty entry locks and is accepted; the
    // program's access code (letters compared as capitals) unlocks; any
    // other entry locks, says "The password entered is invalid." and is
    // refused.
    bool CheckCode(const QString& entry);
    // F5 without Shift, Ctrl or Alt: while unlocked, starts editing the
    // label of the tree's current node when the tree has the focus. True
    // when the key was F5 (taken, whatever the lock).
    bool EditOnF5(int key, Qt::KeyboardModifiers modifiers);
    // The page's access-code box as a field of the page (stored nowhere):
    // it shows "*" for each character, its check (on leaving it) is
    // CheckCode, a refused entry stays in the box with the focus.
    FieldSpec CodeField(QLineEdit* box);
    // Enter in the box runs the same check; accepted, the focus goes to
    // the tree. Call after the page's fields are bound.
    void CheckCodeOnEnter(ConfigPage& page, QLineEdit* box);

private:
    QTreeView* m_tree;
    bool m_locked = true;
};

// The menu tree of a page: the model in the view with a check box on each
// node, the nodes in the order they were made (node n is Node(n)), the
// label editing (its lock and the page's label check) and the check events.
// A change of a node's check by the user, not a label change and not the
// page's own change (SetChecked, or anything done Quietly), goes to the
// page's step once the node's last seen state has taken it.
class MenuTreeNodes {
public:
    // What a node keeps: its menu key and the check state last seen; a page
    // numbers its own roles from PageRole.
    enum Role : int { KeyRole = Qt::UserRole + 1, StateRole, PageRole };

    MenuTreeNodes(QTreeView* tree, LabelDelegate::Check labelCheck, std::function<void(QStandardItem*)> checkChanged);
    MenuTreeNodes(const MenuTreeNodes&) = delete;
    MenuTreeNodes& operator=(const MenuTreeNodes&) = delete;

    QStandardItemModel& Model() { return m_model; }
    MenuLabelLock& Lock() { return m_lock; }
    const std::vector<QStandardItem*>& Nodes() const { return m_nodes; }
    // Node n (from 1), null outside the tree; the number of a node, 0 for
    // none of the tree's.
    QStandardItem* Node(int index) const;
    int IndexOf(const QStandardItem* node) const;
    // A new node, last in the order.
    void Add(QStandardItem* node) { m_nodes.push_back(node); }
    // The model and the nodes emptied, without check events.
    void Clear();

    static QString Key(const QStandardItem* node) { return node->data(KeyRole).toString(); }
    static bool Checked(const QStandardItem* node) { return node->checkState() == Qt::Checked; }
    // The page's own change: no check event.
    void SetChecked(QStandardItem* node, bool on);
    // The step's changes of the model raise no check events.
    template <class Step>
    void Quietly(Step&& step)
    {
        const bool was = m_quiet;
        m_quiet = true;
        struct Restore {
            bool& flag;
            bool was;
            ~Restore() { flag = was; }
        } restore{m_quiet, was};
        std::forward<Step>(step)();
    }

private:
    QStandardItemModel m_model;
    MenuLabelLock m_lock;
    std::vector<QStandardItem*> m_nodes;
    bool m_quiet = false;
};

} // namespace app

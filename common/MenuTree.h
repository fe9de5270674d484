#pragma once
// What the radio menu pages of both programs share: the menu as a tree
// view whose labels can be edited only once the access code has been given
// on the page, the access-code box that shows "*" for each character, the
// label editor that passes an edit through the page's check (the trap that
// stays while the debug flag is set, TrappedAlways, is the page kit's).

#include "common/ConfigPage.h"

#include <QString>
#include <QStyledItemDelegate>

#include <exception>
#include <functional>

class QLineEdit;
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

} // namespace app

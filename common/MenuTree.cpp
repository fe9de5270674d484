/*
 * Runs a check-box menu tree whose labels can be edited in place only after an access code was
 * entered. The code box leads, through its field check or Enter, to CheckCode, which switches the
 * lock, and the lock decides whether a click or F5 opens a label editor. An edited label reaches
 * the model only when the delegate's check accepts it. Check boxes report through the model's
 * itemChanged, where the page's own changes are told from the user's by a quiet flag and a state
 * stored on each node.
 */
#include "common/MenuTree.h"

#include "common/StaticData.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStandardItem>
#include <QTreeView>

namespace app {

namespace {

class StarredEntryStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void StarEntry(QLineEdit* box)
{
    // QWidget::setStyle does not take ownership, so the box is made the parent and the style goes
    // with it.
    auto* starred = new StarredEntryStyle;
    starred->setParent(box);
    box->setStyle(starred);
    box->setEchoMode(QLineEdit::Password);
}

LabelDelegate::LabelDelegate(Check check, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_check(std::move(check))
{
}

void LabelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    // A message shown by the check takes the focus from the editor, which
    // would commit again.
    if (!edit || m_checking)
        return;
    m_checking = true;
    QString text = edit->text();
    const bool accepted = m_check(index, text);
    // A box shown by the check has taken the focus. Under a window manager
    // the page's window is active again only after the editor has gone, and
    // would then give the focus to its first control (the page tree): the
    // tree takes it back, now or once the window is active.
    if (!edit->hasFocus())
        if (auto* view = qobject_cast<QAbstractItemView*>(edit->parentWidget() ? edit->parentWidget()->parentWidget() : nullptr))
            view->setFocus(Qt::OtherFocusReason);
    m_checking = false;
    if (accepted)
        model->setData(index, text, Qt::EditRole);
}

MenuLabelLock::MenuLabelLock(QTreeView* tree)
    : m_tree(tree)
{
    Lock(true);
}

void MenuLabelLock::Lock(bool locked)
{
    m_locked = locked;
    m_tree->setEditTriggers(locked ? QAbstractItemView::NoEditTriggers : QAbstractItemView::SelectedClicked);
    m_tree->setMouseTracking(!locked);
    m_tree->setAttribute(Qt::WA_Hover, !locked);
}

// Case is ignored: "ab1" opens a lock whose code is "AB1". An empty entry is accepted but locks,
// and a wrong one also locks labels that were open before.
bool MenuLabelLock::CheckCode(const QString& entry)
{
    const QString typed = entry.toUpper();
    if (typed.isEmpty()) {
        Lock(true);
        return true;
    }
    const QString code = MenuAccessCode();
    if (!code.isEmpty() && typed == code.toUpper()) {
        Lock(false);
        return true;
    }
    Lock(true);
    MsgBox(QStringLiteral("The password entered is invalid."), 64);
    return false;
}

// True means the key was a plain F5, even when the lock or a missing current node kept the editor
// shut.
bool MenuLabelLock::EditOnF5(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_F5 || (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0)
        return false;
    // QAbstractItemView::edit opens an editor whatever the edit triggers are, so the lock must be
    // asked here too.
    if (!m_locked && m_tree->hasFocus() && m_tree->currentIndex().isValid())
        m_tree->edit(m_tree->currentIndex());
    return true;
}

FieldSpec MenuLabelLock::CodeField(QLineEdit* box)
{
    StarEntry(box);
    return Field(box, {.key = kNoKey, .check = [this](QString& text) { return CheckCode(text); }, .keepTypedOnRefusal = true});
}

void MenuLabelLock::CheckCodeOnEnter(ConfigPage& page, QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::returnPressed, &page, [this, &page, box] {
        if (page.Fields().CheckField(box->objectName()))
            m_tree->setFocus();
    });
}

MenuTreeNodes::MenuTreeNodes(QTreeView* tree, LabelDelegate::Check labelCheck,
                             std::function<void(QStandardItem*)> checkChanged)
    : m_lock(tree)
{
    tree->setModel(&m_model);
    tree->setItemDelegate(new LabelDelegate(std::move(labelCheck), tree));
    QObject::connect(&m_model, &QStandardItemModel::itemChanged, tree,
                     [this, changed = std::move(checkChanged)](QStandardItem* node) {
                         if (m_quiet || node->data(StateRole).toBool() == Checked(node))
                             return; // the page's own change, or a label
                         // Stored before the callback: setData raises itemChanged again, and that
                         // nested call finds both states equal and returns, so one tick gives one
                         // callback.
                         node->setData(Checked(node), StateRole);
                         changed(node);
                     });
}

// Indexes count from 1: with three nodes 1 to 3 are valid, and 0, which IndexOf gives for an
// unknown node, yields null.
QStandardItem* MenuTreeNodes::Node(int index) const
{
    if (index < 1 || static_cast<size_t>(index) > m_nodes.size())
        return nullptr;
    return m_nodes[static_cast<size_t>(index - 1)];
}

int MenuTreeNodes::IndexOf(const QStandardItem* node) const
{
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i] == node)
            return static_cast<int>(i) + 1;
    return 0;
}

void MenuTreeNodes::Clear()
{
    // The model deletes its items on clear, so the list of pointers to them must be emptied with
    // it.
    Quietly([this] {
        m_model.clear();
        m_nodes.clear();
    });
}

void MenuTreeNodes::SetChecked(QStandardItem* node, bool on)
{
    // Between the two calls the check box and the stored state differ, which would pass for a
    // user's click if not done quietly.
    Quietly([&] {
        node->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        node->setData(on, StateRole);
    });
}

} // namespace app

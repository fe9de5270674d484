// Radio menu page: the menu the radio shows on its display, as a tree of up
// to three levels with a check box on every entry (a checked entry is in the
// radio's menu), the rules for switching entries on and off, the labels
// (editable once the access code is given) and their default and factory
// texts.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/MenuTree.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"
#include "nls/NLS.h"
#include "ui_frmUserDefinedMenu.h"
#include "validation/Validators.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace mavek {

namespace {

using Rs = plat::dao::Recordset;

using Tree = app::MenuTreeNodes;

// What a node keeps of its row besides its MenuKey.
enum Role : int {
    kAlwaysRole = Tree::PageRole, // CheckedAlways
    kMax1Role,                    // MaxMenuStringSize1
    kMax2Role,                    // MaxMenuStringSize2
};

constexpr int kReversalMs = 100;
constexpr double kSettleSeconds = 0.5;

QString rightTrimmed(QString s)
{
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

// The characters of a menu label: the display characters and the accented
// capitals of the radio's languages.
QString menuLabelCharacters()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00C4\u00C9\u00D1\u00D6\u00DC\u00DF0123456789") +
           kDisplayCharacterSet.mid(36);
}

// The label as the radio shows it: capitals (letter by letter, so that a
// sharp s stays one), no blanks at the ends, single blanks inside.
QString normalisedLabel(const QString& text)
{
    QString upper;
    upper.reserve(text.size());
    for (const QChar c : text)
        upper += c.toUpper();
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    return upper.trimmed().replace(blanks, QStringLiteral(" "));
}

// The label's lengths against the row's two display lines.
struct LineRule {
    int max1 = 0;
    int max2 = 0;
    int limit(const QString& t) const { return max1 + max2 + (t.contains(QLatin1Char(' ')) ? 1 : 0); }
    // The split position: the last blank at or before the first line's
    // length plus one (1-based), or 0.
    int split(const QString& t) const
    {
        int p = max1 + 1;
        while (p > 0 && (p > t.size() || t.at(p - 1) != QLatin1Char(' ')))
            --p;
        return p;
    }
};

// The two lines a label is stored in; the stored lines where the label
// does not fit.
std::pair<QString, QString> storedLines(const QString& label, const LineRule& rule, std::pair<QString, QString> stored)
{
    const QString t = label.trimmed();
    if (t.size() > rule.limit(t))
        return stored;
    if (t.size() > rule.max1) {
        const int p = rule.split(t);
        if (p < 2)
            return stored;
        std::pair<QString, QString> lines{t.left(p).trimmed(), t.mid(p).trimmed()};
        // A label loaded unchanged can still be too long for the second
        // line: the stored texts stay.
        return lines.second.size() > rule.max2 ? stored : lines;
    }
    if (rule.max2 > 0 && t.size() == rule.max1 && t.contains(QLatin1Char(' '))) {
        const int last = static_cast<int>(t.lastIndexOf(QLatin1Char(' ')));
        return {t.left(last + 1).trimmed(), t.mid(last + 1).trimmed()};
    }
    return {t, QString()};
}

class frmUserDefinedMenu : public ConfigPage {
public:
    frmUserDefinedMenu()
        : ConfigPage()
    {
        ui.setupUi(this);
        m_tree.emplace(
            ui.TreeViewMenu, [this](const QModelIndex& index, QString& text) { return labelEdited(index, text); },
            [this](QStandardItem* node) { nodeChanged(node); });
        connect(ui.TreeViewMenu, &QTreeView::clicked, this, [this](const QModelIndex& index) {
            // A click on the check box has been answered by the check event.
            if (m_checkAnswered || timCheckUnCheck.isActive())
                return;
            if (QStandardItem* node = m_tree->Model().itemFromIndex(index))
                app::Trapped(QStringLiteral("TreeViewMenu_NodeClick"), [&] { NodeClick(node); });
        });

        timCheckUnCheck.setSingleShot(true);
        timCheckUnCheck.setInterval(plat::ScaledMs(kReversalMs));
        connect(&timCheckUnCheck, &QTimer::timeout, this, [this] { reverseRefusedChange(); });

        // The access code: checked on leaving the box and on Enter.
        BindFields({.fields = {m_tree->Lock().CodeField(ui.txtPassword)}});
        m_tree->Lock().CheckCodeOnEnter(*this, ui.txtPassword);
        AddPageKey(Qt::Key_F5);

        connect(ui.cmdEnableAll, &QPushButton::clicked, this, [this] { cmdEnableAll_Click(); });
        connect(ui.cmdDisableAll, &QPushButton::clicked, this, [this] { cmdDisableAll_Click(); });
        connect(ui.cmdSaveAsDefault, &QPushButton::clicked, this, [this] { cmdSaveAsDefault_Click(); });
        connect(ui.cmdOriginalMenu, &QPushButton::clicked, this, [this] { cmdOriginalMenu_Click(); });
        connect(ui.cmdRestoreFactory, &QPushButton::clicked, this, [this] { cmdRestoreFactory_Click(); });
    }

    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift) override
    {
        return m_tree->Lock().EditOnF5(key, shift) || ConfigPage::Form_KeyDown(key, shift);
    }

    // Writes the tree to the menu table: labels in the radio's two lines,
    // the checked entries, the layout; one transaction.
    void SaveAll()
    {
        app::SetFormValid(true);
        const bool done = app::TrappedAlways(QStringLiteral("SaveAll"), [this] {
            plat::dao::InTransaction(app::PageDatabase(), [this] {
                ResetUserDefinedMenuTable();
                for (QStandardItem* node : m_tree->Nodes()) {
                    const auto row = rowOf(QStringLiteral("UserDefinedMenu"), Tree::Key(node));
                    const auto [line1, line2] =
                        storedLines(node->text(), rule(node),
                                    {row->Field(QStringLiteral("MenuString1")).toString(),
                                     row->Field(QStringLiteral("MenuString2")).toString()});
                    row->Edit();
                    row->SetField(QStringLiteral("MenuString1"), line1);
                    row->SetField(QStringLiteral("MenuString2"), line2);
                    if (Tree::Checked(node))
                        row->SetField(QStringLiteral("Checked"), 1);
                    row->Update();
                }
                LayOutMenu();
            });
            g_rsUserDefinedMenu = app::PageDatabase().OpenRecordset(QStringLiteral("UserDefinedMenu"), plat::dao::Dynaset);
        });
        if (!done) {
            g_SuppressMessages = false;
            app::SetFormValid(false);
        }
    }

protected:
    void LoadValues() override
    {
        LoadMenuTableInToTreeview();
        consistencyPass();
    }

    void SaveDataBody() override { SaveAll(); }

    int32_t HelpId() const override { return ui.txtPassword->hasFocus() ? 107001 : Descriptor().helpId; }

private:
    // --- The tree ----------------------------------------------------------------------

    static bool always(const QStandardItem* node) { return node->data(kAlwaysRole).toInt() == 1; }
    static LineRule rule(const QStandardItem* node)
    {
        return {node->data(kMax1Role).toInt(), node->data(kMax2Role).toInt()};
    }
    static std::unique_ptr<Rs> rowOf(const QString& table, const QString& menuKey)
    {
        auto row = app::PageDatabase().OpenRecordset(
            QStringLiteral("SELECT * FROM [%1] WHERE [MenuKey] = ?;").arg(table), plat::dao::Dynaset, {menuKey});
        if (row->Eof())
            plat::Raise(plat::ErrNo::DbNoCurrentRecord);
        return row;
    }

    QStandardItem* newNode(const Rs& row)
    {
        const QString line1 = row.Field(QStringLiteral("MenuString1")).toString();
        const int max2 = row.Field(QStringLiteral("MaxMenuStringSize2")).toInt();
        const QString label =
            rightTrimmed(max2 > 0 ? line1 + QLatin1Char(' ') + row.Field(QStringLiteral("MenuString2")).toString() : line1);
        auto* node = new QStandardItem(label);
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
        node->setData(row.Field(QStringLiteral("MenuKey")).toString(), Tree::KeyRole);
        node->setData(row.Field(QStringLiteral("CheckedAlways")).toInt(), kAlwaysRole);
        node->setData(row.Field(QStringLiteral("MaxMenuStringSize1")).toInt(), kMax1Role);
        node->setData(max2, kMax2Role);
        const bool on = row.Field(QStringLiteral("Checked")).toInt() == 1 || row.Field(QStringLiteral("CheckedAlways")).toInt() == 1;
        node->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        node->setData(on, Tree::StateRole);
        m_tree->Add(node);
        return node;
    }

    // The model's entries of levels 1 to 3, each under its parent in its
    // order among its siblings.
    void LoadMenuTableInToTreeview()
    {
        app::Trapped(QStringLiteral("LoadMenuTableInToTreeview"), [this] {
            m_tree->Clear();
            plat::dao::Database& db = app::PageDatabase();
            const QString pattern = MenuModelPattern();
            const QString children = QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE [Parent] = ? AND ModelList "
                                                    "LIKE ? ESCAPE '\\' ORDER BY [SubMenuOrder] ASC;");
            const auto rootRows = db.OpenRecordset(QStringLiteral("SELECT * FROM [UserDefinedMenu] WHERE [Level] = 1 AND "
                                                                  "ModelList LIKE ? ESCAPE '\\' ORDER BY [SubMenuOrder] ASC;"),
                                                   plat::dao::Snapshot, {pattern});
            std::vector<QStandardItem*> expanded;
            m_tree->Quietly([&] {
                for (; !rootRows->Eof(); rootRows->MoveNext()) {
                    QStandardItem* root = newNode(*rootRows);
                    m_tree->Model().appendRow(root);
                    expanded.push_back(root);
                    const auto level2 = db.OpenRecordset(children, plat::dao::Snapshot, {Tree::Key(root), pattern});
                    for (; !level2->Eof(); level2->MoveNext()) {
                        QStandardItem* child = newNode(*level2);
                        root->appendRow(child);
                        expanded.push_back(child);
                        const auto level3 = db.OpenRecordset(children, plat::dao::Snapshot, {Tree::Key(child), pattern});
                        for (; !level3->Eof(); level3->MoveNext())
                            child->appendRow(newNode(*level3));
                    }
                }
            });
            for (QStandardItem* node : expanded)
                ui.TreeViewMenu->expand(node->index());
            g_rsUserDefinedMenu = db.OpenRecordset(QStringLiteral("UserDefinedMenu"), plat::dao::Dynaset);
        });
    }

    // After the tree is built from the stored menu: entries whose rules fail
    // go off, and every parent follows its children.
    void consistencyPass()
    {
        DelayWithEvents(kSettleSeconds);
        for (QStandardItem* node : std::vector<QStandardItem*>(m_tree->Nodes())) {
            if (!CheckMenuNode(node, false))
                uncheck(node);
            NodeSetParent(node);
        }
    }

    // --- The rules -------------------------------------------------------------------------

    // Whether the node's check state may stand.
    bool CheckMenuNode(QStandardItem* node, bool showMessage)
    {
        return app::TrappedAlways(QStringLiteral("TreeViewMenu_NodeCheck"), false, [&] {
            if (always(node) && !Tree::Checked(node)) {
                if (showMessage)
                    NLSMsgBox(NLSFmt(QStringLiteral("Menu item '%0:s' can not be disabled."), QStringList{node->text()}), 64);
                return false;
            }
            return CheckNodeDependenciesAreTrue2(Tree::Key(node), node->text(), Tree::Checked(node), showMessage);
        });
    }

    // An entry that is always in the menu, or that the short menu uses,
    // never goes off, however the change comes.
    bool mayUncheck(QStandardItem* node)
    {
        return !always(node) && CheckNodeDependenciesAreTrue2(Tree::Key(node), node->text(), false, false);
    }

    void uncheck(QStandardItem* node)
    {
        if (Tree::Checked(node) && mayUncheck(node))
            m_tree->SetChecked(node, false);
    }

    // The ancestors follow the node: checked with it, unchecked with the
    // last checked child.
    void NodeSetParent(QStandardItem* node)
    {
        QStandardItem* parent = node->parent();
        if (!parent)
            return;
        const bool on = Tree::Checked(node);
        if (!on)
            for (int r = 0; r < parent->rowCount(); ++r)
                if (Tree::Checked(parent->child(r)))
                    return;
        if (on)
            m_tree->SetChecked(parent, true);
        else if (Tree::Checked(parent) && !mayUncheck(parent))
            return;
        else
            m_tree->SetChecked(parent, false);
        NodeSetParent(parent);
    }

    // The descendants take the node's state where their rules allow it; a
    // child whose rules refuse keeps its own state and that of its children.
    void NodeSetChildren(QStandardItem* node)
    {
        const bool on = Tree::Checked(node);
        for (int r = 0; r < node->rowCount(); ++r) {
            QStandardItem* child = node->child(r);
            if (!on && Tree::Checked(child) && !mayUncheck(child))
                continue;
            m_tree->SetChecked(child, on);
            if (!CheckMenuNode(child, false) && Tree::Checked(child)) {
                m_tree->SetChecked(child, false);
                continue;
            }
            NodeSetChildren(child);
        }
    }

    void NodeClick(QStandardItem* node)
    {
        if (always(node))
            return;
        NodeSetChildren(node);
        NodeSetParent(node);
    }

    // A check box changed by the user: accepted, it spreads; refused, it is
    // put back shortly after the event.
    void nodeChanged(QStandardItem* node)
    {
        m_checkAnswered = true;
        QTimer::singleShot(0, this, [this] { m_checkAnswered = false; });
        app::Trapped(QStringLiteral("TreeViewMenu_NodeCheck"), [&] {
            if (CheckMenuNode(node, true)) {
                NodeClick(node);
                return;
            }
            m_pending = QStringLiteral("%1 %2").arg(m_tree->IndexOf(node)).arg(
                Tree::Checked(node) ? QStringLiteral("UnCheck") : QStringLiteral("Checked"));
            timCheckUnCheck.start();
        });
    }

    void reverseRefusedChange()
    {
        timCheckUnCheck.stop();
        const QStringList parts = m_pending.split(QLatin1Char(' '));
        m_pending.clear();
        if (parts.size() != 2)
            return;
        QStandardItem* node = m_tree->Node(parts[0].toInt());
        if (!node)
            return;
        m_tree->SetChecked(node, parts[1].compare(QLatin1String("Checked"), Qt::CaseInsensitive) == 0);
    }

    void cmdEnableAll_Click()
    {
        for (QStandardItem* node : m_tree->Nodes()) {
            const bool was = Tree::Checked(node);
            m_tree->SetChecked(node, true);
            if (!CheckMenuNode(node, false)) {
                m_tree->SetChecked(node, was);
                uncheck(node);
            }
        }
    }

    void cmdDisableAll_Click()
    {
        for (QStandardItem* node : m_tree->Nodes())
            uncheck(node);
    }

    // --- Labels --------------------------------------------------------------------------

    // A new label: the node takes it normalised when the radio can show it.
    bool labelEdited(const QModelIndex& index, QString& text)
    {
        return app::TrappedAlways(QStringLiteral("TreeViewMenu_AfterLabelEdit"), false, [&] {
            QStandardItem* node = m_tree->Model().itemFromIndex(index);
            if (!node || m_tree->Lock().Locked())
                return false;
            text = normalisedLabel(text);
            if (text.isEmpty())
                return false;
            if (!ValidateCharacters(text, menuLabelCharacters(), true)) {
                NLSMsgBox(NLSFmt(QStringLiteral("The menu label contains invalid characters")), 64);
                return false;
            }
            const LineRule lines = rule(node);
            if (text.size() > lines.limit(text)) {
                NLSMsgBox(NLSFmt(QStringLiteral("The menu label can not be more than %0:s characters long"),
                                 QStringList{QString::number(lines.max1 + lines.max2)}),
                          48);
                return false;
            }
            if (text.size() > lines.max1) {
                const int p = lines.split(text);
                if (p < 2 || text.mid(p).trimmed().size() > lines.max2) {
                    NLSMsgBox(NLSFmt(QStringLiteral("The menu label cannot be displayed correctly on the radio's display, "
                                                    "each word cannot be longer than 8 characters")),
                              48);
                    return false;
                }
            }
            return true;
        });
    }

    // --- Saving and restoring texts -------------------------------------------------------------

    void ResetUserDefinedMenuTable()
    {
        app::PageDatabase().Execute(QStringLiteral(
            "UPDATE [UserDefinedMenu] SET [Checked] = 0, [AcceptPtr] = 0, [DeclinePtr] = 0, [PositionInItem] = 0, "
            "[EOL] = 0, [SOL] = 0;"));
    }

    static bool agreed(const char* question)
    {
        return NLSMsgBox(NLSFmt(QString::fromLatin1(question)), 4 + 32) == plat::Answer::Yes;
    }

    void cmdSaveAsDefault_Click()
    {
        if (!agreed("This will replace the default menu text with the current text. Continue?"))
            return;
        app::TrappedAlways(QStringLiteral("cmdSaveAsDefault_Click"), [this] {
            plat::dao::InTransaction(app::PageDatabase(), [this] {
                for (QStandardItem* node : m_tree->Nodes()) {
                    const auto row = rowOf(QStringLiteral("UserDefinedMenuOriginal"), Tree::Key(node));
                    const LineRule lines{row->Field(QStringLiteral("MaxMenuStringSize1")).toInt(),
                                         row->Field(QStringLiteral("MaxMenuStringSize2")).toInt()};
                    const std::pair<QString, QString> text =
                        lines.max2 > 0 ? storedLines(node->text(), lines,
                                                     {row->Field(QStringLiteral("MenuString1")).toString(),
                                                      row->Field(QStringLiteral("MenuString2")).toString()})
                                       : std::pair<QString, QString>{node->text(), QString()};
                    row->Edit();
                    row->SetField(QStringLiteral("MenuString1"), text.first);
                    row->SetField(QStringLiteral("MenuString2"), text.second);
                    row->Update();
                }
                StoreDefaultMenuText();
            });
        });
    }

    void cmdOriginalMenu_Click()
    {
        if (!agreed("This will replace the current text with the default menu text. Continue?"))
            return;
        app::Trapped(QStringLiteral("cmdOriginalMenu_Click"), [this] {
            SaveAll();
            if (!app::FormValid())
                return;
            RestoreDefaultMenuText();
            LoadMenuTableInToTreeview();
        });
    }

    void cmdRestoreFactory_Click()
    {
        if (!agreed("This will replace the current text and settings with the original factory settings. Continue?"))
            return;
        app::Trapped(QStringLiteral("cmdRestoreFactory_Click"), [this] {
            RestoreFactoryMenu();
            LoadMenuTableInToTreeview();
        });
    }

    Ui::frmUserDefinedMenu ui;
    QTimer timCheckUnCheck;
    QString m_pending; // the node's index and "Checked" or "UnCheck"
    std::optional<app::MenuTreeNodes> m_tree;
    bool m_checkAnswered = false;
};

} // namespace

KV_PAGE(frmUserDefinedMenu)

} // namespace mavek

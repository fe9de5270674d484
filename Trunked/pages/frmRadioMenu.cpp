// Radio menu page: the radio's own menu for the current model as a tree
// with a check box on every item (a ticked item is offered by the radio),
// the rules for ticking and unticking items, the labels the radio shows
// (editable once the access code is given), the default and factory texts
// and whether the menu list wraps round. The menu belongs to the radio as
// a whole, not to a network; the tree is rebuilt from the table whenever
// the page becomes the active window.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/MenuTree.h"
#include "func/DAOLib.h"
#include "func/RadioMenu.h"
#include "func/ValueMaps.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Wait.h"
#include "nls/NLS.h"
#include "ui_frmRadioMenu.h"
#include "validation/Validators.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace ralun {

namespace {

using Rs = plat::dao::Recordset;

using Tree = app::MenuTreeNodes;

constexpr int kFixClickMs = 100;

// The characters of a menu label: the capitals, the accented capitals of
// the radio's languages, the digits, the blank and the punctuation.
QString menuLabelCharacters()
{
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\u00C4\u00C9\u00D1\u00D6\u00DC\u00DF0123456789 \"!#$%^&&*+=_-{}[]<>(),.:;?|/'`@");
}

// Capitals letter by letter, so that a sharp s stays one character.
QString capitals(const QString& text)
{
    QString upper;
    upper.reserve(text.size());
    for (const QChar c : text)
        upper += c.toUpper();
    return upper;
}

bool ticked(const QVariant& v)
{
    const QString t = v.toString().trimmed();
    return !t.isEmpty() && t != QLatin1String("0") && t.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}

class frmRadioMenu : public ConfigPage {
public:
    frmRadioMenu()
        : ConfigPage()
    {
        ui.setupUi(this);
        SetPageKeyText(QStringLiteral("RadioMenu_KeyDown "));
        m_tree.emplace(
            ui.treeRadioMenu, [this](const QModelIndex& index, QString& text) { return labelEdited(index, text); },
            [this](QStandardItem* node) { nodeChanged(node); });
        connect(ui.treeRadioMenu, &QTreeView::clicked, this, [this](const QModelIndex& index) {
            if (QStandardItem* node = m_tree->Model().itemFromIndex(index))
                ui.treeRadioMenu->expand(node->index());
        });

        timFixClick.setSingleShot(true);
        timFixClick.setInterval(plat::ScaledMs(kFixClickMs));
        connect(&timFixClick, &QTimer::timeout, this, [this] { timFixClick_Timer(); });

        const auto beep = [] { QApplication::beep(); };
        BindRowFields({.fields = {app::Field(ui.cboWrap, {.key = QStringLiteral("MenuWrap"),
                                                          .kind = app::FieldKind::ListText,
                                                          .filter = app::RefuseTyping(beep),
                                                          .items = {QStringLiteral("Wrap"),
                                                                    QStringLiteral("Stop at end of list")}}),
                                  m_tree->Lock().CodeField(ui.txtPassword)}},
                      CommonRow());
        m_tree->Lock().CheckCodeOnEnter(*this, ui.txtPassword);
        AddPageKey(Qt::Key_F5);

        connect(ui.cmdEnableAll, &QPushButton::clicked, this, [this] { cmdEnableAll_Click(); });
        connect(ui.cmdDisableAll, &QPushButton::clicked, this, [this] { cmdDisableAll_Click(); });
        connect(ui.cmdOriginalMenu, &QPushButton::clicked, this, [this] { cmdOriginalMenu_Click(); });
        connect(ui.cmdSaveAsDefault, &QPushButton::clicked, this, [this] { cmdSaveAsDefault_Click(); });
        connect(ui.cmdRestoreFactory, &QPushButton::clicked, this, [this] { cmdRestoreFactory_Click(); });
    }

    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift) override
    {
        return m_tree->Lock().EditOnF5(key, shift) || ConfigPage::Form_KeyDown(key, shift);
    }

protected:
    // The tree is built when the page is first shown and again whenever
    // its window becomes the active one: in the frame, when its child
    // window is activated; on its own, when it is activated from another
    // window of the program (not when a message box of its own, or another
    // program, gives the activation back).
    void showEvent(QShowEvent* e) override
    {
        ConfigPage::showEvent(e);
        if (!IsLoaded() || m_shown)
            return;
        m_shown = true;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { activated(); });
            connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates now) {
                if (!(now & Qt::WindowActive))
                    m_justBuilt = false;
            });
        }
        SetMenuTreeView();
        m_justBuilt = true;
    }

    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::WindowDeactivate) {
            m_justBuilt = false;
            m_backFromElsewhere = QApplication::activeModalWidget() != nullptr || QApplication::activeWindow() == nullptr;
        } else if (e->type() == QEvent::WindowActivate && !qobject_cast<QMdiSubWindow*>(parentWidget())) {
            if (!m_backFromElsewhere)
                activated();
            m_backFromElsewhere = false;
        }
        return ConfigPage::event(e);
    }

    void activated()
    {
        if (IsLoaded() && m_shown && !m_justBuilt)
            SetMenuTreeView();
        m_justBuilt = false;
    }

    void RevertValues() override
    {
        ConfigPage::LoadValues();
        SetMenuTreeView();
    }

    // Nothing is checked at save: labels and ticks were checked as they
    // changed.
    void SaveDataBody() override
    {
        app::SetFormValid(true);
        WriteValues();
        SetNodeImage(1);
    }

    void WriteRowExtras(plat::dao::Recordset&) override { MenuSaveTree(); }

private:
    // --- The tree ------------------------------------------------------------------------------

    static QVariant rowValue(const QStandardItem* node, const char* column)
    {
        return dbGetEntity(app::PageDatabase(), QStringLiteral("[RadioMenuTreeCurrent]"),
                           QStringLiteral("[%1]").arg(QString::fromLatin1(column)), QStringLiteral("[FunctionLabel] = ?"),
                           {Tree::Key(node)});
    }

    void SetMenuTreeView()
    {
        app::TrappedAlways(QStringLiteral("SetMenuTreeView frmRadioMenu"), [this] {
            ui.treeRadioMenu->setVisible(false);
            timFixClick.stop();
            m_fixTag.clear();
            m_tree->Clear();
            std::set<int> visited;
            RadioMakeMenuItem(nullptr, 1, visited);
            app::SetFormValid(true);
            if (m_tree->Model().rowCount() > 0)
                ui.treeRadioMenu->scrollTo(m_tree->Model().index(0, 0));
            ui.treeRadioMenu->setVisible(true);
            ShowEveryEntry();
        });
    }

    // The tree box shows the whole menu as built (every menu open), not a
    // part of it beside an empty page: the page grows for it, and scrolls
    // in a small frame.
    void ShowEveryEntry()
    {
        int entries = 0;
        const std::function<void(const QModelIndex&)> count = [&](const QModelIndex& parent) {
            for (int r = 0; r < m_tree->Model().rowCount(parent); ++r) {
                ++entries;
                count(m_tree->Model().index(r, 0, parent));
            }
        };
        count(QModelIndex());
        QTreeView* view = ui.treeRadioMenu;
        if (entries == 0)
            return;
        view->setMinimumHeight(entries * view->sizeHintForRow(0) + 2 * view->frameWidth());
    }

    // The items of one menu under the parent (the top level without one),
    // each sub-menu built under its item before the next item. A menu that
    // is already in the tree (a table whose sub-menus lead round in a
    // circle) is reported and not built again.
    void RadioMakeMenuItem(QStandardItem* parent, int menu, std::set<int>& visited)
    {
        app::Trapped(QStringLiteral("Radio Menu RadioMakeMenuItem"), [&] {
            if (!visited.insert(menu).second)
                plat::Raise(plat::ErrNo::InvalidProcedureCall,
                            QStringLiteral("The radio menu %1 is already in the menu tree: its table leads round in a "
                                           "circle")
                                .arg(menu));
            const auto rows = app::PageDatabase().OpenRecordset(
                QStringLiteral("SELECT * FROM [RadioMenuTreeCurrent] WHERE instr([ModelList], ?) > 0 AND [Menu] = ? "
                               "ORDER BY [MenuOrder];"),
                plat::dao::Snapshot, {RadioModelName(), menu});
            for (; !rows->Eof(); rows->MoveNext()) {
                const QString label = rows->Field(QStringLiteral("CurrentLabel")).toString();
                auto* node = new QStandardItem(label.isEmpty() ? QStringLiteral("??") : label);
                node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
                node->setData(rows->Field(QStringLiteral("FunctionLabel")).toString(), Tree::KeyRole);
                m_tree->Quietly([&] {
                    if (parent)
                        parent->appendRow(node);
                    else
                        m_tree->Model().appendRow(node);
                });
                m_tree->Add(node);
                if (rows->Field(QStringLiteral("MFlag")).toString() == QLatin1String("M"))
                    RadioMakeMenuItem(node, rows->Field(QStringLiteral("SubMenuFunc")).toInt(), visited);
                ui.treeRadioMenu->expand(node->index());
                // A stored tick the rules do not allow shows the other way
                // round until the next save writes it.
                const bool stored = ticked(rows->Field(QStringLiteral("Checked")));
                m_tree->SetChecked(node, CanChangeMenuItem(node, stored, false) ? stored : !stored);
            }
        });
    }

    // --- The rules -------------------------------------------------------------------------

    bool CanChangeMenuItem(const QStandardItem* node, bool state, bool showMessage)
    {
        try {
            const QString k = Tree::Key(node);
            if (state && (k == QLatin1String("ENCRYPT") || k == QLatin1String("SELECT CODE")) &&
                dbGetEntity(app::PageDatabase(), QStringLiteral("[CommonData]"), QStringLiteral("[BoardOption]"))
                        .toString() != QLatin1String("2")) {
                if (showMessage)
                    NLSMsgBox(NLSFmt(QStringLiteral("Menu item '%0:s' can only be enabled if the Encryption 'Board "
                                                    "Option' has been selected."),
                                     QStringList{node->text()}),
                              64);
                return false;
            }
            if (!state) {
                plat::dao::Recordset& network = NetworkRow().row();
                for (int i = 1; i <= 3; ++i) {
                    const QVariant shortMenu = network.Field(QStringLiteral("ShortMenu%1").arg(i));
                    if (shortMenu.isNull() || shortMenu.toString() != node->text())
                        continue;
                    if (showMessage)
                        NLSMsgBox(NLSFmt(QStringLiteral("Menu item '%0:s' is selected as a Short Menu Item and cannot "
                                                        "be disabled."),
                                         QStringList{node->text()}),
                                  64);
                    return false;
                }
            }
            return true;
        } catch (...) {
            // Not reported: a check that cannot finish refuses the tick, and
            // the node keeps the one it has.
            return false;
        }
    }

    void SetChildrenChecked(QStandardItem* node, bool state)
    {
        for (int r = 0; r < node->rowCount(); ++r) {
            QStandardItem* child = node->child(r);
            if (!CanChangeMenuItem(child, Tree::Checked(node), false))
                continue;
            m_tree->SetChecked(child, state);
            if (child->rowCount() > 0)
                SetChildrenChecked(child, state);
        }
    }

    static bool AreAllChildrenChecked(bool state, const QStandardItem* node)
    {
        for (int r = 0; r < node->rowCount(); ++r)
            if (Tree::Checked(node->child(r)) != state)
                return false;
        return true;
    }

    // The user's tick; a refused one is turned back shortly after the event.
    void nodeChanged(QStandardItem* node)
    {
        const bool on = Tree::Checked(node);
        const auto refuse = [this, node] {
            m_fixTag = QString::number(m_tree->IndexOf(node));
            timFixClick.start();
        };
        if (!CanChangeMenuItem(node, on, true)) {
            refuse();
            return;
        }
        QStandardItem* parent = node->parent();
        if (parent)
            m_tree->SetChecked(parent, true);
        if (!on) {
            QCoreApplication::processEvents();
            if (ticked(rowValue(node, "Fixed"))) {
                NLSMsgBox(NLSFmt(QStringLiteral("This menu item cannot be unchecked")), 64);
                refuse();
                return;
            }
        }
        if (on && node->rowCount() > 0)
            SetChildrenChecked(node, true);
        if (!on) {
            if (parent && AreAllChildrenChecked(false, parent))
                m_tree->SetChecked(parent, false);
            SetChildrenChecked(node, false);
        }
    }

    void timFixClick_Timer()
    {
        timFixClick.stop();
        if (m_fixTag.isEmpty())
            return;
        QStandardItem* node = m_tree->Node(m_fixTag.toInt());
        m_fixTag.clear();
        if (node)
            m_tree->SetChecked(node, !Tree::Checked(node));
    }

    // --- Labels -------------------------------------------------------------------------------

    // A new label: accepted in capitals, shortened to the item's length
    // where it is too long, when the radio's two display lines can show it.
    bool labelEdited(const QModelIndex& index, QString& text)
    {
        return app::Trapped<bool>(QStringLiteral("Radio Menu AfterLabelEdit"), false, [&] {
            QStandardItem* node = m_tree->Model().itemFromIndex(index);
            if (!node || m_tree->Lock().Locked() || text == node->text())
                return false;
            QString label = capitals(text);
            if (!ValidateCharacters(label, menuLabelCharacters(), true, false))
                return false;
            const int maxLen = rowValue(node, "MaxLen").toInt();
            if (label.size() > maxLen) {
                while (label.contains(QStringLiteral("  ")))
                    label.replace(QStringLiteral("  "), QStringLiteral(" "));
                if (label.size() > maxLen) {
                    NLSMsgBox(NLSFmt(QStringLiteral("The menu label can not be more than %0:s characters long, and has "
                                                    "been shortened"),
                                     QStringList{QString::number(maxLen)}),
                              48);
                    label = label.left(maxLen);
                }
            }
            const QString layout = SplitMenuLabel(label, maxLen);
            if (layout.size() > maxLen) {
                if (label.size() > maxLen)
                    NLSMsgBox(NLSFmt(QStringLiteral("The menu label can not be more than %0:s characters long"),
                                     QStringList{QString::number(maxLen)}),
                              48);
                else
                    NLSMsgBox(NLSFmt(QStringLiteral("The menu label cannot be displayed correctly on the radio's "
                                                    "display, each word cannot be longer than 8 characters")),
                              48);
                return false;
            }
            app::PageDatabase().Execute(QStringLiteral("UPDATE [CommonData] SET [DisplayStringsModified] = 1;"));
            text = label;
            return true;
        });
    }

    // --- Buttons and saving ----------------------------------------------------------------------

    void cmdEnableAll_Click()
    {
        for (QStandardItem* node : m_tree->Nodes())
            m_tree->SetChecked(node, true);
    }

    void cmdDisableAll_Click()
    {
        app::Trapped(QStringLiteral("cmdDisableAll_Click"), [this] {
            for (QStandardItem* node : m_tree->Nodes())
                m_tree->SetChecked(node, ticked(rowValue(node, "Fixed")));
        });
    }

    // Every node's label and tick into its row.
    void MenuSaveTree()
    {
        plat::dao::Database& db = app::PageDatabase();
        for (const QStandardItem* node : m_tree->Nodes())
            db.Execute(QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET [CurrentLabel] = ?, [Checked] = ? "
                                      "WHERE [FunctionLabel] = ?;"),
                       {node->text(), Tree::Checked(node) ? 1 : 0, Tree::Key(node)});
    }

    static bool agreed(const char* question)
    {
        return NLSMsgBox(NLSFmt(QString::fromLatin1(question)), 36) != plat::Answer::No;
    }

    // The tree saved, then the statements over the whole table (every
    // model's rows), in one transaction; the tree is built anew.
    void saveTreeThen(const char* location, const QStringList& statements)
    {
        app::Trapped(QString::fromLatin1(location), [&] {
            plat::dao::Database& db = app::PageDatabase();
            plat::dao::InTransaction(db, [&] {
                MenuSaveTree();
                for (const QString& sql : statements)
                    db.Execute(sql);
            });
            SetMenuTreeView();
        });
    }

    // The column of a language, named after one of the fixed English
    // language names.
    static QString languageColumn(const char* suffix)
    {
        return QStringLiteral("[") + ConvertMessageLangToEnglish() + QString::fromLatin1(suffix) + QStringLiteral("]");
    }

    void cmdOriginalMenu_Click()
    {
        if (agreed("This will replace the current text with the Default menu text. Continue?"))
            saveTreeThen("cmdOriginalMenu_Click",
                         {QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET [CurrentLabel] = %1;")
                              .arg(languageColumn("Default"))});
    }

    void cmdSaveAsDefault_Click()
    {
        if (agreed("This will replace the Default menu text with the current text. Continue?"))
            saveTreeThen("cmdSaveAsDefault_Click",
                         {QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET %1 = [CurrentLabel];")
                              .arg(languageColumn("Default"))});
    }

    void cmdRestoreFactory_Click()
    {
        if (agreed("This will replace the current text and settings with the Original settings. Continue?"))
            saveTreeThen("cmdRestoreFactory_Click",
                         FactoryMenuStructure()
                             << QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET [CurrentLabel] = %1;")
                                    .arg(languageColumn("Factory"))
                             << QStringLiteral("UPDATE [RadioMenuTreeCurrent] SET [Checked] = [DefaultValue];"));
    }

    Ui::frmRadioMenu ui;
    std::optional<app::MenuTreeNodes> m_tree;
    QTimer timFixClick;
    QString m_fixTag; // the index of the node whose tick is turned back
    bool m_shown = false;
    bool m_justBuilt = false;
    bool m_backFromElsewhere = false;
};

} // namespace

KV_PAGE(frmRadioMenu)

} // namespace ralun

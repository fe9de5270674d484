// The page tree window: load, tree events and the two timers.
#include "shell/PageTreeWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "pagefunc/BusyState.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/HelpLocale.h"
#include "pagefunc/ModeChange.h"
#include "pagefunc/PageDispatch.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "shell/NLS.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace mavek {

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kGroupRole = Qt::UserRole + 2;

frmMain* g_instance = nullptr;
std::unique_ptr<frmMain> g_standalone; // a page tree window without a frame window

// The three pictures of the tree's image list: ticked page, page, group.
QIcon treeImage(int image)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (image) {
    case frmMain::kImageTicked:
        p.setPen(QPen(QColor(0, 128, 0), 2.5));
        p.drawLine(QPointF(3, 8.5), QPointF(6.5, 12));
        p.drawLine(QPointF(6.5, 12), QPointF(13, 4));
        break;
    case frmMain::kImagePage:
        p.setPen(QColor(96, 96, 96));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        break;
    default:
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        break;
    }
    return QIcon(pm);
}

using app::SettingBool;

// Runs the cleanup on every way out of a scope.
template <class F>
class Finally {
public:
    explicit Finally(F f) : m_f(std::move(f)) {}
    ~Finally()
    {
        try {
            m_f();
        } catch (...) {
            plat::Err().Capture();
        }
    }
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    F m_f;
};

QWidget* outerWindow(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub;
    return w;
}

} // namespace

frmMain* LoadedMainForm() { return g_instance && g_instance->IsLoaded() ? g_instance : nullptr; }

frmMain& MainForm()
{
    if (!g_instance) {
        if (frmMDI* frame = MDIForm())
            return frame->PageTreeWindow();
        g_standalone = std::make_unique<frmMain>();
    }
    if (!g_instance->IsLoaded())
        g_instance->Load();
    return *g_instance;
}

frmMain::frmMain(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setExpandsOnDoubleClick(false);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->installEventFilter(this);
    layout->addWidget(TreeView1);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        AtBoundary(QStringLiteral("TreeView1_NodeClick"), [&] {
            if (const int i = indexOf(item))
                TreeView1_NodeClick(i);
        });
    });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { AtBoundary(QStringLiteral("TreeView1_DblClick"), [&] { TreeView1_DblClick(); }); });
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        AtBoundary(QStringLiteral("TreeView1_Collapse"), [&] {
            if (const int i = indexOf(item))
                TreeView1_Collapse(i);
        });
    });

    timOpenDefaultForm.setInterval(plat::ScaledMs(10));
    connect(&timOpenDefaultForm, &QTimer::timeout, this,
            [this] { AtBoundary(QStringLiteral("timOpenDefaultForm_Timer"), [&] { timOpenDefaultForm_Timer(); }); });
    g_instance = this;
}

frmMain::~frmMain()
{
    if (g_instance == this)
        g_instance = nullptr;
    if (g_standalone.get() == this)
        (void)g_standalone.release();
}

void frmMain::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    try {
        if (g_Translator)
            g_Translator->TranslateWindow(this);
        SetHelpFile();
        UpdateTreeview();
        g_FormValid = true;
        if (SettingBool(app::AppGetSharedUserSetting(QStringLiteral("PromptSelectMode"), true))) {
            const int answer = NLSMsgBox(NLSFmt(QStringLiteral("Do you wish to run in factory mode?")), 4 + 32);
            ChangeMode(answer == plat::Answer::Yes ? 1 : 0);
        } else {
            // The stored mode is the English keyword whatever the language.
            const QString mode = app::SettingText(app::AppGetSharedUserSetting(QStringLiteral("DefaultMode"), QStringLiteral("Customer")));
            ChangeMode(mode == QLatin1String("Factory") ? 1 : 0);
        }
        g_SaveModeOnExit = SettingBool(app::AppGetSharedUserSetting(QStringLiteral("SaveModeOnExit"), false));
        g_PromptLoseData = SettingBool(app::AppGetSharedUserSetting(QStringLiteral("PromptLoseData"), true));
        g_HighlightRestrictedFields =
            SettingBool(app::AppGetSharedUserSetting(QStringLiteral("HighlightRestrictedFields"), false));
        UpdateStatusBar();
        timOpenDefaultForm.start();
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("Form Main Load Event"));
    }
}

void frmMain::Unload()
{
    if (!m_loaded)
        return;
    timOpenDefaultForm.stop();
    RevertAndCloseCurrentForm();
    DeleteTempTables();
    m_loaded = false;
}

// --- Nodes ----------------------------------------------------------------

int frmMain::addNode(const QString& parentKey, const QString& key, const QString& caption, bool group)
{
    QTreeWidgetItem* node = nullptr;
    if (parentKey.isEmpty()) {
        node = new QTreeWidgetItem(TreeView1);
    } else {
        const int parent = NodeIndexOfKey(parentKey);
        if (parent == 0)
            plat::Raise(35601, QStringLiteral("Element not found"));
        node = new QTreeWidgetItem(m_nodes[static_cast<size_t>(parent - 1)]);
    }
    node->setText(0, caption);
    node->setData(0, kKeyRole, key);
    node->setData(0, kGroupRole, group);
    m_nodes.push_back(node);
    const int index = NodeCount();
    SetNodeImage(index, group ? kImageGroup : kImagePage);
    if (group) {
        node->setExpanded(true);
        QFont f = node->font(0);
        f.setBold(true);
        node->setFont(0, f);
    }
    return index;
}

int frmMain::indexOf(const QTreeWidgetItem* item) const
{
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i] == item)
            return static_cast<int>(i + 1);
    return 0;
}

QString frmMain::NodeKey(int index) const
{
    if (index < 1 || index > NodeCount())
        return {};
    return m_nodes[static_cast<size_t>(index - 1)]->data(0, kKeyRole).toString();
}

QString frmMain::NodeText(int index) const
{
    if (index < 1 || index > NodeCount())
        return {};
    return m_nodes[static_cast<size_t>(index - 1)]->text(0);
}

QString frmMain::NodeParentKey(int index) const
{
    if (index < 1 || index > NodeCount())
        return {};
    const QTreeWidgetItem* parent = m_nodes[static_cast<size_t>(index - 1)]->parent();
    return parent ? parent->data(0, kKeyRole).toString() : QString();
}

int frmMain::NodeImage(int index) const
{
    if (index < 1 || index > NodeCount())
        return 0;
    return m_nodes[static_cast<size_t>(index - 1)]->data(0, kImageRole).toInt();
}

void frmMain::SetNodeImage(int index, int image)
{
    if (index < 1 || index > NodeCount())
        return;
    QTreeWidgetItem* node = m_nodes[static_cast<size_t>(index - 1)];
    node->setData(0, kImageRole, image);
    node->setIcon(0, treeImage(image));
}

bool frmMain::NodeIsGroup(int index) const
{
    if (index < 1 || index > NodeCount())
        return false;
    return m_nodes[static_cast<size_t>(index - 1)]->data(0, kGroupRole).toBool();
}

bool frmMain::NodeExpanded(int index) const
{
    return index >= 1 && index <= NodeCount() && m_nodes[static_cast<size_t>(index - 1)]->isExpanded();
}

bool frmMain::NodeBold(int index) const
{
    return index >= 1 && index <= NodeCount() && m_nodes[static_cast<size_t>(index - 1)]->font(0).bold();
}

int frmMain::NodeIndexOfKey(const QString& key) const
{
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i]->data(0, kKeyRole).toString() == key)
            return static_cast<int>(i + 1);
    return 0;
}

int frmMain::SelectedNodeIndex() const { return indexOf(TreeView1->currentItem()); }

void frmMain::SelectNode(int index)
{
    if (index < 1 || index > NodeCount())
        return;
    TreeView1->setCurrentItem(m_nodes[static_cast<size_t>(index - 1)]);
}

// --- Tree events --------------------------------------------------------------

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int ascii = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            ascii = 13;
        else if (key->key() == Qt::Key_Space)
            ascii = 32;
        if (ascii) {
            AtBoundary(QStringLiteral("TreeView1_KeyPress"), [&] { TreeView1_KeyPress(ascii); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMain::TreeView1_NodeClick(int index)
{
    strNodeKey = NodeKey(index);
    g_CurrentNodeIndex = static_cast<int16_t>(index);
    TreeView1->setEnabled(false);
    const Finally enableTree([this] { TreeView1->setEnabled(true); });
    if (!blnLoadingPage) {
        CloseCurrentForm();
        if (g_FormValid && NodeCount() > 0) {
            QTreeWidgetItem* selected = TreeView1->currentItem();
            if (selected && selected->childCount() > 0) {
                QTreeWidgetItem* first = m_nodes[static_cast<size_t>(index - 1)]->child(0);
                if (first) {
                    TreeView1->setCurrentItem(first);
                    strNodeKey = first->data(0, kKeyRole).toString();
                    g_CurrentNodeIndex = static_cast<int16_t>(indexOf(first));
                }
            }
            int enter = 13;
            TreeView1_KeyPress(enter);
        }
    }
}

void frmMain::TreeView1_KeyPress(int& keyAscii)
{
    if (keyAscii != 13 && keyAscii != 32)
        return;
    keyAscii = 0;
    setCursor(Qt::WaitCursor);
    blnLoadingPage = true;
    // The busy state ends on every way out, also when the page fails to open.
    const Finally done([this] {
        unsetCursor();
        blnLoadingPage = false;
        UpdateStatusBar();
    });
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Loading Form Please wait...")));
    const PageInfo* page = PageByKey(strNodeKey);
    // A page opens only when its window exists in the program.
    if (page && IsPageRegistered(page->page)) {
        // A page that fails to open leaves the open page as it was; the
        // failure goes on to the event's trap, which reports it.
        const int32_t openPage = g_CurrentPage;
        try {
            g_CurrentPage = page->page;
            PageForm* window = PageWindow(page->page);
            if (!window) {
                g_CurrentPage = openPage;
            } else if (page->page == 2) {
                window->Load();
                if (g_AutomationRun)
                    window->hide();
                else
                    window->show();
            } else {
                app::AppShowForm(window, 0, nullptr);
                if (page->page == 12)
                    outerWindow(window)->raise();
            }
        } catch (...) {
            g_CurrentPage = openPage;
            throw;
        }
    }
}

void frmMain::TreeView1_DblClick()
{
    TreeView1->setEnabled(false);
    const Finally enableTree([this] { TreeView1->setEnabled(true); });
    int enter = 13;
    TreeView1_KeyPress(enter);
}

void frmMain::TreeView1_Collapse(int index)
{
    QTreeWidgetItem* node = m_nodes[static_cast<size_t>(index - 1)];
    node->setExpanded(true);
    if (NodeCount() > 0) {
        QTreeWidgetItem* selected = TreeView1->currentItem();
        if (selected && selected->childCount() > 0 && node->childCount() > 0) {
            QTreeWidgetItem* first = node->child(0);
            TreeView1->setCurrentItem(first);
            strNodeKey = first->data(0, kKeyRole).toString();
            g_CurrentNodeIndex = static_cast<int16_t>(indexOf(first));
        }
    }
}

// --- Timers ---------------------------------------------------------------------

void frmMain::timOpenDefaultForm_Timer()
{
    timOpenDefaultForm.stop();
    setCursor(Qt::WaitCursor);
    // The commands that reopen the specification page end their busy state
    // here, also when the page fails to open.
    const Finally done([this] {
        EnableMenuTreeViewToolBar();
        unsetCursor();
    });
    strNodeKey = QStringLiteral("Spec");
    g_CurrentNodeIndex = 1;
    int enter = 13;
    TreeView1_KeyPress(enter);
    DelayWithEvents(0.5);
}

} // namespace mavek

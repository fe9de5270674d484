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
#include "nls/NLS.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace mavek {

namespace {

frmMain* g_instance = nullptr;
std::unique_ptr<frmMain> g_standalone; // a page tree window without a frame window

using app::SettingBool;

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
    : QWidget(parent), TreeView1(new QTreeWidget(this)), m_nodes(TreeView1)
{
    setObjectName(QStringLiteral("frmMain"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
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
            if (const int i = m_nodes.IndexOf(item))
                TreeView1_NodeClick(i);
        });
    });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { AtBoundary(QStringLiteral("TreeView1_DblClick"), [&] { TreeView1_DblClick(); }); });
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        AtBoundary(QStringLiteral("TreeView1_Collapse"), [&] {
            if (const int i = m_nodes.IndexOf(item))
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
    return m_nodes.Add(parentKey, key, caption, group ? kImageGroup : kImagePage, group);
}

QString frmMain::NodeKey(int index) const { return m_nodes.Key(index); }
QString frmMain::NodeText(int index) const { return m_nodes.Text(index); }
QString frmMain::NodeParentKey(int index) const { return m_nodes.ParentKey(index); }
int frmMain::NodeImage(int index) const { return m_nodes.Image(index); }
void frmMain::SetNodeImage(int index, int image) { m_nodes.SetImage(index, image); }
bool frmMain::NodeIsGroup(int index) const { return m_nodes.IsGroup(index); }
bool frmMain::NodeExpanded(int index) const { return m_nodes.Expanded(index); }
bool frmMain::NodeBold(int index) const { return m_nodes.Bold(index); }
int frmMain::NodeIndexOfKey(const QString& key) const { return m_nodes.IndexOfKey(key); }
int frmMain::SelectedNodeIndex() const { return m_nodes.Selected(); }
void frmMain::SelectNode(int index) { m_nodes.Select(index); }

// --- Tree events --------------------------------------------------------------

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        int ascii = app::TreeKeyAscii(static_cast<QKeyEvent*>(event));
        if (ascii) {
            // Enter or Space on the highlighted node acts as a click on it:
            // the keyboard selection is the node the key opens.
            if (const int index = m_nodes.IndexOf(TreeView1->currentItem()))
                AtBoundary(QStringLiteral("TreeView1_NodeClick"), [&] { TreeView1_NodeClick(index); });
            else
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
    const auto enableTree = qScopeGuard([this] { TreeView1->setEnabled(true); });
    if (!blnLoadingPage) {
        CloseCurrentForm();
        if (g_FormValid && NodeCount() > 0) {
            if (m_nodes.ChildCount(m_nodes.Selected()) > 0) {
                if (const int first = m_nodes.FirstChild(index)) {
                    m_nodes.Select(first);
                    strNodeKey = m_nodes.Key(first);
                    g_CurrentNodeIndex = static_cast<int16_t>(first);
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
    const auto done = qScopeGuard([this] {
        unsetCursor();
        blnLoadingPage = false;
        try {
            UpdateStatusBar();
        } catch (...) {
            plat::Err().Capture();
        }
    });
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Loading Form Please wait...")));
    const PageInfo* page = PageByKey(strNodeKey);
    // A page opens only when its window exists in the program.
    if (page && IsPageRegistered(page->page)) {
        // The highlight follows the page that opens (also after a rebuild of
        // the tree by the page that closed).
        if (const int node = NodeIndexOfKey(strNodeKey))
            m_nodes.Select(node);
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
    const auto enableTree = qScopeGuard([this] { TreeView1->setEnabled(true); });
    int enter = 13;
    TreeView1_KeyPress(enter);
}

void frmMain::TreeView1_Collapse(int index)
{
    // Headings never collapse.
    if (const int first = m_nodes.KeepExpanded(index)) {
        strNodeKey = m_nodes.Key(first);
        g_CurrentNodeIndex = static_cast<int16_t>(first);
    }
}

// --- Timers ---------------------------------------------------------------------

void frmMain::timOpenDefaultForm_Timer()
{
    timOpenDefaultForm.stop();
    setCursor(Qt::WaitCursor);
    // The commands that reopen the specification page end their busy state
    // here, also when the page fails to open.
    const auto done = qScopeGuard([this] {
        try {
            EnableMenuTreeViewToolBar();
        } catch (...) {
            plat::Err().Capture();
        }
        unsetCursor();
    });
    strNodeKey = QStringLiteral("Spec");
    g_CurrentNodeIndex = 1;
    int enter = 13;
    TreeView1_KeyPress(enter);
    DelayWithEvents(0.5);
}

} // namespace mavek

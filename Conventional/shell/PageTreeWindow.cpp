// The page tree window: load and the key press that opens a page.
#include "shell/PageTreeWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/HelpLocale.h"
#include "pagefunc/ModeChange.h"
#include "pagefunc/PageDispatch.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "nls/NLS.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QStyle>
#include <QTreeWidget>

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

namespace {

app::PageTreeSetup conventionalTree()
{
    app::PageTreeSetup setup;
    setup.defaultKey = QStringLiteral("Spec");
    setup.delayWithEvents = [](double seconds) { DelayWithEvents(seconds); };
    return setup;
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : app::PageTreeForm(conventionalTree(), parent)
{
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
    TrappedVoid(QStringLiteral("Form Main Load Event"), [&] {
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
    });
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

// --- Tree events --------------------------------------------------------------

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
        // Nothing to say: the page's own failure, if any, is being reported, and the bar is redrawn with the next.
        app::Trap<void>([] { UpdateStatusBar(); }, app::kTrapAlways, [] {});
    });
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Loading Form Please wait...")));
    // A page opens only when its window exists in the program.
    if (const PageInfo* page = PageByKey(strNodeKey); page && IsPageRegistered(page->page)) {
        // The highlight follows the page that opens (also after a rebuild of
        // the tree by the page that closed).
        if (const int node = NodeIndexOfKey(strNodeKey))
            m_nodes.Select(node);
        // A page that fails to open leaves the open page as it was; the
        // failure goes on to the event's trap, which reports it.
        app::OpenTreePage(page->page, g_CurrentPage, [number = page->page](PageForm* window) {
            if (number == 2) {
                window->Load();
                if (g_AutomationRun)
                    window->hide();
                else
                    window->show();
            } else {
                app::AppShowForm(window, 0, nullptr);
                if (number == 12)
                    outerWindow(window)->raise();
            }
        });
    }
}

} // namespace mavek

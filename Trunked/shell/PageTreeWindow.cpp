// The page tree window: load, the tree and its key press, the radio timer
// and the tear-down.
#include "shell/PageTreeWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/PageDispatch.h"
#include "common/PageTreeRows.h"
#include "common/ProgramRun.h"
#include "func/CommonFunc.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "func/RadioMenu.h"
#include "data/ReferenceTables.h"
#include "func/ValueMaps.h"
#include "link/CommsPort.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/Wait.h"
#include "shell/DefaultPage.h"
#include "shell/FrameWindow.h"
#include "shell/HelpFile.h"
#include "nls/NLS.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTreeWidget>

#include <memory>

namespace ralun {

namespace {

constexpr int kYesNoQuestion = 4 + 32;

frmMain* g_instance = nullptr;
std::unique_ptr<frmMain> g_standalone; // a page tree window without a frame window

// When a node of the tree is shown; a heading's condition holds for its
// whole group.
enum class Shown { Always, AccessLevel1, AccessLevel2, FactoryLevel3, Model19, SosModels, Model18Or19 };

// A node: a page of the page table by its number (its caption and key
// come from there) or a heading of its own.
using TreeRow = app::TreeRow<Shown>;

// The nodes in the order they are added.
const TreeRow kTree[] = {
    {2, "", "", "", Shown::Always},
    {3, "", "", "", Shown::Always},
    {0, "Network Settings", "Nt", "", Shown::AccessLevel2},
    {4, "", "", "Nt", Shown::Always},
    {5, "", "", "Nt", Shown::Always},
    {6, "", "", "Nt", Shown::Always},
    {7, "", "", "Nt", Shown::Always},
    {8, "", "", "Nt", Shown::FactoryLevel3},
    {0, "Fleet Settings", "Flt", "", Shown::AccessLevel1},
    {9, "", "", "Flt", Shown::Always},
    {10, "", "", "Flt", Shown::Always},
    {11, "", "", "Flt", Shown::Always},
    {12, "", "", "Flt", Shown::Model19},
    {0, "Radio Unit Settings", "Pers", "", Shown::Always},
    {13, "", "", "Pers", Shown::Always},
    {14, "", "", "Pers", Shown::Always},
    {15, "", "", "Pers", Shown::Always},
    {16, "", "", "Pers", Shown::Always},
    {17, "", "", "Pers", Shown::Always},
    {18, "", "", "Pers", Shown::Always},
    {19, "", "", "Pers", Shown::SosModels},
    {23, "", "", "Pers", Shown::Model18Or19},
    {22, "", "", "Pers", Shown::Model18Or19},
    {20, "", "", "Pers", Shown::Always},
    {21, "", "", "Pers", Shown::Always},
    {24, "", "", "Pers", Shown::Model18Or19},
    {25, "", "", "Pers", Shown::FactoryLevel3},
};

bool holds(Shown shown)
{
    switch (shown) {
    case Shown::Always: return true;
    case Shown::AccessLevel1: return g_AccessLevel >= 1;
    case Shown::AccessLevel2: return g_AccessLevel >= 2;
    case Shown::FactoryLevel3: return g_FactoryMode && g_AccessLevel == 3;
    case Shown::Model19: return g_RadioModel == 19;
    case Shown::SosModels:
        return g_RadioModel == 6 || g_RadioModel == 7 || g_RadioModel == 8 || g_RadioModel == 17 ||
               g_RadioModel == 18 || g_RadioModel == 19;
    case Shown::Model18Or19: return g_RadioModel == 18 || g_RadioModel == 19;
    }
    return false;
}

bool isHeading(const QString& key) { return app::IsHeadingKey(kTree, key); }

app::PageTreeSetup trunkedTree()
{
    app::PageTreeSetup setup;
    setup.defaultKey = QStringLiteral("Spec");
    setup.delayWithEvents = [](double seconds) { DelayWithEvents(seconds); };
    setup.endBusyFailure = app::PageTreeSetup::EndBusyFailure::Cleared;
    return setup;
}

} // namespace

frmMain* LoadedMainForm() { return g_instance && g_instance->IsLoaded() ? g_instance : nullptr; }

frmMain& MainForm()
{
    if (frmMain* tree = LoadedMainForm())
        return *tree;
    if (frmMDI* frame = MDIForm())
        return frame->PageTreeWindow();
    if (!g_instance)
        g_standalone = std::make_unique<frmMain>();
    g_instance->Load();
    return *g_instance;
}

void OpenPageWindow(int32_t pageId)
{
    // A page opens only when its window exists in the program; one that
    // fails to open leaves the open page as it was (the failure goes on to
    // the caller).
    app::OpenTreePage(pageId, g_CurrentPage, [pageId](app::PageForm* window) {
        if (pageId == 2 && g_AutomationRun) {
            // The automation client's specification page is loaded, not shown.
            window->Load();
            window->hide();
        } else {
            app::AppShowForm(window, 0, nullptr);
        }
    });
}

void InstallNetworkPageHooks()
{
    NetworkPageHooks h;
    h.closeCurrentForm = [] { app::CloseCurrentForm(); };
    h.revertAndCloseCurrentForm = [] { app::RevertAndCloseCurrentForm(); };
    h.openPage = [](int32_t pageId) { OpenPageWindow(pageId); };
    h.removeTreeViewTicks = [] {
        if (frmMain* tree = LoadedMainForm())
            tree->RemoveTreeViewTicks();
    };
    h.displayTreeView = [] {
        if (frmMain* tree = LoadedMainForm())
            tree->DisplayTreeView();
    };
    SetNetworkPageHooks(std::move(h));
}

frmMain::frmMain(QWidget* parent)
    : app::PageTreeForm(trunkedTree(), parent)
{
    g_instance = this;
    SetPageTree(this, TreeView1);
    SetDefaultPageTimer(&timOpenDefaultForm);
    InstallNetworkPageHooks();
}

frmMain::~frmMain()
{
    if (g_instance == this) {
        g_instance = nullptr;
        SetPageTree(nullptr, nullptr);
        SetDefaultPageTimer(nullptr);
    }
    if (g_standalone.get() == this)
        (void)g_standalone.release();
}

plat::MSComm& frmMain::MSComm1() { return ralun::MSComm1(); }
app::LinkTimer& frmMain::timCommError() { return ralun::timCommError(); }
void frmMain::timCommError_Timer() { ralun::timCommError_Timer(); }

// --- Load and unload ---------------------------------------------------------------

void frmMain::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    loadBody();
}

void frmMain::loadBody()
{
    SetHelpFile();
    strNodeKey = QStringLiteral("Spec");
    g_CurrentNodeIndex = 1;
    if (g_Translator)
        g_Translator->TranslateWindow(this);
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Checking Factory Mode")));

    frmMDI* frame = MDIForm();
    if (frame)
        frame->mnuFactory->setVisible(true);
    if (app::SettingBool(app::AppGetSharedUserSetting(QStringLiteral("PromptSelectMode"), true))) {
        if (g_AutomationRun) {
            ChangeMode(1);
        } else {
            const int answer = NLSMsgBox(NLSFmt(QStringLiteral("Do you wish to run in factory mode?")), kYesNoQuestion);
            ChangeMode(answer == plat::Answer::Yes ? 1 : 0);
        }
    } else {
        // The stored mode is the English keyword, compared exactly.
        const QString mode =
            app::SettingText(app::AppGetSharedUserSetting(QStringLiteral("DefaultMode"), QStringLiteral("Customer")));
        ChangeMode(mode == QLatin1String("Factory") ? 1 : 0);
    }

    g_SaveModeOnExit = app::SettingBool(app::AppGetSharedUserSetting(QStringLiteral("SaveModeOnExit"), false));
    g_PromptLoseData = app::SettingBool(app::AppGetSharedUserSetting(QStringLiteral("PromptLoseData"), true));
    g_HighlightRestrictedFields =
        app::SettingBool(app::AppGetSharedUserSetting(QStringLiteral("HighlightRestrictedFields"), false));

    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Setting Up Application")));
    DisplayTreeView();

    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Initialising")));
    InitialiseSystems();
    if (g_ShuttingDown) {
        app::EndProgram(1);
        return;
    }
    // The default data's model is known only now.
    DisplayTreeView();

    SetDefaultMenu();
    LoadAudibleIndicatorNames();
    const auto language =
        static_cast<int16_t>(app::SettingNumber(app::AppGetSharedUserSetting(QStringLiteral("UILanguage"), 1)));
    SetLanguageDependentUserMenuItems(language, true);

    if (!g_ShuttingDown) {
        timOpenDefaultForm.start();
        UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Ready")));
    }
}

void frmMain::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    timOpenDefaultForm.stop();
    g_ShuttingDown = true;
    app::RevertAndCloseCurrentForm();
    DeleteDatabaseTables(true, false, true, 0);
    DeleteIdentArrays(true);
    // The frame's other windows, newest first; the frame finishes its own
    // unload.
    if (frmMDI* frame = MDIForm()) {
        const QList<QMdiSubWindow*> subs = frame->ClientArea()->subWindowList(QMdiArea::CreationOrder);
        for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
            QWidget* w = (*it)->widget();
            if (!w || w == this)
                continue;
            if (auto* page = qobject_cast<app::PageForm*>(w); page && page->IsLoaded())
                page->Unload();
            else
                w->close();
        }
    }
}

// --- The tree --------------------------------------------------------------------

void frmMain::FollowRadioModel()
{
    if (m_treeModel != g_RadioModel)
        DisplayTreeView();
}

void frmMain::DisplayTreeView()
{
    m_treeModel = g_RadioModel;
    m_nodes.Clear();
    for (const TreeRow& row : kTree) {
        const QString parent = QString::fromLatin1(row.parent);
        // A node of a group whose heading is not shown is not shown either.
        if (!holds(row.condition) || (!parent.isEmpty() && m_nodes.IndexOfKey(parent) == 0))
            continue;
        const auto [caption, key] = app::TreeCaptionAndKey(row);
        if (row.page == 0)
            m_nodes.Add(parent, key, NLSFmt(caption), kImageGroup, true);
        else
            m_nodes.Add(parent, key, NLSFmt(caption), kImagePage);
    }
}

void frmMain::RemoveTreeViewTicks()
{
    auto heading = [this](int i) { return isHeading(m_nodes.Key(i)); };
    for (int network = 1; network <= kMaxNetworks; ++network) {
        for (int i : m_nodes.ResetImages(kImagePage, heading)) {
            const app::PageInfo* page = app::PageByKey(m_nodes.Key(i));
            if (page && page->page >= 1 && page->page <= kPageIds)
                g_PageTicks[static_cast<size_t>(network)][static_cast<size_t>(page->page)] = 2;
        }
    }
}

// --- Tree events ---------------------------------------------------------------

void frmMain::TreeView1_KeyPress(int& keyAscii)
{
    if (keyAscii != 13 && keyAscii != 32)
        return;
    keyAscii = 0;
    frmMDI* frame = MDIForm();
    if (frame)
        frame->setCursor(Qt::WaitCursor);
    const auto done = qScopeGuard([frame] {
        if (frame)
            frame->unsetCursor();
        try {
            UpdateStatusBar({}, {}, {}, {});
        } catch (...) {
            // Not reported: a status text that cannot be cleared is left as
            // it stands, and the page's own open has said what failed.
            plat::Err().Clear();
        }
    });
    UpdateStatusBar({}, {}, {}, QStringLiteral("Loading Form Please Wait..."));
    // A heading, or a key of no page, opens nothing.
    if (const app::PageInfo* page = app::PageByKey(strNodeKey))
        OpenPageWindow(page->page);
}

} // namespace ralun

#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/About.h"
#include "common/Application.h"
#include "common/FrameGeometry.h"
#include "common/Launch.h"
#include "common/ShellParts.h"
#include "common/Trap.h"
#include "common/clsMRU.h"
#include "data/DataFunc.h"
#include "data/FileMapping.h"
#include "pagefunc/BusyState.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/FileExists.h"
#include "pagefunc/HelpLocale.h"
#include "pagefunc/IdentPools.h"
#include "pagefunc/ModeChange.h"
#include "pagefunc/PageDispatch.h"
#include "pagefunc/SelcallTones.h"
#include "pagefunc/UserMenu.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "report/PrintDialog.h"
#include "shell/ErrorView.h"
#include "shell/MainModule.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"
#include "validation/BandTable.h"
#include "validation/FunctionKeyNames.h"
#include "validation/RadioMessageMaps.h"
#include "validation/ToneTables.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace mavek {

namespace {

frmMDI* g_frameInstance = nullptr;

// The page tree window's width in the client area.
constexpr int kTreeWindowTwips = 3300;

} // namespace

frmMDI* MDIForm() { return g_frameInstance; }

frmMDI::frmMDI(QWidget* parent)
    : ProgramFrame("MDIClient", parent)
{
    setObjectName(QStringLiteral("frmMDI"));
    buildMenus();
    buildToolbars();
    ConnectFileCommands();
    ConnectRadioCommands();
    ConnectToolCommands();
    m_download = std::make_unique<app::DownloadComponent>();
    g_frameInstance = this;
}

frmMDI::~frmMDI()
{
    // MDIForm_Terminate: the held download manager goes with the object.
    m_download.reset();
    // A start that failed keeps the database open; it closes with its owner.
    if (m_openedDatabase && g_DB)
        CloseDB();
    if (g_frameInstance == this)
        g_frameInstance = nullptr;
    if (g_Translator == m_dictionary.get())
        g_Translator = nullptr;
}

// --- Design ---------------------------------------------------------------------

void frmMDI::buildMenus()
{
    using app::AddMenu;
    using app::AddMenuItem;
    using app::AddMenuSeparator;
    QMenuBar* bar = menuBar();
    mnuFile = AddMenu(bar, this, "mnuFile", "&File");
    mnuNew = AddMenuItem(mnuFile, "mnuNew", "&New");
    mnuOpen = AddMenuItem(mnuFile, "mnuOpen", "&Open");
    mnuSave = AddMenuItem(mnuFile, "mnuSave", "&Save");
    AddMenuSeparator(mnuFile, "mnuFileSep1");
    mnuPrintSettings = AddMenuItem(mnuFile, "mnuPrintSettings", "Printer Settings");
    mnuPrint = AddMenuItem(mnuFile, "mnuPrint", "&Print");
    AddMenuSeparator(mnuFile, "mnuFileSep2");
    BuildRecentFilesMenu();
    AddMenuSeparator(mnuFile, "mnuFileSep3");
    mnuExit = AddMenuItem(mnuFile, "mnuExit", "&Exit");

    BuildEditAndRadioMenus(bar, false);

    mnuTools = AddMenu(bar, this, "mnuTools", "&Tools");
    mnuLaunchTrunked = AddMenuItem(mnuTools, "mnuLaunchTrunked", "Launch &Trunked");
    mnuCalibration = AddMenuItem(mnuTools, "mnuCalibration", "Launch &Calibration");
    mnuDownload = AddMenuItem(mnuTools, "mnuDownload", "Launch &Download");
    AddMenuSeparator(mnuTools, "mnuToolsSep1");
    mnuFactory = AddMenuItem(mnuTools, "mnuFactory", "Change to .... Mode");
    AddMenuSeparator(mnuTools, "mnuToolsSep2");
    mnuRadioMessages = AddMenuItem(mnuTools, "mnuRadioMessages", "&Radio Messages");
    AddMenuSeparator(mnuTools, "mnuToolsSep3");
    mnuPreferences = AddMenuItem(mnuTools, "mnuPreferences", "&Options...");
    AddMenuSeparator(mnuTools, "mnuToolsSep4");
    mnuImportBexaFile = AddMenuItem(mnuTools, "mnuImportBexaFile", "&Import QEL Data File");
    mnuExportBexaFile = AddMenuItem(mnuTools, "mnuExportBexaFile", "&Export QEL Data File");

    mnuAboutQELMavek = BuildHelpMenu(bar, {"&Search For Help On...", "mnuAboutQELMavek", {"mnuHelpBar1", "mnuHelpBar2"}});
    BuildGridEditMenu("mnuGridEditSeparator");

    connect(mnuAboutQELMavek, &QAction::triggered, this, [this] { mnuAboutQELMavek_Click(); });
    connect(mnuExit, &QAction::triggered, this, [this] { AtBoundary(QStringLiteral("mnuExit_Click"), [this] { close(); }); });
    connect(mnuContents, &QAction::triggered, this, [this] {
        AtBoundary(QStringLiteral("mnuContents_Click"), [this] { ShowContextHelp(this, 0, kHelpContents); });
    });
    connect(mnuSearchOnHelp, &QAction::triggered, this, [this] {
        AtBoundary(QStringLiteral("mnuSearchOnHelp_Click"), [this] { ShowContextHelp(this, 0, kHelpSearch); });
    });
}

void frmMDI::buildToolbars()
{
    BuildToolbarBand({{QStyle::SP_DialogOpenButton, "Open", "Open a data file"},
                      {QStyle::SP_DialogSaveButton, "Save", "Save data to a file"},
                      {QStyle::SP_FileDialogDetailedView, "Print", "Print form(s)"},
                      {QStyle::SP_BrowserReload, "Revert", "Undo current changes"},
                      {QStyle::SP_DialogApplyButton, "Validate", "Commit current changes"}},
                     {{QStyle::SP_ArrowDown, "Read", "Read the radio"},
                      {QStyle::SP_MessageBoxQuestion, "Interrogate", "Interrogate the radio"},
                      {QStyle::SP_ArrowUp, "Program", "Program the radio"}});
}

frmMain& frmMDI::PageTreeWindow()
{
    frmMain* tree = LoadedMainForm();
    if (!tree) {
        tree = findChild<frmMain*>();
        if (!tree) {
            tree = new frmMain();
            QMdiSubWindow* sub = AddChildWindow(tree, Qt::FramelessWindowHint);
            const double dpi = plat::ScreenLogicalDpi();
            sub->setGeometry(0, 0, plat::TwipsToPixels(kTreeWindowTwips, dpi), ClientArea()->viewport()->height());
        }
        tree->Load();
    }
    return *tree;
}

// --- Load -----------------------------------------------------------------------

void frmMDI::Load()
{
    auto body = [this] {
        m_dictionary = std::make_unique<plat::Dictionary>();
        m_dictionary->Load(app::AppMakePath({plat::ProgramFolder(), app::AppGetString(600)}));
        g_Translator = m_dictionary.get();

        // A language outside the dictionary, or one it does not hold, is
        // replaced by the first language.
        if (g_UILanguage > g_Translator->LanguageCount() - 1 || g_UILanguage < 1)
            g_UILanguage = 1;
        const QString code = g_Translator->LanguageCode(g_UILanguage);
        bool held = false;
        for (int i = 1; i < g_Translator->LanguageCount(); ++i)
            held = held || (!code.isEmpty() && g_Translator->LanguageCode(i) == code);
        if (!held)
            g_UILanguage = 1;
        g_Translator->SetLanguage(g_UILanguage);
        g_Translator->TranslateWindow(this);

        for (QMenu* m : {mnuFile, mnuEdit, mnuHelp, mnuRadio, mnuTools})
            m->menuAction()->setEnabled(false);
        tbrStandard->setEnabled(false);
        tbrRadio->setEnabled(false);

        RestoreGeometry();
        SetDecimalSymbol();
        SetAppVersion();
        InitialiseMRU();
        SetLaunchMenuCaptions();

        if (!InitialiseDB()) {
            NLSMsgBox(NLSFmt(QStringLiteral("The Applications Database is missing or corrupt, please reinstall the application.")),
                      16);
            g_ShuttingDown = true;
            EndProgram();
            return;
        }
        m_openedDatabase = true;

        LoadReferenceTables();

        // The radio image is written at run time, so it lives in the user's
        // folder; the default data file is one of the program's own files.
        g_TempFilePath = app::AppMakePath({app::AppUserFolder(), app::AppGetDbFileExtension(QStringLiteral("KV47Temp"))});
        g_DefaultFilePath = app::AppMakePath({plat::ProgramFolder(), app::AppGetDbFileExtension(QStringLiteral("Default"))});
        g_CurrentFilePath.clear();

        if (FileExists(g_DefaultFilePath)) {
            loadDefaultDataFile();
        } else {
            NLSMsgBox(NLSFmt(QStringLiteral("The file %0:s is missing, please reinstall the application."),
                             QStringList{g_DefaultFilePath}),
                      16);
            g_ShuttingDown = true;
        }

        if (g_AutomationRun)
            setWindowState(Qt::WindowMinimized);
        unsetCursor();
        EnableMenuTreeViewToolBar();
        setWindowTitle(app::AppGetString(104));
        plat::SetApplicationTitle(app::AppGetString(104));
        // Without its default data the program cannot run: it ends rather
        // than stay without a window.
        if (g_ShuttingDown)
            EndProgram();
    };
    app::TrappedRun(g_DebugMode, body, [this] {
        unsetCursor();
        DisplayError(QStringLiteral("MDIForm Load"));
        g_ShuttingDown = true;
        Unload();
        hide();
    });
}

void frmMDI::loadDefaultDataFile()
{
    // The busy pointer goes back and the default-data flag ends on every way
    // out of the load.
    setCursor(Qt::WaitCursor);
    const auto busy = qScopeGuard([this] {
        g_LoadingDefaultData = false;
        unsetCursor();
    });
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Loading default data...")));
    DeleteTempTables();
    SetDefaultUserToneSet();
    g_LoadingDefaultData = true;
    MapFileToData(g_DefaultFilePath);
    InitAllIdentArrays();
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Default data loaded.")));
    g_LoadingDefaultData = false;
    unsetCursor();
    LoadDefaultData();
    LoadDefaultUserDefinedMenu();
}

void frmMDI::InitialiseMRU()
{
    // Element 1 exists from the design; the others up to the stored count
    // are made now and stay for the window's life.
    AddRecentFileEntries(RecentFiles().Num());
    for (size_t i = 1; i < mnuItemsRecent.size(); ++i) {
        const auto index = static_cast<int16_t>(i);
        connect(mnuItemsRecent[i], &QAction::triggered, this, [this, index] { mnuItemsRecent_Click(index); });
    }
    ShowMRUItems();
}

void frmMDI::SaveMRUItem()
{
    if (!g_CurrentFilePath.isEmpty())
        RecentFiles().Save(g_CurrentFilePath);
    ShowMRUItems();
}

void frmMDI::mnuAboutQELMavek_Click()
{
    app::AboutBoxParts parts;
    parts.translateCaptions = [](QWidget* w) {
        if (g_Translator)
            g_Translator->TranslateWindow(w);
    };
    parts.translate = [](const QString& text) { return NLSFmt(text); };
    parts.modeText = [] { return NLSFmt(g_FactoryMode ? QStringLiteral("Factory Mode") : QStringLiteral("Customer Mode")); };
    parts.showHelp = [](QWidget* caller, int context) { ShowContextHelp(caller, context, kHelpTopic); };
    app::frmAbout box(std::move(parts));
    app::AppShowForm(&box, 1, nullptr);
}

void frmMDI::SetLaunchMenuCaptions()
{
    const struct {
        QAction* item;
        int id;
    } rows[] = {
        {mnuLaunchTrunked, 703}, {mnuCalibration, 706}, {mnuDownload, 705},
        {mnuDolvWorld, 700},     {mnuDolvSupport, 701}, {mnuDolvApplicationUpgrade, 702},
    };
    for (const auto& r : rows) {
        const QString caption = NLSFmt(app::AppGetString(r.id));
        r.item->setText(caption);
        r.item->setVisible(!caption.isEmpty());
    }
}

void frmMDI::RestoreGeometry() { app::RestoreFrameGeometry(this); }

void frmMDI::SaveGeometry() { app::SaveFrameGeometry(this); }

// --- Activation -------------------------------------------------------------------

void frmMDI::Activate()
{
    if (g_ShuttingDown)
        return;
    frmMain& tree = PageTreeWindow();
    if (g_AutomationRun)
        tree.hide();
    else
        tree.show();
}

void frmMDI::activateAtBoundary()
{
    if (m_unloading)
        return;
    AtBoundary(QStringLiteral("MDIForm Activate"), [this] { Activate(); });
}

void frmMDI::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    QMetaObject::invokeMethod(this, &frmMDI::activateAtBoundary, Qt::QueuedConnection);
}

bool frmMDI::event(QEvent* e)
{
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        activateAtBoundary();
    if (e->type() == QEvent::Resize) {
        if (frmMain* tree = findChild<frmMain*>())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(tree->parentWidget()))
                sub->resize(sub->width(), ClientArea()->viewport()->height());
    }
    return handled;
}

// --- Exit -------------------------------------------------------------------------

void frmMDI::closeEvent(QCloseEvent* event)
{
    if (m_unloading || g_ShuttingDown) {
        // The closing work has run (or the start failed): nothing to ask.
        event->accept();
        return;
    }
    try {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("frmReadRadio")) {
                event->ignore();
                return;
            }
        const int answer = NLSMsgBox(
            NLSFmt(QStringLiteral("This will close the application. Any unsaved changes will be lost. Are you sure you wish to exit?")),
            65, NLSFmt(QStringLiteral("Exit Application")));
        if (answer != plat::Answer::OK) {
            event->ignore();
            return;
        }
        RevertAndCloseCurrentForm();
        Unload();
        event->accept();
        EndProgram();
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("MDIForm_QueryUnload"));
        event->ignore();
    }
}

void frmMDI::Unload()
{
    if (m_unloading || g_ShuttingDown)
        return;
    m_unloading = true;
    try {
        // The child windows unload before their frame.
        if (frmErrorView* viewer = LoadedErrorView())
            viewer->Unload();
        if (frmPrint* print = LoadedPrintDialog())
            print->close();
        if (frmMain* tree = LoadedMainForm())
            tree->Unload();
        CloseDB();
        CompactDatabase();
        g_ShuttingDown = true;
        if (!isMinimized())
            SaveGeometry();
        if (g_SaveModeOnExit)
            app::AppSaveSharedUserSetting(QStringLiteral("DefaultMode"),
                                          g_FactoryMode ? QStringLiteral("Factory") : QStringLiteral("Customer"));
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        g_ShuttingDown = true;
        DisplayError(QStringLiteral("MDIForm Unload"));
    }
}

void frmMDI::CloseDB()
{
    try {
        mavek::CloseDB();
        m_openedDatabase = false;
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("CloseDB"));
    }
}

void frmMDI::CompactDatabase()
{
    // The database layer writes the compacted copy beside the file, checks
    // that it opens with the password and holds the same tables and rows,
    // and only then puts it in place of the file; a compaction that fails
    // leaves the file as it was. Its failures are not reported.
    try {
        if (g_SchemaPath.isEmpty())
            return;
        QString error;
        plat::dao::Database::CompactDatabase(g_SchemaPath, DatabasePassword(), &error);
    } catch (...) {
        plat::Err().Clear();
    }
}

void LoadReferenceTables()
{
    LoadBandTable();
    LoadRadioMessageMaps(); // the menu code maps
    LoadFunctionKeyActions();
    LoadAudibleIndicatorNames();
    LoadSelcallToneTable();
    LoadToneSetTables();
    LoadDefaultUserDefinedMenu();
}

} // namespace mavek

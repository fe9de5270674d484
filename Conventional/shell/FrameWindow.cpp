/*
 * Builds the program's main window and carries it from start to exit. The constructor makes the
 * menus and connects the commands; Load then opens the database, fills the reference tables and
 * reads the default data file. Showing or activating the window brings up the page tree.
 * QueryUnload decides whether the program may end, and Unload closes the child windows, then the
 * database, and compacts it. g_ShuttingDown and m_unloaded are shared by these steps and stop late
 * events from starting work again.
 */
#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/About.h"
#include "common/Application.h"
#include "common/FrameGeometry.h"
#include "common/Launch.h"
#include "common/ShellParts.h"
#include "common/Trap.h"
#include "common/WorkingDatabase.h"
#include "common/clsMRU.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/FileExists.h"
#include "func/HelpLocale.h"
#include "func/IdentPools.h"
#include "data/DefaultData.h"
#include "pagefunc/PageDispatch.h"
#include "func/SelcallTones.h"
#include "data/UserMenu.h"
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
#include "data/BandTable.h"
#include "validation/FunctionKeyNames.h"
#include "validation/RadioMessageMaps.h"
#include "func/ToneTables.h"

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

// The page tree window's width in the client area.
constexpr int kTreeWindowTwips = 3300;

} // namespace

// The result is null when there is no current frame or it is of another class, so callers test it
// before use.
frmMDI* MDIForm() { return qobject_cast<frmMDI*>(app::ProgramFrame::Current()); }

frmMDI::frmMDI(QWidget* parent)
    : ProgramFrame("MDIClient", parent, app::MakeFrameServices(&NLSFmt, &NLSMsgBox, &DisplayError))
{
    // The menus come first because the connect functions attach to the actions created there; an
    // action still missing at that point could not be connected.
    buildMenus();
    buildToolbars();
    ConnectFileCommands();
    ConnectRadioCommands();
    ConnectToolCommands();
}

frmMDI::~frmMDI()
{
    // A start that failed keeps the database open; it closes with its owner.
    if (m_openedDatabase && g_DB)
        CloseDB();
}

// --- Design ---------------------------------------------------------------------

void frmMDI::buildMenus()
{
    using app::AddMenu;
    using app::AddMenuItem;
    using app::AddMenuSeparator;
    QMenuBar* bar = menuBar();
    FileMenuDesign file;
    file.exitCaption = "&Exit";
    file.separatorPrefix = "mnuFileSep";
    BuildFileMenu(bar, file);

    BuildEditAndRadioMenus(bar, false);

    // The members assigned here are the actions that the command functions connect and
    // SetLaunchMenuCaptions relabels. The launch captions given here are replaced during Load.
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

// Gives the loaded page tree, or makes one ready. A tree that exists as a child but is not loaded
// is loaded again, and a new one is created only when there is no child at all, so repeated calls
// do not pile up windows.
frmMain& frmMDI::PageTreeWindow()
{
    frmMain* tree = LoadedMainForm();
    if (!tree) {
        tree = findChild<frmMain*>();
        if (!tree) {
            tree = new frmMain();
            // The new tree is placed in the client area before Load runs on it, so its loading can
            // count on having its window.
            AddPageTreeWindow(tree, kTreeWindowTwips);
        }
        tree->Load();
    }
    return *tree;
}

// --- Load -----------------------------------------------------------------------

void frmMDI::Load()
{
    auto body = [this] {
        AttachDictionary(app::AppMakePath({plat::ProgramFolder(), app::AppGetString(600)}), false);

        // A language outside the dictionary, or one it does not hold, is
        // replaced by the first language.
        if (g_UILanguage > g_Translator->LanguageCount() - 1 || g_UILanguage < 1)
            g_UILanguage = 1;
        // The code is looked for among entries 1 to LanguageCount - 1, and an empty code matches
        // nothing. With a count of 3, entries 1 and 2 are compared, and a setting of 3 has already
        // been put back to 1 above.
        const QString code = g_Translator->LanguageCode(g_UILanguage);
        bool held = false;
        for (int i = 1; i < g_Translator->LanguageCount(); ++i)
            held = held || (!code.isEmpty() && g_Translator->LanguageCode(i) == code);
        if (!held)
            g_UILanguage = 1;
        // The frame is translated only after the language has been settled, so a replaced setting
        // never reaches the captions.
        TranslateFrame(g_UILanguage);

        // Menus and toolbars stay disabled while the data is loading, since their commands would
        // work on tables that are not filled yet. EnableMenuTreeViewToolBar ends this near the end
        // of Load.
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
            // The flag is set before EndProgram, so an activation that still arrives returns at
            // once and does not build the page tree without a database.
            g_ShuttingDown = true;
            EndProgram();
            return;
        }
        // From here on the destructor closes the database if nothing else has. CloseDB clears the
        // mark again.
        m_openedDatabase = true;

        LoadReferenceTables();

        // The radio image is written at run time, so it lives in the user's
        // folder; the default data file is one of the program's own files.
        g_TempFilePath = app::AppMakePath({app::AppUserFolder(), app::AppGetDbFileExtension(QStringLiteral("KV47Temp"))});
        g_DefaultFilePath = app::AppMakePath({plat::ProgramFolder(), app::AppGetDbFileExtension(QStringLiteral("Default"))});
        g_CurrentFilePath.clear();

        // A missing file does not leave Load at once: the message is shown, the flag is set, and
        // the test at the end of the body ends the program.
        if (FileExists(g_DefaultFilePath)) {
            loadDefaultDataFile();
        } else {
            NLSMsgBox(NLSFmt(QStringLiteral("The file %0:s is missing, please reinstall the application."),
                             QStringList{g_DefaultFilePath}),
                      16);
            g_ShuttingDown = true;
        }

        // An automation run starts minimised, and Activate hides the page tree for the same flag.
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
    // A failed load restores the pointer before the message appears, then marks the program as
    // shutting down and hides the window. With the flag set, Activate does nothing more.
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
    // The guard is made before the load, so it also acts when the load throws. After a normal load
    // it repeats resets that were already made, which changes nothing.
    const auto busy = qScopeGuard([this] {
        g_LoadingDefaultData = false;
        unsetCursor();
    });
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Loading default data...")));
    // The default data go in whole or not at all: a working database that
    // cannot store them (a full disk, the file-size limit) would leave the
    // shipped placeholders as the data. The start then says so once and
    // ends.
    const app::LoadOutcome loaded = app::LoadAsOneTransaction(app::RefusedLoad::Stays,
        [this] {
            // The tables are emptied inside the transaction, so a failure later in the load does
            // not leave them half replaced.
            DeleteTempTables();
            SetDefaultUserToneSet();
            g_LoadingDefaultData = true;
            MapFileToData(g_DefaultFilePath);
            InitAllIdentArrays();
            UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Default data loaded.")));
            // The flag and the busy pointer end here, so the last two loads run as ordinary work
            // and not as part of the file mapping.
            g_LoadingDefaultData = false;
            unsetCursor();
            LoadDefaultData();
            LoadDefaultUserDefinedMenu();
            // The body has no refusal of its own: it either returns true or throws.
            return true;
        },
        app::ReportStartNotStored);
    // Load tests this flag after enabling the menus and then ends the program, so no further step
    // is needed here.
    if (loaded == app::LoadOutcome::WriteFailed) {
        UpdateStatusBar({}, {}, {}, QString());
        g_ShuttingDown = true;
    }
}

void frmMDI::InitialiseMRU()
{
    // Element 1 exists from the design; the others up to the stored count
    // are made now and stay for the window's life.
    TrappedVoid(QStringLiteral("InitialiseMRU"), [this] {
        // The number of entries comes from the recent files list. Each connection copies its own
        // index, so the entry made for index 3 goes on opening entry 3 even if its caption changes
        // later.
        InitialiseRecentFiles(RecentFiles().Num(), [this](QAction* entry, int index) {
            connect(entry, &QAction::triggered, this,
                    [this, index] { mnuItemsRecent_Click(static_cast<int16_t>(index)); });
        });
    });
}

void frmMDI::ShowMRUItems()
{
    // The call names the base class because a plain ShowMRUItems would call this same method
    // without end.
    TrappedVoid(QStringLiteral("ShowMRUItems"), [this] { ProgramFrame::ShowMRUItems(); });
}

void frmMDI::SaveMRUItem()
{
    // Keeps the full path and not the current file name, so g_CurrentFilePath must already be that
    // of the finished read or save.
    TrappedVoid(QStringLiteral("SaveMRUItem"), [this] { KeepRecentFile(g_CurrentFilePath); });
}

void frmMDI::mnuAboutQELMavek_Click()
{
    // The mode text is worked out inside the callback, so it follows g_FactoryMode at the time the
    // box asks for it.
    ShowAboutBox([] { return NLSFmt(g_FactoryMode ? QStringLiteral("Factory Mode") : QStringLiteral("Customer Mode")); },
                 [](QWidget* caller, int context) { ShowContextHelp(caller, context, kHelpTopic); });
}

void frmMDI::SetLaunchMenuCaptions()
{
    ProgramFrame::SetLaunchMenuCaptions({{mnuLaunchTrunked, 703}, {mnuCalibration, 706}, {mnuDownload, 705}});
}

void frmMDI::RestoreGeometry() { app::RestoreFrameGeometry(this); }

void frmMDI::SaveGeometry() { app::SaveFrameGeometry(this); }

// --- Activation -------------------------------------------------------------------

void frmMDI::Activate()
{
    // During shutdown the tree must not be touched, since PageTreeWindow would create a new one if
    // the old one had gone.
    if (g_ShuttingDown)
        return;
    frmMain& tree = PageTreeWindow();
    // The tree is created and loaded in an automation run as well; it is only kept hidden.
    if (g_AutomationRun)
        tree.hide();
    else
        tree.show();
}

void frmMDI::activateAtBoundary()
{
    // Stops an activation that was queued or sent around the time of the unload, which would
    // otherwise load the page tree again.
    if (m_unloaded)
        return;
    AtBoundary(QStringLiteral("MDIForm Activate"), [this] { Activate(); });
}

void frmMDI::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // The activation is queued, so it runs after the show event has been handled, with the window
    // already visible. Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(this, &frmMDI::activateAtBoundary, Qt::QueuedConnection);
}

bool frmMDI::event(QEvent* e)
{
    const bool handled = ProgramFrame::event(e);
    // Showing the window and activating it can both lead here, so Activate may run many times.
    // That works because PageTreeWindow returns the tree that is already loaded.
    if (e->type() == QEvent::WindowActivate)
        activateAtBoundary();
    return handled;
}

// --- Exit -------------------------------------------------------------------------

bool frmMDI::QueryUnload()
{
    // Stays false when the exit is refused and when an exception comes before the unload has
    // finished, so the window remains open in those cases.
    bool mayClose = false;
    app::TrappedRun(
        g_DebugMode,
        [this, &mayClose] {
            // The open window is tested first, so the user is not asked to confirm an exit while
            // frmReadRadio is on screen.
            if (WindowOpen("frmReadRadio") || !ConfirmExit(65))
                return;
            // The open page is reverted while the database is still there; Unload closes it.
            RevertAndCloseCurrentForm();
            Unload();
            // Set before EndProgram, so the answer already stands if ending the program throws.
            mayClose = true;
            EndProgram();
        },
        [] { DisplayError(QStringLiteral("MDIForm_QueryUnload")); });
    return mayClose;
}

void frmMDI::Unload()
{
    // Both flags make a second call do nothing, so the children and the database are closed once.
    if (m_unloaded || g_ShuttingDown)
        return;
    // Set before any child is closed, so events raised by their closing find the frame already
    // unloaded.
    m_unloaded = true;
    app::Trap<void>([&] {
        // The child windows unload before their frame.
        if (frmErrorView* viewer = LoadedErrorView())
            viewer->Unload();
        if (frmPrint* print = LoadedPrintDialog())
            print->close();
        if (frmMain* tree = LoadedMainForm())
            tree->Unload();
        // The database has to be closed before it is compacted, because the compacted copy takes
        // the place of the file.
        CloseDB();
        CompactDatabase();
        g_ShuttingDown = true;
        // The geometry of a minimised window is not stored, so the next start uses the last one
        // that was saved.
        if (!isMinimized())
            SaveGeometry();
        if (g_SaveModeOnExit)
            app::AppSaveSharedUserSetting(QStringLiteral("DefaultMode"),
                                          g_FactoryMode ? QStringLiteral("Factory") : QStringLiteral("Customer"));
    }, g_DebugMode, [] {
        // A failed unload marks the shutdown as well, so later activations stay without effect.
        g_ShuttingDown = true;
        DisplayError(QStringLiteral("MDIForm Unload"));
    });
}

void frmMDI::CloseDB()
{
    TrappedVoid(QStringLiteral("CloseDB"), [&] {
        // The namespace is needed: a plain CloseDB would call this method again. The mark is
        // cleared only after the close has returned, so the destructor can still try after a
        // failure.
        mavek::CloseDB();
        m_openedDatabase = false;
    });
}

void frmMDI::CompactDatabase()
{
    // The database layer writes the compacted copy beside the file, checks
    // that it opens with the password and holds the same tables and rows,
    // and only then puts it in place of the file; a compaction that fails
    // leaves the file as it was. Its failures are not reported.
    try {
        // Without a schema path there is no file to compact.
        if (g_SchemaPath.isEmpty())
            return;
        QString error;
        plat::dao::Database::CompactDatabase(g_SchemaPath, DatabasePassword(), &error);
    } catch (...) {
        // Not reported, as said above: the file stays as it was.
        plat::Err().Clear();
    }
}

// Fills the lookup tables once at start, after the database is open and before the default data
// file is read.
void LoadReferenceTables()
{
    LoadBandTable();
    LoadRadioMessageMaps(); // the menu code maps
    LoadFunctionKeyActions();
    LoadAudibleIndicatorNames();
    LoadSelcallToneTable();
    LoadToneSetTables();
    // The user menu is loaded again by loadDefaultDataFile and mnuNew_Click, each time with the
    // default data.
    LoadDefaultUserDefinedMenu();
}

} // namespace mavek

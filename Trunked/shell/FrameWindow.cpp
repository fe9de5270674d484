/*
 * Builds the main window, starts the program's data side and closes it down again. The constructor
 * makes menus and toolbars and then connects their commands; Load attaches the dictionary, which
 * the translated texts depend on. Show and activation events queue ActivateAtBoundary, and its
 * first run loads the page tree through PageTreeWindow. Closing goes through QueryUnload, which
 * may refuse, and then Unload, which tears down windows before the database. The shared flag
 * g_ShuttingDown ties these stages together: once it is set, Activate and Unload return at once.
 */
#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/FrameGeometry.h"
#include "common/Launch.h"
#include "common/PageDispatch.h"
#include "common/ProgramRun.h"
#include "common/StaticData.h"
#include "common/clsMRU.h"
#include "func/CommonFunc.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "shell/DefaultPage.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"
#include "report/PrintDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace ralun {

namespace {
constexpr int kStop = 16;
constexpr int kOkCancelQuestion = 1 + 32;
constexpr int kTreeWindowTwips = 3300;

QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

} // namespace

// The cast also gives null when the current program frame is of another type, so callers have to
// test the result.
frmMDI* MDIForm() { return qobject_cast<frmMDI*>(app::ProgramFrame::Current()); }

void ConnectCommand(QAction* entry, QObject* context, const QString& location, std::function<void()> command)
{
    // Location and command are held by value because the connection outlives this call. The
    // connection ends when the context object is destroyed. In the failure path the exception is
    // captured into Err() before DisplayError reports it.
    QObject::connect(entry, &QAction::triggered, context, [location, command = std::move(command)] {
        plat::AtBoundary(command, [&location](std::exception_ptr e) {
            plat::Err().Capture(e);
            DisplayError(location);
        });
    });
}

frmMDI::frmMDI(QWidget* parent)
    : ProgramFrame("MDIClient", parent, app::MakeFrameServices(&NLSFmt, &NLSMsgBox, &DisplayError))
{
    // The entries are null pointers until buildMenus has made them, so the Connect calls have to
    // come after it.
    buildMenus();
    buildToolbars();
    ConnectFileCommands();
    ConnectRadioCommands();
    ConnectToolCommands();
}

void frmMDI::buildMenus()
{
    using app::AddMenu;
    using app::AddMenuItem;
    QMenuBar* bar = menuBar();
    FileMenuDesign file;
    file.saveCaption = "&Save Current Network";
    file.shortcuts = true;
    // These two entries are added through hooks of the shared File menu builder, which lets them
    // stand among its entries instead of at the end.
    file.afterOpen = [this] { mnuAppend = AddMenuItem(mnuFile, "mnuAppend", "Open (Appen&d)"); };
    file.afterSave = [this] { mnuSaveAll = AddMenuItem(mnuFile, "mnuSaveAll", "Save &All Networks"); };
    BuildFileMenu(bar, file);
    // A page's own Ctrl+P prints its section: the frame's Ctrl+P acts in
    // the page tree window (which takes the entry when it is made) and the
    // menu bar, never on a page.
    mnuPrint->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    BuildEditAndRadioMenus(bar, true);

    mnuNetworks = AddMenu(bar, this, "mnuNetworks", "&Networks");
    mnuAddNetwork = AddMenuItem(mnuNetworks, "mnuAddNetwork", "&Add Network", ctrl(Qt::Key_A));
    mnuDeleteNetwork = AddMenuItem(mnuNetworks, "mnuDeleteNetwork", "&Delete Current Network", ctrl(Qt::Key_D));
    mnuNextNetwork = AddMenuItem(mnuNetworks, "mnuNextNetwork", "&Next Network", ctrl(Qt::Key_F));
    mnuPrevNetwork = AddMenuItem(mnuNetworks, "mnuPrevNetwork", "&Previous Network", ctrl(Qt::Key_B));

    mnutools = AddMenu(bar, this, "mnutools", "&Tools");
    mnuConventional = AddMenuItem(mnutools, "mnuConventional", "Launch Con&ventional");
    mnuCalibration = AddMenuItem(mnutools, "mnuCalibration", "Launch &Calibration");
    mnuDownload = AddMenuItem(mnutools, "mnuDownload", "Launch &Download");
    app::AddMenuSeparator(mnutools);
    mnuAccessLevel = AddMenuItem(mnutools, "mnuAccessLevel", "Change &Access Level", ctrl(Qt::Key_L));
    mnuFactory = AddMenuItem(mnutools, "mnuFactory", "Change to ... Mode");
    mnuEditMessages = AddMenuItem(mnutools, "mnuEditMessages", "&Radio Messages");
    mnuPreferences = AddMenuItem(mnutools, "mnuPreferences", "&Options...");
    app::AddMenuSeparator(mnutools);
    mnuImportBexaFile = AddMenuItem(mnutools, "mnuImportBexaFile", "&Import QEL Data File");
    mnuExportBexaFile = AddMenuItem(mnutools, "mnuExportBexaFile", "&Export QEL Data File");

    mnuAbout = BuildHelpMenu(bar, {"&Search For Help On ...", "mnuAbout"});
    BuildGridEditMenu(nullptr);
}

void frmMDI::buildToolbars()
{
    // In each button the second item is the key and the third the hint. The click handlers choose
    // the command by key, so a changed key such as "AccessLevel" cuts the button off from its
    // command.
    BuildToolbarBand({{QStyle::SP_DialogOpenButton, "Open", "Open a data file"},
                      {QStyle::SP_DialogSaveButton, "Save", "Save data to a file"},
                      {QStyle::SP_FileDialogDetailedView, "Print", "Print form(s)"},
                      {QStyle::SP_DialogYesButton, "AccessLevel", "Change Access Level"},
                      {QStyle::SP_DialogResetButton, "Revert", "Undo current changes"},
                      {QStyle::SP_DialogApplyButton, "Validate", "Commit current changes"}},
                     {{QStyle::SP_ArrowDown, "Read", "Read the radio"},
                      {QStyle::SP_MessageBoxQuestion, "Interrogate", "Interrogate the radio"},
                      {QStyle::SP_ArrowUp, "Program", "Program the radio"}});
    tbrNetwork = AddToolbarFrame(fraToolbarNetwork, "fraToolbarNetwork", "tbrNetwork", lblToolbarNetwork,
                                 "lblToolbarNetwork", "Network",
                                 {{QStyle::SP_FileDialogNewFolder, "Add", "Add Network"},
                                  {QStyle::SP_TrashIcon, "Delete", "Delete Network"},
                                  {QStyle::SP_ArrowBack, "Previous", "Previous Network"},
                                  {QStyle::SP_ArrowForward, "Next", "Next Network"}});
    // The label needs the frame and layout that AddToolbarFrame has just set up; being added last,
    // it follows the network buttons.
    lblToolBarNetworkName = new QLabel(QStringLiteral("Network Name"), fraToolbarNetwork);
    lblToolBarNetworkName->setObjectName(QStringLiteral("lblToolBarNetworkName"));
    fraToolbarNetwork->layout()->addWidget(lblToolBarNetworkName);
}

void frmMDI::InitialiseMRU()
{
    TrappedVoid(QStringLiteral("InitialiseMRU"), [this] {
        // Entries 2 up to the list's maximum, hidden until the list fills them.
        InitialiseRecentFiles(RecentFiles().Maximum, [this](QAction* entry, int index) {
            // The index is captured by value for each entry: an entry handed over with index 3
            // runs mnuItemsRecent_Click(3).
            ConnectCommand(entry, this, QStringLiteral("mnuItemsRecent_Click"), [this, index] { mnuItemsRecent_Click(index); });
        });
    }, true);
}

void frmMDI::SetLaunchMenuCaptions()
{
    ProgramFrame::SetLaunchMenuCaptions({{mnuConventional, 704}, {mnuCalibration, 706}, {mnuDownload, 705}});
}

frmMDI::~frmMDI() = default;

void frmMDI::Load()
{
    // The steps sit in one lambda so that the trap at the end covers them all; the early return
    // inside it ends the whole load.
    auto body = [this] {
        // Until the dictionary is attached the title is the plain one.
        setWindowTitle(app::AppGetString(104));

        const QString path = app::AppMakePath({plat::ProgramFolder(), app::AppGetString(600)});
        if (!QFileInfo(path).isFile()) {
            plat::MsgBox(QStringLiteral("The Language File [") + path + QStringLiteral("] does not exist.\r\n") +
                             QStringLiteral("The application cannot continue. Contact Support."),
                         kStop);
            // Set before the program is ended, so that an activation still queued does not load
            // the page tree and Unload skips its closing work.
            g_ShuttingDown = true;
            app::EndProgram(1);
            return;
        }
        // This must precede the language choice, which reads g_Translator without a null test.
        AttachDictionary(path, false);

        // A language outside the dictionary, or one whose locale the system
        // does not know, gives the first language.
        int language = static_cast<int>(app::SettingNumber(app::AppGetSharedUserSetting(QStringLiteral("UILanguage"), 1)));
        // Valid numbers run from 1 to LanguageCount() - 1. With a count of 4, a stored 3 is kept,
        // while 0 or 4 becomes 1.
        if (language < 1 || language > g_Translator->LanguageCount() - 1)
            language = 1;
        // QLocale falls back to the C locale for a code it cannot match, which is what this test
        // detects.
        if (QLocale(g_Translator->LanguageCode(language)).language() == QLocale::C)
            language = 1;
        TranslateFrame(language);

        setCursor(Qt::WaitCursor);
        app::RestoreFrameGeometry(this);
        SetDecimalSymbol();
        g_AppVersion = app::AppGetVersionString();
        InitialiseMRU();
        SetLaunchMenuCaptions();

        // The application title, now translated with its placeholder
        // filled; the window caption keeps the plain one.
        plat::SetApplicationTitle(app::AppGetString(104));

        if (g_AutomationRun)
            setWindowState(Qt::WindowMinimized);
    };
    // The load traps its failures in every run.
    TrappedVoid(QStringLiteral("MDIForm_Load"), [&] {
        body();
    }, true);
}

void frmMDI::Activate()
{
    if (m_activated || g_ShuttingDown)
        return;
    // Set before the page tree loads: if events run during the load and bring another activation,
    // that call returns at the first test instead of starting a second load.
    m_activated = true;
    // The page tree's load sets the networks up; a start it refuses has
    // been reported and ends the program.
    frmMain& tree = PageTreeWindow();
    if (g_ShuttingDown)
        return;
    if (g_AutomationRun)
        tree.hide();
    else
        tree.show();
}

frmMain& frmMDI::PageTreeWindow()
{
    // Three cases are covered: a loaded tree is returned as it is, one that exists unloaded in the
    // frame is loaded again, and otherwise a new one is made. Searching the children first avoids
    // a second tree window.
    frmMain* tree = LoadedMainForm();
    if (!tree) {
        tree = findChild<frmMain*>();
        if (!tree) {
            tree = new frmMain();
            // The Print entry's shortcut works only within widgets that hold the action, so
            // without this Ctrl+P would do nothing in the page tree.
            tree->addAction(mnuPrint);
            AddPageTreeWindow(tree, kTreeWindowTwips);
        }
        tree->Load();
    }
    return *tree;
}

void frmMDI::ActivateAtBoundary()
{
    // This runs straight from the event loop, and Qt does not support exceptions passing through
    // it, so a failure is caught and reported here.
    plat::AtBoundary([this] { Activate(); },
                     [](std::exception_ptr e) {
                         plat::Err().Capture(e);
                         DisplayError(QStringLiteral("MDIForm_Activate"));
                     });
}

bool frmMDI::event(QEvent* e)
{
    const bool handled = ProgramFrame::event(e);
    // Queuing lets the present event finish before the page tree is loaded. A start that brings
    // both Show and WindowActivate queues two calls; the second ends at m_activated.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        QMetaObject::invokeMethod(this, &frmMDI::ActivateAtBoundary, Qt::QueuedConnection);
    return handled;
}

bool frmMDI::QueryUnload()
{
    return Trapped<bool>(QStringLiteral("MDI Form - QueryUnload"), false, [this] {
        // No close while a radio run is in progress.
        if (WindowOpen("frmReadRadio"))
            return false;
        // An automation run is not asked. Both refusals come before the revert, so a cancelled
        // exit leaves the open page's edits in place.
        if (!g_AutomationRun && !ConfirmExit(kOkCancelQuestion))
            return false;
        // The open page drops its unsaved edits.
        app::RevertCurrentForm();
        // The closing work is done here, before the window is told that it may close.
        Unload();
        return true;
    });
}

void frmMDI::Unload()
{
    // This also covers a start that failed for want of the dictionary, where there is nothing to
    // save or compact.
    if (g_ShuttingDown)
        return;
    TrappedVoid(QStringLiteral("MDIForm Unload Event"), [this] {
        // The print dialog and the page tree's tear-down first, while the
        // working database is open.
        if (frmPrint* print = LoadedPrintDialog())
            print->close();
        // The tree is unloaded while g_ShuttingDown is still clear; a failure up to here leaves
        // Unload able to run again.
        if (frmMain* tree = LoadedMainForm())
            tree->Unload();
        // From this point a repeated Unload does nothing, even if one of the later steps fails.
        g_ShuttingDown = true;
        // The database has to be closed before the compaction below, which replaces its file. An
        // empty g_SchemaPath skips the compaction.
        CloseDB();
        // The database layer writes the compacted copy beside the file with
        // the same password, checks that it opens and holds the same tables
        // and rows, and only then puts it in place; a compaction that fails
        // leaves the file as it was.
        if (!g_SchemaPath.isEmpty())
            plat::dao::Database::CompactDatabase(g_SchemaPath, app::DatabasePassword());
        // Position and size are read from the live window, so they are stored before EndProgram,
        // which stays the last step.
        app::SaveFrameGeometry(this);
        if (g_SaveModeOnExit)
            app::AppSaveSharedUserSetting(QStringLiteral("DefaultMode"),
                                          g_FactoryMode ? QStringLiteral("Factory") : QStringLiteral("Customer"));
        app::EndProgram();
    });
}

void frmMDI::CloseDB()
{
    // The qualifier selects the namespace's function; the plain name would find this member
    // instead.
    TrappedVoid(QStringLiteral("Form MDI CloseDB"), [] { ralun::CloseDB(); });
}

} // namespace ralun

#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/FrameGeometry.h"
#include "common/Launch.h"
#include "common/PageDispatch.h"
#include "common/ProgramRun.h"
#include "common/StaticData.h"
#include "common/clsMRU.h"
#include "pagefunc/CommonFunc.h"
#include "data/DataFunc.h"
#include "data/Networks.h"
#include "pagefunc/PageFunc.h"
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
frmMDI* g_frameInstance = nullptr;
constexpr int kStop = 16;
constexpr int kOkCancelQuestion = 1 + 32;
constexpr int kTreeWindowTwips = 3300;

QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

} // namespace

frmMDI* MDIForm() { return g_frameInstance; }

void ConnectCommand(QAction* entry, QObject* context, const QString& location, std::function<void()> command)
{
    QObject::connect(entry, &QAction::triggered, context, [location, command = std::move(command)] {
        plat::AtBoundary(command, [&location](std::exception_ptr e) {
            plat::Err().Capture(e);
            DisplayError(location);
        });
    });
}

frmMDI::frmMDI(QWidget* parent)
    : ProgramFrame("MDIClient", parent)
    , m_download(std::make_unique<app::DownloadComponent>())
{
    setObjectName(QStringLiteral("frmMDI"));
    buildMenus();
    buildToolbars();
    ConnectFileCommands();
    ConnectRadioCommands();
    ConnectToolCommands();
    g_frameInstance = this;
}

void frmMDI::buildMenus()
{
    using app::AddMenu;
    using app::AddMenuItem;
    QMenuBar* bar = menuBar();
    mnuFile = AddMenu(bar, this, "mnuFile", "&File");
    mnuNew = AddMenuItem(mnuFile, "mnuNew", "&New", ctrl(Qt::Key_N));
    mnuOpen = AddMenuItem(mnuFile, "mnuOpen", "&Open", ctrl(Qt::Key_O));
    mnuAppend = AddMenuItem(mnuFile, "mnuAppend", "Open (Appen&d)");
    mnuSave = AddMenuItem(mnuFile, "mnuSave", "&Save Current Network", ctrl(Qt::Key_S));
    mnuSaveAll = AddMenuItem(mnuFile, "mnuSaveAll", "Save &All Networks");
    app::AddMenuSeparator(mnuFile);
    mnuPrintSettings = AddMenuItem(mnuFile, "mnuPrintSettings", "Printer Settings");
    mnuPrint = AddMenuItem(mnuFile, "mnuPrint", "&Print", ctrl(Qt::Key_P));
    // A page's own Ctrl+P prints its section: the frame's Ctrl+P acts in
    // the page tree window (which takes the entry when it is made) and the
    // menu bar, never on a page.
    mnuPrint->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    app::AddMenuSeparator(mnuFile);
    BuildRecentFilesMenu();
    app::AddMenuSeparator(mnuFile);
    mnuExit = AddMenuItem(mnuFile, "mnuExit", "E&xit", ctrl(Qt::Key_X));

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
    lblToolBarNetworkName = new QLabel(QStringLiteral("Network Name"), fraToolbarNetwork);
    lblToolBarNetworkName->setObjectName(QStringLiteral("lblToolBarNetworkName"));
    fraToolbarNetwork->layout()->addWidget(lblToolBarNetworkName);
}

void frmMDI::InitialiseMRU()
{
    TrappedVoid(QStringLiteral("InitialiseMRU"), [this] {
        // Entries 2 up to the list's maximum, hidden until the list fills them.
        AddRecentFileEntries(RecentFiles().Maximum);
        for (size_t i = 1; i < mnuItemsRecent.size(); ++i) {
            const int index = static_cast<int>(i);
            ConnectCommand(mnuItemsRecent[i], this, QStringLiteral("mnuItemsRecent_Click"),
                           [this, index] { mnuItemsRecent_Click(index); });
        }
        ShowMRUItems();
    }, true);
}

void frmMDI::SetLaunchMenuCaptions()
{
    const std::pair<QAction*, int> captions[] = {{mnuConventional, 704}, {mnuCalibration, 706}, {mnuDownload, 705},
                                                 {mnuDolvWorld, 700},    {mnuDolvSupport, 701}, {mnuDolvApplicationUpgrade, 702}};
    for (const auto& [entry, id] : captions)
        if (app::AppHasString(id))
            entry->setText(NLSFmt(app::AppGetString(id)));
}

frmMDI::~frmMDI()
{
    if (g_frameInstance == this)
        g_frameInstance = nullptr;
    if (g_Translator == m_dictionary.get())
        g_Translator = nullptr;
}

void frmMDI::Load()
{
    auto body = [this] {
        // Until the dictionary is attached the title is the plain one.
        setWindowTitle(app::AppGetString(104));

        const QString path = app::AppMakePath({plat::ProgramFolder(), app::AppGetString(600)});
        if (!QFileInfo(path).isFile()) {
            plat::MsgBox(QStringLiteral("The Language File [") + path + QStringLiteral("] does not exist.\r\n") +
                             QStringLiteral("The application cannot continue. Contact Support."),
                         kStop);
            g_ShuttingDown = true;
            app::EndProgram(1);
            return;
        }
        m_dictionary = std::make_unique<plat::Dictionary>();
        m_dictionary->Load(path);
        g_Translator = m_dictionary.get();

        // A language outside the dictionary, or one whose locale the system
        // does not know, gives the first language.
        int language = static_cast<int>(app::SettingNumber(app::AppGetSharedUserSetting(QStringLiteral("UILanguage"), 1)));
        if (language < 1 || language > g_Translator->LanguageCount() - 1)
            language = 1;
        if (QLocale(g_Translator->LanguageCode(language)).language() == QLocale::C)
            language = 1;
        g_Translator->SetLanguage(language);
        g_Translator->TranslateWindow(this);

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
    try {
        body();
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("MDIForm_Load"));
    }
}

void frmMDI::Activate()
{
    if (m_activated || g_ShuttingDown)
        return;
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
    frmMain* tree = LoadedMainForm();
    if (!tree) {
        tree = findChild<frmMain*>();
        if (!tree) {
            tree = new frmMain();
            tree->addAction(mnuPrint);
            QMdiSubWindow* sub = AddChildWindow(tree, Qt::FramelessWindowHint);
            const double dpi = plat::ScreenLogicalDpi();
            sub->setGeometry(0, 0, plat::TwipsToPixels(kTreeWindowTwips, dpi), ClientArea()->viewport()->height());
        }
        tree->Load();
    }
    return *tree;
}

void frmMDI::ActivateAtBoundary()
{
    plat::AtBoundary([this] { Activate(); },
                     [](std::exception_ptr e) {
                         plat::Err().Capture(e);
                         DisplayError(QStringLiteral("MDIForm_Activate"));
                     });
}

bool frmMDI::event(QEvent* e)
{
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        QMetaObject::invokeMethod(this, &frmMDI::ActivateAtBoundary, Qt::QueuedConnection);
    // The page tree stands the full height of the client area.
    if (e->type() == QEvent::Resize)
        if (frmMain* tree = findChild<frmMain*>())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(tree->parentWidget()))
                sub->resize(sub->width(), ClientArea()->viewport()->height());
    return handled;
}

bool frmMDI::QueryUnload()
{
    return Trapped<bool>(QStringLiteral("MDI Form - QueryUnload"), false, [this] {
        // No close while a radio run is in progress.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("frmReadRadio"))
                return false;
        if (!g_AutomationRun) {
            QString prompt = NLSFmt(QStringLiteral(
                "This will close the application. Any unsaved changes will be lost. Are you sure you wish to exit?"));
            QString title = NLSFmt(QStringLiteral("Exit Application"));
            if (NLSMsgBox(prompt, kOkCancelQuestion, title) != plat::Answer::OK)
                return false;
        }
        // The open page drops its unsaved edits.
        app::RevertCurrentForm();
        Unload();
        return true;
    });
}

void frmMDI::closeEvent(QCloseEvent* event)
{
    if (g_ShuttingDown) {
        event->accept();
        return;
    }
    if (QueryUnload())
        event->accept();
    else
        event->ignore();
}

void frmMDI::Unload()
{
    if (g_ShuttingDown)
        return;
    TrappedVoid(QStringLiteral("MDIForm Unload Event"), [this] {
        // The print dialog and the page tree's tear-down first, while the
        // working database is open.
        if (frmPrint* print = LoadedPrintDialog())
            print->close();
        if (frmMain* tree = LoadedMainForm())
            tree->Unload();
        g_ShuttingDown = true;
        CloseDB();
        // The database layer writes the compacted copy beside the file with
        // the same password, checks that it opens and holds the same tables
        // and rows, and only then puts it in place; a compaction that fails
        // leaves the file as it was.
        if (!g_SchemaPath.isEmpty())
            plat::dao::Database::CompactDatabase(g_SchemaPath, app::DatabasePassword());
        app::SaveFrameGeometry(this);
        if (g_SaveModeOnExit)
            app::AppSaveSharedUserSetting(QStringLiteral("DefaultMode"),
                                          g_FactoryMode ? QStringLiteral("Factory") : QStringLiteral("Customer"));
        app::EndProgram();
    });
}

void frmMDI::CloseDB()
{
    TrappedVoid(QStringLiteral("Form MDI CloseDB"), [] { ralun::CloseDB(); });
}

} // namespace ralun

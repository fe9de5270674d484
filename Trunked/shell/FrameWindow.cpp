#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/FrameGeometry.h"
#include "common/ProgramRun.h"
#include "common/ShellParts.h"
#include "common/StaticData.h"
#include "common/clsMRU.h"
#include "data/CommonFunc.h"
#include "data/DataFunc.h"
#include "data/PageDispatch.h"
#include "data/PageFunc.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "shell/NLS.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLocale>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace ralun {

namespace {
frmMDI* g_frameInstance = nullptr;
constexpr int kStop = 16;
constexpr int kOkCancelQuestion = 1 + 32;

QAction* addItem(QMenu* menu, const char* name, const char* caption, QKeySequence shortcut = {})
{
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

QMenu* addMenu(QMenuBar* bar, QWidget* parent, const char* name, const char* caption)
{
    auto* m = new QMenu(QString::fromUtf8(caption), parent);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    if (bar)
        bar->addMenu(m);
    return m;
}

QAction* addButton(QToolBar* bar, QStyle::StandardPixmap icon, const char* key, const char* tip)
{
    QAction* a = bar->addAction(bar->style()->standardIcon(icon), QString());
    a->setObjectName(QString::fromLatin1(key));
    a->setToolTip(QString::fromLatin1(tip));
    return a;
}

// A toolbar frame: an optional caption label and its toolbar.
QToolBar* addToolbarFrame(QToolBar* band, QFrame*& frame, const char* frameName, const char* barName,
                          QLabel** label, const char* labelName, const char* caption)
{
    frame = new QFrame(band);
    frame->setObjectName(QString::fromLatin1(frameName));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(2, 0, 2, 0);
    if (label) {
        *label = new QLabel(QString::fromLatin1(caption), frame);
        (*label)->setObjectName(QString::fromLatin1(labelName));
        layout->addWidget(*label);
    }
    auto* bar = new QToolBar(frame);
    bar->setObjectName(QString::fromLatin1(barName));
    layout->addWidget(bar);
    band->addWidget(frame);
    return bar;
}

} // namespace

frmMDI* MDIForm() { return g_frameInstance; }

frmMDI::frmMDI(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDI"));
    m_client = new QMdiArea(this);
    setCentralWidget(m_client);
    buildMenus();
    buildToolbars();
    buildStatusBar();
    g_frameInstance = this;
}

void frmMDI::buildMenus()
{
    QMenuBar* bar = menuBar();
    mnuFile = addMenu(bar, this, "mnuFile", "&File");
    mnuNew = addItem(mnuFile, "mnuNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuOpen = addItem(mnuFile, "mnuOpen", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuAppend = addItem(mnuFile, "mnuAppend", "Open (Appen&d)");
    mnuSave = addItem(mnuFile, "mnuSave", "&Save Current Network", QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuSaveAll = addItem(mnuFile, "mnuSaveAll", "Save &All Networks");
    mnuFile->addSeparator();
    mnuPrintSettings = addItem(mnuFile, "mnuPrintSettings", "Printer Settings");
    mnuPrint = addItem(mnuFile, "mnuPrint", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFile->addSeparator();
    mnuRecentFiles = addMenu(nullptr, this, "mnuRecentFiles", "Re&cent Files");
    mnuFile->addMenu(mnuRecentFiles);
    // Hidden while the recent-file list is empty; entry 1 is there from the
    // start, the others come with the load.
    mnuRecentFiles->menuAction()->setVisible(false);
    mnuItemsRecent.assign(2, nullptr);
    mnuItemsRecent[1] = addItem(mnuRecentFiles, "mnuItemsRecent", "Recent");
    mnuFile->addSeparator();
    mnuExit = addItem(mnuFile, "mnuExit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_X));

    mnuEdit = addMenu(bar, this, "mnuEdit", "&Edit");
    mnuValidate = addItem(mnuEdit, "mnuValidate", "&Commit", QKeySequence(Qt::CTRL | Qt::Key_Y));
    mnuRevert = addItem(mnuEdit, "mnuRevert", "&Revert", QKeySequence(Qt::CTRL | Qt::Key_T));

    mnuRadio = addMenu(bar, this, "mnuRadio", "&Radio");
    mnuReadRadio = addItem(mnuRadio, "mnuReadRadio", "&Read", QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuProgramRadio = addItem(mnuRadio, "mnuProgramRadio", "&Program", QKeySequence(Qt::CTRL | Qt::Key_M));
    mnuInterrogateRadio = addItem(mnuRadio, "mnuInterrogateRadio", "&Interrogate", QKeySequence(Qt::CTRL | Qt::Key_I));

    mnuNetworks = addMenu(bar, this, "mnuNetworks", "&Networks");
    mnuAddNetwork = addItem(mnuNetworks, "mnuAddNetwork", "&Add Network", QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuDeleteNetwork = addItem(mnuNetworks, "mnuDeleteNetwork", "&Delete Current Network", QKeySequence(Qt::CTRL | Qt::Key_D));
    mnuNextNetwork = addItem(mnuNetworks, "mnuNextNetwork", "&Next Network", QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuPrevNetwork = addItem(mnuNetworks, "mnuPrevNetwork", "&Previous Network", QKeySequence(Qt::CTRL | Qt::Key_B));

    mnutools = addMenu(bar, this, "mnutools", "&Tools");
    mnuConventional = addItem(mnutools, "mnuConventional", "Launch Con&ventional");
    mnuCalibration = addItem(mnutools, "mnuCalibration", "Launch &Calibration");
    mnuDownload = addItem(mnutools, "mnuDownload", "Launch &Download");
    mnutools->addSeparator();
    mnuAccessLevel = addItem(mnutools, "mnuAccessLevel", "Change &Access Level", QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuFactory = addItem(mnutools, "mnuFactory", "Change to ... Mode");
    mnuEditMessages = addItem(mnutools, "mnuEditMessages", "&Radio Messages");
    mnuPreferences = addItem(mnutools, "mnuPreferences", "&Options...");
    mnutools->addSeparator();
    mnuImportBexaFile = addItem(mnutools, "mnuImportBexaFile", "&Import QEL Data File");
    mnuExportBexaFile = addItem(mnutools, "mnuExportBexaFile", "&Export QEL Data File");

    mnuHelp = addMenu(bar, this, "mnuHelp", "&Help");
    mnuContents = addItem(mnuHelp, "mnuContents", "&Contents");
    mnuSearchOnHelp = addItem(mnuHelp, "mnuSearchOnHelp", "&Search For Help On ...");
    mnuInternet = addMenu(nullptr, this, "mnuInternet", "&Internet");
    mnuHelp->addMenu(mnuInternet);
    mnuDolvWorld = addItem(mnuInternet, "mnuDolvWorld", "Dolv &World");
    mnuDolvSupport = addItem(mnuInternet, "mnuDolvSupport", "Dolv &Support");
    mnuDolvApplicationUpgrade = addItem(mnuInternet, "mnuDolvApplicationUpgrade", "Dolv &Update");
    mnuHelp->addSeparator();
    mnuAbout = addItem(mnuHelp, "mnuAbout", "&About");

    // The grid pages' context menu; it is not part of the menu bar.
    mnuGridEdit = addMenu(nullptr, this, "mnuGridEdit", "Grid Edit Context Menu");
    mnuGridEditCut = addItem(mnuGridEdit, "mnuGridEditCut", "Cut");
    mnuGridEditCopy = addItem(mnuGridEdit, "mnuGridEditCopy", "Copy");
    mnuGridEditPaste = addItem(mnuGridEdit, "mnuGridEditPaste", "Paste");
    mnuGridEditSelectAll = addItem(mnuGridEdit, "mnuGridEditSelectAll", "Select All");
}

void frmMDI::buildToolbars()
{
    tbrMain = addToolBar(QStringLiteral("tbrMain"));
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    tbrStandard = addToolbarFrame(tbrMain, fraToolbarStandard, "fraToolbarStandard", "tbrStandard", nullptr, nullptr, nullptr);
    addButton(tbrStandard, QStyle::SP_DialogOpenButton, "Open", "Open a data file");
    addButton(tbrStandard, QStyle::SP_DialogSaveButton, "Save", "Save data to a file");
    addButton(tbrStandard, QStyle::SP_FileDialogDetailedView, "Print", "Print form(s)");
    addButton(tbrStandard, QStyle::SP_DialogYesButton, "AccessLevel", "Change Access Level");
    addButton(tbrStandard, QStyle::SP_DialogResetButton, "Revert", "Undo current changes");
    addButton(tbrStandard, QStyle::SP_DialogApplyButton, "Validate", "Commit current changes");
    tbrRadio = addToolbarFrame(tbrMain, fraToolbarRadio, "fraToolbarRadio", "tbrRadio", &lblToolbarRadio,
                               "lblToolbarRadio", "Radio");
    addButton(tbrRadio, QStyle::SP_ArrowDown, "Read", "Read the radio");
    addButton(tbrRadio, QStyle::SP_MessageBoxQuestion, "Interrogate", "Interrogate the radio");
    addButton(tbrRadio, QStyle::SP_ArrowUp, "Program", "Program the radio");
    tbrNetwork = addToolbarFrame(tbrMain, fraToolbarNetwork, "fraToolbarNetwork", "tbrNetwork", &lblToolbarNetwork,
                                 "lblToolbarNetwork", "Network");
    addButton(tbrNetwork, QStyle::SP_FileDialogNewFolder, "Add", "Add Network");
    addButton(tbrNetwork, QStyle::SP_TrashIcon, "Delete", "Delete Network");
    addButton(tbrNetwork, QStyle::SP_ArrowBack, "Previous", "Previous Network");
    addButton(tbrNetwork, QStyle::SP_ArrowForward, "Next", "Next Network");
    lblToolBarNetworkName = new QLabel(QStringLiteral("Network Name"), fraToolbarNetwork);
    lblToolBarNetworkName->setObjectName(QStringLiteral("lblToolBarNetworkName"));
    fraToolbarNetwork->layout()->addWidget(lblToolBarNetworkName);
}

void frmMDI::buildStatusBar()
{
    sbStatusBar = statusBar();
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    m_panels.assign(8, nullptr);
    for (int i = 1; i <= 7; ++i) {
        auto* panel = new QLabel(sbStatusBar);
        panel->setObjectName(QStringLiteral("sbStatusBarPanel%1").arg(i));
        // Panel 1 takes the room the others leave.
        sbStatusBar->addWidget(panel, i == 1 ? 1 : 0);
        m_panels[static_cast<size_t>(i)] = panel;
    }
}

QLabel* frmMDI::StatusPanel(int index) const
{
    if (index < 1 || index > 7)
        return nullptr;
    return m_panels[static_cast<size_t>(index)];
}

QAction* frmMDI::ToolbarButton(const QString& key) const
{
    for (QToolBar* bar : {tbrStandard, tbrRadio, tbrNetwork})
        for (QAction* a : bar->actions())
            if (a->objectName() == key)
                return a;
    return nullptr;
}

QMdiSubWindow* frmMDI::AddChildWindow(QWidget* child, Qt::WindowFlags flags)
{
    QMdiSubWindow* sub = m_client->addSubWindow(child, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowTitle(child->windowTitle());
    sub->hide();
    return sub;
}

app::clsMRU& frmMDI::RecentFiles()
{
    if (!m_recentFiles)
        m_recentFiles = std::make_unique<app::clsMRU>();
    return *m_recentFiles;
}

void frmMDI::InitialiseMRU()
{
    TrappedVoid(QStringLiteral("InitialiseMRU"), [this] {
        // Entries 2 up to the list's maximum, hidden until the list fills them.
        const int maximum = RecentFiles().Maximum;
        for (int i = static_cast<int>(mnuItemsRecent.size()); i <= maximum; ++i) {
            QAction* item = addItem(mnuRecentFiles, "mnuItemsRecent", "Recent");
            item->setVisible(false);
            mnuItemsRecent.push_back(item);
        }
        ShowMRUItems();
    }, true);
}

void frmMDI::ShowMRUItems() { app::ShowRecentFileEntries(RecentFiles(), mnuRecentFiles, mnuItemsRecent); }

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
    // Until the page tree exists, the activation opens the working database
    // and ends the busy state.
    g_SchemaPath = app::AppGetSchema();
    if (!InitialiseDB(g_SchemaPath)) {
        NLSMsgBox(NLSFmt(QStringLiteral("The Applications Database is missing or corrupt, please reinstall the application.")),
                  kStop);
        g_ShuttingDown = true;
        app::EndProgram(1);
        return;
    }
    EnableMenuTreeViewToolBar();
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
        RevertCurrentForm();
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

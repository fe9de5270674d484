#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/About.h"
#include "common/Application.h"
#include "common/FrameGeometry.h"
#include "common/ShellParts.h"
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
#include "shell/ErrorView.h"
#include "shell/MainModule.h"
#include "shell/NLS.h"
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
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace mavek {

namespace {

frmMDI* g_frameInstance = nullptr;

// The page tree window's width in the client area.
constexpr int kTreeWindowTwips = 3300;

QAction* addItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

void addSeparator(QMenu* menu, const char* name) { menu->addSeparator()->setObjectName(QString::fromLatin1(name)); }

QMenu* addMenu(QMenuBar* bar, QWidget* parent, const char* name, const char* caption)
{
    auto* menu = new QMenu(QString::fromLatin1(caption), parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    if (bar)
        bar->addMenu(menu);
    return menu;
}

QAction* addButton(QToolBar* bar, QStyle::StandardPixmap icon, const char* key, const char* tip)
{
    QAction* a = bar->addAction(bar->style()->standardIcon(icon), QString::fromLatin1(key));
    a->setObjectName(QString::fromLatin1(key));
    a->setToolTip(QString::fromLatin1(tip));
    return a;
}

// Sets the busy pointer back and ends the default-data flag on every way
// out of the default-data load.
class DefaultDataScope {
public:
    explicit DefaultDataScope(QWidget* w) : m_w(w) { m_w->setCursor(Qt::WaitCursor); }
    ~DefaultDataScope()
    {
        g_LoadingDefaultData = false;
        m_w->unsetCursor();
    }
    DefaultDataScope(const DefaultDataScope&) = delete;
    DefaultDataScope& operator=(const DefaultDataScope&) = delete;

private:
    QWidget* m_w;
};

} // namespace

frmMDI* MDIForm() { return g_frameInstance; }

frmMDI::frmMDI(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDI"));
    m_client = new QMdiArea(this);
    m_client->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(m_client);
    buildMenus();
    buildToolbars();
    buildStatusBar();
    ConnectFileCommands();
    g_frameInstance = this;
}

frmMDI::~frmMDI()
{
    // MDIForm_Terminate: the held download manager goes with the object.
    m_downloadManager.reset();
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
    QMenuBar* bar = menuBar();
    mnuFile = addMenu(bar, this, "mnuFile", "&File");
    mnuNew = addItem(mnuFile, "mnuNew", "&New");
    mnuOpen = addItem(mnuFile, "mnuOpen", "&Open");
    mnuSave = addItem(mnuFile, "mnuSave", "&Save");
    addSeparator(mnuFile, "mnuFileSep1");
    mnuPrintSettings = addItem(mnuFile, "mnuPrintSettings", "Printer Settings");
    mnuPrint = addItem(mnuFile, "mnuPrint", "&Print");
    addSeparator(mnuFile, "mnuFileSep2");
    mnuRecentFiles = addMenu(nullptr, this, "mnuRecentFiles", "Re&cent Files");
    mnuFile->addMenu(mnuRecentFiles);
    mnuItemsRecent.assign(2, nullptr);
    mnuItemsRecent[1] = addItem(mnuRecentFiles, "mnuItemsRecent", "Recent");
    addSeparator(mnuFile, "mnuFileSep3");
    mnuExit = addItem(mnuFile, "mnuExit", "&Exit");

    mnuEdit = addMenu(bar, this, "mnuEdit", "&Edit");
    mnuValidate = addItem(mnuEdit, "mnuValidate", "&Commit");
    mnuRevert = addItem(mnuEdit, "mnuRevert", "&Revert");

    mnuRadio = addMenu(bar, this, "mnuRadio", "&Radio");
    mnuReadRadio = addItem(mnuRadio, "mnuReadRadio", "&Read");
    mnuProgramRadio = addItem(mnuRadio, "mnuProgramRadio", "&Program");
    mnuInterrogateRadio = addItem(mnuRadio, "mnuInterrogateRadio", "&Interrogate");

    mnuTools = addMenu(bar, this, "mnuTools", "&Tools");
    mnuLaunchTrunked = addItem(mnuTools, "mnuLaunchTrunked", "Launch &Trunked");
    mnuCalibration = addItem(mnuTools, "mnuCalibration", "Launch &Calibration");
    mnuDownload = addItem(mnuTools, "mnuDownload", "Launch &Download");
    addSeparator(mnuTools, "mnuToolsSep1");
    mnuFactory = addItem(mnuTools, "mnuFactory", "Change to .... Mode");
    addSeparator(mnuTools, "mnuToolsSep2");
    mnuRadioMessages = addItem(mnuTools, "mnuRadioMessages", "&Radio Messages");
    addSeparator(mnuTools, "mnuToolsSep3");
    mnuPreferences = addItem(mnuTools, "mnuPreferences", "&Options...");
    addSeparator(mnuTools, "mnuToolsSep4");
    mnuImportBexaFile = addItem(mnuTools, "mnuImportBexaFile", "&Import QEL Data File");
    mnuExportBexaFile = addItem(mnuTools, "mnuExportBexaFile", "&Export QEL Data File");

    mnuHelp = addMenu(bar, this, "mnuHelp", "&Help");
    mnuContents = addItem(mnuHelp, "mnuContents", "&Contents");
    mnuSearchOnHelp = addItem(mnuHelp, "mnuSearchOnHelp", "&Search For Help On...");
    addSeparator(mnuHelp, "mnuHelpBar1");
    mnuInternet = addMenu(nullptr, this, "mnuInternet", "&Internet");
    mnuHelp->addMenu(mnuInternet);
    mnuDolvWorld = addItem(mnuInternet, "mnuDolvWorld", "Dolv &World");
    mnuDolvSupport = addItem(mnuInternet, "mnuDolvSupport", "Dolv &Support");
    mnuDolvApplicationUpgrade = addItem(mnuInternet, "mnuDolvApplicationUpgrade", "Dolv &Update");
    addSeparator(mnuHelp, "mnuHelpBar2");
    mnuAboutQELMavek = addItem(mnuHelp, "mnuAboutQELMavek", "&About");

    // The grid pages' pop-up menu: not on the menu bar.
    mnuGridEdit = addMenu(nullptr, this, "mnuGridEdit", "Grid Edit Context Menu");
    mnuGridEditCut = addItem(mnuGridEdit, "mnuGridEditCut", "Cut");
    mnuGridEditCopy = addItem(mnuGridEdit, "mnuGridEditCopy", "Copy");
    mnuGridEditPaste = addItem(mnuGridEdit, "mnuGridEditPaste", "Paste");
    addSeparator(mnuGridEdit, "mnuGridEditSeparator");
    mnuGridEditSelectAll = addItem(mnuGridEdit, "mnuGridEditSelectAll", "Select All");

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
    tbrMain = addToolBar(QStringLiteral("tbrMain"));
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);

    fraToolbarStandard = new QFrame(tbrMain);
    fraToolbarStandard->setObjectName(QStringLiteral("fraToolbarStandard"));
    auto* standardLayout = new QHBoxLayout(fraToolbarStandard);
    standardLayout->setContentsMargins(0, 0, 0, 0);
    tbrStandard = new QToolBar(fraToolbarStandard);
    tbrStandard->setObjectName(QStringLiteral("tbrStandard"));
    addButton(tbrStandard, QStyle::SP_DialogOpenButton, "Open", "Open a data file");
    addButton(tbrStandard, QStyle::SP_DialogSaveButton, "Save", "Save data to a file");
    addButton(tbrStandard, QStyle::SP_FileDialogDetailedView, "Print", "Print form(s)");
    addButton(tbrStandard, QStyle::SP_BrowserReload, "Revert", "Undo current changes");
    addButton(tbrStandard, QStyle::SP_DialogApplyButton, "Validate", "Commit current changes");
    standardLayout->addWidget(tbrStandard);
    tbrMain->addWidget(fraToolbarStandard);

    fraToolbarRadio = new QFrame(tbrMain);
    fraToolbarRadio->setObjectName(QStringLiteral("fraToolbarRadio"));
    auto* radioLayout = new QHBoxLayout(fraToolbarRadio);
    radioLayout->setContentsMargins(6, 0, 0, 0);
    lblToolbarRadio = new QLabel(QStringLiteral("Radio"), fraToolbarRadio);
    lblToolbarRadio->setObjectName(QStringLiteral("lblToolbarRadio"));
    radioLayout->addWidget(lblToolbarRadio);
    tbrRadio = new QToolBar(fraToolbarRadio);
    tbrRadio->setObjectName(QStringLiteral("tbrRadio"));
    addButton(tbrRadio, QStyle::SP_ArrowDown, "Read", "Read the radio");
    addButton(tbrRadio, QStyle::SP_MessageBoxQuestion, "Interrogate", "Interrogate the radio");
    addButton(tbrRadio, QStyle::SP_ArrowUp, "Program", "Program the radio");
    radioLayout->addWidget(tbrRadio);
    tbrMain->addWidget(fraToolbarRadio);
}

void frmMDI::buildStatusBar()
{
    sbStatusBar = statusBar();
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    m_panels.assign(8, nullptr);
    for (int i = 1; i <= 7; ++i) {
        auto* panel = new QLabel(sbStatusBar);
        panel->setObjectName(QStringLiteral("sbStatusBarPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        sbStatusBar->addWidget(panel, i == 1 ? 1 : 0);
        if (i >= 4)
            panel->hide();
        m_panels[static_cast<size_t>(i)] = panel;
    }
}

QLabel* frmMDI::StatusPanel(int index) const
{
    if (index < 1 || index > 7)
        return nullptr;
    return m_panels[static_cast<size_t>(index)];
}

bool frmMDI::StatusPanelShown(int index) const
{
    const QLabel* p = StatusPanel(index);
    return p && !p->isHidden();
}

QAction* frmMDI::ToolbarButton(const QString& key) const
{
    for (QToolBar* bar : {tbrStandard, tbrRadio})
        for (QAction* a : bar->actions())
            if (a->objectName() == key)
                return a;
    return nullptr;
}

void frmMDI::SetDownloadManager(std::unique_ptr<QObject> manager) { m_downloadManager = std::move(manager); }

QMdiSubWindow* frmMDI::AddChildWindow(QWidget* child, Qt::WindowFlags flags)
{
    QMdiSubWindow* sub = m_client->addSubWindow(child, flags);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowTitle(child->windowTitle());
    sub->hide();
    return sub;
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
            sub->setGeometry(0, 0, plat::TwipsToPixels(kTreeWindowTwips, dpi), m_client->viewport()->height());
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
    if (g_DebugMode) {
        body();
        return;
    }
    try {
        body();
    } catch (...) {
        plat::Err().Capture();
        unsetCursor();
        DisplayError(QStringLiteral("MDIForm Load"));
        g_ShuttingDown = true;
        Unload();
        hide();
    }
}

void frmMDI::loadDefaultDataFile()
{
    const DefaultDataScope busy(this);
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

app::clsMRU& frmMDI::RecentFiles()
{
    if (!m_recentFiles)
        m_recentFiles = std::make_unique<app::clsMRU>();
    return *m_recentFiles;
}

void frmMDI::InitialiseMRU()
{
    // Element 1 exists from the design; the others up to the stored count
    // are made now and stay for the window's life.
    const int count = RecentFiles().Num();
    for (int i = 2; i <= count; ++i) {
        QAction* item = addItem(mnuRecentFiles, "mnuItemsRecent", "Recent");
        item->setVisible(false);
        mnuItemsRecent.push_back(item);
    }
    for (size_t i = 1; i < mnuItemsRecent.size(); ++i) {
        const auto index = static_cast<int16_t>(i);
        connect(mnuItemsRecent[i], &QAction::triggered, this, [this, index] { mnuItemsRecent_Click(index); });
    }
    ShowMRUItems();
}

// An entry added in this run shows after the next start.
void frmMDI::ShowMRUItems() { app::ShowRecentFileEntries(RecentFiles(), mnuRecentFiles, mnuItemsRecent); }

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
                sub->resize(sub->width(), m_client->viewport()->height());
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

#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/About.h"
#include "common/Application.h"
#include "common/FrameGeometry.h"
#include "common/HTMLHelp.h"
#include "common/Launch.h"
#include "common/Printer.h"
#include "common/ProgramRun.h"
#include "common/ShellParts.h"
#include "common/StaticData.h"
#include "common/Trap.h"
#include "common/clsMRU.h"
#include "data/DataFunc.h"
#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "extensions/cCommonDialog.h"
#include "func/CommonFunc.h"
#include "pages/BandUpdate.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "shell/Preferences.h"
#include "shell/ToolLaunch.h"
#include "report/PrintView.h"
#include "pagefunc/BusyState.h"
#include "nls/NLS.h"
#include "pagefunc/PageDispatch.h"
#include "shell/PageTreeWindow.h"
#include "shell/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

namespace vesko {

namespace {

constexpr int kInformation = 64;
constexpr int kOkCancelInformation = 65;
// Smallest height kept from the settings, in twips.
constexpr int kMinimumHeightTwips = 5000;
// The page tree window's width in the client area, in twips.
constexpr int kTreeWindowTwips = 2400;
// The help topic of the About box's help button.
constexpr int kAboutHelpContext = 300001;

// Runs a handler that has a failure trap of its own.
template <class F>
void trapped(const char* location, F&& body)
{
    Trapped(QString::fromLatin1(location), [&] {
        body();
    });
}

} // namespace

frmMDI* MDIForm() { return qobject_cast<frmMDI*>(app::ProgramFrame::Current()); }

frmMDI::frmMDI(QWidget* parent)
    : ProgramFrame("MDIClient", parent, VeskoFrameServices())
{
    buildMenus();
    buildToolbars();
    // The panels stand from the start; the status texts hide the range and
    // last-action panels while they are empty.
    for (int i = 4; i <= 7; ++i)
        StatusPanel(i)->show();
    StatusPanel(6)->setText(QStringLiteral("Step Value"));
    timLoadfrmMain.setObjectName(QStringLiteral("timLoadfrmMain"));
    timLoadfrmMain.setSingleShot(true);
    connectCommands();
}

frmMDI::~frmMDI() = default;

// --- Design ---------------------------------------------------------------------

void frmMDI::buildMenus()
{
    using app::AddMenu;
    using app::AddMenuItem;
    using app::AddMenuSeparator;
    QMenuBar* bar = menuBar();
    FileMenuDesign file;
    file.openName = "mnuOpenWithComments";
    file.saveName = "mnuSaveWithComments";
    file.printSettingsName = "mnuPrinterSettings";
    file.separatorPrefix = "mnuFileBar";
    BuildFileMenu(bar, file);
    mnuOpenWithComments = mnuOpen;
    mnuSaveWithComments = mnuSave;
    mnuPrinterSettings = mnuPrintSettings;

    // No Interrogate entry; the Read entry's caption ends in a blank.
    EditAndRadioDesign edit;
    edit.validateName = "mnuValidateForm";
    edit.revertName = "mnuRevertForm";
    edit.readCaption = "&Read ";
    edit.interrogate = false;
    BuildEditAndRadioMenus(bar, edit);
    mnuValidateForm = mnuValidate;
    mnuRevertForm = mnuRevert;

    mnuTools = AddMenu(bar, this, "mnuTools", "&Tools");
    mnuLaunchTrunked = AddMenuItem(mnuTools, "mnuLaunchTrunked", "Launch &Trunked");
    mnuLaunchConventional = AddMenuItem(mnuTools, "mnuLaunchConventional", "Launch Con&ventional");
    mnuLaunchDownload = AddMenuItem(mnuTools, "mnuLaunchDownload", "Launch &Download");
    AddMenuSeparator(mnuTools, "mnuToolsSep1");
    mnuMode = AddMenuItem(mnuTools, "mnuMode", "Change to Customer Mode");
    AddMenuSeparator(mnuTools, "mnuToolsSep2");
    mnuUpdateBand = AddMenuItem(mnuTools, "mnuUpdateBand", "&Update Band");
    AddMenuSeparator(mnuTools, "mnuToolsSep3");
    mnuPreferences = AddMenuItem(mnuTools, "mnuPreferences", "&Options...");
    mnuToolsSep4 = AddMenuSeparator(mnuTools, "mnuToolsSep4");
    mnuTxTestSwitch = AddMenuItem(mnuTools, "mnuTxTestSwitch", "Switch Tx Timer Disabled");

    HelpMenuDesign help{"&Search For Help On...", "mnuAbout", {"mnuHelpBar1", "mnuHelpBar2"}};
    help.searchName = "mnuSearch";
    help.upgradeName = "mnuDolvUpdate";
    mnuAbout = BuildHelpMenu(bar, help);
    mnuSearch = mnuSearchOnHelp;
    mnuDolvUpdate = mnuDolvApplicationUpgrade;
}

void frmMDI::buildToolbars()
{
    BuildToolbarBand({{QStyle::SP_DialogOpenButton, "Open", "Open a data file"},
                      {QStyle::SP_DialogSaveButton, "Save", "Save data to a file"},
                      {QStyle::SP_FileDialogDetailedView, "Print", "Print form(s)"},
                      {QStyle::SP_BrowserReload, "Revert", "Undo current changes"},
                      {QStyle::SP_DialogApplyButton, "Validate", "Commit current changes"}},
                     {{QStyle::SP_ArrowDown, "Read", "Read the radio"},
                      {QStyle::SP_ArrowUp, "Program", "Program the radio"},
                      {QStyle::SP_MediaPlay, "CalibrateAll", "Perform All Calibration Tests"}},
                     true);
}

void frmMDI::connectCommands()
{
    auto on = [this](QAction* a, auto handler) { connect(a, &QAction::triggered, this, handler); };
    on(mnuNew, [this] { mnuNew_Click(); });
    on(mnuPrinterSettings, [this] { mnuPrinterSettings_Click(); });
    on(mnuExit, [this] { mnuExit_Click(); });
    on(mnuValidateForm, [this] { mnuValidateForm_Click(); });
    on(mnuRevertForm, [this] { mnuRevertForm_Click(); });
    on(mnuContents, [this] { mnuContents_Click(); });
    on(mnuSearch, [this] { mnuSearch_Click(); });
    on(mnuDolvWorld, [this] { mnuDolvWorld_Click(); });
    on(mnuDolvSupport, [this] { mnuDolvSupport_Click(); });
    on(mnuDolvUpdate, [this] { mnuDolvUpdate_Click(); });
    on(mnuAbout, [this] { mnuAbout_Click(); });
    on(mnuUpdateBand, [] { vesko::mnuUpdateBand_Click(); });
    app::ConnectToolbar(tbrStandard, this, [this](const QString& key) { tbrStandard_ButtonClick(key); });
    app::ConnectToolbar(tbrRadio, this, [this](const QString& key) { tbrRadio_ButtonClick(key); });
    on(mnuOpenWithComments, [this] { mnuOpenWithComments_Click(); });
    on(mnuSaveWithComments, [this] { mnuSaveWithComments_Click(); });
    on(mnuPrint, [this] { mnuPrint_Click(); });
    on(mnuReadRadio, [this] { mnuReadRadio_Click(); });
    on(mnuProgramRadio, [this] { mnuProgramRadio_Click(); });
    on(mnuLaunchTrunked, [this] { mnuLaunchTrunked_Click(); });
    on(mnuLaunchConventional, [this] { mnuLaunchConventional_Click(); });
    on(mnuLaunchDownload, [this] { mnuLaunchDownload_Click(); });
    on(mnuMode, [this] { mnuMode_Click(); });
    on(mnuPreferences, [this] { mnuPreferences_Click(); });
    on(mnuTxTestSwitch, [this] { mnuTxTestSwitch_Click(); });
    connect(&timLoadfrmMain, &QTimer::timeout, this, [this] { timLoadfrmMain_Timer(); });
}

// --- Load -----------------------------------------------------------------------

void frmMDI::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    trapped("frmMDI Form Load", [this] {
        setCursor(Qt::WaitCursor);
        LoadDictionary();
        InitialiseMRU();
        SetLaunchMenuCaptions();
        SetDecimalSymbol();
        ShowDataSourceStatus();
        app::RestoreFrameGeometry(this, kMinimumHeightTwips);
        timLoadfrmMain.setInterval(plat::ScaledMs(10));
        timLoadfrmMain.start();
    });
}

// The windows' translator: the program's dictionary in the program folder,
// in the language of the shared setting (a language the dictionary does not
// hold gives the first). Without the file the windows keep their English
// texts and the language command has no translator to switch.
void frmMDI::LoadDictionary()
{
    if (!AttachDictionary(app::AppMakePath({plat::ProgramFolder(), app::AppGetString(600)}), true))
        return;
    if (g_UILanguage < 1 || g_UILanguage > g_Translator->LanguageCount() - 1)
        g_UILanguage = 1;
    TranslateFrame(g_UILanguage);
}

void frmMDI::timLoadfrmMain_Timer()
{
    trapped("timLoadfrmMain_Timer", [this] {
        frmMain* tree = findChild<frmMain*>();
        if (!tree) {
            tree = new frmMain();
            AddPageTreeWindow(tree, kTreeWindowTwips);
        }
        app::AppShowForm(tree, 0, nullptr);
    });
}

// --- Recent files and captions -----------------------------------------------------

void frmMDI::InitialiseMRU()
{
    trapped("InitialiseMRU", [this] {
        InitialiseRecentFiles(RecentFiles().Maximum, [this](QAction* entry, int index) {
            connect(entry, &QAction::triggered, this, [this, index] { mnuItemsRecent_Click(index); });
        });
    });
}

void frmMDI::ShowMRUItems()
{
    trapped("ShowMRUItems", [this] { ProgramFrame::ShowMRUItems(); });
}

void frmMDI::SetLaunchMenuCaptions()
{
    ProgramFrame::SetLaunchMenuCaptions(
        {{mnuLaunchTrunked, 703}, {mnuLaunchConventional, 704}, {mnuLaunchDownload, 705}});
}

void frmMDI::SaveMRUItem()
{
    trapped("SaveMRUItem", [this] { KeepRecentFile(g_CurrentFilePath); });
}

// --- File commands ---------------------------------------------------------------

void frmMDI::mnuNew_Click()
{
    RevertAndCloseCurrentForm();
    if (!g_FormValid)
        return;
    UpdateStatusBar(NLSFmt(QStringLiteral("Opening File")));
    // A default file that the reader refuses is reported by the reader and
    // leaves the data as they were: nothing of a completed reset is claimed.
    if (MapDataFromFile(g_DefaultDataFile)) {
        g_DataSourceText = g_StatusTexts[Status::DefaultData];
        g_LastAction = NLSFmt(QStringLiteral("Last Action: Reset to Defaults"));
        g_CurrentFileName.clear();
        UpdateStatusBar(NLSFmt(QStringLiteral("File Opened")));
    } else {
        UpdateStatusBar(QString());
    }
    if (frmMain* tree = LoadedMainForm()) {
        tree->RemoveTreeViewTicks();
        tree->timOpenDefaultForm.start();
    }
}

namespace {

// One open or save request with the dialogs over the frame, its progress in
// the status bar.
void prepare(clsFileIO& io, QWidget* frame)
{
    io.SetParentForm(frame);
    io.SetStatusText([](const QString& text) { UpdateStatusBar(text); });
}

// The radio information page comes back once the new data are in.
void reopenDefaultPage(bool clearTicks)
{
    if (frmMain* tree = LoadedMainForm()) {
        if (clearTicks)
            tree->RemoveTreeViewTicks();
        tree->timOpenDefaultForm.start();
    }
}

void noPrinterMessage()
{
    NLSMsgBox(NLSFmt(QStringLiteral("There is no printer installed, or it is configured incorrectly")), kInformation);
}

void printFailed() { DisplayError(QStringLiteral("MDI Form mnuPrint_Click")); }

// An open starts without a source text, so that the file loaded gives its
// own; one that loads nothing (refused, cancelled, the open page not left)
// leaves the text of the data still held.
template <class Open>
void keepingTheDataSource(Open open)
{
    const QString held = g_DataSourceText;
    g_DataSourceText.clear();
    const auto restore = qScopeGuard([&held] {
        if (g_DataSourceText.isEmpty())
            g_DataSourceText = held;
    });
    open();
}

} // namespace

void frmMDI::mnuOpenWithComments_Click()
{
    trapped("mnuOpenWithComments", [this] {
        keepingTheDataSource([this] {
            RevertAndCloseCurrentForm();
            if (!g_FormValid)
                return;
            g_Operation = 1;
            {
                clsFileIO io;
                prepare(io, this);
                io.RequestReadFile(this, QString());
            }
            SaveMRUItem();
            reopenDefaultPage(true);
        });
    });
}

void frmMDI::mnuItemsRecent_Click(int index)
{
    trapped("mnuItemsRecent_Click", [this, index] {
        if (frmMain* tree = LoadedMainForm())
            tree->timOpenDefaultForm.stop();
        keepingTheDataSource([this, index] {
            RevertAndCloseCurrentForm();
            if (!g_FormValid)
                return;
            g_Operation = 1;
            const QString path = RecentFiles().GetFileName(index);
            if (!path.isEmpty()) {
                clsFileIO io;
                prepare(io, this);
                io.RequestReadFile(this, path);
            }
            reopenDefaultPage(true);
        });
    });
}

void frmMDI::mnuSaveWithComments_Click()
{
    trapped("mnuSaveWithComments", [this] {
        ValidateCurrentForm();
        if (!g_FormValid)
            return;
        g_Operation = 2;
        clsFileIO io;
        prepare(io, this);
        if (io.RequestSaveFile(this, g_CurrentFileName))
            SaveMRUItem();
    });
}

void frmMDI::mnuPrint_Click()
{
    // Without a printer the report goes to a PDF file (asked when printed).
    app::WithPrintDestination(
        [this] {
            ValidateCurrentForm();
            if (!g_FormValid)
                return;
            // The report is built while the view loads.
            DisableMenuTreeViewToolBar();
            frmPrint* view = nullptr;
            try {
                view = new frmPrint(nullptr, this);
            } catch (...) {
                EnableMenuTreeViewToolBar();
                throw;
            }
            EnableMenuTreeViewToolBar();
            view->setWindowFlag(Qt::Window);
            app::AppShowForm(view, 0, nullptr);
        },
        noPrinterMessage, printFailed);
}

void frmMDI::mnuPrinterSettings_Click()
{
    // The open page is committed before the printer is looked at.
    app::TrappedRun(
        false,
        [this] {
            ValidateCurrentForm();
            if (g_FormValid)
                app::ShowPrinterSettings(dlgCommonDialog, this, noPrinterMessage, printFailed);
        },
        printFailed);
}

void frmMDI::mnuExit_Click() { close(); }

// --- Edit commands and toolbars ------------------------------------------------

void frmMDI::mnuValidateForm_Click() { ValidateCurrentForm(); }

void frmMDI::mnuRevertForm_Click() { RevertCurrentForm(); }

void frmMDI::tbrStandard_ButtonClick(const QString& key)
{
    app::RunKeyCommand(key, {{"Open", [this] { mnuOpenWithComments_Click(); }},
                             {"Save", [this] { mnuSaveWithComments_Click(); }},
                             {"Print", [this] { mnuPrint_Click(); }},
                             {"Revert", [this] { mnuRevertForm_Click(); }},
                             {"Validate", [this] { mnuValidateForm_Click(); }}});
}

void frmMDI::tbrRadio_ButtonClick(const QString& key)
{
    app::RunKeyCommand(key, {{"Read", [this] { mnuReadRadio_Click(); }},
                             {"Program", [this] { mnuProgramRadio_Click(); }},
                             {"CalibrateAll", [this] { CalibrateAll(); }}});
}

// --- Help, web pages and About -------------------------------------------------

void frmMDI::mnuContents_Click() { ShowContextHelp(this, 0, app::kHelpContents); }

void frmMDI::mnuSearch_Click() { ShowContextHelp(this, 0, app::kHelpSearch); }

void frmMDI::mnuDolvWorld_Click()
{
    trapped("mnuDolvWorld", [] { app::OpenAddress(app::WebPageAddress(0)); });
}

void frmMDI::mnuDolvSupport_Click()
{
    trapped("mnuDolvSupport", [] { app::OpenAddress(app::WebPageAddress(1)); });
}

void frmMDI::mnuDolvUpdate_Click()
{
    trapped("mnuDolvUpdate", [] { app::OpenAddress(app::WebPageAddress(2)); });
}

void frmMDI::mnuAbout_Click()
{
    ShowAboutBox([] { return g_StatusTexts[g_FactoryMode ? Status::FactoryMode : Status::CustomerMode]; },
                 [](QWidget* caller, int context) { ShowContextHelp(caller, context, app::kHelpTopic); },
                 kAboutHelpContext);
}

// --- Options and launching -------------------------------------------------------

void frmMDI::mnuPreferences_Click()
{
    CloseCurrentForm();
    if (!g_FormValid)
        return;
    PreferencesHooks hooks;
    hooks.setFrameCaption = [this](const QString& caption) { setWindowTitle(caption); };
    hooks.updateTreeView = [] {
        if (frmMain* tree = LoadedMainForm())
            tree->UpdateTreeView();
    };
    hooks.reloadDefaultData = [this] { mnuNew_Click(); };
    ShowOptions(this, hooks);
    reopenDefaultPage(false);
}

void frmMDI::LaunchApplication(int appType)
{
    Extensions::cCommonDialog dialog;
    vesko::LaunchApplication(appType, dialog, this);
}

void frmMDI::mnuLaunchTrunked_Click() { LaunchApplication(3); }

void frmMDI::mnuLaunchConventional_Click() { LaunchApplication(2); }

void frmMDI::mnuLaunchDownload_Click() { vesko::mnuLaunchDownload_Click(DownloadComponent()); }

// --- Exit -----------------------------------------------------------------------

bool frmMDI::QueryUnload()
{
    return Trapped(QStringLiteral("MDI Form - QueryUnload"), false, [&] {
        if (!ConfirmExit(kOkCancelInformation))
            return false;
        // A radio run is in progress: the close is refused without a word,
        // before any window has gone.
        if (WindowOpen("frmReadWriteRadio"))
            return false;
        unloadWindows();
        return true;
    });
}

void frmMDI::EndAsAsked()
{
    if (m_unloaded)
        return;
    Trapped(QStringLiteral("MDI Form - QueryUnload"), [&] { unloadWindows(); });
}

void frmMDI::unloadWindows()
{
    // The other windows go, the open page among them.
    std::vector<QWidget*> others;
    for (QMdiSubWindow* sub : ClientArea()->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget() && !qobject_cast<frmMain*>(sub->widget()))
            others.push_back(sub->widget());
    for (QWidget* w : others) {
        g_ShuttingDown = true;
        if (auto* page = qobject_cast<PageForm*>(w))
            page->Unload();
        else
            w->close();
    }
    plat::WaitUntil([] { return g_CurrentPage <= Page::None || !ExistingPageWindow(g_CurrentPage); }, -1);
    if (frmMain* tree = LoadedMainForm())
        tree->Unload();
    Unload();
}

void frmMDI::CloseDB() { vesko::CloseDB(); }

void frmMDI::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    Trapped(QStringLiteral("MDIForm_Unload"), [&] {
        CloseDB();
        // The database layer writes the compacted copy beside the file with
        // the same password, checks that it opens and holds the same tables
        // and rows, and only then puts it in its place: a compaction that
        // fails leaves the working database as it was.
        QString error;
        plat::dao::Database::CompactDatabase(app::AppGetSchema(), app::DatabasePassword(), &error);
        // Only the frame stores the window geometry.
        if (!isMinimized())
            app::SaveFrameGeometry(this);
    });
    g_ShuttingDown = true;
    app::EndProgram();
}

} // namespace vesko

#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/About.h"
#include "common/Application.h"
#include "common/FrameGeometry.h"
#include "common/HTMLHelp.h"
#include "common/Printer.h"
#include "common/ProgramRun.h"
#include "common/ShellParts.h"
#include "common/StaticData.h"
#include "common/clsMRU.h"
#include "data/DataFunc.h"
#include "data/FileMapping.h"
#include "func/CommonFunc.h"
#include "pages/BandUpdate.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "shell/BusyState.h"
#include "shell/NLS.h"
#include "shell/PageDispatch.h"
#include "shell/PageTreeWindow.h"
#include "shell/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

namespace vesko {

namespace {

frmMDI* g_frameInstance = nullptr;

constexpr int kInformation = 64;
constexpr int kOkCancelInformation = 65;
// Smallest height kept from the settings, in twips.
constexpr int kMinimumHeightTwips = 5000;
// The page tree window's width in the client area, in twips.
constexpr int kTreeWindowTwips = 2400;
// The printer dialog: no selection, no print-to-file box.
constexpr long kPrinterFlags =
    app::CommonDialogControl::cdlPDHidePrintToFile | app::CommonDialogControl::cdlPDNoSelection;
// The help topic of the About box's help button.
constexpr int kAboutHelpContext = 300001;

QMenu* addMenu(QMenuBar* bar, QWidget* parent, const char* name, const char* caption)
{
    auto* menu = new QMenu(QString::fromLatin1(caption), parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    if (bar)
        bar->addMenu(menu);
    return menu;
}

QAction* addItem(QMenu* menu, const char* name, const char* caption)
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QAction* addSeparator(QMenu* menu, const char* name)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

struct ButtonRow {
    QStyle::StandardPixmap icon;
    const char* key;
    const char* tip;
};

QToolBar* addToolbar(QToolBar* band, QFrame*& frame, const char* frameName, const char* barName,
                     std::initializer_list<ButtonRow> buttons)
{
    frame = new QFrame(band);
    frame->setObjectName(QString::fromLatin1(frameName));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(2, 0, 2, 0);
    auto* bar = new QToolBar(frame);
    bar->setObjectName(QString::fromLatin1(barName));
    for (const ButtonRow& b : buttons) {
        QAction* a = bar->addAction(bar->style()->standardIcon(b.icon), QString());
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromLatin1(b.tip));
    }
    layout->addWidget(bar);
    band->addWidget(frame);
    return bar;
}

// Runs a handler that has a failure trap of its own.
template <class F>
void trapped(const char* location, F&& body)
{
    try {
        body();
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QString::fromLatin1(location));
    }
}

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
    timLoadfrmMain.setObjectName(QStringLiteral("timLoadfrmMain"));
    timLoadfrmMain.setSingleShot(true);
    connectCommands();
    g_frameInstance = this;
}

frmMDI::~frmMDI()
{
    if (g_frameInstance == this)
        g_frameInstance = nullptr;
    if (m_dictionary && g_Translator == m_dictionary.get())
        g_Translator = nullptr;
}

// --- Design ---------------------------------------------------------------------

void frmMDI::buildMenus()
{
    QMenuBar* bar = menuBar();
    mnuFile = addMenu(bar, this, "mnuFile", "&File");
    mnuNew = addItem(mnuFile, "mnuNew", "&New");
    mnuOpenWithComments = addItem(mnuFile, "mnuOpenWithComments", "&Open");
    mnuSaveWithComments = addItem(mnuFile, "mnuSaveWithComments", "&Save");
    addSeparator(mnuFile, "mnuFileBar1");
    mnuPrinterSettings = addItem(mnuFile, "mnuPrinterSettings", "Printer Settings");
    mnuPrint = addItem(mnuFile, "mnuPrint", "&Print");
    addSeparator(mnuFile, "mnuFileBar2");
    mnuRecentFiles = addMenu(nullptr, this, "mnuRecentFiles", "Re&cent Files");
    mnuFile->addMenu(mnuRecentFiles);
    mnuItemsRecent.assign(2, nullptr);
    mnuItemsRecent[1] = addItem(mnuRecentFiles, "mnuItemsRecent", "Recent");
    addSeparator(mnuFile, "mnuFileBar3");
    mnuExit = addItem(mnuFile, "mnuExit", "E&xit");

    mnuEdit = addMenu(bar, this, "mnuEdit", "&Edit");
    mnuValidateForm = addItem(mnuEdit, "mnuValidateForm", "&Commit");
    mnuRevertForm = addItem(mnuEdit, "mnuRevertForm", "&Revert");

    mnuRadio = addMenu(bar, this, "mnuRadio", "&Radio");
    mnuReadRadio = addItem(mnuRadio, "mnuReadRadio", "&Read ");
    mnuProgramRadio = addItem(mnuRadio, "mnuProgramRadio", "&Program");

    mnuTools = addMenu(bar, this, "mnuTools", "&Tools");
    mnuLaunchTrunked = addItem(mnuTools, "mnuLaunchTrunked", "Launch &Trunked");
    mnuLaunchConventional = addItem(mnuTools, "mnuLaunchConventional", "Launch Con&ventional");
    mnuLaunchDownload = addItem(mnuTools, "mnuLaunchDownload", "Launch &Download");
    addSeparator(mnuTools, "mnuToolsSep1");
    mnuMode = addItem(mnuTools, "mnuMode", "Change to Customer Mode");
    addSeparator(mnuTools, "mnuToolsSep2");
    mnuUpdateBand = addItem(mnuTools, "mnuUpdateBand", "&Update Band");
    addSeparator(mnuTools, "mnuToolsSep3");
    mnuPreferences = addItem(mnuTools, "mnuPreferences", "&Options...");
    mnuToolsSep4 = addSeparator(mnuTools, "mnuToolsSep4");
    mnuTxTestSwitch = addItem(mnuTools, "mnuTxTestSwitch", "Switch Tx Timer Disabled");

    mnuHelp = addMenu(bar, this, "mnuHelp", "&Help");
    mnuContents = addItem(mnuHelp, "mnuContents", "&Contents");
    mnuSearch = addItem(mnuHelp, "mnuSearch", "&Search For Help On...");
    addSeparator(mnuHelp, "mnuHelpBar1");
    mnuInternet = addMenu(nullptr, this, "mnuInternet", "&Internet");
    mnuHelp->addMenu(mnuInternet);
    mnuDolvWorld = addItem(mnuInternet, "mnuDolvWorld", "Dolv &World");
    mnuDolvSupport = addItem(mnuInternet, "mnuDolvSupport", "Dolv &Support");
    mnuDolvUpdate = addItem(mnuInternet, "mnuDolvUpdate", "Dolv &Update");
    addSeparator(mnuHelp, "mnuHelpBar2");
    mnuAbout = addItem(mnuHelp, "mnuAbout", "&About");
}

void frmMDI::buildToolbars()
{
    tbrMain = addToolBar(QStringLiteral("tbrMain"));
    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    tbrRadio = addToolbar(tbrMain, fraToolbarRadio, "fraToolbarRadio", "tbrRadio",
                          {{QStyle::SP_ArrowDown, "Read", "Read the radio"},
                           {QStyle::SP_ArrowUp, "Program", "Program the radio"},
                           {QStyle::SP_MediaPlay, "CalibrateAll", "Perform All Calibration Tests"}});
    lblToolbarRadio = new QLabel(QStringLiteral("Radio"), fraToolbarRadio);
    lblToolbarRadio->setObjectName(QStringLiteral("lblToolbarRadio"));
    static_cast<QHBoxLayout*>(fraToolbarRadio->layout())->insertWidget(0, lblToolbarRadio);
    tbrStandard = addToolbar(tbrMain, fraToolbarStandard, "fraToolbarStandard", "tbrStandard",
                             {{QStyle::SP_DialogOpenButton, "Open", "Open a data file"},
                              {QStyle::SP_DialogSaveButton, "Save", "Save data to a file"},
                              {QStyle::SP_FileDialogDetailedView, "Print", "Print form(s)"},
                              {QStyle::SP_BrowserReload, "Revert", "Undo current changes"},
                              {QStyle::SP_DialogApplyButton, "Validate", "Commit current changes"}});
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
        m_panels[static_cast<size_t>(i)] = panel;
    }
    m_panels[6]->setText(QStringLiteral("Step Value"));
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
    for (QAction* a : tbrStandard->actions())
        on(a, [this, a] { tbrStandard_ButtonClick(a->objectName()); });
    for (QAction* a : tbrRadio->actions())
        on(a, [this, a] { tbrRadio_ButtonClick(a->objectName()); });
    connect(&timLoadfrmMain, &QTimer::timeout, this, [this] { timLoadfrmMain_Timer(); });
    // Commands that come with the file, radio, band, options and launch
    // windows; until then they are not offered.
    for (QAction* a : {mnuOpenWithComments, mnuSaveWithComments, mnuPrint, mnuReadRadio, mnuProgramRadio,
                       mnuLaunchTrunked, mnuLaunchConventional, mnuLaunchDownload, mnuMode,
                       mnuPreferences, mnuTxTestSwitch, ToolbarButton(QStringLiteral("Open")),
                       ToolbarButton(QStringLiteral("Save")), ToolbarButton(QStringLiteral("Print")),
                       ToolbarButton(QStringLiteral("Read")), ToolbarButton(QStringLiteral("Program")),
                       ToolbarButton(QStringLiteral("CalibrateAll"))})
        a->setEnabled(false);
}

QLabel* frmMDI::StatusPanel(int index) const
{
    if (index < 1 || index > 7)
        return nullptr;
    return m_panels[static_cast<size_t>(index)];
}

QAction* frmMDI::ToolbarButton(const QString& key) const
{
    for (QToolBar* bar : {tbrStandard, tbrRadio})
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
    const QString path = app::AppMakePath({plat::ProgramFolder(), app::AppGetString(600)});
    auto dictionary = std::make_unique<plat::Dictionary>();
    if (!QFileInfo::exists(path) || !dictionary->Load(path))
        return;
    m_dictionary = std::move(dictionary);
    g_Translator = m_dictionary.get();
    if (g_UILanguage < 1 || g_UILanguage > g_Translator->LanguageCount() - 1)
        g_UILanguage = 1;
    g_Translator->SetLanguage(g_UILanguage);
    g_Translator->TranslateWindow(this);
}

void frmMDI::timLoadfrmMain_Timer()
{
    trapped("timLoadfrmMain_Timer", [this] {
        frmMain* tree = findChild<frmMain*>();
        if (!tree) {
            tree = new frmMain();
            QMdiSubWindow* sub = AddChildWindow(tree, Qt::FramelessWindowHint);
            sub->setGeometry(0, 0, plat::TwipsToPixels(kTreeWindowTwips, plat::ScreenLogicalDpi()),
                             m_client->viewport()->height());
        }
        app::AppShowForm(tree, 0, nullptr);
    });
}

bool frmMDI::event(QEvent* e)
{
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::Resize)
        if (frmMain* tree = findChild<frmMain*>())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(tree->parentWidget()))
                sub->resize(sub->width(), m_client->viewport()->height());
    return handled;
}

// --- Recent files and captions -----------------------------------------------------

void frmMDI::InitialiseMRU()
{
    trapped("InitialiseMRU", [this] {
        for (int n = 2; n <= RecentFiles().Maximum; ++n) {
            QAction* item = addItem(mnuRecentFiles, "mnuItemsRecent", "Recent");
            item->setVisible(false);
            mnuItemsRecent.push_back(item);
        }
        // Opening a recent file comes with the data-file commands.
        for (size_t n = 1; n < mnuItemsRecent.size(); ++n)
            mnuItemsRecent[n]->setEnabled(false);
        ShowMRUItems();
    });
}

void frmMDI::ShowMRUItems()
{
    trapped("ShowMRUItems", [this] { app::ShowRecentFileEntries(RecentFiles(), mnuRecentFiles, mnuItemsRecent); });
}

void frmMDI::SetLaunchMenuCaptions()
{
    const std::pair<QAction*, int> captions[] = {
        {mnuLaunchTrunked, 703}, {mnuLaunchConventional, 704}, {mnuLaunchDownload, 705},
        {mnuDolvWorld, 700},     {mnuDolvSupport, 701},        {mnuDolvUpdate, 702},
    };
    for (const auto& [entry, id] : captions)
        entry->setText(NLSFmt(AppGetResString(id)));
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

void frmMDI::mnuPrinterSettings_Click()
{
    try {
        ValidateCurrentForm();
        if (!g_FormValid)
            return;
        (void)app::Printer().DeviceName();
        dlgCommonDialog.Flags = kPrinterFlags;
        dlgCommonDialog.CancelError = false;
        dlgCommonDialog.ShowPrinter(this);
    } catch (...) {
        plat::Err().Capture();
        const long number = plat::Err().Number;
        if (number == app::PrinterObject::kNoPrinter || number == app::PrinterObject::kPrinterSetUp) {
            plat::Err().Clear();
            NLSMsgBox(NLSFmt(QStringLiteral("There is no printer installed, or it is configured incorrectly")),
                      kInformation);
            return;
        }
        DisplayError(QStringLiteral("MDI Form mnuPrint_Click"));
    }
}

void frmMDI::mnuExit_Click() { close(); }

// --- Edit commands and toolbars ------------------------------------------------

void frmMDI::mnuValidateForm_Click() { ValidateCurrentForm(); }

void frmMDI::mnuRevertForm_Click() { RevertCurrentForm(); }

void frmMDI::tbrStandard_ButtonClick(const QString& key)
{
    if (key == QLatin1String("Revert"))
        mnuRevertForm_Click();
    else if (key == QLatin1String("Validate"))
        mnuValidateForm_Click();
}

void frmMDI::tbrRadio_ButtonClick(const QString& key)
{
    // Read, Program and CalibrateAll come with the radio commands.
    (void)key;
}

// --- Help, web pages and About -------------------------------------------------

void frmMDI::mnuContents_Click() { ShowContextHelp(this, 0, app::kHelpContents); }

void frmMDI::mnuSearch_Click() { ShowContextHelp(this, 0, app::kHelpSearch); }

void frmMDI::openWebPage(const char* setting, int defaultId)
{
    const QString address =
        app::SettingText(app::AppGetSharedUserSetting(QString::fromLatin1(setting), AppGetResString(defaultId)));
    QDesktopServices::openUrl(QUrl(address));
}

void frmMDI::mnuDolvWorld_Click()
{
    trapped("mnuDolvWorld", [this] { openWebPage("WWWHomePage", 300); });
}

void frmMDI::mnuDolvSupport_Click()
{
    trapped("mnuDolvSupport", [this] { openWebPage("WWWSupport", 301); });
}

void frmMDI::mnuDolvUpdate_Click()
{
    trapped("mnuDolvUpdate", [this] { openWebPage("WWWApplicationUpgrade", 302); });
}

void frmMDI::mnuAbout_Click()
{
    app::AboutBoxParts parts;
    parts.translateCaptions = [](QWidget* w) {
        if (g_Translator)
            g_Translator->TranslateWindow(w);
    };
    parts.translate = [](const QString& text) { return NLSFmt(text); };
    parts.modeText = [] { return g_StatusTexts[g_FactoryMode ? Status::FactoryMode : Status::CustomerMode]; };
    parts.showHelp = [](QWidget* caller, int context) { ShowContextHelp(caller, context, app::kHelpTopic); };
    parts.helpContextId = kAboutHelpContext;
    app::frmAbout box(std::move(parts));
    box.setWindowIcon(windowIcon());
    app::AppShowForm(&box, 1, nullptr);
}

// --- Exit -----------------------------------------------------------------------

void frmMDI::closeEvent(QCloseEvent* event)
{
    if (m_unloaded || g_ShuttingDown) {
        event->accept();
        return;
    }
    if (QueryUnload())
        event->accept();
    else
        event->ignore();
}

bool frmMDI::QueryUnload()
{
    try {
        const int answer = NLSMsgBox(
            NLSFmt(QStringLiteral(
                "This will close the application. Any unsaved changes will be lost. Are you sure you wish to exit?")),
            kOkCancelInformation, NLSFmt(QStringLiteral("Exit Application")));
        if (answer != plat::Answer::OK)
            return false;
        // A radio run is in progress: the close is refused without a word,
        // before any window has gone.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("frmReadWriteRadio"))
                return false;
        // The other windows go, the open page among them.
        std::vector<QWidget*> others;
        for (QMdiSubWindow* sub : m_client->subWindowList(QMdiArea::CreationOrder))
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
        return true;
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("MDI Form - QueryUnload"));
        return false;
    }
}

void frmMDI::CloseDB() { vesko::CloseDB(); }

void frmMDI::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    try {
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
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("MDIForm_Unload"));
    }
    g_ShuttingDown = true;
    app::EndProgram();
}

} // namespace vesko

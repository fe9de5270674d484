// The File menu of the frame window: New, Open, the recent files, Save,
// Printer Settings and Exit. The file work is the data-file class's; the
// commands prepare the page, the busy state and the shared flags.
#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/clsMRU.h"
#include "data/DataFunc.h"
#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "data/DefaultData.h"
#include "pagefunc/PageDispatch.h"
#include "func/SelcallTones.h"
#include "data/UserMenu.h"
#include "platform/Error.h"
#include "report/PrintDialog.h"
#include "shell/ErrorView.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"
#include "common/FieldChecks.h"
#include "common/Printer.h"
#include "common/ShellParts.h"
#include "common/Trap.h"
#include "validation/Dependencies.h"

#include <QAction>
#include <QScopeGuard>

namespace mavek {

namespace {

constexpr int32_t kSpecificationPage = 2;

// Does nothing while the page tree is not loaded. Otherwise the tree's timer opens the page once
// control is back in the event loop.
void openDefaultFormLater()
{
    if (frmMain* tree = LoadedMainForm())
        tree->timOpenDefaultForm.start();
}

// After an open: the read-correction log when it holds entries, else the
// specification page again.
void afterRead()
{
    // The viewer replaces the timer here because unloading it starts the same timer, so the
    // default page still follows once the log is closed.
    if (g_ErrorLogged) {
        frmErrorView& viewer = ErrorView();
        app::AppShowForm(&viewer, 0, nullptr);
        if (frmMDI* frame = MDIForm())
            frame->unsetCursor();
        if (frmMain* tree = LoadedMainForm())
            tree->unsetCursor();
    } else {
        openDefaultFormLater();
    }
    DelayWithEvents(1);
}

// Must run before the read: it marks the operation as 1, where saving uses 2, and starts the log
// that afterRead looks at.
void startReadLog()
{
    g_Operation = 1;
    app::StartReadLog(NLSFmt(QStringLiteral("Validation Errors on Reading File")));
}

// A failed open or recent-file command reports and ends the busy state, so
// the program stays usable.
void noPrinterMessage()
{
    NLSMsgBox(NLSFmt(QStringLiteral("There is no printer installed, or it is configured incorrectly")), 64);
}

// Called from catch blocks, so the exception is still being handled when TrapCaught runs. The
// message comes first, then the menus, tree and toolbar are enabled again.
void readFailed(const QString& location)
{
    app::TrapCaught(app::kTrapAlways, [&location] {
        DisplayError(location);
        EnableMenuTreeViewToolBar();
    });
}

} // namespace

void frmMDI::ConnectFileCommands()
{
    // mnuNew_Click has no handling of its own, so the boundary is supplied here; mnuOpen_Click and
    // mnuSave_Click deal with failures inside.
    connect(mnuNew, &QAction::triggered, this, [this] { AtBoundary(QStringLiteral("mnuNew_Click"), [this] { mnuNew_Click(); }); });
    connect(mnuOpen, &QAction::triggered, this, [this] { mnuOpen_Click(); });
    connect(mnuSave, &QAction::triggered, this, [this] { mnuSave_Click(); });
    connect(mnuPrint, &QAction::triggered, this, [this] { mnuPrint_Click(); });
    connect(mnuPrintSettings, &QAction::triggered, this, [this] { mnuPrintSettings_Click(); });
    connect(mnuImportBexaFile, &QAction::triggered, this, [this] { mnuImportBexaFile_Click(); });
    connect(mnuExportBexaFile, &QAction::triggered, this, [this] { mnuExportBexaFile_Click(); });
}

// Replaces the working data with the defaults. The open page is reverted and closed before the
// tables beneath it are emptied, and the tree is refreshed only when all the data is in place.
void frmMDI::mnuNew_Click()
{
    RevertAndCloseCurrentForm();
    DisableMenuTreeViewToolBar();
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Loading default data...")));
    // The flag spans the whole sequence from emptying the tables to setting the menu items, so
    // code called in between can tell a default load from an edit.
    g_LoadingDefaultData = true;
    DeleteTempTables();
    LoadDefaultData();
    LoadDefaultUserDefinedMenu();
    SetDefaultUserToneSet();
    MapFileToData(g_DefaultFilePath);
    InitAllIdentArrays();
    CheckKeypadLock();
    // Reads the language from the static data, so it has to follow the steps that load the
    // defaults.
    SetLanguageDependentUserMenuItems(GetStaticData(QStringLiteral("cboRadioMessageLanguage")));
    g_LoadingDefaultData = false;
    g_LastAction = NLSFmt(QStringLiteral("Last Action: Reset to Defaults"));
    // Without a current name, the next save passes an empty name to RequestSaveFile.
    g_CurrentFileName.clear();
    UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Default data loaded.")));
    if (frmMain* tree = LoadedMainForm()) {
        tree->UpdateTreeview();
        tree->RemoveTreeViewTicks();
    }
    openDefaultFormLater();
    DelayWithEvents(1);
    EnableMenuTreeViewToolBar();
}

void frmMDI::mnuOpen_Click()
{
    auto body = [this] {
        RevertAndCloseCurrentForm();
        startReadLog();
        DisableMenuTreeViewToolBar();
        app::FileRequest<clsFileIO>(this)->RequestReadFile(this, QString());
        // An import leaves the recent files list alone. mnuImportBexaFile_Click sets the flag
        // before it calls this command.
        if (!g_QELImport)
            SaveMRUItem();
        afterRead();
    };
    // In debug mode the body runs outside the try block, so an exception leaves this function
    // instead of being reported.
    if (g_DebugMode) {
        body();
        return;
    }
    try {
        body();
    } catch (...) {
        readFailed(QStringLiteral("mnuOpenWithComments"));
    }
}

void frmMDI::mnuItemsRecent_Click(int16_t index)
{
    try {
        RevertAndCloseCurrentForm();
        startReadLog();
        // The index is the position in the recent files list that was bound to the menu entry when
        // InitialiseMRU connected it.
        const QString path = RecentFiles().GetFileName(index);
        DisableMenuTreeViewToolBar();
        // An entry without a path requests no read, but afterRead still runs.
        if (!path.isEmpty())
            app::FileRequest<clsFileIO>(this)->RequestReadFile(this, path);
        afterRead();
    } catch (...) {
        readFailed(QStringLiteral("mnuItemsRecent_Click"));
    }
}

// Saving passes two gates: the open page must close as valid, and the data must pass the checks
// across pages. Either one ends the command before any file is requested.
void frmMDI::mnuSave_Click()
{
    auto body = [this] {
        CloseCurrentForm();
        if (!g_FormValid)
            return;
        UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Validating Data")));
        // The status text is cleared on refusal, because it would otherwise go on saying that
        // validation is running.
        if (!ValidateDependencies()) {
            UpdateStatusBar({}, {}, {}, QString());
            return;
        }
        g_Operation = 2;
        // The current name is reused only when its extension matches, whatever its case, and no
        // export is running. A file of another kind or an export passes an empty name instead.
        const bool sameKind = GetFileExtension(g_CurrentFileName).compare(app::AppGetString(514), Qt::CaseInsensitive) == 0;
        const QString name = sameKind && !g_QELExport ? g_CurrentFileName : QString();
        // Only a save that succeeded enters the recent files list, but the default page is
        // reopened either way.
        if (app::FileRequest<clsFileIO>(this)->RequestSaveFile(this, name))
            SaveMRUItem();
        openDefaultFormLater();
    };
    app::TrappedRun(g_DebugMode, body, [] {
        UpdateStatusBar({}, {}, {}, QString());
        DisplayError(QStringLiteral("mnuSaveWithComments"));
    });
}

void frmMDI::mnuPrint_Click()
{
    app::WithPrintDestination(
        [] {
            {
                // A page refused for an item its data file lacks says why.
                const app::MissingItemsSayWhy sayWhy;
                ValidateCurrentForm();
            }
            // The page on screen must be valid before the print dialog opens. The scope above has
            // ended by then, so its explanation of missing items covers the validation alone.
            if (!g_FormValid)
                return;
            ShowPrintDialog();
        },
        noPrinterMessage, [] { DisplayError(QStringLiteral("MDI Form mnuPrint_Click")); });
}

void frmMDI::mnuImportBexaFile_Click()
{
    RevertAndCloseCurrentForm();
    if (!g_FormValid)
        return;
    DisableMenuTreeViewToolBar();
    // Set before mnuOpen_Click, which reads the flag. The guard clears it only when this function
    // ends, so it still holds during the validation of the specification page.
    g_QELImport = true;
    g_QELVersion = QStringLiteral("0307");
    // The flag goes however the import ends.
    const auto clear = qScopeGuard([] { g_QELImport = false; });
    mnuOpen_Click();
    // When the read did log entries, the viewer is on screen and its close validates the page
    // instead.
    if (!g_ErrorLogged) {
        // The imported specification is checked and stored by its page.
        if (app::PageForm* specification = PageWindow(kSpecificationPage))
            specification->ValidateForm();
    }
}

void frmMDI::mnuExportBexaFile_Click()
{
    auto body = [this] {
        // The flag goes however the export ends.
        const auto clear = qScopeGuard([] { g_QELExport = false; });
        // mnuSave_Click sees this flag and passes on no file name, so the name of the open data
        // file is not reused for the export. The guard already exists, so an exception clears the
        // flag too.
        g_QELExport = true;
        g_QELVersion = QStringLiteral("0307");
        mnuSave_Click();
    };
    app::TrappedRun(g_DebugMode, body, [] { DisplayError(QStringLiteral("mnuExportBexaFile_Click MDI")); });
}

void frmMDI::mnuPrintSettings_Click()
{
    // Uses the dialog control of the page tree, and PageTreeWindow creates and loads that window
    // first if there is none.
    app::ShowPrinterSettings(PageTreeWindow().dlgCommonDialog, this, noPrinterMessage,
                             [] { DisplayError(QStringLiteral("MDI Form mnuPrint_Click")); });
}

} // namespace mavek

// The File menu of the frame window and the QEL entries of the Tools menu:
// New, Open, Open (Append), the recent files, the two saves, Printer
// Settings, Print, Exit, and the import and export of QEL data files. The file
// work is the data-file class's; the commands prepare the page, the busy
// state and the shared flags, and every way out of a command ends its busy
// state.
#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/PageDispatch.h"
#include "common/FieldChecks.h"
#include "common/Printer.h"
#include "common/ShellParts.h"
#include "common/clsMRU.h"
#include "func/CommonFunc.h"
#include "file/FileIO.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "report/PrintDialog.h"
#include "shell/Commands.h"
#include "shell/DefaultPage.h"
#include "nls/NLS.h"

#include <QAction>

#include <functional>

namespace ralun {

namespace {

constexpr int kInformation = 64;
constexpr int kSpecificationPage = 2;

// The heading of the read-correction log of a file read.
void startFileLog() { app::StartReadLog(NLSFmt(QStringLiteral("Validation Errors on Reading File"))); }

void noteNetworks() { g_MultiNetwork = g_NetworkCount >= 2 ? 1 : 0; }

// Open, Open (Append) and a recent file: the default page's timer stopped,
// the open page reverted and closed (nothing more unless it may be left),
// then the read as the operation with its log, and the end of the read.
// False when the page stayed.
bool readDataFile(int operation, const std::function<void()>& read)
{
    StopDefaultPageTimer();
    app::RevertAndCloseCurrentForm();
    if (!g_FormValid)
        return false;
    g_Operation = operation;
    g_DataSource = 2;
    startFileLog();
    DisableMenuTreeViewToolBar();
    read();
    EndFileRead();
    return true;
}

void noPrinterMessage()
{
    NLSMsgBox(NLSFmt(QStringLiteral("There is no printer installed, or it is configured incorrectly")), kInformation);
}

} // namespace

void frmMDI::ConnectFileCommands()
{
    ConnectCommand(mnuNew, this, QStringLiteral("mnuNew_Click"), [this] { mnuNew_Click(); });
    ConnectCommand(mnuOpen, this, QStringLiteral("mnuOpen_Click"), [this] { mnuOpen_Click(); });
    ConnectCommand(mnuAppend, this, QStringLiteral("mnuAppend_Click"), [this] { mnuAppend_Click(); });
    ConnectCommand(mnuSave, this, QStringLiteral("mnuSave_Click"), [this] { mnuSave_Click(); });
    ConnectCommand(mnuSaveAll, this, QStringLiteral("mnuSaveAll_Click"), [this] { mnuSaveAll_Click(); });
    ConnectCommand(mnuImportBexaFile, this, QStringLiteral("mnuImportBexaFile_Click"),
                   [this] { mnuImportBexaFile_Click(); });
    ConnectCommand(mnuExportBexaFile, this, QStringLiteral("mnuExportBexaFile_Click"),
                   [this] { mnuExportBexaFile_Click(); });
    ConnectCommand(mnuPrintSettings, this, QStringLiteral("mnuPrintSettings_Click"), [this] { mnuPrintSettings_Click(); });
    ConnectCommand(mnuExit, this, QStringLiteral("mnuExit_Click"), [this] { close(); });
    ConnectCommand(mnuPrint, this, QStringLiteral("mnuPrint_Click"), [this] { mnuPrint_Click(); });
}

void frmMDI::mnuNew_Click()
{
    NewSystem(false);
    g_LastAction = NLSFmt(QStringLiteral("Last Action: Reset to Defaults"));
    g_CurrentFileName.clear();
    UpdateStatusBar({}, {}, {}, QString());
}

void frmMDI::mnuOpen_Click()
{
    TrappedCommand(QStringLiteral("mnuOpenWithComments"), [this] {
        const bool read = readDataFile(1, [this] {
            app::FileRequest<clsFileIO>(this)->RequestReadFile(this, QString());
            if (!g_QELImport)
                SaveMRUItem();
        });
        if (!read)
            return;
        DelayWithEvents(1);
        noteNetworks();
    });
}

void frmMDI::mnuAppend_Click()
{
    TrappedCommand(QStringLiteral("mnuAppend_Click()"), [this] {
        StopDefaultPageTimer();
        if (g_NetworkCount >= CheckMaxNumberOfSystems()) {
            NLSMsgBox(NLSFmt(QStringLiteral("All the available networks are in use. Before appending another network "
                                            "you will need to remove one of the existing ones.")),
                      kInformation);
            return;
        }
        readDataFile(3, [this] { app::FileRequest<clsFileIO>(this)->RequestReadFile(this, QString()); });
    });
}

void frmMDI::mnuItemsRecent_Click(int index)
{
    // The recent-file command traps its failures in every run.
    TrappedCommand(QStringLiteral("mnuItemsRecent_Click"), [this, index] {
        const bool read = readDataFile(1, [this, index] {
            const QString path = RecentFiles().GetFileName(index);
            if (!path.isEmpty())
                app::FileRequest<clsFileIO>(this)->RequestReadFile(this, path);
        });
        if (!read)
            return;
        DelayWithEvents(1);
        noteNetworks();
    }, true);
}

void frmMDI::mnuSave_Click()
{
    TrappedCommand(QStringLiteral("mnuSave Click"), [this] {
        StopDefaultPageTimer();
        app::CloseCurrentForm();
        if (!g_FormValid)
            return;
        g_MultiNetwork = 0;
        g_DataSource = 2;
        SaveData();
        noteNetworks();
    });
}

void frmMDI::mnuSaveAll_Click()
{
    StopDefaultPageTimer();
    g_DataSource = 2;
    g_MultiNetwork = g_NetworkCount > 1 ? 1 : 0;
    SaveData();
}

void frmMDI::SaveData()
{
    TrappedCommand(QStringLiteral("mnuSaveClick2"), [this] {
        app::CloseCurrentForm();
        if (!g_FormValid)
            return;
        UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Validating Data")));
        if (!Services().finalProgramValidation()) {
            Ready();
            UpdateStatusBar({}, {}, {}, QString());
            return;
        }
        DisableMenuTreeViewToolBar();
        g_Operation = 2;
        const bool trunkedFile =
            app::GetFileExtension(g_CurrentFileName).toUpper() == app::AppGetString(516).toUpper() && !g_QELExport;
        if (app::FileRequest<clsFileIO>(this)->RequestSaveFile(this, trunkedFile ? g_CurrentFileName : QString()))
            SaveMRUItem();
        EnableMenuTreeViewToolBar();
        StartDefaultPageTimer();
    });
}

void frmMDI::SaveMRUItem()
{
    TrappedVoid(QStringLiteral("SaveMRUItem"), [this] {
        KeepRecentFile(g_DataFilePath);
    }, true);
}

void frmMDI::mnuImportBexaFile_Click()
{
    StopDefaultPageTimer();
    app::RevertAndCloseCurrentForm();
    g_QELImport = true;
    mnuOpen_Click();
    // The imported specification is checked and stored by its page, loaded
    // for it when the open request has left it closed.
    if (!g_ErrorLogged) {
        if (app::PageForm* specification = app::PageWindow(kSpecificationPage)) {
            if (!specification->IsLoaded())
                specification->Load();
            specification->ValidateForm();
        }
    }
    g_QELImport = false;
}

void frmMDI::mnuExportBexaFile_Click()
{
    TrappedCommand(QStringLiteral("mnuExportBexaFile_Click MDI"), [this] {
        g_QELExport = true;
        g_QELVersion = QStringLiteral("0211");
        mnuSaveAll_Click();
        g_QELExport = false;
    });
    g_QELExport = false;
}

void frmMDI::mnuPrint_Click()
{
    app::WithPrintDestination(
        [] {
            {
                // A page refused for an item its data file lacks says why.
                const app::MissingItemsSayWhy sayWhy;
                app::ValidateCurrentForm();
            }
            if (!g_FormValid)
                return;
            ShowPrintDialog();
        },
        noPrinterMessage, [] { DisplayError(QStringLiteral("MDI Form mnuPrint_Click")); });
}

void frmMDI::mnuPrintSettings_Click()
{
    app::ShowPrinterSettings(dlgCommonDialog, this, noPrinterMessage,
                             [] { DisplayError(QStringLiteral("MDI Form mnuPrint_Click")); });
}

} // namespace ralun

// The Radio and Edit menus of the frame window and its toolbars: Read,
// Program and Interrogate move a configuration between the program and a
// radio through the radio link windows; Commit and Revert act on the open
// page.
#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/FrameParts.h"
#include "common/PageDispatch.h"
#include "func/CommonFunc.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "link/frmRadioInterrogation.h"
#include "link/frmReadRadio.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "shell/Commands.h"
#include "shell/DialogServices.h"
#include "shell/DefaultPage.h"
#include "shell/ErrorView.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"

#include <QAction>
#include <QToolBar>

namespace ralun {

namespace {

constexpr int kYesNoQuestion = 4 + 32;

void clearStatus() { UpdateStatusBar({}, {}, {}, QString()); }
void status(const QString& text) { UpdateStatusBar({}, {}, {}, text); }

} // namespace

// Ends a read that succeeded, after the data are in place. Errors logged during the read open the
// viewer; otherwise the default page timer is started. The two ways exclude each other, so no page
// opens behind the viewer from here.
void EndFileRead()
{
    // A file or a radio of another model shows that model's pages.
    if (frmMain* tree = LoadedMainForm())
        tree->FollowRadioModel();
    // The viewer ends the busy state when it closes.
    if (g_ErrorLogged) {
        ShowErrorView();
        if (frmMDI* frame = MDIForm())
            frame->unsetCursor();
        Ready();
    } else {
        StartDefaultPageTimer();
    }
}

// Replaces the held configuration with a radio's. The result is true when the link run finished
// without a time-out. Asking the user, closing the open page and bringing back the menus are left
// to the callers, the menu command and the automation object.
bool ReadRadioIntoConfiguration(const QString& logHeading)
{
    // Must come before the tables are emptied: leaving the function early is what puts the old
    // configuration back.
    HeldConfiguration held;
    DeleteDatabaseTables(true, false, true, 0);
    g_NetworkCount = 0;
    g_CurrentNetwork = 0;
    g_RadioNetworks = 1;
    // The log starts afresh with its heading and the flag is cleared, so that EndFileRead shows
    // the viewer for errors of this read and not of an earlier one.
    g_ErrorLog = logHeading + QStringLiteral("\r\n");
    g_ErrorLogged = false;
    status(NLSFmt(QStringLiteral("Reading Data From Radio")));
    UpdateReadWriteStatusBar(NLSFmt(QStringLiteral("Reading database")));
    // Set before the link window runs. The commands here use 1 for reading, 2 for programming and
    // 4 for interrogating.
    g_Operation = 1;
    RunRadioLinkWindow();
    // Both flags count: a run that stopped early without a time-out has failed as well.
    if (g_CommTimeout || !g_CommsFinished)
        return false; // the held configuration is put back
    KeepReadConfiguration();
    // The data are the radio's now: no file is theirs (a save proposes a
    // name of its own), and the status says the read.
    g_CurrentFileName.clear();
    g_LastAction = NLSFmt(QStringLiteral("Last Action: Read Radio"));
    UpdateStatusBar({}, {}, {}, QString());
    return true;
}

// Undoes DisableMenuTreeViewToolBar and the busy state when a command broke off before its own
// ending could.
void EndBusyAfterFailure()
{
    EnableMenuTreeViewToolBar();
    Ready();
}

// Menu entries and toolbar buttons lead to the same handlers. The quoted name given with a menu
// command is that of its handler.
void frmMDI::ConnectRadioCommands()
{
    ConnectCommand(mnuReadRadio, this, QStringLiteral("mnuReadRadio_Click"), [this] { mnuReadRadio_Click(); });
    ConnectCommand(mnuProgramRadio, this, QStringLiteral("mnuProgramRadio_Click"), [this] { mnuProgramRadio_Click(); });
    ConnectCommand(mnuInterrogateRadio, this, QStringLiteral("mnuInterrogateRadio_Click"),
                   [this] { mnuInterrogateRadio_Click(); });
    ConnectCommand(mnuValidate, this, QStringLiteral("mnuValidate_Click"), [] { app::ValidateCurrentForm(); });
    ConnectCommand(mnuRevert, this, QStringLiteral("mnuRevert_Click"), [] { app::RevertCurrentForm(); });
    app::ConnectToolbar(tbrStandard, this, [this](const QString& key) { tbrStandard_ButtonClick(key); });
    app::ConnectToolbar(tbrRadio, this, [this](const QString& key) { tbrRadio_ButtonClick(key); });
    app::ConnectToolbar(tbrNetwork, this, [this](const QString& key) { tbrNetwork_ButtonClick(key); });
}

// The button's key picks the command; a key not listed does nothing.
void frmMDI::tbrStandard_ButtonClick(const QString& key)
{
    PassOver([&] {
        if (key == QLatin1String("Open")) {
            g_MultiNetwork = 0;
            mnuOpen_Click();
        } else if (key == QLatin1String("Save")) {
            // With one network the flag is 0, with two or more it is 1. It is set before SaveData
            // runs.
            g_MultiNetwork = g_NetworkCount >= 2 ? 1 : 0;
            g_DataSource = 2;
            SaveData();
        } else if (key == QLatin1String("Print")) {
            mnuPrint->trigger();
        } else if (key == QLatin1String("AccessLevel")) {
            mnuAccessLevel_Click();
        } else if (key == QLatin1String("Revert")) {
            app::RevertCurrentForm();
        } else if (key == QLatin1String("Validate")) {
            app::ValidateCurrentForm();
        }
    });
}

void frmMDI::tbrRadio_ButtonClick(const QString& key)
{
    PassOver([&] {
        app::RunKeyCommand(key, {{"Read", [this] { mnuReadRadio_Click(); }},
                                 {"Program", [this] { mnuProgramRadio_Click(); }},
                                 {"Interrogate", [this] { mnuInterrogateRadio_Click(); }}});
    });
}

void frmMDI::tbrNetwork_ButtonClick(const QString& key)
{
    PassOver([&] {
        app::RunKeyCommand(key, {{"Add", [this] { mnuAddNetwork_Click(); }},
                                 {"Delete", [this] { mnuDeleteNetwork_Click(); }},
                                 {"Previous", [this] { mnuPrevNetwork_Click(); }},
                                 {"Next", [this] { mnuNextNetwork_Click(); }}});
    });
}

void frmMDI::mnuReadRadio_Click()
{
    TrappedCommand(QStringLiteral("MDI Form mnuReadRadio_Click"), [] {
        // The page's edits are reverted, not stored, since the read replaces the data anyway. A
        // page that does not close leaves g_FormValid false and ends the command before anything
        // is disabled.
        app::RevertAndCloseCurrentForm();
        if (!g_FormValid)
            return;
        g_Operation = 1;
        DisableMenuTreeViewToolBar();
        // The question comes up only while g_PromptLoseData is set; an answer other than Yes
        // leaves the configuration untouched and goes back to the default page.
        if (g_PromptLoseData &&
            NLSMsgBox(NLSFmt(QStringLiteral("Reading a radio will erase existing data in this application. Continue?")),
                      kYesNoQuestion) != plat::Answer::Yes) {
            StartDefaultPageTimer();
            return;
        }
        const bool read = ReadRadioIntoConfiguration(NLSFmt(QStringLiteral("Validation Errors on Reading Radio")));
        clearStatus();
        if (!read) {
            // The configuration, its file and the last action stay as they
            // were; the failure has shown its message.
            StartDefaultPageTimer();
            // Counted again because the read had set the network count to 0 before the old
            // configuration came back.
            g_MultiNetwork = g_NetworkCount >= 2 ? 1 : 0;
            return;
        }
        // The old tree ticks go before EndFileRead lets the tree follow the model just read.
        RemovePageTreeTicks();
        EndFileRead();
        g_MultiNetwork = g_NetworkCount >= 2 ? 1 : 0;
    });
}

// Sends the configuration to the radio. Unlike the read, it closes the page without reverting it,
// so the page's values take part, and it runs the final validation before the link window opens.
void frmMDI::mnuProgramRadio_Click()
{
    TrappedCommand(QStringLiteral("mnuProgramRadio"), [] {
        app::CloseCurrentForm();
        if (!g_FormValid)
            return;
        g_Operation = 2;
        DisableMenuTreeViewToolBar();
        // Shared by the three exits that follow the disabling of the menus; an exit added later
        // has to call it too.
        auto finish = [] {
            EnableMenuTreeViewToolBar();
            clearStatus();
        };
        if (g_PromptLoseData &&
            NLSMsgBox(NLSFmt(QStringLiteral("Programing a radio will erase existing data in the radio. Continue?")),
                      kYesNoQuestion) != plat::Answer::Yes) {
            StartDefaultPageTimer();
            finish();
            return;
        }
        status(NLSFmt(QStringLiteral("Validating Data...")));
        // Data that fail the check never reach the radio. This exit ends the busy state with Ready
        // and does not start the default page timer, unlike the refusal above and the normal end.
        if (!Services().finalProgramValidation()) {
            Ready();
            finish();
            return;
        }
        status(NLSFmt(QStringLiteral("Programming Items...")));
        UpdateReadWriteStatusBar(NLSFmt(QStringLiteral("Writing database")));
        RunRadioLinkWindow();
        // The product code is taken from the records again after the run, whether or not it
        // succeeded.
        if (g_rsCommonData)
            g_ProductCode = g_rsCommonData->Field(QStringLiteral("ProductCode")).toString();
        // Only a run that went to its end without a time-out or an error
        // has programmed the radio.
        if (g_CommsFinished && !g_CommTimeout)
            g_LastAction = NLSFmt(QStringLiteral("Last Action: Programmed Radio"));
        clearStatus();
        StartDefaultPageTimer();
        finish();
    });
}

// Shows the interrogation window between disabling and enabling the menus. It neither asks about
// losing data nor touches the last-action text.
void frmMDI::mnuInterrogateRadio_Click()
{
    TrappedCommand(QStringLiteral("mnuInterrogateRadio_Click"), [this] {
        app::CloseCurrentForm();
        if (!g_FormValid)
            return;
        DisableMenuTreeViewToolBar();
        g_Operation = 4;
        setCursor(Qt::WaitCursor);
        ShowRadioInterrogation();
        unsetCursor();
        clearStatus();
        StartDefaultPageTimer();
        EnableMenuTreeViewToolBar();
    });
}

} // namespace ralun

// The Radio and Edit menus of the frame window, the toolbars and the mode
// switch: Read, Program and Interrogate move a configuration between the
// program and a radio through the radio link windows; Commit and Revert act
// on the open page.
#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/FrameParts.h"
#include "common/Trap.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "link/frmRadioInterrogation.h"
#include "link/frmReadRadio.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "pagefunc/ModeChange.h"
#include "data/DefaultData.h"
#include "pagefunc/PageDispatch.h"
#include "data/UserMenu.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "shell/ErrorView.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"
#include "validation/Dependencies.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>

namespace mavek {

namespace {

// Carries out the radio and edit commands of the frame window. A radio command first closes the
// open page and gives up if g_FormValid is false, then disables the menus, sets g_Operation and
// opens a link window. Reading and programming learn the outcome from globals such as
// g_CommTimeout once that window has returned. The default page is reopened through a timer of the
// tree window, and the guarded wrapper ends the busy state if a radio command fails on the way.
void status(const QString& text) { UpdateStatusBar({}, {}, {}, text); }

// Starting the timer lets the running command finish before the page opens from the event loop.
// Without a loaded tree window nothing is started.
void openDefaultFormLater()
{
    if (frmMain* tree = LoadedMainForm())
        tree->timOpenDefaultForm.start();
}

// The default data in place of a radio image that did not arrive or did not
// map.
void resetToDefaults()
{
    g_LoadingDefaultData = true;
    MapFileToData(g_DefaultFilePath);
    // The ident arrays are built after the mapping, in the same order as after a successful read,
    // so that they follow the data just loaded.
    InitAllIdentArrays();
    g_LastAction = NLSFmt(QStringLiteral("Last Action: Reset to Defaults"));
    status(NLSFmt(QStringLiteral("Default data loaded.")));
    g_LoadingDefaultData = false;
    if (frmMain* tree = LoadedMainForm()) {
        tree->UpdateTreeview();
        tree->RemoveTreeViewTicks();
    }
}

// Clears the working data back to the built-in defaults, as the base over which an image is then
// mapped. A read calls it before mapping, and again after a mapping that failed.
void emptyToDefaults()
{
    DeleteTempTables();
    LoadDefaultData();
    LoadDefaultUserDefinedMenu();
}

// Runs a command under the failure handler of its location (not in debug
// mode); a failure ends the busy state and is reported.
template <class Body>
void guarded(const QString& location, bool endBusy, Body&& body)
{
    app::TrappedRun(g_DebugMode, body, [&] {
        // An exception skips the body's own call that enables the menus, so it is made here,
        // before the error is shown. The toolbar handlers pass false because the radio commands
        // they start have a guard of their own.
        if (endBusy)
            EnableMenuTreeViewToolBar();
        DisplayError(location);
    });
}

} // namespace

void frmMDI::ConnectRadioCommands()
{
    connect(mnuReadRadio, &QAction::triggered, this, [this] { mnuReadRadio_Click(); });
    connect(mnuProgramRadio, &QAction::triggered, this, [this] { mnuProgramRadio_Click(); });
    connect(mnuInterrogateRadio, &QAction::triggered, this, [this] { mnuInterrogateRadio_Click(); });
    // Validate and Revert call free functions directly, so the boundary with its location is put
    // around them here; the other commands trap failures inside their own click methods.
    connect(mnuValidate, &QAction::triggered, this, [] { AtBoundary(QStringLiteral("mnuValidate_Click"), [] { ValidateCurrentForm(); }); });
    connect(mnuRevert, &QAction::triggered, this, [] { AtBoundary(QStringLiteral("mnuRevert_Click"), [] { RevertCurrentForm(); }); });
    connect(mnuFactory, &QAction::triggered, this, [this] { mnuFactory_Click(); });
    app::ConnectToolbar(tbrStandard, this, [this](const QString& key) { tbrStandard_ButtonClick(key); });
    app::ConnectToolbar(tbrRadio, this, [this](const QString& key) { tbrRadio_ButtonClick(key); });
}

// The button's key selects the command, so the keys here must equal those given to the toolbar
// buttons. Buttons and menu entries share the same methods.
void frmMDI::tbrStandard_ButtonClick(const QString& key)
{
    guarded(QStringLiteral("tbrStandard_ButtonClick"), false, [&] {
        app::RunKeyCommand(key, {{"Open", [this] { mnuOpen_Click(); }},
                                 {"Save", [this] { mnuSave_Click(); }},
                                 {"Revert", [] { RevertCurrentForm(); }},
                                 {"Validate", [] { ValidateCurrentForm(); }},
                                 {"Print", [this] { mnuPrint_Click(); }}});
    });
}

void frmMDI::tbrRadio_ButtonClick(const QString& key)
{
    guarded(QStringLiteral("tbrRadio_ButtonClick"), false, [&] {
        app::RunKeyCommand(key, {{"Read", [this] { mnuReadRadio_Click(); }},
                                 {"Program", [this] { mnuProgramRadio_Click(); }},
                                 {"Interrogate", [this] { mnuInterrogateRadio_Click(); }}});
    });
}

// Replaces the program's data by that of a radio. There are three ways to end: a timeout loads the
// default data, an image that maps becomes the current data, and an image that does not map is
// dropped for the default data.
void frmMDI::mnuReadRadio_Click()
{
    guarded(QStringLiteral("mnuReadRadio"), true, [this] {
        RevertAndCloseCurrentForm();
        if (!g_FormValid)
            return;
        g_ErrorLogged = false;
        DisableMenuTreeViewToolBar();
        // 68 is 4 for Yes and No buttons plus 64 for the information icon. Any answer but Yes
        // leaves before the link window opens.
        if (g_PromptLoseData &&
            NLSMsgBox(NLSFmt(QStringLiteral("Reading a radio will erase existing data in this application. Continue?")), 68) !=
                plat::Answer::Yes) {
            openDefaultFormLater();
            return;
        }
        if (frmMain* tree = LoadedMainForm())
            tree->RemoveTreeViewTicks();
        // The log starts afresh with its heading, and the flag is cleared, before the link window
        // runs; the test at the end then reflects this read alone.
        g_ErrorLog = NLSFmt(QStringLiteral("Validation Errors on Reading Radio")) + QStringLiteral("\r\n");
        g_ErrorLogged = false;
        g_Operation = 1;
        status(NLSFmt(QStringLiteral("Reading Data From Radio")));
        RunRadioLinkWindow(this);
        DelayWithEvents(1);
        if (g_CommTimeout) {
            status(NLSFmt(QStringLiteral("Loading default data...")));
            emptyToDefaults();
            resetToDefaults();
        } else {
            status(NLSFmt(QStringLiteral("Processing Radio Data...")));
            emptyToDefaults();
            // The last action is changed to Read Radio only when the image was mapped.
            if (MapFileToData(g_TempFilePath)) {
                InitAllIdentArrays();
                g_LastAction = NLSFmt(QStringLiteral("Last Action: Read Radio"));
                status(NLSFmt(QStringLiteral("Data read from radio.")));
                if (frmMain* tree = LoadedMainForm())
                    tree->UpdateTreeview();
            } else {
                // Emptied a second time, because the failed mapping may already have written part
                // of the image.
                emptyToDefaults();
                resetToDefaults();
            }
        }
        // Logged errors bring up the error view in place of the default page.
        if (!g_ErrorLogged) {
            openDefaultFormLater();
        } else {
            app::AppShowForm(&ErrorView(), 0, nullptr);
            unsetCursor();
            if (frmMain* tree = LoadedMainForm())
                tree->unsetCursor();
        }
    });
}

// Every way out after the menus are disabled enables them again: a declined prompt, failed
// validation, the end of the run, and an exception through the guard.
void frmMDI::mnuProgramRadio_Click()
{
    guarded(QStringLiteral("mnuProgramRadio"), true, [this] {
        CloseCurrentForm();
        if (!g_FormValid)
            return;
        DisableMenuTreeViewToolBar();
        if (g_PromptLoseData &&
            NLSMsgBox(NLSFmt(QStringLiteral("Programing a radio will erase existing data in the radio. Continue?")), 68) !=
                plat::Answer::Yes) {
            openDefaultFormLater();
            EnableMenuTreeViewToolBar();
            return;
        }
        status(NLSFmt(QStringLiteral("Validating Data...")));
        // Validation comes before the link window, so data that breaks a dependency is not sent to
        // the radio.
        if (!ValidateDependencies()) {
            status(QString());
            if (frmMain* tree = LoadedMainForm())
                tree->TreeView1->setEnabled(true);
            EnableMenuTreeViewToolBar();
            return;
        }
        status(NLSFmt(QStringLiteral("Programming Items...")));
        // ProcessFreqBandInfo reads this value: with 2 it leaves the band characters of the
        // product code alone and sets the bandwidth outside factory mode.
        g_Operation = 2;
        RunRadioLinkWindow(this);
        // Only a run that went to its end programmed the radio.
        if (!g_CommTimeout && g_CommsFinished)
            g_LastAction = NLSFmt(QStringLiteral("Last Action: Programmed Radio"));
        status(QString());
        openDefaultFormLater();
        EnableMenuTreeViewToolBar();
    });
}

// Has no prompt about losing data and no validation, unlike reading and programming, and leaves
// the last action as it was.
void frmMDI::mnuInterrogateRadio_Click()
{
    guarded(QStringLiteral("mnuInterrogateRadio_Click"), true, [this] {
        CloseCurrentForm();
        if (!g_FormValid)
            return;
        DisableMenuTreeViewToolBar();
        g_Operation = 3;
        setCursor(Qt::WaitCursor);
        {
            frmRadioInterrogation window;
            app::AppShowForm(&window, 1, nullptr);
        }
        unsetCursor();
        status(QString());
        openDefaultFormLater();
        EnableMenuTreeViewToolBar();
    });
}

void frmMDI::mnuFactory_Click()
{
    TrappedVoid(QStringLiteral("mnuFactory_Click Form MDI"), [&] {
        CloseCurrentForm();
        // The current mode is told from the menu caption, which names the mode the next click
        // switches to. Both captions must therefore be set through the same translated texts that
        // are compared here; another text would count as customer mode.
        if (mnuFactory->text() == NLSFmt(QStringLiteral("Change To Customer Mode"))) {
            mnuFactory->setText(NLSFmt(QStringLiteral("Change To Factory Mode")));
            ChangeMode(0);
        } else {
            mnuFactory->setText(NLSFmt(QStringLiteral("Change To Customer Mode")));
            ChangeMode(1);
        }
        openDefaultFormLater();
    }, true);
}

} // namespace mavek

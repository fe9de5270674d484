// The Tools and Internet menus of the frame window: launching the sibling
// programs, the firmware download component on the session bus, and the
// maker's web pages.
#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/Launch.h"
#include "func/CommonFunc.h"
#include "pagefunc/PageDispatch.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"
#include "shell/Preferences.h"
#include "shell/RadioMessages.h"

#include <QAction>

namespace mavek {

void frmMDI::ConnectToolCommands()
{
    // LaunchApplication takes its type by non-const reference, so the number needs a named local;
    // a literal would not compile.
    connect(mnuLaunchTrunked, &QAction::triggered, this, [this] {
        int32_t type = 3;
        LaunchApplication(type);
    });
    connect(mnuCalibration, &QAction::triggered, this, [this] {
        int32_t type = 0;
        LaunchApplication(type);
    });
    connect(mnuDownload, &QAction::triggered, this, [this] { mnuDownload_Click(); });
    connect(mnuPreferences, &QAction::triggered, this, [this] { mnuPreferences_Click(); });
    // Unlike mnuPreferences_Click, this handler sets up no trap in its own body, so the connection
    // wraps it.
    connect(mnuRadioMessages, &QAction::triggered, this,
            [this] { AtBoundary(QStringLiteral("mnuRadioMessages_Click"), [this] { mnuRadioMessages_Click(); }); });
    const std::pair<QAction*, int> pages[] = {{mnuDolvWorld, 0}, {mnuDolvSupport, 1}, {mnuDolvApplicationUpgrade, 2}};
    for (const auto& entry : pages) {
        // The slot runs after this loop has ended, so it captures the number by value; a reference
        // to `entry` would dangle by then.
        const int page = entry.second;
        connect(entry.first, &QAction::triggered, this, [this, page] { LaunchWebApplication(app::WebPageAddress(page)); });
    }
}

void frmMDI::mnuPreferences_Click()
{
    TrappedVoid(QStringLiteral("mnuPrintSettings"), [&] {
        CloseCurrentForm();
        // When the close leaves the flag false, no dialog opens and the tree's timer is not
        // started.
        if (!g_FormValid)
            return;
        {
            // The inner block destroys the dialog before the timer starts below.
            frmPreferences dialog;
            app::AppShowForm(&dialog, 1, nullptr);
        }
        if (frmMain* tree = LoadedMainForm())
            tree->timOpenDefaultForm.start();
    }, true);
}

// The radio messages dialog, modal and without owner, once the open page
// is valid.
void frmMDI::mnuRadioMessages_Click()
{
    // Validates without closing, so the page stays open behind the dialog; mnuPreferences_Click
    // closes it and starts the tree's timer afterwards instead.
    ValidateCurrentForm();
    if (!g_FormValid)
        return;
    frmRadioMessages dialog;
    app::AppShowForm(&dialog, 1, nullptr);
}

void frmMDI::LaunchApplication(int32_t& appType) { StartSiblingProgram(appType); }

void frmMDI::LaunchWebApplication(const QString& address)
{
    // Two failures take two ways: OpenAddress returning false shows the browser message, while an
    // error raised in the body goes to AppReportError.
    app::Trap<void>([&] {
        CloseCurrentForm();
        if (!app::OpenAddress(address))
            NLSMsgBox(NLSFmt(QStringLiteral("Unable to launch default Browser.")), 16);
    }, app::kTrapAlways, [] { app::AppReportError(QStringLiteral("frmMDI::LaunchWebApplication")); });
}

void frmMDI::mnuDownload_Click() { LaunchDownload(); }

} // namespace mavek

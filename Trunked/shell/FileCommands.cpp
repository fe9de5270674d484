// The File menu of the frame window: New, Printer Settings and Exit. The
// data-file commands hand their files to the data-file class; these prepare
// the page, the busy state and the shared flags.
#include "shell/FrameWindow.h"

#include "Globals.h"
#include "common/Printer.h"
#include "data/CommonFunc.h"
#include "data/Networks.h"
#include "data/PageFunc.h"
#include "shell/Commands.h"
#include "shell/NLS.h"

#include <QAction>

namespace ralun {

namespace {
constexpr int kInformation = 64;
} // namespace

void frmMDI::ConnectFileCommands()
{
    ConnectCommand(mnuNew, this, QStringLiteral("mnuNew_Click"), [this] { mnuNew_Click(); });
    ConnectCommand(mnuPrintSettings, this, QStringLiteral("mnuPrintSettings_Click"), [this] { mnuPrintSettings_Click(); });
    ConnectCommand(mnuExit, this, QStringLiteral("mnuExit_Click"), [this] { close(); });
    // The configuration report and the radio-message editor are not part of
    // this build.
    for (QAction* a : {mnuPrint, ToolbarButton(QStringLiteral("Print")), mnuEditMessages})
        a->setEnabled(false);
}

void frmMDI::mnuNew_Click()
{
    NewSystem(false);
    g_LastAction = NLSFmt(QStringLiteral("Last Action: Reset to Defaults"));
    g_CurrentFileName.clear();
    UpdateStatusBar({}, {}, {}, QString());
}

void frmMDI::mnuPrintSettings_Click()
{
    app::ShowPrinterSettings(
        dlgCommonDialog, this,
        [] {
            NLSMsgBox(NLSFmt(QStringLiteral("There is no printer installed, or it is configured incorrectly")),
                      kInformation);
        },
        [] { DisplayError(QStringLiteral("MDI Form mnuPrint_Click")); });
}

} // namespace ralun

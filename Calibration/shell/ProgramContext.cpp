// Ties the shared application services to this program's state: the
// application context, the page program and hooks, the frame's parts.
#include "shell/StringTable.h"

#include "data/CalItem.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/BusyState.h"
#include "common/Splash.h"
#include "common/TestPage.h"
#include "func/CommonFunc.h"
#include "nls/NLS.h"
#include "pages/CalibrationPage.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

#include <QAction>
#include <QTreeWidget>

namespace vesko {

namespace {

// The frame's parts the busy state, the status bar and the placement of a
// page reach.
app::FrameShell frameShell()
{
    app::FrameShell s;
    app::TakeFrameWindows(s, MDIForm, LoadedMainForm, &frmMain::UpdateTreeView);
    s.loadDefaultPage = LoadDefaultForm;
    s.radioModel = &g_AttachedRadioModel;
    s.dataVersion = &g_CalDatabaseVersion;
    s.writeStep = false;
    s.lastActionOnlyWithoutStatus = false;
    s.statusWritten = [](const QString& status) {
        if (frmMDI* frame = MDIForm())
            emit frame->StatusWritten(status);
    };
    s.placement = {.top = 100, .left = 2500, .besideTree = false};
    s.translate = [](const QString& text) { return NLSFmt(text); };
    s.report = DisplayError;
    return s;
}

} // namespace

void InstallVeskoContext()
{
    app::AppContext c;
    c.programName = QStringLiteral("KV4700Vesko");
    c.strings = StringTable();
    // The program's NLSFmt looks nothing up, so it serves the titles from
    // the start.
    c.translatorExists = [] { return true; };
    c.nlsFmt = [](const QString& text, const QStringList& args) { return NLSFmt(text, args); };
    c.createSplash = [] { return new app::frmAppSplash(); };
    app::AppInstallContext(std::move(c));
    SetNlsReporter(DisplayError);
    app::InstallFrameShell(frameShell());
    InstallVeskoPages();
    app::TestPageHooks hooks = app::TestHooks();
    hooks.enableTxSwitch = [](bool enabled) {
        if (frmMDI* frame = MDIForm())
            frame->mnuTxTestSwitch->setEnabled(enabled);
    };
    app::SetTestPageHooks(std::move(hooks));
    InstallItemRules();
}

} // namespace vesko

// Ties the shared application services to this program's state: the
// application context, the page program and hooks, the frame's parts.
#include "shell/StringTable.h"

#include "data/ItemSizes.h"
#include "file/FileMapping.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/BusyState.h"
#include "common/NLS.h"
#include "common/ProgramContext.h"
#include "func/CommonFunc.h"
#include "pagefunc/PageDispatch.h"
#include "func/PageFunc.h"
#include "pagefunc/PageHooks.h"
#include "nls/NLS.h"
#include "shell/DefaultPage.h"
#include "shell/DialogServices.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"

#include <QTreeWidget>

namespace ralun {

namespace {

// The frame's parts the busy state, the status bar and the placement of a
// page reach; the page tree is the one its window gave (SetPageTree).
app::FrameShell frameShell()
{
    app::FrameShell s;
    // The frame, like the page tree below, is looked up at each call instead of being captured, so
    // the shell can be installed before either exists; a caller may get null.
    s.frame = []() -> app::ProgramFrame* { return MDIForm(); };
    s.treeWindow = LoadedPageTreeWindow;
    s.tree = []() -> QWidget* { return LoadedPageTree(); };
    s.setNodeImage = [](int16_t node, int image) { SetPageTreeNodeImage(node, image); };
    // Without a loaded tree form this and the next entry do nothing.
    s.rebuildTree = [] {
        if (frmMain* tree = LoadedMainForm())
            tree->DisplayTreeView();
    };
    s.removeTreeTicks = [] {
        if (frmMain* tree = LoadedMainForm())
            tree->RemoveTreeViewTicks();
    };
    s.defaultPageTimer = [](bool start) { start ? StartDefaultPageTimer() : StopDefaultPageTimer(); };
    // The cast is unchecked: it holds because the frame entry above hands out MDIForm(), a frmMDI.
    // Another kind of frame must not be passed to these entries.
    s.busyMenus = [](app::ProgramFrame& frame) {
        auto& f = static_cast<frmMDI&>(frame);
        return std::vector<QMenu*>{f.mnuFile, f.mnuEdit, f.mnuRadio, f.mnuNetworks, f.mnutools, f.mnuHelp};
    };
    s.busyToolbars = [](app::ProgramFrame& frame) {
        auto& f = static_cast<frmMDI&>(frame);
        return std::vector<QToolBar*>{f.tbrStandard, f.tbrRadio, f.tbrNetwork};
    };
    s.modeEntry = [](app::ProgramFrame& frame) { return static_cast<frmMDI&>(frame).mnuFactory; };
    // An address, not a copy, so a version set by a later file read is seen here too.
    s.dataVersion = &g_FileFormatVersion;
    s.translate = [](const QString& text) { return NLSFmt(text); };
    s.report = DisplayError;
    s.failureLocation = [](const char* function) {
        return QStringLiteral("Common Functions - ") + QString::fromLatin1(function);
    };
    return s;
}

} // namespace

void InstallRalunContext()
{
    app::AppContext c = app::ProgramContext(QStringLiteral("KV4700Ralun"), StringTable(),
                                            [](const QString& text, const QStringList& args) { return NLSFmt(text, args); });
    // The radio modem (9) and the two models after it are never chosen here.
    c.modelOrder = {0, 1, 2, 3, 4, 12, 13, 5, 6, 7, 8, 14, 15, 16, 17, 18, 19};
    // Ids 14 to 16 give the digit 1 and the others 2: 15 gives "1", while 13 and 17 give "2".
    c.productTypeDigit = [](long id) { return (id >= 14 && id <= 16) ? QStringLiteral("1") : QStringLiteral("2"); };
    c.dataFileExtensionId = 516;
    // The context is moved away here, so its fields must be set above this line.
    app::AppInstallContext(std::move(c));
    app::NlsParameters nls = RalunNls();
    // Replaces whatever reporter RalunNls set, and has to come before the move on the next line.
    nls.reportError = [](const QString& location) { DisplayError(location); };
    app::InstallNls(std::move(nls));
    app::ProgramPages().SetProgram(RalunPageProgram());
    app::InstallFrameShell(frameShell());
    // Both parts are fetched through the frame on demand and are null while there is no frame
    // window.
    SetRalunFrameParts({.networkName = []() -> QLabel* { return MDIForm() ? MDIForm()->lblToolBarNetworkName : nullptr; },
                        .radioMessages = []() -> QAction* { return MDIForm() ? MDIForm()->mnuEditMessages : nullptr; }});
    app::PageHooks hooks = RalunPageHooks();
    // The hooks come ready from RalunPageHooks; the help hook is set here because it needs the
    // shell's help display.
    hooks.showHelp = [](QWidget* page, int32_t helpId) { ShowDialogHelp(page, helpId); };
    app::SetPageHooks(std::move(hooks));
    InstallItemModel(MarkFieldRefused);
}

} // namespace ralun

// The validation-error viewer.
#include "shell/ErrorView.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/PrintOptions.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/HelpLocale.h"
#include "pagefunc/PageDispatch.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "shell/FrameWindow.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"

#include <QPointer>

namespace mavek {

namespace {

// A QPointer becomes null by itself when the viewer is destroyed, so the functions below cannot
// reach a deleted window.
QPointer<frmErrorView> g_viewer;

app::ErrorViewSetup conventionalSetup()
{
    app::ErrorViewSetup setup;
    setup.log = [] { return g_ErrorLog; };
    setup.fmt = [](const QString& text) { return NLSFmt(text); };
    setup.msgBox = [](const QString& prompt, int style) { return NLSMsgBox(prompt, style); };
    // Called inside the dialog's catch blocks, which trap in every run.
    setup.report = [](const QString& location) {
        app::TrapCaught(app::kTrapAlways, [&location] { DisplayError(location); });
    };
    setup.runHandler = [](const QString& location, const std::function<void()>& handler) {
        AtBoundary(location, handler);
    };
    setup.status = [](const QString& text) { UpdateStatusBar({}, {}, {}, text); };
    setup.savedText = QStringLiteral("Error log saved.");
    setup.printingText = QStringLiteral("Printing error log...");
    setup.printedText = QStringLiteral("Error log printed.");
    setup.translateStatus = true;
    setup.position = [](QWidget* window) { PositionForm(window); };
    // The control stays owned by the frame window; null tells the viewer that there is no frame to
    // borrow it from.
    setup.printerDialog = []() -> app::CommonDialogControl* {
        return MDIForm() ? &MDIForm()->dlgCommonDialog : nullptr;
    };
    setup.showPrintOptions = [] {
        app::frmPrintOptions options(
            app::ProgramPrintOptions(QStringLiteral("Select a printer font:"), DisplayError));
        app::AppShowForm(&options, 1, nullptr);
    };
    // The tree is rebuilt before node 1 is selected, so the selection falls on the new nodes. The
    // page is then loaded before it is validated, and both steps are skipped when PageWindow gives
    // null.
    setup.commitOnClose = [] {
        frmMain& tree = MainForm();
        tree.UpdateTreeview();
        g_CurrentNodeIndex = 1;
        tree.SelectNode(1);
        if (PageForm* spec = PageWindow(2)) {
            spec->Load();
            spec->ValidateForm();
        }
    };
    // Unloading only starts the timer, so the default page is opened from a later timer event and
    // not while the viewer is still unloading.
    setup.onUnload = [] { MainForm().timOpenDefaultForm.start(); };
    setup.help = [](QWidget* window) { ShowContextHelp(window, 0, kHelpTopic); };
    return setup;
}

} // namespace

// A viewer that exists but is not loaded counts as absent, so callers get null for it too.
frmErrorView* LoadedErrorView() { return g_viewer && g_viewer->IsLoaded() ? g_viewer.data() : nullptr; }

frmErrorView& ErrorView() { return app::LoadedErrorView(g_viewer, MDIForm()); }

frmErrorView::frmErrorView(QWidget* parent)
    : app::frmErrorView(conventionalSetup(), parent)
{
    // Registers the viewer for LoadedErrorView and ErrorView; a later instance would take the
    // place of this one.
    g_viewer = this;
}

} // namespace mavek

/*
 * Fits the suite's error viewer to this program by filling a table of callbacks, which the
 * constructor hands to the base class. The constructor then registers the new window in g_viewer,
 * the one pointer that both lookup functions use. ShowErrorView goes through ErrorView, so it
 * needs no check for an existing viewer.
 */
#include "shell/ErrorView.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/PageDispatch.h"
#include "func/PageFunc.h"
#include "platform/Dictionary.h"
#include "report/PrintOptions.h"
#include "shell/DialogServices.h"
#include "shell/FrameWindow.h"
#include "nls/NLS.h"

#include <QPointer>

namespace ralun {

namespace {

constexpr int32_t kSpecificationPage = 2;

// A QPointer turns null when the window is destroyed, so a lookup after that finds no viewer
// instead of a dangling pointer.
QPointer<frmErrorView> g_viewer;

app::ErrorViewSetup trunkedSetup()
{
    app::ErrorViewSetup setup;
    // The log is read at each call, not captured here, so entries added after the viewer was built
    // are included.
    setup.log = [] { return g_ErrorLog; };
    setup.fmt = [](const QString& text) { return NLSFmt(text); };
    setup.msgBox = [](const QString& prompt, int style) { return NLSMsgBox(prompt, style); };
    setup.report = [](const QString& location) { ReportHandlerFailure(location); };
    setup.runHandler = [](const QString& location, const std::function<void()>& handler) {
        try {
            handler();
        } catch (...) {
            ReportHandlerFailure(location);
        }
    };
    // The status texts are not translated.
    setup.status = [](const QString& text) { UpdateStatusBar({}, {}, {}, text); };
    setup.savedText = QStringLiteral("Error Log Saved");
    setup.printingText = QStringLiteral("Printing Error Log");
    setup.printedText = QStringLiteral("Error Log Printed");
    setup.position = [](QWidget* window) { PositionForm(window); };
    setup.loadLocation = QStringLiteral("Form Print Load Event");
    // The printer step uses the frame's common dialog (its Printer Settings).
    setup.printerDialog = []() -> app::CommonDialogControl* {
        // The frame is looked up when the printer step runs; without one the result is null.
        return MDIForm() ? &MDIForm()->dlgCommonDialog : nullptr;
    };
    setup.showPrintOptions = [] { ShowPrintOptions(); };
    setup.printerFailureCancels = true;
    setup.commitOnClose = [] {
        // The page is loaded before it is validated; when there is no such page window, nothing is
        // committed.
        if (app::PageForm* spec = app::PageWindow(kSpecificationPage)) {
            spec->Load();
            spec->ValidateForm();
        }
    };
    setup.onUnload = [] { OpenDefaultPageLater(); };
    setup.help = [](QWidget*) {}; // the Help button has no action
    return setup;
}

} // namespace

// The object can outlive its loaded state, so existence alone is not enough; the null test has to
// come first.
frmErrorView* LoadedErrorView() { return g_viewer && g_viewer->IsLoaded() ? g_viewer.data() : nullptr; }

frmErrorView& ErrorView() { return app::LoadedErrorView(g_viewer, MDIForm()); }

void ShowErrorView() { app::AppShowForm(&ErrorView(), 0, nullptr); }

frmErrorView::frmErrorView(QWidget* parent)
    : app::frmErrorView(trunkedSetup(), parent)
{
    g_viewer = this;
}

} // namespace ralun

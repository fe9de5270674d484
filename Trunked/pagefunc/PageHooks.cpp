// The trunked program's page hooks: its variables, dictionary, message box,
// frame, help and database. Its pages bind their fields to a row of a table
// (app::RowBinding), so the fields' reads and writes are each page's.
#include "pagefunc/PageHooks.h"

#include "Globals.h"
#include "data/CommonFunc.h"
#include "data/PageFunc.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "report/Report.h"
#include "shell/DialogServices.h"
#include "nls/NLS.h"

#include <QApplication>

namespace ralun {

app::PageHooks RalunPageHooks()
{
    app::PageHooks h;
    h.formValid = &g_FormValid;
    h.gridInvalid = &g_GridInvalid;
    h.suppressMessages = &g_SuppressMessages;
    h.debugMode = &g_DebugMode;
    h.fieldServices = [] {
        app::FieldServices s;
        s.translate = [](const QString& text) { return NLSFmt(text); };
        s.showHint = [](const app::FieldHint* hint) {
            if (hint)
                UpdateStatusBar(hint->minimum, hint->maximum, hint->step, {});
            else
                UpdateStatusBar({}, {}, {}, {});
        };
        return s;
    };
    h.translateWindow = [](QWidget* page) {
        if (g_Translator)
            g_Translator->TranslateWindow(page);
    };
    h.positionForm = [](QWidget* page) { PositionForm(page); };
    h.busy = [](bool on) {
        if (on)
            DisableMenuTreeViewToolBar();
        else
            EnableMenuTreeViewToolBar();
    };
    h.report = [](const QString& location, std::exception_ptr failure) {
        plat::Err().Capture(failure);
        DisplayError(location);
    };
    // A page shows "Loading form ...." and the hourglass while it loads,
    // except the pages whose load has no busy state of its own (quietLoad).
    h.loading = [](app::ConfigPage& page, bool begins) {
        if (page.Descriptor().quietLoad)
            return;
        if (begins)
            Busy(NLSFmt(QStringLiteral("Loading form ....")));
        else if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    };
    h.showHelp = [](QWidget* page, int32_t helpId) { ShowDialogHelp(page, helpId); };
    // The page prints its report section as it shows it: its save checks
    // and stores its edits first (a refused field keeps the stored value,
    // and the section still prints).
    h.print = [](app::ConfigPage& page) {
        page.ValidateForm();
        PrintPage(page.Descriptor().page);
    };
    h.translate = [](const QString& english, const QStringList& args) { return NLSFmt(english, args); };
    h.message = [](const QString& text, int icon) { return NLSMsgBox(text, icon); };
    h.database = []() -> plat::dao::Database& {
        if (!g_DB)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
        return *g_DB;
    };
    return h;
}

} // namespace ralun

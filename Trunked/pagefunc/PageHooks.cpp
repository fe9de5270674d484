// The trunked program's page hooks: the suite's (app::ProgramPageHooks) with
// its dictionary, message box, report and load texts; its shell adds the
// help. Its pages bind their fields to a row of a table (app::RowBinding),
// so the fields' reads and writes are each page's.
#include "pagefunc/PageHooks.h"

#include "func/PageFunc.h"
#include "report/Report.h"
#include "nls/NLS.h"

#include <QApplication>

namespace ralun {

app::PageHooks RalunPageHooks()
{
    app::PageHooks h = app::ProgramPageHooks(
        [](const QString& english, const QStringList& args) { return NLSFmt(english, args); },
        [](const QString& text, int icon) { return NLSMsgBox(text, icon); });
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
    // The page prints its report section as it shows it: its save checks
    // and stores its edits first (a refused field keeps the stored value,
    // and the section still prints).
    h.print = [](app::ConfigPage& page) {
        page.ValidateForm();
        PrintPage(page.Descriptor().page);
    };
    return h;
}

} // namespace ralun

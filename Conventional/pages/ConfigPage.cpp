// The conventional program's side of the page life cycle: the suite's
// hooks (app::ProgramPageHooks) with its dictionary, message box, stored
// settings, help and report.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/BusyState.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/HelpLocale.h"
#include "platform/Error.h"
#include "report/Report.h"
#include "nls/NLS.h"
#include "validation/Validators.h"

namespace mavek {

const app::NumericRules& Numeric()
{
    // Built once, at the first call, and shared from then on; the returned reference stays valid
    // for the rest of the program's run, so fields may keep it.
    static const app::NumericRules rules{.key = CheckForNumericKeys,
                                         .inRange = [](QString& text, const app::NumericBounds& b) {
                                             // The text is passed on by reference, so a change the
                                             // validator makes to it reaches the field.
                                             return ValidateNumericRange(text, b.minimum, b.maximum, b.step, true);
                                         }};
    return rules;
}

app::NumericBounds RangeOf(bool (*validator)(const QString&, bool))
{
    // Rows are matched by the address of the validator function, so a lambda or wrapper around a
    // validator finds no row. The first matching row wins.
    for (const RangeValidatorRow& row : RangeValidators())
        if (row.validate == validator)
            return {row.minimum, row.maximum, row.step, row.accepted};
    // Raise must not return here, as the function has no value to give after the loop.
    plat::Raise(plat::ErrNo::InvalidProcedureCall);
}

app::PageHooks MavekPageHooks()
{
    // The suite's hooks come first and are then partly replaced; a hook not assigned below stays
    // the suite's.
    app::PageHooks h = app::ProgramPageHooks(
        [](const QString& english, const QStringList& args) { return NLSFmt(english, args); },
        [](const QString& text, int icon) { return NLSMsgBox(text, icon); });
    // The capture takes the suite's service function before the assignment replaces it. Calling
    // h.fieldServices inside the lambda instead would not reach the suite's version.
    h.fieldServices = [base = h.fieldServices] {
        app::FieldServices s = base();
        s.read = [](const QString& key) { return GetStaticData(key); };
        s.write = [](const QString& key, const QString& value) { SetStaticData(key, value); };
        // Keeps the text a field had when it got the focus, in a global shared by the whole
        // program.
        s.focused = [](const QString&, const QString& text) { g_OldText = text; };
        // A stored value that had to be replaced on loading is written to the log, without a
        // message to the user.
        s.repaired = [](const QString& control, const QString& stored, const QString& used) {
            app::AppWriteLog({QStringLiteral("%1: the stored value \"%2\" is not one of its values; loaded as \"%3\".")
                                  .arg(control, stored, used)});
        };
        return s;
    };
    h.showHelp = [](QWidget* page, int32_t helpId) { ShowContextHelp(page, helpId, kHelpTopic); };
    h.print = [](app::ConfigPage& page) { PrintPage(page.Descriptor().page); };
    h.rebuildTree = app::RebuildPageTree;
    h.atBoundary = [](const QString& name, const std::function<void()>& handler) { AtBoundary(name, handler); };
    return h;
}

} // namespace mavek

// The conventional program's side of the page life cycle: its variables,
// dictionary, message box, frame and database.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "pagefunc/BusyState.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/HelpLocale.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "report/Report.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

app::FieldServices fieldServices()
{
    app::FieldServices s;
    s.read = [](const QString& key) { return GetStaticData(key); };
    s.write = [](const QString& key, const QString& value) { SetStaticData(key, value); };
    s.translate = [](const QString& text) { return NLSFmt(text); };
    s.showHint = [](const app::FieldHint* hint) {
        if (hint)
            UpdateStatusBar(hint->minimum, hint->maximum, hint->step, {});
        else
            UpdateStatusBar();
    };
    s.focused = [](const QString&, const QString& text) { g_OldText = text; };
    s.repaired = [](const QString& control, const QString& stored, const QString& used) {
        app::AppWriteLog({QStringLiteral("%1: the stored value \"%2\" is not one of its values; loaded as \"%3\".")
                              .arg(control, stored, used)});
    };
    return s;
}

} // namespace

const app::NumericRules& Numeric()
{
    static const app::NumericRules rules{.key = CheckForNumericKeys,
                                         .inRange = [](QString& text, const app::NumericBounds& b) {
                                             return ValidateNumericRange(text, b.minimum, b.maximum, b.step, true);
                                         }};
    return rules;
}

app::PageHooks MavekPageHooks()
{
    app::PageHooks h;
    h.formValid = &g_FormValid;
    h.gridInvalid = &g_GridInvalid;
    h.revertAndClose = &g_RevertAndClose;
    h.suppressMessages = &g_SuppressMessages;
    h.debugMode = &g_DebugMode;
    h.fieldServices = fieldServices;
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
    h.showHelp = [](QWidget* page, int32_t helpId) { ShowContextHelp(page, helpId, kHelpTopic); };
    h.print = [](app::ConfigPage& page) { PrintPage(page.Descriptor().page); };
    h.translate = [](const QString& english, const QStringList& args) { return NLSFmt(english, args); };
    h.message = [](const QString& text, int icon) { return NLSMsgBox(text, icon); };
    h.database = []() -> plat::dao::Database& {
        if (!g_DB)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
        return *g_DB;
    };
    h.rebuildTree = [] {
        if (frmMain* tree = LoadedMainForm())
            tree->UpdateTreeview();
    };
    h.atBoundary = [](const QString& name, const std::function<void()>& handler) { AtBoundary(name, handler); };
    return h;
}

} // namespace mavek

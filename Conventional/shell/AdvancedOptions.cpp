/*
 * Adapts the suite's advanced options dialog to this program by handing it translation, failure
 * reporting, guarded execution and help as callbacks.
 */
#include "shell/AdvancedOptions.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/HelpLocale.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <QPushButton>

namespace mavek {

namespace {

app::AdvancedOptionsSetup conventionalSetup()
{
    app::AdvancedOptionsSetup setup;
    setup.fmt = [](const QString& text) { return NLSFmt(text); };
    // Called inside the dialog's catch blocks, which trap in every run.
    setup.report = [](const QString& location) {
        app::TrapCaught(app::kTrapAlways, [&location] { DisplayError(location); });
    };
    // The dialog's OK work runs inside AtBoundary, under the location name cmdOK_Click.
    setup.runOk = [](const std::function<void()>& body) { AtBoundary(QStringLiteral("cmdOK_Click"), body); };
    setup.help = [](QWidget* dialog) {
        AtBoundary(QStringLiteral("cmdHelp_Click"), [dialog] { ShowContextHelp(dialog, 0, kHelpTopic); });
    };
    return setup;
}

} // namespace

frmAdvancedOptions::frmAdvancedOptions(QWidget* parent)
    : app::frmAdvancedOptions(conventionalSetup(), parent)
{
    // The button belongs to the base dialog, so its caption can be set only once the base
    // constructor has run.
    cmdOK->setText(QStringLiteral("OK"));
}

} // namespace mavek

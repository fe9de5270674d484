/*
 * Hands the shared options dialog its callbacks for text, window translation, failure reports and
 * help; the dialog's behaviour comes from the base class.
 */
#include "shell/AdvancedOptions.h"

#include "Globals.h"
#include "platform/Dictionary.h"
#include "shell/DialogServices.h"
#include "nls/NLS.h"

namespace ralun {

namespace {

constexpr int32_t kHelpContext = 0;

app::AdvancedOptionsSetup trunkedSetup()
{
    app::AdvancedOptionsSetup setup;
    setup.fmt = [](const QString& text) { return NLSFmt(text); };
    setup.translate = [](QWidget* window) {
        // Without a translator the window keeps the texts it has.
        if (g_Translator)
            g_Translator->TranslateWindow(window);
    };
    setup.report = [](const QString& location) { ReportHandlerFailure(location); };
    setup.help = [](QWidget* dialog) { ShowDialogHelp(dialog, kHelpContext); };
    return setup;
}

} // namespace

frmAdvancedOptions::frmAdvancedOptions(QWidget* parent)
    : app::frmAdvancedOptions(trunkedSetup(), parent)
{
}

} // namespace ralun

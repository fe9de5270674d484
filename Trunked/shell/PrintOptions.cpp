/*
 * Opens the shared print options dialog with this program's font prompt, translator and error
 * reporter, which trunkedSetup hands to the base class before the form is shown modally.
 */
#include "shell/PrintOptions.h"

#include "Globals.h"
#include "common/Application.h"
#include "platform/Dictionary.h"
#include "shell/DialogServices.h"

namespace ralun {

namespace {

app::PrintOptionsSetup trunkedSetup()
{
    app::PrintOptionsSetup setup;
    setup.prompt = QStringLiteral(
        "Your printer does not have the Courier font installed that is used for printing. Please select a font from "
        "the list below. Use a nonproportional font, if possible.");
    // The translator is looked up when called; with none loaded the window keeps its texts.
    setup.translate = [](QWidget* window) {
        if (g_Translator)
            g_Translator->TranslateWindow(window);
    };
    setup.report = [](const QString& location) { ReportHandlerFailure(location); };
    return setup;
}

} // namespace

frmPrintOptions::frmPrintOptions(QWidget* parent)
    : app::frmPrintOptions(trunkedSetup(), parent)
{
}

void ShowPrintOptions()
{
    frmPrintOptions options;
    app::AppShowForm(&options, 1, nullptr);
}

} // namespace ralun

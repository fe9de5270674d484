/*
 * Gives the suite's font dialog this program's message and error display and shows it modally; the
 * dialog is a local, so it is gone when ShowPrintOptions returns.
 */
#include "report/PrintOptions.h"

#include "common/Application.h"
#include "func/CommonFunc.h"

namespace ralun {

frmPrintOptions::frmPrintOptions(QWidget* parent)
    : app::frmPrintOptions(
          app::ProgramPrintOptions(
              QStringLiteral("Your printer does not have the Courier font installed that is used for printing. Please "
                             "select a font from the list below. Use a nonproportional font, if possible."),
              DisplayError),
          parent)
{
}

void ShowPrintOptions()
{
    frmPrintOptions options;
    app::AppShowForm(&options, 1, nullptr);
}

} // namespace ralun

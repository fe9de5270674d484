#pragma once
// The print options dialog frmPrintOptions of the trunked program: the
// suite's font choice (common/PrintOptions.h) for a printer without
// "Courier" and "Courier New". A click sets the printer's font; OK clears
// and Cancel sets g_PrintCancelled.

#include "common/PrintOptions.h"

namespace ralun {

class frmPrintOptions : public app::frmPrintOptions {
    Q_OBJECT
public:
    explicit frmPrintOptions(QWidget* parent = nullptr);
};

// Shows the dialog modally with no owner; g_PrintCancelled tells the result.
void ShowPrintOptions();

} // namespace ralun

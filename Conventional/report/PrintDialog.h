#pragma once
// The print dialog frmPrint: the sections offered for the current radio on
// the left, the chosen ones in print order on the right (the suite's print
// dialog, common/PrintSelectionDialog.h); Print writes the chosen sections
// to the print file and prints it, then closes.
#include "common/PrintSelectionDialog.h"

namespace mavek {

class frmPrint : public app::PrintSelectionDialog {
    Q_OBJECT
public:
    explicit frmPrint(QWidget* parent = nullptr);

    // The chosen sections, written to the print file in the chosen order.
    void CreatePrintData();

protected:
    void RunPrint() override;
    void PrintFinished() override;
};

// The one print dialog: shown modeless and without owner, made when none is
// loaded, else the loaded one brought up.
void ShowPrintDialog();
// The loaded print dialog, or null.
frmPrint* LoadedPrintDialog();

} // namespace mavek

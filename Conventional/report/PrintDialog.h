#pragma once
// The print dialog frmPrint: the sections offered for the current radio on
// the left, the chosen ones in print order on the right; Print writes the
// chosen sections to the print file and prints it, then closes.
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace mavek {

class frmPrint : public QWidget {
    Q_OBJECT
public:
    explicit frmPrint(QWidget* parent = nullptr);

    // Appends the offered sections (translated, in table order) to a list.
    static void LoadPrinterSelections(QListWidget* list);
    // The chosen sections, written to the print file in the chosen order.
    void CreatePrintData();

    void Form_Load();
    void cmdSelectOne_Click();
    void cmdSelectAll_Click();
    void cmdDeSelectOne_Click();
    void cmdDeSelectAll_Click();
    void cmdInitiatePrint_Click();
    void cmdClose_Click();

    QLabel* lblPrintSections = nullptr;
    QListWidget* lstPrintSections = nullptr;
    QLabel* lblSelectedSections = nullptr;
    QListWidget* lstSelectedSections = nullptr;
    QPushButton* cmdSelectOne = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdDeSelectOne = nullptr;
    QPushButton* cmdDeSelectAll = nullptr;
    QPushButton* cmdInitiatePrint = nullptr;
    QPushButton* cmdClose = nullptr;
};

// The one print dialog: shown modeless and without owner, made when none is
// loaded, else the loaded one brought up.
void ShowPrintDialog();
// The loaded print dialog, or null.
frmPrint* LoadedPrintDialog();

} // namespace mavek

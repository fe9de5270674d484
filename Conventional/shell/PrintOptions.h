#pragma once
// The print-font dialog frmPrintOptions: lets the user pick the printer's
// font before something is printed; Cancel sets g_PrintCancelled.

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace mavek {

class frmPrintOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintOptions(QWidget* parent = nullptr);

    void Form_Load();
    void lstFonts_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();

    QListWidget* lstFonts = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace mavek

#pragma once
// The print view frmPrint: shows the calibration report built when it
// loads, prints it on the current printer (and closes) or writes it to a
// text file (and stays open).

#include "extensions/cCommonDialog.h"

#include <QWidget>

class QListWidget;
class QPushButton;

namespace vesko {

class frmPrint : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 300006;

    // dialog: the common dialog of the save request (null: the view's own).
    explicit frmPrint(Extensions::cCommonDialog* dialog = nullptr, QWidget* parent = nullptr);
    ~frmPrint() override;

    // Builds the report into the list; a failure is reported and the view
    // keeps the lines built so far.
    void Form_Load();
    // Courier, else Courier New, else the font picked in the print options
    // dialog; 10 points, not bold. Sets g_PrintCancelled when the user
    // cancels or the printer cannot be used.
    void SetPrinterParameters();

    void cmdInitiatePrint_Click();
    void cmdPrintToFile_Click();
    void cmdClose_Click();
    // The help topic of the view.
    void cmdHelp_Click();

    QListWidget* lstPrintData = nullptr;
    QPushButton* cmdInitiatePrint = nullptr;
    QPushButton* cmdPrintToFile = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    void GoPrint();
    // Sizes the window for its report: as wide as the widest line and a
    // page of lines high, within the screen.
    void sizeToLines();

    Extensions::cCommonDialog m_ownDialog;
    Extensions::cCommonDialog* m_dialog;
};

} // namespace vesko

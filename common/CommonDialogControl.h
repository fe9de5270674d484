#pragma once
// The common-dialog control that the program's windows carry for their plain
// file dialogs (saving the error log, locating a sibling program) and for the
// printer step of printing. Properties and flags as the windows set them; the
// dialogs are the toolkit's own (not the desktop's), modal over the owner.

#include <QString>

class QWidget;

namespace app {

class CommonDialogControl {
public:
    // Flags of the file dialogs.
    static constexpr long cdlOFNReadOnly = 0x1;
    static constexpr long cdlOFNOverwritePrompt = 0x2;
    static constexpr long cdlOFNHideReadOnly = 0x4;
    static constexpr long cdlOFNFileMustExist = 0x1000;
    // Flags of the printer dialog.
    static constexpr long cdlPDNoSelection = 0x4;
    static constexpr long cdlPDHidePrintToFile = 0x100000;
    // The failure a cancelled dialog raises while CancelError is set.
    static constexpr long cdlCancel = 32755;

    QString DialogTitle;
    bool CancelError = false;
    long Flags = 0;
    QString InitDir;
    // "description|patterns|description|patterns..."
    QString Filter;
    int FilterIndex = 1;
    // The full path chosen last, and its name without the folder.
    QString FileName;
    QString FileTitle;
    QString DefaultExt;
    // The printer step of printing: True prints on the current printer
    // without a printer dialog.
    bool PrinterDefault = true;

    // The open and save dialogs. A confirmed dialog sets FileName and
    // FileTitle; a cancelled one raises cdlCancel while CancelError is set
    // and otherwise leaves both as they were.
    void ShowOpen(QWidget* owner = nullptr);
    void ShowSave(QWidget* owner = nullptr);
    // The printer dialog of the current printer (the choice the printer
    // object keeps); confirmed, its choice is kept for the jobs that follow.
    // A cancel raises cdlCancel only while CancelError is set.
    void ShowPrinter(QWidget* owner = nullptr);

private:
    void showFileDialog(QWidget* owner, bool save);
};

} // namespace app

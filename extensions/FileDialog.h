#pragma once
// The open and save dialog behind VBGetOpenFileName2 and VBGetSaveFileName2:
// Qt's own (non-native) file dialog, with the template panel below its file
// list and the hook's messages raised from the dialog's signals.

#include "extensions/mDialogHook.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

class QWidget;

namespace Extensions::detail {

struct FileDialogSetup {
    bool save = false;
    bool multiSelect = false;
    bool fileMustExist = false;
    bool overwritePrompt = false;
    bool showReadOnly = false;   // the read-only check box (open dialog only)
    bool readOnly = false;       // its initial state
    QList<std::pair<QString, QString>> filters; // description, patterns
    int32_t filterIndex = 1;                     // 1-based
    QString fileName;
    QString initDir;
    QString title;
    QString defaultExt;
    QWidget* owner = nullptr;
    HookProc hook = nullptr;
    bool useTemplate = false;
    int32_t hInstance = 0;
    int32_t templateId = 0;
};

struct FileDialogOutcome {
    int32_t apiReturn = 0;      // 1 confirmed, 0 cancelled or failed
    int32_t extendedError = 0;  // why it failed; 0 after a cancel
    QStringList files;          // full paths of the chosen files
    int32_t filterIndex = 0;    // 1-based index of the filter in force
    bool readOnly = false;      // state of the read-only check box
};

FileDialogOutcome RunFileDialog(const FileDialogSetup& setup, HookCall& call);

// What the hook asks the visible file dialog when the highlighted item
// changes: the item's name and its full path (empty when none).
QString GetFileDialogItemName(QWidget* dialog);
QString GetFileDialogFilePath(QWidget* dialog);

} // namespace Extensions::detail

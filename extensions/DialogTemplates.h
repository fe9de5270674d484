#pragma once
// The dialog template library. The programs' open and save dialogs carry a
// panel of extra controls below the file list, built from a template of the
// library "Mirvane.dll": cdLoadLibrary with a path whose file name is
// "Mirvane.dll" (letter case aside) loads it, and the dialog builds the
// template whose number is TemplateName. The templates are part of this
// library; no file is read.
//
//   template 101, save dialog        template 102, open dialog
//   1003 comments, editable          1003 comments of the highlighted file
//   1004 information block           1004 information block
//   1005 Help button                 1005 Help button
//   1008 list of versions to save as
//
// Controls 1003 and 1004 are QPlainTextEdit widgets, 1005 a QPushButton and
// 1008 a QComboBox; GetDlgItem finds them from the dialog handle of the
// events. A click on a button, a selection in the list and a change of an
// edit box's text reach the hook as WM_COMMAND with the control number in
// the low word of wParam and BN_CLICKED, CBN_SELCHANGE or EN_CHANGE in the
// high word.

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace Extensions {

inline constexpr int32_t kSaveTemplate = 101;
inline constexpr int32_t kOpenTemplate = 102;

inline constexpr int32_t kCommentControl = 1003;
inline constexpr int32_t kInformationControl = 1004;
inline constexpr int32_t kHelpControl = 1005;
inline constexpr int32_t kVersionListControl = 1008;

// The control numbered `id` on the dialog panel hDlg, or null.
QWidget* GetDlgItem(QWidget* hDlg, int32_t id);

namespace mTemplates {

// Handle (1 or more) of the template library named by `dllName`, or 0 when
// no such library exists. Each load counts; FreeTemplateLibrary undoes one.
int32_t LoadTemplateLibrary(const QString& dllName);
void FreeTemplateLibrary(int32_t handle);

// Builds template `templateId` of the loaded library `hInstance` as a child
// panel of `parent`; `onCommand` receives (control number, notification
// code) for every command of its controls. Null when the library is not
// loaded or holds no such template.
QWidget* CreateTemplate(int32_t hInstance, int32_t templateId, QWidget* parent,
                        std::function<void(int32_t id, int32_t code)> onCommand);

} // namespace mTemplates

} // namespace Extensions

#pragma once
// How a hooked dialog's messages reach the object that showed it.
//
// While a GCommonDialog function shows a dialog hooked, the dialog sends its
// messages (below) to one of the hook procedures of this module. The hook
// procedure finds the GCommonDialog through the per-thread hooked-dialog
// reference and calls its DialogHook, which turns each message into a call
// on the event sink (the cCommonDialog that asked for the dialog), which
// raises the matching event to its clients.
//
// The dialog handle hDlg is the widget that receives the messages: for an
// open or save dialog the child panel made from the dialog template (or an
// empty child), whose parent is the visible file dialog; for the other
// dialogs the dialog itself.

#include <QPointer>
#include <QString>

#include <cstdint>
#include <exception>

class QDialog;
class QWidget;

namespace Extensions {

class GCommonDialog;

using WPARAM = uintptr_t;
using LPARAM = intptr_t;

// Messages that the dialogs send to their hook.
inline constexpr uint32_t WM_DESTROY = 2;
inline constexpr uint32_t WM_NOTIFY = 78;
inline constexpr uint32_t WM_INITDIALOG = 272;
inline constexpr uint32_t WM_COMMAND = 273;

// Notification codes of an open or save dialog (WM_NOTIFY).
inline constexpr int32_t CDN_INITDONE = -601;
inline constexpr int32_t CDN_SELCHANGE = -602;
inline constexpr int32_t CDN_FOLDERCHANGE = -603;
inline constexpr int32_t CDN_SHAREVIOLATION = -604;
inline constexpr int32_t CDN_HELP = -605;
inline constexpr int32_t CDN_FILEOK = -606;
inline constexpr int32_t CDN_TYPECHANGE = -607;

// Command notification codes in the high word of a WM_COMMAND wParam.
inline constexpr int32_t BN_CLICKED = 0;
inline constexpr int32_t CBN_SELCHANGE = 1;
inline constexpr int32_t EN_CHANGE = 0x300;

// Standard command identifiers of dialog buttons.
inline constexpr int32_t IDOK = 1;
inline constexpr int32_t IDCANCEL = 2;

inline constexpr int32_t MakeWParam(int32_t low, int32_t high)
{
    return static_cast<int32_t>((static_cast<uint32_t>(high) << 16) | (static_cast<uint32_t>(low) & 0xFFFFu));
}

// The header that a WM_NOTIFY lParam points at.
struct NMHDR {
    QWidget* hwndFrom = nullptr;
    uintptr_t idFrom = 0;
    int32_t code = 0;
};

// What a hooked dialog calls on the object that asked for it. cCommonDialog
// answers these calls by raising its events (see cCommonDialog.h).
class IDialogEventSink {
public:
    virtual void WMCommand(QWidget* hDlg, int32_t& wParam, int32_t& lParam) = 0;
    virtual void DialogClose() = 0;
    virtual int32_t TypeChange(QWidget* hDlg) = 0;
    virtual int32_t InitDialog(QWidget* hDlg) = 0;
    virtual int32_t InitDone(QWidget* hDlg) = 0;
    virtual int32_t FileChange(QWidget* hDlg, const QString& strFileName, const QString& strFilePath) = 0;
    virtual int32_t FolderChange(QWidget* hDlg) = 0;
    // False refuses the chosen file name: the dialog stays open.
    virtual bool ConfirmOK(QWidget* hDlg) = 0;

protected:
    ~IDialogEventSink() = default;
};

// A hook procedure: receives one message of a hooked dialog. Never throws: a
// failure that reaches it ends the dialog and is raised by the dialog
// function once the dialog has closed.
using HookProc = intptr_t (*)(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam);

// What one dialog call keeps while its dialog is open.
struct HookCall {
    QPointer<QDialog> dialog;     // the dialog on screen, ended after a hook failure
    std::exception_ptr failure;   // the first failure that reached a hook procedure
};

namespace mDialogHook {

// The GCommonDialog that shows a hooked dialog on this thread, or null.
void HookedDialog(GCommonDialog* dialog);
GCommonDialog* HookedDialog();
void ClearHookedDialog();

intptr_t DialogHookFunction(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam); // open and save
intptr_t CCHookProc(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam);         // colour
intptr_t CFHookProc(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam);         // font
intptr_t PrintHookProc(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam);      // print
intptr_t PrintSetupHookProc(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam); // print set-up
intptr_t PageSetupHook(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam);      // page set-up

} // namespace mDialogHook

} // namespace Extensions

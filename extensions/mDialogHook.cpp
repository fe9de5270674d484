#include "extensions/mDialogHook.h"

#include "extensions/GCommonDialog.h"
#include "extensions/modCommonErrorHandler.h"

namespace Extensions::mDialogHook {

namespace {
// Held without ownership: the GCommonDialog is alive while it is inside the
// dialog function that set it.
thread_local GCommonDialog* t_hooked = nullptr;

intptr_t Forward(const QString& location, QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    GCommonDialog* hooked = t_hooked;
    if (!hooked)
        return 0;
    // Nothing may escape into the dialog: the dialog function ends the
    // dialog and raises the failure once the dialog has closed.
    intptr_t result = 0;
    plat::AtBoundary([&] { result = Trap(location, [&] { return hooked->DialogHook(hDlg, msg, wParam, lParam); }); },
                     [hooked](std::exception_ptr failure) { hooked->HookFailed(failure); });
    return result;
}
} // namespace

void HookedDialog(GCommonDialog* dialog)
{
    t_hooked = dialog;
}

GCommonDialog* HookedDialog()
{
    return t_hooked;
}

void ClearHookedDialog()
{
    t_hooked = nullptr;
}

intptr_t DialogHookFunction(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    return Forward(QStringLiteral("DialogHookFunction"), hDlg, msg, wParam, lParam);
}

intptr_t CCHookProc(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    return Forward(QStringLiteral("CCHookProc"), hDlg, msg, wParam, lParam);
}

intptr_t CFHookProc(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    return Forward(QStringLiteral("CFHookProc"), hDlg, msg, wParam, lParam);
}

intptr_t PrintHookProc(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    return Forward(QStringLiteral("PrintHookProc"), hDlg, msg, wParam, lParam);
}

intptr_t PrintSetupHookProc(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    return Forward(QStringLiteral("PrintSetupHookProc"), hDlg, msg, wParam, lParam);
}

intptr_t PageSetupHook(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    return Forward(QStringLiteral("PageSetupHook"), hDlg, msg, wParam, lParam);
}

} // namespace Extensions::mDialogHook

/*
 * Runs the open and save dialogs and passes a hooked dialog's messages on to the caller's event
 * sink. The functions ending in 2 do the work: they turn the argument record into a
 * FileDialogSetup, run it inside a HookScope and write the outcome back into the same record. The
 * plain variants call them with the template switched off. While a hooked dialog is open,
 * DialogHook translates its messages into sink calls, and HookFailed stores a failure and closes
 * the dialog. That failure is raised again once the dialog has returned, before the record is
 * written.
 */
#include "extensions/GCommonDialog.h"

#include "extensions/FileDialog.h"
#include "extensions/FileFilter.h"
#include "extensions/modCommonErrorHandler.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace Extensions {

namespace {
// Longest FileName or FileTitle accepted for a single selection; VBGetFileTitle returns only names
// shorter than this.
constexpr qsizetype kFileBuffer = 260;
constexpr qsizetype kMultiFileBuffer = 8192;

// What a confirmed multiple-selection dialog leaves in FileName: one file as
// its full path; several as the folder and the names, each followed by a
// NUL, and one more NUL; NULs fill the rest of the 8192-character buffer.
// A longer selection is handed back whole.
QString MultiSelectBuffer(const QStringList& files)
{
    // Expects at least one file, since both branches read the first.
    const QChar nul(0);
    QString buffer;
    if (files.size() == 1) {
        buffer = files.first() + nul;
    } else {
        // The first file decides the folder and the names are written relative to it: /d/a.txt and
        // /d/b.txt give /d, NUL, a.txt, NUL, b.txt, NUL and the closing NUL.
        const QDir folder(QFileInfo(files.first()).absolutePath());
        buffer = folder.absolutePath() + nul;
        for (const QString& f : files)
            buffer += folder.relativeFilePath(f) + nul;
    }
    buffer += nul;
    if (buffer.size() < kMultiFileBuffer)
        buffer += QString(kMultiFileBuffer - buffer.size(), nul);
    return buffer;
}

// Compares only what follows the last dot, ignoring case: "x.tar.gz" does not differ from ".GZ". A
// path without an extension differs from every non-empty default; without a default nothing
// differs.
bool ExtensionDiffers(const QString& path, const QString& defaultExt)
{
    QString ext = defaultExt;
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    if (ext.isEmpty())
        return false;
    return QFileInfo(path).suffix().compare(ext, Qt::CaseInsensitive) != 0;
}

// A template because the open and save records are unrelated types that share these field names.
// What only one of the two dialogs has stays at its default here and is set by the caller. The
// event sink is not part of the setup: HookScope has to install it before the dialog runs.
template <class Args>
detail::FileDialogSetup CommonSetup(const Args& a, const QString& filterString, bool useTemplate)
{
    detail::FileDialogSetup setup;
    setup.filters = FilterPairs(filterString);
    setup.filterIndex = a.FilterIndex;
    setup.fileName = a.FileName;
    setup.initDir = a.InitDir;
    setup.title = a.DlgTitle;
    setup.defaultExt = a.DefaultExt;
    setup.owner = a.Owner;
    setup.hook = a.Hook ? &mDialogHook::DialogHookFunction : nullptr;
    setup.useTemplate = useTemplate;
    setup.hInstance = a.hInstance;
    setup.templateId = a.TemplateName;
    return setup;
}
} // namespace

// ---------------------------------------------------------------------------

GCommonDialog::HookScope::HookScope(GCommonDialog& owner, bool hook, IDialogEventSink* sink)
    : m_owner(owner)
    , m_hook(hook)
    , m_previousCall(owner.m_call)
{
    // Done for unhooked calls too, so that m_call names the innermost running call of this object
    // and HookFailed closes the right dialog.
    owner.m_call = &call;
    if (hook) {
        // The old values are read before they are overwritten. An event handler may open another
        // hooked dialog, and the outer one needs its sink back when the inner one closes.
        m_previousHooked = mDialogHook::HookedDialog();
        m_previousSink = owner.m_sink;
        mDialogHook::HookedDialog(&owner);
        owner.m_sink = sink;
    }
}

// Also runs when the call leaves by an exception. The sink and the thread's hooked dialog are
// touched only if the constructor replaced them, so an unhooked call leaves an outer hook in
// place.
GCommonDialog::HookScope::~HookScope()
{
    m_owner.m_call = m_previousCall;
    if (m_hook) {
        m_owner.m_sink = m_previousSink;
        if (m_previousHooked)
            mDialogHook::HookedDialog(m_previousHooked);
        else
            mDialogHook::ClearHookedDialog();
    }
}

// Call this after the dialog has returned and before its outcome is used: a dialog closed by
// HookFailed would otherwise look like a plain cancel and the record would be cleared.
void GCommonDialog::HookScope::RaiseHookFailure()
{
    if (call.failure)
        std::rethrow_exception(call.failure);
}

// ---------------------------------------------------------------------------

GCommonDialog::GCommonDialog() = default;
GCommonDialog::~GCommonDialog() = default;

void GCommonDialog::HookFailed(std::exception_ptr failure)
{
    if (!m_call)
        return;
    // The first failure is kept. Closing the dialog can raise further hook messages, and a later
    // failure would hide the cause.
    if (!m_call->failure)
        m_call->failure = failure;
    // The dialog is null while none is on screen; the failure is kept all the same and raised by
    // the dialog function.
    if (m_call->dialog)
        m_call->dialog->reject();
}

// Translates one message into one sink call. Without a sink, and for messages not listed here, the
// answer is 0.
intptr_t GCommonDialog::DialogHook(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam)
{
    return Trap(QStringLiteral("DialogHook"), [&]() -> intptr_t {
        IDialogEventSink* sink = m_sink;
        if (!sink)
            return 0;
        switch (msg) {
        case WM_INITDIALOG:
            return sink->InitDialog(hDlg);
        case WM_DESTROY:
            sink->DialogClose();
            return 0;
        case WM_COMMAND: {
            // The sink takes 32-bit values, so both parameters are narrowed here.
            int32_t w = static_cast<int32_t>(wParam);
            int32_t l = static_cast<int32_t>(lParam);
            sink->WMCommand(hDlg, w, l);
            return 0;
        }
        case WM_NOTIFY: {
            // For WM_NOTIFY the lParam carries the address of a notification header, which has to
            // stay valid for the duration of this call.
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (!header)
                return 0;
            switch (header->code) {
            case CDN_INITDONE:
                sink->InitDone(hDlg);
                return 0;
            case CDN_SELCHANGE: {
                // hDlg is expected to be a child of the file dialog here, so the name and path are
                // asked from its parent.
                QWidget* parent = hDlg ? hDlg->parentWidget() : nullptr;
                return sink->FileChange(hDlg, detail::GetFileDialogItemName(parent), detail::GetFileDialogFilePath(parent));
            }
            case CDN_FOLDERCHANGE:
                return sink->FolderChange(hDlg);
            case CDN_FILEOK:
                // 1 keeps the dialog open.
                return sink->ConfirmOK(hDlg) ? 0 : 1;
            case CDN_TYPECHANGE:
                return sink->TypeChange(hDlg);
            default:
                return 0;
            }
        }
        default:
            return 0;
        }
    });
}

bool GCommonDialog::VBGetOpenFileName2(OpenFileNameArgs& a)
{
    return Trap(QStringLiteral("VBGetOpenFileName2"), [&] {
        m_apiReturn = 0;
        m_extendedError = 0;
        // The flags are built from the record's switches alone; of a.flags only the template bit
        // is looked at, further down.
        int32_t flags = (a.ReadOnly ? OFN_READONLY : 0) | (a.HideReadOnly ? OFN_HIDEREADONLY : 0)
            | (a.FileMustExist ? OFN_FILEMUSTEXIST : 0) | (a.MultiSelect ? OFN_ALLOWMULTISELECT : 0);
        if (a.MultiSelect)
            flags |= OFN_EXPLORER;
        // Has to live until the function returns: the dialog reports failures into scope.call, and
        // the destructor restores the previous hook.
        HookScope scope(*this, a.Hook, a.EventSink);
        if (a.Hook)
            flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
        // The template needs both the flag and a positive library handle; with either missing the
        // dialog opens without a panel.
        const bool useTemplate = (a.flags & OFN_ENABLETEMPLATE) && a.hInstance > 0;
        if (useTemplate)
            flags |= OFN_ENABLETEMPLATE;
        const QString filterString = MakeFilterString(a.Filter);
        const qsizetype buffer = a.MultiSelect ? kMultiFileBuffer : kFileBuffer;
        // Checked before the dialog opens, so the record is still unchanged when this raises. A
        // buffer that an earlier multiple selection padded to 8192 characters just passes again.
        if (a.FileName.size() > buffer || a.FileTitle.size() > buffer)
            plat::Raise(plat::ErrNo::InvalidProcedureCall);

        detail::FileDialogSetup setup = CommonSetup(a, filterString, useTemplate);
        setup.multiSelect = a.MultiSelect;
        setup.fileMustExist = a.FileMustExist;
        setup.showReadOnly = !a.HideReadOnly;
        setup.readOnly = a.ReadOnly;
        const detail::FileDialogOutcome outcome = detail::RunFileDialog(setup, scope.call);
        // Stored before a hook failure is raised, so APIReturn reports this call even when it ends
        // in an exception.
        m_apiReturn = outcome.apiReturn;
        scope.RaiseHookFailure();

        // A cancel also empties the filter and the flags, so a record that is used again has to be
        // filled in anew. FilterIndex becomes -1 here but 0 in the save dialog.
        if (m_apiReturn != 1) {
            m_extendedError = outcome.extendedError;
            a.FileName.clear();
            a.FileTitle.clear();
            a.Filter.clear();
            a.flags = 0;
            a.FilterIndex = -1;
            return false;
        }
        // A multiple selection leaves FileTitle as it was and does not compare extensions.
        if (a.MultiSelect) {
            a.FileName = MultiSelectBuffer(outcome.files);
        } else {
            a.FileName = outcome.files.first();
            a.FileTitle = QFileInfo(a.FileName).fileName();
            if (ExtensionDiffers(a.FileName, a.DefaultExt))
                flags |= OFN_EXTENSIONDIFFERENT;
        }
        // When the box was shown, its final state replaces the bit taken from a.ReadOnly; when it
        // was hidden, that bit stands.
        if (setup.showReadOnly) {
            if (outcome.readOnly)
                flags |= OFN_READONLY;
            else
                flags &= ~OFN_READONLY;
        }
        a.flags = flags;
        a.FilterIndex = outcome.filterIndex;
        // Looks the pair up in the string built before the dialog: index 2 of "A|*.a|B|*.b" gives
        // B, NUL, *.b.
        a.Filter = FilterLookup(filterString, a.FilterIndex);
        if (flags & OFN_READONLY)
            a.ReadOnly = true;
        return true;
    });
}

namespace {
// The plain file dialogs: the call runs without a template, and the
// caller's template settings are given back afterwards, whatever happens.
template <typename Args, typename Call>
bool withoutTemplate(Args& a, Call&& call)
{
    // Unlike the two settings saved below, this bit is not given back.
    a.flags &= ~OFN_ENABLETEMPLATE;
    struct Restore {
        Args& a;
        int32_t instance, templateName;
        ~Restore()
        {
            a.hInstance = instance;
            a.TemplateName = templateName;
        }
    } restore{a, a.hInstance, a.TemplateName};
    // Must follow the construction of restore, which has copied the old values by then.
    a.hInstance = 0;
    a.TemplateName = 0;
    return call();
}
} // namespace

bool GCommonDialog::VBGetOpenFileName(OpenFileNameArgs& a)
{
    return Trap(QStringLiteral("VBGetOpenFileName"),
                [&] { return withoutTemplate(a, [&] { return VBGetOpenFileName2(a); }); });
}

bool GCommonDialog::VBGetSaveFileName2(SaveFileNameArgs& a)
{
    return Trap(QStringLiteral("VBGetSaveFileName2"), [&] {
        m_apiReturn = 0;
        m_extendedError = 0;
        // The save dialog has no read-only box, hence the fixed flag; showReadOnly keeps its
        // default of false in the setup.
        int32_t flags = (a.OverWritePrompt ? OFN_OVERWRITEPROMPT : 0) | OFN_HIDEREADONLY;
        HookScope scope(*this, a.Hook, a.EventSink);
        if (a.Hook)
            flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
        const bool useTemplate = (a.flags & OFN_ENABLETEMPLATE) && a.hInstance > 0;
        if (useTemplate)
            flags |= OFN_ENABLETEMPLATE;
        const QString filterString = MakeFilterString(a.Filter);
        if (a.FileName.size() > kFileBuffer || a.FileTitle.size() > kFileBuffer)
            plat::Raise(plat::ErrNo::InvalidProcedureCall);

        detail::FileDialogSetup setup = CommonSetup(a, filterString, useTemplate);
        setup.save = true;
        setup.overwritePrompt = a.OverWritePrompt;
        const detail::FileDialogOutcome outcome = detail::RunFileDialog(setup, scope.call);
        m_apiReturn = outcome.apiReturn;
        scope.RaiseHookFailure();

        if (m_apiReturn != 1) {
            m_extendedError = outcome.extendedError;
            a.FileName.clear();
            a.FileTitle.clear();
            a.Filter.clear();
            a.flags = 0;
            a.FilterIndex = 0;
            return false;
        }
        a.FileName = outcome.files.first();
        a.FileTitle = QFileInfo(a.FileName).fileName();
        if (ExtensionDiffers(a.FileName, a.DefaultExt))
            flags |= OFN_EXTENSIONDIFFERENT;
        a.flags = flags;
        a.FilterIndex = outcome.filterIndex;
        a.Filter = FilterLookup(filterString, a.FilterIndex);
        return true;
    });
}

bool GCommonDialog::VBGetSaveFileName(SaveFileNameArgs& a)
{
    return Trap(QStringLiteral("VBGetSaveFileName"),
                [&] { return withoutTemplate(a, [&] { return VBGetSaveFileName2(a); }); });
}

QString GCommonDialog::VBGetFileTitle(const QString& sFile)
{
    return Trap(QStringLiteral("VBGetFileTitle"), [&]() -> QString {
        if (sFile.isEmpty() || sFile.endsWith(u'/'))
            return {};
        const QString title = QFileInfo(sFile).fileName();
        // A name of 259 characters is the longest returned; a longer one gives an empty string,
        // not a shortened name.
        return title.size() < kFileBuffer ? title : QString();
    });
}

} // namespace Extensions

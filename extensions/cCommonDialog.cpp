/*
 * Puts the file, colour, font, print and help dialogs behind one object that keeps their settings
 * between calls. Apart from help, a Show method copies the fields into an argument struct, passes
 * it to the object's GCommonDialog and stores what comes back. Calls from the open dialog arrive
 * at the nested Sink, which emits them as this object's signals. Show methods also record whether
 * a file dialog is in use, because the window helpers that handlers call depend on it.
 */
#include "extensions/cCommonDialog.h"

#include "extensions/DialogTemplates.h"
#include "extensions/GCommonDialog.h"
#include "extensions/StdFont.h"
#include "extensions/SystemColors.h"
#include "extensions/WinHelp.h"
#include "extensions/cMemory.h"
#include "extensions/modCommonErrorHandler.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <limits>

namespace Extensions {

namespace {
// Compares with the whole mask, so a flag of several bits counts only when all of them are set:
// value 0x5 has flag 0x4 but not flag 0x6.
bool FlagSet(int32_t value, int32_t flag)
{
    return (value & flag) == flag;
}

// The platform's translation of an OLE colour to RGB; -1 when it names no
// colour.
int32_t TranslateColor(OLE_COLOR color)
{
    // Translated values stay within 24 bits, so -1 cannot be mistaken for a colour. 0x80000005
    // gives the current value of system colour 5, while 0x01000003 gives -1.
    return Trap(QStringLiteral("TranslateColor"), [&] {
        int32_t rgb = 0;
        return OleTranslateColor(color, rgb) ? rgb : -1;
    });
}

// Screen rectangle of a window, or of a child widget.
QRect WindowRect(const QWidget* w)
{
    // For a window, frameGeometry is in screen coordinates and includes title bar and borders. A
    // child's geometry is relative to its parent, so its corner is mapped to the screen instead.
    if (w->isWindow())
        return w->frameGeometry();
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}
} // namespace

cCommonDialog::cCommonDialog(QObject* parent)
    : QObject(parent)
{
}

cCommonDialog::~cCommonDialog() = default;

GCommonDialog& cCommonDialog::Global()
{
    // Created at first use. Later calls get the same instance, which lets pCommonDialogError read
    // the error of the dialog call that has just failed.
    if (!m_global)
        m_global = std::make_unique<GCommonDialog>();
    return *m_global;
}

StdFont& cCommonDialog::FontObject()
{
    // Fills an empty m_font with a default font, so the properties below can rely on an object. It
    // is stored before use, so a change made through one property shows in the others and in
    // ShowFont.
    if (!m_font)
        m_font = StdFont::Create();
    return *m_font;
}

// --- Font views -------------------------------------------------------------

bool cCommonDialog::FontBold()
{
    return Trap(QStringLiteral("FontBold Get"), [&] { return FontObject().Bold(); });
}

void cCommonDialog::setFontBold(bool v)
{
    Trap(QStringLiteral("FontBold Let"), [&] { FontObject().setBold(v); });
}

bool cCommonDialog::FontItalic()
{
    return Trap(QStringLiteral("FontItalic Get"), [&] { return FontObject().Italic(); });
}

void cCommonDialog::setFontItalic(bool v)
{
    Trap(QStringLiteral("FontItalic Let"), [&] { FontObject().setItalic(v); });
}

QString cCommonDialog::FontName()
{
    return Trap(QStringLiteral("FontName Get"), [&] { return FontObject().Name(); });
}

void cCommonDialog::setFontName(const QString& v)
{
    Trap(QStringLiteral("FontName Let"), [&] { FontObject().setName(v); });
}

int32_t cCommonDialog::FontSize()
{
    return Trap(QStringLiteral("FontSize Get"), [&] {
        // Halves round to the even number in the default rounding mode: 85000 (8.5 points) gives
        // 8, and 95000 (9.5 points) gives 10.
        const double points = std::nearbyint(static_cast<double>(FontObject().SizeFixed()) / 10000.0);
        // Has to come before the cast, because converting a double outside the int32_t range is
        // undefined.
        if (points > static_cast<double>(std::numeric_limits<int32_t>::max()))
            plat::Raise(plat::ErrNo::Overflow);
        return static_cast<int32_t>(points);
    });
}

void cCommonDialog::setFontSize(int32_t v)
{
    Trap(QStringLiteral("FontSize Let"), [&] { FontObject().setSize(static_cast<double>(v)); });
}

bool cCommonDialog::FontStrikethru()
{
    return Trap(QStringLiteral("FontStrikethru Get"), [&] { return FontObject().Strikethrough(); });
}

void cCommonDialog::setFontStrikethru(bool v)
{
    Trap(QStringLiteral("FontStrikethru Let"), [&] { FontObject().setStrikethrough(v); });
}

bool cCommonDialog::FontUnderline()
{
    return Trap(QStringLiteral("FontUnderline Get"), [&] { return FontObject().Underline(); });
}

void cCommonDialog::setFontUnderline(bool v)
{
    Trap(QStringLiteral("FontUnderline Let"), [&] { FontObject().setUnderline(v); });
}

std::shared_ptr<StdFont> cCommonDialog::Font()
{
    return Trap(QStringLiteral("Font Get"), [&] {
        // Called only to make sure m_font is filled; the caller then shares the font object that
        // the properties edit.
        FontObject();
        return m_font;
    });
}

int32_t cCommonDialog::CustomColor(int16_t i)
{
    return Trap(QStringLiteral("CustomColor Get"), [&] { return Global().CustomColor(i); });
}

void cCommonDialog::setCustomColor(int16_t i, int32_t value)
{
    Trap(QStringLiteral("CustomColor Let"), [&] { Global().setCustomColor(i, value); });
}

// --- Dialogs ------------------------------------------------------------------

void cCommonDialog::pCommonDialogError()
{
    Trap(QStringLiteral("pCommonDialogError"), [&] {
        // Runs after a dialog call has returned false. A nonzero extended error means failure and
        // is raised combined with eeBaseCommonDialog. Zero is taken as a cancel, which raises only
        // when m_cancelError is set; otherwise the Show method ends normally.
        const GCommonDialog& global = Global();
        if (global.ExtendedError() != 0)
            plat::Raise(global.ExtendedError() | eeBaseCommonDialog, QString(), kCommonDialogSource);
        if (m_cancelError)
            plat::Raise(ErrNo::UserCancel, QStringLiteral("User selected cancel."), kCommonDialogSource);
    });
}

// The settings both file dialogs take, and what they give back.
template <typename Args>
void cCommonDialog::fillFileArgs(Args& a)
{
    // One template serves OpenFileNameArgs and SaveFileNameArgs, which share these field names.
    // Since m_flags and m_filterIndex are copied here, callers must finish adjusting them first.
    a.FileName = m_fileName;
    a.FileTitle = m_fileTitle;
    a.Filter = m_filter;
    a.FilterIndex = m_filterIndex;
    a.InitDir = m_initDir;
    a.DlgTitle = m_dialogTitle;
    a.DefaultExt = m_defaultExt;
    a.Owner = m_hWnd;
    a.flags = m_flags;
    a.Hook = m_hookDialog;
    a.hInstance = m_hInstance;
    a.TemplateName = m_templateName;
    a.EventSink = &m_sink;
}

template <typename Args>
void cCommonDialog::takeFileArgs(const Args& a)
{
    // Callers run this before they look at the result, so the fields take over what the struct
    // holds after a cancel too.
    m_fileName = a.FileName;
    m_fileTitle = a.FileTitle;
    m_filter = a.Filter;
    m_filterIndex = a.FilterIndex;
    m_flags = a.flags;
}

void cCommonDialog::ShowOpen()
{
    Trap(QStringLiteral("ShowOpen"), [&] {
        // Set before the dialog opens, because handlers may call DialogWindow while it is showing.
        m_fileDialog = true;
        OpenFileNameArgs a;
        a.FileMustExist = FlagSet(m_flags, OFN_FILEMUSTEXIST);
        a.MultiSelect = FlagSet(m_flags, OFN_ALLOWMULTISELECT);
        a.ReadOnly = FlagSet(m_flags, OFN_READONLY);
        a.HideReadOnly = FlagSet(m_flags, OFN_HIDEREADONLY);
        // Without a template library the dialog shows without its template.
        if (FlagSet(m_flags, OFN_ENABLETEMPLATE) && m_hInstance < 1)
            m_flags &= ~OFN_ENABLETEMPLATE;
        // The 1 is stored in the member as well, so it remains after the call. ShowSave passes a
        // zero on unchanged.
        if (m_filterIndex == 0)
            m_filterIndex = 1;
        fillFileArgs(a);
        const bool ok = Global().VBGetOpenFileName2(a);
        // The read-only switch is not kept; the returned flags show it.
        takeFileArgs(a);
        // Comes last because it may throw, and the returned settings must be stored by then.
        if (!ok)
            pCommonDialogError();
    });
}

void cCommonDialog::ShowSave()
{
    Trap(QStringLiteral("ShowSave"), [&] {
        m_fileDialog = true;
        SaveFileNameArgs a;
        a.OverWritePrompt = FlagSet(m_flags, OFN_OVERWRITEPROMPT);
        // Clears the flag in the member itself, so it stays off for later calls until it is set
        // again.
        if (FlagSet(m_flags, OFN_ENABLETEMPLATE) && m_hInstance < 1)
            m_flags &= ~OFN_ENABLETEMPLATE;
        fillFileArgs(a);
        const bool ok = Global().VBGetSaveFileName2(a);
        takeFileArgs(a);
        if (!ok)
            pCommonDialogError();
    });
}

void cCommonDialog::ShowColor()
{
    Trap(QStringLiteral("ShowColor"), [&] {
        m_fileDialog = false;
        ChooseColorArgs a;
        // The dialog gets a plain RGB value, or -1 for a value that names no colour. After a
        // cancel m_color keeps its original form, system colour index included. Unlike the file
        // and font dialogs, this one does not take the flags back.
        a.Color = TranslateColor(m_color);
        a.AnyColor = FlagSet(m_flags, CC_AnyColor);
        a.FullOpen = FlagSet(m_flags, CC_FullOpen);
        a.DisableFullOpen = FlagSet(m_flags, CC_PreventFullOpen);
        a.Owner = m_hWnd;
        a.flags = m_flags;
        a.Hook = m_hookDialog;
        a.EventSink = &m_sink;
        if (Global().VBChooseColor(a))
            m_color = static_cast<OLE_COLOR>(a.Color);
        else
            pCommonDialogError();
    });
}

void cCommonDialog::ShowFont()
{
    Trap(QStringLiteral("ShowFont"), [&] {
        m_fileDialog = false;
        Global();
        // Must precede the copy into CurFont, which would otherwise be null when no font has been
        // used yet. The dialog gets the shared font itself, so no font is copied back afterwards.
        FontObject();
        ChooseFontArgs a;
        a.CurFont = m_font;
        a.PrinterDC = -1;
        a.Owner = m_hWnd;
        a.Color = static_cast<int32_t>(m_fontColor);
        a.MinSize = m_min;
        a.MaxSize = m_max;
        a.flags = m_flags;
        a.Hook = m_hookDialog;
        a.EventSink = &m_sink;
        const bool ok = Global().VBChooseFont(a);
        // The flags were adjusted before the dialog opened, cancelled or not.
        m_flags = a.flags;
        m_fontColor = static_cast<OLE_COLOR>(a.Color);
        if (!ok)
            pCommonDialogError();
    });
}

void cCommonDialog::ShowPrinter()
{
    Trap(QStringLiteral("ShowPrinter"), [&] {
        m_fileDialog = false;
        // The print arguments hold the copies as int16_t. A count such as 40000 is refused here,
        // before the cast below could turn it into another number.
        if (m_copies < std::numeric_limits<int16_t>::min() || m_copies > std::numeric_limits<int16_t>::max())
            plat::Raise(plat::ErrNo::Overflow);
        PrintDlgArgs a;
        a.hdc = m_printerDC;
        a.PrintRange = eprAll;
        // Some arguments state the opposite of their flag: page numbers are disabled unless
        // PD_PAGENUMS is set, and the print-to-file choice is shown unless PD_HIDEPRINTTOFILE is
        // set.
        a.DisablePageNumbers = !FlagSet(m_flags, PD_PAGENUMS);
        a.FromPage = m_fromPage;
        a.ToPage = m_toPage;
        a.DisableSelection = FlagSet(m_flags, PD_NOSELECTION);
        a.Copies = static_cast<int16_t>(m_copies);
        a.ShowPrintToFile = !FlagSet(m_flags, PD_HIDEPRINTTOFILE);
        a.DisablePrintToFile = FlagSet(m_flags, PD_DISABLEPRINTTOFILE);
        a.PrintToFile = FlagSet(m_flags, PD_PRINTTOFILE);
        a.Collate = FlagSet(m_flags, PD_COLLATE);
        a.PreventWarning = FlagSet(m_flags, PD_NOWARNING);
        a.Owner = m_hWnd;
        a.Printer = m_object;
        a.flags = m_flags;
        a.Hook = m_hookDialog;
        a.EventSink = &m_sink;
        // A cancelled or failed print dialog is never an error.
        if (Global().VBPrintDlg(a)) {
            // These four values change only on success, and m_flags is left as the caller set it
            // in either case.
            m_printerDC = a.hdc;
            m_fromPage = a.FromPage;
            m_toPage = a.ToPage;
            m_copies = a.Copies;
        }
    });
}

void cCommonDialog::ShowHelp()
{
    m_fileDialog = false;
    try {
        // Both commands expect the address of a structure as their data, while this method can
        // pass only the number in m_helpContext. Positions go through SetHelpPosition.
        if (m_helpCommand == HELP_MULTIKEY || m_helpCommand == HELP_SETWINPOS)
            plat::Raise(ErrNo::InvalidHelpCommand, QStringLiteral("Invalid WinHelp Command Passed to ShowHelp function."));
        if (!detail::WinHelp(m_hWnd, m_helpFile, m_helpCommand, static_cast<uintptr_t>(m_helpContext.toULongLong()))) {
            // Read at once, because the next help call on this thread resets it. A missing file
            // leaves ENOENT here; zero means the viewer failed without a system error, and the
            // general error below is raised.
            const int32_t number = detail::LastApiErrorNumber();
            if (number != 0)
                plat::Raise(number, detail::ApiErrorText(number));
            plat::Raise(plat::ErrNo::InvalidProcedureCall, QStringLiteral("The help file could not be shown."));
        }
    } catch (...) {
        // Errors raised inside the try block arrive here as well. Each leaves as a VbError with
        // the captured number and description and this class's source.
        plat::ErrObject err;
        err.Capture();
        throw plat::VbError(err.Number, err.Description, kCommonDialogSource);
    }
}

void cCommonDialog::cdLoadLibrary(const QString& DllName)
{
    // A handle of 1 or more lets ShowOpen and ShowSave keep OFN_ENABLETEMPLATE.
    Trap(QStringLiteral("cdLoadLibrary"), [&] { m_hInstance = mTemplates::LoadTemplateLibrary(DllName); });
}

void cCommonDialog::cdFreeLibrary()
{
    Trap(QStringLiteral("cdFreeLibrary"), [&] {
        if (m_hInstance >= 1) {
            mTemplates::FreeTemplateLibrary(m_hInstance);
            // With the handle at zero a second call does nothing, and the file dialogs drop the
            // template flag again.
            m_hInstance = 0;
        }
    });
}

// --- Helpers for event handlers ------------------------------------------------

void cCommonDialog::ParseMultiFileName(QString& sDir, QStringList& sFiles, int32_t& iFileCount)
{
    Trap(QStringLiteral("ParseMultiFileName"), [&] {
        sDir.clear();
        sFiles.clear();
        iFileCount = 0;
        const QChar nul(0);
        // Two NULs in a row end a multiple selection, whose entries are separated by single NULs.
        // A name without such a pair is one path.
        const qsizetype end = m_fileName.indexOf(QString(2, nul));
        if (end < 0) {
            // One path: split at its last separator after the first character.
            iFileCount = 1;
            const qsizetype cut = m_fileName.lastIndexOf(u'/');
            // "/home/a/x.txt" splits into "/home/a" and "x.txt". For "/x.txt" the cut is 0, so the
            // whole path becomes the file and sDir stays empty. An empty name still counts as one,
            // empty, entry.
            if (cut >= 1) {
                sDir = m_fileName.left(cut);
                sFiles << m_fileName.mid(cut + 1);
            } else {
                sFiles << m_fileName;
            }
            return;
        }
        const QStringList entries = m_fileName.left(end).split(nul);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const bool last = i + 1 == entries.size();
            // The first entry is the directory, unless it is the only one. "/home/a", "x.txt" and
            // "y.txt" give that directory and a count of 2; a lone "/home/a/x.txt" goes to sFiles
            // whole.
            if (!last && sDir.isEmpty()) {
                sDir = entries.at(i);
            } else {
                sFiles << entries.at(i);
                ++iFileCount;
            }
        }
    });
}

QWidget* cCommonDialog::DialogWindow(QWidget* hDlg) const
{
    // The hook's window of an open or save dialog is the child panel.
    if (!hDlg)
        return nullptr;
    // Goes by the latest Show call, so hDlg must belong to that dialog. A panel without a parent
    // gives null, which callers have to check.
    return m_fileDialog ? hDlg->parentWidget() : hDlg;
}

void cCommonDialog::CentreDialog(QWidget* hDlg, QObject* oCentreTo)
{
    Trap(QStringLiteral("CentreDialog"), [&] {
        QWidget* window = DialogWindow(hDlg);
        if (!window)
            return;
        const QRect own = WindowRect(window);

        // The target may be a widget, or another object whose hWnd property holds one. If neither
        // yields a widget, the primary screen is used.
        QWidget* target = qobject_cast<QWidget*>(oCentreTo);
        if (!target && oCentreTo) {
            const QVariant v = oCentreTo->property("hWnd");
            if (v.isValid())
                target = qobject_cast<QWidget*>(v.value<QObject*>());
        }
        QRect centre;
        if (target) {
            centre = WindowRect(target);
        } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // This area leaves out space reserved for panels and docks; when it is empty, the full
            // screen size placed at 0,0 replaces it.
            centre = screen->availableGeometry();
            if (centre.isEmpty())
                centre = QRect(QPoint(0, 0), screen->size());
        }
        // With no target and no screen the rectangle is empty, both sums are 0, and the dialog
        // stays where it is.
        if (centre.x() + centre.width() > 0 && centre.y() + centre.height() > 0) {
            // For a target at x 100 that is 800 wide and a dialog 300 wide, x is 100 + 500 / 2 =
            // 350. A dialog wider than its target gets a negative offset and overhangs on both
            // sides.
            const int x = centre.x() + (centre.width() - own.width()) / 2;
            const int y = centre.y() + (centre.height() - own.height()) / 2;
            window->move(x, y);
        }
    });
}

void cCommonDialog::GetDialogSize(QWidget* hDlg, int32_t& lL, int32_t& lT, int32_t& lW, int32_t& lH)
{
    Trap(QStringLiteral("GetDialogSize"), [&] {
        QWidget* window = DialogWindow(hDlg);
        // CentreDialog ignores a missing window, but here there would be nothing to report, so it
        // raises and leaves the four outputs untouched.
        if (!window)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        const QRect r = WindowRect(window);
        lL = r.x();
        lT = r.y();
        lW = r.width();
        lH = r.height();
    });
}

void cCommonDialog::SetHelpPosition(int32_t x, int32_t y, int32_t dx, int32_t dy, EShowHelpWindowPos eWindowType)
{
    Trap(QStringLiteral("SetHelpPosition"), [&] {
        detail::HELPWININFO info;
        info.x = x;
        info.y = y;
        info.dx = dx;
        info.dy = dy;
        info.wMax = eWindowType;
        cMemory block;
        if (block.AllocateMemory(sizeof info, GMEM_ZEROINIT)) {
            // The copy is skipped when the block has no address; the help call below is made all
            // the same.
            if (void* p = block.Pointer())
                std::memcpy(p, &info, sizeof info);
        }
        // This command returns true before the file or the data is looked at, so the result is not
        // tested. The block is freed only after the call that receives its address.
        detail::WinHelp(m_hWnd, m_helpFile, HELP_SETWINPOS, reinterpret_cast<uintptr_t>(block.Pointer()));
        block.FreeMemory();
    });
}

// --- Event raisers ----------------------------------------------------------------

void cCommonDialog::Sink::WMCommand(QWidget* hDlg, int32_t& wParam, int32_t& lParam)
{
    // Both parameters are passed by reference, so a directly connected handler can change them for
    // the dialog code.
    Trap(QStringLiteral("WMCommand"), [&] { emit m_owner.WMCommand(hDlg, wParam, lParam); });
}

void cCommonDialog::Sink::DialogClose()
{
    Trap(QStringLiteral("DialogClose"), [&] { emit m_owner.DialogClose(); });
}

int32_t cCommonDialog::Sink::TypeChange(QWidget* hDlg)
{
    return Trap(QStringLiteral("TypeChange"), [&] {
        emit m_owner.TypeChange(hDlg);
        // The signal has no return value, so the answer is 0 whatever the handlers did; the other
        // int32_t hooks do the same.
        return 0;
    });
}

int32_t cCommonDialog::Sink::InitDialog(QWidget* hDlg)
{
    return Trap(QStringLiteral("InitDialog"), [&] {
        emit m_owner.InitDialog(hDlg);
        return 0;
    });
}

int32_t cCommonDialog::Sink::InitDone(QWidget* hDlg)
{
    return Trap(QStringLiteral("InitDone"), [&] {
        emit m_owner.InitDone(hDlg);
        return 0;
    });
}

int32_t cCommonDialog::Sink::FileChange(QWidget* hDlg, const QString& strFileName, const QString& strFilePath)
{
    return Trap(QStringLiteral("FileChange"), [&] {
        emit m_owner.FileChange(hDlg, strFileName, strFilePath);
        return 0;
    });
}

int32_t cCommonDialog::Sink::FolderChange(QWidget* hDlg)
{
    return Trap(QStringLiteral("FolderChange"), [&] {
        emit m_owner.FolderChange(hDlg);
        return 0;
    });
}

bool cCommonDialog::Sink::ConfirmOK(QWidget* hDlg)
{
    return Trap(QStringLiteral("ConfirmOK"), [&] {
        // A handler refuses the choice by setting bCancel through the reference. With no handler
        // it stays false and the choice is confirmed. The connection must be direct, since the
        // value is read as soon as emit returns.
        bool bCancel = false;
        emit m_owner.DialogOK(hDlg, bCancel);
        return !bCancel;
    });
}

} // namespace Extensions

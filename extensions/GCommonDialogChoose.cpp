// Colour, font, print and page set-up dialogs of GCommonDialog.
#include "extensions/GCommonDialog.h"

#include "extensions/StdFont.h"
#include "extensions/SystemColors.h"
#include "extensions/modCommonErrorHandler.h"
#include "platform/MessageSink.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>
#include <limits>

namespace Extensions {

namespace {

constexpr int32_t kHelpButtonId = 0x040E;

// The command identifier that a click on `button` of a standard dialog
// carries: OK, Cancel and Help have theirs, other buttons 0.
int32_t ButtonId(QDialog& dialog, QAbstractButton* button)
{
    // A dialog may hold several button boxes. A box that does not own the button reports an
    // invalid role, which falls to the default case, and the search goes on with the next box.
    const auto boxes = dialog.findChildren<QDialogButtonBox*>();
    for (QDialogButtonBox* box : boxes) {
        switch (box->buttonRole(button)) {
        case QDialogButtonBox::AcceptRole:
        case QDialogButtonBox::YesRole:
        case QDialogButtonBox::ApplyRole:
            return IDOK;
        case QDialogButtonBox::RejectRole:
        case QDialogButtonBox::NoRole:
            return IDCANCEL;
        case QDialogButtonBox::HelpRole:
            return kHelpButtonId;
        default:
            break;
        }
    }
    return 0;
}

// Shows a standard dialog; with a hook the dialog is its own dialog handle
// and raises WM_INITDIALOG, WM_COMMAND for its buttons and WM_DESTROY.
int ShowModal(QDialog& dialog, HookCall& call, HookProc hook)
{
    // Only buttons that exist at this point are connected, so one that the hook adds during
    // WM_INITDIALOG sends no WM_COMMAND.
    if (hook) {
        const auto buttons = dialog.findChildren<QAbstractButton*>();
        for (QAbstractButton* button : buttons) {
            const int32_t id = ButtonId(dialog, button);
            // The dialog is the context object, so the connection ends with it. Hook and id are
            // captured by value because the loop variables are gone when the click arrives.
            QObject::connect(button, &QAbstractButton::clicked, &dialog, [&dialog, hook, id] {
                hook(&dialog, WM_COMMAND, static_cast<uint32_t>(MakeWParam(id, BN_CLICKED)), 0);
            });
        }
    }
    // Set before the first hook message, so that a failure during WM_INITDIALOG already finds a
    // dialog to close.
    call.dialog = &dialog;
    if (hook)
        hook(&dialog, WM_INITDIALOG, 0, 0);
    int result = QDialog::Rejected;
    // Rejecting a dialog that is not running yet would not stop a later exec(), so a failure
    // during WM_INITDIALOG has to skip it here.
    if (!call.failure)
        result = dialog.exec();
    // Sent even if the dialog was never shown, which pairs each WM_INITDIALOG with a WM_DESTROY. A
    // failure raised by this message still turns the result into Rejected below.
    if (hook)
        hook(&dialog, WM_DESTROY, 0, 0);
    call.dialog = nullptr;
    return call.failure ? QDialog::Rejected : result;
}

// Raises an overflow instead of wrapping round: 32767 passes, 32768 does not.
int16_t To16(int32_t value)
{
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        plat::Raise(plat::ErrNo::Overflow);
    return static_cast<int16_t>(value);
}

// Nearest whole number, halves to the even neighbour; overflow outside the
// 32-bit range.
int32_t RoundToLong(double value)
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(value);
    // Written as a negated range test so that NaN, for which every comparison is false, also ends
    // in the overflow.
    if (!(r >= static_cast<double>(std::numeric_limits<int32_t>::min()) && r <= static_cast<double>(std::numeric_limits<int32_t>::max())))
        plat::Raise(plat::ErrNo::Overflow);
    return static_cast<int32_t>(r);
}

// Paper sizes by name. The enumeration's values follow its own order,
// which differs from the Windows codes for the C3, C4 and C5 envelopes.
int WindowsPaperCode(int32_t paperSize)
{
    switch (paperSize) {
    case epsEnvC3: return 29;
    case epsEnvC4: return 30;
    case epsEnvC5: return 28;
    default: return paperSize;
    }
}

int16_t PaperSizeOf(const QPageSize& size)
{
    // Searches by mapped code, not by enumeration value, so the Windows code 28 comes back as
    // epsEnvC5. A size that matches no name becomes epsUser.
    const int code = size.windowsId();
    for (int32_t p = epsLetter; p <= epsFanfoldLglGerman; ++p)
        if (WindowsPaperCode(p) == code)
            return static_cast<int16_t>(p);
    return static_cast<int16_t>(epsUser);
}

// Sorts the resolution into four steps whose lower bounds are inclusive: 300 dpi is medium, 299
// low and 149 draft. The order of the tests matters, highest first.
int16_t PrintQualityOf(const QPrinter& printer)
{
    const int dpi = printer.resolution();
    if (dpi >= 600)
        return epqHigh;
    if (dpi >= 300)
        return epqMedium;
    if (dpi >= 150)
        return epqLow;
    return epqDraft;
}

// Reads the printer as the dialog left it. Both printer dialogs use it, but only VBPrintDlg keeps
// the result for KeptPrinterSettings.
DevMode DevModeOf(const QPrinter& printer)
{
    DevMode d;
    d.dmDeviceName = printer.printerName();
    d.dmFormName = printer.pageLayout().pageSize().name();
    d.dmOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? eoLandscape : eoPortrait;
    d.dmPaperSize = PaperSizeOf(printer.pageLayout().pageSize());
    // Capped before the cast, because the field has 16 bits and a larger count would change its
    // value.
    d.dmCopies = static_cast<int16_t>(std::min(printer.copyCount(), 32767));
    d.dmPrintQuality = PrintQualityOf(printer);
    d.dmCollate = printer.collateCopies() ? 1 : 0;
    return d;
}

// Sets a property of the caller's printer object by name; an object
// without that property is left alone.
void SetByName(QObject* object, const char* name, int value)
{
    if (!object)
        return;
    // setProperty() would add an unknown name to the object as a new dynamic property, so the name
    // is looked up first among the declared properties and then among the dynamic ones.
    if (object->metaObject()->indexOfProperty(name) < 0 && !object->dynamicPropertyNames().contains(name))
        return;
    object->setProperty(name, value);
}

void SetPrinterObject(QObject* object, int copies, int orientation, int paperSize, int quality)
{
    SetByName(object, "Copies", copies);
    SetByName(object, "Orientation", orientation);
    SetByName(object, "PaperSize", paperSize);
    SetByName(object, "PrintQuality", quality);
}

void EnableChildren(QDialog& dialog, std::initializer_list<const char*> names, bool enable)
{
    // The names are object names of widgets inside Qt's own dialog. One that is not found is
    // skipped without an error, so if Qt renames a widget, that control simply stays enabled.
    for (const char* name : names)
        if (auto* w = dialog.findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(enable);
}

// The font dialog refuses sizes outside the limits it was given.
class LimitedFontDialog : public QFontDialog {
public:
    using QFontDialog::QFontDialog;
    // While this is false the two sizes are ignored, so their defaults of 0 refuse nothing.
    bool limit = false;
    int32_t minSize = 0;
    int32_t maxSize = 0;

    void accept() override
    {
        // Both limits are inclusive: with 8 and 12, a size of 12 is accepted and 12.5 refused.
        // Returning without the base class's accept() keeps the dialog open for another choice.
        const double size = currentFont().pointSizeF();
        if (limit && (size < minSize || size > maxSize)) {
            plat::MessageRequest request;
            request.text = QStringLiteral("Size must be between %1 and %2 points.").arg(minSize).arg(maxSize);
            request.title = windowTitle();
            request.type = plat::DialogType::Warning;
            plat::CurrentMessageSink().Show(request);
            return;
        }
        QFontDialog::accept();
    }
};

} // namespace

// --- Colour ---------------------------------------------------------------

void GCommonDialog::InitColors()
{
    Trap(QStringLiteral("InitColors"), [&] {
        for (int i = 0; i < 16; ++i)
            m_customColors[static_cast<size_t>(i)] = GetSysColor(i);
        // Set last, so the array counts as filled only once all 16 entries have been copied.
        m_colorsFilled = true;
    });
}

int32_t GCommonDialog::CustomColor(int16_t i)
{
    return Trap(QStringLiteral("CustomColor"), [&]() -> int32_t {
        // Filled on first use, so a read before any colour dialog gives the system colours.
        if (!m_colorsFilled)
            InitColors();
        return i >= 0 && i <= 15 ? m_customColors[static_cast<size_t>(i)] : -1;
    });
}

void GCommonDialog::setCustomColor(int16_t i, int32_t value)
{
    Trap(QStringLiteral("CustomColor"), [&] {
        // The defaults have to be in place before the write; filling them later would overwrite
        // the value set here.
        if (!m_colorsFilled)
            InitColors();
        if (i >= 0 && i <= 15)
            m_customColors[static_cast<size_t>(i)] = value;
    });
}

bool GCommonDialog::VBChooseColor(ChooseColorArgs& a)
{
    return Trap(QStringLiteral("VBChooseColor"), [&] {
        // Qt's colour dialog always shows its full form; AnyColor, FullOpen
        // and DisableFullOpen have nothing to switch there.
        HookScope scope(*this, a.Hook, a.EventSink);
        // The dialog below is loaded from this array, so it must be filled even if the caller
        // never touched a custom colour.
        if (!m_colorsFilled)
            InitColors();

        QColorDialog dialog(a.Owner);
        dialog.setOption(QColorDialog::DontUseNativeDialog, true);
        dialog.setCurrentColor(ColorFromRgb(a.Color));
        // Qt keeps one set of custom colours for the whole program. Loading this object's set
        // before the dialog and copying it back afterwards keeps two GCommonDialog objects from
        // mixing theirs.
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, ColorFromRgb(m_customColors[static_cast<size_t>(i)]));
        const int result = ShowModal(dialog, scope.call, a.Hook ? &mDialogHook::CCHookProc : nullptr);
        // The dialog works on the custom colours in place, confirmed or not.
        for (int i = 0; i < 16; ++i)
            m_customColors[static_cast<size_t>(i)] = RgbFromColor(QColorDialog::customColor(i));
        // By now the custom colours have been copied back, so changes to them survive both a
        // cancel and a hook failure. After a hook failure a.Color keeps its input value.
        m_apiReturn = result == QDialog::Accepted ? 1 : 0;
        scope.RaiseHookFailure();

        if (m_apiReturn != 1) {
            m_extendedError = 0;
            a.Color = -1;
            return false;
        }
        a.Color = RgbFromColor(dialog.selectedColor());
        return true;
    });
}

// --- Font -----------------------------------------------------------------

bool GCommonDialog::VBChooseFont(ChooseFontArgs& a)
{
    return Trap(QStringLiteral("VBChooseFont"), [&] {
        m_apiReturn = 0;
        m_extendedError = 0;
        // A font object is required, as it supplies the starting font and receives the choice.
        // This raises before anything in the record changes.
        if (!a.CurFont)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);

        int32_t flags = a.flags;
        if (a.PrinterDC == -1) {
            // Qt offers the same fonts for the printer as for the screen, so
            // no printer context is needed for CF_PRINTERFONTS either.
            a.PrinterDC = 0;
        } else {
            flags |= CF_PrinterFonts;
        }
        // Screen fonts are the fallback when neither the caller's flags nor PrinterDC asked for
        // printer fonts.
        if (!(flags & CF_PrinterFonts))
            flags |= CF_ScreenFonts;
        if (a.Color != 0)
            flags |= CF_EFFECTS;
        // One non-zero size is enough to switch on both limits.
        if (a.MinSize != 0 || a.MaxSize != 0)
            flags |= CF_LimitSize;
        // Hook, template and Apply bits from the caller are dropped; the hook bit comes back only
        // through a.Hook.
        flags &= ~(CF_EnableHook | CF_EnableTemplate | CF_Apply);
        flags |= CF_InitToLogFontStruct;
        // Written before the dialog opens, so the adjusted flags reach the caller even after a
        // cancel. The hook bit is added to the local copy only and removed again before the final
        // write.
        a.flags = flags;

        HookScope scope(*this, a.Hook, a.EventSink);
        if (a.Hook)
            flags |= CF_EnableHook;

        // Refused without showing a dialog. MinSize 8 with MaxSize left at 0 ends here too, so a
        // caller who wants only a lower limit has to give an upper one as well.
        if ((flags & CF_LimitSize) && a.MaxSize < a.MinSize) {
            m_apiReturn = 0;
            m_extendedError = CFERR_MAXLESSTHANMIN;
            return false;
        }

        LimitedFontDialog dialog(a.Owner);
        dialog.setOption(QFontDialog::DontUseNativeDialog, true);
        if (flags & CF_FixedPitchOnly)
            dialog.setOption(QFontDialog::MonospacedFonts, true);
        if (flags & CF_ScalableOnly)
            dialog.setOption(QFontDialog::ScalableFonts, true);
        dialog.limit = (flags & CF_LimitSize) != 0;
        dialog.minSize = a.MinSize;
        dialog.maxSize = a.MaxSize;
        dialog.setCurrentFont(a.CurFont->ToQFont());
        const int result = ShowModal(dialog, scope.call, a.Hook ? &mDialogHook::CFHookProc : nullptr);
        m_apiReturn = result == QDialog::Accepted ? 1 : 0;
        scope.RaiseHookFailure();
        // After a cancel the font object is untouched.
        if (m_apiReturn != 1) {
            m_extendedError = 0;
            return false;
        }

        // Qt's font dialog has no colour choice: the text colour comes back
        // as it went in.
        const QFont chosen = dialog.selectedFont();
        a.flags = flags & ~CF_EnableHook;
        // The font is changed in place, so every holder of this shared object sees the new
        // settings.
        StdFont& font = *a.CurFont;
        font.setBold(chosen.bold());
        font.setItalic(chosen.italic());
        font.setStrikethrough(chosen.strikeOut());
        font.setUnderline(chosen.underline());
        font.setWeight(static_cast<int16_t>(chosen.weight()));
        // Rounded to tenths of a point: 10.25 becomes 102.5, then 102, then 10.2. A font sized in
        // pixels reports -1, and the old size is kept.
        if (chosen.pointSizeF() > 0)
            font.setSize(static_cast<double>(RoundToLong(chosen.pointSizeF() * 10.0)) / 10.0);
        font.setName(chosen.family());
        return true;
    });
}

// --- Print ----------------------------------------------------------------

bool GCommonDialog::VBPrintDlg(PrintDlgArgs& a)
{
    return Trap(QStringLiteral("VBPrintDlg"), [&] {
        m_apiReturn = 0;
        m_extendedError = 0;
        int32_t flags = a.flags;
        if (a.DisablePageNumbers)
            flags |= PD_NOPAGENUMS;
        if (a.DisablePrintToFile)
            flags |= PD_DISABLEPRINTTOFILE;
        if (a.DisableSelection)
            flags |= PD_NOSELECTION;
        if (a.PrintToFile)
            flags |= PD_PRINTTOFILE;
        if (!a.ShowPrintToFile)
            flags |= PD_HIDEPRINTTOFILE;
        if (a.PreventWarning)
            flags |= PD_NOWARNING;
        if (a.Collate)
            flags |= PD_COLLATE;
        flags |= PD_USEDEVMODECOPIES | PD_RETURNDC;
        if (a.PrintRange == eprPageNumbers)
            flags |= PD_PAGENUMS;
        else if (a.PrintRange == eprSelection)
            flags |= PD_SELECTION;
        // Clears these bits from the caller's flags; a hook bit is set again below only when a
        // hook is really installed.
        flags &= ~(PD_ENABLEPRINTHOOK | PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPHOOK | 0x8000);

        // Page numbers outside the signed 16-bit range raise an overflow before any dialog opens.
        // The result is then read as unsigned, so the default ToPage of -1 becomes 65535, the
        // highest page the dialog allows.
        const auto fromPage = static_cast<uint16_t>(To16(a.FromPage));
        const auto toPage = static_cast<uint16_t>(To16(a.ToPage));

        HookScope scope(*this, a.Hook, a.EventSink);
        HookProc hook = nullptr;
        if (a.Hook) {
            // This flag selects the page set-up dialog instead of the print dialog, and the hook
            // procedure has to match.
            if (flags & PD_PRINTSETUP) {
                hook = &mDialogHook::PrintSetupHookProc;
                flags |= PD_ENABLESETUPHOOK;
            } else {
                hook = &mDialogHook::PrintHookProc;
                flags |= PD_ENABLEPRINTHOOK;
            }
        }

        // Shared because a confirmed call hands the printer to the caller in a.hdc; otherwise it
        // is released on return.
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setCollateCopies((flags & PD_COLLATE) != 0);
        if (flags & PD_PAGENUMS) {
            printer->setPrintRange(QPrinter::PageRange);
            // A start page of 0 or a reversed range is not passed on; the dialog then starts in
            // page-range mode without page numbers.
            if (fromPage >= 1 && fromPage <= toPage)
                printer->setFromTo(fromPage, toPage);
        } else if (flags & PD_SELECTION) {
            printer->setPrintRange(QPrinter::Selection);
        }

        // Starts as accepted so that the default-printer path, which shows nothing and sends no
        // hook messages, counts as confirmed.
        int result = QDialog::Accepted;
        if (flags & PD_RETURNDEFAULT) {
            // The default printer, without a dialog.
        } else if (flags & PD_PRINTSETUP) {
            QPageSetupDialog dialog(printer.get(), a.Owner);
            result = ShowModal(dialog, scope.call, hook);
        } else {
            QPrintDialog dialog(printer.get(), a.Owner);
            QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintCollateCopies
                | QAbstractPrintDialog::PrintShowPageSize;
            // Either flag removes the choice, so print-to-file is offered only with
            // ShowPrintToFile set and DisablePrintToFile cleared; both defaults are the opposite.
            if (!(flags & (PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE)))
                options |= QAbstractPrintDialog::PrintToFile;
            if (!(flags & PD_NOSELECTION))
                options |= QAbstractPrintDialog::PrintSelection;
            if (!(flags & PD_NOPAGENUMS))
                options |= QAbstractPrintDialog::PrintPageRange;
            dialog.setOptions(options);
            // The upper bound is the largest unsigned 16-bit number, matching the page conversion
            // above.
            dialog.setMinMax(1, 65535);
            result = ShowModal(dialog, scope.call, hook);
        }
        m_apiReturn = result == QDialog::Accepted ? 1 : 0;
        scope.RaiseHookFailure();
        if (m_apiReturn != 1) {
            m_extendedError = 0;
            return false;
        }

        a.hdc = printer;
        // A choice of the current page has no counterpart here and is reported as eprAll.
        switch (printer->printRange()) {
        case QPrinter::PageRange: a.PrintRange = eprPageNumbers; break;
        case QPrinter::Selection: a.PrintRange = eprSelection; break;
        default: a.PrintRange = eprAll; break;
        }
        // The reverse of the conversion on input: an end page of 65535 is returned as -1.
        a.FromPage = static_cast<int16_t>(static_cast<uint16_t>(printer->fromPage()));
        a.ToPage = static_cast<int16_t>(static_cast<uint16_t>(printer->toPage()));
        // An output file name on the printer is what marks printing to a file.
        a.PrintToFile = !printer->outputFileName().isEmpty();
        // Replaced only after a confirmed dialog, so a cancel keeps the settings of the previous
        // one.
        m_devMode = DevModeOf(*printer);
        a.Collate = m_devMode.dmCollate == 1;
        a.Copies = m_devMode.dmCopies;
        SetPrinterObject(a.Printer, a.Copies, m_devMode.dmOrientation, m_devMode.dmPaperSize, m_devMode.dmPrintQuality);
        return true;
    });
}

// --- Page set-up ----------------------------------------------------------

bool GCommonDialog::VBPageSetupDlg2(PageSetupArgs& a)
{
    return Trap(QStringLiteral("VBPageSetupDlg2"), [&] {
        // This dialog records neither a return value nor an extended error.
        m_apiReturn = 0;
        m_extendedError = 0;
        const bool inches = a.Units == epsuInches;
        // Margins are counted in thousandths of an inch or hundredths of a millimetre: 0.5 inch is
        // 500 and 12.7 mm is 1270. The results of the loop below are not used; it only raises an
        // overflow, before the dialog opens, for a margin that does not fit 32 bits.
        const double factor = inches ? 1000.0 : 100.0;
        const QPageLayout::Unit unit = inches ? QPageLayout::Inch : QPageLayout::Millimeter;
        // The margins as the dialog would be handed them; the dialog starts
        // from the printer's own margins, as no PSD_MARGINS is given.
        for (float m : {a.LeftMargin, a.TopMargin, a.RightMargin, a.BottomMargin, a.MinLeftMargin, a.MinTopMargin,
                        a.MinRightMargin, a.MinBottomMargin})
            RoundToLong(static_cast<double>(m) * factor);

        HookScope scope(*this, a.Hook, a.EventSink);
        QPrinter printer(QPrinter::HighResolution);
        QPageLayout layout = printer.pageLayout();
        // Puts the printer's own margins into the caller's unit before the dialog reads them.
        layout.setUnits(unit);
        printer.setPageLayout(layout);

        QPageSetupDialog dialog(&printer, a.Owner);
        // The controls are only greyed out; the values they show are still returned after OK.
        if (a.DisableMargins)
            EnableChildren(dialog, {"topMargin", "leftMargin", "rightMargin", "bottomMargin"}, false);
        if (a.DisableOrientation)
            EnableChildren(dialog, {"portrait", "landscape", "reverseLandscape", "reversePortrait"}, false);
        if (a.DisablePaper)
            EnableChildren(dialog, {"pageSizeCombo", "pageWidth", "pageHeight", "paperSource"}, false);
        const int result = ShowModal(dialog, scope.call, a.Hook ? &mDialogHook::PageSetupHook : nullptr);
        // Nothing has been written to the record yet, so a failure or a cancel leaves it as it
        // came in.
        scope.RaiseHookFailure();
        if (result != QDialog::Accepted)
            return false;

        QPageLayout chosen = printer.pageLayout();
        // The user can pick another unit in the dialog, so the layout is converted back before the
        // margins are read.
        chosen.setUnits(unit);
        const QMarginsF margins = chosen.margins();
        const QMarginsF minimum = chosen.minimumMargins();
        // Rounds to the same steps as above: 0.3937 inch becomes 393.7, then 394, then 0.394.
        auto scaled = [&](double v) { return static_cast<float>(RoundToLong(v * factor) / factor); };
        a.LeftMargin = scaled(margins.left());
        a.TopMargin = scaled(margins.top());
        a.RightMargin = scaled(margins.right());
        a.BottomMargin = scaled(margins.bottom());
        a.MinLeftMargin = scaled(minimum.left());
        a.MinTopMargin = scaled(minimum.top());
        a.MinRightMargin = scaled(minimum.right());
        a.MinBottomMargin = scaled(minimum.bottom());

        // A local copy: page set-up does not change what KeptPrinterSettings returns.
        const DevMode d = DevModeOf(printer);
        a.PaperSize = static_cast<EPaperSize>(d.dmPaperSize);
        a.Orientation = static_cast<EOrientation>(d.dmOrientation);
        a.PrintQuality = static_cast<EPrintQuality>(d.dmPrintQuality);
        SetPrinterObject(a.Printer, d.dmCopies, d.dmOrientation, d.dmPaperSize, d.dmPrintQuality);
        return true;
    });
}

bool GCommonDialog::VBPageSetupDlg(PageSetupLongArgs& a)
{
    return Trap(QStringLiteral("VBPageSetupDlg"), [&] {
        // Works on a record with float margins and copies the results back, so both page set-up
        // functions share one implementation.
        PageSetupArgs s;
        s.Owner = a.Owner;
        s.DisableMargins = a.DisableMargins;
        s.DisableOrientation = a.DisableOrientation;
        s.DisablePaper = a.DisablePaper;
        s.DisablePrinter = a.DisablePrinter;
        // This array and the next pair up by index and must list the margins in the same order.
        int32_t* longs[] = {&a.LeftMargin, &a.MinLeftMargin, &a.RightMargin, &a.MinRightMargin,
                            &a.TopMargin, &a.MinTopMargin, &a.BottomMargin, &a.MinBottomMargin};
        float* singles[] = {&s.LeftMargin, &s.MinLeftMargin, &s.RightMargin, &s.MinRightMargin,
                            &s.TopMargin, &s.MinTopMargin, &s.BottomMargin, &s.MinBottomMargin};
        for (size_t i = 0; i < 8; ++i)
            *singles[i] = static_cast<float>(*longs[i]);
        s.PaperSize = a.PaperSize;
        s.Orientation = a.Orientation;
        s.PrintQuality = a.PrintQuality;
        s.Units = a.Units;
        s.Printer = a.Printer;
        s.flags = a.flags;
        s.Hook = a.Hook;
        s.EventSink = a.EventSink;
        const bool ok = VBPageSetupDlg2(s);
        // Rounds to whole units, halves to the even neighbour: a margin of 0.5 inch comes back as
        // 0 and 1.5 as 2. The copy also runs after a cancel, when the second record still holds
        // the caller's own values; an exception skips it.
        for (size_t i = 0; i < 8; ++i)
            *longs[i] = RoundToLong(static_cast<double>(*singles[i]));
        a.PaperSize = s.PaperSize;
        a.Orientation = s.Orientation;
        a.PrintQuality = s.PrintQuality;
        return ok;
    });
}

} // namespace Extensions

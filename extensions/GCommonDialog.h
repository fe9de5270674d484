#pragma once
// The library's global dialog functions. Each function shows one standard
// dialog (open, save as, colour, font, print, page set-up) from an argument
// record, writes the user's choices back into the same record and returns
// true when the user confirmed. A false result is a cancel or a failure:
// ExtendedError tells them apart (0 after a cancel, otherwise an
// EDialogError code). With Hook set the dialog's messages reach the
// record's EventSink (mDialogHook.h); one hooked dialog at a time per
// thread receives them.
//
// The dialogs are Qt's: QFileDialog (non-native, carrying the template
// panel of DialogTemplates.h), QColorDialog, QFontDialog, QPrintDialog and
// QPageSetupDialog. Window handles are widgets: Owner is the owner window,
// null for none.
//
// Failures are raised as plat::VbError with the member's location line in
// front of the description (modCommonErrorHandler.h).

#include "extensions/Extensions.h"
#include "extensions/mDialogHook.h"

#include <QPointer>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QObject;
class QPrinter;
class QWidget;

namespace Extensions {

class StdFont;

struct OpenFileNameArgs {
    QString FileName;            // in: proposed name; out: chosen path (multiple selection: the whole buffer)
    QString FileTitle;           // out: chosen name without folder
    bool FileMustExist = true;
    bool MultiSelect = false;
    bool ReadOnly = false;       // in: read-only box ticked; out: set when the user ticked it
    bool HideReadOnly = false;
    QString Filter = QStringLiteral("All (*.*)| *.*"); // in: "|"-separated pairs; out: the chosen pair
    int32_t FilterIndex = 1;     // 1-based
    QString InitDir;
    QString DlgTitle;
    QString DefaultExt;
    QWidget* Owner = nullptr;
    int32_t flags = 0;           // in: only OFN_ENABLETEMPLATE counts; out: the dialog's flags
    bool Hook = false;
    int32_t hInstance = 0;       // template library (cdLoadLibrary)
    int32_t TemplateName = 0;    // template number within it
    IDialogEventSink* EventSink = nullptr;
};

struct SaveFileNameArgs {
    QString FileName;
    QString FileTitle;
    bool OverWritePrompt = true;
    QString Filter = QStringLiteral("All (*.*)| *.*");
    int32_t FilterIndex = 1;
    QString InitDir;
    QString DlgTitle;
    QString DefaultExt;
    QWidget* Owner = nullptr;
    int32_t flags = 0;
    bool Hook = false;
    int32_t hInstance = 0;
    int32_t TemplateName = 0;
    IDialogEventSink* EventSink = nullptr;
};

struct ChooseColorArgs {
    int32_t Color = 0;           // RGB (0x00BBGGRR); out: the chosen colour, -1 after a cancel
    bool AnyColor = true;
    bool FullOpen = false;
    bool DisableFullOpen = false;
    QWidget* Owner = nullptr;
    int32_t flags = 0;           // not used
    bool Hook = false;
    IDialogEventSink* EventSink = nullptr;
};

struct ChooseFontArgs {
    std::shared_ptr<StdFont> CurFont; // read and, after OK, written
    intptr_t PrinterDC = -1;
    QWidget* Owner = nullptr;
    int32_t Color = 0;           // text colour (RGB)
    int32_t MinSize = 0;
    int32_t MaxSize = 0;
    int32_t flags = 0;           // adjusted before the dialog opens; out: the dialog's flags
    bool Hook = false;
    IDialogEventSink* EventSink = nullptr;
};

struct PrintDlgArgs {
    std::shared_ptr<QPrinter> hdc; // out: the printer to draw on
    EPrintRange PrintRange = eprAll;
    bool DisablePageNumbers = false;
    int32_t FromPage = 1;
    int32_t ToPage = -1;
    bool DisableSelection = false;
    int16_t Copies = 0;          // out only
    bool ShowPrintToFile = false;
    bool DisablePrintToFile = true;
    bool PrintToFile = false;
    bool Collate = false;
    bool PreventWarning = false;
    QWidget* Owner = nullptr;
    QObject* Printer = nullptr;  // receives Copies, Orientation, PaperSize, PrintQuality
    int32_t flags = 0;           // never written back
    bool Hook = false;
    IDialogEventSink* EventSink = nullptr;
};

template <class Margin>
struct BasicPageSetupArgs {
    QWidget* Owner = nullptr;
    bool DisableMargins = false;
    bool DisableOrientation = false;
    bool DisablePaper = false;
    bool DisablePrinter = false;
    Margin LeftMargin = 0, MinLeftMargin = 0, RightMargin = 0, MinRightMargin = 0;
    Margin TopMargin = 0, MinTopMargin = 0, BottomMargin = 0, MinBottomMargin = 0;
    EPaperSize PaperSize = epsLetter;       // out only
    EOrientation Orientation = eoPortrait;  // out only
    EPrintQuality PrintQuality = epqDraft;  // out only
    EPageSetupUnits Units = epsuInches;
    QObject* Printer = nullptr;
    int32_t flags = 0;                      // not used
    bool Hook = false;
    IDialogEventSink* EventSink = nullptr;
};
using PageSetupArgs = BasicPageSetupArgs<float>;       // VBPageSetupDlg2
using PageSetupLongArgs = BasicPageSetupArgs<int32_t>; // VBPageSetupDlg

// The printer settings that a confirmed print dialog returned.
struct DevMode {
    QString dmDeviceName;
    QString dmFormName;
    int16_t dmOrientation = eoPortrait;
    int16_t dmPaperSize = epsLetter;
    int16_t dmCopies = 1;
    int16_t dmPrintQuality = epqDraft;
    int16_t dmCollate = 0;
};

class GCommonDialog {
public:
    GCommonDialog();
    ~GCommonDialog();
    GCommonDialog(const GCommonDialog&) = delete;
    GCommonDialog& operator=(const GCommonDialog&) = delete;

    // The message dispatcher of hooked dialogs (mDialogHook.h).
    intptr_t DialogHook(QWidget* hDlg, uint32_t msg, WPARAM wParam, LPARAM lParam);

    // Return value of the last dialog (1 confirmed) and, after one that did
    // not return 1, its extended error code.
    int32_t APIReturn() const { return m_apiReturn; }
    int32_t ExtendedError() const { return m_extendedError; }

    bool VBGetOpenFileName2(OpenFileNameArgs& args);
    // As VBGetOpenFileName2 without a template: OFN_ENABLETEMPLATE is
    // removed from args.flags, hInstance and TemplateName are not used.
    bool VBGetOpenFileName(OpenFileNameArgs& args);
    bool VBGetSaveFileName2(SaveFileNameArgs& args);
    bool VBGetSaveFileName(SaveFileNameArgs& args);
    // The name of a path without its folder; empty when it has none.
    QString VBGetFileTitle(const QString& sFile);

    bool VBChooseColor(ChooseColorArgs& args);
    // The 16 custom colours of the colour dialog, kept by this object; they
    // start as the system colours 0 to 15. An index outside 0 to 15 reads
    // -1 and is ignored when written.
    int32_t CustomColor(int16_t i);
    void setCustomColor(int16_t i, int32_t value);

    bool VBChooseFont(ChooseFontArgs& args);
    bool VBPrintDlg(PrintDlgArgs& args);
    bool VBPageSetupDlg2(PageSetupArgs& args);
    bool VBPageSetupDlg(PageSetupLongArgs& args);

    // The printer settings of the last confirmed print dialog.
    const DevMode& KeptPrinterSettings() const { return m_devMode; }

    // Called by a hook procedure with a failure that reached it: ends the
    // dialog on screen; the dialog function raises the failure.
    void HookFailed(std::exception_ptr failure);

private:
    class HookScope;
    void InitColors();

    int32_t m_apiReturn = 0;
    int32_t m_extendedError = 0;
    IDialogEventSink* m_sink = nullptr;
    HookCall* m_call = nullptr;
    std::array<int32_t, 16> m_customColors{};
    bool m_colorsFilled = false;
    DevMode m_devMode;
};

// The scope of one dialog call: installs the hook (this object as the
// thread's hooked dialog, the event sink) for a hooked call and, on every
// way out, puts back what was there before.
class GCommonDialog::HookScope {
public:
    HookScope(GCommonDialog& owner, bool hook, IDialogEventSink* sink);
    ~HookScope();
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

    HookCall call;
    // Raises the failure that reached a hook procedure, if any.
    void RaiseHookFailure();

private:
    GCommonDialog& m_owner;
    bool m_hook;
    HookCall* m_previousCall;
    GCommonDialog* m_previousHooked = nullptr;
    IDialogEventSink* m_previousSink = nullptr;
};

} // namespace Extensions

#pragma once
// The common-dialog object. A program sets the object's settings, calls one
// Show method and reads the results back from the same settings: the object
// hands its settings to its own GCommonDialog and the dialog's choices land
// in them. With HookDialog set the open dialog or save dialog raises the
// object's events (Qt signals) while it is open.
//
// A data-file open request, for instance:
//
//   cCommonDialog dlg;
//   connect(&dlg, &cCommonDialog::FileChange, ...);   // preview of the header
//   dlg.setHWnd(owner);
//   dlg.setInitDir(folder);
//   dlg.setDefaultExt(QStringLiteral(".v47p"));
//   dlg.setFilter(QStringLiteral("KV4700 Conv Files(*.v47p)|*.v47p|All Files (*.*)|*.*"));
//   dlg.setFlags(OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_ENABLETEMPLATE | OFN_HIDEREADONLY);
//   dlg.setCancelError(false);
//   dlg.setHookDialog(true);
//   dlg.cdLoadLibrary(programFolder + QStringLiteral("/Mirvane.dll"));
//   dlg.setTemplateName(kOpenTemplate);
//   dlg.ShowOpen();
//   if (dlg.hInstance() >= 1)
//       dlg.cdFreeLibrary();
//   path = dlg.FileName();   // empty after a cancel
//
// Events, in the order an open or save dialog raises them: InitDialog
// (controls of the template can be filled), InitDone (the dialog is on
// screen), FolderChange (the first folder, then each folder entered),
// FileChange (an item was highlighted), TypeChange (another file type was
// chosen), WMCommand (a control of the template sent a command), DialogOK
// (the user confirmed a name; setting bCancel keeps the dialog open) and
// DialogClose. Colour, font, print and page set-up dialogs raise InitDialog,
// WMCommand (for their buttons) and DialogClose only. Handlers run inside
// the dialog's modal loop, on the caller's thread, and must be connected
// directly (the default for objects of the same thread).
//
// Failures are raised as plat::VbError (number, description, source), the
// description preceded by one "Extensions: <member>" line per member the
// error passed. A cancelled dialog is no error unless CancelError is set:
// then error 20001 "User selected cancel." is raised.

#include "extensions/Extensions.h"
#include "extensions/mDialogHook.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>

class QPrinter;

namespace Extensions {

class GCommonDialog;
class StdFont;

class cCommonDialog : public QObject {
    Q_OBJECT

public:
    explicit cCommonDialog(QObject* parent = nullptr);
    ~cCommonDialog() override;

    // --- Settings -----------------------------------------------------------
    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool v) { m_cancelError = v; }
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& v) { m_fileName = v; }
    QString Filter() const { return m_filter; }
    void setFilter(const QString& v) { m_filter = v; }
    int32_t FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(int32_t v) { m_filterIndex = v; }
    OLE_COLOR Color() const { return m_color; }
    void setColor(OLE_COLOR v) { m_color = v; }
    int32_t Copies() const { return m_copies; }
    void setCopies(int32_t v) { m_copies = v; }
    QString DefaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString& v) { m_defaultExt = v; }
    QString DialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString& v) { m_dialogTitle = v; }
    int32_t flags() const { return m_flags; }
    void setFlags(int32_t v) { m_flags = v; }

    // Views of the font object, which the first of them creates.
    bool FontBold();
    void setFontBold(bool v);
    bool FontItalic();
    void setFontItalic(bool v);
    QString FontName();
    void setFontName(const QString& v);
    // Whole points; the font's size rounded, a half to the even neighbour.
    int32_t FontSize();
    void setFontSize(int32_t v);
    bool FontStrikethru();
    void setFontStrikethru(bool v);
    bool FontUnderline();
    void setFontUnderline(bool v);
    // The font object itself (created when there is none), shared with the
    // caller; setting it stores the caller's object.
    std::shared_ptr<StdFont> Font();
    void setFont(std::shared_ptr<StdFont> font) { m_font = std::move(font); }

    OLE_COLOR FontColor() const { return m_fontColor; }
    void setFontColor(OLE_COLOR v) { m_fontColor = v; }
    int32_t FromPage() const { return m_fromPage; }
    void setFromPage(int32_t v) { m_fromPage = v; }
    // Owner window of every dialog (null: none).
    QWidget* hWnd() const { return m_hWnd; }
    void setHWnd(QWidget* v) { m_hWnd = v; }
    int32_t HelpCommand() const { return m_helpCommand; }
    void setHelpCommand(int32_t v) { m_helpCommand = v; }
    QString HelpContext() const { return m_helpContext; }
    void setHelpContext(const QString& v) { m_helpContext = v; }
    QString HelpFile() const { return m_helpFile; }
    void setHelpFile(const QString& v) { m_helpFile = v; }
    QString HelpKey() const { return m_helpKey; }
    void setHelpKey(const QString& v) { m_helpKey = v; }
    QString InitDir() const { return m_initDir; }
    void setInitDir(const QString& v) { m_initDir = v; }
    int32_t Max() const { return m_max; }
    void setMax(int32_t v) { m_max = v; }
    int32_t MaxFileSize() const { return m_maxFileSize; }
    void setMaxFileSize(int32_t v) { m_maxFileSize = v; }
    int32_t Min() const { return m_min; }
    void setMin(int32_t v) { m_min = v; }
    // The printer object that ShowPrinter hands to the print dialog.
    QObject* Object() const { return m_object; }
    void setObject(QObject* v) { m_object = v; }
    int16_t PrinterDefault() const { return m_printerDefault; }
    void setPrinterDefault(int16_t v) { m_printerDefault = v; }
    int32_t ToPage() const { return m_toPage; }
    void setToPage(int32_t v) { m_toPage = v; }
    QString FileTitle() const { return m_fileTitle; }
    void setFileTitle(const QString& v) { m_fileTitle = v; }
    // Custom colour i (0 to 15) of the colour dialog, kept per object.
    int32_t CustomColor(int16_t i);
    void setCustomColor(int16_t i, int32_t value);

    bool HookDialog() const { return m_hookDialog; }
    void setHookDialog(bool v) { m_hookDialog = v; }
    // Handle of the template library (cdLoadLibrary), 0 when none.
    int32_t hInstance() const { return m_hInstance; }
    void setHInstance(int32_t v) { m_hInstance = v; }
    // Number of the template within it (kSaveTemplate, kOpenTemplate).
    int32_t TemplateName() const { return m_templateName; }
    void setTemplateName(int32_t v) { m_templateName = v; }

    // --- Dialogs -------------------------------------------------------------
    void ShowOpen();
    void ShowSave();
    void ShowColor();
    void ShowFont();
    void ShowPrinter();
    void ShowHelp();

    // Loads the template library named by DllName into hInstance (0 when it
    // cannot be loaded; no error either way).
    void cdLoadLibrary(const QString& DllName);
    // Frees the library that hInstance holds, once: hInstance reads 0 after.
    void cdFreeLibrary();

    // --- Helpers for event handlers -------------------------------------------
    // Splits FileName after a confirmed multiple-selection open dialog into
    // the folder and the chosen names (sFiles[0] is the first). A single
    // path is split at its last "/"; with one file chosen in a multiple
    // selection sDir stays empty and sFiles[0] is the full path.
    void ParseMultiFileName(QString& sDir, QStringList& sFiles, int32_t& iFileCount);
    // Moves the dialog to the centre of oCentreTo's window: a widget, or an
    // object whose "hWnd" property holds one; otherwise to the centre of the
    // screen's work area.
    void CentreDialog(QWidget* hDlg, QObject* oCentreTo);
    // Position and size of the dialog window.
    void GetDialogSize(QWidget* hDlg, int32_t& lL, int32_t& lT, int32_t& lW, int32_t& lH);
    void SetHelpPosition(int32_t x, int32_t y, int32_t dx, int32_t dy, EShowHelpWindowPos eWindowType);

    // The object as the receiver of its hooked dialogs' calls; each call
    // raises the event of the same name.
    IDialogEventSink& EventSink() { return m_sink; }

signals:
    void InitDialog(QWidget* hDlg);
    void InitDone(QWidget* hDlg);
    void FileChange(QWidget* hDlg, const QString& strFileName, const QString& strFilePath);
    void FolderChange(QWidget* hDlg);
    void DialogOK(QWidget* hDlg, bool& bCancel);
    void TypeChange(QWidget* hDlg);
    void DialogClose();
    void WMCommand(QWidget* hDlg, int32_t& wParam, int32_t& lParam);

private:
    template <typename Args>
    void fillFileArgs(Args& a);
    template <typename Args>
    void takeFileArgs(const Args& a);
    class Sink final : public IDialogEventSink {
    public:
        explicit Sink(cCommonDialog& owner) : m_owner(owner) {}
        void WMCommand(QWidget* hDlg, int32_t& wParam, int32_t& lParam) override;
        void DialogClose() override;
        int32_t TypeChange(QWidget* hDlg) override;
        int32_t InitDialog(QWidget* hDlg) override;
        int32_t InitDone(QWidget* hDlg) override;
        int32_t FileChange(QWidget* hDlg, const QString& strFileName, const QString& strFilePath) override;
        int32_t FolderChange(QWidget* hDlg) override;
        bool ConfirmOK(QWidget* hDlg) override;

    private:
        cCommonDialog& m_owner;
    };

    GCommonDialog& Global();
    StdFont& FontObject();
    void pCommonDialogError();
    QWidget* DialogWindow(QWidget* hDlg) const;

    bool m_cancelError = false;
    QString m_filter;
    int32_t m_filterIndex = 1;
    QString m_fileName;
    OLE_COLOR m_color = 0;
    int32_t m_copies = 0;
    int32_t m_flags = 0;
    QString m_dialogTitle;
    QString m_defaultExt;
    std::shared_ptr<StdFont> m_font;
    OLE_COLOR m_fontColor = 0;
    int32_t m_fromPage = 0;
    QPointer<QWidget> m_hWnd;
    int32_t m_helpCommand = 0;
    QString m_helpContext;
    QString m_helpFile;
    QString m_helpKey;
    QString m_initDir;
    int32_t m_max = 0;
    int32_t m_maxFileSize = 0;
    int32_t m_min = 0;
    QPointer<QObject> m_object;
    int16_t m_printerDefault = 0;
    int32_t m_toPage = 0;
    QString m_fileTitle;
    std::shared_ptr<QPrinter> m_printerDC; // the print dialog's device; no member reads it
    bool m_hookDialog = false;
    std::unique_ptr<GCommonDialog> m_global;
    bool m_fileDialog = false;
    int32_t m_hInstance = 0;
    int32_t m_templateName = 0;
    Sink m_sink{*this};
};

} // namespace Extensions

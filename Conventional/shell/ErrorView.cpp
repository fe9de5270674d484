// The validation-error viewer.
#include "shell/ErrorView.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/PrintOptions.h"
#include "common/Printer.h"
#include "pagefunc/BusyState.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/HelpLocale.h"
#include "pagefunc/PageDispatch.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "shell/FrameWindow.h"
#include "shell/NLS.h"
#include "shell/PageTreeWindow.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace mavek {

using app::Printer;
using app::PrinterObject;

namespace {

QPointer<frmErrorView> g_viewer;

void restorePointer(QWidget* w) { w->unsetCursor(); }

// The program's print options dialog: translated by the program's
// dictionary, failures reported by the common reporter (rethrown in debug
// mode).
app::PrintOptionsSetup printOptionsSetup()
{
    app::PrintOptionsSetup setup;
    setup.cancelled = &g_PrintCancelled;
    setup.prompt = QStringLiteral("Select a printer font:");
    setup.translate = [](QWidget* window) {
        if (g_Translator)
            g_Translator->TranslateWindow(window);
    };
    setup.report = [](const QString& location) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(location);
    };
    return setup;
}

} // namespace

frmErrorView* LoadedErrorView() { return g_viewer && g_viewer->IsLoaded() ? g_viewer.data() : nullptr; }

frmErrorView& ErrorView()
{
    if (!g_viewer) {
        auto* viewer = new frmErrorView();
        if (frmMDI* frame = MDIForm())
            frame->AddChildWindow(viewer, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        else
            viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    g_viewer->Load();
    return *g_viewer;
}

frmErrorView::frmErrorView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmErrorView"));
    setWindowTitle(QStringLiteral("Error View"));
    auto* layout = new QVBoxLayout(this);
    txtErrorLog = new QPlainTextEdit(this);
    txtErrorLog->setObjectName(QStringLiteral("txtErrorLog"));
    txtErrorLog->setReadOnly(true);
    txtErrorLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(txtErrorLog, 1);
    auto* row = new QHBoxLayout;
    cmdInitiatePrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdInitiatePrint->setObjectName(QStringLiteral("cmdInitiatePrint"));
    cmdSaveToFile = new QPushButton(QStringLiteral("&Save to File"), this);
    cmdSaveToFile->setObjectName(QStringLiteral("cmdSaveToFile"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    for (QPushButton* b : {cmdInitiatePrint, cmdSaveToFile, cmdClose, cmdHelp})
        row->addWidget(b);
    layout->addLayout(row);
    setTabOrder(cmdInitiatePrint, cmdClose);
    setTabOrder(cmdClose, cmdHelp);
    setTabOrder(cmdHelp, cmdSaveToFile);
    const struct {
        QPushButton* button;
        const char* location;
        void (frmErrorView::*handler)();
    } clicks[] = {
        {cmdInitiatePrint, "cmdInitiatePrint_Click", &frmErrorView::cmdInitiatePrint_Click},
        {cmdSaveToFile, "cmdSaveToFile_Click", &frmErrorView::cmdSaveToFile_Click},
        {cmdClose, "cmdClose_Click", &frmErrorView::cmdClose_Click},
        {cmdHelp, "cmdHelp_Click", &frmErrorView::cmdHelp_Click},
    };
    for (const auto& c : clicks)
        connect(c.button, &QPushButton::clicked, this, [this, c] {
            AtBoundary(QString::fromLatin1(c.location), [this, &c] { (this->*c.handler)(); });
        });
    resize(560, 360);
    g_viewer = this;
}

frmErrorView::~frmErrorView() = default;

void frmErrorView::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    try {
        PositionForm(this);
        if (g_Translator)
            g_Translator->TranslateWindow(this);
        txtErrorLog->setPlainText(g_ErrorLog);
    } catch (...) {
        m_loaded = false;
        throw;
    }
}

void frmErrorView::showEvent(QShowEvent* event)
{
    if (!m_loaded)
        AtBoundary(QStringLiteral("Form_Load"), [this] { Load(); });
    QWidget::showEvent(event);
}

void frmErrorView::Unload()
{
    if (!m_loaded)
        return;
    m_loaded = false;
    MainForm().timOpenDefaultForm.start();
    QWidget* window = this;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        window = sub;
    window->hide();
    window->deleteLater();
}

void frmErrorView::closeEvent(QCloseEvent* event)
{
    event->accept();
    AtBoundary(QStringLiteral("Form_Unload"), [this] { Unload(); });
}

void frmErrorView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        AtBoundary(QStringLiteral("Form_KeyPress"), [this] { Unload(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmErrorView::cmdClose_Click()
{
    frmMain& tree = MainForm();
    tree.UpdateTreeview();
    g_CurrentNodeIndex = 1;
    tree.SelectNode(1);
    if (PageForm* spec = PageWindow(2)) {
        spec->Load();
        spec->ValidateForm();
    }
    Unload();
}

void frmErrorView::cmdHelp_Click() { ShowContextHelp(this, 0, kHelpTopic); }

void frmErrorView::cmdSaveToFile_Click()
{
    const int appType = app::AppGetAppType();
    try {
        setCursor(Qt::WaitCursor);
        const QString directory =
            app::SettingText(app::AppGetUserSetting(appType, QStringLiteral("Directory"), QString()));
        dlgCommonDialog.DialogTitle = NLSFmt(QStringLiteral("Save to file"));
        dlgCommonDialog.CancelError = true;
        dlgCommonDialog.Flags = app::CommonDialogControl::cdlOFNHideReadOnly;
        dlgCommonDialog.InitDir = directory;
        dlgCommonDialog.Filter = QStringLiteral("Validation Error Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
        dlgCommonDialog.ShowSave(this);
        if (dlgCommonDialog.FileName.isEmpty()) {
            restorePointer(this);
            return;
        }
        const QString path = dlgCommonDialog.FileName;
        const QString title = dlgCommonDialog.FileTitle;
        // The log goes to a temporary file beside the old one, which takes
        // the old one's place only when it is complete: a save that fails
        // leaves the old file as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            plat::Raise(plat::ErrNo::PermissionDenied, plat::StandardDescription(plat::ErrNo::PermissionDenied));
        const QByteArray bytes = (g_ErrorLog + QStringLiteral("\r\n")).toUtf8();
        if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
            plat::Raise(plat::ErrNo::DeviceIoError, plat::StandardDescription(plat::ErrNo::DeviceIoError));
        UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Error log saved.")));
        // The chosen file's own folder, with its separator.
        QString folder = QFileInfo(path).path();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        app::AppSaveUserSetting(appType, QStringLiteral("Directory"), folder);
        app::AppSaveUserSetting(appType, QStringLiteral("FileName"), title);
        restorePointer(this);
    } catch (...) {
        plat::Err().Capture();
        restorePointer(this);
        if (plat::Err().Number != app::CommonDialogControl::cdlCancel)
            DisplayError(QStringLiteral("mnuOpen"));
    }
}

void frmErrorView::cmdInitiatePrint_Click()
{
    try {
        setCursor(Qt::WaitCursor);
        app::CommonDialogControl& printerStep = MDIForm() ? MDIForm()->dlgCommonDialog : dlgCommonDialog;
        printerStep.Flags = 12;
        printerStep.CancelError = true;
        if (printerStep.PrinterDefault)
            GoPrint();
        restorePointer(this);
    } catch (...) {
        plat::Err().Capture();
        restorePointer(this);
        if (plat::Err().Number != app::CommonDialogControl::cdlCancel)
            DisplayError(QStringLiteral("InitiatePrint"));
    }
}

void frmErrorView::GoPrint()
{
    try {
        UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Printing error log...")));
        SetPrinterParameters();
        if (!g_PrintCancelled) {
            Printer().Print(g_ErrorLog);
            Printer().EndDoc();
            UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Error log printed.")));
        }
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("GoPrint"));
    }
}

void frmErrorView::SetPrinterParameters()
{
    try {
        app::ChooseFixedPitchFont(g_PrintCancelled, [this] {
            app::frmPrintOptions options(printOptionsSetup());
            app::AppShowForm(&options, 1, nullptr);
            if (!g_PrintCancelled)
                restorePointer(this);
        });
    } catch (...) {
        plat::Err().Capture();
        switch (plat::Err().Number) {
        case PrinterObject::kNoPrinter:
            NLSMsgBox(NLSFmt(QStringLiteral("There are no printers installed.")), 64);
            break;
        case PrinterObject::kPrinterSetUp:
            NLSMsgBox(NLSFmt(QStringLiteral("The printer is incorrectly set up.")), 64);
            break;
        default:
            DisplayError(QStringLiteral("Print Form SetPrinterParameters"));
            break;
        }
    }
}

} // namespace mavek

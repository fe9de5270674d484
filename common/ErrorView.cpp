/*
 * Shows an error log in a read-only window and lets the user save it to a text file or print it.
 * What depends on the program comes in as callbacks of the setup, and those left unset are
 * skipped. The first show event runs Load, which places and translates the window, fills in the
 * log and sizes the window to it; Close, Escape and the window's close button end in Unload, which
 * deletes it. The m_loaded flag keeps both from running twice. Saving and printing fetch the log
 * anew, trap their failures and pass over a cancelled dialog in silence.
 */
#include "common/ErrorView.h"

#include "common/FrameParts.h"
#include "common/Printer.h"
#include "common/ProgramState.h"
#include "common/Trap.h"
#include "platform/Error.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QSaveFile>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace app {

namespace {
// The window's size as designed; a log of longer lines widens it, up to the
// room it has.
const QSize kDesignedSize(560, 360);
} // namespace

namespace {

constexpr int kInformation = 64;

// Undoes the wait cursor that saving and printing set on the viewer; each way out of them has to
// come through here, or the wait cursor stays.
void restorePointer(QWidget* w) { w->unsetCursor(); }

} // namespace

// Builds the controls only: the setup's position, translate and log callbacks wait for Load.
frmErrorView::frmErrorView(ErrorViewSetup setup, QWidget* parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("frmErrorView"));
    setWindowTitle(QStringLiteral("Error View"));
    auto* layout = new QVBoxLayout(this);
    txtErrorLog = new QPlainTextEdit(this);
    txtErrorLog->setObjectName(QStringLiteral("txtErrorLog"));
    txtErrorLog->setReadOnly(true);
    txtErrorLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Always on, so that fitToLog can count the bar's width without knowing whether the log is
    // long enough to scroll.
    txtErrorLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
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
    // The Tab key goes Print, Close, Help, Save, which is not the order of the buttons in the row.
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
    // The lambda takes c by value because the table is a local of the constructor and is gone when
    // a button is clicked.
    for (const auto& c : clicks)
        connect(c.button, &QPushButton::clicked, this,
                [this, c] { run(QString::fromLatin1(c.location), [this, &c] { (this->*c.handler)(); }); });
    resize(kDesignedSize);
}

frmErrorView::~frmErrorView() = default;

void frmErrorView::run(const QString& location, const std::function<void()>& handler)
{
    // Without a runHandler an exception from the handler goes on to the caller of run.
    if (m_setup.runHandler)
        m_setup.runHandler(location, handler);
    else
        handler();
}

// Called from the failure handlers of the Trap blocks below, while the failure is still the
// pending error.
void frmErrorView::report(const QString& location)
{
    if (m_setup.report)
        m_setup.report(location);
    else // no report: the failure stays the pending error for the caller
        TrapCaught(kTrapAlways, [] {});
}

QString frmErrorView::fmt(const QString& text) const { return m_setup.fmt ? m_setup.fmt(text) : text; }

void frmErrorView::showStatus(const QString& text)
{
    // With translateStatus unset the text goes out as the setup gave it, without a pass through
    // fmt.
    if (m_setup.status)
        m_setup.status(m_setup.translateStatus ? fmt(text) : text);
}

void frmErrorView::Load()
{
    if (m_loaded)
        return;
    // Set before the callbacks, so that a show event they cause does not start a second load. The
    // catch below takes it back, and the next show event tries again.
    m_loaded = true;
    try {
        if (m_setup.position)
            m_setup.position(this);
        if (m_setup.translate)
            m_setup.translate(this);
        txtErrorLog->setPlainText(m_setup.log ? m_setup.log() : QString());
        // Comes last, since it measures the text just set and reads the position the window was
        // given.
        fitToLog();
    } catch (...) {
        m_loaded = false;
        throw;
    }
}

void frmErrorView::fitToLog()
{
    // As wide as the log's widest line (at least as designed), within the
    // room right of the window in the frame's area or on the screen.
    const QFontMetrics metrics(txtErrorLog->font());
    int widest = 0;
    for (const QString& line : txtErrorLog->toPlainText().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QMargins margins = layout()->contentsMargins();
    // The width the window needs besides the text: layout margins, the edit's frame on both sides,
    // the scroll bar and the document margin on both sides.
    const int chrome = margins.left() + margins.right() + 2 * txtErrorLog->frameWidth() +
                       txtErrorLog->verticalScrollBar()->sizeHint().width() +
                       2 * static_cast<int>(txtErrorLog->document()->documentMargin());
    // Two average characters of slack are added. With a widest line of 900, chrome of 50 and an
    // average character of 7 this gives 964; a widest line of 400 gives 464, so the designed 560
    // stands.
    const int needed = std::max(kDesignedSize.width(), widest + chrome + 2 * metrics.averageCharWidth());
    QWidget* outer = this;
    QSize extra(0, 0);
    // Stands as no real limit when the viewer is neither in an MDI area nor on a known screen.
    int room = QWIDGETSIZE_MAX;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea()) {
        outer = sub;
        const QMargins frame = sub->contentsMargins();
        // The room is reckoned for the viewer itself, so the sub window's frame is taken off there
        // and added again in the final resize.
        extra = QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        // The area's whole view: the bars of the page before the viewer
        // (closing, not yet gone) take none of it.
        room = sub->mdiArea()->maximumViewportSize().width() - std::max(sub->x(), 0) - extra.width();
    } else if (const QScreen* shown = screen()) {
        // Nine tenths of the screen's free width: 1920 gives 1728.
        room = shown->availableGeometry().width() * 9 / 10;
    }
    // The designed width wins over a smaller room. For a needed width of 964, a room of 800 gives
    // 800 and wrapped lines, and a room of 300 gives 560.
    const int wanted = std::min(needed, std::max(room, kDesignedSize.width()));
    // A line longer than the room wraps at the window's side: every line
    // shows whole, no part of one behind the bar.
    txtErrorLog->setLineWrapMode(wanted < needed ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // The height grows to the designed one if it is less, and is otherwise kept.
    outer->resize(QSize(wanted, std::max(height(), kDesignedSize.height())) + extra);
}

void frmErrorView::showEvent(QShowEvent* event)
{
    // A window hidden and shown again keeps its text, because m_loaded is still set.
    if (!m_loaded)
        run(m_setup.loadLocation, [this] { Load(); });
    QWidget::showEvent(event);
}

void frmErrorView::Unload()
{
    // Closing can come here more than once, by a button and then by a close event; the second call
    // finds the flag cleared and does nothing.
    if (!m_loaded)
        return;
    m_loaded = false;
    if (m_setup.onUnload)
        m_setup.onUnload();
    QWidget* window = this;
    // Inside a frame the sub window is the one to remove, and the viewer goes with it as its
    // child.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        window = sub;
    window->hide();
    // Deferred, because Unload runs inside the viewer's own event handlers and button clicks,
    // which still have to return.
    window->deleteLater();
}

void frmErrorView::closeEvent(QCloseEvent* event)
{
    event->accept();
    run(QStringLiteral("Form_Unload"), [this] { Unload(); });
}

void frmErrorView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Closed without the specification page's commit.
        run(QStringLiteral("Form_KeyPress"), [this] { Unload(); });
        // The key is used up here and does not reach the base class.
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmErrorView::cmdClose_Click()
{
    // Runs before Unload, so a commit that throws leaves the viewer open.
    if (m_setup.commitOnClose)
        m_setup.commitOnClose();
    Unload();
}

void frmErrorView::cmdHelp_Click()
{
    if (m_setup.help)
        m_setup.help(this);
}

void frmErrorView::cmdSaveToFile_Click()
{
    const int appType = AppGetAppType();
    Trap<void>([&] {
        setCursor(Qt::WaitCursor);
        const QString directory = SettingText(AppGetUserSetting(appType, QStringLiteral("Directory"), QString()));
        dlgCommonDialog.DialogTitle = fmt(QStringLiteral("Save to file"));
        // Makes Cancel arrive as the failure cdlCancel, which the handler below tells apart from
        // real ones.
        dlgCommonDialog.CancelError = true;
        dlgCommonDialog.Flags = CommonDialogControl::cdlOFNHideReadOnly;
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
        // The log is fetched again, not taken from the text box, and a line end is added: an empty
        // log gives a file of two bytes.
        const QByteArray bytes = ((m_setup.log ? m_setup.log() : QString()) + QStringLiteral("\r\n")).toUtf8();
        if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
            plat::Raise(plat::ErrNo::DeviceIoError, plat::StandardDescription(plat::ErrNo::DeviceIoError));
        // Status and settings follow the commit, so a failed save changes neither.
        showStatus(m_setup.savedText);
        // The chosen file's own folder, with its separator.
        QString folder = QFileInfo(path).path();
        // "/tmp/log.txt" gives "/tmp" and needs the separator; "/log.txt" gives "/", which already
        // has it.
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        // The next save dialog starts in this folder, through InitDir above.
        AppSaveUserSetting(appType, QStringLiteral("Directory"), folder);
        AppSaveUserSetting(appType, QStringLiteral("FileName"), title);
        restorePointer(this);
    }, kTrapAlways, [&] {
        // First of all, so that a message shown by report does not come up under the wait cursor.
        restorePointer(this);
        if (plat::Err().Number != CommonDialogControl::cdlCancel)
            report(QStringLiteral("mnuOpen"));
    });
}

void frmErrorView::cmdInitiatePrint_Click()
{
    Trap<void>([&] {
        setCursor(Qt::WaitCursor);
        CommonDialogControl* frameDialog = m_setup.printerDialog ? m_setup.printerDialog() : nullptr;
        // Without a dialog from the frame the viewer's own one is used, the same object that
        // cmdSaveToFile_Click fills in.
        CommonDialogControl& printerStep = frameDialog ? *frameDialog : dlgCommonDialog;
        printerStep.Flags = 12;
        printerStep.CancelError = true;
        // The printer chosen in the frame's printer settings, without a
        // printer dialog of its own.
        if (printerStep.PrinterDefault)
            GoPrint();
        restorePointer(this);
    }, kTrapAlways, [&] {
        restorePointer(this);
        if (plat::Err().Number != CommonDialogControl::cdlCancel)
            report(QStringLiteral("InitiatePrint"));
    });
}

void frmErrorView::GoPrint()
{
    Trap<void>([&] {
        // Without a printer the log goes to a PDF file the user names, as
        // the reports do.
        if (!AskJobFileName(this))
            return;
        showStatus(m_setup.printingText);
        SetPrinterParameters();
        // The file name was asked for before the cancel, so it is cleared here and does not stay
        // with the printer.
        if (Program().printCancelled)
            Printer().SetJobFileName({});
        // SetPrinterParameters returns nothing; its outcome is read from the program's
        // printCancelled flag.
        if (!Program().printCancelled) {
            Printer().Print(m_setup.log ? m_setup.log() : QString());
            Printer().EndDoc();
            showStatus(m_setup.printedText);
        }
    }, kTrapAlways, [&] {
        report(QStringLiteral("GoPrint"));
    });
}

void frmErrorView::SetPrinterParameters()
{
    // A reference to the program-wide flag: what the font choice or Print Options writes to it is
    // what GoPrint tests afterwards.
    bool& cancelled = Program().printCancelled;
    Trap<void>([&] {
        // The fixed-pitch font the printer offers in place of Courier, as
        // for the reports: Print Options only when there is none.
        ChooseFixedPitchFont(
            cancelled,
            [this, &cancelled] {
                if (m_setup.showPrintOptions)
                    m_setup.showPrintOptions();
                if (!cancelled)
                    restorePointer(this);
            },
            {.points = 10, .acceptFixedSubstitute = true});
    }, kTrapAlways, [&] {
        // Kept in a local, so that the comparisons below do not depend on the pending error once
        // callbacks have run.
        const long number = plat::Err().Number;
        if (number == PrinterObject::kNoPrinter || number == PrinterObject::kPrinterSetUp) {
            if (m_setup.msgBox)
                m_setup.msgBox(fmt(number == PrinterObject::kNoPrinter ? QStringLiteral("There are no printers installed.")
                                                                         : QStringLiteral("The printer is incorrectly set up.")),
                               kInformation);
            // Without printerFailureCancels the flag is left as it is, and GoPrint goes on to
            // print unless it was already set.
            if (m_setup.printerFailureCancels)
                cancelled = true;
        } else {
            report(QStringLiteral("Print Form SetPrinterParameters"));
        }
    });
}

// With a frame the viewer becomes a child window that has a title bar and close button but no
// minimize or maximize button; without one it stays a window of its own that is deleted when
// closed.
void PlaceErrorView(QWidget* viewer, ProgramFrame* frame)
{
    if (frame)
        frame->AddChildWindow(viewer, Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    else
        viewer->setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace app

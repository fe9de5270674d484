/*
 * Shows the calibration report in a list and sends that list either to the printer or to a text
 * file. The constructor builds the widgets, then loads the report, then sizes the window, an order
 * that matters because the size is measured from the loaded lines. Printing and saving both take
 * their text from the list and do not build the report again, so paper and file carry the lines
 * and the time stamp seen on screen. The font choice and the print loop communicate through the
 * global g_PrintCancelled.
 */
#include "report/PrintView.h"

#include "common/HTMLHelp.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/DataFileDialogs.h"
#include "common/PrintOptions.h"
#include "common/Printer.h"
#include "common/SaveFile.h"
#include "func/CommonFunc.h"
#include "platform/Dictionary.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "report/CalReport.h"
#include "nls/NLS.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <algorithm>

namespace vesko {

namespace {

// The left margin and the added line pitch, in twips (1440 an inch).
constexpr int kMarginTwips = 1000;
// Twenty twips make one point, so 5 twips add a quarter of a point between lines.
constexpr int kLinePitchTwips = 5;

const QString kPrintFilePath = QStringLiteral("PrintFilePath");
const QString kPrintFileName = QStringLiteral("PrintFileName");

// The program has no debug mode: a failure of the dialog is always shown.
app::PrintOptionsSetup printOptionsSetup()
{
    return app::ProgramPrintOptions(
        QStringLiteral("Your printer does not have the Courier font installed that is used for printing. "
                       "Please select a font from the list below. Use a nonproportional font if possible."),
        DisplayError);
}

// The report's lines in the system's 8-bit code page, each ended by CR LF.
QByteArray reportBytes(const QStringList& lines)
{
    // The last line gets its CR LF too: "A" and "B" become six bytes, and an empty list gives an
    // empty file.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += plat::ToCp1252(line) + QByteArrayLiteral("\r\n");
    return bytes;
}

} // namespace

// A dialog passed in is kept as a bare pointer and stays the caller's, so it must outlive the
// view. With null the pointer goes to the view's own member.
frmPrint::frmPrint(Extensions::cCommonDialog* dialog, QWidget* parent)
    : QWidget(parent)
    , m_dialog(dialog ? dialog : &m_ownDialog)
{
    setObjectName(QStringLiteral("frmPrint"));
    // Closing deletes the view, so it has to be created with new, and a caller must not use its
    // pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Print View"));
    auto* layout = new QVBoxLayout(this);
    lstPrintData = new QListWidget(this);
    lstPrintData->setObjectName(QStringLiteral("lstPrintData"));
    QFont listFont(QStringLiteral("Courier"));
    listFont.setStyleHint(QFont::TypeWriter);
    listFont.setPointSizeF(9.75);
    lstPrintData->setFont(listFont);
    layout->addWidget(lstPrintData, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b, 1);
        return b;
    };
    cmdInitiatePrint = button("cmdInitiatePrint", "&Print");
    cmdPrintToFile = button("cmdPrintToFile", "Print to &File");
    cmdClose = button("cmdClose", "&Close");
    cmdHelp = button("cmdHelp", "&Help");
    cmdHelp->setProperty("HelpContextID", kHelpContext);
    layout->addLayout(buttons);
    connect(cmdInitiatePrint, &QPushButton::clicked, this, &frmPrint::cmdInitiatePrint_Click);
    connect(cmdPrintToFile, &QPushButton::clicked, this, &frmPrint::cmdPrintToFile_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPrint::cmdClose_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmPrint::cmdHelp_Click);
    // Loading must come before sizing: sizeToLines measures the items already in the list and the
    // captions already translated.
    Form_Load();
    sizeToLines();
}

void frmPrint::sizeToLines()
{
    // Wide enough for the report's widest line and high enough for a page
    // of them, within the screen's room.
    const QFontMetrics metrics(lstPrintData->font());
    int widest = 0;
    for (int i = 0; i < lstPrintData->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(lstPrintData->item(i)->text()));
    constexpr int kRowsShown = 30;
    // At least one row is counted even for an empty list, and longer reports scroll: 0 lines give
    // 1 row, 12 give 12 and 200 give 30.
    const int rows = std::clamp(lstPrintData->count(), 1, kRowsShown);
    const int listFrame = 2 * lstPrintData->frameWidth();
    const QMargins margins = layout()->contentsMargins();
    const int scroll = lstPrintData->verticalScrollBar()->sizeHint().width();
    // The size hint is -1 when the list has no first row; the font height then stands in and keeps
    // the product positive.
    const int rowHeight = std::max(lstPrintData->sizeHintForRow(0), metrics.height());
    // The scroll bar's width is always reserved, and two average characters are added so that the
    // widest line does not touch the edge.
    QSize wanted(widest + listFrame + scroll + 2 * metrics.averageCharWidth() + margins.left() + margins.right(),
                 rows * rowHeight + listFrame + layout()->spacing() + cmdClose->sizeHint().height() + margins.top() +
                     margins.bottom());
    wanted = wanted.expandedTo(minimumSizeHint());
    // The screen limit is applied after the minimum size, so on a small screen the limit wins.
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() - QSize(16, 48)); // the window manager's frame
    resize(wanted);
}

frmPrint::~frmPrint() = default;

void frmPrint::Form_Load()
{
    setCursor(Qt::WaitCursor);
    // Declared outside the trap so that the failure handler can still show the lines appended
    // before the failure.
    QStringList lines;
    app::Trap<void>([&] {
        if (g_Translator)
            g_Translator->TranslateWindow(this);
        BuildCalibrationReport(lines, QDateTime::currentDateTime());
        lstPrintData->addItems(lines);
        unsetCursor();
    }, app::kTrapAlways, [&] {
        lstPrintData->addItems(lines);
        unsetCursor();
        DisplayError(QStringLiteral("Form Print Load Event"));
    });
}

void frmPrint::cmdHelp_Click() { ShowContextHelp(this, kHelpContext, app::kHelpTopic); }

void frmPrint::cmdInitiatePrint_Click()
{
    Trapped(QStringLiteral("InitiatePrint"), [&] {
        setCursor(Qt::WaitCursor);
        GoPrint();
    });
    unsetCursor();
    // The view also closes when the user cancelled the print. This stays the last step because
    // closing schedules the view's deletion.
    close();
}

void frmPrint::GoPrint()
{
    Trapped(QStringLiteral("GoPrint"), [&] {
        SetPrinterParameters();
        // Leaves before any line reaches the printer, so a cancelled choice starts no document.
        if (g_PrintCancelled)
            return;
        app::PrinterObject& printer = app::Printer();
        for (int i = 0; i < lstPrintData->count(); ++i)
            printer.Print(lstPrintData->item(i)->text());
        // Called once after the loop, so the whole report goes out as one document with a single
        // margin and pitch.
        printer.EndDoc(kMarginTwips, kLinePitchTwips);
    });
}

void frmPrint::SetPrinterParameters()
{
    // Without a printer the report goes to a PDF file the user names.
    if (!app::AskJobFileName(this)) {
        // Declining the file name counts as cancelling, which GoPrint checks next.
        g_PrintCancelled = true;
        return;
    }
    app::Trap<void>([this] {
        // The fixed-pitch font the printer offers in place of Courier, as
        // the programming programs' reports take it.
        app::ChooseFixedPitchFont(
            g_PrintCancelled,
            [this] {
                // Built inside the callback, so the dialog exists only if a font has to be picked.
                // It lives on the stack and is gone once AppShowForm has returned.
                app::frmPrintOptions options(printOptionsSetup());
                options.setWindowIcon(windowIcon());
                app::AppShowForm(&options, 1, nullptr);
            },
            {.points = 10, .acceptFixedSubstitute = true});
        if (g_PrintCancelled)
            app::Printer().SetJobFileName({});
    }, app::kTrapAlways, [] {
        // The printer object is shared by the program, so the file name is cleared here as well as
        // after a cancel; otherwise it would stay set for a later job.
        app::Printer().SetJobFileName({});
        switch (plat::Err().Number) {
        case app::PrinterObject::kNoPrinter:
            g_PrintCancelled = true;
            NLSMsgBox(QStringLiteral("There are no printers installed."), 64);
            break;
        case app::PrinterObject::kPrinterSetUp:
            g_PrintCancelled = true;
            NLSMsgBox(QStringLiteral("The printer is incorrectly set up."), 64);
            break;
        default:
            DisplayError(QStringLiteral("Print Form SetPrinterParameters"));
            break;
        }
    });
}

void frmPrint::cmdPrintToFile_Click()
{
    const int appType = app::AppGetAppType();
    setCursor(Qt::WaitCursor);
    app::Trap<void>([&] {
        if (!g_FormValid) {
            // Nothing is asked or written while the current form is not valid.
            unsetCursor();
            return;
        }
        // Where the user's files go, as every file dialog starts: never the
        // program folder, which an installed program cannot write.
        QString defaultFolder = app::DataFilesFolder();
        if (!defaultFolder.endsWith(QLatin1Char('/')))
            defaultFolder += QLatin1Char('/');
        // The folder of the last save is offered first; the data files folder serves only as the
        // default for the setting.
        g_PrintFilePath = app::SettingText(app::AppGetUserSetting(appType, kPrintFilePath, defaultFolder));
        m_dialog->setHWnd(this);
        m_dialog->setDialogTitle(NLSFmt(QStringLiteral("Save to file")));
        // Cancelling the dialog raises an error, which jumps to the handler below and skips both
        // the settings and the write.
        m_dialog->setCancelError(true);
        m_dialog->setFlags(Extensions::OFN_HIDEREADONLY);
        m_dialog->setInitDir(g_PrintFilePath);
        m_dialog->setFilter(QStringLiteral("Calibration Data Files (*.txt)|*.txt|All Files (*.*)|*.*"));
        m_dialog->setDefaultExt(QString());
        m_dialog->setFileName(QString());
        m_dialog->ShowSave();
        const QString path = m_dialog->FileName();
        if (path.isEmpty()) {
            unsetCursor();
            return;
        }
        // The cut falls after the last slash: "/data/cal.txt" has it at 5, giving the name
        // "cal.txt" and the folder "/data/". The folder keeps its slash, so folder and name can
        // simply be joined again below. Without a slash the index is -1, the whole text is the
        // name and the folder is empty.
        const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
        g_PrintFileName = path.mid(cut + 1);
        app::AppSaveUserSetting(appType, kPrintFileName, g_PrintFileName);
        g_PrintFilePath = path.left(cut + 1);
        // Stored before the file is written, so the chosen folder is remembered even if the write
        // then fails.
        app::AppSaveUserSetting(appType, kPrintFilePath, g_PrintFilePath);

        QStringList lines;
        for (int i = 0; i < lstPrintData->count(); ++i)
            lines << lstPrintData->item(i)->text();
        const QByteArray bytes = reportBytes(lines);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a
        // failure before that leaves an existing report of the same name as it was.
        QSaveFile file(g_PrintFilePath + g_PrintFileName);
        app::OpenForSaving(file);
        // A short write is turned into an error so that the commit below is never reached with
        // part of the report.
        if (file.write(bytes) != bytes.size())
            plat::Raise(plat::ErrNo::DeviceIoError);
        app::CommitSaving(file);
        unsetCursor();
    }, app::kTrapAlways, [&] {
        unsetCursor();
        // A cancelled dialog arrives here as an error too, but it is the user's choice and is
        // passed over without a message.
        if (plat::Err().Number != Extensions::ErrNo::UserCancel)
            DisplayError(QStringLiteral("Print To File"));
    });
}

void frmPrint::cmdClose_Click() { close(); }

} // namespace vesko

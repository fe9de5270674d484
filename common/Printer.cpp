/*
 * Keeps one shared printer state (destination, page set-up, font and pending lines) and turns the
 * lines into a job on a printer or in a PDF file. Print only gathers lines; EndDoc sets up a new
 * device, places the lines and draws them, while LayOutDoc runs the same placement without
 * printing. Where no printer is installed, a file name must be set before the font or the document
 * is used, which is what AskJobFileName is for. The free functions work on the shared object and
 * separate the two printer errors from other failures.
 */
#include "common/Printer.h"

#include "common/CommonDialogControl.h"
#include "common/DataFileDialogs.h"
#include "common/NLS.h"
#include "common/Trap.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace app {

namespace {
const QString kSource = QStringLiteral("Printer");
constexpr int kYesNoExclamation = 4 + 48;
} // namespace

PrinterObject& Printer()
{
    // Built on the first call rather than at program start, then shared by all callers, so a font
    // or file set in one place holds for the next job elsewhere.
    static PrinterObject printer;
    return printer;
}

QStringList PrinterObject::installedPrinters() const
{
    return m_systemPrinters.isEmpty() ? QPrinterInfo::availablePrinterNames() : m_systemPrinters;
}

// The chosen name is kept even while that printer is missing, so it is used again once it is back.
// With B and C installed and a missing A chosen, the system's default C is taken; a default that
// is not in the list gives B, the first.
QString PrinterObject::jobPrinter() const
{
    const QStringList installed = installedPrinters();
    if (installed.isEmpty())
        return {};
    if (!m_printerName.isEmpty() && installed.contains(m_printerName))
        return m_printerName;
    if (!m_systemPrinters.isEmpty())
        return m_systemPrinters.first();
    const QString system = QPrinterInfo::defaultPrinterName();
    return installed.contains(system) ? system : installed.first();
}

bool PrinterObject::NeedsFileName() const
{
    return m_outputFile.isEmpty() && m_jobFile.isEmpty() && installedPrinters().isEmpty();
}

void PrinterObject::requirePrinter() const
{
    if (NeedsFileName())
        plat::Raise(kNoPrinter, QStringLiteral("Printer error"), kSource);
}

QString PrinterObject::DeviceName() const
{
    requirePrinter();
    if (!m_jobFile.isEmpty() || !m_outputFile.isEmpty())
        return QStringLiteral("Print file");
    return jobPrinter();
}

QString PrinterObject::FontName() const
{
    requirePrinter();
    // A name among the printer's fonts is the font in use; for any other
    // name the printer uses the font it finds closest.
    const QString requested = m_font.family();
    // The list's own spelling is returned: "courier new" set on a printer that lists "Courier New"
    // reads back as "Courier New". ChooseFixedPitchFont compares names exactly and relies on this.
    for (const QString& family : families())
        if (family.compare(requested, Qt::CaseInsensitive) == 0)
            return family;
    return QFontInfo(m_font).family();
}

void PrinterObject::SetFontName(const QString& name)
{
    requirePrinter();
    // The name is taken unchecked; whether the printer has such a font shows only when FontName is
    // read back.
    m_font.setFamily(name);
}

double PrinterObject::FontSize() const
{
    requirePrinter();
    return m_font.pointSizeF();
}

void PrinterObject::SetFontSize(double points)
{
    requirePrinter();
    if (points <= 0)
        plat::Raise(plat::ErrNo::InvalidPropertyValue, QStringLiteral("Invalid property value"), kSource);
    m_font.setPointSizeF(points);
}

bool PrinterObject::FontBold() const
{
    requirePrinter();
    return m_font.bold();
}

void PrinterObject::SetFontBold(bool bold)
{
    requirePrinter();
    m_font.setBold(bold);
}

int PrinterObject::FontCount() const
{
    requirePrinter();
    return static_cast<int>(families().size());
}

QString PrinterObject::Fonts(int index) const
{
    requirePrinter();
    // One copy of the list serves both the range test and the read, as families() may ask the
    // system anew.
    const QStringList offered = families();
    if (index < 0 || index >= offered.size())
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, plat::StandardDescription(plat::ErrNo::SubscriptOutOfRange), kSource);
    return offered[index];
}

QStringList PrinterObject::families() const { return m_families.isEmpty() ? QFontDatabase::families() : m_families; }

void PrinterObject::Print(const QString& text)
{
    requirePrinter();
    QString t = text;
    // The pairs must go first: replacing single carriage returns before them would turn one line
    // end into two. An empty text still adds one empty line, and "a" followed by a line end adds
    // "a" and an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lines += t.split(QLatin1Char('\n'));
}

namespace {

// A common printer's unprintable edge, in points: the printable area of a
// print file.
constexpr double kPrintFileMarginPoints = 18;

// The printable area of a device: margins no smaller than its own least
// margins (for a file, than a common printer's).
void printInsidePrintableArea(QPrinter& printer, bool file)
{
    QPageLayout layout = printer.pageLayout();
    // Margins, least margins and the file's floor must share one unit before they are compared.
    // With a margin of 10 and a least margin of 12 points, a printer gets 12 and a file 18.
    layout.setUnits(QPageLayout::Point);
    const QMarginsF least = layout.minimumMargins();
    const double floor = file ? kPrintFileMarginPoints : 0;
    const auto edge = [floor](double a, double b) { return std::max({a, b, floor}); };
    const QMarginsF now = layout.margins();
    layout.setMargins(QMarginsF(edge(now.left(), least.left()), edge(now.top(), least.top()),
                                edge(now.right(), least.right()), edge(now.bottom(), least.bottom())));
    printer.setPageLayout(layout);
}

struct LineSpot {
    int page;
    int x;
    int baseline;
};

// Where each line goes, in the coordinates of the printable area.
std::vector<LineSpot> placeLines(const QPrinter& printer, const QFontMetrics& metrics, const QStringList& lines,
                                 int leftMarginTwips, int extraPitchTwips)
{
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // At 600 dots an inch, 720 twips give 300 pixels.
    const auto pixels = [&printer](int twips) { return qRound(twips * printer.resolution() / 1440.0); };
    // One left edge serves all lines on all pages, so columns stay aligned. On a page 4800 wide
    // with a widest line of 4700, an asked margin of 300 becomes 100; a line wider than the page
    // gives 0.
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The margin gives way where the widest line would pass the right edge.
    const int left = std::max(0, std::min(pixels(leftMarginTwips), page.width() - widest));
    const int lineHeight = metrics.lineSpacing() + pixels(extraPitchTwips);
    // Holds one spot for each line in the same order; EndDoc and LayOutDoc use a spot's index to
    // find its text in m_lines.
    std::vector<LineSpot> spots;
    int pageNumber = 0;
    // Text is drawn from its baseline, so the first line stands one ascent below the top edge.
    int y = metrics.ascent();
    bool pageEmpty = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A line whose lower edge would leave the page goes to the next one;
        // a page takes at least one line.
        if (!pageEmpty && y + metrics.descent() > page.height()) {
            // With height 100, ascent 10, descent 3 and line height 20, the baselines are 10, 30,
            // 50, 70 and 90; the next, 110, would end at 113 and so goes to the following page at
            // 10.
            ++pageNumber;
            y = metrics.ascent();
        }
        spots.push_back({pageNumber, left, y});
        pageEmpty = false;
        y += lineHeight;
    }
    return spots;
}

} // namespace

void PrinterObject::EndDoc(int leftMarginTwips, int extraPitchTwips)
{
    requirePrinter();
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    // The device has the name by now. Clearing it before the painter starts keeps it to this one
    // job, even when the start fails.
    m_jobFile.clear();
    QPainter painter;
    if (!painter.begin(&printer)) {
        // The pending lines are dropped before the error is raised, so they do not turn up in the
        // next document.
        m_lines.clear();
        plat::Raise(kPrinterSetUp, QStringLiteral("The printer is incorrectly set up."), kSource);
    }
    // The font is tied to the printer so that its metrics are in the printer's pixels, the unit
    // placeLines works in.
    painter.setFont(QFont(m_font, &printer));
    const std::vector<LineSpot> spots =
        placeLines(printer, painter.fontMetrics(), m_lines, leftMarginTwips, extraPitchTwips);
    int page = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        // placeLines moves on by one page at a time and puts a line on each, so a single newPage
        // is enough for a change.
        if (spots[i].page != page) {
            printer.newPage();
            page = spots[i].page;
        }
        painter.drawText(spots[i].x, spots[i].baseline, m_lines[static_cast<qsizetype>(i)]);
    }
    painter.end();
    m_lines.clear();
}

// Uses the set-up and placement of EndDoc but leaves the pending lines and the job's file name in
// place, so EndDoc can still follow.
PrinterObject::DocLayout PrinterObject::LayOutDoc(int leftMarginTwips, int extraPitchTwips) const
{
    requirePrinter();
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer);
    const QFontMetrics metrics(QFont(m_font, &printer), &printer);
    DocLayout layout;
    layout.resolution = printer.resolution();
    layout.paper = printer.pageLayout().fullRectPixels(layout.resolution);
    layout.printable = printer.pageLayout().paintRectPixels(layout.resolution);
    const std::vector<LineSpot> spots = placeLines(printer, metrics, m_lines, leftMarginTwips, extraPitchTwips);
    for (size_t i = 0; i < spots.size(); ++i) {
        // Spots count from the printable corner, boxes from the sheet's corner. With the printable
        // area starting at 150, a baseline of 40 and an ascent of 30, the box's top is 160.
        const QPoint origin = layout.printable.topLeft();
        layout.lines.push_back({spots[i].page, QRect(origin.x() + spots[i].x, origin.y() + spots[i].baseline - metrics.ascent(),
                                                     metrics.horizontalAdvance(m_lines[static_cast<qsizetype>(i)]),
                                                     metrics.height())});
    }
    return layout;
}

void ChooseFixedPitchFont(bool& cancelled, const std::function<void()>& showOptions)
{
    ChooseFixedPitchFont(cancelled, showOptions, FixedPitchChoice{});
}

void ChooseFixedPitchFont(bool& cancelled, const std::function<void()>& showOptions, FixedPitchChoice choice)
{
    // A flag left set by an earlier run would otherwise end the set-up as soon as showOptions
    // returns. The caller must pass the same flag that showOptions sets.
    cancelled = false;
    PrinterObject& printer = Printer();
    const auto takes = [&printer, &choice](const QString& name) {
        // The name stays set even when the test fails, so showOptions starts with "Courier New" as
        // the current font. After a cancel that name remains, with size and weight untouched.
        printer.SetFontName(name);
        return printer.FontName() == name || (choice.acceptFixedSubstitute && printer.FontIsFixedPitchOffered());
    };
    if (!takes(QStringLiteral("Courier")) && !takes(QStringLiteral("Courier New"))) {
        showOptions();
        if (cancelled)
            return;
    }
    printer.SetFontSize(choice.points);
    printer.SetFontBold(false);
}

bool PrinterObject::FontIsFixedPitchOffered() const
{
    requirePrinter();
    // QFontInfo describes the font actually matched, not the one requested, so a substitute is
    // judged by its own pitch and name.
    const QFontInfo used(m_font);
    return used.fixedPitch() && families().contains(used.family(), Qt::CaseInsensitive);
}

void PrinterObject::SetUpDevice(QPrinter& printer) const
{
    requirePrinter();
    setUpPrinter(printer);
}

void PrinterObject::setUpPrinter(QPrinter& printer) const
{
    // The job's file goes before the lasting output file, and either goes before a printer.
    const QString file = !m_jobFile.isEmpty() ? m_jobFile : m_outputFile;
    if (!file.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(jobPrinter());
    }
    if (m_pageSize.isValid())
        printer.setPageSize(m_pageSize);
    // Until a choice has been kept, the device's own orientation stands; m_orientation's initial
    // value is not forced on it.
    if (m_orientationChosen)
        printer.setPageOrientation(m_orientation);
    // Must come last, because the least margins depend on the printer, paper and orientation set
    // above.
    printInsidePrintableArea(printer, !file.isEmpty());
}

void PrinterObject::SetUpDialogPrinter(QPrinter& printer) const
{
    // setUpPrinter would ask for a native printer with an empty name here; the dialog gets a PDF
    // device without a file name instead.
    if (installedPrinters().isEmpty() && m_outputFile.isEmpty() && m_jobFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        if (m_pageSize.isValid())
            printer.setPageSize(m_pageSize);
        if (m_orientationChosen)
            printer.setPageOrientation(m_orientation);
        return;
    }
    setUpPrinter(printer);
}

PrinterObject::Choice PrinterObject::ChoiceOf(const QPrinter& dialogPrinter)
{
    Choice choice;
    // Only one of file and printer is filled in; KeepChoice reads from that which destination was
    // chosen.
    if (dialogPrinter.outputFormat() == QPrinter::PdfFormat)
        choice.file = dialogPrinter.outputFileName();
    else
        choice.printer = dialogPrinter.printerName();
    choice.pageSize = dialogPrinter.pageLayout().pageSize();
    choice.orientation = dialogPrinter.pageLayout().orientation();
    return choice;
}

void PrinterObject::KeepChoice(const Choice& choice)
{
    if (!choice.file.isEmpty()) {
        m_outputFile = choice.file;
    } else if (!choice.printer.isEmpty()) {
        // A file left set would go on outranking the chosen printer. When the choice names neither
        // a file nor a printer, the destination stays as it was.
        m_outputFile.clear();
        m_printerName = choice.printer;
    }
    if (choice.pageSize.isValid())
        m_pageSize = choice.pageSize;
    m_orientation = choice.orientation;
    m_orientationChosen = true;
}

void PrinterObject::SetOutputFileName(const QString& path) { m_outputFile = path; }

void PrinterObject::Reset()
{
    m_font = QFont();
    m_families.clear();
    m_lines.clear();
    m_outputFile.clear();
    m_jobFile.clear();
    m_printerName.clear();
    m_pageSize = QPageSize();
    m_orientation = QPageLayout::Portrait;
    m_orientationChosen = false;
    m_systemPrinters.clear();
}

void WithPrinter(const std::function<void()>& command, const std::function<void()>& noPrinter,
                 const std::function<void()>& failed, bool fileWithoutPrinter)
{
    Trap<void>([&] {
        // The name is read only for its side effect: it raises the missing-printer error before
        // the command has done anything.
        if (!fileWithoutPrinter || !Printer().NeedsFileName())
            (void)Printer().DeviceName();
        command();
    }, kTrapAlways, [&] {
        // The number is copied first, since Clear below resets the error it comes from.
        const long number = plat::Err().Number;
        if (number == PrinterObject::kNoPrinter || number == PrinterObject::kPrinterSetUp) {
            plat::Err().Clear();
            if (noPrinter)
                noPrinter();
            return;
        }
        if (failed)
            failed();
    });
}

void WithPrintDestination(const std::function<void()>& command, const std::function<void()>& noPrinter,
                          const std::function<void()>& failed)
{
    WithPrinter(command, noPrinter, failed, true);
}

void ShowPrinterSettings(CommonDialogControl& dialog, QWidget* owner, const std::function<void()>& noPrinter,
                         const std::function<void()>& failed)
{
    WithPrintDestination(
        [&] {
            dialog.CancelError = false;
            // The flags are assigned, not added, so those the caller's dialog had are replaced.
            dialog.Flags = CommonDialogControl::cdlPDNoSelection;
            dialog.ShowPrinter(owner);
        },
        noPrinter, failed);
}

// True means the job has a destination, not that a name was asked for: a job name already given, a
// chosen file that does not exist yet, or an installed printer each return at once.
bool AskJobFileName(QWidget* owner)
{
    PrinterObject& printer = Printer();
    if (!printer.JobFileName().isEmpty())
        return true;
    const QString chosen = printer.OutputFileName();
    QString folder = DataFilesFolder();
    if (!chosen.isEmpty()) {
        if (!QFileInfo::exists(chosen))
            return true;
        // Another report would take the place of the one already there.
        QString text = NLSFmt(QStringLiteral("%0:s already exists.\nDo you want to replace it?"),
                              QStringList{QFileInfo(chosen).fileName()});
        QString title = NLSFmt(QStringLiteral("Print to PDF File"));
        // Only No asks for another name (a box answered by itself replaces).
        if (NLSMsgBox(text, kYesNoExclamation, title) != plat::Answer::No)
            return true;
        // After No, the save dialog opens in the folder of the file that was to be kept.
        folder = QFileInfo(chosen).absolutePath();
    } else if (!printer.NeedsFileName()) {
        return true;
    }
    CommonDialogControl dialog;
    dialog.DialogTitle = NLSFmt(QStringLiteral("Print to PDF File"));
    dialog.Filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    dialog.DefaultExt = QStringLiteral("pdf");
    dialog.InitDir = folder;
    dialog.Flags = CommonDialogControl::cdlOFNOverwritePrompt | CommonDialogControl::cdlOFNHideReadOnly;
    dialog.CancelError = false;
    dialog.ShowSave(owner ? owner : QApplication::activeWindow());
    // The dialog object is new and Cancel raises nothing, so an empty name can only mean that no
    // file was chosen.
    if (dialog.FileName.isEmpty())
        return false;
    // Only the next job goes to this file; an output file chosen in the settings stays set for
    // later jobs.
    printer.SetJobFileName(dialog.FileName);
    return true;
}

// False does not mean failure: it is also returned when a Courier font was found without asking.
// The caller must look at cancelled to know whether to print.
bool ChooseReportFont(bool& cancelled, const std::function<void()>& showOptions,
                      const std::function<void(const QString& message)>& noPrinter)
{
    bool asked = false;
    // Without a printer the report goes to a PDF file the user names.
    if (!AskJobFileName(nullptr)) {
        cancelled = true;
        return false;
    }
    return Trap<bool>(
        [&] {
            ChooseFixedPitchFont(
                cancelled,
                [&] {
                    asked = true;
                    showOptions();
                },
                {.points = 8, .acceptFixedSubstitute = true});
            // The name asked for above belongs to the job now given up; left set, it would take
            // the next job.
            if (cancelled)
                Printer().SetJobFileName({});
            return asked && !cancelled;
        },
        kTrapAlways,
        [&] {
            Printer().SetJobFileName({});
            // Only the printer's two failures end here; any other goes on.
            const long number = plat::Err().Number;
            // The rethrow works because this runs inside the handler; the job's file name is
            // already cleared by then, so it does not outlive the failed set-up.
            if (number != PrinterObject::kNoPrinter && number != PrinterObject::kPrinterSetUp)
                throw;
            plat::Err().Clear();
            noPrinter(number == PrinterObject::kNoPrinter ? QStringLiteral("There are no printers installed.")
                                                          : QStringLiteral("The printer is incorrectly set up."));
            cancelled = true;
            return false;
        });
}

} // namespace app

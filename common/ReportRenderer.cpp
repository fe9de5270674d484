#include "common/ReportRenderer.h"

#include "common/ConfigPage.h"
#include "common/PrintFile.h"
#include "common/Printer.h"
#include "platform/Error.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

const QString kSource = QStringLiteral("Printer");

// The printer object's printer: twips to device units by its resolution.
class PrinterSurface : public ReportSurface {
public:
    PrinterSurface()
        : m_printer(QPrinter::HighResolution)
    {
        Printer().SetUpDevice(m_printer);
        // A file asked for this job serves this job only.
        Printer().SetJobFileName({});
        m_font = QFont(Printer().Font(), &m_printer);
        m_page = m_printer.pageLayout().paintRectPixels(m_printer.resolution());
    }
    ~PrinterSurface() override
    {
        if (m_painter.isActive())
            AbandonDoc();
    }

    int PageWidth() const override { return twips(m_page.width()); }
    int PageHeight() const override { return twips(m_page.height()); }
    int TextHeight(const QString&) const override { return twips(metrics().height()); }
    int TextWidth(const QString& text) const override { return twips(metrics().horizontalAdvance(text)); }

    void PrintAt(int x, int y, const QString& text) override
    {
        if (!m_painter.isActive()) {
            if (!m_painter.begin(&m_printer))
                plat::Raise(PrinterObject::kPrinterSetUp, QStringLiteral("The printer is incorrectly set up."), kSource);
            m_painter.setFont(m_font);
        }
        m_painter.drawText(pixels(x), pixels(y) + m_painter.fontMetrics().ascent(), text);
    }
    void NewPage() override
    {
        if (m_painter.isActive() && !m_printer.newPage())
            plat::Raise(plat::ErrNo::DeviceIoError, QStringLiteral("The printer did not start a new page."), kSource);
    }
    void EndDoc() override
    {
        if (m_painter.isActive() && !m_painter.end())
            plat::Raise(plat::ErrNo::DeviceIoError, QStringLiteral("The printer did not take the document."), kSource);
    }
    void AbandonDoc() override
    {
        if (!m_painter.isActive())
            return;
        m_printer.abort();
        m_painter.end();
        // What a PDF file got of the job goes with it.
        if (m_printer.outputFormat() == QPrinter::PdfFormat && !m_printer.outputFileName().isEmpty())
            QFile::remove(m_printer.outputFileName());
    }

private:
    QFontMetrics metrics() const { return QFontMetrics(m_font, &m_printer); }
    int twips(int devicePixels) const
    {
        return static_cast<int>(std::lround(devicePixels * 1440.0 / m_printer.resolution()));
    }
    int pixels(int twipsValue) const
    {
        return static_cast<int>(std::lround(twipsValue * m_printer.resolution() / 1440.0));
    }

    QPrinter m_printer;
    QPainter m_painter;
    QFont m_font;
    QRect m_page;
};

ReportSurfaceFactory& factory()
{
    static ReportSurfaceFactory f;
    return f;
}

} // namespace

std::unique_ptr<ReportSurface> MakePrinterSurface() { return std::make_unique<PrinterSurface>(); }

void SetReportSurfaceFactory(ReportSurfaceFactory f) { factory() = std::move(f); }

std::unique_ptr<ReportSurface> MakeReportSurface() { return factory() ? factory()() : MakePrinterSurface(); }

namespace {

bool isMarker(const QString& record) { return record == kGridStart || record == kGridStop; }

bool ruleOf(const QString& record, QChar c)
{
    return !record.isEmpty() && std::all_of(record.begin(), record.end(), [c](QChar r) { return r == c; });
}
bool isTitleRule(const QString& record) { return ruleOf(record, QLatin1Char('=')); }
// The "*" rule that closes a section.
bool isClosingRule(const QString& record) { return ruleOf(record, QLatin1Char('*')); }
// The "_" rules of a table (above its captions and below its last row) and
// between the blocks of a section.
bool isTableRule(const QString& record) { return ruleOf(record, QLatin1Char('_')); }
bool isBlank(const QString& record) { return record.trimmed().isEmpty(); }

// The next printed record after index (markers passed over), or the end.
qsizetype nextPrinted(const QStringList& records, qsizetype index)
{
    qsizetype next = index + 1;
    while (next < records.size() && isMarker(records[next]))
        ++next;
    return next;
}

// The "_" rule that opens a table: the table's start marker stands right
// before or after it.
bool opensTable(const QStringList& records, qsizetype index)
{
    return isTableRule(records[index]) && ((index > 0 && records[index - 1] == kGridStart) ||
                                           (index + 1 < records.size() && records[index + 1] == kGridStart));
}

// Whether the record at index stands inside a table (after its start
// marker, before its stop marker).
bool inTable(const QStringList& records, qsizetype index)
{
    for (qsizetype i = index - 1; i >= 0; --i) {
        if (records[i] == kGridStart)
            return true;
        if (records[i] == kGridStop)
            return false;
    }
    return false;
}

// A table's captions: a line of a table that follows its opening rule or a
// blank and is followed by the blank above the rows (the rows themselves
// follow each other without blanks).
bool isCaptions(const QStringList& records, qsizetype index)
{
    const QString& record = records[index];
    if (isBlank(record) || isTableRule(record))
        return false;
    const qsizetype next = nextPrinted(records, index);
    if (next >= records.size() || !isBlank(records[next]))
        return false;
    qsizetype previous = index - 1;
    while (previous >= 0 && isMarker(records[previous]))
        --previous;
    return previous >= 0 && (isBlank(records[previous]) || opensTable(records, previous)) && inTable(records, index);
}

// The printed lines from the record at index through the closing rule of
// its section when only blanks and the rules of a table's end stand between
// them; 1 otherwise.
int linesToClosingRule(const QStringList& records, qsizetype index)
{
    if (isBlank(records[index]) || isClosingRule(records[index]))
        return 1;
    int lines = 1;
    for (qsizetype i = index + 1; i < records.size(); ++i) {
        if (isMarker(records[i]))
            continue;
        ++lines;
        if (isClosingRule(records[i]))
            return lines;
        if (!isBlank(records[i]) && !isTableRule(records[i]))
            break;
    }
    return 1;
}

int linesKeptWith(const QStringList& records, qsizetype index);

// The lines counted so far (through the record at index), the blanks below
// it and the first line below them that is not blank with the lines that
// line keeps.
int linesThroughFirstLineBelow(const QStringList& records, qsizetype index, int lines)
{
    for (qsizetype i = nextPrinted(records, index); i < records.size(); i = nextPrinted(records, i)) {
        if (!isBlank(records[i]))
            return lines + linesKeptWith(records, i);
        ++lines;
    }
    return lines;
}

// The lines that go on a page together with the record at index: a title
// (a record whose next printed record is its "=" rule) with its rule, the
// blanks below it and the first line of its body, so that a title never
// stands alone at the foot of a page; a table's opening rule and captions
// with the blank below them and the first row, as a title; the last line of
// a section's text with the blanks and rules below it through the closing
// rule, so that no rule opens a page without a line of its section; any
// other record on its own.
int linesKeptWith(const QStringList& records, qsizetype index)
{
    if (isBlank(records[index]))
        return 1;
    const qsizetype next = nextPrinted(records, index);
    if (next < records.size() && isTitleRule(records[next]))
        return linesThroughFirstLineBelow(records, next, 2);
    if (opensTable(records, index) && next < records.size() && !isBlank(records[next]))
        return 1 + linesKeptWith(records, next);
    if (isCaptions(records, index))
        return linesThroughFirstLineBelow(records, index, 1);
    return linesToClosingRule(records, index);
}

} // namespace

void RenderReport(const QStringList& records, ReportSurface& surface, const std::function<QString(int page)>& footer)
{
    try {
        const int lineHeight = surface.TextHeight(QStringLiteral("Blank Line"));
        const auto printFooter = [&](const QString& text) {
            const int x = surface.PageWidth() / 2 - surface.TextWidth(text) / 2;
            const int y = surface.PageHeight() - kReportMarginTwips + lineHeight - surface.TextHeight(text);
            surface.PrintAt(x, y, text);
        };
        int page = 1;
        int linesOnPage = 0;
        int y = 0;
        for (qsizetype i = 0; i < records.size(); ++i) {
            const QString& record = records[i];
            if (isMarker(record))
                continue;
            if (record.trimmed().isEmpty() && linesOnPage == 0)
                continue;
            const QString footerText = footer(page);
            // A title takes the lines kept with it along to the next page.
            const int kept = linesOnPage > 0 ? linesKeptWith(records, i) : 1;
            const int needed = y + surface.TextHeight(record) + (kept - 1) * lineHeight + lineHeight +
                               surface.TextHeight(footerText) + kReportMarginTwips;
            if (linesOnPage > 0 && surface.PageHeight() < needed) {
                printFooter(footerText);
                surface.NewPage();
                ++page;
                linesOnPage = 0;
                y = 0;
            }
            if (linesOnPage == 0)
                y = kReportMarginTwips;
            surface.PrintAt(kReportMarginTwips, y, record);
            y += surface.TextHeight(record);
            ++linesOnPage;
        }
        if (linesOnPage > 0) {
            printFooter(footer(page));
            surface.EndDoc();
        }
    } catch (...) {
        surface.AbandonDoc();
        throw;
    }
}

void RenderCountedReport(const QStringList& records, ReportSurface& surface, int linesPerPage,
                         const std::function<QString(int page)>& footer)
{
    constexpr int kLineGap = 5;
    try {
        const int lineHeight = surface.TextHeight(QStringLiteral("Blank Line"));
        int page = 1;
        int lineCount = 1;
        int y = 0;
        bool pageDone = false;
        // Whether lines more lines and the footer below them still fit the
        // page's height.
        const auto roomFor = [&](int lines) {
            return y + lines * (kLineGap + lineHeight) + surface.TextHeight(footer(page)) <= surface.PageHeight();
        };
        const auto endPage = [&] {
            const QString footerText = footer(page);
            surface.PrintAt(0, y, footerText);
            y += surface.TextHeight(footerText);
            lineCount = 1;
            pageDone = true;
        };
        const auto printLine = [&](const QString& text) {
            if (pageDone) {
                surface.NewPage();
                ++page;
                y = 0;
                pageDone = false;
            }
            y += kLineGap;
            surface.PrintAt(kReportMarginTwips, y, text);
            y += surface.TextHeight(text);
            // The page ends at its count of lines, or earlier where the
            // paper has no room for another line above the footer.
            if (++lineCount >= linesPerPage || !roomFor(1))
                endPage();
        };
        const auto fillPage = [&] {
            while (!pageDone)
                printLine(QStringLiteral(" "));
        };
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (isMarker(records[i]))
                continue;
            // A title whose lines do not fit below the lines already on the
            // page goes to the next page; this one is filled as the last.
            const int kept = linesKeptWith(records, i);
            if (!pageDone && lineCount > 1 && kept > 1 &&
                (lineCount + kept > linesPerPage || !roomFor(kept)))
                fillPage();
            printLine(records[i]);
        }
        fillPage();
        surface.EndDoc();
    } catch (...) {
        surface.AbandonDoc();
        throw;
    }
}

void PrintReportFile(const ReportRender& render)
{
    Trapped(QStringLiteral("GoPrint"), [&] {
        const QStringList records = ReadPrintFile(PrintFilePath());
        std::unique_ptr<ReportSurface> surface = MakeReportSurface();
        render(records, *surface);
    });
}

} // namespace app

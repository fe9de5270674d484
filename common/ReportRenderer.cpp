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
#include <vector>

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

// The character a rule is made of (a record of one character repeated),
// or none.
QChar ruleCharacter(const QString& record)
{
    if (record.isEmpty() || !std::all_of(record.begin(), record.end(), [&](QChar c) { return c == record.front(); }))
        return {};
    return record.front();
}
bool isBlank(const QString& record) { return record.trimmed().isEmpty(); }

// The records of a print file as the paging reads them: what each record
// keeps with it on a page. What each record is (a marker, a blank, a rule,
// a line inside a table) and what it keeps are found once for the whole
// file, from its end to its start (what a record keeps depends only on the
// records below it), so that paging takes one pass over the file whatever
// its shape.
class Paging {
public:
    explicit Paging(const QStringList& records)
    {
        const auto count = static_cast<size_t>(records.size());
        m_kinds.reserve(count);
        bool inside = false;
        for (const QString& record : records) {
            Kind kind = Kind::Text;
            const QChar rule = ruleCharacter(record);
            if (isMarker(record))
                kind = record == kGridStart ? Kind::Start : Kind::Stop;
            else if (isBlank(record))
                kind = Kind::Blank;
            else if (rule == QLatin1Char('='))
                kind = Kind::TitleRule;
            else if (rule == QLatin1Char('*'))
                kind = Kind::ClosingRule;
            else if (rule == QLatin1Char('_'))
                kind = Kind::TableRule;
            m_kinds.push_back({kind, inside});
            if (kind == Kind::Start)
                inside = true;
            else if (kind == Kind::Stop)
                inside = false;
        }
        m_kept.assign(count, 1);
        m_below.assign(count + 1, 0);
        m_run.assign(count + 1, Run{});
        m_nextPrinted.assign(count + 1, size());
        for (qsizetype i = size() - 1; i >= 0; --i) {
            const auto at = static_cast<size_t>(i);
            m_nextPrinted[at] = i + 1 < size() && marker(i + 1) ? m_nextPrinted[at + 1] : i + 1;
            m_kept[at] = keptWith(i);
            m_below[at] = marker(i) ? m_below[at + 1] : blank(i) ? 1 + m_below[at + 1] : m_kept[at];
            m_run[at] = runFrom(i);
        }
    }

    // The lines that go on a page together with the record at index: a
    // heading (a title above its "=" rule, or a line above a "_" rule: a
    // table's sub-heading, a system's line) with its rule, the blanks below
    // it and the first line of its body, so that a heading never stands
    // alone at the foot of a page; a "_" rule that opens a table or a block
    // with the blanks below it and the first line below them (a table's
    // captions or first row, a block's first line), as a heading; a
    // table's first line (its captions, with or without the blank below
    // them) with the first line below it; the last row of a table with the
    // blanks and the rule of the table's end below it; the last line of a
    // section's text with the blanks and rules below it through the closing
    // rule, so that no rule opens a page without a line of its section; any
    // other record on its own.
    int LinesKeptWith(qsizetype index) const { return m_kept[static_cast<size_t>(index)]; }

private:
    // A record: a table's start or stop marker, a blank, an "=" rule (below
    // a title), the "*" rule that closes a section, a "_" rule (above a
    // table's captions, below its last row, or between the blocks of a
    // section), or a line of text.
    enum class Kind { Start, Stop, Blank, TitleRule, ClosingRule, TableRule, Text };
    struct Record {
        Kind kind;
        bool inTable; // after a table's start marker, before its stop marker
    };
    // What the printed records from one on hold before the next line of
    // text: whether the section's closing rule comes first (and through how
    // many lines), and through how many lines the last rule that ends a
    // table stands (0: none).
    struct Run {
        bool closing = false;
        int lines = 0;
        int lastClose = 0;
    };
    qsizetype size() const { return static_cast<qsizetype>(m_kinds.size()); }
    Kind kind(qsizetype index) const { return m_kinds[static_cast<size_t>(index)].kind; }
    bool marker(qsizetype index) const { return kind(index) == Kind::Start || kind(index) == Kind::Stop; }
    bool blank(qsizetype index) const { return kind(index) == Kind::Blank; }
    bool text(qsizetype index) const { return kind(index) == Kind::Text; }

    // The next printed record after index (markers passed over), or the end.
    qsizetype nextPrinted(qsizetype index) const { return m_nextPrinted[static_cast<size_t>(index)]; }
    // The printed record before index (markers passed over), or -1.
    qsizetype previousPrinted(qsizetype index) const
    {
        qsizetype previous = index - 1;
        while (previous >= 0 && marker(previous))
            --previous;
        return previous;
    }

    // Whether the record at index is a "_" rule with the given marker right
    // before or after it.
    bool ruleBesideMarker(qsizetype index, Kind marker) const
    {
        return kind(index) == Kind::TableRule &&
               ((index > 0 && kind(index - 1) == marker) || (index + 1 < size() && kind(index + 1) == marker));
    }
    // The "_" rule that opens a table: the table's start marker stands right
    // before or after it.
    bool opensTable(qsizetype index) const { return ruleBesideMarker(index, Kind::Start); }
    // The "_" rule that ends a table: its stop marker stands right before or
    // after it.
    bool closesTable(qsizetype index) const { return ruleBesideMarker(index, Kind::Stop); }
    // A "_" rule that opens what follows it: a table, or a block of lines
    // below a heading.
    bool opensBelow(qsizetype index) const { return kind(index) == Kind::TableRule && !closesTable(index); }

    // A table's first line: the line of a table right after its opening
    // rule (its captions, or its first row) when another line of the table,
    // or the blank above its rows, follows it.
    bool firstLineOfTable(qsizetype index) const
    {
        if (!text(index) || !m_kinds[static_cast<size_t>(index)].inTable)
            return false;
        const qsizetype previous = previousPrinted(index);
        const qsizetype next = nextPrinted(index);
        return previous >= 0 && opensTable(previous) && next < size() && (blank(next) || text(next));
    }

    // A table's captions: a line of a table that follows its opening rule
    // or a blank and is followed by the blank above the rows.
    bool isCaptions(qsizetype index) const
    {
        if (!text(index) || !m_kinds[static_cast<size_t>(index)].inTable)
            return false;
        const qsizetype next = nextPrinted(index);
        const qsizetype previous = previousPrinted(index);
        return next < size() && blank(next) && previous >= 0 && (blank(previous) || opensTable(previous));
    }

    int keptWith(qsizetype index) const
    {
        if (blank(index) || marker(index))
            return 1;
        const qsizetype next = nextPrinted(index);
        if (next < size() && kind(next) == Kind::TitleRule)
            return linesThroughFirstLineBelow(next, 2);
        if (next < size() && text(index) && opensBelow(next))
            return 1 + m_kept[static_cast<size_t>(next)];
        if (opensBelow(index) && next < size() && kind(next) != Kind::ClosingRule)
            return linesThroughFirstLineBelow(index, 1);
        if (firstLineOfTable(index) || isCaptions(index))
            return linesThroughFirstLineBelow(index, 1);
        return linesToClosingRule(index);
    }

    Run runFrom(qsizetype index) const
    {
        const Run below = index + 1 <= size() ? m_run[static_cast<size_t>(index) + 1] : Run{};
        if (marker(index))
            return below;
        if (kind(index) == Kind::ClosingRule)
            return {true, 1, 0};
        if (closesTable(index))
            return {below.closing, 1 + below.lines, below.closing ? 0 : 1 + below.lastClose};
        if (blank(index) || kind(index) == Kind::TableRule)
            return {below.closing, 1 + below.lines, below.lastClose > 0 ? 1 + below.lastClose : 0};
        return {};
    }

    // The printed lines from the record at index through the closing rule
    // of its section when only blanks and the rules of a table's end stand
    // between them; else through the rule that ends the table the record
    // ends, when only blanks stand between them; 1 otherwise.
    int linesToClosingRule(qsizetype index) const
    {
        if (blank(index) || kind(index) == Kind::ClosingRule)
            return 1;
        const Run& run = m_run[static_cast<size_t>(index) + 1];
        if (run.closing)
            return 1 + run.lines;
        return run.lastClose > 0 ? 1 + run.lastClose : 1;
    }

    // The lines counted so far (through the record at index), the blanks
    // below it and the first line below them that is not blank with the
    // lines that line keeps.
    int linesThroughFirstLineBelow(qsizetype index, int lines) const
    {
        return lines + m_below[static_cast<size_t>(index) + 1];
    }

    std::vector<Record> m_kinds;
    std::vector<int> m_kept;
    std::vector<int> m_below;
    std::vector<Run> m_run;
    std::vector<qsizetype> m_nextPrinted;
};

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
        const Paging paging(records);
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
            const int kept = linesOnPage > 0 ? paging.LinesKeptWith(i) : 1;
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
        const Paging paging(records);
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
            const int kept = paging.LinesKeptWith(i);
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

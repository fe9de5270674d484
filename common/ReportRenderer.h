#pragma once
// The renderer of a configuration report: the print file's records put on a
// surface (the printer, a PDF file, a test's recording), in the surface's
// font, with measured-height paging and a page number at the foot of each
// page. Positions and sizes are in twips (1440 an inch) from the top left
// corner of the surface's page.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace app {

// What the renderer needs of a printer.
class ReportSurface {
public:
    virtual ~ReportSurface() = default;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual int TextHeight(const QString& text) const = 0;
    virtual int TextWidth(const QString& text) const = 0;
    // Prints the text with its top left corner at (x, y); the job starts
    // with the first text.
    virtual void PrintAt(int x, int y, const QString& text) = 0;
    virtual void NewPage() = 0;
    // Sends the job to the printer.
    virtual void EndDoc() = 0;
    // Drops the job: nothing more of it reaches the printer (or the file).
    virtual void AbandonDoc() = 0;
};

// The surface of the printer object (common/Printer.h): its printer (or its
// PDF file) and its font, the page that of the printable area.
std::unique_ptr<ReportSurface> MakePrinterSurface();

// The surface a report renders on: the printer's, unless a test has put
// another in its place (null gives the printer's back).
using ReportSurfaceFactory = std::function<std::unique_ptr<ReportSurface>()>;
void SetReportSurfaceFactory(ReportSurfaceFactory factory);
std::unique_ptr<ReportSurface> MakeReportSurface();

// The margin of the report lines, the top of a page's first line and the
// footer's distance from the foot of the page.
inline constexpr int kReportMarginTwips = 1000;

// Renders the records: the table markers and the blank records before the
// first printed line of a page dropped, a new page (after the footer of the
// one before) where the next line and the footer no longer fit, the footer
// of the last page after the last line; footer(n) is the footer of page n.
// Records that print nothing start no job. A failure while printing
// abandons the job and goes on to the caller.
void RenderReport(const QStringList& records, ReportSurface& surface, const std::function<QString(int page)>& footer);

// Renders the records on line-counted pages: the table markers dropped,
// every other record (blank ones too) on a line of its own, 5 twips below
// the line before, at the margin; linesPerPage - 1 lines a page, then the
// page's footer(n) on the next line at the page's left edge. The last page
// is filled with blank lines so that its footer stands where the others do
// (an empty file gives one such page); a page is started only for a record
// that needs it. A failure while printing abandons the job and goes on to
// the caller.
void RenderCountedReport(const QStringList& records, ReportSurface& surface, int linesPerPage,
                         const std::function<QString(int page)>& footer);

// Prints the print file with the program's renderer: the file is read whole
// before the job starts, so a failure on the printer leaves no file open
// (the renderer abandons the job). A failure is reported through the page
// trap with the location "GoPrint".
using ReportRender = std::function<void(const QStringList& records, ReportSurface& surface)>;
void PrintReportFile(const ReportRender& render);

} // namespace app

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
        for (const QString& record : records) {
            if (record == kGridStart || record == kGridStop)
                continue;
            if (record.trimmed().isEmpty() && linesOnPage == 0)
                continue;
            const QString footerText = footer(page);
            const int needed = y + surface.TextHeight(record) + lineHeight + surface.TextHeight(footerText) + kReportMarginTwips;
            if (surface.PageHeight() < needed) {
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
        int page = 1;
        int lineCount = 1;
        int y = 0;
        bool pageDone = false;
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
            if (++lineCount >= linesPerPage) {
                const QString footerText = footer(page);
                surface.PrintAt(0, y, footerText);
                y += surface.TextHeight(footerText);
                lineCount = 1;
                pageDone = true;
            }
        };
        for (const QString& record : records)
            if (record != kGridStart && record != kGridStop)
                printLine(record);
        while (!pageDone)
            printLine(QStringLiteral(" "));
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

#pragma once
// What a program prints while it lives: the printer on a PDF file in a fresh
// folder and each report's surface recorded, with the printer (or "Print
// file") the job went to.
#include "common/PrintFile.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "testing/RecordingSurface.h"
#include "testing/TestEnv.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <vector>

namespace kvtest {

struct PrintCapture {
    PrintCapture()
    {
        app::Printer().Reset();
        app::Printer().SetOutputFileName(kvtest::FreshDir("print") + "/report.pdf");
        app::SetReportSurfaceFactory([this] {
            destinations.push_back(app::Printer().DeviceName());
            surfaces.push_back(std::make_unique<kvtest::RecordingSurface>());
            return std::unique_ptr<app::ReportSurface>(new kvtest::ForwardingSurface(*surfaces.back()));
        });
    }
    ~PrintCapture()
    {
        app::SetReportSurfaceFactory(nullptr);
        app::Printer().Reset();
    }
    PrintCapture(const PrintCapture&) = delete;
    PrintCapture& operator=(const PrintCapture&) = delete;
    std::vector<std::unique_ptr<kvtest::RecordingSurface>> surfaces;
    QStringList destinations;
};

// The text of a PDF, page by page (pdftotext), each line with its blanks
// simplified, empty lines left out.
inline std::vector<QStringList> PdfPages(const QString& pdf)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    EXPECT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is not installed; scripts/deps.sh installs it";
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(60000));
    std::vector<QStringList> pages;
    for (const QString& page : QString::fromUtf8(p.readAllStandardOutput()).split('\f')) {
        QStringList lines;
        for (const QString& l : page.split('\n'))
            if (!l.simplified().isEmpty())
                lines << l.simplified();
        if (!lines.isEmpty())
            pages.push_back(lines);
    }
    return pages;
}

// The pages a recording surface holds as PdfPages gives a PDF's: each
// line's blanks simplified, empty lines left out.
inline std::vector<QStringList> PagesOf(const kvtest::RecordingSurface& surface)
{
    std::vector<QStringList> pages;
    for (int p = 1; p <= surface.page; ++p) {
        QStringList lines;
        for (const QString& l : surface.Texts(p))
            if (!l.simplified().isEmpty())
                lines << l.simplified();
        pages.push_back(lines);
    }
    return pages;
}

// The lines of the print file that reach the paper, blanks simplified.
inline QStringList PrintedRecords()
{
    QStringList out;
    for (const QString& r : app::ReadPrintFile(app::PrintFilePath()))
        if (r != app::kGridStart && r != app::kGridStop && !r.simplified().isEmpty())
            out << r.simplified();
    return out;
}

// Every record on a page of the PDF, in order, and each page closed by
// its footer "Page n".
inline void ExpectEveryRecordAndAFooterOnEveryPage(const std::vector<QStringList>& pages, const QStringList& records)
{
    ASSERT_FALSE(pages.empty());
    QStringList body;
    for (size_t p = 0; p < pages.size(); ++p) {
        QStringList lines = pages[p];
        EXPECT_EQ(lines.takeLast(), QString("Page %1").arg(p + 1)) << "page " << p + 1;
        body += lines;
    }
    EXPECT_EQ(body, records);
}

// A line of a PDF page that is a rule alone (one character, "_", "*" or
// "=", repeated).
inline bool IsRuleLine(const QString& line)
{
    const QString t = line.simplified();
    return !t.isEmpty() && QStringLiteral("_*=").contains(t[0]) && t.count(t[0]) == t.size();
}

// The captions of the print file's tables, blanks simplified: the record
// after a table's opening "_" rule, the rule next to the table's start
// marker (before it or after it).
inline QStringList TableCaptions(const QStringList& records)
{
    QStringList captions;
    for (qsizetype i = 0; i + 2 < records.size(); ++i) {
        const bool ruleThenStart = IsRuleLine(records[i]) && records[i].startsWith('_') && records[i + 1] == app::kGridStart;
        const bool startThenRule = records[i] == app::kGridStart && IsRuleLine(records[i + 1]) && records[i + 1].startsWith('_');
        if (ruleThenStart || startThenRule)
            captions << records[i + 2].simplified();
    }
    return captions;
}

// No page of the PDF holds only rules beside its footer, and no page but
// the last ends with a table's captions (their rows on the next page).
inline void ExpectNoPageOfRulesAloneAndCaptionsWithTheirRows(const std::vector<QStringList>& pages,
                                                             const QStringList& records)
{
    const QStringList captions = TableCaptions(records);
    for (size_t p = 0; p < pages.size(); ++p) {
        QStringList lines = pages[p];
        if (!lines.isEmpty())
            lines.removeLast(); // the footer
        EXPECT_FALSE(std::all_of(lines.begin(), lines.end(), IsRuleLine))
            << "page " << p + 1 << " holds only " << lines.join(" | ").toStdString();
        // The rules at the head of a page (a table's opening rule above its
        // captions aside) are no section's end: that goes with its text.
        const auto text = std::find_if_not(lines.begin(), lines.end(), IsRuleLine);
        EXPECT_TRUE(std::none_of(lines.begin(), text, [](const QString& l) { return l.simplified().startsWith('*'); }))
            << "page " << p + 1 << " opens with " << lines.mid(0, 3).join(" | ").toStdString();
        if (p + 1 < pages.size() && !lines.isEmpty()) {
            EXPECT_FALSE(captions.contains(lines.last()))
                << "page " << p + 1 << " ends with the captions " << lines.last().toStdString();
        }
    }
}

// Print queues for a test without a print server: the printer object sees
// these as the system's (the first the default) while the object lives;
// their jobs go to a recording surface (PrintCapture).
struct InstalledPrinters {
    explicit InstalledPrinters(const QStringList& names) { app::Printer().SetSystemPrinters(names); }
    ~InstalledPrinters() { app::Printer().SetSystemPrinters({}); }
    InstalledPrinters(const InstalledPrinters&) = delete;
    InstalledPrinters& operator=(const InstalledPrinters&) = delete;
};

} // namespace kvtest

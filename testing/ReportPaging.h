#pragma once
// The rules a report's pages hold, whichever renderer printed them and
// wherever a page ends: every record of the print file on a page, in
// order (only blanks at the head of a page left out), every page closed by
// its footer; no page opens with a table's closing "_" rule or a section's
// "*" rule; no page but the last ends with a heading (a title, a line
// above a "_" rule that opens a table or a block), its rule ("=", or a
// "_" rule that is not a table's closing one) or a table's captions. The
// records are read by the line conventions of the print file: a title is
// the record above an "=" rule, a table's opening rule the "_" rule beside
// its start marker, its closing rule the one beside its stop marker, its
// captions the line after the opening rule when a blank or a row of the
// table follows them.
#include "common/PrintFile.h"
#include "common/ReportRenderer.h"
#include "platform/Dao.h"
#include "testing/RecordingSurface.h"

#include <QPageSize>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace kvtest {

enum class ReportLine {
    Marker,
    Blank,
    Title,
    TitleRule,
    SectionRule,
    OpeningRule,
    Captions,
    ClosingRule,
    Heading,
    BlockRule,
    Other
};

inline const char* ReportLineName(ReportLine line)
{
    switch (line) {
    case ReportLine::Title: return "a title";
    case ReportLine::TitleRule: return "an \"=\" rule";
    case ReportLine::SectionRule: return "a section's \"*\" rule";
    case ReportLine::OpeningRule: return "a table's opening rule";
    case ReportLine::Captions: return "a table's captions";
    case ReportLine::ClosingRule: return "a table's closing rule";
    case ReportLine::Heading: return "a heading";
    case ReportLine::BlockRule: return "a block's opening rule";
    default: return "a line";
    }
}

// What each record of a print file is.
inline std::vector<ReportLine> ReportLines(const QStringList& records)
{
    const auto isMarker = [&](qsizetype i) { return records[i] == app::kGridStart || records[i] == app::kGridStop; };
    const auto ruleOf = [&](qsizetype i, QChar c) {
        return !records[i].isEmpty() && records[i].count(c) == records[i].size();
    };
    const auto besides = [&](qsizetype i, const QString& marker) {
        return (i > 0 && records[i - 1] == marker) || (i + 1 < records.size() && records[i + 1] == marker);
    };
    const auto nextPrinted = [&](qsizetype i) {
        ++i;
        while (i < records.size() && isMarker(i))
            ++i;
        return i;
    };
    std::vector<ReportLine> lines(static_cast<size_t>(records.size()), ReportLine::Other);
    for (qsizetype i = 0; i < records.size(); ++i) {
        ReportLine& line = lines[static_cast<size_t>(i)];
        if (isMarker(i))
            line = ReportLine::Marker;
        else if (records[i].trimmed().isEmpty())
            line = ReportLine::Blank;
        else if (ruleOf(i, '='))
            line = ReportLine::TitleRule;
        else if (ruleOf(i, '*'))
            line = ReportLine::SectionRule;
        else if (ruleOf(i, '_') && besides(i, app::kGridStart))
            line = ReportLine::OpeningRule;
        else if (ruleOf(i, '_') && besides(i, app::kGridStop))
            line = ReportLine::ClosingRule;
        else if (ruleOf(i, '_'))
            line = ReportLine::BlockRule;
    }
    for (qsizetype i = 0; i < records.size(); ++i) {
        const qsizetype next = nextPrinted(i);
        if (next >= records.size())
            continue;
        ReportLine& line = lines[static_cast<size_t>(i)];
        const ReportLine below = lines[static_cast<size_t>(next)];
        if (line == ReportLine::Other && below == ReportLine::TitleRule)
            line = ReportLine::Title;
        else if (line == ReportLine::Other && (below == ReportLine::OpeningRule || below == ReportLine::BlockRule))
            line = ReportLine::Heading;
        if (line == ReportLine::OpeningRule && below == ReportLine::Other) {
            const qsizetype after = nextPrinted(next);
            if (after < records.size() && (lines[static_cast<size_t>(after)] == ReportLine::Blank ||
                                           lines[static_cast<size_t>(after)] == ReportLine::Other))
                lines[static_cast<size_t>(next)] = ReportLine::Captions;
        }
    }
    return lines;
}

// Where the pages of a recording surface break the print file against the
// rules above: one text for each fault (none when the pages hold them).
inline QStringList PagingFaults(const QStringList& records, const RecordingSurface& surface,
                                const std::function<QString(int)>& footer)
{
    const std::vector<ReportLine> kinds = ReportLines(records);
    const auto kind = [&](qsizetype i) { return kinds[static_cast<size_t>(i)]; };
    const auto said = [&](qsizetype i) { return QStringLiteral("\"%1\"").arg(records[i].left(40)); };
    QStringList faults;
    std::vector<std::vector<qsizetype>> pages;
    qsizetype r = 0;
    const auto passMarkers = [&] {
        while (r < records.size() && kind(r) == ReportLine::Marker)
            ++r;
    };
    for (int p = 1; p <= surface.page; ++p) {
        QStringList texts = surface.Texts(p);
        if (texts.isEmpty() || texts.last() != footer(p))
            return faults << QStringLiteral("page %1 has no footer").arg(p);
        texts.removeLast();
        std::vector<qsizetype> on;
        for (const QString& text : texts) {
            passMarkers();
            while (on.empty() && r < records.size() && kind(r) == ReportLine::Blank && records[r] != text) {
                ++r; // a blank at the head of a page
                passMarkers();
            }
            if (r < records.size() && records[r] == text) {
                on.push_back(r++);
            } else if (!text.trimmed().isEmpty()) {
                return faults << QStringLiteral("page %1 prints \"%2\" where %3 is due")
                                     .arg(p)
                                     .arg(text.left(40), r < records.size() ? said(r) : QStringLiteral("nothing"));
            }
            // else a blank that fills a page ended early
        }
        pages.push_back(on);
    }
    for (; r < records.size(); ++r)
        if (kind(r) != ReportLine::Marker && kind(r) != ReportLine::Blank)
            return faults << QStringLiteral("%1 is on no page").arg(said(r));
    for (size_t p = 0; p < pages.size(); ++p) {
        std::vector<qsizetype> printed;
        std::copy_if(pages[p].begin(), pages[p].end(), std::back_inserter(printed),
                     [&](qsizetype i) { return kind(i) != ReportLine::Blank; });
        if (printed.empty())
            continue;
        const ReportLine first = kind(printed.front());
        if (first == ReportLine::ClosingRule || first == ReportLine::SectionRule)
            faults
                << QStringLiteral("page %1 opens with %2").arg(p + 1).arg(QString::fromLatin1(ReportLineName(first)));
        const ReportLine last = kind(printed.back());
        if (p + 1 < pages.size() &&
            (last == ReportLine::Title || last == ReportLine::TitleRule || last == ReportLine::OpeningRule ||
             last == ReportLine::Captions || last == ReportLine::Heading || last == ReportLine::BlockRule))
            faults << QStringLiteral("page %1 ends with %2 %3")
                          .arg(p + 1)
                          .arg(QString::fromLatin1(ReportLineName(last)), said(printed.back()));
    }
    return faults;
}

// The four paper settings a report is printed on: A4 and Letter, upright
// and across, as a printer's printable area gives them.
struct PaperSetting {
    const char* name;
    RecordingSurface surface;
};
inline std::vector<PaperSetting> FourPaperSettings()
{
    std::vector<PaperSetting> papers;
    for (const auto& [name, id] : {std::pair{"A4", QPageSize::A4}, std::pair{"Letter", QPageSize::Letter}}) {
        const QSizeF inches = QPageSize(id).size(QPageSize::Inch);
        const int w = qRound(inches.width() * 1440);
        const int h = qRound(inches.height() * 1440);
        papers.push_back({name, RecordingSurface::Paper(w, h)});
        papers.push_back({name, RecordingSurface::Paper(h, w)});
    }
    papers[1].name = "A4 across";
    papers[3].name = "Letter across";
    return papers;
}

// The two renderers with the footers they are given: the measured one of
// the conventional program, the line-counted one (90 lines a page) of the
// trunked program.
struct ReportRendering {
    const char* name;
    std::function<QString(int)> footer;
    std::function<void(const QStringList&, RecordingSurface&, const std::function<QString(int)>&)> render;
};
inline ReportRendering MeasuredRendering()
{
    return {"measured", [](int page) { return QStringLiteral("Page %1").arg(page); },
            [](const QStringList& records, RecordingSurface& s, const std::function<QString(int)>& footer) {
                app::RenderReport(records, s, footer);
            }};
}
inline ReportRendering CountedRendering()
{
    return {"counted", [](int page) { return QString(38, QLatin1Char(' ')) + QStringLiteral("Page %1").arg(page); },
            [](const QStringList& records, RecordingSurface& s, const std::function<QString(int)>& footer) {
                app::RenderCountedReport(records, s, 90, footer);
            }};
}

// The records printed after 0 to a page's lines of another section, on
// each paper: the faults of each run, named by paper and lines before.
inline QStringList FaultsAtEveryPosition(const QStringList& records, const ReportRendering& rendering)
{
    QStringList faults;
    for (const PaperSetting& paper : FourPaperSettings()) {
        const int most = paper.surface.height / paper.surface.lineHeight; // more than a page holds
        QStringList before;
        for (int i = 1; i <= most; ++i)
            before << QStringLiteral("line %1 of the section before").arg(i);
        for (int lines = 0; lines <= most; ++lines) {
            const QStringList printed = before.mid(0, lines) + records;
            RecordingSurface s = paper.surface;
            rendering.render(printed, s, rendering.footer);
            for (const QString& fault : PagingFaults(printed, s, rendering.footer))
                faults << QStringLiteral("%1, %2, %3 lines before: %4")
                              .arg(QString::fromLatin1(rendering.name), QString::fromLatin1(paper.name))
                              .arg(lines)
                              .arg(fault);
        }
    }
    return faults;
}

// The sections of a print file, each through its "*" rule (a rest without
// one is the last).
inline std::vector<QStringList> ReportSections(const QStringList& records)
{
    std::vector<QStringList> sections(1);
    for (const QString& record : records) {
        sections.back() << record;
        if (!record.isEmpty() && record.count(QLatin1Char('*')) == record.size())
            sections.emplace_back();
    }
    if (sections.back().isEmpty())
        sections.pop_back();
    return sections;
}

// The sections of different shapes, each once: sections whose records are
// of the same kinds in the same order (the blanks, the rules, the markers
// and the other lines where the other's stand) are paged alike.
inline std::vector<QStringList> DistinctShapes(const std::vector<QStringList>& sections)
{
    std::vector<QStringList> out;
    QStringList seen;
    for (const QStringList& section : sections) {
        QString shape;
        for (const QString& record : section) {
            if (record == app::kGridStart || record == app::kGridStop)
                shape += record == app::kGridStart ? QLatin1Char('<') : QLatin1Char('>');
            else if (record.trimmed().isEmpty())
                shape += QLatin1Char(' ');
            else if (record.count(record[0]) == record.size() && QStringLiteral("=*_").contains(record[0]))
                shape += record[0];
            else
                shape += QLatin1Char('t');
        }
        if (!seen.contains(shape)) {
            seen << shape;
            out.push_back(section);
        }
    }
    return out;
}

// Many faults in a failure's message: their count and the first of each
// kind (what follows the fault's last colon, its numbers aside).
inline std::string FirstFaults(const QStringList& faults, int few = 12)
{
    QStringList kinds;
    QStringList shown;
    for (const QString& fault : faults) {
        QString kind = fault.section(QLatin1Char(':'), -1);
        kind.remove(QRegularExpression(QStringLiteral("[0-9]")));
        if (!kinds.contains(kind) && shown.size() < few) {
            kinds << kind;
            shown << fault;
        }
    }
    return (QString::number(faults.size()) + QStringLiteral(" faults, the first of each kind:\n") + shown.join('\n'))
        .toStdString();
}

// Rows in every table of the working database that holds none, each value
// the row's number (as text in a text column), so that every section writer has records for each of its tables
// and the report holds every shape its writers make. The tables filled.
inline QStringList FillEveryEmptyTable(plat::dao::Database& db, int rows)
{
    QStringList filled;
    for (const QString& table : db.TableNames()) {
        const QString quoted = QLatin1Char('"') + table + QLatin1Char('"');
        if (db.OpenRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + quoted, plat::dao::Snapshot)
                ->Field(QStringLiteral("n"))
                .toInt() > 0)
            continue;
        QStringList names;
        for (const QString& name :
             db.OpenRecordset(QStringLiteral("SELECT * FROM ") + quoted, plat::dao::Snapshot)->Fields())
            names << QLatin1Char('"') + name + QLatin1Char('"');
        if (names.isEmpty())
            continue;
        // The row's number in every column: a text column keeps it as text.
        for (int r = 1; r <= rows; ++r)
            db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(quoted, names.join(QLatin1Char(',')),
                                QStringList(names.size(), QString::number(r)).join(QLatin1Char(','))));
        filled << table;
    }
    return filled;
}

} // namespace kvtest

// reportbench: times the paging of long print files by both report
// renderers (the measured pages of the conventional program, the counted
// pages of the trunked one) and prints the time of each size and its time
// a record.
//
//   reportbench [--runs N]
//
// A print file of each size holds a table and then a stretch of one shape:
// text lines between blanks (the records whose paging asks most of what
// stands before them), a run of "_" rules, titles each above its "=" rule,
// system blocks (a line above a "_" rule and its fields), or tables whose
// captions have their rows right below them. The renderers print on a surface of Letter's
// printable area that only counts what it is given, so the figures are the
// paging's own. Paging takes one pass over the file: the time a record of
// the largest file is at most twice that of the smallest (target), and each
// size's time is printed beside it, its target twice the smallest file's
// time a record (each the best of --runs, 5 by default).
#include "BenchKit.h"

#include "common/PrintFile.h"
#include "common/ReportRenderer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

class CountingSurface : public app::ReportSurface {
public:
    int PageWidth() const override { return 12240 - 720; }
    int PageHeight() const override { return 15840 - 720; }
    int TextHeight(const QString&) const override { return 203; }
    int TextWidth(const QString& text) const override { return 120 * static_cast<int>(text.size()); }
    void PrintAt(int, int, const QString&) override { ++printed; }
    void NewPage() override { ++pages; }
    void EndDoc() override { }
    void AbandonDoc() override { }
    long printed = 0;
    long pages = 1;
};

// The stretches a print file is made of after its first table.
const struct Stretch {
    const char* name;
    QStringList (*piece)(int i);
} kStretches[] = {
    {"text between blanks",
     [](int i) {
         return QStringList{QStringLiteral("Field %1").arg(i).leftJustified(40) + QStringLiteral("value"), QString()};
     }},
    {"a run of rules", [](int) { return QStringList{QString(53, QLatin1Char('_'))}; }},
    {"titles and their rules",
     [](int i) {
         return QStringList{QStringLiteral("Title %1").arg(i), "======="};
     }},
    {"system blocks",
     [](int i) {
         return QStringList{"", QStringLiteral("G-Star System").leftJustified(40) + QString::number(i),
                            QString(71, QLatin1Char('_')), QStringLiteral("ANI ID").leftJustified(40) + "1"};
     }},
    {"tables with captions above their rows",
     [](int i) {
         const QString rule(21, QLatin1Char('_'));
         return QStringList{
             app::kGridStart, rule, "DTMF ID  DTMF Callstring", QString::number(i) + "        12*#", rule,
             app::kGridStop,  ""};
     }},
};

QStringList printFile(int records, const Stretch& stretch)
{
    const QString rule(53, QLatin1Char('_'));
    QStringList out{"", "", "Title", "=====", "", rule, app::kGridStart, "caps", "", "row", app::kGridStop, rule};
    for (int i = 0; out.size() < records; ++i)
        out << stretch.piece(i);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    if (!bench::ParseOptions("reportbench", "[--runs N]",
                             [&runs](const QString& option, const QString& value) {
                                 bool ok = false;
                                 runs = value.toInt(&ok);
                                 return option == QLatin1String("--runs") && ok && runs > 0;
                             },
                             {}))
        return 2;
    const auto footer = [](int page) { return QStringLiteral("Page %1").arg(page); };
    const struct {
        const char* name;
        std::function<void(const QStringList&, app::ReportSurface&)> render;
    } renderers[] = {
        {"measured pages", [&](const QStringList& r, app::ReportSurface& s) { app::RenderReport(r, s, footer); }},
        {"counted pages",
         [&](const QStringList& r, app::ReportSurface& s) { app::RenderCountedReport(r, s, 90, footer); }},
    };
    bool ok = true;
    for (const auto& renderer : renderers)
        for (const Stretch& stretch : kStretches) {
            double firstPerRecord = 0;
            for (const int size : {5004, 20016, 80064}) {
                const QStringList records = printFile(size, stretch);
                const QString name =
                    QStringLiteral("%1, %2").arg(QString::fromLatin1(renderer.name), QString::fromLatin1(stretch.name));
                double best = std::numeric_limits<double>::max();
                for (int run = 0; run < runs; ++run) {
                    CountingSurface surface;
                    QElapsedTimer timer;
                    timer.start();
                    renderer.render(records, surface);
                    best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e6);
                    if (surface.printed < size / 2) {
                        std::fprintf(stderr, "%s: %ld lines printed of %d records\n", qPrintable(name), surface.printed,
                                     size);
                        ok = false;
                    }
                }
                const double perRecord = best * 1000.0 / size;
                if (firstPerRecord == 0)
                    firstPerRecord = perRecord;
                bench::PrintFigure("reportbench", QStringLiteral("%1, %2 records").arg(name).arg(size), best, "ms",
                                   2 * firstPerRecord * size / 1000.0, ok, 2);
                bench::PrintFigure("reportbench", QStringLiteral("%1, %2 records, a record").arg(name).arg(size),
                                   perRecord, "us", 2 * firstPerRecord, ok, 3);
            }
        }
    return ok ? 0 : 1;
}

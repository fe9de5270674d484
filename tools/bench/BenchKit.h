#pragma once
// What every benchmark of the suite shares, whatever program it runs: a
// message sink that prints every box the runs would show (and counts them),
// the command line of the link benchmarks, the simulated radio started on
// COM1, and one timed run of a link window printed as a ratio of the wire
// time of the characters exchanged (ten bits a character).

#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "platform/Serial.h"
#include "platform/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace bench {

class PrintingSink : public plat::MessageSink {
public:
    explicit PrintingSink(int answer) : m_answer(answer) {}
    int Show(const plat::MessageRequest& r) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text.trimmed()));
        ++count;
        return m_answer;
    }
    int count = 0;

private:
    int m_answer;
};

// Widgets without a screen, unless the caller chose a platform.
inline void UseOffscreenPlatform()
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// The options of a link benchmark: "--program-folder DIR" and "--baud N",
// and those the tool adds (each with one value; take returns False for a
// value it refuses). False after the usage line or the complaint was said.
struct LinkOptions {
    QString programFolder;
    int baud = 9600;
};
// The option loop every benchmark shares: each option takes one value; own
// takes the options of the benchmark's kind, take those the tool adds.
using OptionTaker = std::function<bool(const QString& option, const QString& value)>;
inline bool ParseOptions(const char* tool, const char* usage, const OptionTaker& own, const OptionTaker& take)
{
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (i + 1 < args.size() && args[i].startsWith(QLatin1String("--"))
            && (own(args[i], args[i + 1]) || (take && take(args[i], args[i + 1])))) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s %s\n", tool, usage);
            return false;
        }
    }
    return true;
}

inline bool ParseLinkOptions(const char* tool, const char* usage, LinkOptions& options, const OptionTaker& take = {})
{
    const bool parsed = ParseOptions(
        tool, usage,
        [&options](const QString& option, const QString& value) {
            if (option == QLatin1String("--program-folder"))
                options.programFolder = value;
            else if (option == QLatin1String("--baud"))
                options.baud = value.toInt();
            else
                return false;
            return true;
        },
        take);
    if (!parsed)
        return false;
    if (options.baud <= 0) {
        std::fprintf(stderr, "%s: bad baud rate\n", tool);
        return false;
    }
    return true;
}

// Starts the simulated radio (radiosim::RadioSim; a template, so that a tool
// without the simulator can use the rest) and makes it the program's COM1.
template <class Radio>
bool StartRadio(const char* tool, Radio& sim)
{
    QString error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "%s: %s\n", tool, qPrintable(error));
        return false;
    }
    const QString device = sim.DevicePath();
    plat::SetPortResolver([device](int n) { return n == 1 ? device : QString(); });
    return true;
}

// One figure in the form every benchmark of the suite prints it:
//   <tool> | <what> | <value> <unit> | target <comparison> <target> <unit> | met
// ("missed" when the value is beyond the target, "FAILED" when the run that
// gave it failed), so that the figures of all benchmarks can be read and
// compared side by side.
inline void PrintFigure(const char* tool, const QString& what, double value, const char* unit, double target,
                        bool ok = true, int decimals = 4)
{
    const bool met = value <= target;
    std::printf("%s | %s | %.*f %s | target <= %.*f %s | %s\n", tool, qPrintable(what), decimals, value, unit,
                decimals, target, unit, !ok ? "FAILED" : met ? "met" : "missed");
    std::fflush(stdout);
}

// The median of a step's times in milliseconds as a figure (nothing when
// the step never ran).
inline void PrintMedian(const char* tool, const QString& what, std::vector<double> times, double target, bool ok)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    PrintFigure(tool, what + QStringLiteral(" (median)"), times[times.size() / 2], "ms", target, ok, 1);
}

// The options of a data-file benchmark: "--program-folder DIR", "--file
// FILE" (the file timed instead of the configuration the tool makes),
// "--keep FILE" (where the made configuration is written) and "--runs N",
// and those the tool adds (take as for the link benchmarks). False after
// the usage line or the complaint was said.
struct FileOptions {
    QString programFolder;
    QString file;
    QString keep;
    int runs = 10;
};
inline bool ParseFileOptions(const char* tool, const char* usage, FileOptions& options, const OptionTaker& take = {})
{
    const bool parsed = ParseOptions(
        tool, usage,
        [&options](const QString& option, const QString& value) {
            if (option == QLatin1String("--program-folder"))
                options.programFolder = value;
            else if (option == QLatin1String("--file"))
                options.file = value;
            else if (option == QLatin1String("--keep"))
                options.keep = value;
            else if (option == QLatin1String("--runs"))
                options.runs = value.toInt();
            else
                return false;
            return true;
        },
        take);
    if (!parsed)
        return false;
    if (options.runs < 1) {
        std::fprintf(stderr, "%s: bad run count\n", tool);
        return false;
    }
    return true;
}

// A file's bytes (none when it cannot be read).
inline QByteArray ReadWhole(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline double Milliseconds(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

// The times of a step's runs, sorted, with the best and the median.
inline void PrintTimes(const char* name, std::vector<double> times)
{
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    std::fprintf(stderr, "%-6s", name);
    for (double t : times)
        std::fprintf(stderr, " %8.1f", t);
    std::fprintf(stderr, "  ms  (best %.1f, median %.1f)\n", times.front(), times[times.size() / 2]);
}

// The rows of a table of the working database.
inline long long RowsOf(plat::dao::Database& db, const QString& table)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT count(*) FROM [%1]").arg(table), plat::dao::Snapshot);
    return rs->Field(0).toLongLong();
}

// The rows of every table that holds any and whose name `shown` takes,
// "table rows" per line on standard error, so that a table left below its
// maximum shows.
inline void PrintTableRows(plat::dao::Database& db, const std::function<bool(const QString& table)>& shown)
{
    for (const QString& table : db.TableNames()) {
        if (!shown(table))
            continue;
        const long long rows = RowsOf(db, table);
        if (rows > 0)
            std::fprintf(stderr, "  %-40s %5lld rows\n", qPrintable(table), rows);
    }
}

// How a saved data file differs from the one loaded, by item: the items
// (two hex digits, of the record lines) only the saved file holds, those it
// lost and those whose lines changed, and the header lines that changed;
// empty when the two are the same.
inline QString DataFileDifference(const QByteArray& loaded, const QByteArray& saved)
{
    struct Lines {
        QStringList header;
        std::map<QString, QStringList> items;
    };
    const auto linesOf = [](const QByteArray& file) {
        Lines lines;
        static const QRegularExpression record(QStringLiteral("^f?[0-9A-F]{6,}$"));
        for (QString line : QString::fromLatin1(file).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (record.match(line).hasMatch())
                lines.items[line.mid(line.startsWith(QLatin1Char('f')) ? 1 : 0, 2)] << line;
            else
                lines.header << line;
        }
        return lines;
    };
    const Lines before = linesOf(loaded);
    const Lines after = linesOf(saved);
    QStringList added, lost, changed;
    for (const auto& [item, lines] : after.items) {
        const auto was = before.items.find(item);
        if (was == before.items.end())
            added << item;
        else if (was->second != lines)
            changed << item;
    }
    for (const auto& [item, lines] : before.items)
        if (!after.items.count(item))
            lost << item;
    int header = 0;
    for (qsizetype i = 0; i < std::max(before.header.size(), after.header.size()); ++i)
        header += before.header.value(i) != after.header.value(i) ? 1 : 0;
    QStringList parts;
    if (!added.isEmpty())
        parts << QStringLiteral("items %1 added").arg(added.join(QStringLiteral(", ")));
    if (!lost.isEmpty())
        parts << QStringLiteral("items %1 left out").arg(lost.join(QStringLiteral(", ")));
    if (!changed.isEmpty())
        parts << QStringLiteral("items %1 changed").arg(changed.join(QStringLiteral(", ")));
    if (header > 0)
        parts << QStringLiteral("%1 header lines changed").arg(header);
    if (parts.isEmpty() && loaded != saved)
        parts << QStringLiteral("the same lines, other bytes (line ends)");
    return parts.join(QStringLiteral("; "));
}

// The timed runs of a data-file benchmark: clear empties what a load fills
// (as the program does before it opens a file), load opens the file and
// save writes it to savedPath (each true when it went through). The saved
// file must be the file that was loaded (original) when sameBytes says so
// (the benchmark's own configuration), and no run may show a message box
// (sink), or the figures are FAILED; another file the program saves
// otherwise (items it adds on every save) has the difference said once,
// and the runs go on (a save that then differs from the first save fails
// them). The times of every run and the medians against the target of 20
// ms are printed; true when every run went through.
struct FileSteps {
    std::function<void()> clear;
    std::function<bool()> load;
    std::function<bool()> save;
};
inline bool TimeFileRuns(const char* tool, int runs, const QByteArray& original, const QString& savedPath,
                         const PrintingSink& sink, const FileSteps& steps, bool sameBytes = true)
{
    QByteArray firstSave;
    const int shownBefore = sink.count;
    std::vector<double> clears;
    std::vector<double> loads;
    std::vector<double> saves;
    bool ok = true;
    for (int run = 0; run < runs && ok; ++run) {
        QElapsedTimer clock;
        clock.start();
        steps.clear();
        clears.push_back(Milliseconds(clock));
        clock.restart();
        ok = steps.load();
        loads.push_back(Milliseconds(clock));
        if (!ok) {
            std::fprintf(stderr, "%s: the file was refused\n", tool);
            break;
        }
        clock.restart();
        ok = steps.save();
        saves.push_back(Milliseconds(clock));
        if (!ok) {
            std::fprintf(stderr, "%s: the file was not saved\n", tool);
            break;
        }
        const QByteArray written = ReadWhole(savedPath);
        if (run == 0) {
            firstSave = written;
            if (written != original) {
                std::fprintf(stderr, "%s: the saved file differs from the loaded one: %s\n", tool,
                             qPrintable(DataFileDifference(original, written)));
                ok = !sameBytes;
            }
        } else if (written != firstSave) {
            std::fprintf(stderr, "%s: save %d differs from the first: %s\n", tool, run + 1,
                         qPrintable(DataFileDifference(firstSave, written)));
            ok = false;
        }
    }
    PrintTimes("clear", clears);
    PrintTimes("load", loads);
    PrintTimes("save", saves);
    ok = ok && sink.count == shownBefore;
    PrintMedian(tool, QStringLiteral("load of the largest configuration"), loads, 20, ok);
    PrintMedian(tool, QStringLiteral("save of the largest configuration"), saves, 20, ok);
    return ok;
}

struct Figures {
    double seconds = 0;
    double wireSeconds = 0;
    qint64 characters = 0;
    bool ok = false;
};

// The target of every radio run and of the download: the run takes no
// more than 0.5 % beyond the wire time of what it exchanged.
constexpr double kWireTarget = 1.005;

// What a turn of a radio run (a command sent, the radio's answer waited for
// before the next command) may cost beyond the wire time of its characters:
// the answer's way through the pseudo-terminal to the program and the next
// command's way back, two system wake-ups.
constexpr double kTurnAllowance = 0.0001; // s
// The target of a run of that many turns over that wire time: kWireTarget,
// and each turn's allowance.
inline double TurnsTarget(int turns, double wireSeconds)
{
    return wireSeconds > 0 ? kWireTarget + turns * kTurnAllowance / wireSeconds : kWireTarget;
}

// A run's figure in the one form: its time as a ratio of the wire time
// ("x wire"), with the characters, the wire time and the run's time in the
// description.
inline void PrintRatio(const char* tool, const QString& what, const Figures& f, double target = kWireTarget)
{
    const QString described = QStringLiteral("%1: %2 chars, wire %3 s, run %4 s")
                                  .arg(what)
                                  .arg(f.characters)
                                  .arg(f.wireSeconds, 0, 'f', 3)
                                  .arg(f.seconds, 0, 'f', 3);
    PrintFigure(tool, described, f.wireSeconds > 0 ? f.seconds / f.wireSeconds : 0.0, "x wire", target,
                f.ok && f.wireSeconds > 0);
}

// The figures of what was exchanged since the counters were reset, timed
// by the caller.
template <class Radio>
Figures Exchanged(Radio& sim, int baud, double seconds, bool ok)
{
    Figures f;
    f.seconds = seconds;
    f.ok = ok;
    f.characters = sim.CharactersReceived() + sim.CharactersSent();
    f.wireSeconds = f.characters * 10.0 / baud;
    return f;
}

// One timed run: start begins it, the clock stops once ended says the run
// has reported (events run meanwhile), ok tells how it went, and finish
// (not timed) takes the window down. The figures count every character the
// radio received and sent.
struct TimedRun {
    std::function<void()> start;
    std::function<bool()> ended;
    std::function<bool()> ok;
    std::function<void()> finish;
};
template <class Radio>
Figures TimeRun(Radio& sim, int baud, const TimedRun& run)
{
    sim.ResetCounters();
    QElapsedTimer clock;
    clock.start();
    run.start();
    plat::WaitUntil(run.ended, -1);
    const double seconds = clock.nsecsElapsed() / 1e9;
    const bool ok = run.ok();
    if (run.finish)
        run.finish();
    return Exchanged(sim, baud, seconds, ok);
}

// One timed run of a program's link window: the window made and shown,
// the clock stopped once ended says the run has reported, ok how it went,
// and finish (not timed) takes the window down and deletes it.
template <class Window, class Radio>
Figures TimeLinkWindow(Radio& sim, int baud, std::function<bool()> ended, std::function<bool()> ok,
                       std::function<void(Window* window)> finish)
{
    Window* window = nullptr;
    return TimeRun(sim, baud,
                   {[&] {
                        window = new Window();
                        window->show();
                    },
                    std::move(ended), std::move(ok), [&] { finish(window); }});
}

} // namespace bench

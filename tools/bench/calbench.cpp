// calbench: the calibration program's link timing. Times a read run and a
// program run of the run window against the simulated calibration radio
// pacing the line at 9600 baud, and prints two figures of each: the time
// from the first character exchanged to the last as a ratio of the wire
// time of the characters (ten bits a character), and the fixed cost of the
// run before its first character and after its last (the window, the port
// opened and closed), in milliseconds. A run of some 650 characters would
// otherwise carry a fixed cost of 10 ms as 1.5 % of its wire time. The
// pauses the runs make by design (the window's start, the pause after
// entering programming mode, the one before leaving it and the one before
// the port is closed) are the radio's time, not the program's: they are
// taken off and named in the figures.
//
// Each exchange is a series of turns: the program sends a command and waits
// for the radio's answer (its prompt) before it sends the next one. Entering
// programming mode takes two ("^" answered "v", "#" answered ">"), each item
// read one ("r00", the band item, the two serial numbers; the read run's
// calibration item one more), and the program run one for every record it
// writes ("w", then ">"): 7 turns in the read run, 14 in the program run of
// the default data. A turn costs what no character's wire time covers: the
// answer's way through the pseudo-terminal to the program and the next
// command's way back (two system wake-ups, some 0.1 ms). Each run's target
// is 0.5 % over the wire time and 0.1 ms a turn. The program run also builds
// the file it writes from the working data between the identification and
// its first record, in the order of the run's steps (some 1.4 ms, 0.2 % of
// its wire time): that is the program's own work, not the
// link's, timed apart (the same file built once more after the run) and
// taken off and named in the figure.
//
//   calbench [--program-folder DIR] [--baud N] [--runs N]
//
// The radio holds the calibration item of the default data file; the
// program run writes the default data (the image the run builds from the
// working database). --runs repeats each run and prints the best figures.
#include "BenchKit.h"
#include "RadioSim.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "link/ReadWriteRadio.h"
#include "platform/Dictionary.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "shell/StringTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

using namespace vesko;

namespace {

// The pauses of a run window, in seconds: its start timer (10 ms) and the
// pause before the port is closed (0.5 s), before the first character and
// after the last; between them the pause after programming mode is entered
// (1 s) and the one before "^" (0.5 s).
constexpr double kPausesOutside = 0.010 + 0.5;
constexpr double kPausesBetween = 1.0 + 0.5;
// The fixed cost of a run, what it spends before its first character and
// after its last one besides its pauses: the window made and shown, the
// port opened (its lock file synced to disk) and closed, the window taken
// down. Some milliseconds on a quiet machine.
constexpr double kFixedCostTarget = 15.0; // ms
// The turns every run makes before its item or records: the mode entry's two
// and the four items of the identification.
constexpr int kTurnsOfIdentification = 2 + 4;

// The records a program run writes from the temporary file it built: every
// line after "---" but item 0 and the records without data, each one turn.
int recordsWritten(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = file.readAll().split('\n');
    int start = 0;
    if (!lines.isEmpty() && lines.front().trimmed() == "***") {
        while (start < lines.size() && lines[start].trimmed() != "---")
            ++start;
        ++start;
    }
    int records = 0;
    for (int k = start; k < lines.size(); ++k) {
        QByteArray line = lines[k].trimmed();
        if (line.startsWith('f'))
            line = line.mid(1);
        if (line.size() >= 6 && !line.startsWith("00") && line.mid(4, 2) != "00")
            ++records;
    }
    return records;
}

// A calibration radio at database version 0104 with the default data's
// calibration item: item 0 (calibration database 0104, firmware "0300",
// serial FF000000), band H5.
std::map<int, QByteArray> radioItems(const std::map<int, QByteArray>& defaults)
{
    std::map<int, QByteArray> items;
    items[0] = QByteArray("KV4720") + "0104" + "0303" + "0104" + "0300" + QByteArray::fromHex("FF000000");
    items[0x40] = QByteArray("H5") + QByteArray(4, '\0');
    const auto cal = defaults.find(0x47);
    if (cal != defaults.end())
        items[0x47] = cal->second;
    return items;
}

// One run, apart: the exchange from its first character to its last (its
// pauses between them taken off), timed against the wire time of the
// characters; and the rest of the run (its pauses before and after taken
// off), the fixed cost.
struct RunFigures {
    bench::Figures exchange;
    double fixedMs = 0;
    int turns = 0;
    double buildSeconds = 0; // the program run's file built from the working data
};

RunFigures runWindow(radiosim::RadioSim& sim, int baud, int operation)
{
    g_Operation = operation;
    bool done = false;
    const bench::Figures whole = bench::TimeRun(sim, baud,
                                                {[&] {
                                                     RunReadWriteRadio();
                                                     done = true;
                                                 },
                                                 [&] { return done; },
                                                 [] { return !g_RadioRunFailed && !g_CommTimeout; }, {}});
    RunFigures f;
    f.exchange = whole;
    const double exchange = sim.ExchangeSeconds();
    f.exchange.seconds = exchange - kPausesBetween;
    f.fixedMs = (whole.seconds - exchange - kPausesOutside) * 1000;
    f.turns = kTurnsOfIdentification + (operation == 2 ? recordsWritten(g_TempFilePath) : 1);
    if (operation == 2 && f.exchange.ok) {
        // The file the run built between its identification and its first
        // record, built once more from the same working data.
        QElapsedTimer clock;
        clock.start();
        const bool built = MapDataToFile(g_TempFilePath, RecordNumbering::OfTheRadio);
        f.buildSeconds = clock.nsecsElapsed() / 1e9;
        f.exchange.ok = built;
        f.exchange.seconds -= f.buildSeconds;
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    bench::LinkOptions options;
    options.programFolder = QStringLiteral(KV_VESKO_PROGRAM_DIR);
    int runs = 1;
    if (!bench::ParseLinkOptions("calbench", "[--program-folder DIR] [--baud N] [--runs N]", options,
                                 [&](const QString& option, const QString& value) {
                                     if (option != QLatin1String("--runs"))
                                         return false;
                                     runs = value.toInt();
                                     return true;
                                 }))
        return 2;
    if (runs < 1) {
        std::fprintf(stderr, "calbench: bad number of runs\n");
        return 2;
    }
    const QString programFolder = options.programFolder;
    const int baud = options.baud;

    plat::SetTimeScale(1.0); // the program's own durations
    bench::PrintingSink sink(plat::Answer::Yes);
    plat::InstallMessageSink(&sink);
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toLocal8Bit());
    InstallVeskoContext();
    plat::SetProgramFolder(programFolder);
    plat::Dictionary dictionary;
    QString error;
    if (!dictionary.Load(programFolder + QStringLiteral("/KV4700Vesko.mld"), &error)) {
        std::fprintf(stderr, "calbench: %s\n", qPrintable(error));
        return 1;
    }
    dictionary.SetLanguage(1);
    g_Translator = &dictionary;
    if (!InitialiseDB()) {
        std::fprintf(stderr, "calbench: the working database cannot be opened\n");
        return 1;
    }
    ShowDataSourceStatus();
    g_DecimalSymbol = QStringLiteral(".");
    g_FactoryMode = true;
    g_CommPort = 1;
    g_TempFilePath = dir.path() + QStringLiteral("/KV47Temp.v47c");
    const QString defaultFile = programFolder + QStringLiteral("/Default.v47c");

    std::map<int, QByteArray> defaults;
    if (!radiosim::ReadDataFile(defaultFile, defaults, &error)) {
        std::fprintf(stderr, "calbench: %s\n", qPrintable(error));
        return 1;
    }
    radiosim::Config config;
    config.calibration = true;
    config.baud = baud;
    config.identityBytes = 32;
    radiosim::RadioSim sim(config);
    sim.LoadItems(radioItems(defaults));
    if (!bench::StartRadio("calbench", sim))
        return 1;

    // The best exchange and the least fixed cost of the runs.
    const auto best = [&](int operation) {
        RunFigures best;
        for (int k = 0; k < runs; ++k) {
            // The working data of the default data file, as the program
            // holds it from its start.
            if (!MapDataFromFile(defaultFile))
                return RunFigures{};
            g_DataSourceText = g_StatusTexts[Status::DefaultData];
            const RunFigures f = runWindow(sim, baud, operation);
            if (!f.exchange.ok)
                return f;
            if (k == 0 || f.exchange.seconds < best.exchange.seconds)
                best.exchange = f.exchange;
            best.turns = f.turns;
            if (k == 0 || f.buildSeconds < best.buildSeconds)
                best.buildSeconds = f.buildSeconds;
            if (k == 0 || f.fixedMs < best.fixedMs)
                best.fixedMs = f.fixedMs;
        }
        return best;
    };
    const auto print = [](const QString& run, const RunFigures& f) {
        // Each turn waits for the radio's answer before the next command.
        const double target = bench::TurnsTarget(f.turns, f.exchange.wireSeconds);
        const QString built = f.buildSeconds > 0
                                  ? QStringLiteral(" and the building of its file, %1 ms")
                                        .arg(f.buildSeconds * 1000, 0, 'f', 1)
                                  : QString();
        bench::PrintRatio("calbench",
                          QStringLiteral("%1, first to last character (less the pauses of %2 s between%3; "
                                         "target 0.5 % and %4 ms a turn over the wire, %5 turns: "
                                         "each command waits for the radio's answer)")
                              .arg(run)
                              .arg(kPausesBetween, 0, 'f', 2)
                              .arg(built)
                              .arg(bench::kTurnAllowance * 1000, 0, 'f', 1)
                              .arg(f.turns),
                          f.exchange, target);
        bench::PrintFigure("calbench",
                           QStringLiteral("%1, fixed cost: window, port and closing (less the pauses of %2 s)")
                               .arg(run)
                               .arg(kPausesOutside, 0, 'f', 2),
                           f.fixedMs, "ms", kFixedCostTarget, f.exchange.ok, 1);
        if (f.exchange.ok && f.fixedMs > kFixedCostTarget)
            std::fprintf(stderr,
                         "calbench: %s: the fixed cost is mostly the serial port's lock file, synced to disk as the "
                         "port opens and removed as it closes; on a busy disk take the best of several runs "
                         "(--runs 5)\n",
                         qPrintable(run));
    };
    const RunFigures read = best(1);
    print(QStringLiteral("read run"), read);
    const RunFigures program = best(2);
    print(QStringLiteral("program run, default data"), program);

    sim.Stop();
    CloseDB();
    plat::InstallMessageSink(nullptr);
    g_Translator = nullptr;
    return read.exchange.ok && program.exchange.ok ? 0 : 1;
}

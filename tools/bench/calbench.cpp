// calbench: the calibration program's link timing. Times a read run and a
// program run of the run window against the simulated calibration radio
// pacing the line at 9600 baud, and prints each as a ratio of the wire time
// of the characters exchanged (ten bits a character). The pauses the runs
// make by design (the window's start, the pause after entering programming
// mode, the one before leaving it and the one before the port is closed)
// are the radio's time, not the program's: they are taken off the run's
// time and named in the figure.
//
//   calbench [--program-folder DIR] [--baud N] [--runs N]
//
// The radio holds the calibration item of the default data file; the
// program run writes the default data (the image the run builds from the
// working database). --runs repeats each run and prints the best figure.
#include "BenchKit.h"
#include "RadioSim.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "data/FileMapping.h"
#include "func/CommonFunc.h"
#include "link/CommsFunc.h"
#include "link/ReadWriteRadio.h"
#include "platform/Dictionary.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "shell/StringTable.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

using namespace vesko;

namespace {

// The pauses of a run window, in seconds: its start timer (10 ms), the
// pause after programming mode is entered (1 s), the one before "^"
// (0.5 s) and the one before the port is closed (0.5 s).
constexpr double kRunPauses = 0.010 + 1.0 + 0.5 + 0.5;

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

bench::Figures runWindow(radiosim::RadioSim& sim, int baud, int operation)
{
    g_Operation = operation;
    bool done = false;
    return bench::TimeRun(sim, baud,
                          {[&] {
                               RunReadWriteRadio();
                               done = true;
                           },
                           [&] { return done; }, [] { return !g_RadioRunFailed && !g_CommTimeout; }, {}});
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

    const auto best = [&](int operation) {
        bench::Figures best;
        for (int k = 0; k < runs; ++k) {
            // The working data of the default data file, as the program
            // holds it from its start.
            if (!MapDataFromFile(defaultFile))
                return bench::Figures{};
            g_DataSourceText = g_StatusTexts[Status::DefaultData];
            bench::Figures f = runWindow(sim, baud, operation);
            f.seconds -= kRunPauses;
            if (!f.ok)
                return f;
            if (k == 0 || f.seconds < best.seconds)
                best = f;
        }
        return best;
    };
    const QString pauses = QStringLiteral("less the run window's pauses of %1 s").arg(kRunPauses, 0, 'f', 2);
    const bench::Figures read = best(1);
    bench::PrintRatio("calbench", QStringLiteral("read run (%1)").arg(pauses), read);
    const bench::Figures program = best(2);
    bench::PrintRatio("calbench", QStringLiteral("program run, default data (%1)").arg(pauses), program);

    sim.Stop();
    CloseDB();
    plat::InstallMessageSink(nullptr);
    g_Translator = nullptr;
    return read.ok && program.ok ? 0 : 1;
}

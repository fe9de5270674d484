// filebench: times the load and the save of the largest configuration, the
// golden data file (every table of a KV4720 at the model's maximum, the 100
// selcall systems of item 26, the menu), and prints the time of each run and
// the size of the file.
//
//   filebench [--program-folder DIR] [--file FILE] [--runs N]
//
// FILE is a data file of database version 0104 (the golden file of the
// source tree unless given).
//
// A load is the open of a data file as the program runs it: "clear" the
// editable tables emptied and the factory menu back, "load" MapFileToData
// with the identifier pools; a save is MapDataToFile at the file's version. The saved file must hold the lines
// the loaded one held, or the run fails.
#include "BenchSetup.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/FileMapping.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/IdentPools.h"
#include "pagefunc/UserMenu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace mavek;

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double milliseconds(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

void printTimes(const char* name, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-6s", name);
    for (double t : times)
        std::printf(" %8.1f", t);
    std::printf("  ms  (best %.1f, median %.1f)\n", times.front(), times[times.size() / 2]);
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QString programFolder = QStringLiteral(KV_MAVEK_PROGRAM_DIR);
    QString file = QStringLiteral(KV_GOLDEN_FILE);
    int runs = 10;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--program-folder") && i + 1 < args.size())
            programFolder = args[++i];
        else if (args[i] == QLatin1String("--file") && i + 1 < args.size())
            file = args[++i];
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = args[++i].toInt();
        else {
            std::fprintf(stderr, "usage: filebench [--program-folder DIR] [--file FILE] [--runs N]\n");
            return 2;
        }
    }
    if (runs < 1) {
        std::fprintf(stderr, "filebench: bad run count\n");
        return 2;
    }

    bench::PrintingSink sink(plat::Answer::OK);
    plat::InstallMessageSink(&sink);
    plat::Dictionary dictionary;
    QTemporaryDir dir;
    if (!bench::SetUpProgram("filebench", programFolder, dir.path(), dictionary))
        return 1;
    g_RadioVersion = QStringLiteral("0000");
    g_ProductCodeValid = true;

    const QByteArray original = contents(file);
    if (original.isEmpty()) {
        std::fprintf(stderr, "filebench: cannot read %s\n", qPrintable(file));
        return 1;
    }
    std::printf("file %s: %lld bytes, %lld lines\n", qPrintable(file), static_cast<long long>(original.size()),
                static_cast<long long>(original.count('\n')));

    const QString saved = dir.path() + QStringLiteral("/saved.v47p");
    std::vector<double> clears;
    std::vector<double> loads;
    std::vector<double> saves;
    bool ok = true;
    for (int run = 0; run < runs && ok; ++run) {
        QElapsedTimer clock;
        clock.start();
        DeleteTempTables();
        LoadDefaultUserDefinedMenu();
        StartErrorLog(QStringLiteral("Validation Errors on Reading File"));
        clears.push_back(milliseconds(clock));
        clock.restart();
        ok = MapFileToData(file);
        InitAllIdentArrays();
        loads.push_back(milliseconds(clock));
        if (!ok) {
            std::fprintf(stderr, "filebench: the file was refused\n");
            break;
        }
        g_DatabaseVersion = QStringLiteral("0104"); // the golden file's version
        g_ErrorLogged = false;
        clock.restart();
        MapDataToFile(saved);
        saves.push_back(milliseconds(clock));
        ok = !g_ErrorLogged && contents(saved) == original;
        if (!ok)
            std::fprintf(stderr, "filebench: the saved file differs from the loaded one\n");
    }
    if (!clears.empty())
        printTimes("clear", clears);
    if (!loads.empty())
        printTimes("load", loads);
    if (!saves.empty())
        printTimes("save", saves);
    ok = ok && sink.count == 0;
    for (auto& [what, times] : {std::pair{"load", &loads}, std::pair{"save", &saves}}) {
        if (times->empty())
            continue;
        std::sort(times->begin(), times->end());
        bench::PrintFigure("filebench", QStringLiteral("%1 of the largest configuration (median)").arg(QLatin1String(what)),
                           (*times)[times->size() / 2], "ms", 20, ok, 1);
    }

    bench::TearDownProgram();
    return ok ? 0 : 1;
}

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

int main(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    bench::FileOptions options;
    options.programFolder = QStringLiteral(KV_MAVEK_PROGRAM_DIR);
    options.file = QStringLiteral(KV_GOLDEN_FILE);
    if (!bench::ParseFileOptions("filebench", "[--program-folder DIR] [--file FILE] [--runs N]", options))
        return 2;
    const QString programFolder = options.programFolder;
    const QString file = options.file;
    const int runs = options.runs;

    bench::PrintingSink sink(plat::Answer::OK);
    plat::InstallMessageSink(&sink);
    plat::Dictionary dictionary;
    QTemporaryDir dir;
    if (!bench::SetUpProgram("filebench", programFolder, dir.path(), dictionary))
        return 1;
    g_RadioVersion = QStringLiteral("0000");
    g_ProductCodeValid = true;

    const QByteArray original = bench::ReadWhole(file);
    if (original.isEmpty()) {
        std::fprintf(stderr, "filebench: cannot read %s\n", qPrintable(file));
        return 1;
    }
    std::fprintf(stderr, "file %s: %lld bytes, %lld lines\n", qPrintable(file), static_cast<long long>(original.size()),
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
        clears.push_back(bench::Milliseconds(clock));
        clock.restart();
        ok = MapFileToData(file);
        InitAllIdentArrays();
        loads.push_back(bench::Milliseconds(clock));
        if (!ok) {
            std::fprintf(stderr, "filebench: the file was refused\n");
            break;
        }
        g_DatabaseVersion = QStringLiteral("0104"); // the golden file's version
        g_ErrorLogged = false;
        clock.restart();
        MapDataToFile(saved);
        saves.push_back(bench::Milliseconds(clock));
        ok = !g_ErrorLogged && bench::ReadWhole(saved) == original;
        if (!ok)
            std::fprintf(stderr, "filebench: the saved file differs from the loaded one\n");
    }
    bench::PrintTimes("clear", clears);
    bench::PrintTimes("load", loads);
    bench::PrintTimes("save", saves);
    ok = ok && sink.count == 0;
    bench::PrintMedian("filebench", QStringLiteral("load of the largest configuration"), loads, 20, ok);
    bench::PrintMedian("filebench", QStringLiteral("save of the largest configuration"), saves, 20, ok);

    bench::TearDownProgram();
    return ok ? 0 : 1;
}

// trklinkbench: the trunked program's link timing. Times a full read of a
// four-network image against the simulated trunked radio pacing the line at
// 9600 baud, then the programming of the same records back into the radio,
// and prints each run's time as a ratio of the wire time of the characters
// exchanged (ten bits a character).
//
//   trklinkbench [--program-folder DIR] [--baud N] [--bytes N]
//
// Every network holds the same items, shaped as the program's item table
// has them: an item of one record holds that record, an item of records of
// a size holds N bytes in whole records (at least one), any other item N
// bytes (--bytes, 100 by default; 640 gives twenty full lines and a run of
// some eleven minutes). The programming run writes the
// records the read has taken, network by network; the image the program
// builds from its working database takes their place once the trunked item
// transforms exist.
#include "RalunBench.h"
#include "RadioSim.h"

#include "Globals.h"
#include "data/ItemSizes.h"
#include "link/CommsPort.h"
#include "func/LinkState.h"
#include "file/RunServices.h"
#include "link/frmReadRadio.h"
#include "platform/Dictionary.h"
#include "platform/MessageSink.h"
#include "platform/Serial.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "shell/StringTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

using namespace ralun;

namespace {

// The pauses of a run by design, the radio's time and not the program's:
// the window's start timer (10 ms) and the pause of its unload (1 s), which
// comes before the run has returned.
constexpr double kRunPauses = 0.010 + 1.0;

// One run of the link window, timed until it has finished, less its pauses.
bench::Figures runLink(radiosim::RadioSim& sim, int operation, int baud)
{
    g_Operation = operation;
    bench::Figures f = bench::TimeLinkWindow<frmReadRadio>(
        sim, baud, [] { return g_CommsFinished || g_CommTimeout; }, [] { return g_CommsFinished && !g_CommTimeout; },
        [](frmReadRadio* window) {
            plat::WaitUntil([window] { return window->Unloaded(); }, -1);
            delete window;
        });
    f.seconds -= kRunPauses;
    return f;
}

// The bytes the bench gives an item, by the program's item table (see the
// top of this file).
int itemBytes(int16_t item, int bytes)
{
    if (const int32_t fixed = FixedItemSize(item); fixed > 0)
        return fixed;
    const int32_t record = RalunItemDefined(item) ? RalunItemSize(item).recordSize : 0;
    return record > 0 ? std::max<int>(1, bytes / record) * record : bytes;
}

} // namespace

int main(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    bench::LinkOptions options;
    options.programFolder = QStringLiteral(KV_RALUN_PROGRAM_DIR);
    int bytes = 100;
    if (!bench::ParseLinkOptions("trklinkbench", "[--program-folder DIR] [--baud N] [--bytes N]", options,
                                 [&](const QString& option, const QString& value) {
                                     if (option != QLatin1String("--bytes"))
                                         return false;
                                     bytes = value.toInt();
                                     return true;
                                 }))
        return 2;
    if (bytes <= 0 || bytes > 8192) {
        std::fprintf(stderr, "trklinkbench: bad item size\n");
        return 2;
    }
    const QString programFolder = options.programFolder;
    const int baud = options.baud;

    plat::SetTimeScale(1.0);
    bench::RalunStart start;
    if (!start.Start("trklinkbench", programFolder))
        return 1;
    g_CommPort = 1;

    // Four networks of the same items; the radio's own items come with the
    // simulated radio. The items take their shapes at the record-format
    // version the radio reports, as the read takes them.
    radiosim::Config config;
    config.trunked = true;
    config.baud = baud;
    config.identityBytes = 32;
    config.pool1 = 0xFFFF;
    config.databaseVersion = QStringLiteral("0205");
    g_FileFormatVersion = config.databaseVersion;
    std::vector<std::map<int, QByteArray>> networks(4);
    qint64 total = 0;
    for (int n = 0; n < 4; ++n) {
        for (int item = 1; item <= 0x3B; ++item) {
            if (item == 0x13 || item == 0x14 || item == 0x16 || item == 0x18 || item == 0x38 || item == 0x2F)
                continue;
            const int size = itemBytes(static_cast<int16_t>(item), bytes);
            networks[n][item] = QByteArray(size, static_cast<char>(item + n));
            total += size;
        }
        networks[n][0x3C] = QByteArray(1, '\x0F');
        networks[n][0x40] = QByteArray("H5");
    }
    std::fprintf(stderr, "trklinkbench: four networks of %zu items, %lld bytes in all; line %d baud\n",
                 networks[0].size(), static_cast<long long>(total), baud);

    radiosim::RadioSim sim(config);
    sim.LoadNetworks(networks);
    if (!bench::StartRadio("trklinkbench", sim))
        return 1;

    // The networks the read maps are kept as their image lines and written
    // back by the programming run. Their items are made up: nothing of a
    // configuration is asked of them.
    std::map<int, QByteArray> images;
    RunServices& s = Services();
    // Without the working database the networks are plain counters and the
    // runs' checks stand aside.
    s.addSystem = [](const QString&) {
        ++g_NetworkCount;
        g_CurrentNetwork = g_NetworkCount;
    };
    s.switchToSystem = [](int network) { g_CurrentNetwork = static_cast<int16_t>(network); };
    s.mapRadioImage = [](const QString& path, const QString&) { return Services().mapFileToData(path); };
    s.prepareRead = [] {};
    s.restoreAfterFailedRead = [] {
        g_NetworkCount = 1;
        g_CurrentNetwork = 1;
    };
    s.finalProgramValidation = [] { return true; };
    s.checkUnsupportedFeatures = [](int) { return true; };
    s.validateRadioPreProgramming = [] { return true; };
    s.fixedItemSize = [](int16_t) { return int32_t{0}; };
    s.setCommonData = [](const QString&, const QVariant&) {};
    s.commonData = [](const QString&) { return QVariant(); };
    s.heldItems = [] { return std::vector<int16_t>{}; };
    s.mapFileToData = [&](const QString& path) {
        QFile f(path);
        images[g_CurrentNetwork] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        return true;
    };
    s.mapDataToFile = [&](const QString& path) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(images[g_CurrentNetwork]);
        g_DynamicBytes = 0;
    };

    g_CurrentNetwork = 0;
    g_NetworkCount = 0;
    const bench::Figures read = runLink(sim, 1, baud);
    const QString pauses = QStringLiteral("less the window's pauses of %1 s").arg(kRunPauses, 0, 'f', 2);
    bench::PrintRatio("trklinkbench", QStringLiteral("read (four networks; %1)").arg(pauses), read);

    g_SelectedRadioModel = g_RadioModel;
    g_FactoryMode = true;
    g_AccessLevel = 3;
    g_CurrentNetwork = 1;
    const bench::Figures program = runLink(sim, 2, baud);
    bench::PrintRatio("trklinkbench", QStringLiteral("program (the same records; %1)").arg(pauses), program);

    sim.Stop();
    plat::InstallMessageSink(nullptr);
    g_Translator = nullptr;
    return read.ok && program.ok ? 0 : 1;
}

// linkbench: times a full radio read and a full programming run of the
// largest image against the simulated radio pacing the line at 9600 baud,
// and prints each run's time as a ratio of the wire time of the characters
// exchanged (ten bits a character). A ratio of 1.05 means the program added
// 5% to what the line itself takes.
//
//   linkbench [--program-folder DIR] [--baud N] [--scale F] [--golden FILE]
//
// The read is of an image with each item at its capacity; --scale F builds
// that image with each item at F times its capacity (1 is the largest image;
// smaller values give a quick run). The programming run programs the largest
// configuration, the golden data file of the conventional tests (FILE), as
// the program builds its image from the working database.
#include "BenchSetup.h"
#include "RadioSim.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/DataFileRead.h"
#include "common/clsItem.h"
#include "link/CommsFunc.h"
#include "link/CommsPort.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "data/ItemSizes.h"
#include "link/frmReadRadio.h"
#include "platform/Dictionary.h"
#include "platform/MessageSink.h"
#include "platform/Serial.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "func/IdentPools.h"
#include "data/UserMenu.h"
#include "shell/FrameWindow.h"
#include "shell/StringTable.h"
#include "data/BandTable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

using namespace mavek;

namespace {

// The items of a database-version 0104 image, each at its capacity (times
// the scale), in the data file's numbering: the default data's items as they
// are, the channel list as channels 1 to 509, the audible indicators' volumes
// of all 37, every other item filled with zero bytes.
std::map<int, QByteArray> largestImage(double scale, const std::map<int, QByteArray>& defaults)
{
    g_DatabaseVersion = QStringLiteral("0104");
    const int items[] = {0,  1,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14, 16, 17, 20, 21, 22, 23, 24, 25,
                         26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 61, 62, 64, 68, 73};
    std::map<int, QByteArray> image;
    for (int item : items) {
        const app::ItemSize s = MavekItemSize(static_cast<int16_t>(item));
        int32_t size = s.size > 0 ? s.size : 4;
        if (s.recordSize > 0 && s.size > s.recordSize)
            size = std::max<int32_t>(s.recordSize, static_cast<int32_t>(size * scale) / s.recordSize * s.recordSize);
        const auto known = defaults.find(item);
        image[item] = known != defaults.end() ? known->second : QByteArray(size, '\0');
    }
    // The channel list as full channels 1 to 509 (a channel ident 0 would
    // refuse the image), one record fewer than the item's room.
    QByteArray& channels = image[21];
    const int32_t record = MavekItemSize(21).recordSize;
    if (record > 0) {
        channels.truncate(std::min<int32_t>(static_cast<int32_t>(channels.size()) / record, 509) * record);
        for (int32_t k = 0; k * record < channels.size(); ++k) {
            const int ident = k + 1;
            channels[k * record] = static_cast<char>(ident & 255);
            if (ident > 255)
                channels[k * record + 8] = static_cast<char>(0x80);
        }
    }
    // The volumes of every audible indicator (1 to 38 but 16; an indicator
    // 0 would be a bad value, left out on reading).
    QByteArray& tones = image[42];
    tones.clear();
    for (int tone = 1; tone <= 38; ++tone)
        if (tone != 16)
            for (const int byte : {tone, tone % 8, 8 + tone % 8})
                tones += static_cast<char>(byte);
    // An item of records of their own lengths as a radio holds it: its
    // zero-filled room cut to the whole records it holds, as the read
    // takes them.
    const std::vector<app::WholeItemRule> shapes = ItemShapes();
    for (auto& [item, bytes] : image) {
        const app::WholeItemRule* rule = app::FindItemRule(shapes, static_cast<int16_t>(item));
        if (!rule || rule->whole != app::ItemWhole::Layout)
            continue;
        app::clsItem held;
        held.InitialiseItem(static_cast<int16_t>(item));
        for (; !bytes.isEmpty(); bytes.chop(1)) {
            held.setStrItem(QString::fromLatin1(bytes.toHex().toUpper()));
            if (app::ItemGivenWhole(held, *rule))
                break;
        }
    }
    return image;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeImage(const QString& path, const std::map<int, QByteArray>& items)
{
    QByteArray text = "***\r\n---\r\n";
    for (const auto& [item, data] : items)
        for (const QString& l : radiosim::RecordLines(item, data))
            text += l.toLatin1() + "\r\n";
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// The pause of a run by design, the radio's time and not the program's:
// the window's start timer (10 ms). The pause of the unload comes after the
// run has reported and is not timed.
constexpr double kRunPauses = 0.010;

// One run of the link window (1 read, 2 program), timed until it reports,
// less its pause.
bench::Figures runLink(radiosim::RadioSim& sim, int operation, int baud)
{
    g_Operation = operation;
    bench::Figures f = bench::TimeLinkWindow<frmReadRadio>(
        sim, baud, [] { return g_CommTimeout || g_CommsFinished; }, [] { return g_CommsFinished && !g_CommTimeout; },
        [](frmReadRadio* window) {
            window->Form_Unload();
            delete window;
        });
    f.seconds -= kRunPauses;
    return f;
}

// The writing part of a programming run on its own: the image's records,
// "b" to "e", on a radio already in programming mode.
bench::Figures runWrite(radiosim::RadioSim& sim, int baud)
{
    g_CommTimeout = false;
    InitComms();
    g_CommsPhase = 2;
    PutIntoProgMode();
    g_CommsPhase = 1;
    if (g_CommTimeout)
        return {};
    sim.ResetCounters();
    auto* window = new frmReadRadio();
    window->timCallReadWriteRadio.stop(); // only the writing runs
    QElapsedTimer clock;
    clock.start();
    const bool ok = window->WriteItems();
    const double seconds = clock.nsecsElapsed() / 1e9;
    delete window;
    CloseCommPort();
    return bench::Exchanged(sim, baud, seconds, ok);
}

} // namespace

int main(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    bench::LinkOptions options;
    options.programFolder = QStringLiteral(KV_MAVEK_PROGRAM_DIR);
    QString goldenFile = QStringLiteral(KV_GOLDEN_FILE);
    double scale = 1.0;
    if (!bench::ParseLinkOptions("linkbench", "[--program-folder DIR] [--baud N] [--scale F] [--golden FILE]", options,
                                 [&](const QString& option, const QString& value) {
                                     if (option == QLatin1String("--scale"))
                                         scale = value.toDouble();
                                     else if (option == QLatin1String("--golden"))
                                         goldenFile = value;
                                     else
                                         return false;
                                     return true;
                                 }))
        return 2;
    if (scale <= 0 || scale > 1) {
        std::fprintf(stderr, "linkbench: bad scale\n");
        return 2;
    }
    const QString programFolder = options.programFolder;
    const int baud = options.baud;

    plat::SetTimeScale(1.0); // the program's own durations
    bench::PrintingSink sink(plat::Answer::Yes);
    plat::InstallMessageSink(&sink);
    plat::Dictionary dictionary;
    QTemporaryDir dir;
    if (!bench::SetUpProgram("linkbench", programFolder, dir.path(), dictionary))
        return 1;
    QString error;
    g_TempFilePath = dir.path() + QStringLiteral("/KV47Temp.v47p");
    g_CommPort = 1;

    std::map<int, QByteArray> defaults;
    if (!radiosim::ReadDataFile(programFolder + QStringLiteral("/Default.v47p"), defaults, &error)) {
        std::fprintf(stderr, "linkbench: %s\n", qPrintable(error));
        return 1;
    }
    const std::map<int, QByteArray> image = largestImage(scale, defaults);
    qint64 bytes = 0;
    for (const auto& [item, data] : image)
        bytes += data.size();
    std::fprintf(stderr, "linkbench: the largest image: %zu items, %lld bytes; line %d baud\n", image.size(),
                 static_cast<long long>(bytes), baud);

    radiosim::Config config;
    config.baud = baud;
    config.identityBytes = 35;
    config.radioVersion = QStringLiteral("0303"); // hardware with two-tone signalling: the golden file has it
    config.pool1 = 0xFFFF;
    config.pool2 = 0xFFFF;
    radiosim::RadioSim sim(config);
    sim.LoadItems(image);
    if (!bench::StartRadio("linkbench", sim))
        return 1;

    // 1. A full read.
    const bench::Figures read = runLink(sim, 1, baud);
    const QString pause = QStringLiteral("less the window's start timer of %1 s").arg(kRunPauses, 0, 'f', 3);
    bench::PrintRatio("linkbench", QStringLiteral("read (whole run, %1)").arg(pause), read);

    // 2. A full programming run of the largest configuration: the golden
    //    data file (every table at the KV4720's maximum) in the working
    //    database, built into its image by the run itself (the real image
    //    build) and written to the radio.
    QElapsedTimer mapClock;
    mapClock.start();
    DeleteTempTables();
    LoadDefaultUserDefinedMenu();
    const bool mapped = MapFileToData(goldenFile);
    InitAllIdentArrays();
    const double mapSeconds = mapClock.nsecsElapsed() / 1e9;
    g_SelectedRadioModel = 16;
    g_DatabaseVersion = QStringLiteral("0104");
    QElapsedTimer buildClock;
    buildClock.start();
    MapDataToFile(dir.path() + QStringLiteral("/built.v47p"));
    const double buildSeconds = buildClock.nsecsElapsed() / 1e9;
    const QByteArray built = readAll(dir.path() + QStringLiteral("/built.v47p"));
    if (!mapped)
        std::fprintf(stderr, "linkbench: the golden file %s does not load\n", qPrintable(goldenFile));
    const bench::Figures program = mapped ? runLink(sim, 2, baud) : bench::Figures{};
    bench::PrintRatio("linkbench",
                      QStringLiteral("program (whole run, golden file, %1; its image of %2 bytes built before in %3 s, "
                                     "the golden file loaded in %4 s)")
                          .arg(pause)
                          .arg(built.size())
                          .arg(buildSeconds, 0, 'f', 3)
                          .arg(mapSeconds, 0, 'f', 3),
                      program);

    // 3. The writing of the largest image itself (the transforms of this
    //    build may leave items out of the image the database gives).
    if (!writeImage(g_TempFilePath, image)) {
        std::fprintf(stderr, "linkbench: cannot write %s\n", qPrintable(g_TempFilePath));
        return 1;
    }
    const bench::Figures write = runWrite(sim, baud);
    bench::PrintRatio("linkbench", QStringLiteral("program (writing the largest image)"), write);

    sim.Stop();
    bench::TearDownProgram();
    return read.ok && program.ok && write.ok ? 0 : 1;
}

// trklinkbench: the trunked program's link timing. Times a full read of a
// four-network image against the simulated trunked radio pacing the line at
// 9600 baud, then the programming of the same records back into the radio,
// and prints each run's time as a ratio of the wire time of the characters
// exchanged (ten bits a character). Each run is a series of turns: the
// program sends a command and waits for the radio's answer before the next
// one; a turn costs what no character's wire time covers (two system
// wake-ups). Each run's target is 0.5 % over the wire time and 0.1 ms a turn,
// its turns the commands the radio received.
//
//   trklinkbench [--program-folder DIR] [--baud N] [--bytes N]
//
// Every network holds the same items, shaped by the program's table of
// item shapes (the one its read judges each reply by): an item of one size
// holds that size, a table of records N bytes in whole records (at least
// one), an item of its own layout the item as the shipped default data
// file holds it (one that file lacks grows from the bench's bytes until its
// layout is whole), any item the table does not shape N bytes (--bytes,
// 640 by default: some 20,000 bytes in all, each run about 52 s of wire
// time; a run of less data would weigh its turns and the program's fixed
// work as a larger part of it). Every item is checked by the table before
// the run. The
// programming run writes the records the read has taken, network by
// network; the image the program builds from its working database takes
// their place once the trunked item transforms exist.
#include "RalunBench.h"
#include "RadioSim.h"

#include "Globals.h"
#include "data/ItemSizes.h"
#include "link/CommsPort.h"
#include "func/LinkState.h"
#include "file/FileMapping.h"
#include "file/RunServices.h"
#include "common/DataFileRead.h"
#include "common/clsItem.h"
#include "common/colDBItems.h"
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

// One run of the link window, timed until it has finished, less its pauses,
// with its turns: the commands the radio received, each sent when the
// answer to the one before had come.
struct LinkFigures {
    bench::Figures exchange;
    int turns = 0;
};
LinkFigures runLink(radiosim::RadioSim& sim, int operation, int baud)
{
    g_Operation = operation;
    sim.ClearCommands();
    LinkFigures f;
    f.exchange = bench::TimeLinkWindow<frmReadRadio>(
        sim, baud, [] { return g_CommsFinished || g_CommTimeout; }, [] { return g_CommsFinished && !g_CommTimeout; },
        [](frmReadRadio* window) {
            plat::WaitUntil([window] { return window->Unloaded(); }, -1);
            delete window;
        });
    f.exchange.seconds -= kRunPauses;
    f.turns = static_cast<int>(sim.Commands().size());
    return f;
}

// A run's figure: its time over the wire time, against the target of its
// turns (each command waits for the radio's answer).
void printRun(const QString& run, const LinkFigures& f)
{
    bench::PrintRatio("trklinkbench",
                      QStringLiteral("%1 (less the window's pauses of %2 s; target 0.5 % and %3 ms a turn over the "
                                     "wire, %4 turns: each command waits for the radio's answer)")
                          .arg(run)
                          .arg(kRunPauses, 0, 'f', 2)
                          .arg(bench::kTurnAllowance * 1000, 0, 'f', 1)
                          .arg(f.turns),
                      f.exchange, bench::TurnsTarget(f.turns, f.exchange.wireSeconds));
}

// The bytes the bench gives an item that the table of item shapes does not
// shape, by the program's item sizes (see the top of this file).
int itemBytes(int16_t item, int bytes)
{
    if (const int32_t fixed = FixedItemSize(item); fixed > 0)
        return fixed;
    const int32_t record = RalunItemDefined(item) ? RalunItemSize(item).recordSize : 0;
    return record > 0 ? std::max<int>(1, bytes / record) * record : bytes;
}

// The items of the default data file's network, by number, as bytes.
std::map<int, QByteArray> g_defaultItems;

bool takeDefaultItems(app::colDBItems& items)
{
    for (const auto& [key, item] : items)
        if (item)
            g_defaultItems[item->intItemNumber()] = QByteArray::fromHex(item->strItem().toLatin1());
    return true;
}

// Whether the bytes are the item whole by its rule, as the read judges a
// reply.
bool givenWhole(int16_t item, const QByteArray& data, const app::WholeItemRule& rule)
{
    app::clsItem given;
    given.InitialiseItem(item);
    given.setStrItem(QString::fromLatin1(data.toHex().toUpper()));
    return app::ItemGivenWhole(given, rule);
}

// The bytes of an item of network n (see the top of this file); empty when
// the bench cannot give it whole by its rule.
QByteArray benchItem(int16_t item, int n, int bytes, const std::vector<app::WholeItemRule>& shapes)
{
    const char fill = static_cast<char>(item + n);
    const app::WholeItemRule* rule = app::FindItemRule(shapes, item);
    if (!rule)
        return QByteArray(itemBytes(item, bytes), fill);
    app::clsItem sized;
    sized.InitialiseItem(item);
    const int32_t size = sized.intItemSize();
    QByteArray data;
    switch (rule->whole) {
    case app::ItemWhole::Size: data = QByteArray(size, fill); break;
    case app::ItemWhole::Records: {
        const int32_t record = sized.intItemRecordSize();
        int records = record > 0 ? std::max(1, bytes / record) : 0;
        if (record > 0 && size > 0)
            records = std::min(records, size / record);
        data = record > 0 ? QByteArray(records * record, fill) : QByteArray(bytes, fill);
        break;
    }
    case app::ItemWhole::Layout:
        if (const auto held = g_defaultItems.find(item); held != g_defaultItems.end()) {
            data = held->second;
        } else {
            // At least a byte: a layout that may be empty (the power-up
            // message) is given with its record.
            const int32_t room = size > 0 ? size : 8192;
            do
                data += fill;
            while (data.size() < room && !givenWhole(item, data, *rule));
        }
        break;
    }
    return !data.isEmpty() && givenWhole(item, data, *rule) ? data : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    bench::LinkOptions options;
    options.programFolder = QStringLiteral(KV_RALUN_PROGRAM_DIR);
    int bytes = 640;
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
    // The items of their own layouts come as the shipped default data file
    // holds them.
    g_FileFormatVersion = config.databaseVersion;
    const QString defaults = programFolder + QStringLiteral("/Default.v47t");
    if (!ReadImageFile(defaults, takeDefaultItems, false)) {
        std::fprintf(stderr, "trklinkbench: cannot read %s\n", qPrintable(defaults));
        return 1;
    }
    g_FileFormatVersion = config.databaseVersion;
    const std::vector<app::WholeItemRule> shapes = ItemShapes();
    std::vector<std::map<int, QByteArray>> networks(4);
    qint64 total = 0;
    for (int n = 0; n < 4; ++n) {
        for (int item = 1; item <= 0x3B; ++item) {
            if (item == 0x13 || item == 0x14 || item == 0x16 || item == 0x18 || item == 0x38 || item == 0x2F)
                continue;
            const QByteArray data = benchItem(static_cast<int16_t>(item), n, bytes, shapes);
            if (data.isEmpty()) {
                std::fprintf(stderr, "trklinkbench: item %02X cannot be given whole by its shape\n", item);
                return 1;
            }
            networks[n][item] = data;
            total += data.size();
        }
        networks[n][0x3C] = QByteArray(1, '\x0F');
        networks[n][0x40] = QByteArray::fromHex("4835233C1C30"); // band H5 and its IF offset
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
    s.itemShapes = [] { return ItemShapes(); };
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
    const LinkFigures read = runLink(sim, 1, baud);
    printRun(QStringLiteral("read, four networks"), read);

    g_SelectedRadioModel = g_RadioModel;
    g_FactoryMode = true;
    g_AccessLevel = 3;
    g_CurrentNetwork = 1;
    const LinkFigures program = runLink(sim, 2, baud);
    printRun(QStringLiteral("program, the same records"), program);

    sim.Stop();
    plat::InstallMessageSink(nullptr);
    g_Translator = nullptr;
    return read.exchange.ok && program.exchange.ok ? 0 : 1;
}

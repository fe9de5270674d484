// trklinkbench: the trunked program's link timing. Times a full read of a
// four-network image against the simulated trunked radio pacing the line at
// 9600 baud, then the programming of the same records back into the radio,
// and prints each run's time as a ratio of the wire time of the characters
// exchanged (ten bits a character).
//
//   trklinkbench [--program-folder DIR] [--baud N] [--bytes N]
//
// Every network holds the same items, each of N bytes (--bytes, 640 by
// default: twenty full record lines). The programming run writes the
// records the read has taken, network by network; the image the program
// builds from its working database takes their place once the trunked item
// transforms exist.
#include "RadioSim.h"

#include "Globals.h"
#include "link/CommsPort.h"
#include "link/LinkState.h"
#include "link/RunServices.h"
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

#include <cstdio>
#include <cstdlib>
#include <map>

using namespace ralun;

namespace {

class PrintingSink : public plat::MessageSink {
public:
    int Show(const plat::MessageRequest& r) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text.trimmed()));
        return plat::Answer::Yes;
    }
};

struct Figures {
    double seconds = 0;
    double wireSeconds = 0;
    qint64 characters = 0;
    bool ok = false;
};

void print(const char* name, const Figures& f)
{
    std::printf("%-34s %s  %8lld chars  wire %8.2f s  run %8.2f s  ratio %.4f  overhead %+.2f%%\n", name,
                f.ok ? "ok    " : "FAILED", static_cast<long long>(f.characters), f.wireSeconds, f.seconds,
                f.wireSeconds > 0 ? f.seconds / f.wireSeconds : 0.0,
                f.wireSeconds > 0 ? (f.seconds / f.wireSeconds - 1.0) * 100.0 : 0.0);
    std::fflush(stdout);
}

// One run of the link window, timed until it has finished (the window's
// unload, a pause of one second, not counted).
Figures runLink(radiosim::RadioSim& sim, int operation, int baud)
{
    sim.ResetCounters();
    g_Operation = operation;
    QElapsedTimer clock;
    clock.start();
    auto* window = new frmReadRadio();
    window->show();
    double seconds = 0;
    plat::WaitUntil([&] {
        if ((g_CommsFinished || g_CommTimeout) && seconds == 0)
            seconds = clock.nsecsElapsed() / 1e9;
        return window->Unloaded();
    }, -1);
    Figures f;
    f.seconds = seconds > 0 ? seconds : clock.nsecsElapsed() / 1e9;
    f.ok = g_CommsFinished && !g_CommTimeout;
    delete window;
    f.characters = sim.CharactersReceived() + sim.CharactersSent();
    f.wireSeconds = f.characters * 10.0 / baud;
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QString programFolder = QStringLiteral(KV_RALUN_PROGRAM_DIR);
    int baud = 9600;
    int bytes = 640;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--program-folder") && i + 1 < args.size())
            programFolder = args[++i];
        else if (args[i] == QLatin1String("--baud") && i + 1 < args.size())
            baud = args[++i].toInt();
        else if (args[i] == QLatin1String("--bytes") && i + 1 < args.size())
            bytes = args[++i].toInt();
        else {
            std::fprintf(stderr, "usage: trklinkbench [--program-folder DIR] [--baud N] [--bytes N]\n");
            return 2;
        }
    }
    if (baud <= 0 || bytes <= 0 || bytes > 8192) {
        std::fprintf(stderr, "trklinkbench: bad baud rate or item size\n");
        return 2;
    }

    plat::SetTimeScale(1.0);
    PrintingSink sink;
    plat::InstallMessageSink(&sink);
    InstallRalunContext();
    plat::SetProgramFolder(programFolder);
    plat::Dictionary dictionary;
    QString error;
    if (!dictionary.Load(programFolder + QStringLiteral("/KV4700Ralun.mld"), &error)) {
        std::fprintf(stderr, "trklinkbench: %s\n", qPrintable(error));
        return 1;
    }
    dictionary.SetLanguage(1);
    g_Translator = &dictionary;
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
    g_CommPort = 1;

    // Four networks of the same items; the radio's own items come with the
    // simulated radio.
    std::vector<std::map<int, QByteArray>> networks(4);
    qint64 total = 0;
    for (int n = 0; n < 4; ++n) {
        for (int item = 1; item <= 0x3B; ++item) {
            if (item == 0x13 || item == 0x14 || item == 0x16 || item == 0x18 || item == 0x38 || item == 0x2F)
                continue;
            networks[n][item] = QByteArray(bytes, static_cast<char>(item + n));
            total += bytes;
        }
        networks[n][0x3C] = QByteArray(1, '\x0F');
        networks[n][0x40] = QByteArray("H5");
    }
    std::printf("four networks of %zu items, %lld bytes in all; line %d baud\n", networks[0].size(),
                static_cast<long long>(total), baud);

    radiosim::Config config;
    config.trunked = true;
    config.baud = baud;
    config.identityBytes = 32;
    config.pool1 = 0xFFFF;
    radiosim::RadioSim sim(config);
    sim.LoadNetworks(networks);
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "trklinkbench: %s\n", qPrintable(error));
        return 1;
    }
    const QString device = sim.DevicePath();
    plat::SetPortResolver([device](int n) { return n == 1 ? device : QString(); });

    // The networks the read maps are kept as their image lines and written
    // back by the programming run.
    std::map<int, QByteArray> images;
    RunServices& s = Services();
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
    const Figures read = runLink(sim, 1, baud);
    print("read (four networks)", read);

    g_SelectedRadioModel = g_RadioModel;
    g_FactoryMode = true;
    g_AccessLevel = 3;
    g_CurrentNetwork = 1;
    const Figures program = runLink(sim, 2, baud);
    print("program (the same records)", program);

    sim.Stop();
    plat::InstallMessageSink(nullptr);
    g_Translator = nullptr;
    return read.ok && program.ok ? 0 : 1;
}

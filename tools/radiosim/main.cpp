// radiosim: a simulated radio in programming mode on a pseudo-terminal.
// Prints the device path on the first line of its output, then one line
// "CMD <command>" for each command it receives; ends on SIGINT or SIGTERM.
// With --boot first it is the radio's boot loader of the firmware download
// instead (BootUsage()).
#include "BootSim.h"
#include "RadioSim.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <mutex>

namespace {

// Both modes call this before Start(): a thread already running would keep the two signals
// unblocked, and the default action of SIGINT or SIGTERM would end the process before the dumps
// are written. The returned set is what sigwait() waits on.
sigset_t BlockStopSignals()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // the simulator's thread inherits the mask
    return stopSignals;
}

// Returns the exit code: 2 for bad options, 1 when the simulator cannot start or a file cannot be
// written, else 0.
int RunBootLoader(const QStringList& options)
{
    radiosim::BootArguments args;
    QString error;
    if (!radiosim::ParseBootArguments(options, args, error)) {
        std::fprintf(stderr, "radiosim: %s\n%s", qPrintable(error), qPrintable(radiosim::BootUsage()));
        return 2;
    }
    sigset_t stopSignals = BlockStopSignals();
    radiosim::BootSim sim(args.config);
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "radiosim: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(sim.DevicePath()));
    // Standard output into a pipe is fully buffered, so without the flush a parent program would
    // wait for the path in vain.
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    sim.Stop();
    int rc = 0;
    for (const radiosim::FlashDump& dump : args.dumps) {
        QFile file(dump.path);
        // Comparing with dump.bytes catches a short write as well as a failed one. The loop then
        // goes on, so one bad path does not cost the other dumps.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(sim.Flash(dump.address, dump.bytes)) != dump.bytes) {
            std::fprintf(stderr, "radiosim: cannot write %s\n", qPrintable(dump.path));
            rc = 1;
        }
    }
    if (!args.unlockedPath.isEmpty()) {
        QByteArray lines;
        // The number runs on across the regions: with regions of 8 and 2 blocks, the second region
        // starts at block 8.
        int block = 0;
        for (const radiosim::FlashRegion& region : args.config.flash)
            for (int k = 0; k < region.blocks; ++k, ++block)
                if (!sim.Locked(block))
                    lines += QByteArray::number(block) + '\n';
        QFile file(args.unlockedPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(lines) != lines.size()) {
            std::fprintf(stderr, "radiosim: cannot write %s\n", qPrintable(args.unlockedPath));
            rc = 1;
        }
    }
    return rc;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList options = QCoreApplication::arguments().mid(1);
    // value(0) is an empty string when there are no options, so no length check is needed.
    if (options.value(0) == QLatin1String("--boot"))
        return RunBootLoader(options.mid(1));
    radiosim::Arguments args;
    QString error;
    if (!radiosim::ParseArguments(options, args, error)) {
        std::fprintf(stderr, "radiosim: %s\n%s", qPrintable(error), qPrintable(radiosim::Usage()));
        return 2;
    }

    sigset_t stopSignals = BlockStopSignals();

    radiosim::RadioSim sim(args.config);
    if (!sim.LoadSeed(args.seedPath, &error)) {
        std::fprintf(stderr, "radiosim: %s\n", qPrintable(error));
        return 1;
    }

    std::mutex outputLock;
    QFile log(args.logPath);
    if (!args.logPath.isEmpty() && !log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        std::fprintf(stderr, "radiosim: cannot open %s\n", qPrintable(args.logPath));
        return 1;
    }
    // The hook takes the same lock as the printing of the device path below, so the two outputs
    // cannot mix within a line.
    sim.SetCommandHook([&](const QString& command) {
        std::lock_guard<std::mutex> lock(outputLock);
        std::printf("CMD %s\n", qPrintable(command));
        std::fflush(stdout);
        if (log.isOpen()) {
            log.write(command.toLatin1() + '\n');
            log.flush();
        }
    });
    if (!args.dumpPath.isEmpty())
        sim.SetCommitHook([&] { sim.DumpImage(args.dumpPath); });

    if (!sim.Start(&error)) {
        std::fprintf(stderr, "radiosim: %s\n", qPrintable(error));
        return 1;
    }
    {
        std::lock_guard<std::mutex> lock(outputLock);
        std::printf("%s\n", qPrintable(sim.DevicePath()));
        std::fflush(stdout);
    }

    int received = 0;
    sigwait(&stopSignals, &received);
    // Stop() comes before main returns because the hook refers to log and outputLock, which are
    // declared after sim and so destroyed before it.
    sim.Stop();
    // The commit hook dumps on a commit; this last dump leaves a file even when there was none.
    if (!args.dumpPath.isEmpty())
        sim.DumpImage(args.dumpPath);
    return 0;
}

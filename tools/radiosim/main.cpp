// radiosim: a simulated radio in programming mode on a pseudo-terminal.
// Prints the device path on the first line of its output, then one line
// "CMD <command>" for each command it receives; ends on SIGINT or SIGTERM.
#include "RadioSim.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <mutex>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    radiosim::Arguments args;
    QString error;
    if (!radiosim::ParseArguments(QCoreApplication::arguments().mid(1), args, error)) {
        std::fprintf(stderr, "radiosim: %s\n%s", qPrintable(error), qPrintable(radiosim::Usage()));
        return 2;
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // the simulator's thread inherits the mask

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
    sim.Stop();
    if (!args.dumpPath.isEmpty())
        sim.DumpImage(args.dumpPath);
    return 0;
}

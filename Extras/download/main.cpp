// Vx5000_Quelm: the firmware download component. It creates the download
// manager and publishes it on the session bus, so that the suite's programs
// and other clients drive it; a second client binds to the running program.
// Started by a user it shows its window; started with -Automation (as the
// bus starts it) it stays hidden until a client shows it, its boxes answer
// by themselves, and it serves clients one after another until it is ended
// (SIGTERM, or the end of the bus session). The bus starts it without a
// display when its session has none; it then runs offscreen.
#include "DLManager.h"
#include "DLServer.h"
#include "Dialogs.h"
#include "DownloadWindow.h"
#include "State.h"

#include "common/ProgramRun.h"
#include "platform/MessageSink.h"
#include "platform/Serial.h"
#include "platform/System.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    bool automation = false;
    for (int i = 1; i < argc; ++i)
        automation = automation || std::strcmp(argv[i], "-Automation") == 0;
    if (automation)
        plat::UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    plat::SetApplicationTitle(quelm::Res(quelm::Txt::Title));
    plat::SilentSink silent;
    if (automation)
        plat::InstallMessageSink(&silent);
    app.setQuitOnLastWindowClosed(!automation);
    // The end signals, the window picture and the list keys of the suite's
    // programs.
    app::StartApplication();
    quelm::InstallSuitePortMap();

    quelm::clsDLManager manager;
    plat::AutomationServer server(quelm::kDLManagerName);
    quelm::DLManagerBus bus(manager, server);
    QString error;
    if (!server.Publish(&bus, &error)) {
        std::fprintf(stderr, "Vx5000_Quelm: %s\n", qPrintable(error));
        if (automation)
            return 1;
    }
    if (automation)
        server.QuitWhenBusGoes();
    else
        manager.SetUIMode(true);
    const int rc = app.exec();
    server.Withdraw();
    plat::CloseOpenPorts(); // its lock goes with it
    return rc;
}

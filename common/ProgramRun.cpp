#include "common/ProgramRun.h"

#include "common/FieldKit.h"
#include "common/ProgramState.h"
#include "platform/MessageSink.h"
#include "platform/Serial.h"
#include "platform/System.h"
#include "platform/WidgetProbe.h"
#include "platform/WindowPicture.h"

#include <QApplication>
#include <QThread>

namespace app {

namespace {
constinit bool& g_ended = g_Program.ended;
constinit int& g_exitCode = g_Program.exitCode;
} // namespace

void EndProgram(int exitCode)
{
    g_ended = true;
    g_exitCode = exitCode;
    // Only a running event loop is told to end: before it runs, RunProgram
    // does not start it, and telling the application to exit then would
    // make every later modal dialog or box return at once.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
}

bool ProgramEnded() { return g_ended; }
int ProgramExitCode() { return g_exitCode; }

void ResetProgramEnd()
{
    g_ended = false;
    g_exitCode = 0;
    plat::ClearTerminationRequest();
}

void StartApplication()
{
    // Asked to end from outside, the program leaves its event loop and takes
    // its way out.
    plat::QuitOnTerminationSignals();
    plat::TakeWindowPictureWhenAsked();
    plat::AnswerWidgetProbeWhenAsked();
    HoldEveryListToListKeys(qApp);
}

int RunProgram(int argc, char** argv, const ProgramEntry& entry)
{
    // A save that meets a file-size limit fails with its message; the
    // program lives on and keeps its earlier file.
    plat::FailWritesPastFileSizeLimit();
    // The bus starts a program for a client also in a session without a
    // display; it then runs on the offscreen platform.
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == kAutomationStartArgument)
        plat::UseOffscreenWithoutDisplay();
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The way out below is taken also on an end signal.
    StartApplication();
    if (entry.installContext)
        entry.installContext();
    plat::SilentSink automationSink;
    QStringList args = QCoreApplication::arguments().mid(1);
    bool startedForAutomation = false;
    if (!args.isEmpty() && args.first() == kAutomationStartArgument) {
        startedForAutomation = true;
        args.removeFirst();
    }
    const QString commandLine = args.join(QLatin1Char(' '));
    if (entry.setCommandLine)
        entry.setCommandLine(commandLine, startedForAutomation);
    // An automation run's boxes answer by themselves from the first one on
    // (a second instance is refused before the command line is read).
    const QString firstWord = commandLine.split(QLatin1Char(' ')).value(0).toUpper();
    if (startedForAutomation || entry.automationWords.contains(firstWord))
        plat::InstallMessageSink(&automationSink);
    if (entry.main)
        entry.main();
    int rc = g_exitCode;
    if (!g_ended)
        rc = application.exec();
    if (entry.tearDown)
        entry.tearDown();
    // However the loop ended (the frame closed, a quit, an end signal), a
    // port the program still has open is closed now, so its lock goes with
    // it: the links live on past this point and are never destroyed.
    plat::CloseOpenPorts();
    plat::InstallMessageSink(nullptr);
    return rc;
}

} // namespace app

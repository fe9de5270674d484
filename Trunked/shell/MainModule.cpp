#include "shell/MainModule.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/ProgramRun.h"
#include "data/CommonFunc.h"
#include "data/DataFunc.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "shell/FrameWindow.h"
#include "shell/RalunTestAutomation.h"
#include "shell/StringTable.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace ralun {

namespace {
QString g_commandLine;
bool g_startedForAutomation = false;
std::unique_ptr<frmMDI> g_frame;

void runBody()
{
    if (g_DebugMode)
        plat::MsgBox(QStringLiteral("Running in Debug Mode with no error trapping or main event loop"), 0);
    g_AccessLevel = 2;
    if (g_startedForAutomation) {
        g_AutomationRun = true;
    } else if (!g_commandLine.isEmpty()) {
        const QStringList words = g_commandLine.split(QLatin1Char(' '));
        const QString first = words.value(0).toUpper();
        if (first == QLatin1String("SHOWFORMS")) {
            // The walk lists the files its second word names.
            if (words.size() < 2)
                plat::Raise(plat::ErrNo::SubscriptOutOfRange);
            plat::MsgBox(QStringLiteral("The page walk is not available in this build."), 0);
            g_ShuttingDown = true;
            app::EndProgram();
            return;
        }
        if (first == QLatin1String("TESTAUTOMATION") || first == QLatin1String("TEST"))
            g_AutomationRun = true;
        else
            plat::MsgBox(QStringLiteral("Unknown Extended command ") + words.value(0), 0);
    }
    if (!g_AutomationRun)
        app::AppShowSplash();
    g_frame = std::make_unique<frmMDI>();
    g_frame->Load();
    if (g_ShuttingDown)
        return;
    if (!g_AutomationRun)
        app::AppShowForm(g_frame.get(), 0, nullptr);
    else
        // The hidden frame is never activated by the window system; until an
        // automation client's object does it, its activation runs once the
        // event loop does.
        QMetaObject::invokeMethod(g_frame.get(), &frmMDI::ActivateAtBoundary, Qt::QueuedConnection);
}
} // namespace

void SetCommandLine(const QString& commandLine) { g_commandLine = commandLine; }
void SetStartedForAutomation(bool started) { g_startedForAutomation = started; }
frmMDI* LoadedFrameWindow() { return g_frame.get(); }

void ResetProgram()
{
    app::ResetProgramEnd();
    g_frame.reset();
}

QStringList ListDataFiles(const QString& folder)
{
    const QString pattern = QStringLiteral("*") + app::AppGetDbFileExtension(QString());
    // A folder argument lists files only when it ends with the separator or
    // holds a pattern itself.
    const QString listing = folder.isEmpty() ? pattern : folder;
    const QFileInfo fi(listing);
    const QString namePattern = fi.fileName().isEmpty() ? QStringLiteral("*") : fi.fileName();
    return fi.absoluteDir().entryList({namePattern}, QDir::Files, QDir::Name);
}

void Main()
{
    if (!app::AppInitialise(false)) {
        app::EndProgram(1);
        return;
    }
    g_AutomationRun = false;
    g_DebugMode = g_commandLine.contains(QLatin1String("DEBUGMODE"));
    if (g_DebugMode) {
        runBody();
    } else {
        try {
            runBody();
        } catch (...) {
            plat::Err().Capture();
            DisplayError(QStringLiteral("Main Module - Main"));
        }
    }
    // Without its frame window the program cannot run.
    if ((!g_frame || g_ShuttingDown) && !app::ProgramEnded()) {
        app::EndProgram(1);
        return;
    }
    // Started by the bus for a client: the automation object takes the bus
    // name once the specification page is open.
    if (g_startedForAutomation && g_frame && !app::ProgramEnded() && !PublishAutomationObject())
        app::EndProgram(1);
}

int RunProgram(int argc, char** argv)
{
    app::ProgramEntry entry;
    entry.installContext = [] { InstallRalunContext(); };
    entry.setCommandLine = [](const QString& commandLine, bool startedForAutomation) {
        SetStartedForAutomation(startedForAutomation);
        SetCommandLine(commandLine);
    };
    entry.automationWords = {QStringLiteral("TESTAUTOMATION"), QStringLiteral("TEST")};
    entry.main = [] { Main(); };
    // On every way out the frame window's unload work runs (once) and the
    // working database is closed while the program's objects still exist.
    entry.tearDown = [] {
        WithdrawAutomationObject();
        if (g_frame)
            g_frame->Unload();
        g_frame.reset();
        CloseDB();
    };
    return app::RunProgram(argc, argv, entry);
}

} // namespace ralun

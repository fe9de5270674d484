#include "shell/MainModule.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/LinkWindows.h"
#include "common/ProgramRun.h"
#include "common/Trap.h"
#include "func/CommonFunc.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "common/PageDispatch.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "shell/FrameWindow.h"
#include "shell/PageTreeWindow.h"
#include "shell/RalunTestAutomation.h"
#include "shell/StringTable.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace ralun {

namespace {
constinit QString& g_commandLine = g_Globals.commandLine;
constinit bool& g_startedForAutomation = g_Globals.startedForAutomation;
std::unique_ptr<frmMDI> g_frame;
constinit bool& g_pageWalk = g_Globals.pageWalk; // this run is the page walk

constexpr int kStop = 16;
constexpr double kWalkPause = 3.0;

// The page walk: every page of every listed data file opened in turn in
// factory mode at access level 3, then the program ends. A page of the
// table without a registered window (a fault of the build) is skipped and
// named in the program log; a data file that does not read ends the walk
// with its message. False when the walk failed.
bool pageWalk(const QString& listing)
{
    // The frame window first: the default rows are written in the language
    // of its dictionary.
    g_frame = std::make_unique<frmMDI>();
    g_frame->Load();
    if (g_ShuttingDown)
        return false;
    InitialiseSystems();
    if (g_ShuttingDown)
        return false; // reported
    InstallNetworkPageHooks();
    DelayWithEvents(kWalkPause);
    app::CloseCurrentForm();
    DelayWithEvents(kWalkPause);

    g_AccessLevel = 3;
    g_Operation = 1;
    g_DataSource = 1;
    g_FactoryMode = true;

    // The listed names are bare names of the listed folder.
    const QFileInfo listed(listing.isEmpty() ? QStringLiteral("*") : listing);
    const QDir folder = listed.absoluteDir();
    QStringList skipped;
    for (const QString& name : ListDataFiles(listing)) {
        DeleteDatabaseTables(false, false, true, g_CurrentNetwork);
        SetDatabaseDefaults(false, false, g_CurrentNetwork);
        SwitchToSystem(1);
        DeleteIdentArrays(true);
        g_Operation = 1;
        const QString path = folder.filePath(name);
        if (!MapFileToData(path)) {
            plat::MsgBox(QStringLiteral("The page walk could not read the data file ") + path + QStringLiteral("."),
                         kStop);
            return false;
        }
        for (int32_t page = 1; page <= 21; ++page) {
            if (page == 20)
                continue;
            if (page > 1 && !app::IsPageRegistered(page)) {
                const app::PageInfo* info = app::PageByNumber(page);
                const QString window = info ? QString::fromLatin1(info->window) : QString::number(page);
                if (!skipped.contains(window))
                    skipped << window;
                continue;
            }
            g_PreviousPage = page;
            g_CurrentNodeIndex = 1;
            ChangeSystem(0);
            DelayWithEvents(kWalkPause);
            app::CloseCurrentForm();
        }
        g_CurrentPage = 1;
    }
    if (!skipped.isEmpty())
        app::AppWriteLog({QStringLiteral("Page walk: pages not available in this build: ") +
                          skipped.join(QStringLiteral(", "))});
    g_CurrentPage = 1;
    g_CurrentNodeIndex = 0;
    g_ShuttingDown = true;
    app::EndProgram();
    return true;
}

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
            g_pageWalk = true;
            if (!pageWalk(words.at(1))) {
                g_ShuttingDown = true;
                app::EndProgram(1);
            }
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
    g_pageWalk = false;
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
    app::TrappedRun(g_DebugMode, runBody, [] { DisplayError(QStringLiteral("Main Module - Main")); });
    // Without its frame window the program cannot run; a page walk that
    // failed has been reported and ends the program.
    if (g_pageWalk && !app::ProgramEnded())
        g_ShuttingDown = true;
    if ((!g_frame || g_ShuttingDown) && !app::ProgramEnded()) {
        app::EndProgram(1);
        return;
    }
    // Started by the bus for a client: the automation object takes the bus
    // name once the specification page is open.
    if (g_startedForAutomation && g_frame && !app::ProgramEnded())
        PublishAutomationObjectWhenReady();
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

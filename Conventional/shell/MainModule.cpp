#include "shell/MainModule.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/LinkWindows.h"
#include "common/ProgramRun.h"
#include "common/Trap.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "link/frmReadRadio.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "pagefunc/PageDispatch.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "shell/FrameWindow.h"
#include "shell/MavekTestAutomation.h"
#include "nls/NLS.h"
#include "shell/StringTable.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace mavek {

namespace {
constinit QString& g_commandLine = g_Globals.commandLine;
constinit QStringList& g_words = g_Globals.commandWords;
constinit bool& g_startedForAutomation = g_Globals.startedForAutomation;
std::unique_ptr<frmMDI> g_frame;

void reportMainFailure()
{
    // Before the frame window has created the dictionary the common reporter
    // cannot translate; the plain start-up box is used then.
    if (g_Translator)
        DisplayError(QStringLiteral("Main()"));
    else
        app::AppReportError(QStringLiteral("Main()"));
}

// The settings the frame window needs, read before it loads.
void readStartSettings()
{
    g_SchemaPath = app::AppGetSchema();
    g_DatabaseVersion = QStringLiteral("0104");
    g_UILanguage = static_cast<int16_t>(app::SettingNumber(app::AppGetSharedUserSetting(QStringLiteral("UILanguage"), 1)) - 1);
    if (g_UILanguage == 0)
        g_UILanguage = 1;
    long port = app::SettingNumber(app::AppGetSharedUserSetting(QStringLiteral("CommPortNumber"), 1));
    if (port < 1)
        port = 1;
    g_CommPort = static_cast<int16_t>(port > 32767 ? 32767 : port);
}

// The file-test mode: a developer's run over a folder of data files. Each
// file is loaded, paged through, saved, programmed into the attached radio,
// read back and saved again; then the program ends. The settings are read
// first, so the run uses the user's COM port and language.
void runFileTest()
{
    if (g_words.size() != 5) {
        plat::MsgBox(QStringLiteral("File test format is as follows.\r\nFILETEST C:\\path for test files\\*.* "
                                    "C:\\path for test files\\ C:\\path for result files\\ RADIO_TIER"),
                     0);
        EndProgram();
        return;
    }
    const QString pattern = g_words[1];
    const QString input = g_words[2];
    const QString results = g_words[3];
    const QString model = g_words[4];
    g_Operation = 1;
    readStartSettings();
    g_frame = std::make_unique<frmMDI>();
    g_frame->Load();
    if (g_ShuttingDown) {
        EndProgram(1);
        return;
    }
    // Asked to end from outside (the waits below process events, the end
    // signal stops them but not the run): the run ends after the step.
    const auto endRequested = [] {
        if (!plat::TerminationRequested())
            return false;
        EndProgram();
        return true;
    };
    app::AppShowForm(g_frame.get(), 0, nullptr);
    DelayWithEvents(2);
    if (endRequested())
        return;
    CloseCurrentForm();

    const QStringList list = GetFileList(pattern, 0);
    for (qsizetype i = 1; i < list.size(); ++i) {
        const QString& name = list[i];
        g_Operation = 1;
        DeleteTempTables();
        MapFileToData(input + name);
        UpdateStatusBar({}, {}, {}, NLSFmt(QStringLiteral("Current file ")) + name);
        InitAllIdentArrays();
        TestAllForms(2);
        if (endRequested())
            return;
        g_Operation = 2;
        MapDataToFile(results + QStringLiteral("test") + name);
        bool known = false;
        for (long id : {5L, 16L}) {
            if (!known && model == app::AppGetRadioModel(id)) {
                g_RadioTier = 6;
                g_RadioModel = static_cast<int16_t>(id);
                SetStaticData(QStringLiteral("cboRadioModel"), app::AppGetRadioModel(id));
                known = true;
            }
        }
        if (!known) {
            plat::MsgBox(QStringLiteral("Not a valid model"), 16);
            EndProgram();
            return;
        }
        g_CurrentFilePath = input + name;
        RunRadioLinkWindow(g_frame.get());
        DelayWithEvents(2);
        if (endRequested())
            return;
        g_CurrentFilePath =
            app::AppMakePath({plat::ProgramFolder(), app::AppGetDbFileExtension(QStringLiteral("KV47Temp"))});
        g_Operation = 1;
        RunRadioLinkWindow(g_frame.get());
        DelayWithEvents(2);
        if (endRequested())
            return;
        g_Operation = 2;
        MapDataToFile(results + QStringLiteral("test") + name);
    }
    plat::MsgBox(QStringLiteral("Finished test"), 0);
    EndProgram();
}
} // namespace

void SetCommandLine(const QString& commandLine)
{
    g_commandLine = commandLine;
    g_words.clear();
}

QString CommandLine() { return g_commandLine; }
void SetStartedForAutomation(bool started) { g_startedForAutomation = started; }

frmMDI* LoadedFrameWindow() { return g_frame.get(); }

void EndProgram(int exitCode) { app::EndProgram(exitCode); }

bool ProgramEnded() { return app::ProgramEnded(); }

void ResetProgramEnd()
{
    app::ResetProgramEnd();
    WithdrawAutomationObject();
    g_frame.reset();
}

bool ProcessCommandLine()
{
    return app::TrappedAt<bool>(QStringLiteral("MainModule::ProcessCommandLine()"), false, [&]() -> bool {
        g_words = g_commandLine.split(QLatin1Char(' '));
        if (g_commandLine.isEmpty())
            return true;
        const QString first = g_words.value(0).toUpper();
        if (first == QLatin1String("TESTAUTOMATION")) {
            g_AutomationRun = true;
        } else if (first == QLatin1String("DEBUGMODE")) {
            plat::MsgBox(QStringLiteral("Running in DEBUG mode."), 0);
            g_DebugMode = true;
        } else if (first == QLatin1String("FILETEST")) {
            runFileTest();
            return false;
        } else {
            plat::MsgBox(QStringLiteral("Unknown Extended command ") + g_words.value(0), 0);
        }
        return true;
    }, app::kTrapAlways, app::AppReportError);
}

bool CheckPaths()
{
    bool result = true;
    app::TrappedAt(QStringLiteral("MainModule::CheckPaths()"), [&] {
        const struct {
            QString file;
            const char* prefix;
        } checks[] = {
            {app::AppGetString(107), "Could not open database '"},
            {app::AppGetString(600), "Could not open language dictionary '"},
            {app::AppGetDbFileExtension(QStringLiteral("Default")), "Could not open default data file '"},
        };
        for (const auto& c : checks) {
            if (app::AppLocalFileMissing(c.file)) {
                plat::MsgBox(QString::fromLatin1(c.prefix) + c.file +
                                 QStringLiteral("', please reinstall the application."),
                             16);
                result = false;
            }
        }
    }, app::kTrapAlways, app::AppReportError);
    return result;
}

void TestAllForms(int seconds)
{
    // The pages in the file test's order, by their number in the page table.
    static const int32_t kPages[] = {2, 16, 10, 8, 7, 14, 13, 5, 12, 3, 11, 17, 18, 20, 19, 21, 6, 4, 24, 23, 22};
    QStringList skipped;
    for (const int32_t page : kPages) {
        // A page of the table without a registered window (a fault of the
        // build) is left out and logged.
        if (!IsPageRegistered(page)) {
            skipped << QString::fromLatin1(app::Descriptor(page).window);
            continue;
        }
        PageForm* window = PageWindow(page);
        if (!window)
            continue;
        app::AppShowForm(window, 0, nullptr);
        DelayWithEvents(seconds);
        window->CloseForm();
    }
    if (!skipped.isEmpty())
        app::AppWriteLog({QStringLiteral("File test: pages not available in this build: ") +
                          skipped.join(QStringLiteral(", "))});
}

QStringList GetFileList(const QString& pattern, int attributes)
{
    const QFileInfo fi(pattern);
    QDir::Filters filters = QDir::Files;
    if (attributes & 2)
        filters |= QDir::Hidden;
    if (attributes & 4)
        filters |= QDir::System;
    if (attributes & 16)
        filters |= QDir::Dirs | QDir::NoDotAndDotDot;
    QStringList out{QString()};
    out += fi.absoluteDir().entryList({fi.fileName()}, filters, QDir::NoSort);
    return out;
}

void Main()
{
    // A start that fails ends the program with exit status 1.
    if (!app::AppInitialise(false)) {
        EndProgram(1);
        return;
    }
    if (g_startedForAutomation) {
        g_AutomationRun = true;
    } else if (!ProcessCommandLine()) {
        EndProgram();
        return;
    }
    if (!CheckPaths()) {
        EndProgram(1);
        return;
    }
    auto body = [] {
        readStartSettings();
        g_DebugMode = false;
        if (!g_AutomationRun)
            app::AppShowSplash();
        g_frame = std::make_unique<frmMDI>();
        g_frame->Load();
        if (!g_ShuttingDown && !g_AutomationRun)
            app::AppShowForm(g_frame.get(), 0, nullptr);
    };
    app::TrappedRun(g_DebugMode, body, reportMainFailure);
    if (!g_frame || g_ShuttingDown) {
        EndProgram(1);
        return;
    }
    // Started by the bus for a client: the automation object takes the bus
    // name once the specification page is open.
    if (g_startedForAutomation)
        PublishAutomationObjectWhenReady();
}

int RunProgram(int argc, char** argv)
{
    app::ProgramEntry entry;
    entry.installContext = [] { InstallMavekContext(); };
    entry.setCommandLine = [](const QString& commandLine, bool startedForAutomation) {
        SetStartedForAutomation(startedForAutomation);
        SetCommandLine(commandLine);
    };
    entry.automationWords = {QStringLiteral("TESTAUTOMATION")};
    entry.main = [] { Main(); };
    // On every way out (normal exit, a failed start, the event loop ended
    // from outside) the working database is closed here, while the program's
    // objects still exist, not by the destruction of its globals.
    entry.tearDown = [] {
        WithdrawAutomationObject();
        g_frame.reset();
        CloseDB();
    };
    return app::RunProgram(argc, argv, entry);
}

} // namespace mavek

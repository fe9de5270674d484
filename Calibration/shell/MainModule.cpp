/*
 * Brings the calibration program up and takes it down again. RunProgram hands the application
 * runner three steps: installing the context, starting through Main, and a teardown. The start
 * checks for another instance and for the schema database before it creates the frame window, so
 * either refusal leaves no window behind. One static holder owns the frame, and
 * DestroyProgramWindows empties it before the database closes.
 */
#include "shell/MainModule.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/ProgramRun.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Numbers.h"
#include "platform/System.h"
#include "nls/NLS.h"
#include "shell/FrameWindow.h"
#include "shell/StringTable.h"

#include <QAction>
#include <QApplication>

#include <memory>

namespace vesko {

void SetModeMenuCaption()
{
    // Set before the frame is looked up, so the mode holds even when no window exists to show it.
    g_FactoryMode = true;
    frmMDI* frame = MDIForm();
    if (!frame)
        return;
    frame->setWindowTitle(AppGetResString(104) + QStringLiteral(" - ") + g_StatusTexts[Status::FactoryMode] +
                          QStringLiteral(" - ") + g_StatusTexts[Status::Version]);
    frame->mnuMode->setText(NLSFmt(QStringLiteral("Change to Customer &Mode")));
}

namespace {

constexpr int kCritical = 16;

std::unique_ptr<frmMDI>& frameWindow()
{
    // Starts empty and can be emptied again, so a later Main in the same process builds a new
    // frame.
    static std::unique_ptr<frmMDI> frame;
    return frame;
}

int16_t sharedInteger(const char* name, int def)
{
    return plat::TextToWhole<int16_t>(app::SettingText(app::AppGetSharedUserSetting(QString::fromLatin1(name), def)));
}

StartResult start()
{
    // An exception that leaves the body makes the result Failed, so RunProgram's comparison also
    // covers it.
    return Trapped<StartResult>(QStringLiteral("Main"), StartResult::Failed, [&]() -> StartResult {
        if (!app::AppInitialise(false))
            return StartResult::AlreadyRunning;
        g_UILanguage = sharedInteger("UILanguage", 1);
        g_CommPort = sharedInteger("CommPortNumber", 1);
        g_DefaultDataFile = app::AppMakePath({plat::ProgramFolder(), QStringLiteral("Default.v47c")});
        // The radio image is written at run time, so it lives in the user's
        // data folder.
        g_TempFilePath = app::AppMakePath({app::AppUserFolder(), QStringLiteral("KV47Temp.v47c")});
        if (app::AppFileMissing(app::AppGetSchema())) {
            plat::MsgBox(QStringLiteral("Could not open Database, please reinstall Application."), kCritical);
            return StartResult::Failed;
        }
        app::AppShowSplash();
        if (!frameWindow())
            frameWindow() = std::make_unique<frmMDI>();
        app::AppShowForm(frameWindow().get(), 0, nullptr);
        // The program always starts in factory mode.
        SetModeMenuCaption();
        return StartResult::Started;
    });
}

} // namespace

StartResult Main() { return start(); }

void DestroyProgramWindows()
{
    // Asked to end from outside, the program takes Exit's way out: the
    // radio leaves its mode and the database is compacted.
    if (frameWindow() && plat::TerminationRequested())
        frameWindow()->EndAsAsked();
    // EndAsAsked needs a living frame, so the reset comes after it; CloseDB follows once the
    // windows are gone.
    frameWindow().reset();
    CloseDB();
}

int RunProgram(int argc, char** argv)
{
    app::ProgramEntry entry;
    entry.installContext = [] { InstallVeskoContext(); };
    entry.main = [] {
        if (Main() != StartResult::Started)
            app::EndProgram(1);
    };
    // The instance is given up last, after the windows and the database have closed.
    entry.tearDown = [] {
        DestroyProgramWindows();
        app::AppReleaseInstance();
    };
    return app::RunProgram(argc, argv, entry);
}

} // namespace vesko

#include "shell/MainModule.h"

#include "Globals.h"
#include "common/Application.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/Numbers.h"
#include "platform/System.h"
#include "shell/StringTable.h"

#include <QApplication>

namespace vesko {

namespace {

constexpr int kCritical = 16;

int16_t sharedInteger(const char* name, int def)
{
    return plat::TextToWhole<int16_t>(app::SettingText(app::AppGetSharedUserSetting(QString::fromLatin1(name), def)));
}

StartResult start()
{
    try {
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
        // The program always starts in factory mode.
        g_FactoryMode = true;
        return StartResult::Started;
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("Main"));
        return StartResult::Failed;
    }
}

} // namespace

StartResult Main() { return start(); }

int RunProgram(int argc, char** argv)
{
    QApplication application(argc, argv);
    InstallVeskoContext();
    const StartResult result = Main();
    app::AppReleaseInstance();
    return result == StartResult::Started ? 0 : 1;
}

} // namespace vesko

// The program's start: through Main in this process and as the staged
// program.
#include "VeskoTestSupport.h"

#include "Globals.h"
#include "common/Application.h"
#include "platform/System.h"
#include "platform/Wait.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"

#include <QFileInfo>
#include <QProcess>

#include <signal.h>

using namespace vesko;

namespace {

// Adds only a TearDown to the common fixture, because tests here call Main in this very process
// and whatever windows it creates would otherwise outlive the test.
class Start : public veskotest::VeskoTest {
protected:
    void TearDown() override
    {
        // The windows go first, while the state that the base fixture set up is still in place for
        // them.
        DestroyProgramWindows();
        VeskoTest::TearDown();
    }
};

TEST_F(Start, ReadsTheSharedSettingsAndSetsThePaths)
{
    // Both settings differ from the 1 that DefaultsWithoutSettings expects, so a Main that ignored
    // the store would fail here. g_FactoryMode starts false so that the later check proves Main
    // set it.
    app::AppSaveSharedUserSetting(QStringLiteral("CommPortNumber"), QStringLiteral("0"));
    app::AppSaveSharedUserSetting(QStringLiteral("UILanguage"), QStringLiteral("3"));
    g_FactoryMode = false;
    EXPECT_EQ(Main(), StartResult::Started);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(g_CommPort, 0); // taken as stored
    EXPECT_EQ(g_UILanguage, 3);
    EXPECT_TRUE(g_FactoryMode);
    EXPECT_EQ(g_DefaultDataFile, QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c"));
    EXPECT_EQ(g_TempFilePath, app::AppMakePath({app::AppUserFolder(), QStringLiteral("KV47Temp.v47c")}));
    EXPECT_TRUE(QFileInfo::exists(app::AppMakePath({app::AppUserFolder(), QStringLiteral("CAL.xdb")})));
}

TEST_F(Start, DefaultsWithoutSettings)
{
    EXPECT_EQ(Main(), StartResult::Started);
    EXPECT_EQ(g_CommPort, 1);
    EXPECT_EQ(g_UILanguage, 1);
}

TEST_F(Start, ASecondInstanceSaysSoAndEnds)
{
    // Holds the instance lock under the name Main uses until the test ends; if it were not
    // acquired, Main would simply start and the test would prove nothing.
    plat::SingleInstance first(QStringLiteral("KV4700Vesko"));
    ASSERT_TRUE(first.Acquired());
    EXPECT_EQ(Main(), StartResult::AlreadyRunning);
    ASSERT_EQ(shownTexts(), QStringList{QStringLiteral("The Application is already running.")});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
}

TEST_F(Start, AMissingSchemaEndsBeforeAnyWindow)
{
    plat::SetProgramFolder(kvtest::FreshDir(QStringLiteral("noschema")));
    EXPECT_EQ(Main(), StartResult::Failed);
    ASSERT_EQ(shownTexts(), QStringList{QStringLiteral("Could not open Database, please reinstall Application.")});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    EXPECT_EQ(sink().shown[0].title, QStringLiteral("KV4700 Vesko Application"));
}

TEST_F(Start, ASettingThatIsNoNumberIsReportedByMain)
{
    // The store takes any text, so the bad value surfaces only when Main converts it to a number.
    app::AppSaveSharedUserSetting(QStringLiteral("CommPortNumber"), QStringLiteral("COM3"));
    EXPECT_EQ(Main(), StartResult::Failed);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Error: 13 Type mismatch [Main]")});
}

TEST_F(Start, TheStagedProgramStartsAndEndsWhenAskedTo)
{
    QProcess program;
    program.setProgram(QStringLiteral(VESKO_EXECUTABLE));
    program.start();
    ASSERT_TRUE(program.waitForStarted(60000));
    // It runs until it is closed: asked to end from outside, it leaves its
    // event loop with 0.
    const QString lock = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/KV4700Vesko.lock");
    // The wait also ends when the process dies, so a failed start does not use up the whole
    // minute; the state check that follows tells the two outcomes apart.
    plat::WaitUntil([&] { return QFileInfo::exists(lock) || program.state() == QProcess::NotRunning; }, 60000);
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    plat::WaitUntil([] { return false; }, 1000); // its windows come up meanwhile
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
    // The error output is searched as well as the exit code, since an undefined-behaviour report
    // can be printed by a program that still ends with 0.
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        EXPECT_FALSE(errors.contains(QLatin1String(report))) << errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(app::AppMakePath({app::AppUserFolder(), QStringLiteral("CAL.xdb")})));
}

} // namespace

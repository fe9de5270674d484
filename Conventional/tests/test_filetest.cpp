// The file-test mode over a folder of data files with the simulated radio
// attached: every file loaded, paged through, saved, programmed and read
// back; the command's form, an unknown model and an empty folder.
#include "test_comms_support.h"
#include "test_frame_support.h"

#include "file/FileMapping.h"
#include "platform/System.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <csignal>

#include <unistd.h>

using namespace mavek;

namespace {

class FileTest : public mavektest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        mavektest::ResetLinkState();
        scale = plat::TimeScale();
        // The page walk's pauses shortened; the radio answers at once.
        plat::SetTimeScale(0.1);
        noModeQuestion();
        g_PromptLoseData = false;
        input = kvtest::FreshDir(QStringLiteral("input")) + QLatin1Char('/');
        results = kvtest::FreshDir(QStringLiteral("results")) + QLatin1Char('/');
    }
    void TearDown() override
    {
        mavektest::ResetLinkState();
        radio.Stop();
        plat::SetTimeScale(scale);
        if (LoadedFrameWindow())
            LoadedFrameWindow()->hide();
        ResetProgramEnd();
        app::AppReleaseInstance();
        FrameTest::TearDown();
    }
    bool run(const QString& words)
    {
        SetCommandLine(words);
        return ProcessCommandLine();
    }
    void copyDefault(const char* name)
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"), input + QLatin1String(name)));
    }
    QString words(const QString& model) const
    {
        return QStringLiteral("FILETEST ") + input + QStringLiteral("*.v47p ") + input + QLatin1Char(' ') + results +
               QLatin1Char(' ') + model;
    }

    double scale = 1;
    QString input, results;
    mavektest::SimulatedRadio radio;
};

TEST_F(FileTest, EveryFileIsPagedSavedProgrammedAndReadBack)
{
    radio.StartFromFile({}, QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"));
    copyDefault("one.v47p");
    copyDefault("two.v47p");
    kvtest::WriteFile(input + QStringLiteral("notes.txt"), "not matched");
    EXPECT_FALSE(run(words(app::AppGetRadioModel(16))));
    EXPECT_TRUE(ProgramEnded());
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Finished test")) << shownTexts().join('|').toStdString();
    for (const char* name : {"testone.v47p", "testtwo.v47p"})
        EXPECT_TRUE(QFile::exists(results + QLatin1String(name))) << name;
    EXPECT_FALSE(QFile::exists(results + QStringLiteral("testnotes.txt")));
    // Two files, each programmed ("b" starts the writes) and read back
    // (the read asks for item 0 twice, the programming run once).
    EXPECT_EQ(radio.Received().count(QStringLiteral("b")), 2) << radio.Received().join(' ').toStdString();
    EXPECT_EQ(radio.Received().count(QStringLiteral("r00")), 6) << radio.Received().join(' ').toStdString();
    EXPECT_EQ(g_RadioModel, 16);
    EXPECT_EQ(g_CurrentFilePath,
              app::AppMakePath({plat::ProgramFolder(), app::AppGetDbFileExtension(QStringLiteral("KV47Temp"))}));
    // Every page is built: the program log lists none as lacking.
    const QString log = QString::fromUtf8(kvtest::ReadFile(app::AppLogPath()));
    EXPECT_FALSE(log.contains(QStringLiteral("File test: pages not available in this build: "))) << log.toStdString();
}

TEST_F(FileTest, AnEndSignalEndsTheRun)
{
    // The signal comes while the first file is programmed: the run ends
    // after that step, without reading the radio back or saving again.
    plat::QuitOnTerminationSignals();
    radio.StartFromFile({}, QStringLiteral(MAVEK_PROGRAM_DIR "/Default.v47p"));
    std::atomic<bool> signalled{false};
    radio.sim->SetCommandHook([&](const QString& command) {
        if (command == QLatin1String("b") && !signalled.exchange(true))
            ::kill(::getpid(), SIGTERM);
    });
    copyDefault("one.v47p");
    copyDefault("two.v47p");
    EXPECT_FALSE(run(words(app::AppGetRadioModel(16))));
    EXPECT_TRUE(signalled);
    EXPECT_TRUE(ProgramEnded());
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("Finished test"))) << shownTexts().join('|').toStdString();
    EXPECT_EQ(radio.Received().count(QStringLiteral("b")), 1) << radio.Received().join(' ').toStdString();
    EXPECT_EQ(radio.Received().count(QStringLiteral("r00")), 1) << "no read-back";
    EXPECT_EQ(QDir(results).entryList(QDir::Files).size(), 1);
    // The event loops the signal ended may run again (exec resets them).
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TEST_F(FileTest, TheCommandsFormAnUnknownModelAndAnEmptyFolder)
{
    EXPECT_FALSE(run(QStringLiteral("FILETEST only three words")));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().first().startsWith(QStringLiteral("File test format is as follows.\r\nFILETEST ")));
    EXPECT_EQ(LoadedFrameWindow(), nullptr);

    // Nothing matches: the frame window shows, then the end.
    sink().Reset();
    ResetProgramEnd();
    EXPECT_FALSE(run(words(app::AppGetRadioModel(5))));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Finished test")});
    EXPECT_TRUE(ProgramEnded());

    // An unknown model stops after the first file's first save.
    sink().Reset();
    ResetProgramEnd();
    copyDefault("a.v47p");
    copyDefault("b.v47p");
    EXPECT_FALSE(run(words(QStringLiteral("KV4799"))));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Not a valid model")});
    EXPECT_EQ(QDir(results).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(ProgramEnded());
}

} // namespace

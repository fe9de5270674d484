// The program asked to end from outside (SIGTERM) while it talks to the
// simulated radio, started as the user starts it (Main, its frame and page
// tree): a read at 300 baud stops at once and leaves programming mode; a
// test page ends as File > Exit ends it, the radio leaving test mode.
#include "CalLinkSupport.h"

#include "common/Application.h"
#include "common/ProgramRun.h"
#include "platform/System.h"
#include "shell/FrameWindow.h"
#include "shell/MainModule.h"
#include "shell/PageTreeWindow.h"

#include <QAction>
#include <QElapsedTimer>

#include <atomic>
#include <csignal>
#include <unistd.h>

using namespace vesko;

namespace veskotest {
namespace {

class ProgramEndSignal : public VeskoTest {
protected:
    void SetUp() override
    {
        VeskoTest::SetUp();
        ResetCalLinkState();
        plat::QuitOnTerminationSignals();
        m_scale = plat::TimeScale();
    }
    void TearDown() override
    {
        DestroyProgramWindows();
        ResetCalLinkState();
        if (sim)
            sim->Stop();
        plat::SetPortResolver({});
        app::ResetProgramEnd();
        plat::SetTimeScale(m_scale);
        VeskoTest::TearDown();
    }

    // A KV4720 on H5 answering at the baud rate, and the program started
    // with its page tree and the radio information page shown.
    void start(int baud)
    {
        radiosim::Config config;
        config.calibration = true;
        config.identityBytes = 32;
        config.baud = baud;
        sim = std::make_unique<radiosim::RadioSim>(config);
        sim->LoadItems(RadioFileItems("KV4720", "H5"));
        QString error;
        ASSERT_TRUE(sim->Start(&error)) << error.toStdString();
        // The port map of the shared settings names the radio's device as COM1.
        app::AppSaveSharedUserSetting(QStringLiteral("COM1"), sim->DevicePath());
        ASSERT_EQ(Main(), StartResult::Started) << shownTexts().join('|').toStdString();
        ASSERT_TRUE(plat::WaitUntil([] { return g_CurrentPage == Page::Specification; }, 10000))
            << "the start did not open the radio information page";
        sink().Reset();
        sim->ClearCommands();
    }

    // The radio's commands from the first one that matches.
    QStringList commandsFrom(const QString& first)
    {
        const QStringList all = sim->Commands();
        const qsizetype at = all.indexOf(first);
        return at < 0 ? QStringList{} : all.mid(at);
    }

    std::unique_ptr<radiosim::RadioSim> sim;

private:
    double m_scale = 1;
};

// Without the end at the signal the read would go on with the serial
// numbers and the calibration item, some 15 s at 300 baud.
TEST_F(ProgramEndSignal, AReadStopsAtOnceAndLeavesProgrammingMode)
{
    // The link's waits at their full length, as a radio at 300 baud needs.
    plat::SetTimeScale(1);
    start(300);
    const QString before = g_DataSourceText;
    // The signal comes while the radio sends the band item.
    QElapsedTimer sinceSignal;
    std::atomic<bool> signalled{false};
    sim->SetCommandHook([&](const QString& c) {
        if (c == QLatin1String("r40") && !signalled.exchange(true)) {
            sinceSignal.start();
            ::kill(::getpid(), SIGTERM);
        }
    });
    sink().Push(plat::Answer::Yes);
    MDIForm()->mnuReadRadio->trigger();
    sim->SetCommandHook({});
    ASSERT_TRUE(signalled) << sim->Commands().join(' ').toStdString() << " | " << shownTexts().join('|').toStdString();
    EXPECT_TRUE(plat::TerminationRequested());
    // The band item's reply (about 1 s at 300 baud) ends the read.
    EXPECT_LT(sinceSignal.elapsed(), 5000);
    const QStringList after = commandsFrom(QStringLiteral("r40"));
    EXPECT_EQ(after, (QStringList{"r40", "^"})) << sim->Commands().join(' ').toStdString();
    EXPECT_FALSE(sim->InProgrammingMode());
    // Nothing was read: the data held stay.
    EXPECT_EQ(g_DataSourceText, before);
    EXPECT_TRUE(g_RadioRunFailed);
}

// The battery page in its test: File > Exit and the end signal leave the
// page and the radio's test mode alike.
TEST_F(ProgramEndSignal, ATestPageEndsAsFileExitEndsIt)
{
    QStringList ending[2];
    for (const bool signalled : {false, true}) {
        SCOPED_TRACE(signalled ? "end signal" : "File > Exit");
        start(0);
        LoadedMainForm()->TreeView1_NodeClick(2);
        ASSERT_EQ(g_CurrentPage, Page::Battery);
        ASSERT_TRUE(plat::WaitUntil([&] { return sim->InTestMode() && sim->Commands().contains("163"); }, 10000))
            << sim->Commands().join(' ').toStdString();
        plat::WaitUntil([] { return false; }, 300); // the page's test runs
        const qsizetype inTest = sim->Commands().size();
        if (signalled) {
            ::kill(::getpid(), SIGTERM);
            ASSERT_TRUE(plat::WaitUntil([] { return plat::TerminationRequested(); }, 2000));
            // The program's end once its event loop has ended.
            DestroyProgramWindows();
        } else {
            sink().Push(plat::Answer::OK);
            MDIForm()->mnuExit->trigger();
            ASSERT_TRUE(app::ProgramEnded());
        }
        ASSERT_TRUE(plat::WaitUntil([&] { return !sim->InTestMode(); }, 3000))
            << sim->Commands().join(' ').toStdString();
        QStringList commands = sim->Commands().mid(inTest);
        // What the page polled meanwhile is not the end's.
        commands.removeAll(QStringLiteral("46"));
        ending[signalled ? 1 : 0] = commands;
        EXPECT_EQ(commands.value(commands.size() - 1), QStringLiteral("^"));
        DestroyProgramWindows();
        sim->Stop();
        ResetCalLinkState();
        app::ResetProgramEnd();
        VeskoTest::TearDown();
        VeskoTest::SetUp();
    }
    EXPECT_EQ(ending[1], ending[0]);
}

} // namespace
} // namespace veskotest

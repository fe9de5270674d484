#include "platform/System.h"
#include "testing/TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

TEST(System, TwipsAndPixels)
{
    struct Case {
        int pixels;
        double dpi;
        int twips;
    } cases[] = {{800, 96, 12000}, {600, 96, 9000}, {0, 96, 0}, {960, 144, 9600}, {-40, 96, -600}};
    for (const auto& c : cases) {
        EXPECT_EQ(plat::PixelsToTwips(c.pixels, c.dpi), c.twips);
        EXPECT_EQ(plat::TwipsToPixels(c.twips, c.dpi), c.pixels);
    }
}

TEST(System, JoinPathUsesOneSlash)
{
    EXPECT_EQ(plat::JoinPath("/a/", "b.txt"), "/a/b.txt");
    EXPECT_EQ(plat::JoinPath("/a", "b.txt"), "/a/b.txt");
    EXPECT_EQ(plat::JoinPath("/a/", "/b.txt"), "/a/b.txt");
    EXPECT_EQ(plat::JoinPath("", "b.txt"), "b.txt");
}

TEST(System, OnlyOneInstancePerProgram)
{
    {
        plat::SingleInstance first("KV4700Test");
        EXPECT_TRUE(first.Acquired());
        plat::SingleInstance second("KV4700Test");
        EXPECT_FALSE(second.Acquired());
        plat::SingleInstance other("KV4700Other");
        EXPECT_TRUE(other.Acquired());
    }
    plat::SingleInstance again("KV4700Test");
    EXPECT_TRUE(again.Acquired());
}

TEST(System, UserDataFolderIsPerProgramBelowXdgDataHome)
{
    EXPECT_EQ(plat::UserDataFolder("KV4700Mavek"), kvtest::Root() + "/data/kv4700/KV4700Mavek");
}

namespace {
// Runs with an environment variable changed (unset for a null value).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString* value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

constexpr QFile::Permissions kUserBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
QFile::Permissions Mode(const QString& path) { return QFileInfo(path).permissions() & ~kUserBits; }
} // namespace

TEST(System, UserDataFolderIsTheUsersAlone)
{
    const mode_t umaskBefore = ::umask(022);
    const QString home = kvtest::FreshDir("datahome") + "/not/there";
    const ScopedEnv data("XDG_DATA_HOME", &home);
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Created afresh, every folder of the path down to it.
    const QString folder = plat::UserDataFolder("KV4700Mavek");
    EXPECT_EQ(folder, home + "/kv4700/KV4700Mavek");
    for (const QString& dir : {folder, home + "/kv4700", home})
        EXPECT_EQ(Mode(dir), ownerOnly) << dir.toStdString();
    // One that an earlier build left open to others is closed.
    ASSERT_TRUE(QFile::setPermissions(folder, ownerOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    plat::UserDataFolder("KV4700Mavek");
    EXPECT_EQ(Mode(folder), ownerOnly);
    ::umask(umaskBefore);
}

TEST(System, WithoutARuntimeFolderTheLockIsInTheUserDataFolder)
{
    for (const QString& runtime : {QString(), kvtest::Root() + "/no-such-runtime"}) {
        SCOPED_TRACE(runtime.toStdString());
        const ScopedEnv env("XDG_RUNTIME_DIR", runtime.isEmpty() ? nullptr : &runtime);
        const QString lock = plat::UserDataFolder("KV4700Test") + "/KV4700Test.lock";
        {
            plat::SingleInstance first("KV4700Test");
            EXPECT_TRUE(first.Acquired());
            EXPECT_TRUE(QFileInfo::exists(lock));
            plat::SingleInstance second("KV4700Test");
            EXPECT_FALSE(second.Acquired());
        }
        EXPECT_FALSE(QFileInfo::exists(lock));
        EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + "/KV4700Test.lock"));
        EXPECT_FALSE(QFileInfo::exists(runtime));
    }
}

// The cases of a process run one after another: a case that receives an end
// signal leaves the next one neither the request nor an event loop that
// ends at once. The cases of AfterAnEndSignal run only when asked
// (--gtest_also_run_disabled_tests), in their order, in a process of the
// case below.
TEST(DISABLED_AfterAnEndSignal, TheSignalArrivesAndNoEventLoopSeesIt)
{
    plat::QuitOnTerminationSignals();
    ::kill(::getpid(), SIGTERM);
    for (int i = 0; i < 2000 && !plat::TerminationRequested(); ++i)
        ::usleep(1000);
    EXPECT_TRUE(plat::TerminationRequested());
}

// The programs' waits let events run without a loop of their own: the
// signal's notifier asks the application to quit while no loop of the
// application runs, which Qt keeps for the next loop.
TEST(DISABLED_AfterAnEndSignal, TheSignalIsSeenByAWaitThatLetsEventsRun)
{
    plat::QuitOnTerminationSignals();
    ::kill(::getpid(), SIGTERM);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(plat::TerminationRequested());
}

TEST(DISABLED_AfterAnEndSignal, TheNextCaseStartsWithout)
{
    EXPECT_FALSE(plat::TerminationRequested());
    QEventLoop loop;
    QTimer::singleShot(200, &loop, [&loop] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 7) << "the event loop ended before its own time";
    EXPECT_FALSE(plat::TerminationRequested());
}

TEST(System, ACaseAfterAnEndSignalStartsWithoutIt)
{
    QProcess cases;
    cases.setProcessChannelMode(QProcess::MergedChannels);
    cases.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=DISABLED_AfterAnEndSignal.*")});
    ASSERT_TRUE(cases.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(cases.readAll());
    EXPECT_EQ(cases.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(cases.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 3 tests."))) << out.toStdString();
}

// Entry point of every test executable.
#include "TestEnv.h"
#include "common/ButtonKeys.h"
#include "common/FieldKit.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "platform/Serial.h"
#include "platform/System.h"
#include "platform/Wait.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace kvtest {
void SetRoot(const QString& root);
}

namespace {

// The case running now, for the crash report: the cases of a suite share a
// process, so a crash must say which of them it ended.
char g_running[1024];

void ReportCrash(int sig)
{
    static const char head[] = "\n[ CRASHED  ] ";
    ssize_t ignored = ::write(STDERR_FILENO, head, sizeof head - 1);
    static const char outside[] = "(outside a case: set-up or end of the process)";
    const char* what = g_running[0] ? g_running : outside;
    ignored = ::write(STDERR_FILENO, what, std::strlen(what));
    ignored = ::write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// What each case starts from, also when an earlier case of its process
// changed it: a fresh message sink, the suites' time scale, and the
// platform's process-wide flags as at the start of the process (no end
// signal received, no database step made to fail).
class EachCase : public ::testing::EmptyTestEventListener {
public:
    explicit EachCase(double scale)
        : m_scale(scale)
    {
    }

private:
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::snprintf(g_running, sizeof g_running, "%s.%s", info.test_suite_name(), info.name());
        kvtest::Sink().Reset();
        plat::SetTimeScale(m_scale);
        plat::ClearTerminationRequest();
        // A quit that an end signal asked of the application while no loop
        // of the application's own ran (QCoreApplication::exit) stays with
        // the thread and ends every later event loop at once, a dialog's
        // included; the application's own loop, run for an instant, forgets
        // it as it ends.
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
        if (probe.exec() == -1) {
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
        plat::dao::testing::SetCompactFailStep(plat::dao::testing::CompactNoFailure);
        plat::dao::testing::FailRollbacks(0);
        kvtest::BeginCase();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        kvtest::EndCase();
        g_running[0] = '\0';
    }

    double m_scale;
};

} // namespace

int main(int argc, char** argv)
{
    // With KV_CASE_REPORTS (a folder) the process reports its cases and
    // their times there, in a file of its own (the test command sets it;
    // scripts/case-times.sh makes the table of the cases' times of it).
    if (const char* reports = std::getenv("KV_CASE_REPORTS"); reports && *reports) {
        const char* slash = std::strrchr(argv[0], '/');
        const std::string exe = slash ? slash + 1 : argv[0];
        GTEST_FLAG_SET(output, std::string("xml:") + reports + "/" + exe + "-" + std::to_string(::getpid()) + ".xml");
    }
    ::testing::InitGoogleTest(&argc, argv);

    // The tests' folders are in memory-backed storage where there is some:
    // the working databases sync every write, which on a busy disk costs
    // far more than the tests themselves. The temporary folder of the
    // tests and of the programs they start is inside the root too.
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    QTemporaryDir tmp(base + QStringLiteral("/kvtest-XXXXXX"));
    if (!tmp.isValid())
        return 2;
    const QString root = tmp.path();
    kvtest::SetRoot(root);
    for (const char* sub : {"config", "xdg", "data", "runtime", "tmp"})
        QDir().mkpath(root + QStringLiteral("/") + QString::fromLatin1(sub));
    setenv("TMPDIR", qPrintable(root + QStringLiteral("/tmp")), 1);
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_CONFIG_HOME", qPrintable(root + QStringLiteral("/config")), 1);
    setenv("XDG_CONFIG_DIRS", qPrintable(root + QStringLiteral("/xdg")), 1);
    setenv("XDG_DATA_HOME", qPrintable(root + QStringLiteral("/data")), 1);
    setenv("XDG_RUNTIME_DIR", qPrintable(root + QStringLiteral("/runtime")), 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The programs' waits are scaled down (a 4000 ms time-out lasts 200 ms),
    // also in the programs the tests start; tests of a duration itself set
    // the scale back to 1.
    setenv("KV_TIME_SCALE", kvtest::kTestTimeScale, 0);

    QApplication app(argc, argv);
    // The windows the cases build are the programs' windows in an
    // application as every program's start leaves it (app::StartApplication):
    // its lists take the list keys and Return presses the focused button.
    // The start's end signals are left out: a test process ends on them.
    app::HoldEveryListToListKeys(&app);
    app::ReturnPressesFocusedButtons(&app);
    plat::InstallMessageSink(&kvtest::Sink());
    ::testing::UnitTest::GetInstance()->listeners().Append(new EachCase(plat::TimeScale()));
    // The sanitizers end a process they find at fault with abort().
    std::signal(SIGABRT, ReportCrash);
    const int rc = RUN_ALL_TESTS();
    // The ports the cases left open (the programs' links are never
    // destroyed) are closed, so that their locks go with the process.
    plat::CloseOpenPorts();
    plat::InstallMessageSink(nullptr);
    return rc;
}

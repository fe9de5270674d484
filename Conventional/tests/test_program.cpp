// The staged program run as a process, as a user or an installer starts it:
// its own settings, data and runtime folders, the sanitizers of the build
// watching it to its end.
#include "common/WorkingDatabase.h"
#include "platform/Dao.h"
#include "platform/Wait.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

const QString kProgramDir = QStringLiteral(MAVEK_PROGRAM_DIR);
// Upper bounds of the waits for the process (a sanitized start under load
// takes seconds); a run that passes never waits for them.
constexpr int kStartBoundMs = 120000;

class StagedProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = kvtest::FreshDir(QStringLiteral("run"));
        for (const char* sub : {"config", "xdg", "data", "runtime"})
            ASSERT_TRUE(QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub)));
        QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        userFolder = root + QStringLiteral("/data/kv4700/KV4700Mavek");
        working = userFolder + QStringLiteral("/CNV.xdb");
        key = QSettings(kProgramDir + QStringLiteral("/defaults.ini"), QSettings::IniFormat)
                  .value(QStringLiteral("Conventional/DatabasePassword"))
                  .toString();
        shippedVersion = app::SchemaVersion(kProgramDir + QStringLiteral("/CNV.xdb"), key).value_or(-1);
        ASSERT_GE(shippedVersion, 1) << "the staged schema database carries no version";
    }
    void TearDown() override
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kStartBoundMs);
        }
    }

    // A working copy of the shipped database with one table dropped and the
    // given schema version, as a user folder holds it before the start.
    void PlaceBrokenCopy(long long version)
    {
        ASSERT_TRUE(QDir().mkpath(userFolder));
        ASSERT_TRUE(QFile::copy(kProgramDir + QStringLiteral("/CNV.xdb"), working));
        QFile::setPermissions(working, QFile::ReadOwner | QFile::WriteOwner);
        auto db = plat::dao::Database::Open(working, key);
        db->Execute(QStringLiteral("DROP TABLE AudibleToneTable"));
        db->Execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        db->Close();
    }

    void Start(const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), root + QStringLiteral("/xdg"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProgram(kProgramDir + QStringLiteral("/KV4700Mavek"));
        process.setArguments(arguments);
        process.start();
        ASSERT_TRUE(process.waitForStarted(kStartBoundMs)) << process.errorString().toStdString();
    }

    // True once the program holds its single-instance lock (its handling of
    // the end signals is in place by then); false when it ended before.
    bool WaitForLock()
    {
        const QString lock = root + QStringLiteral("/runtime/KV4700Mavek.lock");
        plat::WaitUntil([&] { return QFileInfo::exists(lock) || process.state() == QProcess::NotRunning; },
                        kStartBoundMs);
        return QFileInfo::exists(lock) && process.state() != QProcess::NotRunning;
    }

    void WaitForEnd()
    {
        ASSERT_TRUE(process.waitForFinished(kStartBoundMs)) << "the program did not end";
        errors = QString::fromLocal8Bit(process.readAllStandardError());
    }

    // What the sanitizers or the C library said about the run.
    void ExpectCleanRun() const
    {
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "corrupted", "double free"})
            EXPECT_FALSE(errors.contains(QLatin1String(report))) << errors.toStdString();
    }

    QString root, userFolder, working, key;
    long long shippedVersion = 0;
    QProcess process;
    QString errors;
};

} // namespace

TEST_F(StagedProgram, AnOlderWorkingDatabaseIsUpgradedAndTheProgramRuns)
{
    PlaceBrokenCopy(shippedVersion - 1);
    Start({QStringLiteral("TESTAUTOMATION")});
    ASSERT_TRUE(WaitForLock()) << process.readAllStandardError().toStdString();
    // Asked to end, a program that started leaves its event loop with 0; one
    // whose start failed has ended by itself with 1.
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    WaitForEnd();
    ExpectCleanRun();
    EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
    EXPECT_EQ(app::SchemaVersion(working, key), shippedVersion);
    auto db = plat::dao::Database::Open(working, key, true);
    EXPECT_TRUE(db->TableExists(QStringLiteral("AudibleToneTable")));
    db->Close();
    EXPECT_EQ(QDir(userFolder).entryList({QStringLiteral(".CNV.xdb.*")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(StagedProgram, AWorkingDatabaseOfThisVersionThatLacksATableIsMadeAgain)
{
    // The shipped version, yet a table missing: the program could not open
    // it, so it is made again, the log says so, and the program runs.
    PlaceBrokenCopy(shippedVersion);
    Start({QStringLiteral("TESTAUTOMATION")});
    ASSERT_TRUE(WaitForLock()) << process.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    WaitForEnd();
    ExpectCleanRun();
    EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
    auto db = plat::dao::Database::Open(working, key, true);
    EXPECT_TRUE(db->TableExists(QStringLiteral("AudibleToneTable")));
    db->Close();
    const QString log = QString::fromUtf8(kvtest::ReadFile(userFolder + QStringLiteral("/KV4700Mavek.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("The working database ") + working +
                             QStringLiteral(" lacked tables or columns of this version; it was made again")))
        << log.toStdString();
}

TEST_F(StagedProgram, AnAutomationRunRefusedAsASecondInstanceEndsByItself)
{
    // Another instance holds the lock: the refusal is the first box of the
    // run, shown before the command line is read, and answers by itself.
    QLockFile other(root + QStringLiteral("/runtime/KV4700Mavek.lock"));
    ASSERT_TRUE(other.tryLock(0));
    Start({QStringLiteral("TESTAUTOMATION")});
    WaitForEnd();
    ExpectCleanRun();
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("The Application is already running."))) << errors.toStdString();
}

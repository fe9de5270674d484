// Entry point of every test executable.
#include "TestEnv.h"
#include "platform/MessageSink.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kvtest {
void SetRoot(const QString& root);
}

namespace {
class ResetSink : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { kvtest::Sink().Reset(); }
};
} // namespace

int main(int argc, char** argv)
{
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
    plat::InstallMessageSink(&kvtest::Sink());
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetSink);
    const int rc = RUN_ALL_TESTS();
    plat::InstallMessageSink(nullptr);
    return rc;
}

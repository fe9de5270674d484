// Entry point of every test executable.
#include "TestEnv.h"
#include "platform/MessageSink.h"

#include <QApplication>
#include <QDir>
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

    QTemporaryDir tmp(QDir::tempPath() + QStringLiteral("/kvtest-XXXXXX"));
    if (!tmp.isValid())
        return 2;
    const QString root = tmp.path();
    kvtest::SetRoot(root);
    for (const char* sub : {"config", "xdg", "data", "runtime"})
        QDir().mkpath(root + QStringLiteral("/") + QString::fromLatin1(sub));
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("XDG_CONFIG_HOME", qPrintable(root + QStringLiteral("/config")), 1);
    setenv("XDG_CONFIG_DIRS", qPrintable(root + QStringLiteral("/xdg")), 1);
    setenv("XDG_DATA_HOME", qPrintable(root + QStringLiteral("/data")), 1);
    setenv("XDG_RUNTIME_DIR", qPrintable(root + QStringLiteral("/runtime")), 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QApplication app(argc, argv);
    plat::InstallMessageSink(&kvtest::Sink());
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetSink);
    const int rc = RUN_ALL_TESTS();
    plat::InstallMessageSink(nullptr);
    return rc;
}

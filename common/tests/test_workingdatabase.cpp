// The per-user working copy of a program's schema database: kept while it
// has the shipped schema version, made again otherwise, always through a
// temporary file renamed into place.
#include "common/WorkingDatabase.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using app::UpdateWorkingDatabase;
using app::WorkingCopyOutcome;

namespace {

const QString kKey = QStringLiteral("shipped-key");

// A database with the given tables and schema version.
void MakeDatabase(const QString& path, const QString& key, long long version, const QStringList& tables)
{
    QFile::remove(path);
    auto db = plat::dao::Database::Create(path, key);
    for (const QString& t : tables)
        db->Execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY)").arg(t));
    db->Execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
    db->Close();
}

QStringList Tables(const QString& path, const QString& key = kKey)
{
    auto db = plat::dao::Database::Open(path, key, true);
    QStringList names = db->TableNames();
    db->Close();
    names.sort();
    return names;
}

class WorkingDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = kvtest::FreshDir(QStringLiteral("program"));
        user = kvtest::FreshDir(QStringLiteral("user"));
        shipped = program + QStringLiteral("/CNV.xdb");
        working = user + QStringLiteral("/CNV.xdb");
        MakeDatabase(shipped, kKey, 3, {QStringLiteral("ChannelTable"), QStringLiteral("AudibleToneTable")});
    }
    // Files of the user folder, hidden ones included.
    QStringList UserFiles() const
    {
        return QDir(user).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QString program, user, shipped, working;
    const QStringList shippedTables{QStringLiteral("AudibleToneTable"), QStringLiteral("ChannelTable")};
};

} // namespace

TEST_F(WorkingDatabase, OnlyACopyOfTheShippedVersionIsKept)
{
    const struct {
        const char* what;
        std::function<void(const QString&)> prepare; // the working copy before the start
        WorkingCopyOutcome outcome;
    } cases[] = {
        {"none yet", [](const QString&) {}, WorkingCopyOutcome::Created},
        {"an older build's copy, one table missing",
         [](const QString& p) { MakeDatabase(p, kKey, 0, {QStringLiteral("ChannelTable")}); }, WorkingCopyOutcome::Replaced},
        {"a newer build's copy",
         [](const QString& p) { MakeDatabase(p, kKey, 4, {QStringLiteral("ChannelTable")}); }, WorkingCopyOutcome::Replaced},
        {"no database at all", [](const QString& p) { kvtest::WriteFile(p, "half a copy"); }, WorkingCopyOutcome::Replaced},
        {"an empty file", [](const QString& p) { kvtest::WriteFile(p, ""); }, WorkingCopyOutcome::Replaced},
        {"keyed with another key",
         [](const QString& p) { MakeDatabase(p, QStringLiteral("other"), 3, {QStringLiteral("ChannelTable")}); },
         WorkingCopyOutcome::Replaced},
        {"the shipped version, a table dropped",
         [](const QString& p) { MakeDatabase(p, kKey, 3, {QStringLiteral("ChannelTable")}); }, WorkingCopyOutcome::Repaired},
        {"the shipped version, a column gone",
         [](const QString& p) {
             MakeDatabase(p, kKey, 3, {QStringLiteral("ChannelTable")});
             auto db = plat::dao::Database::Open(p, kKey);
             db->Execute(QStringLiteral("CREATE TABLE AudibleToneTable (Other INTEGER)"));
             db->Close();
         },
         WorkingCopyOutcome::Repaired},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(working);
        c.prepare(working);
        EXPECT_EQ(UpdateWorkingDatabase(shipped, working, kKey), c.outcome);
        EXPECT_EQ(kvtest::ReadFile(working), kvtest::ReadFile(shipped));
        EXPECT_EQ(QFileInfo(working).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                  QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(UserFiles(), QStringList{QStringLiteral("CNV.xdb")});
    }
}

TEST_F(WorkingDatabase, ACopyOfTheShippedVersionStaysAsItIs)
{
    // The user's copy holds rows (and here a table) of its own.
    MakeDatabase(working, kKey, 3, {QStringLiteral("ChannelTable"), QStringLiteral("AudibleToneTable"), QStringLiteral("Mine")});
    const QByteArray before = kvtest::ReadFile(working);
    EXPECT_EQ(UpdateWorkingDatabase(shipped, working, kKey), WorkingCopyOutcome::Kept);
    EXPECT_EQ(kvtest::ReadFile(working), before);

    // A shipped file that the key does not open cannot be compared with:
    // the working copy stays (opening it will report the key).
    EXPECT_EQ(UpdateWorkingDatabase(shipped, working, QStringLiteral("wrong")), WorkingCopyOutcome::Kept);
    EXPECT_EQ(kvtest::ReadFile(working), before);

    // Nothing shipped: nothing is done.
    ASSERT_TRUE(QFile::remove(shipped));
    EXPECT_EQ(UpdateWorkingDatabase(shipped, working, kKey), WorkingCopyOutcome::NoSchema);
    EXPECT_EQ(kvtest::ReadFile(working), before);
}

TEST_F(WorkingDatabase, WhatAnInterruptedRunLeftIsNotTakenForTheCopy)
{
    MakeDatabase(working, kKey, 1, {QStringLiteral("ChannelTable")});
    // A copy cut short by an earlier start, and the journal of a write to
    // the old copy that never finished.
    kvtest::WriteFile(user + QStringLiteral("/.CNV.xdb.Ab12Cd"), "half a copy");
    kvtest::WriteFile(working + QStringLiteral("-journal"), QByteArray(512, '\x5a'));
    kvtest::WriteFile(user + QStringLiteral("/.CNV.xdb.notours"), "kept");
    EXPECT_EQ(UpdateWorkingDatabase(shipped, working, kKey), WorkingCopyOutcome::Replaced);
    EXPECT_EQ(Tables(working), shippedTables);
    EXPECT_EQ(app::SchemaVersion(working, kKey), 3);
    EXPECT_EQ(UserFiles(), (QStringList{QStringLiteral(".CNV.xdb.notours"), QStringLiteral("CNV.xdb")}));
}

TEST_F(WorkingDatabase, ACopyThatCannotBePutInPlaceIsReportedAndLeavesNothing)
{
    // A folder where the working copy should be: the rename cannot replace it.
    ASSERT_TRUE(QDir().mkpath(working + QStringLiteral("/inside")));
    try {
        UpdateWorkingDatabase(shipped, working, kKey);
        ADD_FAILURE() << "no error raised";
    } catch (const plat::VbError& e) {
        EXPECT_EQ(e.number(), plat::ErrNo::PathFileAccessError);
        EXPECT_TRUE(e.description().contains(working)) << e.description().toStdString();
    }
    EXPECT_TRUE(QFileInfo(working + QStringLiteral("/inside")).isDir());
    EXPECT_TRUE(UserFiles().isEmpty()) << UserFiles().join(' ').toStdString();
}

TEST(SchemaVersion, IsTheFilesUserVersionWhenTheKeyOpensIt)
{
    const QString path = kvtest::FreshDir(QStringLiteral("version")) + QStringLiteral("/v.xdb");
    MakeDatabase(path, kKey, 42, {QStringLiteral("T")});
    EXPECT_EQ(app::SchemaVersion(path, kKey), 42);
    EXPECT_EQ(app::SchemaVersion(path, QStringLiteral("other")), std::nullopt);
    EXPECT_EQ(app::SchemaVersion(path + QStringLiteral(".missing"), kKey), std::nullopt);
}

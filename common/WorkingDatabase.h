#pragma once
// The per-user working copy of a program's schema database.
//
// Each program ships its schema database in its program folder (CNV.xdb for
// the conventional program) and works on a copy in its per-user data folder.
// The shipped file carries its schema version as user_version (set by the
// build from the schema folder's VERSION file). At start the working copy is
// made again from the shipped file when it is missing, does not open with
// the key, carries another version, or lacks a table or column of the
// shipped file (which the program could not open); otherwise it is kept. A new copy is
// written to a temporary file beside the working copy and renamed into
// place once complete, so an interrupted copy never takes its place.

#include <QString>

#include <memory>
#include <optional>

namespace plat::dao {
class Database;
}

namespace app {

enum class WorkingCopyOutcome {
    Kept,     // the working copy has the shipped version
    Created,  // there was none
    Replaced, // it had another version or did not open
    Repaired, // it had the shipped version but lacked a table or column of it
    NoSchema, // nothing is shipped: nothing was done
};

// The schema version (user_version) of a database file, or nothing when it
// does not open with the key.
std::optional<long long> SchemaVersion(const QString& path, const QString& key);

// Brings `working` in line with `shipped` as described above. Raises a
// plat::VbError when a new copy cannot be written; the previous working copy
// is then left as it was.
WorkingCopyOutcome UpdateWorkingDatabase(const QString& shipped, const QString& working, const QString& key);

// The writes made on the working database while one lives (a clearing, a
// mapping run: the rows of whole tables) go to it as one transaction
// instead of one per row. It is committed however the scope ends, so that
// what a failed or refused run wrote stays as it would without the batch.
// Nothing happens without a database.
class WriteBatch {
public:
    explicit WriteBatch(const std::shared_ptr<plat::dao::Database>& db);
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

private:
    std::weak_ptr<plat::dao::Database> m_db;
    int m_level = 0;
};

} // namespace app

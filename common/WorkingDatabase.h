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


#include "platform/Dao.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace app {

// The program's working database (g_DB); without one raises 91.
plat::dao::Database& WorkingDb();

// A program's answer to a rollback its working database refused (the
// database was opened again from its file, see plat::dao::Transaction):
// its shared record sets opened again on it (reopenSets), then the failure
// shown as the pending error with the location "Working Database"
// (displayError, the program's DisplayError).
void AnswerRefusedRollbacks(std::function<void()> reopenSets, std::function<void(const QString& location)> displayError);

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
    std::shared_ptr<plat::dao::Database> m_db; // kept while its transaction lives
    std::optional<plat::dao::Transaction> m_transaction;
};

// A load of a configuration into the working database (a data file, a QEL
// file, a radio's image) as one transaction. What the load wrote is
// committed unless the database failed to store one of its writes (a full
// disk, the file-size limit, an I/O error, a trigger's refusal: see
// plat::dao::Database::StorageFailures); then the whole load is rolled back
// and the database holds the configuration it held before. While a load
// lives, such a failure passes the traps of the steps in between
// (common/Trap.h) and ends the load at once, reported once by its caller.
// A commit the database file cannot hold (the file-size limit, a full disk)
// is such a failure. An outermost load that is undone ends with a
// checkpoint of the working database (plat::dao::Database::Checkpoint), so
// that the next load has the whole of the log's room.
class LoadTransaction {
public:
    // On the program's working database (g_DB).
    LoadTransaction();
    // Not finished: rolled back.
    ~LoadTransaction();
    LoadTransaction(const LoadTransaction&) = delete;
    LoadTransaction& operator=(const LoadTransaction&) = delete;

    // Whether a write of this load failed so far.
    bool WriteFailed() const;
    // Ends the load: committed, or rolled back after a failed write (the
    // commit's own included). True when committed.
    bool Finish();
    // The database engine's text of the write that failed.
    QString FailureText() const;

private:
    std::shared_ptr<plat::dao::Database> m_db;
    std::optional<plat::dao::Transaction> m_transaction;
    quint64 m_failuresBefore = 0;
    LoadTransaction* m_outer = nullptr;
    bool m_finished = false;
    void endRun();
};

// Whether the load under way (the innermost LoadTransaction) met a failed
// write: the traps let the failure go on to the load's caller.
bool LoadWriteFailed();

// What a start says when its working database cannot store the default
// data (the database's path at %0:s, the engine's text at %1:s): without
// them the program has no data to show, and it ends.
inline constexpr char kStartNotStoredText[] =
    "The working database %0:s cannot store the default data (%1:s). The program cannot start: make room on the "
    "disk and start it again.";

// Says once, in a box and in the log (a start for an automation client has
// no one to read the box), that the start's default data could not be
// stored (why: the engine's text); the caller ends the program.
void ReportStartNotStored(const QString& why);

// What a start says when the working copy of the database cannot be made
// (what failed, naming the copy and the reason, at %0:s).
inline constexpr char kWorkingCopyNotMadeText[] =
    "%0:s. The program cannot start: make the folder writable or make room on the disk, and start it again.";

// Says once, in a box and in the log, that the working copy could not be
// made (what: the failure's own text).
void ReportWorkingCopyNotMade(const QString& what);

enum class LoadOutcome {
    Loaded,      // the body gave True and every write was stored
    NotLoaded,   // the body gave False (what it wrote stays, as without the transaction)
    Refused,     // the body gave False and the load was rolled back: the configuration held before is there again
    WriteFailed, // rolled back: the configuration held before is there again
};

// What becomes of a load whose body gives False (the file refused by its
// reader): what it wrote stays (the caller then loads the defaults), or the
// load is undone as after a failed write.
enum class RefusedLoad { Stays, Undone };

// The identity of the data held in the program context (product and band
// codes, model, versions, the QEL version, the current file), as it was
// when the object was made, to be put back after a load that was undone.
class HeldIdentity {
public:
    HeldIdentity();
    ~HeldIdentity();
    HeldIdentity(const HeldIdentity&) = delete;
    HeldIdentity& operator=(const HeldIdentity&) = delete;
    void Restore() const;

private:
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};

// Runs a load as one LoadTransaction. After a failed write (and, when
// refused is Undone, after a body that gave False) the load is rolled back,
// the variables in kept and the identity of the data in the program
// context take their values from before the load again, and undone is
// given the engine's text of the failed write (empty for a refusal, whose
// reason the reader has told).
template <typename Body, typename Undone, typename... Kept>
LoadOutcome LoadAsOneTransaction(RefusedLoad refused, Body&& body, Undone&& undone, Kept&... kept)
{
    const std::tuple<Kept...> before{kept...};
    const HeldIdentity identity;
    LoadOutcome outcome = LoadOutcome::NotLoaded;
    QString why;
    {
        LoadTransaction load;
        bool loaded = false;
        try {
            loaded = body();
        } catch (...) {
            if (!load.WriteFailed())
                throw;
        }
        if (!loaded && refused == RefusedLoad::Undone && !load.WriteFailed())
            outcome = LoadOutcome::Refused; // rolled back as the load ends
        else if (load.Finish())
            outcome = loaded ? LoadOutcome::Loaded : LoadOutcome::NotLoaded;
        else {
            outcome = LoadOutcome::WriteFailed;
            why = load.FailureText();
        }
    }
    if (outcome == LoadOutcome::WriteFailed || outcome == LoadOutcome::Refused) {
        std::tie(kept...) = before;
        identity.Restore();
        undone(why);
    }
    return outcome;
}

} // namespace app

#pragma once
// The database layer of the suite: databases, record sets and transactions
// with the behaviour the programs were written against (table-type record
// sets with Seek on an index, dynasets with live field values, Edit/AddNew/
// Update, Find, bookmarks, clones), over an encrypted SQLite file.
//
// Every failure is raised as plat::VbError with the database engine numbers
// of platform/Error.h (3021 no current record, 3022 duplicate key, 3031 wrong
// password, ...), source "DAO.Database" or "DAO.Recordset".
//
// Values: NULL reads as an invalid QVariant; integers read as qlonglong,
// reals as double, text as QString, blobs as QByteArray. QDate / QDateTime /
// QTime are stored as ISO text ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss",
// "HH:mm:ss"). Every value travels as a bound parameter.
//
// Text comparison: Seek, ORDER BY and unique indexes compare text with the
// collation of the column or index, so a text key that must behave as it did
// in the original files (case does not matter) is declared COLLATE NOCASE in
// the schema. The Find methods always compare text without regard to case.
//
// A walk over a dynaset or table set reads its rows ahead, a block at a time,
// and keeps them while nothing can have changed them (no row of the table
// changed on the connection but by the set's own write of one row, followed,
// no rollback, no statement of the caller's own text but an INSERT, UPDATE or
// DELETE that changed no row of the table, no other connection of this
// process on the file): a field read shows every change made before it.
//
// One process may hold any number of Database objects, on different files or
// on the same one; each has its own connection. Nothing here is thread-safe:
// a Database and its record sets belong to one thread.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

namespace plat::dao {

struct Connection;
class Recordset;

enum RecordsetType {
    Table = 1,   // one table, in index order once Index is set; Seek
    Dynaset = 2, // rows fixed at open / Requery, values read live, updatable
    Snapshot = 4 // rows and values copied at open; read-only
};

enum EditModeType { EditNone = 0, EditInProgress = 1, EditAdd = 2 };

class Database {
public:
    // Opens an existing file. Raises 3024 when it does not exist, 3031 when
    // a key was given and it does not open the file (or the file is no
    // database), 3343 when no key was given and the file is no database,
    // 3051 when the file cannot be opened at all.
    static std::unique_ptr<Database> Open(const QString& path, const QString& key, bool readOnly = false);
    // Creates a new, empty file encrypted with key (no key: a plain file).
    // Raises 3204 when the file already exists, 3044 when its folder does not.
    static std::unique_ptr<Database> Create(const QString& path, const QString& key);

    // Rewrites the file into a fresh copy in the same folder, checks the
    // copy (integrity, tables, row counts, user_version) and puts it in place
    // of the original with one rename. On any failure the original is left
    // exactly as it was, the copy is removed, the result is false and *error
    // tells why. The file must not be open in this process (a Database on it
    // is refused) nor written by another one while this runs.
    static bool CompactDatabase(const QString& path, const QString& key, QString* error = nullptr);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement with its parameters bound in order (? or :name
    // placeholders); returns the number of rows it inserted, changed or
    // deleted. Raises 3061 when the number of values differs from the number
    // of placeholders, 3142 when more than one statement is given.
    long Execute(const QString& sql, const QVariantList& params = {});
    // Runs every statement of a script (comments allowed), without
    // parameters. A failure names the line of the statement that failed.
    void ExecuteScript(const QString& sql);

    // tableOrSql is either the name of a table (or view) or a SELECT.
    // A Table record set needs a table name. A Dynaset over a SELECT on one
    // table (no join, grouping, DISTINCT or compound) is updatable; any other
    // SELECT gives a read-only record set (Edit/AddNew/Delete raise 3027).
    std::unique_ptr<Recordset> OpenRecordset(const QString& tableOrSql, RecordsetType type = Dynaset,
                                             const QVariantList& params = {});

    // Transactions nest; Rollback undoes the innermost level. Closing with a
    // transaction pending rolls it back. CommitTrans/Rollback without
    // BeginTrans raise 3034.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransactionLevel() const;
    // The statements (a COMMIT among them) that failed since the file was
    // opened because it could not take a write: a full disk, a write past
    // the file-size limit, an I/O error, a read-only or damaged file, no
    // memory, a trigger's refusal. Key and value checks are not counted. The
    // engine's text of the last of them.
    quint64 StorageFailures() const;
    QString LastStorageFailure() const;

    // Closes the file and opens it again with the same key and mode: what
    // was not committed is gone, every record set of the old connection is
    // invalid (3420), the working-copy journal is kept, and so are the
    // storage failures counted. Raises as Open does.
    void Reopen();

    // For a working copy that the program fills from its data files: the
    // journal becomes a write-ahead log beside the file and a commit no
    // longer waits for the disk (a checkpoint does: one follows the commit
    // after which the log holds a thousand pages, or sooner the commit after
    // which the log could not take another as large as the largest so far
    // under the file-size limit or in the disk's free room; and Checkpoint).
    // A crash of the program
    // loses nothing committed; a power failure may lose the last commits but
    // leaves the file whole. False, and the journal as it was, for a
    // read-only database or one that keeps no such log (a file in memory);
    // raises while a transaction is pending.
    //
    // Each commit of such a copy first makes the file as large as the
    // commit leaves the database, so that what is committed can always be
    // copied from the log into the file: a commit the disk or the file-size
    // limit cannot hold fails as a storage failure (its text says which),
    // before anything of it is committed.
    bool UseWorkingCopyJournal();
    // The log's committed pages copied into the file, so that the next write
    // starts the log again from its beginning: the log never holds more
    // than what was written since. Nothing to do (no log, nothing new in it)
    // costs nothing; false when the pages could not be copied (they stay in
    // the log, committed) or a transaction is pending.
    bool Checkpoint();

    // Closes the file. Every record set of this database becomes invalid:
    // any use raises 3420. Closing twice does nothing.
    void Close();
    bool IsOpen() const;
    bool IsReadOnly() const;

    bool TableExists(const QString& name) const;
    QStringList TableNames() const;
    QString Path() const;

private:
    Database();
    std::shared_ptr<Connection> m_conn;
    QString m_path;
    QString m_key;
    bool m_workingJournal = false;
    void reserveRoomForCommit();
};

// One transaction for a scope: begun when made; rolled back when the scope
// is left without Commit (the failure that left it goes on). This is the
// one rule for a rollback the database refuses: the connection then holds
// a state nobody can trust, so the failure is reported (to the reporter
// below) and the database is closed and opened again from its file, which
// holds what was committed before the transaction.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Commits this level, and first the levels inside it that a failure left
    // open. Raises as CommitTrans does; the transaction then stays pending.
    void Commit();
    // Undoes this level (and the levels inside it) now. Never raises: a
    // refused rollback goes the way described above. Nothing to do after
    // Commit, or when the database ended the transaction itself.
    void Rollback();
    bool Pending() const { return m_pending; }

private:
    Database& m_db;
    int m_level = 0;
    bool m_pending = false;
};

// Runs the work in one Transaction: committed when it ends, rolled back when
// it raises (the failure goes on).
void InTransaction(Database& db, const std::function<void()>& work);

// Who is told of a refused rollback: the database (already opened again,
// or closed when that failed too) and the text of what failed. Without one
// the text goes to the log. Gives the reporter it replaces.
using RollbackFailureReporter = std::function<void(Database& db, const QString& text)>;
RollbackFailureReporter SetRollbackFailureReporter(RollbackFailureReporter reporter);

// The equality of FindFirst and its kind: text without regard to case,
// numbers by value, text and number by the number the text reads as; Null
// equals nothing (as in a Jet criteria expression). For look-ups built once
// over the values of a set that find what the Find methods would.
bool CriteriaEqual(const QVariant& a, const QVariant& b);

// rs["ChanName"] reads a field; rs["ChanName"] = value sets it (between
// Edit/AddNew and Update).
class FieldRef {
public:
    FieldRef(Recordset& rs, QString name) : m_rs(rs), m_name(std::move(name)) {}
    FieldRef(const FieldRef&) = default;
    QVariant Value() const;
    operator QVariant() const { return Value(); }
    FieldRef& operator=(const QVariant& value);
    FieldRef& operator=(const FieldRef& other) { return *this = other.Value(); }

private:
    Recordset& m_rs;
    QString m_name;
};

class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    RecordsetType Type() const;
    bool Updatable() const;

    // Navigation. Moving cancels a pending Edit/AddNew. MoveFirst/MoveLast
    // on an empty set, MoveNext at EOF and MovePrevious at BOF raise 3021.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);
    bool Eof() const;
    bool Bof() const;
    long RecordCount() const;
    long AbsolutePosition() const; // -1 without a current row
    void SetAbsolutePosition(long position);
    QVariant Bookmark() const;
    void SetBookmark(const QVariant& bookmark); // 3159 when not in this set
    QVariant LastModified() const;              // row last added or changed here

    // Fields, in table (or select list) order; names match without regard
    // to case, an unknown name raises 3265.
    QStringList Fields() const;
    int FieldCount() const;
    QVariant Field(const QString& name) const;
    QVariant Field(int index) const;
    void SetField(const QString& name, const QVariant& value); // 3020 outside Edit/AddNew
    // The values of one field for every row of the set, in the set's order,
    // read at once (the position stays where it is). A row that is gone
    // raises 3167 after the values of the rows before it were given.
    void ForEachValue(const QString& name, const std::function<void(const QVariant&)>& take) const;
    FieldRef operator[](const QString& name) { return FieldRef(*this, name); }
    QVariant operator[](const QString& name) const { return Field(name); }

    // Editing. After AddNew + Update the current row is the one that was
    // current before AddNew; a dynaset appends the new row, a table set puts
    // it in its order (as opened again). After Delete there is no current
    // row until the next move; MoveNext goes to the row that followed it.
    void Edit();
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();
    EditModeType EditMode() const;

    // Find: equality on one field (text without regard to case; Null
    // matches nothing), or any test on the row. A miss sets NoMatch and
    // leaves the current row where it was. Each returns !NoMatch().
    bool FindFirst(const QString& field, const QVariant& value);
    bool FindLast(const QString& field, const QVariant& value);
    bool FindNext(const QString& field, const QVariant& value);
    bool FindPrevious(const QString& field, const QVariant& value);
    bool FindFirst(const std::function<bool(const Recordset&)>& test);
    bool FindLast(const std::function<bool(const Recordset&)>& test);
    bool FindNext(const std::function<bool(const Recordset&)>& test);
    bool FindPrevious(const std::function<bool(const Recordset&)>& test);
    bool NoMatch() const;

    // Table type only (3251 otherwise). Index is the name of an index of the
    // table; "PrimaryKey" also names the primary key. Index names are
    // per table, while the file's are not: an index created under the name
    // "<table>:<name>" is found under <name> as well. Setting it orders the
    // set by the index and makes the first row current (3800 for a name that
    // is no index of the table). Seek compares the first keys.size() index
    // columns with "=", ">=", ">", "<=" or "<" and makes the first row in
    // index order that satisfies it current (the last one for "<" / "<=");
    // on a miss NoMatch is set and there is no current row (EOF). Seek
    // without an Index raises 3019.
    QString Index() const;
    void SetIndex(const QString& name);
    bool Seek(const QString& comparison, const QVariantList& keys);

    // A new record set over the same rows with its own position; it starts
    // without a current row (move it or set its Bookmark).
    std::unique_ptr<Recordset> Clone() const;
    // Reads the row set again (same SQL and parameters) and makes the first
    // row current.
    void Requery();
    // Any use after Close raises 3420.
    void Close();
    bool IsOpen() const;

    struct Impl; // the state behind a record set (DaoRecordset.h, internal to the layer)

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

namespace testing {
// Makes CompactDatabase fail on purpose right after the given step, to
// prove that a failure at any point leaves the original untouched.
enum CompactStep {
    CompactNoFailure = 0,
    CompactAfterAttach = 1, // the copy exists, still empty
    CompactAfterExport = 2, // the copy holds the data, still attached
    CompactAfterDetach = 3, // the copy is complete and closed
    CompactAfterVerify = 4, // the copy was checked
    CompactBeforeRename = 5 // the copy is flushed to disk
};
void SetCompactFailStep(int step);
// Makes the next count calls of Database::Rollback fail with a disk I/O
// error before they reach the file, the transaction staying open.
void FailRollbacks(int count);
// How often table-type record sets have read their rows, to show which
// writes make them read again.
long TableSetReads();
} // namespace testing

} // namespace plat::dao

#pragma once
// What the files of the database layer share: the sources and limits, the
// SQL failures and bindings, the files open in this process, the row caches
// and statement memos, the open file (Connection), the prepared statement
// (Stmt), and the little of the SQL grammar that tells a SELECT over one
// table. Internal to the layer: only its own files include it.

#include "Dao.h"
#include "Error.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plat::dao {

const QString kDbSource = QStringLiteral("DAO.Database");
const QString kRsSource = QStringLiteral("DAO.Recordset");
const QString kEngineSource = QStringLiteral("DAO.DBEngine");

// How long a statement waits for another connection's lock before it fails.
constexpr int kBusyTimeoutMs = 5000;
// Cached statements per connection before the idle ones are dropped.
constexpr size_t kStatementCacheLimit = 1000;
// Table names and queries whose shape a connection keeps.
constexpr qsizetype kPlanCacheLimit = 500;
// The savepoint behind every nested BeginTrans; savepoints of one name stack.
const QString kSavepoint = QStringLiteral("kv_trans");

// Table, column and index names that our callers pass in: plain letters,
// digits and underscores only, so that they can never carry SQL.
bool IsIdentifier(const QString& s);

// Quotes a name for SQL text. Names that we read back from the schema itself
// may hold anything, so embedded quotes are doubled.
QString Quote(const QString& name);

QString FromUtf8(const char* s);

enum class Op { General, Delete };

// A failure of the file to take a write: no room on the disk or under the
// file-size limit, an I/O error, a read-only or damaged file, no memory for
// the pages, or a trigger that refused the change.
bool IsStorageFailure(sqlite3* db, int rc);

[[noreturn]] void RaiseSqlite(sqlite3* db, int rc, const QString& source, Op op = Op::General,
                              const QString& prefix = {});

// Room for the bytes of the ASCII texts of one binding, made once for all
// of them (a text is bound as it stands there, without a buffer of its own).
struct TextRoom {
    char* at = nullptr; // the next free byte
    qsizetype left = 0;
};

// Binds one value. Text and blobs are bound without a copy of their own:
// their bytes go to `keep` (or to room, kept there as well), which must
// outlive the binding (until the statement is reset and its bindings
// cleared, or finalized).
void BindValue(sqlite3* db, sqlite3_stmt* st, int index, const QVariant& v, const QString& source,
               std::vector<QByteArray>& keep, TextRoom& room);

QVariant ColumnValue(sqlite3_stmt* st, int i);

// ---------------------------------------------------------------------------
// Files open in this process (CompactDatabase refuses them). The registry is
// never destroyed: a database or record set that a program keeps in a
// global closes during the exit after every function-local static is gone,
// and still finds it.

// Each file's use is shared with the connections on it, so that a record set
// can tell at once whether another connection of this process may have
// changed the file: one is open now, or one was opened since it last looked.
struct FileUse {
    std::atomic<int> open{0};
    std::atomic<quint64> opened{0};
};
using OpenCounter = std::shared_ptr<FileUse>;

struct OpenRegistry {
    std::mutex mutex;
    std::map<QString, OpenCounter> files;
};

OpenRegistry& Registry();

OpenCounter RegisterOpen(const QString& canonical);

void UnregisterOpen(const QString& canonical);

bool IsOpenHere(const QString& canonical);

// Rows of one table as a record set reads them (the same columns), kept
// while nothing can have changed them: no row changed on the connection
// since they were read, no rollback or statement of the caller's own text,
// and no other connection of this process on the file. Shared by the record
// sets of the connection that read the same columns, and by their clones.
struct RowCache {
    const quint64* tableChanges = nullptr; // the connection's count of row changes of the table
    quint64 seenTableChanges = 0;
    sqlite3_int64 unseen = -1; // row changes the connection counted but no table reported
    quint64 generation = 0;
    quint64 opened = 0; // connections opened on the file until the rows were read
    std::unordered_map<qint64, QVariantList> rows;
};

// Table sets' reads of their rows (a count for the tests).
extern std::atomic<long> tableSetReads;

// A table name as the change counts are kept: ASCII letters folded (table
// names compare without regard to case).
std::string TableKey(const char* name);

// Rows read at once when a walk reaches a row that is not kept yet.
constexpr int kRowBlock = 64;
// Rows a cache keeps before it starts afresh.
constexpr size_t kRowCacheLimit = 20000;
// Rows added to or deleted from a set before the positions of its rowids
// are worked out again.
constexpr long kMostPositionMoves = 32;

// A statement kept prepared on a connection; a dropped one has no stmt.
struct StmtEntry {
    sqlite3_stmt* stmt = nullptr;
    bool busy = false;
};
using StmtMemo = std::shared_ptr<StmtEntry>;

// A statement of a fixed text and where its entry was found the last time
// (so that a statement run often skips the look-up of its text).
struct MemoSql {
    QString text;
    mutable StmtMemo memo;
};

// One column of the index of a table set.
struct KeyColumn {
    QString column;
    bool desc = false;
    QString collation;
    int field = -1; // the set's field of the column
};

// What the sets over the rows of one table run, built from the names the
// schema gave, once for the sets opened from the same plan (and their
// clones): the SELECTs of rows by rowid, the writes of each set of fields,
// the keys of the indexes named so far.
struct RowSql {
    MemoSql readSql;   // the row of one rowid
    MemoSql existsSql; // whether a rowid is in the table
    MemoSql blockSql;  // the rows of kRowBlock rowids
    MemoSql deleteSql; // the row of one rowid deleted
    std::shared_ptr<RowCache> rowCache;
    std::unordered_map<std::string, MemoSql> updateSql; // by the fields set
    std::unordered_map<std::string, MemoSql> insertSql;
    std::unordered_map<std::string, MemoSql> readBackSql; // the fields set, read again
    int keysSchema = -1; // the schema version indexKeys belong to
    QHash<QString, std::vector<KeyColumn>> indexKeys; // by the index name as given
    int replaces = -1; // 1 when the table resolves a conflict by deleting a row (REPLACE); -1: not read yet
};

// ---------------------------------------------------------------------------
// One open file. Shared by the Database and its record sets, so that a
// record set outliving Close() finds it closed instead of dangling.

struct Connection {
    using Entry = StmtEntry;

    sqlite3* db = nullptr;
    QString canonical;
    bool readOnly = false;
    int transLevel = 0;
    struct TextHash {
        size_t operator()(const QString& s) const noexcept { return size_t(qHash(s)); }
    };
    std::unordered_map<QString, std::shared_ptr<Entry>, TextHash> cache; // by the statement's text
    QHash<QString, std::shared_ptr<RowCache>> rowCaches; // by the SELECT of one row
    // What opening a record set learnt of a table name or a query (its
    // columns, its table, the rowid), kept for the schema it was learnt
    // under: a set opened again on the same text skips the schema reads.
    // The field names of a set and its look-ups by name, worked out once for
    // a plan and shared by the sets opened from it.
    struct FieldNames {
        QStringList names;
        QHash<QString, int> byName;              // case-folded names
        mutable QHash<QString, int> byExactName; // names as shown, and as callers spelt them
    };

    struct Plan {
        int schema = -1; // the file's schema version it belongs to
        mutable std::shared_ptr<const FieldNames> named; // of cols (tables) or fieldNames (queries)
        mutable std::shared_ptr<RowSql> rowSql;          // of the sets by rowid
        // A table or view by name.
        QString name;    // as the schema spells it
        QString type;    // "table" or "view"
        QString rowidName;
        bool hasRowid = false;
        // A query.
        int columnCount = 0;
        int paramCount = 0;
        bool byRowid = false; // a SELECT on one table, read by rowid as a dynaset
        QString table;
        QString withRowid;
        QStringList fieldNames;
        // Both.
        QStringList cols;
        int rowidField = -1;
    };
    QHash<QString, Plan> tablePlans; // by the case-folded name
    QHash<QString, Plan> queryPlans; // by the SELECT's text
    OpenCounter openers; // connections of this process on the file
    // Row changes per table as the database reports them (the nodes stay
    // where they are, so caches keep pointers to their counts), and in all.
    std::unordered_map<std::string, quint64> tableChanges;
    quint64 reportedChanges = 0;

    static void RowChanged(void* self, int, const char*, const char* table, sqlite3_int64)
    {
        auto* c = static_cast<Connection*>(self);
        ++c->tableChanges[TableKey(table)];
        ++c->reportedChanges;
    }

    // A DELETE without a WHERE deletes its rows one by one, not by
    // emptying the table at once: each row is reported with its table, so
    // that the rows kept of the other tables stay. The answer that does so
    // for a DELETE makes a DROP do nothing: the DROP of a table or view
    // (which asks about the deletion of its rows next), and that of the
    // schema's own rows, are let be.
    std::string dropping; // the table or view a DROP asked about last
    static int Authorize(void* self, int action, const char* name, const char*, const char*, const char*)
    {
        auto* c = static_cast<Connection*>(self);
        switch (action) {
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TEMP_TABLE:
        case SQLITE_DROP_VIEW:
        case SQLITE_DROP_TEMP_VIEW:
            c->dropping = name ? name : "";
            return SQLITE_OK;
        case SQLITE_DELETE:
            if (!name || sqlite3_strnicmp(name, "sqlite_", 7) == 0)
                return SQLITE_OK;
            if (!c->dropping.empty() && sqlite3_stricmp(name, c->dropping.c_str()) == 0) {
                c->dropping.clear();
                return SQLITE_OK;
            }
            return SQLITE_IGNORE;
        default:
            return SQLITE_OK;
        }
    }

    // Row changes that sqlite3_total_changes counted and no table reported
    // (a table emptied at once, for one): a cache of any table is stale
    // when this moved.
    sqlite3_int64 UnreportedChanges() const
    {
        return sqlite3_total_changes(db) - sqlite3_int64(reportedChanges);
    }
    // Raised by whatever may change the data without a row change that
    // sqlite3_total_changes counts (a rollback, a statement of the caller's
    // own text): the rows record sets keep are read anew after it.
    quint64 generation = 0;
    // The writes the file could not take (see Database::StorageFailures).
    quint64 storageFailures = 0;
    QString lastStorageFailure;

    // The write-ahead log of a working copy (Database::UseWorkingCopyJournal):
    // its path, the bytes a page takes in it, the pages it holds since it
    // last started again and the most one commit put in it.
    QByteArray logPath;
    sqlite3_int64 logFrameBytes = 0;
    int logFrames = 0;
    int largestCommitFrames = 0;
    // After each commit: the log's pages copied into the file (so that the
    // next write starts it again) once it holds as many pages as the
    // engine's own checkpoints wait for, or sooner when the log could not
    // take another commit as large as the largest so far (the file-size
    // limit, the disk's free room).
    static int LogCommitted(void* self, sqlite3* db, const char* name, int frames);

    ~Connection() { Close(); }

    void Check(const QString& source) const
    {
        if (!db)
            Raise(ErrNo::DbObjectInvalid, {}, source);
    }

    void DropIdleStatements()
    {
        for (auto it = cache.begin(); it != cache.end();) {
            if (!it->second->busy) {
                sqlite3_finalize(it->second->stmt);
                it->second->stmt = nullptr;
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Close()
    {
        if (!db)
            return;
        if (transLevel > 0 && !sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        transLevel = 0;
        ++generation;
        // A statement still stepping (a Find test that closes the database)
        // is finalized by its owner; sqlite3_close_v2 waits for it.
        DropIdleStatements();
        rowCaches.clear();
        tablePlans.clear();
        queryPlans.clear();
        sqlite3_close_v2(db);
        db = nullptr;
        if (!canonical.isEmpty())
            UnregisterOpen(canonical);
        canonical.clear();
        openers.reset();
    }
};

// A prepared statement for one use: reset and unbound when it goes out of
// scope. Statements of our own fixed texts come from the connection's cache.
class Stmt {
public:
    // Cached on the connection.
    Stmt(Connection& c, const QString& sql, const QString& source)
        : m_db(c.db), m_conn(&c), m_source(source)
    {
        c.Check(source);
        Take(c, sql);
    }
    // Cached on the connection, its entry remembered in memo.
    Stmt(Connection& c, const MemoSql& sql, const QString& source)
        : m_db(c.db), m_conn(&c), m_source(source)
    {
        c.Check(source);
        const StmtMemo& memo = sql.memo;
        if (memo && memo->stmt && !memo->busy) {
            m_entry = memo.get();
            m_st = m_entry->stmt;
            m_entry->busy = true;
            return;
        }
        if (StmtMemo taken = Take(c, sql.text))
            sql.memo = std::move(taken);
    }
    // Prepared for this use only.
    Stmt(sqlite3* db, const QString& sql, const QString& source)
        : m_db(db), m_source(source)
    {
        Prepare(sql.toUtf8());
    }
    // Takes over a statement prepared by the caller.
    Stmt(sqlite3* db, sqlite3_stmt* owned, const QString& source)
        : m_db(db), m_st(owned), m_source(source)
    {
    }
    // Takes over a statement prepared by the caller on the connection: a
    // failure of its step makes the rows kept be read anew.
    Stmt(Connection& c, sqlite3_stmt* owned, const QString& source)
        : m_db(c.db), m_st(owned), m_conn(&c), m_source(source)
    {
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    ~Stmt()
    {
        if (!m_st)
            return;
        if (m_entry) {
            if (m_conn->db) {
                sqlite3_reset(m_st);
                sqlite3_clear_bindings(m_st);
            } else {
                sqlite3_finalize(m_st);
                m_entry->stmt = nullptr;
            }
            m_entry->busy = false;
        } else {
            sqlite3_finalize(m_st);
        }
    }

    void SetOp(Op op) { m_op = op; }

    void Bind(const QVariantList& values)
    {
        const int expected = sqlite3_bind_parameter_count(m_st);
        if (expected != values.size())
            Raise(ErrNo::DbTooFewParameters,
                  QStringLiteral("Wrong number of parameters: %1 given, %2 expected.").arg(values.size()).arg(expected),
                  m_source);
        // One room for the texts' bytes, as long as all of them.
        qsizetype textLength = 0;
        for (const QVariant& v : values)
            if (v.typeId() == QMetaType::QString)
                textLength += static_cast<const QString*>(v.constData())->size();
        m_bytes.reserve(m_bytes.size() + size_t(values.size()) + 1);
        TextRoom room;
        if (textLength > 0) {
            QByteArray& bytes = m_bytes.emplace_back(textLength, Qt::Uninitialized);
            room = {bytes.data(), textLength};
        }
        for (int i = 0; i < values.size(); ++i)
            BindValue(m_db, m_st, i + 1, values[i], m_source, m_bytes, room);
    }

    bool Step()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // A failed statement may have been undone with its transaction: the
        // rows kept by record sets are read anew.
        if (m_conn) {
            ++m_conn->generation;
            if (IsStorageFailure(m_db, rc)) {
                ++m_conn->storageFailures;
                m_conn->lastStorageFailure = FromUtf8(sqlite3_errmsg(m_db));
            }
        }
        RaiseSqlite(m_db, rc, m_source, m_op);
    }

    void Run()
    {
        while (Step()) {
        }
    }

    QVariant Value(int i) const { return ColumnValue(m_st, i); }
    qint64 Int64(int i) const { return sqlite3_column_int64(m_st, i); }
    int Columns() const { return sqlite3_column_count(m_st); }
    sqlite3_stmt* get() const { return m_st; }

private:
    using Entry = Connection::Entry;

    // The cached statement of the text, or a new one (cached when the text
    // is new); the entry when it is the cached one.
    StmtMemo Take(Connection& c, const QString& sql)
    {
        auto it = c.cache.find(sql);
        if (it != c.cache.end() && !it->second->busy) {
            m_entry = it->second.get();
            m_st = m_entry->stmt;
            m_entry->busy = true;
            return it->second;
        }
        Prepare(sql.toUtf8());
        if (it != c.cache.end())
            return {}; // in use further up: this one is for this use only
        if (c.cache.size() >= kStatementCacheLimit)
            c.DropIdleStatements();
        auto entry = std::make_shared<Entry>();
        entry->stmt = m_st;
        entry->busy = true;
        m_entry = entry.get();
        c.cache.emplace(sql, entry);
        return entry;
    }

    void Prepare(const QByteArray& u)
    {
        const int rc = sqlite3_prepare_v2(m_db, u.constData(), int(u.size()), &m_st, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(m_st);
            m_st = nullptr;
            RaiseSqlite(m_db, rc, m_source);
        }
        if (!m_st)
            Raise(ErrNo::DbGeneral, QStringLiteral("Empty SQL statement."), m_source);
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
    Connection* m_conn = nullptr;
    Entry* m_entry = nullptr;
    QString m_source;
    Op m_op = Op::General;
    std::vector<QByteArray> m_bytes; // the bound text and blobs; released after the reset
};

void RunRaw(sqlite3* db, const QString& sql, const QVariantList& params, const QString& source);

// Opens a file, keys it and reads its schema once: a wrong key (or a file
// that is no database) shows on that first read.
sqlite3* OpenKeyed(const QString& path, const QString& key, int flags, const QString& source);

// Owns a raw connection for the length of a scope.
struct RawDb {
    sqlite3* db = nullptr;
    ~RawDb() { Reset(); }
    void Reset()
    {
        if (db)
            sqlite3_close_v2(db);
        db = nullptr;
    }
};

// ---------------------------------------------------------------------------
// Just enough of the SQL grammar to tell whether a SELECT reads the rows of a
// single table one to one (then it can be updated through the rowids).

struct Token {
    qsizetype begin;
    qsizetype end;
    int depth;
    bool word;
};

std::vector<Token> Tokenize(const QString& s);

struct QueryShape {
    bool singleTable = false; // plain SELECT ... FROM one table
    qsizetype insertAt = 0;   // where a rowid column can go into the select list
};

QueryShape AnalyseSelect(const QString& sql);

struct TableInfo {
    QString name; // as the schema spells it
    QString type; // "table" or "view"
};

std::optional<TableInfo> FindTable(Connection& c, const QString& name);

// The file's schema version: it moves with every change of a table, view
// or index, by any connection.
int SchemaVersion(Connection& c);

} // namespace plat::dao

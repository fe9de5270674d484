#include "Dao.h"

#include "Error.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <QTime>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat::dao {

namespace {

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

std::atomic<int> g_compactFailStep{0};

// Table, column and index names that our callers pass in: plain letters,
// digits and underscores only, so that they can never carry SQL.
bool IsIdentifier(const QString& s)
{
    if (s.isEmpty() || s.size() > 128)
        return false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!(letter || (digit && i > 0)))
            return false;
    }
    return true;
}

// Quotes a name for SQL text. Names that we read back from the schema itself
// may hold anything, so embedded quotes are doubled.
QString Quote(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString FromUtf8(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}

enum class Op { General, Delete };

// A failure of the file to take a write: no room on the disk or under the
// file-size limit, an I/O error, a read-only or damaged file, no memory for
// the pages, or a trigger that refused the change.
bool IsStorageFailure(sqlite3* db, int rc)
{
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    switch (ext & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOMEM:
        return true;
    case SQLITE_CONSTRAINT:
        return ext == SQLITE_CONSTRAINT_TRIGGER;
    default:
        return false;
    }
}

[[noreturn]] void RaiseSqlite(sqlite3* db, int rc, const QString& source, Op op = Op::General,
                              const QString& prefix = {})
{
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    const QString msg = db ? FromUtf8(sqlite3_errmsg(db)) : FromUtf8(sqlite3_errstr(rc));
    auto withDetail = [&](long number) { return StandardDescription(number) + QStringLiteral(" (") + msg + QLatin1Char(')'); };
    long number = ErrNo::DbGeneral;
    QString description = msg;
    switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        number = ErrNo::DbDuplicateKey;
        description = StandardDescription(number);
        break;
    case SQLITE_CONSTRAINT_NOTNULL:
        number = ErrNo::DbFieldRequired;
        description = withDetail(number);
        break;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        number = op == Op::Delete ? ErrNo::DbRelatedRecords : ErrNo::DbRelatedRecordRequired;
        description = withDetail(number);
        break;
    default:
        switch (ext & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            number = ErrNo::DbLocked;
            description = withDetail(number);
            break;
        case SQLITE_READONLY:
            number = ErrNo::DbReadOnly;
            description = StandardDescription(number);
            break;
        case SQLITE_NOTADB:
            number = ErrNo::DbUnrecognizedFormat;
            description = StandardDescription(number);
            break;
        case SQLITE_CANTOPEN:
            number = ErrNo::DbCannotOpen;
            description = withDetail(number);
            break;
        case SQLITE_ERROR:
            if (msg.startsWith(QLatin1String("no such table"))) {
                number = ErrNo::DbTableNotFound;
                description = QStringLiteral("The database engine cannot find the input table or query '%1'.")
                                  .arg(msg.section(QLatin1Char(':'), 1).trimmed());
            } else if (msg.contains(QLatin1String("syntax error"))) {
                number = ErrNo::DbSyntaxError;
                description = withDetail(number);
            }
            break;
        default:
            break;
        }
    }
    Raise(number, prefix + description, source);
}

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
               std::vector<QByteArray>& keep, TextRoom& room)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(st, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(st, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(st, index, v.toLongLong());
            break;
        case QMetaType::ULongLong: {
            const qulonglong u = v.toULongLong();
            rc = u > qulonglong(std::numeric_limits<qint64>::max()) ? sqlite3_bind_double(st, index, double(u))
                                                                    : sqlite3_bind_int64(st, index, qint64(u));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(st, index, v.toDouble());
            break;
        case QMetaType::QString: {
            // Plain ASCII is its own UTF-8: its characters go into the room
            // as bytes; any other text is converted.
            const auto& text = *static_cast<const QString*>(v.constData());
            const qsizetype n = text.size();
            if (room.at && n <= room.left) {
                const QChar* from = text.constData();
                qsizetype i = 0;
                while (i < n && from[i].unicode() < 0x80) {
                    room.at[i] = char(from[i].unicode());
                    ++i;
                }
                if (i == n) {
                    rc = sqlite3_bind_text64(st, index, room.at, sqlite3_uint64(n), SQLITE_STATIC, SQLITE_UTF8);
                    room.at += n;
                    room.left -= n;
                    break;
                }
            }
            const QByteArray& u = keep.emplace_back(text.toUtf8());
            rc = sqlite3_bind_text64(st, index, u.constData(), sqlite3_uint64(u.size()), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray& b = keep.emplace_back(v.toByteArray());
            rc = sqlite3_bind_blob64(st, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_STATIC);
            break;
        }
        default: {
            QString text;
            if (v.typeId() == QMetaType::QDate)
                text = v.toDate().toString(Qt::ISODate);
            else if (v.typeId() == QMetaType::QDateTime)
                text = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else if (v.typeId() == QMetaType::QTime)
                text = v.toTime().toString(QStringLiteral("HH:mm:ss"));
            else
                text = v.toString();
            const QByteArray& u = keep.emplace_back(text.toUtf8());
            rc = sqlite3_bind_text64(st, index, u.constData(), sqlite3_uint64(u.size()), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        RaiseSqlite(db, rc, source);
}

QVariant ColumnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(st, i)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(st, i));
        const int n = sqlite3_column_bytes(st, i);
        return QVariant(n > 0 ? QByteArray(data, n) : QByteArray(""));
    }
    default:
        return QVariant();
    }
}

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

OpenRegistry& Registry()
{
    static auto* registry = new OpenRegistry;
    return *registry;
}

OpenCounter RegisterOpen(const QString& canonical)
{
    OpenRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    OpenCounter& counter = r.files[canonical];
    if (!counter)
        counter = std::make_shared<FileUse>();
    ++counter->open;
    ++counter->opened;
    return counter;
}

void UnregisterOpen(const QString& canonical)
{
    OpenRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.files.find(canonical);
    if (it != r.files.end() && --it->second->open <= 0)
        r.files.erase(it);
}

bool IsOpenHere(const QString& canonical)
{
    OpenRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    return r.files.count(canonical) > 0;
}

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
std::atomic<long> tableSetReads{0};

// A table name as the change counts are kept: ASCII letters folded (table
// names compare without regard to case).
std::string TableKey(const char* name)
{
    std::string key = name ? name : "";
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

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

} // namespace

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

namespace {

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

void RunRaw(sqlite3* db, const QString& sql, const QVariantList& params, const QString& source)
{
    Stmt s(db, sql, source);
    s.Bind(params);
    s.Run();
}

// Opens a file, keys it and reads its schema once: a wrong key (or a file
// that is no database) shows on that first read.
sqlite3* OpenKeyed(const QString& path, const QString& key, int flags, const QString& source)
{
    // No count of the engine's memory in use (nothing here reads it): its
    // allocations then take no process-wide lock. Only possible before the
    // engine's first use in the process.
    static std::once_flag noMemoryStatistics;
    std::call_once(noMemoryStatistics, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    // A connection belongs to one thread (see Dao.h): it takes no lock of
    // its own around every call.
    int rc = sqlite3_open_v2(file.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = db ? FromUtf8(sqlite3_errmsg(db)) : FromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        Raise(ErrNo::DbCannotOpen,
              StandardDescription(ErrNo::DbCannotOpen) + QStringLiteral(" ('%1': %2)").arg(path, why), source);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!key.isEmpty()) {
        QByteArray k = key.toUtf8();
        rc = sqlite3_key(db, k.constData(), int(k.size()));
        k.fill('\0');
        if (rc != SQLITE_OK) {
            sqlite3_close_v2(db);
            Raise(ErrNo::DbNotValidPassword, {}, source);
        }
    }
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(probe);
        if (rc == SQLITE_ROW)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db) & 0xff;
        if (code == SQLITE_NOTADB || rc == SQLITE_NOTADB) {
            sqlite3_close_v2(db);
            Raise(key.isEmpty() ? ErrNo::DbUnrecognizedFormat : ErrNo::DbNotValidPassword, {}, source);
        }
        const QString why = FromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        Raise(ErrNo::DbCannotOpen,
              StandardDescription(ErrNo::DbCannotOpen) + QStringLiteral(" ('%1': %2)").arg(path, why), source);
    }
    return db;
}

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

std::vector<Token> Tokenize(const QString& s)
{
    std::vector<Token> out;
    int depth = 0;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto isWordChar = [&](qsizetype k) { return s[k].isLetterOrNumber() || s[k] == u'_' || s[k] == u'$'; };
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            qsizetype j = i + 1;
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const qsizetype end = std::min(j + 1, n);
            out.push_back({i, end, depth, false});
            i = end;
        } else if (c == u'[') {
            const qsizetype e = s.indexOf(u']', i + 1);
            const qsizetype end = e < 0 ? n : e + 1;
            out.push_back({i, end, depth, false});
            i = end;
        } else if (isWordChar(i)) {
            qsizetype j = i;
            while (j < n && isWordChar(j))
                ++j;
            out.push_back({i, j, depth, true});
            i = j;
        } else if (c == u'(') {
            out.push_back({i, i + 1, depth, false});
            ++depth;
            ++i;
        } else if (c == u')') {
            depth = std::max(0, depth - 1);
            out.push_back({i, i + 1, depth, false});
            ++i;
        } else {
            out.push_back({i, i + 1, depth, false});
            ++i;
        }
    }
    return out;
}

struct QueryShape {
    bool singleTable = false; // plain SELECT ... FROM one table
    qsizetype insertAt = 0;   // where a rowid column can go into the select list
};

QueryShape AnalyseSelect(const QString& sql)
{
    QueryShape shape;
    const auto toks = Tokenize(sql);
    auto word = [&](size_t k) {
        return k < toks.size() && toks[k].word ? sql.mid(toks[k].begin, toks[k].end - toks[k].begin).toUpper()
                                               : QString();
    };
    if (word(0) != QLatin1String("SELECT"))
        return shape;
    size_t k = 1;
    if (word(1) == QLatin1String("ALL"))
        k = 2;
    if (word(1) == QLatin1String("DISTINCT"))
        return shape;
    shape.insertAt = toks[k - 1].end;
    bool inFrom = false;
    for (size_t t = k; t < toks.size(); ++t) {
        if (toks[t].depth != 0)
            continue;
        if (toks[t].word) {
            const QString w = word(t);
            static const QStringList unsafe = {QStringLiteral("GROUP"), QStringLiteral("UNION"),
                                               QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
                                               QStringLiteral("JOIN"), QStringLiteral("VALUES"),
                                               QStringLiteral("DISTINCT")};
            if (unsafe.contains(w))
                return shape;
            if (w == QLatin1String("FROM"))
                inFrom = true;
            else if (w == QLatin1String("WHERE") || w == QLatin1String("ORDER") || w == QLatin1String("LIMIT")
                     || w == QLatin1String("HAVING"))
                inFrom = false;
        } else if (inFrom && sql[toks[t].begin] == u',') {
            return shape;
        }
    }
    shape.singleTable = true;
    return shape;
}

} // namespace

bool CriteriaEqual(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || a.isNull() || !b.isValid() || b.isNull())
        return false;
    auto isText = [](const QVariant& v) {
        return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar;
    };
    auto isNumber = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
        }
    };
    auto isInteger = [&](const QVariant& v) {
        return isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
    };
    if (isText(a) && isText(b))
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    if (isNumber(a) && isNumber(b)) {
        if (isInteger(a) && isInteger(b))
            return a.toLongLong() == b.toLongLong();
        return a.toDouble() == b.toDouble();
    }
    if ((isText(a) && isNumber(b)) || (isNumber(a) && isText(b))) {
        bool ok = false;
        const double t = (isText(a) ? a : b).toString().trimmed().toDouble(&ok);
        return ok && t == (isText(a) ? b : a).toDouble();
    }
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

namespace {

struct TableInfo {
    QString name; // as the schema spells it
    QString type; // "table" or "view"
};

std::optional<TableInfo> FindTable(Connection& c, const QString& name)
{
    Stmt s(c,
           QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? "
                          "COLLATE NOCASE"),
           kDbSource);
    s.Bind({name});
    if (!s.Step())
        return std::nullopt;
    return TableInfo{s.Value(0).toString(), s.Value(1).toString()};
}

// The file's schema version: it moves with every change of a table, view
// or index, by any connection.
int SchemaVersion(Connection& c)
{
    Stmt s(c, QStringLiteral("PRAGMA schema_version"), kDbSource);
    return s.Step() ? int(s.Int64(0)) : -1;
}

} // namespace

// ---------------------------------------------------------------------------
// Recordset

struct Recordset::Impl {
    std::shared_ptr<Connection> conn;
    RecordsetType type = Dynaset;
    bool closed = false;
    bool updatable = false;
    bool byRowid = false; // rows are rowids of `table`; otherwise copied values

    QString selectSql;   // the caller's SELECT (copied sets) or the rowid SELECT
    QVariantList params; // for selectSql
    QString table;       // by rowid: the table as the schema spells it
    QString rowid;       // by rowid: a name of the rowid not taken by a column
    QStringList names;   // field names as shown
    QStringList columns; // by rowid: the table column behind each field
    std::shared_ptr<const Connection::FieldNames> named; // the look-ups of names
    int rowidField = -1; // by rowid: the field that is the INTEGER PRIMARY KEY
    std::shared_ptr<RowSql> sql; // by rowid
    std::shared_ptr<RowCache> rowCache;
    mutable long lastRead = -1; // the index of the row read last

    std::vector<qint64> rows;                           // by rowid
    std::shared_ptr<const std::vector<QVariantList>> data; // copied values

    // The position of each rowid as it was when it was last looked up: a
    // row moved by at most one place for each row added or deleted since
    // (posMoves), so it is looked for that far around it.
    mutable std::unordered_map<qint64, long> posOf;
    mutable bool posValid = false;
    mutable long posMoves = 0;

    long pos = -1; // -1 BOF, size() EOF
    bool onDeleted = false; // current row deleted here; pos is the row that followed it
    bool noMatch = false;

    QString indexName;
    std::vector<KeyColumn> key;
    QHash<QString, MemoSql> seekSql; // by comparison and key count, for the index set
    MemoSql probeSql; // which of two rowids comes first in the set's order
    MemoSql successorSql; // the row that follows a row in the set's order, on a simple index
    sqlite3_int64 seenChanges = 0;
    // Table sets: seenChanges counts this set's own writes, which it
    // followed in its rows, up to the connection's generation then.
    bool ownWrites = false;
    quint64 ownGeneration = 0;
    // Table sets: the row changes of the set's own table and those no
    // table reported, as the set read or followed its rows; and the
    // connections opened on the file until it read them.
    const quint64* tableCount = nullptr;
    quint64 seenTable = 0;
    sqlite3_int64 seenUnseen = 0;
    quint64 seenOpened = 0;

    EditModeType mode = EditNone;
    qint64 editRowid = 0;
    // The edited row: the values set, and those of the row once a field
    // that was not set is read (an edit that only sets fields never reads
    // the row).
    mutable QVariantList buffer;
    mutable bool bufferLoaded = false;
    std::string dirty; // one flag a field: set (1) or not (0)
    QVariant lastModified;

    void Check() const
    {
        if (closed || !conn || !conn->db)
            Raise(ErrNo::DbObjectInvalid, {}, kRsSource);
    }

    long Size() const { return byRowid ? long(rows.size()) : (data ? long(data->size()) : 0); }
    bool HasCurrent() const { return !onDeleted && pos >= 0 && pos < Size(); }

    static std::shared_ptr<const Connection::FieldNames> Named(const QStringList& fieldNames)
    {
        auto n = std::make_shared<Connection::FieldNames>();
        n->names = fieldNames;
        for (int i = 0; i < fieldNames.size(); ++i) {
            const QString k = fieldNames[i].toCaseFolded();
            if (!n->byName.contains(k))
                n->byName.insert(k, i);
        }
        // A name spelt as shown finds the field without folding its case:
        // the first field whose folded name it has.
        for (int i = 0; i < fieldNames.size(); ++i)
            if (!n->byExactName.contains(fieldNames[i]))
                n->byExactName.insert(fieldNames[i], n->byName.value(fieldNames[i].toCaseFolded()));
        return n;
    }

    void SetNames(std::shared_ptr<const Connection::FieldNames> n)
    {
        names = n->names;
        named = std::move(n);
    }

    void SetNames(const QStringList& fieldNames) { SetNames(Named(fieldNames)); }

    // The names of a plan's sets, worked out for the first of them.
    void SetNames(const Connection::Plan& plan, const QStringList& fieldNames)
    {
        if (!plan.named || plan.named->names != fieldNames)
            plan.named = Named(fieldNames);
        SetNames(plan.named);
    }

    int FieldIndex(const QString& name) const
    {
        const Connection::FieldNames& n = *named;
        const auto exact = n.byExactName.constFind(name);
        if (exact != n.byExactName.constEnd())
            return exact.value();
        const auto it = n.byName.constFind(name.toCaseFolded());
        if (it == n.byName.constEnd())
            Raise(ErrNo::DbItemNotFound, QStringLiteral("Item not found in this collection ('%1').").arg(name),
                  kRsSource);
        if (n.byExactName.size() < 4 * n.names.size() + 64)
            n.byExactName.insert(name, it.value());
        return it.value();
    }

    // Reads rows by rowid with the columns of the set (table, rowid and
    // columns set); the SELECTs are built from names the schema gave, once
    // for the plan's sets.
    void SetRowSelect(const Connection::Plan* plan)
    {
        if (plan && plan->rowSql) {
            sql = plan->rowSql;
            rowCache = sql->rowCache;
            return;
        }
        QStringList quoted;
        for (const auto& col : columns)
            quoted << Quote(col);
        const QString columnList = quoted.join(QStringLiteral(", "));
        auto made = std::make_shared<RowSql>();
        made->readSql.text = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columnList, Quote(table), rowid);
        made->existsSql.text = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(Quote(table), rowid);
        made->deleteSql.text = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(Quote(table), rowid);
        QStringList marks;
        for (int i = 0; i < kRowBlock; ++i)
            marks << QStringLiteral("?");
        made->blockSql.text = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)")
                             .arg(rowid, columnList, Quote(table), marks.join(QStringLiteral(", ")));
        std::shared_ptr<RowCache>& shared = conn->rowCaches[made->readSql.text];
        if (!shared) {
            shared = std::make_shared<RowCache>();
            shared->tableChanges = &conn->tableChanges[TableKey(table.toUtf8().constData())];
        }
        made->rowCache = shared;
        sql = std::move(made);
        rowCache = sql->rowCache;
        if (plan)
            plan->rowSql = sql;
    }

    std::optional<QVariantList> ReadRowid(qint64 rid) const
    {
        Stmt s(*conn, sql->readSql, kRsSource);
        s.Bind({rid});
        if (!s.Step())
            return std::nullopt;
        QVariantList values;
        values.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            values.push_back(s.Value(i));
        return values;
    }

    // Reads the rows of up to kRowBlock rowids of the set, from index on
    // (back from it when the walk goes backwards), into the cache.
    void ReadBlock(long index) const
    {
        const long size = long(rows.size());
        const bool backwards = lastRead == index + 1;
        const long first = backwards ? std::max(0L, index - kRowBlock + 1) : index;
        const long last = std::min(size, first + kRowBlock);
        QVariantList ids;
        ids.reserve(kRowBlock);
        for (long i = first; i < last; ++i)
            ids.push_back(qlonglong(rows[size_t(i)]));
        while (ids.size() < kRowBlock)
            ids.push_back(QVariant());
        Stmt s(*conn, sql->blockSql, kRsSource);
        s.Bind(ids);
        while (s.Step()) {
            QVariantList values;
            values.reserve(names.size());
            for (int i = 0; i < names.size(); ++i)
                values.push_back(s.Value(i + 1));
            rowCache->rows.insert_or_assign(s.Int64(0), std::move(values));
        }
    }

    // The values of the row at index without copying them: those the set
    // or its cache keeps (valid until the next read of a row), or those
    // read into scratch; null when the row is gone.
    const QVariantList* RowAt(long index, QVariantList& scratch) const
    {
        if (!byRowid)
            return &(*data)[size_t(index)];
        const qint64 rid = rows[size_t(index)];
        const auto fresh = [&](std::optional<QVariantList>&& read) -> const QVariantList* {
            if (!read)
                return nullptr;
            scratch = std::move(*read);
            return &scratch;
        };
        if (!CacheUsable()) {
            lastRead = index;
            return fresh(ReadRowid(rid)); // another connection may change the rows
        }
        RowCache& cache = *rowCache;
        const sqlite3_int64 unseen = conn->UnreportedChanges();
        const quint64 opened = conn->openers->opened;
        const QVariantList* row = nullptr;
        if (CacheCurrent()) {
            const auto it = cache.rows.find(rid);
            if (it != cache.rows.end()) {
                row = &it->second;
            } else {
                // A walk over rows not kept yet: read on ahead.
                if (cache.rows.size() >= kRowCacheLimit)
                    cache.rows.clear();
                ReadBlock(index);
                const auto found = cache.rows.find(rid);
                if (found != cache.rows.end())
                    row = &found->second;
            }
        } else {
            // Something changed: only this row is read, as the next change
            // (an edit of the rows one by one) would drop more at once.
            cache.rows.clear();
            cache.unseen = unseen;
            cache.generation = conn->generation;
            cache.seenTableChanges = *cache.tableChanges;
            cache.opened = opened;
            std::optional<QVariantList> read = ReadRowid(rid);
            if (read)
                row = &cache.rows.emplace(rid, std::move(*read)).first->second;
        }
        lastRead = index;
        return row;
    }

    // Whether the rows of the cache may be kept at all: no other
    // connection of this process is on the file.
    bool CacheUsable() const { return rowCache && conn->openers && conn->openers->open <= 1; }

    // Whether the rows the cache keeps are those of the table now.
    bool CacheCurrent() const
    {
        if (!CacheUsable())
            return false;
        const RowCache& cache = *rowCache;
        return cache.unseen == conn->UnreportedChanges() && cache.generation == conn->generation &&
               cache.seenTableChanges == *cache.tableChanges && cache.opened == conn->openers->opened;
    }

    // After a write of this set to the row rid that changed that row and
    // nothing else, made while the cache was current: the cache stays
    // current with the row as the table holds it now (read back from the
    // fields set by an edit, dropped for a delete; an added row is read
    // when it is needed).
    enum class Write { Edit, Add, Delete };
    void FollowInCache(Write write, qint64 rid, sqlite3_int64 totalBefore, quint64 reportedBefore)
    {
        RowCache& cache = *rowCache;
        if (sqlite3_total_changes(conn->db) != totalBefore + 1 || conn->reportedChanges != reportedBefore + 1 ||
            *cache.tableChanges != cache.seenTableChanges + 1 || Replaces())
            return;
        const auto it = cache.rows.find(rid);
        if (it != cache.rows.end() && (write != Write::Edit || !ReadBack(rid, it->second)))
            cache.rows.erase(it);
        cache.seenTableChanges = *cache.tableChanges;
        cache.unseen = conn->UnreportedChanges();
    }

    // The fields set (dirty) of the row rid read again into row; false
    // when the row is gone.
    bool ReadBack(qint64 rid, QVariantList& row) const
    {
        auto& known = sql->readBackSql;
        auto memo = known.find(dirty);
        if (memo == known.end()) {
            QStringList cols;
            for (int i = 0; i < names.size(); ++i)
                if (dirty[size_t(i)])
                    cols << Quote(columns[i]);
            if (known.size() >= 256)
                known.clear();
            memo = known.emplace(dirty, MemoSql{QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                    .arg(cols.join(QStringLiteral(", ")), Quote(table), rowid),
                                                {}})
                       .first;
        }
        Stmt s(*conn, memo->second, kRsSource);
        s.Bind({qlonglong(rid)});
        if (!s.Step())
            return false;
        int column = 0;
        for (int i = 0; i < names.size(); ++i)
            if (dirty[size_t(i)])
                row[i] = s.Value(column++);
        return true;
    }

    const QVariantList& CurrentRowValues(QVariantList& scratch) const
    {
        if (!HasCurrent())
            Raise(ErrNo::DbNoCurrentRecord, {}, kRsSource);
        const QVariantList* row = RowAt(pos, scratch);
        if (!row)
            Raise(ErrNo::DbRecordDeleted, {}, kRsSource);
        return *row;
    }

    QVariant FieldValue(int index) const
    {
        if (index < 0 || index >= names.size())
            Raise(ErrNo::DbItemNotFound, {}, kRsSource);
        if (mode != EditNone) {
            if (!bufferLoaded && !dirty[size_t(index)]) {
                QVariantList scratch;
                const QVariantList& row = CurrentRowValues(scratch);
                for (int i = 0; i < names.size(); ++i)
                    if (!dirty[size_t(i)])
                        buffer[i] = row.at(i);
                bufferLoaded = true;
            }
            return buffer.at(index);
        }
        QVariantList scratch;
        return CurrentRowValues(scratch).at(index);
    }

    // Whether the current row is still in its table (a row another set
    // deleted is not).
    bool CurrentRowExists() const
    {
        if (!HasCurrent())
            Raise(ErrNo::DbNoCurrentRecord, {}, kRsSource);
        if (!byRowid)
            return true;
        const qint64 rid = rows[size_t(pos)];
        if (CacheCurrent() && rowCache->rows.count(rid))
            return true; // read since, and nothing changed the table
        Stmt s(*conn, sql->existsSql, kRsSource);
        s.Bind({qlonglong(rid)});
        return s.Step();
    }

    long PositionOf(qint64 rid) const
    {
        if (!posValid || posMoves > kMostPositionMoves) {
            posOf.clear();
            for (size_t i = 0; i < rows.size(); ++i)
                posOf.emplace(rows[i], long(i));
            posValid = true;
            posMoves = 0;
        }
        const auto it = posOf.find(rid);
        if (it == posOf.end())
            return -1;
        const long last = long(rows.size()) - 1;
        for (long i = std::max(0L, it->second - posMoves); i <= std::min(last, it->second + posMoves); ++i) {
            if (rows[size_t(i)] == rid) {
                it->second = i;
                return i;
            }
        }
        return -1; // deleted since
    }

    // A row added at index (or deleted from it): the positions known shift.
    void RowAdded(qint64 rid, long index)
    {
        ++posMoves;
        if (posValid)
            posOf.insert_or_assign(rid, index);
    }
    void RowDeleted() { ++posMoves; }

    // The position of a new current row and of the one that follows a
    // deleted row stay on their rows when a row is added at index: the row
    // that took the deleted one's place is the one that follows it.
    void ShiftForAdded(long index)
    {
        if (onDeleted ? index < pos : index <= pos)
            ++pos;
    }

    QString OrderClause(bool allDescending) const
    {
        QStringList parts;
        for (const auto& k : key) {
            QString p = Quote(k.column);
            if (!k.collation.isEmpty())
                p += QStringLiteral(" COLLATE ") + Quote(k.collation);
            if (allDescending || k.desc)
                p += QStringLiteral(" DESC");
            parts << p;
        }
        parts << rowid + (allDescending ? QStringLiteral(" DESC") : QString());
        return parts.join(QStringLiteral(", "));
    }

    // Table sets read their rowids in table (or index) order.
    void BuildTableSelect()
    {
        selectSql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(rowid, Quote(table), OrderClause(false));
        // Whether row a comes before row b in that order: column by column,
        // NULL before any value (after any in a DESC column), the rowid last.
        QString before = QStringLiteral("a.%1 < b.%1").arg(rowid);
        for (auto k = key.rbegin(); k != key.rend(); ++k) {
            const QString col = Quote(k->column);
            const QString coll = k->collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + Quote(k->collation);
            const QString first = k->desc ? QStringLiteral("b") : QStringLiteral("a");
            const QString second = k->desc ? QStringLiteral("a") : QStringLiteral("b");
            before = QStringLiteral("(%2.%1 IS NULL AND %3.%1 IS NOT NULL) OR coalesce(%2.%1%4 < %3.%1, 0) "
                                    "OR (a.%1%4 IS b.%1 AND (%5))")
                         .arg(col, first, second, coll, before);
        }
        probeSql = {QStringLiteral("SELECT %1 FROM %2 AS a, %2 AS b WHERE a.%3 = ? AND b.%3 = ?")
                        .arg(before, Quote(table), rowid),
                    {}};
        // On one ascending column the index finds the row that follows a
        // row: whether its key is NULL, the next one of the same key, the
        // first one of a greater key.
        successorSql = {};
        if (key.size() == 1 && !key[0].desc) {
            const QString col = Quote(key[0].column);
            const QString coll =
                key[0].collation.isEmpty() ? QString() : QStringLiteral(" COLLATE ") + Quote(key[0].collation);
            successorSql.text =
                QStringLiteral("SELECT a.%1 IS NULL, (SELECT b.%3 FROM %4 AS b WHERE b.%1%2 = a.%1 AND b.%3 > a.%3 "
                               "ORDER BY b.%3 LIMIT 1), (SELECT b.%3 FROM %4 AS b WHERE b.%1%2 > a.%1 "
                               "ORDER BY b.%1%2, b.%3 LIMIT 1) FROM %4 AS a WHERE a.%3 = ?")
                    .arg(col, coll, rowid, Quote(table));
        }
    }

    // Reads the row set; false when a rowid came twice (the query does not
    // map its rows one to one onto the table).
    bool Snapshot()
    {
        Stmt s(*conn, selectSql, kRsSource);
        s.Bind(params);
        rows.clear();
        posOf.clear();
        posMoves = 0;
        ownWrites = false;
        bool unique = true;
        while (s.Step()) {
            const qint64 rid = s.Int64(0);
            if (!posOf.emplace(rid, long(rows.size())).second)
                unique = false;
            rows.push_back(rid);
        }
        posValid = unique;
        seenChanges = sqlite3_total_changes(conn->db);
        if (type == Table) {
            ++tableSetReads;
            if (!tableCount)
                tableCount = rowCache ? rowCache->tableChanges
                                      : &conn->tableChanges[TableKey(table.toUtf8().constData())];
            seenTable = *tableCount;
            seenUnseen = conn->UnreportedChanges();
            seenOpened = conn->openers ? conn->openers->opened.load() : 0;
        }
        return unique;
    }

    void CopyRows()
    {
        Stmt s(*conn, selectSql, kRsSource);
        s.Bind(params);
        // The columns are those of the first step: a statement kept from
        // before a change of the schema is prepared again by it.
        bool more = s.Step();
        QStringList fieldNames;
        for (int i = 0; i < s.Columns(); ++i)
            fieldNames << FromUtf8(sqlite3_column_name(s.get(), i));
        auto copied = std::make_shared<std::vector<QVariantList>>();
        for (; more; more = s.Step()) {
            QVariantList row;
            row.reserve(fieldNames.size());
            for (int i = 0; i < fieldNames.size(); ++i)
                row.push_back(s.Value(i));
            copied->push_back(std::move(row));
        }
        SetNames(fieldNames);
        data = std::move(copied);
    }

    // Turns a set over rowids into a read-only copy of the caller's query.
    void BecomeCopy(const QString& sql)
    {
        byRowid = false;
        updatable = false;
        rows.clear();
        posOf.clear();
        columns.clear();
        rowidField = -1;
        this->sql.reset();
        rowCache.reset();
        selectSql = sql;
        CopyRows();
    }

    // A table set sees rows added or removed since it read its rows when it
    // is positioned anew (MoveFirst, MoveLast, Seek).
    void RefreshIfStale()
    {
        if (type == Table && byRowid && (ChangedSinceRead() || (ownWrites && conn->generation != ownGeneration)))
            Snapshot();
    }

    // Whether a row change since the set read or followed its rows may be
    // one of its table. While this connection is the only one of the
    // process on the file, the changes it counts name their tables (a
    // trigger's too); a write to another table leaves the rows as read.
    bool ChangedSinceRead() const
    {
        if (sqlite3_total_changes(conn->db) == seenChanges)
            return false;
        const bool alone = tableCount && conn->openers && conn->openers->open <= 1 && conn->openers->opened == seenOpened;
        return !alone || *tableCount != seenTable || conn->UnreportedChanges() != seenUnseen;
    }

    // Whether the rows of this table set are those of its table in index
    // order: nothing changed the table since it read them, but its own
    // writes, which it followed.
    bool InStep() const
    {
        return type == Table && byRowid && !ChangedSinceRead() && (!ownWrites || conn->generation == ownGeneration);
    }

    // After a write of this set that it followed in its rows: the set stays
    // in step when the write changed that one row and nothing else (no
    // trigger, no row deleted by a REPLACE conflict clause).
    bool FollowedOwnWrite(sqlite3_int64 before)
    {
        if (sqlite3_total_changes(conn->db) != before + 1 || Replaces())
            return false;
        if (tableCount) {
            // The one change is of its table, none unreported.
            if (*tableCount != seenTable + 1 || conn->UnreportedChanges() != seenUnseen)
                return false;
            seenTable = *tableCount;
        }
        seenChanges = before + 1;
        ownWrites = true;
        ownGeneration = conn->generation;
        return true;
    }

    bool Replaces() const
    {
        if (sql->replaces < 0) {
            Stmt s(*conn, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), kRsSource);
            s.Bind({table});
            sql->replaces = !s.Step() || s.Value(0).toString().contains(QLatin1String("REPLACE"), Qt::CaseInsensitive);
        }
        return sql->replaces != 0;
    }

    // Whether an edit of the fields set may move its row in index order.
    bool EditMovesRow() const
    {
        if (rowidField >= 0 && dirty[size_t(rowidField)])
            return true;
        return std::any_of(key.begin(), key.end(),
                           [&](const KeyColumn& k) { return k.field < 0 || dirty[size_t(k.field)]; });
    }

    // Where the row rid that this set added goes in index order (the
    // ORDER BY of the set's rows, rowid last), -1 when that cannot be told.
    long OrderedPlace(qint64 rid)
    {
        const long n = Size();
        if (key.empty()) { // in rowid order
            if (n == 0 || rid > rows.back())
                return n;
            return long(std::lower_bound(rows.begin(), rows.end(), rid) - rows.begin());
        }
        if (n == 0)
            return 0;
        if (!successorSql.text.isEmpty()) {
            Stmt s(*conn, successorSql, kRsSource);
            s.Bind({qlonglong(rid)});
            if (s.Step() && s.Int64(0) == 0) {
                const QVariant same = s.Value(1);
                const QVariant greater = s.Value(2);
                if (same.isNull() && greater.isNull())
                    return n;
                const long at = PositionOf((same.isNull() ? greater : same).toLongLong());
                if (at >= 0)
                    return at;
            }
        }
        // Whether other comes before rid in the set's order.
        const auto before = [&](qint64 other) -> int {
            Stmt s(*conn, probeSql, kRsSource);
            s.Bind({qlonglong(other), qlonglong(rid)});
            if (!s.Step())
                return -1;
            return s.Int64(0) != 0 ? 1 : 0;
        };
        int b = before(rows.back());
        if (b != 0)
            return b > 0 ? n : -1;
        long lo = 0;
        long hi = n - 1; // rows[hi] comes after rid
        while (lo < hi) {
            const long mid = lo + (hi - lo) / 2;
            b = before(rows[size_t(mid)]);
            if (b < 0)
                return -1;
            if (b > 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    // The UPDATE (edit) or INSERT of the fields marked dirty, built once for
    // each set of them from the names the schema gave.
    const MemoSql& WriteSql(bool edit) const
    {
        auto& known = edit ? sql->updateSql : sql->insertSql;
        const auto it = known.find(dirty);
        if (it != known.end())
            return it->second;
        QStringList cols;
        for (int i = 0; i < names.size(); ++i)
            if (dirty[size_t(i)])
                cols << Quote(columns[i]);
        QString text;
        if (edit) {
            for (auto& col : cols)
                col += QStringLiteral(" = ?");
            text = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(Quote(table), cols.join(QStringLiteral(", ")), rowid);
        } else if (cols.isEmpty()) {
            text = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quote(table));
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(Quote(table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        if (known.size() >= 256)
            known.clear();
        return known.emplace(dirty, MemoSql{std::move(text), {}}).first->second;
    }

    void CancelEdit()
    {
        mode = EditNone;
        buffer.clear();
        dirty.clear();
    }

    void RequireUpdatable() const
    {
        if (!updatable)
            Raise(ErrNo::DbReadOnly, {}, kRsSource);
    }

    QVariant BookmarkOf(long index) const
    {
        return byRowid ? QVariant(qlonglong(rows[size_t(index)])) : QVariant(qlonglong(index));
    }

    void PositionFirst()
    {
        pos = Size() > 0 ? 0 : -1;
        onDeleted = false;
    }
};

QVariant FieldRef::Value() const
{
    return m_rs.Field(m_name);
}

FieldRef& FieldRef::operator=(const QVariant& value)
{
    m_rs.SetField(m_name, value);
    return *this;
}

Recordset::Recordset(std::unique_ptr<Impl> impl)
    : d(std::move(impl))
{
}

Recordset::~Recordset() = default;

RecordsetType Recordset::Type() const
{
    return d->type;
}

bool Recordset::Updatable() const
{
    d->Check();
    return d->updatable;
}

void Recordset::MoveFirst()
{
    d->Check();
    d->CancelEdit();
    d->RefreshIfStale();
    if (d->Size() == 0)
        Raise(ErrNo::DbNoCurrentRecord, {}, kRsSource);
    d->pos = 0;
    d->onDeleted = false;
}

void Recordset::MoveLast()
{
    d->Check();
    d->CancelEdit();
    d->RefreshIfStale();
    if (d->Size() == 0)
        Raise(ErrNo::DbNoCurrentRecord, {}, kRsSource);
    d->pos = d->Size() - 1;
    d->onDeleted = false;
}

void Recordset::MoveNext()
{
    Move(1);
}

void Recordset::MovePrevious()
{
    Move(-1);
}

void Recordset::Move(long rows)
{
    d->Check();
    d->CancelEdit();
    const long size = d->Size();
    long from = d->pos;
    if (d->onDeleted) {
        // The deleted row sat just before pos.
        if (rows > 0)
            from = d->pos - 1;
    } else if ((rows > 0 && Eof()) || (rows < 0 && Bof()) || (rows == 0 && !d->HasCurrent())) {
        Raise(ErrNo::DbNoCurrentRecord, {}, kRsSource);
    }
    long target = from + rows;
    if (target < 0)
        target = -1;
    if (target > size)
        target = size;
    d->pos = target;
    d->onDeleted = false;
}

bool Recordset::Eof() const
{
    d->Check();
    return !d->onDeleted && (d->Size() == 0 || d->pos >= d->Size());
}

bool Recordset::Bof() const
{
    d->Check();
    return !d->onDeleted && (d->Size() == 0 || d->pos < 0);
}

long Recordset::RecordCount() const
{
    d->Check();
    return d->Size();
}

long Recordset::AbsolutePosition() const
{
    d->Check();
    return d->HasCurrent() ? d->pos : -1;
}

void Recordset::SetAbsolutePosition(long position)
{
    d->Check();
    if (position < 0 || position >= d->Size())
        Raise(ErrNo::DbInvalidArgument, {}, kRsSource);
    d->CancelEdit();
    d->pos = position;
    d->onDeleted = false;
}

QVariant Recordset::Bookmark() const
{
    d->Check();
    if (!d->HasCurrent())
        Raise(ErrNo::DbNoCurrentRecord, {}, kRsSource);
    return d->BookmarkOf(d->pos);
}

void Recordset::SetBookmark(const QVariant& bookmark)
{
    d->Check();
    bool ok = false;
    const qlonglong value = bookmark.toLongLong(&ok);
    long index = -1;
    if (ok && bookmark.isValid())
        index = d->byRowid ? d->PositionOf(value) : (value >= 0 && value < d->Size() ? long(value) : -1);
    if (index < 0)
        Raise(ErrNo::DbInvalidBookmark, {}, kRsSource);
    d->CancelEdit();
    d->pos = index;
    d->onDeleted = false;
}

QVariant Recordset::LastModified() const
{
    d->Check();
    return d->lastModified;
}

QStringList Recordset::Fields() const
{
    d->Check();
    return d->names;
}

int Recordset::FieldCount() const
{
    d->Check();
    return int(d->names.size());
}

QVariant Recordset::Field(const QString& name) const
{
    d->Check();
    return d->FieldValue(d->FieldIndex(name));
}

QVariant Recordset::Field(int index) const
{
    d->Check();
    return d->FieldValue(index);
}

void Recordset::ForEachValue(const QString& name, const std::function<void(const QVariant&)>& take) const
{
    d->Check();
    const int index = d->FieldIndex(name);
    if (index < 0 || index >= d->names.size())
        Raise(ErrNo::DbItemNotFound, {}, kRsSource);
    if (!d->byRowid) {
        if (!d->data)
            return;
        for (const QVariantList& row : *d->data)
            take(row.at(index));
        return;
    }
    // One read of the column instead of one read of each whole row.
    std::unordered_map<qint64, QVariant> values;
    values.reserve(d->rows.size());
    Stmt s(*d->conn,
           QStringLiteral("SELECT %1, %2 FROM %3").arg(d->rowid, Quote(d->columns[index]), Quote(d->table)),
           kRsSource);
    while (s.Step())
        values.emplace(s.Int64(0), s.Value(1));
    for (const qint64 rid : d->rows) {
        const auto it = values.find(rid);
        if (it == values.end())
            Raise(ErrNo::DbRecordDeleted, {}, kRsSource);
        take(it->second);
    }
}

void Recordset::SetField(const QString& name, const QVariant& value)
{
    d->Check();
    const int index = d->FieldIndex(name);
    if (d->mode == EditNone)
        Raise(ErrNo::DbUpdateWithoutEdit, {}, kRsSource);
    d->buffer[index] = value;
    d->dirty[size_t(index)] = char(1);
}

void Recordset::Edit()
{
    d->Check();
    d->RequireUpdatable();
    d->CancelEdit();
    if (!d->CurrentRowExists())
        Raise(ErrNo::DbRecordDeleted, {}, kRsSource);
    d->buffer.resize(d->names.size()); // emptied by CancelEdit, its room kept
    d->bufferLoaded = false;
    d->dirty.assign(size_t(d->names.size()), char(0));
    d->editRowid = d->rows[size_t(d->pos)];
    d->mode = EditInProgress;
}

void Recordset::AddNew()
{
    d->Check();
    d->RequireUpdatable();
    d->CancelEdit();
    d->buffer.resize(d->names.size()); // emptied by CancelEdit, its room kept
    d->bufferLoaded = true;
    d->dirty.assign(size_t(d->names.size()), char(0));
    d->mode = EditAdd;
}

void Recordset::Update()
{
    d->Check();
    if (d->mode == EditNone)
        Raise(ErrNo::DbUpdateWithoutEdit, {}, kRsSource);
    Connection& c = *d->conn;
    QVariantList values;
    values.reserve(d->names.size() + 1);
    for (int i = 0; i < d->names.size(); ++i)
        if (d->dirty[size_t(i)])
            values.append(d->buffer[i]);
    // A table set in step with its table follows its own write instead of
    // reading its rows again when it is positioned next.
    const bool inStep = d->InStep();
    const bool cached = d->CacheCurrent();
    const sqlite3_int64 before = sqlite3_total_changes(c.db);
    const quint64 reportedBefore = c.reportedChanges;
    if (d->mode == EditInProgress) {
        if (!values.isEmpty()) {
            values.append(qlonglong(d->editRowid));
            Stmt s(c, d->WriteSql(true), kRsSource);
            s.Bind(values);
            s.Run();
            if (sqlite3_changes(c.db) == 0)
                Raise(ErrNo::DbRecordDeleted, {}, kRsSource);
            if (inStep && !d->EditMovesRow())
                d->FollowedOwnWrite(before);
            const bool rowidChanged = d->rowidField >= 0 && d->dirty[size_t(d->rowidField)];
            if (cached && !rowidChanged)
                d->FollowInCache(Impl::Write::Edit, d->editRowid, before, reportedBefore);
            if (rowidChanged) {
                // The key that is the rowid itself changed.
                const long at = d->PositionOf(d->editRowid);
                const qint64 newRowid = d->buffer[d->rowidField].toLongLong();
                if (at >= 0)
                    d->rows[size_t(at)] = newRowid;
                d->posValid = false;
                d->editRowid = newRowid;
            }
        }
        d->lastModified = QVariant(qlonglong(d->editRowid));
    } else {
        Stmt s(c, d->WriteSql(false), kRsSource);
        s.Bind(values);
        s.Run();
        const qint64 rid = sqlite3_last_insert_rowid(c.db);
        if (cached)
            d->FollowInCache(Impl::Write::Add, rid, before, reportedBefore);
        // A dynaset appends the new row; a table set in step places it in
        // index order, as it reads its rows (one that is not appends it
        // until it reads them again).
        long at = d->Size();
        if (inStep && sqlite3_total_changes(c.db) == before + 1 && !d->Replaces()) {
            const long place = d->OrderedPlace(rid);
            if (place >= 0 && d->FollowedOwnWrite(before))
                at = place;
        }
        d->rows.insert(d->rows.begin() + at, rid);
        d->RowAdded(rid, at);
        // The row that was current stays current; EOF stays EOF.
        d->ShiftForAdded(at);
        d->lastModified = QVariant(qlonglong(rid));
    }
    d->CancelEdit();
}

void Recordset::CancelUpdate()
{
    d->Check();
    if (d->mode == EditNone)
        Raise(ErrNo::DbUpdateWithoutEdit, {}, kRsSource);
    d->CancelEdit();
}

void Recordset::Delete()
{
    d->Check();
    d->RequireUpdatable();
    d->CancelEdit();
    if (!d->HasCurrent())
        Raise(ErrNo::DbNoCurrentRecord, {}, kRsSource);
    const qint64 rid = d->rows[size_t(d->pos)];
    const bool inStep = d->InStep();
    const bool cached = d->CacheCurrent();
    const sqlite3_int64 before = sqlite3_total_changes(d->conn->db);
    const quint64 reportedBefore = d->conn->reportedChanges;
    Stmt s(*d->conn, d->sql->deleteSql, kRsSource);
    s.SetOp(Op::Delete);
    s.Bind({qlonglong(rid)});
    s.Run();
    if (sqlite3_changes(d->conn->db) == 0)
        Raise(ErrNo::DbRecordDeleted, {}, kRsSource);
    d->rows.erase(d->rows.begin() + d->pos);
    d->RowDeleted();
    d->onDeleted = true;
    if (inStep)
        d->FollowedOwnWrite(before);
    if (cached)
        d->FollowInCache(Impl::Write::Delete, rid, before, reportedBefore);
}

EditModeType Recordset::EditMode() const
{
    d->Check();
    return d->mode;
}

namespace {
enum class FindFrom { First, Last, Next, Previous };
}

static bool FindRow(Recordset::Impl& d, FindFrom from, const std::function<bool(long)>& test)
{
    d.Check();
    d.CancelEdit();
    const long size = d.Size();
    long start = 0;
    int step = 1;
    switch (from) {
    case FindFrom::First:
        break;
    case FindFrom::Last:
        start = size - 1;
        step = -1;
        break;
    case FindFrom::Next:
        start = d.onDeleted ? d.pos : d.pos + 1;
        break;
    case FindFrom::Previous:
        start = d.pos - 1;
        step = -1;
        break;
    }
    for (long i = std::max(start, -1L); i >= 0 && i < size; i += step) {
        if (test(i)) {
            d.pos = i;
            d.onDeleted = false;
            d.noMatch = false;
            return true;
        }
    }
    d.noMatch = true;
    return false;
}

bool Recordset::FindFirst(const QString& field, const QVariant& value)
{
    d->Check();
    const int f = d->FieldIndex(field);
    return FindRow(*d, FindFrom::First, [&](long i) {
        QVariantList scratch;
        const QVariantList* row = d->RowAt(i, scratch);
        return row && CriteriaEqual(row->at(f), value);
    });
}

bool Recordset::FindLast(const QString& field, const QVariant& value)
{
    d->Check();
    const int f = d->FieldIndex(field);
    return FindRow(*d, FindFrom::Last, [&](long i) {
        QVariantList scratch;
        const QVariantList* row = d->RowAt(i, scratch);
        return row && CriteriaEqual(row->at(f), value);
    });
}

bool Recordset::FindNext(const QString& field, const QVariant& value)
{
    d->Check();
    const int f = d->FieldIndex(field);
    return FindRow(*d, FindFrom::Next, [&](long i) {
        QVariantList scratch;
        const QVariantList* row = d->RowAt(i, scratch);
        return row && CriteriaEqual(row->at(f), value);
    });
}

bool Recordset::FindPrevious(const QString& field, const QVariant& value)
{
    d->Check();
    const int f = d->FieldIndex(field);
    return FindRow(*d, FindFrom::Previous, [&](long i) {
        QVariantList scratch;
        const QVariantList* row = d->RowAt(i, scratch);
        return row && CriteriaEqual(row->at(f), value);
    });
}

namespace {
// Runs a caller's test with the candidate row made current for its length.
std::function<bool(long)> TestOnRow(Recordset& rs, Recordset::Impl& d,
                                    const std::function<bool(const Recordset&)>& test)
{
    return [&rs, &d, &test](long i) {
        QVariantList scratch;
        if (!d.RowAt(i, scratch))
            return false; // deleted elsewhere
        const long savedPos = d.pos;
        const bool savedDeleted = d.onDeleted;
        d.pos = i;
        d.onDeleted = false;
        bool hit = false;
        try {
            hit = test(rs);
        } catch (...) {
            d.pos = savedPos;
            d.onDeleted = savedDeleted;
            throw;
        }
        d.pos = savedPos;
        d.onDeleted = savedDeleted;
        return hit;
    };
}
} // namespace

bool Recordset::FindFirst(const std::function<bool(const Recordset&)>& test)
{
    return FindRow(*d, FindFrom::First, TestOnRow(*this, *d, test));
}

bool Recordset::FindLast(const std::function<bool(const Recordset&)>& test)
{
    return FindRow(*d, FindFrom::Last, TestOnRow(*this, *d, test));
}

bool Recordset::FindNext(const std::function<bool(const Recordset&)>& test)
{
    return FindRow(*d, FindFrom::Next, TestOnRow(*this, *d, test));
}

bool Recordset::FindPrevious(const std::function<bool(const Recordset&)>& test)
{
    return FindRow(*d, FindFrom::Previous, TestOnRow(*this, *d, test));
}

bool Recordset::NoMatch() const
{
    d->Check();
    return d->noMatch;
}

QString Recordset::Index() const
{
    d->Check();
    return d->indexName;
}

void Recordset::SetIndex(const QString& name)
{
    d->Check();
    if (d->type != Table)
        Raise(ErrNo::DbNotSupported, {}, kRsSource);
    d->CancelEdit();
    Connection& c = *d->conn;
    auto notAnIndex = [&] {
        Raise(ErrNo::DbNotAnIndex, QStringLiteral("'%1' is not an index in this table.").arg(name), kRsSource);
    };
    // The keys of an index named before under the same schema are known.
    const int schema = SchemaVersion(c);
    RowSql& shared = *d->sql;
    if (shared.keysSchema != schema) {
        shared.indexKeys.clear();
        shared.keysSchema = schema;
    }
    std::vector<KeyColumn> key;
    if (const auto known = shared.indexKeys.constFind(name); known != shared.indexKeys.constEnd()) {
        key = *known;
    } else if (!name.isEmpty()) {
        if (!IsIdentifier(name))
            notAnIndex();
        QString found;
        QString primary;
        {
            Stmt s(c, QStringLiteral("PRAGMA index_list(%1)").arg(Quote(d->table)), kRsSource);
            while (s.Step()) {
                const QString idx = s.Value(1).toString();
                if (idx.compare(name, Qt::CaseInsensitive) == 0 ||
                    idx.compare(d->table + QLatin1Char(':') + name, Qt::CaseInsensitive) == 0)
                    found = idx;
                if (s.Value(3).toString() == QLatin1String("pk"))
                    primary = idx;
            }
        }
        const bool wantsPrimary = name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0;
        if (found.isEmpty() && wantsPrimary)
            found = primary;
        if (!found.isEmpty()) {
            Stmt s(c, QStringLiteral("PRAGMA index_xinfo(%1)").arg(Quote(found)), kRsSource);
            while (s.Step()) {
                if (s.Value(5).toInt() == 0)
                    continue; // the rowid that ends every index entry
                if (s.Value(1).toInt() < 0)
                    notAnIndex(); // an index on an expression
                const QString coll = s.Value(4).toString();
                key.push_back({s.Value(2).toString(), s.Value(3).toInt() != 0, IsIdentifier(coll) ? coll : QString()});
            }
        } else if (wantsPrimary && d->rowidField >= 0) {
            key.push_back({d->columns[d->rowidField], false, QString()});
        } else {
            notAnIndex();
        }
        for (auto& k : key)
            k.field = int(d->columns.indexOf(k.column));
        if (shared.indexKeys.size() < 64)
            shared.indexKeys.insert(name, key);
    }
    d->key = std::move(key);
    d->indexName = name;
    d->seekSql.clear();
    d->BuildTableSelect();
    d->Snapshot();
    d->PositionFirst();
    d->noMatch = false;
}

bool Recordset::Seek(const QString& comparison, const QVariantList& keys)
{
    d->Check();
    if (d->type != Table)
        Raise(ErrNo::DbNotSupported, {}, kRsSource);
    if (d->key.empty())
        Raise(ErrNo::DbNoCurrentIndex, {}, kRsSource);
    const QString op = comparison.trimmed();
    static const QStringList ops = {QStringLiteral("="), QStringLiteral(">="), QStringLiteral(">"),
                                    QStringLiteral("<="), QStringLiteral("<")};
    if (!ops.contains(op) || keys.isEmpty() || size_t(keys.size()) > d->key.size())
        Raise(ErrNo::DbInvalidArgument, {}, kRsSource);
    d->CancelEdit();
    d->RefreshIfStale();

    // The SELECT of one comparison and key count, built once for the index.
    const QString memoKey = op + QLatin1Char(':') + QString::number(keys.size());
    auto known = d->seekSql.constFind(memoKey);
    if (known == d->seekSql.constEnd()) {
        QStringList lhs;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const auto& k = d->key[size_t(i)];
            QString col = Quote(k.column);
            if (!k.collation.isEmpty())
                col += QStringLiteral(" COLLATE ") + Quote(k.collation);
            lhs << col;
        }
        QString where;
        if (op == QLatin1String("=")) {
            QStringList terms;
            for (const auto& col : lhs)
                terms << col + QStringLiteral(" = ?");
            where = terms.join(QStringLiteral(" AND "));
        } else if (lhs.size() == 1) {
            where = lhs[0] + QLatin1Char(' ') + op + QStringLiteral(" ?");
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < lhs.size(); ++i)
                marks << QStringLiteral("?");
            where = QStringLiteral("(%1) %2 (%3)").arg(lhs.join(QStringLiteral(", ")), op, marks.join(QStringLiteral(", ")));
        }
        const bool backwards = op.startsWith(QLatin1Char('<'));
        QString order;
        if (op == QLatin1String("=")) {
            order = d->OrderClause(false);
        } else {
            // By key value, ignoring DESC columns of the index.
            QStringList parts;
            for (const auto& k : d->key) {
                QString p = Quote(k.column);
                if (!k.collation.isEmpty())
                    p += QStringLiteral(" COLLATE ") + Quote(k.collation);
                parts << p + (backwards ? QStringLiteral(" DESC") : QString());
            }
            parts << d->rowid + (backwards ? QStringLiteral(" DESC") : QString());
            order = parts.join(QStringLiteral(", "));
        }
        known = d->seekSql.insert(memoKey, MemoSql{QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                                                       .arg(d->rowid, Quote(d->table), where, order),
                                                   {}});
    }
    std::optional<qint64> hit;
    {
        Stmt s(*d->conn, known.value(), kRsSource);
        s.Bind(keys);
        if (s.Step())
            hit = s.Int64(0);
    }
    long index = hit ? d->PositionOf(*hit) : -1;
    if (hit && index < 0) {
        d->Snapshot();
        index = d->PositionOf(*hit);
    }
    d->onDeleted = false;
    if (index < 0) {
        d->noMatch = true;
        d->pos = d->Size();
        return false;
    }
    d->noMatch = false;
    d->pos = index;
    return true;
}

std::unique_ptr<Recordset> Recordset::Clone() const
{
    d->Check();
    auto copy = std::make_unique<Impl>(*d);
    copy->CancelEdit();
    copy->pos = -1;
    copy->onDeleted = false;
    copy->noMatch = false;
    copy->lastModified = QVariant();
    return std::unique_ptr<Recordset>(new Recordset(std::move(copy)));
}

void Recordset::Requery()
{
    d->Check();
    d->CancelEdit();
    if (d->byRowid) {
        if (!d->Snapshot())
            d->BecomeCopy(d->selectSql);
    } else {
        d->CopyRows();
    }
    d->PositionFirst();
    d->noMatch = false;
}

void Recordset::Close()
{
    d->closed = true;
    d->rows.clear();
    d->data.reset();
    d->posOf.clear();
    d->CancelEdit();
}

bool Recordset::IsOpen() const
{
    return !d->closed && d->conn && d->conn->db;
}

// ---------------------------------------------------------------------------
// Database

Database::Database() = default;

Database::~Database()
{
    Close();
}

std::unique_ptr<Database> Database::Open(const QString& path, const QString& key, bool readOnly)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        Raise(ErrNo::DbFileNotFound, QStringLiteral("Couldn't find file '%1'.").arg(path), kDbSource);
    if (fi.isDir())
        Raise(ErrNo::DbPathNotValid, QStringLiteral("'%1' is not a valid path.").arg(path), kDbSource);
    if (fi.size() == 0)
        Raise(ErrNo::DbUnrecognizedFormat, {}, kDbSource);
    sqlite3* db = OpenKeyed(path, key, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, kDbSource);
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    std::unique_ptr<Database> result(new Database);
    result->m_conn = std::make_shared<Connection>();
    result->m_conn->db = db;
    sqlite3_update_hook(db, &Connection::RowChanged, result->m_conn.get());
    sqlite3_set_authorizer(db, &Connection::Authorize, result->m_conn.get());
    result->m_conn->readOnly = readOnly;
    result->m_conn->canonical = fi.canonicalFilePath();
    result->m_conn->openers = RegisterOpen(result->m_conn->canonical);
    result->m_path = path;
    result->m_key = key;
    return result;
}

std::unique_ptr<Database> Database::Create(const QString& path, const QString& key)
{
    const QFileInfo fi(path);
    if (fi.exists())
        Raise(ErrNo::DbAlreadyExists, {}, kDbSource);
    if (!QFileInfo(fi.absolutePath()).isDir())
        Raise(ErrNo::DbPathNotValid, QStringLiteral("'%1' is not a valid path.").arg(path), kDbSource);
    sqlite3* db = OpenKeyed(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kDbSource);
    // The file stays empty until its header is written; write it now, so
    // that the file holds the key from the start.
    char* err = nullptr;
    if (sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, &err) != SQLITE_OK) {
        const QString why = FromUtf8(err);
        sqlite3_free(err);
        sqlite3_close_v2(db);
        QFile::remove(path);
        Raise(ErrNo::DbGeneral, why, kDbSource);
    }
    sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    std::unique_ptr<Database> result(new Database);
    result->m_conn = std::make_shared<Connection>();
    result->m_conn->db = db;
    sqlite3_update_hook(db, &Connection::RowChanged, result->m_conn.get());
    sqlite3_set_authorizer(db, &Connection::Authorize, result->m_conn.get());
    result->m_conn->canonical = QFileInfo(path).canonicalFilePath();
    result->m_conn->openers = RegisterOpen(result->m_conn->canonical);
    result->m_path = path;
    result->m_key = key;
    return result;
}

namespace {

// Whether a statement only inserts, changes or deletes rows: each row it
// changes (a trigger's and a foreign key's action too) is counted with its
// table, or at least in sqlite3_total_changes, so the rows record sets keep
// of other tables stay. Anything else (a rollback, a change of the schema,
// a pragma) may change the data without such a count.
bool ChangesRowsOnly(sqlite3_stmt* st)
{
    if (sqlite3_stmt_readonly(st))
        return false;
    const char* text = sqlite3_sql(st);
    if (!text)
        return false;
    while (*text == ' ' || *text == '\t' || *text == '\r' || *text == '\n')
        ++text;
    for (const char* verb : {"INSERT", "UPDATE", "DELETE", "REPLACE"}) {
        const size_t n = std::strlen(verb);
        if (sqlite3_strnicmp(text, verb, int(n)) == 0) {
            const char next = text[n];
            const bool wordEnds = !((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z') ||
                                    (next >= '0' && next <= '9') || next == '_' || next == '$');
            if (wordEnds)
                return true;
        }
    }
    return false;
}

} // namespace

long Database::Execute(const QString& sql, const QVariantList& params)
{
    m_conn->Check(kDbSource);
    sqlite3* db = m_conn->db;
    const QByteArray u = sql.toUtf8();
    const char* tail = nullptr;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, u.constData(), int(u.size()), &raw, &tail);
    if (rc != SQLITE_OK) {
        ++m_conn->generation;
        sqlite3_finalize(raw);
        RaiseSqlite(db, rc, kDbSource);
    }
    if (!raw) {
        ++m_conn->generation;
        if (!params.isEmpty())
            Raise(ErrNo::DbTooFewParameters, {}, kDbSource);
        return 0;
    }
    // The rows kept are read anew after anything but rows changed (and
    // after a failure, which may have undone the statement's changes).
    const bool rowsOnly = ChangesRowsOnly(raw);
    if (!rowsOnly)
        ++m_conn->generation;
    Stmt s(*m_conn, raw, kDbSource);
    const char* end = u.constData() + u.size();
    if (tail && tail < end) {
        sqlite3_stmt* more = nullptr;
        rc = sqlite3_prepare_v2(db, tail, int(end - tail), &more, nullptr);
        sqlite3_finalize(more);
        if (rc != SQLITE_OK || more)
            Raise(ErrNo::DbCharsAfterEnd, {}, kDbSource);
    }
    s.Bind(params);
    const sqlite3_int64 before = sqlite3_total_changes(db);
    s.Run();
    return sqlite3_total_changes(db) == before ? 0 : long(sqlite3_changes(db));
}

void Database::ExecuteScript(const QString& sql)
{
    m_conn->Check(kDbSource);
    ++m_conn->generation;
    sqlite3* db = m_conn->db;
    const QByteArray u = sql.toUtf8();
    const char* begin = u.constData();
    const char* p = begin;
    const char* end = begin + u.size();
    auto lineAt = [&](const char* at) {
        // The line of the first character of the statement, past blanks.
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n'))
            ++at;
        return 1 + int(std::count(begin, at, '\n'));
    };
    while (p < end) {
        const char* tail = nullptr;
        sqlite3_stmt* raw = nullptr;
        const QString where = QStringLiteral("line %1: ").arg(lineAt(p));
        const int rc = sqlite3_prepare_v2(db, p, int(end - p), &raw, &tail);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(raw);
            RaiseSqlite(db, rc, kDbSource, Op::General, where);
        }
        if (!raw)
            break; // only blanks and comments are left
        Stmt s(db, raw, kDbSource);
        try {
            s.Run();
        } catch (const VbError& e) {
            Raise(e.number(), where + e.description(), e.source());
        }
        p = tail;
    }
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString& tableOrSql, RecordsetType type,
                                                   const QVariantList& params)
{
    m_conn->Check(kDbSource);
    if (type != Table && type != Dynaset && type != Snapshot)
        Raise(ErrNo::DbInvalidArgument, {}, kDbSource);
    Connection& c = *m_conn;
    auto d = std::make_unique<Recordset::Impl>();
    d->conn = m_conn;
    d->type = type;
    d->params = params;
    const QString name = tableOrSql.trimmed();

    if (IsIdentifier(name)) {
        // The table's shape, learnt once for the schema as it stands.
        const int schema = SchemaVersion(c);
        const QString folded = name.toCaseFolded();
        auto known = c.tablePlans.find(folded);
        if (known == c.tablePlans.end() || known->schema != schema) {
            const auto info = FindTable(c, name);
            if (!info)
                Raise(ErrNo::DbTableNotFound,
                      QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(name),
                      kDbSource);
            Connection::Plan plan;
            plan.schema = schema;
            plan.name = info->name;
            plan.type = info->type;
            {
                Stmt s(c, QStringLiteral("PRAGMA table_info(%1)").arg(Quote(info->name)), kDbSource);
                int pkCount = 0;
                int pkField = -1;
                while (s.Step()) {
                    plan.cols << s.Value(1).toString();
                    if (s.Value(5).toInt() > 0) {
                        ++pkCount;
                        pkField = int(plan.cols.size()) - 1;
                        if (s.Value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) != 0)
                            pkField = -2;
                    }
                }
                if (pkCount == 1 && pkField >= 0)
                    plan.rowidField = pkField;
            }
            // A name of the rowid that no column hides.
            for (const char* candidate : {"_rowid_", "rowid", "oid"}) {
                const QString n = QString::fromLatin1(candidate);
                if (!plan.cols.contains(n, Qt::CaseInsensitive)) {
                    plan.rowidName = n;
                    break;
                }
            }
            plan.hasRowid = info->type == QLatin1String("table") && !plan.rowidName.isEmpty();
            if (plan.hasRowid) {
                sqlite3_stmt* probe = nullptr;
                const QByteArray q =
                    QStringLiteral("SELECT %1 FROM %2").arg(plan.rowidName, Quote(info->name)).toUtf8();
                plan.hasRowid = sqlite3_prepare_v2(c.db, q.constData(), int(q.size()), &probe, nullptr) == SQLITE_OK;
                sqlite3_finalize(probe);
            }
            if (c.tablePlans.size() >= kPlanCacheLimit)
                c.tablePlans.clear();
            known = c.tablePlans.insert(folded, std::move(plan));
        }
        const Connection::Plan& plan = *known;
        if (!params.isEmpty())
            Raise(ErrNo::DbTooFewParameters, QStringLiteral("A table name takes no parameters."), kDbSource);
        if (type == Table && plan.type != QLatin1String("table"))
            Raise(ErrNo::DbOperationInvalid, {}, kDbSource);
        const QStringList& cols = plan.cols;
        const int rowidField = plan.rowidField;
        const QString& rowidName = plan.rowidName;
        const bool hasRowid = plan.hasRowid;
        const TableInfo named{plan.name, plan.type};
        const TableInfo* info = &named;
        if (type == Table && !hasRowid)
            Raise(ErrNo::DbNotSupported, {}, kDbSource);
        if (hasRowid && type != Snapshot) {
            d->byRowid = true;
            d->updatable = !c.readOnly;
            d->table = info->name;
            d->rowid = rowidName;
            d->columns = cols;
            d->SetNames(plan, cols);
            d->rowidField = rowidField;
            d->SetRowSelect(&plan);
            d->BuildTableSelect();
            d->Snapshot();
        } else {
            d->selectSql = QStringLiteral("SELECT * FROM %1").arg(Quote(info->name));
            d->CopyRows();
        }
        d->PositionFirst();
        return std::unique_ptr<Recordset>(new Recordset(std::move(d)));
    }

    if (type == Table)
        Raise(ErrNo::DbOperationInvalid, {}, kDbSource);

    // A query opened before under the same schema: its shape is known.
    const int schema = SchemaVersion(c);
    const QString planKey = QString::number(int(type)) + QLatin1Char(':') + tableOrSql;
    const auto known = c.queryPlans.constFind(planKey);
    if (known != c.queryPlans.constEnd() && known->schema == schema && known->paramCount == params.size()) {
        const Connection::Plan& plan = *known;
        if (plan.byRowid) {
            d->byRowid = true;
            d->updatable = !c.readOnly;
            d->table = plan.table;
            d->rowid = QStringLiteral("_rowid_");
            d->columns = plan.cols;
            d->SetNames(plan, plan.fieldNames);
            d->rowidField = plan.rowidField;
            d->SetRowSelect(&plan);
            d->selectSql = plan.withRowid;
            if (!d->Snapshot())
                d->BecomeCopy(tableOrSql);
        } else {
            d->BecomeCopy(tableOrSql);
        }
        d->PositionFirst();
        return std::unique_ptr<Recordset>(new Recordset(std::move(d)));
    }

    // Prepare it as given first, so that its own errors are the ones
    // reported.
    Connection::Plan plan;
    plan.schema = schema;
    int columnCount = 0;
    {
        const QByteArray u = tableOrSql.toUtf8();
        const char* tail = nullptr;
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(c.db, u.constData(), int(u.size()), &raw, &tail);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(raw);
            RaiseSqlite(c.db, rc, kDbSource);
        }
        if (!raw)
            Raise(ErrNo::DbOperationInvalid, {}, kDbSource);
        Stmt s(c.db, raw, kDbSource);
        const char* end = u.constData() + u.size();
        if (tail && tail < end) {
            sqlite3_stmt* more = nullptr;
            const int rc2 = sqlite3_prepare_v2(c.db, tail, int(end - tail), &more, nullptr);
            sqlite3_finalize(more);
            if (rc2 != SQLITE_OK || more)
                Raise(ErrNo::DbCharsAfterEnd, {}, kDbSource);
        }
        columnCount = s.Columns();
        if (columnCount == 0)
            Raise(ErrNo::DbOperationInvalid, {}, kDbSource);
        plan.columnCount = columnCount;
        plan.paramCount = sqlite3_bind_parameter_count(raw);
        if (plan.paramCount != params.size())
            s.Bind(params); // raises the count mismatch
    }
    const auto remember = [&] {
        if (c.queryPlans.size() >= kPlanCacheLimit)
            c.queryPlans.clear();
        c.queryPlans.insert(planKey, std::move(plan));
    };

    if (type == Dynaset) {
        // A SELECT over one table gets the rowid as an extra first column;
        // then every row of the result is a row of that table.
        const QueryShape shape = AnalyseSelect(tableOrSql);
        if (shape.singleTable) {
            const QString withRowid =
                tableOrSql.left(shape.insertAt) + QStringLiteral(" _rowid_, ") + tableOrSql.mid(shape.insertAt);
            const QByteArray u = withRowid.toUtf8();
            sqlite3_stmt* raw = nullptr;
            if (sqlite3_prepare_v2(c.db, u.constData(), int(u.size()), &raw, nullptr) == SQLITE_OK && raw) {
                Stmt s(c.db, raw, kDbSource);
                const QString table = FromUtf8(sqlite3_column_table_name(raw, 0));
                bool ok = !table.isEmpty() && sqlite3_column_count(raw) == columnCount + 1
                    && FromUtf8(sqlite3_column_database_name(raw, 0)) == QLatin1String("main");
                QStringList fieldNames;
                QStringList cols;
                for (int i = 1; ok && i <= columnCount; ++i) {
                    const QString t = FromUtf8(sqlite3_column_table_name(raw, i));
                    const QString origin = FromUtf8(sqlite3_column_origin_name(raw, i));
                    ok = t == table && !origin.isEmpty()
                        && FromUtf8(sqlite3_column_database_name(raw, i)) == QLatin1String("main");
                    fieldNames << FromUtf8(sqlite3_column_name(raw, i));
                    cols << origin;
                }
                if (ok) {
                    // The table must not have a column of that name itself.
                    Stmt ti(c, QStringLiteral("PRAGMA table_info(%1)").arg(Quote(table)), kDbSource);
                    int pkCount = 0;
                    QString pkColumn;
                    bool pkInteger = false;
                    while (ti.Step()) {
                        const QString col = ti.Value(1).toString();
                        if (col.compare(QLatin1String("_rowid_"), Qt::CaseInsensitive) == 0)
                            ok = false;
                        if (ti.Value(5).toInt() > 0) {
                            ++pkCount;
                            pkColumn = col;
                            pkInteger = ti.Value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
                        }
                    }
                    if (ok) {
                        d->byRowid = true;
                        d->updatable = !c.readOnly;
                        d->table = table;
                        d->rowid = QStringLiteral("_rowid_");
                        d->columns = cols;
                        d->SetNames(fieldNames);
                        if (pkCount == 1 && pkInteger)
                            d->rowidField = int(cols.indexOf(pkColumn));
                        d->SetRowSelect(&plan);
                        d->selectSql = withRowid;
                        plan.byRowid = true;
                        plan.table = table;
                        plan.withRowid = withRowid;
                        plan.fieldNames = fieldNames;
                        plan.cols = cols;
                        plan.rowidField = d->rowidField;
                    }
                }
            }
            if (d->byRowid && !d->Snapshot())
                d->BecomeCopy(tableOrSql);
            if (d->byRowid) {
                remember();
                d->PositionFirst();
                return std::unique_ptr<Recordset>(new Recordset(std::move(d)));
            }
        }
    }
    d->BecomeCopy(tableOrSql);
    remember();
    d->PositionFirst();
    return std::unique_ptr<Recordset>(new Recordset(std::move(d)));
}

void Database::BeginTrans()
{
    m_conn->Check(kDbSource);
    Stmt s(*m_conn, m_conn->transLevel == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT ") + kSavepoint,
           kDbSource);
    s.Run();
    ++m_conn->transLevel;
}

void Database::CommitTrans()
{
    m_conn->Check(kDbSource);
    if (m_conn->transLevel == 0 || sqlite3_get_autocommit(m_conn->db)) {
        m_conn->transLevel = 0;
        Raise(ErrNo::DbCommitWithoutBegin, {}, kDbSource);
    }
    Stmt s(*m_conn, m_conn->transLevel == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + kSavepoint,
           kDbSource);
    s.Run();
    --m_conn->transLevel;
}

namespace {
int g_failRollbacks = 0; // testing::FailRollbacks
} // namespace

void Database::Rollback()
{
    m_conn->Check(kDbSource);
    if (g_failRollbacks > 0 && m_conn->transLevel > 0) {
        --g_failRollbacks;
        Raise(ErrNo::DbGeneral, QStringLiteral("disk I/O error"), kDbSource);
    }
    ++m_conn->generation;
    if (m_conn->transLevel == 0 || sqlite3_get_autocommit(m_conn->db)) {
        // SQLite may already have rolled back on its own after a failure.
        const bool had = m_conn->transLevel > 0;
        m_conn->transLevel = 0;
        if (!had)
            Raise(ErrNo::DbCommitWithoutBegin, {}, kDbSource);
        return;
    }
    if (m_conn->transLevel == 1) {
        Stmt s(*m_conn, QStringLiteral("ROLLBACK"), kDbSource);
        s.Run();
    } else {
        {
            Stmt s(*m_conn, QStringLiteral("ROLLBACK TO ") + kSavepoint, kDbSource);
            s.Run();
        }
        Stmt s(*m_conn, QStringLiteral("RELEASE ") + kSavepoint, kDbSource);
        s.Run();
    }
    --m_conn->transLevel;
}

bool Database::UseWorkingCopyJournal()
{
    m_conn->Check(kDbSource);
    if (m_conn->readOnly)
        return false;
    QString mode;
    {
        Stmt s(m_conn->db, QStringLiteral("PRAGMA journal_mode = WAL"), kDbSource);
        if (s.Step())
            mode = s.Value(0).toString();
    }
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return false;
    RunRaw(m_conn->db, QStringLiteral("PRAGMA synchronous = NORMAL"), {}, kDbSource);
    // The log starts again from its beginning once a commit has left more
    // than a few pages in it: it stays about as large as the largest
    // transaction, reusing the room it has, instead of growing with every
    // load and save until a full disk or the file-size limit stops all
    // writes.
    RunRaw(m_conn->db, QStringLiteral("PRAGMA wal_autocheckpoint = 32"), {}, kDbSource);
    m_workingJournal = true;
    return true;
}

void Database::Reopen()
{
    const bool readOnly = IsReadOnly();
    const quint64 failures = m_conn ? m_conn->storageFailures : 0;
    const QString lastFailure = m_conn ? m_conn->lastStorageFailure : QString();
    Close();
    std::unique_ptr<Database> fresh = Open(m_path, m_key, readOnly);
    m_conn = std::move(fresh->m_conn);
    m_conn->storageFailures = failures;
    m_conn->lastStorageFailure = lastFailure;
    if (m_workingJournal) {
        m_workingJournal = false;
        UseWorkingCopyJournal();
    }
}

// --- Transaction -------------------------------------------------------------

namespace {

RollbackFailureReporter& rollbackReporter()
{
    static RollbackFailureReporter reporter;
    return reporter;
}

QString failureText()
{
    try {
        throw;
    } catch (const VbError& e) {
        return e.description().isEmpty() ? QStringLiteral("Error %1").arg(e.number()) : e.description();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace

RollbackFailureReporter SetRollbackFailureReporter(RollbackFailureReporter reporter)
{
    return std::exchange(rollbackReporter(), std::move(reporter));
}

Transaction::Transaction(Database& db)
    : m_db(db)
{
    m_db.BeginTrans();
    m_level = m_db.TransactionLevel();
    m_pending = true;
}

Transaction::~Transaction()
{
    Rollback();
}

void Transaction::Commit()
{
    if (!m_pending)
        Raise(ErrNo::DbCommitWithoutBegin, {}, kDbSource);
    if (m_db.TransactionLevel() < m_level) {
        // The database ended the transaction itself after a failure.
        m_pending = false;
        Raise(ErrNo::DbCommitWithoutBegin, {}, kDbSource);
    }
    while (m_db.TransactionLevel() > m_level)
        m_db.CommitTrans();
    m_db.CommitTrans();
    m_pending = false;
}

void InTransaction(Database& db, const std::function<void()>& work)
{
    Transaction transaction(db);
    work();
    transaction.Commit();
}

void Transaction::Rollback()
{
    if (!m_pending)
        return;
    m_pending = false;
    if (!m_db.IsOpen() || m_db.TransactionLevel() < m_level)
        return;
    QString why;
    try {
        while (m_db.IsOpen() && m_db.TransactionLevel() >= m_level)
            m_db.Rollback();
        return;
    } catch (...) {
        why = QStringLiteral("The changes could not be undone (%1); the database was opened again from its file.")
                  .arg(failureText());
    }
    try {
        m_db.Reopen();
    } catch (...) {
        why = QStringLiteral("The changes could not be undone; the database could not be opened again from its "
                             "file (%1).")
                  .arg(failureText());
    }
    try {
        if (rollbackReporter())
            rollbackReporter()(m_db, why);
        else
            qWarning("%s: %s", qUtf8Printable(m_db.Path()), qUtf8Printable(why));
    } catch (...) {
        // A reporter that fails has nothing more to say.
    }
}

quint64 Database::StorageFailures() const { return m_conn->storageFailures; }

QString Database::LastStorageFailure() const { return m_conn->lastStorageFailure; }

int Database::TransactionLevel() const
{
    return m_conn && m_conn->db ? m_conn->transLevel : 0;
}

void Database::Close()
{
    if (m_conn)
        m_conn->Close();
}

bool Database::IsOpen() const
{
    return m_conn && m_conn->db;
}

bool Database::IsReadOnly() const
{
    return m_conn && m_conn->readOnly;
}

bool Database::TableExists(const QString& name) const
{
    m_conn->Check(kDbSource);
    const auto info = FindTable(*m_conn, name);
    return info && info->type == QLatin1String("table");
}

QStringList Database::TableNames() const
{
    m_conn->Check(kDbSource);
    Stmt s(*m_conn,
           QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                          "ESCAPE '\\' ORDER BY name"),
           kDbSource);
    QStringList names;
    while (s.Step())
        names << s.Value(0).toString();
    return names;
}

QString Database::Path() const
{
    return m_path;
}

// ---------------------------------------------------------------------------
// Compaction

namespace {

struct Census {
    std::vector<std::pair<QString, qint64>> tables; // name, rows; by name
    qint64 userVersion = 0;
    bool operator==(const Census&) const = default;
};

Census TakeCensus(sqlite3* db, const QString& schema)
{
    Census c;
    QStringList names;
    {
        Stmt s(db, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' ORDER BY name").arg(Quote(schema)),
               kEngineSource);
        while (s.Step())
            names << s.Value(0).toString();
    }
    for (const auto& name : names) {
        Stmt s(db, QStringLiteral("SELECT count(*) FROM %1.%2").arg(Quote(schema), Quote(name)), kEngineSource);
        s.Step();
        c.tables.emplace_back(name, s.Int64(0));
    }
    Stmt s(db, QStringLiteral("PRAGMA %1.user_version").arg(Quote(schema)), kEngineSource);
    s.Step();
    c.userVersion = s.Int64(0);
    return c;
}

void FailHere(int step)
{
    if (g_compactFailStep.load() == step)
        Raise(ErrNo::DbGeneral, QStringLiteral("Compaction stopped after step %1 on request.").arg(step), kEngineSource);
}

bool SyncPath(const QString& path, bool directory)
{
    const QByteArray p = QFile::encodeName(path);
    const int fd = ::open(p.constData(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool Database::CompactDatabase(const QString& path, const QString& key, QString* error)
{
    QString tempPath;
    RawDb src;
    try {
        const QFileInfo fi(path);
        if (!fi.isFile())
            Raise(ErrNo::DbFileNotFound, QStringLiteral("Couldn't find file '%1'.").arg(path), kEngineSource);
        if (IsOpenHere(fi.canonicalFilePath()))
            Raise(ErrNo::DbCannotOpen,
                  QStringLiteral("'%1' is open in this program; close it before compacting.").arg(path), kEngineSource);

        src.db = OpenKeyed(path, key, SQLITE_OPEN_READWRITE, kEngineSource);
        const Census before = TakeCensus(src.db, QStringLiteral("main"));

        {
            QTemporaryFile tmp(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".compact-XXXXXX"));
            tmp.setAutoRemove(false);
            if (!tmp.open())
                Raise(ErrNo::DbGeneral,
                      QStringLiteral("Cannot create a temporary file in '%1': %2").arg(fi.absolutePath(), tmp.errorString()),
                      kEngineSource);
            tempPath = tmp.fileName();
        }
        // An empty key attaches a plain file, as the original is.
        RunRaw(src.db, QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"), {tempPath, key}, kEngineSource);
        FailHere(testing::CompactAfterAttach);
        RunRaw(src.db, QStringLiteral("SELECT sqlcipher_export('compacted')"), {}, kEngineSource);
        // The export leaves user_version behind. PRAGMA takes no bound
        // values, so it goes in as the decimal text of a number read above.
        RunRaw(src.db, QStringLiteral("PRAGMA compacted.user_version = %1").arg(qint32(before.userVersion)), {},
               kEngineSource);
        FailHere(testing::CompactAfterExport);
        RunRaw(src.db, QStringLiteral("DETACH DATABASE compacted"), {}, kEngineSource);
        src.Reset();
        FailHere(testing::CompactAfterDetach);

        {
            RawDb copy;
            copy.db = OpenKeyed(tempPath, key, SQLITE_OPEN_READONLY, kEngineSource);
            {
                Stmt s(copy.db, QStringLiteral("PRAGMA integrity_check"), kEngineSource);
                const QString verdict = s.Step() ? s.Value(0).toString() : QString();
                if (verdict != QLatin1String("ok") || s.Step())
                    Raise(ErrNo::DbGeneral, QStringLiteral("The compacted copy failed its integrity check: %1").arg(verdict),
                          kEngineSource);
            }
            if (!(TakeCensus(copy.db, QStringLiteral("main")) == before))
                Raise(ErrNo::DbGeneral, QStringLiteral("The compacted copy does not hold the same tables and rows."),
                      kEngineSource);
        }
        FailHere(testing::CompactAfterVerify);

        QFile::setPermissions(tempPath, fi.permissions());
        if (!SyncPath(tempPath, false))
            Raise(ErrNo::DbGeneral, QStringLiteral("Cannot flush the compacted copy: %1").arg(QString::fromLocal8Bit(std::strerror(errno))),
                  kEngineSource);
        FailHere(testing::CompactBeforeRename);
        if (::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(fi.absoluteFilePath()).constData()) != 0)
            Raise(ErrNo::DbGeneral,
                  QStringLiteral("Cannot put the compacted copy in place: %1").arg(QString::fromLocal8Bit(std::strerror(errno))),
                  kEngineSource);
        tempPath.clear();
        SyncPath(fi.absolutePath(), true);
        if (error)
            error->clear();
        return true;
    } catch (const VbError& e) {
        src.Reset();
        if (!tempPath.isEmpty()) {
            QFile::remove(tempPath);
            QFile::remove(tempPath + QStringLiteral("-journal"));
        }
        if (error)
            *error = e.description();
        return false;
    }
}

namespace testing {
long TableSetReads()
{
    return tableSetReads;
}

void FailRollbacks(int count)
{
    g_failRollbacks = count;
}

void SetCompactFailStep(int step)
{
    g_compactFailStep.store(step);
}
} // namespace testing

} // namespace plat::dao

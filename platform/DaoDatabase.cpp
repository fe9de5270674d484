// The database: opening and creating a keyed file, statements run on it,
// transactions, and compaction.
#include "DaoParts.h"

#include "platform/System.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTime>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace plat::dao {

namespace {
std::atomic<int> g_compactFailStep{0};
} // namespace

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
    if (m_conn->transLevel == 1 && m_workingJournal)
        reserveRoomForCommit();
    Stmt s(*m_conn, m_conn->transLevel == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + kSavepoint,
           kDbSource);
    s.Run();
    --m_conn->transLevel;
}

void Database::reserveRoomForCommit()
{
    // The file grown now to the size the commit leaves the database: the
    // log's pages then always fit when they are copied into it. A file that
    // cannot grow fails the commit here, while it can still be undone.
    sqlite3* db = m_conn->db;
    sqlite3_int64 pages = 0;
    sqlite3_int64 pageSize = 0;
    {
        Stmt s(db, QStringLiteral("PRAGMA page_count"), kDbSource);
        if (s.Step())
            pages = s.Int64(0);
    }
    {
        Stmt s(db, QStringLiteral("PRAGMA page_size"), kDbSource);
        if (s.Step())
            pageSize = s.Int64(0);
    }
    sqlite3_int64 bytes = pages * pageSize;
    if (bytes <= 0 || sqlite3_file_control(db, "main", SQLITE_FCNTL_SIZE_HINT, &bytes) == SQLITE_OK)
        return;
    ++m_conn->generation;
    ++m_conn->storageFailures;
    m_conn->lastStorageFailure = plat::WhyFileCannotGrow(m_path, pages * pageSize);
    Raise(ErrNo::DbGeneral, m_conn->lastStorageFailure, kDbSource);
}

int Connection::LogCommitted(void* self, sqlite3* db, const char* name, int frames)
{
    auto* c = static_cast<Connection*>(self);
    // A log that started again holds only this commit's pages.
    const int added = frames >= c->logFrames ? frames - c->logFrames : frames;
    c->largestCommitFrames = std::max(c->largestCommitFrames, added);
    c->logFrames = frames;
    constexpr int kFramesPerCheckpoint = 1000; // the engine's own
    bool checkpoint = frames >= kFramesPerCheckpoint;
    if (!checkpoint) {
        // Room for the log with another commit as large as the largest: the
        // file-size limit, and the disk's free room beyond what the log
        // file already takes (the log writes over its own pages again).
        const sqlite3_int64 needed = sqlite3_int64(frames + c->largestCommitFrames) * c->logFrameBytes + 32;
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
            static_cast<rlim_t>(needed) > limit.rlim_cur)
            checkpoint = true;
        struct stat logFile {};
        struct statvfs fs {};
        if (!checkpoint && ::stat(c->logPath.constData(), &logFile) == 0 && needed > logFile.st_size &&
            ::statvfs(c->logPath.constData(), &fs) == 0 &&
            sqlite3_int64(fs.f_bavail) * sqlite3_int64(fs.f_frsize) < needed - logFile.st_size)
            checkpoint = true;
    }
    if (checkpoint) {
        int inLog = 0;
        int copied = 0;
        if (sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, &inLog, &copied) == SQLITE_OK &&
            inLog == copied)
            c->logFrames = 0; // the next write starts the log again
    }
    return SQLITE_OK;
}

bool Database::Checkpoint()
{
    if (!m_workingJournal || !m_conn || !m_conn->db || m_conn->transLevel > 0 || !sqlite3_get_autocommit(m_conn->db))
        return false;
    int inLog = 0;
    int copied = 0;
    if (sqlite3_wal_checkpoint_v2(m_conn->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &inLog, &copied) != SQLITE_OK)
        return false;
    if (inLog == copied)
        m_conn->logFrames = 0;
    return true;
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
    // The file grows a page at a time where a commit asks for room ahead of
    // it (see reserveRoomForCommit).
    int pageSize = 0;
    {
        Stmt s(m_conn->db, QStringLiteral("PRAGMA page_size"), kDbSource);
        if (s.Step())
            pageSize = int(s.Int64(0));
    }
    if (pageSize > 0)
        sqlite3_file_control(m_conn->db, "main", SQLITE_FCNTL_CHUNK_SIZE, &pageSize);
    // Checkpoints as the log's room asks (Connection::LogCommitted), in
    // place of the engine's after every thousand pages.
    m_conn->logPath = QFile::encodeName(QFileInfo(m_path).absoluteFilePath() + QStringLiteral("-wal"));
    m_conn->logFrameBytes = pageSize + 24;
    sqlite3_wal_hook(m_conn->db, &Connection::LogCommitted, m_conn.get());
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
        // Not reported here: the failure becomes the text of the report that asks for it.
        return e.description().isEmpty() ? QStringLiteral("Error %1").arg(e.number()) : e.description();
    } catch (const std::exception& e) {
        // Not reported here: the failure becomes the text of the report that asks for it.
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        // Not reported here: a failure of no known kind is named as such in the report that asks.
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
        // Reported below, once the database has been opened again.
        why = QStringLiteral("The changes could not be undone (%1); the database was opened again from its file.")
                  .arg(failureText());
    }
    try {
        m_db.Reopen();
    } catch (...) {
        // Reported below, with the failure of the reopening.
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
        // Not reported: a reporter that fails has nothing more to say, and the rollback is done.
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
        // Not reported here: the failure's text goes to the caller in error,
        // the copy is removed and the file stays as it was.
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

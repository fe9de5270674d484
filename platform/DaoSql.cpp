// The SQL side of the database layer: failures as errors, values bound and
// read, the files open in this process, the opening of a keyed file, and the
// reading of a SELECT's shape.
#include "DaoParts.h"
#include "platform/Numbers.h"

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
#include <unistd.h>
#include <utility>

namespace plat::dao {

std::atomic<long> tableSetReads{0};

// Accepts 1 to 128 ASCII letters, digits and underscores, with no digit in front: "a1" passes,
// "1a" and "" do not. SetIndex relies on it before it looks up an index name or keeps a collation.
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

// Makes an SQL identifier of any name by doubling the quotes inside it: a"b becomes "a""b". This
// is for names; values are bound as parameters.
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

// Tells failures of the file, the disk or memory from ordinary SQL errors. With a connection its
// latest extended code decides and rc is not looked at, so ask before the connection is used for
// anything else.
bool IsStorageFailure(sqlite3* db, int rc)
{
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    // The low byte of an extended code is its primary code. SQLITE_IOERR_READ is 266, or 10 + 256,
    // and 266 & 0xff gives 10, SQLITE_IOERR. All kinds of read and write errors are caught this
    // way.
    switch (ext & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CORRUPT:
    case SQLITE_NOMEM:
        return true;
    case SQLITE_CONSTRAINT:
        // Of the constraints, only an abort raised by a trigger counts. A duplicate key or an
        // empty required field gives false.
        return ext == SQLITE_CONSTRAINT_TRIGGER;
    default:
        return false;
    }
}

// Turns an SQLite failure into one of the layer's errors and does not return. Exact constraint
// codes are tried first, then the primary code; whatever is left becomes DbGeneral with SQLite's
// own message. Code and message are those of the connection's latest call, so nothing else may run
// on it in between.
[[noreturn]] void RaiseSqlite(sqlite3* db, int rc, const QString& source, Op op,
                              const QString& prefix)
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
        // SQLite reports one code for both sides of a foreign key, so the caller's op has to tell
        // them apart. On a delete, other rows still refer to this one; otherwise the row referred
        // to is missing.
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
        // SQLite uses this one code for many mistakes in a statement, so the message text decides.
        // "no such table: Orders" is cut after its first colon and trimmed to "Orders". Messages
        // that fit neither form stay DbGeneral.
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

// Binds one value by its type; index counts from 1, as in SQLite. Text and blobs are bound with
// SQLITE_STATIC, which means that SQLite does not copy them. Their bytes lie in keep or in room,
// and both must outlive the use of the statement. When keep grows, its QByteArrays move but their
// heap data stays put, so pointers bound earlier remain valid.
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
            // SQLite integers are signed 64-bit. A larger value such as 9223372036854775808 would
            // turn negative, so it is bound as a double, at the cost of its lowest digits.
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
            // One ASCII character takes one byte, so the length in characters is enough to test
            // the space left.
            if (room.at && n <= room.left) {
                const QChar* from = text.constData();
                qsizetype i = 0;
                while (i < n && from[i].unicode() < 0x80) {
                    room.at[i] = char(from[i].unicode());
                    ++i;
                }
                // The room is used up only when the whole text was ASCII. For "Grün" the copy
                // stops after "Gr", room.at does not advance, and the next text overwrites those
                // two bytes while this one is converted below.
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

// Reads a column in the type that SQLite stored for this row, not the type declared for the
// column. Two rows may therefore yield different QVariant types for the same field. SQL NULL
// becomes an invalid QVariant.
QVariant ColumnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        // The byte count is asked for after the text, because sqlite3_column_text may convert the
        // value and the count has to describe the result. Passing the count also keeps text that
        // contains a zero character whole.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(st, i)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(st, i));
        const int n = sqlite3_column_bytes(st, i);
        // SQLite returns a null pointer for a blob of length zero. The empty but non-null
        // QByteArray keeps such a blob distinct from a null one.
        return QVariant(n > 0 ? QByteArray(data, n) : QByteArray(""));
    }
    default:
        return QVariant();
    }
}

// The registry is allocated once and not destroyed, so files can still be unregistered while
// static objects are torn down at exit. Its mutex guards the map and the counts changed under it.
OpenRegistry& Registry()
{
    static auto* registry = new OpenRegistry;
    return *registry;
}

// Counts one more opening of the file and returns its shared counter. The path must be spelled
// exactly as in the later UnregisterOpen, as it is the map's key. In these functions open goes up
// and down, while opened only grows.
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
    // The last close removes the entry. Holders of the counter keep their FileUse through the
    // shared pointer, but a later opening of the same file starts a new one at zero. A path that
    // is not registered is ignored.
    if (it != r.files.end() && --it->second->open <= 0)
        r.files.erase(it);
}

bool IsOpenHere(const QString& canonical)
{
    OpenRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    // An entry stays in the map only while its open count is above zero, so its presence is the
    // answer.
    return r.files.count(canonical) > 0;
}

// Folds only the letters A to Z, as SQLite does when it compares table names: "Orders" and
// "ORDERS" both give "orders". Bytes outside ASCII are left alone, and a null name gives an empty
// key.
std::string TableKey(const char* name)
{
    std::string key = name ? name : "";
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return key;
}

void RunRaw(sqlite3* db, const QString& sql, const QVariantList& params, const QString& source)
{
    Stmt s(db, sql, source);
    s.Bind(params);
    s.Run();
}

// Opens the file, applies the key and proves by a first read that both fit. The caller owns the
// returned handle and has to close it. Each failure path closes the handle before it raises.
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
        // Even a failed open can leave a handle that has to be closed. The message belongs to that
        // handle, so it is copied before the close.
        const QString why = db ? FromUtf8(sqlite3_errmsg(db)) : FromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        Raise(ErrNo::DbCannotOpen,
              StandardDescription(ErrNo::DbCannotOpen) + QStringLiteral(" ('%1': %2)").arg(path, why), source);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The key has to be set before anything reads the file, so this step stands ahead of the
    // probe. An empty key means that none is set.
    if (!key.isEmpty()) {
        QByteArray k = key.toUtf8();
        rc = sqlite3_key(db, k.constData(), int(k.size()));
        k.fill('\0');
        if (rc != SQLITE_OK) {
            sqlite3_close_v2(db);
            Raise(ErrNo::DbNotValidPassword, {}, source);
        }
    }
    // Neither opening nor setting a key reads the database, so a wrong key or a foreign file goes
    // unnoticed until now. Counting the schema table forces the first read.
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(probe);
        // A returned row is success here; mapping it to SQLITE_OK leaves a single value to test
        // below.
        if (rc == SQLITE_ROW)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db) & 0xff;
        if (code == SQLITE_NOTADB || rc == SQLITE_NOTADB) {
            sqlite3_close_v2(db);
            // Wrong key and foreign file look alike to SQLite: the first page makes no sense. If a
            // key was given the password is blamed, otherwise the format.
            Raise(key.isEmpty() ? ErrNo::DbUnrecognizedFormat : ErrNo::DbNotValidPassword, {}, source);
        }
        const QString why = FromUtf8(sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        Raise(ErrNo::DbCannotOpen,
              StandardDescription(ErrNo::DbCannotOpen) + QStringLiteral(" ('%1': %2)").arg(path, why), source);
    }
    return db;
}

// Splits SQL into tokens that hold begin and end offsets into the string, end exclusive, and the
// depth of parentheses. Comments and spaces yield none. Quoted pieces are single tokens not marked
// as words, so a keyword inside quotes is not taken for one. Input that breaks off early runs to
// the end of the string instead of failing.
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
                    // A doubled quote stands for one quote character and does not close the piece:
                    // 'it''s' is a single token.
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Without a closing quote j ends at n, and j + 1 would lie past the string.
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
            // Both parentheses carry the depth outside them. In "a (b) c" only b has depth 1; the
            // other four tokens have depth 0.
            out.push_back({i, i + 1, depth, false});
            ++depth;
            ++i;
        } else if (c == u')') {
            // A surplus closing parenthesis must not push the depth below zero, or the tokens
            // after it would no longer count as top level.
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

// Finds out whether columns can be added to a SELECT that reads one table. It looks only at tokens
// outside parentheses, so subqueries do not count. insertAt is set as soon as the start is
// recognised and may be filled in although singleTable stays false; test singleTable first.
QueryShape AnalyseSelect(const QString& sql)
{
    QueryShape shape;
    const auto toks = Tokenize(sql);
    // Yields the token in upper case, or an empty string past the end and for tokens that are not
    // words. A column quoted as "GROUP" thus does not count as the keyword.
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
    // The offset just behind SELECT or SELECT ALL: 6 for "SELECT a", 10 for "SELECT ALL a".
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

// Equality as the Find methods use it: text ignores case, numbers compare by value whatever their
// types, and null equals nothing, not even another null.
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
        // Whole numbers are compared as such, because a double is exact only up to 2^53.
        // 9007199254740993 and 9007199254740992 would be equal as doubles.
        if (isInteger(a) && isInteger(b))
            return a.toLongLong() == b.toLongLong();
        return a.toDouble() == b.toDouble();
    }
    if ((isText(a) && isNumber(b)) || (isNumber(a) && isText(b))) {
        const QVariant& number = isText(a) ? b : a;
        // Text against a number is compared as numbers, so the way the number is written does not
        // decide. The result does not depend on which side holds the text.
        return TryTextToNumber((isText(a) ? a : b).toString()) == number.toDouble();
    }
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

// Looks up a table or view without regard to ASCII case and returns the name as the schema spells
// it, together with "table" or "view". No match gives an empty optional.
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

// SQLite changes this number whenever the schema changes, so an equal number means that knowledge
// about indexes still holds. SetIndex uses it in that way.
int SchemaVersion(Connection& c)
{
    Stmt s(c, QStringLiteral("PRAGMA schema_version"), kDbSource);
    return s.Step() ? int(s.Int64(0)) : -1;
}

} // namespace plat::dao

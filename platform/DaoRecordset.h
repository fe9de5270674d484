#pragma once
// The state behind a record set (Recordset::Impl): its rows, by rowid or
// copied, its position, its edit buffer, and the caches it follows.
// Internal to the database layer.

#include "DaoParts.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <limits>
#include <utility>

namespace plat::dao {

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

} // namespace plat::dao

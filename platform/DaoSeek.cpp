// The searches of a record set: the Find methods over its rows, and the
// index and Seek of a table set.
#include "DaoRecordset.h"

namespace plat::dao {

namespace {
enum class FindFrom { First, Last, Next, Previous };
}

// Shared walk behind the Find methods. It goes over row indexes from a start that depends on the
// direction and asks the test about one row at a time. The first hit becomes the current row. On a
// miss only noMatch changes, so pos and onDeleted stay where they were. A pending edit is
// cancelled either way, before the first row is tested.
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
        // Walking down from the highest index makes the first hit the last match. With no rows the
        // start is -1 and the loop body is not entered.
        start = size - 1;
        step = -1;
        break;
    case FindFrom::Next:
        // While onDeleted is set, the row at pos itself is still a candidate. With pos 4 the
        // search starts at row 4 in that case, otherwise at row 5.
        start = d.onDeleted ? d.pos : d.pos + 1;
        break;
    case FindFrom::Previous:
        // From row 0 this gives -1, so nothing is tested and the result is a miss. After a failed
        // Seek pos equals the size, and the search begins at the last row.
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
    // FieldIndex needs a usable set, so the check comes here and not only in FindRow. The field is
    // resolved once, before the walk, and the lambda reuses its index for each row.
    d->Check();
    const int f = d->FieldIndex(field);
    return FindRow(*d, FindFrom::First, [&](long i) {
        QVariantList scratch;
        const QVariantList* row = d->RowAt(i, scratch);
        // RowAt can return null, and such a row counts as not matching. Since CriteriaEqual treats
        // null as equal to nothing, searching for a null value finds no row.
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

// Starts after the current row, so repeating the call after a hit steps through the matches in
// turn. The miss that ends such a loop leaves the last match current.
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
    // The lambda holds references only, the caller's test included. It may therefore be used no
    // longer than the Find call that made it.
    return [&rs, &d, &test](long i) {
        QVariantList scratch;
        if (!d.RowAt(i, scratch))
            return false; // deleted elsewhere
        // FindRow promises to leave the position alone on a miss, and the test must see the
        // candidate as the current row. So pos and onDeleted are borrowed for one call and put
        // back whatever the answer; on a hit FindRow sets them itself.
        const long savedPos = d.pos;
        const bool savedDeleted = d.onDeleted;
        d.pos = i;
        d.onDeleted = false;
        bool hit = false;
        try {
            hit = test(rs);
        } catch (...) {
            // A throwing test ends the search. The position is restored first, so the caller's
            // handler finds the set on the row it was on before the search.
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

// No field has to be resolved in the overloads that take a test, so the state check is left to
// FindRow.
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

// Tells the outcome of the latest Find or Seek. A successful SetIndex resets it to false.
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

// Resolves the name to key columns first and changes the set only afterwards, so an unknown name
// leaves the old index in force, though a pending edit is already cancelled. An empty name is
// accepted: it gives an empty key, after which Seek raises DbNoCurrentIndex.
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
    // Key columns are remembered for one schema version only. Any other version drops them all,
    // since an index may have been remade with different columns under its old name.
    if (shared.keysSchema != schema) {
        shared.indexKeys.clear();
        shared.keysSchema = schema;
    }
    std::vector<KeyColumn> key;
    // The lookup uses the name exactly as spelled, while the search below ignores case. "bydate"
    // and "ByDate" thus get an entry each, with the same columns.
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
                // An index may carry the plain name or the table's name in front of it. For table
                // Orders and name ByDate, both "ByDate" and "Orders:ByDate" match.
                if (idx.compare(name, Qt::CaseInsensitive) == 0 ||
                    idx.compare(d->table + QLatin1Char(':') + name, Qt::CaseInsensitive) == 0)
                    found = idx;
                // The origin "pk" marks the index that SQLite made for a PRIMARY KEY clause. It is
                // noted in case the caller asks for "PrimaryKey".
                if (s.Value(3).toString() == QLatin1String("pk"))
                    primary = idx;
            }
        }
        const bool wantsPrimary = name.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) == 0;
        // An index really named PrimaryKey comes first; the one made for the primary key only
        // stands in for it.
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
                // The collation later becomes part of SQL text, so only a plain identifier is
                // kept. An empty one makes Seek leave out the COLLATE clause.
                key.push_back({s.Value(2).toString(), s.Value(3).toInt() != 0, IsIdentifier(coll) ? coll : QString()});
            }
        } else if (wantsPrimary && d->rowidField >= 0) {
            // An INTEGER PRIMARY KEY is the rowid itself and has no entry in index_list. Its
            // column then serves as an ascending key of one part.
            key.push_back({d->columns[d->rowidField], false, QString()});
        } else {
            notAnIndex();
        }
        for (auto& k : key)
            k.field = int(d->columns.indexOf(k.column));
        // Beyond 64 names an index still works, but is looked up again on each use.
        if (shared.indexKeys.size() < 64)
            shared.indexKeys.insert(name, key);
    }
    d->key = std::move(key);
    d->indexName = name;
    // The kept SELECTs are filed by comparison and key count, not by index. Without this, "=:1"
    // would go on searching the column of the previous index.
    d->seekSql.clear();
    d->BuildTableSelect();
    d->Snapshot();
    d->PositionFirst();
    d->noMatch = false;
}

// Searches by key in SQL for a rowid, then turns that into a position in the snapshot. Fewer
// values than key columns are allowed and apply to the leading columns. Unlike the Find methods, a
// miss moves the position, to just past the last row.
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
            // Equality can be tested column by column; an ordering of several columns cannot.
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
        // For < and <= the nearest key is the largest one below, so the order is reversed before
        // LIMIT 1. With keys 10, 20 and 30, "<" 25 has to find 20, not 10.
        const bool backwards = op.startsWith(QLatin1Char('<'));
        QString order;
        if (op == QLatin1String("=")) {
            // Where several rows share the key, the set's own order decides which of them is
            // found.
            order = d->OrderClause(false);
        } else {
            // By key value, ignoring DESC columns of the index.
            QStringList parts;
            // All columns of the key take part, even if fewer values were given, and the rowid
            // settles ties. The row chosen is then the same on every run over the same data.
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
    // The table has the row but the snapshot does not know it yet. The snapshot is taken again and
    // asked once more; if the row is still absent, the Seek counts as a miss.
    if (hit && index < 0) {
        d->Snapshot();
        index = d->PositionOf(*hit);
    }
    d->onDeleted = false;
    if (index < 0) {
        d->noMatch = true;
        // Size() is one past the last index, so no row is current after a miss.
        d->pos = d->Size();
        return false;
    }
    d->noMatch = false;
    d->pos = index;
    return true;
}

} // namespace plat::dao

// A record set: its moves, fields and edits, and the opening of one on a
// table or a query.
#include "DaoRecordset.h"

namespace plat::dao {

// The field is looked up by name at each call, so the same FieldRef gives another value once its
// record set has moved to another row.
QVariant FieldRef::Value() const
{
    return m_rs.Field(m_name);
}

// Assigning goes through SetField, so Edit or AddNew must have been called first; the value stays
// in the edit buffer until Update writes it.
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
    // The refresh comes before the size test because reading the rows again can change how many
    // there are.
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

// Positions run from -1 (before the first row) to the row count (after the last), and a longer
// step is cut to these ends. In a set of five rows at position 3, Move(10) gives 5, which is EOF,
// and Move(-10) gives -1, which is BOF.
void Recordset::Move(long rows)
{
    d->Check();
    d->CancelEdit();
    const long size = d->Size();
    long from = d->pos;
    // Delete leaves pos on the row that followed the deleted one, so a forward step has to start
    // one lower. With rows A, B, C and B deleted at 1, the rows are A, C: Move(1) goes from 0 to
    // 1, which is C, and Move(-1) goes from 1 to 0, which is A.
    if (d->onDeleted) {
        // The deleted row sat just before pos.
        if (rows > 0)
            from = d->pos - 1;
    } else if ((rows > 0 && Eof()) || (rows < 0 && Bof()) || (rows == 0 && !d->HasCurrent())) {
        // A step further out from an end raises, while a step back in is allowed: at EOF, Move(-1)
        // lands on the last row. In an empty set Eof and Bof are both true, so a step either way
        // raises.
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
    // Between a Delete and the next move both Eof and Bof answer false, even if the deleted row
    // was the last one left.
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
    // The position counts from 0, and -1 stands for having no current row.
    return d->HasCurrent() ? d->pos : -1;
}

void Recordset::SetAbsolutePosition(long position)
{
    d->Check();
    // The range is checked before the edit is cancelled, so a refused position leaves both the
    // current row and a pending edit as they were. SetBookmark keeps the same order.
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
    // In a set read by rowid the bookmark is a rowid, which still finds its row after others were
    // inserted or removed before it. In a copied set it is the row's index and must lie within the
    // set.
    if (ok && bookmark.isValid())
        index = d->byRowid ? d->PositionOf(value) : (value >= 0 && value < d->Size() ? long(value) : -1);
    if (index < 0)
        Raise(ErrNo::DbInvalidBookmark, {}, kRsSource);
    d->CancelEdit();
    d->pos = index;
    d->onDeleted = false;
}

// Update stores the rowid of the row it wrote, so in a set read by rowid the result can be given
// to SetBookmark to go to that row.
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

// Hands over one column's value for each row in the set's own order, without moving the current
// row or touching a pending edit.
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
    // The statement has no WHERE and no order, so it reads the column for the whole table, and the
    // map puts the values back into the set's order. With rows 7, 3 the table may give 3 first,
    // yet take receives the value of 7 first.
    Stmt s(*d->conn,
           QStringLiteral("SELECT %1, %2 FROM %3").arg(d->rowid, Quote(d->columns[index]), Quote(d->table)),
           kRsSource);
    while (s.Step())
        values.emplace(s.Int64(0), s.Value(1));
    for (const qint64 rid : d->rows) {
        const auto it = values.find(rid);
        // A rowid with no value belongs to a row that left the table after the set read its rows.
        // The values before it have already been handed to take by then.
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
    // The value and its mark share the field's index. Update writes the marked fields, so setting
    // a field to the value it already has still writes it.
    d->buffer[index] = value;
    d->dirty[size_t(index)] = char(1);
}

void Recordset::Edit()
{
    d->Check();
    d->RequireUpdatable();
    d->CancelEdit();
    // The earlier edit is already cancelled here, so an Edit that fails on this test leaves no
    // edit in progress.
    if (!d->CurrentRowExists())
        Raise(ErrNo::DbRecordDeleted, {}, kRsSource);
    d->buffer.resize(d->names.size()); // emptied by CancelEdit, its room kept
    d->bufferLoaded = false;
    d->dirty.assign(size_t(d->names.size()), char(0));
    // Update writes to this rowid and not to whatever row pos stands on by then.
    d->editRowid = d->rows[size_t(d->pos)];
    d->mode = EditInProgress;
}

void Recordset::AddNew()
{
    d->Check();
    d->RequireUpdatable();
    d->CancelEdit();
    d->buffer.resize(d->names.size()); // emptied by CancelEdit, its room kept
    // A new row has no stored values to fetch, so its buffer counts as loaded from the start,
    // unlike the one Edit prepares.
    d->bufferLoaded = true;
    d->dirty.assign(size_t(d->names.size()), char(0));
    d->mode = EditAdd;
}

// Writes the pending edit or new row, then brings the row list, the cache and the position into
// line with it. An error raised on the way skips the CancelEdit at the end, so the mode and the
// buffer remain, and the caller can correct a value and call again or use CancelUpdate.
void Recordset::Update()
{
    d->Check();
    if (d->mode == EditNone)
        Raise(ErrNo::DbUpdateWithoutEdit, {}, kRsSource);
    Connection& c = *d->conn;
    QVariantList values;
    values.reserve(d->names.size() + 1);
    // The marked values are gathered in field order, the order in which the statement from
    // WriteSql has to take them. With fields A, B, C, where A and C were set on rowid 9, an edit
    // binds A, C, 9.
    for (int i = 0; i < d->names.size(); ++i)
        if (d->dirty[size_t(i)])
            values.append(d->buffer[i]);
    // A table set in step with its table follows its own write instead of
    // reading its rows again when it is positioned next.
    const bool inStep = d->InStep();
    const bool cached = d->CacheCurrent();
    // The counters and the two answers above must be taken before the write, because the write
    // itself moves the counts they are compared with.
    const sqlite3_int64 before = sqlite3_total_changes(c.db);
    const quint64 reportedBefore = c.reportedChanges;
    if (d->mode == EditInProgress) {
        // An edit in which no field was set runs no statement, but it still records the row as
        // last modified and ends the edit.
        if (!values.isEmpty()) {
            values.append(qlonglong(d->editRowid));
            Stmt s(c, d->WriteSql(true), kRsSource);
            s.Bind(values);
            s.Run();
            // An UPDATE that matches no row is no error to SQLite, so the count is what shows that
            // the row has gone since Edit.
            if (sqlite3_changes(c.db) == 0)
                Raise(ErrNo::DbRecordDeleted, {}, kRsSource);
            if (inStep && !d->EditMovesRow())
                d->FollowedOwnWrite(before);
            const bool rowidChanged = d->rowidField >= 0 && d->dirty[size_t(d->rowidField)];
            if (cached && !rowidChanged)
                d->FollowInCache(Impl::Write::Edit, d->editRowid, before, reportedBefore);
            // An INTEGER PRIMARY KEY is the rowid under another name, so writing it gives the row
            // a new identity. Changing 5 to 12 turns the list 3, 5, 8 into 3, 12, 8; the row keeps
            // its place, and without this step later reads would look for 5.
            if (rowidChanged) {
                // The key that is the rowid itself changed.
                const long at = d->PositionOf(d->editRowid);
                const qint64 newRowid = d->buffer[d->rowidField].toLongLong();
                if (at >= 0)
                    d->rows[size_t(at)] = newRowid;
                // Positions looked up by rowid were worked out with the old key, so they must be
                // built again before the next use.
                d->posValid = false;
                d->editRowid = newRowid;
            }
        }
        d->lastModified = QVariant(qlonglong(d->editRowid));
    } else {
        Stmt s(c, d->WriteSql(false), kRsSource);
        s.Bind(values);
        s.Run();
        // Must be read straight after the insert, since a later insert on this connection would
        // replace it.
        const qint64 rid = sqlite3_last_insert_rowid(c.db);
        if (cached)
            d->FollowInCache(Impl::Write::Add, rid, before, reportedBefore);
        // A dynaset appends the new row; a table set in step places it in
        // index order, as it reads its rows (one that is not appends it
        // until it reads them again).
        long at = d->Size();
        // The total also counts rows changed by triggers and foreign key actions, so a rise of
        // exactly one means that nothing but the new row changed. SQLite leaves rows removed by
        // REPLACE out of that count, which is why Replaces is asked separately.
        if (inStep && sqlite3_total_changes(c.db) == before + 1 && !d->Replaces()) {
            const long place = d->OrderedPlace(rid);
            if (place >= 0 && d->FollowedOwnWrite(before))
                at = place;
        }
        // With rows 2, 4, 9 and a place of 1, the new rowid goes between 2 and 4, and a current
        // row at 1 or 2 then has to move up by one; without a place it goes in at index 3.
        d->rows.insert(d->rows.begin() + at, rid);
        d->RowAdded(rid, at);
        // The row that was current stays current; EOF stays EOF.
        d->ShiftForAdded(at);
        d->lastModified = QVariant(qlonglong(rid));
    }
    // Comes last because the steps above still read the buffer and the marks.
    d->CancelEdit();
}

void Recordset::CancelUpdate()
{
    d->Check();
    if (d->mode == EditNone)
        Raise(ErrNo::DbUpdateWithoutEdit, {}, kRsSource);
    d->CancelEdit();
}

// Removes the current row from the table first and from the list only when that succeeded, so a
// failed delete leaves the list and the position unchanged.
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
    // Once the entry is erased, pos is the index of the following row, or equals the row count if
    // the last row was deleted. The onDeleted mark tells Move about this.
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

// The copy starts before the first row with no edit and no last modified row, while this set keeps
// its own position and pending edit.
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
        // When the rows can no longer be read by rowid, the set carries on as a copy of the
        // query's values.
        if (!d->Snapshot())
            d->BecomeCopy(d->selectSql);
    } else {
        d->CopyRows();
    }
    d->PositionFirst();
    d->noMatch = false;
}

// Makes no Check call, so closing a set twice, or after its connection has closed, raises nothing
// from here.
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
// Opening a record set

namespace {

// A table's shape (its columns, the rowid and its name, the INTEGER PRIMARY
// KEY), learnt once for the schema as it stands.
const Connection::Plan& TablePlan(Connection& c, const QString& name)
{
    const int schema = SchemaVersion(c);
    const QString folded = name.toCaseFolded();
    auto known = c.tablePlans.find(folded);
    // A plan learnt under another schema version does not count as known; it is worked out again
    // and stored over the old one. The reference returned points into the cache, which a later
    // call may clear, so use it before asking for another plan.
    if (known != c.tablePlans.end() && known->schema == schema)
        return *known;
    const auto info = FindTable(c, name);
    if (!info)
        Raise(ErrNo::DbTableNotFound,
              QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(name), kDbSource);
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
            // This column of table_info is 0 for a column outside the primary key, and otherwise
            // its place in the key counted from 1.
            if (s.Value(5).toInt() > 0) {
                ++pkCount;
                pkField = int(plan.cols.size()) - 1;
                // SQLite makes a key column the rowid only if its declared type is exactly
                // INTEGER. For "id INT PRIMARY KEY" pkField becomes -2, and the test after the
                // loop then leaves rowidField unset, as it does for a key of two columns.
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
        // A column named _rowid_ would be read in place of the real rowid, so rowid is tried next,
        // then oid. If columns take all three names, the table counts as having none.
        if (!plan.cols.contains(n, Qt::CaseInsensitive)) {
            plan.rowidName = n;
            break;
        }
    }
    plan.hasRowid = info->type == QLatin1String("table") && !plan.rowidName.isEmpty();
    if (plan.hasRowid) {
        sqlite3_stmt* probe = nullptr;
        const QByteArray q = QStringLiteral("SELECT %1 FROM %2").arg(plan.rowidName, Quote(info->name)).toUtf8();
        // A WITHOUT ROWID table has the type "table" too, and it shows here because the statement
        // fails to prepare. The probe is not run, so it reads no rows.
        plan.hasRowid = sqlite3_prepare_v2(c.db, q.constData(), int(q.size()), &probe, nullptr) == SQLITE_OK;
        sqlite3_finalize(probe);
    }
    // The cache is emptied as a whole when full; a plan lost this way is learnt again at its next
    // use.
    if (c.tablePlans.size() >= kPlanCacheLimit)
        c.tablePlans.clear();
    return *c.tablePlans.insert(folded, std::move(plan));
}

// A set over a table or view by name: the table's rows by rowid (a table or
// dynaset), or their values copied (a snapshot, a view).
void OpenOnTable(Recordset::Impl& d, const Connection::Plan& plan, bool readOnly)
{
    if (!d.params.isEmpty())
        Raise(ErrNo::DbTooFewParameters, QStringLiteral("A table name takes no parameters."), kDbSource);
    if (d.type == Table && plan.type != QLatin1String("table"))
        Raise(ErrNo::DbOperationInvalid, {}, kDbSource);
    if (d.type == Table && !plan.hasRowid)
        Raise(ErrNo::DbNotSupported, {}, kDbSource);
    // A dynaset over a view or a table without a rowid is not refused but falls through to the
    // copy below, whereas the Table type was already stopped by the tests above.
    if (plan.hasRowid && d.type != Snapshot) {
        d.byRowid = true;
        d.updatable = !readOnly;
        d.table = plan.name;
        d.rowid = plan.rowidName;
        d.columns = plan.cols;
        d.SetNames(plan, plan.cols);
        d.rowidField = plan.rowidField;
        d.SetRowSelect(&plan);
        d.BuildTableSelect();
        d.Snapshot();
    } else {
        d.selectSql = QStringLiteral("SELECT * FROM %1").arg(Quote(plan.name));
        d.CopyRows();
    }
}

// A query whose shape a set opened before under the same schema learnt.
void OpenKnownQuery(Recordset::Impl& d, const Connection::Plan& plan, const QString& sql, bool readOnly)
{
    if (!plan.byRowid) {
        d.BecomeCopy(sql);
        return;
    }
    d.byRowid = true;
    d.updatable = !readOnly;
    d.table = plan.table;
    d.rowid = QStringLiteral("_rowid_");
    d.columns = plan.cols;
    d.SetNames(plan, plan.fieldNames);
    d.rowidField = plan.rowidField;
    d.SetRowSelect(&plan);
    d.selectSql = plan.withRowid;
    // The fallback copies from the query as given, because withRowid would add a column the caller
    // did not ask for.
    if (!d.Snapshot())
        d.BecomeCopy(sql);
}

// A query prepared as given first, so that its own errors are the ones
// reported: one statement that gives columns and takes the parameters.
Connection::Plan PrepareQuery(Connection& c, const QString& sql, const QVariantList& params, int schema)
{
    Connection::Plan plan;
    plan.schema = schema;
    const QByteArray u = sql.toUtf8();
    const char* tail = nullptr;
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(c.db, u.constData(), int(u.size()), &raw, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(raw);
        RaiseSqlite(c.db, rc, kDbSource);
    }
    // SQLite reports success with no statement when the text holds nothing but spaces or comments.
    if (!raw)
        Raise(ErrNo::DbOperationInvalid, {}, kDbSource);
    // From here s holds the statement, and no path below finalizes raw by hand.
    Stmt s(c.db, raw, kDbSource);
    const char* end = u.constData() + u.size();
    if (tail && tail < end) {
        sqlite3_stmt* more = nullptr;
        // Preparing the rest of the text tells harmless endings from a second statement. After
        // "SELECT 1; " it gives no statement and passes; after "SELECT 1; SELECT 2" it gives one
        // and raises.
        const int rc2 = sqlite3_prepare_v2(c.db, tail, int(end - tail), &more, nullptr);
        sqlite3_finalize(more);
        if (rc2 != SQLITE_OK || more)
            Raise(ErrNo::DbCharsAfterEnd, {}, kDbSource);
    }
    // A statement without result columns, such as a plain UPDATE, is refused here, before it has
    // been run.
    plan.columnCount = s.Columns();
    if (plan.columnCount == 0)
        Raise(ErrNo::DbOperationInvalid, {}, kDbSource);
    plan.paramCount = sqlite3_bind_parameter_count(raw);
    if (plan.paramCount != params.size())
        s.Bind(params); // raises the count mismatch
    return plan;
}

// A dynaset of a SELECT over one table gets the rowid as an extra first
// column: then every row of the result is a row of that table, read and
// written by its rowid. True when the set reads its rows so (the plan then
// says so too); otherwise the set is left for the caller to copy.
bool ReadByRowid(Recordset::Impl& d, Connection& c, Connection::Plan& plan, const QString& sql)
{
    const QueryShape shape = AnalyseSelect(sql);
    if (!shape.singleTable)
        return false;
    // With insertAt 6, "SELECT name FROM t" becomes "SELECT _rowid_,  name FROM t": the rowid is
    // column 0 and the query's own columns start at 1.
    const QString withRowid = sql.left(shape.insertAt) + QStringLiteral(" _rowid_, ") + sql.mid(shape.insertAt);
    const QByteArray u = withRowid.toUtf8();
    sqlite3_stmt* raw = nullptr;
    // A failure to prepare the altered text is not reported, since the text as given has already
    // been prepared with success; the set is copied instead.
    if (sqlite3_prepare_v2(c.db, u.constData(), int(u.size()), &raw, nullptr) == SQLITE_OK && raw) {
        Stmt s(c.db, raw, kDbSource);
        const QString table = FromUtf8(sqlite3_column_table_name(raw, 0));
        // The column count must have grown by exactly one, and the table must be in the main
        // database; one in a temporary or attached database is left to be copied.
        bool ok = !table.isEmpty() && sqlite3_column_count(raw) == plan.columnCount + 1
            && FromUtf8(sqlite3_column_database_name(raw, 0)) == QLatin1String("main");
        QStringList fieldNames;
        QStringList cols;
        for (int i = 1; ok && i <= plan.columnCount; ++i) {
            const QString t = FromUtf8(sqlite3_column_table_name(raw, i));
            const QString origin = FromUtf8(sqlite3_column_origin_name(raw, i));
            // Each column must come straight from a column of the same table. An expression such
            // as a + b has no origin, so one of these is enough to have the whole query copied.
            ok = t == table && !origin.isEmpty() && FromUtf8(sqlite3_column_database_name(raw, i)) == QLatin1String("main");
            // For "name AS n" the field is called n, while the column to read and write is name.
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
                d.byRowid = true;
                d.updatable = !c.readOnly;
                d.table = table;
                d.rowid = QStringLiteral("_rowid_");
                d.columns = cols;
                d.SetNames(fieldNames);
                // If the query does not select the key, indexOf gives -1, and Update then has no
                // rowid change to follow.
                if (pkCount == 1 && pkInteger)
                    d.rowidField = int(cols.indexOf(pkColumn));
                d.SetRowSelect(&plan);
                d.selectSql = withRowid;
                // The plan is marked after every test has passed, so a later opening from the
                // cache can skip the tests.
                plan.byRowid = true;
                plan.table = table;
                plan.withRowid = withRowid;
                plan.fieldNames = fieldNames;
                plan.cols = cols;
                plan.rowidField = d.rowidField;
            }
        }
    }
    if (d.byRowid && !d.Snapshot())
        d.BecomeCopy(sql);
    return d.byRowid;
}

} // namespace

// A plain identifier opens a table or view by name, and other text is taken as a query. Known
// queries open from their cached plan; new ones are prepared, tried by rowid if a dynaset is
// wanted, and otherwise copied.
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
        OpenOnTable(*d, TablePlan(c, name), c.readOnly);
    } else {
        if (type == Table)
            Raise(ErrNo::DbOperationInvalid, {}, kDbSource);
        const int schema = SchemaVersion(c);
        // The type is part of the key because the same text may be read by rowid as a dynaset but
        // is copied as a snapshot. The text is used untrimmed, so a leading space makes a separate
        // plan.
        const QString planKey = QString::number(int(type)) + QLatin1Char(':') + tableOrSql;
        const auto known = c.queryPlans.constFind(planKey);
        // A wrong number of parameters also takes the long way, where PrepareQuery raises the
        // mismatch.
        if (known != c.queryPlans.constEnd() && known->schema == schema && known->paramCount == params.size()) {
            OpenKnownQuery(*d, *known, tableOrSql, c.readOnly);
        } else {
            Connection::Plan plan = PrepareQuery(c, tableOrSql, params, schema);
            // ReadByRowid leaves d untouched when one of its tests fails, so the copy starts from
            // a clean set.
            if (!(type == Dynaset && ReadByRowid(*d, c, plan, tableOrSql)))
                d->BecomeCopy(tableOrSql);
            if (c.queryPlans.size() >= kPlanCacheLimit)
                c.queryPlans.clear();
            // Stored after the set has opened, so a query that raised on the way leaves no plan
            // behind.
            c.queryPlans.insert(planKey, std::move(plan));
        }
    }
    d->PositionFirst();
    return std::unique_ptr<Recordset>(new Recordset(std::move(d)));
}

} // namespace plat::dao

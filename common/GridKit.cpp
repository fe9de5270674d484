// The grid kit: row models over a table and over a row array, the checking
// delegate and the grid view.
#include "common/GridKit.h"

#include "common/PageDispatch.h"

#include "platform/Dao.h"
#include "platform/Error.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace app {

namespace {

// Brackets let a table or field name hold spaces or match a keyword without breaking the
// statement. Statements in this file put names through here and pass values as "?" parameters.
QString bracketed(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// Table T with fields A and B gives INSERT INTO [T] ([A],[B]) VALUES (?,?). The caller must pass
// its values in the same order as the fields, one for each mark.
QString insertStatement(const QString& table, const QStringList& fields)
{
    QStringList names;
    QStringList marks;
    for (const QString& f : fields) {
        names << bracketed(f);
        marks << QStringLiteral("?");
    }
    // The three texts go in through one arg() call, which replaces the places in a single pass, so
    // a percent sign in a name is not taken for a further place.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(bracketed(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

} // namespace

// --- GridModel -------------------------------------------------------------

std::vector<GridColumn> WithGridLocations(std::vector<GridColumn> columns, const GridLocations& grid)
{
    // The two locations are filled in separately: a column that names its own keyPress but no
    // keyDown keeps the first and takes the grid's for the second.
    for (GridColumn& c : columns) {
        if (c.location.keyPress.isEmpty())
            c.location.keyPress = grid.keyPress;
        if (c.location.keyDown.isEmpty())
            c.location.keyDown = grid.keyDown;
    }
    return columns;
}

// The captions are copied out of the columns so that SetCaption can change a heading later without
// touching the column description. The loop reads m_columns, because the parameter has been moved
// from by then.
GridModel::GridModel(std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{
    for (const GridColumn& c : m_columns)
        m_captions << c.caption;
}

// A new list changes what the cells show, not what they store, so the whole column is announced as
// changed. A column out of range is ignored.
void GridModel::SetValueList(int column, std::vector<std::pair<QString, QString>> list)
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return;
    m_columns[static_cast<size_t>(column)].valueList = std::move(list);
    // With no rows there is no cell to name, and index(-1, column) would be an invalid corner for
    // the signal.
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

// Writes the stored text directly, for code rather than for the user: unlike setData it does no
// translation through the value list. If SetCellText throws, no change is announced.
void GridModel::WriteCell(int row, int column, const QString& text)
{
    SetCellText(row, column, text);
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

// Keeps at most one text per column: a second call for the same column replaces the first. The
// text shows only where m_cellLock locks the cell, see data(). No change is signalled here.
void GridModel::SetLockedText(int column, QString text)
{
    for (auto& [c, t] : m_lockedTexts)
        if (c == column) {
            t = std::move(text);
            return;
        }
    m_lockedTexts.emplace_back(column, std::move(text));
}

// Points the column at another field of the row. What the cells hold from now on is looked up
// under the new name, hence the change signal for the whole column.
void GridModel::SetField(int column, const QString& field)
{
    if (column < 0 || column >= static_cast<int>(m_columns.size()))
        return;
    m_columns[static_cast<size_t>(column)].field = field;
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void GridModel::SetCaption(int column, const QString& caption)
{
    if (column < 0 || column >= m_captions.size())
        return;
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    // A cell has no children: a table model must answer 0 for a valid parent, here as in the
    // rowCount methods.
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// Turns the text the user sees into the text that is stored. With the pair ("1", "Open"), "Open"
// gives "1"; a text that is not in the list comes back unchanged. If two entries show the same
// text, the first one wins.
QString GridModel::StoredOf(int column, const QString& shown) const
{
    for (const auto& [stored, text] : m_columns[static_cast<size_t>(column)].valueList)
        if (text == shown)
            return stored;
    return shown;
}

// The reverse of StoredOf: with ("1", "Open"), a stored "1" shows "Open", and a stored "7" without
// an entry shows as "7".
QString GridModel::ShownOf(int column, const QString& stored) const
{
    for (const auto& [value, text] : m_columns[static_cast<size_t>(column)].valueList)
        if (value == stored)
            return text;
    return stored;
}

// For display the first rule that applies wins: the locked text, then the column's format, then
// the value list. The edit role skips the first two, so editors and the checks compare unformatted
// text.
QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QString stored = CellText(index.row(), index.column());
    const GridColumn& c = m_columns[static_cast<size_t>(index.column())];
    // Both conditions are needed: a text set for the column and a lock on this very cell. A column
    // that is locked as a whole through its "locked" flag does not show the locked text.
    if (role == Qt::DisplayRole && m_cellLock)
        for (const auto& [column, text] : m_lockedTexts)
            if (column == index.column() && m_cellLock(index.row(), column))
                return text;
    // The format receives the stored text, not the value list's, so a column that has both shows
    // what its format makes of the stored value.
    if (role == Qt::DisplayRole && c.format)
        return c.format(stored);
    return ShownOf(index.column(), stored);
}

// Takes the text as shown and stores its counterpart from the value list. An exception from
// SetCellText passes through to the caller before the change is announced;
// CheckingDelegate::setModelData catches it there.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    SetCellText(index.row(), index.column(), StoredOf(index.column(), value.toString()));
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A locked cell stays selectable and enabled, so it can still be the current cell and be
    // copied from; only the editable flag is withheld.
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const bool locked = m_columns[static_cast<size_t>(index.column())].locked ||
                        (m_cellLock && m_cellLock(index.row(), index.column()));
    if (!locked)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_captions.size() ? QVariant(m_captions[section]) : QVariant();
    // Row headings count from 1: the first row, section 0, shows 1.
    return section + 1;
}

// --- TableGridModel ----------------------------------------------------------

TableGridModel::TableGridModel(DatabaseSource db, QString table, std::vector<GridColumn> columns, QObject* parent)
    : GridModel(std::move(columns), parent)
    , m_db(std::move(db))
    , m_table(std::move(table))
{
}

// Reads the whole table into memory, ordered by rowid, so a grid row is simply a position in
// m_rows. Row numbers held by a caller may mean other rows afterwards.
void TableGridModel::Reload()
{
    beginResetModel();
    m_rows.clear();
    m_fields.clear();
    try {
        auto rs = m_db().OpenRecordset(QStringLiteral("SELECT rowid AS kv_rowid, * FROM ") + bracketed(m_table) +
                                           QStringLiteral(" ORDER BY rowid"),
                                       plat::dao::Snapshot);
        const QStringList all = rs->Fields();
        // The select puts the rowid first, so the table's own fields start at 1. Dropping the
        // first name lines m_fields up with Row::values: recordset field 1 is position 0 in both.
        m_fields = all.mid(1);
        while (!rs->Eof()) {
            Row row;
            row.rowid = rs->Field(0).toLongLong();
            for (int i = 1; i < all.size(); ++i)
                row.values.push_back(rs->Field(i));
            m_rows.push_back(std::move(row));
            rs->MoveNext();
        }
    } catch (...) {
        // The reset has to be closed on failure too, or the attached views would stay in the
        // middle of it. The error then goes on to the caller.
        endResetModel();
        throw;
    }
    endResetModel();
}

int TableGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

// Field names match without regard to case. An unknown name raises instead of returning -1, so
// callers use the result as an index without testing it.
int TableGridModel::fieldIndex(const QString& field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    plat::Raise(plat::ErrNo::DbItemNotFound, QStringLiteral("Item not found in this collection."));
}

// Reads the copy in memory, not the database: a change made to the table elsewhere shows only
// after Reload. A row outside the model raises, which covers the empty table as well.
QVariant TableGridModel::Field(int row, const QString& field) const
{
    if (row < 0 || row >= rowCount())
        plat::Raise(plat::ErrNo::DbNoCurrentRecord, QStringLiteral("No current record."));
    return m_rows[static_cast<size_t>(row)].values[static_cast<size_t>(fieldIndex(field))];
}

QString TableGridModel::CellText(int row, int column) const
{
    const QString& field = Columns()[static_cast<size_t>(column)].field;
    const QVariant v = Field(row, field);
    // A value that is not valid reads as an empty text.
    return v.isValid() ? v.toString() : QString();
}

// Writes through to the database at once, then brings the copy in memory into line. It sends no
// signal itself; setData and WriteCell do that after it returns.
void TableGridModel::SetCellText(int row, int column, const QString& text)
{
    const QString& field = Columns()[static_cast<size_t>(column)].field;
    // The field and the row are looked up before the update runs, so an unknown field or a bad row
    // throws while table and memory still agree.
    const int f = fieldIndex(field);
    Row& r = m_rows.at(static_cast<size_t>(row));
    m_db().Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(bracketed(m_table), bracketed(field)),
                   {text, r.rowid});
    // Set only after the update has succeeded; if Execute throws, the grid goes on showing the old
    // value.
    r.values[static_cast<size_t>(f)] = text;
}

// Reloads rather than appending, which brings in the new rowid and the values the database filled
// in itself. The index returned is that of the last row, which is the new one as long as it
// received the highest rowid.
int TableGridModel::AddRow(const std::vector<std::pair<QString, QVariant>>& fields)
{
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : fields) {
        names << name;
        values << value;
    }
    m_db().Execute(insertStatement(m_table, names), values);
    Reload();
    return rowCount() - 1;
}

void TableGridModel::DeleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        plat::Raise(plat::ErrNo::DbNoCurrentRecord, QStringLiteral("No current record."));
    // The database goes first: if the delete throws, the model keeps its row and the views have
    // not been told anything.
    m_db().Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(bracketed(m_table)),
                   {m_rows[static_cast<size_t>(row)].rowid});
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

namespace {

// The rows of an extra, rowid first.
std::unique_ptr<plat::dao::Recordset> extraRows(plat::dao::Database& db, const RevertExtra& extra)
{
    QString sql = QStringLiteral("SELECT rowid AS kv_rowid, * FROM ") + bracketed(extra.table);
    QVariantList params;
    // Without a key field the whole table belongs to the extra; with one, only the rows whose key
    // is listed. Two keys give WHERE [field] IN (?,?), with the keys passed as parameters in the
    // same order.
    if (!extra.keyField.isEmpty()) {
        QStringList marks;
        for (const QString& key : extra.keys) {
            marks << QStringLiteral("?");
            params << key;
        }
        sql += QStringLiteral(" WHERE %1 IN (%2)").arg(bracketed(extra.keyField), marks.join(QLatin1Char(',')));
    }
    return db.OpenRecordset(sql + QStringLiteral(" ORDER BY rowid"), plat::dao::Snapshot, params);
}

} // namespace

// Keeps the present contents of the table and of the rows in m_extras for Revert. The table's rows
// are kept without their rowids, those of the extras with theirs, because restoreExtra matches
// rows by rowid.
void TableGridModel::TakeSnapshot()
{
    plat::dao::Database& db = m_db();
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + bracketed(m_table) + QStringLiteral(" ORDER BY rowid"),
                               plat::dao::Snapshot);
    std::vector<std::vector<QVariant>> rows;
    const QStringList fields = rs->Fields();
    while (!rs->Eof()) {
        std::vector<QVariant> values;
        for (int i = 0; i < fields.size(); ++i)
            values.push_back(rs->Field(i));
        rows.push_back(std::move(values));
        rs->MoveNext();
    }
    std::vector<ExtraRows> extras;
    for (const RevertExtra& extra : m_extras) {
        auto ers = extraRows(db, extra);
        ExtraRows taken{ers->Fields(), {}};
        for (; !ers->Eof(); ers->MoveNext()) {
            std::vector<QVariant> values;
            for (int i = 0; i < taken.fields.size(); ++i)
                values.push_back(ers->Field(i));
            taken.rows.push_back(std::move(values));
        }
        extras.push_back(std::move(taken));
    }
    // Nothing is stored until every read has succeeded, so a failure above leaves an earlier
    // snapshot whole and usable.
    m_snapshot = std::move(rows);
    m_snapshotFields = fields;
    m_extraSnapshot = std::move(extras);
    m_hasSnapshot = true;
}

void TableGridModel::ReleaseSnapshot()
{
    m_snapshot.clear();
    m_snapshotFields.clear();
    m_extraSnapshot.clear();
    m_hasSnapshot = false;
}

// Puts the table back by deleting its rows and inserting the snapshot in its old order. The
// snapshot is kept, so Revert can be called again until ReleaseSnapshot. Without a snapshot it
// raises, before the table is touched.
void TableGridModel::Revert()
{
    if (!m_hasSnapshot)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet, QStringLiteral("Object variable or With block variable not set"));
    plat::dao::Database& db = m_db();
    // The delete, the inserts and the extras run in one transaction, because a stop halfway would
    // otherwise leave the table emptied or partly filled.
    InTransaction(db, [&] {
        db.Execute(QStringLiteral("DELETE FROM ") + bracketed(m_table));
        const QString insert = insertStatement(m_table, m_snapshotFields);
        for (const auto& row : m_snapshot)
            db.Execute(insert, QVariantList(row.begin(), row.end()));
        // Extras and their snapshots are paired by position, so m_extras must keep the order it
        // had when TakeSnapshot ran. An extra added since then at the end has no snapshot and is
        // left alone.
        for (size_t e = 0; e < m_extras.size() && e < m_extraSnapshot.size(); ++e)
            restoreExtra(db, m_extras[e], m_extraSnapshot[e]);
    });
    // The rows were inserted anew and may have other rowids, so the copy in memory must be read
    // again before a cell can be written or a row deleted.
    Reload();
}

// Works row by row instead of emptying the table, since an extra may cover just some of its rows.
// With rows 1, 2, 3 taken and 2, 3, 4 there now, row 4 is deleted, 2 and 3 are updated and 1 is
// inserted again under its old rowid.
void TableGridModel::restoreExtra(plat::dao::Database& db, const RevertExtra& extra, const ExtraRows& taken)
{
    const QString table = bracketed(extra.table);
    std::vector<qint64> kept;
    for (const auto& row : taken.rows)
        kept.push_back(row.front().toLongLong());
    // Rows of the extra that came after the snapshot go.
    {
        auto now = extraRows(db, extra);
        // The rowids are gathered first and deleted afterwards, so the recordset is not walked
        // while its table changes.
        std::vector<qint64> gone;
        for (; !now->Eof(); now->MoveNext())
            if (std::find(kept.begin(), kept.end(), now->Field(0).toLongLong()) == kept.end())
                gone.push_back(now->Field(0).toLongLong());
        for (const qint64 rowid : gone)
            db.Execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(table), {rowid});
    }
    QStringList sets;
    // Skips the alias under which the rowid was selected; it is not a field of the table and could
    // not be set.
    const QStringList fields = taken.fields.mid(1);
    for (const QString& f : fields)
        sets << bracketed(f) + QStringLiteral(" = ?");
    const QString update = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(QLatin1Char(',')));
    const QString insert = insertStatement(extra.table, QStringList{QStringLiteral("rowid")} + fields);
    for (const auto& row : taken.rows) {
        // The update names the fields first and the rowid last, in its WHERE, so the leading rowid
        // is moved to the end. The insert below takes the row as it was read, rowid first.
        QVariantList values(row.begin() + 1, row.end());
        values << row.front();
        // No row updated means that the row was deleted after the snapshot. The insert gives the
        // rowid explicitly, so the row returns under the number it had.
        if (db.Execute(update, values) == 0)
            db.Execute(insert, QVariantList(row.begin(), row.end()));
    }
}

// --- ArrayGridModel ------------------------------------------------------------

ArrayGridModel::ArrayGridModel(std::vector<GridColumn> columns, QObject* parent)
    : GridModel(std::move(columns), parent)
{
    Clear();
}

// Row 0 of the array remains, with empty cells, and no view shows it. Shown rows count from 1 in
// the array and from 0 in the model: array row 1 is model row 0.
void ArrayGridModel::Clear()
{
    beginResetModel();
    m_cells.assign(1, QStringList(static_cast<qsizetype>(Columns().size())));
    endResetModel();
}

void ArrayGridModel::Resize(int lastRow)
{
    if (lastRow < 0)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, plat::StandardDescription(plat::ErrNo::SubscriptOutOfRange));
    // Rows added or taken at the end, those kept as they were: the view
    // keeps its place and measures only the rows that came.
    const int last = LastRow();
    // Must run between the begin and end calls below, as the model classes of Qt require. The new
    // rows get one empty text for each column.
    const auto resize = [&] {
        m_cells.resize(static_cast<size_t>(lastRow) + 1, QStringList(static_cast<qsizetype>(Columns().size())));
    };
    if (lastRow > last) {
        // Model rows are one less than array rows. Growing from last row 3 to 5 adds array rows 4
        // and 5, which are model rows 3 and 4, that is last to lastRow - 1.
        beginInsertRows({}, last, lastRow - 1);
        resize();
        endInsertRows();
    } else if (lastRow < last) {
        // Shrinking from last row 5 to 3 takes array rows 4 and 5, model rows 3 and 4. Equal sizes
        // fall through both branches and signal nothing.
        beginRemoveRows({}, lastRow, last - 1);
        resize();
        endRemoveRows();
    }
}

// Takes an array row, counted from 1; the rows behind it move up by one. Row 0 cannot be removed,
// since the model rows are counted from it.
void ArrayGridModel::RemoveRow(int row)
{
    if (row < 1 || row > LastRow())
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, plat::StandardDescription(plat::ErrNo::SubscriptOutOfRange));
    beginRemoveRows({}, row - 1, row - 1);
    m_cells.erase(m_cells.begin() + row);
    endRemoveRows();
}

// The new empty row takes the given number and the rows from there on move down. LastRow() + 1 is
// allowed and appends.
void ArrayGridModel::InsertRow(int row)
{
    if (row < 1 || row > LastRow() + 1)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, plat::StandardDescription(plat::ErrNo::SubscriptOutOfRange));
    beginInsertRows({}, row - 1, row - 1);
    m_cells.insert(m_cells.begin() + row, QStringList(static_cast<qsizetype>(Columns().size())));
    endInsertRows();
}

// Row 0 may be read and written like the others even though the grid does not show it. Anything
// outside the array raises the subscript error.
QString ArrayGridModel::Cell(int row, int column) const
{
    if (row < 0 || row > LastRow() || column < 0 || column >= static_cast<int>(Columns().size()))
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, plat::StandardDescription(plat::ErrNo::SubscriptOutOfRange));
    return m_cells[static_cast<size_t>(row)][column];
}

void ArrayGridModel::SetCell(int row, int column, const QString& text)
{
    if (row < 0 || row > LastRow() || column < 0 || column >= static_cast<int>(Columns().size()))
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, plat::StandardDescription(plat::ErrNo::SubscriptOutOfRange));
    m_cells[static_cast<size_t>(row)][column] = text;
    // Row 0 has no model index, so a change to it is stored without a signal.
    if (row >= 1) {
        const QModelIndex i = index(row - 1, column);
        emit dataChanged(i, i);
    }
}

// Compares exactly, case included, from the given row to the end. 0 means not found; as row 0 can
// itself match when the search starts there, start at 1 to tell the two apart.
int ArrayGridModel::Find(int from, int column, const QString& text) const
{
    for (int r = std::max(from, 0); r <= LastRow(); ++r)
        if (Cell(r, column) == text)
            return r;
    return 0;
}

int ArrayGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : LastRow(); }

// Replaces the array with the table's rows in rowid order, the first record becoming array row 1.
// Columns are matched by field name, so their order in the table does not matter.
void ArrayGridModel::ReadTable(plat::dao::Database& db, const QString& table)
{
    auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ") + bracketed(table) + QStringLiteral(" ORDER BY rowid"),
                               plat::dao::Snapshot);
    // Filled beside the present array, starting with the blank row 0. If the query or a field
    // fails, the grid still has its old contents.
    std::vector<QStringList> cells(1, QStringList(static_cast<qsizetype>(Columns().size())));
    while (!rs->Eof()) {
        QStringList row;
        for (const GridColumn& c : Columns()) {
            if (c.field.isEmpty()) { // a column the table does not hold
                row << QString();
                continue;
            }
            const QVariant v = rs->Field(c.field);
            row << (v.isValid() ? v.toString() : QString());
        }
        cells.push_back(row);
        rs->MoveNext();
    }
    beginResetModel();
    m_cells = std::move(cells);
    endResetModel();
}

// Replaces the table's contents in a transaction of its own. Code that has one open already can
// call WriteRows, which begins none.
void ArrayGridModel::WriteTable(plat::dao::Database& db, const QString& table) const
{
    InTransaction(db, [&] { WriteRows(db, table); });
}

void ArrayGridModel::WriteRows(plat::dao::Database& db, const QString& table) const
{
    // Columns without a field are left out here and again where the values are gathered. Both
    // loops must skip the same columns, or the values would shift against the field names.
    QStringList fields;
    for (const GridColumn& c : Columns())
        if (!c.field.isEmpty())
            fields << c.field;
    const QString insert = insertStatement(table, fields);
    db.Execute(QStringLiteral("DELETE FROM ") + bracketed(table));
    // Starts at 1: row 0 belongs to the array alone and is not written.
    for (int r = 1; r <= LastRow(); ++r) {
        QVariantList values;
        const QStringList& cells = m_cells[static_cast<size_t>(r)];
        for (size_t c = 0; c < Columns().size(); ++c)
            if (!Columns()[c].field.isEmpty())
                values << cells.value(static_cast<qsizetype>(c));
        db.Execute(insert, values);
    }
}

// --- CheckingDelegate -------------------------------------------------------------

CheckingDelegate::CheckingDelegate(KitGrid* grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
}

// A value list or a dropDown function gives a combo box, anything else a line edit. The value list
// goes first: dropDown is asked for its entries only when the list is empty, and anew at each
// opening.
QWidget* CheckingDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const GridColumn& c = m_grid->Grid()->Columns()[static_cast<size_t>(index.column())];
    QWidget* editor = nullptr;
    if (!c.valueList.empty() || c.dropDown) {
        auto* combo = new QComboBox(parent);
        if (c.dropDownCaption) {
            // A list with its column's heading over the entries.
            auto* list = new QTreeView(combo);
            list->setRootIsDecorated(false);
            list->setItemsExpandable(false);
            combo->setView(list);
        }
        combo->setEditable(c.editableList);
        if (!c.valueList.empty())
            for (const auto& entry : c.valueList)
                combo->addItem(entry.second);
        else
            combo->addItems(c.dropDown());
        // The headings belong to the combo's item model, which the tree view set above displays.
        if (c.dropDownCaption)
            if (auto* entries = qobject_cast<QStandardItemModel*>(combo->model()))
                entries->setHorizontalHeaderLabels({c.dropDownCaption()});
        editor = combo;
    } else {
        // The column's typing limit is kept by the key filter below, not by
        // the line edit: a stored text longer than it opens whole.
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        editor = edit;
    }
    Q_UNUSED(option);
    // The key rules in eventFilter work through this. An editable combo hands its typing to an
    // inner line edit, which needs the filter as well. The casts are there because createEditor is
    // const and installEventFilter takes a plain pointer.
    editor->installEventFilter(const_cast<CheckingDelegate*>(this));
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->lineEdit())
        combo->lineEdit()->installEventFilter(const_cast<CheckingDelegate*>(this));
    m_editor = editor;
    // A refusal belongs to one editor: a new one starts without it, or closeEditor would hold it
    // open at once.
    m_refused = false;
    return editor;
}

void CheckingDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The match is exact and minds case. In an editable list a text without an entry is put
        // into the edit field as it is.
        const int i = combo->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (i >= 0)
            combo->setCurrentIndex(i);
        else if (combo->isEditable())
            combo->setEditText(text);
        // An editable list opens as a text cell does: its text selected, so
        // what is typed replaces it.
        if (combo->isEditable())
            combo->lineEdit()->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // Pasting stops at the longer of the typing limit and the stored
        // text; typing stops at the limit (the key filter).
        const GridColumn& c = m_grid->Grid()->Columns()[static_cast<size_t>(index.column())];
        // With a limit of 10 and a stored text of 14 characters the maximum is 14, since setText
        // would otherwise cut the text. A limit of 0 or less sets none.
        if (const int longest = c.maxLengthOf ? c.maxLengthOf(index.row()) : c.maxLength; longest > 0)
            edit->setMaxLength(std::max(longest, static_cast<int>(text.size())));
        edit->setText(text);
    }
}

// The order is check, write, after-commit. A refused check leaves the model alone and sets
// m_refused, which EndEdit, closeEditor and currentChanged read to keep the editor open. A write
// that fails is reported instead and does not count as a refusal.
void CheckingDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    const QString old = index.data(Qt::EditRole).toString();
    m_refused = false;
    // A cell left with its old text passes unchecked; a column that checks
    // retyped text checks it when the user typed it again.
    const auto* typedInto = qobject_cast<QLineEdit*>(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        typedInto = combo->lineEdit();
    // isModified is set by the user's typing and not by setText, so it tells a cell merely opened
    // from one in which the same text was typed again.
    const bool retyped = typedInto && typedInto->isModified() &&
                         m_grid->Grid()->Columns()[static_cast<size_t>(index.column())].checkRetyped;
    if (text == old && !retyped)
        return;
    bool accepted = false;
    // A grid without a check accepts every text.
    if (m_grid->m_check) {
        try {
            accepted = m_grid->m_check(index.row(), index.column(), old, text);
        } catch (...) {
            // A check that did not finish refuses the cell.
            accepted = false;
            if (m_grid->m_failure)
                m_grid->m_failure(std::current_exception());
        }
    } else {
        accepted = true;
    }
    if (!accepted) {
        m_refused = true;
        return;
    }
    // The commit handler is preferred and the general failure handler stands in for it; with
    // neither, the failure is dropped. Exceptions end here instead of passing through Qt's event
    // handling.
    const auto commitFailed = [this](std::exception_ptr failure) {
        if (m_grid->m_commitFailure)
            m_grid->m_commitFailure(failure);
        else if (m_grid->m_failure)
            m_grid->m_failure(failure);
    };
    try {
        model->setData(index, text, Qt::EditRole);
    } catch (...) {
        commitFailed(std::current_exception());
        return;
    }
    if (m_grid->m_afterCommit) {
        try {
            // Runs after the model holds the new text and is given the old one. A failure here is
            // reported, but the cell keeps its new text.
            m_grid->m_afterCommit(index.row(), index.column(), old);
        } catch (...) {
            commitFailed(std::current_exception());
        }
    }
}

void CheckingDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    // Only the editor noted last is forgotten; a late destruction of an earlier one must not clear
    // the pointer to its successor.
    if (m_editor == editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

// A key passes these steps in order: the grid's key hook for F2 and F3, the column's keyDown, the
// typing limit, the column's filter. The first that takes the key ends it by returning true; what
// is left goes to the editor as usual.
bool CheckingDelegate::eventFilter(QObject* watched, QEvent* event)
{
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (event->type() == QEvent::KeyPress && (qobject_cast<QLineEdit*>(watched) || combo)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid()) {
            if (key->key() == Qt::Key_F2 || key->key() == Qt::Key_F3) {
                if (m_grid->m_keyHook && m_grid->m_keyHook(key->key(), key->modifiers()))
                    return true;
            }
            const GridColumn& c = m_grid->Grid()->Columns()[static_cast<size_t>(current.column())];
            if (c.keyDown && c.keyDown(key->key(), key->modifiers()))
                return true;
            if (combo && !combo->isEditable()) {
                // A drop-down list cell takes no typing; the column's filter
                // still sees the character (it may pick an entry).
                if (const int16_t code = FilteredKey(*key); code != 0 && code != 8) {
                    // The filter's result is not used here, as there is no text to insert into;
                    // the key is swallowed whatever it says.
                    if (c.filter)
                        c.filter(code);
                    return true;
                }
                return QStyledItemDelegate::eventFilter(watched, event);
            }
            auto* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(watched);
            const int16_t code = FilteredKey(*key);
            const int longest = c.maxLengthOf ? c.maxLengthOf(current.row()) : c.maxLength;
            // Selected text does not count, because typing replaces it: with a limit of 5 and 5
            // characters of which 2 are selected, 3 remain and the key is let through. Codes 0 and
            // 8 are exempt from the limit.
            const bool full = edit && longest > 0 && code != 0 && code != 8 &&
                              edit->text().size() - edit->selectedText().size() >= longest;
            if (full)
                return true;
            if (c.filter && code != 0) {
                // The filter answers with the code to enter: 0 refuses the key, the same code lets
                // it through, and another code is inserted in its place, as when a small letter is
                // to become a capital.
                const int16_t result = c.filter(code);
                if (result == 0)
                    return true;
                if (result != code) {
                    if (edit)
                        edit->insert(QString(QChar(static_cast<char16_t>(result))));
                    return true;
                }
            }
        }
    }
    // The base filter treats the object it watches as the cell's editor and would commit and close
    // on its behalf. The inner line edit is not the editor, so its events stop at the rules above.
    if (watched != m_editor.data())
        return false; // the line edit of an editable list cell
    return QStyledItemDelegate::eventFilter(watched, event);
}

// --- RowHeader -------------------------------------------------------------

RowHeader::RowHeader(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
{
    // As the view's own row header.
    setSectionsClickable(true);
    setHighlightSections(true);
}

// Remembers the size of each heading text, so a long grid is not measured afresh on each pass.
// This holds only while the size depends on nothing but the text, which is why the special cases
// are sent to the base class first.
QSize RowHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel* rows = model();
    // A section that has more than its text (a size, font or picture of
    // its own, the sort mark) is measured as the view measures it.
    if (!rows || isSortIndicatorShown())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    for (const int role : {Qt::SizeHintRole, Qt::FontRole, Qt::DecorationRole})
        if (rows->headerData(logicalIndex, orientation(), role).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
    // The style may still set the font; polishing first makes sure that the font compared and
    // noted is the final one.
    ensurePolished();
    if (font() != m_measuredFont) {
        m_measuredFont = font();
        m_sizes.clear();
    }
    const QString text = rows->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    if (const auto it = m_sizes.constFind(text); it != m_sizes.cend())
        return *it;
    const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    m_sizes.insert(text, size);
    return size;
}

void RowHeader::changeEvent(QEvent* event)
{
    // Sizes depend on style and font, so both changes empty the cache before the base class lays
    // the header out again.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        m_sizes.clear();
    QHeaderView::changeEvent(event);
}

// --- KitGrid -----------------------------------------------------------------

KitGrid::KitGrid(QWidget* parent)
    : QTableView(parent)
    , m_delegate(new CheckingDelegate(this))
{
    setVerticalHeader(new RowHeader(this));
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // The order must match the values of Clipboard, since ClipboardAction uses the value as an
    // index into m_clipboard. The actions start disabled, until SetClipboardHandler gives them
    // something to do.
    for (const char* name : {"actCut", "actCopy", "actPaste", "actSelectAll"}) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setEnabled(false);
        addAction(action);
        m_clipboard.push_back(action);
    }
}

QAction* KitGrid::ClipboardAction(Clipboard which) const { return m_clipboard[static_cast<size_t>(which)]; }

namespace {

// The program's grid edit menu, its entries and the grid that opened it.
struct EditMenuState {
    // The pointers are guarded and turn null when their object is destroyed, so the shared state
    // may outlive menu, entries and grid.
    QPointer<QMenu> menu;
    std::vector<QPointer<QAction>> entries;
    QPointer<KitGrid> grid;
};

// One state serves the whole program; it is created on first use.
EditMenuState& editMenu()
{
    static EditMenuState state;
    return state;
}

} // namespace

// Replaces the former handler. An empty handler disables the action and drops the condition too.
// Without a condition, an action with a handler is enabled.
void KitGrid::SetClipboardHandler(Clipboard which, std::function<void()> handler, std::function<bool()> enabledWhen)
{
    const auto i = static_cast<size_t>(which);
    QAction* action = ClipboardAction(which);
    // Removes the connection made by an earlier call; otherwise one trigger would run both the old
    // handler and the new one.
    action->disconnect(this);
    // Noted before the handler is moved into the connection below; the tests up to there need it
    // still filled.
    m_hasHandler[i] = static_cast<bool>(handler);
    m_enabledWhen[i] = handler ? std::move(enabledWhen) : std::function<bool()>();
    action->setEnabled(m_hasHandler[i] && (!m_enabledWhen[i] || m_enabledWhen[i]()));
    if (handler)
        connect(action, &QAction::triggered, this, [h = std::move(handler)] { h(); });
}

// The conditions are asked only when this runs, so an action's enabled state is as old as the last
// call. Actions without a handler are skipped and stay disabled.
void KitGrid::UpdateClipboardActions()
{
    for (size_t i = 0; i < m_clipboard.size(); ++i)
        if (m_hasHandler[i])
            m_clipboard[i]->setEnabled(!m_enabledWhen[i] || m_enabledWhen[i]());
}

// Entries are matched to the clipboard actions by position, so they must come in the order of
// Clipboard. A null entry leaves its place unused without shifting the others.
void KitGrid::SetEditMenu(QMenu* menu, std::vector<QAction*> entries)
{
    EditMenuState& state = editMenu();
    // The old connections have the old menu as their receiver and are cut while state.menu still
    // names it.
    for (const QPointer<QAction>& old : state.entries)
        if (old && state.menu)
            QObject::disconnect(old, &QAction::triggered, state.menu, nullptr);
    state.menu = menu;
    state.entries.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        state.entries.emplace_back(entries[i]);
        if (!menu || !entries[i])
            continue;
        // The grid is looked up when the entry is chosen, not when it is connected, so one menu
        // serves whichever grid opened it last. If that grid is gone, nothing happens.
        QObject::connect(entries[i], &QAction::triggered, menu, [i] {
            if (KitGrid* grid = editMenu().grid.data(); grid && i < grid->m_clipboard.size())
                grid->m_clipboard[i]->trigger();
        });
    }
}

QMenu* KitGrid::EditMenu() { return editMenu().menu.data(); }

KitGrid* KitGrid::EditMenuGrid() { return editMenu().grid.data(); }

// Fits the shared menu to this grid: entries without a handler here are hidden, the others take
// the enabled state of the grid's own action. If none has a handler, no menu opens.
void KitGrid::openEditMenu(const QPoint& globalPos)
{
    EditMenuState& state = editMenu();
    if (!state.menu)
        return;
    bool any = false;
    for (size_t i = 0; i < state.entries.size() && i < m_clipboard.size(); ++i) {
        if (!state.entries[i])
            continue;
        state.entries[i]->setVisible(m_hasHandler[i]);
        state.entries[i]->setEnabled(m_clipboard[i]->isEnabled());
        any = any || m_hasHandler[i];
    }
    if (!any)
        return;
    // A separator shows between shown entries only.
    const QList<QAction*> items = state.menu->actions();
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (!items[k]->isSeparator())
            continue;
        // With Cut and Copy shown and nothing visible behind the separator, "after" stays false
        // and the separator is hidden. The entries' visibility must therefore be set before this
        // loop.
        bool before = false;
        bool after = false;
        for (qsizetype j = 0; j < k; ++j)
            before = before || (!items[j]->isSeparator() && items[j]->isVisible());
        for (qsizetype j = k + 1; j < items.size(); ++j)
            after = after || (!items[j]->isSeparator() && items[j]->isVisible());
        items[k]->setVisible(before && after);
    }
    // Set before the menu opens, since the entries find their grid through it.
    state.grid = this;
    state.menu->popup(globalPos);
}

// Attaches the model and listens for changes that may need wider columns. Changes are only noted
// here; the measuring comes later, in one go, through queueRefit.
void KitGrid::SetGridModel(GridModel* model)
{
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // The rows noted so far from the first inserted one on move down.
        const int count = last - first + 1;
        // With rows 2 to 4 noted and two rows inserted at 3, the end moves to 6 and the start
        // stays; noteChanged then adds 3 to 4, leaving 2 to 6.
        if (m_refitRows.first >= first)
            m_refitRows.first += count;
        if (m_refitRows.second >= first)
            m_refitRows.second += count;
        noteChanged(first, last, 0, m_model->columnCount() - 1);
    });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        // Nothing is measured for rows that went; those noted move up.
        const int count = last - first + 1;
        // With rows 2 to 8 noted and 3 to 5 removed, 2 to 5 remain. With 4 to 5 noted and 3 to 6
        // removed, the start becomes 3 and the end 2, which is an empty range.
        const auto moved = [&](int row) { return row > last ? row - count : std::min(row, first); };
        m_refitRows = {moved(m_refitRows.first), m_refitRows.second > last ? m_refitRows.second - count
                                                                           : std::min(m_refitRows.second, first - 1)};
    });
    connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
        // Invalid corners name no cells, so the whole grid is measured.
        if (!topLeft.isValid() || !bottomRight.isValid())
            m_refitAll = true;
        noteChanged(topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        m_refitAll = true;
        queueRefit();
    });
    connect(model, &QAbstractItemModel::layoutChanged, this, [this] {
        m_refitAll = true;
        queueRefit();
    });
}

// Keeps a single rectangle that encloses the changes: row 2 in column 1 and row 7 in column 4 give
// rows 2 to 7, columns 1 to 4. A start greater than the end means that nothing is noted yet.
void KitGrid::noteChanged(int firstRow, int lastRow, int firstColumn, int lastColumn)
{
    if (m_refitRows.first > m_refitRows.second) {
        m_refitRows = {firstRow, lastRow};
        m_refitColumns = {firstColumn, lastColumn};
    } else {
        m_refitRows = {std::min(m_refitRows.first, firstRow), std::max(m_refitRows.second, lastRow)};
        m_refitColumns = {std::min(m_refitColumns.first, firstColumn), std::max(m_refitColumns.second, lastColumn)};
    }
    queueRefit();
}

// Many changes in a row lead to one measuring, when control returns to the event loop. The flag
// falls before the work starts, so a change made during it queues another pass.
void KitGrid::queueRefit()
{
    if (m_refitQueued)
        return;
    m_refitQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_refitQueued = false;
        if (!m_model)
            return;
        if (!isVisible()) {
            // A hidden grid measures nothing: once shown, every row.
            m_refitAll = true;
            return;
        }
        fitChanged();
        // Wider columns may need more room on the page; the nearest enclosing PageForm is told,
        // and the search ends there.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* page = qobject_cast<PageForm*>(w)) {
                page->GiveWidestGridRoom();
                break;
            }
    });
}

// Measures every visible row and column. With no rows the last row is -1, the row loops do not
// run, and the captions and list entries alone decide.
void KitGrid::FitColumns()
{
    if (!m_model)
        return;
    fitCells(0, m_model->rowCount() - 1, 0, m_model->columnCount() - 1, true);
}

void KitGrid::fitChanged()
{
    if (m_refitAll) {
        FitColumns();
        return;
    }
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    // Rows may have gone since they were noted, so the range is cut to what the model has now. The
    // notes are cleared before measuring starts.
    const std::pair<int, int> changed{std::max(0, m_refitRows.first), std::min(rows - 1, m_refitRows.second)};
    const std::pair<int, int> fitted{std::max(0, m_refitColumns.first), std::min(columns - 1, m_refitColumns.second)};
    m_refitRows = {0, -1};
    m_refitColumns = {0, -1};
    if (changed.first <= changed.second && fitted.first <= fitted.second)
        fitCells(changed.first, changed.second, fitted.first, fitted.second, false);
}

int KitGrid::cellWidth(int row, int column, const QStyleOptionViewItem& option)
{
    // A cell shows its text and nothing else: its width is that of its text.
    const QModelIndex index = m_model->index(row, column);
    const QString text = index.data(Qt::DisplayRole).toString();
    // Widths are remembered per column and text, so a text that repeats down a column is measured
    // through the delegate once.
    QHash<QString, int>& known = m_cellWidths[static_cast<size_t>(column)];
    if (const auto it = known.constFind(text); it != known.cend())
        return *it;
    const int width = itemDelegateForIndex(index)->sizeHint(option, index).width();
    known.insert(text, width);
    return width;
}

int KitGrid::entryWidth(const QString& text)
{
    // As a list box measures its entries.
    if (const auto it = m_entryWidths.constFind(text); it != m_entryWidths.cend())
        return *it;
    const int width = QFontMetrics(font()).boundingRect(text).width();
    m_entryWidths.insert(text, width);
    return width;
}

// Widens columns to fit the given cells, the caption and, for list columns, the list box.
// wholeColumns says that the range covers everything, so the pending notes are settled as well.
void KitGrid::fitCells(int firstRow, int lastRow, int firstColumn, int lastColumn, bool wholeColumns)
{
    if (wholeColumns) {
        m_refitAll = false;
        m_refitRows = {0, -1};
        m_refitColumns = {0, -1};
    }
    // The widths of texts measured before hold while the font does.
    if (font() != m_measuredFont) {
        // The font is compared on each pass, so a new font empties the caches before a width is
        // taken from them.
        m_measuredFont = font();
        m_cellWidths.clear();
        m_entryWidths.clear();
        m_listBoxWidths.clear();
        m_captionWidths.clear();
    }
    const size_t columns = m_model->Columns().size();
    m_fittedLists.resize(columns);
    m_cellWidths.resize(columns);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        if (isColumnHidden(c))
            continue;
        // The caption, and the cells' own widths as the view measures a
        // column's.
        int cells = 0;
        for (int r = firstRow; r <= lastRow; ++r)
            if (!isRowHidden(r))
                cells = std::max(cells, cellWidth(r, c, option));
        const QString caption = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        auto header = m_captionWidths.constFind(caption);
        if (header == m_captionWidths.cend())
            header = m_captionWidths.insert(caption, horizontalHeader()->sectionSizeHint(c));
        // A shown grid line takes one pixel of the cell's width.
        int want = std::max(*header, showGrid() ? cells + 1 : cells);
        const GridColumn& column = m_model->Columns()[static_cast<size_t>(c)];
        if (!column.valueList.empty() || column.dropDown) {
            // The cell's editor is a list box: its widest entry and the
            // cells' texts shown whole beside its arrow. The entries are
            // measured again only once they have changed.
            QStringList entries;
            for (const auto& entry : column.valueList)
                entries << entry.second;
            QStringList texts;
            QStringList& fitted = m_fittedLists[static_cast<size_t>(c)];
            // The full list is measured again on a whole pass or when its entries differ from
            // those of the last pass. Otherwise just the texts of the changed rows are looked at,
            // as the column already has room for the entries.
            if (wholeColumns || entries != fitted)
                texts = entries;
            fitted = std::move(entries);
            for (int r = firstRow; r <= lastRow; ++r)
                texts << m_model->CellText(r, c);
            if (!texts.isEmpty() || wholeColumns) {
                // A list box is as wide as its widest entry needs.
                const QString* widest = nullptr;
                // "widest" points into texts, which must not change from here on. Of equally wide
                // texts the first is kept.
                for (const QString& text : texts)
                    if (!widest || entryWidth(text) > entryWidth(*widest))
                        widest = &text;
                const auto boxFor = [this](const QString* entry) {
                    // A real combo box in the grid's font is asked for its size, which includes
                    // the frame and arrow of the current style. Building one is costly, so the
                    // results are kept in m_listBoxWidths by entry.
                    QComboBox probe;
                    probe.setFont(font());
                    if (entry)
                        probe.addItem(*entry);
                    return probe.sizeHint().width();
                };
                if (!widest) {
                    want = std::max(want, boxFor(nullptr)); // an empty list box
                } else {
                    auto box = m_listBoxWidths.constFind(*widest);
                    if (box == m_listBoxWidths.cend())
                        box = m_listBoxWidths.insert(*widest, boxFor(widest));
                    want = std::max(want, *box);
                }
            }
        }
        // Columns grow and do not shrink here, so a width the user has dragged wider stays. A
        // partial pass relies on this, since it has not seen the other rows.
        if (want > columnWidth(c))
            setColumnWidth(c, want);
    }
}

bool KitGrid::IsEditing() const { return state() == QAbstractItemView::EditingState && m_delegate->Editor(); }

QWidget* KitGrid::Editor() const { return IsEditing() ? m_delegate->Editor() : nullptr; }

void KitGrid::StartEdit()
{
    const QModelIndex i = currentIndex();
    if (i.isValid())
        edit(i);
}

// Returns true when no cell is being edited or the editor has closed, and false when the check
// refused the text and the editor stays. Callers about to leave or save should stop on false.
bool KitGrid::EndEdit()
{
    QWidget* editor = m_delegate->Editor();
    if (!IsEditing() || !editor)
        return true;
    commitData(editor);
    if (m_delegate->LastRefused())
        return false;
    // The refusal was tested above, so the base method is called directly, past the test in
    // closeEditor.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

// Drops the typed text without a commit or a check, even after a refusal.
void KitGrid::CancelEdit()
{
    if (QWidget* editor = m_delegate->Editor(); IsEditing() && editor)
        QTableView::closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void KitGrid::commitData(QWidget* editor) { QTableView::commitData(editor); }

void KitGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The revert hint gets through even after a refusal, which lets the user leave a cell whose
    // text is not accepted by cancelling it.
    if (hint != QAbstractItemDelegate::RevertModelCache && m_delegate->LastRefused()) {
        // The refused cell keeps the editor and the focus.
        editor->setFocus();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void KitGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Must be read before the base class runs, because that commits and closes the editor of the
    // cell being left.
    const bool wasEditing = previous.isValid() && m_delegate->Editor() && state() == QAbstractItemView::EditingState;
    QTableView::currentChanged(current, previous);
    // The cell the user works in is in view, wherever the page stands.
    if (current.isValid() && (hasFocus() || isAncestorOf(QApplication::focusWidget())))
        QTimer::singleShot(0, this, [this] {
            if (hasFocus() || isAncestorOf(QApplication::focusWidget()))
                ShowFocusedControl(this);
        });
    if (m_restoring || !wasEditing || !m_delegate->LastRefused() || !m_delegate->Editor())
        return;
    // The editor stayed open on the refused cell: so does the current cell.
    m_restoring = true;
    selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
    m_restoring = false;
    m_delegate->Editor()->setFocus();
}

int KitGrid::CurrentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

int KitGrid::CurrentColumn() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

// A row outside the model is ignored, which lets MoveFirst and MoveLast be called on an empty
// grid.
void KitGrid::SetCurrent(int row, int column)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    setCurrentIndex(m_model->index(row, column));
}

void KitGrid::MoveFirst() { SetCurrent(0, std::max(CurrentColumn(), 0)); }

void KitGrid::MoveLast()
{
    if (m_model)
        SetCurrent(m_model->rowCount() - 1, std::max(CurrentColumn(), 0));
}

// Counts a row as soon as one of its cells is selected, and returns rows ascending without
// duplicates. SelectedRowsInOrder wants whole rows instead.
std::vector<int> KitGrid::SelectedRows() const
{
    std::vector<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        if (std::find(rows.begin(), rows.end(), i.row()) == rows.end())
            rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Returns the fully selected rows in the order the user selected them, from the order kept by
// trackRows. Each row is checked against the model and the selection again, since either may have
// changed.
std::vector<int> KitGrid::SelectedRowsInOrder() const
{
    std::vector<int> rows;
    if (!selectionModel() || !m_model)
        return rows;
    for (const int r : m_rowOrder)
        if (r < m_model->rowCount() && selectionModel()->isRowSelected(r, {}) &&
            std::find(rows.begin(), rows.end(), r) == rows.end())
            rows.push_back(r);
    // Rows selected by code the order did not see come last, ascending.
    for (const QModelIndex& i : selectionModel()->selectedRows())
        if (std::find(rows.begin(), rows.end(), i.row()) == rows.end())
            rows.push_back(i.row());
    return rows;
}

void KitGrid::SelectAllRows()
{
    if (!selectionModel() || !m_model)
        return;
    // Old selection and order are cleared first, so that trackRows then notes the rows from the
    // top down.
    selectionModel()->clearSelection();
    m_rowOrder.clear();
    if (m_model->rowCount() == 0 || m_model->columnCount() == 0)
        return;
    const QItemSelection all(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, m_model->columnCount() - 1));
    selectionModel()->select(all, QItemSelectionModel::Select);
}

void KitGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    trackRows();
}

void KitGrid::trackRows()
{
    if (!selectionModel() || !m_model)
        return;
    // The sorted list of fully selected rows is needed for the binary searches below.
    std::vector<int> whole;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        whole.push_back(i.row());
    std::sort(whole.begin(), whole.end());
    // Deselected rows leave the order and new ones join at its end, ascending among themselves.
    // With 5, 2 noted and 2, 3, 7 now selected, the order becomes 2, 3, 7.
    std::erase_if(m_rowOrder, [&](int r) { return !std::binary_search(whole.begin(), whole.end(), r); });
    for (const int r : whole)
        if (std::find(m_rowOrder.begin(), m_rowOrder.end(), r) == m_rowOrder.end())
            m_rowOrder.push_back(r);
    const int current = CurrentRow();
    // With m_currentJoins set, the current row is selected along with the others, though not when
    // no whole row is selected.
    if (!m_currentJoins || m_joining || m_rowOrder.empty() || current < 0 ||
        std::binary_search(whole.begin(), whole.end(), current))
        return;
    // The select call comes back here through selectionChanged. That inner call adds the current
    // row to the order, and the flag stops it from joining again.
    m_joining = true;
    selectionModel()->select(m_model->index(current, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_joining = false;
}

// An open cell editor is a descendant of the grid, so editing counts as holding the focus.
bool KitGrid::HoldsFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

// The help id comes from the current column; 0 when there is no model or no current cell.
int KitGrid::CurrentHelpId() const
{
    const int c = CurrentColumn();
    if (!m_model || c < 0)
        return 0;
    return m_model->Columns()[static_cast<size_t>(c)].helpId;
}

void KitGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The menu's entries are enabled as the page's rules say now; the
        // selection stays as it is.
        UpdateClipboardActions();
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void KitGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The grid takes the focus before the menu opens, so the chosen entry acts on the grid
        // under the mouse.
        setFocus(Qt::MouseFocusReason);
        openEditMenu(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

// The hook sees each key that reaches the grid itself, before F5 opens the current cell. While an
// editor has the focus, keys go through CheckingDelegate::eventFilter, which offers the hook just
// F2 and F3.
void KitGrid::keyPressEvent(QKeyEvent* event)
{
    if (m_keyHook && m_keyHook(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        StartEdit();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace app

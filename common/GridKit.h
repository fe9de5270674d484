#pragma once
// The grid kit of the configuration pages.
//
// Two row models: TableGridModel shows one database table in row order and
// writes each committed cell at once; it keeps a snapshot of the whole table
// to return to (Revert runs in one transaction). ArrayGridModel shows an
// in-memory row array (rows from 1, a blank row 0 that is never shown) that
// the page copies from its table and writes back in one transaction.
//
// Columns are declared (GridColumn): caption, field, entry length, key
// filter, value list (stored value and shown text), drop-down source, locks
// (the column, or a cell rule of the model), format, help number.
//
// KitGrid is the view: its delegate runs the page's cell check before a
// value is committed and keeps the editor open on refusal (a check that
// fails by raising refuses the cell too); edit mode can be queried, started
// (F5) and ended (ending commits the cell, which runs the check).

#include "common/FieldKit.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QFont>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QTableView>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace plat::dao {
class Database;
}

namespace app {

// Where a failure inside a grid column's handlers is reported: a typed
// character (its key filter) and a key-down (its key-down filter). A
// handler without a text is reported by the step that ran it.
struct GridLocations {
    QString keyPress{};
    QString keyDown{};
};

struct GridColumn {
    QString caption{}; // English; the page translates it
    QString field{};   // the table field; empty: no table holds the column
    int maxLength = 0;
    // The longest text of a row's cell, where it differs by row (0: no
    // limit); in place of maxLength.
    std::function<int(int row)> maxLengthOf{};
    KeyFilter filter{};
    // Seen on key-down in the cell's editor before the editor; true
    // swallows the key.
    KeyDownFilter keyDown{};
    // The value list's cells take typing (an editable list; the key filter
    // acts on it); otherwise a list cell is a drop-down list.
    bool editableList = false;
    // Stored value and shown text; the editor offers the shown texts.
    std::vector<std::pair<QString, QString>> valueList{};
    // The editor offers these texts (a drop-down list).
    std::function<QStringList()> dropDown{};
    // The drop-down list shows a column heading with this text (none: the
    // list has no heading).
    std::function<QString()> dropDownCaption{};
    bool locked = false;
    // A cell the user typed its own text into again is checked all the same
    // (a check that refuses a value the row already holds); a cell left as
    // it opened always passes.
    bool checkRetyped = false;
    std::function<QString(const QVariant&)> format{};
    int helpId = 0;
    // Where a failure inside the column's handlers is reported (the page
    // kinds trap them; see TrapColumnHandlers).
    GridLocations location{};
};

// The columns, each without location texts of its own given the grid's.
std::vector<GridColumn> WithGridLocations(std::vector<GridColumn> columns, const GridLocations& grid);

// The rows behind a grid; rows and columns from 0 as the view counts them.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(std::vector<GridColumn> columns, QObject* parent = nullptr);

    const std::vector<GridColumn>& Columns() const { return m_columns; }
    void SetCaption(int column, const QString& caption);
    // The column shows another field (a text column per language).
    void SetField(int column, const QString& field);
    // The column's value list anew (a list that depends on the radio).
    void SetValueList(int column, std::vector<std::pair<QString, QString>> list);
    // A cell lock besides the column locks.
    void SetCellLock(std::function<bool(int row, int column)> locked) { m_cellLock = std::move(locked); }
    // A cell of the column that the cell lock locks shows this text in place
    // of its value (the value stays stored).
    void SetLockedText(int column, QString text);

    virtual QString CellText(int row, int column) const = 0;
    virtual void SetCellText(int row, int column, const QString& text) = 0;
    // Another cell than the one being committed, written and shown at once.
    void WriteCell(int row, int column, const QString& text);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The stored value of a shown text of the column's value list.
    QString StoredOf(int column, const QString& shown) const;
    QString ShownOf(int column, const QString& stored) const;

private:
    std::vector<GridColumn> m_columns;
    QStringList m_captions;
    std::function<bool(int, int)> m_cellLock;
    std::vector<std::pair<int, QString>> m_lockedTexts;
};

// Rows of another table that a page's revert point covers besides its own
// table: the references the page's operations rewrite there. All rows of
// the table, or those whose keyField holds one of keys (compared as the
// table's collation compares them). They are put back row for row (the rows
// keep their row ids, so open record sets on them stay valid), in the
// revert's transaction.
struct RevertExtra {
    QString table{};
    QString keyField{};
    QStringList keys{};
};

// One table in row order. The database is asked for each time, so a
// reopened working database is followed.
class TableGridModel : public GridModel {
    Q_OBJECT
public:
    using DatabaseSource = std::function<plat::dao::Database&()>;
    TableGridModel(DatabaseSource db, QString table, std::vector<GridColumn> columns, QObject* parent = nullptr);

    const QString& Table() const { return m_table; }
    // Reads the rows again.
    void Reload();
    int rowCount(const QModelIndex& parent = {}) const override;
    QString CellText(int row, int column) const override;
    void SetCellText(int row, int column, const QString& text) override;
    // A field of a row by name (any field of the table).
    QVariant Field(int row, const QString& field) const;

    // Appends a row with these field values; its row number.
    int AddRow(const std::vector<std::pair<QString, QVariant>>& fields);
    void DeleteRow(int row);

    // The rows of other tables that the snapshot takes and the revert puts
    // back with the table's own.
    void SetRevertExtras(std::vector<RevertExtra> extras) { m_extras = std::move(extras); }
    // The whole table (and the extras) as it is now; Revert returns to it.
    void TakeSnapshot();
    bool HasSnapshot() const { return m_hasSnapshot; }
    void ReleaseSnapshot();
    // Empties the table and adds the snapshot's rows in snapshot order, and
    // puts the extras back, in one transaction (nothing changes when it
    // fails).
    void Revert();

private:
    struct ExtraRows {
        QStringList fields; // rowid first
        std::vector<std::vector<QVariant>> rows;
    };
    struct Row {
        qint64 rowid = 0;
        std::vector<QVariant> values; // by m_fields
    };
    int fieldIndex(const QString& field) const;
    static void restoreExtra(plat::dao::Database& db, const RevertExtra& extra, const ExtraRows& taken);

    DatabaseSource m_db;
    QString m_table;
    QStringList m_fields;
    std::vector<Row> m_rows;
    std::vector<std::vector<QVariant>> m_snapshot;
    QStringList m_snapshotFields;
    bool m_hasSnapshot = false;
    std::vector<RevertExtra> m_extras;
    std::vector<ExtraRows> m_extraSnapshot;
};

// An in-memory row array: rows 1 to LastRow() shown in row order; a fresh
// array holds only the blank row 0, which the first added row replaces.
class ArrayGridModel : public GridModel {
    Q_OBJECT
public:
    explicit ArrayGridModel(std::vector<GridColumn> columns, QObject* parent = nullptr);

    int LastRow() const { return static_cast<int>(m_cells.size()) - 1; }
    bool IsEmpty() const { return LastRow() == 0; }
    // To this last row number, keeping the contents (new rows empty).
    void Resize(int lastRow);
    // Removes a row; the rows behind it move up.
    void RemoveRow(int row);
    // An empty row at this row number (1 to LastRow() + 1); the rows from it
    // move down.
    void InsertRow(int row);
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    // The first row at or after `from` whose cell equals the text; 0 none.
    int Find(int from, int column, const QString& text) const;
    // A fresh array.
    void Clear();

    // Rows of the view are array rows 1 on.
    int rowCount(const QModelIndex& parent = {}) const override;
    QString CellText(int row, int column) const override { return Cell(row + 1, column); }
    void SetCellText(int row, int column, const QString& text) override { SetCell(row + 1, column, text); }

    // Fills the array from the table's rows (fields in column order; a
    // column without a field starts empty).
    void ReadTable(plat::dao::Database& db, const QString& table);
    // Empties the table and adds one record per row, in row order, in one
    // transaction.
    void WriteTable(plat::dao::Database& db, const QString& table) const;
    // The same inside the caller's transaction.
    void WriteRows(plat::dao::Database& db, const QString& table) const;

private:
    std::vector<QStringList> m_cells;
};

class KitGrid;

// The grid's row header: the row numbers, each text measured once while the
// font and the style hold (the view asks the header's size after every
// change of its rows, and a header measures up to two hundred of them).
class RowHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit RowHeader(QWidget* parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void changeEvent(QEvent* event) override;

private:
    mutable QHash<QString, QSize> m_sizes;
    mutable QFont m_measuredFont;
};

// Runs the page's cell check before a value is committed.
class CheckingDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CheckingDelegate(KitGrid* grid);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* Editor() const { return m_editor; }
    bool LastRefused() const { return m_refused; }

private:
    KitGrid* m_grid;
    mutable QPointer<QWidget> m_editor;
    mutable bool m_refused = false;
};

class KitGrid : public QTableView {
    Q_OBJECT
public:
    // The cell check: row, column, old text, new text; true accepts. It may
    // rewrite the new text (upper case, padding), which the cell then takes.
    using CellCheck = std::function<bool(int row, int column, const QString& oldText, QString& newText)>;
    // A check that raised.
    using CheckFailure = std::function<void(std::exception_ptr)>;
    // A key the page handles first (F2, F3, ...); true when handled.
    using KeyHook = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;
    // After a cell the check accepted was written: row, column and the text
    // the cell had before (the page's after-edit step: the cells of other
    // rows it renumbers, rows it drops). A step that raises, and a write of
    // the accepted cell that fails (the cell keeps its old value), go to the
    // commit failure, or without one are reported as a check that raised.
    using AfterCommit = std::function<void(int row, int column, const QString& oldText)>;

    explicit KitGrid(QWidget* parent = nullptr);

    // The grid's columns widen to what their cells hold whenever the rows
    // change (an Add, an accepted cell, a reload): FitColumns, then the
    // page gives its widest grid the room for all its columns.
    void SetGridModel(GridModel* model);
    GridModel* Grid() const { return m_model; }
    // Widens every shown column that is narrower than its caption and its
    // widest cell need (a drop-down column: what its list box needs to show
    // its widest entry whole). A column is never narrowed, so after a change
    // of some rows or cells only those are measured (a reset or a new order
    // of the rows measures every row again).
    void FitColumns();
    // The user neither widens nor moves a column: the kit sizes them.
    void FixColumns()
    {
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setSectionsMovable(false);
    }
    void SetCellCheck(CellCheck check) { m_check = std::move(check); }
    void SetCheckFailure(CheckFailure failure) { m_failure = std::move(failure); }
    void SetKeyHook(KeyHook hook) { m_keyHook = std::move(hook); }
    void SetAfterCommit(AfterCommit step) { m_afterCommit = std::move(step); }
    void SetCommitFailure(CheckFailure failure) { m_commitFailure = std::move(failure); }

    bool IsEditing() const;
    // The open editor of the current cell, or null.
    QWidget* Editor() const;
    // Starts editing the current cell.
    void StartEdit();
    // Ends editing: commits the cell (running its check). False when the
    // check refused it (the editor stays open).
    bool EndEdit();
    // Ends editing without committing the cell.
    void CancelEdit();
    int CurrentRow() const; // -1 none
    int CurrentColumn() const;
    void SetCurrent(int row, int column = 0);
    void MoveFirst();
    void MoveLast();
    // The selected rows, ascending.
    std::vector<int> SelectedRows() const;
    // The rows selected whole (through the row headers, SelectAllRows), in
    // the order in which they were selected.
    std::vector<int> SelectedRowsInOrder() const;
    // Every row selected whole, from the first to the last.
    void SelectAllRows();
    // While on, a change of the rows selected whole that leaves some
    // selected adds the current row to them (what a copy of the selected
    // rows takes then always holds the row of the cell cursor).
    void SetCurrentRowJoinsSelection(bool on) { m_currentJoins = on; }
    // The grid or its cell editor has the focus.
    bool HoldsFocus() const;
    // The help number of the current column (0 none).
    int CurrentHelpId() const;

    // The grid's clipboard: the actions Cut, Copy, Paste and Select All that
    // the frame's grid edit menu shows (objectName "actCut", "actCopy",
    // "actPaste", "actSelectAll"). An action is off until the page gives it
    // its handler; then triggering it runs the handler.
    enum class Clipboard { Cut, Copy, Paste, SelectAll };
    QAction* ClipboardAction(Clipboard which) const;
    // With enabledWhen, the action is on while it holds (asked again each
    // time the grid's menu opens); without, on while it has a handler.
    void SetClipboardHandler(Clipboard which, std::function<void()> handler,
                             std::function<bool()> enabledWhen = {});
    // The actions' states asked again (the right button pressed on the
    // grid asks them before the menu opens).
    void UpdateClipboardActions();

    // The program's grid edit menu (the frame's pop-up): a right click on
    // any grid opens it, with an entry shown for each action the page gave
    // a handler and enabled as the action is, and a click on an entry
    // triggers the action of the grid that opened it. Entries in the order
    // Cut, Copy, Paste, Select All; a separator of the menu shows while an
    // entry after it does. A grid opens nothing while no menu is set, or
    // while its page gave no action a handler.
    static void SetEditMenu(QMenu* menu, std::vector<QAction*> entries);
    static QMenu* EditMenu();
    // The grid that opened the edit menu last (null once it is gone).
    static KitGrid* EditMenuGrid();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget* editor) override;
    // A move away from a cell whose new value was refused does not happen:
    // the refused cell stays the current one, with its editor.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    bool m_restoring = false;
    bool m_refitQueued = false;
    void queueRefit();
    // What changed since the columns were last fitted: every row
    // (m_refitAll), or the cells of rows m_refitRows of columns m_refitColumns
    // (first and last; empty while first > last).
    bool m_refitAll = false;
    std::pair<int, int> m_refitRows{0, -1};
    std::pair<int, int> m_refitColumns{0, -1};
    // The shown texts of each list column's entries as last measured, and
    // the widths of the texts measured (a cell's by column, a list entry's)
    // in the font they were measured in.
    std::vector<QStringList> m_fittedLists;
    std::vector<QHash<QString, int>> m_cellWidths;
    QHash<QString, int> m_entryWidths;
    QHash<QString, int> m_listBoxWidths; // by the widest entry
    QHash<QString, int> m_captionWidths;
    QFont m_measuredFont;
    int cellWidth(int row, int column, const QStyleOptionViewItem& option);
    int entryWidth(const QString& text);
    void noteChanged(int firstRow, int lastRow, int firstColumn, int lastColumn);
    void fitChanged();
    void fitCells(int firstRow, int lastRow, int firstColumn, int lastColumn, bool wholeColumns);
    friend class CheckingDelegate;
    GridModel* m_model = nullptr;
    CheckingDelegate* m_delegate = nullptr;
    CellCheck m_check;
    CheckFailure m_failure;
    CheckFailure m_commitFailure;
    KeyHook m_keyHook;
    AfterCommit m_afterCommit;
    std::vector<QAction*> m_clipboard;
    std::vector<bool> m_hasHandler = std::vector<bool>(4, false);
    std::vector<std::function<bool()>> m_enabledWhen = std::vector<std::function<bool()>>(4);
    std::vector<int> m_rowOrder;
    bool m_currentJoins = false;
    bool m_joining = false;
    void openEditMenu(const QPoint& globalPos);
    void trackRows();
};

} // namespace app

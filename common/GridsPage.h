#pragma once
// The page of several grids beside the fields of a row: each grid is either
// a row array (its table read into it at load and revert, rewritten from it
// at save) or its table itself (cells, Add and Delete write at once; a
// snapshot taken at load and after each save is what a revert returns to).
//
// The save commits an open cell edit of every grid (a refused value stops
// it), runs the fields' checks and the page's grid rules (both always run;
// either failing writes nothing), then writes the arrays' tables, what the
// page adds (AfterRows) and the fields with the row's extras in one
// transaction: a failure leaves every table and the row as they were. The
// revert commits every grid first (a refused value ends it with the page
// invalid), puts the table grids back from their snapshots in one
// transaction, reads the arrays again and shows the fields again.
//
// Grid rows are counted from 0 as the view counts them, for both kinds.

#include "common/ConfigPage.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {

struct PageGridTraits {
    enum class Kind : uint8_t { Array, Table };
    Kind kind = Kind::Array;
    QString table{};
    std::vector<GridColumn> columns{};
    int maximum = 0;
    // English; shown with the maximum when an add is refused.
    QString maxText{};
    // The grid's own help number, for a column without one.
    int helpId = 0;
    // The cell check's location text.
    QString checkText{};
    // The program-wide record set on the table, reopened after a save and a
    // revert (its query, when not given, all rows of the table).
    SharedRecords shared{};
};

// F2 and F3 on a grid run its Add and Delete.
KitGrid::KeyHook AddDeleteKeys(std::function<void()> add, std::function<void()> remove);

class GridsPage : public ConfigPage {
    Q_OBJECT
public:
    // The page of the window KV_PAGE is making.
    GridsPage();
    ~GridsPage() override;

    int GridCount() const { return static_cast<int>(m_grids.size()); }
    KitGrid* View(int grid) const;
    GridModel* Model(int grid) const;
    // The grid's array (null for a table grid) and table model (null for an
    // array grid).
    ArrayGridModel* List(int grid) const;
    TableGridModel* Table(int grid) const;
    // The grid's rows as "cell|cell" (stored values), in order.
    QStringList RowTexts(int grid) const;

protected:
    // Attaches a grid of the form (call after the form is set up); its
    // index, in the order of the calls.
    int AddGrid(KitGrid* view, PageGridTraits traits);

    // The page's cell check (messages on); it may rewrite the text. True
    // accepts. An unchanged text is accepted without it.
    virtual bool CheckGridCell(int grid, int row, int column, const QString& oldText, QString& text) = 0;
    // The save's checks of the rows, after the fields' checks whatever they
    // gave; false writes nothing (the rule showed why).
    virtual bool GridRules() { return true; }
    // Inside the save's transaction, after the arrays' rows are written.
    virtual void AfterRows() {}

    // Ends an open cell edit of the grid (the grid-invalid flag cleared
    // first); false, with the page invalid, when its check refused.
    bool CommitEdit(int grid);
    // The same, but a refused value is dropped and the cell keeps its
    // previous value (Delete goes on whatever the check said).
    void CommitOrCancel(int grid);
    // Array grids. A new row of these cells, appended, or inserted before
    // the view row `before` (the rows from it move down); at the maximum
    // the traits' message shows and nothing is added (false). The grid
    // moves to the new row, or with lastAfter to its last row, and takes the
    // focus.
    bool AddListRow(int grid, const QStringList& cells, int before = -1, bool lastAfter = false);
    // The current row's copy appended (nothing on an empty list).
    bool RepeatListRow(int grid);
    // The current row removed while the list holds more than `keep` rows;
    // the row below becomes current, or the new last row.
    void DeleteListRow(int grid, int keep = 0);
    // Table grids: a row of the fields that `make` gives stored at once
    // (false at the maximum, after its message, or when `make` gives none);
    // the grid then moves to its last row. The current row deleted at once.
    using TableRow = std::vector<std::pair<QString, QVariant>>;
    bool AddTableRow(int grid, const std::function<std::optional<TableRow>()>& make);
    void DeleteTableRow(int grid);

    void LoadValues() override;
    void SaveDataBody() override;
    bool BeforeRevert() override;
    void RevertBody() override;
    int32_t HelpId() const override;

private:
    struct Grid;
    const Grid& grid(int index) const;
    void readArrays();
    void takeRevertPoint();

    std::vector<std::unique_ptr<Grid>> m_grids;
};

} // namespace app

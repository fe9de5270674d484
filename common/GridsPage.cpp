// The page of several grids beside row fields.
#include "common/GridsPage.h"

#include "common/ProgramState.h"
#include "platform/Dao.h"
#include "platform/Error.h"

#include <algorithm>

namespace app {

struct GridsPage::Grid {
    PageGridTraits traits;
    KitGrid* view = nullptr;
    std::unique_ptr<ArrayGridModel> list;
    std::unique_ptr<TableGridModel> table;
    GridModel* model() const { return list ? static_cast<GridModel*>(list.get()) : table.get(); }
};

KitGrid::KeyHook AddDeleteKeys(std::function<void()> add, std::function<void()> remove)
{
    return [add = std::move(add), remove = std::move(remove)](int key, Qt::KeyboardModifiers modifiers) {
        if (modifiers != Qt::NoModifier)
            return false;
        if (key == Qt::Key_F2 && add) {
            add();
            return true;
        }
        if (key == Qt::Key_F3 && remove) {
            remove();
            return true;
        }
        return false;
    };
}

GridsPage::GridsPage() = default;

GridsPage::~GridsPage() = default;

const GridsPage::Grid& GridsPage::grid(int index) const
{
    if (index < 0 || index >= GridCount())
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, plat::StandardDescription(plat::ErrNo::SubscriptOutOfRange));
    return *m_grids[static_cast<size_t>(index)];
}

KitGrid* GridsPage::View(int index) const { return grid(index).view; }
GridModel* GridsPage::Model(int index) const { return grid(index).model(); }
ArrayGridModel* GridsPage::List(int index) const { return grid(index).list.get(); }
TableGridModel* GridsPage::Table(int index) const { return grid(index).table.get(); }

QStringList GridsPage::RowTexts(int index) const
{
    const GridModel& m = *Model(index);
    QStringList rows;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m.columnCount(); ++c)
            cells << m.CellText(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

int GridsPage::AddGrid(KitGrid* view, PageGridTraits traits)
{
    auto g = std::make_unique<Grid>();
    g->view = view;
    TrapColumnHandlers(traits.columns);
    if (traits.kind == PageGridTraits::Kind::Array)
        g->list = std::make_unique<ArrayGridModel>(traits.columns);
    else
        g->table = std::make_unique<TableGridModel>([]() -> plat::dao::Database& { return PageDatabase(); },
                                                    traits.table, traits.columns);
    g->traits = std::move(traits);
    if (g->traits.shared.records && g->traits.shared.query.isEmpty())
        g->traits.shared.query = QStringLiteral("SELECT * FROM [%1]").arg(g->traits.table);
    view->SetGridModel(g->model());
    const int index = GridCount();
    SetPageCellCheck(*view, [this, index](int row, int column, const QString& oldText, QString& text) {
        return CheckGridCell(index, row, column, oldText, text);
    }, g->traits.checkText);
    m_grids.push_back(std::move(g));
    return index;
}

// --- Edits ----------------------------------------------------------------------------

bool GridsPage::CommitEdit(int index)
{
    KitGrid& view = *View(index);
    if (!view.IsEditing())
        return true;
    g_Program.gridInvalid = false;
    if (!view.EndEdit() || g_Program.gridInvalid) {
        SetFormValid(false);
        return false;
    }
    return true;
}

void GridsPage::CommitOrCancel(int index)
{
    if (!CommitEdit(index))
        View(index)->CancelEdit();
}

bool GridsPage::AddListRow(int index, const QStringList& cells, int before, bool lastAfter)
{
    const Grid& g = grid(index);
    ArrayGridModel& rows = *g.list;
    const int n = rows.LastRow();
    if (n >= g.traits.maximum) {
        MsgBox(g.traits.maxText, 64, {QString::number(g.traits.maximum)});
        g.view->setFocus();
        return false;
    }
    const int at = before >= 0 && before < n ? before + 1 : n + 1;
    rows.InsertRow(at);
    for (int c = 0; c < rows.columnCount(); ++c)
        rows.SetCell(at, c, cells.value(c));
    g.view->SetCurrent(lastAfter ? rows.LastRow() - 1 : at - 1, std::max(g.view->CurrentColumn(), 0));
    g.view->setFocus();
    return true;
}

bool GridsPage::RepeatListRow(int index)
{
    const Grid& g = grid(index);
    ArrayGridModel& rows = *g.list;
    if (rows.IsEmpty())
        return false;
    const int source = std::clamp(g.view->CurrentRow(), 0, rows.LastRow() - 1) + 1;
    QStringList cells;
    for (int c = 0; c < rows.columnCount(); ++c)
        cells << rows.Cell(source, c);
    return AddListRow(index, cells);
}

void GridsPage::DeleteListRow(int index, int keep)
{
    const Grid& g = grid(index);
    ArrayGridModel& rows = *g.list;
    if (rows.LastRow() > std::max(keep, 0)) {
        const int row = std::clamp(g.view->CurrentRow(), 0, rows.LastRow() - 1);
        rows.RemoveRow(row + 1);
        g.view->SetCurrent(std::min(row, rows.LastRow() - 1), std::max(g.view->CurrentColumn(), 0));
    }
    g.view->setFocus();
}

bool GridsPage::AddTableRow(int index, const std::function<std::optional<TableRow>()>& make)
{
    const Grid& g = grid(index);
    bool added = false;
    if (g.table->rowCount() >= g.traits.maximum) {
        MsgBox(g.traits.maxText, 64, {QString::number(g.traits.maximum)});
    } else if (const std::optional<TableRow> fields = make()) {
        g.view->CancelEdit();
        g.table->AddRow(*fields);
        added = true;
    }
    g.view->MoveLast();
    g.view->setFocus();
    return added;
}

void GridsPage::DeleteTableRow(int index)
{
    const Grid& g = grid(index);
    TableGridModel& rows = *g.table;
    if (rows.rowCount() > 0) {
        g.view->CancelEdit();
        const int row = std::clamp(g.view->CurrentRow(), 0, rows.rowCount() - 1);
        rows.DeleteRow(row);
        g.view->SetCurrent(std::min(row, rows.rowCount() - 1), std::max(g.view->CurrentColumn(), 0));
    }
    g.view->setFocus();
}

// --- Load, save and revert ----------------------------------------------------------------

void GridsPage::readArrays()
{
    for (const auto& g : m_grids)
        if (g->list)
            g->list->ReadTable(PageDatabase(), g->traits.table);
}

void GridsPage::takeRevertPoint()
{
    for (const auto& g : m_grids) {
        ReopenShared(g->traits.shared);
        if (g->table)
            g->table->TakeSnapshot();
    }
}

void GridsPage::LoadValues()
{
    for (const auto& g : m_grids) {
        GridModel& m = *g->model();
        for (int c = 0; c < m.columnCount(); ++c)
            m.SetCaption(c, Tr(g->traits.columns[static_cast<size_t>(c)].caption));
        if (g->table) {
            g->table->Reload();
            g->table->TakeSnapshot();
        }
    }
    readArrays();
    ConfigPage::LoadValues();
}

void GridsPage::SaveDataBody()
{
    SetFormValid(false);
    for (int i = 0; i < GridCount(); ++i)
        if (!CommitEdit(i))
            return;
    SetFormValid(true);
    bool valid = !HasFields() || Fields().CheckAll(Contract().stopAtFirstFailure);
    valid = GridRules() && valid;
    if (!valid || !FormValid()) {
        SetFormValid(false);
        return;
    }
    // Every table the page writes and its row, or nothing.
    InTransaction(PageDatabase(), [this] {
        for (const auto& g : m_grids)
            if (g->list)
                g->list->WriteRows(PageDatabase(), g->traits.table);
        AfterRows();
        WriteValues();
    });
    takeRevertPoint();
    SetNodeImage(1);
    SetFormValid(true);
}

bool GridsPage::BeforeRevert()
{
    for (int i = 0; i < GridCount(); ++i)
        if (!CommitEdit(i))
            return false;
    return true;
}

void GridsPage::RevertBody()
{
    for (const auto& g : m_grids)
        g->view->CancelEdit();
    InTransaction(PageDatabase(), [this] {
        for (const auto& g : m_grids)
            if (g->table && g->table->HasSnapshot())
                g->table->Revert();
    });
    readArrays();
    for (const auto& g : m_grids)
        ReopenShared(g->traits.shared);
    ConfigPage::RevertBody();
    for (const auto& g : m_grids) {
        if (g->model()->rowCount() > 0) {
            g->view->MoveFirst();
            g->view->setFocus();
        }
    }
}

int32_t GridsPage::HelpId() const
{
    for (const auto& g : m_grids) {
        if (!g->view->HoldsFocus())
            continue;
        if (g->view->CurrentHelpId() > 0)
            return g->view->CurrentHelpId();
        if (g->traits.helpId > 0)
            return g->traits.helpId;
    }
    return Descriptor().helpId;
}

} // namespace app

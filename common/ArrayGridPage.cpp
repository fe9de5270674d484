// The array-grid page.
#include "common/ArrayGridPage.h"

#include "common/ProgramState.h"
#include "platform/Dao.h"

#include <algorithm>

namespace app {

ArrayGridPage::ArrayGridPage(ArrayGridTraits traits)
    : m_traits(std::move(traits))
{
    TrapColumnHandlers(m_traits.columns);
}

QWidget* ArrayGridPage::RowsControl() const { return m_grid; }

void ArrayGridPage::BindGrid(KitGrid* grid)
{
    m_grid = grid;
    m_model = std::make_unique<ArrayGridModel>(m_traits.columns);
    m_grid->SetGridModel(m_model.get());
    SetPageCellCheck(*m_grid, [this](int row, int column, const QString& oldText, QString& text) {
        return CheckCell(row + 1, column, oldText, text);
    }, m_traits.checkText);
    WireButtons();
}

QStringList ArrayGridPage::RowTexts() const
{
    QStringList rows;
    for (int r = 1; r <= m_model->LastRow(); ++r) {
        QStringList cells;
        for (size_t c = 0; c < m_traits.columns.size(); ++c)
            cells << m_model->Cell(r, static_cast<int>(c));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

void ArrayGridPage::readRows()
{
    ReadRows();
    m_readIdents.clear();
    RowsRead();
    for (int r = 1; r <= m_model->LastRow(); ++r)
        m_readIdents << m_model->Cell(r, 0);
}

void ArrayGridPage::ReadRows() { m_model->ReadTable(PageDatabase(), m_traits.table); }

void ArrayGridPage::WriteRows() { m_model->WriteRows(PageDatabase(), m_traits.table); }

bool ArrayGridPage::IdentHeld(int number) const
{
    for (int r = 1; r <= m_model->LastRow(); ++r) {
        bool ok = false;
        if (m_model->Cell(r, 0).toInt(&ok) == number && ok)
            return true;
    }
    return false;
}

int ArrayGridPage::NewIdent() const
{
    int ident = m_model->LastRow() + 1;
    if (IdentHeld(ident))
        for (ident = 1; IdentHeld(ident); ++ident) {
        }
    return ident;
}

void ArrayGridPage::NewRowCells(int row, int /*ident*/, int source)
{
    m_model->SetCell(row, 1, source > 0 ? m_model->Cell(source, 1) : Tr(QStringLiteral("NONE")));
}

void ArrayGridPage::LoadValues()
{
    for (size_t c = 0; c < m_traits.columns.size(); ++c)
        m_model->SetCaption(static_cast<int>(c), Tr(m_traits.columns[c].caption));
    readRows();
    ConfigPage::LoadValues();
}

bool ArrayGridPage::endEdit()
{
    if (!m_grid->IsEditing())
        return true;
    g_Program.gridInvalid = false;
    return m_grid->EndEdit() && !g_Program.gridInvalid;
}

void ArrayGridPage::AddRepeat(bool repeat)
{
    Trapped(m_traits.addRepeatText, [this, repeat] {
        if (!endEdit())
            return;
        const int n = m_model->LastRow();
        if (repeat && n == 0)
            return;
        if (n >= MaxRows()) {
            MsgBox(m_traits.maxText, 64, {QString::number(MaxRows())});
            m_grid->setFocus();
            return;
        }
        const int ident = NewIdent();
        const int source = repeat ? std::max(m_grid->CurrentRow(), 0) + 1 : 0;
        AppendRow(IdentText(ident), QString());
        NewRowCells(n + 1, ident, source);
    });
}

void ArrayGridPage::AppendRow(const QString& ident, const QString& text)
{
    const int n = m_model->LastRow();
    m_model->Resize(n + 1);
    m_model->SetCell(n + 1, 0, ident);
    m_model->SetCell(n + 1, 1, text);
    m_readIdents << QString();
    m_grid->MoveLast();
    m_grid->setFocus();
}

void ArrayGridPage::cmdDelete_Click()
{
    Trapped(m_traits.deleteText, [this] {
        // The delete goes on whatever the cell's check said.
        if (!endEdit())
            m_grid->CancelEdit();
        if (m_model->IsEmpty())
            return;
        const int row = std::max(m_grid->CurrentRow(), 0) + 1;
        if (InUse(row))
            return;
        m_model->RemoveRow(row);
        m_readIdents.removeAt(row - 1);
        m_grid->SetCurrent(std::min(row, m_model->LastRow()) - 1, std::max(m_grid->CurrentColumn(), 0));
    });
}

void ArrayGridPage::SaveDataBody()
{
    if (!endEdit()) {
        SetFormValid(false);
        return;
    }
    SetFormValid(false);
    if (m_traits.noneColumn >= 0) {
        const QString none = Tr(QStringLiteral("NONE"));
        for (int r = 1; r <= m_model->LastRow(); ++r) {
            if (m_model->Cell(r, m_traits.noneColumn) == none) {
                MsgBox(m_traits.noneText, 64);
                ShowGrid();
                m_grid->setFocus();
                return;
            }
        }
    }
    if (!m_traits.rowRulesAfterFields && !RowRules())
        return;
    SetFormValid(true);
    if (HasFields() && !Fields().CheckAll(Contract().stopAtFirstFailure))
        SetFormValid(false);
    if (m_traits.rowRulesAfterFields && !RowRules())
        SetFormValid(false);
    if (!FormValid())
        return;
    if (!SaveRules()) {
        SetFormValid(false);
        return;
    }
    // The fields, the rows and what follows from them, or nothing.
    InTransaction(PageDatabase(), [this] {
        WriteValues();
        WriteRows();
        AfterRows();
    });
    m_readIdents.clear();
    for (int r = 1; r <= m_model->LastRow(); ++r)
        m_readIdents << m_model->Cell(r, 0);
    ReopenShared();
    SetNodeImage(1);
}

void ArrayGridPage::RevertBody()
{
    if (!endEdit())
        m_grid->CancelEdit();
    m_grid->CancelEdit();
    quietly([this] {
        readRows();
        ReopenShared();
        ConfigPage::LoadValues();
        SetFeatureSet();
    });
    if (!m_model->IsEmpty()) {
        m_grid->MoveLast();
        m_grid->MoveFirst();
        m_grid->setFocus();
    }
}

int32_t ArrayGridPage::HelpId() const
{
    if (m_grid && m_grid->HoldsFocus() && m_grid->CurrentHelpId() > 0)
        return m_grid->CurrentHelpId();
    return Descriptor().helpId;
}

} // namespace app

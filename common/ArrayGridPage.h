#pragma once
// The array-grid page: one table edited through a row array in a KitGrid.
// The load and the revert read the table into the array; the grid's edits,
// Add, Repeat and Delete change only the array; the save ends a cell edit
// (stopping when its check refuses), refuses a row whose NONE column still
// holds the translated "NONE", runs the page's field checks, then writes
// the page's fields and the whole array (and what the page adds, AfterRows)
// in one transaction, and reopens the program-wide record set.
//
// A cell check that cannot finish refuses the cell (the failure is reported)
// and the page then refuses to save.

#include "common/ConfigPage.h"

#include <memory>

namespace app {

struct ArrayGridTraits {
    QString table{};
    std::vector<GridColumn> columns{};
    int maximum = 20;
    // English texts: the maximum message (with the maximum), the refusal
    // of a NONE row at save.
    QString maxText{};
    QString noneText{};
    // The column whose NONE a save refuses; -1: none is refused.
    int noneColumn = 1;
    // The rows' rules (RowRules) run after the field checks, and also when
    // those refused (every message of the save shows); by default they run
    // before them and a refusal ends the save there.
    bool rowRulesAfterFields = false;
    // Location texts.
    QString addRepeatText{};
    QString deleteText{};
    QString checkText{};
    SharedRecords shared{};
};

class ArrayGridPage : public ConfigPage {
    Q_OBJECT
public:
    // The page of the window KV_PAGE is making.
    explicit ArrayGridPage(ArrayGridTraits traits);

    KitGrid* Grid() const { return m_grid; }
    QWidget* RowsControl() const override;
    ArrayGridModel* Model() const { return m_model.get(); }
    // The array's rows as "cell|cell", in order.
    QStringList RowTexts() const;

    void cmdAdd_Click() override { AddRepeat(false); }
    void cmdRepeat_Click() override { AddRepeat(true); }
    void cmdDelete_Click() override;
    void AddRepeat(bool repeat);

protected:
    // Attaches the grid of the form (call once, after the form is set up).
    void BindGrid(KitGrid* grid);

    // The page's column check (messages on; row from 1); it may rewrite the
    // text. True accepts.
    virtual bool CheckCell(int row, int column, const QString& oldText, QString& text) = 0;
    // The identifier of a new row (its number as the column stores it).
    virtual QString IdentText(int number) const { return QString::number(number); }
    // The number Add gives a new row: the new number of rows when no row
    // holds it, else the lowest number from 1 that no row holds.
    virtual int NewIdent() const;
    // The cells of a new row after its identifier (row from 1); by default
    // column 1 takes the translated "NONE", or the repeated row's (source,
    // 0 for an Add).
    virtual void NewRowCells(int row, int ident, int source);
    // The most rows Add lets the array hold (the traits' maximum).
    virtual int MaxRows() const { return m_traits.maximum; }
    // The rows' rules at save; false stops the save (the rule showed its
    // message and put the focus where it belongs).
    virtual bool RowRules() { return true; }
    // The table into the array, and the array into the emptied table (inside
    // the save's transaction); by default the columns' fields in order.
    virtual void ReadRows();
    virtual void WriteRows();
    // After the rows were read from the table (load and revert): the page
    // fills what the table does not hold (a numbering column, defaults).
    virtual void RowsRead() {}
    // True when the row may not be deleted (the hook shows why).
    virtual bool InUse(int /*row*/) const { return false; }
    // Inside the save's transaction, after the rows are written.
    virtual void AfterRows() {}
    // The save refused a NONE row (a page with tabs shows the grid's tab).
    virtual void ShowGrid() {}
    virtual void ReopenShared() { app::ReopenShared(m_traits.shared); }

    // The identifier each row had when it was read (empty for a new row).
    const QStringList& ReadIdents() const { return m_readIdents; }
    // A new last row of these two cells (a row not read), made current with
    // the focus on the grid: a page's own Add.
    void AppendRow(const QString& ident, const QString& text);
    // Ends a cell edit; false when its check refused (or the check set the
    // grid-invalid flag).
    bool EndCellEdit() { return endEdit(); }
    // True when the number is held by a row's identifier.
    bool IdentHeld(int number) const;

    void LoadValues() override;
    void SaveDataBody() override;
    void RevertBody() override;
    int32_t HelpId() const override;

private:
    bool endEdit();
    void readRows();

    ArrayGridTraits m_traits;
    std::unique_ptr<ArrayGridModel> m_model;
    KitGrid* m_grid = nullptr;
    QStringList m_readIdents;
};

} // namespace app

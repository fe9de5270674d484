#pragma once
// The configuration page contract. Write a page like this:
//
//   1. Lay the page out in a Designer form named after the page window
//      (frmTransmitterSetup.ui), controls named as their static-data keys.
//   2. Derive from StaticPage (single settings) or GridPage (one table):
//      give the constructor the page's traits (TraitsOfPage: number, help
//      number, location texts, the contract's variants, one table in
//      PageTraits.cpp) and declare the fields (common/FieldKit.h) or the
//      grid (GridTraits, common/GridKit.h).
//   3. Override only the hooks the page needs: FillLists, LoadValues (when
//      loading is more than the declared fields), SetFeatureSet, SaveRules
//      (cross-field rules and extra writes between the checks and the
//      writes), and on grid pages CheckCell, RowRules, NewRow, MaxRows.
//   4. Register it in one line in its .cpp: MAVEK_PAGE(4, frmTransmitterSetup).
//
// The base owns the rest: Form_Load (translation, g_CurrentPage, the node
// index, the all-fields-valid flag when the traits say the page clears it,
// placement, lists, values, feature set; a failing load is reported with
// the load text before the page shows), CloseForm, ValidateForm, RevertForm
// (busy bracket, save-then-unload, the revert-and-close short cut, the tree
// tick), and the keys F1 (help), Ctrl+P (print this page's section), F2 and
// F3 (add and delete, when the traits say so).

#include "common/FieldKit.h"
#include "common/GridKit.h"
#include "pagefunc/PageDispatch.h"

#include <QString>

#include <memory>
#include <optional>

namespace mavek {

// How CloseForm ends.
enum class CloseKind {
    Plain,                // save, then unload when all fields are valid
    ReleasingSnapshot,    // as Plain; the revert snapshot is released first
    AwareOfRevertAndClose // no save while the frame reverts and closes; unloads
                          // then; releases the snapshot first
};

struct PageTraits {
    int32_t page = 0;
    int32_t helpId = 0;
    QString loadText{};   // location texts of the traps
    QString saveText{};
    QString revertText{};
    // The load clears g_FormValid (most pages); false: it keeps the value
    // the previous page left.
    bool clearsFormValid = true;
    CloseKind close = CloseKind::Plain;
    // SaveData stops at the first failed field check instead of running all.
    bool stopAtFirstFailure = false;
    // F2 and F3 add and delete.
    bool addDelete = false;
};

// The traits of a page by its number (every page of the channel, scanning,
// radio-wide, network and signalling pages has a row); raises for a number
// without one.
const PageTraits& TraitsOfPage(int32_t page);

class ConfigPage : public PageForm {
    Q_OBJECT
public:
    ConfigPage(PageTraits traits, QWidget* parent = nullptr);
    ~ConfigPage() override;

    const PageTraits& Traits() const { return m_traits; }

    void CloseForm() final;
    void ValidateForm() final;
    void RevertForm() final;

    // The page's key handling, before its controls; true when the key was
    // taken.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift);
    // Validates and prints this page's report section.
    void PrintCurrentForm();
    // Runs the save's checks and writes; the outcome is g_FormValid.
    void SaveData();

    app::FieldBinder& Fields() const { return *m_fields; }

protected:
    // Binds the declared fields to the page's controls (call once, after the
    // form is set up).
    void BindFields(app::PageFields declaration);

    // Hooks.
    virtual void FillLists() {}
    virtual void LoadValues();
    virtual void RevertValues() { LoadValues(); }
    virtual void SetFeatureSet() {}
    // Between the checks and the writes: false stops the save (g_FormValid
    // False).
    virtual bool SaveRules() { return true; }
    virtual void WriteValues();
    // Whether a successful save ticks the page's tree node.
    virtual bool TicksOnSave() const { return true; }
    virtual void cmdAdd_Click() {}
    virtual void cmdDelete_Click() {}
    // The help number F1 shows (the page's unless a column has its own).
    virtual int32_t HelpId() const { return m_traits.helpId; }

    // The grid variant.
    virtual void SaveDataBody();
    virtual void RevertBody();
    virtual void BeforeUnload() {}

    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Runs a step with the page's trap: a failure is reported with the text
    // (unless the debug flag lets it through); false when it failed.
    template <class Step>
    bool Trapped(const QString& location, Step&& step);

private:
    void quietly(const std::function<void()>& step);
    PageTraits m_traits;
    std::unique_ptr<app::FieldBinder> m_fields;
    bool m_filtering = false;
};

// The grid-page variant: one table through a TableGridModel and a KitGrid
// named grd<stem>Grid, a snapshot for revert, Add and Delete.
struct GridTraits {
    QString table{};
    QString gridName{};       // for the cell check's location text
    std::vector<app::GridColumn> columns{};
    QString maxMessage{};     // shown with the maximum when an add is refused
};

class GridPage : public ConfigPage {
    Q_OBJECT
public:
    GridPage(PageTraits traits, GridTraits grid, QWidget* parent = nullptr);

    app::KitGrid* Grid() const { return m_grid; }
    app::TableGridModel* Model() const { return m_model.get(); }

    void cmdAdd_Click() override;
    void cmdDelete_Click() override;

protected:
    // Attaches the grid of the form (call once, after the form is set up).
    void BindGrid(app::KitGrid* grid);

    // The page's cell check (messages on); true accepts.
    virtual bool CheckCell(int row, int column, const QString& oldText, const QString& text) = 0;
    // The rows' rules at save; false stops the save (the rule showed its
    // message).
    virtual bool RowRules() { return true; }
    virtual int MaxRows() const = 0;
    virtual std::vector<std::pair<QString, QVariant>> NewRow() const = 0;
    // Reopens the program-wide record set of the table.
    virtual void ReopenShared() = 0;

    void LoadValues() override;
    void SaveDataBody() override;
    void RevertBody() override;
    void BeforeUnload() override;
    int32_t HelpId() const override;

private:
    GridTraits m_gridTraits;
    std::unique_ptr<app::TableGridModel> m_model;
    app::KitGrid* m_grid = nullptr;
};

// Registers a page window class under its page number.
#define MAVEK_PAGE(number, Class)                                                              \
    namespace {                                                                                \
    [[maybe_unused]] const bool kPageRegistered_##Class =                                      \
        (::mavek::RegisterBuiltinPage(number, [] { return static_cast<::mavek::PageForm*>(new Class); }), true); \
    }

} // namespace mavek

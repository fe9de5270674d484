#pragma once
// The life cycle of the configuration pages, shared by the programs. See
// common/PAGES.md for how a page is written on it.
//
// A page is a Designer form plus a class derived from one of the kinds
// below. The page's descriptor (its row of the program's page table:
// number, window, tree caption and key, help number, location texts and
// contract variant) is found by the window name the page passes to its
// base; KV_PAGE(Class) registers the class under that name.
//
// The kinds:
//   ConfigPage     single settings: declared fields (common/FieldKit.h)
//   GridPage       one table in a KitGrid with a snapshot (common/GridKit.h)
//   ArrayGridPage  one table through a row array, written at save
//   RecordPage     one record at a time with a systems list, < and >, Add,
//                  Delete and Repeat over an identifier pool
//
// The base owns the life cycle: Form_Load (translation, the all-fields-valid
// flag when the contract clears it, placement, lists, values, feature set;
// no click rule runs; a failing load is reported with the load text before
// the page shows), CloseForm, ValidateForm, RevertForm (busy bracket,
// save-then-unload, the revert-and-close short cut, the tree tick; a
// failing revert restores the busy state and reports), and the page keys
// F1 (help), Ctrl+P (print), F2 and F3 (add and delete where the contract
// says so) as shortcuts of the page (AddPageKey).
//
// What differs between the programs is a PageHooks, given once at start.

#include "common/FieldKit.h"
#include "common/GridKit.h"
#include "common/PageDispatch.h"
#include "common/ProgramState.h"
#include "common/Trap.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace plat::dao {
class Database;
class Recordset;
}

namespace app {

class ConfigPage;

// The program's side of the life cycle.
struct PageHooks {
    // The page's validity, the grid's refusal, the revert-and-close and
    // message flags and the debug mode (failures not trapped) are the
    // program context's (common/ProgramState.h).
    // The services of the page's field binder.
    std::function<FieldServices()> fieldServices;
    // The translator's pass over the page's texts; the placement beside the
    // page tree.
    std::function<void(QWidget*)> translateWindow;
    std::function<void(QWidget*)> positionForm;
    // The frame's menus, tree and toolbars off (true) and on again.
    std::function<void(bool busy)> busy;
    // A trapped failure reported with its location text.
    std::function<void(const QString& location, std::exception_ptr failure)> report;
    std::function<void(QWidget* page, int32_t helpId)> showHelp;
    std::function<void(ConfigPage& page)> print;
    // The dictionary: the English text translated with its arguments; a
    // message box (its answer).
    std::function<QString(const QString& english, const QStringList& args)> translate;
    std::function<int(const QString& text, int icon)> message;
    // The working database.
    std::function<plat::dao::Database&()> database;
    // The page tree rebuilt (after a record page's revert).
    std::function<void()> rebuildTree;
    // A window event's handler run at the event boundary.
    std::function<void(const QString& name, const std::function<void()>& handler)> atBoundary;
    // A page's load begins (true) and has ended, whether or not it failed
    // (false): the program's busy pointer and status text of a load.
    std::function<void(ConfigPage& page, bool begins)> loading;
};

void SetPageHooks(PageHooks hooks);
const PageHooks& Hooks();

// The hooks the programs give alike: the program context's flags
// (common/ProgramState.h), the page window translated by its dictionary,
// placed and made busy through the installed frame (common/BusyState.h),
// a failure reported there, the working database, and the fields' texts
// translated with the frame's translation and their hints on the status
// bar; with the program's dictionary and message box. A program adds what
// is its own.
PageHooks ProgramPageHooks(std::function<QString(const QString& english, const QStringList& args)> translate,
                           std::function<int(const QString& text, int icon)> message);

// The program's dictionary and message box through the hooks.
QString Tr(const QString& english, const QStringList& args = {});
int MsgBox(const QString& english, int icon, const QStringList& args = {});
plat::dao::Database& PageDatabase();
void SetFormValid(bool valid);
bool FormValid();

// The program-wide record set a page renews after it changed its table: the
// variable and the query it is opened on.
struct SharedRecords {
    std::shared_ptr<plat::dao::Recordset>* records = nullptr;
    QString query{};
};
// Opens the record set anew as a dynaset on its query, moved to its last and
// first record so its count is complete; nothing for a page without one.
void ReopenShared(const SharedRecords& shared);

// How many trapped steps are running (InsideTrappedStep).
int& TrappedDepth();
struct TrappedScope {
    TrappedScope() { ++TrappedDepth(); }
    ~TrappedScope() { --TrappedDepth(); }
    TrappedScope(const TrappedScope&) = delete;
    TrappedScope& operator=(const TrappedScope&) = delete;
};
// Whether a step runs inside a trapped step, which reports its failures.
inline bool InsideTrappedStep() { return TrappedDepth() > 0; }

// The page kit's trap around a step: a failure is reported through the
// program's hook with the location text (unless passThrough is set when it
// comes), after beforeReport where one is given, and the fallback comes
// back; otherwise the step's own result.
template <class T, class Step>
T PageTrapped(const QString& location, T fallback, Step&& step, const bool& passThrough,
              const std::function<void()>& beforeReport = {})
{
    return Trap<T>(
        [&]() -> T {
            const TrappedScope inside;
            ProbeStep(location);
            return step();
        },
        passThrough,
        [&]() -> T {
            if (beforeReport)
                beforeReport();
            if (Hooks().report)
                Hooks().report(location, std::current_exception());
            return fallback;
        });
}

// Runs a step with the page's trap: a failure is reported with the
// location text (unless the debug flag lets it through) and the fallback
// comes back; otherwise the step's own result.
template <class T, class Step>
T Trapped(const QString& location, T fallback, Step&& step)
{
    return PageTrapped<T>(location, std::move(fallback), std::forward<Step>(step),
                          g_Program.debugMode);
}

// A step without a result: true when it ran to its end.
template <class Step>
bool Trapped(const QString& location, Step&& step)
{
    return Trapped<bool>(location, false, [&] {
        step();
        return true;
    });
}

// Runs a step with a trap that stays while the debug flag is set: a failure
// is reported with the location text and the fallback comes back.
template <class T, class Step>
T TrappedAlways(const QString& location, T fallback, Step&& step)
{
    return PageTrapped<T>(location, std::move(fallback), std::forward<Step>(step), kTrapAlways);
}
template <class Step>
bool TrappedAlways(const QString& location, Step&& step)
{
    return TrappedAlways<bool>(location, false, [&] {
        step();
        return true;
    });
}

// Gives a page's grid its cell check: the flag set True first, an unchanged
// text passes without the check, a refusal (or a check that cannot finish,
// reported with the location text) refuses the cell and sets the flag False
// and the grid-invalid flag.
void SetPageCellCheck(KitGrid& grid, KitGrid::CellCheck check, const QString& failureText);
// Each handler of a column that names its location runs in a trap of its
// own: a failure is reported with that text and the key is dropped (a
// key filter) or swallowed (a key-down). The page kinds do this to the
// columns they are given.
void TrapColumnHandlers(std::vector<GridColumn>& columns);
// Gives a page's grid its after-update step (none: the write of the accepted
// cell only), trapped: a failure of the step is reported with the location
// text and the committed cell stays; a write of the cell that fails is
// reported with the text and the cell keeps its old value.
void SetPageAfterCommit(KitGrid& grid, KitGrid::AfterCommit step, const QString& location);

// The tab stops of a page with a tab strip, for the tab shown: per tab,
// ranges of the controls' tab indexes (inclusive) that get (true) or lose
// (false) their tab stop, the first range that holds an index deciding; an
// index in no range takes `otherwise`, or keeps its stop without one. A tab
// without a rule changes nothing. The controls are those the page's rule
// visits, each with its tab index.
struct TabStopRule {
    struct Range {
        int from = 0;
        int to = 0;
        bool stop = true;
    };
    std::vector<Range> ranges{};
    std::optional<bool> otherwise{};
};
struct TabStops {
    std::vector<std::pair<QWidget*, int>> controls{};
    std::vector<TabStopRule> tabs{}; // by tab, from 0
};
void SetTabStops(const TabStops& stops, int tab);

// The access letters of a level: 0 "X", 1 "M", 2 "MH", 3 and above
// "MHS". A control's Tag letters are meant for the levels whose letters
// hold them as one run ("H" and "MH" from level 2, "X" at level 0 only).
QString AccessLetters(int level);
bool TagAllows(const QString& tag, int level);
// Enables each label of the page whose "Tag" property holds letters
// exactly when the level allows them; labels without letters are left.
void EnableTaggedLabels(QWidget* page, int level);
// Each check box without a text of its own gets its caption (the label
// whose buddy it is, else lblX of chkX) beside it: a click on the caption
// works the box, as a check box's own text does. Once per window.
void LinkCheckBoxCaptions(QWidget* window);

// A page whose fields are the columns of one row of a table (the current
// network's row, or the one row of radio-wide data). The fields load from
// a copy of the row's values, taken at load and after each save; a save
// writes the fields into the row in one edit; a revert shows the copy
// again, or with revertFromRow reads the row anew. Check boxes show any
// stored number but 0 as set (a stored -1 included) and write 1 or 0.
struct RowBinding {
    // The record set, positioned on the page's row.
    std::function<plat::dao::Recordset&()> row{};
    bool revertFromRow = false;
};

class ConfigPage : public PageForm {
    Q_OBJECT
public:
    explicit ConfigPage(const PageInfo& descriptor, QWidget* parent = nullptr);
    // The page of the window KV_PAGE is making (PageWindowBeingMade).
    ConfigPage();
    ~ConfigPage() override;

    const PageInfo& Descriptor() const { return m_descriptor; }
    const PageContract& Contract() const { return m_descriptor.Contract(); }

    void CloseForm() final;
    void ValidateForm() final;
    void RevertForm() final;

    // The page's key handling: a page key (AddPageKey) pressed anywhere on
    // the page, before the control with the focus sees it; true when the key
    // was taken.
    virtual bool Form_KeyDown(int key, Qt::KeyboardModifiers shift);
    // Validates and prints this page's report section.
    void PrintCurrentForm();
    // Runs the save's checks and writes; the outcome is the all-fields-valid
    // flag.
    void SaveData();

    FieldBinder& Fields() const { return *m_fields; }
    // Where a failure inside a page key's Form_KeyDown is reported (empty:
    // the page's keys trap nothing of their own).
    const QString& PageKeyText() const { return m_pageKeyText; }
    bool HasFields() const { return static_cast<bool>(m_fields); }

    virtual void cmdAdd_Click() {}
    virtual void cmdDelete_Click() {}
    virtual void cmdRepeat_Click() {}

    // The array grid beside the page's fields (BindArrayGrid); null on a
    // page without one.
    KitGrid* ArrayGrid() const { return m_arrayGrid; }
    ArrayGridModel* ArrayRows() const { return m_arrayRows.get(); }

protected:
    // An array grid beside the page's row-bound fields: the grid shows a row
    // array (rows from 1) that the page reads from its table at load and
    // revert and writes in its save's transaction (WriteRowExtras). The
    // check gets the array's row; a refusal, and a check that raises
    // (reported at failureText), clear the all-fields-valid flag and set
    // the grid-invalid flag, unless pageFlags is off (the check only keeps
    // the cell).
    using ArrayCellCheck = std::function<bool(int row, int column, const QString& oldText, QString& text)>;
    ArrayGridModel& BindArrayGrid(KitGrid& grid, std::vector<GridColumn> columns, ArrayCellCheck check,
                                  const QString& failureText, bool pageFlags = true);
    // Ends an open cell edit of the array grid, which runs its check; false
    // when the check refused the cell.
    bool CommitArrayEdit();

    // Binds the declared fields to the page's controls (call once, after the
    // form is set up). The declaration is checked at once: see FieldBinder.
    void BindFields(PageFields declaration);
    // With services of the page's own (a record page's columns).
    void BindFields(PageFields declaration, FieldServices services);
    // Over one row of a table (RowBinding).
    void BindRowFields(PageFields declaration, RowBinding row);
    // The bound row (positioned) and the copy of its values (null for a
    // field the copy has not: an empty table).
    plat::dao::Recordset& Row() const;
    QVariant SavedValue(const QString& field) const;
    void TakeRowCopy();
    // Wires the buttons cmdAdd, cmdDelete and cmdRepeat of the form, where
    // it has them, to their handlers.
    void WireButtons();

    // Hooks.
    virtual void FillLists() {}
    virtual void LoadValues();
    virtual void RevertValues();
    virtual void SetFeatureSet() {}
    // Between the checks and the writes: false stops the save (the flag
    // False).
    virtual bool SaveRules() { return true; }
    virtual void WriteValues();
    // Row pages: the page's own writes of a save beside its fields (columns
    // of the row it sets, in the row's edit; other tables), in the save's
    // transaction.
    virtual void WriteRowExtras(plat::dao::Recordset& row) { (void)row; }
    // Whether a successful save ticks the page's tree node.
    virtual bool TicksOnSave() const { return true; }
    // The help number F1 shows (the page's unless a column has its own).
    virtual int32_t HelpId() const { return m_descriptor.helpId; }

    // The steps of the kinds.
    virtual void SaveDataBody();
    virtual void RevertBody();
    // Before a revert: false ends it with the page invalid (an open cell
    // edit the page commits first, and its check refused).
    virtual bool BeforeRevert() { return true; }
    virtual void BeforeUnload() {}

    void Form_Load() override;

    // A key the page answers (a QShortcut on the page, objectName "key" and
    // the key's portable text, e.g. "keyCtrl+P"): Form_KeyDown runs when it
    // is pressed. Every page has F1 and Ctrl+P, and F2 and F3 where its
    // contract adds and deletes.
    void AddPageKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Where a failure inside Form_KeyDown run by a page key is reported
    // (none: it goes on to the step that ran the key).
    void SetPageKeyText(const QString& location) { m_pageKeyText = location; }

    // Runs a step with the click rules quiet.
    void quietly(const std::function<void()>& step);

private:
    const PageInfo& m_descriptor;
    std::unique_ptr<FieldBinder> m_fields;
    std::unique_ptr<ArrayGridModel> m_arrayRows;
    KitGrid* m_arrayGrid = nullptr;
    std::optional<RowBinding> m_row;
    QHash<QString, QVariant> m_rowCopy;
    plat::dao::Recordset* m_rowInEdit = nullptr;
    QString m_pageKeyText;
};

// The grid page: one table through a TableGridModel and a KitGrid, a
// snapshot for revert, Add and Delete.
struct GridTraits {
    QString table{};
    // The location text a failure inside the cell check is reported under.
    QString checkText{};
    std::vector<GridColumn> columns{};
    QString maxMessage{}; // shown with the maximum when an add is refused
    SharedRecords shared{};
    // Rows of other tables the page's operations rewrite (the references to
    // its rows): the revert point takes them with the table and the revert
    // puts them back in the same transaction.
    std::vector<RevertExtra> revertAlso{};
};

class GridPage : public ConfigPage {
    Q_OBJECT
public:
    // The page of the window KV_PAGE is making.
    explicit GridPage(GridTraits grid);

    KitGrid* Grid() const { return m_grid; }
    QWidget* RowsControl() const override;
    TableGridModel* Model() const { return m_model.get(); }

    void cmdAdd_Click() override;
    void cmdDelete_Click() override;

protected:
    // Attaches the grid of the form (call once, after the form is set up).
    void BindGrid(KitGrid* grid);

    // The page's cell check (messages on); true accepts. It may rewrite the
    // text the cell takes (padding, a fixed form).
    virtual bool CheckCell(int row, int column, const QString& oldText, QString& text) = 0;
    // The rows' rules at save; false stops the save (the rule showed its
    // message).
    virtual bool RowRules() { return true; }
    virtual int MaxRows() const = 0;
    virtual std::vector<std::pair<QString, QVariant>> NewRow() const = 0;
    // Reopens the program-wide record set of the table (the traits' one).
    virtual void ReopenShared() { app::ReopenShared(m_gridTraits.shared); }
    // Repeat: a new row of these fields and, from the column firstCopied on,
    // the cells of the source row; the source row stays the current one and
    // the grid takes the focus.
    void RepeatRow(int source, std::vector<std::pair<QString, QVariant>> fields, int firstCopied);
    // Ends an open cell edit, which runs the cell check; false (the flag
    // cleared) when the check refused the value.
    bool CommitGridEdit();
    // The revert point anew: the program's record set reopened and the
    // table's snapshot taken.
    void TakeGridRevertPoint();

    void LoadValues() override;
    void SaveDataBody() override;
    void RevertBody() override;
    void BeforeUnload() override;
    int32_t HelpId() const override;

private:
    GridTraits m_gridTraits;
    std::unique_ptr<TableGridModel> m_model;
    KitGrid* m_grid = nullptr;
};

} // namespace app

// The configuration page life cycle: load, save, revert and close as
// template methods over the declared fields and the page's hooks.
#include "common/ConfigPage.h"

#include "common/BusyState.h"
#include "common/ProgramState.h"
#include "platform/Dao.h"
#include "platform/Error.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>

#include <algorithm>

namespace app {

namespace {

// The one set of hooks that the pages share, made on first use so that it does not depend on the
// order in which static objects are set up. A hook may be empty, so callers test it before calling
// it.
PageHooks& hooks()
{
    static PageHooks h;
    return h;
}

// A check box whose caption is a label of its own (chkX without a text and
// lblX): a click on the caption works the box, as a check box's own text
// does.
class CaptionClick : public QObject {
public:
    // The caption is the parent of this filter and so owns it: the filter goes when the caption is
    // deleted.
    CaptionClick(QLabel* caption, QCheckBox* box)
        : QObject(caption)
        , m_box(box)
    {
        caption->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The click counts on release, as with a button. The box is held by a QPointer, which
        // turns null if the box is deleted before its caption; events then pass through untouched.
        if (event->type() != QEvent::MouseButtonRelease || !m_box)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* caption = static_cast<QWidget*>(watched);
        // Letting go of the button outside the caption drops the click, and a disabled or hidden
        // box cannot be worked through its caption.
        if (mouse->button() != Qt::LeftButton || !caption->rect().contains(mouse->position().toPoint()) ||
            !m_box->isEnabled() || !m_box->isVisible())
            return false;
        m_box->setFocus(Qt::MouseFocusReason);
        // click() toggles the box and emits clicked, so handlers of a user's click run too;
        // setChecked() would not emit that signal.
        m_box->click();
        return true;
    }

private:
    QPointer<QCheckBox> m_box;
};

// Finds the grid that directly holds the widget, going down through nested layouts, since indexOf
// sees a layout's own items only. The result is null when the widget sits in a layout of another
// kind.
QGridLayout* gridHolding(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QGridLayout* found = gridHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

// The caption in the grid cell right of its box moves beside the box: both
// in one row over the two cells, the box first.
void placeBeside(QCheckBox* box, QLabel* caption)
{
    QGridLayout* grid = gridHolding(box->parentWidget()->layout(), box);
    if (!grid || grid->indexOf(caption) < 0)
        return;
    int boxRow = 0, boxColumn = 0, captionRow = 0, captionColumn = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(box), &boxRow, &boxColumn, &rows, &columns);
    // Both must fill exactly one cell. With the box at row 2, column 0, the caption has to be at
    // row 2, column 1; anything else leaves the grid as it was.
    if (rows != 1 || columns != 1)
        return;
    grid->getItemPosition(grid->indexOf(caption), &captionRow, &captionColumn, &rows, &columns);
    if (captionRow != boxRow || captionColumn != boxColumn + 1 || rows != 1 || columns != 1)
        return;
    // takeAt hands over the layout item, not the widget, so deleting it leaves the label and the
    // box alive. The index of the box is looked up afresh because taking the caption out can shift
    // it.
    delete grid->takeAt(grid->indexOf(caption));
    delete grid->takeAt(grid->indexOf(box));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box);
    row->addWidget(caption);
    row->addStretch(1);
    grid->addLayout(row, boxRow, boxColumn, 1, 2);
}

} // namespace

void LinkCheckBoxCaptions(QWidget* page)
{
    // The mark on the page makes a second call do nothing, so a caption does not collect a second
    // filter.
    if (page->property("kvCaptionsLinked").toBool())
        return;
    page->setProperty("kvCaptionsLinked", true);
    // The caption is the label whose buddy the box is, else lblX of chkX.
    for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
        if (!box->text().isEmpty())
            continue;
        QLabel* caption = nullptr;
        for (QLabel* label : page->findChildren<QLabel*>())
            if (label->buddy() == box)
                caption = label;
        const QString name = box->objectName();
        if (!caption && name.startsWith(QLatin1String("chk")))
            caption = page->findChild<QLabel*>(QStringLiteral("lbl") + name.mid(3));
        // The two must share a parent, because placeBeside puts them into one row of that parent's
        // layout.
        if (!caption || caption->parentWidget() != box->parentWidget())
            continue;
        caption->setBuddy(box);
        new CaptionClick(caption, box);
        placeBeside(box, caption);
    }
}

namespace {

// The busy bracket: the hourglass and the frame's controls off, and both
// back on every way out.
class Busy {
public:
    explicit Busy(QWidget* page)
        : m_page(page)
    {
        m_page->setCursor(Qt::WaitCursor);
        if (hooks().busy)
            hooks().busy(true);
    }
    ~Busy() { End(); }
    // Can be called early, before the object goes out of scope; the flag then makes the
    // destructor's call do nothing, so the busy hook gets one true and one false for each bracket.
    void End()
    {
        if (m_ended)
            return;
        m_ended = true;
        if (hooks().busy)
            hooks().busy(false);
        m_page->unsetCursor();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    QWidget* m_page;
    bool m_ended = false;
};

} // namespace

void SetPageHooks(PageHooks h) { hooks() = std::move(h); }
const PageHooks& Hooks() { return hooks(); }

PageHooks ProgramPageHooks(std::function<QString(const QString& english, const QStringList& args)> translate,
                           std::function<int(const QString& text, int icon)> message)
{
    PageHooks h;
    h.fieldServices = [] {
        FieldServices s;
        s.translate = [](const QString& text) {
            // The translation is looked up on each call, not once when the services are built, so
            // a later change of the frame shell takes effect. Without one the text passes through
            // unchanged.
            const auto translate = CurrentFrameShell().translate;
            return translate ? translate(text) : text;
        };
        s.showHint = ShowFieldHint;
        return s;
    };
    h.translateWindow = TranslatePageWindow;
    h.positionForm = PositionForm;
    h.busy = SetBusy;
    h.report = ReportPageFailure;
    h.translate = std::move(translate);
    h.message = std::move(message);
    // With no database open the caller gets the error for an unset object variable, which a
    // trapped step can report, instead of a null pointer being followed.
    h.database = []() -> plat::dao::Database& {
        if (!g_Program.db)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
        return *g_Program.db;
    };
    return h;
}

QString Tr(const QString& english, const QStringList& args)
{
    return hooks().translate ? hooks().translate(english, args) : english;
}

// The text is translated here, with its arguments filled in, before the hook gets it. Without a
// message hook nothing is shown and the answer is 0.
int MsgBox(const QString& english, int icon, const QStringList& args)
{
    return hooks().message ? hooks().message(Tr(english, args), icon) : 0;
}

plat::dao::Database& PageDatabase()
{
    if (!hooks().database)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
    return hooks().database();
}

void SetFormValid(bool valid) { g_Program.formValid = valid; }
bool FormValid() { return g_Program.formValid; }

void ReopenShared(const SharedRecords& shared)
{
    if (!shared.records)
        return;
    auto& rs = *shared.records;
    // The assignment goes through a reference into the holder's own variable, so whoever reads
    // that variable next gets the new recordset.
    rs = PageDatabase().OpenRecordset(shared.query, plat::dao::Dynaset);
    // The walk to the last row and back leaves the set on its first row; an empty set has no row
    // to move to and is left alone.
    if (rs->RecordCount() > 0) {
        rs->MoveLast();
        rs->MoveFirst();
    }
}

int& TrappedDepth()
{
    static int depth = 0;
    return depth;
}

// Ties the grid's cell check to the page's two flags. A refusal lowers the form-valid flag and
// raises gridInvalid; a pass does not clear gridInvalid, so code that ends an edit and then reads
// that flag must clear it first, as CommitGridEdit and CommitArrayEdit do.
void SetPageCellCheck(KitGrid& grid, KitGrid::CellCheck check, const QString& failureText)
{
    // The grid passes a cell left with its old text before it asks.
    grid.SetCellCheck([check = std::move(check)](int row, int column, const QString& oldText, QString& text) {
        SetFormValid(true);
        if (check(row, column, oldText, text))
            return true;
        SetFormValid(false);
        g_Program.gridInvalid = true;
        return false;
    });
    grid.SetCheckFailure([failureText](std::exception_ptr e) {
        // A check that did not finish refuses the cell.
        SetFormValid(false);
        g_Program.gridInvalid = true;
        if (hooks().report)
            hooks().report(failureText, e);
    });
}

void TrapColumnHandlers(std::vector<GridColumn>& columns)
{
    for (GridColumn& c : columns) {
        const GridLocations& at = c.location;
        // The old handler is moved into the closure before the assignment takes place, so the
        // wrapper calls the original and not itself. A handler whose location text is empty stays
        // unwrapped.
        if (!at.keyPress.isEmpty() && c.filter)
            c.filter = [at = at.keyPress, filter = std::move(c.filter)](int16_t key) {
                return Trapped<int16_t>(at, 0, [&] { return filter(key); });
            };
        if (!at.keyDown.isEmpty() && c.keyDown)
            c.keyDown = [at = at.keyDown, keyDown = std::move(c.keyDown)](int key, Qt::KeyboardModifiers m) {
                return Trapped<bool>(at, true, [&] { return keyDown(key, m); });
            };
    }
}

void SetPageAfterCommit(KitGrid& grid, KitGrid::AfterCommit step, const QString& location)
{
    // Without a step no after-commit call is installed, but the failure handler below still is.
    if (step)
        grid.SetAfterCommit([step = std::move(step), location](int row, int column, const QString& oldText) {
            Trapped(location, [&] { step(row, column, oldText); });
        });
    grid.SetCommitFailure([location](std::exception_ptr failure) {
        // In debug mode the failure is thrown on to the caller instead of being reported.
        if (g_Program.debugMode)
            std::rethrow_exception(failure);
        if (hooks().report)
            hooks().report(location, failure);
    });
}

ArrayGridModel& ConfigPage::BindArrayGrid(KitGrid& grid, std::vector<GridColumn> columns, ArrayCellCheck check,
                                          const QString& failureText, bool pageFlags)
{
    // The handlers are wrapped before the columns move into the model, which would otherwise hold
    // the bare ones.
    TrapColumnHandlers(columns);
    m_arrayRows = std::make_unique<ArrayGridModel>(std::move(columns));
    m_arrayGrid = &grid;
    // The page owns the model and the grid gets a plain pointer to it, so the model has to live as
    // long as the grid uses it.
    grid.SetGridModel(m_arrayRows.get());
    auto onArray = [check = std::move(check)](int row, int column, const QString& oldText, QString& text) {
        // Grid rows count from 0 and the page's arrays from 1: a check on the top grid row is
        // asked about row 1.
        return check(row + 1, column, oldText, text);
    };
    // Without pageFlags a refused cell leaves the form-valid and gridInvalid flags alone;
    // CommitArrayEdit then depends on the result of EndEdit.
    if (pageFlags) {
        SetPageCellCheck(grid, std::move(onArray), failureText);
    } else {
        grid.SetCellCheck(std::move(onArray));
        grid.SetCheckFailure([failureText](std::exception_ptr e) {
            if (hooks().report)
                hooks().report(failureText, e);
        });
    }
    return *m_arrayRows;
}

bool ConfigPage::CommitArrayEdit()
{
    // No array grid, or no open editor, counts as a successful commit.
    if (!m_arrayGrid || !m_arrayGrid->IsEditing())
        return true;
    // Cleared first, so that a refusal left from an earlier cell does not fail this commit.
    g_Program.gridInvalid = false;
    return m_arrayGrid->EndEdit() && !g_Program.gridInvalid;
}

void SetTabStops(const TabStops& stops, int tab)
{
    if (tab < 0 || static_cast<size_t>(tab) >= stops.tabs.size())
        return;
    const TabStopRule& rule = stops.tabs[static_cast<size_t>(tab)];
    for (const auto& [control, index] : stops.controls) {
        // The first range that holds the index decides, and otherwise applies when none does. With
        // a range 3 to 5 set to true and otherwise false, index 4 becomes a tab stop and index 6
        // stops being one. If no value results, the control keeps its policy.
        std::optional<bool> stop = rule.otherwise;
        for (const TabStopRule::Range& r : rule.ranges) {
            if (index >= r.from && index <= r.to) {
                stop = r.stop;
                break;
            }
        }
        if (!stop)
            continue;
        // Just the Tab bit changes: a control with StrongFocus that loses it can still take the
        // focus by a click.
        const int policy = *stop ? (control->focusPolicy() | Qt::TabFocus) : (control->focusPolicy() & ~Qt::TabFocus);
        control->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
    }
}

QString AccessLetters(int level)
{
    if (level <= 0)
        return QStringLiteral("X");
    if (level == 1)
        return QStringLiteral("M");
    if (level == 2)
        return QStringLiteral("MH");
    return QStringLiteral("MHS");
}

// The tag must occur as a piece of the level's letters. Level 2 gives "MH", which allows the tags
// "M", "H" and "MH" but not "S"; the tag "X" is allowed at level 0 and below and at no higher
// level. The empty tag is ruled out first, because a string contains the empty string.
bool TagAllows(const QString& tag, int level) { return !tag.isEmpty() && AccessLetters(level).contains(tag); }

void EnableTaggedLabels(QWidget* page, int level)
{
    for (QLabel* label : page->findChildren<QLabel*>()) {
        const QString tag = label->property("Tag").toString();
        // A label without a tag keeps the state it has.
        if (!tag.isEmpty())
            label->setEnabled(TagAllows(tag, level));
    }
}

// --- The page ------------------------------------------------------------------

ConfigPage::ConfigPage(const PageInfo& descriptor, QWidget* parent)
    : PageForm(descriptor.page, parent)
    , m_descriptor(descriptor)
{
    AddPageKey(Qt::Key_F1);
    AddPageKey(Qt::Key_P, Qt::ControlModifier);
    // Form_KeyDown tests the same contract flag, so F2 and F3 are neither claimed nor handled on a
    // page without add and delete.
    if (Contract().addDelete) {
        AddPageKey(Qt::Key_F2);
        AddPageKey(Qt::Key_F3);
    }
}

// Looks the descriptor up under the name PageWindowBeingMade gives at this moment, so that name
// must already be the new page's when the constructor runs.
ConfigPage::ConfigPage()
    : ConfigPage(app::Descriptor(QString::fromLatin1(PageWindowBeingMade())))
{
}

ConfigPage::~ConfigPage() = default;

void ConfigPage::AddPageKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The page's keys act wherever the focus is on the page, before its
    // controls see them.
    auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(modifiers, key)), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // Gives names such as "keyF1" and "keyCtrl+P", by which a shortcut can be found among the
    // page's children.
    shortcut->setObjectName(QStringLiteral("key") + shortcut->key().toString(QKeySequence::PortableText));
    connect(shortcut, &QShortcut::activated, this, [this, key, modifiers] {
        // The shortcuts exist from construction on, but do nothing until the page is loaded.
        if (!IsLoaded())
            return;
        const auto handler = [&] {
            if (m_pageKeyText.isEmpty())
                Form_KeyDown(key, modifiers);
            else
                Trapped(m_pageKeyText, [&] { Form_KeyDown(key, modifiers); });
        };
        // A key handler without a text of its own is reported under the
        // handler's name: a failure never reaches the event loop.
        if (hooks().atBoundary)
            hooks().atBoundary(QStringLiteral("Form_KeyDown"), handler);
        else if (m_pageKeyText.isEmpty() && !InsideTrappedStep())
            Trapped(QStringLiteral("Form_KeyDown"), handler);
        else
            handler();
    });
}

void ConfigPage::BindFields(PageFields declaration)
{
    BindFields(std::move(declaration), hooks().fieldServices ? hooks().fieldServices() : FieldServices{});
}

// Each handler of a field that names its location runs in a trap of its
// own: a failure is reported with that text, and the handler ends as a
// refusal (a check refuses, a key is dropped, the hint leaves the status
// bar).
static void trapHandlers(FieldSpec& spec)
{
    const FieldLocations& at = spec.location;
    if (!at.validate.isEmpty() && spec.check)
        spec.check = [at = at.validate, check = std::move(spec.check)](QString& text) {
            return Trapped<bool>(at, false, [&] { return check(text); });
        };
    if (!at.validate.isEmpty() && spec.afterCheck)
        spec.afterCheck = [at = at.validate, after = std::move(spec.afterCheck)] { Trapped(at, after); };
    if (!at.keyPress.isEmpty() && spec.filter)
        spec.filter = [at = at.keyPress, filter = std::move(spec.filter)](int16_t key) {
            return Trapped<int16_t>(at, 0, [&] { return filter(key); });
        };
    // A key-down handler without a location of its own is reported under that of the key-press
    // handler.
    const QString& keyDownAt = at.keyDown.isEmpty() ? at.keyPress : at.keyDown;
    if (!keyDownAt.isEmpty() && spec.keyDown)
        spec.keyDown = [at = keyDownAt, keyDown = std::move(spec.keyDown)](int key, Qt::KeyboardModifiers m) {
            return Trapped<bool>(at, true, [&] { return keyDown(key, m); });
        };
    if (!at.gotFocus.isEmpty() && spec.hintNow)
        spec.hintNow = [at = at.gotFocus, hint = std::move(spec.hintNow)] {
            return Trapped<FieldHint>(at, FieldHint{.keep = true}, hint);
        };
}

void ConfigPage::BindFields(PageFields declaration, FieldServices services)
{
    // Wrapping has to come before the binder takes over the declaration, because the binder is to
    // hold the trapped handlers.
    for (FieldSpec& spec : declaration.fields)
        trapHandlers(spec);
    // Services the caller has set are kept; the defaults here fill in those left empty.
    if (!services.trapped)
        services.trapped = [](const QString& location, const std::function<void()>& handler) {
            Trapped(location, handler);
        };
    // A click rule without a text of its own that fails inside a trapped
    // step (a load, a save, a rule that sets the value) ends that step as
    // its own failure; run by the user's change, it is reported under the
    // handler's name.
    if (!services.eventBoundary)
        services.eventBoundary = [](const QString& handler, const std::function<void()>& rule) {
            if (InsideTrappedStep())
                rule();
            else
                Trapped(handler, rule);
        };
    m_fields = std::make_unique<FieldBinder>(this, std::move(declaration), std::move(services));
}

void ConfigPage::BindRowFields(PageFields declaration, RowBinding row)
{
    for (FieldSpec& spec : declaration.fields)
        if (spec.kind == FieldKind::Check)
            spec.nonZeroIsSet = true;
    m_row = std::move(row);
    FieldServices services = hooks().fieldServices ? hooks().fieldServices() : FieldServices{};
    // Fields read from the copy TakeRowCopy made, not from the recordset, so they can be filled
    // again without touching the database.
    services.read = [this](const QString& key) { return SavedValue(key).toString(); };
    // A save writes into the row it holds in its edit (positioning it again
    // would end the edit).
    services.write = [this](const QString& key, const QString& value) {
        (m_rowInEdit ? *m_rowInEdit : Row()).SetField(key, value);
    };
    BindFields(std::move(declaration), std::move(services));
}

// Calls the page's row function anew each time, and that call may position the recordset. During
// an edit use m_rowInEdit instead.
plat::dao::Recordset& ConfigPage::Row() const
{
    if (!m_row || !m_row->row)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet, plat::StandardDescription(plat::ErrNo::ObjectVariableNotSet));
    return m_row->row();
}

QVariant ConfigPage::SavedValue(const QString& field) const { return m_rowCopy.value(field); }

void ConfigPage::TakeRowCopy()
{
    // Cleared before the test, so that with no current row the copy is empty and the fields read
    // empty text instead of the values of an earlier row.
    m_rowCopy.clear();
    plat::dao::Recordset& rs = Row();
    if (rs.Eof() || rs.Bof())
        return;
    for (const QString& name : rs.Fields())
        m_rowCopy.insert(name, rs.Field(name));
}

void ConfigPage::WireButtons()
{
    const std::pair<const char*, void (ConfigPage::*)()> buttons[] = {
        {"cmdAdd", &ConfigPage::cmdAdd_Click},
        {"cmdDelete", &ConfigPage::cmdDelete_Click},
        {"cmdRepeat", &ConfigPage::cmdRepeat_Click},
    };
    // A button the page does not have is skipped.
    for (const auto& [name, handler] : buttons)
        if (auto* button = findChild<QPushButton*>(QString::fromLatin1(name)))
            connect(button, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
}

// Runs a step inside the binder's Quietly bracket, as loading and reverting do when they set
// values; a page without bound fields has nothing to hush and just runs the step.
void ConfigPage::quietly(const std::function<void()>& step)
{
    if (m_fields)
        m_fields->Quietly(step);
    else
        step();
}

// --- Load and unload -------------------------------------------------------------

void ConfigPage::Form_Load()
{
    if (hooks().loading)
        hooks().loading(*this, true);
    // The guard stands outside the trap, so the loading hook gets its closing false even when a
    // failure is thrown on out of this method.
    const auto loading = qScopeGuard([this] {
        if (hooks().loading)
            hooks().loading(*this, false);
    });
    Trapped(QString::fromLatin1(m_descriptor.loadText), [this] {
        if (hooks().translateWindow)
            hooks().translateWindow(this);
        LinkCheckBoxCaptions(this);
        if (Contract().clearsFormValid)
            SetFormValid(false);
        if (hooks().positionForm)
            hooks().positionForm(this);
        // The order matters: the lists need their entries before a value can be selected in them,
        // and SetFeatureSet comes last so that it sees the loaded values.
        quietly([this] {
            if (m_fields)
                m_fields->FillLists();
            FillLists();
            LoadValues();
            SetFeatureSet();
        });
    });
}

void ConfigPage::LoadValues()
{
    // The copy comes first because the fields of a row page are filled from it.
    if (m_row)
        TakeRowCopy();
    if (m_fields)
        m_fields->LoadAll();
}

void ConfigPage::RevertValues()
{
    // Unless the binding asks for a fresh read, a revert fills the fields from the copy made at
    // the last load or successful save, so the row is not read again.
    if (m_row && !m_row->revertFromRow) {
        if (m_fields)
            m_fields->LoadAll();
        return;
    }
    LoadValues();
}

void ConfigPage::WriteValues()
{
    if (!m_fields)
        return;
    if (!m_row) {
        m_fields->SaveAll();
        return;
    }
    // The row in one edit, with the page's own writes, in one transaction:
    // a write that fails leaves the row and the page's other tables as they
    // were.
    plat::dao::Recordset& rs = Row();
    InTransaction(PageDatabase(), [&] {
        rs.Edit();
        // From here the write service uses this very recordset instead of asking Row() for it. The
        // pointer is cleared on both ways out, so that later writes do not go to a row whose edit
        // is over.
        m_rowInEdit = &rs;
        try {
            WriteRowExtras(rs);
            m_fields->SaveAll();
            rs.Update();
            m_rowInEdit = nullptr;
        } catch (...) {
            m_rowInEdit = nullptr;
            // The failure may have come after the edit had already ended, so the edit is cancelled
            // only if one is still open. Throwing on is what tells the transaction that it failed.
            if (rs.EditMode() != plat::dao::EditNone)
                rs.CancelUpdate();
            throw;
        }
    });
    // Taken after the transaction, so a failed save leaves the old copy in place for a revert.
    TakeRowCopy();
}

// --- Save, validate, revert, close ---------------------------------------------------

void ConfigPage::SaveDataBody()
{
    // Starts as valid so that the checks have only to lower the flag. The flag itself is tested
    // afterwards, not just the result of CheckAll, because a check may have lowered it directly.
    SetFormValid(true);
    if (m_fields && !m_fields->CheckAll(Contract().stopAtFirstFailure))
        SetFormValid(false);
    if (!FormValid())
        return;
    // The page's own rules run after the field checks have passed and before anything is written.
    if (!SaveRules()) {
        SetFormValid(false);
        return;
    }
    WriteValues();
    if (TicksOnSave())
        SetNodeImage(1);
}

void ConfigPage::SaveData()
{
    // A save that ends in a failure counts as invalid, which also keeps CloseForm from unloading
    // the page.
    if (!Trapped(QString::fromLatin1(m_descriptor.saveText), [this] { SaveDataBody(); }))
        SetFormValid(false);
}

void ConfigPage::ValidateForm()
{
    Busy busy(this);
    SaveData();
}

void ConfigPage::CloseForm()
{
    // When the frame reverts and closes, a page whose contract knows of this skips the save and
    // closes whatever the form-valid flag says.
    const bool shortCut = Contract().close == CloseKind::AwareOfRevertAndClose && g_Program.revertAndClose;
    Busy busy(this);
    if (!shortCut)
        SaveData();
    // Hourglass and controls are back before the page unloads; the destructor then finds nothing
    // left to do.
    busy.End();
    if (FormValid() || shortCut) {
        if (Contract().close != CloseKind::Plain)
            BeforeUnload();
        // No save ran to set the flag, so it is raised here for whoever reads it after the close.
        if (shortCut)
            SetFormValid(true);
        Unload();
    }
}

void ConfigPage::RevertBody()
{
    quietly([this] {
        RevertValues();
        SetFeatureSet();
    });
}

void ConfigPage::RevertForm()
{
    // The report shows also during the frame's revert, wherever in the
    // revert the failure came.
    const auto showReport = [] {
        g_Program.suppressMessages = false;
        SetFormValid(false);
    };
    // Three outcomes: a full revert ends with the flag valid; a page that declines in BeforeRevert
    // counts as done but leaves the flag false; a failure gives false, and showReport lifts the
    // suppression of messages.
    const bool done = PageTrapped<bool>(
        QString::fromLatin1(m_descriptor.revertText), false,
        [this] {
            Busy busy(this);
            try {
                SetFormValid(false);
                if (!BeforeRevert())
                    return true;
                RevertBody();
                SetNodeImage(2);
                SetFormValid(true);
                // The busy state ends before the tree is rebuilt, so the rebuild runs with the
                // frame's controls on again.
                busy.End();
                if (Contract().rebuildsTree && hooks().rebuildTree)
                    hooks().rebuildTree();
            } catch (...) {
                // The same also when the failure goes on untrapped (debug mode).
                busy.End();
                g_Program.suppressMessages = false;
                SetFormValid(false);
                throw;
            }
            return true;
        },
        g_Program.debugMode, showReport);
    if (!done)
        SetFormValid(false);
}

// --- Keys and printing -----------------------------------------------------------------

bool ConfigPage::Form_KeyDown(int key, Qt::KeyboardModifiers shift)
{
    // Other modifier bits, such as the one for the numeric keypad, are masked out so that they do
    // not spoil the comparisons below.
    const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F1 && mods == Qt::NoModifier) {
        if (hooks().showHelp)
            hooks().showHelp(this, HelpId());
        // The key counts as handled even when no help hook is set.
        return true;
    }
    if (key == Qt::Key_P && mods == Qt::ControlModifier) {
        PrintCurrentForm();
        return true;
    }
    if (Contract().addDelete && mods == Qt::NoModifier && (key == Qt::Key_F2 || key == Qt::Key_F3)) {
        if (key == Qt::Key_F2)
            cmdAdd_Click();
        else
            cmdDelete_Click();
        return true;
    }
    return false;
}

void ConfigPage::PrintCurrentForm()
{
    Trapped(QStringLiteral("PrintCurrentForm"), [this] {
        if (hooks().print)
            hooks().print(*this);
    });
}

// --- Grid pages ----------------------------------------------------------------------------

GridPage::GridPage(GridTraits grid)
    : m_gridTraits(std::move(grid))
{
    // Done here so that BindGrid passes handlers to the model that are already trapped.
    TrapColumnHandlers(m_gridTraits.columns);
}

QWidget* GridPage::RowsControl() const { return m_grid; }

void GridPage::BindGrid(KitGrid* grid)
{
    m_grid = grid;
    // The model gets a function instead of a database reference, so the database need not be open
    // yet when the grid is bound.
    m_model = std::make_unique<TableGridModel>([]() -> plat::dao::Database& { return PageDatabase(); },
                                               m_gridTraits.table, m_gridTraits.columns);
    m_model->SetRevertExtras(m_gridTraits.revertAlso);
    m_grid->SetGridModel(m_model.get());
    SetPageCellCheck(*m_grid, [this](int row, int column, const QString& oldText, QString& text) {
        return CheckCell(row, column, oldText, text);
    }, m_gridTraits.checkText);
    WireButtons();
}

void GridPage::LoadValues()
{
    for (size_t c = 0; c < m_gridTraits.columns.size(); ++c)
        m_model->SetCaption(static_cast<int>(c), Tr(m_gridTraits.columns[c].caption));
    // The snapshot must follow the reload, because it is the state that Revert goes back to.
    m_model->Reload();
    m_model->TakeSnapshot();
}

bool GridPage::CommitGridEdit()
{
    if (m_grid->IsEditing()) {
        // Cleared first because a refused cell shows in this flag as well as in the result of
        // EndEdit; either one stops the save.
        g_Program.gridInvalid = false;
        if (!m_grid->EndEdit() || g_Program.gridInvalid) {
            SetFormValid(false);
            return false;
        }
    }
    return true;
}

// Makes the present rows the new state to revert to. It runs after the row rules have passed, so a
// refused save keeps the older snapshot.
void GridPage::TakeGridRevertPoint()
{
    ReopenShared();
    m_model->TakeSnapshot();
}

void GridPage::SaveDataBody()
{
    if (!CommitGridEdit())
        return;
    // Stays false until the end, so a broken rule or a failure in any step below leaves the page
    // invalid.
    SetFormValid(false);
    if (!RowRules()) {
        m_grid->setFocus();
        return;
    }
    TakeGridRevertPoint();
    SetNodeImage(1);
    SetFormValid(true);
}

void GridPage::RevertBody()
{
    // The open editor is closed first, so that its text cannot end up in a row that has just been
    // restored.
    m_grid->CancelEdit();
    m_model->Revert();
    ReopenShared();
    if (m_model->rowCount() > 0) {
        m_grid->MoveFirst();
        m_grid->setFocus();
    }
}

void GridPage::BeforeUnload() { m_model->ReleaseSnapshot(); }

int32_t GridPage::HelpId() const
{
    // A help number of the current cell counts only while the grid has the focus and the number is
    // above 0; otherwise the page's own number is used.
    if (m_grid && m_grid->HoldsFocus() && m_grid->CurrentHelpId() > 0)
        return m_grid->CurrentHelpId();
    return Descriptor().helpId;
}

void GridPage::cmdAdd_Click()
{
    Trapped(QStringLiteral("cmdAdd_Click"), [this] {
        const int maximum = MaxRows();
        // With a maximum of 32, the page adds a row while it has 31 and shows the message once it
        // has 32. Either way the last row becomes current.
        if (m_model->rowCount() >= maximum) {
            MsgBox(m_gridTraits.maxMessage, 64, {QString::number(maximum)});
        } else {
            m_grid->CancelEdit();
            m_model->AddRow(NewRow());
        }
        m_grid->MoveLast();
        m_grid->setFocus();
    });
}

void GridPage::RepeatRow(int source, std::vector<std::pair<QString, QVariant>> fields, int firstCopied)
{
    // Read before the new row is added, since adding may move the current cell; no current column
    // (a negative index) becomes column 0.
    const int column = std::max(m_grid->CurrentColumn(), 0);
    // The caller supplies the fields that must differ, such as those of the leading columns, and
    // the rest come from the source row. With firstCopied 2 in a grid of 5 columns, columns 2, 3
    // and 4 are copied.
    for (int c = firstCopied; c < m_model->columnCount(); ++c)
        fields.emplace_back(m_model->Columns()[static_cast<size_t>(c)].field, m_model->CellText(source, c));
    m_model->AddRow(fields);
    // The cursor goes to the source row, not to the new one, so repeating again copies the same
    // row.
    m_grid->SetCurrent(source, column);
    m_grid->setFocus();
}

void GridPage::cmdDelete_Click()
{
    Trapped(QStringLiteral("cmdDelete_Click"), [this] {
        if (m_model->rowCount() > 0) {
            m_grid->CancelEdit();
            // With no current row the first one is deleted.
            const int row = std::max(m_grid->CurrentRow(), 0);
            m_model->DeleteRow(row);
            // The row that moves up becomes current, or the new last one: deleting row 4 of 5
            // (counted from 0) gives min(4, 3) = 3. After the only row is deleted the index is -1,
            // meaning no row.
            m_grid->SetCurrent(std::min(row, m_model->rowCount() - 1), std::max(m_grid->CurrentColumn(), 0));
        }
        m_grid->setFocus();
    });
}

} // namespace app

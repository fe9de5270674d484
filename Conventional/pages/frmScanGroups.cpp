// Scan groups page: on its first tab the options of every scan group, on
// its second the groups of ScanGroupTable in a grid (each cell checked when
// it is left and written at once; Add, Delete and Repeat over the identifier
// pool that groups share with channels), on its third the background scan
// and its fifteen members. A group's new identifier is carried into the
// channel selector and the function keys' channel selections, and the
// page's revert point covers those references too.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "data/UserMenu.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmScanGroups.h"
#include "data/BandTable.h"
#include "validation/ChannelValidators.h"
#include "validation/ScanGroupValidators.h"
#include "validation/Validators.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace mavek {

namespace {

using app::FieldKind;

// The grid's columns; the members are columns 5 to 20.
enum Column { cId, cName, cType, cFastVote, cUser, cMember1, kColumns = cMember1 + 16 };
// The member boxes take tab stops 19 + i, so fifteen of them end at 34, the upper bound used in
// the tab-stop rules. A change here needs those numbers, the widgets in the form and the stored
// keys changed with it.
constexpr int kMembers = 15; // background members

// Both the constructor and the reopening in LoadValues use this text, so the shared recordset is
// always opened over the same rows and columns.
const QString kQuery = QStringLiteral("SELECT * FROM ScanGroupTable;");

// NewRow stores this text and groupRules looks for it. Both take it from here, so the placeholder
// written and the placeholder searched for pass through the same translation.
QString none() { return NLSFmt(QStringLiteral("NONE")); }

// The revert point, moveReferences and checkMember all work from this list, so a key left out
// would be neither renumbered nor reverted. hiddenChannelsClick and cmdDelete_Click build the same
// four names from a number and have to be kept in step.
QStringList channelSelectionKeys()
{
    return {QStringLiteral("txtChannelSelection1"), QStringLiteral("txtChannelSelection2"),
            QStringLiteral("txtChannelSelection3"), QStringLiteral("txtChannelSelection4")};
}

// This is the widget's name, by which Fields() and findChild look up a box. The value itself is
// stored under another key, txtMember1 to txtMember15.
QString memberName(int i) { return QStringLiteral("txtMem_%1").arg(i); }

// Cell text that is empty or not a number converts to 0 and so falls outside the pool, which keeps
// it away from TagIdent and FreeIdent.
bool inPool(int ident) { return ident >= 1 && ident <= 509; }

// "GROUP" and the ident, right-aligned in 8 characters.
QString defaultName(int ident) { return PadLeadingBlanks(QStringLiteral("GROUP%1").arg(ident), 8); }

// The detour through char16_t makes the signed key a character code that QChar can convert. Keys
// without a capital form come back unchanged.
int16_t upperKey(int16_t key) { return static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode()); }

// The order of the entries has to match enum Column, because cells are addressed by those indexes
// everywhere else on the page.
std::vector<app::GridColumn> groupColumns(const std::function<int16_t(int, int16_t)>& filter)
{
    // In each value list the stored code comes first and the displayed text second. Type code 6,
    // for example, is shown as DPS, and the page's rules compare the code.
    std::vector<app::GridColumn> columns = {
        {.caption = QStringLiteral("ID"), .field = QStringLiteral("ScanGroupID"), .maxLength = 3, .helpId = 406020},
        {.caption = QStringLiteral("Name"), .field = QStringLiteral("ScanGroupName"), .maxLength = 8, .helpId = 406021},
        {.caption = QStringLiteral("Type"),
         .field = QStringLiteral("ScanGroupType"),
         .valueList = {{"1", "S"}, {"2", "PS"}, {"6", "DPS"}, {"8", "V"}, {"32", "VS"}, {"16", "DV"}, {"48", "DVS"}},
         .helpId = 406022},
        {.caption = QStringLiteral("Fast Vote"), .field = QStringLiteral("ScanGroupFastVote"), .maxLength = 4,
         .helpId = 406026},
        // The User list is translated at load.
        {.caption = QStringLiteral("User"), .field = QStringLiteral("ScanGroupUser"), .valueList = {{"0", "No"}, {"1", "Yes"}},
         .helpId = 406023},
    };
    // After the five fixed columns, m = 1 lands at index 5 (cMember1) and m = 16 at index 20, the
    // last one.
    for (int m = 1; m <= 16; ++m)
        columns.push_back({.caption = QString::number(m),
                           .field = QStringLiteral("ScanGroupMem%1").arg(m),
                           .maxLength = 3,
                           .helpId = 406024});
    // Each column gets its own wrapper with its index captured by value, so the one page filter
    // can tell which column a key was typed in.
    for (int c = 0; c < kColumns; ++c)
        columns[static_cast<size_t>(c)].filter = [filter, c](int16_t key) { return filter(c, key); };
    return columns;
}

app::FieldSpec number(QLineEdit* edit, bool (*validator)(const QString&, bool))
{
    return app::NumericField(edit, Numeric(), RangeOf(validator));
}

// The page holds two kinds of state. Grid cells reach the table as they are left, while the
// options and background members wait in their fields until SaveDataBody. Group idents are also
// marked with tag 2 in the shared pool, so adding, renumbering, deleting and reverting must each
// bring the pool along with the table.
class frmScanGroups : public GridPage {
public:
    // The key filter captures this before the page's own members are built. It must not be called
    // until the body below has run, since keyPress reads the grid and the model.
    frmScanGroups()
        : GridPage({.table = QStringLiteral("ScanGroupTable"),
                    .checkText = QStringLiteral("grdScanGroupGrid_BeforeColUpdate"),
                    .columns = groupColumns([this](int c, int16_t key) { return keyPress(c, key); }),
                    .shared = {&g_rsScanGroup, kQuery},
                    .revertAlso = {{.table = QStringLiteral("ChannelSelectionTable")},
                                   {.table = QStringLiteral("StaticDataTable"),
                                    .keyField = QStringLiteral("FieldID"),
                                    .keys = channelSelectionKeys()}}})
    {
        ui.setupUi(this);
        SetPageKeyText(QStringLiteral("Scan Groups Form - Keydown event"));
        bindFields();
        BindGrid(ui.grdScanGroupGrid);
        // The model passes row then column, but IsCellLocked takes column then row, so the
        // arguments are swapped on purpose.
        Model()->SetCellLock([this](int row, int column) { return IsCellLocked(column, row); });
        Model()->SetLockedText(cFastVote, QStringLiteral("-"));
        for (int c = cMember1; c < kColumns; ++c)
            ui.grdScanGroupGrid->setColumnWidth(c, 47); // 700 twips

        // Stops are numbered through the whole page in one block per tab: 1 to 8, 9 to 12 and 13
        // to 34. A control added in the middle shifts the numbers after it and the ranges given to
        // the rules below.
        m_tabStops.controls = {{ui.chkHiddenChannels, 1},       {ui.chkPTTReleaseVoting, 2},
                               {ui.txtGroupHoldTime, 3},        {ui.txtVotingLeadIndelay, 4},
                               {ui.txtVotingPollingInterval, 5}, {ui.txtPSTimerCaptured, 6},
                               {ui.txtPSTimerNoncaptured, 7},   {ui.chkFastCTCSSDecodeOverride, 8},
                               {ui.grdScanGroupGrid, 9},        {ui.cmdAdd, 10},
                               {ui.cmdDelete, 11},              {ui.cmdRepeat, 12},
                               {ui.cboType, 13},                {ui.chkUserProg, 14},
                               {ui.cboTxSelect, 15},            {ui.chkScanAfterPTT, 16},
                               {ui.chkScanWithSubAudSig, 17},   {ui.chkScanPriorityWithSubAudSig, 18},
                               {ui.txtPriorityScanCount, 19}};
        for (int i = 1; i <= kMembers; ++i)
            m_tabStops.controls.emplace_back(memberBox(i), 19 + i);
        // A rule pairs true for the tab's own stops with false for the whole span. only(9, 12)
        // names 9 to 12 first and then 1 to 34, so the span must reach the last member box at 19 +
        // 15 = 34.
        const auto only = [](int from, int to) {
            return app::TabStopRule{.ranges = {{from, to, true}, {1, 34, false}}};
        };
        // The rules are in tab order, because SetTabActions picks one by the tab widget's current
        // index.
        m_tabStops.tabs = {only(1, 8), only(9, 12), only(13, 34)};
        m_shownTab = 0;
        connect(ui.ScanGroupTab, &QTabWidget::currentChanged, this, [this](int tab) { tabClick(tab); });
        // currentChanged comes only after the page has switched. Watching the tab bar's mouse
        // presses lets eventFilter refuse the change before it happens.
        ui.ScanGroupTab->tabBar()->installEventFilter(this);
        // The options' fast CTCSS decode override has no behaviour yet.
        ui.chkFastCTCSSDecodeOverride->setEnabled(false);
        ui.lblFastCTCSSDecodeOverride->setEnabled(false);
    }

    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift) override
    {
        // Only Shift, Ctrl and Alt count as modifiers here. With any of them held, F2 and F3 go on
        // to the base class like other keys.
        const bool plain = (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        if (plain && (key == Qt::Key_F2 || key == Qt::Key_F3)) {
            // Add and Delete belong to the members tab.
            if (ui.ScanGroupTab->currentIndex() == 1) {
                if (key == Qt::Key_F2)
                    cmdAdd_Click();
                else
                    cmdDelete_Click();
            }
            // The key counts as handled on the other tabs too, so F2 and F3 do nothing there and
            // do not reach the base class.
            return true;
        }
        return GridPage::Form_KeyDown(key, shift);
    }

    void cmdAdd_Click() override;
    void cmdDelete_Click() override;
    void cmdRepeat_Click() override;

    // The last background member box that holds text (1 to 15), 0 none.
    int GetLastMember() const
    {
        // The search runs from the end, so gaps do not matter: with boxes 1, 2 and 5 filled the
        // result is 5. closeMemberGaps relies on this.
        for (int i = kMembers; i >= 1; --i)
            if (!memberBox(i)->text().isEmpty())
                return i;
        return 0;
    }
    // The Fast Vote cell of a non-voting group; the User column on the
    // models without user-programmable groups.
    bool IsCellLocked(int column, int row) const
    {
        // The User column is decided before the row is looked at, so it is locked even in an empty
        // grid. A Fast Vote cell outside the existing rows counts as unlocked.
        if (column == cUser)
            return !userGroups();
        if (column != cFastVote || row < 0 || row >= Model()->rowCount())
            return false;
        // CellText gives the stored code and not the displayed text: 1, 2 and 6 are the types
        // shown as S, PS and DPS.
        const QString type = Model()->CellText(row, cType);
        return type == QLatin1String("1") || type == QLatin1String("2") || type == QLatin1String("6");
    }

    QTabWidget* TabStrip() const override { return ui.ScanGroupTab; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void LoadValues() override;
    void RevertBody() override;
    void SetFeatureSet() override { SetModelControls(); }
    void SaveDataBody() override;
    bool CheckCell(int row, int column, const QString& oldText, QString& text) override;
    // A KV4710 holds 16 groups and the other models 20. canAddGroup refuses at this count and
    // quotes it in its message.
    int MaxRows() const override { return g_RadioModel == 14 ? 16 : 20; }
    std::vector<std::pair<QString, QVariant>> NewRow() const override;

private:
    using KitGrid = app::KitGrid;

    static bool userGroups() { return g_RadioModel == 15 || g_RadioModel == 16; }
    // The boxes are found by object name, and callers use the result without a null test. The form
    // must therefore contain txtMem_1 to txtMem_15 under exactly these names.
    QLineEdit* memberBox(int i) const { return findChild<QLineEdit*>(memberName(i)); }
    void bindFields();
    int16_t keyPress(int column, int16_t key);
    bool checkMember(int row, int column, QString& text);
    void moveReferences(int from, int to);
    bool ValidateBackgroundMember(QString& text);
    bool checkPriorityScanCount(QString& text);
    void hiddenChannelsClick();
    void subAudibleChain();
    void SetModelControls();
    void SetTabActions()
    {
        app::Trapped(QStringLiteral("Scan Groups Form - SetTabActions"),
                     [this] { app::SetTabStops(m_tabStops, ui.ScanGroupTab->currentIndex()); });
    }
    void tabClick(int tab);
    void showTab(int tab)
    {
        // With the signal blocked, tabClick is not entered again, which matters because tabClick
        // itself calls this to go back to the members tab. The remembered tab and the tab stops
        // are therefore set here by hand.
        const QSignalBlocker quiet(ui.ScanGroupTab);
        ui.ScanGroupTab->setCurrentIndex(tab);
        m_shownTab = tab;
        SetTabActions();
    }
    void closeMemberGaps();
    bool groupRules();
    void rebuildPool();
    // A free ident and room for one more group (each refusal with its
    // message).
    bool canAddGroup();
    void setCell(int row, int column, const QString& text) { Model()->WriteCell(row, column, text); }
    bool endEdit()
    {
        KitGrid& grid = *ui.grdScanGroupGrid;
        if (!grid.IsEditing())
            return true;
        // The flag may still be set from an earlier refusal, so it is cleared first. Success then
        // needs both a true result from EndEdit and a flag that stayed down. With no cell in edit
        // the function has already returned true, so callers need not test for that.
        g_GridInvalid = false;
        return grid.EndEdit() && !g_GridInvalid;
    }

    Ui::frmScanGroups ui;
    app::TabStops m_tabStops;
    // The tab that was showing before a change. When currentChanged arrives the widget already
    // reports the new index, so tabClick needs this to know which tab is being left.
    int m_shownTab = 0;
};

// --- Fields ----------------------------------------------------------------------------------

void frmScanGroups::bindFields()
{
    const QString d = GetDecimalSeparator();
    std::vector<app::FieldSpec> fields = {
        app::Field(ui.chkHiddenChannels, {.kind = FieldKind::Check, .clickOnLoad = true}),
        app::Field(ui.chkPTTReleaseVoting, {.kind = FieldKind::Check}),
        number(ui.txtGroupHoldTime, ValidateGroupHoldTime),
        number(ui.txtVotingLeadIndelay, ValidateVotingLeadInDelay),
        number(ui.txtVotingPollingInterval, ValidateVotingPollingInterval),
        number(ui.txtPSTimerCaptured, ValidatePSTimerCaptured),
        number(ui.txtPSTimerNoncaptured, ValidatePSTimerNoncaptured),
        app::Field(ui.cboType, {.kind = FieldKind::ListText,
                                .items = {"Non-Priority Scan", "Priority Scan", "Dual Priority Scan"}}),
        app::Field(ui.cboTxSelect, {.kind = FieldKind::ListText, .items = {"Selected", "Scanned"}}),
        app::Field(ui.chkScanAfterPTT, {.kind = FieldKind::Check}),
        app::Field(ui.chkUserProg, {.kind = FieldKind::Check}),
        app::Field(ui.chkScanWithSubAudSig, {.kind = FieldKind::Check}),
        app::Field(ui.chkScanPriorityWithSubAudSig, {.kind = FieldKind::Check}),
        app::Field(ui.txtPriorityScanCount,
                   {.filter =
                        [this](int16_t key) -> int16_t {
                            // Key 46 is the full stop. It passes as long as the box holds no
                            // decimal separator, and otherwise takes the same path as the other
                            // keys.
                            if (key == 46 && !ui.txtPriorityScanCount->text().contains(GetDecimalSeparator()))
                                return key;
                            return CheckForNumericKeys(key);
                        },
                    .hint = app::FieldHint{"1" + d + "00", "4" + d + "00", "0" + d + "25"},
                    .check = [this](QString& t) { return checkPriorityScanCount(t); }}),
    };
    QStringList checks;
    // A box is checked and set through its widget name but stored under its key: txtMem_3 is saved
    // as txtMember3. The read override below recognises members by the stored prefix.
    for (int i = 1; i <= kMembers; ++i) {
        fields.push_back(app::Field(memberBox(i), {.key = QStringLiteral("txtMember%1").arg(i),
                                                   .filter = CheckForNumericKeys,
                                                   .hint = app::FieldHint{"1", "509", ""},
                                                   .check = [this](QString& t) { return ValidateBackgroundMember(t); }}));
        checks << memberName(i);
    }
    // A save's writes go in one transaction: a failing write raises.
    app::FieldServices services = app::Hooks().fieldServices ? app::Hooks().fieldServices() : app::FieldServices{};
    services.write = [](const QString& key, const QString& value) { StoreStaticData(key, value); };
    // A member that was never stored is no member.
    services.read = [read = services.read](const QString& key) {
        // The earlier read function was copied into the capture before being replaced, so this
        // calls the original and not itself. Only member keys turn an X into empty text; other
        // fields receive the value as it was read.
        const QString value = read ? read(key) : QString();
        return key.startsWith(QLatin1String("txtMember")) && value == QLatin1String("X") ? QString() : value;
    };
    BindFields({.fields = std::move(fields)}, std::move(services));
    Fields().OnClick(QStringLiteral("chkHiddenChannels"), [this] { hiddenChannelsClick(); });
    // Both boxes share one handler because it works out the whole chain from their current state,
    // whichever of them was clicked.
    Fields().OnClick(QStringLiteral("chkScanWithSubAudSig"), [this] { subAudibleChain(); });
    Fields().OnClick(QStringLiteral("chkScanPriorityWithSubAudSig"), [this] { subAudibleChain(); });
}

bool frmScanGroups::checkPriorityScanCount(QString& text)
{
    if (!ValidateLongRange(text, 1, 4, 0, true))
        return false;
    const std::optional<double> n = LocaleNumber(text);
    if (!n)
        return false;
    const QString d = GetDecimalSeparator();
    // The number is rounded to two decimals before the step is tested, so the last two characters
    // are always the hundredths. 2.5 becomes 2.50 and passes, while 2.3 becomes 2.30 and is
    // refused. An accepted value is written back in this two-decimal form.
    const QString fixed = QString::number(*n, 'f', 2).replace(QLatin1Char('.'), d);
    const int last = fixed.right(2).toInt();
    if (last == 0 || last == 25 || last == 50 || last == 75) {
        text = fixed;
        UpdateStatusBar();
        return true;
    }
    NLSMsgBox(NLSFmt(QStringLiteral("The Priority Scan Count step size is 0") + d +
                     QStringLiteral("25. The number should therefore end in 00, 25, 50, or 75.")),
              64);
    return false;
}

bool frmScanGroups::ValidateBackgroundMember(QString& text)
{
    // An empty box is acceptable anywhere in the list, since closeMemberGaps moves later members
    // up at save.
    if (text.isEmpty())
        return true;
    const auto refuse = [](const char* english) {
        NLSMsgBox(NLSFmt(QString::fromLatin1(english)), 64);
        return false;
    };
    if (!ValidateNumericRange(text, 1, 509, 0, false))
        return refuse("Only numbers between 1 and 509 may be valid.");
    // The field holds the ident the typed text gives.
    text = QString::number(TypedIdent(text).value_or(0));
    if (!IsAChannelIdent(static_cast<int16_t>(text.toInt())))
        return refuse("Not a valid Channel ID.");
    // The box being checked is itself among the fifteen, so one match is expected and only a
    // second shows a repeat. With 12 in boxes 3 and 7, the count reaches 2 at box 7.
    int count = 0;
    for (int i = 1; i <= kMembers; ++i)
        if (memberBox(i)->text() == text && ++count == 2)
            return refuse("A background scan  member must not be repeated.");
    return true;
}

void frmScanGroups::hiddenChannelsClick()
{
    if (!ui.chkHiddenChannels->isChecked())
        return;
    for (int i = 1; i <= 4; ++i) {
        if (!IsFunctionKeyAssigned(NLSFmt(QStringLiteral("Channel Selection %1").arg(i))))
            continue;
        // Going through an integer drops leading zeros and turns a value that is no number into 0,
        // so the membership test gets a plain ident.
        const QString selected = QString::number(GetStaticData(QStringLiteral("txtChannelSelection%1").arg(i)).toInt());
        if (!IsScanGroupMember(selected))
            continue;
        NLSMsgBox(NLSFmt(QStringLiteral("Function Key Action 'Select Channel %1 will be set to a hidden channel. Reset "
                                        "the Function Key first.")
                             .arg(i)),
                  64);
        // The loop goes on after unticking, so each selection that points at a group member gets
        // its own message. If unticking calls this handler again, the test at the top ends that
        // call at once.
        ui.chkHiddenChannels->setChecked(false);
    }
}

void frmScanGroups::subAudibleChain()
{
    const bool sub = ui.chkScanWithSubAudSig->isChecked();
    // The second box is cleared before it is read below. Unticking the first box thus also greys
    // the priority scan count, whose value stays as it was.
    if (!sub)
        ui.chkScanPriorityWithSubAudSig->setChecked(false);
    ui.chkScanPriorityWithSubAudSig->setEnabled(sub);
    ui.lblScanPriorityWithSubAudSig->setEnabled(sub);
    const bool count = sub && ui.chkScanPriorityWithSubAudSig->isChecked();
    ui.txtPriorityScanCount->setEnabled(count);
    ui.lblPriorityScanCount->setEnabled(count);
}

void frmScanGroups::SetModelControls()
{
    // On a KV4710 these two values are fixed, so they are set before the boxes are greyed.
    // SetFeatureSet runs after the fields are loaded in RevertBody, which makes the fixed values
    // win over the stored ones.
    if (g_RadioModel == 14) {
        ui.chkScanAfterPTT->setChecked(true);
        ui.chkUserProg->setChecked(false);
    }
    const bool own = g_RadioModel != 14;
    for (QWidget* w : {static_cast<QWidget*>(ui.chkScanAfterPTT), static_cast<QWidget*>(ui.lblScanAfterPTT),
                       static_cast<QWidget*>(ui.chkUserProg), static_cast<QWidget*>(ui.lblUserProg)})
        w->setEnabled(own);
    // The background scan tab cannot be opened on models 17 to 19.
    ui.ScanGroupTab->setTabEnabled(2, g_RadioModel < 17 || g_RadioModel > 19);
    subAudibleChain();
}

// --- Load, tabs ---------------------------------------------------------------------------

void frmScanGroups::LoadValues()
{
    Model()->SetValueList(cUser, {{QStringLiteral("0"), NLSFmt(QStringLiteral("No"))},
                                  {QStringLiteral("1"), NLSFmt(QStringLiteral("Yes"))}});
    // User-programmable groups exist only on the KV4715 and KV4720; the
    // revert point is taken after this repair, so a revert cannot bring
    // them back on another model.
    if (!userGroups() && g_DB->Execute(QStringLiteral("UPDATE ScanGroupTable SET ScanGroupUser = 0 WHERE ScanGroupUser = 1")) > 0)
        app::ReopenShared({&g_rsScanGroup, kQuery});
    GridPage::LoadValues();
    ConfigPage::LoadValues();
    showTab(0);
}

bool frmScanGroups::eventFilter(QObject* watched, QEvent* event)
{
    // A click on another tab while a group's cell is being edited commits
    // the cell first; a refused cell keeps the members tab.
    if (watched == ui.ScanGroupTab->tabBar() && event->type() == QEvent::MouseButtonPress &&
        ui.ScanGroupTab->currentIndex() == 1 && ui.grdScanGroupGrid->IsEditing()) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // tabAt gives -1 for a press beside the tabs. Such a press, like one on the members tab
        // itself, leaves the edit running.
        const int target = ui.ScanGroupTab->tabBar()->tabAt(press->position().toPoint());
        // Returning true swallows the press, so the tab bar does not see it and the tab does not
        // change.
        if (target >= 0 && target != 1 && !endEdit())
            return true;
    }
    return GridPage::eventFilter(watched, event);
}

void frmScanGroups::tabClick(int tab)
{
    app::Trapped(QStringLiteral("Scan Groups Form - SetTabActions"), [&] {
        // The widget already shows the new tab, so the one being left comes from m_shownTab. The
        // invalid flag is tested before endEdit below, so a cell that was already refused is not
        // put through its check a second time.
        const int previous = m_shownTab;
        // A change that did not come through a click: the cell still being
        // edited was refused when the members tab let go of the focus, or is
        // committed now.
        if (previous == 1 && ui.grdScanGroupGrid->IsEditing() && (g_GridInvalid || !endEdit())) {
            showTab(1);
            return;
        }
        m_shownTab = tab;
        if (tab == 1)
            ui.grdScanGroupGrid->setFocus();
        SetTabActions();
    });
}

// --- Typing and cell checks -----------------------------------------------------------------

int16_t frmScanGroups::keyPress(int column, int16_t key)
{
    key = upperKey(key);
    // Key 9 is Tab, which is dropped while the grid has no rows.
    if (key == 9 && Model()->rowCount() == 0)
        return 0;
    if (IsCellLocked(column, ui.grdScanGroupGrid->CurrentRow()))
        return 0;
    switch (column) {
    case cName:
        return key;
    case cType:
    case cUser:
        // These columns take their value from a list, so only Enter (13) and Tab (9) pass and text
        // cannot be typed in.
        return key == 13 || key == 9 ? key : 0;
    case cFastVote:
        return QStringLiteral("-01234567890").contains(QChar(static_cast<char16_t>(key))) || key == 8 ? key : 0;
    default: // the ident and the members
        return CheckForNumericKeys(key);
    }
}

// Carries a group's new ident to the places that refer to it. It runs inside MoveIdent together
// with the change of the group's own cell. Function key selections are compared as text, so
// renumbering 120 to 130 touches only those that hold exactly "120".
void frmScanGroups::moveReferences(int from, int to)
{
    g_DB->Execute(QStringLiteral("UPDATE ChannelSelectionTable SET ChannelID = ? WHERE ChannelID = ?"), {to, from});
    for (const QString& key : channelSelectionKeys())
        if (GetStaticData(key) == QString::number(from))
            StoreStaticData(key, QString::number(to));
}

bool frmScanGroups::checkMember(int row, int column, QString& text)
{
    if (text.isEmpty()) {
        // The members behind a cleared one move up.
        QStringList after;
        // The cells behind the cleared one are collected before anything is written, with an extra
        // blank at the end for the last column to take. With 10, 20, 30 and the 20 cleared, the
        // list starts with 30, which becomes the cleared cell's text, and the old place of 30
        // becomes empty. Clearing the last column yields just the blank.
        for (int c = column + 1; c < kColumns; ++c)
            after << Model()->CellText(row, c);
        after << QString();
        text = after.front();
        for (int c = column + 1; c < kColumns; ++c)
            setCell(row, c, after[c - column]);
        return true;
    }
    // The cell holds the ident the typed text gives.
    if (const std::optional<int64_t> ident = TypedIdent(text))
        text = QString::number(*ident);
    QStringList members;
    // The edited cell has not been written yet, so its new text is put in place of the model's old
    // one. The validator thus sees the row as it would be after the change.
    for (int c = cMember1; c < kColumns; ++c)
        members << (c == column ? text : Model()->CellText(row, c));
    if (!ValidateScanGroupMembers(text, members))
        return false;
    // This is the counterpart of hiddenChannelsClick: that one guards ticking the option while a
    // selection is a member, this one guards adding such a member while the option is ticked.
    if (ui.chkHiddenChannels->isChecked())
        for (const QString& key : channelSelectionKeys())
            if (GetStaticData(key) == text) {
                NLSMsgBox(NLSFmt(QStringLiteral("The member is in use as a specified Channel for a Function Key action and "
                                                "cannot be used while 'Hidden Channels' is enabled.")),
                          64);
                return false;
            }
    return true;
}

// Returning true accepts the cell with whatever text then holds, so the branches also use it to
// hand back a normalised value. False refuses the entry.
bool frmScanGroups::CheckCell(int row, int column, const QString& oldText, QString& text)
{
    switch (column) {
    case cId: {
        int16_t accepted = 0;
        if (!ValidateScanGroupIdent(text, &accepted))
            return false;
        const int from = oldText.toInt();
        const int to = accepted;
        // The text is normalised before MoveIdent runs, because the function passed to it captures
        // text by reference and writes it into the cell. An unchanged ident skips the move
        // altogether.
        text = QString::number(to);
        if (to != from)
            // The references and the group's own ident change together.
            MoveIdent(from, to, 2, [&] {
                moveReferences(from, to);
                setCell(row, cId, text);
            });
        return true;
    }
    case cName: {
        const QString padded = PadLeadingBlanks(text.toUpper(), 8);
        // Names are compared in their stored form, capitals padded to eight characters. An
        // unchanged name is accepted before the table is consulted, where this group's own row
        // still holds it.
        if (padded == oldText) {
            text = padded;
            return true;
        }
        const auto page = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM ScanGroupTable ORDER BY rowid"),
                                              plat::dao::Snapshot);
        if (!ValidateScanGroupName(padded, *page))
            return false;
        text = padded;
        return true;
    }
    case cType:
        return true;
    case cFastVote:
        return ValidateRangeOrDisabled(text);
    case cUser:
        return !text.isEmpty();
    default:
        return checkMember(row, column, text);
    }
}

// --- Add, delete, repeat ------------------------------------------------------------------

std::vector<std::pair<QString, QVariant>> frmScanGroups::NewRow() const
{
    const int16_t id = NextFreeIdent();
    // The ident has to stay the first pair, because cmdAdd_Click reads it back with front().
    // Nothing is reserved here; the caller tags the ident. The placeholders in the first two
    // members make groupRules refuse a save until real members replace them.
    std::vector<std::pair<QString, QVariant>> row = {{QStringLiteral("ScanGroupID"), id},
                                                     {QStringLiteral("ScanGroupName"), defaultName(id)},
                                                     {QStringLiteral("ScanGroupType"), 1},
                                                     {QStringLiteral("ScanGroupFastVote"), 0},
                                                     {QStringLiteral("ScanGroupUser"), 0},
                                                     {QStringLiteral("ScanGroupMem1"), none()},
                                                     {QStringLiteral("ScanGroupMem2"), none()}};
    for (int m = 3; m <= 16; ++m)
        row.emplace_back(QStringLiteral("ScanGroupMem%1").arg(m), QString());
    return row;
}

bool frmScanGroups::canAddGroup()
{
    // Idents end at 509, so 510 means that none is free. Channels draw on the same pool, which is
    // why deleting a channel helps.
    if (NextFreeIdent() == 510) {
        NLSMsgBox(NLSFmt(QStringLiteral("No free IDs, delete a channel to free an ID.")), 64);
        return false;
    }
    if (Model()->rowCount() >= MaxRows()) {
        NLSMsgBox(NLSFmt(QStringLiteral("The maximum number of Scan Groups is %0:s"), QStringList{QString::number(MaxRows())}),
                  64);
        ui.grdScanGroupGrid->setFocus();
        return false;
    }
    return true;
}

void frmScanGroups::cmdAdd_Click()
{
    app::Trapped(QStringLiteral("cmdAdd_Click"), [this] {
        if (!canAddGroup() || !endEdit())
            return;
        // The row is built after endEdit, because committing an ident cell can change which ident
        // is free. The ident is tagged only after the row has been added, so an exception from
        // AddRow leaves the pool as it was.
        const auto row = NewRow();
        Model()->AddRow(row);
        TagIdent(static_cast<int16_t>(row.front().second.toInt()), 2);
        KitGrid& grid = *ui.grdScanGroupGrid;
        grid.MoveFirst();
        grid.setFocus();
    });
}

void frmScanGroups::cmdRepeat_Click()
{
    app::Trapped(QStringLiteral("cmdRepeat_Click"), [this] {
        // With nothing to repeat the command ends without a message, unless the pool is full, in
        // which case canAddGroup reports that and stops. RepeatRow is therefore not reached with
        // an empty grid.
        if (NextFreeIdent() != 510 && Model()->rowCount() == 0)
            return;
        if (!canAddGroup() || !endEdit())
            return;
        const int16_t id = NextFreeIdent();
        RepeatRow(std::max(ui.grdScanGroupGrid->CurrentRow(), 0),
                  {{QStringLiteral("ScanGroupID"), id}, {QStringLiteral("ScanGroupName"), defaultName(id)}}, cType);
        TagIdent(id, 2);
    });
}

void frmScanGroups::cmdDelete_Click()
{
    app::Trapped(QStringLiteral("cmdDelete_Click"), [this] {
        KitGrid& grid = *ui.grdScanGroupGrid;
        if (Model()->rowCount() == 0)
            return;
        // The edit is dropped and not committed, so an entry that would be refused cannot block
        // the deletion of its own row.
        grid.CancelEdit();
        const int row = std::max(grid.CurrentRow(), 0);
        const QString idText = Model()->CellText(row, cId);
        const int id = idText.toInt();
        // A function key selection that names the group blocks the deletion, whereas entries in
        // ChannelSelectionTable are simply set to 0 further down.
        for (int i = 4; i >= 1; --i)
            if (GetStaticData(QStringLiteral("txtChannelSelection%1").arg(i)) == idText) {
                NLSMsgBox(NLSFmt(QStringLiteral("Scan Group %0:s is in use as a specified Channel for a Function Key "
                                                "action and therefore cannot be deleted."),
                                 QStringList{idText}),
                          48);
                grid.setFocus();
                return;
            }
        plat::dao::InTransaction(*g_DB, [&] {
            g_DB->Execute(QStringLiteral("UPDATE ChannelSelectionTable SET ChannelID = 0 WHERE ChannelID = ?"), {id});
            Model()->DeleteRow(row);
        });
        // The ident is freed only after the transaction, so a deletion that raises does not
        // release an ident whose group still exists.
        if (inPool(id))
            FreeIdent(static_cast<int16_t>(id));
        if (Model()->rowCount() > 0) {
            // Deleting the last of five rows, index 4, leaves four, so the selection moves to
            // index 3. Deleting any other row keeps the index, which then shows the following
            // group.
            grid.SetCurrent(std::min(row, Model()->rowCount() - 1), std::max(grid.CurrentColumn(), 0));
            grid.setFocus();
        }
    });
}

// --- Save and revert ------------------------------------------------------------------------

bool frmScanGroups::groupRules()
{
    const auto stop = [this](const char* english) {
        NLSMsgBox(NLSFmt(QString::fromLatin1(english)), 64);
        ui.grdScanGroupGrid->setFocus();
        return false;
    };
    const int rows = Model()->rowCount();
    for (int r = 0; r < rows; ++r) {
        // Each group needs its first two members. The placeholder is tested before emptiness, so a
        // newly added group gets the message about NONE.
        const QString first = Model()->CellText(r, cMember1);
        const QString second = Model()->CellText(r, cMember1 + 1);
        if (first == none() || second == none())
            return stop("NONE is not a valid Scan Group Member");
        if (first.isEmpty() || second.isEmpty())
            return stop("There must be two valid Scan Group Members");
    }
    // Names are stored padded to eight characters, so an unnamed group holds eight spaces. Several
    // groups may be unnamed; any other name may occur once.
    const QString blank(8, QLatin1Char(' '));
    for (int i = 0; i < rows; ++i) {
        const QString name = Model()->CellText(i, cName);
        if (name == blank)
            continue;
        for (int j = i + 1; j < rows; ++j)
            if (Model()->CellText(j, cName) == name) {
                NLSMsgBox(NLSFmt(QStringLiteral("Invalid Scan Group Name Name, already in use.")), 64);
                return false;
            }
    }
    return true;
}

void frmScanGroups::closeMemberGaps()
{
    const int last = GetLastMember();
    // Each pass shifts everything behind box i up by one, and the last member is looked up again
    // because it moves. With 10 in box 1 and 40 in box 4, the first pass at box 2 puts 40 in box 3
    // and the second puts it in box 2. The test against the last member stops the loop at the
    // empty boxes behind the list.
    for (int i = 1; i <= last; ++i)
        while (memberBox(i)->text().isEmpty() && i < GetLastMember()) {
            const int end = GetLastMember();
            for (int j = i; j < end; ++j)
                Fields().SetValue(memberName(j), memberBox(j + 1)->text());
            Fields().SetValue(memberName(end), QString());
        }
}

void frmScanGroups::SaveDataBody()
{
    if (!endEdit()) {
        g_FormValid = false;
        return;
    }
    // The flag goes down before the group rules, so returning early leaves the save marked as
    // refused.
    g_FormValid = false;
    if (!groupRules())
        return;
    g_FormValid = true;
    // The loop does not stop at the first bad field, so all six are checked in one attempt.
    for (const char* field : {"txtGroupHoldTime", "txtVotingLeadIndelay", "txtVotingPollingInterval", "txtPSTimerCaptured",
                              "txtPSTimerNoncaptured", "txtPriorityScanCount"})
        if (!Fields().CheckField(QString::fromLatin1(field)))
            g_FormValid = false;
    // Gaps are closed before members are counted, so members in boxes 1 and 4 pass as two. After
    // this, a filled box 1 with an empty box 2 means exactly one member, which is refused; no
    // members at all is accepted.
    closeMemberGaps();
    if (!memberBox(1)->text().isEmpty() && memberBox(2)->text().isEmpty()) {
        NLSMsgBox(NLSFmt(QStringLiteral("There must be two valid background group Member Channels")), 64);
        showTab(2);
        memberBox(2)->setFocus();
        g_FormValid = false;
    }
    // The members are checked again after the shift, since a box may now hold a value moved from
    // another.
    for (int i = 1; i <= kMembers; ++i)
        if (!Fields().CheckField(memberName(i)))
            g_FormValid = false;
    if (!g_FormValid)
        return;
    // The settings are written together or not at all.
    plat::dao::InTransaction(*g_DB, [this] { Fields().SaveAll(); });
    // True when the background scan has at least two members. Looking at the first two boxes is
    // enough because the gaps are closed.
    g_ScanGroupsRead = !memberBox(1)->text().isEmpty() && !memberBox(2)->text().isEmpty();
    ReopenShared();
    // The saved state becomes the new revert point, so a later revert goes back to here and not to
    // the state at loading.
    Model()->TakeSnapshot();
    SetNodeImage(1);
}

void frmScanGroups::rebuildPool()
{
    // Only idents tagged 2 are released, so those held under other tags, such as channels, stay
    // taken. Releasing first and then tagging from the rows also corrects groups that were added,
    // deleted or renumbered since the revert point.
    for (int16_t id = 1; id <= 509; ++id)
        if (g_IdentArray[static_cast<size_t>(id)] == 2)
            FreeIdent(id);
    for (int r = 0; r < Model()->rowCount(); ++r) {
        const int id = Model()->CellText(r, cId).toInt();
        if (inPool(id))
            TagIdent(static_cast<int16_t>(id), 2);
    }
}

void frmScanGroups::RevertBody()
{
    // The table and the references an ident change moved, in one
    // transaction.
    GridPage::RevertBody();
    // The pool is rebuilt from the model's rows, so this must come after the base class has put
    // them back.
    rebuildPool();
    quietly([this] {
        Fields().LoadAll();
        // This follows the loading of the fields, so that the greyed controls and the values fixed
        // for a KV4710 match what has just been loaded.
        SetFeatureSet();
    });
    showTab(0);
}

} // namespace

KV_PAGE(frmScanGroups)

} // namespace mavek

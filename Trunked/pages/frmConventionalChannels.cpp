// Conventional channels page: the conventional channels the radio reaches
// on the current network by access number (101 upwards), in one grid over
// the network's channel table, each cell checked when it is left and
// written at once, and the network's tone-burst and busy settings. The
// access numbers in use are kept in the network's pool (g_AccessNumbers):
// Add takes the lowest free one, Delete and a renumbering give one back, a
// revert rebuilds the pool from the restored rows.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/ChannelLists.h"
#include "func/PageFunc.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "ui_frmConventionalChannels.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <optional>

namespace ralun {

namespace {

// Position in this list is the grid column. kFields and the column definitions in channelColumns()
// follow the same order, so a column added or moved here has to be added or moved in both;
// kColumns stays last because it is the count.
enum Column { cAccess, cRx, cTx, cDeviation, cPower, cRxTone, cTxTone, cSquelch, kColumns };

// Table field behind each grid column, indexed by Column.
const char* const kFields[kColumns] = {"AccessNumber", "RxFreq", "TxFreq",  "TxDev",
                                       "PowerLevel",   "CTCSSRx", "CTCSSTx", "Squelch"};

// Built from the current network at each call: network 3 gives "System3ConventionalChannels". The
// page hands the name to its base class while it is being constructed, so g_CurrentNetwork has to
// be set before then.
QString channelTable() { return QStringLiteral("System%1ConventionalChannels").arg(g_CurrentNetwork); }

QString none() { return NLSFmt(QStringLiteral("NONE")); }

// Falls back to a point when no symbol is set, so the replacing and comparing below work with a
// real character.
QString decimalSymbol() { return g_DecimalSymbol.isEmpty() ? QStringLiteral(".") : g_DecimalSymbol; }

// A frequency text in the user's decimal symbol as a number.
std::optional<double> frequencyNumber(const QString& text)
{
    // Gives no value for a text that is not a number. The column format then shows the text as it
    // is, and the Rx to Tx copy counts it as 0.
    return plat::TryLocaleNumber(text, {plat::NumberForm::Any, decimalSymbol(), true});
}

bool isAccessNumber(int n) { return n >= kFirstAccessNumber && n <= kLastAccessNumber; }

// Returns a reference into the current network's pool, so assigning to it changes the pool. 0
// means free and this page writes -1 for used. The access number itself is the index and is not
// checked here; callers must pass one that is in range.
int16_t& slot(int n) { return g_AccessNumbers[static_cast<size_t>(g_CurrentNetwork)][static_cast<size_t>(n)]; }

void release(int n)
{
    // Numbers outside the range are ignored. An empty or unreadable cell reads as 0, which would
    // otherwise index a place that belongs to no channel.
    if (isAccessNumber(n))
        slot(n) = 0;
}

std::vector<app::GridColumn> channelColumns()
{
    // Shows five decimals in the user's symbol. QString::number() writes a point whatever the
    // locale, hence the replacement: with a comma as symbol, 452,5 is shown as 452,50000.
    const auto frequency = [](const QVariant& v) {
        const std::optional<double> n = frequencyNumber(v.toString());
        if (!n)
            return v.toString();
        return QString::number(*n, 'f', 5).replace(QLatin1Char('.'), decimalSymbol());
    };
    // A function instead of a ready list, so the tone table is read when the drop-down asks for it
    // and not while the columns are being defined.
    const auto tones = [] { return app::ToneTexts(*g_DB, QStringLiteral("CTCSS_DCS")); };
    const auto numeric = [](int16_t key) { return static_cast<int16_t>(CheckForNumericKeys(key)); };
    const auto freqKey = [](int16_t key) { return static_cast<int16_t>(CheckForFrequency(key)); };
    // Turns each typed key into 0, so values in the coded columns come from their lists and not
    // from typing.
    const auto dropped = [](int16_t) { return int16_t{0}; };
    // The Delete key does nothing in these columns.
    const auto noDelete = [](int key, Qt::KeyboardModifiers) { return key == Qt::Key_Delete; };
    // The single blank pair in a value list is a placeholder. FillLists() puts in the power and
    // squelch codes, and LoadValues() the deviation codes, which depend on the bandwidth.
    std::vector<app::GridColumn> columns = {
        {.caption = QStringLiteral("Access Number"), .maxLength = 3, .filter = numeric, .helpId = 507005},
        {.caption = QStringLiteral("Rx Frequency (MHz)"), .maxLength = 11, .filter = freqKey, .format = frequency,
         .helpId = 507006},
        {.caption = QStringLiteral("Tx Frequency (MHz)"), .maxLength = 11, .filter = freqKey, .format = frequency,
         .helpId = 507006},
        {.caption = QStringLiteral("Tx Deviation"), .filter = dropped, .valueList = {{QString(), QString()}},
         .helpId = 507007},
        {.caption = QStringLiteral("Power Level"), .filter = dropped, .keyDown = noDelete,
         .valueList = {{QString(), QString()}}, .helpId = 507008},
        {.caption = QStringLiteral("CTCSS/DCS Rx"), .keyDown = noDelete, .dropDown = tones, .helpId = 507009},
        {.caption = QStringLiteral("CTCSS/DCS Tx"), .dropDown = tones, .helpId = 507009},
        {.caption = QStringLiteral("Squelch"), .filter = dropped, .keyDown = noDelete,
         .valueList = {{QString(), QString()}}, .helpId = 507010},
    };
    // Adds the field names by position, so the list above must hold kColumns entries in Column
    // order; a missing one would make this index run past the end.
    for (int c = 0; c < kColumns; ++c)
        columns[static_cast<size_t>(c)].field = QString::fromLatin1(kFields[c]);
    return columns;
}

// Two stores sit behind the page: the grid works on the channel table, while the fields below it
// belong to the network's own row. That is why loading, saving and reverting each deal with a grid
// part and a ConfigPage part. The number pool is a third state, which has to change together with
// the rows.
class frmConventionalChannels : public app::GridPage {
public:
    frmConventionalChannels()
        : GridPage({.table = channelTable(),
                    .checkText = QStringLiteral("Conventional Channels - grdConvChannels_BeforeColUpdate"),
                    // The grid's key filter reports under a text of its
                    // own; its key-down traps nothing.
                    .columns = app::WithGridLocations(
                        channelColumns(), {.keyPress = QStringLiteral("Conventional Channels grdConvChannels_KeyPress")}),
                    .maxMessage = QStringLiteral("The maximum number of Conventional Channels allowed is %0:s"),
                    .shared = {&g_rsConventionalChannels, QStringLiteral("SELECT * FROM %1").arg(channelTable())}})
    {
        ui.setupUi(this);
        SetPageKeyText(QStringLiteral("Conventional Channels Form_KeyDown"));
        // The columns are fixed after binding, and both need the widgets that setupUi() creates.
        BindGrid(ui.grdConvChannels);
        ui.grdConvChannels->FixColumns();
        // The grid writes an accepted cell's row at once.
        app::SetPageAfterCommit(*ui.grdConvChannels, {},
                                QStringLiteral("frmConventionalChannels grdConvChannels_AfterColUpdate"));
        using app::FieldKind;
        // These fields go to the network's row, not to the channel table. The two numeric ones
        // name their own error locations, whose uneven spelling and trailing blanks are part of
        // the reported text.
        BindRowFields(
            {.fields = {app::Field(ui.cboTxInhibitOnBusy, {.key = QStringLiteral("TxInhibitOnBusy"),
                                                          .kind = FieldKind::ListText}),
                        app::NumericField(ui.txtRevtoneBurstTime, Numeric(), {0, 250},
                                                           {.key = QStringLiteral("ReverseToneBurst"),
                                                            .location = {
                                                                .gotFocus = QStringLiteral(
                                                                    "Conventional Channels - txtRevtoneBurstTime_GotFocus"),
                                                                .keyPress = QStringLiteral(
                                                                    "Conventional Channels - txtRevtoneBurstTime_KeyPress"),
                                                                .validate = QStringLiteral(
                                                                    "Conventional Channels txtRevtoneBurstTime_Validate"),
                                                            }}),
                        app::Field(ui.cboReverseToneBurstPhaseShift,
                                   {.key = QStringLiteral("ReverseToneBurstPhaseShift"), .kind = FieldKind::ListText}),
                        app::Field(ui.chkAccessConvChannels,
                                   {.key = QStringLiteral("AccessConvChannels"), .kind = FieldKind::Check}),
                        app::NumericField(ui.txtCTCSSDCSInvalid, Numeric(), {0, 1000, 4},
                                                          {.key = QStringLiteral("CTCSS_DCSInvalid"),
                                                           .location = {
                                                               .gotFocus = QStringLiteral(
                                                                   "Conventional Channels - txtCTCSSDCSInvalid_GotFocus"),
                                                               .keyPress = QStringLiteral(
                                                                   "Conventional Channel - txtCTCSSDCSInvalid_KeyPress "),
                                                               .validate = QStringLiteral(
                                                                   "Conventional Channels - txtCTCSSDCSInvalid_Validate "),
                                                           }})},
             .checkOrder = {QStringLiteral("txtCTCSSDCSInvalid"), QStringLiteral("txtRevtoneBurstTime")}},
            NetworkRow());
    }

    void cmdAdd_Click() override;
    void cmdDelete_Click() override;

protected:
    void FillLists() override;
    void LoadValues() override;
    void SetFeatureSet() override;
    void SaveDataBody() override;
    // An open cell edit is committed first; a refused value stops the
    // revert.
    bool BeforeRevert() override { return CommitGridEdit(); }
    void RevertBody() override;
    bool CheckCell(int row, int column, const QString& oldText, QString& text) override;
    int MaxRows() const override { return m_maxChannels; }
    // Number 0 means that no pool number is taken on this path; cmdAdd_Click() calls newRow()
    // itself with a number it has reserved.
    std::vector<std::pair<QString, QVariant>> NewRow() const override { return newRow(0); }

private:
    std::vector<std::pair<QString, QVariant>> newRow(int accessNumber) const;
    void checkTxDev();
    bool channelRules();
    int16_t nextFreeAccessNumber() const;
    void rebuildPool();
    // 9 on the ZVEI dialling scheme, else 10.
    int maxChannels() const
    {
        // Read from the network's row, so the answer is right only for the row as it stands at the
        // call; LoadValues() and RevertBody() therefore ask again.
        return Row().Field(QStringLiteral("DiallingScheme")).toString() == NLSFmt(QStringLiteral("ZVEI")) ? 9 : 10;
    }
    // An empty or unreadable cell gives 0, which isAccessNumber() rejects, so such a row neither
    // takes nor frees a pool number.
    int accessNumberOf(int row) const { return Model()->CellText(row, cAccess).trimmed().toInt(); }

    // Limits both the number of rows and the highest number Add may hand out. The 10 holds until
    // LoadValues() sets it.
    int m_maxChannels = 10;
    Ui::frmConventionalChannels ui;
};

// --- Load -----------------------------------------------------------------------------

void frmConventionalChannels::FillLists()
{
    FillComboBox(ui.cboReverseToneBurstPhaseShift, {QStringLiteral("120"), QStringLiteral("180")}, 0);
    FillComboBox(ui.cboTxInhibitOnBusy, {QStringLiteral("None"), QStringLiteral("Busy"), QStringLiteral("Mute")}, 1);
    // The cells hold codes and the list supplies their texts. Deviation is left to LoadValues(),
    // where the bandwidth decides its entries.
    Model()->SetValueList(cPower, app::PowerLevelCodes());
    Model()->SetValueList(cSquelch, app::SquelchCodes());
}

// Narrow deviation is for universal-band radios only: on any other radio
// the network's Narrow channels become Medium, in the table.
void frmConventionalChannels::checkTxDev()
{
    app::Trapped(QStringLiteral("Conventional Channels CheckTxDev"), [] {
        // One statement repairs the whole table, code 3 being Narrow and 2 Medium. The row count
        // decides on the message: two changed rows give one message, and the next load finds none
        // and stays silent.
        const long changed =
            g_DB->Execute(QStringLiteral("UPDATE [%1] SET TxDev = '2' WHERE TxDev = '3'").arg(channelTable()));
        if (changed > 0)
            NLSMsgBox(NLSFmt(QStringLiteral("Narrow band is invalid, all Narrow bands have been set to Medium bands")), 64);
    });
}

// The order matters: the table is repaired and the value lists are ready before the grid reads its
// rows, so it never shows a deviation that its list does not offer.
void frmConventionalChannels::LoadValues()
{
    m_maxChannels = maxChannels();
    if (g_Bandwidth != 2)
        checkTxDev();
    Model()->SetValueList(cDeviation, app::DeviationCodes(g_Bandwidth == 2));
    // The tone list's first entry stands for no signalling, in the user's
    // language.
    app::NameNoToneRow(*g_DB, QStringLiteral("CTCSS_DCS"));
    // The revert point is taken after the repair above, so a revert keeps
    // it.
    GridPage::LoadValues();
    // Called in addition to the grid's load, for the fields bound to the network's row.
    ConfigPage::LoadValues();
}

void frmConventionalChannels::SetFeatureSet()
{
    app::Trapped(QStringLiteral("Conventional Channels CheckAccessLevel"), [this] {
        // The factory settings are hidden, not merely disabled, outside factory mode.
        for (QWidget* w :
             std::initializer_list<QWidget*>{ui.lblAccessConvChannels, ui.chkAccessConvChannels, ui.lblCTCSSDCSInvalid,
                                             ui.lblCTCSSDCSInvalidType, ui.txtCTCSSDCSInvalid})
            w->setVisible(g_FactoryMode);
        EnableControls({ui.lblAccessConvChannels, ui.chkAccessConvChannels}, g_FactoryMode);
        // The factory fields highlighted when the preference asks for it;
        // otherwise the check box in its label's colours, the box black on
        // white.
        if (g_HighlightRestrictedFields)
            DrawRestricted(ui.chkAccessConvChannels, true);
        else
            ui.chkAccessConvChannels->setPalette(ui.lblAccessConvChannels->palette());
        DrawRestricted(ui.txtCTCSSDCSInvalid, g_HighlightRestrictedFields);
    });
}

// --- Typing and cell checks --------------------------------------------------------------

bool frmConventionalChannels::CheckCell(int row, int column, const QString& oldText, QString& text)
{
    // True accepts the cell and false refuses it. The text may be rewritten on the way, and
    // accepting a number also changes the pool.
    switch (column) {
    case cAccess: {
        // Must come before the in-use test: the row's own number is marked used in the pool, so
        // leaving the cell unchanged would otherwise be reported as a clash.
        if (text == oldText)
            return true;
        // Comes before slot() because the number is used there as an index.
        if (!ValidateConvChannelNumber(text, true))
            return false;
        const int to = text.trimmed().toInt();
        if (slot(to) != 0) {
            NLSMsgBox(NLSFmt(QStringLiteral("Access Channel Number in use, please use another number")), 64);
            return false;
        }
        // Renumbering 103 to 107 marks 107 used and frees 103, so the next Add may hand 103 out
        // again. Without the release the old number would stay taken with no row using it.
        slot(to) = -1;
        release(oldText.trimmed().toInt());
        text = QString::number(to);
        return true;
    }
    case cRx:
    case cTx: {
        // A lone decimal symbol is not a number, so it is completed to a zero, "0.000000" or
        // "0,000000", before validation.
        if (text == decimalSymbol())
            text = QStringLiteral("0") + decimalSymbol() + QStringLiteral("000000");
        bool outOfBand = false;
        bool outOfRange = false;
        int32_t distress = 0;
        const bool rx = column == cRx;
        // The out-of-band result is not used here; channelRules() gathers it over all rows when
        // saving.
        if (!ValidateFrequency(text, rx ? kConventionalRxFrequency : kConventionalTxFrequency, true, true, false,
                               outOfBand, outOfRange, distress))
            return false;
        // A new Rx frequency is copied to Tx while Tx is still 0 or unreadable: Rx 452.5 with Tx 0
        // sets both to 452.5, but a Tx of 457.5 is kept. It works in this direction only, and not
        // when the validator has set the distress value.
        if (rx && distress == 0 && frequencyNumber(Model()->CellText(row, cTx)).value_or(0) == 0)
            Model()->WriteCell(row, cTx, text);
        return true;
    }
    case cRxTone:
    case cTxTone:
        // Only an empty tone is refused. No signalling has an entry of its own, the text that
        // none() gives.
        return !text.isEmpty();
    default:
        return true;
    }
}

// --- Add and delete -----------------------------------------------------------------------

std::vector<std::pair<QString, QVariant>> frmConventionalChannels::newRow(int accessNumber) const
{
    // The zero Tx frequency lets the first Rx entry fill Tx in CheckCell(). The deviation is 3
    // (Narrow) only for bandwidth 2, so a new row is never one that checkTxDev() would have to
    // change.
    return {{QStringLiteral("AccessNumber"), accessNumber},
            {QStringLiteral("RxFreq"), QStringLiteral("0")},
            {QStringLiteral("TxFreq"), QStringLiteral("0")},
            {QStringLiteral("TxDev"), g_Bandwidth == 2 ? QStringLiteral("3") : QStringLiteral("2")},
            {QStringLiteral("PowerLevel"), QStringLiteral("3")},
            {QStringLiteral("CTCSSRx"), none()},
            {QStringLiteral("CTCSSTx"), none()},
            {QStringLiteral("Squelch"), QStringLiteral("1")}};
}

// The lowest free number the network may use, marked used; 0 when none is
// free.
int16_t frmConventionalChannels::nextFreeAccessNumber() const
{
    // An error while searching also gives 0, so the caller treats it like a full pool.
    return app::Trapped<int16_t>(QStringLiteral("Conventional Channels - NextFreeAccessNumber"), 0, [this] {
        // With a maximum of 9 the search covers 101 to 109, with 10 it goes on to 110.
        for (int n = kFirstAccessNumber; n < kFirstAccessNumber + m_maxChannels; ++n)
            if (slot(n) == 0) {
                // Reserved at once although the method is const, since the pool is global. A
                // caller that ends up without a row has to release the number.
                slot(n) = -1;
                return static_cast<int16_t>(n);
            }
        return int16_t{0};
    });
}

void frmConventionalChannels::rebuildPool()
{
    // Clears the current network's whole range, not just the part m_maxChannels allows, so marks
    // left by rows that are gone disappear before the present rows are marked.
    for (int n = kFirstAccessNumber; n <= kLastAccessNumber; ++n)
        slot(n) = 0;
    for (int r = 0; r < Model()->rowCount(); ++r)
        if (isAccessNumber(accessNumberOf(r)))
            slot(accessNumberOf(r)) = -1;
}

void frmConventionalChannels::cmdAdd_Click()
{
    app::Trapped(QStringLiteral("Conventional Channels cmdAdd_Click "), [this] {
        // The row limit is tested first. Below it, an open cell edit has to end successfully; if
        // its value is refused, no channel is added.
        app::KitGrid& grid = *ui.grdConvChannels;
        if (Model()->rowCount() >= m_maxChannels) {
            NLSMsgBox(NLSFmt(QStringLiteral("The maximum number of Conventional Channels allowed is %0:s"),
                             QStringList{QString::number(m_maxChannels)}),
                      64);
        } else if (!grid.IsEditing() || grid.EndEdit()) {
            // A pool out of step with the table (numbers never given back)
            // is rebuilt from it, which frees a number while the table holds
            // fewer rows than the maximum; a channel never gets the number 0.
            int16_t number = nextFreeAccessNumber();
            if (number == 0) {
                rebuildPool();
                number = nextFreeAccessNumber();
            }
            // Still 0 after the rebuild means no number was obtained, and then no row is added.
            if (number != 0) {
                try {
                    Model()->AddRow(newRow(number));
                } catch (...) {
                    // The number was reserved before the row existed. If adding fails it goes back
                    // to the pool, and the error goes on to Trapped().
                    release(number);
                    throw;
                }
            }
        }
        // Reached after a refused Add as well, so the cursor ends on the last row in either case.
        grid.MoveLast();
        grid.setFocus();
    });
}

void frmConventionalChannels::cmdDelete_Click()
{
    app::Trapped(QStringLiteral("Conventional Channels cmdDelete_Click"), [this] {
        app::KitGrid& grid = *ui.grdConvChannels;
        if (Model()->rowCount() > 0) {
            // The open edit is dropped, not committed, as its row is about to go. A value that
            // would fail its check therefore cannot block the delete.
            grid.CancelEdit();
            // A negative current row, meaning none is selected, becomes the first row.
            const int row = std::max(grid.CurrentRow(), 0);
            // Read before the delete, because afterwards the same index belongs to the next row
            // and the wrong number would be freed.
            const int number = accessNumberOf(row);
            Model()->DeleteRow(row);
            // Freed only after the row is gone: if DeleteRow() throws, the row remains and its
            // number stays marked.
            release(number);
            // Of five rows, deleting index 2 stays on index 2, now the following channel; deleting
            // index 4 moves to 3. When the table becomes empty, the row passed is -1.
            grid.SetCurrent(std::min(row, Model()->rowCount() - 1), std::max(grid.CurrentColumn(), 0));
        }
        grid.setFocus();
    });
}

// --- Save and revert ------------------------------------------------------------------------

// Every row's number and frequencies (first failure ends it), then the
// type-approval question once for all rows.
bool frmConventionalChannels::channelRules()
{
    bool outside = false;
    for (int r = 0; r < Model()->rowCount(); ++r) {
        // Validated again although cells are checked when left, because rows can reach the grid
        // from the table without passing through CheckCell().
        if (!ValidateConvChannelNumber(Model()->CellText(r, cAccess), false)) {
            NLSMsgBox(NLSFmt(QStringLiteral("The Access Number is set outside the Conventional Channel limits")), 64);
            return false;
        }
        // Rx is tested before Tx within a row, so when both are bad the message names Rx.
        for (const int c : {cRx, cTx}) {
            bool outOfBand = false;
            bool outOfRange = false;
            int32_t distress = 0;
            if (!ValidateFrequency(Model()->CellText(r, c), c == cRx ? kConventionalRxFrequency : kConventionalTxFrequency,
                                   true, false, false, outOfBand, outOfRange, distress)) {
                NLSMsgBox(NLSFmt(c == cRx ? QStringLiteral("Invalid Rx frequency information")
                                          : QStringLiteral("Invalid Tx frequency information")),
                          64);
                return false;
            }
            // Stays true once a frequency is out of band, so ten such channels still lead to one
            // question.
            outside = outside || outOfBand;
        }
    }
    // With nothing out of band the question is skipped. Any answer but Yes returns false, which
    // stops the save and puts the focus back on the grid.
    return !outside ||
           NLSMsgBox(NLSFmt(QStringLiteral("The frequencies entered are outside the type approval range of this radio. "
                                           "Click Yes if you wish to keep these frequencies, or No if you want to edit "
                                           "them.")),
                     36) == plat::Answer::Yes;
}

void frmConventionalChannels::SaveDataBody()
{
    // channelRules() reads the cells from the model, so a value still being edited has to be
    // committed first; a refused one ends the save here.
    if (!CommitGridEdit())
        return;
    // Set to false in advance, so that the early return after a failed rule leaves the form marked
    // as not valid.
    app::SetFormValid(false);
    if (!channelRules()) {
        ui.grdConvChannels->setFocus();
        return;
    }
    // The fields' checks and the row's write, then the revert point.
    ConfigPage::SaveDataBody();
    // Only a valid save moves the revert point; after a failed one, a revert still goes back to
    // the earlier rows.
    if (app::FormValid())
        TakeGridRevertPoint();
}

void frmConventionalChannels::RevertBody()
{
    // The rows come back first because rebuildPool() reads them. Numbers taken or freed since the
    // revert point are corrected that way without being tracked one by one.
    GridPage::RevertBody();
    rebuildPool();
    ConfigPage::RevertBody();
    // Follows the row's revert, as the dialling scheme may have come back with it: a return to
    // ZVEI brings the maximum from 10 down to 9.
    m_maxChannels = maxChannels();
    // The settings put back are stored at once.
    WriteValues();
}

} // namespace

KV_PAGE(frmConventionalChannels)

} // namespace ralun

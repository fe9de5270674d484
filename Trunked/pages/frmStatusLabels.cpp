// Status labels page (KV4735 and KV4740): the statuses of the current
// network, numbered 1 to 30, each with the label the radio shows for it, in
// a grid over a row array. A save of a page with labels ticks the radio
// menu's Data Entry and Select Status functions.
#include "pages/LabelGrid.h"
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/RadioMenu.h"
#include "nls/NLS.h"
#include "ui_frmStatusLabels.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

namespace ralun {

namespace {

constexpr int kInformation = 64;
constexpr int kExclamation = 48;
// One limit for three uses: the most rows the grid takes, the highest ID that CheckCell accepts,
// and the last ident of a clipboard import. Since the IDs are unique whole numbers from 1 up, 30
// IDs fill exactly 30 rows, so the uses must change together.
constexpr int kMaxLabels = 30;

// The name is built from g_CurrentNetwork at the moment of the call. The constructor calls this
// twice, for the grid's table and for the shared recordset's query, so both name the same
// network's table.
QString labelTable() { return GridTableName(g_CurrentNetwork, "StatusLabelTable"); }

// Digits and Backspace; other keys are dropped without a beep.
int16_t statusKey(int16_t key) { return (key >= '0' && key <= '9') || key == 8 ? key : int16_t{0}; }

// The base class runs the grid and calls back into the overrides below: NewRowCells fills an added
// row, CheckCell judges one edited cell, RowRules judges the set as a whole and AfterRows follows
// the writing of the rows. What is particular to status labels is passed in as options by the
// constructor.
class frmStatusLabels : public LabelGridPage {
public:
    // The base takes its options before the ui member exists, so nothing in this list may refer to
    // a widget; the grid is handed over in the body.
    frmStatusLabels()
        : LabelGridPage({.table = labelTable(),
                         .columns = app::WithGridLocations(
                             {{.caption = QStringLiteral("Status ID"),
                               .field = QStringLiteral("StatusID"),
                               .maxLength = 2,
                               .filter = statusKey},
                              {.caption = QStringLiteral("Label"),
                               .field = QStringLiteral("Label"),
                               .maxLength = 8,
                               .filter = LabelKey}},
                             {.keyPress = QStringLiteral("Status Labels grdStatusLabels_KeyPress ")}),
                         .maximum = kMaxLabels,
                         .maxText = QStringLiteral("The maximum number of Status Labels allowed is %0:s"),
                         .noneColumn = -1,
                         .addRepeatText = QStringLiteral("Status Labels AddRepeat"),
                         .deleteText = QStringLiteral("Status Labels cmdDelete_Click  "),
                         .checkText = QStringLiteral("grdStatusLabels BeforeColUpdate"),
                         .shared = {&g_rsStatusLabel, QStringLiteral("SELECT * FROM ") + labelTable()}})
    {
        // This creates grdStatusLabels and has to come before BindGrid, which is given the pointer
        // it sets.
        ui.setupUi(this);
        BindGrid(ui.grdStatusLabels);
        SetPageKeyText(QStringLiteral("Status Labels Form_KeyDown"));
        // The import takes idents from 1 to kMaxLabels, the same range as CheckCell. The stem is
        // the word that NewRowCells also puts before an id, so a change of one calls for the
        // other.
        BindClipboard(
            {.firstIdent = 1,
             .lastIdent = [] { return kMaxLabels; },
             .invalidIdent = 8,
             .invalidLabel = 16,
             .stem = QStringLiteral("LABEL"),
             .notValid = QStringLiteral("The clipboard does not contain valid Status Label data."),
             .identsAndLabelsInUse = QStringLiteral("One or more Status Label IDs and Names are already in use. Do "
                                                    "you want to overwrite these records?"),
             .identsInUse = QStringLiteral("One or more Status Label IDs are already in use. Do you want to "
                                           "overwrite these records?"),
             .labelsInUse = QStringLiteral("One or more Status Label Names are already in use. Do you want to "
                                           "overwrite these records?"),
             .noneFits = QStringLiteral("Adding any of these Status Labels would exceed the maximum of %0:s. No "
                                        "Status Labels will be imported."),
             .someFit = QStringLiteral("Adding all of these Status Labels would exceed the maximum of %0:s. Some "
                                       "Status Labels will not be added."),
             .invalidData = QStringLiteral("One or more Status Labels contain invalid data.  These fields will be "
                                           "set to default values."),
             .ready = QStringLiteral("There are %0:s Status Label records ready to be imported.  Do you want to "
                                     "continue?"),
             .failure = QStringLiteral("Unable to paste Status Label information"),
             .copyText = QStringLiteral("Status Labels Form -> Copy StatusLabel"),
             .selectAllText = QStringLiteral("Status Labels Form -> Select All")});
    }

protected:
    // "LABEL" and the new row's id.
    void NewRowCells(int row, int ident, int) override
    {
        // The translated word is trimmed so that no blank stands between it and the number: ident
        // 7 gives LABEL7. The longest English result, LABEL30, has 7 characters and fits the
        // column's 8.
        Model()->SetCell(row, cLabel, NLSFmt(QStringLiteral("LABEL")).trimmed() + QString::number(ident));
    }

    // True accepts the text; a refusal returns through Refuse with the cell's old text. Any column
    // other than cId is treated as the label.
    bool CheckCell(int row, int column, const QString& oldText, QString& text) override
    {
        if (column == cId) {
            const std::optional<double> read = plat::TryLocaleNumber(text, {plat::NumberForm::Whole, QString(), true});
            // The 0 is never compared with other rows: a text that is not a number is refused just
            // below, before id is used.
            const int id = read ? static_cast<int>(*read) : 0;
            if (!read) {
                NLSMsgBox(NLSFmt(QStringLiteral("Field must contain a numeric value.")), kInformation);
                return Refuse(oldText);
            }
            // The range comes before the uniqueness test, so 0 or 31 is turned down as out of
            // range whatever the other rows hold.
            if (!ValidateNumericRange(text, 1, kMaxLabels, 0, true))
                return Refuse(oldText);
            // The number is compared, not the typed text, so 05 counts as 5.
            if (IdentElsewhere(row, id)) {
                NLSMsgBox(NLSFmt(QStringLiteral("The Status ID field must be unique")), kExclamation);
                return Refuse(oldText);
            }
            return true;
        }
        // Characters are tested against the radio's display set first; only a text that passes is
        // compared with the other labels.
        if (!ValidateCharacters(text, DisplayCharacterSet(), true, false))
            return Refuse(oldText);
        if (LabelElsewhere(row, text)) {
            NLSMsgBox(NLSFmt(QStringLiteral("The Label text must be unique")), kExclamation);
            return Refuse(oldText);
        }
        return true;
    }

    bool RowRules() override { return LabelsUnique(); }

    // Written with the rows, on every model; nothing clears them.
    void AfterRows() override
    {
        // With no rows the menu functions are left alone: a save after the last label is deleted
        // neither ticks nor unticks them.
        if (Model()->IsEmpty())
            return;
        TickMenuFunction(QStringLiteral("DATA ENTRY"));
        TickMenuFunction(QStringLiteral("SELECT STATUS"));
    }

private:
    Ui::frmStatusLabels ui;
};

} // namespace

KV_PAGE(frmStatusLabels)

} // namespace ralun

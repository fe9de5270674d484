// Preset calls page: the numbered preset calls of the current network (id,
// label, the call string the radio dials) in a grid over a row array, and
// the call strings behind the radio's two function-key preset calls. The
// KV4735 and KV4740 hold 100 presets, the other models 20.
#include "pages/LabelGrid.h"
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/RadioMenu.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "ui_frmPresetCalls.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <QEvent>
#include <QLineEdit>

namespace ralun {

namespace {

constexpr int kInformation = 64;
constexpr int kQuestion = 36;
enum Column { cCallString = 2 };
constexpr int kCallStringLength = 32;
constexpr unsigned kInvalidCallString = 8;

QString presetTable() { return GridTableName(g_CurrentNetwork, "PresetCalls"); }

QString none() { return NLSFmt(QStringLiteral("NONE")); }

int maximumOfModel() { return g_RadioModel == 18 || g_RadioModel == 19 ? 100 : 20; }

bool holdsPresets() { return g_RadioModel == 18 || g_RadioModel == 19; }

// The call string column: digits, "*", "#" and Backspace; other keys are
// dropped without a beep.
int16_t callStringKey(int16_t key)
{
    return (key >= '0' && key <= '9') || key == '*' || key == '#' || key == 8 ? key : int16_t{0};
}

class frmPresetCalls : public LabelGridPage {
public:
    frmPresetCalls()
        : LabelGridPage({.table = presetTable(),
                         .columns = app::WithGridLocations(
                             {{.caption = QStringLiteral("Preset ID"),
                                      .field = QStringLiteral("PresetID"),
                                      .maxLength = 2,
                                      .filter = NumericKey,
                                      .helpId = 510003},
                                     {.caption = QStringLiteral("Label"),
                                      .field = QStringLiteral("Label"),
                                      .maxLength = 8,
                                      .filter = LabelKey,
                                      .helpId = 510004},
                                     {.caption = QStringLiteral("Call String"),
                                      .field = QStringLiteral("CallString"),
                                      .maxLength = 32,
                                      .filter = callStringKey,
                                      .helpId = 510005}},
                             {.keyPress = QStringLiteral("Preset Calls grdPresetCalls_KeyPress "),
                              .keyDown = QStringLiteral("Preset Calls grdPresetCalls_KeyDown")}),
                         .maximum = maximumOfModel(),
                         .maxText = QStringLiteral("The maximum number of Preset Calls allowed is %0:s"),
                         .noneColumn = -1,
                         .addRepeatText = QStringLiteral("Preset Calls AddRepeat Function"),
                         .deleteText = QStringLiteral("Preset Calls cmdDelete_Click"),
                         .checkText = QStringLiteral("Preset Calls grdPresetCalls_BeforeColUpdate"),
                         .shared = {&g_rsPresetCalls, QStringLiteral("SELECT * FROM ") + presetTable()}})
    {
        ui.setupUi(this);
        BindGrid(ui.grdPresetCalls);
        SetPageKeyText(QStringLiteral("Preset Calls Form_KeyDown"));
        BindClipboard(
            {.firstIdent = 0,
             .lastIdent = [] { return g_MaxPresetCalls - 1; },
             .fallbackIdent = 0,
             .invalidIdent = 16,
             .invalidLabel = 32,
             .stem = QStringLiteral("PRESET"),
             .notValid = QStringLiteral("The clipboard does not contain valid Preset Call data."),
             .identsAndLabelsInUse = QStringLiteral("One or more Preset Call IDs and Labels are already in use. Do you "
                                                    "want to overwrite these records?"),
             .identsInUse = QStringLiteral("One or more Preset Call IDs are already in use. Do you want to overwrite "
                                           "these records?"),
             .labelsInUse = QStringLiteral("One or more Preset Call Labels are already in use. Do you want to "
                                           "overwrite these records?"),
             .noneFits = QStringLiteral("Adding any of these Preset Calls would exceed the maximum of %0:s. No Preset "
                                        "Calls will be imported."),
             .someFit = QStringLiteral("Adding all of these Preset Calls would exceed the maximum of %0:s. Some Preset "
                                       "Calls will not be added."),
             .invalidData = QStringLiteral("One or more Prest Calls contain invalid data.  These fields will be set "
                                           "to default values."),
             .ready = QStringLiteral("There are %0:s Preset Call records ready to be imported.  Do you want to "
                                     "continue?"),
             .failure = QStringLiteral("Unable to paste Preset Call information"),
             .copyText = QStringLiteral("Preset Calls Form -> Copy PrestCalls"),
             .selectAllText = QStringLiteral("Preset Calls Form -> Select All")});
        BindRowFields({.fields = {functionKey(ui.txtFuncKeyPresetCall1, "FuncKeyPresetCall1"),
                                  functionKey(ui.txtFuncKeyPresetCall2, "FuncKeyPresetCall2")}},
                      NetworkRow(true));
    }

protected:
    void LoadValues() override
    {
        ArrayGridPage::LoadValues();
        activated();
    }

    // Each activation takes the model's maximum again (the specification
    // page may have changed the model); more stored presets than it allows
    // are kept, with a warning.
    void changeEvent(QEvent* event) override
    {
        LabelGridPage::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && IsLoaded() &&
            maximumOfModel() != g_MaxPresetCalls)
            app::Trapped(QStringLiteral("Preset Calls Form_Activate"), [this] { activated(); });
    }

    int MaxRows() const override { return g_MaxPresetCalls; }

    // The lowest of 1 to the maximum less one that no row holds, else 0.
    int NewIdent() const override
    {
        for (int n = 1; n < g_MaxPresetCalls; ++n)
            if (!IdentHeld(n))
                return n;
        return 0;
    }

    // "PRESET" and the lowest number that makes a label no row holds; a
    // call string still to be entered.
    void NewRowCells(int row, int, int) override
    {
        const QString stem = NLSFmt(QStringLiteral("PRESET")).trimmed();
        QString label = stem + QString::number(Model()->LastRow());
        for (int k = 1; k < g_MaxPresetCalls; ++k) {
            if (!LabelElsewhere(row, stem + QString::number(k))) {
                label = stem + QString::number(k);
                break;
            }
        }
        Model()->SetCell(row, cLabel, label);
        Model()->SetCell(row, cCallString, none());
    }

    bool CheckCell(int row, int column, const QString& oldText, QString& text) override
    {
        switch (column) {
        case cId: {
            if (text.size() == 2 && text.startsWith(QLatin1Char('0')))
                text = text.mid(1);
            const std::optional<double> read = plat::TryLocaleNumber(text, {plat::NumberForm::Whole, QString(), true});
            const int id = read ? static_cast<int>(*read) : 0;
            if (!read) {
                NLSMsgBox(NLSFmt(QStringLiteral("Field must contain a numeric value.")), kInformation);
                return Refuse(oldText);
            }
            if (!ValidateNumericRange(text, 0, g_MaxPresetCalls - 1, 0, true))
                return Refuse(oldText);
            if (IdentElsewhere(row, id)) {
                NLSMsgBox(NLSFmt(QStringLiteral("The PresetID must be unique")), kInformation);
                return Refuse(oldText);
            }
            return true;
        }
        case cLabel:
            if (!ValidateCharacters(text, DisplayCharacterSet(), true, false))
                return Refuse(oldText);
            if (LabelElsewhere(row, text)) {
                NLSMsgBox(NLSFmt(QStringLiteral("The PresetLabel must be unique")), kInformation);
                return Refuse(oldText);
            }
            return true;
        default:
            return ValidatePresetCallString(text, true) || Refuse(oldText);
        }
    }

    // Row by row: a call string still "NONE", then a label a later row
    // repeats.
    bool RowRules() override
    {
        return LabelsUnique([this](int row) {
            if (Model()->Cell(row, cCallString) != none())
                return true;
            NLSMsgBox(NLSFmt(QStringLiteral("NONE is not a valid Preset Call String")), kInformation);
            return false;
        });
    }

    // Asked once every check has passed; the answer is written with the
    // rows.
    bool SaveRules() override
    {
        m_tickSelectPreset = !Model()->IsEmpty() && holdsPresets() &&
                             !CheckMenuFunctionIsEnabled(QStringLiteral("SELECT PRESET")) &&
                             NLSMsgBox(NLSFmt(QStringLiteral("Enable Select Preset option in the User Defined Menu?")),
                                       kQuestion) == plat::Answer::Yes;
        return true;
    }

    void AfterRows() override
    {
        if (m_tickSelectPreset)
            TickMenuFunction(QStringLiteral("SELECT PRESET"));
    }

    // A pasted call string: its check with messages (at most 32 characters).
    unsigned CheckOtherFields(QStringList& fields) const override
    {
        const QString& call = fields[cCallString];
        return ValidatePresetCallString(call, true) && call.size() <= kCallStringLength ? 0 : kInvalidCallString;
    }
    // An invalid call string is entered anew: the new row's "NONE", which a
    // save refuses.
    void RepairFields(QStringList& fields, unsigned flags) const override
    {
        if (flags & kInvalidCallString)
            fields[cCallString] = none();
    }

    // A cell its check refuses stops the revert; the page keeps its rows.
    bool BeforeRevert() override { return EndCellEdit(); }

private:
    // A function-key preset call: "N" makes the whole box "NONE"; "*", "#"
    // and digits pass, other keys beep. A refused text goes back silently.
    app::FieldSpec functionKey(QLineEdit* box, const char* key)
    {
        return app::Field(box, {.key = QString::fromLatin1(key),
                                .filter =
                                    [box](int16_t k) -> int16_t {
                                        if (k == 'N' || k == 'n') {
                                            box->setText(none());
                                            box->selectAll();
                                            return 0;
                                        }
                                        return k == '*' || k == '#' ? k : NumericKey(k);
                                    },
                                .check = [](QString& text) { return ValidateFuncKeyPresetCall(text); },
                                .location = locations(box)});
    }
    // The handlers' texts: each "Preset Calls ", the handler's name and a
    // blank, but the second box's focus handler, which has no blank.
    static app::FieldLocations locations(QLineEdit* box)
    {
        app::FieldLocations at = app::HandlerNames(QStringLiteral("Preset Calls "), box->objectName(), QStringLiteral(" "));
        if (box->objectName() == QLatin1String("txtFuncKeyPresetCall2"))
            at.gotFocus = QStringLiteral("Preset Calls txtFuncKeyPresetCall2_GotFocus");
        return at;
    }

    void activated()
    {
        g_MaxPresetCalls = maximumOfModel();
        const auto stored = g_DB->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(presetTable()),
                                                plat::dao::Snapshot);
        if (stored->Field(0).toInt() > g_MaxPresetCalls) {
            const QString most = QString::number(g_MaxPresetCalls);
            NLSMsgBox(NLSFmt(QStringLiteral("The current radio model only supports %0:s presets."), QStringList{most}) +
                          QStringLiteral("\r\n") +
                          NLSFmt(QStringLiteral("Presets greater than %0:s will not be accessible from the radio"),
                                 QStringList{QString::number(g_MaxPresetCalls - 1)}),
                      kInformation);
            Grid()->viewport()->update();
        }
    }

    bool m_tickSelectPreset = false;
    Ui::frmPresetCalls ui;
};

} // namespace

KV_PAGE(frmPresetCalls)

} // namespace ralun

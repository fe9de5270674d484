// Fleet identity page: the network's dialling scheme, the numbers that place
// the radio's fleet in the numbering, the ANN numbering model and the fleet
// structure (prefix ranges with their fleet sizes). The arithmetic is in
// pages/FleetNumbering.h; this is the page over it.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "pages/FleetNumbering.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "ui_frmFleetID.h"
#include "validation/Numbering.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <QApplication>
#include <QScopeGuard>

#include <optional>

namespace ralun {

namespace {

using app::FieldKind;

// Lets the user edit the fleet identity of the current network and its fleet structure table, and
// keeps the two consistent. The dialling scheme steers nearly everything: schemeSelectable opens
// the fields it uses, sets up the grid columns and converts the identity between MPT and ANN
// numbers. Several rules write to the network's row or the table at once, before a save, so a
// revert has to write the old values back. A save checks the fields that the scheme uses, then the
// structure, and stores both together. Grid edits pass through CheckCell before they are taken and
// through afterEdit once they are stored.
QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }
// The lists show translated items, so a scheme is recognised by comparing with the translation of
// its English name. The literals used here must match the list items exactly.
bool isScheme(const QString& text, const char* english) { return text == tr(english); }
// These three schemes share the highest-number and group fields. Nokia ANN and CPSX use the fleet
// structure grid instead.
bool isMptScheme(const QString& s)
{
    return isScheme(s, "MPT 1343") || isScheme(s, "ZVEI") || isScheme(s, "Number Presets");
}
// Blank text and text that is no number both give 0. Where the difference matters, the text is
// tested first or read with TryLocaleNumber.
int number(const QString& text) { return text.trimmed().toInt(); }

// The table's columns in the model: the grid shows four of them under Nokia
// ANN and five under CPSX (the others hidden).
enum Col { cStart = 0, cStop, cFpp, cMep, cLarge, cMedium, cSmall };
// The order must agree with Col, with the captions in gridColumns and with the members read in
// rowOf and fieldOf, since all of them are matched by position.
const char* const kFields[] = {"StartPrefix", "StopPrefix", "ANN_FPP", "ANN_MEP", "LMS_L", "LMS_M", "LMS_S"};

// Lists all seven columns whatever the scheme; setUpColumns later hides those that the scheme does
// not use. The prefixes take up to 3 typed digits, the other columns 2.
std::vector<app::GridColumn> gridColumns()
{
    const char* const captions[] = {"Prefix Start", "Prefix Stop", "FPP", "MEP", "Large", "Medium", "Small"};
    std::vector<app::GridColumn> out;
    for (int c = 0; c < 7; ++c)
        out.push_back({.caption = QString::fromLatin1(captions[c]),
                       .field = QString::fromLatin1(kFields[c]),
                       .maxLength = c < 2 ? 3 : 2,
                       .filter = NumericKey,
                       .location = {.keyPress = QStringLiteral("Fleet Structure Grid KeyPress")}});
    return out;
}

// A row of the grid; a stored cell that is no number raises (13), an empty
// one counts 0.
FleetStructRow rowOf(const app::TableGridModel& m, int r)
{
    // Unlike number(), this keeps a wrong cell from passing as 0: only a blank one does.
    const auto v = [&](int c) {
        const QString text = m.CellText(r, c).trimmed();
        if (text.isEmpty())
            return 0;
        const std::optional<double> value = plat::TryLocaleNumber(text, {plat::NumberForm::Whole, QString(), true});
        if (!value)
            plat::Raise(plat::ErrNo::TypeMismatch, plat::StandardDescription(plat::ErrNo::TypeMismatch));
        return static_cast<int>(*value);
    };
    return {v(cStart), v(cStop), v(cFpp), v(cMep), v(cLarge), v(cMedium), v(cSmall)};
}
// The counterpart of rowOf, for loops over columns. The index is not tested, so c must be a Col
// value from 0 to 6.
int fieldOf(const FleetStructRow& row, int c)
{
    const int values[] = {row.start, row.stop, row.fpp, row.mep, row.large, row.medium, row.small};
    return values[c];
}

// Run ahead of the rule checks, because number() would hand them a 0 for text that is no number.
bool numberMessage(const QString& text)
{
    const bool ok = plat::TryLocaleNumber(text, {plat::NumberForm::Whole, QString(), true}).has_value();
    if (!ok)
        NLSMsgBox(tr("Field must be a number."), 64);
    return ok;
}

// The grid page supplies the table and its model; this class adds the identity fields above it and
// the rules that run between the two.
class frmFleetID : public app::GridPage {
public:
    // The table names are built from the network that is current at construction.
    frmFleetID()
        : GridPage({.table = FleetStructTableName(g_CurrentNetwork),
                    .checkText = QStringLiteral("Fleet Definition BeforeColUpdate Event"),
                    .columns = gridColumns(),
                    .maxMessage = QStringLiteral("The maximum number of definitions is 128"),
                    // The group numbers the unit-range update clears go back
                    // with the table.
                    .revertAlso = {{.table = QStringLiteral("System%1GroupGridTable").arg(g_CurrentNetwork)}}})
    {
        ui.setupUi(this);
        const auto beep = [] { QApplication::beep(); };
        // Builds a plain digits-only field; used for the emergency prefix and ident, whose checks
        // take no account of the scheme.
        const auto text = [](QWidget* w, const char* key, int length, app::FieldCheck check,
                             std::function<app::FieldHint()> hint) {
            return app::Field(w, {.key = QString::fromLatin1(key), .filter = NumericKey, .check = std::move(check),
                                  .typedLength = length, .hintNow = std::move(hint)});
        };
        // Wraps a constant range as a function, since the field table asks for its hint through a
        // call. Other fields work the range out at that moment.
        const auto fixed = [](int minimum, int maximum) { return [=] { return Hint(minimum, maximum); }; };
        // The prime dispatcher and emergency numbers: 0 for none, else a
        // number of the fleet (under CPSX a dialled number of the fleet
        // structure, typed up to the longest of its kind: 5 and 8 digits;
        // backspace still works).
        const auto prime = [this](QWidget* w, const char* key, bool emergency) {
            // The longest number applies only under CPSX; the other schemes are held by the typed
            // length of 8.
            const int longest = emergency ? 8 : 5;
            return app::Field(
                w, {.key = QString::fromLatin1(key),
                    .filter = [this, w, longest](int16_t k) -> int16_t {
                        // A selection the key replaces makes room for it.
                        const auto* edit = qobject_cast<QLineEdit*>(w);
                        // With 5 digits in the dispatcher box and 2 of them selected, 3 remain and
                        // the key passes. With nothing selected, 5 remain and the key is dropped.
                        const auto kept = value(w).length() - (edit ? edit->selectedText().length() : 0);
                        if (k != 8 && cpsx() && kept >= longest)
                            return 0;
                        return NumericKey(k);
                    },
                    .check = [this, emergency](QString& t) {
                        // Blank has to be caught first: number() turns it into 0, which the next
                        // test accepts as no prime number.
                        if (t.trimmed().isEmpty()) {
                            NLSMsgBox(emergency ? tr("Field cannot be blank.") : tr("Field must contain a numeric value."),
                                      64);
                            return false;
                        }
                        if (number(t) == 0)
                            return true;
                        if (cpsx())
                            return cpsxPrime(t, emergency);
                        // These validators answer true when they refuse the text, while a field
                        // check answers true to accept it, hence the negation. The same holds for
                        // the other negated calls in the field table.
                        const auto highest = static_cast<int16_t>(number(value(ui.txtHighestIndNumInFlt)));
                        return emergency ? !ValidatePrimeEmergNum(t, scheme(), highest, true)
                                         : !ValidatePrimeDespNum(t, scheme(), highest, true);
                    },
                    .typedLength = 8,
                    .hintNow = [this] { return primeHint(); }});
        };
        const auto events = [](const char* name, const char* keyPress = "KeyPress") {
            return app::EventNames(QString::fromLatin1(name), QString::fromLatin1(keyPress));
        };
        BindRowFields(
            app::WithLocations({.fields =
                 {app::Field(ui.cboDiallingSchemeFtID,
                             {.key = QStringLiteral("DiallingScheme"), .kind = FieldKind::ListText,
                              .filter = app::RefuseTyping(beep),
                              .check = [](QString& t) { return ValidateDiallingScheme(t); },
                              .translateStored = true, .freeText = true,
                              .items = {"MPT 1343", "ZVEI", "Number Presets", "Nokia ANN", "CPSX"},
                              .location = [] {
                                  // Takes the usual event names and replaces only the one for the
                                  // click; the lambda is called on the spot.
                                  app::FieldLocations at = app::EventNames(QStringLiteral("Dialling Scheme FtID"));
                                  at.click = QStringLiteral("DiallingScheme FtID Click Event");
                                  return at;
                              }()}),
                  app::Field(ui.txtFltNumPrefix,
                             {.key = QStringLiteral("FleetNumberPrefix"), .filter = NumericKey,
                              .check = [this](QString& t) {
                                  // Outside Nokia ANN the model list is greyed, so "None" is
                                  // passed and a model left over from before has no influence.
                                  return !ValidateFltNumPrefix(t, scheme(), annScheme() ? model() : tr("None"), true);
                              },
                              .typedLength = 3,
                              .afterCheck = [this] { cpsxAfterPrefix(); },
                              .hintNow = [this] { return prefixHint(); }}),
                  app::Field(ui.txtFltIndNum,
                             {.key = QStringLiteral("FleetIndNumber"), .filter = NumericKey,
                              .check = [this](QString& t) { return checkFleetIndividual(t); },
                              .typedLength = 4,
                              .afterCheck =
                                  [this] {
                                      // Under CPSX the unit ranges hang on the fleet number, so
                                      // they are worked out again after its check.
                                      if (cpsx())
                                          updateUnitRanges();
                                  },
                              .hintNow = [this] { return cpsx() ? Hint(20, 79) : Hint(2001, 6050); }}),
                  app::Field(ui.txtHighestIndNumInFlt,
                             {.key = QStringLiteral("MaxIndNumberInFleet"), .filter = NumericKey,
                              .check = [this](QString& t) {
                                  // The limit is judged against the fleet's individual number as
                                  // shown, so that box should be settled first; the save keeps to
                                  // this order.
                                  return !ValidateHighestIndNumInFlt(t, scheme(), value(ui.txtFltIndNum), true);
                              },
                              .typedLength = 3,
                              .afterCheck = [this] { followRanges(true); },
                              .hintNow = [this] { return isMptScheme(scheme()) ? Hint(20, 899) : app::FieldHint{}; }}),
                  app::Field(ui.txtFltGrpNum, {.key = QStringLiteral("FleetGrpNumber"), .filter = NumericKey,
                                               .check = [this](QString& t) { return checkFleetGroup(t); },
                                               .typedLength = 4,
                                               .hintNow = [this] { return fleetGroupFocus(); }}),
                  app::Field(ui.txtHighestGrpNumInFlt,
                             {.key = QStringLiteral("MaxGrpNumberInFleet"), .filter = NumericKey,
                              .check = [this](QString& t) {
                                  // A plain 0 is taken without asking the validator.
                                  // checkFleetGroup relies on this when it sets the box to 0 along
                                  // with the fleet group number.
                                  if (t.trimmed() == QStringLiteral("0"))
                                      return true;
                                  return !ValidateHighestGrpNumInFlt(t, scheme(), value(ui.txtFltGrpNum), true);
                              },
                              .typedLength = 3,
                              .afterCheck = [this] { followRanges(false); },
                              .hintNow = [this] { return isMptScheme(scheme()) ? Hint(90, 999) : app::FieldHint{}; }}),
                  prime(ui.txtPrimeDespNum, "PrimeDespNum", false),
                  prime(ui.txtPrimeEmergNum, "PrimeEmergNum", true),
                  text(ui.txtPrimeEmergPrefix, "PrimeEmergPrefix", 3,
                       [](QString& t) { return !ValidatePrimeEmergPrefix(t, true); }, fixed(0, 127)),
                  text(ui.txtPrimeEmergIdent, "PrimeEmergIdent", 4,
                       [this](QString& t) {
                           // Ident 0 goes with prefix 0. With prefix 5 and a typed ident of 0, the
                           // prefix box is set to 0 first, so the validator below already reads
                           // the pair 0 and 0.
                           if (value(ui.txtPrimeEmergPrefix) != QStringLiteral("0") && t.trimmed() == QStringLiteral("0")) {
                               NLSMsgBox(tr("Prime Emergency Prefix will be set to 0."), 64);
                               Fields().SetValue(QStringLiteral("txtPrimeEmergPrefix"), QStringLiteral("0"));
                           }
                           return !ValidatePrimeEmergIdent(t, value(ui.txtPrimeEmergPrefix), true);
                       },
                       fixed(1, 8100)),
                  app::Field(ui.cboAnnNumModel,
                             {.key = QStringLiteral("ANNNumberingModel"), .kind = FieldKind::ListText,
                              .filter = app::RefuseTyping(beep),
                              .check = [this](QString& t) { return checkModel(t); },
                              .translateStored = true, .freeText = true,
                              .items = {"Small", "Medium", "Large", "Extended Large"},
                              .location = {.keyPress = QStringLiteral("ANN Numbering Model KeyPress Event"),
                                           .click = QStringLiteral("cboAnnNumModel FtID Click Event")}})}},
                               {{"txtFltNumPrefix", events("Fleet Number Prefix")},
                                {"txtFltIndNum", events("Fleet Ind Number")},
                                {"txtHighestIndNumInFlt", events("Highest Ind Number")},
                                {"txtFltGrpNum",
                                 {.gotFocus = QStringLiteral("Fleet Group Number GotFocus Event"),
                                  .keyPress = QStringLiteral("Fleet Grp Number Keypress Event"),
                                  .validate = QStringLiteral("Fleet Grp Number Validate Event")}},
                                {"txtHighestGrpNumInFlt", events("Highest Grp Number")},
                                {"txtPrimeDespNum", events("Prime Despatcher Number")},
                                {"txtPrimeEmergNum", events("Prime Emergency Number")},
                                {"txtPrimeEmergPrefix", events("Prime Emergency Prefix")},
                                {"txtPrimeEmergIdent", events("Prime Emergency Ident")}}),
            NetworkRow());
        BindGrid(ui.grdFleetDefn);
        AddPageKey(Qt::Key_F5);
        SetPageKeyText(QStringLiteral("Fleet ID Form_KeyDown "));
        // The old text is passed along because afterEdit runs when the cell already holds the new
        // one, and renumbering needs both.
        app::SetPageAfterCommit(
            *ui.grdFleetDefn, [this](int row, int column, const QString& oldText) { afterEdit(row, column, oldText); },
            QStringLiteral("Fleet Definition AfterColUpdate Event"));
        // A picked scheme is judged at once. A refused one gives way to the old text before
        // schemeSelectable runs, so the enabling and the conversion work on the scheme that stays.
        Fields().OnClick(QStringLiteral("cboDiallingSchemeFtID"), [this] {
            QString t = value(ui.cboDiallingSchemeFtID);
            if (!ValidateDiallingScheme(t))
                Fields().SetValue(QStringLiteral("cboDiallingSchemeFtID"),
                                  Fields().OldText(QStringLiteral("cboDiallingSchemeFtID")));
            schemeSelectable();
        });
        // Picking a model reshapes the ANN prefix at once, through the same check as the field's
        // own.
        Fields().OnClick(QStringLiteral("cboAnnNumModel"), [this] {
            QString t = value(ui.cboAnnNumModel);
            checkModel(t);
        });
    }

    // F5 opens the grid's current cell for editing wherever the focus is.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift) override
    {
        // F5 is tried first; any key it does not use goes on to the grid page's handling.
        return StartEditOnF5(ui.grdFleetDefn, key, shift) || GridPage::Form_KeyDown(key, shift);
    }

    void cmdAdd_Click() override
    {
        app::Trapped(QStringLiteral("FtDefn Add Click Event"), [this] {
            // The structure applies only under Nokia ANN and CPSX, so under the other schemes the
            // table is left alone.
            if (!gridOn())
                return;
            // An open edit is finished first so that the stored rows read next contain it.
            // Deleting drops the edit instead.
            ui.grdFleetDefn->EndEdit();
            FleetStructRows rows = ReadFleetStructure(*g_DB, g_CurrentNetwork);
            // Works on the list in memory, and a negative current row counts as the first. The
            // scheme and model decide what may be added.
            const FleetAddResult r =
                AddFleetRow(rows, std::max(ui.grdFleetDefn->CurrentRow(), 0), scheme(), model());
            if (!r.added) {
                NLSMsgBox(r.message, 64);
            } else {
                // Written only when a row was added, so a refusal leaves the table untouched. The
                // grid must be reloaded before its current row is set, as the new row is not in
                // the model until then.
                WriteFleetStructure(*g_DB, g_CurrentNetwork, rows);
                Model()->Reload();
                ui.grdFleetDefn->SetCurrent(r.current, 0);
            }
            ui.grdFleetDefn->setFocus();
        });
    }
    void cmdDelete_Click() override
    {
        app::Trapped(QStringLiteral("FtDefn Delete Click Event"), [this] {
            if (!gridOn())
                return;
            // The edited cell may belong to the row being deleted, so its text is discarded rather
            // than checked and stored.
            ui.grdFleetDefn->CancelEdit();
            FleetStructRows rows = ReadFleetStructure(*g_DB, g_CurrentNetwork);
            // The result is the row to stand on afterwards, which can be used only while rows
            // remain.
            const int current = DeleteFleetRow(rows, std::max(ui.grdFleetDefn->CurrentRow(), 0));
            WriteFleetStructure(*g_DB, g_CurrentNetwork, rows);
            Model()->Reload();
            if (!rows.empty())
                ui.grdFleetDefn->SetCurrent(current, 0);
            ui.grdFleetDefn->setFocus();
        });
    }

protected:
    void LoadValues() override
    {
        ConfigPage::LoadValues();
        GridPage::LoadValues();
    }
    // Asked on the values shown, so the limit follows a change of scheme or model.
    int MaxRows() const override { return FleetRowLimit(scheme(), model()); }
    // No default cells are given here; cmdAdd_Click builds new rows with AddFleetRow.
    std::vector<std::pair<QString, QVariant>> NewRow() const override { return {}; }

    // The column set-up and the scheme's enabling on the values shown.
    void SetFeatureSet() override { schemeSelectable(); }

    int32_t HelpId() const override
    {
        if (ui.grdFleetDefn->HoldsFocus()) {
            // The help table counts visible columns, so the model column is translated first. A
            // result of 0 or less falls back to the page's own help.
            const int id = FleetGridHelpContext(scheme(), gridColumn(ui.grdFleetDefn->CurrentColumn()));
            if (id > 0)
                return id;
        }
        return Descriptor().helpId;
    }

    bool CheckCell(int row, int column, const QString& oldText, QString& text) override
    {
        (void)oldText;
        // This is the row as the model holds it before the edit, while text is the new entry. A
        // cell in it that is no number raises here.
        const FleetStructRow r = rowOf(*Model(), row);
        switch (column) {
        case cStart:
            return ValidateFleetDefnStartPrefix(text, true);
        case cStop:
            return ValidateFleetDefnStopPrefix(text, true);
        case cFpp:
            return numberMessage(text) && ValidateFleetDefnFPP(text, true);
        case cMep:
            // Judged together with the row's present FPP, since the rule is on the two numbers
            // combined.
            return numberMessage(text) && ValidateFPPPlusMEP(text, QString::number(r.fpp), true);
        case cLarge:
            return numberMessage(text) && ValidateLMSLarge(static_cast<int16_t>(number(text)), true);
        case cMedium:
            // The sizes are checked from left to right: Medium against Large, and Small against
            // Large and Medium. Changing a size on the left is answered by repairs in afterEdit.
            return numberMessage(text) &&
                   ValidateLMSMedium(static_cast<int16_t>(r.large), static_cast<int16_t>(number(text)), true);
        case cSmall:
            return numberMessage(text) && ValidateLMSSmall(static_cast<int16_t>(r.large),
                                                           static_cast<int16_t>(r.medium),
                                                           static_cast<int16_t>(number(text)), true);
        // A column outside the seven is refused.
        default:
            return false;
        }
    }

    // Save: the field checks with their fallbacks under the scheme, the
    // fleet-structure rules, then the row in one edit.
    void SaveDataBody() override
    {
        app::TableGridModel& m = *Model();
        // The cell still being typed in must reach the model before the rows are collected below.
        if (ui.grdFleetDefn->IsEditing())
            ui.grdFleetDefn->EndEdit();
        // The flag starts true and any failure clears it. Checking goes on after a failure, so the
        // remaining fields are still checked before the save is given up.
        app::SetFormValid(true);
        m_saving = true;
        // Resets the flag on every way out, including the early return and a raised error. If it
        // stayed set, followRanges would keep its message back during later editing.
        const auto reset = qScopeGuard([this] { m_saving = false; });
        // The fallback is put in as the field's old text before the check, so a refused field goes
        // back to this default and not to what it held earlier.
        const auto run = [this](QWidget* w, const QString& fallback) {
            Fields().SetOldText(w->objectName(), fallback);
            if (!Fields().CheckField(w->objectName()))
                app::SetFormValid(false);
        };
        // The scheme comes first because the conditions below read it, possibly after it has been
        // replaced by the fallback.
        run(ui.cboDiallingSchemeFtID, tr("MPT 1343"));
        if (!annScheme()) {
            run(ui.txtFltNumPrefix, QStringLiteral("200"));
            run(ui.txtFltIndNum, QStringLiteral("2001"));
        }
        // The order matters here: each highest number is checked against the fleet number before
        // it, and the prime numbers further down against the highest individual number. The
        // fallbacks fit together as a set, 2001 with 79 and 2351 with 99.
        if (!annScheme() && !cpsx()) {
            run(ui.txtHighestIndNumInFlt, QStringLiteral("79"));
            run(ui.txtFltGrpNum, QStringLiteral("2351"));
            run(ui.txtHighestGrpNumInFlt, QStringLiteral("99"));
        }
        run(ui.txtPrimeDespNum, QStringLiteral("0"));
        run(ui.txtPrimeEmergNum, QStringLiteral("0"));
        // The prefix is checked before the ident, whose check reads it. CPSX has both boxes greyed
        // and skips them.
        if (!cpsx()) {
            run(ui.txtPrimeEmergPrefix, QStringLiteral("0"));
            run(ui.txtPrimeEmergIdent, QStringLiteral("0"));
        }
        if (annScheme())
            run(ui.cboAnnNumModel, tr("Small"));
        // The rows come from the grid's model, so the rules judge the structure as shown.
        FleetStructRows rows;
        for (int r = 0; r < m.rowCount(); ++r)
            rows.push_back(rowOf(m, r));
        // One message for each broken rule, and any of them stops the save before something is
        // written.
        for (const QString& message : FleetStructureSaveMessages(rows, scheme(), model())) {
            NLSMsgBox(message, 64);
            app::SetFormValid(false);
        }
        if (!app::FormValid())
            return;
        // The rows as shown and the identity row in one transaction: a write
        // that fails leaves both as they were.
        m_rowsToWrite = std::move(rows);
        // Writing the row brings in WriteRowExtras, which finds the waiting fleet structure and
        // stores it in the same step.
        WriteValues();
        // The reload comes before the snapshot, so the snapshot holds the rows as they were
        // stored.
        m.Reload();
        ReopenShared();
        m.TakeSnapshot();
        SetNodeImage(1);
    }

    void WriteRowExtras(plat::dao::Recordset&) override
    {
        // With no structure waiting, the table is left as it is; only a save that passed its
        // checks provides one.
        if (!m_rowsToWrite)
            return;
        // The rows are taken out and the member emptied before the write. If the write raises, no
        // old structure is left waiting for a later write of the row.
        const FleetStructRows rows = std::move(*m_rowsToWrite);
        m_rowsToWrite.reset();
        WriteFleetStructure(*g_DB, g_CurrentNetwork, rows);
    }

    // Revert: the table and the group numbers from the revert point, the
    // unit identity and the fleet fields from the row copy, written back.
    void RevertBody() override
    {
        // An open edit is dropped first, so it cannot be stored over the rows brought back.
        ui.grdFleetDefn->CancelEdit();
        Model()->Revert();
        ReopenShared();
        // The list goes beyond the page's own fields: the unit number, the ANN identity and the
        // call ranges are written by this page's rules during editing, so they must be brought
        // back as well.
        static const char* const restored[] = {"RadioUnitID", "ANNLeadingDigit", "ANNPrefix", "ANNFleet",
                                               "ANNRadioUnitID", "RangeIndMin", "RangeIndMax", "RangeGrpMin",
                                               "RangeGrpMax", "DiallingScheme", "FleetNumberPrefix",
                                               "FleetIndNumber", "MaxIndNumberInFleet", "FleetGrpNumber",
                                               "MaxGrpNumberInFleet", "PrimeDespNum", "PrimeEmergNum",
                                               "PrimeEmergPrefix", "PrimeEmergIdent", "ANNNumberingModel"};
        plat::dao::Recordset& rs = Row();
        // All columns go back in one transaction, so a failure part way cannot leave a mixture of
        // old and new identity.
        plat::dao::InTransaction(*g_DB, [&] {
            rs.Edit();
            for (const char* f : restored)
                rs.SetField(QString::fromLatin1(f), SavedValue(QString::fromLatin1(f)));
            rs.Update();
        });
        // The fields are refilled only after the row is written, and the enabling comes last,
        // because schemeSelectable reads the scheme shown as well as the stored ANN columns.
        quietly([this] {
            RevertValues();
            SetFeatureSet();
        });
    }

private:
    // Read through the field table by object name, as set() writes, so both need widgets that are
    // bound there.
    QString value(QWidget* w) const { return Fields().Value(w->objectName()); }
    QString scheme() const { return value(ui.cboDiallingSchemeFtID); }
    QString model() const { return value(ui.cboAnnNumModel); }
    bool annScheme() const { return isScheme(scheme(), "Nokia ANN"); }
    bool cpsx() const { return isScheme(scheme(), "CPSX"); }
    // The two schemes that use the fleet structure table.
    bool gridOn() const { return annScheme() || cpsx(); }
    void set(QWidget* w, const QString& text) { Fields().SetValue(w->objectName(), text); }

    // The grid's column (as laid out for the scheme) of a model column.
    int gridColumn(int column) const
    {
        // CPSX hides FPP and MEP, which stand ahead of the sizes, so Large moves from 4 to 2 and
        // Small from 6 to 4. Prefix Start and Prefix Stop keep their places.
        if (cpsx() && column >= cLarge)
            return column - 2;
        return column;
    }

    // The values are matched by position, so the order must follow the members of
    // FleetIdentityBoxes.
    FleetIdentityBoxes boxesShown() const
    {
        return {value(ui.txtFltNumPrefix),       value(ui.txtFltIndNum),    value(ui.txtHighestIndNumInFlt),
                value(ui.txtFltGrpNum),          value(ui.txtHighestGrpNumInFlt), value(ui.txtPrimeDespNum),
                value(ui.txtPrimeEmergNum)};
    }
    void updateUnitRanges()
    {
        // The boxes are passed in as shown and may come back changed, so they are shown again at
        // the end. The table can change too, hence the reload.
        FleetIdentityBoxes boxes = boxesShown();
        UpdateRadioUnitRanges(*g_DB, g_CurrentNetwork, Row(), scheme(), boxes);
        // This can be reached while the page has no grid model, which the test allows for.
        if (Model())
            Model()->Reload();
        showBoxes(boxes);
    }

    // The CPSX fleet structure as stored (the grid writes its cells at once).
    std::unique_ptr<plat::dao::Recordset> lmsRows() const
    {
        // Opened anew for each question, so it sees the latest cells. The rows come in rowid
        // order.
        return g_DB->OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(FleetStructTableName(g_CurrentNetwork)),
                                   plat::dao::Snapshot);
    }
    // The ident of a CPSX number of the fleet; negative when the fleet
    // structure has no such fleet or number.
    int lmsIdent(int fleet, int unit) const
    {
        // The prefix is always the one shown, while fleet and unit are passed in, so a fleet
        // number still under check can be tried before it is in the box.
        auto rows = lmsRows();
        return ConvertLMSNumber(*rows, static_cast<int16_t>(number(value(ui.txtFltNumPrefix))),
                                static_cast<int16_t>(fleet), static_cast<int16_t>(unit));
    }
    // The radio's unit number no longer in the fleet: it becomes 200.
    void unitInFleet(int fleet)
    {
        plat::dao::Recordset& rs = Row();
        // A negative ident means that the unit is not in this fleet. Otherwise nothing is written
        // and no message appears.
        if (lmsIdent(fleet, rs.Field(QStringLiteral("RadioUnitID")).toInt()) >= 0)
            return;
        NLSMsgBox(tr("The Unit Number is invalid for this fleet. The Unit has been set to 200."), 64);
        // Written to the row at once, without waiting for a save; RevertBody therefore has
        // RadioUnitID in its list.
        rs.Edit();
        rs.SetField(QStringLiteral("RadioUnitID"), 200);
        rs.Update();
    }
    // Under CPSX, after the prefix was checked (passed or put back): the
    // fleet and the unit must still exist under it.
    void cpsxAfterPrefix()
    {
        if (!cpsx())
            return;
        // Unit 200 serves as the probe for the fleet. It is also the number unitInFleet falls back
        // to, so a fleet that passes here does have that unit.
        if (lmsIdent(number(value(ui.txtFltIndNum)), 200) < 0) {
            NLSMsgBox(tr("The Fleet Number is invalid for this prefix.  The fleet has been set to 20."), 64);
            set(ui.txtFltIndNum, QStringLiteral("20"));
        }
        // The fleet is read again because the lines above may have replaced it by 20. The ranges
        // come last, when fleet and unit are settled.
        unitInFleet(number(value(ui.txtFltIndNum)));
        updateUnitRanges();
    }
    bool checkFleetIndividual(QString& t)
    {
        if (!cpsx())
            return !ValidateFltIndNum(t, scheme(), true);
        if (t.trimmed().isEmpty()) {
            NLSMsgBox(tr("Field must not be blank."), 64);
            return false;
        }
        // The typed text is tried, not the box, and against unit 200 as in cpsxAfterPrefix.
        if (lmsIdent(number(t), 200) < 0) {
            NLSMsgBox(tr("Invalid Fleet Number or Interfleet Number provided."), 64);
            return false;
        }
        // Only an accepted fleet may change the stored unit, so this follows the refusals. The
        // unit ranges are brought up to date by the field's after-check step.
        unitInFleet(number(t));
        return true;
    }
    // A CPSX prime number: a unit (or, for the emergency number, a group)
    // number that exists in the fleet structure.
    bool cpsxPrime(const QString& t, bool emergency) const
    {
        // One recordset serves both attempts.
        auto rows = lmsRows();
        const auto fits = [&](const char* kind) {
            return ValidateLMSNumber(*rows, t.trimmed().toInt(), static_cast<int16_t>(number(value(ui.txtFltNumPrefix))),
                                     static_cast<int16_t>(number(value(ui.txtFltIndNum))), QString::fromLatin1(kind));
        };
        // A unit number is tried first; a group number is tried only for the emergency number, so
        // a group is refused as prime dispatcher.
        if (fits("U") || (emergency && fits("G")))
            return true;
        NLSMsgBox(emergency ? tr("Enter a valid 3, 5 or 8 digit CPSX Unit or Group Number")
                            : tr("Enter a valid 3 or 5 digit CPSX Unit Number"),
                  64);
        return false;
    }

    // The Min and Max panels of the fleet number prefix, after the scheme's
    // set-up has run (the focus arriving at the prefix).
    app::FieldHint prefixHint()
    {
        // Run before the model is read, since a conversion to ANN in it can set the model that the
        // range depends on.
        schemeSelectable();
        if (!annScheme())
            return Hint(200, 327);
        const QString m = model();
        // The box shows the ANN prefix plus 200, so Small allows prefix 0 alone, Medium 0 to 9 and
        // Large 0 to 99. The last case runs to 327, which is prefix 127.
        if (m == tr("Small"))
            return Hint(200, 200);
        if (m == tr("Medium"))
            return Hint(200, 209);
        if (m == tr("Large"))
            return Hint(200, 299);
        return Hint(200, 327);
    }
    app::FieldHint primeHint() const
    {
        // Under CPSX a prime number is looked up in the fleet structure, so the highest individual
        // number gives no range for it.
        if (cpsx())
            return {.keep = true};
        // The lower bound has as many digits as the highest number: 79 gives 20 to 79, 899 gives
        // 200 to 899.
        const int h = number(value(ui.txtHighestIndNumInFlt));
        return h < 100 ? Hint(20, h) : Hint(200, h);
    }
    // The fleet group number is greyed under CPSX: reaching it there is a
    // fault of the page, reported as such.
    app::FieldHint fleetGroupFocus()
    {
        if (!cpsx())
            return Hint(2001, 6050);
        set(ui.txtHighestGrpNumInFlt, QStringLiteral("916"));
        NLSMsgBox(tr("This field [FltGrpNum] should be inaccessible at this point. Please notify support."), 16);
        return Hint(0, 0);
    }

    bool checkFleetGroup(QString& t)
    {
        // Blank is refused before number() can turn it into the 0 that the code below accepts.
        if (t.trimmed().isEmpty()) {
            NLSMsgBox(tr("Field must contain a numeric value."), 64);
            return false;
        }
        if (number(t) != 0)
            return !ValidateFltGrpNum(t, scheme(), true);
        // With fleet group number 0 the highest group number must be 0 too. It is set and then
        // checked as a field of its own, so that its after-check step also brings the group call
        // range in line.
        if (number(value(ui.txtHighestGrpNumInFlt)) != 0) {
            set(ui.txtHighestGrpNumInFlt, QStringLiteral("0"));
            return Fields().CheckField(QStringLiteral("txtHighestGrpNumInFlt"));
        }
        return true;
    }

    // The call ranges of the unit identity follow the highest number, written
    // at once.
    void followRanges(bool individual)
    {
        // One routine for both kinds of call; the flag picks the box, the two columns and the
        // message.
        const int highest = number(value(individual ? ui.txtHighestIndNumInFlt : ui.txtHighestGrpNumInFlt));
        const QString minF = individual ? QStringLiteral("RangeIndMin") : QStringLiteral("RangeGrpMin");
        const QString maxF = individual ? QStringLiteral("RangeIndMax") : QStringLiteral("RangeGrpMax");
        plat::dao::Recordset& rs = Row();
        // The range is handed over by reference and adjusted in place. The answer tells whether it
        // moved, and without a change there is neither a write nor a message.
        int lo = rs.Field(minF).toInt();
        int hi = rs.Field(maxF).toInt();
        const bool changed =
            individual ? FollowIndividualRange(highest, lo, hi) : FollowGroupRange(highest, lo, hi);
        if (!changed)
            return;
        rs.Edit();
        rs.SetField(minF, lo);
        rs.SetField(maxF, hi);
        rs.Update();
        // The save's checks bring the ranges in line without a message (an
        // unattended run, the page walk, opens and closes every page).
        if (m_saving)
            return;
        NLSMsgBox(individual ? tr("Number Range for Individual Call values on the Radio Unit Identity page were "
                                  "affected by this field and have been updated.")
                             : tr("Number Range for Group Call values on the Radio Unit Identity page were affected "
                                  "by this field and have been updated."),
                  64);
    }

    // The numbering model: the radio's ANN prefix reshaped for it.
    bool checkModel(QString& t)
    {
        // A refused model must not touch the row, so this comes before the reshaping.
        if (!ValidateAnnNumModel(t))
            return false;
        plat::dao::Recordset& rs = Row();
        const QString prefix = rs.Field(QStringLiteral("ANNPrefix")).toString();
        // The text under check is used, as the list's stored value may still be the former model.
        const QString shaped = ReshapeAnnPrefix(t, prefix);
        rs.Edit();
        rs.SetField(QStringLiteral("ANNPrefix"), shaped);
        rs.Update();
        // The fleet number prefix box is derived from the ANN prefix, so it follows only when the
        // shape changed; an unchanged prefix gives no message.
        if (shaped != prefix) {
            set(ui.txtFltNumPrefix, FleetNumberPrefixOf(t, shaped));
            NLSMsgBox(tr("The Prefix field of the Fully Qualified ANN unit number on the Radio Unit ID page has "
                         "been updated."),
                      64);
        }
        return true;
    }

    void setUpColumns()
    {
        // A scheme without grid columns leaves the captions and the hidden columns as they are;
        // the grid is greyed then.
        const std::vector<FleetGridColumn> columns = FleetGridColumns(scheme());
        if (columns.empty())
            return;
        const bool c = cpsx();
        // CPSX shows columns 0, 1, 4, 5 and 6, the other case columns 0 to 3.
        for (int col = 0; col < 7; ++col)
            ui.grdFleetDefn->setColumnHidden(col, c ? (col == cFpp || col == cMep) : col >= cLarge);
        for (size_t i = 0; i < columns.size(); ++i) {
            // The captions are listed by visible column. Under CPSX the third, index 2, belongs to
            // model column 4 because FPP and MEP are skipped.
            int modelCol = static_cast<int>(i);
            if (c && i >= 2)
                modelCol = static_cast<int>(i) + 2;
            Model()->SetCaption(modelCol, columns[i].caption);
        }
    }

    // What the scheme allows, the unit ranges and the conversion of the unit
    // identity between MPT and ANN numbers. A failure in it (a
    // repair the database refuses) is reported as the step's own; what ran it goes on.
    void schemeSelectable()
    {
        // The enabling comes first, then the unit ranges, then a conversion if one is due, and
        // last the cap on the highest numbers. It runs on clicks, on focus and on a revert, so
        // each step must bear being repeated.
        app::Trapped(QStringLiteral("MakingDiallingSchemeFieldsSelectable Sub"), [this] {
            setUpColumns();
            const QString s = scheme();
            const bool ann = annScheme();
            const bool c = cpsx();
            const bool mpt = isMptScheme(s);
            EnableControls({ui.txtFltNumPrefix, ui.lblFltNumPrefix, ui.txtFltIndNum, ui.lblFltIndNum}, !ann);
            EnableControls({ui.txtHighestIndNumInFlt, ui.lblHighestIndNum, ui.txtFltGrpNum, ui.lblFltGrpNum,
                            ui.txtHighestGrpNumInFlt, ui.lblHighestGroupNum},
                           mpt);
            EnableControls({ui.lblOr, ui.txtPrimeEmergPrefix, ui.txtPrimeEmergIdent}, !c);
            EnableControls({ui.cboAnnNumModel, ui.lblAnnNumModel}, ann);
            EnableControls({ui.fraANN, ui.grdFleetDefn, ui.cmdAdd, ui.cmdDelete}, ann || c);

            // Done before the row's columns are examined below, because it is handed the same row.
            updateUnitRanges();
            plat::dao::Recordset& rs = Row();

            const auto field = [&](const char* f) { return rs.Field(QString::fromLatin1(f)).toString(); };
            // An empty leading digit marks a row that holds no ANN identity yet. The conversion
            // fills it, and a filled digit keeps the next run from converting again.
            if (ann && field("ANNLeadingDigit").isEmpty()) {
                QString numberingModel, size, ld, prefix, fleet, unit;
                // The first three arguments are the MPT numbers; the others are filled in by the
                // call.
                Convert1343toANN(value(ui.txtFltNumPrefix), value(ui.txtFltIndNum), field("RadioUnitID"),
                                 numberingModel, size, ld, prefix, fleet, unit);
                set(ui.cboAnnNumModel, numberingModel);
                // A fleet size without known numbers gives no result. The converted identity is
                // stored even so, but the call ranges and highest numbers keep their values and a
                // message names the size.
                const std::optional<AnnFleetNumbers> n = AnnFleetNumbersOf(size);
                rs.Edit();
                rs.SetField(QStringLiteral("ANNLeadingDigit"), ld);
                rs.SetField(QStringLiteral("ANNPrefix"), prefix);
                rs.SetField(QStringLiteral("ANNFleet"), fleet);
                rs.SetField(QStringLiteral("ANNRadioUnitID"), unit);
                // The general unit number takes the ANN unit as well, replacing the MPT number
                // just converted.
                rs.SetField(QStringLiteral("RadioUnitID"), unit);
                if (n) {
                    rs.SetField(QStringLiteral("RangeIndMin"), n->rangeIndMin);
                    rs.SetField(QStringLiteral("RangeIndMax"), n->rangeIndMax);
                    rs.SetField(QStringLiteral("RangeGrpMin"), n->rangeGrpMin);
                    rs.SetField(QStringLiteral("RangeGrpMax"), n->rangeGrpMax);
                }
                rs.Update();
                if (n) {
                    set(ui.txtHighestIndNumInFlt, QString::number(n->highestInd));
                    set(ui.txtHighestGrpNumInFlt, QString::number(n->highestGrp));
                } else {
                    NLSMsgBox(tr("Invalid Fleet Size") + size, 1);
                }
            } else if (mpt && !field("ANNLeadingDigit").isEmpty()) {
                // The way back from ANN. The stored ANN columns must be read before they are
                // cleared below, and a prefix of 5 becomes 205 in the box.
                const QString prefix = field("ANNPrefix");
                set(ui.txtFltNumPrefix, prefix.isEmpty() ? QStringLiteral("200") : QString::number(number(prefix) + 200));
                const int f = number(field("ANNFleet"));
                const std::optional<MptFleetNumbers> m = MptFleetNumbersOfAnn(
                    f, number(field("ANNLeadingDigit")), number(GetFPP(prefix)), number(GetMEP(prefix)));
                // An ANN fleet with no MPT equivalent leaves the two fleet number boxes as they
                // are.
                if (m) {
                    set(ui.txtFltIndNum, QString::number(m->individual));
                    set(ui.txtFltGrpNum, QString::number(m->group));
                }
                rs.Edit();
                // Clearing the leading digit records that the row is back on MPT numbers, so this
                // branch is not taken again and a later change to ANN converts anew.
                for (const char* f2 : {"ANNLeadingDigit", "ANNPrefix", "ANNFleet", "ANNRadioUnitID"})
                    rs.SetField(QString::fromLatin1(f2), QString());
                rs.Update();
            }
            // Read from the boxes only now, because either conversion may have changed what the
            // cap applies to.
            QString ind = value(ui.txtHighestIndNumInFlt);
            QString grp = value(ui.txtHighestGrpNumInFlt);
            CapHighestNumbers(s, ind, grp);
            set(ui.txtHighestIndNumInFlt, ind);
            set(ui.txtHighestGrpNumInFlt, grp);
        });
    }

    // The prefix is not put back, so the box keeps what the user or a conversion set there.
    void showBoxes(const FleetIdentityBoxes& b)
    {
        set(ui.txtFltIndNum, b.fleetIndNumber);
        set(ui.txtHighestIndNumInFlt, b.highestInd);
        set(ui.txtFltGrpNum, b.fleetGrpNumber);
        set(ui.txtHighestGrpNumInFlt, b.highestGrp);
        set(ui.txtPrimeDespNum, b.primeDesp);
        set(ui.txtPrimeEmergNum, b.primeEmerg);
    }

    // After a committed cell: the neighbours renumbered, rows pushed past the
    // ends dropped, the fleet numbers re-checked, under CPSX the unit ranges.
    void afterEdit(int row, int column, const QString& oldText)
    {
        // The model already holds the new cell text here; the old text comes as an argument.
        app::TableGridModel& m = *Model();
        FleetStructRows rows;
        for (int r = 0; r < m.rowCount(); ++r)
            rows.push_back(rowOf(m, r));
        // Renumbering can shorten the list, and the count before it shows by how many rows.
        const int before = static_cast<int>(rows.size());
        // These columns decide where the prefix ranges lie, FPP only under Nokia ANN. Other edits
        // leave the neighbouring rows alone.
        if (column == cStart || column == cStop || (column == cFpp && annScheme())) {
            const int current = RenumberFleetRows(rows, row, column, number(oldText), number(m.CellText(row, column)),
                                                  annScheme());
            const int dropped = before - static_cast<int>(rows.size());
            // The returned index tells where the rows went. If the edited row moved, the dropped
            // rows were in front of it: with 5 rows, an edit in row 3, 2 dropped and a new index
            // of 1, new row 0 belongs to old row 2.
            const bool front = dropped > 0 && current != row;
            for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
                const int old = front ? r + dropped : r;
                // Only cells whose number changed are written.
                for (int c = cStart; c <= cSmall; ++c)
                    if (number(m.CellText(old, c)) != fieldOf(rows[static_cast<size_t>(r)], c))
                        m.WriteCell(old, c, QString::number(fieldOf(rows[static_cast<size_t>(r)], c)));
            }
            // Deleting waits until the copying is done, since the old row numbers hold only until
            // then. Each deletion moves the next row up, so the same index is used every time: 0
            // at the front, or the new row count at the end.
            for (int d = 0; d < dropped; ++d)
                m.DeleteRow(front ? 0 : static_cast<int>(rows.size()));
        }
        if (cpsx() && column == cLarge) {
            // A new Large limits both other sizes, so Medium and Small are worked out together and
            // both written back.
            const LmsRepair r = RepairForLarge(number(m.CellText(row, cLarge)), number(m.CellText(row, cMedium)),
                                               number(m.CellText(row, cSmall)));
            if (!r.message.isEmpty())
                NLSMsgBox(r.message, 48);
            // A silent repair of S goes to the read-correction log.
            if (r.smallRepaired)
                ValidateError(QStringLiteral("S"), QString::number(r.oldSmall), QString::number(r.small));
            m.WriteCell(row, cMedium, QString::number(r.medium));
            m.WriteCell(row, cSmall, QString::number(r.small));
        } else if (cpsx() && column == cMedium) {
            // A change of Medium can require a change of Small only. A value comes back just when
            // a repair is needed, and the old number is kept for the log.
            const int before = number(m.CellText(row, cSmall));
            if (const auto s = RepairSmall(number(m.CellText(row, cLarge)), number(m.CellText(row, cMedium)), before)) {
                ValidateError(QStringLiteral("S"), QString::number(before), QString::number(*s));
                m.WriteCell(row, cSmall, QString::number(*s));
            }
        }
        if (annScheme() && column <= cMep) {
            // The rows are collected again because the renumbering above may have moved or removed
            // some of them.
            FleetStructRows now;
            for (int r = 0; r < m.rowCount(); ++r)
                now.push_back(rowOf(m, r));
            plat::dao::Recordset& rs = Row();
            const QString prefix = rs.Field(QStringLiteral("ANNPrefix")).toString();
            // Only the row that covers the radio's own ANN prefix bears on its highest numbers. If
            // no row covers it, they stay as they are.
            if (const auto holding = FleetRowHoldingPrefix(now, prefix)) {
                const auto h = RecheckHighestNumbers(number(prefix), number(rs.Field(QStringLiteral("ANNFleet")).toString()),
                                                     *holding);
                if (h && (number(value(ui.txtHighestIndNumInFlt)) != h->individual ||
                          number(value(ui.txtHighestGrpNumInFlt)) != h->group)) {
                    set(ui.txtHighestIndNumInFlt, QString::number(h->individual));
                    set(ui.txtHighestGrpNumInFlt, QString::number(h->group));
                    // The boxes are set first, because followRanges takes the highest numbers from
                    // them. Both ranges are brought in line, each with its own message if it
                    // moved.
                    followRanges(true);
                    followRanges(false);
                }
            }
        }
        if (cpsx()) {
            // The unit-range update closes the structure at prefix 127.
            if (m.rowCount() > 0 && number(m.CellText(m.rowCount() - 1, cStop)) != 127)
                m.WriteCell(m.rowCount() - 1, cStop, QStringLiteral("127"));
            // The same steps as updateUnitRanges, but without reloading the model.
            FleetIdentityBoxes boxes = boxesShown();
            UpdateRadioUnitRanges(*g_DB, g_CurrentNetwork, Row(), scheme(), boxes);
            showBoxes(boxes);
        }
    }

    Ui::frmFleetID ui;
    // True while SaveDataBody runs its checks and writes; followRanges reads it to hold back its
    // message.
    bool m_saving = false;
    // The fleet structure a save writes with the identity row.
    std::optional<FleetStructRows> m_rowsToWrite;
};

} // namespace

KV_PAGE(frmFleetID)

} // namespace ralun

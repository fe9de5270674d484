// Radio unit identity page: the radio's own number in its fleet (under
// Nokia ANN its fully qualified ANN number), the maximum number of group
// addresses, the group memberships in a grid over the network's group
// table, and the call ranges. The dialling scheme and numbering model come
// from the fleet identity page; the group arithmetic is in
// pages/GroupMembership.h.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "pages/GroupMembership.h"
#include "platform/Numbers.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmRadioUnitID.h"
#include "validation/Numbering.h"
#include "validation/Validators.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>

namespace ralun {

namespace {

using app::FieldKind;

// The enumerators index four parallel lists: kFields, the captions and lengths in groupColumns,
// and the hidden-column flags in schemeSelectable. A new column has to be put at the same place in
// each, and cLead to cType must stay one run because cmdRepeat_Click loops over it.
enum Col { cID = 0, cLead, cPre, cFleet, cNumber, cPrefix, cIdent, cType, kColumns };
// Database field names in the order of Col. schemeSelectable finds a column by comparing these
// texts with the field names that GroupGridLayout returns, so a changed spelling would leave that
// column hidden.
const char* const kFields[] = {"GroupID",      "GroupANNLead", "GroupANNPre", "GroupANNFt",
                               "GroupNumber",  "GroupPrefix",  "GroupIdent",  "GroupUserProg"};

// Gives the text in the program's language. The dialling scheme, numbering model and group type
// are stored as such texts, so comparisons with stored values have to go through here and not use
// the bare English.
QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }
// Blank or non-numeric text gives 0, which callers rely on: an empty fleet box or group number
// counts as 0. Code that must tell blank from 0 tests the text itself.
int number(const QString& text) { return text.trimmed().toInt(); }
// The group table's numbers are whole.
bool isNumber(const QString& text)
{
    return plat::TryLocaleNumber(text, {plat::NumberForm::Whole, QString(), true}).has_value();
}
// Built anew at each call from g_CurrentNetwork, so the name follows the network that is current
// at that moment.
QString groupTable() { return GridTableName(g_CurrentNetwork, "GroupGridTable"); }
// Key filter that answers 0 for whatever key comes in, so nothing can be typed and the text has to
// come from the value list.
int16_t dropAll(int16_t) { return 0; }

std::vector<app::GridColumn> groupColumns()
{
    const char* const captions[] = {"ID",     "Lead",          "Prefix",       "Fleet",
                                    "Number", "Prefix [1327]", "Ident [1327]", "User Programmable"};
    // Typing limits by column. The two zeros belong to the locked ID column and to the type
    // column, neither of which is typed into.
    const int lengths[] = {0, 1, 3, 2, 8, 3, 4, 0};
    std::vector<app::GridColumn> out;
    for (int c = 0; c < kColumns; ++c) {
        app::GridColumn column{.caption = QString::fromLatin1(captions[c]),
                               .field = QString::fromLatin1(kFields[c]),
                               .maxLength = lengths[c],
                               .filter = NumericKey,
                               .locked = c == cID,
                               .helpId = 508003};
        // The type is picked from a list: typing is filtered out, and the keyDown handler claims
        // Delete so that the cell cannot be emptied with it. "Dynamic" is left out of the list
        // because the page itself gives it to the first row.
        if (c == cType) {
            column.filter = dropAll;
            column.keyDown = [](int key, Qt::KeyboardModifiers) { return key == Qt::Key_Delete; };
            for (const char* type : {"User Selectable", "Scan", "User Selectable + Scan", "Permanent"})
                column.valueList.emplace_back(tr(type), tr(type));
        }
        out.push_back(std::move(column));
    }
    return out;
}

// Two sets of data meet here: the boxes are bound to the network's row, the grid to the network's
// group table. Several checks do more than check: they rewrite their text, set other boxes, write
// fleet numbers into the row or delete group rows before the page is saved. RevertBody therefore
// has to restore the database as well as the boxes.
class frmRadioUnitID : public app::GridPage {
public:
    // The base is built before setupUi has run, so its arguments use table names and texts but no
    // widgets. The bindings in the body need the widgets and come after setupUi.
    frmRadioUnitID()
        : GridPage({.table = groupTable(),
                    .checkText = QStringLiteral("Group Grid BeforeColUpdate Event"),
                    .columns = app::WithGridLocations(
                        groupColumns(), {.keyPress = QStringLiteral("Radio Unit ID Group Membership KeyPress"),
                                         .keyDown = QStringLiteral("Radio Unit ID Group Membership KeyDown")}),
                    .maxMessage = QStringLiteral("The maximum number of Groups allowed is %0:s"),
                    .shared = {&g_rsGroupGrid, QStringLiteral("SELECT * FROM ") + groupTable()},
                    // Deleting and trimming groups renumber the scan lists:
                    // they go back with the group rows.
                    .revertAlso = {{.table = GridTableName(g_CurrentNetwork, "SelectiveScan")}}})
    {
        ui.setupUi(this);
        SetPageKeyText(QStringLiteral("UnitID Form_Keydown "));
        // Common form of the numeric boxes. The check gets its text by reference and may change
        // it. The hint is a function and not a fixed pair, because several ranges depend on row
        // values and on other boxes that change while the page is open.
        const auto field = [](QWidget* w, const char* key, int length, app::FieldCheck check,
                              std::function<app::FieldHint()> hint, std::function<void()> after = {}) {
            return app::Field(w, {.key = QString::fromLatin1(key), .filter = NumericKey, .check = std::move(check),
                                  .typedLength = length, .afterCheck = std::move(after), .hintNow = std::move(hint)});
        };
        // Wraps a constant range as a hint function, so that fixed and computed ranges are passed
        // in the same way.
        const auto fixed = [](int minimum, int maximum) { return [=] { return Hint(minimum, maximum); }; };
        // The handlers' own texts in a failure report: the name, then the
        // handler's ("Keypress" as two of them spell it).
        const auto at = [](app::FieldSpec spec, const char* name, const char* keyPress = "KeyPress") {
            spec.location = app::EventNames(QString::fromLatin1(name), QString::fromLatin1(keyPress));
            return spec;
        };
        // A check answers true when the text is accepted. The validators do not agree on this: the
        // ValidateANN ones answer true for good text, while the ValidateRange ones and
        // ValidateFleetNumberPrefix answer true for bad text and are negated or tested the other
        // way round. Look at the sense before moving a call.
        BindRowFields(
            {.fields =
                 {at(field(ui.txtUID, "RadioUnitID", 3, [this](QString& t) { return checkUnit(t); },
                           [this] { return unitHint(); }),
                     "UID"),
                  at(field(ui.txtANNFtDiv, "ANNLeadingDigit", 1, [](QString& t) { return ValidateANNFtDiv(t, true); },
                           fixed(7, 9)),
                     "ANN Lead Digit"),
                  at(field(ui.txtANNPrefix, "ANNPrefix", 3, [this](QString& t) { return checkAnnPrefix(t); },
                           fixed(0, 127)),
                     "ANN Prefix", "Keypress"),
                  at(field(ui.txtANNFtNum, "ANNFleet", 2, [this](QString& t) { return checkAnnFleet(t); },
                           fixed(0, 99), [this] { leadingDigitRule(); }),
                     "ANN Fleet Number", "Keypress"),
                  at(field(ui.txtANNid, "ANNRadioUnitID", 3,
                           [this](QString& t) {
                               // The identity is checked against the fleet size that follows from
                               // the prefix and fleet boxes, then copied into the unit number box.
                               // checkUnit copies the other way under Nokia ANN, so the two boxes
                               // hold the same number.
                               if (!ValidateANNIdent(t, ownFleetSize(), true))
                                   return false;
                               set(ui.txtUID, t);
                               return true;
                           },
                           [this] { return annIdHint(); }),
                     "ANN ID"),
                  at(field(ui.txtMaxGroups, "MaxNumberOfGroups", 2,
                           [this](QString& t) {
                               // The default data's 0 (no group addresses)
                               // stays while the list is empty and the box
                               // untouched.
                               if (t.trimmed() == QStringLiteral("0") &&
                                   rowText("MaxNumberOfGroups") == QStringLiteral("0") && Model()->rowCount() == 0)
                                   return true;
                               // The range test has to come before the trimming. Blank text would
                               // read as maximum 0 in trimGroups, and the group rows past it are
                               // deleted from the table at once, not at save.
                               if (!NumericRange(1, 32)(t))
                                   return false;
                               trimGroups(number(t));
                               return true;
                           },
                           fixed(1, 32)),
                     "Max Groups"),
                  at(field(ui.txtRangeIndividFrom, "RangeIndMin", 3,
                        [this](QString& t) {
                            // A 0 is accepted without asking the validator. It also decides the
                            // upper box, whose check turns its own text into 0 when this one holds
                            // 0.
                            return t.trimmed() == QStringLiteral("0") ||
                                   !ValidateRangeIndividFrom(t, scheme(), static_cast<int16_t>(maxInd()), true);
                        },
                        [this] { return rangeHint(true, true); }),
                     "Ind From", "Keypress"),
                  at(field(ui.txtRangeIndividTo, "RangeIndMax", 3,
                        [this](QString& t) {
                            // With a lower end of 0 the upper end becomes 0 whatever was typed: 0
                            // and 89 end as 0 and 0. Otherwise the upper end is checked against
                            // the lower one as its box shows it now.
                            if (value(ui.txtRangeIndividFrom).trimmed() == QStringLiteral("0")) {
                                t = QStringLiteral("0");
                                return true;
                            }
                            return !ValidateRangeIndividTo(t, scheme(),
                                                           static_cast<int16_t>(number(value(ui.txtRangeIndividFrom))),
                                                           static_cast<int16_t>(maxInd()), true);
                        },
                        [this] { return rangeHint(true, false); }),
                     "Ind To"),
                  at(field(ui.txtRangeGroupFrom, "RangeGrpMin", 3,
                        [this](QString& t) {
                            // Blank is refused here with a message of its own, so the validator is
                            // handed text only.
                            if (t.trimmed().isEmpty()) {
                                NLSMsgBox(tr("Field must contain a numeric value."), 64);
                                return false;
                            }
                            return !ValidateRangeGroupFrom(t, scheme(), static_cast<int16_t>(maxGrp()), true);
                        },
                        [this] { return rangeHint(false, true); }),
                     "Grp From"),
                  at(field(ui.txtRangeGroupTo, "RangeGrpMax", 3,
                        [this](QString& t) {
                            if (t.trimmed().isEmpty()) {
                                NLSMsgBox(tr("Field must contain a numeric value."), 64);
                                return false;
                            }
                            // The lower end comes from its box and not from the row, so an unsaved
                            // change there already counts. A blank lower end is passed as 0.
                            return !ValidateRangeGroupTo(t, scheme(),
                                                         static_cast<int16_t>(number(value(ui.txtRangeGroupFrom))),
                                                         static_cast<int16_t>(maxGrp()), true);
                        },
                        [this] { return rangeHint(false, false); }),
                     "Grp To")}},
            NetworkRow());
        BindGrid(ui.grdGroupGrid);
        // Finishes what CheckCell began for the first row. The user's choice is stored by the
        // commit, so "Dynamic" can be written only afterwards. Example: on radio model 1 "Scan" is
        // picked in row 0, CheckCell accepts it and sets the flag, the commit stores "Scan", and
        // this callback replaces it with "Dynamic".
        ui.grdGroupGrid->SetAfterCommit([this](int, int, const QString&) {
            if (m_firstRowDynamic)
                Model()->WriteCell(0, cType, tr("Dynamic"));
            m_firstRowDynamic = false;
        });
        AddPageKey(Qt::Key_F5);
    }

    // The grid gets the key first, to open its cell for editing on F5. The general page keys see
    // it only when the grid did not use it.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift) override
    {
        return StartEditOnF5(ui.grdGroupGrid, key, shift) || GridPage::Form_KeyDown(key, shift);
    }

    void cmdAdd_Click() override
    {
        app::Trapped(QStringLiteral("Radio Unit ID - Add Click Event"), [this] {
            // A cell still being edited must be accepted before a row is added; if its check
            // refuses the text, nothing is added.
            if (!CommitGridEdit())
                return;
            GridPage::cmdAdd_Click();
            // NewRow gives no GroupID, so the new row gets its number here. Renumbering may reload
            // the model, which is why the move to the last row comes after it.
            updateGroupIDs();
            ui.grdGroupGrid->MoveLast();
        });
    }

    void cmdRepeat_Click() override
    {
        app::Trapped(QStringLiteral("Radio Unit Form cmdRepeat_Click "), [this] {
            // The copy is made from the model's texts, so an open edit has to be committed first
            // or the new row would repeat the old text.
            if (!CommitGridEdit())
                return;
            app::TableGridModel& m = *Model();
            if (m.rowCount() == 0)
                return;
            const int maximum = MaxRows();
            // The limit is the maximum in the box: with 32 there, a list of 31 rows still grows to
            // 32, and a list of 32 is refused with the message.
            if (m.rowCount() >= maximum) {
                NLSMsgBox(NLSFmt(QStringLiteral("The maximum number of Groups allowed is %0:s"),
                                 QStringList{QString::number(maximum)}),
                          64);
                return;
            }
            // Without a current row the first row is the one repeated.
            const int source = std::max(ui.grdGroupGrid->CurrentRow(), 0);
            std::vector<std::pair<QString, QVariant>> fields;
            // The ID is left out because updateGroupIDs assigns it. Columns hidden under the
            // present scheme are skipped, so values left in them from another scheme are not
            // carried into the copy.
            for (int c = cLead; c <= cType; ++c) {
                if (ui.grdGroupGrid->isColumnHidden(c))
                    continue;
                QString text = m.CellText(source, c);
                // "Dynamic" belongs to the first row alone and CheckCell refuses it below, so a
                // copy of that row, which is added at the end, becomes "Permanent".
                if (c == cType && text == tr("Dynamic"))
                    text = tr("Permanent");
                fields.emplace_back(QString::fromLatin1(kFields[c]), text);
            }
            m.AddRow(fields);
            updateGroupIDs();
            ui.grdGroupGrid->MoveLast();
            ui.grdGroupGrid->setFocus();
        });
    }

    void cmdDelete_Click() override
    {
        app::Trapped(QStringLiteral("Delete Click Event"), [this] {
            // The open edit is dropped and not committed, so text that its check would refuse
            // cannot hold up the deletion.
            ui.grdGroupGrid->CancelEdit();
            app::TableGridModel& m = *Model();
            if (m.rowCount() == 0)
                return;
            const int row = std::max(ui.grdGroupGrid->CurrentRow(), 0);
            // DeleteGroupRows counts rows from 1 and the grid from 0, hence the + 1. It works on
            // the database directly, so the model shows the result only after the reload.
            DeleteGroupRows(*g_DB, g_CurrentNetwork, {row + 1});
            m.Reload();
            // With the first row gone, the next one moves up and has to take over the "Dynamic"
            // type on radio models 1 and 2.
            if (row == 0 && m.rowCount() > 0 && (g_RadioModel == 1 || g_RadioModel == 2))
                m.WriteCell(0, cType, tr("Dynamic"));
            updateGroupIDs();
            // The cursor stays at the same position or moves to the new last row: after deleting
            // index 3 of four rows, min(3, 2) selects index 2. This follows updateGroupIDs, whose
            // reload could otherwise come after the selection.
            if (m.rowCount() > 0)
                ui.grdGroupGrid->SetCurrent(std::min(row, m.rowCount() - 1), std::max(ui.grdGroupGrid->CurrentColumn(), 0));
            ui.grdGroupGrid->setFocus();
        });
    }

protected:
    // The network's row and its group rows bound to the page: a failure in
    // it leaves the page open and invalid, reported as the step's own.
    void LoadValues() override
    {
        if (!app::Trapped(QStringLiteral("Radio Unit ID Form - InitialiseRadioUnitIDData"), [this] {
                // The order matters at the end: the IDs are put right before the snapshot is
                // taken, so the snapshot holds rows already numbered from 1 without gaps.
                ConfigPage::LoadValues();
                GridPage::LoadValues();
                updateGroupIDs();
                Model()->TakeSnapshot();
            }))
            app::SetFormValid(false);
    }
    // Read from the box and not from the row, so a changed maximum applies before it is saved. A
    // blank box means 0 rows.
    int MaxRows() const override { return number(value(ui.txtMaxGroups)); }
    std::vector<std::pair<QString, QVariant>> NewRow() const override
    {
        // Describes an unused group: number 0 with the ANN parts blank, a combination that the
        // lead, prefix, fleet and number checks in firstFailingRow accept under Nokia ANN. A lead
        // or fleet filled in beside number 0 would fail there.
        return {{QStringLiteral("GroupNumber"), QStringLiteral("0")},
                {QStringLiteral("GroupPrefix"), QStringLiteral("0")},
                {QStringLiteral("GroupIdent"), QStringLiteral("0")},
                {QStringLiteral("GroupANNLead"), QString()},
                {QStringLiteral("GroupANNPre"), QString()},
                {QStringLiteral("GroupANNFt"), QString()},
                {QStringLiteral("GroupUserProg"), tr("Permanent")}};
    }

    void SetFeatureSet() override { schemeSelectable(); }

    // Answers whether the new cell text is accepted, and may change it or write neighbouring cells
    // of the same row. For ANN groups the fleet has to be entered before a number other than 0, as
    // checkGroupNumber needs it to work out the fleet size.
    bool CheckCell(int row, int column, const QString& oldText, QString& text) override
    {
        (void)oldText;
        // A flag set by an earlier choice whose commit did not follow must not turn up at the
        // commit of another cell.
        m_firstRowDynamic = false;
        switch (column) {
        case cLead:
            return ValidateANNFtDiv(text, true);
        case cPre:
            if (!ValidateANNPrefix(text, model(), true))
                return false;
            // The two larger models keep prefixes at two digits or more: "5" becomes "05".
            // checkAnnPrefix does the same for the radio's own number.
            if ((isModel("Large") || isModel("Extended Large")) && text.size() == 1)
                text = QStringLiteral("0") + text;
            // An empty lead is filled with 7, the one lead digit allowed both inside and outside a
            // minifleet.
            if (cell(row, cLead).isEmpty())
                write(row, cLead, QStringLiteral("7"));
            return true;
        case cFleet:
            return checkGroupFleet(row, text);
        case cNumber:
            return checkGroupNumber(row, text);
        case cPrefix:
            // The check also needs the group number of the row, since a row identifies its group
            // either by number or by prefix and ident.
            return ValidateGroupPrefix(text, cell(row, cNumber), true);
        case cIdent:
            if (!ValidateGroupIdent(text, cell(row, cPrefix), cell(row, cNumber), true))
                return false;
            // Keeps a row to one form of address. A non-zero ident clears the group number; an
            // ident of 0 clears the prefix instead. checkGroupNumber does the reverse and clears
            // prefix and ident when a number is accepted.
            write(row, number(text) != 0 ? cNumber : cPrefix, QStringLiteral("0"));
            return true;
        case cType: {
            // "Dynamic" is a known type here although the list does not offer it, because the
            // first row can hold it.
            const QStringList types{tr("Dynamic"), tr("User Selectable"), tr("Scan"), tr("User Selectable + Scan"),
                                    tr("Permanent")};
            if (!types.contains(text))
                return false;
            if (row > 0)
                return text != tr("Dynamic");
            // In the first row of radio models 1 and 2 another type is accepted for now and
            // replaced after the commit. The other models keep the chosen type.
            m_firstRowDynamic = (g_RadioModel == 1 || g_RadioModel == 2) && text != tr("Dynamic");
            return true;
        }
        default:
            return false;
        }
    }

    // Save: the fields with their fallbacks, then the group rows, the first
    // failing row alone reported; then the row and the revert point.
    void SaveDataBody() override
    {
        // An edit that its check refuses ends the save here, before any box is checked or anything
        // is written.
        if (!CommitGridEdit())
            return;
        app::SetFormValid(true);
        // The fallback goes in before the check, because a check can read it through OldText, as
        // checkAnnFleet does. A failure does not stop the later checks; it marks the page invalid,
        // and the mark stays to the end.
        const auto run = [this](QWidget* w, const char* fallback) {
            Fields().SetOldText(w->objectName(), QString::fromLatin1(fallback));
            if (!Fields().CheckField(w->objectName()))
                app::SetFormValid(false);
        };
        const bool ann = annScheme();
        // The unit number box and the ANN boxes exclude each other, as schemeSelectable enables
        // one set or the other. Under Nokia ANN the unit number is set by the check of the ANN
        // identity.
        if (!ann)
            run(ui.txtUID, "200");
        // Prefix and fleet come before the identity because its check derives the fleet size from
        // them. Their checks may also move the highest numbers and the call ranges, which are
        // checked further down.
        if (ann) {
            run(ui.txtANNFtDiv, "7");
            if (!isModel("Small"))
                run(ui.txtANNPrefix, "0");
            run(ui.txtANNFtNum, "00");
            run(ui.txtANNid, "20");
        }
        // The maximum comes before the group rows are looked at, so rows past it are already
        // deleted and cannot fail the save. In the ranges, the lower end comes before the upper,
        // which is measured against it.
        run(ui.txtMaxGroups, "32");
        run(ui.txtRangeIndividFrom, "20");
        run(ui.txtRangeIndividTo, "89");
        run(ui.txtRangeGroupFrom, "90");
        run(ui.txtRangeGroupTo, "99");
        // The rows are examined only when the boxes have passed, since the row checks use the
        // scheme's highest group number from the network's row.
        if (app::FormValid()) {
            const QString message = firstFailingRow();
            if (!message.isEmpty()) {
                NLSMsgBox(message, 64);
                app::SetFormValid(false);
            }
        }
        if (!app::FormValid())
            return;
        // The revert point moves only after the values are written, so a refused save leaves the
        // earlier point in place.
        WriteValues();
        TakeGridRevertPoint();
        SetNodeImage(1);
    }

    // Revert: the group rows and the scan lists from the revert point, the
    // identity fields and the fleet numbers this page writes from the row
    // copy, written back.
    void RevertBody() override
    {
        ui.grdGroupGrid->CancelEdit();
        Model()->Revert();
        ReopenShared();
        // Fields copied back from the saved row. Besides the boxes' own fields it names the ones
        // that checks and scheme repairs store through writeRow. A field newly written that way
        // has to be added here, or a revert would leave its changed value behind.
        static const char* const restored[] = {"RadioUnitID",      "ANNLeadingDigit",     "ANNPrefix",
                                               "ANNFleet",         "ANNRadioUnitID",      "MaxNumberOfGroups",
                                               "RangeIndMin",      "RangeIndMax",         "RangeGrpMin",
                                               "RangeGrpMax",      "MaxIndNumberInFleet", "MaxGrpNumberInFleet",
                                               "FleetIndNumber",   "FleetGrpNumber",      "FleetNumberPrefix",
                                               "PrimeDespNum",     "PrimeEmergNum"};
        plat::dao::Recordset& rs = Row();
        // One transaction for the whole list, so a failure half way does not leave old and new
        // fleet numbers mixed in the row.
        plat::dao::InTransaction(*g_DB, [&] {
            rs.Edit();
            for (const char* f : restored)
                rs.SetField(QString::fromLatin1(f), SavedValue(QString::fromLatin1(f)));
            rs.Update();
        });
        quietly([this] {
            RevertValues();
            // Has to run after the restore, because the layout and the enabled boxes are worked
            // out from the row's values.
            SetFeatureSet();
        });
        updateGroupIDs();
    }

private:
    // The text in the box, including changes not yet saved. rowText reads the stored row instead.
    // The checks mix the two on purpose: related boxes come from here, scheme, model and highest
    // numbers from the row.
    QString value(QWidget* w) const { return Fields().Value(w->objectName()); }
    void set(QWidget* w, const QString& text) { Fields().SetValue(w->objectName(), text); }
    QString rowText(const char* f) const { return Row().Field(QString::fromLatin1(f)).toString(); }
    // Stores at once, independently of the page's save. RevertBody undoes it as long as the field
    // is in its list.
    void writeRow(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        plat::dao::Recordset& rs = Row();
        rs.Edit();
        for (const auto& [f, v] : values)
            rs.SetField(QString::fromLatin1(f), v);
        rs.Update();
    }
    // Scheme and numbering model are read from the row at each call, as no box on this page holds
    // them.
    QString scheme() const { return rowText("DiallingScheme"); }
    QString model() const { return rowText("ANNNumberingModel"); }
    bool isScheme(const char* english) const { return scheme() == tr(english); }
    bool isModel(const char* english) const { return model() == tr(english); }
    bool annScheme() const { return isScheme("Nokia ANN"); }
    bool cpsx() const { return isScheme("CPSX"); }
    int maxInd() const { return number(rowText("MaxIndNumberInFleet")); }
    int maxGrp() const { return number(rowText("MaxGrpNumberInFleet")); }
    // Trimmed, so a cell holding only blanks counts as empty in the tests for missing parts.
    QString cell(int row, int column) const { return Model()->CellText(row, column).trimmed(); }
    void write(int row, int column, const QString& text) { Model()->WriteCell(row, column, text); }

    // The fleet size of the radio's own ANN number as the boxes show it.
    QString ownFleetSize() const
    {
        return ReturnFleetSize(value(ui.txtANNPrefix), value(ui.txtANNFtNum), -1, -1);
    }

    // Not const, because it first runs schemeSelectable, which may repair the row's numbers; the
    // maximum is therefore read after it. A maximum of 89 gives 20 to 89, one of 899 gives 200 to
    // 899. At exactly 100 the schemes differ: Nokia ANN starts at 20, the non-CPSX rest at 200.
    app::FieldHint unitHint()
    {
        schemeSelectable();
        const int max = maxInd();
        if (annScheme())
            return Hint(max <= 100 ? 20 : 200, max);
        if (cpsx())
            return Hint(200, max);
        return Hint(max < 100 ? 20 : 200, max);
    }
    // Sizes other than Mini and Small, also an unrecognised one, get the three-digit range.
    app::FieldHint annIdHint() const
    {
        const QString size = ownFleetSize();
        if (size == tr("Mini"))
            return Hint(20, 41);
        if (size == tr("Small"))
            return Hint(20, 89);
        return Hint(200, 899);
    }
    // An upper end starts at the lower end now in the box. CPSX has fixed limits; otherwise they
    // follow the highest number in the row: group maximum 99 gives 90 to 99, 998 gives 900 to 998,
    // and 0, a fleet without groups, gives 0 to 0.
    app::FieldHint rangeHint(bool individual, bool from) const
    {
        const int max = individual ? maxInd() : maxGrp();
        if (!from) {
            const QString start = value(individual ? ui.txtRangeIndividFrom : ui.txtRangeGroupFrom);
            return {start, QString::number(cpsx() ? (individual ? 899 : 999) : max), {}};
        }
        if (cpsx())
            return individual ? Hint(200, 899) : Hint(900, 998);
        const bool low = annScheme() ? max <= 100 : max < 100;
        if (individual)
            return Hint(low ? 20 : 200, max);
        return Hint(max == 0 ? 0 : (low ? 90 : 900), max);
    }

    // The validator answers true for a number it refuses. Its last argument is 0 here with the
    // highest individual number, and 1 where group numbers are checked with the highest group
    // number.
    bool checkUnit(QString& t)
    {
        if (ValidateFleetNumberPrefix(t, scheme(), static_cast<int16_t>(maxInd()), true, 0))
            return false;
        if (annScheme())
            set(ui.txtANNid, t);
        return true;
    }

    // The fleet numbers of the radio's ANN fleet, written at once.
    void annFleetNumbers(bool largeOutsideOneDigit)
    {
        // Reads the boxes, so a caller checking a new prefix or fleet has to put it in its box
        // first. The flag holds the update back when the new prefix makes a Large fleet but the
        // fleet box still has a number outside 0 to 9, such as 25; the check of the fleet number
        // then brings the row up to date.
        const QString fleet = value(ui.txtANNFtNum);
        if (!isNumber(fleet) || largeOutsideOneDigit)
            return;
        QString prefix = value(ui.txtANNPrefix);
        // The Small model has no prefix to enter, so an empty box stands for prefix 0.
        if (isModel("Small") && prefix.isEmpty())
            prefix = QStringLiteral("0");
        const auto fpp = static_cast<int16_t>(number(GetFPP(prefix)));
        const auto mep = static_cast<int16_t>(number(GetMEP(prefix)));
        const QString ld = value(ui.txtANNFtDiv);
        writeRow({{"FleetIndNumber", GetFirstFleetIdent(ld, prefix, fleet, fpp, mep)},
                  {"FleetGrpNumber", GetLastFleetIdent(ld, prefix, fleet, fpp, mep)}});
    }

    // The highest numbers and the ranges follow the fleet size.
    void adjustForFleetSize(const QString& size)
    {
        // Collects the present limits from the row and the ranges from the boxes, and lets the
        // shared arithmetic change them together. If it answers false, row and boxes stay as they
        // are.
        UnitNumbers n{maxInd(),
                      maxGrp(),
                      number(value(ui.txtRangeIndividFrom)),
                      number(value(ui.txtRangeIndividTo)),
                      number(value(ui.txtRangeGroupFrom)),
                      number(value(ui.txtRangeGroupTo))};
        const UnitNumbers before = n;
        if (!AdjustForFleetSize(size, n))
            return;
        // The row is written only when a highest number really changed. The ranges go into their
        // boxes and reach the row with the page's save.
        if (n.maxInd != before.maxInd || n.maxGrp != before.maxGrp)
            writeRow({{"MaxIndNumberInFleet", n.maxInd}, {"MaxGrpNumberInFleet", n.maxGrp}});
        set(ui.txtRangeIndividFrom, QString::number(n.indFrom));
        set(ui.txtRangeIndividTo, QString::number(n.indTo));
        set(ui.txtRangeGroupFrom, QString::number(n.grpFrom));
        set(ui.txtRangeGroupTo, QString::number(n.grpTo));
    }

    bool checkAnnPrefix(QString& t)
    {
        if (!ValidateANNPrefix(t, model(), true))
            return false;
        // Padding comes first, so the fleet size, the box and the numbers below all use the same
        // form of the prefix.
        if ((isModel("Large") || isModel("Extended Large")) && t.size() == 1)
            t = QStringLiteral("0") + t;
        // The new text is passed directly because the box still shows the old prefix at this
        // point.
        const QString size = ReturnFleetSize(t, value(ui.txtANNFtNum), -1, -1);
        adjustForFleetSize(size);
        const int fleet = number(value(ui.txtANNFtNum));
        // The box takes the text after the check: the numbers use it now.
        Fields().SetValue(ui.txtANNPrefix->objectName(), t);
        annFleetNumbers(size == tr("Large") && (fleet < 0 || fleet > 9));
        // The stored fleet prefix is the ANN prefix plus 200: prefix 5 is stored as 205, prefix
        // 127 as 327.
        writeRow({{"FleetNumberPrefix", QString::number(200 + number(t))}});
        return true;
    }

    bool checkAnnFleet(QString& t)
    {
        // Kept before anything can fail, because leadingDigitRule runs after this check whether it
        // passed or not and looks at the lead digit as it was now.
        m_leadAtCheck = value(ui.txtANNFtDiv);
        if (t.trimmed().isEmpty()) {
            NLSMsgBox(tr("Field cannot be blank."), 64);
            return false;
        }
        const QString prefix = value(ui.txtANNPrefix);
        const int fpp = number(GetFPP(prefix));
        if (!ValidateANNFleetNumber(t, prefix, true))
            return false;
        // Fleet numbers below the prefix's fpp are written with one digit, the others with two.
        // With fpp 3, "02" becomes "2" and "5" becomes "05". Text below fpp that is longer and has
        // no leading zero is reported and replaced by the old text.
        if (number(t) <= fpp - 1) {
            if (t.size() == 2 && t.startsWith(QLatin1Char('0'))) {
                t = t.mid(1);
            } else if (t.size() > 1) {
                NLSMsgBox(tr("ANN Fleet Number is too long."), 64);
                t = Fields().OldText(ui.txtANNFtNum->objectName());
            }
        } else if (t.size() == 1) {
            t = QStringLiteral("0") + t;
        }
        // annFleetNumbers reads the fleet from its box, so the adjusted text has to be there
        // before the call.
        Fields().SetValue(ui.txtANNFtNum->objectName(), t);
        adjustForFleetSize(ReturnFleetSize(prefix, t, -1, -1));
        // Nothing to hold back here: the fleet number has just been checked against the prefix.
        annFleetNumbers(false);
        return true;
    }

    // After the fleet number's check, passed or not: outside a minifleet
    // the leading digit is 7.
    void leadingDigitRule()
    {
        const int mep = number(GetMEP(value(ui.txtANNPrefix)));
        // Fleets from 100 - 10 * mep upwards are minifleets. With mep 2 the limit is 80: fleet 79
        // with lead digit 8 is set back to 7, while fleet 80 keeps its 8.
        if (number(value(ui.txtANNFtNum)) < 100 - 10 * mep && number(m_leadAtCheck) > 7) {
            NLSMsgBox(tr("The leading character in an ANN Dialling string can only be 7 when the ident does not "
                         "belong to a Minifleet, so the leading digit will be set to 7."),
                      64);
            set(ui.txtANNFtDiv, QStringLiteral("7"));
        }
        m_leadAtCheck.clear();
    }

    // A lowered maximum deletes rows from the end; the scan lists follow.
    void trimGroups(int maximum)
    {
        // The row count and the new maximum give the rows to delete; a maximum at or above the
        // count gives none, and the table is left alone.
        const std::vector<int> past = GroupRowsPastMaximum(Model()->rowCount(), maximum);
        if (past.empty())
            return;
        // The same routine as for the Delete button, so the scan lists are kept in step in both
        // cases.
        DeleteGroupRows(*g_DB, g_CurrentNetwork, past);
        Model()->Reload();
        updateGroupIDs();
    }

    // GroupID 1 to n in row order.
    void updateGroupIDs()
    {
        // Compares the IDs with their position and updates the rows that differ: after the second
        // of four rows is deleted, 1, 3, 4 becomes 1, 2, 3. A new row without an ID gets the next
        // number.
        app::Trapped(QStringLiteral("Radio Unit Identity UpdateGroupIDs"), [this] {
            auto rows = g_DB->OpenRecordset(QStringLiteral("SELECT rowid, GroupID FROM [%1] ORDER BY rowid").arg(groupTable()),
                                            plat::dao::Snapshot);
            std::vector<std::pair<QVariant, int>> changes;
            int i = 1;
            for (; !rows->Eof(); rows->MoveNext(), ++i)
                if (rows->Field(1).isNull() || rows->Field(1).toInt() != i)
                    changes.emplace_back(rows->Field(0), i);
            // The snapshot is closed before the updates start on the same table; the changes were
            // collected beforehand for that reason.
            rows.reset();
            // With the IDs already in order there is no transaction and no reload.
            if (changes.empty())
                return;
            plat::dao::InTransaction(*g_DB, [&] {
                for (const auto& [rowid, id] : changes)
                    g_DB->Execute(QStringLiteral("UPDATE [%1] SET GroupID = ? WHERE rowid = ?").arg(groupTable()),
                                  {id, rowid});
            });
            // The updates go past the model, so it has to read the table again. Callers place the
            // grid's cursor after this.
            Model()->Reload();
        });
    }

    bool checkGroupFleet(int row, QString& t)
    {
        // Under the Small model a row has no prefix of its own and is treated as prefix 0, here as
        // in the number check.
        const QString prefix = isModel("Small") ? QStringLiteral("0") : cell(row, cPre);
        const int fpp = number(GetFPP(prefix));
        const int mep = number(GetMEP(prefix));
        if (t.trimmed().isEmpty())
            return false;
        if (!isNumber(t)) {
            NLSMsgBox(tr("Field cannot take non-numeric values."), 64);
            return false;
        }
        if (!ValidateANNFleetNumber(t, prefix, true))
            return false;
        // With fpp 0 the prefix has no one-digit fleets, so "5" is stored as "05".
        if (fpp == 0 && t.size() == 1)
            t = QStringLiteral("0") + t;
        // Missing lead and prefix are filled in, so that entering the fleet alone gives a complete
        // ANN address. The filled-in 7 cannot set off the message below, which needs a lead above
        // 7.
        if (cell(row, cLead).isEmpty())
            write(row, cLead, QStringLiteral("7"));
        if (!isModel("Small") && cell(row, cPre).isEmpty())
            write(row, cPre, QStringLiteral("0"));
        // The minifleet rule of leadingDigitRule, applied to one group row and corrected in its
        // lead cell.
        if (number(t) < 100 - 10 * mep && number(cell(row, cLead)) > 7) {
            NLSMsgBox(tr("The leading character in an ANN Dialling string can only be 7 when the ident does not "
                         "belong to a Minifleet, so the leading digit will be set to 7."),
                      64);
            write(row, cLead, QStringLiteral("7"));
        }
        return true;
    }

    // Number 0 means an unused group, and what it does to the row depends on the scheme: under
    // Nokia ANN it clears the address parts, under the non-CPSX rest it is accepted as it is.
    bool checkGroupNumber(int row, QString& t)
    {
        if (annScheme()) {
            if (t.trimmed() == QStringLiteral("0")) {
                // Lead, prefix and fleet go with the number, because the save refuses number 0
                // beside a lead or fleet.
                write(row, cFleet, QString());
                if (!isModel("Small"))
                    write(row, cPre, QString());
                write(row, cLead, QString());
                return true;
            }
            const QString prefix = isModel("Small") ? QStringLiteral("0") : cell(row, cPre);
            // Without fleet and prefix there is no fleet size to check the number against, so it
            // is refused.
            if (cell(row, cFleet).isEmpty() || prefix.isEmpty())
                return false;
            if (!ValidateGroupANNIdent(t, ReturnFleetSize(prefix, cell(row, cFleet), -1, -1), true))
                return false;
            // The group is now addressed by its number, so the prefix and ident pair is cleared; a
            // non-zero ident entered later clears the number in turn.
            write(row, cPrefix, QStringLiteral("0"));
            write(row, cIdent, QStringLiteral("0"));
            return true;
        }
        if (cpsx()) {
            if (t.trimmed().isEmpty()) {
                NLSMsgBox(tr("Number field cannot be blank."), 64);
                return false;
            }
            // The limit of 999 holds for the first row alone, told by the grid's current row.
            // Later rows may have longer numbers if the fleet structure allows them.
            if (number(t) >= 1000 && ui.grdGroupGrid->CurrentRow() == 0) {
                NLSMsgBox(tr("First group number must not be an inter-prefix or inter-fleet number."), 64);
                return false;
            }
            if (!cpsxGroup(t)) {
                NLSMsgBox(tr("Enter a valid CPSX group number"), 64);
                return false;
            }
            return true;
        }
        if (t.trimmed() == QStringLiteral("0"))
            return true;
        // True means refused. Only an accepted number clears the prefix and ident.
        if (ValidateFleetNumberPrefix(t, scheme(), static_cast<int16_t>(maxGrp()), true, 1))
            return false;
        write(row, cPrefix, QStringLiteral("0"));
        write(row, cIdent, QStringLiteral("0"));
        return true;
    }

    bool cpsxGroup(const QString& t) const
    {
        // The number is judged against the network's fleet structure rows, opened anew at each
        // call so that changes made to that table count at once.
        auto rows = g_DB->OpenRecordset(
            QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(GridTableName(g_CurrentNetwork, "FleetStructGridTable")),
            plat::dao::Snapshot);
        return ValidateLMSNumber(*rows, t.trimmed().toInt(), static_cast<int16_t>(number(rowText("FleetNumberPrefix"))),
                                 static_cast<int16_t>(number(rowText("FleetIndNumber"))), tr("G"));
    }

    // The save's group-row checks, messages of the validators on: the
    // message of the first failing row, empty when every row passes.
    QString firstFailingRow()
    {
        const bool ann = annScheme();
        const bool c = cpsx();
        const bool small = isModel("Small");
        const QString s = scheme();
        app::TableGridModel& m = *Model();
        // The rows are read again first, so the checks judge what the table holds. Cells are not
        // corrected here as they are in CheckCell.
        m.Reload();
        const auto error = [](const char* column, int r) {
            return NLSFmt(QStringLiteral("Error in %0:s column, row number %1:s."),
                          QStringList{tr(column), QString::number(r)});
        };
        for (int i = 0; i < m.rowCount(); ++i) {
            // Messages count rows from 1, like the GroupID column.
            const int r = i + 1;
            const QString lead = cell(i, cLead), fleet = cell(i, cFleet), num = cell(i, cNumber);
            QString pre = cell(i, cPre);
            const int n = number(num);
            if (ann) {
                // A blank lead is tolerated while the group is unused, but not once the row has a
                // number.
                if ((!lead.isEmpty() || n != 0) && !ValidateANNFtDiv(lead, true))
                    return error("ANN Leading Digit", r);
                if (!small && (!pre.isEmpty() || n != 0) && !ValidateANNPrefix(pre, model(), true))
                    return error("ANN Prefix", r);
                // Two ways to fail: a fleet number wrong for the prefix, or no fleet although the
                // group has a number.
                if ((!fleet.isEmpty() && !ValidateANNFleetNumber(fleet, pre, true)) || (fleet.isEmpty() && n != 0))
                    return NLSFmt(QStringLiteral("Invalid ANN Fleet Number, row number %0:s"),
                                  QStringList{QString::number(r)});
                // Compared as text, so a blank number is not taken for 0: it enters this branch
                // and is reported as an error of the Number column.
                if (num != QStringLiteral("0")) {
                    if (small)
                        pre = QStringLiteral("0");
                    if (fleet.isEmpty() || pre.isEmpty() ||
                        !ValidateGroupANNIdent(num, ReturnFleetSize(pre, fleet, -1, -1), true))
                        return error("Number", r);
                } else if (!lead.isEmpty() || !fleet.isEmpty()) {
                    NLSMsgBox(tr("An ANN Group Number is 0 when Lead and/or Fleet values have been set."), 64);
                    return error("Number", r);
                }
            } else if (c) {
                // Blank fails, 0 passes as an unused group, and other numbers have to fit the
                // fleet structure.
                if (num.isEmpty() || (n != 0 && !cpsxGroup(num))) {
                    NLSMsgBox(tr("Enter a valid CPSX group number"), 64);
                    return error("Number", r);
                }
            } else if (num != QStringLiteral("0") &&
                       ValidateFleetNumberPrefix(num, s, static_cast<int16_t>(maxGrp()), true, 1)) {
                return error("Number", r);
            }
            // The prefix and ident pair is not checked under CPSX.
            if (!c) {
                if (!ValidateGroupPrefix(cell(i, cPrefix), num, true))
                    return error("Prefix [1327]", r);
                if (!ValidateGroupIdent(cell(i, cIdent), cell(i, cPrefix), num, true))
                    return error("Ident [1327]", r);
            }
        }
        return {};
    }

    // The grid's layout, the boxes the scheme allows and the repair of a
    // fleet individual number of the other kind of scheme. A failure in it (a
    // repair the database refuses) is reported as the step's own; what ran it goes on.
    void schemeSelectable()
    {
        app::Trapped(QStringLiteral("Unit MakingDiallingSchemeFieldsSelectable Sub"), [this] {
            ui.lblDiallingScheme->setText(scheme());
            // Columns start hidden and are shown when the layout for the scheme and model names
            // their field, so a column the layout does not know stays out of sight.
            std::vector<bool> shown(kColumns, false);
            for (const GroupGridColumn& c : GroupGridLayout(scheme(), model()))
                for (int k = 0; k < kColumns; ++k)
                    if (c.field == QLatin1String(kFields[k]))
                        shown[static_cast<size_t>(k)] = true;
            for (int k = 0; k < kColumns; ++k)
                ui.grdGroupGrid->setColumnHidden(k, !shown[static_cast<size_t>(k)]);

            const bool ann = annScheme();
            const bool c = cpsx();
            // Exactly one of the two sets is enabled, matching the set that SaveDataBody checks.
            EnableControls({ui.txtUID, ui.lblUID}, !ann);
            EnableControls({ui.lblANNid, ui.txtANNFtDiv, ui.txtANNFtNum, ui.txtANNid}, ann);
            ui.txtANNPrefix->setEnabled(ann && !isModel("Small"));
            EnableControls({ui.txtRangeIndividFrom, ui.txtRangeIndividTo, ui.lblRangeIndivid, ui.lblIndividTo,
                            ui.lblGroupTo},
                           !c);
            // Group ranges can be edited under Nokia ANN, and under MPT 1343 when the fleet has a
            // group number above 0.
            const bool groups = ann || (isScheme("MPT 1343") && number(rowText("FleetGrpNumber")) > 0);
            // Greyed for want of groups, the two boxes keep their background.
            EnableControls({ui.txtRangeGroupFrom, ui.txtRangeGroupTo, ui.lblRangeGroup}, groups, groups || c);
            updateNumbersForScheme();
        });
    }

    // Brings the row into line after the scheme was changed on another page, recognising the old
    // kind by the value of the fleet number. The replacement lies outside the range that triggers
    // it, so a second run does not reset the user's numbers again.
    void updateNumbersForScheme()
    {
        const int fleet = number(rowText("FleetIndNumber"));
        // Group numbers of the old scheme do not carry over and are set to 0 in the table
        // directly. The model is tested first because this can run before the grid has one.
        const auto zeroGroups = [this] {
            g_DB->Execute(QStringLiteral("UPDATE [%1] SET GroupNumber = '0'").arg(groupTable()));
            if (Model())
                Model()->Reload();
        };
        // A fleet number of 20 to 79 is of the CPSX kind. Under another scheme, fleet 25 for
        // instance becomes 2001 with unit 20, individual range 20 to 89 and no groups.
        if (!cpsx() && fleet >= 20 && fleet <= 79) {
            writeRow({{"FleetIndNumber", 2001},
                      {"MaxIndNumberInFleet", 89},
                      {"FleetGrpNumber", 0},
                      {"MaxGrpNumberInFleet", 0},
                      {"PrimeDespNum", 0},
                      {"PrimeEmergNum", 0}});
            set(ui.txtUID, QStringLiteral("20"));
            set(ui.txtRangeIndividFrom, QStringLiteral("20"));
            set(ui.txtRangeIndividTo, QStringLiteral("89"));
            set(ui.txtRangeGroupFrom, QStringLiteral("0"));
            set(ui.txtRangeGroupTo, QStringLiteral("0"));
            zeroGroups();
        } else if (cpsx()) {
            // The opposite case: a number of 2001 to 6050 under CPSX becomes fleet 20, and unit
            // number and range starts move to three digits. The range ends follow below from the
            // fleet structure.
            if (fleet >= 2001 && fleet <= 6050) {
                writeRow({{"FleetIndNumber", 20}, {"PrimeDespNum", 0}, {"PrimeEmergNum", 0}});
                set(ui.txtUID, QStringLiteral("200"));
                set(ui.txtRangeIndividFrom, QStringLiteral("200"));
                set(ui.txtRangeGroupFrom, QStringLiteral("900"));
                zeroGroups();
            }
            auto rows = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid")
                                                .arg(GridTableName(g_CurrentNetwork, "FleetStructGridTable")),
                                            plat::dao::Snapshot);
            // Read after the repair above, so the look-up uses the new fleet number and not the
            // one just replaced.
            const auto prefix = static_cast<int16_t>(number(rowText("FleetNumberPrefix")));
            const auto cpsxFleet = static_cast<int16_t>(number(rowText("FleetIndNumber")));
            const int16_t highestInd = GetLMSFleetBase(*rows, prefix, cpsxFleet);
            const int16_t highestGrp = GetLMSIdentBase(*rows, prefix, cpsxFleet);
            set(ui.txtRangeIndividTo, QString::number(highestInd));
            set(ui.txtRangeGroupTo, QString::number(highestGrp));
            // Unlike the repairs, this is written on each run under CPSX, so the highest numbers
            // follow changes in the fleet structure.
            writeRow({{"MaxIndNumberInFleet", highestInd}, {"MaxGrpNumberInFleet", highestGrp}});
        }
    }

    Ui::frmRadioUnitID ui;
    // Lives from CheckCell's acceptance of a type in the first row to the commit that follows it.
    bool m_firstRowDynamic = false;
    // The lead digit as checkAnnFleet found it, used and cleared by leadingDigitRule.
    QString m_leadAtCheck;
};

} // namespace

KV_PAGE(frmRadioUnitID)

} // namespace ralun

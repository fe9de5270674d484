// Network identity page: the network type and identity codes of the current
// network and its identity options. The type sets how many codes the
// network may have, their range and the ranges of the field lengths. The
// options are bound to the network's row; the codes are the rows of the
// network's identity-code table, held in the grid and written with the row
// at save.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/GridKit.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmNetworkIdentity.h"
#include "validation/ValidateKit.h"
#include "validation/Validators.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>
#include <memory>

namespace ralun {

namespace {

using app::FieldKind;

// Binds the network's options to its database row and keeps the identity codes beside them in an
// array grid. The network type drives the rest: choosing one trims the code list and resets field
// lengths, and the checks and hints that depend on it ask for its limits each time they run.
// SaveDataBody tests the codes, then the fields, then calls WriteValues, with WriteRowExtras
// adding the code table. RevertBody uses the same write with m_reverting set, which leaves that
// table alone. An open cell edit is ended or cancelled before codes are added, deleted, saved or
// reverted.
constexpr int kInformation = 64;

// Built on each call, so the name follows g_CurrentNetwork as it is at that moment.
QString codeTable() { return GridTableName(g_CurrentNetwork, "NetworkIDCode"); }

// The SYNC sequence takes hexadecimal digits, made upper case; others are
// dropped without a beep.
int16_t hexKey(int16_t key)
{
    // 8 is the backspace character; without this line it would fail the digit test and the user
    // could not correct the text.
    if (key == 8)
        return key;
    const QString c = QString(QChar(static_cast<char16_t>(key))).toUpper();
    // Returning the character from the upper-cased string is what turns b (98) into B (66). A g
    // fails the test and gives 0, which drops the key.
    return ValidateHexNumber(c, 0, 0, false) ? static_cast<int16_t>(c.at(0).unicode()) : int16_t{0};
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are tested.
bool enterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The page has two stores: Fields() for the options bound to the row, and m_codes for the codes. A
// new option needs an entry in the field list and one in the control list of SetFeatureSet, or it
// will not follow the access level.
class frmNetworkIdentity : public ConfigPage {
public:
    frmNetworkIdentity()
        : ConfigPage()
    {
        ui.setupUi(this);
        SetPageKeyText(QStringLiteral("Network Identity Form_KeyDown "));
        // Builds a key handler that runs the field's check on Enter, without waiting for the focus
        // to leave. The name is copied into a QString held by the handler, because some callers
        // pass a pointer into a temporary byte array that is gone once the field has been built.
        const auto testNow = [this](const char* control) {
            return [this, name = QString::fromLatin1(control)](int key, Qt::KeyboardModifiers) {
                if (!enterKey(key))
                    return false;
                Fields().CheckField(name);
                return true;
            };
        };
        // The page's name, the handler's and a blank.
        const auto handlers = [](QWidget* w) {
            return app::HandlerNames(QStringLiteral("Network Identity Form "), w->objectName(), QStringLiteral(" "));
        };
        // The hint comes as a function, since the upper limit changes with the network type and a
        // hint fixed at construction would go stale.
        const auto number = [&](QWidget* w, const char* key, std::function<app::FieldHint()> hint,
                                app::FieldCheck check, int length) {
            return app::Field(w, {.key = QString::fromLatin1(key),
                                  .filter = NumericKey,
                                  .check = std::move(check),
                                  .keyDown = testNow(w->objectName().toLatin1().constData()),
                                  .typedLength = length,
                                  .hintNow = std::move(hint),
                                  .location = handlers(w)});
        };
        // Serves the options whose range does not depend on the network type, so the bounds can be
        // fixed here.
        const auto bounded = [&](QWidget* w, const char* key, app::NumericBounds bounds, int length) {
            return app::NumericField(w, Numeric(), bounds,
                                     {.key = QString::fromLatin1(key),
                                      .keyDown = testNow(w->objectName().toLatin1().constData()),
                                      .typedLength = length,
                                      .location = handlers(w)});
        };
        // The range is built anew at each check, so it fits the type shown at that time: a length
        // of 7 passes under National, where the maximum is 9, and fails under Regional, where it
        // is 4.
        const auto lengthCheck = [this](QString& text) { return NumericRange(0, fieldLengthMax())(text); };
        BindRowFields(
            {.fields =
                 {app::Field(ui.cboNetworkType,
                             {.key = "NetworkType",
                              .kind = FieldKind::ListText,
                              .filter = app::RefuseTyping([] { QApplication::beep(); }),
                              .check = [this](QString& text) { return networkTypeChange(text); },
                              .items = {QStringLiteral("National"), QStringLiteral("Regional")},
                              .keyDown =
                                  [this](int key, Qt::KeyboardModifiers) {
                                      if (!enterKey(key))
                                          return false;
                                      // The literal must stay equal to the control's object name,
                                      // which is what the numeric fields pass for themselves.
                                      Fields().CheckField(QStringLiteral("cboNetworkType"));
                                      return true;
                                  },
                              .location = handlers(ui.cboNetworkType)}),
                  app::Field(ui.txtSYNCSequence,
                             {.key = "SYNCSequence",
                              .filter = hexKey,
                              .check = [](QString& text) { return ValidateHexNumber(text, 4, 4, true); },
                              .keyDown = testNow("txtSYNCSequence"),
                              .typedLength = 4,
                              .location = handlers(ui.txtSYNCSequence)}),
                  number(ui.txtAreaFieldLength, "AreaFieldLength", [this] { return Hint(0, fieldLengthMax()); },
                         lengthCheck, 1),
                  number(ui.txtZoneFieldLength, "ZoneFieldLength", [this] { return Hint(0, fieldLengthMax()); },
                         lengthCheck, 1),
                  number(ui.txtSILFieldLength, "SILFieldLength", [this] { return Hint(3, fieldLengthMax()); },
                         [this](QString& text) {
                             // Text that is not a number goes to the general range check instead,
                             // so ValidateSILFieldLength is given numbers only.
                             if (!vkit::IsNumber(text))
                                 return NumericRange(0, 0)(text);
                             return ValidateSILFieldLength(text, ui.cboNetworkType->currentText());
                         },
                         1),
                  bounded(ui.txtNumberOfPresselOnMessages, "NumberPresselOnMessages", {1, 5}, 1),
                  bounded(ui.txtNumberOfPresselOffMessages, "NumberPresselOffMessages", {1, 5}, 1),
                  app::Field(ui.cboPreEmphasis,
                             {.key = "PreEmphasis",
                              .kind = FieldKind::ListText,
                              .check = [](QString& text) { return ValidatePreEmphasis(text); },
                              .items = {QStringLiteral("Other"), QStringLiteral("French")},
                              .location = {.gotFocus = handlers(ui.cboPreEmphasis).gotFocus,
                                           .keyPress = QStringLiteral("cboPreEmphasis_KeyPress"),
                                           .validate = handlers(ui.cboPreEmphasis).validate}}),
                  app::Field(ui.cboMultipleRegistration,
                             {.key = "MultipleRegistration",
                              .kind = FieldKind::ListText,
                              .check = [](QString& text) { return ValidateMultipleRegistration(text); },
                              .items = {QStringLiteral("Enabled"), QStringLiteral("Disabled")},
                              .location = {.gotFocus = QStringLiteral("Network Identity Form "
                                                                      "cboMultipleRegistration_GotFocus"),
                                           .keyPress = QStringLiteral("cboMultipleRegistration_KeyPress"),
                                           .validate = handlers(ui.cboMultipleRegistration).validate}}),
                  bounded(ui.txtValueOfINFOInRQR, "ValueInfoRQR", {0, 32767}, 5)}},
            NetworkRow());

        // The limit is read when a cell is checked, not when the grid is bound, so it is 127 or 3
        // according to the type then shown.
        m_codes = &BindArrayGrid(
            *ui.grdNetworkIdentityCode,
            {{.caption = QStringLiteral("Network Identity Code"),
              .field = QStringLiteral("Code"),
              .filter = NumericKey,
              .location = {.keyPress = QStringLiteral("Network Identity Form tdbNetworkIdentityCode_KeyPress ")}}},
            [this](int, int, const QString&, QString& text) { return NumericRange(0, codeMax())(text); },
            QStringLiteral("Network Identity Form grdNetworkIdentityCode_BeforeColUpdate "));
        WireButtons();
    }

    void cmdAdd_Click() override
    {
        app::Trapped(QStringLiteral("Network Identity Form cmdAdd_Click "), [this] {
            if (!endEdit())
                return;
            const int n = m_codes->LastRow();
            // Tests the count as it would be after the add, so a full list is refused before the
            // array grows.
            if (!ValidateNetworkIDCodeCount(ui.cboNetworkType->currentText(), static_cast<int16_t>(n + 1), true)) {
                ui.grdNetworkIdentityCode->setFocus();
                return;
            }
            m_codes->Resize(n + 1);
            // 1 lies within both ranges, 0 to 3 and 0 to 127, so the new code is valid even if the
            // user leaves it as it is.
            m_codes->SetCell(n + 1, 0, QStringLiteral("1"));
            ui.grdNetworkIdentityCode->MoveLast();
        });
    }
    void cmdDelete_Click() override
    {
        app::Trapped(QStringLiteral("Network Identity Form cmdDelete_Click "), [this] {
            // The cell's test does not stop the delete.
            if (!endEdit())
                ui.grdNetworkIdentityCode->CancelEdit();
            deleteCode();
        });
    }

protected:
    void LoadValues() override
    {
        m_codes->SetCaption(0, app::Tr(QStringLiteral("Network Identity Code")));
        // The codes are not among the bound fields, so the page reads them itself before the base
        // class does its own loading.
        readCodes();
        ConfigPage::LoadValues();
    }

    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("Network Identity Form - CheckAccessLevel"), [this] {
            // This one field opens at level 1, the others at level 2, so it is kept out of the
            // list below.
            ui.txtValueOfINFOInRQR->setEnabled(g_AccessLevel >= 1);
            const bool edit = g_AccessLevel >= 2;
            EnableControls({ui.fraNetwork, ui.cboNetworkType, ui.lblNetworkType, ui.grdNetworkIdentityCode, ui.cmdAdd,
                            ui.cmdDelete, ui.txtSYNCSequence, ui.txtAreaFieldLength, ui.txtZoneFieldLength,
                            ui.txtSILFieldLength, ui.txtNumberOfPresselOnMessages, ui.txtNumberOfPresselOffMessages,
                            ui.cboPreEmphasis, ui.cboMultipleRegistration},
                           edit);
        });
    }

    // The codes against the type's range, then every field; then the row
    // and the code table in one transaction.
    void SaveDataBody() override
    {
        // A refused cell leaves the page invalid, so a close after an
        // earlier good save does not unload it.
        if (!endEdit()) {
            app::SetFormValid(false);
            return;
        }
        // False while the codes are tested, so the early return in the loop leaves the page
        // invalid.
        app::SetFormValid(false);
        // Needed although each edited cell was checked: a change of type trims the number of codes
        // but not their values. A code of 100 accepted under Regional fails here once the type is
        // National, whose limit is 3.
        const int maximum = codeMax();
        for (int r = 1; r <= m_codes->LastRow(); ++r) {
            // A copy, because the check takes its text by a reference it may write to; any change
            // it makes is not put back into the array.
            QString text = m_codes->Cell(r, 0);
            if (!NumericRange(0, maximum)(text)) {
                ui.grdNetworkIdentityCode->SetCurrent(r - 1);
                ui.grdNetworkIdentityCode->setFocus();
                return;
            }
        }
        // Set true before the field checks and read again after them, so the save stops either
        // when CheckAll returns false or when something it runs clears the flag.
        app::SetFormValid(true);
        if (!Fields().CheckAll())
            app::SetFormValid(false);
        if (!app::FormValid())
            return;
        WriteValues();
        // Comes after the write, so that the shared recordset is queried from the new codes.
        reopenCodes();
        SetNodeImage(1);
    }
    void WriteRowExtras(plat::dao::Recordset&) override
    {
        // A revert has just read the codes back from this table, so there is nothing to write to
        // it.
        if (!m_reverting)
            m_codes->WriteRows(app::PageDatabase(), codeTable());
    }

    // The options from the copy taken at the last save (or load), written
    // back to the row; the codes as the table holds them.
    void RevertBody() override
    {
        // The result does not matter to a revert: a refused edit is thrown away, and an accepted
        // one is replaced when the codes are read again.
        if (!endEdit())
            ui.grdNetworkIdentityCode->CancelEdit();
        ui.grdNetworkIdentityCode->CancelEdit();
        // readCodes follows RevertValues, so the grid ends with the table's rows whatever the
        // restored type did to the list.
        quietly([this] {
            RevertValues();
            reopenCodes();
            readCodes();
            SetFeatureSet();
        });
        // Tells WriteRowExtras to leave the code table alone during the WriteValues below.
        m_reverting = true;
        // Clears the flag even if WriteValues throws. Left set, it would make later saves write
        // the options without the codes.
        const auto reset = qScopeGuard([this] { m_reverting = false; });
        WriteValues();
        ui.grdNetworkIdentityCode->MoveLast();
    }

private:
    // Compares with the translated word, as the list shows it. Any other text, an empty one
    // included, gets the National limits below.
    bool regional() const { return ui.cboNetworkType->currentText() == NLSFmt(QStringLiteral("Regional")); }
    int codeMax() const { return regional() ? 127 : 3; }
    // networkTypeChange holds the same pair, 4 and 9, for the type being chosen, so the two places
    // have to agree.
    int fieldLengthMax() const { return regional() ? 4 : 9; }

    void readCodes() { m_codes->ReadTable(app::PageDatabase(), codeTable()); }
    static void reopenCodes()
    {
        app::ReopenShared({&g_rsNetworkIDCode, QStringLiteral("SELECT * FROM ") + codeTable()});
    }

    // Ends a cell edit; false when its test refused it.
    bool endEdit() { return CommitArrayEdit(); }

    // The current code goes; the last one stays.
    void deleteCode()
    {
        // The loop in networkTypeChange stops at the same count, so the two tests belong together.
        if (m_codes->LastRow() <= 1)
            return;
        const int row = std::max(ui.grdNetworkIdentityCode->CurrentRow(), 0) + 1;
        m_codes->RemoveRow(std::min(row, m_codes->LastRow()));
        // With four codes and the last one selected, row 4 goes, three remain, and min(4, 3) - 1
        // selects grid row 2. Elsewhere the position stays, so repeated calls remove one code
        // after another from there on.
        ui.grdNetworkIdentityCode->SetCurrent(std::min(row, m_codes->LastRow()) - 1);
    }

    // The type chosen: excess codes deleted, field lengths beyond the type's
    // range reset, each with its notice.
    bool networkTypeChange(const QString& text)
    {
        // An unknown type is refused before anything has been deleted or reset.
        if (!ValidateNetworkType(text))
            return false;
        if (!ValidateNetworkIDCodeCount(text, static_cast<int16_t>(m_codes->LastRow()), false)) {
            NLSMsgBox(NLSFmt(QStringLiteral("The maximum number of Network Identity Codes for this Network Type has "
                                            "been exceeded.  The excess will be deleted.")),
                      kInformation);
            // The second condition guarantees an end: deleteCode does nothing when one code is
            // left, so a count still refused then would keep the loop running for ever.
            while (!ValidateNetworkIDCodeCount(text, static_cast<int16_t>(m_codes->LastRow()), false) &&
                   m_codes->LastRow() > 1)
                deleteCode();
        }
        // Taken from the text under check and not from fieldLengthMax, which reads the combo box.
        const int maximum = text == NLSFmt(QStringLiteral("Regional")) ? 4 : 9;
        QString notice;
        const struct {
            QLineEdit* box;
            const char* reset;
            const char* line;
        } lengths[] = {{ui.txtAreaFieldLength, "0", "Area Field Length reset to zero"},
                       {ui.txtSILFieldLength, "0", "SIL Field Length reset to zero"},
                       {ui.txtZoneFieldLength, "3", "Zone Field Length reset to 3"}};
        for (const auto& l : lengths) {
            const QString value = l.box->text();
            // Text that is not a number is left to the field's own check. On a change to Regional
            // an area length of 7 exceeds 4 and is set to 0, while one of 4 is kept.
            if (vkit::IsNumber(value) && !ValidateNumericRange(value, 0, maximum, 0, false)) {
                Fields().SetValue(l.box->objectName(), QString::fromLatin1(l.reset));
                // The lines are gathered so that several resets share one message box.
                notice += NLSFmt(QString::fromLatin1(l.line)) + QLatin1Char('\r');
            }
        }
        if (!notice.isEmpty())
            NLSMsgBox(notice, kInformation);
        // The type is accepted even when codes or lengths had to give way to it.
        return true;
    }

    Ui::frmNetworkIdentity ui;
    app::ArrayGridModel* m_codes = nullptr;
    // True only from the write in RevertBody until that method ends.
    bool m_reverting = false;
};

} // namespace

KV_PAGE(frmNetworkIdentity)

} // namespace ralun

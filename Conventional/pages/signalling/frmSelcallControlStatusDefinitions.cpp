// Selcall control statuses page: the five status numbers that stand for the
// priority call, quiet interrogation, stun, unstun and data functions, and
// the status labels (a status number with a label of up to 8 characters)
// of StatusLabelsTable, edited as a row array in the grid of the second
// tab. What a status may be follows the status digits of the selcall
// systems' formats: the receive formats for the control statuses, the
// transmit formats for the labels. The save writes the five keys and the
// labels in one transaction.
#include "common/ArrayGridPage.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/SelcallSequences.h"
#include "pages/signalling/SelcallRules.h"
#include "pages/ConfigPage.h"
#include "nls/NLS.h"
#include "ui_frmSelcallControlStatusDefinitions.h"
#include "validation/SelcallValidators.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <QLineEdit>
#include <QTabWidget>

#include <array>
#include <optional>

namespace mavek {

namespace {

using app::FieldKind;

// The column constants are indexes into the columns list of traits(), so the two must be kept in
// the same order.
constexpr int kDigitsColumn = 0;
constexpr int kLabelColumn = 1;
constexpr int kLabelsTab = 1;

// The characters of a label as the message shows them (the ampersand
// written twice).
const QString kLabelCharacters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ! # $ % ^ && * + = _ - ( ) [ ] "
                                                "< > , . : ; ? ' | / \" ");

// The text a status box shows when no status is set. Comparisons go through this function and not
// a literal, so they match what NLSFmt returns.
QString none() { return NLSFmt(QStringLiteral("NONE")); }
int16_t upperKey(int16_t key) { return static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode()); }
// Gives no value when the text is not a whole number. Comparing results and not texts makes "05"
// and "5" equal, and two texts that both fail to parse also compare equal.
std::optional<int> wholeNumber(const QString& text)
{
    const std::optional<double> v = plat::TryLocaleNumber(text, {plat::NumberForm::Whole, QString(), true});
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}

app::ArrayGridTraits traits()
{
    // Both filters work on single key presses, while a finished cell is judged by CheckCell. Two
    // digits cap a status at 99, which fits the larger limit of 100 labels.
    return {.table = "StatusLabelsTable",
            .columns = {{.caption = "Digits",
                         .field = "StatusDigits",
                         .maxLength = 2,
                         .filter = [](int16_t k) { return CheckForNumericKeys(upperKey(k)); }},
                        {.caption = "Labels", .field = "StatusLabel", .maxLength = 8, .filter = upperKey}},
            .addRepeatText = "Status Labels AddRepeat",
            .deleteText = "cmdDelete_Click",
            .checkText = "grdStatusLabelGrid_BeforeColUpdate",
            .shared = {&g_rsStatusLabels, "SELECT * FROM StatusLabelsTable"}};
}

// SetFeatureSet derives the two maxima, and the hints, cmdAdd_Click and CheckCell then read them.
// Cell edits are checked one at a time in CheckCell, and SaveDataBody compares the whole grid
// again before writing. Since moving to another tab can leave a cell edit open, tabChanged ends it
// first.
class frmSelcallControlStatusDefinitions : public app::ArrayGridPage {
public:
    frmSelcallControlStatusDefinitions()
        : ArrayGridPage(traits())
    {
        ui.setupUi(this);
        // Filled after setupUi, which creates the boxes. statusCheck walks this array to find
        // duplicates, so a box left out of it would escape the uniqueness test.
        m_statuses = {ui.txtPriorityCallControlStatus, ui.txtQuietInterrogationControlStatus,
                      ui.txtAcitvateStunControlStatus, ui.txtDeactivateStunControlStatus, ui.txtDataControlStatus};
        std::vector<app::FieldSpec> fields;
        for (QLineEdit* box : m_statuses) {
            // The lambdas capture the box pointer by value because the loop variable is gone by
            // the time they run.
            app::FieldSpec f = app::Field(box, {.filter = [box](int16_t key) { return statusKey(box, key); },
                                                .check = selcall::EnabledOnly([this, box](QString& t) { return statusCheck(box, t); })});
            // Worked out when asked for, because m_statusMaximum is still 0 here and changes with
            // SetFeatureSet. A maximum of 99 gives the hint 0 to 99, and 0 gives an empty hint.
            f.hintNow = [this] {
                return m_statusMaximum > 0 ? app::FieldHint{QStringLiteral("0"), QString::number(m_statusMaximum), {}}
                                           : app::FieldHint{};
            };
            fields.push_back(std::move(f));
        }
        BindFields({.fields = std::move(fields)});
        BindGrid(ui.grdStatusLabelGrid);
        AddPageKey(Qt::Key_F5);
        // The numbers follow the order of the list: the five status boxes get 1 to 5, the grid 6,
        // Add 7 and Delete 8. The ranges below rely on this, so a control inserted into the list
        // shifts them.
        int index = 1;
        for (QWidget* w : std::initializer_list<QWidget*>{ui.txtPriorityCallControlStatus,
                                                          ui.txtQuietInterrogationControlStatus,
                                                          ui.txtAcitvateStunControlStatus,
                                                          ui.txtDeactivateStunControlStatus, ui.txtDataControlStatus,
                                                          ui.grdStatusLabelGrid, ui.cmdAdd, ui.cmdDelete})
            m_tabStops.controls.push_back({w, index++});
        // One entry for each tab, in tab order: the first turns on the boxes and turns off the
        // grid and buttons, the second does the reverse.
        m_tabStops.tabs = {{.ranges = {{1, 5, true}, {6, 9, false}}}, {.ranges = {{1, 5, false}, {6, 9, true}}}};
        connect(ui.ControlTab, &QTabWidget::currentChanged, this, [this](int tab) { tabChanged(tab); });
    }

    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift) override
    {
        // Only Shift, Ctrl and Alt count, so a key that carries another modifier, such as the
        // keypad one, is still plain.
        const bool plain = (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        if (plain && key == Qt::Key_F5) {
            // F5 starts an edit only when the grid has the focus, but it is taken in either case
            // and does not reach the base class.
            if (ui.ControlTab->currentIndex() == kLabelsTab && Grid()->hasFocus())
                Grid()->StartEdit();
            return true;
        }
        // Add and Delete only on the labels' tab; the keys are taken on both.
        if (plain && (key == Qt::Key_F2 || key == Qt::Key_F3) && ui.ControlTab->currentIndex() != kLabelsTab)
            return true;
        return ArrayGridPage::Form_KeyDown(key, shift);
    }

    void cmdAdd_Click() override
    {
        app::Trapped(QStringLiteral("Status Labels AddRepeat"), [this] {
            if (g_RadioModel == 14) {
                app::MsgBox(QStringLiteral("Status Labels are only available on the %0:s and the %1:s radios."), 64,
                            {app::AppGetRadioModel(15), app::AppGetRadioModel(16)});
                return;
            }
            // An open edit is ended first so that the rows searched below hold its final text. A
            // refused cell stops the add.
            if (!EndCellEdit())
                return;
            if (m_labelMaximum == 0) {
                app::MsgBox(QStringLiteral("Selcall Tx Status not defined"), 64);
                return;
            }
            const int rows = Model()->LastRow();
            // The test is made before the row is added: with a maximum of 16 the sixteenth row
            // goes in when there are 15, and the next is refused.
            if (rows >= m_labelMaximum) {
                app::MsgBox(QStringLiteral("The maximum number of Status Labels allowed is %0:s"), 64,
                            {QString::number(m_labelMaximum)});
                Grid()->setFocus();
                return;
            }
            // The number of rows, else the lowest number no row has.
            int digits = rows;
            // With digits 0, 1 and 3 there are three rows, 3 is taken, and the search finds 2. The
            // search must end below the row count: one row holds that count, so the remaining rows
            // cannot cover all the lower numbers. The result therefore also stays below
            // m_labelMaximum.
            if (digitsRow(digits, 0))
                for (digits = 0; digitsRow(digits, 0); ++digits) {
                }
            // Digits 2 with the untranslated word give STATUS2, and STATUS99 just fills the 8
            // characters. The label is not compared with the others here; SaveDataBody does that
            // for the whole grid.
            AppendRow(QString::number(digits), NLSFmt(QStringLiteral("STATUS")) + QString::number(digits));
        });
    }

    QTabWidget* TabStrip() const override { return ui.ControlTab; }

protected:
    // The maxima follow the selcall systems: worked out at load and revert.
    void SetFeatureSet() override
    {
        const QString tx = GetTxFormatSBurstLength();
        // This maximum is a number of labels, while the one below is the highest status value. In
        // both, 0 means that the format found allows none.
        m_labelMaximum = tx == QLatin1String("1") ? 16 : (tx == QLatin1String("2") || tx == QLatin1String("MIXED")) ? 100 : 0;
        const QString rx = CheckSelcallRxStatus();
        m_statusMaximum = QStringList{"1", "3", "4", "6"}.contains(rx) ? 99 : QStringList{"2", "7"}.contains(rx) ? 15 : 0;
        SetTabActions();
    }

    // True accepts the cell. The text is passed by reference and may be rewritten to its normal
    // form, trimmed for a label or without leading zeros for digits.
    bool CheckCell(int row, int column, const QString& oldText, QString& text) override
    {
        if (column == kLabelColumn) {
            text = text.trimmed();
            // An empty label becomes one space. The old text is put in the same form below, so a
            // blank cell left blank counts as unchanged, but a second blank label is a duplicate.
            if (text.isEmpty())
                text = QStringLiteral(" ");
            const QString old = oldText.trimmed().isEmpty() ? QStringLiteral(" ") : oldText.trimmed();
            // An unchanged label is accepted before the character and uniqueness tests, so passing
            // through a cell raises no message.
            if (text == old)
                return true;
            if (!ValidateCharacters(text, kLabelCharacters, true))
                return false;
            for (int r = 1; r <= Model()->LastRow(); ++r)
                if (r != row && Model()->Cell(r, kLabelColumn) == text) {
                    app::MsgBox(QStringLiteral("The Status Label must be unique."), 48);
                    return false;
                }
            return true;
        }
        const std::optional<int> digits = wholeNumber(text);
        // A leading sign is refused separately, whether or not the number parses.
        if (!digits || text.trimmed().startsWith(QLatin1Char('-')) || text.trimmed().startsWith(QLatin1Char('+'))) {
            app::MsgBox(QStringLiteral("Not a valid Status digit."), 64);
            return false;
        }
        text = QString::number(*digits);
        // Compared as numbers, so 05 changed to 5 is no change and skips the range and uniqueness
        // tests.
        if (wholeNumber(oldText) == digits)
            return true;
        if (!ValidateStatusDigit(text, static_cast<int16_t>(m_labelMaximum)))
            return false;
        // The edited row is left out, or its own stored digits could count as a duplicate.
        if (digitsRow(*digits, row)) {
            app::MsgBox(QStringLiteral("The Status Digits must be unique."), 48);
            return false;
        }
        return true;
    }

    void SaveDataBody() override
    {
        if (!EndCellEdit()) {
            app::SetFormValid(false);
            return;
        }
        // Cleared before the grid comparison so that its early return leaves the save refused.
        app::SetFormValid(false);
        const int rows = Model()->LastRow();
        // Each pair of rows is compared once, and with fewer than two rows the loop does not run.
        // If rows 2 and 5 both hold 7, the message names 2 and 5.
        for (int r = 1; r < rows; ++r) {
            for (const int column : {kDigitsColumn, kLabelColumn}) {
                for (int later = r + 1; later <= rows; ++later) {
                    const bool same = column == kDigitsColumn
                                          ? wholeNumber(Model()->Cell(r, column)) == wholeNumber(Model()->Cell(later, column))
                                          : Model()->Cell(r, column) == Model()->Cell(later, column);
                    if (!same)
                        continue;
                    app::MsgBox(column == kDigitsColumn
                                    ? QStringLiteral("The Status Digits must be unique. The digits on rows %0:s and "
                                                     "%1:s are the same.")
                                    : QStringLiteral("The Status Label must be unique. The labels on rows %0:s and "
                                                     "%1:s are the same."),
                                64, {QString::number(r), QString::number(later)});
                    // The tab is shown before the focus is set, because a widget on a hidden tab
                    // cannot take the focus.
                    ui.ControlTab->setCurrentIndex(kLabelsTab);
                    Grid()->setFocus();
                    return;
                }
            }
        }
        // Set before the field checks, so that either a false result or a check that clears the
        // flag itself stops the save below.
        app::SetFormValid(true);
        if (!Fields().CheckAll())
            app::SetFormValid(false);
        if (!app::FormValid())
            return;
        // The rule runs one way: an unstun status without a stun status is accepted.
        if (ui.txtAcitvateStunControlStatus->text() != none() && ui.txtDeactivateStunControlStatus->text() == none()) {
            app::MsgBox(QStringLiteral("Deactivate Stun Control Status must also be defined if Activate Stun Control "
                                       "Status is defined."),
                        64);
            ui.ControlTab->setCurrentIndex(0);
            ui.txtDeactivateStunControlStatus->setFocus();
            app::SetFormValid(false);
            return;
        }
        // The keys and the labels together, or nothing.
        plat::dao::InTransaction(app::PageDatabase(), [this] {
            WriteValues();
            Model()->WriteRows(app::PageDatabase(), QStringLiteral("StatusLabelsTable"));
        });
        // Comes after the transaction, when the new rows have been written.
        ReopenShared();
        SetNodeImage(1);
    }

    void RevertBody() override
    {
        ArrayGridPage::RevertBody();
        SetTabActions();
    }

private:
    // The first row from 1 but `except` whose digits are this number.
    bool digitsRow(int digits, int except) const
    {
        for (int r = 1; r <= Model()->LastRow(); ++r)
            if (r != except && wholeNumber(Model()->Cell(r, kDigitsColumn)) == digits)
                return true;
        return false;
    }

    // Digits, Tab and Backspace; the initial of NONE makes the field NONE.
    static int16_t statusKey(QLineEdit* box, int16_t key)
    {
        QString text = box->text();
        key = selcall::DecimalOrNoneKey(text, key);
        // The box is set only when the text was changed, since setText moves the cursor to the end
        // and clears the undo history.
        if (text != box->text())
            box->setText(text);
        return key;
    }

    // NONE, or a status the receive formats allow (a warning accepts it)
    // that is not the diversion status and no other field's text.
    bool statusCheck(QLineEdit* box, QString& text)
    {
        // Leaves before the comparison with the other boxes, so several of them may be NONE at
        // once.
        if (text == none()) {
            UpdateStatusBar();
            return true;
        }
        if (!ValidateControlStatus(text, true, false))
            return false;
        for (QLineEdit* other : m_statuses)
            if (other != box && other->text() == text) {
                app::MsgBox(QStringLiteral("Status must be unique."), 64);
                return false;
            }
        UpdateStatusBar();
        return true;
    }

    // Leaving the labels' tab ends a cell edit; a refused cell keeps the tab.
    void tabChanged(int tab)
    {
        // The signal arrives when the tab has already changed, so a refused cell is handled by
        // switching back. That switch emits the signal again, and the nested call sets the tab
        // stops, which is why this one returns without doing so.
        if (tab != kLabelsTab && Grid()->IsEditing() && !EndCellEdit()) {
            ui.ControlTab->setCurrentIndex(kLabelsTab);
            return;
        }
        SetTabActions();
    }

    void SetTabActions()
    {
        app::Trapped(QStringLiteral("Selcall Control Status Definitions Form - SetTabActions"),
                     [this] { app::SetTabStops(m_tabStops, ui.ControlTab->currentIndex()); });
    }

    Ui::frmSelcallControlStatusDefinitions ui;
    std::array<QLineEdit*, 5> m_statuses{};
    app::TabStops m_tabStops;
    int m_labelMaximum = 0;
    int m_statusMaximum = 0;
};

} // namespace

KV_PAGE(frmSelcallControlStatusDefinitions)

} // namespace mavek

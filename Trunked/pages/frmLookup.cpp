// Five-digit lookup page: the network's lookup entries for five-digit
// interfleet calls (target prefix and fleet, individual or group, the
// highest number used and the access string dialled), at most 20 added by
// the page. The rows are edited in an array and written back whole at save
// in one transaction; only the MPT schemes edit them.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/GridKit.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmLookup.h"
#include "validation/ValidateKit.h"
#include "validation/Validators.h"

#include <QPushButton>

#include <algorithm>
#include <memory>

namespace ralun {

namespace {

// Keeps the lookup entries in an array grid between load and save: LoadValues reads the table,
// each edited cell passes checkCell and then afterEdit, and SaveDataBody tests the rows again
// before writing them. Add, Repeat, Delete and save first end an open cell edit and stop if it is
// refused, because the array holds only accepted text. The dialling scheme decides which checks
// and controls apply. Cells are read by rows counted from 1 while the grid counts from 0, so the
// methods convert. These column numbers index columns, cells and new values alike, so their order
// must match lookupColumns and addRepeat.
enum Col { cPrefix = 0, cFleet, cType, cHighest, cShortcut };
// Equals the number of two-digit starts freeAccessString can try, 20 to 29 and 90 to 99, so a list
// below the limit leaves at least one start free. The message in addRepeat spells out the 20 in
// its text.
constexpr int kMaxLookups = 20;
constexpr int kInformation = 64;
constexpr int kCritical = 16;

// Scheme names and fleet types are compared, and held in the rows, in the form NLSFmt returns, so
// a test against them has to pass its English literal through here.
QString tr(const char* english) { return NLSFmt(QString::fromLatin1(english)); }
QString lookupTable() { return GridTableName(g_CurrentNetwork, "LookupTable"); }
bool isScheme(const char* english) { return vkit::DiallingScheme() == tr(english); }
// SetFeatureSet opens the grid, Add and Repeat under these names; any other scheme leaves the
// three disabled whatever the access level.
bool mptScheme() { return isScheme("MPT 1343") || isScheme("ZVEI") || isScheme("Number Presets"); }

// A result of 0 drops the key. The fleet type is picked from the value list set in LoadValues, not
// typed.
int16_t dropAll(int16_t) { return 0; }
// Access strings: "n" and "N" besides the keys of a number.
int16_t shortcutKey(int16_t key)
{
    // The letter keeps its typed case here; checkCell turns n into N before it tests the string.
    if (key == 'n' || key == 'N')
        return key;
    return NumericKey(key);
}

// The entries must stand in the order of Col, since captions, checks and cells are reached by that
// number. The four characters allowed for the highest number keep a typed value at 9999 or less,
// which fits the int16_t that the access string check takes.
std::vector<app::GridColumn> lookupColumns()
{
    const app::KeyFilter numeric = NumericKey;
    return {
        {.caption = QStringLiteral("Prefix"), .field = QStringLiteral("Prefix"), .maxLength = 3, .filter = numeric,
         .helpId = 512001},
        {.caption = QStringLiteral("Fleet Number"), .field = QStringLiteral("FleetNumber"), .maxLength = 4,
         .filter = numeric, .helpId = 512002},
        {.caption = QStringLiteral("Fleet Type"), .field = QStringLiteral("FleetType"), .filter = dropAll,
         .keyDown = [](int key, Qt::KeyboardModifiers) { return key == Qt::Key_Delete; }, .helpId = 512003},
        {.caption = QStringLiteral("Highest Number In Fleet"), .field = QStringLiteral("HighestNumInFlt"),
         .maxLength = 4, .filter = numeric, .helpId = 512004},
        // Typing a row's own access string again is refused as a string the
        // list already holds.
        {.caption = QStringLiteral("5 Digit Access String"), .field = QStringLiteral("Shortcut"), .maxLength = 5,
         .filter = shortcutKey, .checkRetyped = true, .helpId = 512005},
    };
}

// Blank text and text that is not a whole number give 0, as toInt does on failure. Leading zeros
// vanish: "045" gives 45.
int wholeNumber(const QString& text) { return text.trimmed().toInt(); }

// Between load and save the page works on m_rows alone. Edits, Add, Repeat and Delete reach the
// table only through SaveDataBody, which is why RevertBody can drop them by reading the table
// again.
class frmLookup : public ConfigPage {
public:
    frmLookup()
        : ConfigPage()
    {
        ui.setupUi(this);
        // The check receives its row counted from 1, as cell expects, and can change the text
        // through the reference, as it does when it turns n into N.
        m_rows = &BindArrayGrid(
            *grid(),
            app::WithGridLocations(lookupColumns(),
                                   {.keyPress = QStringLiteral("5 Digit Lookup form - grdLookup_KeyPress ")}),
            [this](int row, int column, const QString&, QString& text) { return checkCell(row, column, text); },
            QStringLiteral("Lookup BeforeColUpdate Event"));
        // The row given here counts from 0, unlike the one given to the check, so one is added
        // before afterEdit reads cells with it.
        app::SetPageAfterCommit(
            *grid(), [this](int row, int column, const QString&) { afterEdit(row + 1, column); },
            QStringLiteral("frmLookup grdLookup_AfterColUpdate"));
        AddPageKey(Qt::Key_F2);
        AddPageKey(Qt::Key_F3);
        SetPageKeyText(QStringLiteral("Lookup Form_KeyDown "));
        WireButtons();
    }

    bool Form_KeyDown(int key, Qt::KeyboardModifiers shift) override
    {
        // Other modifier bits, such as the keypad's, are masked out, so F2 counts as plain unless
        // Shift, Control or Alt is held.
        const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (mods == Qt::NoModifier && (key == Qt::Key_F2 || key == Qt::Key_F3)) {
            // Under these two schemes the keys do nothing but still count as handled, so they do
            // not go on to the base page.
            if (!isScheme("CPSX") && !isScheme("Nokia ANN")) {
                if (key == Qt::Key_F2)
                    cmdAdd_Click();
                else
                    cmdDelete_Click();
            }
            return true;
        }
        // F1 away from the grid shows nothing.
        if (key == Qt::Key_F1 && mods == Qt::NoModifier && !grid()->HoldsFocus())
            return false;
        return ConfigPage::Form_KeyDown(key, shift);
    }

    void cmdAdd_Click() override
    {
        app::Trapped(QStringLiteral("Lookup Add Click Event"), [this] { addRepeat(false); });
    }
    void cmdRepeat_Click() override
    {
        app::Trapped(QStringLiteral("5 Digit Lookup cmdRepeat_Click "), [this] { addRepeat(true); });
    }
    void cmdDelete_Click() override
    {
        app::Trapped(QStringLiteral("Lookup Delete Click Event"), [this] {
            // The edit must end before a row goes: the rows below move up, and an open cell would
            // then stand over another entry.
            if (!endEdit())
                return;
            if (m_rows->IsEmpty())
                return;
            // With no current row the grid's index is below 0, and max makes that the first row.
            const int row = std::max(grid()->CurrentRow(), 0) + 1;
            m_rows->RemoveRow(row);
            // The selection keeps its position or falls back to the new last row. Deleting row 5
            // of 5 leaves four, and min(5, 4) - 1 selects grid row 3. An emptied list has nothing
            // to select.
            if (!m_rows->IsEmpty())
                grid()->SetCurrent(std::min(row, m_rows->LastRow()) - 1, std::max(grid()->CurrentColumn(), 0));
        });
    }

protected:
    void LoadValues() override
    {
        for (int c = cPrefix; c <= cShortcut; ++c)
            m_rows->SetCaption(c, app::Tr(m_rows->Columns()[static_cast<size_t>(c)].caption));
        // Both halves of each pair are the same translated word, so the rows hold translated fleet
        // types and the comparisons in afterEdit and addRepeat use tr as well.
        m_rows->SetValueList(cType, {{tr("Group"), tr("Group")}, {tr("Individual"), tr("Individual")}});
        m_rows->ReadTable(app::PageDatabase(), lookupTable());
    }

    // The grid, Add and Repeat follow the access level and the scheme;
    // Delete stays on.
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("Lookup CheckAccessLevel"), [this] {
            const bool on = g_AccessLevel >= 1 && mptScheme();
            EnableControls({grid(), ui.cmdAdd, ui.cmdRepeat}, on);
        });
    }

    void SaveDataBody() override
    {
        if (!endEdit())
            return;
        // The flag stays false from here until the table has been written, so a failing row leaves
        // the page invalid.
        app::SetFormValid(false);
        if (const QString message = firstFailure(); !message.isEmpty()) {
            NLSMsgBox(message, kInformation);
            // SetFeatureSet may have disabled the grid, and a disabled widget cannot take the
            // focus.
            if (grid()->isEnabled())
                grid()->setFocus();
            return;
        }
        // The table is replaced whole, or stays as it was.
        plat::dao::InTransaction(app::PageDatabase(), [this] { m_rows->WriteRows(app::PageDatabase(), lookupTable()); });
        // Reopened after the write, so that the shared recordset is queried from the new rows and
        // not the replaced ones.
        app::ReopenShared({&g_rsLookup, QStringLiteral("SELECT * FROM ") + lookupTable()});
        app::SetFormValid(true);
        SetNodeImage(1);
    }

    // An open cell whose check refuses ends the revert before it starts.
    bool BeforeRevert() override { return endEdit(); }

    void RevertBody() override
    {
        grid()->CancelEdit();
        m_rows->ReadTable(app::PageDatabase(), lookupTable());
        app::ReopenShared({&g_rsLookup, QStringLiteral("SELECT * FROM ") + lookupTable()});
        if (!m_rows->IsEmpty()) {
            grid()->MoveFirst();
            if (grid()->isEnabled())
                grid()->setFocus();
        }
        SetFeatureSet();
    }

    int32_t HelpId() const override
    {
        // In the grid the column's own number from lookupColumns is used, such as 512004 for the
        // highest number; a column without one falls back to the page's.
        if (grid()->HoldsFocus() && grid()->CurrentHelpId() > 0)
            return grid()->CurrentHelpId();
        return 512000;
    }

private:
    app::KitGrid* grid() const { return ui.grdLookup; }

    // Ends a cell edit; false when its check refused it.
    bool endEdit() { return CommitArrayEdit(); }

    QString cell(int row, int column) const { return m_rows->Cell(row, column); }

    // Returns false to refuse the cell. The new value is in text, while cell still gives the row's
    // accepted values, on which the last two columns' checks depend.
    bool checkCell(int row, int column, QString& text)
    {
        if (isScheme("CPSX") || isScheme("Nokia ANN")) {
            NLSMsgBox(isScheme("CPSX") ? tr("This page should not be accessible for CPSX - please advise customer "
                                            "support.")
                                       : tr("This page should not be accessible for Nokia - please advise customer "
                                            "support."),
                      kCritical);
            return true;
        }
        switch (column) {
        case cPrefix:
            return ValidateLookupEntry(text, true);
        case cFleet:
            return ValidateLookupDialledNumber(text, true);
        case cType:
            return ValidateLookupCallType(text);
        case cHighest:
            // The limit depends on the scheme and on this row's fleet number and type as they
            // stand now. Those cells can change after this one was accepted, so firstFailure
            // repeats the test at save.
            return ValidateLookupIdent(text, vkit::DiallingScheme(), cell(row, cFleet), cell(row, cType), true);
        case cShortcut: {
            text.replace(QLatin1Char('n'), QLatin1Char('N'));
            const bool format =
                ValidateLookupShortcut(text, static_cast<int16_t>(wholeNumber(cell(row, cHighest))), true);
            // Whatever the format check found, the string must be unique
            // (the edited row still holds its previous string).
            if (m_rows->Find(1, cShortcut, text) > 0) {
                NLSMsgBox(tr("The 5 digit access string must be unique; because of this the first 2 digits must "
                             "not be shared by another 5 digit short form."),
                          kInformation);
                return false;
            }
            return format;
        }
        default:
            return true;
        }
    }

    // After an accepted cell: the highest number follows the fleet type,
    // the access string's third character the highest number's length.
    void afterEdit(int row, int column)
    {
        if (column == cType) {
            const int highest = wholeNumber(cell(row, cHighest));
            const bool zvei = isScheme("ZVEI");
            int now = highest;
            // Group numbers are raised to the top of their size: below 90 becomes 99, and 100 to
            // 899 becomes 998. So 45 gives 99 and 250 gives 998, while 95 and 950 are kept.
            if (cell(row, cType) == tr("Group")) {
                if (highest < 100 && highest < 90)
                    now = 99;
                else if (highest >= 100 && highest < 900)
                    now = 998;
            } else {
                // Individual numbers are capped instead, lower under ZVEI. Elsewhere 95 becomes
                // 89, 950 becomes 899 and 45 is kept. No value crosses 100 in either branch, so a
                // three-digit number stays one and the access string's third character still fits.
                const int two = zvei ? 79 : 89;
                const int three = zvei ? 799 : 899;
                if (highest < 100 && highest > two)
                    now = two;
                else if (highest >= 100 && highest > three)
                    now = three;
            }
            // WriteCell takes its row counted from 0, unlike cell.
            if (now != highest)
                m_rows->WriteCell(row - 1, cHighest, QString::number(now));
        } else if (column == cHighest) {
            const QString highest = cell(row, cHighest).trimmed();
            const QString shortcut = cell(row, cShortcut);
            // There is no third character to replace in a shorter string, and at(2) must not be
            // called on one.
            if (shortcut.size() < 3)
                return;
            // When the highest number goes from 89 to 450, "200NN" becomes "20NNN"; going back to
            // two digits restores the 0. Numbers of one or four digits leave the string alone.
            const QChar third = highest.size() == 3 ? QLatin1Char('N') : QLatin1Char('0');
            if ((highest.size() == 3 || highest.size() == 2) && shortcut.at(2) != third)
                m_rows->WriteCell(row - 1, cShortcut, shortcut.left(2) + third + shortcut.mid(3, 2));
        }
    }

    void addRepeat(bool repeat)
    {
        app::Trapped(QStringLiteral("Five Digit Lookup AddRepeat"), [this, repeat] {
            // Ended before anything is counted or copied, so Repeat takes the accepted text of the
            // current row.
            if (!endEdit())
                return;
            const int n = m_rows->LastRow();
            if (n >= kMaxLookups) {
                NLSMsgBox(tr("The maximum number of Lookups is 20"), kInformation);
                grid()->setFocus();
                return;
            }
            // Repeat needs a row to copy, whereas Add also works on an empty list.
            if (repeat && n == 0)
                return;
            QStringList values;
            if (repeat) {
                const int from = std::max(grid()->CurrentRow(), 0) + 1;
                // Passing the numbers through wholeNumber drops leading zeros and blanks from the
                // copy and turns unreadable text into 0. The access string is not copied, because
                // it must be unique.
                values = {QString::number(wholeNumber(cell(from, cPrefix))),
                          QString::number(wholeNumber(cell(from, cFleet))), cell(from, cType),
                          QString::number(wholeNumber(cell(from, cHighest)))};
            } else {
                // The stored scheme's English name, as the radio's data
                // defaults hold it.
                values = {QStringLiteral("200"), QStringLiteral("2001"), tr("Individual"),
                          vkit::DiallingScheme() == QLatin1String("ZVEI") ? QStringLiteral("79")
                                                                          : QStringLiteral("89")};
            }
            // Found before the array grows, so the search covers the existing rows only. The list
            // is filled in Col order, which lets the column numbers index it.
            values << freeAccessString(values[cType] == tr("Individual"), values[cHighest]);
            m_rows->Resize(n + 1);
            for (int c = cPrefix; c <= cShortcut; ++c)
                m_rows->SetCell(n + 1, c, values[c]);
            grid()->MoveLast();
        });
    }

    // The first access string no row holds: two digits from 20 (individual)
    // or 90 (group), 30 going on at 90 and 100 at 20, then "0NN" for a
    // two-digit highest number, else "NNN".
    QString freeAccessString(bool individual, const QString& highest) const
    {
        const QString suffix = highest.size() == 2 ? QStringLiteral("0NN") : QStringLiteral("NNN");
        int number = individual ? 20 : 90;
        // Twenty steps go exactly once round 20 to 29 and 90 to 99 from either start. addRepeat
        // calls this with at most 19 rows, and a row can match only one candidate, so one of the
        // twenty is free.
        for (int tries = 0; tries < 20; ++tries) {
            const QString candidate = QString::number(number) + suffix;
            if (m_rows->Find(1, cShortcut, candidate) == 0)
                return candidate;
            ++number;
            if (number == 30)
                number = 90;
            else if (number == 100)
                number = 20;
        }
        return QString::number(number) + suffix;
    }

    // The save's row checks, without their own messages: the first failing
    // cell in row order, as the message to show; empty when all pass. Under
    // CPSX and Nokia ANN the page edits nothing: the stored rows are kept as
    // they are.
    QString firstFailure() const
    {
        if (isScheme("CPSX") || isScheme("Nokia ANN"))
            return {};
        const QString scheme = vkit::DiallingScheme();
        // Rows read from the table are tested as well as edited ones, and the first refusal ends
        // the search, so a save shows one message. A bad prefix in the third row is reported as
        // row number 3, counted as the user sees it.
        for (int r = 1; r <= m_rows->LastRow(); ++r) {
            const auto error = [&](const char* caption) {
                return NLSFmt(QStringLiteral("Error in %0:s column, row number %1:s."),
                              QStringList{tr(caption), QString::number(r)});
            };
            if (!ValidateLookupEntry(cell(r, cPrefix), false))
                return error("Prefix");
            if (!ValidateLookupDialledNumber(cell(r, cFleet), false))
                return error("Fleet Number");
            if (!ValidateLookupCallType(cell(r, cType)))
                return NLSFmt(QStringLiteral("Invalid Fleet Type, row number %0:s."), QStringList{QString::number(r)});
            if (!ValidateLookupIdent(cell(r, cHighest), scheme, cell(r, cFleet), cell(r, cType), false))
                return error("Highest Number In Fleet");
            if (!ValidateLookupShortcut(cell(r, cShortcut), static_cast<int16_t>(wholeNumber(cell(r, cHighest))),
                                        false))
                return error("5 Digit Access String");
        }
        return {};
    }

    Ui::frmLookup ui;
    // Set once in the constructor by BindArrayGrid; the binding has to come before any load, edit
    // or save.
    app::ArrayGridModel* m_rows = nullptr;
};

} // namespace

KV_PAGE(frmLookup)

} // namespace ralun

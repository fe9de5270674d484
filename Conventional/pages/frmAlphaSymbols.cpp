// Address book page: the radio's named call targets, each a label, a number
// with its type (NONE, DTMF, selcall) and optionally the channel and the
// selcall status that go with it, in an array grid. A name counts as taken
// when another entry has it or selects the same keypad key sequence.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "common/ArrayGridPage.h"
#include "func/CommonFunc.h"
#include "nls/NLS.h"
#include "ui_frmAlphaSymbols.h"
#include "validation/AddressBookValidators.h"

#include <QLineEdit>

namespace mavek {

namespace {

// The order is that of the column list in the constructor and must change together with it. The
// code also relies on the order itself: the lock covers everything up to cStatus, and new rows
// fill cChannel to cNumber in a loop.
enum Column { cName, cChannel, cStatus, cType, cNumber };

// The word is translated, and cells hold it in that form, so a cell must be compared with none()
// and not with a fixed "NONE".
QString none() { return NLSFmt(QStringLiteral("NONE")); }

// Models 15 and 16 may hold 20 entries and edit every column; model 14 is handled apart in
// SetFeatureSet.
bool highTier() { return g_RadioModel == 15 || g_RadioModel == 16; }

// The base class runs the grid and calls the overrides here. A key passes its column's filter
// first, a finished cell goes through CheckCell, and RowRules looks at all rows together, because
// a later edit in one cell can spoil another that was valid when entered. WriteRows then tidies
// the cells before the base stores them. The type column holds the stored digits "0", "1" and "2",
// while its list shows words.
class frmAlphaSymbols : public app::ArrayGridPage {
public:
    // Filters that can enter NONE capture this, as they write to the open editor. The type filter
    // lets just Enter (13) through, so a type comes from the list and cannot be typed.
    frmAlphaSymbols()
        : ArrayGridPage({.table = "AlphaSymbolsTable",
                         .columns = app::WithGridLocations(
                             {{.caption = "Name",
                                      .field = "AlphaName",
                                      .maxLength = 8,
                                      .filter = nameKey,
                                      .helpId = 403001},
                                     {.caption = "New Channel",
                                      .field = "AlphaNewChannel",
                                      .maxLength = 3,
                                      .filter = [this](int16_t k) { return noneOr(FilterDecimalKey(app::UpperKey(k))); },
                                      .helpId = 403002},
                                     {.caption = "New Status",
                                      .field = "AlphaNewStatus",
                                      .maxLength = 2,
                                      .filter = [this](int16_t k) { return noneOr(FilterDecimalKey(app::UpperKey(k))); },
                                      .helpId = 403003},
                                     {.caption = "Type",
                                      .field = "AlphaType",
                                      .filter = [](int16_t k) { return k == 13 ? k : int16_t{0}; },
                                      .helpId = 403004},
                                     {.caption = "Number",
                                      .field = "AlphaNumber",
                                      .maxLength = 32,
                                      .filter = [this](int16_t k) { return noneOr(app::UpperKey(k)); },
                                      .helpId = 403005}},
                             {.keyPress = QStringLiteral("grdAlphaSymbolsGrid_KeyPress ")}),
                         .maximum = 20,
                         .maxText = "The maximum number of address book entries allowed is %0:s",
                         .noneColumn = -1,
                         .addRepeatText = "Alpha Symbols AddRepeat",
                         .deleteText = "cmdDelete_Click",
                         .checkText = "BeforeColUpdate",
                         .shared = {&g_rsAlphaSymbols, "SELECT * FROM AlphaSymbolsTable"}})
    {
        // setupUi creates the grid widget, so it has to run before the grid is bound.
        ui.setupUi(this);
        BindGrid(ui.grdAlphaSymbolsGrid);
        // The lock reads m_lockNames whenever it is asked, so SetFeatureSet can still change it
        // after construction.
        Model()->SetCellLock([this](int, int column) { return m_lockNames && column <= cStatus; });
    }

protected:
    void LoadValues() override
    {
        // The list that pairs stored digits with shown words is set before the base class loads
        // the values.
        Model()->SetValueList(cType, {{QStringLiteral("0"), none()},
                                      {QStringLiteral("1"), NLSFmt(QStringLiteral("DTMF"))},
                                      {QStringLiteral("2"), NLSFmt(QStringLiteral("Selcall"))}});
        ArrayGridPage::LoadValues();
    }

    // The KV4710 shows the names, channels and statuses without editing
    // them; the KV4715 and KV4720 edit every column.
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet "), [this] {
            // A model other than 14, 15 and 16 gets a message, and the lock stays as it was.
            if (g_RadioModel == 14)
                m_lockNames = true;
            else if (highTier())
                m_lockNames = false;
            else
                NLSMsgBox(NLSFmt(QStringLiteral("Not a valid model. %0:s"), QStringList{QStringLiteral("[SetFeatureSet]")}), 16);
        });
    }

    int MaxRows() const override { return highTier() ? 20 : 1; }

    QString IdentText(int number) const override
    {
        // SYMBOL and two digits make eight characters, just what the name column allows: entry 12
        // becomes SYMBOL12.
        return QStringLiteral("SYMBOL") + app::PadString(QString::number(number), true, 2, QStringLiteral("0"));
    }
    int NewIdent() const override
    {
        // Tries the number after the last row, then the lowest free one. With SYMBOL01 and
        // SYMBOL03 in two rows it tries 3, finds it held, and settles on 2. The search ends
        // because the rows can hold just so many names.
        const auto held = [this](int k) { return Model()->Find(1, cName, IdentText(k)) > 0; };
        int k = Model()->LastRow() + 1;
        if (held(k))
            for (k = 1; held(k); ++k) {
            }
        return k;
    }

    void NewRowCells(int row, int, int source) override
    {
        // A repeated row copies everything but the name from its source; a new one gets type "0",
        // the stored form, and NONE elsewhere.
        for (int c = cChannel; c <= cNumber; ++c)
            Model()->SetCell(row, c, source > 0 ? Model()->Cell(source, c) : c == cType ? QStringLiteral("0") : none());
    }

    bool CheckCell(int row, int column, const QString&, QString& text) override
    {
        const auto cell = [this, row](int c) { return Model()->Cell(row, c); };
        switch (column) {
        case cName: {
            std::vector<QStringList> rows;
            // Grid rows count from 1 and this list from 0, hence row - 1 below: grid row 3 is
            // entry 2.
            for (int r = 1; r <= Model()->LastRow(); ++r)
                rows.push_back({Model()->Cell(r, cName)});
            const QString name = text.toUpper();
            if (!ValidateAddressBookName(name, row - 1, rows))
                return false;
            // The upper-case form replaces the typed text just when the name is accepted.
            text = name;
            return true;
        }
        case cChannel:
            return ValidateAddressBookNewChannel(text, cell(cType), cell(cName));
        case cStatus:
            return ValidateAddressBookNewStatus(text, cell(cName));
        case cType: {
            // The text is the word shown in the list; the validator and the test below work with
            // its stored digit.
            const QString type = Model()->StoredOf(cType, text);
            if (!ValidateAddressBookType(type, cell(cChannel), cell(cName)))
                return false;
            // No number without a type.
            if (type == QLatin1String("0"))
                Model()->SetCell(row, cNumber, none());
            return true;
        }
        case cNumber: {
            const bool valid = ValidateAddressBookNumber(text, cell(cChannel), cell(cType), cell(cName));
            // The result was worked out on the blank text, before NONE takes its place; both the
            // open editor and the text handed back are changed, so that they agree.
            if (text.trimmed().isEmpty()) {
                NLSMsgBox(NLSFmt(QStringLiteral("Invalid Number")), 64);
                setEditorText(none());
                text = none();
            }
            return valid;
        }
        default:
            return true;
        }
    }

    bool RowRules() override
    {
        for (int i = 1; i <= Model()->LastRow(); ++i) {
            const QString name = Model()->Cell(i, cName);
            // The search starts below the current row, so a row does not find itself and a pair is
            // reported once: equal names on rows 2 and 5 show up at row 2.
            const int j = i < Model()->LastRow() ? Model()->Find(i + 1, cName, name) : 0;
            bool valid = true;
            if (j > 0) {
                NLSMsgBox(NLSFmt(QStringLiteral("An address book name must be unique. The names on rows %0:s and "
                                                "%1:s are the same"),
                                 QStringList{QString::number(i), QString::number(j)}),
                          64);
                valid = false;
            } else if (Model()->Cell(i, cNumber) == none() && Model()->Cell(i, cType) != QLatin1String("0")) {
                NLSMsgBox(NLSFmt(QStringLiteral("Type must be set to NONE if Number is to set to NONE.")), 64);
                valid = false;
            } else {
                valid = ValidateAddressBookNumber(Model()->Cell(i, cNumber), Model()->Cell(i, cChannel),
                                                  Model()->Cell(i, cType), name);
            }
            // The first failing row ends the check, so the user sees one message at a time.
            if (!valid) {
                Grid()->setFocus();
                return false;
            }
        }
        return true;
    }

    // An entry without a number is stored with NONE.
    void WriteRows() override
    {
        // Cells are filled before the base class writes, as it stores what the model holds.
        for (int r = 1; r <= Model()->LastRow(); ++r)
            if (Model()->Cell(r, cNumber).trimmed().isEmpty())
                Model()->SetCell(r, cNumber, none());
        ArrayGridPage::WriteRows();
    }

private:
    // The message does not swallow the key; keeping the names of model 14 unchanged is left to the
    // cell lock.
    static int16_t nameKey(int16_t key)
    {
        if (!highTier())
            NLSMsgBox(NLSFmt(QStringLiteral("Address book labels are only editable on high tier radios.")), 64);
        return app::UpperKey(key);
    }

    // The initial of NONE typed alone enters NONE.
    int16_t noneOr(int16_t key)
    {
        // The initial follows the language of the program, and a key of 0 was already refused by
        // the inner filter.
        const QString initial = NLSNoneInitial().toUpper();
        if (key == 0 || initial.isEmpty() || initial.at(0).unicode() != static_cast<char16_t>(key))
            return key;
        setEditorText(none());
        // Returning 0 swallows the key, or the typed letter would be added to the NONE just
        // entered.
        return 0;
    }

    void setEditorText(const QString& text)
    {
        // Does nothing when no editor is open or the editor is not a line edit.
        if (auto* edit = qobject_cast<QLineEdit*>(Grid()->Editor())) {
            // NONE may be longer than what can be typed.
            if (edit->maxLength() < text.size())
                edit->setMaxLength(static_cast<int>(text.size()));
            // The limit has to be raised first because QLineEdit cuts a set text to its maxLength:
            // in the status column, limited to 2, NONE would become NO.
            edit->setText(text);
        }
    }

    Ui::frmAlphaSymbols ui;
    bool m_lockNames = false;
};

} // namespace

KV_PAGE(frmAlphaSymbols)

} // namespace mavek

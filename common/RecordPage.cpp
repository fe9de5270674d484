// The record page: the record store is a table model over the page's
// table, its snapshot the revert's.
#include "common/RecordPage.h"

#include "platform/Dao.h"
#include "platform/Error.h"

#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace app {

RecordPage::RecordPage(RecordTraits traits)
    : m_traits(std::move(traits))
{
}

// Creates the row model, gives the fields access to the current record through it, then connects
// the list and buttons. LoadValues needs both the model and the list, so this must run first.
void RecordPage::BindRecordFields(PageFields declaration)
{
    // One model column per bound field, by its key (the record's column).
    std::vector<GridColumn> columns{{.field = m_traits.identColumn}};
    // An empty key stands for the control's own name, while kNoKey leaves the field without a
    // column.
    for (const FieldSpec& f : declaration.fields)
        if (f.key != kNoKey)
            columns.push_back({.field = f.key.isEmpty() ? f.control : f.key});
    for (const QString& column : m_traits.unboundColumns)
        columns.push_back({.field = column});
    m_rows = std::make_unique<TableGridModel>([]() -> plat::dao::Database& { return PageDatabase(); }, m_traits.table,
                                              columns);
    FieldServices s = Hooks().fieldServices ? Hooks().fieldServices() : FieldServices{};
    // These functions look up m_current at each call, so the same bindings serve whichever record
    // is shown. With none shown, reads are empty and writes do nothing.
    s.read = [this](const QString& key) {
        if (m_current < 0)
            return QString();
        const QVariant v = m_rows->Field(m_current, key);
        return v.isValid() ? v.toString() : QString();
    };
    // The columns are captured by copy because this function outlives the call that makes it. A
    // value equal to the cell's text is not written again.
    s.write = [this, columns](const QString& key, const QString& value) {
        if (m_current < 0)
            return;
        for (size_t c = 0; c < columns.size(); ++c)
            if (columns[c].field == key && m_rows->CellText(m_current, static_cast<int>(c)) != value)
                m_rows->SetCellText(m_current, static_cast<int>(c), value);
    };
    BindFields(std::move(declaration), std::move(s));
    m_list = findChild<QComboBox*>(m_traits.listName);
    // The list is required, unlike the two buttons, which a form may lack.
    if (!m_list)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet, QStringLiteral("No control named ") + m_traits.listName);
    // The activated signal comes from the user's choice, not from setCurrentIndex, so refilling
    // the list does not start a move.
    connect(m_list, &QComboBox::activated, this, [this](int entry) { SelectRecord(entry); });
    if (auto* next = findChild<QPushButton*>(QStringLiteral("cmdNext")))
        connect(next, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    if (auto* prev = findChild<QPushButton*>(QStringLiteral("cmdPrev")))
        connect(prev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    WireButtons();
}

QVariant RecordPage::RecordValue(const QString& column) const
{
    return m_current < 0 ? QVariant() : m_rows->Field(m_current, column);
}

void RecordPage::SetRecordValue(const QString& column, const QVariant& value)
{
    // Does nothing when no record is shown; a column the model does not have raises an error
    // instead of being passed over.
    if (m_current < 0)
        return;
    const std::vector<GridColumn>& columns = m_rows->Columns();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        if (columns[static_cast<size_t>(c)].field == column) {
            if (m_rows->CellText(m_current, c) != value.toString())
                m_rows->SetCellText(m_current, c, value.toString());
            return;
        }
    plat::Raise(plat::ErrNo::SubscriptOutOfRange, QStringLiteral("No record column ") + column);
}

// Gives 0 until BindRecordFields has made the model.
int RecordPage::RecordCount() const { return m_rows ? m_rows->rowCount() : 0; }

int RecordPage::CurrentIdent() const
{
    return m_current < 0 ? 0 : m_rows->Field(m_current, m_traits.identColumn).toInt();
}

void RecordPage::showRecord(int record)
{
    // The index is forced into range: with 5 records, 7 shows record 4. An empty table is handled
    // first, since clamp needs an upper bound not below the lower.
    m_current = RecordCount() == 0 ? -1 : std::clamp(record, 0, RecordCount() - 1);
    if (m_current >= 0)
        quietly([this] {
            Fields().LoadAll();
            RecordShown();
        });
}

void RecordPage::populateList()
{
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    // The placeholder is entry 0 of an empty table, which SelectRecord turns away because no
    // record has that index.
    if (RecordCount() == 0) {
        m_list->addItem(Tr(QStringLiteral("NONE")), 0);
        m_list->setCurrentIndex(0);
        return;
    }
    // Entries are added in row order, so an entry's index is also its record's index. SelectRecord
    // relies on this.
    for (int r = 0; r < RecordCount(); ++r) {
        const QString ident = m_rows->Field(r, m_traits.identColumn).toString();
        m_list->addItem(Tr(m_traits.entryText, {ident}), ident.toInt());
    }
    m_list->setCurrentIndex(m_current);
}

int RecordPage::RecordOf(int ident) const
{
    for (int r = 0; r < RecordCount(); ++r)
        if (m_rows->Field(r, m_traits.identColumn).toInt() == ident)
            return r;
    return -1;
}

void RecordPage::LoadValues()
{
    m_rows->Reload();
    // The snapshot follows the reload, so a revert has the table as just read. OpeningRecord is
    // asked after that, when RecordOf can already search the rows.
    m_rows->TakeSnapshot();
    const int opening = OpeningRecord();
    showRecord(opening < 0 ? 0 : opening);
    // The list selects m_current, so it is filled after showRecord has set it.
    populateList();
}

bool RecordPage::LeaveFieldChecks() { return Fields().CheckAll(true); }

bool RecordPage::LeaveCheck()
{
    // A check that did not finish refuses: the record is not left.
    return Trapped<bool>(m_traits.leaveText, false, [this] {
        // An empty table has nothing to check or write, but still goes through the two steps
        // below.
        if (RecordCount() > 0) {
            if (!LeaveFieldChecks() || !LeaveRules())
                return false;
            // Nothing from the fields is written until both checks have passed.
            Fields().SaveAll();
        }
        ReopenShared();
        // Taken after the fields are written, so a later revert goes back to the last passed leave
        // check, not to the opening of the page.
        m_rows->TakeSnapshot();
        return true;
    });
}

void RecordPage::moveBy(int step)
{
    if (!LeaveCheck())
        return;
    // Adding the count keeps the sum from going negative: from record 0 of 5, a step of -1 gives
    // (0 - 1 + 5) % 5 = 4. The test also avoids a division by zero.
    if (RecordCount() > 0)
        showRecord((m_current + step + RecordCount()) % RecordCount());
    populateList();
}

void RecordPage::cmdNext_Click() { moveBy(1); }
void RecordPage::cmdPrev_Click() { moveBy(-1); }

void RecordPage::SelectRecord(int entry)
{
    // Choosing the shown record again runs no leave check; the list is just set back to it.
    if (entry < 0 || entry >= RecordCount() || entry == m_current) {
        populateList();
        return;
    }
    if (!LeaveCheck()) {
        // A refused leave selects the shown record's entry again.
        populateList();
        return;
    }
    showRecord(entry);
    populateList();
}

void RecordPage::addRecord(std::vector<std::pair<QString, QVariant>> fields, const QString& limitText)
{
    // At the maximum, no identifier is taken and no row is added.
    if (RecordCount() >= m_traits.maximum) {
        MsgBox(limitText, 64);
        return;
    }
    const int ident = NextFreeIdent();
    fields.insert(fields.begin(), {m_traits.identColumn, ident});
    // The identifier is tagged in the pool as well as stored in the row. The two must agree, as
    // RevertValues rebuilds the tags from the rows.
    TagIdent(ident);
    showRecord(m_rows->AddRow(fields));
    populateList();
}

void RecordPage::cmdAdd_Click()
{
    Trapped(QStringLiteral("cmdAdd_Click"), [this] {
        if (!LeaveCheck())
            return;
        // Runs after the leave check has stored the old record, and also when the maximum then
        // stops the new one.
        Adding();
        addRecord(NewRecord(), m_traits.addLimitText);
        quietly([this] { SetFeatureSet(); });
    });
}

void RecordPage::cmdRepeat_Click()
{
    Trapped(QStringLiteral("cmdRepeat_Click "), [this] {
        // The leave check writes the fields into the record first, so the copy holds what the user
        // has just typed. The identifier is not taken over: addRecord puts in a new one.
        if (RecordCount() == 0 || !LeaveCheck())
            return;
        std::vector<std::pair<QString, QVariant>> copy;
        for (const QString& column : m_traits.repeatedColumns)
            copy.push_back({column, m_rows->Field(m_current, column).toString()});
        addRecord(std::move(copy), m_traits.repeatLimitText);
    });
}

void RecordPage::cmdDelete_Click()
{
    Trapped(QStringLiteral("cmdDelete_Click "), [this] {
        if (RecordCount() == 0)
            return;
        // Read before the row goes, since CurrentIdent looks at the current row. No leave check
        // runs here, so bad field values do not stop a deletion.
        const int ident = CurrentIdent();
        if (InUse(ident))
            return;
        const int at = m_current;
        FreeIdent(ident);
        m_rows->DeleteRow(at);
        // The record before the deleted one is shown, or the new first one; showRecord sets -1
        // when none is left.
        showRecord(at > 0 ? at - 1 : 0);
        populateList();
        quietly([this] { SetFeatureSet(); });
    });
}

void RecordPage::SaveDataBody()
{
    SetFormValid(true);
    // Saving is the same leave check as a move, so a refused or failed check marks the form as not
    // valid.
    if (LeaveCheck())
        SetNodeImage(1);
    else
        SetFormValid(false);
}

void RecordPage::RevertValues()
{
    // The table as the snapshot holds it, in one transaction; the pool
    // tagged again from its rows.
    m_rows->Revert();
    // The pool is emptied before tagging, so identifiers of records added since the snapshot
    // become free and those of deleted ones are taken again.
    FreeAllIdents();
    for (int r = 0; r < RecordCount(); ++r)
        TagIdent(m_rows->Field(r, m_traits.identColumn).toInt());
    ReopenShared();
    showRecord(0);
    populateList();
}

void RecordPage::BeforeUnload() { m_rows->ReleaseSnapshot(); }

} // namespace app

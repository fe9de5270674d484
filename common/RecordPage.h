#pragma once
// The record page: one table shown one record at a time. A systems list
// names the records by their identifier, < and > step through them (both
// wrap around), Add, Delete and Repeat create, remove and copy records over
// the page's identifier pool. The bound fields show the current record's
// columns; before every move, before Add and Repeat and at the save, the
// leave check runs the fields' checks (stopping at the first refusal) and
// writes the fields into the record; after it passes the program-wide
// record set and the revert snapshot are taken anew. A revert restores the
// table from the snapshot in one transaction with the identifiers tagged
// again, and the page tree is rebuilt.
//
// A failure inside the leave check is reported and counts as a refusal:
// the page stays on the record and a save fails.

#include "common/ConfigPage.h"

#include <QComboBox>

#include <memory>

namespace app {

struct RecordTraits {
    QString table{};
    QString identColumn{};
    QString listName{};     // the systems list (a drop-down list)
    QString entryText{};    // English, with %0s for the identifier
    QString addLimitText{}; // English limit messages
    QString repeatLimitText{};
    QString leaveText{};    // the leave check's location text
    QStringList repeatedColumns{};
    // Columns of the record no field is bound to: the page shows and
    // stores them itself (RecordShown, LeaveRules).
    QStringList unboundColumns{};
    int maximum = 100;
    SharedRecords shared{};
};

class RecordPage : public ConfigPage {
    Q_OBJECT
public:
    // The page of the window KV_PAGE is making.
    explicit RecordPage(RecordTraits traits);

    // The records in table order, the current one (-1 none).
    int RecordCount() const;
    int CurrentRecord() const { return m_current; }
    int CurrentIdent() const;
    QComboBox* List() const { return m_list; }

    // The buttons and the systems list.
    void cmdNext_Click();
    void cmdPrev_Click();
    void cmdAdd_Click() override;
    void cmdDelete_Click() override;
    void cmdRepeat_Click() override;
    // The user chose the list entry.
    void SelectRecord(int entry);

    // The leave check: true when the record may be left.
    bool LeaveCheck();

protected:
    // Binds the fields to the record's columns (their keys) and wires the
    // list and the buttons (call once, after the form is set up).
    void BindRecordFields(PageFields declaration);

    // The identifier pool.
    virtual int NextFreeIdent() const = 0;
    virtual void TagIdent(int ident) = 0;
    virtual void FreeIdent(int ident) = 0;
    virtual void FreeAllIdents() = 0;
    // The columns of a new record (the identifier is added).
    virtual std::vector<std::pair<QString, QVariant>> NewRecord() const = 0;
    // True when the record may not be deleted (the hook shows why).
    virtual bool InUse(int ident) const = 0;
    // A record has been shown (its fields loaded): the page shows what it
    // keeps outside its fields.
    virtual void RecordShown() {}
    // The page's own part of the leave check, after the fields' checks
    // passed and before they are written: its rules over several fields,
    // and the writes of what it keeps outside its fields. False refuses.
    virtual bool LeaveRules() { return true; }
    // The record shown when the page opens (default the first); -1 none.
    virtual int OpeningRecord() const { return 0; }
    // The record of an identifier (-1 none).
    int RecordOf(int ident) const;
    // The leave check's field checks, before LeaveRules: by default every
    // field's check in check order, stopping at the first refusal.
    virtual bool LeaveFieldChecks();
    // Add passed the leave check: the page's steps before the new record is
    // made (a page whose state changes with its first record).
    virtual void Adding() {}
    // A column of the shown record (null when none is shown), and its write.
    QVariant RecordValue(const QString& column) const;
    void SetRecordValue(const QString& column, const QVariant& value);
    // Reopens the program-wide record set of the table (the traits' one).
    virtual void ReopenShared() { app::ReopenShared(m_traits.shared); }

    void LoadValues() override;
    void RevertValues() override;
    void SaveDataBody() override;
    void BeforeUnload() override;

private:
    void showRecord(int record);
    void populateList();
    void moveBy(int step);
    void addRecord(std::vector<std::pair<QString, QVariant>> fields, const QString& limitText);

    RecordTraits m_traits;
    std::unique_ptr<TableGridModel> m_rows;
    QComboBox* m_list = nullptr;
    int m_current = -1;
};

} // namespace app

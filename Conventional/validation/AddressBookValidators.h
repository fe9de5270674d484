#pragma once
// Field validators of the address-book grid and the key sequence of a name.
// The grid passes the edited cell with its row's other cells; the page's
// save and the checks before saving and programming call
// ValidateAddressBookNumber for every entry. All of them show their
// messages.

#include <QString>
#include <QStringList>

#include <vector>

namespace mavek {

// The keys of the radio's keypad that select the name, one digit per
// character; "ERROR" (after a message naming it) at the first character no
// key has.
QString ReturnKeySequenceOfLabel(const QString& name);

// Address-book key characters, and neither the name nor its key sequence is
// another row's. rows holds the grid's rows (column 0 the name); row is the
// index of the edited one.
bool ValidateAddressBookName(const QString& name, int row, const std::vector<QStringList>& rows);
bool ValidateAddressBookNewChannel(const QString& newChannel, const QString& type, const QString& name);
bool ValidateAddressBookNewStatus(const QString& newStatus, const QString& name);
// Type "0" none, "1" DTMF, "2" selcall.
bool ValidateAddressBookType(const QString& type, const QString& newChannel, const QString& name);
bool ValidateAddressBookNumber(const QString& number, const QString& newChannel, const QString& type,
                               const QString& name);

} // namespace mavek

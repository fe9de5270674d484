#pragma once
// Field validators of the scan-group grid: the ident, the name and a member
// cell. They always show their messages and record nothing; the page tags
// an accepted ident itself.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace plat::dao {
class Recordset;
}

namespace mavek {

// A number 1 to 510 that no channel or scan group holds; the ident
// accepted goes to accepted.
bool ValidateScanGroupIdent(const QString& ident, int16_t* accepted = nullptr);
// Display characters, and no scan group of the page's record set has the
// name (the page passes it upper-cased and padded as stored).
bool ValidateScanGroupName(const QString& name, const plat::dao::Recordset& pageGroups);
// A member cell: a channel ident (the translated "NONE" and "0" are none);
// the row's members (its 16 member cells, the edited cell already
// holding the new text) must be listed without gaps and none repeated.
// The page gives it the member as TypedIdent reads it.
bool ValidateScanGroupMembers(const QString& member, const QStringList& rowMembers);

} // namespace mavek

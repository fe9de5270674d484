#pragma once
// The working database as the programs share it: its password, and the
// single values of the static-data table (FieldID -> TheData, index
// StaticDataIndex) read and written over the record set a program keeps
// open. Nothing here traps: failures reach the caller.

#include <QString>

namespace plat::dao {
class Recordset;
}

namespace app {

// The working database's password: the program's setting DatabasePassword,
// with the program folder's factory value (defaults.ini) as its default.
QString DatabasePassword();

// The code that unlocks the editing of the radio menu labels and of the radio
// message texts: the program's setting MenuAccessCode, factory value in
// defaults.ini. Entries are compared after conversion to capital letters.
QString MenuAccessCode();

// The value stored under the key, or "X" when the key has no row. A row
// whose value is null is a failure (invalid use of null, 94).
QString ReadStaticData(plat::dao::Recordset& staticData, const QString& key);
// Stores the value under the key, adding the row when the key has none.
void WriteStaticData(plat::dao::Recordset& staticData, const QString& key, const QString& value);

// Deletes every row of the record set, first to last.
void DeleteAllRows(plat::dao::Recordset& rs);

} // namespace app

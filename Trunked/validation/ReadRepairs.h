#pragma once
// What the repairs after a read share: reading a row's fields as the rules
// need them and writing a logged replacement.

#include <QString>
#include <QStringList>

#include <functional>

namespace plat::dao {
class Recordset;
}

namespace ralun::readrepair {

// The field's text; a Null where a text is needed is failure 94.
QString TextOf(const plat::dao::Recordset& rs, const char* field);
// The field's text, a Null read as the empty text.
QString TextOrEmpty(const plat::dao::Recordset& rs, const char* field);
// Writes the value into the current row (edit, set, update).
void Replace(plat::dao::Recordset& rs, const char* field, const QString& value);
// Logs the field's value as found under the label (translated by the
// caller) and replaces it.
void Repair(plat::dao::Recordset& rs, const char* field, const QString& label, const QString& replacement);
// The first candidate the rule accepts; the first one when it accepts none.
QString FirstAccepted(const QStringList& candidates, const std::function<bool(const QString&)>& accepts);

} // namespace ralun::readrepair

#pragma once
#include <QString>
#include <map>

namespace vesko {

// The program's string table (id -> text): its product configuration.
std::map<int, QString> StringTable();
// Installs the application-services context of this program (string table
// and NLSFmt). Called first thing by Main and by tests.
void InstallVeskoContext();
// The string-table entry of the id, or an empty text when there is none.
QString AppGetResString(int32_t id);

} // namespace vesko

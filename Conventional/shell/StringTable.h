#pragma once
#include <QString>
#include <map>

namespace mavek {
// The program's string table (id -> text).
std::map<int, QString> StringTable();
// Installs the application-services context of this program (string table,
// translator and product-code hooks). Called first thing by Main and by tests.
void InstallMavekContext();
} // namespace mavek

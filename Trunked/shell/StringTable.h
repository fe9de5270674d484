#pragma once
#include <QString>
#include <map>

namespace ralun {
// The program's string table (id -> text).
std::map<int, QString> StringTable();
// Installs this program's application-services context (string table,
// translator, product-code hooks) and its translation layer. Called first
// thing by the process entry and by tests.
void InstallRalunContext();
} // namespace ralun

#pragma once
#include "nls/NLS.h" // AppGetResString

#include <QString>
#include <map>

namespace vesko {

// The program's string table (id -> text): its product configuration.
std::map<int, QString> StringTable();
// Installs the application-services context of this program (string table
// and NLSFmt). Called first thing by Main and by tests.
void InstallVeskoContext();

} // namespace vesko

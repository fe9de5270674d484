#pragma once
// The entries of the string table that every program of the suite holds
// alike: the model names, the copyright notice, the install folder and the
// programs below it, the web addresses, the settings keys, the web menu and
// the multi-lingual flag. Each program's own table adds its
// entries to these.

#include <QString>
#include <map>

namespace app {

// The suite's entries joined with the program's own (an own entry of the
// same id takes the place of the suite's).
std::map<int, QString> SuiteStrings(const std::map<int, QString>& own);

} // namespace app

#pragma once
// The band table of the start-up reference tables, and the locale's decimal
// separator.

#include <QString>

namespace mavek {

// Fills g_BandTable, rows 1 to 9 by band index (earlier content discarded).
void LoadBandTable();
// The decimal separator of the user's locale as the number formatter writes
// it (the second character of 0 with two decimals).
QString GetDecimalSeparator();

} // namespace mavek

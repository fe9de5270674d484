#pragma once
// What the conventional channel grids of both programs share: the value
// lists of the deviation, power and squelch columns (stored code, then the
// translated text shown) and the tone drop-down over a program's tone table,
// whose first row stands for no signalling.
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace plat::dao {
class Database;
}

namespace app {

using CodeList = std::vector<std::pair<QString, QString>>;

// "Narrow" 3 (universal-band radios only), "Medium" 2, "Wide" 0.
CodeList DeviationCodes(bool universalBand);
// "High" 3, "Medium" 2, "Low" 1, "Off" 0.
CodeList PowerLevelCodes();
// "City" 1, "Country" 0.
CodeList SquelchCodes();

// The DCS_CTCSSTone texts of a tone table, in row order.
QStringList ToneTexts(plat::dao::Database& db, const QString& table);
// The table's first row gets the translated "NONE" as its text.
void NameNoToneRow(plat::dao::Database& db, const QString& table);

} // namespace app

#pragma once
// The per-band reference values and squelch limits, copied from the working
// database into the global tables indexed by band index.

#include "Globals.h"

#include <QString>

namespace vesko {

// Fills the band-data tables from EditBandData (bands without a row keep
// their entries).
void LoadBandData();
// Fills g_SquelchThresholds from EditKV47SquelchData.
void LoadKV47MaxMinSquelchThresholds();
// Fills a squelch limit table from the rows of a working-database table of
// EditKV47SquelchData's layout, by band code (bands without a row keep
// their entries); a value that is no 16-bit whole number raises.
void ReadSquelchThresholds(const QString& table, BandTable<SquelchThresholds, 9>& into);

} // namespace vesko

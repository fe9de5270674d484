#pragma once
// The per-band reference values and squelch limits, copied from the working
// database into the global tables indexed by band index.

namespace vesko {

// Fills the band-data tables from EditBandData (bands without a row keep
// their entries).
void LoadBandData();
// Fills g_SquelchThresholds from EditKV47SquelchData.
void LoadKV47MaxMinSquelchThresholds();

} // namespace vesko

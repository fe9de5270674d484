#pragma once
// The selcall tone tables filled once at start-up: the user-defined tone
// table g_SelcallToneTable (entries 1 to 55), the nine standard tone sets
// g_ToneSetEEA ... g_ToneSetNATEL, their frequency order
// g_ToneSetFrequencyOrder and the tone-set headers g_ToneSetHeaders.
// Tone-set codes: 0 EEA, 1 ZVEI-I, 2 ZVEI-II, 3 PZVEI, 4 CCIR, 5 ZVEI-III,
// 6 EIA, 7 DZVEI, 8 NATEL, 9 User Defined.

#include "Globals.h"

namespace mavek {

void LoadSelcallToneTable();
void LoadToneSetTables();

// The standard set of a tone-set code 0 to 8; null for any other code.
std::array<ToneEntry, 16>* StandardToneSet(int code);

} // namespace mavek

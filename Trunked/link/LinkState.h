#pragma once
// Program-wide state of the trunked program's radio link and of its read,
// program and interrogation runs. One thread reads and writes them.

#include "common/ProgramState.h"

#include <QString>

#include <cstdint>

namespace ralun {

// The program context's members by their g_ names.
using namespace app::names;

// --- The runs ---------------------------------------------------------------
inline int16_t g_RadioVersionHigh = 0;  // its two hex pairs as byte values
inline int16_t g_RadioVersionLow = 0;
inline QString g_DynamicMemorySize;     // "&H" and four hex digits

} // namespace ralun

namespace ralun {

// --- Networks of a run ------------------------------------------------------
inline int16_t g_RadioNetworks = 0;     // networks the radio holds (its item 60)
inline int32_t g_MultiNetwork = 0;      // 1 while more than one network is programmed
inline int32_t g_DynamicBytes = 0;      // dynamic-memory bytes of the network just built

// The number of networks of item 60's mask byte: 1, 3, 7, 15 give 1 to 4;
// any other value 0 (the caller takes 1 and logs the correction).
int16_t NetworksOfMask(int mask);

} // namespace ralun

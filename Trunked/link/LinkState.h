#pragma once
// Program-wide state of the trunked program's radio link and of its read,
// program and interrogation runs. One thread reads and writes them.

#include <QString>

#include <cstdint>

namespace ralun {

// --- The link ---------------------------------------------------------------
inline bool g_CommTimeout = false;      // stop flag of the link and the runs
inline bool g_ReportCommErrors = false; // time-outs and failed waits are reported
inline QString g_LastError;             // the last error reply ("{C03}") or "Radio not Responding"
inline int32_t g_CommsPhase = 0;        // 2 entering programming mode, 1 in it

// --- The runs ---------------------------------------------------------------
inline bool g_CommsFinished = false;    // the run window has ended its run
inline bool g_DefaultsReloaded = false; // a refused read reloaded the default data
inline int32_t g_RadioTier = 0;         // 4, 5, 6
inline int32_t g_ProductType = 0;       // 1 conventional, 2 trunked
inline int32_t g_SelectedRadioModel = 0; // the configuration's model id
inline QString g_RadioVersion;          // the radio's hardware identifier (4 characters)
inline int16_t g_RadioVersionHigh = 0;  // its two hex pairs as byte values
inline int16_t g_RadioVersionLow = 0;
inline QString g_FirmwareVersion;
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

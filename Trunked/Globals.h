#pragma once
// Program-wide state of the trunked programming program. There is one
// instance of each variable for the life of the process; everything starts
// zero, empty, False or without an object, and the start-up (Main, then the
// frame window's load and activation) gives the values named in the
// comments. One thread reads and writes them; nothing is locked. What the
// three programs keep alike is the program context (common/ProgramState.h),
// whose members the program's code names by the same g_ names.

#include "common/ProgramState.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat::dao {
class Recordset;
} // namespace plat::dao

namespace ralun {

// The program context's members by their g_ names.
using namespace app::names;

using Recordset = std::shared_ptr<plat::dao::Recordset>;

// --- Kind of run ------------------------------------------------------------
inline int32_t g_AccessLevel = 0;      // 2, or 3 after the level-3 password

// --- Identity and version of the data and of the attached radio -----------
inline QString g_FileFormatVersion;    // "0200" to "0205"
inline int32_t g_MaxPresetCalls = 100; // the model's preset calls: 100 on the KV4735 and KV4740, else 20

inline QString g_DatabaseVersion;      // the radio's database version, four digits
// Its first two digits as a decimal number and its last two read as a
// hexadecimal one ("0211": 2 and 17); set by the QEL import's item 0.
inline int32_t g_DatabaseVersionHigh = 0;
inline int32_t g_DatabaseVersionLow = 0;

// --- Data files and radio images (g_MultiNetwork and g_DynamicBytes are
// the link's, link/LinkState.h) --------------------------------------------
inline QString g_FileComments;
inline QString g_DataFilePath;

// --- Pages, modes and the user interface ----------------------------------
inline int32_t g_DataSource = 0;       // 1 radio, 2 file

// --- Networks ---------------------------------------------------------------
inline constexpr int kMaxNetworks = 4;
inline constexpr int kPageIds = 30;
inline int16_t g_CurrentNetwork = 1;
inline int16_t g_NetworkCount = 1;
// The lowest and highest trunked channel of each network 1..4 (index 0
// unused).
inline std::array<int16_t, kMaxNetworks + 1> g_LowestTrunkedChannel{};
inline std::array<int16_t, kMaxNetworks + 1> g_HighestTrunkedChannel{};
// The access numbers 101 to 110 of each network 1..4: 0 free, -1 (True)
// used by a conventional channel.
inline constexpr int kFirstAccessNumber = 101;
inline constexpr int kLastAccessNumber = 110;
inline std::array<std::array<int16_t, kLastAccessNumber + 1>, kMaxNetworks + 1> g_AccessNumbers{};
// Tree-image state per network 1..4 and page id 1..30 (index 0 unused).
inline std::array<std::array<int16_t, kPageIds + 1>, kMaxNetworks + 1> g_PageTicks{};

// --- Working database -------------------------------------------------------
// Shared by all networks.
inline Recordset g_rsCommonData;
inline Recordset g_rsNonGridData;
inline Recordset g_rsUserDefinedRadioMessages;
inline Recordset g_rsQEL_RX_CTCSS;
inline Recordset g_rsCTCSS_DCS;
inline Recordset g_rsUserDefinedRadioMessagesOriginal;
inline Recordset g_rsAudibleToneData;
// The tables of one network (normally the current one).
inline Recordset g_rsAcqAuth;
inline Recordset g_rsNDDPref;
inline Recordset g_rsFleetStructGrid;
inline Recordset g_rsGroupGrid;
inline Recordset g_rsLookup;
inline Recordset g_rsPresetCalls;
inline Recordset g_rsNetworkIDCode;
inline Recordset g_rsConventionalChannels;
inline Recordset g_rsNonApplicableChannels;
inline Recordset g_rsNormalHuntChannels;
inline Recordset g_rsTrunkedChannelBlocks;
inline Recordset g_rsStatusLabel;
inline Recordset g_rsSelectiveScan;
inline Recordset g_rsSDM;

// --- Reference tables -------------------------------------------------------
struct BandTableEntry {
    int32_t BandIndex = 0;
    int32_t TxLowerLimit = 0;  // Hz
    int32_t TxUpperLimit = 0;  // Hz
    int32_t RxLowerLimit = 0;  // Hz
    int32_t RxUpperLimit = 0;  // Hz
    int32_t IfOffset = 0;      // Hz, signed
    double BirdieReference = 0; // MHz
    int32_t RangeMargin = 0;   // Hz
};
inline std::vector<BandTableEntry> g_BandTable;                 // 0 to 9 once loaded
inline std::array<std::vector<int16_t>, 7> g_RadioMessageMaps{};
inline std::array<QString, 42> g_AudibleIndicatorNames{};

} // namespace ralun

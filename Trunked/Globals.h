#pragma once
// Program-wide state of the trunked programming program. There is one
// instance of each variable for the life of the process; everything starts
// zero, empty, False or without an object, and the start-up (Main, then the
// frame window's load and activation) gives the values named in the
// comments. One thread reads and writes them; nothing is locked.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {
class Dictionary;
namespace dao {
class Database;
class Recordset;
} // namespace dao
} // namespace plat

namespace ralun {

using Recordset = std::shared_ptr<plat::dao::Recordset>;

// --- Kind of run ------------------------------------------------------------
inline bool g_AutomationRun = false;   // an automation client or "TEST"/"TESTAUTOMATION"
inline bool g_DebugMode = false;       // "DEBUGMODE" anywhere in the command line
inline bool g_ShuttingDown = false;    // set once the program has begun to end
inline int32_t g_AccessLevel = 0;      // 2, or 3 after the level-3 password
inline plat::Dictionary* g_Translator = nullptr; // the frame window's dictionary

// --- Identity and version of the data and of the attached radio -----------
inline QString g_AppVersion;
inline QString g_FileFormatVersion;    // "0200" to "0205"
inline int32_t g_RadioModel = 0;       // model id, string-table row 1 to 19
inline QString g_ProductCode;
inline bool g_ProductCodeValid = false;
inline QString g_BandCode;
inline int16_t g_BandIndex = 0;
inline int32_t g_Bandwidth = 0;        // 1 wide band, 2 universal band
inline QString g_ComplianceCode;
inline int32_t g_MaxPresetCalls = 100; // the model's preset calls: 100 on the KV4735 and KV4740, else 20

inline QString g_DatabaseVersion;      // the radio's database version, four digits
// Its first two digits as a decimal number and its last two read as a
// hexadecimal one ("0211": 2 and 17); set by the QEL import's item 0.
inline int32_t g_DatabaseVersionHigh = 0;
inline int32_t g_DatabaseVersionLow = 0;

// --- Data files and radio images (g_MultiNetwork, g_DynamicBytes and
// g_LastError are the link's, link/LinkState.h) ----------------------------
inline QString g_FileComments;
inline QString g_FileRadioInfo;
inline QString g_DefaultDataFile;      // Default.v47t in the program folder
inline QString g_DataFilePath;
inline QString g_CurrentFileName;      // the current data file's name, without its folder
inline bool g_LoadingDefaultData = false; // while a new network is filled from the default data

// --- QEL data-file import and export ---------------------------------------
inline bool g_QELImport = false;
inline bool g_QELExport = false;
inline QString g_QELVersion;
inline QString g_QELUnsupported;       // features an import could not take, each followed by "**"

// --- Pages, modes and the user interface ----------------------------------
inline int32_t g_CurrentPage = 1;      // 1: no page open
inline int32_t g_PreviousPage = 1;
inline int16_t g_CurrentNodeIndex = 0;
inline bool g_FormValid = false;
inline bool g_GridInvalid = false; // a grid cell was refused by its check
inline bool g_SuppressMessages = false;
inline bool g_FactoryMode = false;
inline bool g_SaveModeOnExit = false;
inline bool g_PromptLoseData = false;
inline bool g_HighlightRestrictedFields = false;
inline bool g_PrintCancelled = false;  // the print options dialog was cancelled
inline QString g_DecimalSymbol;
inline QString g_LastAction;
inline int16_t g_CommPort = 0;
inline int32_t g_Operation = 0;        // 1 open or read, 2 save or program, 3 append, 4 interrogate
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

// --- Read-correction log ----------------------------------------------------
inline QString g_ErrorLog;
inline bool g_ErrorLogged = false;

// --- Working database -------------------------------------------------------
inline QString g_SchemaPath;
inline std::shared_ptr<plat::dao::Database> g_DB;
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

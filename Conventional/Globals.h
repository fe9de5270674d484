#pragma once
// Program-wide state of the conventional programming program. There is one
// instance of each variable for the life of the process; everything starts
// zero, empty, False or without an object, and the start-up steps (Main,
// then the frame window's load) give the values named in the comments.
// One thread reads and writes them; nothing is locked. What the three
// programs keep alike is the program context (common/ProgramState.h), whose
// members the program's code names by the same g_ names.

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

namespace mavek {

// The program context's members by their g_ names.
using namespace app::names;

using Recordset = std::shared_ptr<plat::dao::Recordset>;

// One row of the band table, indexed by the band index 1 to 9.
struct BandTableEntry {
    int32_t BandIndex = 0;
    int32_t RxLowerLimit = 0;  // Hz
    int32_t TxLowerLimit = 0;  // Hz
    int32_t UpperLimit = 0;    // Hz
    int32_t IFOffset = 0;      // Hz, signed
    double BirdieReference = 0; // MHz
    int32_t OutOfBandMargin = 0; // Hz
};

// A tone entry: frequency in Hz, lower and upper decode bound, each as four
// upper-case hex digits.
using ToneEntry = std::array<QString, 3>;

// A node of the user-defined menu while item 31 is transformed.
struct UserMenuNode {
    int16_t AcceptPtr = 0;
    int16_t DeclinePtr = 0;
    int16_t String1Length = 0;
    int16_t String2Length = 0;
    QString MenuString1;
    QString MenuString2;
    int16_t FlagBit6 = 0;
    int16_t FlagBit7 = 0;
    int16_t SOL = 0;
    int16_t EOL = 0;
};

// --- Identity and version of the data and of the attached radio -----------
inline QString g_DatabaseVersion;          // start "0104"
inline QString g_DynamicMemorySize1;
inline QString g_DynamicMemorySize2;
inline int32_t g_DynamicBytes1 = 0;
inline int32_t g_DynamicBytes2 = 0;
// Byte counts of the variable-length items of the current build, recorded
// by the dynamic-memory table item.
inline int16_t g_Item23DataSize = 0;
inline int16_t g_Item24DataSize = 0;
inline int16_t g_Item30DataSize = 0;
inline int16_t g_Item27DataSize = 0;
inline int32_t g_Item26DataSize = 0;

// --- Earlier-application (QEL) import and export ----------------------------
// The last two characters of the radio version of the last QEL file imported,
// read as a hexadecimal number (0 until one is imported); the QEL export of
// the general options reads it.
inline uint8_t g_QELRadioVersionLow = 0;

// --- Program state, pages and user interface --------------------------------
inline QString g_MessageText;
inline bool g_SelcallEnabled = false;
inline bool g_NetworkEmergencyEnabled = false;
inline bool g_ScanGroupsRead = false;
inline int16_t g_CurrentNetwork = 0;
inline int32_t g_NetworkRxSignallingType = 0;
inline int32_t g_NetworkTxSignallingType = 0;

// --- Files, logs and texts --------------------------------------------------
inline constinit QString& g_DefaultFilePath = app::g_Program.defaultDataFile; // default data file
inline QString g_FileComment;

// --- Radio link ---------------------------------------------------------------

// --- Working database -------------------------------------------------------
inline Recordset g_rsStaticData;
inline Recordset g_rsChannel;
inline Recordset g_rsSelcall;
inline Recordset g_rsScanGroup;
inline Recordset g_rsDTMF;
inline Recordset g_rsAlphaSymbols;
inline Recordset g_rsStatusLabels;
inline Recordset g_rsBirdieChannel;
inline Recordset g_rsChanSigPresets;
inline Recordset g_rsToneSet;
inline Recordset g_rsUserDefinedRadioMessages;
inline Recordset g_rsUserDefinedMenu;
inline Recordset g_rsChannelSelection;
inline Recordset g_rsUserDefinedRadioMessagesOriginal;
inline Recordset g_rsCTCSS;
inline Recordset g_rsDCS;
inline Recordset g_rsDCS_CTCSS;
inline Recordset g_rsNetwork;
inline Recordset g_rsMDC1200;
inline Recordset g_rsTwoTone;
inline Recordset g_rsGStar;
inline Recordset g_rsMDC1200_ANI;
inline Recordset g_rsAudibleTone;
inline int16_t g_CTCSSCount = 0;

// --- Ident pools ------------------------------------------------------------
// Index 0 of every pool is unused; channels and scan groups share 1 to 509,
// each signalling kind has 1 to 100.
inline std::array<int16_t, 510> g_IdentArray{}; // 0 free, 1 channel, 2 scan group
inline std::array<bool, 101> g_NetworkIdents{};
inline std::array<bool, 101> g_MDC1200Idents{};
inline std::array<bool, 101> g_GStarIdents{};
inline std::array<bool, 101> g_TwoToneIdents{};
inline std::array<bool, 101> g_SelcallIdents{};

// --- Reference tables -------------------------------------------------------
inline std::vector<BandTableEntry> g_BandTable;        // resized to 10, rows 1 to 9
inline std::array<ToneEntry, 56> g_SelcallToneTable{}; // 1 to 55
inline std::array<ToneEntry, 16> g_ToneSetEEA{};
inline std::array<ToneEntry, 16> g_ToneSetZVEI1{};
inline std::array<ToneEntry, 16> g_ToneSetZVEI2{};
inline std::array<ToneEntry, 16> g_ToneSetZVEI3{};
inline std::array<ToneEntry, 16> g_ToneSetPZVEI{};
inline std::array<ToneEntry, 16> g_ToneSetCCIR{};
inline std::array<ToneEntry, 16> g_ToneSetEIA{};
inline std::array<ToneEntry, 16> g_ToneSetDZVEI{};
inline std::array<ToneEntry, 16> g_ToneSetNATEL{};
inline std::array<std::array<QString, 16>, 10> g_ToneSetFrequencyOrder{};
inline std::array<std::array<QString, 3>, 10> g_ToneSetHeaders{};
inline std::array<std::vector<int16_t>, 4> g_RadioMessageMaps{}; // 1 to 3
inline std::array<QString, 36> g_FunctionKeyActions{};           // 0 to 35
inline std::array<QString, 39> g_AudibleIndicatorNames{};        // 1 to 38

// --- Working arrays of the item transforms ------------------------------------
inline std::array<UserMenuNode, 41> g_UserMenuNodes{}; // 1 to 40
inline std::array<ToneEntry, 81> g_TwoToneTableA{};    // 1 to 80
inline std::array<ToneEntry, 32> g_TwoToneTableB{};    // 1 to 31

// The current data version as a number (g_DatabaseVersion read as an integer).
int DatabaseVersionNumber();

} // namespace mavek

#pragma once
// Program-wide state of the calibration program. There is one instance of
// each variable for the life of the process; everything starts zero, empty,
// False or without an object, and the start-up (Main, the frame window's
// load, the page tree window's load) gives the values named in the comments.
// One thread reads and writes them; nothing is locked. What the three
// programs keep alike is the program context (common/ProgramState.h), whose
// members the program's code names by the same g_ names.

#include "platform/Error.h"

#include "common/ProgramState.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace plat::dao {
class Recordset;
} // namespace plat::dao

namespace vesko {

// The program context's members by their g_ names.
using namespace app::names;

using Recordset = std::shared_ptr<plat::dao::Recordset>;

// A table of per-band values indexed from 1 by the band index. An index
// outside 1 to N is a failure (subscript out of range, 9).
template <typename T, int N>
class BandTable {
public:
    static constexpr int kSize = N;
    T& operator()(int index)
    {
        if (index < 1 || index > N)
            plat::Raise(plat::ErrNo::SubscriptOutOfRange);
        return m_entries[static_cast<size_t>(index - 1)];
    }
    void Clear() { m_entries.fill(T{}); }

private:
    std::array<T, N> m_entries{};
};

struct PowerRatios {
    double MidPowerRatio = 0;
    double LowPowerRatio = 0;
};

// Largest and smallest allowed squelch opening and closing thresholds for
// narrow, medium and wide channels.
struct SquelchThresholds {
    int16_t NBMaxOpen = 0;
    int16_t NBMaxClose = 0;
    int16_t NBMinOpen = 0;
    int16_t NBMinClose = 0;
    int16_t MBMaxOpen = 0;
    int16_t MBMaxClose = 0;
    int16_t MBMinOpen = 0;
    int16_t MBMinClose = 0;
    int16_t WBMaxOpen = 0;
    int16_t WBMaxClose = 0;
    int16_t WBMinOpen = 0;
    int16_t WBMinClose = 0;
};

// The band-data tables hold 26 entries, of which the bands 1 to 9 are filled.
inline constexpr int kBandTableSize = 26;
template <typename T>
using PerBand = BandTable<T, kBandTableSize>;

// Numbers of the calibration pages held in g_CurrentPage.
namespace Page {
inline constexpr int32_t None = 1;
inline constexpr int32_t Specification = 2;
inline constexpr int32_t Battery = 3;
inline constexpr int32_t PABias = 4;
inline constexpr int32_t TCXO = 5;
inline constexpr int32_t TwoFiveOffset = 6;
inline constexpr int32_t Tuning = 7;
inline constexpr int32_t ReceiverLevel = 8;
inline constexpr int32_t RSSI = 9;
inline constexpr int32_t SquelchFull = 10;
inline constexpr int32_t EditSquelch = 11;
inline constexpr int32_t Modulation = 12;
inline constexpr int32_t Power = 13;
inline constexpr int32_t Advanced = 14;
inline constexpr int32_t Diagnostics = 15;
inline constexpr int32_t DisplayBandInfo = 16;
inline constexpr int32_t Internal = 17;
inline constexpr int32_t SquelchBeta = 18;
inline constexpr int32_t ManDown = 19;
} // namespace Page

// Members of g_StatusTexts (1-based, as the callers name them).
namespace Status {
inline constexpr int RadioRead = 1;
inline constexpr int CalibrationDataError = 2;
inline constexpr int OldDataFile = 3;
inline constexpr int DataFile = 4;
inline constexpr int DefaultData = 5;
inline constexpr int NewerDatabase = 6;
inline constexpr int FactoryMode = 7;
inline constexpr int CustomerMode = 8;
inline constexpr int Version = 9;
} // namespace Status

// --- Settings, paths and fixed texts ------------------------------------------
inline std::array<QString, 10> g_StatusTexts; // members 1 to 9 (0 unused)
// The translator object of the language command; the window texts are
// translated by each window's own translator, so nothing assigns it.

// --- Modes and windows -----------------------------------------------------------
inline bool g_InternalMode = false;       // Debug = "INTERNAL" in factory mode at start

// --- Operations and the radio link -----------------------------------------------
inline bool g_RadioRunFailed = false;
inline bool g_TestModeTimeout = false;
inline bool g_CalChecksumError = false;
inline QString g_Record0Line;             // identity record line built during a read
inline QString g_BandRecordLine;          // band record line built during a read

// --- Radio identity ----------------------------------------------------------------
inline QString g_ProgDatabaseVersion;     // four digits
inline QString g_CalDatabaseVersion;      // four digits, "0104" current
inline QString g_HardwareVersion;         // "0000" when the radio gives none
inline QString g_RadioSerialNumber;
inline QString g_CBSerialNumber;          // "NOT SET" when blank
inline QString g_BandwidthCode;           // "1" or "2"
inline bool g_RadioTypeValid = false;
inline int32_t g_AttachedRadioModel = 0;  // model id 14 to 19

// --- Data file and report ------------------------------------------------------------
inline QString g_DataSourceText;          // status text of the last load
inline QString g_DataFileComments;
inline QString g_DataFileInfo;
inline bool g_OldFormatFile = false;
inline bool g_PABiasCalibrated = false;
inline QString g_PrintFileName;
inline QString g_PrintFilePath;

// --- Reference tables and the database -------------------------------------------
inline PerBand<std::array<double, 5>> g_RxCalFrequencies;  // Rx_Freq_0 to Rx_Freq_4 (MHz)
inline PerBand<std::array<double, 5>> g_TxCalFrequencies;  // Tx_Freq_0 to Tx_Freq_4 (MHz)
inline PerBand<PowerRatios> g_PowerRatios;
inline PerBand<int16_t> g_HighPowerValue;
inline PerBand<std::array<double, 5>> g_SINADLevels;       // Nar_Nar, Nar_Med, Nar_Wid, Wid_Med, Wid_Wid
inline PerBand<int32_t> g_IFOffset;                        // Hz, signed
inline BandTable<SquelchThresholds, 9> g_SquelchThresholds;

inline Recordset g_rsStaticData;
inline Recordset g_rsEditKV47SquelchData;
inline Recordset g_rsOriginalKV47SquelchData;
inline Recordset g_rsEditBandData;
inline Recordset g_rsEditAdvancedSettings;

} // namespace vesko

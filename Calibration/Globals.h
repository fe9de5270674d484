#pragma once
// Program-wide state of the calibration program: the members of one
// ProgramGlobals for the life of the process, which the program's code
// names by their g_ names (a new variable is a member and its name, so that
// ResetGlobals reaches it too). Everything starts zero, empty, False or
// without an object, and the start-up (Main, the frame window's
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

struct ProgramGlobals {
    // --- Settings, paths and fixed texts ------------------------------------------
    std::array<QString, 10> statusTexts; // members 1 to 9 (0 unused)
    // The program's help file (of the kind g_HelpType); empty until one is chosen.
    QString helpFilePath;
    // The translator object of the language command; the window texts are
    // translated by each window's own translator, so nothing assigns it.

    // --- Modes and windows -----------------------------------------------------------
    bool internalMode = false;       // Debug = "INTERNAL" in factory mode at start

    // --- Operations and the radio link -----------------------------------------------
    bool radioRunFailed = false;
    bool testModeTimeout = false;
    bool calChecksumError = false;
    QString record0Line;             // identity record line built during a read
    // The field writes the item rules refused so far (data/CalItem.h
    // RefusedFields counts from it).
    int64_t refusedFieldWrites = 0;
    QString bandRecordLine;          // band record line built during a read

    // --- Radio identity ----------------------------------------------------------------
    QString progDatabaseVersion;     // four digits
    QString calDatabaseVersion;      // four digits, "0104" current
    QString hardwareVersion;         // "0000" when the radio gives none
    QString radioSerialNumber;
    QString cbSerialNumber;          // "NOT SET" when blank
    QString bandwidthCode;           // "1" or "2"
    bool radioTypeValid = false;
    int32_t attachedRadioModel = 0;  // model id 14 to 19

    // --- Data file and report ------------------------------------------------------------
    QString dataSourceText;          // status text of the last load
    QString dataFileComments;
    QString dataFileInfo;
    bool oldFormatFile = false;
    bool paBiasCalibrated = false;
    QString printFileName;
    QString printFilePath;

    // --- Reference tables and the database -------------------------------------------
    PerBand<std::array<double, 5>> rxCalFrequencies;  // Rx_Freq_0 to Rx_Freq_4 (MHz)
    PerBand<std::array<double, 5>> txCalFrequencies;  // Tx_Freq_0 to Tx_Freq_4 (MHz)
    PerBand<PowerRatios> powerRatios;
    PerBand<int16_t> highPowerValue;
    PerBand<std::array<double, 5>> sinadLevels;       // Nar_Nar, Nar_Med, Nar_Wid, Wid_Med, Wid_Wid
    PerBand<int32_t> ifOffset;                        // Hz, signed
    BandTable<SquelchThresholds, 9> squelchThresholds;

    Recordset rsStaticData;
    Recordset rsEditKV47SquelchData;
    Recordset rsOriginalKV47SquelchData;
    Recordset rsEditBandData;
    Recordset rsEditAdvancedSettings;

    // The loads of the working data from a file so far (file/FileMapping.cpp).
    quint64 workingDataLoads = 0;
};

// The process's program-wide state.
inline constinit ProgramGlobals g_Globals;

// Its members by the names the program's code gives them.
inline constinit std::array<QString, 10>& g_StatusTexts = g_Globals.statusTexts;
inline constinit QString& g_HelpFilePath = g_Globals.helpFilePath;
inline constinit bool& g_InternalMode = g_Globals.internalMode;
inline constinit bool& g_RadioRunFailed = g_Globals.radioRunFailed;
inline constinit bool& g_TestModeTimeout = g_Globals.testModeTimeout;
inline constinit bool& g_CalChecksumError = g_Globals.calChecksumError;
inline constinit QString& g_Record0Line = g_Globals.record0Line;
inline constinit int64_t& g_RefusedFieldWrites = g_Globals.refusedFieldWrites;
inline constinit QString& g_BandRecordLine = g_Globals.bandRecordLine;
inline constinit QString& g_ProgDatabaseVersion = g_Globals.progDatabaseVersion;
inline constinit QString& g_CalDatabaseVersion = g_Globals.calDatabaseVersion;
inline constinit QString& g_HardwareVersion = g_Globals.hardwareVersion;
inline constinit QString& g_RadioSerialNumber = g_Globals.radioSerialNumber;
inline constinit QString& g_CBSerialNumber = g_Globals.cbSerialNumber;
inline constinit QString& g_BandwidthCode = g_Globals.bandwidthCode;
inline constinit bool& g_RadioTypeValid = g_Globals.radioTypeValid;
inline constinit int32_t& g_AttachedRadioModel = g_Globals.attachedRadioModel;
inline constinit QString& g_DataSourceText = g_Globals.dataSourceText;
inline constinit QString& g_DataFileComments = g_Globals.dataFileComments;
inline constinit QString& g_DataFileInfo = g_Globals.dataFileInfo;
inline constinit bool& g_OldFormatFile = g_Globals.oldFormatFile;
inline constinit bool& g_PABiasCalibrated = g_Globals.paBiasCalibrated;
inline constinit QString& g_PrintFileName = g_Globals.printFileName;
inline constinit QString& g_PrintFilePath = g_Globals.printFilePath;
inline constinit PerBand<std::array<double, 5>>& g_RxCalFrequencies = g_Globals.rxCalFrequencies;
inline constinit PerBand<std::array<double, 5>>& g_TxCalFrequencies = g_Globals.txCalFrequencies;
inline constinit PerBand<PowerRatios>& g_PowerRatios = g_Globals.powerRatios;
inline constinit PerBand<int16_t>& g_HighPowerValue = g_Globals.highPowerValue;
inline constinit PerBand<std::array<double, 5>>& g_SINADLevels = g_Globals.sinadLevels;
inline constinit PerBand<int32_t>& g_IFOffset = g_Globals.ifOffset;
inline constinit BandTable<SquelchThresholds, 9>& g_SquelchThresholds = g_Globals.squelchThresholds;
inline constinit Recordset& g_rsStaticData = g_Globals.rsStaticData;
inline constinit Recordset& g_rsEditKV47SquelchData = g_Globals.rsEditKV47SquelchData;
inline constinit Recordset& g_rsOriginalKV47SquelchData = g_Globals.rsOriginalKV47SquelchData;
inline constinit Recordset& g_rsEditBandData = g_Globals.rsEditBandData;
inline constinit Recordset& g_rsEditAdvancedSettings = g_Globals.rsEditAdvancedSettings;

// Every variable above back to its value before the start (the tests start
// each case from it; the program context is app::g_Program's).
inline void ResetGlobals() { g_Globals = {}; }

} // namespace vesko

#pragma once
// Program-wide state of the conventional programming program: the members
// of one ProgramGlobals for the life of the process, which the program's
// code names by their g_ names (a new variable is a member and its name, so
// that ResetGlobals reaches it too). Everything starts zero, empty, False or
// without an object, and the start-up steps (Main, then the frame window's
// load) give the values named in the comments. One thread reads and writes
// them; nothing is locked. What the three programs keep alike is the program
// context (common/ProgramState.h), whose members the program's code names by
// the same g_ names.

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

// The channel idents a look-up reads once while its cache is kept
// (func/Conversions.cpp).
struct ChannelIdents;

struct ProgramGlobals {
    // --- Identity and version of the data and of the attached radio -----------
    QString databaseVersion;          // start "0104"
    QString dynamicMemorySize1;
    QString dynamicMemorySize2;
    int32_t dynamicBytes1 = 0;
    int32_t dynamicBytes2 = 0;
    // Byte counts of the variable-length items of the current build, recorded
    // by the dynamic-memory table item.
    int16_t item23DataSize = 0;
    int16_t item24DataSize = 0;
    int16_t item30DataSize = 0;
    int16_t item27DataSize = 0;
    int32_t item26DataSize = 0;

    // --- Earlier-application (QEL) import and export ----------------------------
    // The last two characters of the radio version of the last QEL file imported,
    // read as a hexadecimal number (0 until one is imported); the QEL export of
    // the general options reads it.
    uint8_t qelRadioVersionLow = 0;

    // --- Program state, pages and user interface --------------------------------
    QString messageText;
    bool selcallEnabled = false;
    bool networkEmergencyEnabled = false;
    bool scanGroupsRead = false;
    int16_t currentNetwork = 0;
    int32_t networkRxSignallingType = 0;
    int32_t networkTxSignallingType = 0;

    // --- Files, logs and texts --------------------------------------------------
    QString fileComment;
    // The help file that the help calls use (set by SetHelpFile).
    QString helpFilePath;

    // --- Working database -------------------------------------------------------
    Recordset rsStaticData;
    Recordset rsChannel;
    Recordset rsSelcall;
    Recordset rsScanGroup;
    Recordset rsDTMF;
    Recordset rsAlphaSymbols;
    Recordset rsStatusLabels;
    Recordset rsBirdieChannel;
    Recordset rsChanSigPresets;
    Recordset rsToneSet;
    Recordset rsUserDefinedRadioMessages;
    Recordset rsUserDefinedMenu;
    Recordset rsChannelSelection;
    Recordset rsUserDefinedRadioMessagesOriginal;
    Recordset rsCTCSS;
    Recordset rsDCS;
    Recordset rsDCS_CTCSS;
    Recordset rsNetwork;
    Recordset rsMDC1200;
    Recordset rsTwoTone;
    Recordset rsGStar;
    Recordset rsMDC1200_ANI;
    Recordset rsAudibleTone;
    int16_t ctcssCount = 0;

    // --- Ident pools ------------------------------------------------------------
    // Index 0 of every pool is unused; channels and scan groups share 1 to 509,
    // each signalling kind has 1 to 100.
    std::array<int16_t, 510> identArray{}; // 0 free, 1 channel, 2 scan group
    std::array<bool, 101> networkIdents{};
    std::array<bool, 101> mdc1200Idents{};
    std::array<bool, 101> gStarIdents{};
    std::array<bool, 101> twoToneIdents{};
    std::array<bool, 101> selcallIdents{};

    // --- Reference tables -------------------------------------------------------
    std::vector<BandTableEntry> bandTable;        // resized to 10, rows 1 to 9
    std::array<ToneEntry, 56> selcallToneTable{}; // 1 to 55
    std::array<ToneEntry, 16> toneSetEEA{};
    std::array<ToneEntry, 16> toneSetZVEI1{};
    std::array<ToneEntry, 16> toneSetZVEI2{};
    std::array<ToneEntry, 16> toneSetZVEI3{};
    std::array<ToneEntry, 16> toneSetPZVEI{};
    std::array<ToneEntry, 16> toneSetCCIR{};
    std::array<ToneEntry, 16> toneSetEIA{};
    std::array<ToneEntry, 16> toneSetDZVEI{};
    std::array<ToneEntry, 16> toneSetNATEL{};
    std::array<std::array<QString, 16>, 10> toneSetFrequencyOrder{};
    std::array<std::array<QString, 3>, 10> toneSetHeaders{};
    std::array<std::vector<int16_t>, 4> radioMessageMaps{}; // 1 to 3
    std::array<QString, 36> functionKeyActions{};           // 0 to 35
    std::array<QString, 39> audibleIndicatorNames{};        // 1 to 38

    // --- Working arrays of the item transforms ------------------------------------
    std::array<UserMenuNode, 41> userMenuNodes{}; // 1 to 40
    std::array<ToneEntry, 81> twoToneTableA{};    // 1 to 80
    std::array<ToneEntry, 32> twoToneTableB{};    // 1 to 31

    // --- The start and the runs under way -------------------------------------
    // The start's command line, its words, and whether an automation client
    // started the program (shell/MainModule.cpp).
    QString commandLine;
    QStringList commandWords;
    bool startedForAutomation = false;
    // An automation call got past the open page's check: the failures after
    // that point are the call's own (shell/MavekTestAutomation.cpp).
    bool pastPageCheck = false;
    // A record of the item being read had its hidden flag
    // (transforms/ChannelRecords.cpp).
    bool anyHiddenRead = false;
    // The channel look-ups' cache: the scopes open that keep it, and the
    // channel idents it holds while one is (func/Conversions.cpp).
    int cacheDepth = 0;
    std::shared_ptr<ChannelIdents> cachedIdents;
    // The items that the last data file read lacked (file/FileMapping.cpp).
    QList<int16_t> itemsNotHeld;
    // The failures reported so far (func/ErrorDisplay.cpp).
    uint64_t reportedFailures = 0;
};

// The process's program-wide state.
inline constinit ProgramGlobals g_Globals;

// Its members by the names the program's code gives them.
inline constinit QString& g_DatabaseVersion = g_Globals.databaseVersion;
inline constinit QString& g_DynamicMemorySize1 = g_Globals.dynamicMemorySize1;
inline constinit QString& g_DynamicMemorySize2 = g_Globals.dynamicMemorySize2;
inline constinit int32_t& g_DynamicBytes1 = g_Globals.dynamicBytes1;
inline constinit int32_t& g_DynamicBytes2 = g_Globals.dynamicBytes2;
inline constinit int16_t& g_Item23DataSize = g_Globals.item23DataSize;
inline constinit int16_t& g_Item24DataSize = g_Globals.item24DataSize;
inline constinit int16_t& g_Item30DataSize = g_Globals.item30DataSize;
inline constinit int16_t& g_Item27DataSize = g_Globals.item27DataSize;
inline constinit int32_t& g_Item26DataSize = g_Globals.item26DataSize;
inline constinit uint8_t& g_QELRadioVersionLow = g_Globals.qelRadioVersionLow;
inline constinit QString& g_MessageText = g_Globals.messageText;
inline constinit bool& g_SelcallEnabled = g_Globals.selcallEnabled;
inline constinit bool& g_NetworkEmergencyEnabled = g_Globals.networkEmergencyEnabled;
inline constinit bool& g_ScanGroupsRead = g_Globals.scanGroupsRead;
inline constinit int16_t& g_CurrentNetwork = g_Globals.currentNetwork;
inline constinit int32_t& g_NetworkRxSignallingType = g_Globals.networkRxSignallingType;
inline constinit int32_t& g_NetworkTxSignallingType = g_Globals.networkTxSignallingType;
inline constinit QString& g_DefaultFilePath = app::g_Program.defaultDataFile; // default data file
inline constinit QString& g_FileComment = g_Globals.fileComment;
inline constinit QString& g_HelpFilePath = g_Globals.helpFilePath;
inline constinit Recordset& g_rsStaticData = g_Globals.rsStaticData;
inline constinit Recordset& g_rsChannel = g_Globals.rsChannel;
inline constinit Recordset& g_rsSelcall = g_Globals.rsSelcall;
inline constinit Recordset& g_rsScanGroup = g_Globals.rsScanGroup;
inline constinit Recordset& g_rsDTMF = g_Globals.rsDTMF;
inline constinit Recordset& g_rsAlphaSymbols = g_Globals.rsAlphaSymbols;
inline constinit Recordset& g_rsStatusLabels = g_Globals.rsStatusLabels;
inline constinit Recordset& g_rsBirdieChannel = g_Globals.rsBirdieChannel;
inline constinit Recordset& g_rsChanSigPresets = g_Globals.rsChanSigPresets;
inline constinit Recordset& g_rsToneSet = g_Globals.rsToneSet;
inline constinit Recordset& g_rsUserDefinedRadioMessages = g_Globals.rsUserDefinedRadioMessages;
inline constinit Recordset& g_rsUserDefinedMenu = g_Globals.rsUserDefinedMenu;
inline constinit Recordset& g_rsChannelSelection = g_Globals.rsChannelSelection;
inline constinit Recordset& g_rsUserDefinedRadioMessagesOriginal = g_Globals.rsUserDefinedRadioMessagesOriginal;
inline constinit Recordset& g_rsCTCSS = g_Globals.rsCTCSS;
inline constinit Recordset& g_rsDCS = g_Globals.rsDCS;
inline constinit Recordset& g_rsDCS_CTCSS = g_Globals.rsDCS_CTCSS;
inline constinit Recordset& g_rsNetwork = g_Globals.rsNetwork;
inline constinit Recordset& g_rsMDC1200 = g_Globals.rsMDC1200;
inline constinit Recordset& g_rsTwoTone = g_Globals.rsTwoTone;
inline constinit Recordset& g_rsGStar = g_Globals.rsGStar;
inline constinit Recordset& g_rsMDC1200_ANI = g_Globals.rsMDC1200_ANI;
inline constinit Recordset& g_rsAudibleTone = g_Globals.rsAudibleTone;
inline constinit int16_t& g_CTCSSCount = g_Globals.ctcssCount;
inline constinit std::array<int16_t, 510>& g_IdentArray = g_Globals.identArray;
inline constinit std::array<bool, 101>& g_NetworkIdents = g_Globals.networkIdents;
inline constinit std::array<bool, 101>& g_MDC1200Idents = g_Globals.mdc1200Idents;
inline constinit std::array<bool, 101>& g_GStarIdents = g_Globals.gStarIdents;
inline constinit std::array<bool, 101>& g_TwoToneIdents = g_Globals.twoToneIdents;
inline constinit std::array<bool, 101>& g_SelcallIdents = g_Globals.selcallIdents;
inline constinit std::vector<BandTableEntry>& g_BandTable = g_Globals.bandTable;
inline constinit std::array<ToneEntry, 56>& g_SelcallToneTable = g_Globals.selcallToneTable;
inline constinit std::array<ToneEntry, 16>& g_ToneSetEEA = g_Globals.toneSetEEA;
inline constinit std::array<ToneEntry, 16>& g_ToneSetZVEI1 = g_Globals.toneSetZVEI1;
inline constinit std::array<ToneEntry, 16>& g_ToneSetZVEI2 = g_Globals.toneSetZVEI2;
inline constinit std::array<ToneEntry, 16>& g_ToneSetZVEI3 = g_Globals.toneSetZVEI3;
inline constinit std::array<ToneEntry, 16>& g_ToneSetPZVEI = g_Globals.toneSetPZVEI;
inline constinit std::array<ToneEntry, 16>& g_ToneSetCCIR = g_Globals.toneSetCCIR;
inline constinit std::array<ToneEntry, 16>& g_ToneSetEIA = g_Globals.toneSetEIA;
inline constinit std::array<ToneEntry, 16>& g_ToneSetDZVEI = g_Globals.toneSetDZVEI;
inline constinit std::array<ToneEntry, 16>& g_ToneSetNATEL = g_Globals.toneSetNATEL;
inline constinit std::array<std::array<QString, 16>, 10>& g_ToneSetFrequencyOrder = g_Globals.toneSetFrequencyOrder;
inline constinit std::array<std::array<QString, 3>, 10>& g_ToneSetHeaders = g_Globals.toneSetHeaders;
inline constinit std::array<std::vector<int16_t>, 4>& g_RadioMessageMaps = g_Globals.radioMessageMaps;
inline constinit std::array<QString, 36>& g_FunctionKeyActions = g_Globals.functionKeyActions;
inline constinit std::array<QString, 39>& g_AudibleIndicatorNames = g_Globals.audibleIndicatorNames;
inline constinit std::array<UserMenuNode, 41>& g_UserMenuNodes = g_Globals.userMenuNodes;
inline constinit std::array<ToneEntry, 81>& g_TwoToneTableA = g_Globals.twoToneTableA;
inline constinit std::array<ToneEntry, 32>& g_TwoToneTableB = g_Globals.twoToneTableB;

// Every variable above back to its value before the start (the tests start
// each case from it; the program context is app::g_Program's).
inline void ResetGlobals() { g_Globals = {}; }

// The current data version as a number (g_DatabaseVersion read as an integer).
int DatabaseVersionNumber();

} // namespace mavek

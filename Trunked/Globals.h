#pragma once
// Program-wide state of the trunked programming program: the members of
// one ProgramGlobals for the life of the process, which the program's code
// names by their g_ names (a new variable is a member and its name, so that
// ResetGlobals reaches it too). Everything starts zero, empty, False or
// without an object but where an initial value is given, and the start-up
// (Main, then the frame window's load and activation) gives the values
// named in the comments. One thread reads and writes them; nothing is locked. What the
// three programs keep alike is the program context (common/ProgramState.h),
// whose members the program's code names by the same g_ names.

#include "common/ProgramState.h"

#include <QString>
#include <QStringList>

#include <QVariantMap>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace plat::dao {
class Recordset;
} // namespace plat::dao

namespace ralun {

// The program context's members by their g_ names.
using namespace app::names;

using Recordset = std::shared_ptr<plat::dao::Recordset>;

// The networks a file or radio holds, and the page ids of each network's
// page tree.
inline constexpr int kMaxNetworks = 4;
inline constexpr int kPageIds = 30;
// The access numbers of a network.
inline constexpr int kFirstAccessNumber = 101;
inline constexpr int kLastAccessNumber = 110;

// One row of the band table.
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

// The six values one item's read hands to a later item (g_IndBaseIdent to
// g_ReadPrimeEmergIdent below) as one set: the QEL import keeps a set of its
// own and puts it in their place while one of its items runs
// (transforms/TransformKit.h).
struct ReadIdents {
    int32_t indBaseIdent = 0;
    int32_t ownIdent = 0;
    QString readIndBaseIdent;
    QString readPrimeDespIdent;
    QString readPrimeEmergPrefix;
    QString readPrimeEmergIdent;
};

// The fields of one shared row that an item's read has given and that wait
// to be written together (transforms/FieldStores.cpp).
struct PendingRowFields {
    bool active = false;
    std::vector<std::pair<QString, QString>> pending;
};

// What a radio read holds to put back when it fails (file/Networks.cpp).
struct HeldConfigurationState;

struct ProgramGlobals {
    // --- Kind of run ------------------------------------------------------------
    int32_t accessLevel = 0;      // 2, or 3 after the level-3 password

    // --- Identity and version of the data and of the attached radio -----------
    QString fileFormatVersion;    // "0200" to "0205"
    int32_t maxPresetCalls = 100; // the model's preset calls: 100 on the KV4735 and KV4740, else 20

    QString databaseVersion;      // the radio's database version, four digits
    // Its first two digits as a decimal number and its last two read as a
    // hexadecimal one ("0211": 2 and 17); set by the QEL import's item 0.
    int32_t databaseVersionHigh = 0;
    int32_t databaseVersionLow = 0;

    // --- Data files and radio images -------------------------------------------
    QString fileComments;
    QString dataFilePath;
    // The help file that the help commands open (of the kind g_HelpType,
    // app::AppGetHelp; shell/HelpFile.h).
    QString helpFilePath;

    // --- The radio link and its runs (func/LinkState.h) -------------------------
    int16_t radioVersionHigh = 0;  // its two hex pairs as byte values
    int16_t radioVersionLow = 0;
    QString dynamicMemorySize;     // "&H" and four hex digits
    int16_t radioNetworks = 0;     // networks the radio holds (its item 60)
    int32_t multiNetwork = 0;      // 1 while more than one network is programmed
    int32_t dynamicBytes = 0;      // dynamic-memory bytes of the network just built

    // --- The item transforms (transforms/TransformKit.h) ------------------------
    // Put in front of every location text a transform reports: "QEL" while a
    // transform of the program's own data files runs as a QEL item transform
    // (transforms/QelKit.h), so that "Item2 Transformation Function" reads
    // "QELItem2 Transformation Function".
    QString transformLocationPrefix;
    // Values that one item's read hands to a later item of the same image. They
    // are set only when their item is read, never cleared, and keep their last
    // value for the program's life: the base ident of the network's individual
    // numbers, the radio's own ident and the base ident as read (item 2), the
    // prime despatcher's ident as read (item 10), the prime emergency prefix and
    // ident as read (item 12).
    ReadIdents readIdents;

    // The QEL import's own set of those values (transforms/QelKit.h), and
    // the two halves of its call-queuing choice, item 29's and item 30's
    // (qel/QelCallItems.cpp), until the import has both.
    ReadIdents qelReadIdents;
    std::optional<bool> qelCallQueuingLast;
    std::optional<bool> qelCallQueuingFull;
    // The fields of CommonData and of the network's NonGridData row that a
    // read waits to write in one go (transforms/FieldStores.cpp).
    PendingRowFields commonDataFields;
    PendingRowFields nonGridDataFields;
    // Set when SetByte refuses a field while the items of a write are built
    // (file/FileMapping.h MarkFieldRefused); the item's end of the write
    // takes it back.
    bool fieldRefused = false;

    // --- Pages, modes and the user interface ----------------------------------
    int32_t dataSource = 0;       // 1 radio, 2 file

    // --- Networks ---------------------------------------------------------------
    int16_t currentNetwork = 1;
    int16_t networkCount = 1;
    // The lowest and highest trunked channel of each network 1..4 (index 0
    // unused).
    std::array<int16_t, kMaxNetworks + 1> lowestTrunkedChannel{};
    std::array<int16_t, kMaxNetworks + 1> highestTrunkedChannel{};
    // The access numbers 101 to 110 of each network 1..4: 0 free, -1 (True)
    // used by a conventional channel.
    std::array<std::array<int16_t, kLastAccessNumber + 1>, kMaxNetworks + 1> accessNumbers{};
    // Tree-image state per network 1..4 and page id 1..30 (index 0 unused).
    std::array<std::array<int16_t, kPageIds + 1>, kMaxNetworks + 1> pageTicks{};
    // The row of a network as the last fill from the default data file left
    // it (without its number): what a network a reader fills item by item
    // starts from (file/Networks.cpp).
    QVariantMap defaultNetworkRow;
    // And its short data message presets (SDMTable): what a network starts
    // with until its file's item gives its own.
    QStringList defaultNetworkPresets;
    // And its first trunked channel block (without its ID and channel
    // range): the block a network a file gives none takes, as File > New
    // gives it.
    QVariantMap defaultNetworkBlock;
    // The configuration a radio read holds until it is kept or put back
    // (file/Networks.h HoldConfiguration); none outside a read.
    std::shared_ptr<HeldConfigurationState> heldConfiguration;
    // The text of the last box the translation layer showed (nls/NLS.h).
    QString lastMessageText;

    // --- Working database -------------------------------------------------------
    // Shared by all networks.
    Recordset rsCommonData;
    Recordset rsNonGridData;
    Recordset rsUserDefinedRadioMessages;
    Recordset rsQEL_RX_CTCSS;
    Recordset rsCTCSS_DCS;
    Recordset rsUserDefinedRadioMessagesOriginal;
    Recordset rsAudibleToneData;
    // The tables of one network (normally the current one).
    Recordset rsAcqAuth;
    Recordset rsNDDPref;
    Recordset rsFleetStructGrid;
    Recordset rsGroupGrid;
    Recordset rsLookup;
    Recordset rsPresetCalls;
    Recordset rsNetworkIDCode;
    Recordset rsConventionalChannels;
    Recordset rsNonApplicableChannels;
    Recordset rsNormalHuntChannels;
    Recordset rsTrunkedChannelBlocks;
    Recordset rsStatusLabel;
    Recordset rsSelectiveScan;
    Recordset rsSDM;

    // --- Reference tables -------------------------------------------------------
    std::vector<BandTableEntry> bandTable;                 // 0 to 9 once loaded
    std::array<std::vector<int16_t>, 7> radioMessageMaps{};
    std::array<QString, 42> audibleIndicatorNames{};

    // --- The start and the runs under way -------------------------------------
    // The start's command line, whether an automation client started the
    // program, and whether this run is the page walk (shell/MainModule.cpp).
    QString commandLine;
    bool startedForAutomation = false;
    bool pageWalk = false;
    // The runs of the default page's timer (shell/DefaultPage.cpp).
    int defaultPageRuns = 0;
    // The lines a page of the report's last font set-up: 90, or 50 in a font
    // chosen in the dialog (report/Report.cpp).
    int linesPerPage = 90;
    // The conventional-access mask built so far, and the one of the earlier
    // application's (QEL) files (transforms/AccessItems.cpp).
    int accessConvMask = 0;
    int qelAccessConvMask = 0;
    // The QEL import under way: the items of the network's section a step has
    // read, whether the file's header was checked, and the file's path
    // (file/QelFile.cpp).
    std::vector<int16_t> qelItemsRead;
    bool qelHeaderChecked = false;
    QString qelFilePath;
    // The items that the networks of the last data file or QEL file read
    // lacked (file/FileMapping.cpp, file/QelFile.cpp), and those of each
    // network of the QEL file being imported (file/QelFile.cpp).
    QList<int16_t> itemsNotHeld;
    QList<QList<int16_t>> qelItemsNotHeld;
    // The failures reported so far (func/CommonFunc.cpp).
    uint64_t reportedFailures = 0;
};

// The process's program-wide state.
inline constinit ProgramGlobals g_Globals;

// Its members by the names the program's code gives them.
inline constinit int32_t& g_AccessLevel = g_Globals.accessLevel;
inline constinit QString& g_FileFormatVersion = g_Globals.fileFormatVersion;
inline constinit int32_t& g_MaxPresetCalls = g_Globals.maxPresetCalls;
inline constinit QString& g_DatabaseVersion = g_Globals.databaseVersion;
inline constinit int32_t& g_DatabaseVersionHigh = g_Globals.databaseVersionHigh;
inline constinit int32_t& g_DatabaseVersionLow = g_Globals.databaseVersionLow;
inline constinit QString& g_FileComments = g_Globals.fileComments;
inline constinit QString& g_DataFilePath = g_Globals.dataFilePath;
inline constinit QString& g_HelpFilePath = g_Globals.helpFilePath;
inline constinit int16_t& g_RadioVersionHigh = g_Globals.radioVersionHigh;
inline constinit int16_t& g_RadioVersionLow = g_Globals.radioVersionLow;
inline constinit QString& g_DynamicMemorySize = g_Globals.dynamicMemorySize;
inline constinit int16_t& g_RadioNetworks = g_Globals.radioNetworks;
inline constinit int32_t& g_MultiNetwork = g_Globals.multiNetwork;
inline constinit int32_t& g_DynamicBytes = g_Globals.dynamicBytes;
inline constinit QString& g_TransformLocationPrefix = g_Globals.transformLocationPrefix;
inline constinit int32_t& g_IndBaseIdent = g_Globals.readIdents.indBaseIdent;
inline constinit int32_t& g_OwnIdent = g_Globals.readIdents.ownIdent;
inline constinit QString& g_ReadIndBaseIdent = g_Globals.readIdents.readIndBaseIdent;
inline constinit QString& g_ReadPrimeDespIdent = g_Globals.readIdents.readPrimeDespIdent;
inline constinit QString& g_ReadPrimeEmergPrefix = g_Globals.readIdents.readPrimeEmergPrefix;
inline constinit QString& g_ReadPrimeEmergIdent = g_Globals.readIdents.readPrimeEmergIdent;
inline constinit int32_t& g_DataSource = g_Globals.dataSource;
inline constinit int16_t& g_CurrentNetwork = g_Globals.currentNetwork;
inline constinit int16_t& g_NetworkCount = g_Globals.networkCount;
inline constinit std::array<int16_t, kMaxNetworks + 1>& g_LowestTrunkedChannel = g_Globals.lowestTrunkedChannel;
inline constinit std::array<int16_t, kMaxNetworks + 1>& g_HighestTrunkedChannel = g_Globals.highestTrunkedChannel;
inline constinit std::array<std::array<int16_t, kLastAccessNumber + 1>, kMaxNetworks + 1>& g_AccessNumbers = g_Globals.accessNumbers;
inline constinit std::array<std::array<int16_t, kPageIds + 1>, kMaxNetworks + 1>& g_PageTicks = g_Globals.pageTicks;
inline constinit Recordset& g_rsCommonData = g_Globals.rsCommonData;
inline constinit Recordset& g_rsNonGridData = g_Globals.rsNonGridData;
inline constinit Recordset& g_rsUserDefinedRadioMessages = g_Globals.rsUserDefinedRadioMessages;
inline constinit Recordset& g_rsQEL_RX_CTCSS = g_Globals.rsQEL_RX_CTCSS;
inline constinit Recordset& g_rsCTCSS_DCS = g_Globals.rsCTCSS_DCS;
inline constinit Recordset& g_rsUserDefinedRadioMessagesOriginal = g_Globals.rsUserDefinedRadioMessagesOriginal;
inline constinit Recordset& g_rsAudibleToneData = g_Globals.rsAudibleToneData;
inline constinit Recordset& g_rsAcqAuth = g_Globals.rsAcqAuth;
inline constinit Recordset& g_rsNDDPref = g_Globals.rsNDDPref;
inline constinit Recordset& g_rsFleetStructGrid = g_Globals.rsFleetStructGrid;
inline constinit Recordset& g_rsGroupGrid = g_Globals.rsGroupGrid;
inline constinit Recordset& g_rsLookup = g_Globals.rsLookup;
inline constinit Recordset& g_rsPresetCalls = g_Globals.rsPresetCalls;
inline constinit Recordset& g_rsNetworkIDCode = g_Globals.rsNetworkIDCode;
inline constinit Recordset& g_rsConventionalChannels = g_Globals.rsConventionalChannels;
inline constinit Recordset& g_rsNonApplicableChannels = g_Globals.rsNonApplicableChannels;
inline constinit Recordset& g_rsNormalHuntChannels = g_Globals.rsNormalHuntChannels;
inline constinit Recordset& g_rsTrunkedChannelBlocks = g_Globals.rsTrunkedChannelBlocks;
inline constinit Recordset& g_rsStatusLabel = g_Globals.rsStatusLabel;
inline constinit Recordset& g_rsSelectiveScan = g_Globals.rsSelectiveScan;
inline constinit Recordset& g_rsSDM = g_Globals.rsSDM;
inline constinit std::vector<BandTableEntry>& g_BandTable = g_Globals.bandTable;
inline constinit std::array<std::vector<int16_t>, 7>& g_RadioMessageMaps = g_Globals.radioMessageMaps;
inline constinit std::array<QString, 42>& g_AudibleIndicatorNames = g_Globals.audibleIndicatorNames;
inline constinit ReadIdents& g_QelReadIdents = g_Globals.qelReadIdents;
inline constinit std::optional<bool>& g_QelCallQueuingLast = g_Globals.qelCallQueuingLast;
inline constinit std::optional<bool>& g_QelCallQueuingFull = g_Globals.qelCallQueuingFull;
inline constinit PendingRowFields& g_CommonDataFields = g_Globals.commonDataFields;
inline constinit PendingRowFields& g_NonGridDataFields = g_Globals.nonGridDataFields;
inline constinit bool& g_FieldRefused = g_Globals.fieldRefused;
inline constinit QVariantMap& g_DefaultNetworkRow = g_Globals.defaultNetworkRow;
inline constinit QStringList& g_DefaultNetworkPresets = g_Globals.defaultNetworkPresets;
inline constinit QVariantMap& g_DefaultNetworkBlock = g_Globals.defaultNetworkBlock;
inline constinit std::shared_ptr<HeldConfigurationState>& g_HeldConfiguration = g_Globals.heldConfiguration;
inline constinit QString& g_LastMessageText = g_Globals.lastMessageText;

// Every variable above back to its value before the start (the tests start
// each case from it; the program context is app::g_Program's).
inline void ResetGlobals() { g_Globals = {}; }

} // namespace ralun

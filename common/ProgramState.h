#pragma once
// The program context: the state that every programming program keeps alike
// for the life of its process (the kind of run, the identity of the data and
// of the attached radio, the page and user-interface flags, the files, the
// radio link and the working database). There is one instance a process;
// the shared services read and write it here, and the programs' code names
// its members by the g_ names below (and a few of its own, in its
// Globals.h). Everything starts zero, empty, False or without an object.
// One thread reads and writes it; nothing is locked.

#include <QString>

#include <cstdint>
#include <memory>

namespace plat {
class Dictionary;
namespace dao {
class Database;
} // namespace dao
} // namespace plat

namespace app {

struct ProgramState {
    // --- Kind of run ----------------------------------------------------------
    bool debugMode = false;        // "DEBUGMODE" in the command line: failures are not trapped
    bool automationRun = false;    // an automation client drives the program
    bool shuttingDown = false;     // the program has begun to end
    bool factoryMode = false;
    plat::Dictionary* translator = nullptr; // the frame window's dictionary

    // --- Identity and version of the data and of the attached radio ---------
    QString appVersion;
    QString productCode;
    bool productCodeValid = false;
    QString bandCode;
    int16_t bandIndex = 0;
    int32_t bandwidth = 0;         // 1 wide band, 2 universal band
    QString complianceCode;
    int32_t radioModel = 0;        // model id, string-table row 1 to 19
    int32_t selectedRadioModel = 0; // the configuration's model id
    int32_t radioTier = 0;         // 4, 5 or 6
    int32_t productType = 0;       // 1 or 3 conventional, 2 trunked
    QString radioVersion;          // the radio's hardware identifier
    QString firmwareVersion;

    // --- Import and export of the earlier application's (QEL) files ---------
    bool qelImport = false;
    bool qelExport = false;
    QString qelVersion;
    QString qelUnsupported;

    // --- Pages and the user interface ---------------------------------------
    int32_t currentPage = 1;       // the open page's number; 1 none
    int32_t previousPage = 1;      // the page open last (a network switch opens it again)
    bool revertAndClose = false;   // the open page is being reverted and closed
    int16_t currentNodeIndex = 0;  // the page-tree node that opened the page
    bool formValid = false;        // the open page may be left
    bool gridInvalid = false;      // a grid cell was refused by its check
    bool suppressMessages = false;
    bool saveModeOnExit = false;
    bool promptLoseData = false;
    bool highlightRestrictedFields = false;
    bool printCancelled = false;   // the printer or the print options were cancelled
    QString decimalSymbol;         // the locale's decimal separator
    QString lastAction;
    QString oldText;               // the text of the focused field
    int16_t commPort = 0;
    int16_t uiLanguage = 0;
    int32_t helpType = 0;          // 0 none, 1 WinHelp-style, 2 HTML

    // --- Files and logs -------------------------------------------------------
    QString schemaPath;
    QString currentFileName;       // the current data file's name, without its folder
    QString currentFilePath;       // the current data file's full path
    QString tempFilePath;          // the temporary radio image
    QString defaultDataFile;       // the default data file
    QString fileRadioInfo;         // the information block of the next save
    QString errorLog;
    bool errorLogged = false;
    bool loadingDefaultData = false;

    // --- The radio link and its runs ------------------------------------------
    // The run: 1 read (or open), 2 program or save; the conventional program's
    // 3 interrogates, the trunked program's 3 appends and 4 interrogates, the
    // calibration program's 5 updates the band.
    int32_t operation = 0;
    bool commTimeout = false;      // the stop flag of the link and of the runs
    bool reportCommErrors = false; // time-outs and failed waits are reported
    QString lastError;             // the radio's last error reply, or the link's own text
    int32_t commsPhase = 0;        // 2 entering programming mode, 1 in it (radio errors reported)
    bool commsFinished = false;    // the link window has ended its run

    // --- The working database -------------------------------------------------
    std::shared_ptr<plat::dao::Database> db;

    // --- The shared services' own ----------------------------------------------
    bool ended = false;         // the program's end was asked for (common/ProgramRun.cpp)
    int exitCode = 0;           // and the code it ends with
    int programFocusMoves = 0;  // the program's own focus moves open (common/FieldKit.cpp)
    int missingItemsSayWhy = 0; // the scopes open that say why items are missing (common/FieldChecks.cpp)
};

// The process's program context.
inline constinit ProgramState g_Program;

inline ProgramState& Program() { return g_Program; }

// The members by the names the programs' code gives them; each program's
// namespace takes these in (its Globals.h) beside the names of its own.
namespace names {
inline constinit bool& g_DebugMode = g_Program.debugMode;
inline constinit bool& g_AutomationRun = g_Program.automationRun;
inline constinit bool& g_ShuttingDown = g_Program.shuttingDown;
inline constinit bool& g_FactoryMode = g_Program.factoryMode;
inline constinit plat::Dictionary*& g_Translator = g_Program.translator;
inline constinit QString& g_AppVersion = g_Program.appVersion;
inline constinit QString& g_ProductCode = g_Program.productCode;
inline constinit bool& g_ProductCodeValid = g_Program.productCodeValid;
inline constinit QString& g_BandCode = g_Program.bandCode;
inline constinit int16_t& g_BandIndex = g_Program.bandIndex;
inline constinit int32_t& g_Bandwidth = g_Program.bandwidth;
inline constinit QString& g_ComplianceCode = g_Program.complianceCode;
inline constinit int32_t& g_RadioModel = g_Program.radioModel;
inline constinit int32_t& g_SelectedRadioModel = g_Program.selectedRadioModel;
inline constinit int32_t& g_RadioTier = g_Program.radioTier;
inline constinit int32_t& g_ProductType = g_Program.productType;
inline constinit QString& g_RadioVersion = g_Program.radioVersion;
inline constinit QString& g_FirmwareVersion = g_Program.firmwareVersion;
inline constinit bool& g_QELImport = g_Program.qelImport;
inline constinit bool& g_QELExport = g_Program.qelExport;
inline constinit QString& g_QELVersion = g_Program.qelVersion;
inline constinit QString& g_QELUnsupported = g_Program.qelUnsupported;
inline constinit int32_t& g_CurrentPage = g_Program.currentPage;
inline constinit int32_t& g_PreviousPage = g_Program.previousPage;
inline constinit bool& g_RevertAndClose = g_Program.revertAndClose;
inline constinit int16_t& g_CurrentNodeIndex = g_Program.currentNodeIndex;
inline constinit bool& g_FormValid = g_Program.formValid;
inline constinit bool& g_GridInvalid = g_Program.gridInvalid;
inline constinit bool& g_SuppressMessages = g_Program.suppressMessages;
inline constinit bool& g_SaveModeOnExit = g_Program.saveModeOnExit;
inline constinit bool& g_PromptLoseData = g_Program.promptLoseData;
inline constinit bool& g_HighlightRestrictedFields = g_Program.highlightRestrictedFields;
inline constinit bool& g_PrintCancelled = g_Program.printCancelled;
inline constinit QString& g_DecimalSymbol = g_Program.decimalSymbol;
inline constinit QString& g_LastAction = g_Program.lastAction;
inline constinit QString& g_OldText = g_Program.oldText;
inline constinit int16_t& g_CommPort = g_Program.commPort;
inline constinit int16_t& g_UILanguage = g_Program.uiLanguage;
inline constinit int32_t& g_HelpType = g_Program.helpType;
inline constinit QString& g_SchemaPath = g_Program.schemaPath;
inline constinit QString& g_CurrentFileName = g_Program.currentFileName;
inline constinit QString& g_CurrentFilePath = g_Program.currentFilePath;
inline constinit QString& g_TempFilePath = g_Program.tempFilePath;
inline constinit QString& g_DefaultDataFile = g_Program.defaultDataFile;
inline constinit QString& g_FileRadioInfo = g_Program.fileRadioInfo;
inline constinit QString& g_ErrorLog = g_Program.errorLog;
inline constinit bool& g_ErrorLogged = g_Program.errorLogged;
inline constinit bool& g_LoadingDefaultData = g_Program.loadingDefaultData;
inline constinit int32_t& g_Operation = g_Program.operation;
inline constinit bool& g_CommTimeout = g_Program.commTimeout;
inline constinit bool& g_ReportCommErrors = g_Program.reportCommErrors;
inline constinit QString& g_LastError = g_Program.lastError;
inline constinit int32_t& g_CommsPhase = g_Program.commsPhase;
inline constinit bool& g_CommsFinished = g_Program.commsFinished;
inline constinit std::shared_ptr<plat::dao::Database>& g_DB = g_Program.db;
} // namespace names

} // namespace app

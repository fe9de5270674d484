#pragma once
// State shared by the objects of the download component on their thread: the
// last error number and its detail text, the debug flag, the two logs, the
// time-out timer, the upgrade mode and the hold-F1 flag; and the component's
// string table with the error texts (text id = error number + 10000).
//
// Operations report failures only through the last error number (0 =
// success); callers test it after each step and stop at the first non-zero
// value. Smaller procedures trap their own run-time failures with ShowError.

#include "platform/Error.h"

#include <QString>

#include <chrono>
#include <optional>

namespace quelm {

class clsLogFile;

// Error numbers the component sets.
namespace Err {
inline constexpr long Success = 0;
inline constexpr long UserCancelled = 1;
inline constexpr long PortDoesNotExist = 11;
inline constexpr long PortInUse = 12;
inline constexpr long PortUnspecified = 15;
inline constexpr long RadioDidNotReset = 21;
inline constexpr long RadioDidNotLogon = 22;
inline constexpr long UserCancelledFileSelection = 31;
inline constexpr long NoFileSelected = 32;
inline constexpr long FileDoesNotExist = 33;
inline constexpr long FileFormatInvalid = 34;
inline constexpr long FilesNotDownloaded = 37;
inline constexpr long TimerFailed = 41;
inline constexpr long NoResponse = 42;
inline constexpr long MaximumTime = 44;
inline constexpr long UnknownError = 51;
inline constexpr long AddressError = 52;
inline constexpr long DataError = 53;
inline constexpr long LengthError = 54;
inline constexpr long ChecksumError = 55;
inline constexpr long BaudRateFailed = 56;
inline constexpr long NoData = 57;
inline constexpr long BlockError = 59;
inline constexpr long CommandNotRecognised = 8001;
inline constexpr long ParserIntercharTimeout = 8003;
inline constexpr long FlashLocked = 8104;
inline constexpr long ComponentIdNotFound = 8110;
inline constexpr long NotAuthorised = 8113;
inline constexpr long FlashAddressMissing = 8201;
inline constexpr long RuntimeError = 9011;
} // namespace Err

// The thread-wide state (one set per thread).
struct ComponentState {
    bool debug = false;                  // g_blnDebug
    clsLogFile* downloadLog = nullptr;   // g_DownloadLog
    clsLogFile* configLog = nullptr;     // g_ConfigLog
    long lastError = 0;                  // g_lngLastError
    QString lastErrorText;               // g_strLastErrorText
    long lastErrorDetailOf = 0;          // the number lastErrorText explains
    bool timedOut = false;               // g_blnTimedOut
    long timerId = 0;                    // g_lngTimerID
    long upgradeMode = 0;                // g_lngUpgradeMode: 10 special, 0 normal
    bool holdF1 = false;                 // g_blnHoldF1
    std::chrono::steady_clock::time_point deadline; // when the time-out timer runs out
    long nextTimerId = 0;                           // the last time-out timer's id
};

ComponentState& G();

// Shorthands of the error channel.
inline long LastError() { return G().lastError; }
inline void SetLastError(long n) { G().lastError = n; }
// Sets the number with a detail that GetLastError gives after its message.
inline void SetLastErrorWithDetail(long n, const QString& detail)
{
    ComponentState& g = G();
    g.lastError = n;
    g.lastErrorText = detail;
    g.lastErrorDetailOf = n;
}

// A text of the string table; nothing for an id without an entry.
std::optional<QString> ResourceText(int id);
// ResourceText or an empty text.
QString Res(int id);
// The message of an error number (entry n + 10000), empty when it has none.
QString ErrorMessage(long n);
// "Error n - message", as the status panel shows a failure.
QString ErrorStatusText(long n);

// The box of the smaller procedures' error traps: "Error " & number & " " &
// description, OK only, the application's title; shown also without a window.
void ShowError(long number, const QString& description);
// Inside a catch block: the failure in flight, taken without touching the
// pending error.
plat::ErrObject CaughtFailure();
// A failure as the component words it: "Error <number> - <description>".
QString FailureText(const plat::ErrObject& failure);
// Inside a catch block: ShowError for the failure in flight.
void ShowCurrentError();

// The component's version (caption, log sections).
struct Version {
    int major = 0;
    int minor = 0;
    int revision = 0;
};
Version ComponentVersion();
// major "." minor (2 digits) "." revision (2 digits): 2.05.07.
QString VersionText(const Version& v);

// Text ids of the string table that the code names.
namespace Txt {
inline constexpr int Title = 1;
inline constexpr int BootCode = 1001;
inline constexpr int FpgaImage = 1002;
inline constexpr int HardwareId = 1003;
inline constexpr int RadioApplication = 1004;
inline constexpr int Status = 1008;
inline constexpr int StatusOk = 1011;
inline constexpr int NoCodeSegments = 1012;
inline constexpr int ChecksumInvalid = 1013;
inline constexpr int Dsp = 1023;
inline constexpr int NoCodeComponent = 1024;
inline constexpr int CodeNotValidated = 1025;
inline constexpr int NonStandard = 1026;
inline constexpr int SystemConfigTable = 1027;
inline constexpr int PanelStatus = 2000;
inline constexpr int Ready = 2001;
inline constexpr int ResettingRadio = 2003;
inline constexpr int DownloadingUpgradeApp = 2004;
inline constexpr int ReadingConfiguration = 2006;
inline constexpr int SelectingFileForDownload = 2007;
inline constexpr int UnlockingFlash = 2009;
inline constexpr int ErasingFlash = 2010;
inline constexpr int DownloadingData = 2011;
inline constexpr int CheckingFile = 2014;
inline constexpr int LockingFlash = 2018;
inline constexpr int SettingBaudRate = 2019;
inline constexpr int SelectingFileForExport = 2023;
inline constexpr int NotConnected = 3000;
} // namespace Txt

} // namespace quelm

/*
 * Holds the component's per-thread state and turns error numbers into text. An operation leaves a
 * number in the state; ErrorMessage shifts it by 10000 into the string table, which ResourceText
 * searches by halving, and the Error… functions word the result for display. Failures caught as
 * exceptions take another path: CaughtFailure copies the one in flight, and ShowError or
 * FailureText words it from its own description, without the table.
 */
#include "State.h"

#include "platform/Error.h"
#include "platform/MessageSink.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace quelm {

ComponentState& G()
{
    // Each thread gets its own state, built on its first call and destroyed when the thread ends.
    // An error or time-out set on one thread is therefore not seen on another, and the reference
    // must not outlive its thread.
    thread_local ComponentState state;
    return state;
}

namespace {

// One row of the table. The text points to a string literal, so it lives as long as the program
// and is never freed.
struct Entry {
    int id;
    const char* text;
};

// The string table, ordered by id.
constexpr Entry kStrings[] = {
    {1, "Dolv Download Component"},
    {2, "RZ6000 Download Component"},
    {1000, "Unknown"},
    {1001, "Boot Code"},
    {1002, "FPGA Image"},
    {1003, "Hardware ID"},
    {1004, "Radio Application"},
    {1005, "Configuration"},
    {1006, "Type"},
    {1007, "Code and Version"},
    {1008, "Status"},
    {1009, "Current Download"},
    {1010, "Progress"},
    {1011, "OK"},
    {1012, "No code segments"},
    {1013, "Checksum invalid"},
    {1014, "Not found"},
    {1015, "Flash ID"},
    {1016, "Port"},
    {1017, "Baud Rate"},
    {1018, "Erase Configuration(s)"},
    {1019, "Download Application"},
    {1020, "Download"},
    {1021, "Target Hardware"},
    {1022, "Device ID"},
    {1023, "DSP"},
    {1024, "No Code Component"},
    {1025, "Code Not Validated"},
    {1026, "Non Standard"},
    {1027, "System Config Table"},
    {2000, "Status"},
    {2001, "Ready"},
    {2002, "Initialising comms..."},
    {2003, "Resetting radio..."},
    {2004, "Downloading upgrade application..."},
    {2005, "Starting upgrade application..."},
    {2006, "Reading current configuration..."},
    {2007, "Selecting file for download..."},
    {2008, "Validating file..."},
    {2009, "Unlocking flash..."},
    {2010, "Erasing flash..."},
    {2011, "Downloading data..."},
    {2012, "Validating download..."},
    {2013, "Restarting radio..."},
    {2014, "Checking file against flash information..."},
    {2015, "Processing file information..."},
    {2016, "Reading flash information..."},
    {2017, "Download successful"},
    {2018, "Locking flash..."},
    {2019, "Setting baud rate..."},
    {2020, "Configuration successfully read"},
    {2021, "Configuration(s) successfully erased"},
    {2022, "Too many Configurations to report"},
    {2023, "Selecting file for export..."},
    {3000, "Not connected"},
    {4000, "The application is set to run in special upgrade mode. Do you wish to continue in special upgrade mode "
           "(you will need to do a hard reset)?"},
    {10000, "Success"},
    {10001, "User cancelled upgrade"},
    {10002, "Configuration list too long"},
    {10011, "Serial port does not exist"},
    {10012, "Serial port in use by another application"},
    {10013, "Serial port in use by this application"},
    {10014, "Serial port timed out"},
    {10015, "Serial port (unspecified error)"},
    {10021, "Radio did not reset"},
    {10022, "Radio did not logon to upgrade mode"},
    {10023, "Radio did not complete"},
    {10024, "Radio type not supported"},
    {10025, "Radio hardware mismatch"},
    {10031, "User cancelled file selection"},
    {10032, "No file was selected"},
    {10033, "File does not exist"},
    {10034, "File format is not valid"},
    {10035, "User doesn't have permission to use this file"},
    {10036, "Required upgrade application file not found"},
    {10037, "Some of the files selected for download have not been successfully downloaded. The following items have "
            "not been downloaded to any device:"},
    {10041, "Failed to create timer"},
    {10042, "Timer expired - no response received"},
    {10043, "Timer expired - data not received in time"},
    {10044, "Timer expired - exceeded maximum time"},
    {10051, "Radio returned an unknown error"},
    {10052, "Protocol - error in address"},
    {10053, "Protocol - error in data"},
    {10054, "Protocol - the data is not the correct length"},
    {10055, "Protocol - checksum error"},
    {10056, "Protocol - failed to set baud rate"},
    {10057, "Protocol - data expected but none returned"},
    {10058, "Protocol - number of retries exceeded"},
    {10059, "Protocol - unlock/erase flash block error"},
    {18001, "Parser - command not recognised"},
    {18002, "Parser - checksum error"},
    {18003, "Parser - intercharacter timeout"},
    {18101, "Response - unsupported baud rate"},
    {18102, "Response - configuration not found"},
    {18103, "Response - flash write protected"},
    {18104, "Response - flash locked"},
    {18105, "Response - flash not erased"},
    {18106, "Response - invalid flash address"},
    {18107, "Response - flash structure invalid"},
    {18108, "Response - data length invalid for command"},
    {18109, "Response - trying to write to the FLASH when the address has not been specified"},
    {18110, "Response - network component ID not found"},
    {18111, "Response - memory device ID is invalid"},
    {18112, "Response - radio neck message operations for command exceeded specified timeouts"},
    {18113, "Response - firmware code component not authorised"},
    {18201, "The desired flash address does not exist.  The flash device may be smaller than required."},
    {19001, "Z_VERSION_ERROR"},
    {19002, "Z_BUF_ERROR"},
    {19003, "Z_MEM_ERROR"},
    {19004, "Z_DATA_ERROR"},
    {19005, "Z_STREAM_ERROR"},
    {19008, "Z_STREAM_END"},
    {19009, "Z_NEED_DICT"},
    {19011, "Runtime Error has occurred - see GetLastError for details"},
};

} // namespace

// Tells a missing id from an entry, which Res cannot do, since it gives an empty text for a
// missing id.
std::optional<QString> ResourceText(int id)
{
    // The binary search needs ids in strictly rising order. A row added out of place can make
    // itself or its neighbours impossible to find, with no error shown.
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                     [](const Entry& e, int v) { return e.id < v; });
    // The search stops at the first id not below the wanted one, so the id has to be compared
    // again: 3 lands on the row of 1000 and gives nothing, and an id above 19011 lands on the end.
    if (it == std::end(kStrings) || it->id != id)
        return std::nullopt;
    // The text is read as Latin-1, one character per byte, so a row with UTF-8 characters beyond
    // ASCII would show wrongly.
    return QString::fromLatin1(it->text);
}

QString Res(int id) { return ResourceText(id).value_or(QString()); }

QString ErrorMessage(long n)
{
    // The range is tested before the number is narrowed to int and shifted. Without it, -9999
    // would become id 1 and show the component's title as an error message.
    if (n < 0 || n > 100000)
        return {};
    // Error 42 gives entry 10042, "Timer expired - no response received"; error 8104 gives entry
    // 18104.
    return Res(static_cast<int>(n) + 10000);
}

namespace {
// The description is filled in last, so a percent marker inside it is not replaced.
QString ErrorText(long n, const QString& description) { return QStringLiteral("Error %1 - %2").arg(n).arg(description); }
} // namespace

// A number without an entry still gives a line, with nothing after the dash: 99 gives "Error 99 -
// ".
QString ErrorStatusText(long n) { return ErrorText(n, ErrorMessage(n)); }

void ShowError(long number, const QString& description)
{
    plat::MsgBox(QStringLiteral("Error %1 %2").arg(number).arg(description), 0, plat::ApplicationTitle());
}

plat::ErrObject CaughtFailure()
{
    plat::ErrObject e;
    // Capture takes the exception being handled, so this function has to be called from within a
    // catch block.
    e.Capture();
    return e;
}

QString FailureText(const plat::ErrObject& failure) { return ErrorText(failure.Number, failure.Description); }

void ShowCurrentError()
{
    // The failure is copied before the box opens, so number and description no longer depend on
    // the pending error while the box is shown.
    const plat::ErrObject e = CaughtFailure();
    ShowError(e.Number, e.Description);
    // The failure is handled: none is left pending.
    plat::Err().Clear();
}

Version ComponentVersion()
{
    // The component is versioned with the suite.
    const QStringList parts = QStringLiteral(KV_QUELM_VERSION).split(QLatin1Char('.'));
    Version v;
    // A part that is missing or not a number becomes 0, as value() gives an empty text past the
    // end of the list: "2.5" reads as 2, 5, 0.
    v.major = parts.value(0).toInt();
    v.minor = parts.value(1).toInt();
    v.revision = parts.value(2).toInt();
    return v;
}

QString VersionText(const Version& v)
{
    // The width of 2 is a minimum filled with zeros: 5 becomes 05, while 120 stays 120.
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor, 2, 10, QLatin1Char('0')).arg(v.revision, 2, 10, QLatin1Char('0'));
}

} // namespace quelm

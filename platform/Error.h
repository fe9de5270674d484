#pragma once
// One error value for the whole suite, modelled on the error object that every
// procedure of the programs traps at its boundary: a number, a description and
// a source. A failure travels as a plat::VbError exception until a boundary
// catches it; the boundary then calls plat::Err().Capture() inside its catch
// block and reports it (DisplayError, AppReportError...). The numbers are the
// ones the programs react to (run-time, file, serial-port and database engine
// numbers), so that the reporters can keep their wording per number.

#include <QString>
#include <exception>
#include <string>
#include <utility>

namespace plat {

// Error numbers that the programs and layers raise or react to.
namespace ErrNo {
inline constexpr long None = 0;
inline constexpr long InvalidProcedureCall = 5;
inline constexpr long Overflow = 6;
inline constexpr long OutOfMemory = 7;
inline constexpr long SubscriptOutOfRange = 9;
inline constexpr long DivisionByZero = 11;
inline constexpr long TypeMismatch = 13;
inline constexpr long BadFileNameOrNumber = 52;
inline constexpr long FileNotFound = 53;
inline constexpr long BadFileMode = 54;
inline constexpr long FileAlreadyOpen = 55;
inline constexpr long DeviceIoError = 57;
inline constexpr long FileAlreadyExists = 58;
inline constexpr long InputPastEndOfFile = 62;
inline constexpr long DeviceUnavailable = 68;
inline constexpr long PermissionDenied = 70;
inline constexpr long PathFileAccessError = 75;
inline constexpr long PathNotFound = 76;
inline constexpr long ObjectVariableNotSet = 91;
inline constexpr long InvalidUseOfNull = 94;
inline constexpr long Ignored524 = 524;
// Database engine
inline constexpr long DbNoCurrentRecord = 3021;
inline constexpr long DbDuplicateKey = 3022;
inline constexpr long DbFileNotFound = 3024;
inline constexpr long DbNotValidPassword = 3031;
inline constexpr long DbPathNotValid = 3044;
inline constexpr long DbUnrecognizedFormat = 3343;
inline constexpr long DbTableNotFound = 3078;
inline constexpr long DbRecordDeleted = 3167;
inline constexpr long DbItemNotFound = 3265;
inline constexpr long DbOperationInvalid = 3219;
inline constexpr long DbUpdateWithoutEdit = 3020;
inline constexpr long DbActionCancelled = 3426;
inline constexpr long DbSyntaxError = 3075;
inline constexpr long DbGeneral = 3146;
// Serial port
inline constexpr long CommInvalidPort = 8002;
inline constexpr long CommPortAlreadyOpen = 8005;
inline constexpr long CommPortNotOpen = 8012;
inline constexpr long CommOperationNotValid = 8018;
// The receive buffer overflowed (the control's overrun event): characters
// that arrived while InBufferSize characters were waiting were lost.
inline constexpr long CommRxOver = 1008;
// Our own: the device exists but this user may not open it (no read and
// write permission on the device file, typically a missing group).
inline constexpr long CommPortNotAccessible = 8090;
inline constexpr long InvalidPropertyValue = 380;
inline constexpr long DbInvalidArgument = 3001;
inline constexpr long DbNoCurrentIndex = 3019;
inline constexpr long DbReadOnly = 3027;
inline constexpr long DbCommitWithoutBegin = 3034;
inline constexpr long DbCannotOpen = 3051;
inline constexpr long DbTooFewParameters = 3061;
inline constexpr long DbCharsAfterEnd = 3142;
inline constexpr long DbInvalidBookmark = 3159;
inline constexpr long DbRelatedRecords = 3200;
inline constexpr long DbRelatedRecordRequired = 3201;
inline constexpr long DbAlreadyExists = 3204;
inline constexpr long DbNotSupported = 3251;
inline constexpr long DbLocked = 3260;
inline constexpr long DbFieldRequired = 3314;
inline constexpr long DbObjectInvalid = 3420;
inline constexpr long DbNotAnIndex = 3800;
} // namespace ErrNo

// The standard description of a number ("Overflow" for 6 ...); empty when
// the number has none of its own.
QString StandardDescription(long number);

// The exception that carries an error value to the trapping boundary.
class VbError : public std::exception {
public:
    VbError(long number, QString description = {}, QString source = {});
    long number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const QString& source() const noexcept { return m_source; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    long m_number;
    QString m_description;
    QString m_source;
    std::string m_what;
};

[[noreturn]] void Raise(long number, const QString& description = {}, const QString& source = {});

// The pending error: what the last trapping boundary caught.
class ErrObject {
public:
    long Number = 0;
    QString Description;
    QString Source;

    void Clear();
    void Set(long number, const QString& description, const QString& source = {});
    // Inside a catch block: take the exception in flight as the pending
    // error. VbError keeps its value; std::bad_alloc becomes 7; any other
    // exception becomes 5 with its what() text.
    void Capture();
    void Capture(std::exception_ptr e);
};

ErrObject& Err();

// The boundary between the window system's event loop and the programs'
// code, for every slot and event handler that runs program code: runs the
// handler; a failure it lets through is handed to report (inside the catch
// block, as the exception in flight) and never reaches the event loop. A
// report that fails itself is dropped. True when the handler finished.
template <class Handler, class Report>
bool AtBoundary(Handler&& handler, Report&& report) noexcept
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        try {
            std::forward<Report>(report)(std::current_exception());
        } catch (...) {
            // Nothing to say: the report itself failed, and the boundary must not throw.
        }
        return false;
    }
}

} // namespace plat

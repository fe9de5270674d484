/*
 * Carries an error value in two forms: a thrown VbError while a failure travels, and one shared
 * ErrObject once a boundary has caught it. Raise throws, Capture rethrows the caught exception to
 * learn its type and stores the result through Set, and Err hands out the object that reporters
 * read. Both forms fill an empty description from the same table, so a bare number still gets its
 * text. The stored error lasts until the next Capture, Set or Clear.
 */
#include "Error.h"

#include <new>

namespace plat {

// Number and text are not one to one: PermissionDenied and CommPortNotAccessible both read
// "Permission denied", so callers must tell errors apart by number. None, Ignored524 and DbGeneral
// have no case here and give the empty text, as does a number that ErrNo does not list.
QString StandardDescription(long number)
{
    switch (number) {
    case ErrNo::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
    case ErrNo::Overflow: return QStringLiteral("Overflow");
    case ErrNo::OutOfMemory: return QStringLiteral("Out of memory");
    case ErrNo::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
    case ErrNo::DivisionByZero: return QStringLiteral("Division by zero");
    case ErrNo::TypeMismatch: return QStringLiteral("Type mismatch");
    case ErrNo::BadFileNameOrNumber: return QStringLiteral("Bad file name or number");
    case ErrNo::FileNotFound: return QStringLiteral("File not found");
    case ErrNo::BadFileMode: return QStringLiteral("Bad file mode");
    case ErrNo::FileAlreadyOpen: return QStringLiteral("File already open");
    case ErrNo::DeviceIoError: return QStringLiteral("Device I/O error");
    case ErrNo::FileAlreadyExists: return QStringLiteral("File already exists");
    case ErrNo::InputPastEndOfFile: return QStringLiteral("Input past end of file");
    case ErrNo::DeviceUnavailable: return QStringLiteral("Device unavailable");
    case ErrNo::PermissionDenied: return QStringLiteral("Permission denied");
    case ErrNo::PathFileAccessError: return QStringLiteral("Path/File access error");
    case ErrNo::PathNotFound: return QStringLiteral("Path not found");
    case ErrNo::ObjectVariableNotSet: return QStringLiteral("Object variable or With block variable not set");
    case ErrNo::InvalidUseOfNull: return QStringLiteral("Invalid use of Null");
    case ErrNo::DbNoCurrentRecord: return QStringLiteral("No current record.");
    case ErrNo::DbDuplicateKey: return QStringLiteral("The changes you requested to the table were not successful because they would create duplicate values in the index, primary key, or relationship.");
    case ErrNo::DbFileNotFound: return QStringLiteral("Couldn't find file.");
    case ErrNo::DbNotValidPassword: return QStringLiteral("Not a valid password.");
    case ErrNo::DbPathNotValid: return QStringLiteral("Not a valid path.");
    case ErrNo::DbUnrecognizedFormat: return QStringLiteral("Unrecognized database format.");
    case ErrNo::DbTableNotFound: return QStringLiteral("The database engine cannot find the input table or query.");
    case ErrNo::DbRecordDeleted: return QStringLiteral("Record is deleted.");
    case ErrNo::DbItemNotFound: return QStringLiteral("Item not found in this collection.");
    case ErrNo::DbOperationInvalid: return QStringLiteral("Invalid operation.");
    case ErrNo::DbUpdateWithoutEdit: return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case ErrNo::DbActionCancelled: return QStringLiteral("This action was cancelled by an associated object.");
    case ErrNo::DbSyntaxError: return QStringLiteral("Syntax error in query expression.");
    case ErrNo::CommInvalidPort: return QStringLiteral("Invalid Port Number");
    case ErrNo::CommPortAlreadyOpen: return QStringLiteral("Port already open");
    case ErrNo::CommPortNotOpen: return QStringLiteral("The device is not open");
    case ErrNo::CommOperationNotValid: return QStringLiteral("Operation valid only when the port is open");
    case ErrNo::CommRxOver: return QStringLiteral("Receive buffer overflow");
    case ErrNo::CommPortNotAccessible: return QStringLiteral("Permission denied");
    case ErrNo::InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case ErrNo::DbInvalidArgument: return QStringLiteral("Invalid argument.");
    case ErrNo::DbNoCurrentIndex: return QStringLiteral("Operation invalid without a current index.");
    case ErrNo::DbReadOnly: return QStringLiteral("Cannot update. Database or object is read-only.");
    case ErrNo::DbCommitWithoutBegin: return QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction.");
    case ErrNo::DbCannotOpen: return QStringLiteral("The database engine cannot open the file. It is already opened exclusively by another user, or you need permission to view its data.");
    case ErrNo::DbTooFewParameters: return QStringLiteral("Too few parameters.");
    case ErrNo::DbCharsAfterEnd: return QStringLiteral("Characters found after end of SQL statement.");
    case ErrNo::DbInvalidBookmark: return QStringLiteral("Not a valid bookmark.");
    case ErrNo::DbRelatedRecords: return QStringLiteral("The record cannot be deleted or changed because another table includes related records.");
    case ErrNo::DbRelatedRecordRequired: return QStringLiteral("You cannot add or change a record because a related record is required in another table.");
    case ErrNo::DbAlreadyExists: return QStringLiteral("Database already exists.");
    case ErrNo::DbNotSupported: return QStringLiteral("Operation is not supported for this type of object.");
    case ErrNo::DbLocked: return QStringLiteral("Couldn't update; currently locked.");
    case ErrNo::DbFieldRequired: return QStringLiteral("The field cannot contain a Null value because the Required property for this field is set to True.");
    case ErrNo::DbObjectInvalid: return QStringLiteral("Object invalid or no longer set.");
    case ErrNo::DbNotAnIndex: return QStringLiteral("Not an index in this table.");
    default: return {};
    }
}

// Once built, the exception holds its final text: an empty description is replaced here, so
// description() is empty only for a number without a standard text.
VbError::VbError(long number, QString description, QString source)
    : m_number(number)
    , m_description(description.isEmpty() ? StandardDescription(number) : std::move(description))
    , m_source(std::move(source))
{
    // Built once here because what() is noexcept and returns a pointer into m_what, which stays
    // valid as long as the exception object lives. It uses m_description, since the parameter may
    // have been moved from by now. VbError(6) gives "6 Overflow".
    m_what = QStringLiteral("%1 %2").arg(m_number).arg(m_description).toStdString();
}

void Raise(long number, const QString& description, const QString& source)
{
    throw VbError(number, description, source);
}

void ErrObject::Clear()
{
    Number = 0;
    Description.clear();
    Source.clear();
}

// Overwrites the three fields together, so a source left by an earlier error cannot stay beside a
// new number; a call without a source empties it.
void ErrObject::Set(long number, const QString& description, const QString& source)
{
    Number = number;
    Description = description.isEmpty() ? StandardDescription(number) : description;
    Source = source;
}

void ErrObject::Capture()
{
    // Outside a catch block current_exception() is null, and the overload below then clears the
    // pending error instead of keeping it.
    Capture(std::current_exception());
}

void ErrObject::Capture(std::exception_ptr e)
{
    if (!e) {
        Clear();
        return;
    }
    // An exception_ptr does not show its type, so it is thrown again inside this try and the
    // handlers sort it. VbError and std::bad_alloc derive from std::exception, so their handlers
    // must stand before the general one; behind it, a VbError with number 53 would be stored as 5.
    try {
        std::rethrow_exception(e);
    } catch (const VbError& v) {
        Set(v.number(), v.description(), v.source());
    } catch (const std::bad_alloc&) {
        // The empty description makes Set take "Out of memory" from the table; the exception's own
        // what() text is not used.
        Set(ErrNo::OutOfMemory, {});
    } catch (const std::exception& x) {
        // The text is decoded from the local 8-bit encoding. If it is empty, Set falls back on the
        // standard text of number 5.
        Set(ErrNo::InvalidProcedureCall, QString::fromLocal8Bit(x.what()));
    } catch (...) {
        // A failure of no known kind is taken as an invalid call.
        Set(ErrNo::InvalidProcedureCall, {});
    }
}

// Made at the first call and shared by the whole process. A later capture overwrites it, so a
// reporter must read the fields before it runs code that can trap another error.
ErrObject& Err()
{
    static ErrObject err;
    return err;
}

} // namespace plat

/*
 * Builds the error that Trap rethrows: LocatedError captures the exception in a local ErrObject,
 * keeps its number and passes its description through PrependErrorLocation, so nested Trap calls
 * stack their lines outermost first.
 */
#include "extensions/modCommonErrorHandler.h"

#include "extensions/Extensions.h"

namespace Extensions {

QString PrependErrorLocation(const QString& description, const QString& location)
{
    if (description == location)
        return description;
    return kLibraryTitle + QStringLiteral(": ") + location + QStringLiteral("\r\n") + description;
}

plat::VbError LocatedError(std::exception_ptr e, const QString& location)
{
    plat::ErrObject err;
    err.Capture(e);
    const QString source = err.Source.isEmpty() ? kLibraryTitle : err.Source;
    return plat::VbError(err.Number, PrependErrorLocation(err.Description, location), source);
}

} // namespace Extensions

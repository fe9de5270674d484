#pragma once
// The library's error-location step. Every member traps a failure at its
// boundary, puts a line naming itself in front of the description and raises
// the error again with the same number and source, so that an error reaching
// a client lists the members it passed, outermost first:
//
//   Extensions: ShowOpen
//   Extensions: pCommonDialogError
//   User selected cancel.

#include "platform/Error.h"

#include <QString>

#include <exception>
#include <utility>

namespace Extensions {

// The description with the location line in front: the library's title,
// ": ", the location, CR LF, then the description. A description that equals
// the location text is returned unchanged.
QString PrependErrorLocation(const QString& description, const QString& location);

// The error in flight (inside a catch block) as an error value with the
// location line added. A failure that is no VbError takes its number and
// text from plat::Err().Capture(); an error without a source gets the
// library's title as its source.
plat::VbError LocatedError(std::exception_ptr e, const QString& location);

// Runs body; any failure leaves as a VbError with the location line added.
template <class Body>
decltype(auto) Trap(const QString& location, Body&& body)
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        throw LocatedError(std::current_exception(), location);
    }
}

} // namespace Extensions

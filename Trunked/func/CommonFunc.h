#pragma once
// The trunked program's module of shared procedures: the common failure
// reporter, the read-correction log and the conversions every part uses.

#include "Globals.h"
#include "common/Trap.h"
#include "platform/Error.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <utility>

namespace ralun {

// Reports the failure being handled (plat::Err()) in one message box, or
// stays silent for the failures a user need not hear of (0, 524, 3426).
void DisplayError(const QString& location);
// How many failures DisplayError has reported so far: a step that calls
// others learns whether one of them failed.
uint64_t ReportedFailures();

// Writes what a read walk over the network's row or the common row has
// gathered so far (transforms/FieldStores.cpp); nothing outside such a walk.
// A value the table refuses fails here, as its own write would have. The
// failure report and the read-correction log call it first, so that what
// they show or log follows the values stored before it.
void WriteGatheredValues();

// Appends one entry to the read-correction log (preceded by CR LF) and
// marks the log as holding entries.
void ValidateError(const QString& fieldName, const QString& foundValue, const QString& storedValue);
void LogError(const QString& text);

// The value of a hexadecimal text (digits and upper-case A to F), read as a
// signed 32-bit number; a value above 2147483647 is an overflow failure for
// the caller. Another character gives 0 after a box titled
// "ConHexNumToLng".
int32_t ConHexNumToLng(const QString& hex);

// Adds the increment to the number in place and returns the new number; a
// value that is no number is a type mismatch (reported, 0).
QVariant Incr(QVariant& number, const QVariant& increment);

// Runs a procedure's body in its failure trap: outside a debug run (or in
// every run when alsoInDebug), a failure is reported with the location text
// and the fallback is the result.
template <typename Result, typename Body>
Result Trapped(const QString& location, Result fallback, Body&& body, bool alsoInDebug = false)
{
    return app::TrappedAt<Result>(location, std::move(fallback), std::forward<Body>(body), g_DebugMode && !alsoInDebug,
                                  [](const QString& where) { DisplayError(where); });
}

template <typename Body>
void TrappedVoid(const QString& location, Body&& body, bool alsoInDebug = false)
{
    app::TrappedAt(location, std::forward<Body>(body), g_DebugMode && !alsoInDebug,
                   [](const QString& where) { DisplayError(where); });
}

} // namespace ralun

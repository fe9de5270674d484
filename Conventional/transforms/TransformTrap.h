#pragma once
// The conventional program's transform trap: failures are reported through
// DisplayError; in debug mode they go on to the caller untrapped, unless the
// transform traps in debug mode too.

#include "Globals.h"
#include "common/Trap.h"
#include "func/CommonFunc.h"

namespace mavek {

// A transform that cannot build its item from the working database refuses
// it: the run reading the transforms' results does not look at them, so the
// refusal itself marks the run failed (g_ErrorLogged, "Cannot Save data to
// File") before it ends the transform through its trap with the reason. The
// save then keeps the user's earlier file and a programming run sends
// nothing. A transform that merely has nothing to build returns False
// instead. A field that SetByte refuses to write (it has shown why) marks
// the run failed the same way, the transform going on to its end. Any other
// failure the trap reports (and any a procedure called by the transform
// reports through DisplayError) fails the building run as well: the run
// counts the failures reported while it builds (ReportedFailures).
inline void MarkItemRefused()
{
    g_ErrorLogged = true;
    g_LastError = QStringLiteral("Cannot Save data to File");
}

[[noreturn]] inline void RefuseTransform(const QString& reason)
{
    MarkItemRefused();
    plat::Raise(plat::ErrNo::InvalidPropertyValue, reason);
}

template <typename Body>
bool TrappedTransform(const char* location, Body&& body, bool trapInDebug = false)
{
    return app::TrappedTransform(location, std::forward<Body>(body), g_DebugMode && !trapInDebug,
                                 [](const QString& where) { DisplayError(where); });
}

} // namespace mavek

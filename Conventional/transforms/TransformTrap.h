#pragma once
// The failure trap at the boundary of an item transform: a run-time failure
// inside the body is reported with the transform's location text and gives
// False. In debug mode the failure goes on to the caller untrapped, unless
// the transform traps in debug mode too. A body without a result counts as
// True when it ends normally.

#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"

#include <QString>

#include <type_traits>

namespace mavek {

// A transform that cannot build its item from the working database refuses
// it: the run reading the transforms' results does not look at them, so the
// refusal itself marks the run failed (g_ErrorLogged, "Cannot Save data to
// File") before it ends the transform through its trap with the reason. The
// save then keeps the user's earlier file and a programming run sends
// nothing. A transform that merely has nothing to build returns False
// instead.
[[noreturn]] inline void RefuseTransform(const QString& reason)
{
    g_ErrorLogged = true;
    g_LastError = QStringLiteral("Cannot Save data to File");
    plat::Raise(plat::ErrNo::InvalidPropertyValue, reason);
}

template <typename Body>
bool TrappedTransform(const char* location, Body&& body, bool trapInDebug = false)
{
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            return true;
        } else {
            return body();
        }
    } catch (...) {
        if (g_DebugMode && !trapInDebug)
            throw;
        plat::Err().Capture();
        DisplayError(QString::fromLatin1(location));
        return false;
    }
}

} // namespace mavek

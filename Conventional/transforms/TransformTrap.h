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

#pragma once
// The failure trap at the boundary of an item transform: a run-time failure
// inside the body is reported with the transform's location text and gives
// False. In debug mode the failure goes on to the caller untrapped.

#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"

#include <QString>

namespace mavek {

template <typename Body>
bool TrappedTransform(const char* location, Body&& body)
{
    try {
        return body();
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QString::fromLatin1(location));
        return false;
    }
}

} // namespace mavek

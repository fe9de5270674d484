#pragma once
// The programs' failure traps around a command or a read: a failure inside
// the body becomes the pending error (plat::Err()); with passThrough set (a
// program's debug mode) it goes on to the caller untrapped.

#include "platform/Error.h"

namespace app {

// A whole read (a data file, a QEL file, a radio image): a failure gives
// False, for the caller to report. passThrough is read when the failure
// comes.
template <typename Body>
bool TrappedRead(Body&& body, const bool& passThrough)
{
    try {
        return body();
    } catch (...) {
        if (passThrough)
            throw;
        plat::Err().Capture();
        return false;
    }
}

} // namespace app

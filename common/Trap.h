#pragma once
// The programs' failure traps around a command or a read: a failure inside
// the body becomes the pending error (plat::Err()); with passThrough set (a
// program's debug mode) it goes on to the caller untrapped.

#include "platform/Error.h"

namespace app {

// Runs a command: a failure is taken as the pending error and onFailure
// runs inside the catch block (to report it, end the busy state, ...).
// passThrough is read once, before the body runs.
template <typename Body, typename OnFailure>
void TrappedRun(bool passThrough, Body&& body, OnFailure&& onFailure)
{
    if (passThrough) {
        body();
        return;
    }
    try {
        body();
    } catch (...) {
        plat::Err().Capture();
        onFailure();
    }
}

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

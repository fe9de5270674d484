#pragma once
// What the frame window's commands share: their failure traps and the
// ending of a command that read data.

#include "Globals.h"
#include "common/Trap.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"

#include <QString>

namespace ralun {

// Ends the busy state of a command that failed: menus, tree and toolbars
// enabled, the normal pointer back.
void EndBusyAfterFailure();

// Runs a command in its failure trap (outside a debug run, or in every run
// when alsoInDebug): a failure is reported with the location text and the
// busy state ends, so the program stays usable.
template <typename Body>
void TrappedCommand(const QString& location, Body&& body, bool alsoInDebug = false)
{
    app::TrappedRun(g_DebugMode && !alsoInDebug, body, [&] {
        DisplayError(location);
        EndBusyAfterFailure();
    });
}

// Runs a toolbar's command with its failures passed over (outside a debug
// run); the command's own traps have reported what they catch.
template <typename Body>
void PassOver(Body&& body)
{
    app::TrappedRun(g_DebugMode, body, [] { plat::Err().Clear(); });
}

// The read of the Read command and of the automation's Read: every network
// emptied, the read-correction log started with its heading, the radio read
// through its link window (g_Operation 1). A read that failed (false, the
// stop flag set) leaves the configuration, the identity of its radio and
// the log as they were before it.
bool ReadRadioIntoConfiguration(const QString& logHeading);

// The end of a command that read data into the working database (Open,
// Append, a recent file, Read): the read-correction log when the read
// logged corrections, else the default page.
void EndFileRead();

} // namespace ralun

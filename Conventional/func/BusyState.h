#pragma once
// Busy state, status bar and page placement: what every long operation and
// every page uses to tell the user what goes on and to keep the user out of
// the way meanwhile. They are the suite's (common/BusyState.h) over this
// program's frame (its app::FrameShell, shell/ProgramContext.cpp): the busy state also switches the
// File, Edit, Help, Radio and Tools menus and runs pending window events
// once; the status bar always shows the data version; a failure inside
// Highlight is reported under "Highlight".

#include "common/BusyState.h"

namespace mavek {

using app::DisableMenuTreeViewToolBar;
using app::EnableMenuTreeViewToolBar;
using app::Highlight;
using app::PositionForm;
using app::UpdateStatusBar;

// Waits the given seconds while window events keep running.
void DelayWithEvents(double seconds);

} // namespace mavek

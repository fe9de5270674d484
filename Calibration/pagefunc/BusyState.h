#pragma once
// What the calibration program's windows share of the frame: the busy
// state, the status bar, the placement of a page beside the page tree and
// the selection of a field's text. They are the suite's (common/BusyState.h)
// over this program's frame (shell/StringTable.cpp): the status bar shows
// the attached radio's model and the calibration database version (kept
// while it is empty), leaves panel 6 and the step text alone and shows the
// last action also beside a status text; the frame hears each status text
// (frmMDI::StatusWritten). A page goes 2500 twips right of the tree
// window's left and 100 twips below its top.

#include "common/BusyState.h"

namespace vesko {

using app::CurrentStatusText;
using app::DisableMenuTreeViewToolBar;
using app::EnableMenuTreeViewToolBar;
using app::Highlight;
using app::PositionForm;
using app::UpdateStatusBar;

} // namespace vesko

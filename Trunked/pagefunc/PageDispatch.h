#pragma once
// Page dispatch of the trunked program: the suite's (common/PageDispatch),
// over the pages 2 to 25.

#include "common/PageDispatch.h"

namespace ralun {

// The program's page table and variables (given to the suite's dispatcher
// when the program installs its context).
app::PageProgram RalunPageProgram();

} // namespace ralun

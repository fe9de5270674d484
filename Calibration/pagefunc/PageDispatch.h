#pragma once
// Page dispatch of the calibration program: the suite's (common/PageDispatch),
// over the pages 2 to 19.

#include "common/PageDispatch.h"

namespace vesko {

// The program's page table and variables (given to the suite's dispatcher
// with the test pages' hooks, InstallVeskoPages in pages/CalibrationPage.h).
// The rows are in the page tree's order: the tree shows each row's node, the
// extended-only ones in factory and internal mode together.
app::PageProgram VeskoPageProgram();

// The program's pages are the suite's: its page window and dispatch under
// the program's names.
using app::PageForm;
using app::PageInfo;
using app::PageFactory;
using app::PageByNumber;
using app::PageByKey;
using app::RegisterPage;
using app::WithholdPage;
using app::UnregisterPage;
using app::IsPageRegistered;
using app::PageWindow;
using app::ExistingPageWindow;
using app::CloseCurrentForm;
using app::ValidateCurrentForm;
using app::RevertCurrentForm;
using app::RevertAndCloseCurrentForm;

} // namespace vesko

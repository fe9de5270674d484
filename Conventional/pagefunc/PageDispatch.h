#pragma once
// Page dispatch of the conventional program: the suite's, over this
// program's page table (pages 2 to 14 and 16 to 31; with no page open (1)
// and for the numbers in no row the dispatchers do nothing; tree keys
// compare exactly).

#include "common/PageDispatch.h"

namespace mavek {

// The program's page table and variables (given to the suite's dispatcher
// when the program installs its context).
app::PageProgram MavekPageProgram();

using app::CloseCurrentForm, app::ExistingPageWindow, app::GetFileExtension, app::IsPageRegistered, app::PageByKey,
    app::IsPageWindowRegistered,
    app::PageByNumber, app::PageFactory, app::PageForm, app::PageInfo, app::PageTable, app::PageWindow,
    app::RegisterBuiltinPage, app::RegisterPage, app::RevertAndCloseCurrentForm, app::RevertCurrentForm,
    app::UnregisterPage, app::ValidateCurrentForm;

} // namespace mavek

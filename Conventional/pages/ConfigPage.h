#pragma once
// The configuration pages of this program are written on the suite's page
// life cycle (common/ConfigPage.h, common/PAGES.md); this program gives it
// its hooks when it installs its context.

#include "common/ConfigPage.h"
#include "pagefunc/PageDispatch.h"

namespace mavek {

using app::ConfigPage, app::GridPage, app::GridTraits, app::PageContract, app::PageVariant, app::CloseKind;

// The program's side of the page life cycle.
app::PageHooks MavekPageHooks();

// The numeric fields (app::NumericField): digits, Tab and Backspace typed
// (another key beeps), and ValidateNumericRange with its messages.
const app::NumericRules& Numeric();

} // namespace mavek

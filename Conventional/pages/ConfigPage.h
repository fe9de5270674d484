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
// The bounds of a range validator of the validators' table
// (validation/Validators.h), its accepted text included: a setting the item
// transforms check with the validator is declared on its page as
// app::NumericField(edit, Numeric(), RangeOf(ValidateX)), one range for
// both. Raises for a validator in no row of the table.
app::NumericBounds RangeOf(bool (*validator)(const QString&, bool));

} // namespace mavek

#pragma once
// Item 41: the current network's lookup table of five-digit interfleet
// calls (LookupTable), as a row of 40 slots: one byte 00 for an empty slot,
// six bytes for a used one.

#include "common/clsItem.h"

namespace ralun {

bool TransformItem41(app::clsItem& item, bool ToItem);

// Whether item 41 of a data file holds its 40 slots whole.
bool LookupItemWhole(const app::clsItem& item);

} // namespace ralun

#pragma once
// Transforms of the dynamic-memory table (item 68; 43 below database version
// 101) and of the pass-through items 49, 50, 70 and 73.

#include "common/clsItem.h"

namespace mavek {

bool TransformItem68(app::clsItem& item, bool bToItem);
bool TransformItem49(app::clsItem& item, bool bToItem);

// Writes the dynamic-memory table into its zeroed item (QEL item 43 shares
// it). A DTMF emergency sequence that is set counts as one more DTMF entry
// when sequenceCounts holds. A failure (a count too large for its bytes)
// passes to the caller's boundary.
void WriteDynamicMemoryTable(app::clsItem& item, bool sequenceCounts);

} // namespace mavek

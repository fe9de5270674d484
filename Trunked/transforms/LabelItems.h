#pragma once
// The short texts of a network: the preset-call labels (item 43), the
// status labels (item 44), the two function-key preset calls and the
// emergency call string (item 45) and the network name (item 48). All four
// items end after the last byte written.

#include "common/clsItem.h"

namespace ralun {

bool TransformItem43(app::clsItem& item, bool ToItem);
bool TransformItem44(app::clsItem& item, bool ToItem);
bool TransformItem45(app::clsItem& item, bool ToItem);
bool TransformItem48(app::clsItem& item, bool ToItem);

// Whether item 43, 44, 45 or 48 of a data file reaches the end of its last
// text and ends there: the separators of the 100 preset labels or of the 30
// status labels, the ends of the three call strings, the terminator the
// writer ends the network name with.
bool LabelItemWhole(const app::clsItem& item);

} // namespace ralun

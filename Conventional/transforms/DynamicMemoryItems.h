#pragma once
// Transforms of the dynamic-memory table (item 68; 43 below database version
// 101) and of the pass-through items 49, 50, 70 and 73.

#include "common/clsItem.h"

namespace mavek {

bool TransformItem68(app::clsItem& item, bool bToItem);
bool TransformItem49(app::clsItem& item, bool bToItem);

} // namespace mavek

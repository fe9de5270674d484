#pragma once
// Transform of the band item: item 64 from database version 101, item 42
// below (the caller numbers it; the transform never looks at the number).

#include "common/clsItem.h"

namespace mavek {

bool TransformItem64(app::clsItem& item, bool bToItem);

} // namespace mavek

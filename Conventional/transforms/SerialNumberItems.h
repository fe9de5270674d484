#pragma once
// Transforms of the radio serial number item (61; 39 below database version
// 101) and the ESSN item (62; 40 below 101).

#include "common/clsItem.h"

namespace mavek {

bool TransformItem61(app::clsItem& item, bool bToItem);
bool TransformItem62(app::clsItem& item, bool bToItem);

// The static-data key under which reading keeps the ESSN item's bytes (six
// hex digits) while the page shows only "SET".
inline constexpr const char* kESSNItemBytesKey = "ESSNItemBytes";

} // namespace mavek

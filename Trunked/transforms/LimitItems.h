#pragma once
// The default call time limits (item 33), the ranges of trunked channels
// that do not apply (item 34) and the keys the keypad lock disables (item
// 35) of the current network.

#include "common/clsItem.h"

namespace ralun {

bool TransformItem33(app::clsItem& item, bool ToItem);
bool TransformItem34(app::clsItem& item, bool ToItem);
bool TransformItem35(app::clsItem& item, bool ToItem);

} // namespace ralun

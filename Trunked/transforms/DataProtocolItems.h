#pragma once
// A network's Dolv data protocol (item 21), its indicators and switches
// (item 23) and its call timers (item 25).

#include "common/clsItem.h"

namespace ralun {

bool TransformItem21(app::clsItem& item, bool ToItem);
bool TransformItem23(app::clsItem& item, bool ToItem);
bool TransformItem25(app::clsItem& item, bool ToItem);

} // namespace ralun

#pragma once
// What the radio may use: the bar frequency with its access setting
// (item 67), the networks that may use conventional channels (item 68) and
// MPT dynamic regrouping (item 79).

#include "common/clsItem.h"

namespace ralun {

bool TransformItem67(app::clsItem& item, bool ToItem);
bool TransformItem68(app::clsItem& item, bool ToItem);
bool TransformItem79(app::clsItem& item, bool ToItem);

} // namespace ralun

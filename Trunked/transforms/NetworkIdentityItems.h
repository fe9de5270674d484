#pragma once
// One transform serves two items of each network: item 38, the five short
// data message presets (SDMTable), and item 51, the network type and the
// network identity codes (NonGridData.NetworkType, NetworkIDCode). The
// item's number tells them apart: 51 is the network identity, any other
// number the presets.

#include "common/clsItem.h"

namespace ralun {

bool TransformItem38(app::clsItem& item, bool ToItem);

} // namespace ralun

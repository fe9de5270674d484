#pragma once
// The per-network timing items: the backlighting, lone-worker, man-down and
// no-movement timers (36), the DTMF timing (37) and the SOS call options
// (53), all fields of the network's NonGridData row.

#include "common/clsItem.h"

namespace ralun {

bool TransformItem36(app::clsItem& item, bool ToItem);
bool TransformItem37(app::clsItem& item, bool ToItem);
bool TransformItem53(app::clsItem& item, bool ToItem);

} // namespace ralun

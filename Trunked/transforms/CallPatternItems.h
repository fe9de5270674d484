#pragma once
// The background-search switch (item 27), the tone set, ring patterns,
// alert durations, out-of-service indicator and service-loss duration (item
// 28), and the first part of the call-queuing mode (item 29) of the
// current network.

#include "common/clsItem.h"

namespace ralun {

bool TransformItem27(app::clsItem& item, bool ToItem);
bool TransformItem28(app::clsItem& item, bool ToItem);
bool TransformItem29(app::clsItem& item, bool ToItem);

} // namespace ralun

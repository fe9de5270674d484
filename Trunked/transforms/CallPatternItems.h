#pragma once
// The background-search switch (item 27), the tone set, ring patterns,
// alert durations, out-of-service indicator and service-loss duration (item
// 28), and the first part of the call-queuing mode (item 29) of the
// current network.

#include "common/FieldCodec.h"
#include "common/clsItem.h"

namespace ralun {

bool TransformItem27(app::clsItem& item, bool ToItem);
bool TransformItem28(app::clsItem& item, bool ToItem);
bool TransformItem29(app::clsItem& item, bool ToItem);

// The field table of item 28, in its order: the tone set, the mimic-FOACSU
// flag, the seven ring patterns, the three alert durations, the
// out-of-service indicator and the service-loss duration (the QEL item 28
// takes it with the QEL versions' gates).
const app::codec::FieldTable& CallPatternFields();

} // namespace ralun

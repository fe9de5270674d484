#pragma once
// A network's Dolv data protocol (item 21), its indicators and switches
// (item 23) and its call timers (item 25).

#include "common/FieldCodec.h"
#include "common/clsItem.h"

namespace ralun {

bool TransformItem21(app::clsItem& item, bool ToItem);
bool TransformItem23(app::clsItem& item, bool ToItem);
bool TransformItem25(app::clsItem& item, bool ToItem);

// The field table of item 23 in its order: key-press tones, audible
// indicators and their level, PTT initiates call, the queue, emergency,
// group and individual tones, and the three switches of byte 1 (the QEL
// item 23 takes it with its own conditions).
const app::codec::FieldTable& IndicatorFields();

} // namespace ralun

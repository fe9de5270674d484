#pragma once
// The items that identify the radio unit rather than configure it: the
// networks the radio holds (60), the radio's serial number (61), the ESSN
// (62), the manufacturer's code, model code and ESN with their check byte
// (65), the sum over item 65 (66) and the control board's serial number
// (73, only ever read).

#include "common/clsItem.h"

namespace ralun {

bool TransformItem60(app::clsItem& item, bool ToItem);
bool TransformItem61(app::clsItem& item, bool ToItem);
bool TransformItem62(app::clsItem& item, bool ToItem);
bool TransformItem65(app::clsItem& item, bool ToItem);
bool TransformItem66(app::clsItem& item, bool ToItem);
bool TransformItem73(app::clsItem& item, bool ToItem);

} // namespace ralun

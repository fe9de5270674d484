#pragma once
// The items that tell the radio which networks it may acquire and how it
// hunts for a control channel: acquisition authorisations (13), NDD
// preferences (14), home zone (15), normal hunt channels (16), control
// category, trunked channel range and comprehensive hunt (17), TGI and TGG
// timers (18), the birdie-channel map (20) and the reserved items 19, 22
// and 24, which are only written.

#include "common/clsItem.h"

namespace ralun {

bool TransformItem13(app::clsItem& item, bool ToItem);
bool TransformItem14(app::clsItem& item, bool ToItem);
bool TransformItem15(app::clsItem& item, bool ToItem);
bool TransformItem16(app::clsItem& item, bool ToItem);
bool TransformItem17(app::clsItem& item, bool ToItem);
bool TransformItem18(app::clsItem& item, bool ToItem);
bool TransformItem19(app::clsItem& item, bool ToItem);
bool TransformItem20(app::clsItem& item, bool ToItem);
bool TransformItem22(app::clsItem& item, bool ToItem);
bool TransformItem24(app::clsItem& item, bool ToItem);

// Sets the bit of each channel of the current network's channel blocks
// whose receive frequency the test names a birdie: channel n is bit
// (n - 1) mod 8 of byte (n - 1) / 8; a channel of two blocks once.
void WriteBirdieMap(app::clsItem& item, bool (*isBirdie)(const QString& megahertz));
void WriteBirdieMap(app::clsItem& item, bool (*isBirdie)(double megahertz));

} // namespace ralun

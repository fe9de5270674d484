#pragma once
// Items 39, 52 and 40 of a network. TransformItem39 serves item 39 (the
// power reduction level and, from format 203 on, the tilt angle and the
// motion-sensing flags) and item 52 (the two lines of the power-up
// message), told apart by the item's number; TransformItem40 serves item
// 40, the preset call strings as a stream of 4-bit codes.

#include "common/clsItem.h"

namespace ralun {

bool TransformItem39(app::clsItem& item, bool ToItem);
bool TransformItem40(app::clsItem& item, bool ToItem);

// Whether item 40 of a data file holds the ends of its 100 call strings and
// ends with the byte of the last of them.
bool PresetCallsWhole(const app::clsItem& item);

} // namespace ralun

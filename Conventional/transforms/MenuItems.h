#pragma once
// The transforms of the radio's display messages (item 30, written only),
// its user-defined menu (item 31) and its short menu (item 32) (contract:
// transforms/Transforms.h; each is registered under its item number).

#include "common/clsItem.h"

namespace mavek {

bool TransformItem30(app::clsItem& item, bool bToItem);
bool TransformItem31(app::clsItem& item, bool bToItem);
bool TransformItem32(app::clsItem& item, bool bToItem);

} // namespace mavek

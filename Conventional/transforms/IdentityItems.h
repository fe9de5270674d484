#pragma once
// Transforms of the identity item (0), the configuration database version
// (1), the user security PIN (3) and the ident-digit count (4).

#include "common/clsItem.h"

namespace mavek {

bool TransformItem0(app::clsItem& item, bool bToItem);
bool TransformItem1(app::clsItem& item, bool bToItem);
bool TransformItem3(app::clsItem& item, bool bToItem);
bool TransformItem4(app::clsItem& item, bool bToItem);

} // namespace mavek

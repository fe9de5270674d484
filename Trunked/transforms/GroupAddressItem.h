#pragma once
// Item 49: the network's group addresses, one five-byte record per talk
// group (MPT 1327 prefix and ident, user-programming flags, membership of
// the four selective-scan lists), padded to the network's maximum number of
// groups.

#include "common/clsItem.h"

namespace ralun {

bool TransformItem49(app::clsItem& item, bool ToItem);

} // namespace ralun

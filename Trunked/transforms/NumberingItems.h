#pragma once
// The numbering items of a network: the fleet prefix (item 1), the radio's
// own ident with its fleet's individual idents (item 2), the fleet's group
// idents (item 4), and the fleet structure tables of the ANN scheme
// (item 46) and of the CPSX scheme (item 50).

#include "common/clsItem.h"

namespace ralun {

bool TransformItem1(app::clsItem& item, bool ToItem);
bool TransformItem2(app::clsItem& item, bool ToItem);
bool TransformItem4(app::clsItem& item, bool ToItem);
bool TransformItem46(app::clsItem& item, bool ToItem);
bool TransformItem50(app::clsItem& item, bool ToItem);

} // namespace ralun

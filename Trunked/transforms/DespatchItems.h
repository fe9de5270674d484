#pragma once
// A network's prime despatcher (item 10), its abbreviated dialling limit,
// dialling scheme, vote-now and ANN numbering model (item 11) and its prime
// emergency destination (item 12). The database keeps the prime numbers as
// the user dials them, the radio as prefix and ident.

#include "common/clsItem.h"

namespace ralun {

bool TransformItem10(app::clsItem& item, bool ToItem);
bool TransformItem11(app::clsItem& item, bool ToItem);
bool TransformItem12(app::clsItem& item, bool ToItem);

} // namespace ralun

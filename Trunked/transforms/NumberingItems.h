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

// A CPSX network numbers through its fleet structure: read without a row of
// it (a file without the structure, or one of no records), its numbers have
// no idents and the network would not save. The readers run this after a
// network's items: such a network's dialling scheme is repaired to MPT 1343
// and logged as the dialling scheme's repair; the numbers keep the MPT 1343
// form that item 2 read them in. False after a trapped failure.
bool RepairCpsxWithoutFleetStructure();

} // namespace ralun

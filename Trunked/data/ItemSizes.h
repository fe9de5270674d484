#pragma once
// The item-size table of the trunked radio image and the item rules of this
// program (its messages, a byte past the end reading 0), installed into the
// suite's item model.

#include "common/clsItem.h"

#include <cstdint>

namespace ralun {

// Size and record size of an item as the QEL flags, the QEL version and the
// record-format version stand now; {0, 0} leaves the item's sizes as they
// are. An item without a definition shows "No item definition: " and its
// number; a version text the row needs that is no number is a type
// mismatch (13) for the caller.
app::ItemSize RalunItemSize(int16_t itemNumber);

// Whether the table has a row for the item (one that, for some versions,
// may give it no size).
bool RalunItemDefined(int16_t itemNumber);

// Installs the table and the rules (called with the program's context).
void InstallItemModel();

} // namespace ralun

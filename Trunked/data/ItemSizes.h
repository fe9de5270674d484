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

// The bytes every radio's item of one record holds at the record-format
// version in force; 0 for an item whose size varies (of several records, an
// item without a definition, the identity item and the emergency call
// string, which holds what it holds).
int32_t FixedItemSize(int16_t itemNumber);

// Whether the table has a row for the item (one that, for some versions,
// may give it no size).
bool RalunItemDefined(int16_t itemNumber);

// Installs the table and the rules (called with the program's context);
// writeRefused is called for a field left out of an item, which fails the
// save or the programming run (the data-file writer's MarkFieldRefused).
void InstallItemModel(void (*writeRefused)());

} // namespace ralun

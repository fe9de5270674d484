#pragma once
#include "common/clsItem.h"

namespace mavek {
// Capacity and record size of an item of this program's radio image, as the
// database version, the QEL flags and the QEL version stand now.
app::ItemSize MavekItemSize(int16_t itemNumber);
// The bytes every radio's item of one record holds at the database version
// in force; 0 for an item whose size varies (of several records, or a menu
// that holds what it holds up to its capacity).
int32_t FixedItemSize(int16_t itemNumber);
} // namespace mavek

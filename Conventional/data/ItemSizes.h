#pragma once
#include "common/clsItem.h"

namespace mavek {
// Capacity and record size of an item of this program's radio image, as the
// database version, the QEL flags and the QEL version stand now.
app::ItemSize MavekItemSize(int16_t itemNumber);
} // namespace mavek

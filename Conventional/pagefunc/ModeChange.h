#pragma once
// Customer and factory mode, and the defaults of the static data that every
// new configuration starts from.

#include <cstdint>

namespace mavek {

// 1 selects factory mode, 0 and every other value customer mode; the frame
// window's title and its mode-change menu entry follow.
void ChangeMode(int32_t mode);

// Gives the static data its defaults before a configuration is loaded into
// the emptied working database.
void LoadDefaultData();

} // namespace mavek

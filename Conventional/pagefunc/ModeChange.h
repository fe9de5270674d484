#pragma once
// Customer and factory mode.

#include <cstdint>

namespace mavek {

// 1 selects factory mode, 0 and every other value customer mode; the frame
// window's title and its mode-change menu entry follow.
void ChangeMode(int32_t mode);

} // namespace mavek

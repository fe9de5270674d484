#pragma once
// Colour values as the library's clients write them. An RGB reference is
// 0x00BBGGRR; an OLE colour with the top bit set names a system colour by
// its index (0 scroll bar, 5 window, 8 window text, 15 button face ...),
// whose RGB value comes from the application's palette.

#include "extensions/Extensions.h"

#include <QColor>

#include <cstdint>

namespace Extensions {

inline constexpr int32_t kLastSystemColor = 30;

// RGB value of system colour `index` (0 to 30); 0 for any other index.
int32_t GetSysColor(int32_t index);

// RGB value of an OLE colour: RGB references as they are, system colours
// by their current value. False for a value that names no colour.
bool OleTranslateColor(OLE_COLOR color, int32_t& rgb);

QColor ColorFromRgb(int32_t rgb);
int32_t RgbFromColor(const QColor& color);

} // namespace Extensions

#pragma once
// Transform of the band item: item 64 from database version 101, item 42
// below (the caller numbers it; the transform never looks at the number).

#include "common/clsItem.h"

namespace mavek {

bool TransformItem64(app::clsItem& item, bool bToItem);

// The layouts of the band item: the two band-code characters (from
// database version "0011"); the packed band-and-compliance byte with the
// bandwidth digit (the "0010" layout); the same as the earlier application's
// files carry it, whose import refuses the bands the radios lack (A4, D1)
// and always takes the universal bandwidth. The IF offset counts follow in
// every layout.
enum class BandLayout { Codes, Packed, PackedUniversal };
bool WriteBandItem(app::clsItem& item, BandLayout layout);
// False after the message for a band the radios lack.
bool ReadBandItem(const app::clsItem& item, BandLayout layout);

} // namespace mavek

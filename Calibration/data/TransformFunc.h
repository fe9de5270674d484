#pragma once
// The item transforms: between the program state (the static-data table of
// the working database and the radio identity of Globals) and the three
// calibration items. bToItem True builds the item from the state, False
// loads the state from the item; True on success, False when the transform
// refused the data or trapped a failure (reported with its location).

#include "common/clsItem.h"

namespace vesko {

// Item 0: radio type, programming, hardware and calibration database
// versions, firmware version (4 or 10 characters) and the unsigned 32-bit
// serial number.
bool TransformItem0(app::clsItem& item, bool bToItem);
// The band item as record 2A (and as written for radios that are not
// trunked): the IF offset's magnitude, the positive flag for band A4.
bool TransformItem42(app::clsItem& item, bool bToItem);
// The band item as record 40 (and as written for trunked radios): the
// signed IF offset.
bool TransformItem64(app::clsItem& item, bool bToItem);

// Bit 7 of the band item's bytes 2 and 4 (the flag of a positive IF
// offset): left clear, always set, or set for a positive step count.
enum class BandOffsetFlag { Clear, Set, WhenPositive };
// Bytes 2-3 and 4-5 of the band item: the IF offset (Hz, signed) in 5 kHz
// and 6.25 kHz steps (nearest whole number, halves to even), the magnitude
// high byte first in bits 0-6 and the low byte, bit 7 by the flag rule.
void PutBandOffsetSteps(app::clsItem& item, double ifOffset, BandOffsetFlag flag);
// The band item's normal form: bytes 0 and 1 the band code's two
// characters, then the offset steps. A code shorter than two characters is
// a run-time failure.
void BuildNormalBandItem(app::clsItem& item, const QString& bandCode, double ifOffset, BandOffsetFlag flag);

// The calibration-lead note, shown when g_BandCode is "A4".
void ShowA4LeadNote();

} // namespace vesko

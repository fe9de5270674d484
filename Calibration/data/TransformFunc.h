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

// The calibration-lead note, shown when g_BandCode is "A4".
void ShowA4LeadNote();

} // namespace vesko

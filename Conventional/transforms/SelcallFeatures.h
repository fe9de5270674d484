#pragma once
// The radio-wide selcall settings of the program's item 27 and QEL item 27:
// alert patterns and internal alert durations, control statuses, the
// diversion status and channel, the acknowledgement settings and, in the
// layout with the emergency block, the switch-to channel, the cycling
// times, the repeater-burst flag and the element-coded emergency sequence
// from byte 22 on (the item cut to the bytes used). One codec serves both
// items; the layout says where they differ.

#include "common/clsItem.h"

namespace mavek::records {

struct SelcallFeaturesLayout {
    // Bytes 18 to 21 and the emergency sequence; the diversion channel's
    // bit 8 in byte 21 bit 6 (else in byte 14 bit 7 and the item ends
    // after byte 18).
    bool emergencyBlock = true;
    // The diversion status takes all of byte 14, 255 for none (else bits 0
    // to 6, 127 for none).
    bool wideDiversionStatus = false;
    // Reading: a diversion channel must be a channel of the channel table.
    bool channelInUse = true;
    // Reading: an item that ends before its fixed bytes or before the
    // emergency sequence its count names fails (else the bytes it lacks
    // read as 0).
    bool wholeItem = false;
};

// Builds the item from the static data; its length goes to
// g_Item27DataSize and g_DynamicBytes2. An emergency sequence the item
// cannot carry refuses it before anything is written.
void BuildSelcallFeatures(app::clsItem& item, const SelcallFeaturesLayout& layout);

// Stores the item's settings, repairing and logging values out of range.
void ReadSelcallFeatures(const app::clsItem& item, const SelcallFeaturesLayout& layout);

} // namespace mavek::records

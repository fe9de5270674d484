#pragma once
// The channel signalling presets of the program's item 29 and QEL item 29:
// one 10-byte record per preset, the label in eight 7-bit character codes,
// then the transmit and the receive signal, each its index in the combined
// CTCSS/DCS list (127 none) with bit 7 as a DCS flag. One codec serves both
// items; the layout says where they differ.

#include "common/clsItem.h"

namespace mavek::records {

struct PresetLayout {
    // Where the DCS flags are: each signal its own (bit 7 of byte 8 for the
    // transmit, of byte 9 for the receive signal), or bit 7 of byte 8 for
    // both signals. Writing always sets both flags.
    enum class DcsFlags { PerSignal, Shared };
    DcsFlags dcsFlags = DcsFlags::PerSignal;
    // A label shorter than eight characters is padded with blanks in front
    // (else behind).
    bool padLabelInFront = false;
    // Reading: an item that ends inside a record fails (else the part
    // record is passed over).
    bool partRecordFails = false;
};

// One record per row of the presets table, in the table's order; the
// bytes are counted in g_DynamicBytes1.
void BuildChannelPresets(app::clsItem& item, const PresetLayout& layout);

// Adds one row to the presets table for every record of the item.
void ReadChannelPresets(const app::clsItem& item, const PresetLayout& layout);

} // namespace mavek::records

namespace mavek {

// Item 29 of the data files of the versions "0010" and "0011", in the
// layout of the earlier application (one DCS flag for both signals,
// whatever QEL file the session read or wrote before).
bool ReadEarlierItem29(app::clsItem& item, bool bToItem);

} // namespace mavek

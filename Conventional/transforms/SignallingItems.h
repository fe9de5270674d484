#pragma once
// What items 33 and 34 and the QEL items of the same numbers share: the
// fields of the DTMF emergency settings and the channel selector's idents.

#include "common/clsItem.h"
#include "transforms/FieldCodec.h"

namespace mavek {

// Item 33 (3 bytes): the emergency channel (bit 8 in byte 0 bit 5, bits 0-7
// in byte 1; "NONE" is 0), the double key press (byte 0 bit 6), the retries
// (byte 0 bits 0-4) and the retry interval (byte 2). A channel read that is
// 0 is "NONE"; one the channel check refuses is "NONE" as well, logged as
// "DTMF Emergency Channel" when logRefusedChannel.
const codec::FieldTable& DtmfEmergencyFields(bool logRefusedChannel);

// Item 34: the ChannelID of each of the 16 selector positions, two bytes
// each, high byte first, in the order of ChannelSelectionTable (nothing
// without rows, 0 for a position without a row); and back, 16 rows
// appended to the table.
void BuildChannelSelector(app::clsItem& item);
void ReadChannelSelector(const app::clsItem& item);

} // namespace mavek

#pragma once
// The selcall-system records of the selcall table (the program's item 26
// and QEL item 26): one record per system, packed back to back. One codec
// serves both items; the layout says where they differ.

#include "common/clsItem.h"

#include <cstdint>

namespace mavek::records {

struct SelcallLayout {
    // The option-flag byte at record byte 20; without it every later byte
    // of the record stands one place earlier.
    bool optionFlags = true;
    // The most bytes one record may take; a longer system is refused, and
    // a longer record fails the read (see skipBrokenRecords).
    int32_t recordRoom = 255;
    // A burst or gap of more than 15 is refused: a free-form tone burst or
    // gap run (it has no single element; else it goes as consecutive runs)
    // and a burst or gap length of a format (else SetByte refuses it).
    bool refuseLongRuns = false;
    // Reading: a record that cannot be read (a free-form count beyond its
    // 20 bytes, a record longer than recordRoom or past the item's end) is
    // logged and left out, instead of failing the read.
    bool skipBrokenRecords = false;
};

// Builds the records of every system from the first byte of the item and
// cuts the item to them; their byte count. Every system is checked before
// any byte is written: one that does not fit its record refuses the item,
// naming the system (RefuseTransform).
int32_t BuildSelcallSystems(app::clsItem& item, const SelcallLayout& layout);

// Adds one row to the selcall table for every record of the item.
void ReadSelcallSystems(const app::clsItem& item, const SelcallLayout& layout);

} // namespace mavek::records

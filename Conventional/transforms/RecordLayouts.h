#pragma once
// Where the items of records of their own lengths end, by their own
// layouts (past the item's bytes when the last record runs beyond them;
// before them when bytes too few to be a record follow the last one):
// the address book (item 23: 12 fixed bytes and the number its type and
// digit count give), the DTMF presets (24: ident, digit count, a byte a
// digit), the selcall systems (26: the record's length in its byte 1) and,
// from version 101, the emergency settings (41: 8 fixed bytes and the
// sequence its flags and length give).

#include "common/clsItem.h"

#include <cstdint>

namespace mavek {

int32_t AddressBookEnd(const app::clsItem& item);
int32_t DtmfPresetsEnd(const app::clsItem& item);
int32_t SelcallSystemsEnd(const app::clsItem& item);
int32_t EmergencySettingsEnd(const app::clsItem& item);

} // namespace mavek

#pragma once
// The MPT 1343 protocol parameters of a network (items 5 to 9): the
// control-channel parameters, the counts and timers, the SYNC sequence and
// field lengths, and the INFO value of RQR.

#include "common/FieldCodec.h"
#include "common/clsItem.h"

#include <cstdint>

namespace ralun {

bool TransformItem5(app::clsItem& item, bool ToItem);
bool TransformItem6(app::clsItem& item, bool ToItem);
bool TransformItem7(app::clsItem& item, bool ToItem);
bool TransformItem8(app::clsItem& item, bool ToItem);
bool TransformItem9(app::clsItem& item, bool ToItem);

// The field table of item 5, 6 or 7 (the QEL items of the same numbers
// take them with their own version gates).
const app::codec::FieldTable& ProtocolParameterFields(int16_t item);

// A text of four hexadecimal digits in two bytes from `byte` on: digits 1
// and 2 in the first byte, 3 and 4 in the second (a missing or foreign digit
// counts 0); read back as two upper-case digits a byte.
app::codec::Field HexDigitsField(int32_t byte, const char* key);

} // namespace ralun

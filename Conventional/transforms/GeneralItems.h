#pragma once
// The transforms of the general settings items 5 to 17 and 20 (contract:
// transforms/Transforms.h; each is registered under its item number).

#include "common/clsItem.h"

#include <QString>

#include <cstdint>

namespace mavek {

bool TransformItem5(app::clsItem& item, bool bToItem);  // general options
bool TransformItem6(app::clsItem& item, bool bToItem);  // selcall features
bool TransformItem7(app::clsItem& item, bool bToItem);  // user-selectable parameters
bool TransformItem9(app::clsItem& item, bool bToItem);  // default mode, channel selector
bool TransformItem10(app::clsItem& item, bool bToItem); // keypad lock
bool TransformItem11(app::clsItem& item, bool bToItem); // volume limits, scrambler, enhanced audio
bool TransformItem12(app::clsItem& item, bool bToItem); // timers
bool TransformItem13(app::clsItem& item, bool bToItem); // function-key actions
bool TransformItem14(app::clsItem& item, bool bToItem); // data parameters
bool TransformItem16(app::clsItem& item, bool bToItem); // tones to activate, deactivation timer
bool TransformItem17(app::clsItem& item, bool bToItem); // option board and related switches
bool TransformItem20(app::clsItem& item, bool bToItem); // power-up messages

// Item 13: the action code to write, "0" when the data's database version or
// the model does not know the action (key3: the model has function key 3).
QString CheckFunctionKeyActionVersion(const QString& actionCode, bool key3);
// Item 13: the action code to store for a code read; an action the version
// or the table does not know is repaired with a log line.
int16_t CheckTopKeyLongPress(int16_t actionCode);

} // namespace mavek

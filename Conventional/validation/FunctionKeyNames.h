#pragma once
// The display names of the function-key actions (g_FunctionKeyActions,
// index = the action code the radio stores) and of the audible indicators
// (g_AudibleIndicatorNames, index = the tone id of the audible tone table),
// translated when loaded. The frame window loads both at start; the key and
// general settings pages reload theirs so that a language change shows.

#include <cstdint>

namespace mavek {

void LoadFunctionKeyActions();
void LoadAudibleIndicatorNames();

// True when the action code names an action: its entry is not empty. A code
// outside 0 to 35 is no action.
bool IsFunctionKeyActionDefined(int16_t code);

} // namespace mavek

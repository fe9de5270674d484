#pragma once
// The radio-message maps: for each position of the radio's message list,
// the row of UserDefinedRadioMessages (counted from 1 in record-set order)
// that supplies its text, or kNoRadioMessage. g_RadioMessageMaps element 1
// serves database versions below 102 and the QEL export (125 positions), 2
// version 102 (126), 3 versions 103 and above (127).

#include <cstdint>

namespace mavek {

inline constexpr int16_t kNoRadioMessage = 255;

void LoadRadioMessageMaps();

} // namespace mavek

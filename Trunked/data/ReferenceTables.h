#pragma once
// The reference tables the program holds in memory: the band table, the
// radio-message maps and the audible-indicator names.

#include <QString>

#include <cstdint>
#include <vector>

namespace ralun {

// g_BandTable rows 0 to 9 (row 0 all zero).
void LoadBandTable();
// The seven lists of radio-message numbers of g_RadioMessageMaps.
void LoadRadioMessageMaps();
// The list the radio-message item of a data-format version holds (an
// integer version such as 202), or null.
const std::vector<int16_t>* RadioMessageMapForFormat(int version);
// The list the QEL radio-message item of a QEL version holds, or null.
const std::vector<int16_t>* RadioMessageMapForQEL(int version);
// g_AudibleIndicatorNames, translated into the current language.
void LoadAudibleIndicatorNames();

} // namespace ralun

#pragma once
// The radio-wide audio and option items of the CommonData row: the levels
// of the audible tones (55, with the table AudibleToneData), the user
// security PIN (58) and the general options (59: radio message language,
// volume limits, battery type, flat audio, external microphone, number of
// encryption codes, scrambler inversion frequency, option board, enhanced
// audio).

#include "common/clsItem.h"

namespace ralun {

bool TransformItem55(app::clsItem& item, bool ToItem);
bool TransformItem58(app::clsItem& item, bool ToItem);
bool TransformItem59(app::clsItem& item, bool ToItem);

} // namespace ralun

#pragma once
// The calibration-constants item 99 and the upgrade of constants written
// under older calibration database versions.

#include "common/clsItem.h"

#include <optional>

namespace vesko {

// Builds item 99 from the static data (bToItem True) or loads the static
// data from it, by the layout of g_CalDatabaseVersion; loading ends in the
// upgrade steps chosen by the item's own version. False after a reported
// failure.
bool TransformItem99(app::clsItem& item, bool bToItem);

// The values a static-data row may hold for its byte of item 99 in the
// layout of g_CalDatabaseVersion on the radio's band (a row the item does
// not hold: none).
struct ItemByteRange {
    int lowest;
    int highest;
};
std::optional<ItemByteRange> CalibrationItemByteRange(const QString& key);

// Rescales the eight DSP audio levels of items below version 14; reports
// its own failures and returns.
void RecalcAdvancedSettings();
// T0 to T3: 166, 102, 90, 82.
void SetTempThresholdDefaults();
// ANR gain threshold 22421, minimum gain 8192, input coefficient 406.
void SetANRDefaults();
// The fixed values of the audio path.
void SetAudioPathDefaults();
// Derives the FFSK levels without pre-emphasis that are 0 and, below
// version 102 of g_CalDatabaseVersion, rescales the G-Star level.
void ConvertFFSKLevels();

} // namespace vesko

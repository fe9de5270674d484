#pragma once
// Decoding of the identity item (item 0) and the band item as the radio
// returns them in programming mode, for the read and program runs and the
// band update: the program-wide identification and, in a read run, the two
// record lines that start the radio image.

#include <QString>

#include <cstdint>

namespace vesko {

// Refuses an item 0 of another length ("The radio database version is not
// supported. Please upgrade."), a radio of another family ("This application
// can only support KV4700 Portable radios.") and a model this program does
// not know (reported by ValidateRadioModel); otherwise sets the model, tier
// and kind, the product code, the firmware, hardware, programming and
// calibration database versions and, in a read run, g_Record0Line. A
// firmware text without a comma is a run-time failure for the caller.
bool CheckRadioDatabaseVersion(const QString& itemZeroData);

// The band code and band index of the band item's first two bytes (the
// special form of the old versions decodes the band-and-compliance byte),
// written into the product code; in a read run g_BandRecordLine.
bool ProcessBandRecord(const QString& bandData, QString& productCode, int32_t& bandIndex);

// The band item's special form applies to this radio.
bool SpecialBandForm();

} // namespace vesko

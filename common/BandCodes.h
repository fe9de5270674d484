#pragma once
// The frequency bands and compliance codes of the KV4700 radios, as every
// program names them: band index 1 to 9 with its code and description, and
// the compliance code carried in the high four bits of the radio's band byte.
// What a program does with a code the table does not know differs, so that
// is the caller's to say.

#include <QString>
#include <cstdint>
#include <optional>

namespace app {

inline constexpr int kBandCount = 9;

// The band code of index 1 to 9 ("A4" ... "L3"); empty for any other index.
QString BandCode(int bandIndex);
// The band description of index 1 to 9 ("H5 (400-470 MHz)"); empty otherwise.
QString BandDescription(int bandIndex);
// The index of a band code (exact comparison), or unknownIndex.
int16_t BandIndex(const QString& bandCode, int16_t unknownIndex);
// The description of a band code compared without regard to case; nothing
// for a text that names no band.
std::optional<QString> BandDescriptionOfCode(const QString& bandCode);

// The compliance code of a high nibble 0 to 14; nothing for 15 and above.
std::optional<QString> ComplianceCode(int nibble);
// The nibble of a compliance code; 0 for a code the table does not know.
int16_t ComplianceNibble(const QString& complianceCode);

// The band byte's low nibble for a band index: 1 to 4 as they are, 5 to 9
// stored as 7 to 11. Overflow (6) when the sum does not fit 16 bits.
int16_t BandNibble(int16_t bandIndex);
// The band index of a low nibble (1 to 4, 7 to 11 for bands 5 to 9; 5 and 6
// read as bands 3 and 4); nothing for 0 and 12 to 15.
std::optional<int16_t> BandIndexOfNibble(int nibble);

// Splits a band-and-compliance byte: the band index from the low four bits
// (set only when they are valid), the compliance code from the high four
// bits (cleared when they are 15) and the band code of the band index. False
// when either half is invalid.
bool DecodeBandAndComplianceByte(int value, QString& bandCode, QString& complianceCode, int16_t& bandIndex);

// The band-and-compliance byte: band nibble plus 16 times the compliance
// nibble; a band nibble of 0 or less is the result as it is. Overflow (6)
// when the value does not fit 16 bits.
int16_t BandAndComplianceByte(int16_t bandIndex, const QString& complianceCode);

} // namespace app

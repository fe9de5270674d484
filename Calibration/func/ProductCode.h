#pragma once
// Band codes, band index and the band-and-compliance byte of the radio.

#include <QString>
#include <cstdint>

namespace vesko {

// The band code of index 1 to 9; an empty text for any other value.
QString GetFreqBandCode(int32_t bandIndex);
// The band index of a band code (exact comparison); 0 for any other text.
int32_t GetFreqBandIndex(const QString& bandCode);
// The band byte built from g_BandIndex and g_ComplianceCode.
int16_t SetByteFromBandAndComplianceCode();
// Splits a band byte into band code, compliance code and band index; False
// when either half is invalid (the outputs are then not to be used).
bool GetBandAndComplianceCodeFromByte(int16_t value, QString& bandCode, QString& complianceCode,
                                      int32_t& bandIndex);

} // namespace vesko

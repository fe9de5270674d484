#pragma once
// Band and compliance codes of the radio, and the product-code patching done
// when a radio is read, programmed or interrogated.

#include <QString>
#include <cstdint>

namespace mavek {

QString GetFreqBandCode(int16_t bandIndex);
QString GetFreqBandDescription(int16_t bandIndex);
int16_t GetFreqBandIndex(const QString& bandCode);
bool GetBandAndComplianceCodeFromByte(int16_t value, QString& bandCode, QString& complianceCode,
                                      int16_t& bandIndex);
int16_t SetByteFromBandAndComplianceCode();
bool ProcessFreqBandInfo(const QString& bandData, QString& productCode, int16_t& bandIndex);

} // namespace mavek

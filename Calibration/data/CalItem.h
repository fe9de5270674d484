#pragma once
// The calibration program's three items: the identity item 0 (32 bytes),
// the calibration-constants item 99 (176 to 202 bytes by the calibration
// database version, or the largest size when asked) and the band item 999
// (6 bytes), with the program's bit-field rules, and the version text that
// leads item 99.

#include "common/clsItem.h"

#include <QString>

#include <cstdint>

namespace vesko {

inline constexpr int16_t kIdentityItem = 0;
inline constexpr int16_t kCalibrationItem = 99;
inline constexpr int16_t kBandItem = 999;

// Installs the program's item sizes and item rules (part of the program's
// context).
void InstallItemRules();

// Counts the fields that SetByte refused (it has shown why) from its
// making: a build that sees one fails its run, so that the save keeps the
// earlier file and the programming run sends nothing.
class RefusedFields {
public:
    RefusedFields();
    bool Any() const;

private:
    int64_t m_start;
};

// Item 99 only: the version text brought to four characters (leading zeros;
// an empty text or one of more than four characters is "0104") as four
// ASCII bytes from startByte.
void SetCalibrationDatabaseVersion(app::clsItem& item, const QString& version, int32_t startByte);
// Item 99 only: the four characters from startByte; empty on other items.
QString GetCalibrationDatabaseVersion(const app::clsItem& item, int32_t startByte);

} // namespace vesko

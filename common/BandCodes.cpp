/*
 * Converts between a band index, its code and description, and the byte that packs a band nibble
 * with a compliance nibble. Both tables are read by position, so reordering their rows changes
 * what a byte means. Decoding goes through BandIndexOfNibble and ComplianceCode, encoding through
 * BandNibble and ComplianceNibble, and these pairs have to stay in step.
 */
#include "common/BandCodes.h"

#include "platform/Error.h"

#include <array>

namespace app {

namespace {

struct Band {
    const char* code;
    const char* description;
};

// Rows 1 to 9 of the band index.
constexpr std::array<Band, kBandCount> kBands{{
    {"A4", "A4 (66-88 MHz)"},
    {"B1", "B1 (136-174 MHz)"},
    {"C0", "C0 (174-225 MHz)"},
    {"D1", "D1 (220-270 MHz)"},
    {"G2", "G2 (350-400 MHz)"},
    {"H5", "H5 (400-470 MHz)"},
    {"H6", "H6 (450-530 MHz)"},
    {"K6", "K6 (806-870 MHz)"},
    {"L3", "L3 (896-941 MHz)"},
}};

// The compliance code of each value of the high four bits; 15 has none.
constexpr std::array<const char*, 15> kCompliance{
    "A", "B", "C", "D", "0", "2", "3", "4", "5", "E", "F", "G", "H", "Z", "L"};

const Band* band(int bandIndex)
{
    // Checked before the subtraction: index 0 would become a huge size_t and read outside the
    // table.
    if (bandIndex < 1 || bandIndex > kBandCount)
        return nullptr;
    return &kBands[static_cast<size_t>(bandIndex - 1)];
}

} // namespace

QString BandCode(int bandIndex)
{
    const Band* b = band(bandIndex);
    return b ? QString::fromLatin1(b->code) : QString();
}

QString BandDescription(int bandIndex)
{
    const Band* b = band(bandIndex);
    return b ? QString::fromLatin1(b->description) : QString();
}

int16_t BandIndex(const QString& bandCode, int16_t unknownIndex)
{
    for (size_t i = 0; i < kBands.size(); ++i)
        if (bandCode == QLatin1String(kBands[i].code))
            return static_cast<int16_t>(i + 1);
    return unknownIndex;
}

std::optional<QString> BandDescriptionOfCode(const QString& bandCode)
{
    // Unlike BandIndex, this takes "h5" for "H5".
    for (const Band& b : kBands)
        if (bandCode.compare(QLatin1String(b.code), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(b.description);
    return std::nullopt;
}

std::optional<QString> ComplianceCode(int nibble)
{
    if (nibble < 0 || nibble >= static_cast<int>(kCompliance.size()))
        return std::nullopt;
    return QString::fromLatin1(kCompliance[static_cast<size_t>(nibble)]);
}

int16_t ComplianceNibble(const QString& complianceCode)
{
    for (size_t i = 0; i < kCompliance.size(); ++i)
        if (complianceCode == QLatin1String(kCompliance[i]))
            return static_cast<int16_t>(i);
    return 0;
}

int16_t BandNibble(int16_t bandIndex)
{
    int16_t low = bandIndex;
    // Index 5 becomes 7 and 9 becomes 11; 0 and negative values pass through unchanged, and
    // BandAndComplianceByte hands them back.
    if (low >= 5 && __builtin_add_overflow(low, int16_t{2}, &low))
        plat::Raise(plat::ErrNo::Overflow);
    return low;
}

std::optional<int16_t> BandIndexOfNibble(int nibble)
{
    if (nibble <= 0 || nibble >= 12)
        return std::nullopt;
    return static_cast<int16_t>(nibble < 5 ? nibble : nibble - 2);
}

bool DecodeBandAndComplianceByte(int value, QString& bandCode, QString& complianceCode, int16_t& bandIndex)
{
    bool valid = true;
    // bandIndex keeps the caller's value when the nibble is invalid, and bandCode is then looked
    // up from that value. For 0x97 the low nibble 7 gives index 5 and "H5", the high nibble 9
    // gives "E".
    if (const auto index = BandIndexOfNibble(value & 0x0F))
        bandIndex = *index;
    else
        valid = false;
    if (const auto code = ComplianceCode((value >> 4) & 0x0F)) {
        complianceCode = *code;
    } else {
        valid = false;
        complianceCode.clear();
    }
    bandCode = BandCode(bandIndex);
    return valid;
}

int16_t BandAndComplianceByte(int16_t bandIndex, const QString& complianceCode)
{
    const int16_t low = BandNibble(bandIndex);
    if (low <= 0)
        return low;
    int16_t result = 0;
    // Index 5 with "E" gives 9 * 16 + 7 = 151. An unknown code counts as nibble 0, the same as
    // "A".
    if (__builtin_mul_overflow(ComplianceNibble(complianceCode), int16_t{16}, &result) ||
        __builtin_add_overflow(result, low, &result))
        plat::Raise(plat::ErrNo::Overflow);
    return result;
}

} // namespace app

/*
 * Translates between band codes, band indexes and the radio's combined band byte, leaving the
 * encoding itself to the shared app helpers. The two byte conversions run inside Trapped, so a
 * failure is reported under the function's name and comes back as 0 or false.
 */
#include "func/ProductCode.h"

#include "Globals.h"
#include "common/BandCodes.h"
#include "func/CommonFunc.h"

namespace vesko {

QString GetFreqBandCode(int32_t bandIndex) { return app::BandCode(bandIndex); }

int32_t GetFreqBandIndex(const QString& bandCode) { return app::BandIndex(bandCode, 0); }

int16_t SetByteFromBandAndComplianceCode()
{
    return Trapped<int16_t>(QStringLiteral("SetByteFromBandAndComplianceCode"), 0, [&]() -> int16_t {
        return app::BandAndComplianceByte(g_BandIndex, g_ComplianceCode);
    });
}

bool GetBandAndComplianceCodeFromByte(int16_t value, QString& bandCode, QString& complianceCode,
                                      int32_t& bandIndex)
{
    return Trapped<bool>(QStringLiteral("GetBandAndComplianceCodeFromByte"), false, [&]() -> bool {
        // The decoder takes a 16-bit index, so a wider value raises Overflow, which Trapped
        // reports and turns into false.
        if (bandIndex < INT16_MIN || bandIndex > INT16_MAX)
            plat::Raise(plat::ErrNo::Overflow);
        auto index = static_cast<int16_t>(bandIndex);
        const bool valid = app::DecodeBandAndComplianceByte(value, bandCode, complianceCode, index);
        bandIndex = index;
        return valid;
    });
}

} // namespace vesko

/*
 * Turns the stored maximum volume into the DSP expansion threshold: the volume sets a divider in a
 * resistor network, the gains of the network are added in decibels, and the resulting level is
 * inverted and scaled to 16 bits. Faults are raised on the way, and the two static-data bytes are
 * written last. The band code must be in force beforehand, as it selects one resistor.
 */
#include "data/LowLevelExpansion.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"

#include <cmath>

namespace vesko {

namespace {

// Every step of the model is checked: a division by zero, an overflow or an
// invalid operation is the run-time failure of that fault.
double checked(double value)
{
    if (std::isnan(value))
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    if (std::isinf(value))
        plat::Raise(plat::ErrNo::Overflow);
    return value;
}

double divide(double a, double b)
{
    // Tested before dividing, since 1 / 0 would otherwise give infinity and be raised as an
    // overflow.
    if (b == 0)
        plat::Raise(plat::ErrNo::DivisionByZero);
    return checked(a / b);
}

bool wideResistorBand(const QString& band)
{
    for (const char* b : {"A4", "B1", "C0", "D1", "G2"})
        if (band == QLatin1String(b))
            return true;
    return false;
}

} // namespace

double Log10(double x)
{
    // Written as a negation so that a NaN is refused too.
    if (!(x > 0))
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return checked(std::log(x) / std::log(10.0));
}

double CalculateLLELevel(int32_t volume, int32_t reference)
{
    const double c = std::pow(10.0, -9) * 220;
    const double xc = divide(1, checked(c * 6283.18530717958));
    const double r = wideResistorBand(g_BandCode) ? 22000 : 18000;
    const double g1 = 20 * Log10(r / 10000);
    // Volume 128 gives 5000 on each side of the divider; 256 gives rv 10000 and rrest 0. Volume 0
    // makes p zero, and Log10 then raises.
    const double rv = checked(volume * (10000.0 / 256));
    const double rrest = 10000 - rv;
    const double p = divide(checked((xc + 1000 + 10000) * rv), rv + xc + 10000 + 1000);
    const double z1 = p + (rrest + 1000);
    const double k = divide(10000, xc + 10000 + 1000);
    const double g2 = 20 * Log10(divide(checked(k * p), z1));
    const double q = divide(checked((rrest + 1000) * rv), rrest + 1000 + rv);
    const double t = divide(checked((q + 1000 + xc) * 10000), q + 1000 + xc + 10000);
    const double g3 = 20 * Log10(2 * divide(100000, t + 712.4652 + 10000));
    const double gain = g2 + g1 + g3;
    const double ratio = checked(std::pow(10.0, gain / 20));
    // With reference 250 this is 1 / (3 * ratio), so a ratio of 1 ends as threshold 1536, bytes 6
    // and 0.
    return divide(divide(divide(8, ratio), 2), divide(3000, reference));
}

int16_t ConvertLevelToLLEThreshold(double level)
{
    const double r = divide(1, level);
    // A level of 1 gives 512. At r of 64 the product would be 32768, one above the largest
    // int16_t.
    if (r >= 64)
        return 32767;
    return plat::ToWhole<int16_t>(32768 * (r / 64));
}

void CalculateLLEThresholds()
{
    const double volume = plat::TextToNumber(GetStaticData(QStringLiteral("ActualMaxVolume")));
    int32_t threshold = 0;
    if (volume > 0) {
        const int32_t v = plat::ToWhole<int32_t>(volume);
        threshold = ConvertLevelToLLEThreshold(CalculateLLELevel(v, 250));
    }
    WriteTwoByteValue(QStringLiteral("M1_DSP_LLE_Threshold"), QStringLiteral("M2_DSP_LLE_Threshold"), threshold);
}

} // namespace vesko

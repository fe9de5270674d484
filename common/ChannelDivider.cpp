/*
 * Encodes a frequency as a step count and decodes it again; both directions need the same
 * ifOffset.
 */
#include "common/ChannelDivider.h"

namespace app {

namespace {

// a / b rounded to the nearest whole number, a half to the even one (b > 0).
int64_t roundedQuotient(int64_t a, int64_t b)
{
    int64_t q = a / b;
    int64_t r = a % b;
    // Division truncates toward zero, so a negative remainder is shifted to floor form: -7 / 5
    // becomes q = -2, r = 3, then rounds to -1.
    if (r < 0) {
        r += b;
        --q;
    }
    if (2 * r > b || (2 * r == b && q % 2 != 0))
        ++q;
    return q;
}

} // namespace

std::optional<SynthDivider> EncodeDivider(int64_t hertz, int64_t ifOffset)
{
    if (hertz == 0)
        return SynthDivider{};
    SynthDivider d;
    int64_t step = 0;
    if (hertz % 6250 == 0) {
        step = 6250;
        d.step6250 = true;
    } else if (hertz % 5000 == 0) {
        step = 5000;
    } else if (hertz % 2500 == 0 && hertz >= 136000000 && hertz <= 225000000) {
        step = 5000;
        d.plus2500 = true;
        // 150002500 Hz is carried as 150000000, N = 30000 without IF offset; DecodeDivider adds
        // the 2500 back.
        hertz -= 2500;
    } else {
        return std::nullopt;
    }
    d.n = roundedQuotient(hertz + ifOffset, step);
    return d;
}

int64_t DecodeDivider(const SynthDivider& divider, int64_t ifOffset)
{
    const int64_t f = divider.n * (divider.step6250 ? 6250 : 5000);
    // Tested before the offset is subtracted, or N = 0 would read as -ifOffset.
    if (f == 0)
        return 0;
    return f - ifOffset + (divider.plus2500 ? 2500 : 0);
}

} // namespace app

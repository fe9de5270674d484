#include "platform/Numbers.h"

#include "platform/Error.h"

#include <cmath>

namespace plat {

double TextToNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        Raise(ErrNo::TypeMismatch);
    return v;
}

int64_t TextToWhole(const QString& text, int64_t lowest, int64_t highest)
{
    return ToWhole(TextToNumber(text), lowest, highest);
}

int64_t ToWhole(double value, int64_t lowest, int64_t highest)
{
    // The default rounding mode rounds half to even.
    const double r = std::nearbyint(value);
    if (!std::isfinite(r) || r < static_cast<double>(lowest) || r > static_cast<double>(highest))
        Raise(ErrNo::Overflow);
    return static_cast<int64_t>(r);
}

double RoundHalfEven(double value)
{
    // The default rounding mode rounds half to even.
    return std::nearbyint(value);
}

} // namespace plat

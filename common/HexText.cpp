#include "common/HexText.h"

#include "platform/Error.h"

#include <limits>

namespace app {

namespace {

// floor(value / 2^bits) for bits >= 0.
int32_t floorShift(int32_t value, int bits)
{
    if (bits >= 31)
        return value < 0 ? -1 : 0;
    return value >> bits; // arithmetic for negative values
}

// value * 2^bits for bits >= 0, overflow-checked.
int32_t scaleUp(int32_t value, int bits)
{
    if (value == 0)
        return 0;
    if (bits >= 32)
        plat::Raise(plat::ErrNo::Overflow);
    const int64_t r = static_cast<int64_t>(value) * (int64_t{1} << bits);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        plat::Raise(plat::ErrNo::Overflow);
    return static_cast<int32_t>(r);
}

} // namespace

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

std::optional<int16_t> HexByteValue(const QString& text, BadHexDigit badDigit)
{
    if (text.size() != 2)
        return std::nullopt;
    int high = HexDigitValue(text[0]);
    int low = HexDigitValue(text[1]);
    if (high < 0 || low < 0) {
        if (badDigit == BadHexDigit::ByteIsZero)
            return int16_t{0};
        high = high < 0 ? 0 : high;
        low = low < 0 ? 0 : low;
    }
    return static_cast<int16_t>(high * 16 + low);
}

bool HexToUnsigned32(const QString& hexText, uint32_t& value)
{
    if (hexText.isEmpty() || hexText.size() > 8)
        return false;
    uint32_t v = 0;
    for (const QChar c : hexText) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return false;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    value = v;
    return true;
}

int32_t ConHexNumToLng(const QString& text)
{
    int32_t result = 0;
    const qsizetype n = text.size();
    for (qsizetype k = 0; k < n; ++k) {
        const int digit = HexDigitValue(text[n - 1 - k]);
        if (digit < 0)
            return 0;
        if (digit == 0)
            continue;
        // digit * 16^k; anything from 16^8 on is out of range.
        if (k >= 8)
            plat::Raise(plat::ErrNo::Overflow);
        const int64_t product = static_cast<int64_t>(digit) << (4 * k);
        if (product > std::numeric_limits<int32_t>::max())
            plat::Raise(plat::ErrNo::Overflow);
        if (__builtin_add_overflow(result, static_cast<int32_t>(product), &result))
            plat::Raise(plat::ErrNo::Overflow);
    }
    return result;
}

int32_t ShiftRight(int32_t value, int16_t bits)
{
    if (bits >= 0)
        return floorShift(value, bits);
    return scaleUp(value, -static_cast<int>(bits));
}

int32_t ShiftLeft(int32_t value, int16_t bits)
{
    if (bits >= 0)
        return scaleUp(value, bits);
    return floorShift(value, -static_cast<int>(bits));
}

QString PadString(const QString& text, bool padLeft, int length, const QString& pad)
{
    if (pad.isEmpty())
        return text;
    QString result = text;
    while (result.size() < length)
        result = padLeft ? pad + result : result + pad;
    return result;
}

} // namespace app

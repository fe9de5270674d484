#pragma once
// Whole-number arithmetic of the numbering procedures: signed 16-bit, every
// step checked, a result outside -32768 to 32767 an overflow failure (6)
// for the caller's trap, a division by zero failure 11. Integer division
// truncates towards zero and the remainder takes the sign of the dividend.

#include "platform/Error.h"
#include "platform/Numbers.h"

#include <QString>
#include <QVariant>

#include <cstdint>

namespace ralun::int16 {

inline int16_t Checked(long long value)
{
    if (value < INT16_MIN || value > INT16_MAX)
        plat::Raise(plat::ErrNo::Overflow);
    return static_cast<int16_t>(value);
}

inline int16_t Add(int16_t a, int16_t b) { return Checked(static_cast<long long>(a) + b); }
inline int16_t Sub(int16_t a, int16_t b) { return Checked(static_cast<long long>(a) - b); }
inline int16_t Mul(int16_t a, int16_t b) { return Checked(static_cast<long long>(a) * b); }
inline int16_t Div(int16_t a, int16_t b)
{
    if (b == 0)
        plat::Raise(plat::ErrNo::DivisionByZero);
    return Checked(static_cast<long long>(a) / b);
}
inline int16_t Mod(int16_t a, int16_t b)
{
    if (b == 0)
        plat::Raise(plat::ErrNo::DivisionByZero);
    return Checked(static_cast<long long>(a) % b);
}

// Quotient and remainder of a wider dividend (an item's ident, 0 to 65535)
// by a 16-bit divisor, each result checked as above.
inline int16_t DivWide(long long a, int16_t b)
{
    if (b == 0)
        plat::Raise(plat::ErrNo::DivisionByZero);
    return Checked(a / b);
}
inline int16_t ModWide(long long a, int16_t b)
{
    if (b == 0)
        plat::Raise(plat::ErrNo::DivisionByZero);
    return Checked(a % b);
}

// A decimal text as a 16-bit number (a fraction rounds half to even; no
// number: type mismatch; out of range: overflow).
inline int16_t FromText(const QString& text) { return plat::TextToWhole<int16_t>(text); }

// A database value as a 16-bit number; a null value is failure 94.
inline int16_t FromValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    if (value.typeId() == QMetaType::QString)
        return FromText(value.toString());
    return plat::ToWhole<int16_t>(value.toDouble());
}

} // namespace ralun::int16

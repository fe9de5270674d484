#include "platform/Numbers.h"

#include "platform/Error.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace plat {

namespace {

// [+-]digits[.digits]; *point tells whether the point is there.
bool plainDecimal(QStringView t, bool* point)
{
    *point = false;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            ++digits;
        } else if (c == u'.' && !*point && digits > 0) {
            *point = true;
            digits = 0;
        } else {
            return false;
        }
    }
    return digits > 0;
}

// Plain digits as the C locale reads them: both conversions give the
// nearest double.
double plainNumber(QStringView t, bool* ok)
{
    if (t.front() == u'+')
        t = t.mid(1);
    char digits[64];
    if (t.size() >= qsizetype(sizeof digits))
        return QLocale::c().toDouble(t, ok);
    for (qsizetype i = 0; i < t.size(); ++i)
        digits[i] = static_cast<char>(t[i].unicode());
    double v = 0;
    const auto [end, error] = std::from_chars(digits, digits + t.size(), v);
    *ok = error == std::errc() && end == digits + t.size();
    return *ok ? v : 0;
}

// The user's locale's reading, else the C locale's; *ok false when neither
// reads the text.
double localeOrCNumber(QStringView text, bool* ok)
{
    bool read = false;
    double v = 0;
    bool point = false;
    // Without a point the digits are no other number in any locale; with
    // one they are where the point is the locale's decimal point (a point
    // that groups digits would make them another).
    if (plainDecimal(text, &point) && (!point || QLocale().decimalPoint() == QLatin1Char('.'))) {
        v = plainNumber(text, &read);
    } else {
        v = QLocale().toDouble(text, &read);
        if (!read)
            v = QLocale::c().toDouble(text, &read);
    }
    if (ok)
        *ok = read;
    return v;
}

} // namespace

std::optional<double> TryTextToNumber(const QString& text)
{
    bool ok = false;
    bool point = false;
    // Plain digits, the texts the tables hold most, are read without the
    // general conversion, to the same nearest double.
    const double v = plainDecimal(text, &point) ? plainNumber(text, &ok) : text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double TextToNumber(const QString& text)
{
    const std::optional<double> v = TryTextToNumber(text);
    if (!v)
        Raise(ErrNo::TypeMismatch);
    return *v;
}


std::optional<double> TryLocaleNumber(QStringView text, const NumberReading& reading)
{
    if (reading.form == NumberForm::Digits) {
        if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        bool ok = false;
        const double v = plainNumber(text, &ok);
        return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    QString t = text.trimmed().toString();
    if (t.isEmpty())
        return std::nullopt;
    if (reading.form == NumberForm::Whole) {
        bool ok = false;
        const int v = t.toInt(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }
    bool ok = false;
    double v = 0;
    if (reading.decimalSymbol.isEmpty()) {
        v = localeOrCNumber(t, &ok);
    } else {
        if (reading.decimalSymbol != QLatin1String(".")) {
            if (!reading.pointToo && t.contains(QLatin1Char('.')))
                return std::nullopt;
            // The typed point and the symbol read alike; mixing them gives
            // two decimal points, which is no number.
            t.replace(reading.decimalSymbol, QStringLiteral("."));
        }
        bool point = false;
        v = plainDecimal(t, &point) ? plainNumber(t, &ok) : t.toDouble(&ok);
    }
    if (!ok || !std::isfinite(v))
        return std::nullopt;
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

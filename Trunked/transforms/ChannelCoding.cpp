#include "transforms/ChannelCoding.h"

#include "data/Conversions.h"
#include "transforms/TransformKit.h"

#include <QLocale>

#include <cmath>

namespace ralun::channel {

double NearestWhole(double x) { return std::nearbyint(x); }

bool MultipleOf(double hz, int64_t m) { return static_cast<int64_t>(NearestWhole(hz)) % m == 0; }

double NumberOf(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    bool ok = false;
    double v = QLocale().toDouble(text, &ok);
    if (!ok)
        v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v))
        plat::Raise(plat::ErrNo::TypeMismatch);
    return v;
}

QString DecimalText(double v) { return QLocale().toString(v, 'g', 15); }

DividerBits SplitDivider(double value)
{
    const auto v = static_cast<int64_t>(NearestWhole(value));
    if (v < 0 || v > INT32_MAX)
        plat::Raise(plat::ErrNo::Overflow);
    QString low, second, b16, high;
    ConvertFreqToBits(static_cast<int32_t>(v), low, second, b16, high);
    return {low.toLongLong(), second.toLongLong(), b16.toLongLong(), high.toLongLong()};
}

int64_t JoinDivider(int low, int second, int bit16, int high)
{
    return ConvertBitsToFreq(low, second, bit16, high).toLongLong();
}

void WriteToneCode(app::clsItem& item, const QString& label, int32_t at)
{
    const QString code = LookupSubAudibleValue(label);
    if (code.size() <= 4) {
        if (code.compare(QLatin1String("7F00"), Qt::CaseInsensitive) == 0) {
            SetNumber(item, 127, at, 0, 7);
            return;
        }
        bool ok = false;
        const double d = code.trimmed().toDouble(&ok);
        if (!ok)
            plat::Raise(plat::ErrNo::TypeMismatch);
        const auto v = static_cast<int64_t>(NearestWhole(d));
        SetNumber(item, v / 256, at, 0, 7);
        SetNumber(item, v % 256, at + 1);
    } else if (code.size() == 6) {
        SetNumber(item, 1, at, 7, 1);
        SetNumber(item, ConHexByteToInt(code.mid(0, 2)), at, 0, 7);
        SetNumber(item, ConHexByteToInt(code.mid(2, 2)), at + 1);
        SetNumber(item, ConHexByteToInt(code.mid(4, 2)), at + 2);
    }
}

QString ReadToneCode(const app::clsItem& item, int32_t at)
{
    const int first = ByteAt(item, at);
    const int second = ByteAt(item, at + 1);
    QString code;
    if (first & 0x80) {
        const int v = (first & 0x7F) * 65536 + second * 256 + ByteAt(item, at + 2);
        code = QString::number(v, 16).toUpper();
        if (code.size() == 5)
            code.prepend(QLatin1Char('0'));
    } else {
        code = QString::number((first & 0x7F) * 256 + second);
    }
    return LookupSubAudibleTone(code);
}

} // namespace ralun::channel

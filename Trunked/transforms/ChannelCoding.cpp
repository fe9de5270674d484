#include "transforms/ChannelCoding.h"

#include "func/Conversions.h"
#include "transforms/TransformKit.h"
#include "platform/Numbers.h"
#include "Globals.h"

#include <cmath>
#include <optional>

namespace ralun::channel {

double NearestWhole(double x) { return std::nearbyint(x); }

bool MultipleOf(double hz, int64_t m) { return static_cast<int64_t>(NearestWhole(hz)) % m == 0; }

double NumberOf(const QVariant& value) { return StoredNumber(value.toString()); }

QString DecimalText(double v) { return StoredNumberText(v); }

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

int RasterStepOf(int64_t hz) { return hz % 6250 == 0 ? 6250 : 5000; }

RasterWord OnRaster(int64_t hz, int step, int64_t offset, bool halfStep)
{
    RasterWord w{step, 0, false};
    if (step == 5000 && hz % 5000 != 0 && halfStep) {
        w.plus2500 = true;
        hz -= 2500;
    }
    w.count = static_cast<int64_t>(NearestWhole(static_cast<double>(hz + offset) / step));
    return w;
}

int64_t HertzOf(const RasterWord& word, int64_t offset)
{
    return word.count * word.step - offset + (word.plus2500 ? 2500 : 0);
}

QString MegahertzText(int64_t hz) { return DecimalText(static_cast<double>(hz) / 1000000); }

bool QelChannelOptionFlag()
{
    return (g_DatabaseVersionLow & 5) != 5 && g_BandIndex != 1 && (g_DatabaseVersionLow & 8) != 8;
}

int64_t QelReceiveCode(const QString& tone)
{
    const QString code = LookupQELCTCSSRxValue(tone);
    if (code == QLatin1String("ERROR") || code.isEmpty())
        return 127;
    bool ok = false;
    const int64_t n = code.trimmed().toLongLong(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return n;
}

QString QelReceiveTone(int code) { return LookupQELCTCSSRxTone(QString::number(code)); }

QString QelTransmitCode(const QString& tone)
{
    const QString code = LookUpCTCSSTxValue(tone);
    return code == QLatin1String("ERROR") || code.isEmpty() ? QStringLiteral("7F00") : code;
}

QString QelTransmitTone(const QString& code)
{
    // The table's CTCSS codes have four decimal digits.
    bool ok = false;
    const int n = code.toInt(&ok);
    if (ok && code.size() < 4 && n >= 0)
        return LookupQELCTCSSTxTone(QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')));
    return LookupQELCTCSSTxTone(code);
}

void WriteToneCode(app::clsItem& item, const QString& label, int32_t at)
{
    WriteSubAudibleCode(item, LookupSubAudibleValue(label), at);
}

void WriteSubAudibleCode(app::clsItem& item, const QString& code, int32_t at)
{
    if (code.size() <= 4) {
        if (code.compare(QLatin1String("7F00"), Qt::CaseInsensitive) == 0) {
            SetNumber(item, 127, at, 0, 7);
            return;
        }
        const auto v = static_cast<int64_t>(NearestWhole(plat::TextToNumber(code)));
        SetNumber(item, v / 256, at, 0, 7);
        SetNumber(item, v % 256, at + 1);
    } else if (code.size() == 6) {
        SetNumber(item, 1, at, 7, 1);
        SetNumber(item, ConHexByteToInt(code.mid(0, 2)), at, 0, 7);
        SetNumber(item, ConHexByteToInt(code.mid(2, 2)), at + 1);
        SetNumber(item, ConHexByteToInt(code.mid(4, 2)), at + 2);
    }
}

QString SubAudibleCodeAt(const app::clsItem& item, int32_t at)
{
    const int first = ByteAt(item, at);
    const int second = ByteAt(item, at + 1);
    if (first & 0x80) {
        const int v = (first & 0x7F) * 65536 + second * 256 + ByteAt(item, at + 2);
        QString code = QString::number(v, 16).toUpper();
        if (code.size() == 5)
            code.prepend(QLatin1Char('0'));
        return code;
    }
    return QString::number((first & 0x7F) * 256 + second);
}

QString ReadToneCode(const app::clsItem& item, int32_t at) { return LookupSubAudibleTone(SubAudibleCodeAt(item, at)); }

} // namespace ralun::channel

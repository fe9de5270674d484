// The program's rules for radio frequencies: the band and channel-step test,
// the conversion between the megahertz text the user types and the hertz
// text of the radio items, the IF offset of the band, the sub-audible tone
// look-ups, the birdie tests and the two-tone signal-processor bytes.
#include "func/CommonFunc.h"

#include "Globals.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <memory>
#include <optional>

namespace mavek {

namespace {

// The result is never empty: a point stands in until g_DecimalSymbol is set. PadChannelFreq relies
// on this, because an empty symbol would match at each position and move its loop forward by
// nothing.
QString decimalSymbol() { return g_DecimalSymbol.isEmpty() ? QStringLiteral(".") : g_DecimalSymbol; }

bool bandIs(const char* code) { return g_BandCode.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; }

// The current band's row of the band table; a band index outside 1 to 9 is
// a failure of the read.
const BandTableEntry& bandRow()
{
    // Row 0 is not a band, and the size test covers a table that holds fewer rows than the index
    // asks for.
    if (g_BandIndex < 1 || g_BandIndex > 9 || static_cast<size_t>(g_BandIndex) >= g_BandTable.size())
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    return g_BandTable[static_cast<size_t>(g_BandIndex)];
}

// The tone table read once into look-ups by tone and by code (the first row
// of each wins, as a search from the top finds it); read again when the
// table's record set or the CTCSS count changes.
struct ToneCodes {
    // A weak pointer does not keep a replaced record set alive. Once the set is gone, lock() gives
    // null, which can't equal the live set, so the look-ups are read again.
    std::weak_ptr<plat::dao::Recordset> source;
    long ctcssCount = -1;
    long rows = -1;
    // The keys of all three look-ups are case-folded, so whoever searches them must fold the text
    // first.
    QHash<QString, QString> valueOfTone;
    QHash<QString, QString> ctcssToneOfValue;
    QHash<QString, QString> dcsToneOfValue;
};

const ToneCodes& toneCodes()
{
    static ToneCodes codes;
    if (!g_rsDCS_CTCSS)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& rs = *g_rsDCS_CTCSS;
    const long rows = static_cast<long>(rs.RecordCount());
    if (codes.source.lock() == g_rsDCS_CTCSS && codes.ctcssCount == g_CTCSSCount && codes.rows == rows)
        return codes;
    // The new look-ups are built aside and moved into place only when complete, so a read that
    // fails part way leaves the earlier ones and their key values untouched.
    ToneCodes fresh;
    fresh.source = g_rsDCS_CTCSS;
    fresh.ctcssCount = g_CTCSSCount;
    fresh.rows = rows;
    if (rows > 0) {
        long row = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++row) {
            const QString tone = rs.Field(QStringLiteral("DCS_CTCSSTone")).toString();
            const QString value = rs.Field(QStringLiteral("DCS_CTCSSValue")).toString();
            const auto first = [](QHash<QString, QString>& hash, const QString& key, const QString& found) {
                if (!hash.contains(key))
                    hash.insert(key, found);
            };
            first(fresh.valueOfTone, tone.toCaseFolded(), value);
            // Position alone decides the kind of a row: with a g_CTCSSCount of 38, rows 0 to 37 go
            // to the CTCSS look-up and row 38 onwards to the DCS one. The table's order must
            // therefore stay as it is.
            first(row < g_CTCSSCount ? fresh.ctcssToneOfValue : fresh.dcsToneOfValue, value.toCaseFolded(), tone);
        }
    }
    codes = std::move(fresh);
    return codes;
}

// A number written in the locale's form: the shortest decimal text (at most
// 15 significant digits) with the locale's decimal symbol.
QString localeText(double value)
{
    QString t = QString::number(value, 'g', 15);
    // The 'g' form turns to an exponent for very small or large values, whose digits would spoil
    // the hertz text. So 0.00001, first written as 1e-05, is written again in full and its
    // trailing zeros are cut.
    if (t.contains(QLatin1Char('e')))
        t = QString::number(value, 'f', 15).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    t.replace(QLatin1Char('.'), decimalSymbol());
    return t;
}

int16_t roundedWord(double v)
{
    // In the default rounding mode a half goes to the even neighbour, so 2.5 becomes 2 and 3.5
    // becomes 4. The range is tested before the cast, since casting a double that does not fit is
    // undefined.
    const double r = std::nearbyint(v);
    if (r < -32768 || r > 32767)
        plat::Raise(plat::ErrNo::Overflow);
    return static_cast<int16_t>(r);
}

// The signal processor's value of a two-tone frequency (tenths of a hertz).
int16_t twoToneValue(const QString& toneTenths, bool cneFormat)
{
    // For "10000", that is 1000 Hz, without the CNE format: 1000 less 1.375 percent is 986.25,
    // less 1413 is -426.75, and times 8.192 this rounds to -3496.
    const double x = plat::TextToNumber(toneTenths) / 10;
    const double y = cneFormat ? x - 7.5 : x - x * 0.0275 / 2;
    const double z = cneFormat ? y - 1100 : y - 1413;
    int16_t v = roundedWord(z * 65536 / 8000);
    // Without the CNE format the sign is kept. With it the result is made zero or negative:
    // "12000" gives 1192.5, then 92.5, then 758, and is returned as -758.
    if (v < 0 || cneFormat) {
        if (v == -32768)
            plat::Raise(plat::ErrNo::Overflow);
        v = static_cast<int16_t>(-std::abs(v));
    }
    return v;
}

int16_t twoToneUpperValue(const QString& toneTenths, bool cneFormat)
{
    const int16_t v = twoToneValue(toneTenths, cneFormat);
    // The upper value is one below the lower value, and -32768 has no 16-bit number below it.
    if (v == -32768)
        plat::Raise(plat::ErrNo::Overflow);
    return static_cast<int16_t>(v - 1);
}

// The value is made unsigned before the shift, so the bytes are those of its two's complement
// form: -3496 is 0xF258, giving 0xF2 here and 0x58 from lowByte.
uint8_t highByte(int16_t v) { return static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF); }
uint8_t lowByte(int16_t v) { return static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF); }

} // namespace

// A number written with the locale's decimal symbol or a typed point.
std::optional<double> LocaleNumber(const QString& text)
{
    return plat::TryLocaleNumber(text, {plat::NumberForm::Any, decimalSymbol(), true});
}

// Goes through text rather than multiplying: 136.0125 becomes "136.0125", then "1360125", then
// "136012500". Zeros are added on the right, so the result is true hertz only if the number has
// three digits before the point, or two in band A4.
std::optional<int32_t> NormalisedHertz(double megaHertz)
{
    bool ok = false;
    // Nine characters hold the point and eight digits, so finer digits are cut, not rounded:
    // 136.012537 gives 136012530.
    const qlonglong h = PadChannelFreq(localeText(megaHertz).left(9)).toLongLong(&ok);
    if (!ok || h < INT32_MIN || h > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(h);
}


// Tests in a fixed order: is it a number, is it zero, does it fit the channel step, is it within
// the band. The text of any message stays in g_MessageText even when bShowMsg is false. outOfBand
// is only ever set to true here, so the caller must clear it beforehand.
bool TestFreqRange(const QString& frequency, int32_t direction, bool& bShowMsg, bool& outOfBand)
{
    return Trapped(QStringLiteral("TestFreqRange"), true, [&]() -> bool {
        // Must be emptied first, because an empty text at the end is what marks a frequency
        // without complaint.
        g_MessageText.clear();
        const std::optional<double> value = LocaleNumber(frequency);
        if (!value) {
            // No number is ever a frequency, in factory mode neither.
            g_MessageText = NLSFmt(QStringLiteral("%0:s : is not a valid frequency."), QStringList{frequency});
            if (bShowMsg)
                NLSMsgBox(g_MessageText, 64);
            return false;
        }
        // Zero is accepted before the band row is read, so it needs no valid band index.
        if (*value == 0)
            return true;
        const std::optional<int32_t> hertz = NormalisedHertz(*value);
        if (!hertz)
            plat::Raise(plat::ErrNo::Overflow);
        const int32_t h = *hertz;
        const BandTableEntry& band = bandRow();
        // Direction 2 takes the receive lower limit and any other value the transmit one; the
        // upper limit serves both.
        const int64_t lower = direction == 2 ? band.RxLowerLimit : band.TxLowerLimit;
        const int64_t upper = band.UpperLimit;
        const int64_t margin = band.OutOfBandMargin;

        // Multiples of 6.25 kHz or 5 kHz pass in each band; multiples of 2.5 kHz pass only in the
        // B1 and C0 ranges below. So 150.0025 MHz, 2500 Hz off both steps, is taken in B1 alone. A
        // failed step is refused in factory mode too.
        if (h % 6250 != 0 && h % 5000 != 0) {
            const bool fineRaster = (bandIs("B1") && h >= 136000000 && h <= 174000000) ||
                                    (bandIs("C0") && h >= 173000000 && h <= 225000000);
            if (!fineRaster || h % 2500 != 0) {
                g_MessageText = NLSFmt(fineRaster ? QStringLiteral("The Frequency %0:s is not divisable by 6.25kHz, 5kHz, or 2.5kHz. Please enter a valid Frequency.")
                                                  : QStringLiteral("The Frequency %0:s is not divisable by 6.25kHz or 5kHz. Please enter a valid Frequency."),
                                       QStringList{frequency});
                if (bShowMsg)
                    NLSMsgBox(g_MessageText, 64);
                return false;
            }
        }

        bool valid = true;
        // The band's limits as the messages give them, made only for one.
        const auto limits = [&] {
            return QStringList{frequency, UnPadChannelFreq(QString::number(lower)), UnPadChannelFreq(QString::number(upper))};
        };
        // Both the plain product and the normalised hertz must lie inside. In a nine-digit band
        // 15.5 is normalised to 155000000, which may look like a good channel, but its product of
        // 15500000 shows the real size.
        const double megaHertz = *value * 1000000.0;
        const auto inside = [&](double v) {
            return v >= static_cast<double>(lower - margin) && v <= static_cast<double>(upper + margin);
        };
        if (!inside(megaHertz) || !inside(h)) {
            g_MessageText = NLSFmt(g_FactoryMode ? QStringLiteral("Warning %0:s is outside the band limits. The range for this band is between %1:s and %2:s")
                                                 : QStringLiteral("%0:s is not a valid frequency. The range for this band is between %1:s and %2:s"),
                                   limits());
            outOfBand = true;
            valid = false;
        } else if (h < lower || h > upper) {
            // Beyond the limit but within the margin: the user is warned, yet the frequency stays
            // valid and outOfBand is left alone.
            g_MessageText = NLSFmt(QStringLiteral("Warning %0:s is outside the band limits. The range for this band is between %1:s and %2:s"),
                                   limits());
        }
        if (g_MessageText.isEmpty())
            return true;
        if (bShowMsg)
            NLSMsgBox(g_MessageText, 64);
        // Factory mode accepts a frequency beyond the margin as well, though the message is given
        // and outOfBand is true.
        return g_FactoryMode ? true : valid;
    });
}

// Drops the decimal marks and fills up with zeros on the right, so "45.5" becomes "45500000" in
// band A4. Longer text is not cut, and other characters are kept, so the result need not be a
// number.
QString PadChannelFreq(const QString& frequency)
{
    return Trapped(QStringLiteral("PadChannelFreq "), QString(), [&] {
        QString digits;
        const QString symbol = decimalSymbol();
        for (qsizetype i = 0; i < frequency.size();) {
            // The locale's symbol and a plain point are both dropped: with a comma as symbol,
            // "136,5" and "136.5" both give the digits 1365.
            if (QStringView(frequency).mid(i).startsWith(symbol)) {
                i += symbol.size();
                continue;
            }
            if (frequency[i] != QLatin1Char('.'))
                digits += frequency[i];
            ++i;
        }
        // Six digits follow the megahertz part, which has two digits in A4 and three elsewhere.
        const qsizetype width = bandIs("A4") ? 8 : 9;
        while (digits.size() < width)
            digits += QLatin1Char('0');
        return digits;
    });
}

// Puts the decimal symbol back after two digits in A4 and after three in the other listed bands. A
// band code not listed gives an empty text, so a new band must be added here.
QString UnPadChannelFreq(const QString& hertz)
{
    return Trapped(QStringLiteral("UnPadChannelFreq"), QString(), [&] {
        qsizetype at = -1;
        if (bandIs("A4"))
            at = 2;
        else {
            for (const char* code : {"B1", "C0", "D1", "G2", "H5", "H6", "K6", "L3"})
                if (bandIs(code))
                    at = 3;
        }
        if (at < 0)
            return QString();
        QString text = hertz;
        // A text with no digits after that position, such as "0", is returned without a symbol.
        if (text.size() > at)
            text.insert(at, decimalSymbol());
        // Keeps nine characters, the length NormalisedHertz also works with: "136012500" becomes
        // "136.012500" and then "136.01250".
        if (text.size() == 10)
            text.truncate(9);
        return text;
    });
}

int32_t GetIfOffset()
{
    return Trapped(QStringLiteral("GetIfOffset"), int32_t{0}, [] { return bandRow().IFOffset; });
}

// One look-up holds the tones of both kinds, so the kind is not needed. A tone that is not in the
// table gives "127".
QString LookUpCTCSS_DCSIndex(const QString& tone, const QString&)
{
    QString result = QStringLiteral("127");
    return Trapped(QStringLiteral("LookUpCTCSS_DCSIndex"), result, [&] {
        if (!g_rsDCS_CTCSS)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        const ToneCodes& codes = toneCodes();
        const auto at = codes.valueOfTone.constFind(NLSFmt(tone).toCaseFolded());
        return at == codes.valueOfTone.cend() ? result : at.value();
    });
}

// A code that is not found gives the text "ERROR", which callers must tell from a tone. Any kind
// other than D, in either case, is searched as CTCSS.
QString LookUpCTCSS_DCSValue(const QString& code, const QString& kind)
{
    QString result = QStringLiteral("ERROR");
    return Trapped(QStringLiteral("LookUpCTCSS_DCSValue"), result, [&] {
        if (!g_rsDCS_CTCSS)
            plat::Raise(plat::ErrNo::ObjectVariableNotSet);
        // A DCS code is looked for among the DCS rows only and a CTCSS code
        // among the rows before them, so a code that both kinds use gives the
        // tone of the kind asked for.
        const bool dcs = kind.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
        const ToneCodes& codes = toneCodes();
        const QHash<QString, QString>& tones = dcs ? codes.dcsToneOfValue : codes.ctcssToneOfValue;
        const auto at = tones.constFind(code.toCaseFolded());
        return at == tones.cend() ? result : at.value();
    });
}

// True when the frequency lies less than 45 parts per million from a multiple of the band's
// reference. With a reference of 16.8, 151.2 is exactly nine times it and is a birdie, while
// 151.21 is about 66 parts off and is not.
bool BirdieCalculation(const QString& frequency)
{
    return Trapped(QStringLiteral("Common Functions - Birdie Calculation"), false, [&] {
        // An empty frequency is no frequency.
        if (frequency.trimmed().isEmpty())
            return false;
        const std::optional<double> f = LocaleNumber(frequency);
        if (!f)
            plat::Raise(plat::ErrNo::TypeMismatch);
        // Zero must leave here, since the deviation below is divided by the frequency.
        if (*f == 0)
            return false;
        const double s = bandRow().BirdieReference;
        const double n = std::nearbyint(*f / s);
        const double deviation = (n * s - *f) / *f * 1000000.0;
        return std::fabs(deviation) < 45;
    });
}

bool QELBirdieCalculation(const QString& frequency)
{
    return Trapped(QStringLiteral("Common Functions - QEL Birdie Calculation"), false, [&] {
        // Dividing whole hertz by 1000000 gives the double nearest to the decimal value, the same
        // one the literals below stand for, so the exact comparisons hold.
        const double f = plat::TextToNumber(PadChannelFreq(frequency)) / 1000000.0;
        // The distance in megahertz to the nearest multiple of the spacing: for 2.5 and a spacing
        // of 2, the quotient 1.25 is 0.25 from a whole number, which makes 0.5.
        const auto distance = [f](double spacing) {
            const double a = f / spacing;
            return std::fabs(a - std::nearbyint(a)) * spacing;
        };
        if (f == 851.5 || f == 859.565 || f == 867.625)
            return true;
        // The tolerance grows with the frequency: about 90 parts per million in A4 and 33
        // elsewhere, so 900 MHz allows 0.03 MHz.
        const double t = bandIs("A4") ? f / 11111 : f / 30000;
        return distance(2.016062) < t || distance(0.537617) < t;
    });
}

// The tone is in tenths of a hertz. This and the LSB function work out the same value separately,
// so both need the same tone and format for their bytes to belong together.
uint8_t bytConvTwoToneFreqLowerToDSP_MSB(const QString& tone, bool cneFormat)
{
    return Trapped(QStringLiteral("bytConvTwoToneFreqLowerToDSP_MSB Function"), uint8_t{0},
                   [&] { return highByte(twoToneValue(tone, cneFormat)); }, true);
}

uint8_t bytConvTwoToneFreqLowerToDSP_LSB(const QString& tone, bool cneFormat)
{
    return Trapped(QStringLiteral("bytConvTwoToneFreqLowerToDSP_LSB Function"), uint8_t{0},
                   [&] { return lowByte(twoToneValue(tone, cneFormat)); }, true);
}

// Takes its byte after the subtraction of one, because that can borrow from the high byte. For
// "10000" without the CNE format the value is -3497, or 0xF257, and this byte is 0xF2.
uint8_t bytConvTwoToneFreqUpperToDSP_MSB(const QString& tone, bool cneFormat)
{
    return Trapped(QStringLiteral("bytConvTwoToneFreqUpperToDSP_MSB Function"), uint8_t{0},
                   [&] { return highByte(twoToneUpperValue(tone, cneFormat)); }, true);
}

uint8_t bytConvTwoToneFreqUpperToDSP_LSB(const QString& tone, bool cneFormat)
{
    return Trapped(QStringLiteral("bytConvTwoToneFreqUpperToDSP_LSB Function"), uint8_t{0},
                   [&] { return lowByte(twoToneUpperValue(tone, cneFormat)); }, true);
}

} // namespace mavek

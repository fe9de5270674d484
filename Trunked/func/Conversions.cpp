// The conversions of the trunked program's module of shared procedures.
#include "func/Conversions.h"

#include "Globals.h"
#include "common/DataFileRead.h"
#include "common/ESNCheckByte.h"
#include "common/HexText.h"
#include "common/RecordLines.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"

#include <QFile>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

namespace ralun {

namespace {

constexpr int kCritical = 16;

QString location(const char* name) { return QStringLiteral("Common Functions - ") + QLatin1String(name); }

QString none() { return NLSFmt(QStringLiteral("NONE")); }

bool same(const QVariant& a, const QString& b) { return a.toString().compare(b, Qt::CaseInsensitive) == 0; }

// One number in two spellings: hexadecimal 7F00 is 127 * 256 = 32512. Tables or callers may hold
// either form, so both are tested before a look-up.
bool isNoToneCode(const QString& code)
{
    return code.compare(QLatin1String("7F00"), Qt::CaseInsensitive) == 0 || code == QLatin1String("32512");
}

// A number in the user's number format (the C form is taken too).
double userNumber(const QString& text)
{
    const std::optional<double> v = plat::TryLocaleNumber(text);
    if (!v)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return *v;
}

// The program's decimal symbol; before the frame's load has taken it, the
// one that load takes (the user's locale's), so that a number stored now
// reads as the checks read a typed one.
QString decimalSymbol() { return g_DecimalSymbol.isEmpty() ? QLocale().decimalPoint().left(1) : g_DecimalSymbol.left(1); }

const BandTableEntry& currentBand()
{
    // The sign is tested first, since a negative index cast to size_t would become a huge one. An
    // index equal to the table's size is refused too.
    if (g_BandIndex < 0 || static_cast<size_t>(g_BandIndex) >= g_BandTable.size())
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    return g_BandTable[static_cast<size_t>(g_BandIndex)];
}

// Within 45 ppm of a multiple of the band's birdie reference; 0 is none.
bool birdieAt(double f)
{
    // Answers before the band is read, and keeps the division by f below from meeting a zero.
    if (f == 0)
        return false;
    const double reference = currentBand().BirdieReference;
    if (reference == 0)
        plat::Raise(plat::ErrNo::DivisionByZero);
    // The distance to the nearest multiple is taken relative to f. With a reference of 10, 850.02
    // lies 0.02 from 850, about 23.5 ppm, and is a birdie; 850.05 is about 58.8 ppm away and is
    // not.
    const double nearest = std::nearbyint(f / reference) * reference;
    return std::fabs((nearest - f) / f * 1000000.0) < 45;
}

// Turns a record set that is not open into a reported failure of the calling look-up, where
// dereferencing it would be undefined.
plat::dao::Recordset& shared(const Recordset& rs)
{
    if (!rs)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *rs;
}

// The first row (from the first) whose field matches; its other field, or
// nothing.
std::optional<QString> walk(plat::dao::Recordset& rs, const QString& matchField, const QString& wanted,
                            const QString& resultField, bool translateMatch)
{
    // An empty set has no first row to move to, so it counts as "not found" and not as a failure.
    if (rs.RecordCount() == 0)
        return std::nullopt;
    rs.MoveFirst();
    while (!rs.Eof()) {
        const QString value = rs.Field(matchField).toString();
        // With translateMatch the table's text is translated before the comparison, so a tone
        // shown in the user's language finds its row. The result field is returned untranslated.
        // The cursor stays on the matching row, or at the end when there is none, which matters
        // for the shared record sets.
        if (same(translateMatch ? NLSFmt(value) : value, wanted))
            return rs.Field(resultField).toString();
        rs.MoveNext();
    }
    return std::nullopt;
}

int16_t pairValue(const QString& pair) { return ConHexByteToInt(pair); }

} // namespace

QString StoredNumberText(double value)
{
    // QString::number writes a point whatever the locale, so replacing that one character is
    // enough: with a comma as the symbol, 851.0125 becomes "851,0125". From 1e15 upwards the text
    // takes the exponent form.
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), decimalSymbol());
    return text;
}

double StoredNumber(const QString& text)
{
    const std::optional<double> v = plat::TryLocaleNumber(text, {plat::NumberForm::Any, decimalSymbol(), true});
    if (!v)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return *v;
}

int32_t ShiftRight(int32_t value, int16_t bits)
{
    return Trapped<int32_t>(location("ShiftRight"), 0, [&] { return app::ShiftRight(value, bits); });
}

double ShiftLeft(double value, int16_t bits)
{
    // A negative count shifts right, and floor rounds towards minus infinity: 5 by -1 gives 2, -5
    // by -1 gives -3. The result is a double, so it may pass the 32-bit range.
    return Trapped<double>(location("ShiftLeft"), 0, [&] { return std::floor(std::ldexp(value, bits)); });
}

void ConvertFreqToBits(int32_t value, QString& lowByte, QString& secondByte, QString& bit16, QString& highPart)
{
    TrappedVoid(location("ConvertFreqToBits"), [&] {
        // Division and remainder of a negative value would give negative parts. The check comes
        // before any assignment, so the four texts keep what they held.
        if (value < 0)
            plat::Raise(plat::ErrNo::InvalidProcedureCall);
        // 131072 is 2 to the 17th and 65536 is bit 16. For 200000 the high part is 1, which leaves
        // 68928; bit 16 is 1, which leaves 3392; the second byte is 13 and the low byte 64.
        const int32_t high = value / 131072;
        const int32_t b16 = (value - high * 131072) / 65536;
        const int32_t rest = value - high * 131072 - b16 * 65536;
        highPart = QString::number(high);
        bit16 = QString::number(b16);
        secondByte = QString::number(rest / 256);
        lowByte = QString::number(rest % 256);
    });
}

QString ConvertBitsToFreq(int32_t lowByte, int32_t secondByte, int32_t bit16, int32_t highPart)
{
    return Trapped<QString>(location("ConvertBitsToFreq"), {}, [&] {
        // Summed in 64 bits so that nothing wraps before the range test: 131072 + 65536 + 13 * 256
        // + 64 gives 200000 again. The parts themselves are not checked, so a low byte of 300
        // simply adds 300.
        const int64_t v = int64_t{highPart} * 131072 + int64_t{bit16} * 65536 + int64_t{secondByte} * 256 + lowByte;
        if (v > INT32_MAX || v < INT32_MIN)
            plat::Raise(plat::ErrNo::Overflow);
        return QString::number(v);
    });
}

int16_t ConHexByteToInt(const QString& text)
{
    // Its location made once: every pair of every record line read comes here.
    static const QString where = location("ConHexByteToInt");
    return Trapped<int16_t>(where, 0, [&]() -> int16_t {
        // A wrong length, the empty text included, shows a box directly and does not pass through
        // DisplayError, so ReportedFailures does not count it.
        if (text.size() != 2) {
            NLSMsgBox(NLSFmt(QStringLiteral("Data")) + QStringLiteral(" : ") + text + QStringLiteral(" [ConHexByteToInt]"),
                      kCritical);
            return 0;
        }
        // Digits of either case; a character that is no hex digit counts 0.
        return app::HexByteValue(text, app::BadHexDigit::DigitIsZero).value_or(0);
    });
}

bool BandItemPacked(const QString& databaseVersion)
{
    // An exact comparison of texts: "211" without its leading zero does not match.
    return databaseVersion == QLatin1String("0211") || databaseVersion == QLatin1String("0050");
}

int32_t GetIfOffset()
{
    return Trapped<int32_t>(location("GetIfOffset"), 0, [] { return currentBand().IfOffset; });
}

QString StripRecord(const QString& recordLine)
{
    static const QString where = location("StripRecord"); // made once, as above
    return Trapped<QString>(where, {}, [&] { return app::StripRecord(recordLine, pairValue); });
}

QString StripItemListRecord(const QString& listLine)
{
    return Trapped<QString>(location("StripItemListRecord"), {},
                            [&] { return app::StripItemListRecord(listLine, pairValue); });
}

QString CheckForNewRecordFormat(QString& recordLine)
{
    // The line is handed on as a modifiable reference, so a caller must not count on its text
    // staying the same.
    return Trapped<QString>(location("CheckForNewRecordFormat"), {},
                            [&] { return app::CheckForNewRecordFormat(recordLine); });
}

bool FileExists(const QString& path) { return app::DataFileReadable(path); }

QString PadString(const QString& text, bool padLeft, int16_t width, const QString& pad)
{
    return Trapped<QString>(location("PadString"), {}, [&] { return app::PadString(text, padLeft, width, pad); });
}

QString DisplayFrequency(const QString& hertz)
{
    return Trapped<QString>(QStringLiteral("Common Functions - Display Frequency"), {}, [&] {
        const qsizetype n = hertz.size();
        // The unit follows from the number of characters alone; that they are digits is not
        // checked. "1200000000" becomes "1.200000000" and, with six zeros dropped, "1.200 GHz".
        if (n >= 10) {
            QString t = hertz.left(n - 9) + QLatin1Char('.') + hertz.right(9);
            // Six zeros must be tested before three, because a text ending in six also ends in
            // three. Three decimals remain at least.
            if (hertz.endsWith(QLatin1String("000000")))
                t.chop(6);
            else if (hertz.endsWith(QLatin1String("000")))
                t.chop(3);
            return t + QStringLiteral(" GHz");
        }
        if (n >= 7) {
            QString t = hertz.left(n - 6) + QLatin1Char('.') + hertz.right(6);
            if (hertz.endsWith(QLatin1String("000")))
                t.chop(3);
            return t + QStringLiteral(" MHz");
        }
        if (n >= 4)
            return hertz.left(n - 3) + QLatin1Char('.') + hertz.right(3) + QStringLiteral(" kHz");
        return QString();
    });
}

bool QELBirdieCalculation(const QString& megahertz)
{
    return Trapped<bool>(QStringLiteral("Common Functions - QEL Birdie Calculation"), false, [&] {
        // The known ones as the texts of their numbers, in the stored form too.
        for (const double known : {867.625, 859.565, 851.5}) {
            // Compared as text before any parsing: "851.5" matches here, while "851.50" goes on to
            // the calculation.
            if (megahertz == QString::number(known, 'g', 15) || megahertz == StoredNumberText(known))
                return true;
        }
        const double f = userNumber(megahertz);
        // The distance from f to the nearest multiple of the step, in MHz like f itself.
        auto distance = [f](double step) {
            const double q = f / step;
            return std::fabs(q - std::nearbyint(q)) * step;
        };
        // The window grows with the frequency: at 900 MHz it is about 0.081 MHz for band index 1
        // and 0.03 MHz for the others. For 0 both distance and window are 0, and the strict
        // comparison gives false.
        const double window = g_BandIndex == 1 ? f / 11111 : f / 30000;
        return distance(2.016062) < window || distance(0.537617) < window;
    });
}

bool BirdieCalculation(const QString& megahertz)
{
    return Trapped<bool>(QStringLiteral("Common Functions - Birdie Calculation"), false,
                         [&] { return birdieAt(userNumber(megahertz)); });
}

bool BirdieCalculation(double megahertz)
{
    return Trapped<bool>(QStringLiteral("Common Functions - Birdie Calculation"), false, [&] {
        // The frequency as its text of 15 significant digits reads back.
        char digits[32];
        // Rounding to 15 digits makes this overload agree with the text one: a computed
        // 0.30000000000000004 is tested as 0.3. Neither call depends on the locale.
        const auto written = std::to_chars(digits, digits + sizeof digits, megahertz, std::chars_format::general, 15);
        double f = 0;
        // Infinity and NaN are written and read back without an error code, so isfinite is needed
        // to refuse them.
        if (written.ec != std::errc() || std::from_chars(digits, written.ptr, f).ec != std::errc() || !std::isfinite(f))
            plat::Raise(plat::ErrNo::TypeMismatch);
        return birdieAt(f);
    });
}

bool GetCommonSynthStep(int32_t frequency, int32_t spacing)
{
    int32_t step = 0;
    // The first step that divides the spacing wins, so the order matters: 25000 fits all three and
    // takes 6250, 20000 takes 5000, 7500 takes 2500. A spacing of 0 takes 6250.
    for (const int32_t s : {6250, 5000, 2500}) {
        if (spacing % s == 0) {
            step = s;
            break;
        }
    }
    // The test for 0 comes first and prevents a modulo by zero. With spacing 12500 the step is
    // 6250: 851012500 is a multiple of it, 851005000 is not.
    return step != 0 && frequency % step == 0;
}

void SetTrunkedFrequenciesInBand()
{
    TrappedVoid(location("SetTrunkedFrequenciesInBand"), [] {
        // The band and the record set are both obtained before the edit begins, so a failure in
        // either leaves the row untouched.
        const BandTableEntry& band = currentBand();
        plat::dao::Recordset& rs = shared(g_rsTrunkedChannelBlocks);
        if (rs.RecordCount() == 0)
            plat::Raise(plat::ErrNo::DbNoCurrentRecord);
        rs.MoveFirst();
        // DAO takes field changes only between Edit and Update, and they are lost if the cursor
        // moves before Update.
        rs.Edit();
        rs.SetField(QStringLiteral("RxFreq"), StoredNumberText(band.RxLowerLimit / 1e6));
        // Widened to 64 bits before the addition, so a limit near the top of the 32-bit range
        // cannot wrap. A limit of 806000000 Hz gives 818.8 MHz.
        rs.SetField(QStringLiteral("TxFreq"), StoredNumberText((int64_t{band.TxLowerLimit} + 12800000) / 1e6));
        rs.Update();
    });
}

QString LookupQELCTCSSRxTone(const QString& code)
{
    return Trapped<QString>(location("LookupQELCTCSSRxTone"), {}, [&] {
        if (code == QLatin1String("127"))
            return none();
        // The code is compared as text, ignoring case. One that has no row is entered in the
        // read-correction log and read as the translated "NONE".
        if (const auto tone = walk(shared(g_rsQEL_RX_CTCSS), QStringLiteral("CTCSSValue"), code,
                                   QStringLiteral("CTCSSTone"), false))
            return *tone;
        ValidateError(NLSFmt(QStringLiteral("CTCSS Rx")), code, none());
        return none();
    });
}

QString LookupQELCTCSSRxValue(const QString& tone)
{
    return Trapped<QString>(location("LookupQELCTCSSRxValue"), {}, [&] {
        // An unknown tone gives the untranslated "ERROR", which a caller can tell from the empty
        // text of a trapped failure.
        return walk(shared(g_rsQEL_RX_CTCSS), QStringLiteral("CTCSSTone"), tone, QStringLiteral("CTCSSValue"), true)
            .value_or(QStringLiteral("ERROR"));
    });
}

// The transmit codes of the earlier application's files, opened for one
// look-up.
template <typename Use>
auto withQelTxTable(Use&& use)
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    // Opened afresh for each look-up, so no shared cursor moves. The unique_ptr releases the set
    // even when the callback raises and Close is not reached.
    std::unique_ptr<plat::dao::Recordset> rs =
        g_DB->OpenRecordset(QStringLiteral("QEL_TX_CTCSS_DCS"), plat::dao::Table);
    const auto result = use(*rs);
    rs->Close();
    return result;
}

QString LookupQELCTCSSTxTone(const QString& code)
{
    return Trapped<QString>(location("LookupQELCTCSSTxTone"), {}, [&] {
        if (isNoToneCode(code))
            return none();
        const auto tone = withQelTxTable([&](plat::dao::Recordset& rs) {
            return walk(rs, QStringLiteral("DCS_CTCSSValue"), code, QStringLiteral("DCS_CTCSSTone"), false);
        });
        if (tone)
            return *tone;
        ValidateError(NLSFmt(QStringLiteral("CTCSS Tx")), code, none());
        return none();
    });
}

QString LookUpCTCSSTxValue(const QString& tone)
{
    return Trapped<QString>(location("LookUpCTCSSTxValue"), {}, [&] {
        // The tone is compared untranslated here. When it has no row, the receive table is asked
        // with translation, so a tone unknown to both ends as "ERROR".
        const auto value = withQelTxTable([&](plat::dao::Recordset& rs) {
            return walk(rs, QStringLiteral("DCS_CTCSSTone"), tone, QStringLiteral("DCS_CTCSSValue"), false);
        });
        return value ? *value : LookupQELCTCSSRxValue(tone);
    });
}

QString LookupSubAudibleTone(const QString& code)
{
    return Trapped<QString>(location("LookupSubAudibleTone"), {}, [&] {
        if (isNoToneCode(code))
            return none();
        // The general table comes first and the receive table second; a code in neither is logged
        // by that second look-up under "CTCSS Rx".
        if (const auto tone = walk(shared(g_rsCTCSS_DCS), QStringLiteral("DCS_CTCSSValue"), code,
                                   QStringLiteral("DCS_CTCSSTone"), false))
            return *tone;
        return LookupQELCTCSSRxTone(code);
    });
}

QString LookupSubAudibleValue(const QString& tone)
{
    return Trapped<QString>(location("LookupSubAudibleValue"), {}, [&] {
        // A tone that is not found gives the empty text without a log entry, just as a reported
        // failure does.
        return walk(shared(g_rsCTCSS_DCS), QStringLiteral("DCS_CTCSSTone"), tone, QStringLiteral("DCS_CTCSSValue"), true)
            .value_or(QString());
    });
}

QString ByteToBitString(uint8_t value)
{
    QString bits;
    // Bit 7 is written first, so 5 becomes "00000101".
    for (int b = 7; b >= 0; --b)
        bits += ((value >> b) & 1) ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

uint8_t BitStringToByte(const QString& bits)
{
    QString t = bits;
    // Padding on the left keeps a short text's last character at bit 0: "101" becomes "00000101"
    // and gives 5, and the empty text gives 0.
    while (t.size() < 8)
        t.prepend(QLatin1Char('0'));
    int v = 0;
    for (int i = 0; i < 8; ++i) {
        const QChar c = t[8 - i - 1];
        // There is no trap here, so the mismatch goes to the caller.
        if (!c.isDigit())
            plat::Raise(plat::ErrNo::TypeMismatch);
        if (c == QLatin1Char('1'))
            v |= 1 << i;
    }
    return static_cast<uint8_t>(v);
}

uint8_t CalcESNCheckByte(uint8_t manufacturersCode, uint8_t modelCode, int32_t serialNumber)
{
    return app::CalcESNCheckByte(manufacturersCode, modelCode, serialNumber);
}

} // namespace ralun

// Selcall tone codes and the look-ups over the tone tables.
#include "func/SelcallTones.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "func/ToneTables.h"

#include <array>
#include <optional>

namespace mavek {

namespace {

// The index of a name is its tone-set code, so "CCIR" at index 4 is code 4. The order must stay
// that of the sets in StandardToneSet, or a name would lead to the tones of another set.
const std::array<const char*, 9> kToneSetNames = {"EEA",      "ZVEI-I", "ZVEI-II", "PZVEI", "CCIR",
                                                  "ZVEI-III", "EIA",    "DZVEI",   "NATEL"};
// Kept as texts and matched whole; the index is the code, so "20" is 0 and "100" is 6.
const std::array<const char*, 7> kTonePeriods = {"20", "33", "40", "50", "60", "70", "100"};
// The code just past the last index of kToneSetNames. It has no entry there because its name is
// translated, while the standard names are not.
constexpr int16_t kUserDefined = 9;

QString tr(const char* english) { return NLSFmt(QString::fromUtf8(english)); }

// The message is looked up by its English text, and the bracketed location fills its %0:s. It only
// shows the message: the caller must leave by itself and decides what value stands.
void refuse(const char* message, const char* location)
{
    NLSMsgBox(NLSFmt(QString::fromUtf8(message), QStringList{QString::fromLatin1(location)}), 16);
}

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A whole number as a conversion to a 16-bit integer reads it: the locale's
// form or the plain one, rounded half to even; raises type mismatch or
// overflow.
int16_t toInteger(const QString& text)
{
    const std::optional<double> d = plat::TryLocaleNumber(text);
    if (!d)
        plat::Raise(plat::ErrNo::TypeMismatch);
    // Both failures are raised, not returned, so a caller without a trap passes them on.
    return plat::ToWhole<int16_t>(*d);
}

QString hex4(int16_t value)
{
    // The cast to unsigned keeps a negative value at four digits: -1 gives "FFFF", not a minus
    // sign or eight digits. 1060 gives "0424".
    return QString::number(static_cast<uint16_t>(value), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// Searches column 0, the four hex digits of the frequency. The result points into the global
// table, so it sees later changes there; null means no match. LoadSelcallToneTable must have run
// first.
const ToneEntry* userTone(const QString& key)
{
    // Entries count from 1, as the loader fills them; entry 0 is not searched.
    for (int entry = 1; entry <= 55; ++entry)
        if (sameText(g_SelcallToneTable[entry][0], key))
            return &g_SelcallToneTable[entry];
    return nullptr;
}

} // namespace

int16_t ReturnToneSetValue(const QString& toneSetName)
{
    int16_t result = 0;
    TrappedVoid(QStringLiteral("ReturnToneSetValue"), [&] {
        // Compares the whole text, so "ZVEI-I" can't match "ZVEI-II". "Based on CCIR" gives 4 just
        // as "CCIR" does, with the phrase taken in the current translation.
        for (int16_t code = 0; code < static_cast<int16_t>(kToneSetNames.size()); ++code) {
            const QString name = QString::fromLatin1(kToneSetNames[code]);
            if (sameText(toneSetName, name) ||
                sameText(toneSetName, NLSFmt(QStringLiteral("Based on %0:s"), QStringList{name}))) {
                result = code;
                // Leaves only the lambda; the outer function then returns the result set here.
                return;
            }
        }
        if (sameText(toneSetName, tr("User Defined"))) {
            result = kUserDefined;
            return;
        }
        // The result is still 0 here, which is also the code of "EEA", so a caller can't tell a
        // refused name by the value alone.
        refuse("Not a valid Tone Set. %0:s", "[ReturnToneSetValue]");
    });
    return result;
}

QString ReturnToneSetString(int16_t toneSetCode)
{
    QString result;
    TrappedVoid(QStringLiteral("ReturnToneSetString"), [&] {
        // The range is tested before indexing; the array has no entry for the user-defined code,
        // which the next branch handles.
        if (toneSetCode >= 0 && toneSetCode < static_cast<int16_t>(kToneSetNames.size()))
            result = QString::fromLatin1(kToneSetNames[toneSetCode]);
        else if (toneSetCode == kUserDefined)
            result = tr("User Defined");
        else
            refuse("Not a valid Tone Set. %0:s", "[ReturnToneSetString]");
    });
    return result;
}

int16_t ReturnTonePeriodValue(const QString& tonePeriod)
{
    int16_t result = 0;
    TrappedVoid(QStringLiteral("ReturnTonePeriodValue "), [&] {
        for (int16_t code = 0; code < static_cast<int16_t>(kTonePeriods.size()); ++code)
            if (sameText(tonePeriod, QString::fromLatin1(kTonePeriods[code]))) {
                result = code;
                return;
            }
        refuse("Not a valid Tone Period. %0:s", "[ReturnTonePeriodValue]");
    });
    return result;
}

QString ReturnTonePeriodString(int16_t tonePeriodCode)
{
    QString result;
    TrappedVoid(QStringLiteral("ReturnTonePeriodString"), [&] {
        if (tonePeriodCode >= 0 && tonePeriodCode < static_cast<int16_t>(kTonePeriods.size()))
            result = QString::fromLatin1(kTonePeriods[tonePeriodCode]);
        else
            refuse("Not a valid Tone Period. %0:s", "[ReturnTonePeriodString]");
    });
    return result;
}

int16_t ReturnToneValue(const QString& tone)
{
    int16_t result = 0;
    TrappedVoid(QStringLiteral("ReturnToneValue "), [&] {
        // A text that sorts between "0" and "9" or "A" and "F" is taken as
        // hex, so "10" is read (as 16) and refused as a tone below.
        const QString t = tone.toUpper();
        // Compares as text, not as a number: the empty text sorts before "0" and is refused, and
        // "FF" sorts after "F" and is refused too, while "AB" passes on to the conversion.
        const bool digitRange = t >= QLatin1String("0") && t <= QLatin1String("9");
        const bool letterRange = t >= QLatin1String("A") && t <= QLatin1String("F");
        if (!digitRange && !letterRange) {
            refuse("Not a valid Tone. %0:s", "[ReturnToneValue]");
            return;
        }
        bool ok = false;
        const uint value = t.toUInt(&ok, 16);
        // Reached by texts such as "1G", which sort within the range but are not hex.
        if (!ok)
            plat::Raise(plat::ErrNo::TypeMismatch);
        // Checked before the narrowing cast: "8000" is 32768 and would turn negative in 16 bits.
        if (value > 32767)
            plat::Raise(plat::ErrNo::Overflow);
        result = static_cast<int16_t>(value);
        if (result > 15)
            refuse("Not a valid Tone. %0:s", "[ReturnToneValue]");
    }, true);
    return result;
}

QString ReturnToneString(int16_t toneValue)
{
    // The sixteen digits made once: every tone of every sequence read
    // passes here.
    static const std::array<QString, 16> kDigits = [] {
        std::array<QString, 16> digits;
        for (int v = 0; v < 16; ++v)
            digits[static_cast<size_t>(v)] = QString::number(v, 16).toUpper();
        return digits;
    }();
    QString result;
    TrappedVoid(QStringLiteral("ReturnToneString"), [&] {
        if (toneValue >= 0 && toneValue <= 15)
            result = kDigits[static_cast<size_t>(toneValue)];
        else
            refuse("Not a valid Tone. %0:s", "[ReturnToneString]");
    }, true);
    return result;
}

int16_t ReturnBCD(const QString& character)
{
    int16_t result = 0;
    TrappedVoid(QStringLiteral("ReturnBCD "), [&] {
        // Only longer texts stop here; an empty one goes on as a null character and is refused by
        // the last branch, giving 0.
        if (character.size() > 1) {
            refuse("Tone may only be one digit. %0:s", "[ReturnBCD]");
            return;
        }
        const QChar c = character.isEmpty() ? QChar() : character.at(0).toUpper();
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            result = static_cast<int16_t>(c.unicode() - '0');
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            result = static_cast<int16_t>(c.unicode() - 'A' + 10);
        else if (c != QLatin1Char('V'))
            refuse("Not a valid character. %0:s", "[ReturnBCD]");
    });
    return result;
}

QString ReturnToneSetFreq(int16_t toneSetCode, int16_t toneValue, int16_t column)
{
    const std::array<ToneEntry, 16>* set = StandardToneSet(toneSetCode);
    // Tested before the tone and column, so the user-defined code 9 gives an empty text even with
    // a tone out of range.
    if (!set)
        return {};
    if (toneValue < 0 || toneValue > 15 || column < 0 || column > 2)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    return (*set)[toneValue][column];
}

bool LookUpUserDefinedTone(const QString& frequencyHz, int16_t& lowCode, int16_t& highCode)
{
    // "1060" becomes 1060, then "0424", the key of entry 21. A text that is no number raises here,
    // before either bound is written.
    const ToneEntry* entry = userTone(hex4(toInteger(frequencyHz)));
    if (!entry) {
        lowCode = 0;
        highCode = 0;
        NLSMsgBox(tr("Not a valid User Defined Tone."), 64);
        return false;
    }
    lowCode = static_cast<int16_t>(ConvATwoByteHexNumToInteger((*entry)[1]).toInt());
    highCode = static_cast<int16_t>(ConvATwoByteHexNumToInteger((*entry)[2]).toInt());
    return true;
}

QString ReturnUserDefinedSelcallToneData(const QString& key, int16_t column)
{
    if (column < 0 || column > 2)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    // Pads a short key, so "424" finds "0424"; a longer key is not cut and finds nothing.
    const ToneEntry* entry = userTone(key.rightJustified(4, QLatin1Char('0')));
    if (!entry) {
        refuse("Could not find the data in function. %0:s", "[ReturnUserDefinedSelcallToneData]");
        // A plain text, not a boolean; callers must compare it with the column text they expect.
        return QStringLiteral("False");
    }
    return (*entry)[column];
}

} // namespace mavek

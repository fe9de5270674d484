// The field validation primitives, their range wrappers and list
// validators, and the network, acquisition and channel-number validators.
#include "validation/Validators.h"

#include "common/FieldChecks.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "validation/ValidateKit.h"


#include <cmath>
#include <initializer_list>
#include <optional>

namespace ralun {

namespace vkit {

QString Word(const char* english) { return NLSFmt(QString::fromLatin1(english)); }

void Inform(const char* english, const QStringList& args, int style)
{
    NLSMsgBox(NLSFmt(QString::fromLatin1(english), args), style);
}

QString NetworkField(const char* field)
{
    // Without a current network this raises instead of giving an empty text. A Null field does
    // come back empty, and a validator that passes it on to NumberOf then ends in failure 13.
    if (!g_rsNonGridData)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const QVariant v = g_rsNonGridData->Field(QString::fromLatin1(field));
    return v.isNull() ? QString() : v.toString();
}

double NumberOf(const QString& text)
{
    const std::optional<double> number = plat::TryLocaleNumber(text);
    if (!number)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return *number;
}

bool IsNumber(const QString& text) { return plat::TryLocaleNumber(text).has_value(); }

} // namespace vkit

using namespace vkit;

namespace {

// The suite's range and character checks with this program's rules: a
// fraction is checked like any other number, a text that is no number is a
// failure for the caller, equal bounds name the only valid entry, and
// characters compare case-sensitively.
app::FieldCheckRules rules()
{
    app::FieldCheckRules r;
    r.fractionPasses = true;
    r.nonNumberRaises = true;
    r.equalBoundsOnlyEntry = true;
    r.caseSensitive = true;
    r.inform = [](const QString& english, const QStringList& args) { NLSMsgBox(NLSFmt(english, args), kInformation); };
    r.decimalSymbol = g_DecimalSymbol.isEmpty() ? QStringLiteral(".") : g_DecimalSymbol.left(1);
    return r;
}

// Brings numbers and texts to one form for the range check. Seventeen significant digits are
// enough to read a double back unchanged, True becomes "-1" as in Visual Basic, and a null becomes
// the empty text, which the number reading refuses with failure 13.
QString variantText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    default:
        return value.isNull() ? QString() : value.toString();
    }
}

bool oneOf(const QString& text, std::initializer_list<const char*> words)
{
    // Each word is translated at the time of the comparison, so a text stored in another language
    // matches none. The whole text must agree, including case and blanks.
    for (const char* w : words) {
        if (text == Word(w))
            return true;
    }
    return false;
}

} // namespace

// --- Primitives --------------------------------------------------------------

bool ValidateHexNumber(const QString& value, int16_t minLength, int16_t maxLength, bool showMessage)
{
    bool result = true;
    int fault = 0;
    for (const QChar c : value) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')))) {
            fault = 1;
            result = false;
        }
    }
    if ((maxLength != 0 && value.size() > maxLength) || value.size() < minLength) {
        fault = 2;
        result = false;
    }
    if (showMessage && fault == 1)
        Inform("Please enter a valid Hexidecimal Number.");
    else if (showMessage && fault == 2 && minLength == maxLength)
        Inform("Please enter a hexidecimal number %0:s characters long.", {QString::number(minLength)});
    else if (showMessage && fault == 2)
        Inform("Please enter a hexidecimal number between %0:s and %1:s characters long.",
               {QString::number(minLength), QString::number(maxLength)});
    return result;
}

bool ValidateNumericRange(const QVariant& value, double minimum, double maximum, int16_t multipleOf,
                          bool showMessage)
{
    // The fixed and derived ranges in the wrappers below all end here, so the treatment of
    // fractions, equal bounds and texts that are no numbers is set once, in rules().
    return app::CheckNumericRange(variantText(value), minimum, maximum, multipleOf, showMessage, rules());
}

bool ValidateCharacters(const QString& text, const QString& allowed, bool showMessage, bool allowEmpty)
{
    if (allowEmpty && text.isEmpty())
        return true;
    qsizetype first = 0;
    // Finds the first character that is not a blank. An empty text without allowEmpty also ends at
    // its size and is refused silently; "  A" goes on with its leading blanks, which must then be
    // among the allowed characters themselves.
    while (first < text.size() && text[first] == QLatin1Char(' '))
        ++first;
    if (first == text.size())
        return false;
    return app::CheckCharacters(text, allowed, showMessage, rules());
}

QString DisplayCharacterSet()
{
    // Holds capitals only, and the comparison is case-sensitive, so lower-case letters are
    // refused. The ampersand stands twice, which makes no difference to the test.
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 \"!#$%^&&*+=_-{}[]<>(),.:;?|/'`@");
}

bool ValidateDisplayText(const QString& text, bool showMessage)
{
    // A text that is too long is refused without a message even when showMessage is set. A text of
    // blanks only is refused as well, although the blank belongs to the set.
    if (text.size() > 12)
        return false;
    return ValidateCharacters(text, DisplayCharacterSet(), showMessage, true);
}

bool ValidateDurationField(int keyCode, const QString& allowed)
{
    for (const QChar c : allowed) {
        // Compares the code with the character's UTF-16 value: "5" matches 53, and "a" (97)
        // differs from "A" (65). An empty allowed list lets nothing through.
        if (c.unicode() == keyCode)
            return true;
    }
    return false;
}

// --- Range wrappers ----------------------------------------------------------

bool ValidateManufacturersCode(const QString& value, bool showMessage)
{
    return ValidateNumericRange(value, 0, 255, 0, showMessage);
}

bool ValidateModelCode(const QString& value, bool showMessage) { return ValidateNumericRange(value, 0, 15, 0, showMessage); }

bool ValidateESSN(const QString& value, bool showMessage)
{
    // The two words have to be accepted before the range test, which would raise failure 13 for
    // them.
    if (value == Word("NOT SET") || value == Word("SET"))
        return true;
    return ValidateNumericRange(value, 0, 16777215, 0, showMessage);
}

bool ValidateANNFtDiv(const QString& value, bool showMessage) { return ValidateNumericRange(value, 7, 9, 0, showMessage); }

bool ValidateGroupPrefix(const QString& value, const QString& groupNumber, bool showMessage)
{
    // For a group number other than "0" both bounds are 0, and equal bounds leave 0 as the only
    // valid entry. The number is compared as text, so "00" does not count as "0".
    const double maximum = groupNumber == QLatin1String("0") ? 127 : 0;
    return ValidateNumericRange(value, 0, maximum, 0, showMessage);
}

bool ValidateGroupIdent(const QString& value, const QString& prefix, const QString& groupNumber, bool showMessage)
{
    if (groupNumber != QLatin1String("0"))
        return ValidateNumericRange(value, 0, 0, 0, showMessage);
    // Ident 0 is accepted only together with prefix "0": prefix "0" allows 0 to 8100, prefix "12"
    // allows 1 to 8100. The prefix is compared as text.
    return ValidateNumericRange(value, prefix == QLatin1String("0") ? 0 : 1, 8100, 0, showMessage);
}

// The negation turns the range test into a refusal flag. The lower bound follows the size of the
// fleet: with a highest number of 89 the range is 20 to 89, so "45" gives False and is accepted;
// with 899 it is 200 to 899.
bool ValidatePrimeDespNum(const QString& value, const QString& /*unused*/, int16_t highestIndNumber, bool showMessage)
{
    return !ValidateNumericRange(value, highestIndNumber < 100 ? 20 : 200, highestIndNumber, 0, showMessage);
}

bool ValidatePrimeEmergNum(const QString& value, const QString& unused, int16_t highestIndNumber, bool showMessage)
{
    return ValidatePrimeDespNum(value, unused, highestIndNumber, showMessage);
}

// Same range as ValidateFleetDefnStartPrefix but the opposite sense: True here means refused, so
// the two cannot be swapped.
bool ValidatePrimeEmergPrefix(const QString& value, bool showMessage)
{
    return !ValidateNumericRange(value, 0, 127, 0, showMessage);
}

bool ValidatePrimeEmergIdent(const QString& value, const QString& prefix, bool showMessage)
{
    return !ValidateNumericRange(value, prefix != QLatin1String("0") ? 1 : 0, 8100, 0, showMessage);
}

bool ValidateFleetDefnStartPrefix(const QString& value, bool showMessage)
{
    return ValidateNumericRange(value, 0, 127, 0, showMessage);
}

// Looks at the stop alone. That it is not below the start has to be checked apart from this, as
// CheckReadFleetStructure does after a read.
bool ValidateFleetDefnStopPrefix(const QString& value, bool showMessage)
{
    return ValidateNumericRange(value, 0, 127, 0, showMessage);
}

// Limits the field alone; the joint limit of 10 for FPP and MEP is not tested here.
bool ValidateFleetDefnFPP(const QString& value, bool showMessage) { return ValidateNumericRange(value, 0, 10, 0, showMessage); }

bool ValidateLookupEntry(const QString& value, bool showMessage)
{
    return ValidateNumericRange(value, 200, 327, 0, showMessage);
}

bool ValidateMaximumVolume(const QString& value, bool showMessage)
{
    return ValidateNumericRange(value, 0, 255, 0, showMessage);
}

bool ValidateMinimumVolume(const QString& value, bool showMessage)
{
    return ValidateNumericRange(value, 0, 255, 0, showMessage);
}

bool ValidateVolumeLevel(const QString& value, bool showMessage) { return ValidateNumericRange(value, 0, 255, 0, showMessage); }

bool ValidateScramblerFrequency(const QString& value, bool showMessage)
{
    return ValidateNumericRange(value, 2800, 3333, 0, showMessage);
}

// --- List validators -----------------------------------------------------------

QString ValidateBand(const QString& text)
{
    const QString code = text.left(2);
    for (const char* band : {"A4", "B1", "C0", "D1", "G2", "H5", "H6", "K6", "L3"}) {
        if (code == QLatin1String(band))
            return QStringLiteral("0");
    }
    return QStringLiteral("False");
}

bool ValidateDiallingScheme(const QString& text)
{
    return oneOf(text, {"MPT 1343", "ZVEI", "Number Presets", "Nokia ANN", "CPSX"});
}

bool ValidateAnnNumModel(const QString& text) { return oneOf(text, {"Small", "Medium", "Large", "Extended Large"}); }

bool ValidateMPTDynRegroup(const QString& text) { return oneOf(text, {"Disabled", "Standard", "Dolv"}); }

bool ValidateNetworkType(const QString& text) { return oneOf(text, {"Regional", "National"}); }

int16_t ValidateBandWidth(const QString& text)
{
    if (text == Word("Universal Band"))
        return 2;
    if (text == Word("Wide Band"))
        return 1;
    return 0;
}

bool ValidatePreEmphasis(const QString& text) { return oneOf(text, {"Other", "French"}); }

bool ValidateMultipleRegistration(const QString& text) { return oneOf(text, {"Enabled", "Disabled"}); }

bool ValidateUponError(const QString& text) { return oneOf(text, {"Reset", "Indicate Error"}); }

bool ValidateLookupCallType(const QString& text) { return oneOf(text, {"Group", "Individual"}); }

// --- Network, acquisition and channel-number validators ----------------------

bool ValidateCallTimeLimit(const QString& value, bool showMessage)
{
    // Zero is taken as text before the ranges; "00" would go on to the range 10 to 254 and be
    // refused.
    if (value == QLatin1String("0"))
        return true;
    // The value picks the range it is judged by, and so the range its message names. 255 and 290
    // are measured against 300 to 780 and refused; 360 passes, while 330 fails as no multiple of
    // 60.
    if (plat::ToWhole<int16_t>(NumberOf(value)) >= 255)
        return ValidateNumericRange(value, 300, 780, 60, showMessage);
    return ValidateNumericRange(value, 10, 254, 0, showMessage);
}

bool ValidateSILFieldLength(const QVariant& length, const QString& networkType)
{
    if (NumberOf(variantText(length)) == 0)
        return true;
    // Length 0 has passed above on either network type. Any type other than "Regional" gets the
    // upper limit of 9.
    return ValidateNumericRange(length, 3, networkType == Word("Regional") ? 4 : 9, 0, true);
}

// A network type that is neither of the two words has no limit here and passes with any count.
bool ValidateNetworkIDCodeCount(const QString& networkType, int16_t count, bool showMessage)
{
    if (networkType == Word("Regional") && count > 8) {
        if (showMessage)
            Inform("A Regional Network can only have a maximum of 8 Network Identity Codes");
        return false;
    }
    if (networkType == Word("National") && count > 1) {
        if (showMessage)
            Inform("A National Network can only have 1 Network Identity Code");
        return false;
    }
    return true;
}

bool ValidateZoneFieldLength(const QString& authType)
{
    // With a zone field of length 0 only "Full" is accepted, so "Area" is refused along with
    // "Zone". An empty field in the network's row is failure 13 and not a length of 0.
    if (NumberOf(NetworkField("ZoneFieldLength")) == 0)
        return authType == Word("Full");
    return oneOf(authType, {"Full", "Area", "Zone"});
}

bool ValidateAreaFieldLength(const QString& code, const QString& authType, bool showMessage)
{
    // The limits for "Full" are the largest values of 4 and 9 bits, the same lengths that
    // ValidateNDDNetworkType allows for the two network types.
    if (authType == Word("Full"))
        return ValidateNumericRange(code, 0, NetworkField("NetworkType") == Word("Regional") ? 15 : 511, 0, showMessage);
    // The limit is the largest value the field's bits can hold: a length of 3 gives 0 to 7. A
    // length of 0 gives 2^0 - 1 = 0, so both bounds are equal and only 0 passes.
    if (authType == Word("Area"))
        return ValidateNumericRange(code, 0, std::pow(2.0, NumberOf(NetworkField("AreaFieldLength"))) - 1, 0,
                                    showMessage);
    if (authType == Word("Zone"))
        return ValidateNumericRange(code, 0, std::pow(2.0, NumberOf(NetworkField("ZoneFieldLength"))) - 1, 0,
                                    showMessage);
    if (showMessage)
        Inform("Unexpected Auth Type in validating code value. Please notify Customer Support.", {}, kCritical);
    return false;
}

bool ValidateNDDNetworkType(const QString& fieldLength, bool showMessage)
{
    return ValidateNumericRange(fieldLength, 1, NetworkField("NetworkType") == Word("Regional") ? 4 : 9, 0,
                                showMessage);
}

bool ValidateNDDValue(const QString& text, bool showMessage) { return ValidateNumericRange(text, 1, 10, 0, showMessage); }

bool ValidateNDDRange(const QString& value, const QString& fieldLength, bool showMessage)
{
    // A length of 4 gives 0 to 15, a length of 9 gives 0 to 511. The length itself is not checked
    // here, and an empty one raises failure 13, so it should have passed ValidateNDDNetworkType
    // first.
    return ValidateNumericRange(value, 0, std::pow(2.0, NumberOf(fieldLength)) - 1, 0, showMessage);
}

bool ValidateConvChannelNumber(const QString& value, bool showMessage)
{
    // The scheme is read from the current network at each call, so a network must be loaded. Under
    // ZVEI there are nine numbers, 101 to 109; under any other scheme 110 is valid too.
    return ValidateNumericRange(value, 101, DiallingScheme() == Word("ZVEI") ? 109 : 110, 0, showMessage);
}

} // namespace ralun

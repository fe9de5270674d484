// The validators of the numbers that address a radio under the network's
// dialling scheme: fleet identity, unit identity and its call ranges, the
// 5-digit lookup grid and the preset call strings.
#include "validation/Validators.h"

#include "platform/Numbers.h"
#include "validation/Numbering.h"
#include "validation/ValidateKit.h"

#include <algorithm>
#include <cmath>

namespace ralun {

using namespace vkit;

namespace {

// The characters that both preset-call validators let through; ValidatePresetCallString adds rules
// for short digit-only strings on top of this set.
const QString kCallCharacters = QStringLiteral("0123456789#*");

// Scheme names are compared in their translated form, so a caller has to pass the translated text;
// an untranslated name would drop through to the branch for the remaining schemes.
bool isAnn(const QString& scheme) { return scheme == Word("Nokia ANN"); }
bool isCpsx(const QString& scheme) { return scheme == Word("CPSX"); }
bool isZvei(const QString& scheme) { return scheme == Word("ZVEI"); }

// The fleet size of the current network's ANN fleet.
QString annFleetSize()
{
    // The -1 for FPP makes ReturnFleetSize look up FPP and MEP of the prefix in the fleet
    // structure. After a failure it gives an empty text, which bySize turns into the range 0 to 0.
    return ReturnFleetSize(NetworkField("ANNPrefix"), NetworkField("ANNFleet"), -1, -1);
}

// Bounds by the ANN fleet size; another size leaves both at 0.
struct Bounds {
    double minimum = 0;
    double maximum = 0;
};

// The size is a translated text, as ReturnFleetSize gives it. The callers hand in all three ranges
// and get back the one that applies.
Bounds bySize(const QString& size, Bounds large, Bounds small, Bounds mini)
{
    if (size == Word("Large"))
        return large;
    if (size == Word("Small"))
        return small;
    if (size == Word("Mini"))
        return mini;
    return {};
}

// Turns the answer round: ValidateNumericRange gives true for an accepted value, this gives true
// for a refused one. The validators that return refusedBy therefore report true for "refused",
// while those that return ValidateNumericRange directly report true for "accepted". Check which
// kind a validator is before calling it or moving code between them.
bool refusedBy(const QString& value, Bounds b, bool showMessage)
{
    return !ValidateNumericRange(value, b.minimum, b.maximum, 0, showMessage);
}

// The last number a fleet of the MPT 1343 fleet number reaches, from the
// first number of its range (halves round to even).
double fleetReach(double fleetNumber, double first) { return std::nearbyint(8100 - 2 * (fleetNumber - 2000) + first); }

// Only the ASCII digits count, and an empty text is not a number. ValidatePresetCallString relies
// on both before it measures and converts the text.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

// Returns true when the value is refused. A groupFlag of 0 asks for an individual number, any
// other value for a group number; the ANN and CPSX branches do not look at it.
bool ValidateFleetNumberPrefix(const QString& value, const QString& diallingScheme, int16_t highestNumber,
                               bool showMessage, int16_t groupFlag)
{
    if (isAnn(diallingScheme))
        return refusedBy(value, {20, static_cast<double>(highestNumber)}, showMessage);
    if (isCpsx(diallingScheme)) {
        // A blank is refused here, before the text is converted to a number.
        if (value.isEmpty()) {
            if (showMessage)
                Inform("Field cannot be blank.");
            return true;
        }
        const auto number = plat::ToWhole<int32_t>(NumberOf(value));
        // ValidateLMSNumber also takes five-digit and eight-digit numbers that carry their own
        // fleet, but this field holds a unit number alone, hence the extra limit of 999. The kind
        // "U" selects individual numbers, as any kind but "G" does. Prefix and fleet come from the
        // current network, not from the caller.
        const bool refused = !ValidateLMSNumber(g_rsFleetStructGrid, number,
                                                plat::ToWhole<int16_t>(NumberOf(NetworkField("FleetNumberPrefix"))),
                                                plat::ToWhole<int16_t>(NumberOf(NetworkField("FleetIndNumber"))),
                                                QStringLiteral("U"))
                             || number > 999;
        if (refused && showMessage)
            Inform("Invalid CPSX radio unit number. Please refer to on-line help.");
        return refused;
    }
    const double highest = highestNumber;
    // The highest number decides whether the fleet uses two or three digits: 89 gives the range 20
    // to 89, 899 gives 200 to 899.
    if (groupFlag == 0)
        return refusedBy(value, {highestNumber < 100 ? 20.0 : 200.0, highest}, showMessage);
    if (highestNumber > 99)
        return refusedBy(value, {900, highest}, showMessage);
    // A highest group number of 0 leaves 0 as the one valid entry. Without this case the last line
    // would test against 90 to 0, which no number can meet.
    if (highestNumber == 0)
        return refusedBy(value, {0, 0}, showMessage);
    return refusedBy(value, {90, highest}, showMessage);
}

// Returns true when the value is accepted. The Small model gives true for any value; a value other
// than blank or a single space also brings up the message if messages are on.
bool ValidateANNPrefix(const QString& value, const QString& numberingModel, bool showMessage)
{
    if (numberingModel == Word("Small")) {
        if (showMessage && !value.isEmpty() && value != QLatin1String(" "))
            Inform("Please advise support: Validating ANN Prefix values when Num Mode is Small.", {}, kCritical);
        return true;
    }
    if (numberingModel == Word("Medium"))
        return ValidateNumericRange(value, 0, 9, 0, showMessage);
    if (numberingModel == Word("Large"))
        return ValidateNumericRange(value, 0, 99, 0, showMessage);
    // Reached for Extended Large and for any text that is not one of the three models above; 0 to
    // 127 is the full span of MPT 1327 prefixes.
    return ValidateNumericRange(value, 0, 127, 0, showMessage);
}

// Returns true when the value is accepted. FPP splits the fleet numbers of a prefix: large fleets
// have 0 to FPP - 1, the others start at 10 x FPP. With FPP 3 the valid numbers are 0 to 2 and 30
// to 99.
bool ValidateANNFleetNumber(const QString& value, const QString& annPrefix, bool showMessage)
{
    const QString fppText = GetFPP(annPrefix);
    const int16_t n = plat::TextToWhole<int16_t>(fppText);
    const double v = NumberOf(value);
    // The value is already known to be at most n - 1, so this call is left to catch what lies
    // below 0.
    if (v <= n - 1)
        return ValidateNumericRange(value, 0, n, 0, showMessage);
    // The gap between the two ranges, 3 to 29 for FPP 3. FPP 0, 1 and 10 have their own wording
    // because one of the ranges is then empty or a single number.
    if (v < 10 * n) {
        if (showMessage) {
            if (fppText == QLatin1String("0"))
                Inform("The ANN Fleet Number should be in the range 00 to 99.");
            else if (fppText == QLatin1String("1"))
                Inform("The ANN Fleet Number should be 0 or in the range 10 to 99.");
            else if (fppText == QLatin1String("10"))
                Inform("The ANN Fleet Number should be in the range 0 to 9.");
            else
                Inform("The ANN Fleet Number should be in the range 0 to %0:s or int the range %1:s to 99",
                       {QString::number(n - 1), QString::number(10 * n)});
        }
        return false;
    }
    // For FPP 10 the lower bound is 100, so nothing passes here and only the fleets 0 to 9 remain.
    return ValidateNumericRange(value, 10 * n, 99, 0, showMessage);
}

// Returns true when the value is accepted. Any size other than Mini and Small, an empty one
// included, is checked as a large fleet, whereas bySize narrows an unknown size to 0.
bool ValidateANNIdent(const QString& value, const QString& fleetSize, bool showMessage)
{
    if (fleetSize == Word("Mini"))
        return ValidateNumericRange(value, 20, 41, 0, showMessage);
    if (fleetSize == Word("Small"))
        return ValidateNumericRange(value, 20, 89, 0, showMessage);
    return ValidateNumericRange(value, 200, 899, 0, showMessage);
}

// The group counterpart of ValidateANNIdent, with the same fallback to the large range for an
// unknown size.
bool ValidateGroupANNIdent(const QString& value, const QString& fleetSize, bool showMessage)
{
    if (fleetSize == Word("Mini"))
        return ValidateNumericRange(value, 90, 93, 0, showMessage);
    if (fleetSize == Word("Small"))
        return ValidateNumericRange(value, 90, 99, 0, showMessage);
    return ValidateNumericRange(value, 900, 998, 0, showMessage);
}

// Returns true when the value is refused.
bool ValidateRangeIndividFrom(const QString& value, const QString& diallingScheme, int16_t highestIndNumber,
                              bool showMessage)
{
    // A plain "0" is accepted under every scheme, though it lies below the ranges that follow. The
    // comparison is by text, so "00" does not match and goes on to the range check.
    if (value == QLatin1String("0"))
        return false;
    if (isAnn(diallingScheme))
        return refusedBy(value, bySize(annFleetSize(), {200, 899}, {20, 89}, {20, 41}), showMessage);
    if (isCpsx(diallingScheme))
        return refusedBy(value, {200, 899}, showMessage);
    return refusedBy(value, {highestIndNumber < 100 ? 20.0 : 200.0, static_cast<double>(highestIndNumber)},
                     showMessage);
}

// Returns true when the value is refused. The start of the range serves as the lower bound, so the
// end cannot lie before it; an end equal to the start gives a range of one number.
bool ValidateRangeIndividTo(const QString& value, const QString& diallingScheme, int16_t rangeStart,
                            int16_t highestIndNumber, bool showMessage)
{
    // An end of "0" goes with a start of 0. With a start of 200 the same "0" goes on to the range
    // check and is refused.
    if (value == QLatin1String("0") && rangeStart == 0)
        return false;
    const double start = rangeStart;
    if (isAnn(diallingScheme))
        return refusedBy(value, bySize(annFleetSize(), {start, 899}, {start, 89}, {start, 41}), showMessage);
    if (isCpsx(diallingScheme))
        return refusedBy(value, {start, 899}, showMessage);
    return refusedBy(value, {start, static_cast<double>(highestIndNumber)}, showMessage);
}

// Returns true when the value is refused. Zero is recognised by its numeric value here, not by its
// text as in ValidateRangeIndividFrom.
bool ValidateRangeGroupFrom(const QString& value, const QString& diallingScheme, int16_t highestGrpNumber,
                            bool showMessage)
{
    const bool zero = NumberOf(value) == 0;
    if (isAnn(diallingScheme)) {
        // A zero is checked against 0 to 0 instead of being accepted outright, so the text still
        // goes through ValidateNumericRange.
        if (zero)
            return refusedBy(value, {0, 0}, showMessage);
        return refusedBy(value, bySize(annFleetSize(), {900, 998}, {90, 99}, {90, 93}), showMessage);
    }
    if (isCpsx(diallingScheme))
        return refusedBy(value, zero ? Bounds{0, 0} : Bounds{900, 998}, showMessage);
    // A highest group number of 0 leaves 0 as the only valid start.
    if (zero || highestGrpNumber == 0)
        return refusedBy(value, {0, 0}, showMessage);
    return refusedBy(value, {highestGrpNumber < 100 ? 90.0 : 900.0, static_cast<double>(highestGrpNumber)},
                     showMessage);
}

// Returns true when the value is refused. In every scheme a start of 0 forces the end to 0 as
// well: start 0 with end 950 is checked against 0 to 0 and refused.
bool ValidateRangeGroupTo(const QString& value, const QString& diallingScheme, int16_t rangeStart,
                          int16_t highestGrpNumber, bool showMessage)
{
    const double start = rangeStart;
    if (isAnn(diallingScheme)) {
        if (rangeStart == 0)
            return refusedBy(value, {start, 0}, showMessage);
        return refusedBy(value, bySize(annFleetSize(), {start, 998}, {start, 99}, {start, 93}), showMessage);
    }
    if (isCpsx(diallingScheme))
        return refusedBy(value, {start, rangeStart != 0 ? 999.0 : 0.0}, showMessage);
    return refusedBy(value, {start, rangeStart != 0 ? static_cast<double>(highestGrpNumber) : 0.0}, showMessage);
}

// Returns true when the value is refused. A dialled prefix is the MPT 1327 prefix plus 200, so the
// limits follow those of ValidateANNPrefix: Medium has 0 to 9 and thus 200 to 209, Large 0 to 99
// and thus 200 to 299, Extended Large 0 to 127 and thus 200 to 327. Small has the single prefix
// 200.
bool ValidateFltNumPrefix(const QString& value, const QString& diallingScheme, const QString& numberingModel,
                          bool showMessage)
{
    double maximum = 327;
    if (isAnn(diallingScheme)) {
        if (numberingModel == Word("Small")) {
            maximum = 200;
        } else if (numberingModel == Word("Medium")) {
            maximum = 209;
        } else if (numberingModel == Word("Large")) {
            maximum = 299;
        } else if (numberingModel == Word("Extended Large")) {
            maximum = 327;
        } else {
            // This message appears whatever showMessage says. The check then goes on with the
            // starting maximum of 327.
            Inform("This error indicates a bug in the program. Please advise support that the Fleet Number Prefix "
                   "validation is attempting to validate an ANN system with invalid Numbering Model data.",
                   {}, kCritical);
        }
    }
    return refusedBy(value, {200, maximum}, showMessage);
}

// Returns true when the value is refused. CPSX dials fleets as 20 to 79, the other schemes use MPT
// 1343 fleet numbers. At 6050 fleetReach yields just the first number of the range, since 8100 - 2
// x 4050 is 0.
bool ValidateFltIndNum(const QString& value, const QString& diallingScheme, bool showMessage)
{
    if (isCpsx(diallingScheme))
        return refusedBy(value, {20, 79}, showMessage);
    return refusedBy(value, {2001, 6050}, showMessage);
}

// Returns true when the value is refused. Under CPSX the field has to stay blank, and an entry is
// refused even when no message is shown.
bool ValidateFltGrpNum(const QString& value, const QString& diallingScheme, bool showMessage)
{
    if (isCpsx(diallingScheme)) {
        if (value.isEmpty())
            return false;
        if (showMessage)
            Inform("There was an unexpected error. Please notify support that the FtGrpNum field was validating when "
                   "the dialling scheme was CPSX.",
                   {}, kCritical);
        return true;
    }
    return refusedBy(value, {2001, 6050}, showMessage);
}

// Returns true when the value is refused. CPSX and ANN accept any entry, because their fleet sizes
// come from the fleet structure.
bool ValidateHighestIndNumInFlt(const QString& value, const QString& diallingScheme,
                                const QString& fleetIndNumber, bool showMessage)
{
    if (isCpsx(diallingScheme) || isAnn(diallingScheme))
        return false;
    const bool zvei = isZvei(diallingScheme);
    // With no entry there is no telling two-digit from three-digit numbering, so the range spans
    // both.
    if (value.isEmpty())
        return refusedBy(value, {20, zvei ? 799.0 : 899.0}, showMessage);
    const double f = NumberOf(fleetIndNumber);
    // The entry itself selects the numbering, and the fleet number may lower the limit. For fleet
    // 5800 the reach is 8100 - 2 x 3800 + 200 = 700, so 701 is refused. For fleet 2001 it is 8298,
    // and the cap of 799 or 899 applies.
    if (NumberOf(value) >= 100)
        return refusedBy(value, {200, std::min(fleetReach(f, 200), zvei ? 799.0 : 899.0)}, showMessage);
    return refusedBy(value, {20, std::min(fleetReach(f, 20), zvei ? 79.0 : 89.0)}, showMessage);
}

// Returns true when the value is refused; works like ValidateHighestIndNumInFlt but on the group
// ranges.
bool ValidateHighestGrpNumInFlt(const QString& value, const QString& diallingScheme,
                                const QString& fleetGrpNumber, bool showMessage)
{
    if (isCpsx(diallingScheme) || isAnn(diallingScheme))
        return false;
    const bool zvei = isZvei(diallingScheme);
    if (value.isEmpty())
        return refusedBy(value, {90, zvei ? 999.0 : 998.0}, showMessage);
    const double g = NumberOf(fleetGrpNumber);
    // A group fleet number of 0 allows only 0. It has to be caught before fleetReach, whose result
    // for 0 would lie far above the caps and so limit nothing.
    if (g == 0)
        return refusedBy(value, {0, 0}, showMessage);
    if (NumberOf(value) >= 100) {
        // Group fleet 6020 reaches 8100 - 2 x 4020 + 900 = 960. Where the reach is higher, ZVEI
        // stops at 999 and the other schemes at 998.
        double maximum = std::min(fleetReach(g, 900), 999.0);
        if (!zvei)
            maximum = std::min(maximum, 998.0);
        return refusedBy(value, {900, maximum}, showMessage);
    }
    return refusedBy(value, {90, std::min(fleetReach(g, 90), 99.0)}, showMessage);
}

// Returns true when the pair is accepted. Small fleets start at 10 x FPP and mini fleets at 100 -
// 10 x MEP, so a sum above 10 would make large and mini fleets overlap. FPP 3 with MEP 7 just
// fits, both limits being 30; MEP 8 is refused. Only MEP has its own range checked here.
bool ValidateFPPPlusMEP(const QString& mep, const QString& fpp, bool showMessage)
{
    if (!ValidateNumericRange(mep, 0, 10, 0, showMessage))
        return false;
    if (10 - NumberOf(fpp) < NumberOf(mep)) {
        if (showMessage)
            Inform("FPP and MEP cannot add up to more than 10.");
        return false;
    }
    return true;
}

// Returns true when the value is accepted. The scheme is read from DiallingScheme, not passed in
// as for most validators here.
bool ValidateLookupDialledNumber(const QString& value, bool showMessage)
{
    if (isCpsx(DiallingScheme()))
        return ValidateNumericRange(value, 20, 79, 0, showMessage);
    return ValidateNumericRange(value, 2001, 6050, 0, showMessage);
}

// Returns true when the value is accepted. Any fleet type other than the translated "Individual"
// is checked as a group.
bool ValidateLookupIdent(const QString& value, const QString& diallingScheme, const QString& fleetNumber,
                         const QString& fleetType, bool showMessage)
{
    const bool zvei = isZvei(diallingScheme);
    const double f = NumberOf(fleetNumber);
    // The value selects two-digit or three-digit numbering, and each has its own lower bound. An
    // individual 150 is therefore refused: it counts as three digits and those start at 200.
    const bool threeDigits = NumberOf(value) >= 100;
    if (fleetType != Word("Individual")) {
        if (threeDigits)
            return ValidateNumericRange(value, 900, std::min(fleetReach(f, 900), zvei ? 999.0 : 998.0), 0,
                                        showMessage);
        return ValidateNumericRange(value, 90, std::min(fleetReach(f, 90), 99.0), 0, showMessage);
    }
    if (threeDigits)
        return ValidateNumericRange(value, 200, std::min(fleetReach(f, 200), zvei ? 799.0 : 899.0), 0, showMessage);
    return ValidateNumericRange(value, 20, std::min(fleetReach(f, 20), zvei ? 79.0 : 89.0), 0, showMessage);
}

// Returns true when the shortcut is accepted. Short entries are completed first: with three-digit
// units "21" becomes "21NNN", with two-digit units "210NN". The completed text stays local, so the
// caller's value is not changed.
bool ValidateLookupShortcut(const QString& value, int16_t highestNumberInFleet, bool showMessage)
{
    const bool twoDigitUnits = highestNumberInFleet < 100;
    const QString ending = twoDigitUnits ? QStringLiteral("0NN") : QStringLiteral("NNN");
    QString s = value;
    if (s.size() == 2)
        s += ending;
    else if (s.size() == 3)
        s = s.left(2) + ending;

    const auto refuse = [&](const char* english) {
        if (showMessage)
            Inform(english);
        return false;
    };
    // This has to come first, as the tests below index all five characters.
    if (s.size() != 5)
        return refuse("The length of the shortcut must be 5 digits long.");
    if (s[0] != QLatin1Char('2') && s[0] != QLatin1Char('9'))
        return refuse("The first digit may only be a '2' or a '9'.");
    if (s[1] < QLatin1Char('0') || s[1] > QLatin1Char('9'))
        return refuse("The second digit may only be a number.");
    if (twoDigitUnits && s[2] != QLatin1Char('0'))
        return refuse("Third digit must be an '0' when unit numbers are 2 digits long. TIP: Enter the first 2 digits "
                      "and the rest will be automatically added.");
    if (!twoDigitUnits && s[2] != QLatin1Char('N'))
        return refuse("Third digit must be an 'N' when unit numbers are 3 digits long. TIP: Enter the first 2 digits "
                      "and the rest will be automatically added.");
    if (s[3] != QLatin1Char('N') || s[4] != QLatin1Char('N'))
        return refuse("Fourth and fifth digits must be 'N's. TIP: Enter the first 2 digits and the rest will be "
                      "automatically added.");
    return true;
}

// Returns true when the value is accepted. "NONE" stands for a key without a call and would fail
// the character check. No message is shown for a refused character.
bool ValidateFuncKeyPresetCall(const QString& value, const QString& /*unused*/)
{
    if (value == Word("NONE"))
        return true;
    return ValidateCharacters(value, kCallCharacters, false, false);
}

// Returns true when the string is accepted. Strings that are not one to three plain digits pass
// once their characters are valid; the short numbers are then sorted out, and the order of those
// tests matters.
bool ValidatePresetCallString(const QString& callString, bool showMessage)
{
    const auto refuse = [&](const char* english) {
        if (showMessage)
            Inform(english);
        return false;
    };
    if (callString.isEmpty())
        return refuse("The Preset Call string cannot be blank");
    if (callString == Word("NONE"))
        return refuse("NONE is not a valid Preset Call String");
    if (!ValidateCharacters(callString, kCallCharacters, showMessage, false))
        return false;

    // One closing "#" is ignored, so "12#" is judged as "12". A "#" elsewhere, or a second one,
    // remains and takes the string out of the digit rules.
    QString copy = callString;
    if (copy.endsWith(QLatin1Char('#')))
        copy.chop(1);
    const QString scheme = DiallingScheme();
    // Has to precede the test for a leading zero, which would refuse "000".
    if (isAnn(scheme) && copy == QLatin1String("000"))
        return true;
    if (!allDigits(copy) || copy.size() > 3)
        return true;
    if (copy.size() == 1)
        return refuse("Call string can not be a Preset ID");
    // These four lie within 00 to 19 and would be refused by the next test, so they are settled
    // first: refused under Number Presets, accepted otherwise.
    if (copy == QLatin1String("03") || copy == QLatin1String("04") || copy == QLatin1String("05")
        || copy == QLatin1String("06")) {
        if (scheme == Word("Number Presets"))
            return refuse("Not a valid number for Number Presets");
        return true;
    }
    // The conversion cannot fail, since two or three digits are all that is left at this point.
    const int value = copy.toInt();
    if (copy.size() == 2 && value <= 19)
        return refuse("Call string can not be a Preset ID");
    if (copy.size() == 3 && copy.startsWith(QLatin1Char('0')))
        return refuse("Call string can not be a Preset ID");
    // Only two-digit strings can match: a three-digit string with a value below 100 starts with 0
    // and has been refused above.
    if (isCpsx(scheme) && value >= 20 && value <= 99)
        return refuse("Not a valid number for CPSX Dialing Scheme");
    return true;
}

} // namespace ralun

#include "FieldChecks.h"

#include "common/ProgramState.h"
#include "platform/Error.h"
#include "platform/Numbers.h"


#include <cmath>

namespace app {

namespace {

void inform(const FieldCheckRules& rules, const QString& english, const QStringList& values)
{
    if (rules.inform)
        rules.inform(english, values);
}

void rangeMessage(double minimum, double maximum, bool bShowMsg, const FieldCheckRules& rules)
{
    if (bShowMsg)
        inform(rules, QStringLiteral("Please enter a value between %0:s and %1:s"),
               {BoundText(minimum, rules.decimalSymbol), BoundText(maximum, rules.decimalSymbol)});
}

// The characters of a text of plain ASCII as a set, looked up at once; a
// text with any other character makes no such set (ascii false).
struct AsciiSet {
    bool ascii = true;
    uint64_t bits[2] = {0, 0};

    explicit AsciiSet(const QString& characters)
    {
        for (const QChar c : characters) {
            const char16_t u = c.unicode();
            if (u >= 0x80) {
                ascii = false;
                return;
            }
            bits[u >> 6] |= uint64_t(1) << (u & 63);
        }
    }
    bool has(char16_t u) const { return (bits[u >> 6] >> (u & 63)) & 1; }
    // Without regard to case an ASCII letter is found as either letter
    // (the case folding of a plain ASCII set changes only A to Z).
    bool hasAnyCase(char16_t u) const
    {
        if (u >= u'A' && u <= u'Z')
            return has(char16_t(u + 32));
        if (u >= u'a' && u <= u'z')
            return has(char16_t(u - 32));
        return false;
    }
};

} // namespace

QString BoundText(double number, const QString& decimalSymbol)
{
    if (number == std::floor(number))
        return QString::number(number, 'f', 0);
    QString t = QString::number(number, 'g', 15);
    if (!decimalSymbol.isEmpty())
        t.replace(QLatin1Char('.'), decimalSymbol);
    return t;
}

namespace {
constinit int& g_missingItemsSayWhy = g_Program.missingItemsSayWhy;
}

MissingItemsSayWhy::MissingItemsSayWhy() { ++g_missingItemsSayWhy; }
MissingItemsSayWhy::~MissingItemsSayWhy() { --g_missingItemsSayWhy; }

bool CheckNumericRange(const QString& value, double minimum, double maximum, int16_t multiple, bool bShowMsg,
                       const FieldCheckRules& rules)
{
    double number = 0;
    if (!ReadFieldNumber(value, number)) {
        if (rules.nonNumberRaises)
            plat::Raise(plat::ErrNo::TypeMismatch);
        if (rules.nonNumberShowsRangeMessage || (g_missingItemsSayWhy > 0 && value == QLatin1String("X")))
            rangeMessage(minimum, maximum, bShowMsg, rules);
        return false;
    }
    if (!rules.fractionPasses && number - std::floor(number) > 0)
        return false;
    if (rules.equalBoundsOnlyEntry && minimum == maximum) {
        if (number == minimum)
            return true;
        if (bShowMsg)
            inform(rules, QStringLiteral("The only valid entry is: %0:s"), {BoundText(minimum, rules.decimalSymbol)});
        return false;
    }
    if (number < minimum || number > maximum) {
        rangeMessage(minimum, maximum, bShowMsg, rules);
        return false;
    }
    // The remainder is taken of whole numbers, as an integer division does
    // (the default rounding mode rounds halves to even).
    if (multiple != 0 && std::fmod(std::nearbyint(number), static_cast<double>(multiple)) != 0) {
        if (bShowMsg)
            inform(rules, QStringLiteral("Number must be a muliple of: %0:s"), {QString::number(multiple)});
        return false;
    }
    return true;
}

bool CheckCharacters(const QString& value, const QString& validCharacters, bool bShowMsg,
                     const FieldCheckRules& rules)
{
    if (rules.accepted && rules.accepted(value))
        return true;
    if (value.isEmpty()) {
        if (rules.emptyTextShowsMessage && bShowMsg)
            inform(rules, QStringLiteral("This field contains an invalid character. Valid characters are %0:s"),
                   {validCharacters});
        return false;
    }
    const AsciiSet valid(validCharacters);
    for (const QChar c : value) {
        // A character found as it stands is found in any case too; only the
        // others are looked for again without regard to case.
        bool found = false;
        if (valid.ascii && c.unicode() < 0x80)
            found = valid.has(c.unicode()) || (!rules.caseSensitive && valid.hasAnyCase(c.unicode()));
        else
            found = validCharacters.contains(c) ||
                    (!rules.caseSensitive && validCharacters.contains(c, Qt::CaseInsensitive));
        if (!found) {
            if (bShowMsg)
                inform(rules, QStringLiteral("This field contains an invalid character. Valid characters are %0:s"),
                       {validCharacters});
            return false;
        }
    }
    return true;
}

bool ReadFieldNumber(const QString& text, double& number)
{
    const std::optional<double> read = plat::TryLocaleNumber(text);
    if (read)
        number = *read;
    return read.has_value();
}

} // namespace app

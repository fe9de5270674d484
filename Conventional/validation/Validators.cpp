// The generic field validators and the thin range validators built on them.
#include "validation/Validators.h"

#include "pagefunc/CommonFunc.h"
#include "shell/NLS.h"

#include <QLocale>

#include <cmath>

namespace mavek {

namespace {

// The field's text as a number, read in the user's locale first and in the
// plain form second; false for a text that is no number.
bool readNumber(const QString& text, double& number)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    number = QLocale().toDouble(t, &ok);
    if (!ok)
        number = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(number);
}

// A bound or step as the messages show it: plain decimal digits.
QString plain(double number)
{
    if (number == std::floor(number))
        return QString::number(number, 'f', 0);
    return QString::number(number, 'g', 15);
}

void inform(const QString& english, const QStringList& args)
{
    NLSMsgBox(NLSFmt(english, args), 64);
}

// Steps 3 to 6 of the range rule, on a number already read.
bool checkRange(double number, double minimum, double maximum, int16_t step, bool bShowMsg)
{
    if (number < minimum || number > maximum) {
        if (bShowMsg)
            inform(QStringLiteral("Please enter a value between %0:s and %1:s"), {plain(minimum), plain(maximum)});
        return false;
    }
    // The remainder is taken of whole numbers, as an integer division does.
    if (step != 0 && std::fmod(std::nearbyint(number), static_cast<double>(step)) != 0) {
        if (bShowMsg)
            inform(QStringLiteral("Number must be a muliple of: %0:s"), {QString::number(step)});
        return false;
    }
    return true;
}

bool thinRange(const QString& value, double minimum, double maximum, int16_t step, const char* accepted,
               bool bShowMsg)
{
    if (accepted && value == QLatin1String(accepted))
        return true;
    return ValidateNumericRange(value, minimum, maximum, step, bShowMsg);
}

} // namespace

bool ValidateNumericRange(const QString& value, double minimum, double maximum, int16_t step, bool bShowMsg)
{
    double number = 0;
    if (!readNumber(value, number))
        return false;
    if (number - std::floor(number) > 0)
        return false;
    return checkRange(number, minimum, maximum, step, bShowMsg);
}

bool ValidateLongRange(const QString& value, int32_t minimum, int32_t maximum, int16_t step, bool bShowMsg)
{
    double number = 0;
    if (!readNumber(value, number))
        return false;
    return checkRange(number, minimum, maximum, step, bShowMsg);
}

bool ValidateCharacters(const QString& value, const QString& validCharacters, bool bShowMsg)
{
    if (IsNone(value))
        return true;
    if (value.isEmpty())
        return false;
    for (const QChar c : value) {
        if (!validCharacters.contains(c, Qt::CaseInsensitive)) {
            if (bShowMsg)
                inform(QStringLiteral("This field contains an invalid character. Valid characters are %0:s"),
                       {validCharacters});
            return false;
        }
    }
    return true;
}

bool ValidateRangeOrDisabled(QString& value)
{
    if (!ValidateCharacters(value, QStringLiteral("-0123456789"), true))
        return false;
    // The leading signed whole number; anything else reads as 0.
    qsizetype i = 0;
    const bool negative = value.startsWith(QLatin1Char('-'));
    if (negative)
        ++i;
    long long number = 0;
    while (i < value.size() && value[i].isDigit() && number < 1000000) {
        number = number * 10 + value[i].digitValue();
        ++i;
    }
    if (negative)
        number = -number;
    if (number != 0 && (number > -60 || number < -115)) {
        inform(QStringLiteral("Please enter a value between %0:s and %1:s, or %2:s (disabled)"),
               {QStringLiteral("-115"), QStringLiteral("-60"), QStringLiteral("0")});
        return false;
    }
    value = QString::number(number);
    return true;
}

const QString kDisplayCharacterSet =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ! # $ % ^ && * + = _ - ( ) [ ] < > , . : ; ? ' | / \" ");

bool ValidateDisplayText(const QString& value, bool bShowMsg)
{
    if (value.isEmpty())
        return true;
    if (value.size() > 12)
        return false;
    return ValidateCharacters(value, kDisplayCharacterSet, bShowMsg);
}

namespace {

bool isTranslated(const QString& value, const char* english)
{
    return value.compare(NLSFmt(QString::fromLatin1(english)), Qt::CaseInsensitive) == 0;
}

} // namespace

bool ValidateUserSecurityPIN(const QString& value, bool bShowMsg)
{
    if (isTranslated(value, "NONE"))
        return true;
    return ValidateNumericRange(value, 0, 99999, 0, bShowMsg);
}

bool ValidateESSN(const QString& value, bool bShowMsg)
{
    if (isTranslated(value, "SET") || isTranslated(value, "NOT SET"))
        return true;
    return ValidateNumericRange(value, 1, 16777215, 0, bShowMsg);
}

const QString kDTMFCharacterSet = QStringLiteral("0123456789ABCD*# ");

bool ValidateDTMFPreset(const QString& value, bool bShowMsg)
{
    if (!ValidateCharacters(value, kDTMFCharacterSet, bShowMsg))
        return false;
    if (value.trimmed().isEmpty()) {
        if (bShowMsg)
            inform(QStringLiteral("The DTMF Preset cannot be just spaces."), {});
        return false;
    }
    return true;
}

bool ValidatePresetLabel(const QString& value, bool bShowMsg)
{
    return ValidateCharacters(value, kDisplayCharacterSet, bShowMsg);
}

bool ValidateMDC1200Label(const QString& value, bool bShowMsg) { return ValidatePresetLabel(value, bShowMsg); }

#define KV_DEFINE_RANGE_VALIDATOR(name, minimum, maximum, step, accepted) \
    bool Validate##name(const QString& value, bool bShowMsg)              \
    {                                                                     \
        return thinRange(value, minimum, maximum, step, accepted, bShowMsg); \
    }
KV_RANGE_VALIDATORS(KV_DEFINE_RANGE_VALIDATOR)
#undef KV_DEFINE_RANGE_VALIDATOR

const std::vector<RangeValidatorRow>& RangeValidators()
{
#define KV_RANGE_ROW(name, minimum, maximum, step, accepted) \
    RangeValidatorRow{#name, &Validate##name, minimum, maximum, step, accepted},
    static const std::vector<RangeValidatorRow> rows = {KV_RANGE_VALIDATORS(KV_RANGE_ROW)};
#undef KV_RANGE_ROW
    return rows;
}

} // namespace mavek

// The generic field validators and the thin range validators built on them.
#include "validation/Validators.h"

#include "common/FieldChecks.h"
#include "func/CommonFunc.h"
#include "nls/NLS.h"

namespace mavek {

namespace {

// Binds the shared checks to this program: IsNone decides which text passes as it is, and messages
// go through NLSFmt. The callers differ in fractionPasses alone, true for the long range and false
// for the others.
app::FieldCheckRules rules(bool fractionPasses)
{
    app::FieldCheckRules r;
    r.fractionPasses = fractionPasses;
    r.accepted = [](const QString& value) { return IsNone(value); };
    r.inform = [](const QString& english, const QStringList& args) { NLSMsgBox(NLSFmt(english, args), 64); };
    return r;
}

void inform(const QString& english, const QStringList& args)
{
    NLSMsgBox(NLSFmt(english, args), 64);
}

bool thinRange(const QString& value, double minimum, double maximum, int16_t step, const char* accepted,
               bool bShowMsg)
{
    // Compared exactly and ahead of the range: "0" passes for ChannelReversionTimer although its
    // minimum is 10, while "5" fails.
    if (accepted && value == QLatin1String(accepted))
        return true;
    return ValidateNumericRange(value, minimum, maximum, step, bShowMsg);
}

} // namespace

bool ValidateNumericRange(const QString& value, double minimum, double maximum, int16_t step, bool bShowMsg)
{
    return app::CheckNumericRange(value, minimum, maximum, step, bShowMsg, rules(false));
}

bool ValidateLongRange(const QString& value, int32_t minimum, int32_t maximum, int16_t step, bool bShowMsg)
{
    return app::CheckNumericRange(value, minimum, maximum, step, bShowMsg, rules(true));
}

bool ValidateCharacters(const QString& value, const QString& validCharacters, bool bShowMsg)
{
    return app::CheckCharacters(value, validCharacters, bShowMsg, rules(false));
}

// Reads the digits itself and rewrites value at the very end, so a refused text stays as typed.
// The translated "NONE" passes the character test, has no leading digits and is rewritten as "0";
// "-075" becomes "-75".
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
    // Stops taking digits once the number reaches 1000000, so a long entry cannot overflow; such a
    // number is out of range anyway.
    while (i < value.size() && value[i].isDigit() && number < 1000000) {
        number = number * 10 + value[i].digitValue();
        ++i;
    }
    if (negative)
        number = -number;
    // The sign matters: "-75" is accepted but "75" lies above -60 and is refused. Both ends, -115
    // and -60, are allowed.
    if (number != 0 && (number > -60 || number < -115)) {
        inform(QStringLiteral("Please enter a value between %0:s and %1:s, or %2:s (disabled)"),
               {QStringLiteral("-115"), QStringLiteral("-60"), QStringLiteral("0")});
        return false;
    }
    value = QString::number(number);
    return true;
}

// The extern declaration in the header gives this const external linkage; without it the name
// would be local to this source file.
const QString kDisplayCharacterSet =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ! # $ % ^ && * + = _ - ( ) [ ] < > , . : ; ? ' | / \" ");

bool ValidateDisplayText(const QString& value, bool bShowMsg)
{
    if (value.isEmpty())
        return true;
    // Too long a text is refused without a message, also when bShowMsg is set.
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
    // The blank belongs to the set, so a text of three blanks gets through the test above and has
    // to be caught here.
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

// Each row of the header's table becomes one function. The table also drives the declarations and
// RangeValidators, so a new validator needs a new row there and nothing more here.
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
    // Built at the first call and kept, so the returned reference stays valid until the program
    // ends.
    static const std::vector<RangeValidatorRow> rows = {KV_RANGE_VALIDATORS(KV_RANGE_ROW)};
#undef KV_RANGE_ROW
    return rows;
}

} // namespace mavek

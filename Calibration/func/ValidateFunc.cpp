/*
 * Runs the shared field checks under one common set of rules, so that texts, numbers and character
 * sets are judged and reported alike. The rules are built anew for each check and therefore follow
 * the current g_DecimalSymbol.
 */
#include "func/ValidateFunc.h"

#include "Globals.h"
#include "common/FieldChecks.h"
#include "nls/NLS.h"

namespace vesko {

namespace {

constexpr int kInformation = 64;

app::FieldCheckRules rules()
{
    app::FieldCheckRules r;
    r.fractionPasses = true;
    r.nonNumberShowsRangeMessage = true;
    r.emptyTextShowsMessage = true;
    r.inform = [](const QString& english, const QStringList& values) {
        NLSMsgBox(NLSFmt(english, values), kInformation);
    };
    // An unset symbol falls back to a point, and a longer one counts by its first character.
    r.decimalSymbol = g_DecimalSymbol.isEmpty() ? QStringLiteral(".") : g_DecimalSymbol.left(1);
    return r;
}

} // namespace

bool ValidateNumericRange(const QString& value, double lower, double upper, int16_t multiple, bool showMessage)
{
    return app::CheckNumericRange(value, lower, upper, multiple, showMessage, rules());
}

bool ValidateNumericRange(double value, double lower, double upper, int16_t multiple, bool showMessage)
{
    // Seventeen significant digits are enough for the text to stand for exactly the same double.
    return ValidateNumericRange(QString::number(value, 'g', 17), lower, upper, multiple, showMessage);
}

bool ValidateMeasuredDeviation(const QString& text, bool showMessage)
{
    return ValidateNumericRange(text, 1.0, 9.99, 0, showMessage);
}

bool ValidateCharacters(const QString& text, const QString& validCharacters, bool showMessage)
{
    return app::CheckCharacters(text, validCharacters, showMessage, rules());
}

} // namespace vesko

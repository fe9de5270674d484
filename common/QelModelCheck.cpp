/*
 * Checks the prefix of a header text, looks up its seventh character in the caller's table, then
 * either rewrites the text for the equivalent model or passes one refusal to the callback and
 * returns 0.
 */
#include "common/QelModelCheck.h"

#include "common/Application.h"

namespace app {

long ConvertQelModelText(QString& text, const QelModelCheck& check,
                         const std::function<void(const QString& english, const QStringList& arguments)>& refuse)
{
    if (!text.startsWith(QLatin1String("QEL-"))) {
        refuse(QStringLiteral("Not a valid BEXA model data import file."), {});
        return 0;
    }
    // A text of six characters or fewer yields a null character instead of an out-of-range read.
    const QChar digit = text.size() > 6 ? text[6] : QChar();
    for (const QelModelDigit& d : check.equivalents) {
        if (digit == d.digit) {
            // Nine characters go: "QEL-AB8CDxyz" has digit 8 and keeps "xyz".
            text = QStringLiteral("KV") + AppGetRadioModel(d.model) + text.mid(9);
            return d.model;
        }
    }
    if (digit == check.noEquivalentDigit) {
        refuse(QStringLiteral("No equivalent KV4700 Radio Model to the BEXA %0:s, unable to import data file."),
               {QString::fromLatin1(check.noEquivalentName)});
        return 0;
    }
    refuse(QString::fromLatin1(check.otherDigitMessage), {});
    return 0;
}

} // namespace app

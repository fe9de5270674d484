/*
 * Turns the list of unsupported features into one message, where each "**" marker serves twice: as
 * the line end after a name and as the count that picks singular or plural wording.
 */
#include "common/QelWarning.h"

#include "common/NLS.h"

namespace app {

QString QelUnsupportedWarning(const QString& unsupported)
{
    if (unsupported.isEmpty())
        return {};
    const QString crlf = QStringLiteral("\r\n");
    // Counted before the replacement below removes the markers: "A**" gives 1, "A**B**" gives 2.
    const qsizetype markers = unsupported.count(QStringLiteral("**"));
    QString features = unsupported;
    features.replace(QStringLiteral("**"), crlf);
    const bool one = markers == 1;
    return NLSFmt(QStringLiteral("Warning, this QEL Data File contained the")) + crlf +
           NLSFmt(one ? QStringLiteral("     following unsupported Feature:")
                      : QStringLiteral("     following unsupported Features:")) +
           crlf + crlf + features + crlf +
           NLSFmt(one ? QStringLiteral(" It has been ignored!") : QStringLiteral(" These have been ignored!"));
}

} // namespace app

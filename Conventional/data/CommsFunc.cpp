// Small helpers of the programming-mode serial link.
#include "data/CommsFunc.h"

#include "Globals.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"
#include "shell/NLS.h"

namespace mavek {

QString ConvATwoByteHexNumToInteger(const QString& fourHexDigits)
{
    QString result;
    try {
        if (fourHexDigits.size() != 4) {
            NLSMsgBox(QStringLiteral("Data must have four hex characters."), 16);
            return result;
        }
        int32_t value = ConHexByteToInt(fourHexDigits.left(2)) * 256 + ConHexByteToInt(fourHexDigits.mid(2, 2));
        if (value > 32767)
            value -= 65536; // the four digits are a signed 16-bit number
        result = QString::number(value);
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("ConvATwoByteHexNumToInteger"));
    }
    return result;
}

} // namespace mavek

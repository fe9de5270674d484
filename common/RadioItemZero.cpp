// The radio's identity record cut into its fields.
#include "common/RadioItemZero.h"

#include "common/HexText.h"
#include "platform/Error.h"

namespace app {

bool SplitRadioItemZero(const QString& data, RadioItemZeroFields& fields)
{
    // Cleared first, so that a refused length leaves no fields of an earlier record behind.
    fields = {};
    // Byte ranges of fields A to D for each layout.
    int b = 0;
    int c = 0;
    int d = 0;
    // The cases count hex digits, two a byte, while b, c and d count bytes: 6 + 9 + 9 + 2 = 26
    // bytes is the case 52.
    switch (data.size()) {
    case 52: b = 9; c = 9; d = 2; break;
    case 64: b = 15; c = 9; d = 2; break;
    case 70: b = 15; c = 9; d = 5; break;
    default: return false;
    }
    fields.modelHex = data.mid(0, 12);
    fields.versionsHex = data.mid(12, 2 * b);
    fields.databaseHex = data.mid(12 + 2 * b, 2 * c);
    // Each field starts where the one before ends: with 70 digits, B starts at 12, C at 12 + 30 =
    // 42 and D at 42 + 18 = 60, which leaves its 10 digits.
    fields.poolsHex = data.mid(12 + 2 * (b + c), 2 * d);
    return true;
}

QString HexPairsToText(const QString& hex)
{
    // An even length also keeps hex[i + 1] below inside the text.
    if (hex.size() % 2 != 0)
        plat::Raise(plat::ErrNo::TypeMismatch);
    QString text;
    text.reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int high = HexDigitValue(hex[i]);
        const int low = HexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            plat::Raise(plat::ErrNo::TypeMismatch);
        // "41" becomes 4 * 16 + 1 = 65, the letter A.
        text += QChar(static_cast<char16_t>(high * 16 + low));
    }
    return text;
}

QString FirmwareVersionOf(const QString& versionsText)
{
    const qsizetype comma = versionsText.indexOf(QLatin1Char(','));
    if (comma < 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    return versionsText.left(comma);
}

QString DatabaseVersionDisplay(const QString& databaseVersion)
{
    bool ok = false;
    // Going through a number drops the leading zero; the last two characters stay text and keep
    // theirs.
    const int major = databaseVersion.left(2).trimmed().toInt(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return QString::number(major) + QLatin1Char('.') + databaseVersion.right(2);
}

QString FirmwareVersionDisplay(const QString& firmwareVersion, FirmwareForm form)
{
    const QString& v = firmwareVersion;
    if (v.size() != 10)
        return v.left(2) + QLatin1Char('.') + v.right(2);
    QString shown = v.mid(0, 2) + QLatin1Char('.') + v.mid(2, 2) + QLatin1Char('.') + v.mid(4, 2);
    if (form == FirmwareForm::PairsAndBuild)
        shown += QLatin1Char('.') + v.mid(6, 4);
    return shown;
}

} // namespace app

#include "transforms/RecordItems.h"

#include "pagefunc/CommonFunc.h"
#include "pagefunc/SelcallTones.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "shell/NLS.h"

namespace mavek::records {

codec::Store RowStore(plat::dao::Recordset& rs)
{
    return {[&rs](const QString& key) {
                const QVariant v = rs.Field(key);
                return v.isNull() ? QString() : v.toString();
            },
            [&rs](const QString& key, const QString& value) { rs.SetField(key, value); }};
}

void Reopen(Recordset& shared, const QString& sql)
{
    if (!g_DB)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    shared.reset();
    shared = g_DB->OpenRecordset(sql, plat::dao::Dynaset);
}

QString None() { return NLSFmt(QStringLiteral("NONE")); }

bool IsNone(const QString& text) { return text == None(); }

void WriteRightAligned(app::clsItem& item, int32_t offset, const QString& text, int width, bool sevenBit)
{
    const QString padded = PadString(text, true, static_cast<int16_t>(width), QStringLiteral(" ")).left(width);
    for (int i = 0; i < padded.size(); ++i)
        item.SetByte(padded.mid(i, 1), false, offset + i, 0, sevenBit ? 7 : 8);
}

QString ReadSevenBitText(const app::clsItem& item, int32_t offset, int width, bool skipZero)
{
    QString text;
    for (int i = 0; i < width; ++i) {
        const int code = ByteAt(item, offset + i, 0, 7);
        if (code == 0 && skipZero)
            continue;
        text += QChar(code);
    }
    return text;
}

int ByteAt(const app::clsItem& item, int32_t position, int16_t bit, int16_t bits)
{
    if (position < 0 || position >= item.ByteCount())
        return 0;
    return item.GetByte(true, position, bit, bits).toInt();
}

int DtmfCode(QChar c)
{
    if (c == QLatin1Char('*'))
        return 14;
    if (c == QLatin1Char('#'))
        return 15;
    if (c == QLatin1Char(' '))
        return 16;
    return ReturnBCD(QString(c));
}

QChar DtmfDigit(int code)
{
    switch (code) {
    case 14: return QLatin1Char('*');
    case 15: return QLatin1Char('#');
    case 16: return QLatin1Char(' ');
    default: return code <= 9 ? QChar(u'0' + code) : QChar(code + 55);
    }
}

int64_t WholeOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    return plat::TextToWhole(text, INT32_MIN, INT32_MAX);
}

} // namespace mavek::records

#include "transforms/RecordItems.h"

#include "func/CommonFunc.h"
#include "func/SelcallTones.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"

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
    return item.GetField(position, bit, bits).value_or(0);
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

bool IsSet(const QVariant& value)
{
    if (value.isNull())
        return false;
    const QString t = value.toString().trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    return plat::TextToNumber(t) != 0;
}

plat::dao::Recordset& Open(const Recordset& shared)
{
    if (!shared)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *shared;
}

long RowCount(plat::dao::Recordset& rs)
{
    if (rs.RecordCount() == 0)
        return 0;
    rs.MoveLast();
    rs.MoveFirst();
    return rs.RecordCount();
}

void WriteHexWord(app::clsItem& item, int32_t at, const QString& hex)
{
    const QString padded = PadString(hex, true, 4, QStringLiteral("0"));
    SetNumber(item, at, ConHexByteToInt(padded.left(2)));
    SetNumber(item, at + 1, ConHexByteToInt(padded.right(2)));
}

QString HexByte(int value) { return PadString(ConIntByteToHex(static_cast<int16_t>(value)), true, 2, QStringLiteral("0")); }

void SetNumber(app::clsItem& item, int32_t at, int64_t value, int16_t bit, int16_t bits)
{
    if (value != 0) // a value beyond a byte is refused as SetByte refuses its text
        item.SetValue(value < 0 || value > 255 ? -1 : static_cast<int32_t>(value), at, bit, bits);
}

void TransformSystemRecords(app::clsItem& item, bool bToItem, const Recordset& shared, const codec::FieldTable& fields,
                            int32_t recordSize)
{
    plat::dao::Recordset& rs = Open(shared);
    const long rows = RowCount(rs);
    for (long i = 0; i < rows; ++i)
        item.CreateItem();
    if (bToItem) {
        int32_t o = 0;
        if (rows > 0)
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), o += recordSize)
                codec::WalkFields(item, true, fields, RowStore(rs), o);
        g_DynamicBytes2 += static_cast<int32_t>(rows * recordSize);
        return;
    }
    for (int32_t o = 0; o + recordSize <= item.ByteCount(); o += recordSize) {
        rs.AddNew();
        codec::WalkFields(item, false, fields, RowStore(rs), o);
        rs.Update();
    }
}

} // namespace mavek::records

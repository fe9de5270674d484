// The radio serial number (an unsigned 32-bit number, most significant byte
// first) and the ESSN (24 bits, most significant byte first). The ESSN
// number is never shown: reading records only whether one is present, and
// keeps the item's bytes so that saving the configuration writes them back.
// Each is read as one field of the field codec, so an item cut short in its
// file is not read: its setting keeps its value and the read-correction log
// gets one length line.
#include "transforms/SerialNumberItems.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Numbers.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/FieldCodec.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"

#include <cmath>
#include <cstdint>

namespace mavek {

namespace {

const QString kSerialNumberKey = QStringLiteral("txtRadioSerialNumber");
const QString kESSNKey = QStringLiteral("txtESSN");
constexpr int kSerialBytes = 4;
constexpr int kESSNBytes = 3;

// A stored number as an integer of the given range: a text that is no
// number is a type mismatch, one outside the range an overflow.
int64_t integerOf(const QString& text, int64_t lowest, int64_t highest)
{
    return plat::TextToWhole(text, lowest, highest);
}

// Writes a number over whole bytes, most significant byte first.
void writeBytes(app::clsItem& item, uint64_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        const unsigned shift = 8u * static_cast<unsigned>(count - 1 - i);
        item.SetByte(QString::number((value >> shift) & 255u), true, i, 0, 8);
    }
}

uint64_t readBytes(const app::clsItem& item, int count)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 256u + item.GetByte(true, i, 0, 8).toUInt();
    return value;
}

// The number of an item as one field of its whole bytes.
codec::FieldTable wholeItem(int count, const char* key, void (*read)(uint64_t value, const codec::Store&))
{
    return {{.byte = 0,
             .key = key,
             .kind = codec::Kind::Custom,
             .readOnly = true,
             .readItem = [count, read](const app::clsItem& item, int32_t, const codec::Store& s) {
                 read(readBytes(item, count), s);
             },
             .span = count}};
}

const codec::FieldTable& serialNumberField()
{
    static const codec::FieldTable t = wholeItem(kSerialBytes, "txtRadioSerialNumber", [](uint64_t n, const codec::Store& s) {
        // Four bytes always give a number from 0 to 4294967295, the whole
        // range of the serial-number field, so there is nothing to repair.
        s.set(kSerialNumberKey, QString::number(n));
    });
    return t;
}

const codec::FieldTable& essnField()
{
    static const codec::FieldTable t = wholeItem(kESSNBytes, "txtESSN", [](uint64_t essn, const codec::Store& s) {
        // Any byte that is not zero makes an ESSN: one below 65536 has a
        // zero first byte.
        const bool set = essn != 0;
        s.set(kESSNKey, NLSFmt(set ? QStringLiteral("SET") : QStringLiteral("NOT SET")));
        s.set(QString::fromLatin1(kESSNItemBytesKey),
              set ? QStringLiteral("%1").arg(essn, 2 * kESSNBytes, 16, QLatin1Char('0')).toUpper() : QString());
    });
    return t;
}

bool isHexBytes(const QString& text, int count)
{
    if (text.size() != 2 * count)
        return false;
    for (const QChar c : text)
        if (!c.isDigit() && (c < QLatin1Char('A') || c > QLatin1Char('F')))
            return false;
    return true;
}

} // namespace

bool TransformItem61(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item61 Transformation Function", [&] {
        if (bToItem) {
            const QString stored = GetStaticData(kSerialNumberKey);
            const int64_t number = stored == QLatin1String("X") ? 0 : integerOf(stored, 0, UINT32_MAX);
            writeBytes(item, static_cast<uint64_t>(number), kSerialBytes);
            return true;
        }
        codec::WalkFields(item, false, serialNumberField(), codec::StaticData());
        return true;
    });
}

bool TransformItem62(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item62 Transformation Function", [&] {
        if (bToItem) {
            const QString stored = GetStaticData(kESSNKey);
            if (stored.compare(NLSFmt(QStringLiteral("SET")), Qt::CaseInsensitive) == 0) {
                // Read, not entered: the bytes read go back unchanged.
                const QString kept = GetStaticData(QString::fromLatin1(kESSNItemBytesKey));
                if (!isHexBytes(kept, kESSNBytes)) {
                    // Writing zeros would erase the radio's ESSN: the image
                    // cannot be built, and the save fails.
                    RefuseTransform(QStringLiteral("The ESSN shows SET but its number is not held; enter the ESSN again"));
                }
                writeBytes(item, QStringView(kept).toULongLong(nullptr, 16), kESSNBytes);
                return true;
            }
            if (stored == QLatin1String("X") ||
                stored.compare(NLSFmt(QStringLiteral("NOT SET")), Qt::CaseInsensitive) == 0)
                return false; // no number: the item keeps its zero bytes
            const int64_t n = integerOf(stored, INT32_MIN, INT32_MAX);
            item.SetByte(QString::number(ShiftRight(static_cast<int32_t>(n), 16)), true, 0, 0, 8);
            item.SetByte(QString::number(ShiftRight(static_cast<int32_t>(n), 8) & 255), true, 1, 0, 8);
            item.SetByte(QString::number(n & 255), true, 2, 0, 8);
            return true;
        }
        codec::WalkFields(item, false, essnField(), codec::StaticData());
        return true;
    });
}

KV_REGISTER_TRANSFORM(61, TransformItem61);
KV_REGISTER_TRANSFORM(62, TransformItem62);

} // namespace mavek

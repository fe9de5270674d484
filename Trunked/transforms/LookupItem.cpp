// Item 41, the five-digit lookup. The 40 slots follow one another from
// byte 0: slot 10 × block + digit, the blocks standing for the access
// strings that begin "2" (individual), "9" (individual), "2" (group) and
// "9" (group), the digit for the access string's second character. An
// empty slot is the byte 00; a used one is six bytes:
//   0     bit 7 used, bit 2 group fleet, bit 1 three-digit unit numbers
//   1     prefix - 200
//   2, 3  F = (fleet number - 2000) × 2, high byte first
//   4, 5  H = highest number in fleet - base + F, high byte first
// with the base 900 / 90 (group, three / two digits) or 200 / 20
// (individual). The arithmetic is 16-bit: a result outside it fails the
// transform. The earlier application's (QEL) files read the two words
// unsigned, so a value out of range is repaired and logged, and log and
// leave any slot past the fortieth.
#include "transforms/LookupItem.h"
#include "transforms/QelKit.h"

#include "func/Conversions.h"
#include "func/LinkState.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

#include <array>

namespace ralun {

namespace {

constexpr int kSlots = 40;
constexpr int kUsedSlotBytes = 6;

int32_t checked16(int32_t value)
{
    if (value < INT16_MIN || value > INT16_MAX)
        plat::Raise(plat::ErrNo::Overflow);
    return value;
}

// A field of the row as a 16-bit number (a fraction rounds half to even);
// an empty field fails the transform.
int32_t whole16(const plat::dao::Recordset& rs, const char* field)
{
    const QVariant v = rs.Field(QString::fromLatin1(field));
    if (!v.isValid() || v.isNull())
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    return plat::TextToWhole<int16_t>(v.toString());
}

QString textOf(const plat::dao::Recordset& rs, const char* field)
{
    const QVariant v = rs.Field(QString::fromLatin1(field));
    if (!v.isValid() || v.isNull())
        plat::Raise(plat::ErrNo::InvalidUseOfNull);
    return v.toString();
}

struct Base {
    int32_t base;
    int32_t lowest, highest; // the valid highest numbers on reading
    const char* replacement;
};

Base baseOf(bool group, bool threeDigits)
{
    if (group)
        return threeDigits ? Base{900, 900, 999, "998"} : Base{90, 90, 99, "99"};
    return threeDigits ? Base{200, 200, 899, "899"} : Base{20, 20, 89, "89"};
}

struct Slot {
    bool used = false;
    bool group = false;
    int32_t prefix = 0; // prefix - 200
    int32_t fleet = 0;
    int32_t highest = 0;
};

void write(app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsLookup);
    if (rs.Bof() && rs.Eof()) {
        item.setStrItem(QString());
        return; // no rows: no bytes, nothing to the dynamic memory
    }
    const QString group = NLSFmt(QStringLiteral("Group"));
    std::array<Slot, kSlots> slotTable{};
    rs.MoveFirst();
    while (!rs.Eof()) {
        item.CreateItem(); // room only: the item is cut to what is written
        const QString shortcut = textOf(rs, "Shortcut");
        const char16_t digit = shortcut.size() > 1 ? shortcut[1].unicode() : u'\0';
        if (digit < u'0' || digit > u'9')
            plat::Raise(plat::ErrNo::TypeMismatch);
        int s = digit - u'0';
        if (shortcut.startsWith(QLatin1Char('9')))
            s += 10;
        const QVariant type = rs.Field(QStringLiteral("FleetType"));
        const bool isGroup = type.isValid() && !type.isNull() && type.toString() == group;
        if (isGroup)
            s += 20;
        Slot slot;
        slot.used = true;
        slot.group = isGroup;
        slot.prefix = checked16(whole16(rs, "Prefix") - 200);
        slot.fleet = whole16(rs, "FleetNumber");
        slot.highest = whole16(rs, "HighestNumInFlt");
        slotTable[static_cast<size_t>(s)] = slot; // a later row on the same slot replaces the earlier one
        rs.MoveNext();
    }

    int32_t p = 0;
    for (const Slot& slot : slotTable) {
        if (!slot.used) {
            ++p; // the byte stays 00
            continue;
        }
        const bool threeDigits = slot.highest >= 100;
        SetNumber(item, 128 + (slot.group ? 4 : 0) + (threeDigits ? 2 : 0), p);
        SetNumber(item, slot.prefix, p + 1);
        const int32_t f = checked16(checked16(slot.fleet - 2000) * 2);
        SetNumber(item, ShiftRight(f, 8), p + 2);
        SetNumber(item, f & 255, p + 3);
        const int32_t h = checked16(checked16(slot.highest + f) - baseOf(slot.group, threeDigits).base);
        SetNumber(item, ShiftRight(h, 8), p + 4);
        SetNumber(item, h & 255, p + 5);
        p += kUsedSlotBytes;
    }
    item.setStrItem(item.strItem().left(2 * p));
    g_DynamicBytes += p;
}

// A number as the database shows it: whole numbers without a fraction.
QVariant numberValue(double v)
{
    const auto whole = static_cast<int64_t>(v);
    if (static_cast<double>(whole) == v)
        return QVariant(static_cast<qlonglong>(whole));
    return QVariant(v);
}

// The slots from the read position on: a used one is six bytes, an empty
// one a byte.
int slotsFrom(const app::clsItem& item, int32_t p)
{
    int count = 0;
    for (const int32_t n = item.ByteCount(); p < n; ++count)
        p += (ByteAt(item, p) & 128) ? kUsedSlotBytes : 1;
    return count;
}

// The earlier application's (QEL) files: the 16-bit fleet and ident values
// are unsigned, and slots beyond the fortieth are logged and left.
void read(const app::clsItem& item, bool qel)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsLookup);
    const QString group = NLSFmt(QStringLiteral("Group"));
    const QString individual = NLSFmt(QStringLiteral("Individual"));
    const int32_t n = item.ByteCount();
    int32_t p = 0;
    int digit = 0;
    int block = 0;
    QChar first = QLatin1Char('2');
    for (int slot = 0; p < n; ++slot) {
        if (qel && slot == kSlots) {
            ValidateError(NLSFmt(QStringLiteral("Lookup Slots")), QString::number(kSlots + slotsFrom(item, p)),
                          QString::number(kSlots));
            break;
        }
        const int v = ByteAt(item, p);
        if ((v & 128) == 0) {
            ++p;
        } else {
            const bool isGroup = (v & 4) != 0;
            const bool threeDigits = (v & 2) != 0;
            rs.AddNew();
            rs.SetField(QStringLiteral("FleetType"), isGroup ? group : individual);
            rs.SetField(QStringLiteral("Shortcut"), QString(first) + QString::number(digit) +
                                                        (threeDigits ? QStringLiteral("NNN") : QStringLiteral("0NN")));

            const int x = ByteAt(item, p + 1);
            if (x <= 127) {
                rs.SetField(QStringLiteral("Prefix"), QString::number(x + 200));
            } else {
                ValidateError(NLSFmt(QStringLiteral("Lookup Prefix")), QString::number(x + 200), QStringLiteral("200"));
                rs.SetField(QStringLiteral("Prefix"), QStringLiteral("200"));
            }

            const int32_t word = static_cast<int32_t>(ShiftLeft(ByteAt(item, p + 2), 8)) + ByteAt(item, p + 3);
            const int32_t f = qel ? word : checked16(word);
            const double fleet = f / 2.0 + 2000;
            if (fleet < 2001 || fleet > 6050) {
                ValidateError(NLSFmt(QStringLiteral("Lookup Fleet Number")), QString::number(fleet, 'g', 15),
                              QStringLiteral("2001"));
                rs.SetField(QStringLiteral("FleetNumber"), 2001);
            } else {
                rs.SetField(QStringLiteral("FleetNumber"), numberValue(fleet));
            }

            const int32_t identWord = static_cast<int32_t>(ShiftLeft(ByteAt(item, p + 4), 8)) + ByteAt(item, p + 5);
            const Base base = baseOf(isGroup, threeDigits);
            const int32_t id = qel ? identWord - f + base.base : checked16(checked16(checked16(identWord) - f) + base.base);
            if (id >= base.lowest && id <= base.highest) {
                rs.SetField(QStringLiteral("HighestNumInFlt"), QString::number(id));
            } else {
                ValidateError(NLSFmt(QStringLiteral("Lookup Highest Ident")), QString::number(id),
                              QString::fromLatin1(base.replacement));
                rs.SetField(QStringLiteral("HighestNumInFlt"), QString::fromLatin1(base.replacement));
            }
            rs.Update();
            p += kUsedSlotBytes;
        }
        if (++digit == 10) {
            digit = 0;
            ++block;
            first = (block == 1 || block == 3) ? QLatin1Char('9') : QLatin1Char('2');
        }
    }
}

} // namespace

bool TransformItem41(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item41 Transformation Function", [&] {
        if (ToItem)
            write(item);
        else
            read(item, false);
    });
}

bool QELItem41(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("QELItem41 Transformation Function", [&] {
        if (ToItem)
            write(item);
        else
            read(item, true);
    });
}

bool LookupItemWhole(const app::clsItem& item)
{
    const int32_t bytes = item.ByteCount();
    int32_t p = 0;
    for (int s = 0; s < kSlots; ++s) {
        if (p >= bytes)
            return false;
        p += ByteAt(item, p) >= 128 ? kUsedSlotBytes : 1;
    }
    return p <= bytes;
}

KV_REGISTER_TRUNKED_TRANSFORM(41, TransformItem41);
KV_REGISTER_QEL_TRANSFORM(41, QELItem41);

} // namespace ralun

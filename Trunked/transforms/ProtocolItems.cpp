// Items 5 to 9, the MPT 1343 protocol parameters of the current network:
// one byte per parameter, checked against its range when read; item 9 is
// one 16-bit number.
#include "transforms/ProtocolItems.h"

#include "func/Conversions.h"
#include "platform/Numbers.h"
#include "transforms/RangeChecks.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

namespace ralun {

namespace {

using app::codec::Field;
using app::codec::FieldTable;
using app::codec::Kind;
using app::codec::Store;
using app::codec::Validator;

// A parameter of one byte, written as it stands and checked on reading;
// the log names it in capitals, untranslated.
Field parameter(int32_t byte, const char* key, Validator check, const char* replacement, const char* label = nullptr)
{
    // The replacement is the text that takes the place of a value the check refuses on reading, so
    // it must lie inside the check's own range. A null label lets the log show the key itself; st
    // alone passes one, as its key is in small letters.
    return {.byte = byte, .bits = 8, .key = key, .kind = Kind::Scaled, .emptyFails = true, .factor = 1,
            .validator = check, .label = label ? label : key, .replacement = replacement};
}

// A byte of fixed value, not read.
Field fixedByte(int32_t byte, const char* value)
{
    // The lambda keeps the pointer, not a copy of the text, so value must outlive the tables, as
    // the string literals passed here do. With no key, the entry touches no column of the row.
    return {.byte = byte, .bits = 8, .kind = Kind::Custom, .writeOnly = true,
            .writeValue = [value](const Store&) { return QString::fromLatin1(value); }};
}

// A function rather than a stored bool: the tables are built once, while the mode has to be looked
// up at the time of writing.
bool factoryMode() { return g_FactoryMode; }

// TT: from 0 in factory mode, from 10 in customer mode, in steps of 10.
bool ttInRange(const QString& value, bool showMessage)
{
    // InRange fixes its bounds at compile time and so cannot follow the mode. Here 0 passes in
    // factory mode and is refused in customer mode; 60 passes in both.
    return ValidateNumericRange(value, g_FactoryMode ? 0 : 10, 60, 10, showMessage);
}

// Sixteen bytes without a gap, 0 to 15. Bytes 13 and 14 are constants with no column behind them,
// so whatever a file holds there is ignored on reading.
const FieldTable& item5()
{
    static const FieldTable t = {
        parameter(0, "NC1C", InRange<0, 255>, "20"),  parameter(1, "NC1T", InRange<0, 255>, "6"),
        parameter(2, "NC2C", InRange<0, 255>, "15"),  parameter(3, "NC2T", InRange<0, 255>, "54"),
        parameter(4, "NVC", InRange<1, 16>, "1"),     parameter(5, "NVT", InRange<1, 16>, "1"),
        parameter(6, "NX1C", InRange<0, 255>, "15"),  parameter(7, "NX1T", InRange<0, 255>, "2"),
        parameter(8, "NX2C", InRange<0, 255>, "10"),  parameter(9, "NX2T", InRange<0, 255>, "3"),
        parameter(10, "NZ1", InRange<1, 255>, "1"),   parameter(11, "NZ2", InRange<1, 255>, "3"),
        parameter(12, "TS", InRange<1, 10>, "5"),     fixedByte(13, "0"),
        fixedByte(14, "103"),                         parameter(15, "L1", InRange<0, 40>, "0"),
    };
    return t;
}

// Seventeen bytes, 0 to 16, of which 5 and 15 are constants. ST carries no read condition, so its
// byte is read and checked against 23 to 42 whatever the mode.
const FieldTable& item6()
{
    // Built in a lambda so that the last entry can still be altered before the table becomes
    // const.
    static const FieldTable t = [] {
        FieldTable f = {
            parameter(0, "NW", InRange<1, 15>, "4"),     parameter(1, "ND1", InRange<1, 5>, "3"),
            parameter(2, "ND2", InRange<1, 5>, "5"),     parameter(3, "NE", InRange<1, 255>, "16"),
            parameter(4, "NR", InRange<1, 255>, "8"),    fixedByte(5, "4"),
            parameter(6, "TC", InRange<10, 120>, "20"),  parameter(7, "TD", InRange<5, 70, 5>, "60"),
            parameter(8, "TJ", InRange<10, 60>, "10"),   parameter(9, "TN", InRange<1, 10>, "7"),
            parameter(10, "TT", ttInRange, "60"),        parameter(11, "TA", InRange<1, 255>, "20"),
            parameter(12, "TB", InRange<1, 255>, "2"),   parameter(13, "TP", InRange<1, 255>, "5"),
            parameter(14, "TW", InRange<1, 255>, "60"),  fixedByte(15, "2"),
            parameter(16, "st", InRange<23, 42>, "42", "ST"),
        };
        // Only factory mode writes ST; customer mode always gives the radio 42.
        f.back().writeIf = factoryMode;
        // back() is ST only as long as ST closes the list; a parameter added after it would take
        // over the condition and the fixed 42.
        f.back().writeElse = "42";
        return f;
    }();
    return t;
}

const FieldTable& item7()
{
    // TL needs a factor other than the 1 that parameter() sets: its upper limit of 320 would not
    // fit a byte, while 320 / 10 = 32 does. The change goes through front(), so TL has to stay
    // first.
    static const FieldTable t = [] {
        FieldTable f = {
            parameter(0, "TL", InRange<10, 320>, "60"), parameter(1, "TH", InRange<0, 100>, "4"),
            parameter(2, "NS", InRange<1, 10>, "2"),    parameter(3, "LM1", InRange<3, 40>, "3"),
            parameter(4, "LM2", InRange<3, 40>, "6"),   parameter(5, "LM3", InRange<0, 40>, "4"),
            parameter(6, "LM4", InRange<0, 40>, "4"),
        };
        // TL in tens of seconds (65 gives 6, 75 gives 8).
        f.front().factor = 10;
        return f;
    }();
    return t;
}

// The sync digits fill bytes 0 and 1, hence the next entry starts at 2. The three field lengths
// have no validator and are taken as read; the two message counts are held to 1 to 5, with 1 as
// the replacement.
const FieldTable& item8()
{
    static const FieldTable t = {
        HexDigitsField(0, "SYNCSequence"),
        {.byte = 2, .bits = 8, .key = "ZoneFieldLength", .kind = Kind::Value, .emptyFails = true},
        {.byte = 3, .bits = 8, .key = "AreaFieldLength", .kind = Kind::Value, .emptyFails = true},
        {.byte = 4, .bits = 8, .key = "SILFieldLength", .kind = Kind::Value, .emptyFails = true},
        {.byte = 5, .bits = 8, .key = "NumberPresselOnMessages", .kind = Kind::Scaled, .emptyFails = true,
         .factor = 1, .validator = InRange<1, 5>, .label = "Number Of Pressel On Messages",
         .replacement = "1", .labelTranslated = true},
        {.byte = 6, .bits = 8, .key = "NumberPresselOffMessages", .kind = Kind::Scaled, .emptyFails = true,
         .factor = 1, .validator = InRange<1, 5>, .label = "Number Of Pressel Off Messages",
         .replacement = "1", .labelTranslated = true},
    };
    return t;
}

// The INFO value as a signed 16-bit number, high byte first: a value
// outside -32768 to 32767 fails the transform; the high byte of a negative
// value is refused by SetByte, its low byte is written.
void writeInfo(app::clsItem& item, int32_t offset, const Store& s)
{
    // For example, 300 splits into 1 and 44 (1 * 256 + 44).
    const auto v = static_cast<int32_t>(plat::TextToWhole(s.get(QStringLiteral("ValueInfoRQR")), -32768, 32767));
    const int32_t high = ShiftRight(v, 8);
    // Written at offset itself, without adding a field's byte as HexDigitsField does, so this
    // writer suits an entry at byte 0.
    SetNumber(item, high, offset);
    SetNumber(item, v & 255, offset + 1);
}

// Two entries share the same two bytes and column, one for each direction: reading takes the pair
// as one word with a range check, writing goes through writeInfo. A change of column or position
// must be made in both.
const FieldTable& item9()
{
    static const FieldTable t = {
        {.byte = 0, .key = "ValueInfoRQR", .kind = Kind::Word, .readOnly = true, .validator = InRange<0, 32767>,
         .label = "Value of INFO in RQR", .replacement = "0", .labelTranslated = true},
        {.byte = 0, .key = "ValueInfoRQR", .kind = Kind::Custom, .writeOnly = true, .emptyFails = true,
         .writeItem = writeInfo, .span = 2},
    };
    return t;
}

// Both directions use the plain store. Empty columns are caught field by field through emptyFails,
// not by a special store for writing as in item 39.
bool walk(const char* location, app::clsItem& item, bool ToItem, const FieldTable& fields)
{
    return TrunkedTransform(location, [&] { app::codec::WalkFields(item, ToItem, fields, NonGridStore()); });
}

} // namespace

// Meant for 5, 6 and 7 only: any other number, 8 and 9 included, gets the table of item 7 without
// an error. The reference is to the same static table the transforms walk.
const FieldTable& ProtocolParameterFields(int16_t item)
{
    return item == 5 ? item5() : item == 6 ? item6() : item7();
}

// Four hex digits held as two bytes: "1A2B" is written as 26 and 43 and read back as "1A2B".
Field HexDigitsField(int32_t byte, const char* key)
{
    // Both lambdas run long after this call, so they hold their own copy of the name.
    const QString name = QString::fromLatin1(key);
    return {.byte = byte, .key = key, .kind = Kind::Custom, .emptyFails = true,
            .writeItem =
                [name, byte](app::clsItem& item, int32_t offset, const Store& s) {
                    // Digits after the fourth are ignored; a shorter text hands shorter or empty
                    // pieces to the conversion.
                    const QString digits = s.get(name);
                    SetNumber(item, ConHexByteToInt(digits.mid(0, 2)), offset + byte);
                    SetNumber(item, ConHexByteToInt(digits.mid(2, 2)), offset + byte + 1);
                },
            .readItem =
                [name, byte](const app::clsItem& item, int32_t offset, const Store& s) {
                    QString digits;
                    // Padding to two digits keeps the pairs in place: bytes 5 and 10 give "050A",
                    // where "5A" would be split differently at the next write.
                    for (int32_t k = byte; k < byte + 2; ++k)
                        digits += QStringLiteral("%1").arg(ByteAt(item, offset + k), 2, 16, QLatin1Char('0')).toUpper();
                    s.set(name, digits);
                },
            .span = 2};
}

// ToItem true fills the item from the network's row, false fills the row from the item; the
// location text differs for each item so that a failure can be told apart.
bool TransformItem5(app::clsItem& item, bool ToItem) { return walk("Item5 Transformation Function", item, ToItem, item5()); }
bool TransformItem6(app::clsItem& item, bool ToItem) { return walk("Item6 Transformation Function", item, ToItem, item6()); }
bool TransformItem7(app::clsItem& item, bool ToItem) { return walk("Item7 Transformation Function", item, ToItem, item7()); }
bool TransformItem8(app::clsItem& item, bool ToItem) { return walk("Item8 Transformation Function", item, ToItem, item8()); }
bool TransformItem9(app::clsItem& item, bool ToItem) { return walk("Item9 Transformation Function", item, ToItem, item9()); }

// Number and function must agree, since the layout comes from the function's table: a mismatch
// would put bytes into another item's columns.
KV_REGISTER_TRUNKED_TRANSFORM(5, TransformItem5);
KV_REGISTER_TRUNKED_TRANSFORM(6, TransformItem6);
KV_REGISTER_TRUNKED_TRANSFORM(7, TransformItem7);
KV_REGISTER_TRUNKED_TRANSFORM(8, TransformItem8);
KV_REGISTER_TRUNKED_TRANSFORM(9, TransformItem9);

} // namespace ralun

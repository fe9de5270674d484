// Item 26: what the radio's keys do (short and long press of function keys 1
// and 2, of the two external function keys and of the top key), the key
// whose long press cancels an SOS call, and from data-format version 0201
// the three entries of the short menu as offsets into the radio menu.
#include "func/RadioMenu.h"
#include "nls/NLS.h"
#include "transforms/KeyMenuChannelItems.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

namespace ralun {

namespace {

using namespace app::codec;

const QString kOne = QStringLiteral("1");

bool from201() { return FormatVersionNumber() >= 201; }
bool before201() { return FormatVersionNumber() < 201; }

QString get(const Store& s, const char* key) { return s.get(QString::fromLatin1(key)); }

// A key of a whole byte; reading repairs an SOS call on a network without
// an emergency call string.
Field functionKey(int32_t byte, const char* key, const char* label)
{
    return {.byte = byte, .bits = 8, .key = key, .kind = Kind::Custom,
            .writeValue = [key](const Store& s) { return QString::number(ReturnFuncKeyValue(get(s, key))); },
            .readValue =
                [key, label](const QString& code, const Store& s) {
                    s.set(QString::fromLatin1(key),
                          CheckSOSCallKey(NLSFmt(QString::fromLatin1(label)),
                                          ReturnFuncKeyString(static_cast<int16_t>(code.toInt())),
                                          get(s, "EmergencyCallString"), get(s, "NetworkName")));
                },
            .storeOnly = true};
}

// A top key: seven bits, bit 7 clear; no emergency test.
Field topKey(int32_t byte, const char* key)
{
    return {.byte = byte, .bits = 7, .key = key, .kind = Kind::Custom,
            .writeValue = [key](const Store& s) { return QString::number(ReturnFuncKeyValue(get(s, key))); },
            .readValue =
                [key](const QString& code, const Store& s) {
                    s.set(QString::fromLatin1(key), ReturnFuncKeyString(static_cast<int16_t>(code.toInt())));
                },
            .storeOnly = true};
}

Field cancelSOSOverride(int32_t byte, std::function<bool()> when)
{
    return {.byte = byte, .bits = 8, .key = "CancelSOSOverride", .kind = Kind::Custom, .writeIf = when,
            .readIf = when,
            .writeValue =
                [](const Store& s) { return QString::number(ReturnLongPressFuncNumber(get(s, "CancelSOSOverride"))); },
            .readValue =
                [](const QString& code, const Store& s) {
                    s.set(QStringLiteral("CancelSOSOverride"),
                          ReturnLongPressFuncString(static_cast<int16_t>(code.toInt())));
                },
            .storeOnly = true};
}

// A short-menu entry: the menu offset of its label in bits 0-6 and the
// in-use bit 7, written only while the short menu is in use. Reading an
// entry in use whose offset names an entry of the menu turns the short menu
// on; one that names none reads as "NONE" and leaves it as it was, as the
// save of what was read reads back. (Its reading may show a message of the
// radio menu's: the values before it are written first.)
Field shortMenu(int32_t byte, const char* key)
{
    return {.byte = byte, .key = key, .kind = Kind::Custom, .writeIf = from201, .readIf = from201,
            .writeItem =
                [byte, key](app::clsItem& item, int32_t, const Store& s) {
                    if (get(s, "ShortMenuMode") != kOne)
                        return;
                    SetNumber(item, ReturnMenuValue(get(s, key), true), byte, 0, 7);
                    SetNumber(item, 1, byte, 7, 1);
                },
            .readItem =
                [byte, key](const app::clsItem& item, int32_t, const Store& s) {
                    const int16_t offset = static_cast<int16_t>(ByteAt(item, byte, 0, 7));
                    const QString label = ReturnMenuString(offset);
                    const bool named = label != NLSFmt(QStringLiteral("NONE"));
                    if (ByteAt(item, byte, 7, 1) == 1 && get(s, "ShortMenuMode") != kOne)
                        s.set(QStringLiteral("ShortMenuMode"), named ? kOne : QStringLiteral("0"));
                    s.set(QString::fromLatin1(key), label);
                }};
}

const FieldTable& fields()
{
    static const FieldTable t = {
        functionKey(0, "FuncKey1Long", "Function Key Long 1"),
        functionKey(1, "FuncKey2Long", "Function Key Long 2"),
        functionKey(2, "FuncKey1Short", "Function Key Short 1"),
        functionKey(3, "FuncKey2Short", "Function Key Short 2"),
        functionKey(4, "ExternalFuncKey1Long", "External Function Key Long 1"),
        functionKey(5, "ExternalFuncKey2Long", "External Function Key Long 2"),
        // The radio menu is numbered afresh for the short-menu offsets.
        {.byte = 6, .kind = Kind::Custom, .writeOnly = true,
         .writeItem = [](app::clsItem&, int32_t, const Store&) { ComputeOffsets(); }},
        functionKey(6, "ExternalFuncKey1Short", "External Function Key Short 1"),
        functionKey(7, "ExternalFuncKey2Short", "External Function Key Short 2"),
        topKey(8, "TopKeyShort"),
        topKey(9, "TopKeyLong"),
        // From 0201 the override is byte 10 and the short menu follows;
        // before, byte 10 is 0 and the override is byte 11.
        cancelSOSOverride(10, from201),
        shortMenu(11, "ShortMenu1"),
        shortMenu(12, "ShortMenu2"),
        shortMenu(13, "ShortMenu3"),
        cancelSOSOverride(11, before201),
    };
    return t;
}

} // namespace

bool TransformItem26(app::clsItem& item, bool ToItem)
{
    // Trapped in a debug run too.
    return TrunkedTransformAlwaysTrapped(
        "Item26 Transformation Function", [&] { WalkFields(item, ToItem, fields(), NonGridStore()); });
}

KV_REGISTER_TRUNKED_TRANSFORM(26, TransformItem26);

} // namespace ralun

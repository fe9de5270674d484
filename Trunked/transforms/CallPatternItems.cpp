// Items 27 to 29 of the current network's row of NonGridData: background
// search, the ring patterns and alerts of incoming calls, and the first
// part of the call-queuing mode (item 30 completes it).
#include "transforms/CallPatternItems.h"

#include "func/Conversions.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

namespace ralun {

namespace {

using namespace app::codec;

bool serviceLossValid(const QString& value, bool showMessage)
{
    return ValidateNumericRange(value, 10, 180, 0, showMessage);
}

const FieldTable& backgroundSearch()
{
    static const FieldTable t = {
        // The whole byte: 1 on, anything else off. Byte 1 is spare.
        {.byte = 0, .bits = 8, .key = "BackgroundSearch", .kind = Kind::Flag},
    };
    return t;
}

// A ring pattern: eight "0"/"1" characters, bit 7 first (shorter texts are
// padded on the left).
Field ringPattern(int32_t byte, const char* key)
{
    return {.byte = byte, .bits = 8, .key = key, .kind = Kind::Custom,
            .writeValue = [key](const Store& s) {
                return QString::number(BitStringToByte(s.get(QString::fromLatin1(key))));
            },
            .readValue = [key](const QString& code, const Store& s) {
                s.set(QString::fromLatin1(key), ByteToBitString(static_cast<uint8_t>(code.toUInt())));
            },
            .storeOnly = true};
}

const FieldTable& callPatterns()
{
    static const FieldTable t = {
        {.byte = 0, .bit = 0, .key = "Toneset", .kind = Kind::Options, .options = {{1, "MPT 1343"}, {0, "Dolv"}}},
        {.byte = 0, .bit = 1, .key = "MimicFOACSU", .kind = Kind::Flag},
        ringPattern(1, "IndividualCallPattern"),
        ringPattern(2, "PABXCallPattern"),
        ringPattern(3, "PSTNCallPattern"),
        ringPattern(4, "StatusCallPattern"),
        ringPattern(5, "SDMCallPattern"),
        ringPattern(6, "EmergencyCallPattern"),
        ringPattern(7, "IncludeCallPattern"),
        {.byte = 8, .bits = 8, .key = "StatusAlertDuration", .kind = Kind::Value},
        {.byte = 9, .bits = 8, .key = "SDMAlertDuration", .kind = Kind::Value},
        {.byte = 10, .bits = 8, .key = "FOACSUAlertDuration", .kind = Kind::Value},
        {.byte = 0, .bit = 2, .key = "EnableOutOfServiceIndicator", .kind = Kind::Flag},
        // Written as it stands; repaired on reading.
        {.byte = 11, .bits = 8, .key = "ServiceLossDuration", .kind = Kind::Scaled, .validator = serviceLossValid,
         .label = "Service Loss Duration", .replacement = "30", .labelTranslated = true},
    };
    return t;
}

// "Last" is 1; every other mode is 20 and reads as unresolved until item 30
// tells "Full" from "Unanswered".
const FieldTable& callQueuing()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "CallQueuing", .kind = Kind::Options, .options = {{1, "Last"}},
         .unmatched = Unmatched::Code, .unmatchedCode = 20, .replacement = "Unresolved"},
    };
    return t;
}

} // namespace

const app::codec::FieldTable& CallPatternFields() { return callPatterns(); }

bool TransformItem27(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item27 Transformation Function",
                            [&] { WalkFields(item, ToItem, backgroundSearch(), NonGridStore()); });
}

bool TransformItem28(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item28 Transformation Function",
                            [&] { WalkFields(item, ToItem, callPatterns(), NonGridStore()); });
}

// Trapped in a debug run too.
bool TransformItem29(app::clsItem& item, bool ToItem)
{
    return TrunkedTransformAlwaysTrapped(
        "Item29 Transformation Function", [&] { WalkFields(item, ToItem, callQueuing(), NonGridStore()); });
}

KV_REGISTER_TRUNKED_TRANSFORM(27, TransformItem27);
KV_REGISTER_TRUNKED_TRANSFORM(28, TransformItem28);
KV_REGISTER_TRUNKED_TRANSFORM(29, TransformItem29);

} // namespace ralun

// Items 21, 23 and 25 of the current network: the retries, timers,
// preambles and sync word of the Dolv data protocol; the audible indicators,
// tones and switches; the unanswered call timer, the reverse tone burst and
// the CTCSS/DCS invalid confirmation delay.
#include "transforms/DataProtocolItems.h"

#include "transforms/ProtocolItems.h"
#include "transforms/RangeChecks.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

namespace ralun {

namespace {

using app::codec::Field;
using app::codec::FieldTable;
using app::codec::Kind;
using app::codec::Unmatched;
using app::codec::Validator;

// A byte in units of `factor`, checked on reading; the log gives the label
// translated.
Field timer(int32_t byte, const char* key, int factor, Validator check, const char* label, const char* replacement)
{
    return {.byte = byte, .bits = 8, .key = key, .kind = Kind::Scaled, .emptyFails = true, .factor = factor,
            .validator = check, .label = label, .replacement = replacement, .labelTranslated = true};
}

const FieldTable& item21()
{
    static const FieldTable t = {
        timer(0, "VDPRetries", 1, InRange<1, 16>, "Dolv Data Protocol Number of Retries", "5"),
        timer(1, "VDPWaitAck", 100, InRange<500, 2000, 100>, "Dolv Data Protocol Wait Acknowledgement Timer", "500"),
        timer(2, "VDPDCITIMER", 100, InRange<100, 2000, 100>, "Dolv Data Protocol DCI Timer", "500"),
        timer(3, "VDPAWait", 1, InRange<1, 15>, "Dolv Data Protocol AWait Timer", "1"),
        timer(4, "VDPBWait", 1, InRange<1, 15>, "Dolv Data Protocol BWait Timer", "1"),
        timer(5, "VDPLeaderTonePreambles", 1, InRange<0, 250>, "Dolv Data Protocol Leader Tone Preambles", "0"),
        HexDigitsField(6, "VDPSYND"),
        timer(8, "VDPLeadOutTone", 1, InRange<0, 100, 20>, "Dolv Data Protocol Lead Out Tone", "0"),
    };
    return t;
}

// A one-bit switch: 1 on, 0 off.
Field flag(int32_t byte, int16_t bit, const char* key)
{
    return {.byte = byte, .bit = bit, .bits = 1, .key = key, .kind = Kind::Flag};
}

// Only the KV4730 takes its calls from the PTT.
bool kv4730() { return g_RadioModel == 17; }

const FieldTable& item23()
{
    static const FieldTable t = [] {
        FieldTable f = {
            flag(0, 0, "KeyPressConfidenceTones"),
            flag(0, 1, "AudibleIndicators"),
            // Any text but "Low" is the high level.
            {.byte = 0, .bit = 2, .bits = 1, .key = "AudibleIndicatorsLevel", .kind = Kind::Options,
             .options = {{0, "Low"}, {1, "High"}}, .unmatched = Unmatched::Code, .unmatchedCode = 1},
            flag(0, 3, "PTTInitiatesCall"),
            flag(0, 7, "QueueTones"),
            flag(0, 6, "EmergencyTones"),
            flag(0, 5, "GroupTones"),
            flag(0, 4, "IndividualTones"),
            flag(1, 0, "DynamicPowerControl"),
            flag(1, 3, "NightOperationBacklighting"),
            flag(1, 4, "LowPowerTransmitControl"),
        };
        f[3].writeIf = kv4730;
        return f;
    }();
    return t;
}

const FieldTable& item25()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "UnansweredCallTimer", .kind = Kind::Value, .emptyFails = true},
        timer(1, "ReverseToneBurst", 1, InRange<0, 250>, "Reverse Tone Burst Duration", "130"),
        timer(2, "CTCSS_DCSInvalid", 4, InRange<0, 1000, 4>, "CTCSS Invalid Confirmation Delay", "0"),
    };
    return t;
}

bool walk(const char* location, app::clsItem& item, bool ToItem, const FieldTable& fields)
{
    return TrunkedTransform(location, [&] { app::codec::WalkFields(item, ToItem, fields, NonGridStore()); });
}

} // namespace

const FieldTable& IndicatorFields() { return item23(); }

bool TransformItem21(app::clsItem& item, bool ToItem)
{
    return walk("Item21 Transformation Function", item, ToItem, item21());
}

bool TransformItem23(app::clsItem& item, bool ToItem)
{
    return walk("Item23 Transformation Function", item, ToItem, item23());
}

bool TransformItem25(app::clsItem& item, bool ToItem)
{
    return walk("Item25 Transformation Function", item, ToItem, item25());
}

KV_REGISTER_TRUNKED_TRANSFORM(21, TransformItem21);
KV_REGISTER_TRUNKED_TRANSFORM(23, TransformItem23);
KV_REGISTER_TRUNKED_TRANSFORM(25, TransformItem25);

} // namespace ralun

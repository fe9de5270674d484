// Items 36, 37 and 53 of the current network.
#include "transforms/TimerItems.h"
#include "transforms/QelKit.h"

#include "transforms/TransformKit.h"
#include "transforms/RangeChecks.h"
#include "transforms/Transforms.h"

namespace ralun {

namespace {

using namespace app::codec;

// The man-down and no-movement timers came with record format 0203.
bool withMotionTimers() { return FormatVersionNumber() > 202; }

// Item 36: the timers, each byte a whole number of seconds or minutes as
// the page shows it.
const FieldTable& timerFields()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "BacklightingTimer", .kind = Kind::Scaled, .requireNumber = true, .validator = InRange<1, 10>,
         .label = "Backlighting Timer", .replacement = "5", .labelTranslated = true},
        {.byte = 1, .bits = 8, .key = "LoneWorkerInactivityTimer", .kind = Kind::Scaled, .requireNumber = true, .validator = InRange<1, 60>,
         .label = "Lone Worker Inactivity Timer", .replacement = "30", .labelTranslated = true},
        {.byte = 2, .bits = 8, .key = "LoneWorkerWarningTimer", .kind = Kind::Scaled, .requireNumber = true, .validator = InRange<15, 240>,
         .label = "Lone Worker Warning Timer", .replacement = "60", .labelTranslated = true},
        {.byte = 3, .bits = 8, .key = "MDInactivityTimer", .kind = Kind::Scaled, .writeIf = withMotionTimers,
         .readIf = withMotionTimers, .requireNumber = true, .validator = InRange<1, 60>, .label = "Man Down Inactivity Timer",
         .replacement = "30", .labelTranslated = true},
        {.byte = 4, .bits = 8, .key = "NoMovementInactivityTimer", .kind = Kind::Scaled, .writeIf = withMotionTimers,
         .readIf = withMotionTimers, .requireNumber = true, .validator = InRange<1, 60>, .label = "Movement Inactivity Timer",
         .replacement = "30", .labelTranslated = true},
    };
    return t;
}

// Item 37: the DTMF timing in steps of 10 ms. A byte outside its range is
// logged as the byte it was and the step it was set to.
const FieldTable& dtmfFields()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "TransmitKeyUpDelay", .kind = Kind::Scaled, .factor = 10,
         .validator = InRange<1, 255>, .label = "Transmit Key Up Delay", .replacement = "500",
         .logReplacement = "50", .labelTranslated = true, .checkCode = true},
        {.byte = 1, .bits = 8, .key = "InterdigitTXHoldTime", .kind = Kind::Scaled, .factor = 10,
         .validator = InRange<1, 255>, .label = "Interdigit Tx Hold Time", .replacement = "1000",
         .logReplacement = "100", .labelTranslated = true, .checkCode = true},
        {.byte = 2, .bits = 8, .key = "MinToneDurationDigit", .kind = Kind::Scaled, .factor = 10,
         .validator = InRange<5, 102>, .label = "Minimum Tone Duration Digit", .replacement = "60",
         .logReplacement = "6", .labelTranslated = true, .checkCode = true},
        {.byte = 3, .bits = 8, .key = "MinToneDurationStarHash", .kind = Kind::Scaled, .factor = 10,
         .validator = InRange<5, 102>, .label = "Minimum Tone Duration Star Hash", .replacement = "60",
         .logReplacement = "6", .labelTranslated = true, .checkCode = true},
        {.byte = 4, .bits = 8, .key = "MinIntertoneGap", .kind = Kind::Scaled, .factor = 10,
         .validator = InRange<1, 102>, .label = "Minimum Intertone Gap", .replacement = "10",
         .logReplacement = "1", .labelTranslated = true, .checkCode = true},
    };
    return t;
}

// Item 53: the SOS options, passed through as the page holds them.
const FieldTable& sosFields()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "SOSNumberRetries", .requireNumber = true},
        {.byte = 1, .bits = 8, .key = "SOSCallTimeLimit", .requireNumber = true},
        {.byte = 2, .bit = 0, .bits = 7, .key = "SOSRxTime", .requireNumber = true},
        {.byte = 2, .bit = 7, .bits = 1, .key = "SOSRxMute", .kind = Kind::Flag},
        {.byte = 3, .bit = 0, .bits = 7, .key = "SOSTxTime", .requireNumber = true},
    };
    return t;
}

bool hasEmergencyCall()
{
    return !RecordsetOf(g_rsNonGridData).Field(QStringLiteral("EmergencyCallString")).toString().isEmpty();
}

} // namespace

bool TransformItem36(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item57 Transformation Function",
                            [&] { WalkFields(item, ToItem, timerFields(), NonGridStore()); });
}

bool TransformItem37(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item58 Transformation Function",
                            [&] { WalkFields(item, ToItem, dtmfFields(), NonGridStore()); });
}

// A network without an emergency call string gives the radio the zero
// record. The item keeps its one record of four bytes, its defined size.
bool TransformItem53(app::clsItem& item, bool ToItem)
{
    return TrunkedTransformAlwaysTrapped("Item53 Transformation Function", [&] {
        if (ToItem && !hasEmergencyCall())
            return;
        WalkFields(item, ToItem, sosFields(), NonGridStore());
    });
}

KV_REGISTER_TRUNKED_TRANSFORM(36, TransformItem36);
KV_REGISTER_TRUNKED_TRANSFORM(37, TransformItem37);
// The same layout in the earlier application's files (their item 55, 53
// from version 0206).
bool QELItem55(app::clsItem& item, bool ToItem)
{
    return TrunkedTransformAlwaysTrapped("QELItem55 Transformation Function", [&] {
        if (ToItem && !hasEmergencyCall())
            return;
        WalkFields(item, ToItem, sosFields(), NonGridStore());
    });
}

KV_REGISTER_TRUNKED_TRANSFORM(53, TransformItem53);
KV_REGISTER_QEL_TRANSFORM(55, QELItem55);

} // namespace ralun

// QEL items 57, 59 and 61: the backlight and lone-worker timers of the
// current network (QEL item 57 below version 0201, 36 from it on), the
// radio-message language and the radio serial number, in layouts of
// their own.
#include "qel/QelItems.h"
#include "transforms/QelKit.h"

#include "func/CommonFunc.h"
#include "transforms/RangeChecks.h"
#include "transforms/Transforms.h"

namespace ralun {

namespace {

using namespace app::codec;

// --- Item 57 ----------------------------------------------------------------

bool loneWorkerTimers() { return QelVersionNumber() >= 206; }

// Byte 0 is not used; the lone-worker timers came with version 0206 and
// read as 30 and 60 from earlier files.
const FieldTable& timers()
{
    static const FieldTable t = {
        {.byte = 1, .bits = 8, .key = "BacklightingTimer", .kind = Kind::Scaled, .requireNumber = true,
         .validator = InRange<1, 10>, .label = "Backlighting Timer", .replacement = "5", .labelTranslated = true},
        {.byte = 2, .bits = 8, .key = "LoneWorkerInactivityTimer", .kind = Kind::Scaled, .writeIf = loneWorkerTimers,
         .readIf = loneWorkerTimers, .readElse = "30", .requireNumber = true, .validator = InRange<1, 60>,
         .label = "Lone Worker Inactivity Timer", .replacement = "30", .labelTranslated = true},
        {.byte = 3, .bits = 8, .key = "LoneWorkerWarningTimer", .kind = Kind::Scaled, .writeIf = loneWorkerTimers,
         .readIf = loneWorkerTimers, .readElse = "60", .requireNumber = true, .validator = InRange<15, 240>,
         .label = "Lone Worker Warning Timer", .replacement = "60", .labelTranslated = true},
    };
    return t;
}

// --- Item 59 ----------------------------------------------------------------

// An unknown code is logged and reads as English; a language of no known
// name is written as 0.
const FieldTable& language()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "RadioMessageLanguage", .kind = Kind::Options,
         .options = {{0, "English"}, {1, "German"}, {2, "French"}, {3, "Spanish"}, {4, "Portuguese"}, {5, "Italian"}},
         .label = "RadioMessageLanguage", .replacement = "English", .logReplacement = "English",
         .labelTranslated = true},
    };
    return t;
}

// --- Item 61 ----------------------------------------------------------------

constexpr int64_t kLowestSerial = 10000000;
constexpr int64_t kHighestSerial = kLowestSerial + 0xFFFFFF;

void writeSerial(app::clsItem& item)
{
    const int64_t s = WholeNumberOf(CommonStore().get(QStringLiteral("RadioSerialNumber")));
    const int64_t v = s >= kLowestSerial && s <= kHighestSerial ? s - kLowestSerial : 0;
    SetNumber(item, v / 65536, 0);
    SetNumber(item, (v / 256) % 256, 1);
    SetNumber(item, v % 256, 2);
}

void readSerial(const app::clsItem& item)
{
    const int64_t v = int64_t{ByteAt(item, 0)} * 65536 + int64_t{ByteAt(item, 1)} * 256 + ByteAt(item, 2);
    CommonStore().set(QStringLiteral("RadioSerialNumber"), QString::number(v + kLowestSerial));
}

} // namespace

bool QELItem57(app::clsItem& item, bool toItem)
{
    return TrunkedTransform("QELItem57 Transformation Function",
                            [&] { WalkFields(item, toItem, timers(), NonGridStore()); });
}

bool QELItem59(app::clsItem& item, bool toItem)
{
    return TrunkedTransform("QELItem59 Transformation Function",
                            [&] { WalkFields(item, toItem, language(), CommonStore()); });
}

bool QELItem61(app::clsItem& item, bool toItem)
{
    return TrunkedTransform("QELItem61 Transformation Function", [&] {
        if (toItem)
            writeSerial(item);
        else
            readSerial(item);
    });
}

KV_REGISTER_QEL_TRANSFORM(57, QELItem57);
KV_REGISTER_QEL_TRANSFORM(59, QELItem59);
KV_REGISTER_QEL_TRANSFORM(61, QELItem61);

} // namespace ralun

// Items 33 to 35 of the current network: the default call time limits and
// the keypad lock in its row of NonGridData, the non-applicable channel
// ranges in its NonApplicableChannels table.
#include "transforms/LimitItems.h"

#include "func/CommonFunc.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

namespace ralun {

namespace {

using namespace app::codec;

constexpr int32_t kSlots = 10;
constexpr int32_t kSlot = 4;
constexpr int32_t kItemBytes = kSlots * kSlot;

// 0, 10 to 254, or 300 to 780 in steps of 60. A limit read beyond the
// Integer range is repaired like any other bad limit rather than refusing
// the whole image.
bool callTimeLimitValid(const QString& value, bool showMessage)
{
    if (Number(value) > INT16_MAX)
        return false;
    return ValidateCallTimeLimit(value, showMessage);
}

const FieldTable& callTimeLimits()
{
    static const FieldTable t = {
        {.byte = 0, .key = "DefCallTimeLimit", .kind = Kind::Word, .validator = callTimeLimitValid,
         .label = "Default Call Time Limit", .replacement = "60", .labelTranslated = true},
        {.byte = 2, .key = "DefEmergCallTimeLimit", .kind = Kind::Word, .validator = callTimeLimitValid,
         .label = "Default Emergency Call Time Limit", .replacement = "780", .labelTranslated = true},
    };
    return t;
}

bool trunkedChannel(const QString& value, bool showMessage)
{
    return ValidateNumericRange(value, 1, 1023, 0, showMessage);
}

// One range of channels; a slot whose first channel is 65535 is empty.
const FieldTable& channelRange()
{
    static const FieldTable t = {
        {.byte = 0, .key = "From", .kind = Kind::Word, .validator = trunkedChannel,
         .label = "Non Applicable Channel Start", .replacement = "1", .labelTranslated = true},
        {.byte = 2, .key = "To", .kind = Kind::Word, .validator = trunkedChannel,
         .label = "Non Applicable Channel Stop", .replacement = "2", .labelTranslated = true},
    };
    return t;
}

void writeRanges(app::clsItem& item)
{
    // The item is handed over as one record of 4 bytes: it becomes the ten
    // slots.
    item.setIntItemRecordSize(kItemBytes);
    item.CreateItem();
    item.setStrItem(item.strItem().left(2 * kItemBytes));
    plat::dao::Recordset& rs = RecordsetOf(g_rsNonApplicableChannels);
    const bool rows = rs.RecordCount() > 0;
    if (rows) {
        rs.MoveLast();
        rs.MoveFirst();
    }
    for (int32_t k = 0; k < kSlots; ++k) {
        if (rows && !rs.Eof()) {
            WalkFields(item, true, channelRange(), RowStore(rs), kSlot * k);
            rs.MoveNext();
            continue;
        }
        for (int32_t b = 0; b < kSlot; ++b)
            SetNumber(item, 255, kSlot * k + b);
    }
}

void readRanges(app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsNonApplicableChannels);
    for (int32_t k = 0; k < kSlots && kSlot * k + 1 < item.ByteCount(); ++k) {
        const int32_t at = kSlot * k;
        if (ByteAt(item, at) == 255 && ByteAt(item, at + 1) == 255)
            continue; // an empty slot, whatever its last channel
        rs.AddNew();
        WalkFields(item, false, channelRange(), RowStore(rs), at);
        // Each end is repaired on its own: a range that still runs
        // backwards ends at its first channel.
        const QString from = rs.Field(QStringLiteral("From")).toString();
        const QString to = rs.Field(QStringLiteral("To")).toString();
        if (Number(from) > Number(to)) {
            ValidateError(NLSFmt(QStringLiteral("Non Applicable Channel Stop")), to, from);
            rs.SetField(QStringLiteral("To"), from);
        }
        rs.Update();
    }
}

// One bit per group of keys that the keypad lock disables; bits 6 and 7
// stay 0.
const FieldTable& keypadLock()
{
    static const FieldTable t = {
        {.byte = 0, .bit = 0, .key = "KLDPTT", .kind = Kind::Flag},
        {.byte = 0, .bit = 1, .key = "KLDExternalPTT", .kind = Kind::Flag},
        {.byte = 0, .bit = 2, .key = "KLDFunctionKeys", .kind = Kind::Flag},
        {.byte = 0, .bit = 3, .key = "KLDExternalFunction", .kind = Kind::Flag},
        {.byte = 0, .bit = 4, .key = "KLDModeKeys", .kind = Kind::Flag},
        {.byte = 0, .bit = 5, .key = "KLDNumber", .kind = Kind::Flag},
    };
    return t;
}

} // namespace

bool TransformItem33(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item33 Transformation Function",
                            [&] { WalkFields(item, ToItem, callTimeLimits(), NonGridStore()); });
}

bool TransformItem34(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item34 Transformation Function", [&] {
        if (ToItem)
            writeRanges(item);
        else
            readRanges(item);
    });
}

bool TransformItem35(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item35 Transformation Function",
                            [&] { WalkFields(item, ToItem, keypadLock(), NonGridStore()); });
}

KV_REGISTER_TRUNKED_TRANSFORM(33, TransformItem33);
KV_REGISTER_TRUNKED_TRANSFORM(34, TransformItem34);
KV_REGISTER_TRUNKED_TRANSFORM(35, TransformItem35);

} // namespace ralun

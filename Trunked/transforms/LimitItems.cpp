// Items 33 to 35 of the current network: the default call time limits and
// the keypad lock in its row of NonGridData, the non-applicable channel
// ranges in its NonApplicableChannels table.
#include "transforms/LimitItems.h"

#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"

namespace ralun {

namespace {

using namespace app::codec;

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

bool TransformItem35(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item35 Transformation Function",
                            [&] { WalkFields(item, ToItem, keypadLock(), NonGridStore()); });
}

KV_REGISTER_TRUNKED_TRANSFORM(35, TransformItem35);

} // namespace ralun

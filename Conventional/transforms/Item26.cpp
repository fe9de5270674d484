// Item 26, the selcall systems (transforms/SelcallRecords.h): the layout
// with the option-flag byte; a record takes at most 255 bytes, the item
// growing beyond the room its rows reserve when the records need it.
#include "Globals.h"
#include "transforms/RecordItems.h"
#include "transforms/RecordLayouts.h"
#include "transforms/SelcallRecords.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"

namespace mavek {

namespace {
// A record's fixed part without the option-flag byte and its thirteen
// sequences' count bytes: the fewest bytes of a record of either layout.
constexpr int kShortestRecord = 27 + 13;
} // namespace

int32_t SelcallSystemsEnd(const app::clsItem& item)
{
    const int32_t bytes = item.ByteCount();
    int32_t p = 0;
    while (p < bytes) {
        // A byte too few to hold a record's length, or a length of none,
        // is past the records.
        const int length = p + 1 < bytes ? records::ByteAt(item, p + 1) : 0;
        if (length == 0)
            return p;
        if (length < kShortestRecord)
            return bytes + 1;
        p += length;
    }
    return p;
}

bool TransformItem26(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item26 Transformation Function", [&] {
        const records::SelcallLayout layout;
        if (bToItem) {
            const int32_t bytes = records::BuildSelcallSystems(item, layout);
            g_Item26DataSize = bytes;
            g_DynamicBytes2 += bytes;
        } else {
            records::ReadSelcallSystems(item, layout);
        }
    });
}

KV_REGISTER_TRANSFORM(26, TransformItem26);

} // namespace mavek

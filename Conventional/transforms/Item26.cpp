// Item 26, the selcall systems (transforms/SelcallRecords.h): the layout
// with the option-flag byte; a record takes at most 255 bytes, the item
// growing beyond the room its rows reserve when the records need it.
#include "Globals.h"
#include "transforms/SelcallRecords.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"

namespace mavek {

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

// QEL item 26, the selcall systems: the records of the program's own item
// (transforms/SelcallRecords.h) in the layouts of the QEL versions. Files
// before "0201" have no option-flag byte. A record takes no more than the
// room the item reserves for it (its record size, and at most the 255 its
// length byte can name): a system that needs more, or whose formats or
// sequences do not fit their bytes, refuses the export naming the system;
// the import logs such a record and leaves it out.
#include "qel/QelItems.h"

#include "Globals.h"
#include "qel/QelFrame.h"
#include "transforms/SelcallRecords.h"
#include "transforms/Transforms.h"

#include <algorithm>

namespace mavek {

namespace {

records::SelcallLayout layoutOf(const app::clsItem& item)
{
    records::SelcallLayout layout;
    layout.optionFlags = qel::VersionFrom("0201");
    layout.recordRoom = std::min<int32_t>(255, item.intItemRecordSize());
    layout.refuseLongRuns = true;
    layout.skipBrokenRecords = true;
    return layout;
}

} // namespace

bool TransformQELItem26(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(26, [&] {
        if (bToItem) {
            const int32_t bytes = records::BuildSelcallSystems(item, layoutOf(item));
            // The band-and-count item writes the byte count.
            g_Item26DataSize = bytes;
            g_DynamicBytes1 += bytes;
        } else {
            records::ReadSelcallSystems(item, layoutOf(item));
        }
    });
}

KV_REGISTER_QEL_TRANSFORM(26, TransformQELItem26);

} // namespace mavek

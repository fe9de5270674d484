// QEL item 27, the selcall features, control statuses and emergency
// sequence: the program's item 27 (transforms/SelcallFeatures.h) in the
// layout with the emergency block, the diversion status in a whole byte
// (255 none), and any diversion channel 1 to 510 taken as read.
#include "qel/QelItems.h"

#include "qel/QelFrame.h"
#include "transforms/SelcallFeatures.h"
#include "transforms/Transforms.h"

namespace mavek {

bool TransformQELItem27(app::clsItem& item, bool bToItem)
{
    records::SelcallFeaturesLayout layout;
    layout.emergencyBlock = true;
    layout.wideDiversionStatus = true;
    layout.channelInUse = false;
    layout.wholeItem = true;
    return qel::RunQelTransform(27, [&] {
        if (bToItem)
            records::BuildSelcallFeatures(item, layout);
        else
            records::ReadSelcallFeatures(item, layout);
    });
}

KV_REGISTER_QEL_TRANSFORM(27, TransformQELItem27);

} // namespace mavek

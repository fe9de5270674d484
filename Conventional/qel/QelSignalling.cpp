// QEL items 33 and 34: the DTMF emergency settings and the channel
// selector, in the layouts of the program's own items
// (transforms/SignallingItems.h); an emergency channel the check refuses is
// logged. The runs carry them for the versions 302 to 499. An item shorter
// than its layout is refused before anything is stored.
#include "qel/QelItems.h"

#include "platform/Error.h"
#include "qel/QelFrame.h"
#include "transforms/SignallingItems.h"
#include "transforms/Transforms.h"

namespace mavek {

namespace {

void requireBytes(const app::clsItem& item, int32_t count, const char* what)
{
    if (item.ByteCount() < count)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange, QString::fromLatin1(what));
}

} // namespace

bool TransformQELItem33(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(33, [&] {
        if (!bToItem)
            requireBytes(item, 3, "DTMF emergency settings beyond the item");
        codec::WalkFields(item, bToItem, DtmfEmergencyFields(true), codec::StaticData());
    });
}

bool TransformQELItem34(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(34, [&] {
        if (bToItem) {
            BuildChannelSelector(item);
            return;
        }
        requireBytes(item, 32, "Channel selector positions beyond the item");
        ReadChannelSelector(item);
    });
}

KV_REGISTER_QEL_TRANSFORM(33, TransformQELItem33);
KV_REGISTER_QEL_TRANSFORM(34, TransformQELItem34);

} // namespace mavek

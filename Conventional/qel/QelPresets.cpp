// QEL item 29, the channel signalling presets: the records of the program's
// own item (transforms/PresetRecords.h), the label padded with blanks in
// front. Files before "0303" carry one DCS flag, in byte 8, for both
// signals; from "0303" each signal has its own, and the files from "0500"
// are read the same way. An export always writes both flags.
#include "qel/QelItems.h"

#include "qel/QelFrame.h"
#include "transforms/PresetRecords.h"
#include "transforms/Transforms.h"

namespace mavek {

namespace {

records::PresetLayout layoutOf()
{
    records::PresetLayout layout;
    layout.dcsFlags = qel::VersionFrom("0303") ? records::PresetLayout::DcsFlags::PerSignal
                                               : records::PresetLayout::DcsFlags::Shared;
    layout.padLabelInFront = true;
    layout.partRecordFails = true;
    return layout;
}

} // namespace

bool TransformQELItem29(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(29, [&] {
        if (bToItem)
            records::BuildChannelPresets(item, layoutOf());
        else
            records::ReadChannelPresets(item, layoutOf());
    });
}

KV_REGISTER_QEL_TRANSFORM(29, TransformQELItem29);

} // namespace mavek

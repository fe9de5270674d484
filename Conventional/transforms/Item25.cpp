// Item 25, the status labels: one 9-byte record per label, the status
// number and the label right-aligned in 8 characters.
#include "Globals.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "transforms/FieldCodec.h"
#include "transforms/RecordItems.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

using namespace codec;

// Gives the range check the two-argument form that the field table takes; statuses run from 0 to
// 99.
bool statusDigits(const QString& v, bool show) { return ValidateNumericRange(v, 0, 99, 0, show); }

// The number stands before the label because a read takes the fields in turn and the label's
// replacement uses the number from the same row.
const FieldTable& fields()
{
    static const FieldTable t = {
        {.byte = 0, .bits = 8, .key = "StatusDigits", .kind = Kind::Scaled, .factor = 1, .validator = statusDigits,
         .label = "Status Digits", .replacement = "?"},
        {.byte = 1, .kind = Kind::Custom,
         .writeItem = [](app::clsItem& item, int32_t o, const Store& s) {
             records::WriteRightAligned(item, o + 1, s.get(QStringLiteral("StatusLabel")), 8, false);
         },
         .readItem = [](const app::clsItem& item, int32_t o, const Store& s) {
             QString label = records::ReadSevenBitText(item, o + 1, 8, false).toUpper();
             // Strips the fill in front of a short label. A label of blanks only is left as it is,
             // so that a blank label does not turn into an empty one.
             if (!label.trimmed().isEmpty())
                 while (label.startsWith(QLatin1Char(' ')))
                     label.remove(0, 1);
             if (!ValidateCharacters(label, kDisplayCharacterSet, false)) {
                 // Status 12 with an unusable label becomes STATUS12.
                 const QString replacement = QStringLiteral("STATUS") + s.get(QStringLiteral("StatusDigits"));
                 ValidateError(QStringLiteral("Status Label"), label, replacement);
                 label = replacement;
             }
             s.set(QStringLiteral("StatusLabel"), label);
         },
         .span = 8},
    };
    return t;
}

bool build(app::clsItem& item)
{
    if (!g_rsStatusLabels)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& rs = *g_rsStatusLabels;
    const long rows = rs.RecordCount();
    // Without rows nothing is reserved or counted, and the caller gets false.
    if (rows == 0)
        return false;
    for (long i = 0; i < rows; ++i)
        item.CreateItem();
    int32_t k = 0;
    // Records have a fixed size, so record k starts at k times that size.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++k)
        WalkFields(item, true, fields(), records::RowStore(rs), k * item.intItemRecordSize());
    g_DynamicBytes2 += static_cast<int32_t>(rows * item.intItemSize());
    return true;
}

void read(app::clsItem& item)
{
    if (!g_rsStatusLabels)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& rs = *g_rsStatusLabels;
    // An item without a record size falls back to 1 + 8 bytes; a step of 0 would never end the
    // loop.
    const int32_t size = item.intItemRecordSize() > 0 ? item.intItemRecordSize() : 9;
    for (int32_t o = 0; o < item.ByteCount(); o += size) {
        rs.AddNew();
        WalkFields(item, false, fields(), records::RowStore(rs), o);
        rs.Update();
    }
}

} // namespace

bool TransformItem25(app::clsItem& item, bool bToItem)
{
    // The return type is spelled out because the result of build is passed on, while a read that
    // finishes counts as success.
    return TrappedTransform("Item25 Transformation Function", [&]() -> bool {
        if (bToItem)
            return build(item);
        read(item);
        return true;
    });
}

KV_REGISTER_TRANSFORM(25, TransformItem25);

} // namespace mavek

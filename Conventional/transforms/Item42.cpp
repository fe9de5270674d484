// Item 42, the volume limits of the audible indicators: one 3-byte record
// per indicator (its number, 255 for all together; minimum; maximum). The
// first record read tells the selection mode of the page.
#include "Globals.h"
#include "common/ToneVolumes.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/RecordItems.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"

namespace mavek {

namespace {

using records::ByteAt;
using records::SetNumber;

constexpr int32_t kRecord = 3;
constexpr int kAllIndicators = 255;
constexpr int kSkipped = 16;

// The indicators the radio knows: 1 to 38 but 16, and all together.
constexpr int kHighestIndicator = 38;

void build(app::clsItem& item, plat::dao::Recordset& rs, long rows)
{
    int32_t o = 0;
    if (rows > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), o += kRecord) {
            SetNumber(item, o, records::WholeOf(rs.Field(QStringLiteral("ToneID")).toString()));
            SetNumber(item, o + 1, records::WholeOf(rs.Field(QStringLiteral("MinimumVolume")).toString()));
            SetNumber(item, o + 2, records::WholeOf(rs.Field(QStringLiteral("MaximumVolume")).toString()));
        }
    g_DynamicBytes1 += static_cast<int32_t>(rows * kRecord);
}

void read(const app::clsItem& item, plat::dao::Recordset& rs)
{
    const int32_t n = item.ByteCount();
    for (int32_t p = 0; p < n; p += kRecord) {
        // An indicator 16 is passed over; the record after it is taken as
        // it is.
        if (ByteAt(item, p) == kSkipped) {
            p += kRecord;
            if (p >= n)
                break;
        }
        // No indicator of the radio: the record is left out, as a record
        // of a bad ident is.
        if (!app::ToneRecordKnown(ByteAt(item, p), p == 0, kHighestIndicator, kSkipped,
                                  [](const QString& field, const QString& found, const QString& setTo) {
                                      ValidateError(field, found, setTo);
                                  }))
            continue;
        const int tone = ByteAt(item, p);
        const int minimum = ByteAt(item, p + 1);
        const int maximum = ByteAt(item, p + 2);
        rs.AddNew();
        rs.SetField(QStringLiteral("ToneID"), tone);
        rs.SetField(QStringLiteral("MinimumVolume"), minimum);
        rs.SetField(QStringLiteral("MaximumVolume"), minimum > maximum ? minimum : maximum);
        rs.Update();
    }
    if (n == 0) {
        SetStaticData(QStringLiteral("cboAudIndSelect"), NLSFmt(QStringLiteral("Radio")));
    } else if (ByteAt(item, 0) == kAllIndicators) {
        SetStaticData(QStringLiteral("cboAudIndSelect"), NLSFmt(QStringLiteral("All")));
        SetStaticData(QStringLiteral("txtToneMinVolLevel"), QString::number(ByteAt(item, 1)));
        SetStaticData(QStringLiteral("txtToneMaxVolLevel"), QString::number(ByteAt(item, 2)));
    } else {
        SetStaticData(QStringLiteral("cboAudIndSelect"), NLSFmt(QStringLiteral("Individual")));
    }
}

} // namespace

bool TransformItem42(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("item42 Transformation Function", [&] {
        plat::dao::Recordset& rs = records::Open(g_rsAudibleTone);
        const long rows = records::RowCount(rs);
        for (long i = 0; i < rows; ++i)
            item.CreateItem();
        if (bToItem)
            build(item, rs, rows);
        else
            read(item, rs);
    });
}

KV_REGISTER_TRANSFORM(42, TransformItem42);

} // namespace mavek

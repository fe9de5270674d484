// Items 37 and 38: the G-Star systems (one 5-byte record per system: ident,
// the 16-bit ANI ident, lead-in delay in 20 ms and lead-out delay in 10 ms)
// and the MDC1200 ANI labels (one 10-byte record per label: the ident as
// four hex digits in two bytes, the label right-aligned in eight character
// codes).
#include "Globals.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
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
using records::ByteAt;
using records::None;

// Converts G-Star systems and MDC1200 labels between recordset rows and fixed-length byte records.
// Item 37 hands its field table to the shared TransformSystemRecords, while item 38 walks its
// records itself, with buildLabels and readLabels keeping to the same offsets. readLabels appends
// rows and does not clear the table first.
constexpr int16_t kGStarKind = 4;

const FieldTable& gStarFields()
{
    // The word at byte 1 also fills byte 2, which is why the next field starts at 3.
    static const FieldTable t = {
        {.byte = 0, .bits = 7, .key = "GStarID", .kind = Kind::Custom,
         .writeValue = [](const Store& s) { return QString::number(records::WholeOf(s.get(QStringLiteral("GStarID")))); },
         .readValue = [](const QString& code, const Store& s) {
             s.set(QStringLiteral("GStarID"), code);
             TagSigSysIdent(kGStarKind, static_cast<int16_t>(code.toInt()));
         }},
        // Read as the unsigned 16-bit number it was written from.
        {.byte = 1, .key = "ANIID", .kind = Kind::Word},
        {.byte = 3, .bits = 8, .key = "LeadInDelay", .kind = Kind::Scaled, .factor = 20},
        {.byte = 4, .bits = 8, .key = "LeadOutDelay", .kind = Kind::Scaled, .factor = 10},
    };
    return t;
}

bool TransformItem37(app::clsItem& item, bool bToItem)
{
    return TrappedTransform(
        "item37 Transformation Function",
        [&] { records::TransformSystemRecords(item, bToItem, g_rsGStar, gStarFields(), 5); }, true);
}

constexpr int32_t kLabelRecord = 10;

void buildLabels(app::clsItem& item, plat::dao::Recordset& rs, long rows)
{
    int32_t o = 0;
    if (rows > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), o += kLabelRecord) {
            // The split needs four digits: unpadded, "12A" would give the overlapping halves "12"
            // and "2A".
            const QString ident = PadString(rs.Field(QStringLiteral("MDC1200ID")).toString(), true, 4, QStringLiteral("0"));
            records::SetNumber(item, o, ConHexByteToInt(ident.left(2)));
            records::SetNumber(item, o + 1, ConHexByteToInt(ident.right(2)));
            records::WriteRightAligned(item, o + 2, rs.Field(QStringLiteral("Label")).toString(), 8, false);
        }
    // Counted from rows rather than from o, so rows must match what the loop walks: 3 labels add
    // 30 bytes.
    g_DynamicBytes2 += static_cast<int32_t>(rows * kLabelRecord);
}

void readLabels(const app::clsItem& item, plat::dao::Recordset& rs)
{
    // An incomplete last record is left unread: of 25 bytes, the records at 0 and 10 are read and
    // the last 5 passed over.
    for (int32_t o = 0; o + kLabelRecord <= item.ByteCount(); o += kLabelRecord) {
        const QString ident = records::HexByte(ByteAt(item, o)) + records::HexByte(ByteAt(item, o + 1));
        QString label;
        // Undoes the right alignment: zero codes are dropped wherever they stand, then leading
        // spaces go, including any the label itself began with.
        for (int32_t i = 2; i < kLabelRecord; ++i)
            if (const int code = ByteAt(item, o + i); code != 0)
                label += QChar(code);
        while (label.startsWith(QLatin1Char(' ')))
            label.remove(0, 1);
        // An empty label becomes "NONE" unlogged; a refused one is logged before it is replaced,
        // so that the log shows the refused text.
        if (label.isEmpty()) {
            label = None();
        } else if (!ValidateMDC1200Label(label, false)) {
            ValidateError(QStringLiteral("MDC1200 ID Label"), label, None());
            label = None();
        }
        rs.AddNew();
        rs.SetField(QStringLiteral("MDC1200ID"), ident);
        rs.SetField(QStringLiteral("Label"), label);
        rs.Update();
    }
}

bool TransformItem38(app::clsItem& item, bool bToItem)
{
    return TrappedTransform(
        "item38 Transformation Function",
        [&] {
            plat::dao::Recordset& rs = records::Open(g_rsMDC1200_ANI);
            // Taken before either direction runs, so when reading it counts the rows already
            // present, not the records in the item.
            const long rows = records::RowCount(rs);
            for (long i = 0; i < rows; ++i)
                item.CreateItem();
            if (bToItem)
                buildLabels(item, rs, rows);
            else
                readLabels(item, rs);
        },
        true);
}

} // namespace

KV_REGISTER_TRANSFORM(37, TransformItem37);
KV_REGISTER_TRANSFORM(38, TransformItem38);

} // namespace mavek

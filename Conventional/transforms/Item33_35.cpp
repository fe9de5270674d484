// Items 33 to 35: the DTMF emergency settings (3 bytes), the channel
// selector (sixteen channel idents, two bytes each) and the MDC1200
// signalling systems (one 5-byte record per system: ident, radio ident as
// four hex digits, lead-in delay in 20 ms and lead-out delay in 10 ms).
#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "common/StaticData.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "transforms/FieldCodec.h"
#include "transforms/RecordItems.h"
#include "transforms/SignallingItems.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"
#include "validation/SelcallValidators.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

using namespace codec;
using records::ByteAt;
using records::None;

// Converts three items between their packed bytes and the application's data, in the direction
// bToItem gives. Items 33 and 35 are driven by field tables that name each value's byte, bits,
// store key and conversion, while item 34 loops over the rows of g_rsChannelSelection. Building
// items 33 and 34 also adds the item's size to the shared counter g_DynamicBytes1, which nothing
// here resets.
constexpr int16_t kMDC1200Kind = 3;

// --- Item 33 -------------------------------------------------------------------

FieldTable dtmfEmergencyTable(bool logRefusedChannel)
{
    return {
        // The emergency channel: bit 8 in byte 0 bit 5, bits 0-7 in byte 1;
        // "NONE" is 0, and a channel read that is 0 or refused is "NONE".
        {.byte = 0, .kind = Kind::Custom,
         .writeItem = [](app::clsItem& item, int32_t o, const Store& s) {
             QString text = s.get(QStringLiteral("txtDTMFEmergencyChannel"));
             if (IsNone(text))
                 text = QStringLiteral("0");
             // The number is split over nine bits: 300 gives 300 % 256 = 44 for byte 1 and 300 /
             // 256 = 1 for the single high bit, so 511 is the largest that fits.
             const int64_t channel = records::WholeOf(text);
             records::SetNumber(item, o + 1, channel % 256);
             records::SetNumber(item, o, channel / 256, 5, 1);
         },
         .readItem = [logRefusedChannel](const app::clsItem& item, int32_t o, const Store& s) {
             const int channel = ByteAt(item, o, 5, 1) * 256 + ByteAt(item, o + 1);
             QString text = QString::number(channel);
             // Zero is tested before the validator, so that an unset channel is not logged as
             // refused.
             if (channel == 0) {
                 text = None();
             } else if (!ValidateDTMFEmergencyChannel(text, false)) {
                 if (logRefusedChannel)
                     ValidateError(QStringLiteral("DTMF Emergency Channel"), text, None());
                 text = None();
             }
             s.set(QStringLiteral("txtDTMFEmergencyChannel"), text);
         },
         .span = 2},
        {.byte = 0, .bit = 6, .key = "chkDoubleKeypressActivation", .kind = Kind::Check},
        {.byte = 0, .bit = 0, .bits = 5, .key = "txtDTMFRetries", .kind = Kind::Scaled, .factor = 1,
         .validator = ValidateDTMFRetries, .label = "DTMF Emergency Retries", .replacement = "3"},
        {.byte = 2, .bits = 8, .key = "txtDTMFRetryInterval", .kind = Kind::Scaled, .factor = 1,
         .validator = ValidateDTMFRetryInterval, .label = "DTMF Emergency Retry Interval", .replacement = "5"},
    };
}

bool TransformItem33(app::clsItem& item, bool bToItem)
{
    return TrappedTransform(
        "Item33 Transformation Function",
        [&] {
            // With the silent table, a refused emergency channel becomes "NONE" without a log
            // entry.
            WalkFields(item, bToItem, DtmfEmergencyFields(false), StaticData());
            if (bToItem)
                g_DynamicBytes1 += item.intItemSize();
        },
        true);
}

// --- Item 34 -------------------------------------------------------------------

constexpr int kPositions = 16;

// Writes the rows in recordset order, high byte first: channel 300 at k = 2 puts 1 in byte 4 and
// 44 in byte 5. With no rows it returns early, leaving the item and g_DynamicBytes1 as they were.
void buildSelector(app::clsItem& item)
{
    plat::dao::Recordset& rs = records::Open(g_rsChannelSelection);
    if (records::RowCount(rs) == 0)
        return;
    rs.MoveFirst();
    // When the rows run out, the remaining positions get channel 0; rows past the sixteenth are
    // ignored.
    for (int k = 0; k < kPositions; ++k) {
        int64_t channel = 0;
        if (!rs.Eof()) {
            channel = records::WholeOf(rs.Field(QStringLiteral("ChannelID")).toString());
            rs.MoveNext();
        }
        records::SetNumber(item, 2 * k, channel / 256);
        records::SetNumber(item, 2 * k + 1, channel % 256);
    }
    g_DynamicBytes1 += item.intItemSize();
}

// The item is the whole selector: its sixteen positions replace the rows.
void readSelector(const app::clsItem& item)
{
    plat::dao::Recordset& rs = records::Open(g_rsChannelSelection);
    // The old rows must go first, since the loop only adds. Positions with channel 0 get a row
    // too, which keeps the later ones in place when the item is built again.
    app::DeleteAllRows(rs);
    for (int k = 0; k < kPositions; ++k) {
        rs.AddNew();
        rs.SetField(QStringLiteral("ChannelID"), ByteAt(item, 2 * k) * 256 + ByteAt(item, 2 * k + 1));
        rs.Update();
    }
}

bool TransformItem34(app::clsItem& item, bool bToItem)
{
    return TrappedTransform(
        "Item34 Transformation Function",
        [&] {
            if (bToItem)
                BuildChannelSelector(item);
            else
                ReadChannelSelector(item);
        },
        true);
}

// --- Item 35 -------------------------------------------------------------------

const FieldTable& mdc1200Fields()
{
    // The last field is byte 4, so a field added after it also needs a larger record length than
    // the 5 passed in TransformItem35.
    static const FieldTable t = {
        {.byte = 0, .bits = 7, .key = "MDC1200ID", .kind = Kind::Custom,
         .writeValue = [](const Store& s) { return QString::number(records::WholeOf(s.get(QStringLiteral("MDC1200ID")))); },
         .readValue = [](const QString& code, const Store& s) {
             s.set(QStringLiteral("MDC1200ID"), code);
             TagSigSysIdent(kMDC1200Kind, static_cast<int16_t>(code.toInt()));
         }},
        {.byte = 1, .kind = Kind::Custom,
         .writeItem = [](app::clsItem& item, int32_t o, const Store& s) {
             // Here o is the record's start, not the field's byte, so the 1 must be added although
             // the entry already names byte 1.
             records::WriteHexWord(item, o + 1, s.get(QStringLiteral("RadioID")));
         },
         .readItem = [](const app::clsItem& item, int32_t o, const Store& s) {
             s.set(QStringLiteral("RadioID"), records::HexByte(ByteAt(item, o + 1)) + records::HexByte(ByteAt(item, o + 2)));
         },
         .span = 2},
        {.byte = 3, .bits = 8, .key = "LeadInDelay", .kind = Kind::Scaled, .factor = 20},
        {.byte = 4, .bits = 8, .key = "LeadOutDelay", .kind = Kind::Scaled, .factor = 10},
    };
    return t;
}

bool TransformItem35(app::clsItem& item, bool bToItem)
{
    return TrappedTransform(
        "item35 Transformation Function",
        [&] { records::TransformSystemRecords(item, bToItem, g_rsMDC1200, mdc1200Fields(), 5); }, true);
}

} // namespace

// The first call builds both tables whatever the flag; being static, they keep the returned
// reference valid.
const FieldTable& DtmfEmergencyFields(bool logRefusedChannel)
{
    static const FieldTable silent = dtmfEmergencyTable(false);
    static const FieldTable logged = dtmfEmergencyTable(true);
    return logRefusedChannel ? logged : silent;
}

// Building through this name also advances g_DynamicBytes1, so a caller must not add the size
// again.
void BuildChannelSelector(app::clsItem& item) { buildSelector(item); }
void ReadChannelSelector(const app::clsItem& item) { readSelector(item); }

KV_REGISTER_TRANSFORM(33, TransformItem33);
KV_REGISTER_TRANSFORM(34, TransformItem34);
KV_REGISTER_TRANSFORM(35, TransformItem35);

} // namespace mavek

// QEL items 21 and 22: the channels and the scan groups. Both carry the
// records of the program's own items; a scan-group member is the channel's
// position in the channel item, so both directions leave the channels in
// ident order.
#include "qel/QelItems.h"

#include "Globals.h"
#include "func/ChannelPositions.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "qel/QelFrame.h"
#include "nls/NLS.h"
#include "transforms/ChannelRecords.h"
#include "transforms/RecordItems.h"
#include "transforms/ScanGroupRecords.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"

#include <cstdlib>

namespace mavek {

namespace {

using namespace codec;
using records::ByteAt;
using records::None;

// --- Item 21: the channels --------------------------------------------------------

// The receive tone's DCS flag by the version: one flag for both tones
// below "0303", its own from "0303" to "0499", none from "0500".
bool receiveToneIsDcs(const app::clsItem& item, int32_t offset)
{
    if (g_QELVersion < QLatin1String("0303"))
        return ByteAt(item, offset + 15, 7, 1) == 1;
    if (g_QELVersion <= QLatin1String("0499"))
        return ByteAt(item, offset + 16, 7, 1) == 1;
    return false;
}

bool qelBirdie(const QString& rxFreq) { return QELBirdieCalculation(rxFreq); }

const FieldTable& item21()
{
    static const FieldTable t = {
        channels::Ident(),
        channels::Hidden(),
        channels::Name(),
        channels::Birdie(qelBirdie),
        // A frequency the radio cannot carry refuses the export.
        channels::Frequency(channels::kReceive, true),
        channels::Frequency(channels::kTransmit, true),
        channels::Tone(16, "CTCSS_DCS_Rx", "Rx", receiveToneIsDcs, true),
        channels::Tone(15, "CTCSS_DCS_Tx", "Tx", nullptr, true),
        channels::Deviation(),
        channels::Number(14, 0, 2, "TxPowerLevel"),
        channels::Number(5, 7, 1, "Squelch"),
        channels::SelcallIdent(),
        channels::IdentColumn(17, "DTMF_ID", 20, "DTMD ID"),
    };
    return t;
}

// --- Item 22: the scan groups -----------------------------------------------------

const QString kSortedScanGroups = QStringLiteral("SELECT * FROM [ScanGroupTable]  ORDER BY [ScanGroupID] ASC;");

// Fast vote: none for the types 1, 2 and 6; any other level v is held as
// |(|v| - 116)|, 0 as 0. Files before "0306" have none.
Field fastVote()
{
    return {.byte = 29, .bits = 8, .key = "ScanGroupFastVote", .kind = Kind::Custom, .readIf = qel::From("0306"),
            .readElse = "0",
            .writeValue = [](const Store& s) {
                const int64_t type = records::WholeOf(s.get(QStringLiteral("ScanGroupType")));
                if (type == 1 || type == 2 || type == 6)
                    return QString();
                const int64_t a = std::llabs(records::WholeOf(s.get(QStringLiteral("ScanGroupFastVote")))) & 255;
                return a == 0 ? QString() : QString::number(std::llabs(a - 116));
            },
            .readValue = [](const QString& code, const Store& s) {
                const int c = code.toInt();
                s.set(QStringLiteral("ScanGroupFastVote"), QString::number(c == 0 ? 0 : c - 116));
            }};
}

const FieldTable& item22()
{
    static const FieldTable t = [] {
        FieldTable fields;
        for (const Field& f : scangroups::GroupFields())
            if (f.byte != 29)
                fields.push_back(f);
        fields.push_back(fastVote());
        return fields;
    }();
    return t;
}

void buildScanGroups(app::clsItem& item)
{
    if (!g_rsScanGroup)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const ChannelPositionCache positions; // every member is a channel look-up
    const long n = g_rsScanGroup->RecordCount();
    const int32_t size = item.intItemRecordSize();
    if (n > 0) {
        for (long i = 0; i < n; ++i)
            item.CreateItem();
        records::Reopen(g_rsScanGroup, kSortedScanGroups);
        plat::dao::Recordset& rs = *g_rsScanGroup;
        int32_t k = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++k)
            WalkFields(item, true, item22(), records::RowStore(rs), k * size);
    }
    long records = n;
    if (g_ScanGroupsRead) {
        item.CreateItem();
        WalkFields(item, true, scangroups::SettingsFields(), StaticData(), static_cast<int32_t>(n) * size);
        ++records;
    }
    g_DynamicBytes1 += static_cast<int32_t>(records * size);
}

void readScanGroups(app::clsItem& item)
{
    if (!g_rsScanGroup)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const int32_t bytes = item.ByteCount();
    const int32_t size = item.intItemRecordSize();
    if (size <= 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    plat::dao::Recordset& rs = *g_rsScanGroup;
    for (int32_t r = 0; r < bytes; r += size) {
        const int id = 256 * ByteAt(item, r + 8, 7, 1) + ByteAt(item, r);
        if (id < 1 || id > scangroups::kSettingsIdent) {
            // An ident no scan group can have: the record is left out.
            ValidateError(QStringLiteral("Scan Group ID"), QString::number(id),
                          NLSFmt(QStringLiteral("(scan group not imported)")));
            continue;
        }
        if (id == scangroups::kSettingsIdent) {
            g_ScanGroupsRead = true;
            WalkFields(item, false, scangroups::SettingsFields(), StaticData(), r);
            continue;
        }
        rs.AddNew();
        rs.SetField(QStringLiteral("ScanGroupID"), id);
        WalkFields(item, false, item22(), records::RowStore(rs), r);
        rs.Update();
    }
    records::Reopen(g_rsScanGroup, kSortedScanGroups);
}

} // namespace

bool TransformQELItem21(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(21, [&] {
        if (bToItem)
            channels::BuildRecords(item, item21());
        else
            channels::ReadRecords(item, item21(), true, nullptr);
    });
}

bool TransformQELItem22(app::clsItem& item, bool bToItem)
{
    return qel::RunQelTransform(
        22,
        [&] {
            if (bToItem)
                buildScanGroups(item);
            else
                readScanGroups(item);
        },
        true);
}

KV_REGISTER_QEL_TRANSFORM(21, TransformQELItem21);
KV_REGISTER_QEL_TRANSFORM(22, TransformQELItem22);

} // namespace mavek

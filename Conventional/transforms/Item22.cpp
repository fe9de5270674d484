// Item 22, the scan groups: one 30-byte record per scan group in ascending
// ident and, on the KV4710, KV4715 and KV4720, the background record (ident
// 510) with the radio-wide scan options and the background scan list. A
// member is the channel's position among the channels in ident order, the
// order of the channel item.
#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "func/ChannelPositions.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/FieldCodec.h"
#include "transforms/RecordItems.h"
#include "transforms/ScanGroupRecords.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <cmath>

namespace mavek {

namespace {

using namespace codec;
using records::ByteAt;

// Used both to walk the groups for writing and to reopen the recordset after a read, so records
// and rows share one order.
const QString kSortedScanGroups = QStringLiteral("SELECT * FROM [ScanGroupTable]  ORDER BY [ScanGroupID] ASC;");
constexpr int kBackgroundIdent = 510;
// The background record has one slot less than a group record, so its members end at byte 27 and a
// group's at byte 28, just before the fast vote byte.
constexpr int kBackgroundMembers = 15;
constexpr int kGroupMembers = 16;

// Writing and reading both ask this, so ident 510 is reserved on the same models in both
// directions; on other models it is an ordinary scan group ident.
bool hasBackground() { return g_RadioModel == 14 || g_RadioModel == 15 || g_RadioModel == 16; }

// A number written in the locale's form.
QString localeNumber(double v)
{
    // Up to 15 significant digits without trailing zeros. With a decimal symbol of "," the value
    // 2.5 becomes "2,5"; an empty symbol leaves the point in place.
    QString t = QString::number(v, 'g', 15);
    if (!g_DecimalSymbol.isEmpty())
        t.replace(QLatin1Char('.'), g_DecimalSymbol);
    return t;
}

// Counterpart of localeNumber for reading; text that is no number raises a type mismatch, which
// ends the transform instead of counting as zero.
double localeValue(const QString& text)
{
    const std::optional<double> v = LocaleNumber(text);
    if (!v)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return *v;
}

// The ident takes 9 bits: bits 0-7 in byte 0 and bit 8 in bit 7 of byte 8. Ident 510 gives 510 /
// 256 = 1 and 510 % 256 = 254, and read() joins them again as 256 * 1 + 254.
void writeIdent(app::clsItem& item, int32_t offset, int64_t ident)
{
    // Byte 8 also holds the last name character of a group record, so just its top bit is touched.
    // A zero high part writes nothing and leaves the bit as it is.
    if (ident / 256 != 0)
        item.SetByte(QString::number(ident / 256), true, offset + 8, 7, 1);
    item.SetByte(QString::number(ident % 256), true, offset, 0, 8);
}

// Member k (from 1): bit 8 of its position in byte 11 (members 1 to 8, from
// bit 7 down) or 12 (members 9 to 16), bits 0-7 in byte 12 + k.
int32_t memberHighByte(int k) { return k <= 8 ? 11 : 12; }
// Member 1 has bit 7 of byte 11 and member 8 bit 0; member 9 starts again at bit 7 of byte 12 and
// member 16 ends at bit 0.
int16_t memberHighBit(int k) { return static_cast<int16_t>(k <= 8 ? 8 - k : 16 - k); }

// Writes the members (empty texts write position 0) and their count.
void writeMembers(app::clsItem& item, int32_t offset, const QStringList& members)
{
    int count = 0;
    for (int k = 1; k <= members.size(); ++k) {
        const QString& m = members[k - 1];
        if (m.isEmpty())
            continue;
        // This counts the filled slots, while k stays tied to the slot, so an empty text does not
        // move later members forward. Readers take the slots from 1 up to this count, so a list
        // has to be filled from the front.
        ++count;
        QString high, low;
        SplitChannelIdent(m, high, low);
        item.SetByte(high, true, offset + memberHighByte(k), memberHighBit(k), 1);
        item.SetByte(low, true, offset + 12 + k, 0, 8);
    }
    item.SetByte(QString::number(count), true, offset + 10, 0, 8);
}

// Joins the high bit and the low byte that writeMembers stored for slot k and turns the position
// back into a channel ident. k must lie within the record's slots.
QString readMember(const app::clsItem& item, int32_t offset, int k)
{
    return ReturnIdentFromMSBandLSB(static_cast<int16_t>(ByteAt(item, offset + memberHighByte(k), memberHighBit(k), 1)),
                                    static_cast<int16_t>(ByteAt(item, offset + 12 + k)));
}

// The member count of a record, bounded by its slots; a larger count is
// logged and taken as no members.
int memberCount(const app::clsItem& item, int32_t offset, int slotCount)
{
    // A count equal to the number of slots is still valid: 16 passes for a group but is refused
    // for the background record, which has 15.
    const int c = ByteAt(item, offset + 10);
    if (c <= slotCount)
        return c;
    ValidateError(QStringLiteral("Number of Scan Group Members is invalid."), QString::number(c), QStringLiteral("0"));
    return 0;
}

QString memberColumn(int k) { return QStringLiteral("ScanGroupMem%1").arg(k); }
QString memberKey(int k) { return QStringLiteral("txtMember%1").arg(k); }

// Fast vote: 0 stays 0, any other level v is held as |(|v| - 116)|.
Field fastVote()
{
    return {.byte = 29, .bits = 8, .kind = Kind::Custom,
            .writeValue = [](const Store& s) {
                const int64_t v = records::WholeOf(s.get(QStringLiteral("ScanGroupFastVote")));
                // Level -100 is held as |100 - 116| = 16 and read back as 16 - 116 = -100. Zero
                // yields an empty text rather than a number, and the reader takes a zero byte as
                // level 0.
                return v == 0 ? QString() : QString::number(std::llabs(std::llabs(v) - 116));
            },
            .readValue = [](const QString& code, const Store& s) {
                const int b = code.toInt();
                s.set(QStringLiteral("ScanGroupFastVote"), QString::number(b == 0 ? 0 : b - 116));
            }};
}

// The fields of one scan group row. The ident is write-only here because read() must decode it
// first, to tell the background record from a group.
const FieldTable& groupFields()
{
    static const FieldTable t = {
        {.byte = 0, .kind = Kind::Custom, .writeOnly = true,
         .writeItem = [](app::clsItem& item, int32_t offset, const Store& s) {
             writeIdent(item, offset, records::WholeOf(s.get(QStringLiteral("ScanGroupID"))));
         }},
        {.byte = 1, .kind = Kind::Custom,
         .writeItem = [](app::clsItem& item, int32_t offset, const Store& s) {
             records::WriteRightAligned(item, offset + 1, s.get(QStringLiteral("ScanGroupName")), 8, true);
         },
         .readItem = [](const app::clsItem& item, int32_t offset, const Store& s) {
             // The name is read as seven-bit text because bit 7 is in use elsewhere: in byte 1 for
             // the user flag and in byte 8 for the ident.
             const QString name = records::ReadSevenBitText(item, offset + 1, 8, false);
             if (!ValidateCharacters(name, kDisplayCharacterSet, false)) {
                 // Needs ScanGroupID in the row already, which read() sets before walking the
                 // fields. Ident 12 gives "GROUP12", and a three-digit ident still fits the 8
                 // places.
                 const QString replacement = QStringLiteral("GROUP") + s.get(QStringLiteral("ScanGroupID"));
                 ValidateError(QStringLiteral("Scan Group Name"), name, replacement);
                 s.set(QStringLiteral("ScanGroupName"), replacement);
                 return;
             }
             s.set(QStringLiteral("ScanGroupName"), name);
         },
         .span = 8},
        {.byte = 9, .bits = 8, .kind = Kind::Custom,
         .writeValue = [](const Store& s) { return QString::number(records::WholeOf(s.get(QStringLiteral("ScanGroupType")))); },
         .readValue = [](const QString& code, const Store& s) {
             // The code is compared as decimal text. A code outside this list, such as 3, is
             // logged and replaced by type 1.
             static const QStringList kTypes{"1", "2", "6", "8", "16", "32", "48"};
             if (!kTypes.contains(code)) {
                 ValidateError(QStringLiteral("Scan Group Type"), code, QStringLiteral("1 (S)"));
                 s.set(QStringLiteral("ScanGroupType"), QStringLiteral("1"));
                 return;
             }
             s.set(QStringLiteral("ScanGroupType"), code);
         }},
        {.byte = 1, .bit = 7, .kind = Kind::Custom,
         .writeValue = [](const Store& s) { return QString::number(records::WholeOf(s.get(QStringLiteral("ScanGroupUser")))); },
         .readValue = [](const QString& code, const Store& s) { s.set(QStringLiteral("ScanGroupUser"), code); }},
        {.byte = 10, .kind = Kind::Custom,
         .writeItem = [](app::clsItem& item, int32_t offset, const Store& s) {
             QStringList members;
             for (int k = 1; k <= kGroupMembers; ++k)
                 members << s.get(memberColumn(k));
             writeMembers(item, offset, members);
         },
         .readItem = [](const app::clsItem& item, int32_t offset, const Store& s) {
             const int c = memberCount(item, offset, kGroupMembers);
             // Slots past the count are not set: the row is newly added, so there is no earlier
             // member to clear.
             for (int k = 1; k <= c; ++k)
                 s.set(memberColumn(k), readMember(item, offset, k));
         },
         .span = 19},
        fastVote(),
    };
    return t;
}

// The priority scan count on a timer: (timer / 100, rounded) × count,
// rounded, half to even.
QString priorityProduct(const Store& s, const char* timerKey)
{
    // The timer is rounded before it is multiplied, so the order of the steps shapes the result:
    // 500 with count 3 gives 5 * 3 = 15, while 250 with count 4 gives 2 * 4 = 8.
    const double timer = std::nearbyint(localeValue(s.get(QString::fromLatin1(timerKey))) / 100);
    const double count = localeValue(s.get(QStringLiteral("txtPriorityScanCount")));
    return QString::number(static_cast<long long>(std::nearbyint(timer * count)));
}

// The priority scan count of the item's product and the captured timer.
void readPriorityScanCount(const QString& code, const Store& s)
{
    // The captured timer is not part of this item, so it must be in the store before the item is
    // read; a zero timer raises an error here. Product 15 with timer 500 gives 15 / 500 * 100 = 3.
    const double timer = static_cast<double>(records::WholeOf(s.get(QStringLiteral("txtPSTimerCaptured"))));
    if (timer == 0)
        plat::Raise(plat::ErrNo::DivisionByZero);
    s.set(QStringLiteral("txtPriorityScanCount"), localeNumber(plat::TextToNumber(code) / timer * 100));
}

// The radio-wide options, kept in the static data and not in a table row. Bytes 6 and 7 both
// derive from one scan count, so byte 6 is enough to recover it and byte 7 is write-only.
const FieldTable& backgroundFields()
{
    static const FieldTable t = {
        {.byte = 0, .kind = Kind::Custom, .writeOnly = true,
         .writeItem = [](app::clsItem& item, int32_t offset, const Store&) { writeIdent(item, offset, kBackgroundIdent); }},
        {.byte = 1, .bit = 7, .key = "chkUserProg", .kind = Kind::Check},
        {.byte = 2, .bit = 7, .key = "chkScanAfterPTT", .kind = Kind::Check},
        {.byte = 3, .bit = 7, .key = "cboTxSelect", .kind = Kind::Options, .options = {{0, "Scanned"}, {1, "Selected"}}},
        {.byte = 4, .bit = 7, .key = "chkScanWithSubAudSig", .kind = Kind::Check},
        {.byte = 5, .bit = 7, .key = "chkScanPriorityWithSubAudSig", .kind = Kind::Check},
        {.byte = 6, .bits = 8, .kind = Kind::Custom,
         .writeValue = [](const Store& s) { return priorityProduct(s, "txtPSTimerCaptured"); },
         .readValue = readPriorityScanCount},
        {.byte = 7, .bits = 8, .kind = Kind::Custom, .writeOnly = true,
         .writeValue = [](const Store& s) { return priorityProduct(s, "txtPSTimerNoncaptured"); }},
        {.byte = 9, .bits = 8, .key = "cboType", .kind = Kind::Options,
         .options = {{1, "Non-Priority Scan"}, {2, "Priority Scan"}, {6, "Dual Priority Scan"}},
         .unmatched = Unmatched::Code, .unmatchedCode = 1, .replacement = "Non-Priority Scan"},
        {.byte = 10, .kind = Kind::Custom,
         .writeItem = [](app::clsItem& item, int32_t offset, const Store& s) {
             QStringList members;
             for (int k = 1; k <= kBackgroundMembers; ++k) {
                 const QString m = s.get(memberKey(k));
                 // "X" stands for no member here, so it becomes an empty text and does not enter
                 // the count.
                 members << (m == QLatin1String("X") ? QString() : m);
             }
             writeMembers(item, offset, members);
         },
         .readItem = [](const app::clsItem& item, int32_t offset, const Store& s) {
             const int c = memberCount(item, offset, kBackgroundMembers);
             // This runs over every slot, unlike the group reader: the static data can hold
             // members from before, and those past the count must be blanked.
             for (int k = 1; k <= kBackgroundMembers; ++k)
                 s.set(memberKey(k), k <= c ? readMember(item, offset, k) : QString());
         },
         .span = 18},
    };
    return t;
}

void build(app::clsItem& item)
{
    if (!g_rsScanGroup)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const bool background = hasBackground();
    const ChannelPositionCache positions; // every member is a channel look-up
    const long n = g_rsScanGroup->RecordCount();
    const int32_t size = item.intItemRecordSize();
    int32_t records = 0;
    if (n > 0) {
        // One record per row is created before any is filled, so groups skipped below leave spare
        // records at the end.
        for (long i = 0; i < n; ++i)
            item.CreateItem();
        // The row count is taken before the reopening; the sorted query supplies the ascending
        // order that the records need.
        records::Reopen(g_rsScanGroup, kSortedScanGroups);
        plat::dao::Recordset& rs = *g_rsScanGroup;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // On these models the ident 510 is the background record's: a
            // scan group with it would be read back as that record.
            if (background && records::WholeOf(rs.Field(QStringLiteral("ScanGroupID")).toString()) == kBackgroundIdent) {
                NLSMsgBox(NLSFmt(QStringLiteral("Scan Group ID 510 cannot be used for a %0:s radio.  Please use another ID."),
                                 QStringList{app::AppGetRadioModel(g_RadioModel)}),
                          16);
                // The record counter does not move on, so the next group takes the place and no
                // gap arises.
                continue;
            }
            WalkFields(item, true, groupFields(), records::RowStore(rs), records * size);
            ++records;
        }
        // Cuts off the spare records; the text has two characters per byte. With three rows, one
        // skipped and 30-byte records, 2 * 2 * 30 = 120 characters remain, and the background
        // record then follows the last group directly.
        item.itemText().truncate(2 * records * size);
    }
    // read() sets this flag when it meets a background record; while it is unset, no background
    // record is written.
    if (g_ScanGroupsRead && background) {
        item.CreateItem();
        WalkFields(item, true, backgroundFields(), StaticData(), records * size);
    }
    g_DynamicBytes1 += static_cast<int32_t>((n + 1) * size);
}

void read(app::clsItem& item)
{
    if (!g_rsScanGroup)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const bool background = hasBackground();
    const int32_t bytes = item.ByteCount();
    const int32_t size = item.intItemRecordSize();
    // A size of zero would keep the loop below from ever advancing.
    if (size <= 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    const ChannelPositionCache positions; // every member is a channel look-up
    plat::dao::Recordset& rs = *g_rsScanGroup;
    for (int32_t r = 0; r < bytes; r += size) {
        // The row is opened before the kind of record is known, because the group fields are
        // stored straight into it.
        rs.AddNew();
        const int id = 256 * ByteAt(item, r + 8, 7, 1) + ByteAt(item, r);
        // Nine bits hold 0 to 511, so 0 and 511 are the values reported. The report does not stop
        // the read: the record is still stored as a group under that ident.
        if (id < 1 || id > kBackgroundIdent)
            ValidateError(QStringLiteral("Scan Group ID"), QString::number(id), QStringLiteral("?"));
        if (id == kBackgroundIdent && background) {
            g_ScanGroupsRead = true;
            WalkFields(item, false, backgroundFields(), StaticData(), r);
            // The background values went to the static data, so the pending row is dropped;
            // otherwise the record would also become a scan group.
            rs.CancelUpdate();
            continue;
        }
        rs.SetField(QStringLiteral("ScanGroupID"), id);
        WalkFields(item, false, groupFields(), records::RowStore(rs), r);
        rs.Update();
    }
    // Rows were added in the item's order; reopening leaves the shared recordset sorted by ident.
    records::Reopen(g_rsScanGroup, kSortedScanGroups);
}

} // namespace

// Both accessors hand out the static tables used above, so a change to a field here also reaches
// whoever walks them from outside.
const codec::FieldTable& scangroups::GroupFields() { return groupFields(); }
const codec::FieldTable& scangroups::SettingsFields() { return backgroundFields(); }

bool TransformItem22(app::clsItem& item, bool bToItem)
{
    return TrappedTransform(
        "Item22 Transformation Function",
        [&] {
            if (bToItem)
                build(item);
            else
                read(item);
        },
        true);
}

KV_REGISTER_TRANSFORM(22, TransformItem22);

} // namespace mavek

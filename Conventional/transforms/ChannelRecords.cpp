/*
 * Converts the channel table to and from an item's fixed-size binary records, one record per
 * channel. Callers combine the field descriptions made here into a table, and BuildRecords or
 * ReadRecords walks that table over every row, handing each field the record's byte offset and a
 * store onto the row. Several fields share bytes, so a value may be spread over spare bits far
 * from its main byte. A build keeps its lookups behind a shared pointer, while a read gathers the
 * hidden flag in a shared variable. The channel ident must be in the row before the other fields
 * are read, because some of them look it up.
 */
#include "transforms/ChannelRecords.h"

#include "Globals.h"
#include "common/ChannelDivider.h"
#include "common/StaticData.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "transforms/RecordItems.h"
#include "transforms/TransformTrap.h"
#include "validation/ChannelValidators.h"
#include "validation/Validators.h"

#include <QScopeGuard>
#include <QSet>

#include <bitset>
#include <optional>


namespace mavek::channels {

using namespace codec;
using records::ByteAt;
using records::None;

// Receive and transmit share the flags byte without overlapping: receive uses bits 0, 1, 4 and 6,
// transmit bits 2, 3, 5 and 7. Frequency keeps a reference to the place it is given, so places
// must outlive the field tables, as these constants do.
const DividerPlace kReceive{12, 11, 0, 4, 6, true, "RxFreq", "Rx Freq"};
const DividerPlace kTransmit{10, 9, 2, 5, 7, false, "TxFreq", "Tx Freq"};

namespace {

const QString kSortedChannels = QStringLiteral("SELECT * FROM [ChannelTable]  ORDER BY [ChanID] ASC;");
constexpr int16_t kFlagsByte = 13;

// What a build asks of the birdie and scan-group tables for every channel,
// read once per build (neither table changes while the channels are built).
struct BuildLookups {
    std::optional<QSet<QString>> birdies;     // the listed channel idents as text
    std::optional<QSet<QString>> scanMembers; // as ScanGroupMembers gives them
    std::optional<QString> hiddenChannels;    // the static setting chkHiddenChannels
};
// Points to the lookups on BuildRecords's stack while a build runs and is null otherwise. When it
// is null the helpers below query afresh on each call.
BuildLookups* building = nullptr;

bool isBirdieListed(const QString& chanId)
{
    if (building && building->birdies)
        return building->birdies->contains(chanId);
    if (!g_rsBirdieChannel)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    QSet<QString> listed;
    // Walks a clone so that the current row of the shared record set does not move.
    const std::unique_ptr<plat::dao::Recordset> birdies = g_rsBirdieChannel->Clone();
    if (birdies->RecordCount() > 0)
        for (birdies->MoveFirst(); !birdies->Eof(); birdies->MoveNext())
            listed.insert(birdies->Field(QStringLiteral("BirdieChannelID")).toString());
    // Looked up before the set is moved into the cache, since a moved-from set can no longer be
    // relied on for its content.
    const bool found = listed.contains(chanId);
    if (building)
        building->birdies = std::move(listed);
    return found;
}

bool isScanGroupMember(const QString& chanId)
{
    if (!building)
        return IsScanGroupMember(chanId);
    if (!building->scanMembers)
        building->scanMembers = ScanGroupMembers();
    // The ident is case-folded for the lookup, so the set must hold folded idents.
    return building->scanMembers->contains(chanId.toCaseFolded());
}

// The setting of hidden channels (read once per build: no channel field
// changes it).
QString hiddenChannels()
{
    if (!building)
        return GetStaticData(QStringLiteral("chkHiddenChannels"));
    if (!building->hiddenChannels)
        building->hiddenChannels = GetStaticData(QStringLiteral("chkHiddenChannels"));
    return *building->hiddenChannels;
}

// Set while an item is read: a record had its hidden flag.
constinit bool& anyHiddenRead = g_Globals.anyHiddenRead;

} // namespace

// Raises a type mismatch when the padded text is not a whole number, so a malformed frequency
// stops the transform and does not pass as zero.
int64_t HertzOf(const QString& frequency)
{
    bool ok = false;
    const qlonglong hertz = PadChannelFreq(frequency).toLongLong(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return hertz;
}

// Returns false, with no byte touched, when the frequency has no divider. A divider of zero also
// writes nothing but counts as success. The IF offset enters for receive only, and ReadDivider
// must treat it the same way.
bool WriteDivider(app::clsItem& item, int32_t offset, const DividerPlace& p, const QString& frequency)
{
    const std::optional<app::SynthDivider> d = app::EncodeDivider(HertzOf(frequency), p.receive ? GetIfOffset() : 0);
    if (!d)
        return false;
    if (d->n == 0)
        return true;
    QString low, middle, top;
    // The divider is cut into 8, 8 and 2 bits, so it must stay below 262144. For 70000 the low
    // byte is 112, the middle 17 and the top bits 1, as 112 + 17 * 256 + 65536 = 70000.
    SplitIntoThreeBytes(static_cast<int32_t>(d->n), low, middle, top);
    const auto at = [offset](int16_t b) { return offset + b; };
    item.SetByte(low, true, at(p.low), 0, 8);
    item.SetByte(middle, true, at(p.middle), 0, 8);
    item.SetByte(top, true, at(kFlagsByte), p.topBit, 2);
    // The two flags are only ever set, never cleared, so the record's bits have to start at zero.
    if (d->step6250)
        item.SetByte(QStringLiteral("1"), true, at(kFlagsByte), p.stepBit, 1);
    if (d->plus2500)
        item.SetByte(QStringLiteral("1"), true, at(kFlagsByte), p.offsetBit, 1);
    return true;
}

// Reverses WriteDivider and then validates the result, because a file can hold a frequency the
// radio's band does not allow. Such a value is logged in hertz and read as "0".
QString ReadDivider(const app::clsItem& item, int32_t offset, const DividerPlace& p)
{
    app::SynthDivider d;
    d.n = ByteAt(item, offset + p.low) + 256 * ByteAt(item, offset + p.middle) +
          65536 * ByteAt(item, offset + kFlagsByte, p.topBit, 2);
    d.step6250 = ByteAt(item, offset + kFlagsByte, p.stepBit, 1) == 1;
    d.plus2500 = ByteAt(item, offset + kFlagsByte, p.offsetBit, 1) == 1;
    const int64_t f = app::DecodeDivider(d, p.receive ? GetIfOffset() : 0);
    // Zero means no frequency and skips the validation, so an unused direction logs no error.
    if (f == 0)
        return QStringLiteral("0");
    const QString text = UnPadChannelFreq(QString::number(f));
    bool outOfBand = false;
    int32_t distress = 0;
    const bool valid = p.receive ? ValidateRxFrequency(text, 2, false, outOfBand, distress)
                                 : ValidateTxFrequency(text, 1, false, outOfBand, distress);
    if (valid)
        return text;
    ValidateError(QString::fromLatin1(p.label), QString::number(f), QStringLiteral("0"));
    return QStringLiteral("0");
}

// Describes one direction's frequency; its span runs from the middle byte through the flags byte.
// With refuseOffRaster a frequency without a divider refuses the transform with a message naming
// the channel; otherwise its bytes are left as they are.
Field Frequency(const DividerPlace& p, bool refuseOffRaster)
{
    return {.byte = p.middle, .kind = Kind::Custom,
            .writeItem = [&p, refuseOffRaster](app::clsItem& item, int32_t offset, const Store& s) {
                const QString text = s.get(QString::fromLatin1(p.key));
                if (!WriteDivider(item, offset, p, text) && refuseOffRaster)
                    RefuseTransform(NLSFmt(QStringLiteral("Channel %0:s cannot be exported: the frequency %1:s is on no channel raster"),
                                           QStringList{s.get(QStringLiteral("ChanID")), text}));
            },
            .readItem = [&p](const app::clsItem& item, int32_t offset, const Store& s) {
                s.set(QString::fromLatin1(p.key), ReadDivider(item, offset, p));
            },
            .span = static_cast<int16_t>(kFlagsByte - p.middle + 1)};
}

// Bits 0-6 hold the index of the tone and bit 7 tells DCS from CTCSS: a byte of 133 is DCS index
// 5. A dcsOf function replaces bit 7 as the source when reading, but writing always uses bit 7.
// The texts are captured as pointers and must outlive the field, as literals do. With logError the
// log shows the failed lookup's text in place of the code.
Field Tone(int16_t byte, const char* key, const char* direction,
           bool (*dcsOf)(const app::clsItem& item, int32_t offset), bool logError)
{
    return {.byte = byte, .kind = Kind::Custom,
            .writeItem = [=](app::clsItem& item, int32_t offset, const Store& s) {
                const QString tone = s.get(QString::fromLatin1(key));
                const bool dcs = tone.startsWith(QLatin1Char('D'));
                if (dcs)
                    item.SetByte(QStringLiteral("1"), true, offset + byte, 7, 1);
                item.SetByte(LookUpCTCSS_DCSIndex(tone, dcs ? QStringLiteral("D") : QStringLiteral("C")), true,
                             offset + byte, 0, 7);
            },
            .readItem = [=](const app::clsItem& item, int32_t offset, const Store& s) {
                const int code = ByteAt(item, offset + byte, 0, 7);
                const bool dcs = dcsOf ? dcsOf(item, offset) : ByteAt(item, offset + byte, 7, 1) == 1;
                QString value = None();
                // 127, all seven bits set, stands for no tone and is not looked up, so it logs no
                // error.
                if (code != 127) {
                    value = LookUpCTCSS_DCSValue(QString::number(code), dcs ? QStringLiteral("D") : QStringLiteral("C"));
                    if (value == QLatin1String("ERROR")) {
                        ValidateError(QStringLiteral("%1 %2").arg(dcs ? QStringLiteral("DCS") : QStringLiteral("CTCSS"),
                                                                  QLatin1String(direction)),
                                      logError ? value : QString::number(code), None());
                        value = None();
                    }
                }
                s.set(QString::fromLatin1(key), value);
            }};
}

// The ident needs nine bits: 300 puts 44 into byte 0 and 1 into bit 7 of byte 8. It is write-only
// because ReadRecords decodes the ident itself before it walks the fields, and the two must agree
// on this layout.
Field Ident()
{
    return {.byte = 0, .kind = Kind::Custom, .writeOnly = true,
            .writeItem = [](app::clsItem& item, int32_t offset, const Store& s) {
                const int64_t id = records::WholeOf(s.get(QStringLiteral("ChanID")));
                if (id / 256 != 0)
                    item.SetByte(QString::number(id / 256), true, offset + 8, 7, 1);
                item.SetByte(QString::number(id % 256), true, offset, 0, 8);
            }};
}

// Eight characters of seven bits in bytes 1 to 8. That leaves bit 7 of these bytes to other
// fields: hidden in 1, birdie in 3 and 4, Selcall in 7 and the ident in 8.
Field Name()
{
    return {.byte = 1, .kind = Kind::Custom,
            .writeItem = [](app::clsItem& item, int32_t offset, const Store& s) {
                const QString name = s.get(QStringLiteral("ChanName"));
                if (!name.isEmpty())
                    records::WriteRightAligned(item, offset + 1, name, 8, true);
            },
            .readItem = [](const app::clsItem& item, int32_t offset, const Store& s) {
                const QString name = records::ReadSevenBitText(item, offset + 1, 8, true);
                const QString id = s.get(QStringLiteral("ChanID"));
                // An empty name is kept without a check. One with characters outside the display
                // set is replaced by a name built from the ident, such as CHAN12 for channel 12.
                if (!name.isEmpty() && !ValidateCharacters(name, kDisplayCharacterSet, false)) {
                    ValidateError(QStringLiteral("Channel Name"), name, QStringLiteral("CHAN") + id);
                    s.set(QStringLiteral("ChanName"), QStringLiteral("CHAN") + id);
                    return;
                }
                s.set(QStringLiteral("ChanName"), name);
            },
            .span = 8};
}

// The flag is written only when the setting is on and the channel belongs to a scan group. Reading
// stores nothing in the row: a single flagged record is enough for ReadRecords to switch the
// setting on.
Field Hidden()
{
    return {.byte = 1, .bit = 7, .kind = Kind::Custom,
            .writeValue = [](const Store& s) {
                const bool hidden = hiddenChannels() == QLatin1String("1") &&
                                    isScanGroupMember(s.get(QStringLiteral("ChanID")));
                return hidden ? QStringLiteral("1") : QString();
            },
            .readValue = [](const QString& code, const Store&) {
                if (code == QLatin1String("1"))
                    anyHiddenRead = true;
            }};
}

// Bit 7 of byte 3 says that the channel is listed, and bit 7 of byte 4 that the list disagrees
// with the computed result. A listed channel that computes as no birdie sets both; an unlisted one
// that computes as a birdie sets only the second. Reading goes by the first bit alone and adds a
// row to the birdie table.
Field Birdie(bool (*computed)(const QString& rxFreq))
{
    return {.byte = 3, .kind = Kind::Custom,
            .writeItem = [computed](app::clsItem& item, int32_t offset, const Store& s) {
                const bool listed = isBirdieListed(s.get(QStringLiteral("ChanID")));
                if (listed)
                    item.SetByte(QStringLiteral("1"), true, offset + 3, 7, 1);
                if (listed != computed(s.get(QStringLiteral("RxFreq"))))
                    item.SetByte(QStringLiteral("1"), true, offset + 4, 7, 1);
            },
            .readItem = [](const app::clsItem& item, int32_t offset, const Store& s) {
                if (ByteAt(item, offset + 3, 7, 1) == 0)
                    return;
                if (!g_rsBirdieChannel)
                    plat::Raise(plat::ErrNo::ObjectVariableNotSet);
                g_rsBirdieChannel->AddNew();
                g_rsBirdieChannel->SetField(QStringLiteral("BirdieChannelID"), s.get(QStringLiteral("ChanID")));
                g_rsBirdieChannel->Update();
            }};
}

// Two bits of byte 14. Code 1 is not accepted on reading: it is logged and becomes 3, while 0, 2
// and 3 are taken as they are.
Field Deviation()
{
    return {.byte = 14, .bit = 2, .bits = 2, .key = "TxDeviation", .kind = Kind::Custom,
            .writeValue = [](const Store& s) { return QString::number(records::WholeOf(s.get(QStringLiteral("TxDeviation")))); },
            .readValue = [](const QString& code, const Store& s) {
                if (code == QLatin1String("1")) {
                    ValidateError(QStringLiteral("Tx Deviation"), code, QStringLiteral("3 (Narrow)"));
                    s.set(QStringLiteral("TxDeviation"), QStringLiteral("3"));
                    return;
                }
                s.set(QStringLiteral("TxDeviation"), code);
            }};
}

// A plain number whose code goes into the row without a range check, so it suits columns where
// every value of the given bits is valid. The key must outlive the field.
Field Number(int16_t byte, int16_t bit, int16_t bits, const char* key)
{
    return {.byte = byte, .bit = bit, .bits = bits, .key = key, .kind = Kind::Custom,
            .writeValue = [key](const Store& s) {
                return QString::number(records::WholeOf(s.get(QString::fromLatin1(key))));
            },
            .readValue = [key](const QString& code, const Store& s) { s.set(QString::fromLatin1(key), code); }};
}

// Zero stands for none and is read without a log entry. With a highest of 100, code 100 is kept,
// while 101 is logged and read as none.
Field IdentColumn(int16_t byte, const char* key, int highest, const char* label)
{
    return {.byte = byte, .bits = 8, .key = key, .kind = Kind::Custom,
            .writeValue = [key](const Store& s) {
                const QString v = s.get(QString::fromLatin1(key));
                return IsNone(v) ? QString() : QString::number(records::WholeOf(v));
            },
            .readValue = [=](const QString& code, const Store& s) {
                const int v = code.toInt();
                if (v != 0 && (v < 1 || v > highest))
                    ValidateError(QString::fromLatin1(label), code, None());
                s.set(QString::fromLatin1(key), v >= 1 && v <= highest ? code : None());
            }};
}

// The ninth bit sits in bit 7 of byte 7 and the low eight in byte 18, hence the span of 12 bytes.
// Reading accepts 1 to 100, so a set ninth bit, worth 256, always ends as a logged error and none.
// Zero is none without a log entry.
Field SelcallIdent()
{
    return {.byte = 7, .kind = Kind::Custom,
            .writeItem = [](app::clsItem& item, int32_t offset, const Store& s) {
                const QString v = s.get(QStringLiteral("Selcall_ID"));
                if (IsNone(v))
                    return;
                const int64_t id = records::WholeOf(v);
                item.SetByte(QString::number(id / 256), true, offset + 7, 7, 1);
                item.SetByte(QString::number(id % 256), true, offset + 18, 0, 8);
            },
            .readItem = [](const app::clsItem& item, int32_t offset, const Store& s) {
                const int v = 256 * ByteAt(item, offset + 7, 7, 1) + ByteAt(item, offset + 18);
                if (v > 100)
                    ValidateError(QStringLiteral("Selcall ID"), QString::number(v), None());
                s.set(QStringLiteral("Selcall_ID"), v >= 1 && v <= 100 ? QString::number(v) : None());
            },
            .span = 12};
}

void BuildRecords(app::clsItem& item, const FieldTable& fields)
{
    if (!g_rsChannel)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const long rows = g_rsChannel->RecordCount();
    // All records are created before any is filled, since the fields write at offsets into the
    // whole item.
    for (long i = 0; i < rows; ++i)
        item.CreateItem();
    records::Reopen(g_rsChannel, kSortedChannels);
    plat::dao::Recordset& rs = *g_rsChannel;
    BuildLookups lookups;
    building = &lookups;
    // Clears the pointer on an exception too; otherwise it would go on pointing at lookups that no
    // longer exist.
    const auto done = qScopeGuard([] { building = nullptr; });
    const int32_t size = item.intItemRecordSize();
    int32_t k = 0;
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++k)
            WalkFields(item, true, fields, records::RowStore(rs), k * size);
    // Adds to the running total and does not replace it: three channels of 20 bytes raise it by
    // 60.
    g_DynamicBytes1 += size * k;
}

// Replaces all channels by the item's records. With skipBadIdents a bad or repeated ident is
// logged and its record left out. Without it the first bad ident ends the read with false; by then
// the old channels are gone and the earlier records are already in the table.
bool ReadRecords(app::clsItem& item, const FieldTable& fields, bool skipBadIdents,
                 void (*afterRow)(plat::dao::Recordset& rs))
{
    if (!g_rsChannel)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& rs = *g_rsChannel;
    const int32_t bytes = item.ByteCount();
    const int32_t size = item.intItemRecordSize();
    // A size of zero would keep the loop below at the same offset for ever.
    if (size <= 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    anyHiddenRead = false;
    // The item's records are the channels: those held before (File > New's
    // under a file's items) go.
    app::DeleteAllRows(rs);
    // The deleted channels give up their idents; slots with a value other than 1 keep it.
    for (int16_t& slot : g_IdentArray)
        if (slot == 1)
            slot = 0;
    // Indexed by the ident itself, so 510 bits cover idents up to 509. The range is checked before
    // each test because bitset::test throws beyond its size.
    std::bitset<510> read;
    for (int32_t offset = 0; offset < bytes; offset += size) {
        const int id = 256 * ByteAt(item, offset + 8, 7, 1) + ByteAt(item, offset);
        // A record that repeats an ident already read is left out as one
        // with a bad ident is.
        const bool repeated = skipBadIdents && id >= 1 && id <= 509 && read.test(static_cast<size_t>(id));
        // Nine bits can hold up to 511, so 510 and 511 have to be refused here as well as 0.
        // Repeats count only when skipBadIdents is set.
        if (id < 1 || id > 509 || repeated) {
            if (!skipBadIdents) {
                ValidateError(QStringLiteral("Channel ID"), QString::number(id), QStringLiteral("?"));
                return false;
            }
            ValidateError(QStringLiteral("Channel ID"), QString::number(id),
                          NLSFmt(QStringLiteral("(channel not imported)")));
            continue;
        }
        read.set(static_cast<size_t>(id));
        rs.AddNew();
        // Set before the walk because the name and birdie readers fetch the ident from the row.
        rs.SetField(QStringLiteral("ChanID"), id);
        WalkFields(item, false, fields, records::RowStore(rs), offset);
        // Runs while the new row is still being edited, so it can change fields that Update then
        // saves.
        if (afterRow)
            afterRow(rs);
        rs.Update();
    }
    // Known only once all records are read, since any one of them may carry the flag.
    SetStaticData(QStringLiteral("chkHiddenChannels"), anyHiddenRead ? QStringLiteral("1") : QStringLiteral("0"));
    // The rows were added in the item's order; reopening sorts them by ident. The ident array is
    // set up last, when the table is complete.
    records::Reopen(g_rsChannel, kSortedChannels);
    InitIdentArray();
    return true;
}

} // namespace mavek::channels

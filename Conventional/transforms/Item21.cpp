// Item 21, the channel list: one fixed record per channel, in ascending
// channel ident. Frequencies are held as the synthesiser's dividers: per
// direction an 18-bit divider N, a step flag (6.25 kHz or 5 kHz) and a
// 2.5 kHz offset flag; the receive divider includes the band's IF offset.
#include "Globals.h"
#include "data/DataFunc.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/IdentPools.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "shell/NLS.h"
#include "transforms/FieldCodec.h"
#include "transforms/RecordItems.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"
#include "validation/ChannelValidators.h"
#include "validation/Validators.h"

#include <QSet>

#include <cmath>
#include <optional>

namespace mavek {

namespace {

using namespace codec;
using records::ByteAt;
using records::None;

const QString kSortedChannels = QStringLiteral("SELECT * FROM [ChannelTable]  ORDER BY [ChanID] ASC;");

// Where one direction's divider and flags lie in the record.
struct DividerPlace {
    int16_t low;
    int16_t middle;
    int16_t topBit;
    int16_t stepBit;
    int16_t offsetBit;
    bool receive;
    const char* key;
    const char* label;
};
constexpr DividerPlace kReceive{12, 11, 0, 4, 6, true, "RxFreq", "Rx Freq"};
constexpr DividerPlace kTransmit{10, 9, 2, 5, 7, false, "TxFreq", "Tx Freq"};
constexpr int16_t kFlagsByte = 13;

void writeDivider(app::clsItem& item, int32_t offset, const DividerPlace& p, const QString& frequency)
{
    bool ok = false;
    const qlonglong hertz = PadChannelFreq(frequency).toLongLong(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    if (hertz == 0)
        return;
    double step = 0;
    double value = static_cast<double>(hertz);
    bool stepFlag = false;
    bool offsetFlag = false;
    if (hertz % 6250 == 0) {
        step = 6250;
        stepFlag = true;
    } else if (hertz % 5000 == 0) {
        step = 5000;
    } else if (hertz >= 136000000 && hertz <= 225000000 && hertz % 2500 == 0) {
        step = 5000;
        offsetFlag = true;
        value -= 2500;
    } else {
        // On no raster: no divider, which reads back as no frequency.
        return;
    }
    if (p.receive)
        value += GetIfOffset();
    const auto n = static_cast<int32_t>(std::nearbyint(value / step));
    QString low, middle, top;
    SplitIntoThreeBytes(n, low, middle, top);
    const auto at = [offset](int16_t b) { return offset + b; };
    item.SetByte(low, true, at(p.low), 0, 8);
    item.SetByte(middle, true, at(p.middle), 0, 8);
    item.SetByte(top, true, at(kFlagsByte), p.topBit, 2);
    if (stepFlag)
        item.SetByte(QStringLiteral("1"), true, at(kFlagsByte), p.stepBit, 1);
    if (offsetFlag)
        item.SetByte(QStringLiteral("1"), true, at(kFlagsByte), p.offsetBit, 1);
}

QString readDivider(const app::clsItem& item, int32_t offset, const DividerPlace& p)
{
    const int n = ByteAt(item, offset + p.low) + 256 * ByteAt(item, offset + p.middle) +
                  65536 * ByteAt(item, offset + kFlagsByte, p.topBit, 2);
    int64_t f = static_cast<int64_t>(n) * (ByteAt(item, offset + kFlagsByte, p.stepBit, 1) ? 6250 : 5000);
    if (f == 0)
        return QStringLiteral("0");
    if (p.receive)
        f -= GetIfOffset();
    if (ByteAt(item, offset + kFlagsByte, p.offsetBit, 1))
        f += 2500;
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

Field frequency(const DividerPlace& p)
{
    return {.byte = p.middle, .kind = Kind::Custom,
            .writeItem = [&p](app::clsItem& item, int32_t offset, const Store& s) {
                writeDivider(item, offset, p, s.get(QString::fromLatin1(p.key)));
            },
            .readItem = [&p](const app::clsItem& item, int32_t offset, const Store& s) {
                s.set(QString::fromLatin1(p.key), readDivider(item, offset, p));
            },
            .span = static_cast<int16_t>(kFlagsByte - p.middle + 1)};
}

// A sub-audible tone: bits 0-6 the tone's code (127 none), bit 7 set for a
// DCS code.
Field tone(int16_t byte, const char* key, const char* direction)
{
    return {.byte = byte, .kind = Kind::Custom,
            .writeItem = [=](app::clsItem& item, int32_t offset, const Store& s) {
                const QString t = s.get(QString::fromLatin1(key));
                const bool dcs = t.startsWith(QLatin1Char('D'));
                if (dcs)
                    item.SetByte(QStringLiteral("1"), true, offset + byte, 7, 1);
                item.SetByte(LookUpCTCSS_DCSIndex(t, dcs ? QStringLiteral("D") : QStringLiteral("C")), true,
                             offset + byte, 0, 7);
            },
            .readItem = [=](const app::clsItem& item, int32_t offset, const Store& s) {
                const int index = ByteAt(item, offset + byte, 0, 7);
                const bool dcs = ByteAt(item, offset + byte, 7, 1) == 1;
                QString value = None();
                if (index != 127) {
                    value = LookUpCTCSS_DCSValue(QString::number(index), dcs ? QStringLiteral("D") : QStringLiteral("C"));
                    if (value == QLatin1String("ERROR")) {
                        ValidateError(QStringLiteral("%1 %2").arg(dcs ? QStringLiteral("DCS") : QStringLiteral("CTCSS"),
                                                                  QLatin1String(direction)),
                                      QString::number(index), None());
                        value = None();
                    }
                }
                s.set(QString::fromLatin1(key), value);
            }};
}

// A number column in a bit field, written as its whole number (empty: 0).
Field number(int16_t byte, int16_t bit, int16_t bits, const char* key)
{
    return {.byte = byte, .bit = bit, .bits = bits, .key = key, .kind = Kind::Custom,
            .writeValue = [key](const Store& s) {
                return QString::number(records::WholeOf(s.get(QString::fromLatin1(key))));
            },
            .readValue = [key](const QString& code, const Store& s) { s.set(QString::fromLatin1(key), code); }};
}

// An ident column whose "NONE" (or empty) is 0; read back checked against
// 1..highest with a log line and "NONE" otherwise.
Field ident(int16_t byte, const char* key, int highest, const char* label)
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

// What a build asks of the birdie and scan-group tables for every channel,
// read once per build (neither table changes while the channels are built).
struct BuildLookups {
    std::optional<QSet<QString>> birdies;        // the listed channel idents as text
    std::optional<QSet<QString>> scanMembers;    // as ScanGroupMembers gives them
};
BuildLookups* building = nullptr;

bool isBirdieListed(const QString& chanId)
{
    if (building && building->birdies)
        return building->birdies->contains(chanId);
    if (!g_rsBirdieChannel)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    QSet<QString> listed;
    const std::unique_ptr<plat::dao::Recordset> birdies = g_rsBirdieChannel->Clone();
    if (birdies->RecordCount() > 0)
        for (birdies->MoveFirst(); !birdies->Eof(); birdies->MoveNext())
            listed.insert(birdies->Field(QStringLiteral("BirdieChannelID")).toString());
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
    return building->scanMembers->contains(chanId.toCaseFolded());
}

// Set while an item is read: a record had its hidden flag.
bool anyHiddenRead = false;

const FieldTable& fields()
{
    static const FieldTable t = {
        // The ident: bits 0-7 in byte 0, bit 8 in byte 8 bit 7 (read by the
        // transform itself, as a bad ident ends the read).
        {.byte = 0, .kind = Kind::Custom, .writeOnly = true,
         .writeItem = [](app::clsItem& item, int32_t offset, const Store& s) {
             const int64_t id = records::WholeOf(s.get(QStringLiteral("ChanID")));
             if (id / 256 != 0)
                 item.SetByte(QString::number(id / 256), true, offset + 8, 7, 1);
             item.SetByte(QString::number(id % 256), true, offset, 0, 8);
         }},
        // Listed birdie channels reverse the computed birdie test.
        {.byte = 3, .kind = Kind::Custom,
         .writeItem = [](app::clsItem& item, int32_t offset, const Store& s) {
             const bool listed = isBirdieListed(s.get(QStringLiteral("ChanID")));
             // The test takes the frequency the record carries: the digits of
             // the stored text as the divider codes them, in megahertz.
             const bool computed =
                 BirdieCalculation(UnPadChannelFreq(PadChannelFreq(s.get(QStringLiteral("RxFreq")))));
             if (listed)
                 item.SetByte(QStringLiteral("1"), true, offset + 3, 7, 1);
             if (listed != computed)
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
         }},
        // The name, right-aligned in bits 0-6 of bytes 1 to 8.
        {.byte = 1, .kind = Kind::Custom,
         .writeItem = [](app::clsItem& item, int32_t offset, const Store& s) {
             const QString name = s.get(QStringLiteral("ChanName"));
             if (!name.isEmpty())
                 records::WriteRightAligned(item, offset + 1, name, 8, true);
         },
         .readItem = [](const app::clsItem& item, int32_t offset, const Store& s) {
             const QString name = records::ReadSevenBitText(item, offset + 1, 8, true);
             const QString id = s.get(QStringLiteral("ChanID"));
             if (!name.isEmpty() && !ValidateCharacters(name, kDisplayCharacterSet, false)) {
                 ValidateError(QStringLiteral("Channel Name"), name, QStringLiteral("CHAN") + id);
                 s.set(QStringLiteral("ChanName"), QStringLiteral("CHAN") + id);
                 return;
             }
             s.set(QStringLiteral("ChanName"), name);
         },
         .span = 8},
        // Hidden: a scan-group member while hidden channels are on.
        {.byte = 1, .bit = 7, .kind = Kind::Custom,
         .writeValue = [](const Store& s) {
             const bool hidden = GetStaticData(QStringLiteral("chkHiddenChannels")) == QLatin1String("1") &&
                                 isScanGroupMember(s.get(QStringLiteral("ChanID")));
             return hidden ? QStringLiteral("1") : QString();
         },
         .readValue = [](const QString& code, const Store&) {
             if (code == QLatin1String("1"))
                 anyHiddenRead = true;
         }},
        frequency(kReceive),
        frequency(kTransmit),
        tone(16, "CTCSS_DCS_Rx", "Rx"),
        tone(15, "CTCSS_DCS_Tx", "Tx"),
        // Secure mode 1 or 2, written from version 101 on.
        {.byte = 14, .bit = 4, .bits = 2, .key = "SecureMode", .kind = Kind::Custom,
         .writeValue = [](const Store& s) {
             if (DatabaseVersionNumber() <= 100)
                 return QString();
             const QString mode = s.get(QStringLiteral("SecureMode"));
             if (mode == QLatin1String("2"))
                 return QStringLiteral("2");
             if (mode == QLatin1String("1"))
                 return QStringLiteral("1");
             return QString();
         },
         .readValue = [](const QString& code, const Store& s) {
             const int bits = code.toInt();
             s.set(QStringLiteral("SecureMode"), (bits & 2) ? QStringLiteral("2") : (bits & 1) ? QStringLiteral("1") : QStringLiteral("0"));
         }},
        // Deviation codes 0, 2 and 3 (narrow); 1 is repaired to narrow.
        {.byte = 14, .bit = 2, .bits = 2, .key = "TxDeviation", .kind = Kind::Custom,
         .writeValue = [](const Store& s) { return QString::number(records::WholeOf(s.get(QStringLiteral("TxDeviation")))); },
         .readValue = [](const QString& code, const Store& s) {
             if (code == QLatin1String("1")) {
                 ValidateError(QStringLiteral("Tx Deviation"), code, QStringLiteral("3 (Narrow)"));
                 s.set(QStringLiteral("TxDeviation"), QStringLiteral("3"));
                 return;
             }
             s.set(QStringLiteral("TxDeviation"), code);
         }},
        number(14, 0, 2, "TxPowerLevel"),
        number(5, 7, 1, "Squelch"),
        // From version 101 on a channel names its network; before, its
        // DTMF and selcall systems.
        [] {
            Field f = ident(17, "Network_ID", 100, "Network ID");
            f.writeIf = VersionFrom(101);
            f.readIf = VersionFrom(101);
            return f;
        }(),
        [] {
            Field f = ident(17, "DTMF_ID", 20, "DTMD ID");
            f.writeIf = VersionBelow(101);
            f.readIf = VersionBelow(101);
            return f;
        }(),
        {.byte = 7, .kind = Kind::Custom, .writeIf = VersionBelow(101), .readIf = VersionBelow(101),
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
         .span = 12},
    };
    return t;
}

// The identifiers a layout does not carry read back as "NONE".
void clearIdentsNotCarried(plat::dao::Recordset& rs)
{
    if (DatabaseVersionNumber() >= 101) {
        rs.SetField(QStringLiteral("Selcall_ID"), None());
        rs.SetField(QStringLiteral("DTMF_ID"), None());
    } else {
        rs.SetField(QStringLiteral("Network_ID"), None());
    }
}

void build(app::clsItem& item)
{
    if (!g_rsChannel)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    const long rows = g_rsChannel->RecordCount();
    for (long i = 0; i < rows; ++i)
        item.CreateItem();
    records::Reopen(g_rsChannel, kSortedChannels);
    plat::dao::Recordset& rs = *g_rsChannel;
    BuildLookups lookups;
    building = &lookups;
    const struct Done {
        ~Done() { building = nullptr; }
    } done;
    const int32_t size = item.intItemRecordSize();
    int32_t k = 0;
    if (rs.RecordCount() > 0)
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext(), ++k)
            WalkFields(item, true, fields(), records::RowStore(rs), k * size);
    g_DynamicBytes1 += size * k;
}

bool read(app::clsItem& item)
{
    if (!g_rsChannel)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    plat::dao::Recordset& rs = *g_rsChannel;
    const int32_t bytes = item.ByteCount();
    const int32_t size = item.intItemRecordSize();
    if (size <= 0)
        plat::Raise(plat::ErrNo::InvalidProcedureCall);
    anyHiddenRead = false;
    for (int32_t offset = 0; offset < bytes; offset += size) {
        rs.AddNew();
        const int id = 256 * ByteAt(item, offset + 8, 7, 1) + ByteAt(item, offset);
        if (id < 1 || id > 509) {
            ValidateError(QStringLiteral("Channel ID"), QString::number(id), QStringLiteral("?"));
            rs.CancelUpdate();
            return false;
        }
        rs.SetField(QStringLiteral("ChanID"), id);
        WalkFields(item, false, fields(), records::RowStore(rs), offset);
        clearIdentsNotCarried(rs);
        rs.Update();
    }
    SetStaticData(QStringLiteral("chkHiddenChannels"), anyHiddenRead ? QStringLiteral("1") : QStringLiteral("0"));
    records::Reopen(g_rsChannel, kSortedChannels);
    InitIdentArray();
    return true;
}

} // namespace

bool TransformItem21(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item21 Transformation Function", [&] {
        if (bToItem) {
            build(item);
            return true;
        }
        return read(item);
    });
}

KV_REGISTER_TRANSFORM(21, TransformItem21);

} // namespace mavek

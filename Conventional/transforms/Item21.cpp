// Item 21, the channel list: one fixed record per channel, in ascending
// channel ident. Frequencies are held as the synthesiser's dividers: per
// direction an 18-bit divider N, a step flag (6.25 kHz or 5 kHz) and a
// 2.5 kHz offset flag; the receive divider includes the band's IF offset.
#include "Globals.h"
#include "data/DataFunc.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "transforms/ChannelRecords.h"
#include "transforms/FieldCodec.h"
#include "transforms/RecordItems.h"
#include "transforms/TransformTrap.h"
#include "transforms/Transforms.h"

namespace mavek {

namespace {

using namespace codec;
using records::ByteAt;
using records::None;

Field frequency(const channels::DividerPlace& p)
{
    // A frequency on no raster has no divider, which reads back as none.
    return {.byte = p.middle, .kind = Kind::Custom,
            .writeItem = [&p](app::clsItem& item, int32_t offset, const Store& s) {
                channels::WriteDivider(item, offset, p, s.get(QString::fromLatin1(p.key)));
            },
            .readItem = [&p](const app::clsItem& item, int32_t offset, const Store& s) {
                s.set(QString::fromLatin1(p.key), channels::ReadDivider(item, offset, p));
            },
            .span = static_cast<int16_t>(13 - p.middle + 1)};
}

// A sub-audible tone: bits 0-6 the tone's code (127 none), bit 7 set for a
// DCS code.
Field tone(int16_t byte, const char* key, const char* direction)
{
    return {.byte = byte, .kind = Kind::Custom,
            .writeItem = [=](app::clsItem& item, int32_t offset, const Store& s) {
                channels::WriteTone(item, offset + byte, s.get(QString::fromLatin1(key)));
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

// The test takes the frequency the record carries: the digits of the stored
// text as the divider codes them, in megahertz.
bool computedBirdie(const QString& rxFreq) { return BirdieCalculation(UnPadChannelFreq(PadChannelFreq(rxFreq))); }

const FieldTable& fields()
{
    static const FieldTable t = {
        // The ident is read by the record run itself, as a bad ident ends the
        // read.
        channels::Ident(),
        // Listed birdie channels reverse the computed birdie test.
        channels::Birdie(computedBirdie),
        channels::Name(),
        // Hidden: a scan-group member while hidden channels are on.
        channels::Hidden(),
        frequency(channels::kReceive),
        frequency(channels::kTransmit),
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
        channels::Deviation(),
        channels::Number(14, 0, 2, "TxPowerLevel"),
        channels::Number(5, 7, 1, "Squelch"),
        // From version 101 on a channel names its network; before, its
        // DTMF and selcall systems.
        [] {
            Field f = channels::IdentColumn(17, "Network_ID", 100, "Network ID");
            f.writeIf = VersionFrom(101);
            f.readIf = VersionFrom(101);
            return f;
        }(),
        [] {
            Field f = channels::IdentColumn(17, "DTMF_ID", 20, "DTMD ID");
            f.writeIf = VersionBelow(101);
            f.readIf = VersionBelow(101);
            return f;
        }(),
        [] {
            Field f = channels::SelcallIdent();
            f.writeIf = VersionBelow(101);
            f.readIf = VersionBelow(101);
            return f;
        }(),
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

} // namespace

bool TransformItem21(app::clsItem& item, bool bToItem)
{
    return TrappedTransform("Item21 Transformation Function", [&] {
        if (bToItem) {
            channels::BuildRecords(item, fields());
            return true;
        }
        return channels::ReadRecords(item, fields(), false, clearIdentsNotCarried);
    });
}

KV_REGISTER_TRANSFORM(21, TransformItem21);

} // namespace mavek

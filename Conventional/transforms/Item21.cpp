// Item 21, the channel list: one fixed record per channel, in ascending
// channel ident. Frequencies are held as the synthesiser's dividers: per
// direction an 18-bit divider N, a step flag (6.25 kHz or 5 kHz) and a
// 2.5 kHz offset flag; the receive divider includes the band's IF offset.
#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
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
        // A frequency on no raster has no divider, which reads back as none.
        channels::Frequency(channels::kReceive, false),
        channels::Frequency(channels::kTransmit, false),
        // Sub-audible tones, bit 7 set for a DCS code.
        channels::Tone(16, "CTCSS_DCS_Rx", "Rx", nullptr, false),
        channels::Tone(15, "CTCSS_DCS_Tx", "Tx", nullptr, false),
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

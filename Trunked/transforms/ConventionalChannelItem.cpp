// Item 32: the ten conventional channels of the network, one slot per
// access number 101 to 110: receive and transmit divider words, rasters
// and flags, deviation, power level, squelch and the two sub-audible
// codes. A slot whose access number is not in use carries the empty-slot
// flag. The program's data files hold slots of 12 bytes with the radio's
// three-byte codes; the earlier application's (QEL) files slots of 10
// bytes with its transmit code in three bytes and its receive code in one.
#include "func/Conversions.h"
#include "nls/NLS.h"
#include "transforms/ChannelCoding.h"
#include "transforms/KeyMenuChannelItems.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"
#include "transforms/QelKit.h"

#include <cstdlib>

namespace ralun {

namespace {

using namespace app::codec;

using channel::Form;

constexpr int kSlots = 10;

int32_t slotSize(Form form) { return form == Form::Qel ? 10 : 12; }

// The raster a frequency in Hz is carried on: 6.25 kHz for a multiple of
// 6250 (a multiple of 25 kHz among them), else 5 kHz; a VHF frequency
// 2.5 kHz above the 5 kHz raster is carried as the step below it and the
// half-step flag (up to 225 MHz in the program's files, 174 MHz in QEL
// files). A frequency on none of these is carried as the nearest 5 kHz
// step in the program's files; a QEL file cannot hold it.
channel::RasterWord rasterOf(int64_t hz, int64_t ifOffset, Form form)
{
    const int step = channel::RasterStepOf(hz);
    const int64_t top = form == Form::Qel ? 174000000 : 225000000;
    const bool halfStep = hz % 2500 == 0 && hz >= 136000000 && hz <= top;
    if (form == Form::Qel && step == 5000 && hz % 5000 != 0 && !halfStep)
        plat::Raise(plat::ErrNo::InvalidProcedureCall,
                    NLSFmt(QStringLiteral("The frequency %0:s MHz lies on no channel raster a QEL file can hold."),
                           QStringList{channel::MegahertzText(hz)}));
    return channel::OnRaster(hz, step, ifOffset, halfStep);
}

// Where a divider word lies in a slot: its high and low byte, and the bits
// of its raster flag and bit 16 (byte 4) and of its bit 17 and half-step
// flag (byte 5).
struct WordPlaces {
    int32_t high, low;
    int16_t raster, bit16, bit17, halfStep;
};
constexpr WordPlaces kReceive{0, 1, 7, 5, 7, 4};
constexpr WordPlaces kTransmit{2, 3, 6, 4, 6, 3};

int64_t hertzOf(const Store& s, const char* key)
{
    return static_cast<int64_t>(channel::NearestWhole(channel::NumberOf(s.get(QString::fromLatin1(key))) * 1000000));
}

void writeWord(app::clsItem& item, int32_t b, const WordPlaces& p, int64_t hz, int32_t ifOffset, Form form)
{
    const channel::RasterWord w = rasterOf(hz, ifOffset, form);
    if (w.step == 6250)
        SetNumber(item, 1, b + 4, p.raster, 1);
    // Older QEL files have no half-step flag: the frequency goes 2.5 kHz low.
    if (w.plus2500 && (form == Form::Native || QelVersionNumber() >= 204))
        SetNumber(item, 1, b + 5, p.halfStep, 1);
    const channel::DividerBits n = channel::SplitDivider(static_cast<double>(w.count));
    SetNumber(item, n.second, b + p.high);
    SetNumber(item, n.low, b + p.low);
    SetNumber(item, n.bit16, b + 4, p.bit16, 1);
    SetNumber(item, n.high, b + 5, p.bit17, 1);
}

// The frequency in MHz of a divider word; a frequency below 0 is repaired.
QString readWord(const app::clsItem& item, int32_t b, const WordPlaces& p, int32_t ifOffset, const QString& label)
{
    const int step = ByteAt(item, b + 4, p.raster, 1) ? 6250 : 5000;
    const int64_t n = channel::JoinDivider(ByteAt(item, b + p.low), ByteAt(item, b + p.high),
                                           ByteAt(item, b + 4, p.bit16, 1), ByteAt(item, b + 5, p.bit17, 1));
    if (n == 0)
        return QStringLiteral("0");
    const QString mhz =
        channel::MegahertzText(channel::HertzOf({step, n, ByteAt(item, b + 5, p.halfStep, 1) != 0}, ifOffset));
    if (!ValidateNumericRange(mhz, 0, 999999999, 0, false)) {
        ValidateError(label, mhz, QStringLiteral("0"));
        return QStringLiteral("0");
    }
    return mhz;
}

bool deviationKnown(const QString& code, bool)
{
    return code == QLatin1String("0") || code == QLatin1String("2") || code == QLatin1String("3");
}

bool powerLevelInRange(const QString& code, bool showMessage) { return ValidateNumericRange(code, 0, 3, 0, showMessage); }

FieldTable buildSlotFields(Form form)
{
    const int32_t slot = slotSize(form);
    const bool qel = form == Form::Qel;
    FieldTable t = {
        // The receive divider carries the IF offset; only a frequency above
        // the offset's magnitude is written.
        {.key = "RxFreq", .kind = Kind::Custom,
         .writeItem =
             [form](app::clsItem& item, int32_t b, const Store& s) {
                 const int64_t rx = hertzOf(s, "RxFreq");
                 const int32_t ifOffset = GetIfOffset();
                 if (rx <= std::abs(int64_t{ifOffset}))
                     return;
                 writeWord(item, b, kReceive, rx, ifOffset, form);
                 const QString text = s.get(QStringLiteral("RxFreq"));
                 if (form == Form::Qel ? QELBirdieCalculation(text) : BirdieCalculation(text))
                     SetNumber(item, 1, b + 4, 3, 1);
             },
         .readItem =
             [](const app::clsItem& item, int32_t b, const Store& s) {
                 s.set(QStringLiteral("RxFreq"),
                       readWord(item, b, kReceive, GetIfOffset(), QStringLiteral("Conventional Channel Rx Frequency")));
             },
         .span = slot},
        {.key = "TxFreq", .kind = Kind::Custom,
         .writeItem =
             [form](app::clsItem& item, int32_t b, const Store& s) {
                 const int64_t tx = hertzOf(s, "TxFreq");
                 if (tx > 0)
                     writeWord(item, b, kTransmit, tx, 0, form);
             },
         .readItem =
             [](const app::clsItem& item, int32_t b, const Store& s) {
                 s.set(QStringLiteral("TxFreq"),
                       readWord(item, b, kTransmit, 0, NLSFmt(QStringLiteral("Conventional Channel Tx Frequency"))));
             },
         .span = slot},
        {.byte = 5, .bit = 0, .bits = 2, .key = "TxDev", .kind = Kind::Scaled, .requireNumber = true,
         .validator = deviationKnown, .label = "Conventional Channel Tx Deviation", .replacement = "3",
         .labelTranslated = true},
        {.byte = 4, .bit = 0, .bits = 2, .key = "PowerLevel", .kind = Kind::Scaled, .requireNumber = true,
         .validator = powerLevelInRange, .label = "Conventional Channel Power Level", .replacement = "3",
         .labelTranslated = true},
        {.byte = 5, .bit = 2, .key = "Squelch", .kind = Kind::Value, .requireNumber = true},
        {.byte = 5, .bit = 5, .kind = Kind::Custom, .writeOnly = true,
         .writeValue =
             [qel](const Store&) {
                 const bool set = qel ? channel::QelChannelOptionFlag() : g_BandIndex != 1;
                 return set ? QStringLiteral("1") : QString();
             }},
    };
    if (qel) {
        t.push_back({.byte = 9, .key = "CTCSSRx", .kind = Kind::Custom,
                     .writeItem =
                         [](app::clsItem& item, int32_t b, const Store& s) {
                             SetNumber(item, channel::QelReceiveCode(s.get(QStringLiteral("CTCSSRx"))), b + 9, 0, 7);
                         },
                     .readItem =
                         [](const app::clsItem& item, int32_t b, const Store& s) {
                             s.set(QStringLiteral("CTCSSRx"), channel::QelReceiveTone(ByteAt(item, b + 9, 0, 7)));
                         },
                     .span = 1});
        t.push_back({.byte = 6, .key = "CTCSSTx", .kind = Kind::Custom,
                     .writeItem =
                         [](app::clsItem& item, int32_t b, const Store& s) {
                             channel::WriteSubAudibleCode(
                                 item, channel::QelTransmitCode(s.get(QStringLiteral("CTCSSTx"))), b + 6);
                         },
                     .readItem =
                         [](const app::clsItem& item, int32_t b, const Store& s) {
                             s.set(QStringLiteral("CTCSSTx"),
                                   channel::QelTransmitTone(channel::SubAudibleCodeAt(item, b + 6)));
                         },
                     .span = 3});
        return t;
    }
    t.push_back({.byte = 9, .key = "CTCSSRx", .kind = Kind::Custom,
                 .writeItem =
                     [](app::clsItem& item, int32_t b, const Store& s) {
                         channel::WriteToneCode(item, s.get(QStringLiteral("CTCSSRx")), b + 9);
                     },
                 .readItem =
                     [](const app::clsItem& item, int32_t b, const Store& s) {
                         s.set(QStringLiteral("CTCSSRx"), channel::ReadToneCode(item, b + 9));
                     },
                 .span = 3});
    t.push_back({.byte = 6, .key = "CTCSSTx", .kind = Kind::Custom,
                 .writeItem =
                     [](app::clsItem& item, int32_t b, const Store& s) {
                         channel::WriteToneCode(item, s.get(QStringLiteral("CTCSSTx")), b + 6);
                     },
                 .readItem =
                     [](const app::clsItem& item, int32_t b, const Store& s) {
                         s.set(QStringLiteral("CTCSSTx"), channel::ReadToneCode(item, b + 6));
                     },
                 .span = 3});
    return t;
}

const FieldTable& slotFields(Form form)
{
    static const FieldTable native = buildSlotFields(Form::Native);
    static const FieldTable qel = buildSlotFields(Form::Qel);
    return form == Form::Qel ? qel : native;
}

std::array<int16_t, kLastAccessNumber + 1>& accessNumbers()
{
    if (g_CurrentNetwork < 1 || g_CurrentNetwork > kMaxNetworks)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    return g_AccessNumbers[static_cast<size_t>(g_CurrentNetwork)];
}

void write(app::clsItem& item, Form form)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsConventionalChannels);
    if (rs.RecordCount() > 0) {
        rs.MoveLast();
        rs.MoveFirst();
        for (; !rs.Eof(); rs.MoveNext()) {
            // A row of another access number has no slot.
            const auto access =
                static_cast<int64_t>(channel::NearestWhole(channel::NumberOf(rs.Field(QStringLiteral("AccessNumber")))));
            if (access < kFirstAccessNumber || access > kLastAccessNumber)
                plat::Raise(plat::ErrNo::SubscriptOutOfRange);
            WalkFields(item, true, slotFields(form), RowStore(rs),
                       static_cast<int32_t>(access - kFirstAccessNumber) * slotSize(form));
        }
    }
    const auto& inUse = accessNumbers();
    for (int k = 0; k < kSlots; ++k)
        if (inUse[static_cast<size_t>(kFirstAccessNumber + k)] == 0)
            SetNumber(item, 1, k * slotSize(form) + 4, 2, 1);
}

void read(app::clsItem& item, Form form)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsConventionalChannels);
    auto& inUse = accessNumbers();
    const int32_t slot = slotSize(form);
    const QString zeros(2 * slot, QLatin1Char('0'));
    for (int k = 0; k < kSlots; ++k) {
        const int32_t b = k * slot;
        if (!item.HoldsBytes(b, slot))
            break; // a short item holds no further channel
        if (item.strItem().mid(2 * b, 2 * slot) == zeros || ByteAt(item, b + 4, 2, 1) != 0)
            continue;
        rs.AddNew();
        rs.SetField(QStringLiteral("AccessNumber"), kFirstAccessNumber + k);
        inUse[static_cast<size_t>(kFirstAccessNumber + k)] = -1;
        WalkFields(item, false, slotFields(form), RowStore(rs), b);
        rs.Update();
    }
}

} // namespace

namespace channel {

bool ConventionalChannelItem(const char* location, app::clsItem& item, bool toItem, Form form)
{
    return TrunkedTransform(location, [&] {
        if (toItem)
            write(item, form);
        else
            read(item, form);
    });
}

} // namespace channel

bool TransformItem32(app::clsItem& item, bool ToItem)
{
    return channel::ConventionalChannelItem("Item 32 Transformation Function", item, ToItem, Form::Native);
}

bool QELItem32(app::clsItem& item, bool ToItem)
{
    return channel::ConventionalChannelItem("QELItem 32 Transformation Function", item, ToItem, Form::Qel);
}

KV_REGISTER_TRUNKED_TRANSFORM(32, TransformItem32);
KV_REGISTER_QEL_TRANSFORM(32, QELItem32);

} // namespace ralun

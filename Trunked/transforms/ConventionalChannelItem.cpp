// Item 32: the ten conventional channels of the network, one slot of 12
// bytes per access number 101 to 110: receive and transmit divider words,
// rasters and flags, deviation, power level, squelch and the two
// sub-audible codes. A slot whose access number is not in use carries the
// empty-slot flag.
#include "data/Conversions.h"
#include "shell/NLS.h"
#include "transforms/ChannelCoding.h"
#include "transforms/KeyMenuChannelItems.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "validation/Validators.h"

#include <cstdlib>

namespace ralun {

namespace {

using namespace app::codec;

constexpr int32_t kSlot = 12;
constexpr int kSlots = 10;

// The raster a frequency in Hz is carried on: 6.25 kHz for a multiple of
// 6250 (a multiple of 25 kHz among them), else 5 kHz; a VHF frequency
// 2.5 kHz above the 5 kHz raster is carried as the step below it and the
// half-step flag. A frequency on none of these is carried as the nearest
// 5 kHz step.
struct Raster {
    int step;
    bool halfStep;
};

Raster rasterOf(int64_t hz)
{
    if (hz % 6250 == 0)
        return {6250, false};
    if (hz % 5000 == 0)
        return {5000, false};
    if (hz % 2500 == 0 && hz >= 136000000 && hz <= 225000000)
        return {5000, true};
    return {5000, false};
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

void writeWord(app::clsItem& item, int32_t b, const WordPlaces& p, int64_t hz, int32_t ifOffset)
{
    const Raster r = rasterOf(hz);
    if (r.step == 6250)
        SetNumber(item, 1, b + 4, p.raster, 1);
    if (r.halfStep) {
        SetNumber(item, 1, b + 5, p.halfStep, 1);
        hz -= 2500;
    }
    const channel::DividerBits n =
        channel::SplitDivider(channel::NearestWhole(static_cast<double>(hz + ifOffset) / r.step));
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
    const int64_t hz = n * step - ifOffset + (ByteAt(item, b + 5, p.halfStep, 1) ? 2500 : 0);
    const QString mhz = channel::DecimalText(static_cast<double>(hz) / 1000000);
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

const FieldTable& slotFields()
{
    static const FieldTable t = {
        // The receive divider carries the IF offset; only a frequency above
        // the offset's magnitude is written.
        {.key = "RxFreq", .kind = Kind::Custom,
         .writeItem =
             [](app::clsItem& item, int32_t b, const Store& s) {
                 const int64_t rx = hertzOf(s, "RxFreq");
                 const int32_t ifOffset = GetIfOffset();
                 if (rx <= std::abs(int64_t{ifOffset}))
                     return;
                 writeWord(item, b, kReceive, rx, ifOffset);
                 if (BirdieCalculation(s.get(QStringLiteral("RxFreq"))))
                     SetNumber(item, 1, b + 4, 3, 1);
             },
         .readItem =
             [](const app::clsItem& item, int32_t b, const Store& s) {
                 s.set(QStringLiteral("RxFreq"),
                       readWord(item, b, kReceive, GetIfOffset(), QStringLiteral("Conventional Channel Rx Frequency")));
             },
         .span = kSlot},
        {.key = "TxFreq", .kind = Kind::Custom,
         .writeItem =
             [](app::clsItem& item, int32_t b, const Store& s) {
                 const int64_t tx = hertzOf(s, "TxFreq");
                 if (tx > 0)
                     writeWord(item, b, kTransmit, tx, 0);
             },
         .readItem =
             [](const app::clsItem& item, int32_t b, const Store& s) {
                 s.set(QStringLiteral("TxFreq"),
                       readWord(item, b, kTransmit, 0, NLSFmt(QStringLiteral("Conventional Channel Tx Frequency"))));
             },
         .span = kSlot},
        {.byte = 5, .bit = 0, .bits = 2, .key = "TxDev", .kind = Kind::Scaled, .requireNumber = true,
         .validator = deviationKnown, .label = "Conventional Channel Tx Deviation", .replacement = "3",
         .labelTranslated = true},
        {.byte = 4, .bit = 0, .bits = 2, .key = "PowerLevel", .kind = Kind::Scaled, .requireNumber = true,
         .validator = powerLevelInRange, .label = "Conventional Channel Power Level", .replacement = "3",
         .labelTranslated = true},
        {.byte = 9, .key = "CTCSSRx", .kind = Kind::Custom,
         .writeItem =
             [](app::clsItem& item, int32_t b, const Store& s) {
                 channel::WriteToneCode(item, s.get(QStringLiteral("CTCSSRx")), b + 9);
             },
         .readItem =
             [](const app::clsItem& item, int32_t b, const Store& s) {
                 s.set(QStringLiteral("CTCSSRx"), channel::ReadToneCode(item, b + 9));
             },
         .span = 3},
        {.byte = 6, .key = "CTCSSTx", .kind = Kind::Custom,
         .writeItem =
             [](app::clsItem& item, int32_t b, const Store& s) {
                 channel::WriteToneCode(item, s.get(QStringLiteral("CTCSSTx")), b + 6);
             },
         .readItem =
             [](const app::clsItem& item, int32_t b, const Store& s) {
                 s.set(QStringLiteral("CTCSSTx"), channel::ReadToneCode(item, b + 6));
             },
         .span = 3},
        {.byte = 5, .bit = 2, .key = "Squelch", .kind = Kind::Value, .requireNumber = true},
        // Every band but band 1.
        {.byte = 5, .bit = 5, .kind = Kind::Custom, .writeOnly = true,
         .writeValue = [](const Store&) { return g_BandIndex == 1 ? QString() : QStringLiteral("1"); }},
    };
    return t;
}

std::array<int16_t, kLastAccessNumber + 1>& accessNumbers()
{
    if (g_CurrentNetwork < 1 || g_CurrentNetwork > kMaxNetworks)
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    return g_AccessNumbers[static_cast<size_t>(g_CurrentNetwork)];
}

void write(app::clsItem& item)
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
            WalkFields(item, true, slotFields(), RowStore(rs), static_cast<int32_t>(access - kFirstAccessNumber) * kSlot);
        }
    }
    const auto& inUse = accessNumbers();
    for (int k = 0; k < kSlots; ++k)
        if (inUse[static_cast<size_t>(kFirstAccessNumber + k)] == 0)
            SetNumber(item, 1, k * kSlot + 4, 2, 1);
}

void read(app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsConventionalChannels);
    auto& inUse = accessNumbers();
    const QString zeros(2 * kSlot, QLatin1Char('0'));
    for (int k = 0; k < kSlots; ++k) {
        const int32_t b = k * kSlot;
        if (!item.HoldsBytes(b, kSlot))
            break; // a short item holds no further channel
        if (item.strItem().mid(2 * b, 2 * kSlot) == zeros || ByteAt(item, b + 4, 2, 1) != 0)
            continue;
        rs.AddNew();
        rs.SetField(QStringLiteral("AccessNumber"), kFirstAccessNumber + k);
        inUse[static_cast<size_t>(kFirstAccessNumber + k)] = -1;
        WalkFields(item, false, slotFields(), RowStore(rs), b);
        rs.Update();
    }
}

} // namespace

bool TransformItem32(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item 32 Transformation Function", [&] {
        if (ToItem)
            write(item);
        else
            read(item);
    });
}

KV_REGISTER_TRUNKED_TRANSFORM(32, TransformItem32);

} // namespace ralun

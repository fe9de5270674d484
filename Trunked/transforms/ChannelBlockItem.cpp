// Item 42: the trunked channel blocks of the current network, one record
// of 19 bytes per block (start channel, receive divider, transmit and
// receive frequency words on a 6.25 kHz or 5 kHz raster, spacing, flags,
// deviation, power level and the sub-audible codes); the stop channels are
// derived on reading.
#include "data/Conversions.h"
#include "transforms/ChannelCoding.h"
#include "shell/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "link/LinkState.h"

#include <cmath>

namespace ralun {

namespace {

constexpr int32_t kRecord = 19;

using channel::DecimalText;
using channel::MultipleOf;
using channel::NearestWhole;
using channel::NumberOf;

void writeBlock(app::clsItem& item, plat::dao::Recordset& rs, int32_t p)
{
    item.CreateItem();
    const channel::DividerBits start = channel::SplitDivider(NumberOf(rs.Field(QStringLiteral("ChanStart"))));
    SetNumber(item, start.second, p + 0);
    SetNumber(item, start.low, p + 1);

    const double sp = NumberOf(rs.Field(QStringLiteral("Spacing"))) * 1000;
    const double rx = NumberOf(rs.Field(QStringLiteral("RxFreq"))) * 1000000;
    const double tx = NumberOf(rs.Field(QStringLiteral("TxFreq"))) * 1000000;

    int stepR = 5000;
    if (MultipleOf(sp, 6250) && MultipleOf(rx, 6250)) {
        stepR = 6250;
        SetNumber(item, 1, p + 8, 7, 1);
    } else {
        SetNumber(item, 1, p + 12, 7, 1);
    }
    const auto k = static_cast<int64_t>(std::trunc(sp / stepR));
    SetNumber(item, k, p + 6);
    SetNumber(item, k, p + 12, 0, 7);
    if (!MultipleOf(sp, stepR))
        SetNumber(item, 1, p + 7, 3, 1);

    const int32_t ifOffset = GetIfOffset();
    double n = 0;
    if (rx >= std::abs(ifOffset)) {
        const double lo = rx + ifOffset;
        if (MultipleOf(lo, 6250) || MultipleOf(lo, 5000))
            n = NearestWhole(lo / stepR);
        else if (MultipleOf(lo, 2500))
            n = NearestWhole((lo - 2500) / stepR);
        else
            n = NearestWhole(lo / stepR);
    }
    const channel::DividerBits divider = channel::SplitDivider(n);
    SetNumber(item, divider.second, p + 2);
    SetNumber(item, divider.low, p + 3);
    SetNumber(item, divider.bit16, p + 8, 5, 1);
    SetNumber(item, divider.high, p + 9, 7, 1);

    double wr = 0;
    if (stepR == 5000 && !MultipleOf(rx, 5000)) {
        wr = NearestWhole((rx - 2500) / 5000);
        SetNumber(item, 1, p + 7, 1, 1);
    } else {
        wr = NearestWhole(rx / stepR);
    }
    const channel::DividerBits rxWord = channel::SplitDivider(wr);
    SetNumber(item, rxWord.second, p + 10);
    SetNumber(item, rxWord.low, p + 11);
    SetNumber(item, rxWord.bit16, p + 9, 3, 1);
    SetNumber(item, rxWord.high, p + 7, 0, 1);
    if (g_BandIndex == 1)
        SetNumber(item, 1, p + 9, 4, 1);

    int stepT = 5000;
    if (MultipleOf(sp, 6250) && MultipleOf(tx, 6250)) {
        stepT = 6250;
        SetNumber(item, 1, p + 8, 6, 1);
    }
    double t = 0;
    if (tx == 0) {
        t = 0;
    } else if (stepT == 6250) {
        t = NearestWhole(tx / 6250);
    } else if (!MultipleOf(tx, 5000)) {
        t = NearestWhole((tx - 2500) / 5000);
        SetNumber(item, 1, p + 7, 2, 1);
    } else {
        t = NearestWhole(tx / 5000);
    }
    const channel::DividerBits txWord = channel::SplitDivider(t);
    SetNumber(item, txWord.second, p + 4);
    SetNumber(item, txWord.low, p + 5);
    SetNumber(item, txWord.bit16, p + 8, 4, 1);
    SetNumber(item, txWord.high, p + 9, 6, 1);

    SetNumber(item, static_cast<int64_t>(NumberOf(rs.Field(QStringLiteral("TxDev")))), p + 9, 0, 2);
    if (g_BandIndex != 1)
        SetNumber(item, 1, p + 9, 5, 1);
    SetNumber(item, static_cast<int64_t>(NumberOf(rs.Field(QStringLiteral("PowerLevel")))), p + 8, 0, 2);

    channel::WriteToneCode(item, rs.Field(QStringLiteral("CTCSSRx")).toString(), p + 16);
    channel::WriteToneCode(item, rs.Field(QStringLiteral("CTCSSTx")).toString(), p + 13);
}

bool spacingAccepted(double kHz)
{
    if (kHz < 5 || kHz > 100)
        return false;
    for (const double m : {5.0, 6.25, 7.5}) {
        const double q = kHz / m;
        if (std::fabs(q - std::nearbyint(q)) < 1e-9)
            return true;
    }
    return false;
}

void readBlocks(const app::clsItem& item)
{
    plat::dao::Recordset& rs = RecordsetOf(g_rsTrunkedChannelBlocks);
    const size_t network = static_cast<size_t>(g_CurrentNetwork);
    if (network < 1 || network > static_cast<size_t>(kMaxNetworks))
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    const int16_t lowest = g_LowestTrunkedChannel[network];
    const int16_t highest = g_HighestTrunkedChannel[network];
    if (item.strItem().isEmpty())
        return; // an item without bytes holds no block
    const int32_t last = static_cast<int32_t>((item.strItem().size() - 1) / 2);
    for (int32_t b = 0; b <= last; b += kRecord) {
        const int step = ByteAt(item, b + 8, 7, 1) ? 6250 : 5000;
        int start = ByteAt(item, b) * 256 + ByteAt(item, b + 1);
        if (start < lowest || start > highest) {
            ValidateError(QStringLiteral("Trunked Block Start Channel"), QString::number(start), QString::number(lowest));
            start = lowest;
        }
        if (b != 0) {
            rs.MoveLast();
            rs.Edit();
            rs.SetField(QStringLiteral("ChanStop"), start - 1);
            rs.Update();
        }
        rs.AddNew();
        rs.SetField(QStringLiteral("ChanStart"), QString::number(start));
        if (ByteAt(item, b + 8, 2, 1))
            rs.SetField(QStringLiteral("ChanStop"), highest);

        const int k = ByteAt(item, b + 6);
        const double spacing = (ByteAt(item, b + 7, 3, 1) ? k + 0.5 : k) * step / 1000.0;
        QString spacingText = DecimalText(spacing);
        if (!spacingAccepted(spacing)) {
            ValidateError(QStringLiteral("Trunked Channel Blocks Channel Spacing"), spacingText, QStringLiteral("12.5"));
            spacingText = QStringLiteral("12.5");
        }
        rs.SetField(QStringLiteral("Spacing"), spacingText);

        // A decoded frequency (at most 1638.4 MHz) always lies in the range
        // the pages accept (0 to 1310 MHz in Hz units), so it is stored as read.
        const double w = ConvertBitsToFreq(ByteAt(item, b + 11), ByteAt(item, b + 10), ByteAt(item, b + 9, 3, 1),
                                           ByteAt(item, b + 7, 0, 1))
                             .toDouble();
        const double rxMHz = w * step / 1000000.0 + (ByteAt(item, b + 7, 1, 1) ? 0.0025 : 0.0);
        rs.SetField(QStringLiteral("RxFreq"), DecimalText(rxMHz));

        const int stepT = ByteAt(item, b + 8, 6, 1) ? 6250 : 5000;
        const double t = ConvertBitsToFreq(ByteAt(item, b + 5), ByteAt(item, b + 4), ByteAt(item, b + 8, 4, 1),
                                           ByteAt(item, b + 9, 6, 1))
                             .toDouble();
        const double txMHz = t * stepT / 1000000.0 + (ByteAt(item, b + 7, 2, 1) ? 0.0025 : 0.0);
        rs.SetField(QStringLiteral("TxFreq"), DecimalText(txMHz));

        int deviation = ByteAt(item, b + 9, 0, 2);
        if (deviation == 1) {
            ValidateError(QStringLiteral("Trunked Channel Blocks Tx Deviation"), QString::number(deviation),
                          QStringLiteral("3"));
            deviation = 3;
        }
        rs.SetField(QStringLiteral("TxDev"), QString::number(deviation));
        rs.SetField(QStringLiteral("PowerLevel"), QString::number(ByteAt(item, b + 8, 0, 2)));

        const QString none = NLSFmt(QStringLiteral("NONE"));
        rs.SetField(QStringLiteral("CTCSSRx"), none);
        rs.SetField(QStringLiteral("CTCSSTx"), none);
        rs.SetField(QStringLiteral("CTCSSRx"), channel::ReadToneCode(item, b + 16));
        rs.SetField(QStringLiteral("CTCSSTx"), channel::ReadToneCode(item, b + 13));
        rs.Update();
    }
}

} // namespace

bool TransformItem42(app::clsItem& item, bool ToItem)
{
    return TrunkedTransform("Item42 Transformation Function", [&] {
        if (!ToItem) {
            readBlocks(item);
            return true;
        }
        plat::dao::Recordset& rs = RecordsetOf(g_rsTrunkedChannelBlocks);
        const long count = rs.RecordCount();
        if (count > 0) {
            rs.MoveLast();
            rs.MoveFirst();
            int32_t p = 0;
            while (!rs.Eof()) {
                writeBlock(item, rs, p);
                p += item.intItemRecordSize();
                rs.MoveNext();
            }
            SetNumber(item, 1, p - 11, 2, 1); // the last block
        }
        g_DynamicBytes += kRecord * static_cast<int32_t>(count);
        return true;
    });
}

KV_REGISTER_TRUNKED_TRANSFORM(42, TransformItem42);

} // namespace ralun

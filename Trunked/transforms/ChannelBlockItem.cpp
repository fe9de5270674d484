// Item 42: the trunked channel blocks of the current network, one record
// per block (start channel, receive divider, transmit and receive
// frequency words on a 6.25 kHz or 5 kHz raster, spacing, flags,
// deviation, power level and the sub-audible codes); the stop channels are
// derived on reading. The program's data files hold records of 19 bytes;
// the earlier application's (QEL) files records of 13 bytes, 17 with the
// CTCSS codes from their version 0209 on.
#include "func/Conversions.h"
#include "transforms/ChannelCoding.h"
#include "nls/NLS.h"
#include "transforms/TransformKit.h"
#include "transforms/Transforms.h"
#include "func/LinkState.h"
#include "transforms/QelKit.h"
#include "validation/FinalReadValidation.h"
#include "validation/Validators.h"

#include <cmath>

namespace ralun {

namespace {

using channel::DecimalText;
using channel::Form;
using channel::MultipleOf;
using channel::NearestWhole;
using channel::NumberOf;
using channel::OnRaster;
using channel::RasterWord;

int64_t hertz(double mhz) { return static_cast<int64_t>(NearestWhole(mhz * 1000000)); }

// The data files' records have 19 bytes; a QEL file's records the size
// its version gives.
int32_t recordSize(const app::clsItem& item, Form form)
{
    return form == Form::Qel ? item.intItemRecordSize() : 19;
}

void writeWord(app::clsItem& item, const channel::DividerBits& d, int32_t high, int32_t low)
{
    SetNumber(item, d.second, high);
    SetNumber(item, d.low, low);
}

// The QEL layout has no half step but the one of half a receive raster
// step, and no DCS code: such a block is refused, never changed.
[[noreturn]] void refuseBlock(plat::dao::Recordset& rs, const QString& what)
{
    plat::Raise(plat::ErrNo::InvalidProcedureCall,
                NLSFmt(QStringLiteral("The channel block starting at channel %0:s has %1:s, which a QEL file cannot hold."),
                       QStringList{rs.Field(QStringLiteral("ChanStart")).toString(), what}));
}

void writeBlock(app::clsItem& item, plat::dao::Recordset& rs, int32_t p, Form form)
{
    const bool qel = form == Form::Qel;
    item.CreateItem();
    const channel::DividerBits start = channel::SplitDivider(NumberOf(rs.Field(QStringLiteral("ChanStart"))));
    SetNumber(item, start.second, p + 0);
    SetNumber(item, start.low, p + 1);

    const int64_t sp = hertz(NumberOf(rs.Field(QStringLiteral("Spacing"))) / 1000);
    const int64_t rx = hertz(NumberOf(rs.Field(QStringLiteral("RxFreq"))));
    const int64_t tx = hertz(NumberOf(rs.Field(QStringLiteral("TxFreq"))));

    const int stepR = sp % 6250 == 0 && rx % 6250 == 0 ? 6250 : 5000;
    if (stepR == 6250)
        SetNumber(item, 1, p + 8, 7, 1);
    else
        SetNumber(item, 1, p + 12, 7, 1);
    const int64_t k = sp / stepR;
    const int64_t rest = sp % stepR;
    if (qel && rest != 0 && 2 * rest != stepR)
        refuseBlock(rs, NLSFmt(QStringLiteral("a channel spacing of %0:s kHz on a %1:s kHz raster"),
                               QStringList{rs.Field(QStringLiteral("Spacing")).toString(),
                                           DecimalText(stepR / 1000.0)}));
    SetNumber(item, k, p + 6);
    SetNumber(item, k, p + 12, 0, 7);
    if (rest != 0)
        SetNumber(item, 1, p + 7, 3, 1);

    const int32_t ifOffset = GetIfOffset();
    double n = 0;
    if (rx >= std::abs(int64_t{ifOffset})) {
        const int64_t lo = rx + ifOffset;
        if (lo % 6250 == 0 || lo % 5000 == 0 || lo % 2500 != 0)
            n = NearestWhole(static_cast<double>(lo) / stepR);
        else
            n = NearestWhole(static_cast<double>(lo - 2500) / stepR);
    }
    const channel::DividerBits divider = channel::SplitDivider(n);
    writeWord(item, divider, p + 2, p + 3);
    SetNumber(item, divider.bit16, p + 8, 5, 1);
    SetNumber(item, divider.high, p + 9, 7, 1);

    const RasterWord wr = OnRaster(rx, stepR);
    // Older QEL files have no mark of the receive half step.
    if (wr.plus2500 && (!qel || QelVersionNumber() >= 204))
        SetNumber(item, 1, p + 7, 1, 1);
    const channel::DividerBits rxWord = channel::SplitDivider(static_cast<double>(wr.count));
    writeWord(item, rxWord, p + 10, p + 11);
    SetNumber(item, rxWord.bit16, p + 9, 3, 1);
    SetNumber(item, rxWord.high, p + 7, 0, 1);
    if (g_BandIndex == 1)
        SetNumber(item, 1, p + 9, 4, 1);

    const int stepT = sp % 6250 == 0 && tx % 6250 == 0 ? 6250 : 5000;
    if (stepT == 6250)
        SetNumber(item, 1, p + 8, 6, 1);
    RasterWord wt{stepT, 0, false};
    if (tx != 0)
        wt = OnRaster(tx, stepT);
    if (wt.plus2500)
        SetNumber(item, 1, p + 7, 2, 1);
    const channel::DividerBits txWord = channel::SplitDivider(static_cast<double>(wt.count));
    writeWord(item, txWord, p + 4, p + 5);
    SetNumber(item, txWord.bit16, p + 8, 4, 1);
    SetNumber(item, txWord.high, p + 9, 6, 1);

    SetNumber(item, static_cast<int64_t>(NumberOf(rs.Field(QStringLiteral("TxDev")))), p + 9, 0, 2);
    if (qel ? channel::QelChannelOptionFlag() : g_BandIndex != 1)
        SetNumber(item, 1, p + 9, 5, 1);
    SetNumber(item, static_cast<int64_t>(NumberOf(rs.Field(QStringLiteral("PowerLevel")))), p + 8, 0, 2);

    if (!qel) {
        channel::WriteToneCode(item, rs.Field(QStringLiteral("CTCSSRx")).toString(), p + 16);
        channel::WriteToneCode(item, rs.Field(QStringLiteral("CTCSSTx")).toString(), p + 13);
        return;
    }
    if (QelVersionNumber() < 209)
        return;
    SetNumber(item, channel::QelReceiveCode(rs.Field(QStringLiteral("CTCSSRx")).toString()), p + 16, 0, 7);
    const QString t = channel::QelTransmitCode(rs.Field(QStringLiteral("CTCSSTx")).toString());
    if (t.size() != 4)
        refuseBlock(rs, NLSFmt(QStringLiteral("the transmit code %0:s"),
                               QStringList{rs.Field(QStringLiteral("CTCSSTx")).toString()}));
    channel::WriteSubAudibleCode(item, t, p + 13);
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

// A frequency word of a record in MHz (2.5 kHz up for its mark), counted
// in whole hertz.
QString frequencyText(const app::clsItem& item, int32_t b, int step, int32_t low, int32_t high, int bit16At,
                      int16_t bit16, int bit17At, int16_t bit17, int16_t plusBit)
{
    const RasterWord w{step,
                       ConvertBitsToFreq(ByteAt(item, b + low), ByteAt(item, b + high), ByteAt(item, b + bit16At, bit16, 1),
                                         ByteAt(item, b + bit17At, bit17, 1))
                           .toLongLong(),
                       ByteAt(item, b + 7, plusBit, 1) != 0};
    return channel::MegahertzText(channel::HertzOf(w));
}

// The frequencies the channel blocks page accepts in any mode, the radio's
// range: a block read with another could not be saved again, so the read
// fails with the page's message, of a data file, a radio image and a QEL
// file alike.
bool frequencyHeld(const QString& megahertz)
{
    const double hz = NearestWhole(NumberOf(QVariant(megahertz)) * 1000000);
    if (hz <= kHighestRadioHz && hz >= kLowestRadioHz)
        return true;
    NLSMsgBox(NLSFmt(QStringLiteral("%0:s is not a valid frequency."), QStringList{megahertz}), 64);
    return false;
}

bool readBlocks(const app::clsItem& item, Form form)
{
    const bool qel = form == Form::Qel;
    plat::dao::Recordset& rs = RecordsetOf(g_rsTrunkedChannelBlocks);
    const size_t network = static_cast<size_t>(g_CurrentNetwork);
    if (network < 1 || network > static_cast<size_t>(kMaxNetworks))
        plat::Raise(plat::ErrNo::SubscriptOutOfRange);
    const int16_t lowest = g_LowestTrunkedChannel[network];
    const int16_t highest = g_HighestTrunkedChannel[network];
    if (item.strItem().isEmpty())
        return true; // an item without bytes holds no block
    const int32_t record = recordSize(item, form);
    if (record <= 0)
        plat::Raise(plat::ErrNo::DivisionByZero);
    const bool tones = !qel || QelVersionNumber() >= 209;
    const int32_t last = static_cast<int32_t>((item.strItem().size() - 1) / 2);
    for (int32_t b = 0; b <= last; b += record) {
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

        // A decoded frequency is at most 1638.4 MHz: one above what the pages
        // accept ends the read.
        const QString rx = frequencyText(item, b, step, 11, 10, 9, 3, 7, 0, 1);
        const int stepT = ByteAt(item, b + 8, 6, 1) ? 6250 : 5000;
        const QString tx = frequencyText(item, b, stepT, 5, 4, 8, 4, 9, 6, 2);
        if (!frequencyHeld(rx) || !frequencyHeld(tx)) {
            rs.CancelUpdate();
            return false;
        }
        rs.SetField(QStringLiteral("RxFreq"), rx);
        rs.SetField(QStringLiteral("TxFreq"), tx);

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
        if (tones && !qel) {
            rs.SetField(QStringLiteral("CTCSSRx"), channel::ReadToneCode(item, b + 16));
            rs.SetField(QStringLiteral("CTCSSTx"), channel::ReadToneCode(item, b + 13));
        } else if (tones) {
            rs.SetField(QStringLiteral("CTCSSRx"), channel::QelReceiveTone(ByteAt(item, b + 16, 0, 7)));
            rs.SetField(QStringLiteral("CTCSSTx"),
                        channel::QelTransmitTone(QString::number(ByteAt(item, b + 13, 0, 7) * 256 + ByteAt(item, b + 14))));
        }
        rs.Update();
    }
    // The last block runs to the highest channel: one that does not say so
    // has no stop channel, which no save could write.
    rs.MoveLast();
    if (rs.Field(QStringLiteral("ChanStop")).isNull() ||
        rs.Field(QStringLiteral("ChanStop")).toString().isEmpty()) {
        NLSMsgBox(NLSFmt(QStringLiteral("The channel block starting at channel %0:s has no stop channel."),
                         QStringList{rs.Field(QStringLiteral("ChanStart")).toString()}),
                  64);
        return false;
    }
    // A block the channel blocks page would refuse in this mode (outside
    // factory mode one outside the band, which the read's last check would
    // set to 0, a frequency no block may hold; in factory mode one outside
    // the radio's range or off the raster) ends the read with the
    // validator's message. The default data take the band's frequencies
    // after they are read.
    if (g_LoadingDefaultData)
        return true;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (!TrunkedBlockFrequenciesHeld(rs))
            return false;
    return true;
}

} // namespace

namespace channel {

bool ChannelBlockItem(const char* location, app::clsItem& item, bool toItem, Form form)
{
    return TrunkedTransform(location, [&] {
        if (!toItem)
            return readBlocks(item, form);
        plat::dao::Recordset& rs = RecordsetOf(g_rsTrunkedChannelBlocks);
        const long count = rs.RecordCount();
        const int32_t record = recordSize(item, form);
        if (count > 0) {
            rs.MoveLast();
            rs.MoveFirst();
            int32_t p = 0;
            while (!rs.Eof()) {
                writeBlock(item, rs, p, form);
                p += record;
                rs.MoveNext();
            }
            SetNumber(item, 1, p - record + 8, 2, 1); // the last block
        }
        g_DynamicBytes += record * static_cast<int32_t>(count);
        return true;
    });
}

} // namespace channel

bool TransformItem42(app::clsItem& item, bool ToItem)
{
    return channel::ChannelBlockItem("Item42 Transformation Function", item, ToItem, channel::Form::Native);
}

bool QELItem42(app::clsItem& item, bool ToItem)
{
    return channel::ChannelBlockItem("QELItem42 Transformation Function", item, ToItem, channel::Form::Qel);
}

KV_REGISTER_TRUNKED_TRANSFORM(42, TransformItem42);
KV_REGISTER_QEL_TRANSFORM(42, QELItem42);

} // namespace ralun

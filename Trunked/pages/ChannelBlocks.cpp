// The trunked channel blocks' rules over the page's row array.
#include "pages/ChannelBlocks.h"

#include "Globals.h"
#include "common/GridKit.h"
#include "func/Conversions.h"
#include "platform/Error.h"
#include "nls/NLS.h"
#include "validation/ValidateKit.h"
#include "validation/Validators.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ralun::blocks {

namespace {

using vkit::Inform;
using vkit::NumberOf;

constexpr int kExclamation = 48;

// The decimal symbol a number this file writes for the checks is read in:
// the program's, else the user's locale's, as the checks read a typed one.
QString decimalSymbol() { return g_DecimalSymbol.isEmpty() ? QLocale().decimalPoint() : g_DecimalSymbol.left(1); }

// A number as the table stores it.
QString decimalText(double value) { return StoredNumberText(value); }

// A blank cell counts as channel 0, so the blank row 0 of an empty table gives 0 and the first
// block added starts at 0 + 1 = 1. Other texts are rounded to the nearest whole channel.
int channelOf(const app::ArrayGridModel& rows, int row, int column)
{
    const QString text = rows.Cell(row, column);
    return text.trimmed().isEmpty() ? 0 : static_cast<int>(std::lround(NumberOf(text)));
}

void setChannel(app::ArrayGridModel& rows, int row, int column, int channel)
{
    rows.SetCell(row, column, QString::number(channel));
}

// The bounds depend on the row's place and on the number of rows, so the same channel number can
// pass in one row and fail in another.
bool inBounds(const QString& text, int row, int rows)
{
    const ChannelBounds b = BoundsOfRow(row, rows);
    return ValidateNumericRange(text, b.lowest, b.highest, 0, true);
}

// Whole hertz of a MHz or kHz text.
int32_t hertz(const QString& text, double scale) { return static_cast<int32_t>(std::lround(NumberOf(text) * scale)); }

// The top channel of the block must still be a frequency of the radio in
// that direction; otherwise the critical box. In factory mode a top outside
// the radio's range passes and only sets the flag.
bool roomAtTop(const QString& start, int startChannel, int stopChannel, const QString& spacing, int32_t kind,
               bool cellWording, FrequencyFlags& flags)
{
    // Only the difference of the channel numbers matters here. A block from channel 1 to 9 at 400
    // MHz with 12.5 kHz spacing has its top at 400 + 8 x 12.5 / 1000 = 400.1 MHz.
    const double top = CalcChannelBlockFreq(NumberOf(start), static_cast<int16_t>(startChannel),
                                            static_cast<int16_t>(stopChannel), NumberOf(spacing));
    int32_t distress = 0;
    if (ValidateFrequency(decimalText(top), kind, false, false, false, flags.outsideApproval, flags.outsideRange,
                          distress))
        return true;
    // Both edge channels belong to the block, so channels 1 to 9 are reported as 9 channels, one
    // more than the difference used for the top frequency.
    const QStringList args{start, QString::number(stopChannel - startChannel + 1)};
    const QString first = cellWording
        ? QStringLiteral("There is not enough room between %0:s MHz and the top of the band for %1:s channels. Either:")
        : QStringLiteral("There is not enough room between %0:s MHz and the top of the band for %1:s channels. Either ");
    const QStringList lines{NLSFmt(first, args), NLSFmt(QStringLiteral("- Reduce the number of channels in the block; or")),
                            NLSFmt(QStringLiteral("- Reduce the channel spacing; or")),
                            NLSFmt(QStringLiteral("- Reduce the start frequency."))};
    NLSMsgBox(lines.join(QLatin1Char('\r')), vkit::kCritical);
    return false;
}

// A block's receive or transmit range: its first and its top frequency.
struct Range {
    // The high value is the frequency of the stop channel itself, with no half spacing added
    // beyond it. A block of one channel therefore has low equal to high.
    double low = 0;
    double high = 0;
};
Range rangeOf(const app::ArrayGridModel& rows, int row, int frequencyColumn)
{
    const double low = NumberOf(rows.Cell(row, frequencyColumn));
    return {low, CalcChannelBlockFreq(low, static_cast<int16_t>(channelOf(rows, row, kChanStart)),
                                      static_cast<int16_t>(channelOf(rows, row, kChanStop)),
                                      NumberOf(rows.Cell(row, kSpacing)))};
}

// True when either end of r falls inside j. It does not notice an r that encloses j on both sides;
// that case shows only with the arguments swapped, so a caller must test both orders. Touching
// ranges such as 400.0 to 400.1 and 400.1 to 400.2 fail both comparisons in either order.
bool overlaps(const Range& r, const Range& j)
{
    return (j.low <= r.low && r.low < j.high) || (j.low < r.high && r.high <= j.high);
}

} // namespace

double CalcChannelBlockFreq(double startFrequency, int16_t startChannel, int16_t channel, double spacing)
{
    // The subtraction is done in int because two 16-bit channel numbers can lie up to 65535 apart.
    // In 16 bits the result would wrap before the range test below could see it.
    const int difference = static_cast<int>(channel) - static_cast<int>(startChannel);
    if (difference > std::numeric_limits<int16_t>::max() || difference < std::numeric_limits<int16_t>::min())
        plat::Raise(plat::ErrNo::Overflow);
    // Spacing is in kHz and the frequency in MHz, hence the division by 1000. A channel below the
    // start channel gives a negative difference and a frequency below the start.
    return startFrequency + difference * spacing / 1000.0;
}

// In a table of 3 rows, row 2 may use channels 2 to 1023 - 3 + 2 = 1022, which leaves channel 1
// for the row above and 1023 for the row below.
ChannelBounds BoundsOfRow(int row, int rows) { return {row, kHighestChannel - rows + row}; }

// No limits are applied to the numbers here. The result stays within 1 to 1023 only when the
// edited number already lies within BoundsOfRow, which CheckBlockCell tests.
void RedistributeChannels(app::ArrayGridModel& rows, int row, int column)
{
    if (row < 1 || row > rows.LastRow())
        return;
    int s = channelOf(rows, row, kChanStart);
    int e = channelOf(rows, row, kChanStop);
    // An edited edge that crosses the other one drags it along, so the block shrinks to one
    // channel instead of turning inside out.
    if (column == kChanStart && s > e)
        e = s;
    else if (column == kChanStop && e < s)
        s = e;
    setChannel(rows, row, kChanStart, s);
    setChannel(rows, row, kChanStop, e);
    // Upwards, s is the start of the block just settled, and the block above must stop at s - 1.
    // With blocks 1-10, 11-20 and 21-30, moving the third start to 5 gives 20 to 4 and 11 to 4 for
    // the second, then 10 to 3 for the first: 1-3, 4-4, 5-30.
    for (int i = row - 1; i >= 1; --i) {
        if (channelOf(rows, i, kChanStop) != s - 1) {
            setChannel(rows, i, kChanStop, s - 1);
            if (channelOf(rows, i, kChanStart) > s - 1)
                setChannel(rows, i, kChanStart, s - 1);
        }
        s = channelOf(rows, i, kChanStart);
    }
    // The downward pass mirrors the upward one, with e as the stop of the block just settled. From
    // 1-10, 11-20 and 21-30, moving the first stop to 25 gives 1-25, 26-26, 27-30.
    for (int i = row + 1; i <= rows.LastRow(); ++i) {
        if (channelOf(rows, i, kChanStart) != e + 1) {
            setChannel(rows, i, kChanStart, e + 1);
            if (channelOf(rows, i, kChanStop) < e + 1)
                setChannel(rows, i, kChanStop, e + 1);
        }
        e = channelOf(rows, i, kChanStop);
    }
}

bool AddChannelBlock(app::ArrayGridModel& rows)
{
    const int last = rows.LastRow();
    if (last >= kMaxBlocks) {
        Inform("The maximum number of Trunked Channel Blocks allowed is %0:s", {QString::number(kMaxBlocks)});
        return false;
    }
    // An empty table builds its first block from the blank row 0.
    const int start = std::min(channelOf(rows, last, kChanStop) + 1, kHighestChannel);
    const QString spacing = rows.Cell(last, kSpacing);
    // Row 0 carries no usable frequency, so the first block of an empty table gets 0 for both
    // frequencies, to be filled in by the user.
    const auto above = [&](int column) {
        if (last == 0)
            return decimalText(0);
        return decimalText(NumberOf(rows.Cell(last, column)) + NumberOf(spacing) / 1000.0);
    };
    const QString rx = above(kRxFreq);
    const QString tx = above(kTxFreq);
    rows.Resize(last + 1);
    const int added = last + 1;
    setChannel(rows, added, kChanStart, start);
    setChannel(rows, added, kChanStop, start);
    rows.SetCell(added, kSpacing, spacing);
    rows.SetCell(added, kRxFreq, rx);
    rows.SetCell(added, kTxFreq, tx);
    rows.SetCell(added, kTxDev, rows.Cell(last, kTxDev));
    rows.SetCell(added, kPowerLevel, rows.Cell(last, kPowerLevel));
    rows.SetCell(added, kCTCSSRx, NLSFmt(QStringLiteral("NONE")));
    rows.SetCell(added, kCTCSSTx, NLSFmt(QStringLiteral("NONE")));
    // This matters when the last block already stops at 1023: the new block is then 1023-1023 as
    // well, and the pass upwards moves the old stop back to 1022. In the other cases the new start
    // already follows the old stop.
    RedistributeChannels(rows, added, kChanStart);
    return true;
}

int DeleteChannelBlock(app::ArrayGridModel& rows, int row)
{
    const int n = rows.LastRow();
    if (n == 0)
        return 0;
    if (n == 1) {
        Inform("Can not delete this row, at least one channel block must be set");
        return 1;
    }
    // From here on at least two rows exist, so one remains after the removal, and a row number
    // outside the table means the nearest end.
    row = std::clamp(row, 1, n);
    rows.RemoveRow(row);
    // The former second block now sits in row 1 and reaches down to channel 1. Its stop is
    // unchanged, so the blocks after it need no renumbering.
    if (row == 1) {
        setChannel(rows, 1, kChanStart, 1);
        return 1;
    }
    // n is the count before the removal. Deleting the last block leaves its channels unused, and
    // the block above becomes current.
    if (row == n)
        return n - 1;
    // Deleting the second of 1-10, 11-20 and 21-30 moves the third block's start to 10 + 1,
    // leaving 1-10 and 11-30.
    setChannel(rows, row, kChanStart, channelOf(rows, row - 1, kChanStop) + 1);
    return row;
}

bool CheckBlockCell(const app::ArrayGridModel& rows, int row, int column, QString& text)
{
    const bool allow7500 = g_BandIndex == 2 || g_BandIndex == 3;
    switch (column) {
    // A number cell holds the number read, in the program's own form.
    case kChanStart:
    case kChanStop:
        if (!inBounds(text, row, rows.LastRow()))
            return false;
        text = QString::number(std::lround(NumberOf(text)));
        return true;
    case kSpacing:
        if (!ValidateChannelSpacing(text, allow7500, true))
            return false;
        text = decimalText(NumberOf(text));
        return true;
    case kRxFreq:
    case kTxFreq: {
        if (text == decimalSymbol())
            text = QStringLiteral("0") + decimalSymbol() + QStringLiteral("000000");
        const bool rx = column == kRxFreq;
        const int32_t kind = rx ? kTrunkedRxFrequency : kTrunkedTxFrequency;
        FrequencyFlags flags;
        int32_t distress = 0;
        if (!ValidateFrequency(text, kind, false, true, false, flags.outsideApproval, flags.outsideRange, distress))
            return false;
        const QString spacing = rows.Cell(row, kSpacing);
        // Both values are compared as whole hertz, 12.5 kHz becoming 12500, so that binary
        // fractions of MHz cannot spoil the test for a common step.
        if (!GetCommonSynthStep(hertz(text, 1e6), hertz(spacing, 1000))) {
            Inform(rx ? "The Rx Frequency is not a multiple of the Channel Spacing."
                      : "The Tx Frequency is not a multiple of the Channel Spacing.",
                   {}, kExclamation);
            return false;
        }
        // The new start frequency is tested with the channel numbers and spacing still in the row.
        // The flags are local, so a cell check does not pass them on; CheckBlockSet does.
        return roomAtTop(text, channelOf(rows, row, kChanStart), channelOf(rows, row, kChanStop), spacing, kind, true,
                         flags);
    }
    // Deviation, power level and the two tones are accepted as they are.
    default:
        return true;
    }
}

bool CheckBlockSet(const app::ArrayGridModel& rows, FrequencyFlags& flags)
{
    // Cleared first so that the flags describe this check alone. They can be set although the
    // result is true, so a caller has to look at both.
    flags = {};
    const int n = rows.LastRow();
    const bool allow7500 = g_BandIndex == 2 || g_BandIndex == 3;
    // Starting from the first block's own start less one lets row 1 pass the contiguity test; its
    // start is limited by its bounds only. An empty table passes the whole check.
    int prev = n >= 1 ? channelOf(rows, 1, kChanStart) - 1 : 0;
    for (int r = 1; r <= n; ++r) {
        const QString start = rows.Cell(r, kChanStart);
        const QString stop = rows.Cell(r, kChanStop);
        if (!inBounds(start, r, n))
            return false;
        if (channelOf(rows, r, kChanStart) != prev + 1) {
            Inform("Start Channel must be one greater than the previous Stop Channel");
            return false;
        }
        if (!inBounds(stop, r, n))
            return false;
        if (channelOf(rows, r, kChanStop) < channelOf(rows, r, kChanStart)) {
            Inform("Stop Channel must not be less than the Start Channel");
            return false;
        }
        prev = channelOf(rows, r, kChanStop);
        const QString spacing = rows.Cell(r, kSpacing);
        const QString rx = rows.Cell(r, kRxFreq);
        const QString tx = rows.Cell(r, kTxFreq);
        int32_t distress = 0;
        if (!ValidateChannelSpacing(spacing, allow7500, true))
            return false;
        if (!ValidateFrequency(rx, kTrunkedRxFrequency, false, true, false, flags.outsideApproval,
                               flags.outsideRange, distress))
            return false;
        if (!ValidateSynthFactor(spacing, rx, tx, true))
            return false;
        const int first = channelOf(rows, r, kChanStart);
        const int last = channelOf(rows, r, kChanStop);
        if (!roomAtTop(rx, first, last, spacing, kTrunkedRxFrequency, false, flags))
            return false;
        if (!ValidateFrequency(tx, kTrunkedTxFrequency, false, true, false, flags.outsideApproval,
                               flags.outsideRange, distress))
            return false;
        if (!roomAtTop(tx, first, last, spacing, kTrunkedTxFrequency, false, flags))
            return false;
    }
    return true;
}

// Each pair is visited in both orders because overlaps() misses a range that encloses the other.
// Receive is compared with receive and transmit with transmit, so one block's receive range may
// coincide with another's transmit range.
bool CheckBlockOverlaps(const app::ArrayGridModel& rows)
{
    const int n = rows.LastRow();
    for (int r = 1; r <= n; ++r) {
        for (int j = 1; j <= n; ++j) {
            if (j == r)
                continue;
            const QStringList args{QString::number(r), QString::number(j)};
            if (overlaps(rangeOf(rows, r, kRxFreq), rangeOf(rows, j, kRxFreq))) {
                Inform("The Rx Frequency on row %0:s overlaps the frequency on row %1:s", args);
                return false;
            }
            if (overlaps(rangeOf(rows, r, kTxFreq), rangeOf(rows, j, kTxFreq))) {
                Inform("The Tx Frequency on row %0:s overlaps the frequency on row %1:s", args);
                return false;
            }
        }
    }
    return true;
}

} // namespace ralun::blocks

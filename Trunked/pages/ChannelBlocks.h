#pragma once
// The trunked channel blocks of a network and their rules, over the row
// array the channel blocks page edits (rows 1 to N in table order, the nine
// columns below as their texts). No widgets: the page gives the current row
// and column, and shows what the rules leave in the array.
//
// A block is a run of channel numbers ChanStart to ChanStop (1 to 1023;
// each block starts right after the one before it) whose channel c lies at
// RxFreq + (c - ChanStart) x Spacing / 1000 MHz, and likewise for transmit.
// A network holds at most 20 blocks. In a table of N rows both channel
// numbers of row r lie between r and 1023 - N + r, so that every other
// block keeps at least one channel.

#include <QString>

#include <cstdint>

namespace app {
class ArrayGridModel;
}

namespace ralun::blocks {

enum Column : int {
    kChanStart = 0,
    kChanStop = 1,
    kSpacing = 2,
    kRxFreq = 3,
    kTxFreq = 4,
    kTxDev = 5,
    kPowerLevel = 6,
    kCTCSSRx = 7,
    kCTCSSTx = 8,
    kColumnCount = 9,
};

inline constexpr int kHighestChannel = 1023;
inline constexpr int kMaxBlocks = 20;

// The frequency (MHz) of channel c of a block whose first channel s is at f,
// with spacing p kHz: f + (c - s) x p / 1000, not rounded. A channel
// difference beyond 16 bits is an overflow (failure 6).
double CalcChannelBlockFreq(double startFrequency, int16_t startChannel, int16_t channel, double spacing);

// The lowest and highest channel number of row r of a table of n rows.
struct ChannelBounds {
    int lowest = 0;
    int highest = 0;
};
ChannelBounds BoundsOfRow(int row, int rows);

// After ChanStart (column 0) or ChanStop (column 1) of the row was edited:
// the edited edge wins within its block, and the blocks above and below
// give up or take channels so that they stay contiguous; a neighbour that
// loses all its channels keeps one and pushes the blocks beyond it along.
// Only channel numbers change.
void RedistributeChannels(app::ArrayGridModel& rows, int row, int column);

// Appends a block after the last one: one channel after the last block's
// stop (1023 at the most, the blocks before it giving up channels), its
// spacing, deviation and power, no tones, and frequencies one spacing above
// the last block's first channel. With 20 blocks it shows "The maximum
// number of Trunked Channel Blocks allowed is %0:s" and adds nothing
// (false).
bool AddChannelBlock(app::ArrayGridModel& rows);

// The Delete command on row k: the last block cannot go ("Can not delete
// this row, at least one channel block must be set"); the block that takes
// the deleted one's place takes over its channels. The row to make current
// afterwards (0 with no rows).
int DeleteChannelBlock(app::ArrayGridModel& rows, int row);

// The check of a cell of row k whose text changed, with the row's other
// cells as they stand (messages shown). A frequency cell holding only the
// decimal symbol becomes "0", the symbol and "000000" first.
bool CheckBlockCell(const app::ArrayGridModel& rows, int row, int column, QString& text);

// The frequency flags of a whole-table check: a frequency outside the type
// approval range, or outside the radio's frequency range.
struct FrequencyFlags {
    bool outsideApproval = false;
    bool outsideRange = false;
};
// Every block in order, the first failure ending it after its message:
// channel bounds, contiguity, spacing, the frequencies, the shared
// synthesiser step and the room at the top of the band.
bool CheckBlockSet(const app::ArrayGridModel& rows, FrequencyFlags& flags);

// The receive, then the transmit ranges of every pair of blocks; the first
// overlap is reported. Ranges that only share an edge frequency do not
// overlap. True when none overlaps.
bool CheckBlockOverlaps(const app::ArrayGridModel& rows);

} // namespace ralun::blocks

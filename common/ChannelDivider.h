#pragma once
// The synthesiser divider of a channel frequency, in exact integer hertz.
// A frequency is carried as an 18-bit divider N on one of two steps, 6.25 kHz
// or 5 kHz; a 2.5 kHz channel (a multiple of 2500 Hz on neither step, from
// 136 to 225 MHz, the channels the frequency check accepts on the bands with
// that raster) is carried on the 5 kHz step 2.5 kHz below it with its offset
// flag. A multiple of 25 kHz takes the 6.25 kHz step. The receive divider
// includes the band's IF offset; the transmit divider has none (offset 0).

#include <cstdint>
#include <optional>

namespace app {

struct SynthDivider {
    int64_t n = 0;          // 0: no frequency
    bool step6250 = false;  // else the 5 kHz step
    bool plus2500 = false;  // the frequency lies 2.5 kHz above the step's raster
};

// The divider of a frequency (0: the empty divider). A quotient that is not
// whole is rounded to the nearest, a half to the even number. None for a
// frequency on no raster.
std::optional<SynthDivider> EncodeDivider(int64_t hertz, int64_t ifOffset);

// The frequency of a divider: N times its step less the IF offset, plus
// 2500 Hz with the offset flag; 0 for N = 0.
int64_t DecodeDivider(const SynthDivider& divider, int64_t ifOffset);

} // namespace app

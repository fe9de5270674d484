#pragma once
// The base-10 logarithm and the DSP low-level-expansion threshold computed
// from the radio's actual maximum volume and its band. Nothing is trapped
// inside: a failure goes to the caller.

#include <cstdint>

namespace vesko {

// ln(x) / ln(10); x of 0 or less is an invalid procedure call (5).
double Log10(double x);
// The signal level at the expander for a volume step, against a reference
// (the volume control and the audio path as resistor and capacitor
// networks; the resistor of the band code in g_BandCode). A floating-point
// fault is a failure.
double CalculateLLELevel(int32_t volume, int32_t reference);
// 512 / level, rounded half to even, capped at 32767.
int16_t ConvertLevelToLLEThreshold(double level);
// Reads ActualMaxVolume and writes the threshold's high byte into
// M1_DSP_LLE_Threshold and its low byte into M2_DSP_LLE_Threshold (0 for a
// volume of 0 or less). Nothing is written when it fails.
void CalculateLLEThresholds();

} // namespace vesko

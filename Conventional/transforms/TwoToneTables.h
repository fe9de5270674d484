#pragma once
// The decoder bands of the standard two-tone tones: for each tone of the
// Com-Net Ericsson/GE format (table B, 31 tones) and of the Motorola Quick
// Call 2 format (table A, 80 tones) the tone in tenths of a hertz and the
// lower and upper code of its band ("&H" and four hex digits), a 16-bit
// two's-complement distance from the format's mixing frequency in steps of
// 8000/65536 Hz. Entries are indexed from 1, in ascending frequency.

// The tables are g_TwoToneTableA and g_TwoToneTableB; an entry holds the
// tenths ("5175" for 517.5 Hz), the lower and the upper code ("&HED1F").

#include <QString>

#include <optional>

namespace mavek {

void LoadTwoToneTableA();
void LoadTwoToneTableB();

struct TwoToneBand {
    int lower;
    int upper;
};

// The band of the tone whose tenths text equals the key exactly (the first
// such row) in table B (cneFormat) or A, loaded first; nothing when the
// table holds no such tone.
std::optional<TwoToneBand> LookUpTwoToneBand(const QString& tenthsKey, bool cneFormat);

// The value of a code text "&HXXXX" as a 16-bit two's-complement number.
int TwoToneCodeValue(const QString& code);

} // namespace mavek

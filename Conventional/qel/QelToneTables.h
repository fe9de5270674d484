#pragma once
// The selcall tones in the form that QEL item 28 uses: the 55 tones from
// which a user-defined tone set is composed, the tables of the nine
// standard tone sets (codes 0 to 8: EEA, ZVEI-I, ZVEI-II, PZVEI, CCIR,
// ZVEI-III, EIA, DZVEI, NATEL; five distinct contents) and, per set, the
// row of each digit's tone. Each tone has its frequency in hertz, two
// bounds and its 16-bit tone word (the frequency times 65536 / 4200). These
// are the earlier application's tables; the program's own tone tables
// (func/SelcallTones.h) are separate.

#include <QString>

#include <array>
#include <cstdint>

namespace mavek::qel {

struct QelTone {
    uint16_t frequency;
    // Of the 55 tones: the lower and upper limits in hertz; of a standard
    // set: the bounds as signed 16-bit values.
    uint16_t lower;
    uint16_t upper;
    uint16_t word;
};

using QelToneTable = std::array<QelTone, 16>;

// The 55 tones, in ascending frequency.
const std::array<QelTone, 55>& QelSelcallTones();

// The table of a standard set, 16 tones in ascending frequency; null for a
// code outside 0 to 8.
const QelToneTable* QelToneSetTable(int code);

// The row, in the set's table, of the tone of each digit 0 to F; null for a
// code outside 0 to 8.
const std::array<uint8_t, 16>* QelToneSetDigitRows(int code);

// A value of a standard set's tone as four upper-case hex digits, by
// position: 0 the frequency, 1 the lower and 2 the upper bound, 3 the tone
// word. An empty text for a code outside 0 to 8; a row outside 0 to 15 or
// a position outside 0 to 3 is a subscript-out-of-range failure.
QString QelToneSetValue(int code, int row, int position);

// The one of the 55 tones whose frequency, as hex text padded with "0" in
// front to four digits, is the text given (exact: lower-case digits match
// nothing); null when none is.
const QelTone* FindQelSelcallTone(const QString& frequencyHex);

// The first of the 55 tones, from the lowest, whose tone word is within one
// of the word given; null when none is.
const QelTone* QelSelcallToneOfWord(int word);

// Four upper-case hex digits.
QString QelHex4(uint16_t value);

} // namespace mavek::qel

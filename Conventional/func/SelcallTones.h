#pragma once
// Selcall tone codes: the program's codes of tone sets, tone periods and tone
// characters, and the look-ups over the selcall tone tables (filled at
// start-up, func/ToneTables.h). Names and characters are compared
// without regard to case. A name, code or character that is not in its table
// shows its critical message (the procedure's location in brackets) and
// gives the stated value.

#include <QString>

#include <cstdint>

namespace mavek {

// Tone-set codes 0 to 8 of the standard sets and 9 of "User Defined".
int16_t ReturnToneSetValue(const QString& toneSetName);  // also "Based on <name>"
QString ReturnToneSetString(int16_t toneSetCode);        // 0..8 untranslated, 9 translated
// Tone periods "20", "33", "40", "50", "60", "70", "100" as codes 0 to 6.
int16_t ReturnTonePeriodValue(const QString& tonePeriod);
QString ReturnTonePeriodString(int16_t tonePeriodCode);
// Tone characters "0".."9", "A".."F" as the values 0 to 15.
int16_t ReturnToneValue(const QString& tone);
QString ReturnToneString(int16_t toneValue);
// A sequence character as its 4-bit code; "V" counts 0.
int16_t ReturnBCD(const QString& character);

// Column 0 (frequency), 1 (low code) or 2 (high code) of a tone of a
// standard set, as four hex digits; an empty text for a set code outside
// 0 to 8. A tone or column outside its table raises to the caller.
QString ReturnToneSetFreq(int16_t toneSetCode, int16_t toneValue, int16_t column);
// The decode bounds of a user-defined tone given in Hz; False (both 0, and
// "Not a valid User Defined Tone.") when the tone table has no such tone.
bool LookUpUserDefinedTone(const QString& frequencyHz, int16_t& lowCode, int16_t& highCode);
// A column of the tone table's entry whose key (four hex digits of the
// frequency) matches; the text "False" after a message when none does.
QString ReturnUserDefinedSelcallToneData(const QString& key, int16_t column);

} // namespace mavek

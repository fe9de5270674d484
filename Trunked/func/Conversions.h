#pragma once
// The small conversions of the trunked program: shifts and the bit fields
// of a number, hex bytes, the data of record lines, padding, frequency
// texts, the birdie and synthesiser-step tests, the first channel block of
// a new network, the sub-audible tone look-ups, bit texts and the serial
// number's check byte. The trapping ones report a failure with "Common
// Functions - " and their name and give their empty result.

#include <QString>

#include <cstdint>

namespace ralun {

int32_t ShiftRight(int32_t value, int16_t bits);
double ShiftLeft(double value, int16_t bits);

// A non-negative value as its low byte, second byte, bit 16 and the bits
// from 17 up (decimal texts), and back.
void ConvertFreqToBits(int32_t value, QString& lowByte, QString& secondByte, QString& bit16, QString& highPart);
QString ConvertBitsToFreq(int32_t lowByte, int32_t secondByte, int32_t bit16, int32_t highPart);

// A number as the working database holds it: at most 15 significant
// digits, no trailing zeros, no grouping of thousands, and the program's
// decimal symbol (a point until the start has taken the user's), whatever
// the user's locale groups and marks: what the transforms store and the
// pages write. And such a text as its number, a point read as the decimal
// point too; a text that is no number is a type mismatch (13).
QString StoredNumberText(double value);
double StoredNumber(const QString& text);

// Two hex characters of either case as 0 to 255 (a character that is no
// hex digit counts 0); another length shows "Data : <text> [ConHexByteToInt]"
// and gives 0.
int16_t ConHexByteToInt(const QString& text);

// Whether the band item of a radio or image of this database version holds
// the packed band-and-compliance byte and the bandwidth digit ("0050" and
// "0211") rather than the two band-code characters.
bool BandItemPacked(const QString& databaseVersion);

// The IF offset (Hz) of the current band.
int32_t GetIfOffset();

QString StripRecord(const QString& recordLine);
QString StripItemListRecord(const QString& listLine);
QString CheckForNewRecordFormat(QString& recordLine);

// True when the file is a data file the readers take (a regular file that
// opens for reading, within the size bound, app::DataFileReadable); no
// message.
bool FileExists(const QString& path);

QString PadString(const QString& text, bool padLeft, int16_t width, const QString& pad);

// A frequency in Hz (decimal digits) with its unit: "450.012500 MHz",
// "851.000 MHz", "12.500 kHz"; the empty text below four digits.
QString DisplayFrequency(const QString& hertz);

// The birdie tests of a frequency in MHz (text in the user's number format).
bool QELBirdieCalculation(const QString& megahertz);
bool BirdieCalculation(const QString& megahertz);
// The same for a frequency in MHz, taken as its text of 15 significant
// digits would give it (no text made).
bool BirdieCalculation(double megahertz);

// Whether the frequency lies on the common step of the channel spacing
// (6250, 5000 or 2500 Hz); False when the spacing has none of them.
bool GetCommonSynthStep(int32_t frequency, int32_t spacing);

// The first channel block of the current network starts at the band's
// lowest receive frequency, and transmits 12.8 MHz above the band's lowest
// transmit frequency.
void SetTrunkedFrequenciesInBand();

QString LookupQELCTCSSRxTone(const QString& code);
QString LookupQELCTCSSRxValue(const QString& tone);
QString LookupQELCTCSSTxTone(const QString& code);
QString LookUpCTCSSTxValue(const QString& tone);
QString LookupSubAudibleTone(const QString& code);
QString LookupSubAudibleValue(const QString& tone);

// The eight bits of a byte, bit 7 first; and a text of up to eight digits
// back ("1" sets a bit; another character that is a digit leaves it clear,
// anything else is a type mismatch).
QString ByteToBitString(uint8_t value);
uint8_t BitStringToByte(const QString& bits);

uint8_t CalcESNCheckByte(uint8_t manufacturersCode, uint8_t modelCode, int32_t serialNumber);

} // namespace ralun

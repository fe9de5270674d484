#pragma once
// The conversion kit the programs share: hex digits, bytes and numbers,
// shifts and padding. Where the programs read a bad digit differently, the
// caller says which reading it wants.

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

namespace app {

// The value of one hex digit, either case; -1 for any other character.
int HexDigitValue(QChar c);

// How a two-digit hex byte with a character that is no hex digit reads.
enum class BadHexDigit {
    ByteIsZero,  // the whole byte reads 0
    DigitIsZero, // only that digit counts 0 ("1G" is 16)
};

// The value 0 to 255 of a two-character hex text; nothing when the text is
// not exactly two characters long.
std::optional<int16_t> HexByteValue(const QString& text, BadHexDigit badDigit);

// An unsigned 32-bit value of one to eight hex digits; false (value
// untouched) for an empty text, more than eight digits or a character that
// is no hex digit.
bool HexToUnsigned32(const QString& hexText, uint32_t& value);

// A hex text of any length as a signed 32-bit value, each digit weighted by
// its power of 16; a text holding a character that is no hex digit reads 0.
// A value above 7FFFFFFF is an overflow (6).
int32_t ConHexNumToLng(const QString& text);

// floor(value / 2^bits) and value * 2^bits (a negative count shifts the
// other way); a product outside 32 bits is an overflow (6).
int32_t ShiftRight(int32_t value, int16_t bits);
int32_t ShiftLeft(int32_t value, int16_t bits);

// Puts pad in front of (padLeft) or behind the text until it is at least
// length characters long. An empty pad leaves the text as it is.
QString PadString(const QString& text, bool padLeft, int length, const QString& pad);

} // namespace app

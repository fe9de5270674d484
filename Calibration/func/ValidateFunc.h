#pragma once
// Field checks of the calibration pages, the advanced-settings
// recalculation and the radio identification. Each returns True for a valid
// value and, when asked, tells the user what is wrong. Nothing is trapped
// inside: a failure goes to the caller.

#include <QString>

#include <cstdint>

namespace vesko {

// True for a number (a fraction included) from lower to upper, both
// included, and for a multiple other than 0, whose nearest whole number
// (halves to even) is a multiple of it. A text that is no number or empty
// fails with the range message.
bool ValidateNumericRange(const QString& value, double lower, double upper, int16_t multiple, bool showMessage);
bool ValidateNumericRange(double value, double lower, double upper, int16_t multiple, bool showMessage);
// ValidateNumericRange(text, 1.0, 9.99, 0, showMessage).
bool ValidateMeasuredDeviation(const QString& text, bool showMessage);
// True when the text is not empty and each of its characters is one of the
// valid characters (case ignored).
bool ValidateCharacters(const QString& text, const QString& validCharacters, bool showMessage);

} // namespace vesko

#pragma once
// Text read where a number is expected. There are two readings, and every
// number the programs read from a text goes through one of them:
// - the digits the programs write themselves (the data files, the working
//   database, the items, the settings): TryTextToNumber, and TextToNumber
//   where a text that is no number is a type mismatch (13);
// - what the user types: TryLocaleNumber, in the program's decimal symbol
//   or else the user's locale, as the field's NumberReading says.
// Blanks around the number are allowed. Into a whole number of a range, a
// fraction rounds half to even and a value outside the range is an
// overflow (6).

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

namespace plat {

// The programs' own digits as the C locale reads them: none for a blank
// text, a text that is no number, and a number that is not finite. Leaves
// the error state alone.
std::optional<double> TryTextToNumber(const QString& text);
// The same reading, a type mismatch (13) where it gives none.
double TextToNumber(const QString& text);
// How a program reads a text typed where a number is asked for.
enum class NumberForm {
    Any,    // a number: a sign, digits, a decimal symbol, an exponent
    Whole,  // a whole number of 32 bits: a sign and digits only
    Digits, // digits only (no sign, no blanks): an identity, a status
};
struct NumberReading {
    NumberForm form = NumberForm::Any;
    // The program's decimal symbol, read as a point; empty: the user's
    // locale reads the text (QLocale().toDouble), else the C locale. Plain
    // digits (a sign before them, a decimal point between them) read the
    // same in every locale that reads them at all: they are read without the
    // locale's conversion, which asks the system for each of its symbols.
    QString decimalSymbol;
    // Where the symbol is another, a point is a decimal point as well
    // (false: a text with a point is no number).
    bool pointToo = true;
};
// A typed text read as the reading gives: none for a blank text, a text
// that is not of the form, and a number that is not finite. Blanks around
// the text are allowed but for Digits. Leaves the error state alone.
std::optional<double> TryLocaleNumber(QStringView text, const NumberReading& reading = {});
int64_t TextToWhole(const QString& text, int64_t lowest, int64_t highest);
// A number as a whole number of the range, by the same rule.
int64_t ToWhole(double value, int64_t lowest, int64_t highest);
// The nearest whole number, half to even, without a range.
double RoundHalfEven(double value);

template <typename T>
T TextToWhole(const QString& text)
{
    return static_cast<T>(TextToWhole(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

template <typename T>
T ToWhole(double value)
{
    return static_cast<T>(ToWhole(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

} // namespace plat

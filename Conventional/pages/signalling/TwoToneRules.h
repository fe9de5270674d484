#pragma once
// The rules of the two two-tone signalling formats, without widgets: the
// standard tone lists, the limits of a custom (typed) tone and the ranges it
// may not use, the duration limit rows of the eight tone and gap duration
// fields, the tone-set and spacing checks, and the small text routines of
// the two-tone page. The page's field handlers are thin wrappers over these.
//
// A format number is 1 (Com-Net Ericsson/GE) or 0 (Motorola Quick Call 2);
// another number is answered, after a message, as Com-Net Ericsson/GE.
// Every message is an information box through the translator; a failure
// inside an operation is reported with its location text and the operation
// answers what it holds at that moment.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>

namespace mavek::twotone {

inline constexpr int32_t kQuickCall2 = 0;
inline constexpr int32_t kComNet = 1;

// The eight duration fields by field index, and the columns of their rows.
enum DurationField : int {
    MinFirstTone,
    MaxFirstTone,
    MinGapPeriod,
    MaxGapPeriod,
    Min2ndTone,
    Max2ndTone,
    MinAllCallTone,
    MaxAllCallTone,
};
enum DurationColumn : int { Minimum, Maximum, Default, Step, Forbidden };
inline constexpr int kDurationFields = 8;

// The field's text box, its English name in messages.
const char* DurationBox(int field);
const char* DurationName(int field);

// The format values.
QStringList GetToneFrequencyList(int32_t format);
double GetCustomFrequencyPrecision(int32_t format);
int32_t GetDefaultFrequency(int32_t format);
double GetFrequencyMin(int32_t format);
double GetFrequencyMax(int32_t format);
QStringList GetFrequencyExclusions(int32_t format);
int32_t GetLowerBoundOffset(int32_t format);
int32_t GetUpperBoundOffset(int32_t format);
int32_t GetMixingFrequency(int32_t format);
int32_t GetToneDurationConstraint(int32_t format, int field, int column);

// A duration text against its row: range, step, forbidden value. A text
// that is no whole number is refused with the range message.
bool ValidateDuration(int32_t format, const QString& name, const QString& text, int field);
// The validator of a duration field: its own row, and with checkPair the
// order against its partner's text (a minimum above its maximum fails).
bool ValidatePeriod(int32_t format, int field, const QString& text, bool checkPair, const QString& partnerText);
// A custom tone text: a number, no tone (0), decimal places, limits and
// the excluded ranges.
bool ValidateCustomTone(int32_t format, const QString& text);
// Whether the tones A to D (texts) let the radio decode any call.
bool ValidToneSet(const std::array<QString, 4>& tones, int32_t format);
// The spacing of the tone set in use: a standard set may not repeat a
// tone, custom tones must lie 15 Hz or more apart. True when it passes.
bool TonesSpaced(const std::array<QString, 4>& tones, bool custom);

// The text with every "." replaced by the locale's decimal symbol.
QString LocalizeString(const QString& text);
// The count of decimal places of the number written in its shortest form;
// -1 when the text is no number.
int32_t Precision(const QString& text);
// Element types of Split2.
enum SplitType : int { Integer = 2, Long = 3, Single = 4, Double = 5, Currency = 6, Date = 7, Text = 8, Boolean = 11 };
// Splits at the delimiter (compare 0 binary, 1 text), at most limit pieces
// (-1 all), each converted to the element type; the list's first element
// stands for the lower bound.
QVariantList Split2(const QString& expression, const QString& delimiter, int limit, int compare, int elementType,
                    int lowerBound = 0);

// A number of the locale (its decimal symbol, or a typed ".").
double LocaleNumber(const QString& text);
// A number as the messages write it: shortest form, the locale's symbol.
QString NumberText(double value);

} // namespace mavek::twotone

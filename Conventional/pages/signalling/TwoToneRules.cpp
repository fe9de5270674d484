// The two-tone format rules. The tone lists and the duration rows are built
// on first use and kept; the lists carry the running program's decimal
// symbol.
#include "pages/signalling/TwoToneRules.h"

#include "Globals.h"
#include "common/ConfigPage.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <optional>

namespace mavek::twotone {

namespace {

// The leading 0.0 stands for no tone; the rest run in even 15 Hz steps from 517.5 to 967.5, the
// limits that GetFrequencyMin and GetFrequencyMax answer for kComNet. The decimals are written
// with a point here and localized only after the split.
const char* const kComNetTones =
    "0.0,517.5,532.5,547.5,562.5,577.5,592.5,607.5,622.5,637.5,652.5,667.5,682.5,697.5,712.5,727.5,742.5,757.5,"
    "772.5,787.5,802.5,817.5,832.5,847.5,862.5,877.5,892.5,907.5,922.5,937.5,952.5,967.5";
// The spacing is uneven and starts at 8 Hz (288.5 to 296.5), below the 15 Hz that TonesSpaced asks
// of custom tones. A standard set is therefore tested for repeats only.
const char* const kQuickCall2Tones =
    "0.0,288.5,296.5,304.7,313.0,321.7,330.5,339.6,349.0,358.6,368.5,378.6,389.0,399.8,410.8,422.1,433.7,445.7,"
    "457.9,470.5,483.5,496.8,510.5,524.6,539.0,553.9,569.1,584.8,600.9,617.4,634.5,651.9,669.9,688.3,707.3,726.8,"
    "746.8,767.4,788.5,810.2,832.5,855.5,879.0,903.2,928.1,953.7,979.9,1006.9,1034.7,1063.2,1092.4,1122.5,1153.4,"
    "1185.2,1217.8,1251.4,1285.8,1321.2,1357.6,1395.0,1433.4,1472.9,1513.5,1555.2,1598.0,1642.0,1687.2,1733.7,"
    "1781.5,1830.5,1881.0,1930.2,1989.0,2043.8,2094.5,2155.6,2212.2,2271.7,2334.6,2401.0,2468.2";

// One row per DurationField, in enum order, with the columns of DurationColumn: minimum, maximum,
// default, step, forbidden. The gap minimum row accepts 0, 100, 150 and 200, as 50 is forbidden.
// The two all-call rows hold only zeros, so 0 is their one valid duration.
const std::array<const char*, kDurationFields> kComNetRows{
    "200, 1000, 500, 50, -1", "1000, 4000, 1500, 50, -1", "0, 200, 0, 50, 50", "0, 1000, 500, 50, 50",
    "200, 1000, 500, 50, -1", "3000, 6000, 4000, 50, -1", "0, 0, 0, 0, -1",    "0, 0, 0, 0, -1"};
// A forbidden value of -1 lies below every minimum, so it never refuses a duration that is in
// range.
const std::array<const char*, kDurationFields> kQuickCall2Rows{
    "200, 1000, 500, 50, -1", "1000, 12000, 5000, 50, -1",  "0, 200, 0, 50, 50",         "0, 1000, 500, 50, 50",
    "200, 4000, 2000, 50, -1", "1000, 12000, 12000, 50, -1", "1000, 8000, 7000, 50, -1", "8000, 12000, 12000, 50, -1"};

// The order must follow DurationField, as must kNames and both row tables. Even indexes are
// minimums and the odd index after each is its maximum; ValidatePeriod relies on this.
const std::array<const char*, kDurationFields> kBoxes{"txtMinFirstTone", "txtMaxFirstTone", "txtMinGapPeriod",
                                                      "txtMaxGapPeriod", "txtMin2ndTone",   "txtMax2ndTone",
                                                      "txtMinAllCallTone", "txtMaxAllCallTone"};
// English source names; ValidatePeriod passes them through the translator before they go into a
// message.
const std::array<const char*, kDurationFields> kNames{
    "Minimum First Tone Period",  "Maximum First Tone Period",  "Minimum Gap Period",
    "Maximum Gap Period",         "Minimum Second Tone Period", "Maximum Second Tone Period",
    "Minimum All Call Tone Period", "Maximum All Call Tone Period"};

// One text per minimum and maximum pair, picked by field / 2: fields 4 and 5 both give the second
// tone text at index 2.
const std::array<const char*, 4> kPairTexts{
    "The value of the 'Minimum First Tone Period' cannot exceed the value of the 'Maximum First Tone Period'.",
    "The value of the 'Minimum Gap Period' cannot exceed the value of the 'Maximum Gap Period'.",
    "The value of the 'Minimum Second Tone Period' cannot exceed the value of the 'Maximum Second Tone Period'.",
    "The value of the 'Minimum All Call Tone Period' cannot exceed the value of the 'Maximum All Call Tone Period'."};

void message(const char* text, const QStringList& args = {})
{
    // The placeholders %0, %1 and so on take the args in list order, so a changed text must keep
    // its numbering.
    NLSMsgBox(NLSFmt(QString::fromLatin1(text), args), 64);
}

// The format asked for, or Com-Net Ericsson/GE after the message.
int32_t known(int32_t format)
{
    // The message is a side effect that callers want even where both formats share one answer;
    // that is why some call this and drop the result.
    if (format == kComNet || format == kQuickCall2)
        return format;
    message("Unsupported Format, resetting to 'Com-Net Ericsson/GE'");
    return kComNet;
}

QString location(const char* name) { return QStringLiteral("TwoTone Form - ") + QLatin1String(name); }

// An empty symbol must not get through: LocalizeString would delete the point with it, and
// Precision would find it at position 0 of every text.
QString decimalSymbol() { return g_DecimalSymbol.isEmpty() ? QStringLiteral(".") : g_DecimalSymbol; }

using Rows = std::array<std::array<int32_t, 5>, kDurationFields>;

// The text rows are turned into numbers once per format, then served from the static copy. Callers
// get a reference to that copy, which lives as long as the program.
const Rows& rows(bool comNet)
{
    // Slot 1 holds the rows of kComNet, slot 0 those of kQuickCall2.
    static std::optional<Rows> built[2];
    std::optional<Rows>& kept = built[comNet ? 1 : 0];
    if (!kept) {
        // Zero-filled first, because Split2 answers a shorter list when a piece fails to convert;
        // the columns it doesn't reach then read as 0.
        Rows r{};
        for (int f = 0; f < kDurationFields; ++f) {
            const QVariantList row = Split2(QString::fromLatin1((comNet ? kComNetRows : kQuickCall2Rows)[f]),
                                            QStringLiteral(","), -1, 0, Long, 0);
            for (int c = 0; c < 5 && c < row.size(); ++c)
                r[f][c] = row[c].toInt();
        }
        kept = r;
    }
    return *kept;
}

int32_t constraint(bool comNet, const char* where, int field, int column)
{
    // A field or column outside the table is raised as an error inside the trap, so it is reported
    // under the caller's location name and answered as 0 instead of reading past the array.
    return app::Trapped<int32_t>(location(where), 0, [&] {
        if (field < 0 || field >= kDurationFields || column < 0 || column > 4)
            plat::Raise(plat::ErrNo::SubscriptOutOfRange);
        return rows(comNet)[field][column];
    });
}

} // namespace

// A bad index, negative ones included, makes at() throw std::out_of_range; no trap surrounds it
// here.
const char* DurationBox(int field) { return kBoxes.at(static_cast<size_t>(field)); }
const char* DurationName(int field) { return kNames.at(static_cast<size_t>(field)); }

QString LocalizeString(const QString& text)
{
    return app::Trapped<QString>(QStringLiteral("TwoTone - LocalizeString"), QString(), [&] {
        // QString::replace changes its object in place, so it works on a copy of the caller's
        // text.
        QString t = text;
        return t.replace(QLatin1Char('.'), decimalSymbol());
    });
}

double LocaleNumber(const QString& text)
{
    // The qualified name picks the parser in mavek, which answers an empty optional for a text
    // that is no number; here that becomes a type mismatch error. Callers without a trap of their
    // own, such as TonesSpaced, pass the error on.
    const std::optional<double> v = mavek::LocaleNumber(text);
    if (!v)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return *v;
}

QString NumberText(double value)
{
    // Fifteen significant digits hide binary rounding noise, but the 'g' format turns to an
    // exponent for very small or large values. Those are written again in fixed form and lose
    // their trailing zeros: 0.00001 goes from 1e-05 through 0.000010000000000 to 0.00001.
    QString t = QString::number(value, 'g', 15);
    if (t.contains(QLatin1Char('e')))
        t = QString::number(value, 'f', 15).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return t.replace(QLatin1Char('.'), decimalSymbol());
}

int32_t Precision(const QString& text)
{
    return app::Trapped<int32_t>(QStringLiteral("TwoTone - Precision"), 0, [&]() -> int32_t {
        const std::optional<double> v = mavek::LocaleNumber(text);
        if (!v)
            return -1;
        // The count is taken from the rewritten number, not from the typed text, so trailing zeros
        // don't count: 517.50 has 1 place, 517.25 has 2 and 500 has 0.
        const QString shortest = NumberText(*v);
        const qsizetype p = shortest.indexOf(decimalSymbol());
        return p >= 0 && p < shortest.size() - 1 ? static_cast<int32_t>(shortest.size() - p - 1) : 0;
    });
}

namespace {

QVariant element(const QString& piece, int elementType)
{
    // The numeric types localize the piece first, so a point in a constant is read correctly under
    // a comma locale. An element type not listed gives an invalid QVariant.
    switch (elementType) {
    case Integer:
        return QVariant::fromValue(plat::ToWhole<int16_t>(LocaleNumber(LocalizeString(piece))));
    case Long:
        return QVariant::fromValue(plat::ToWhole<int32_t>(LocaleNumber(LocalizeString(piece))));
    case Single:
        return QVariant::fromValue(static_cast<float>(LocaleNumber(LocalizeString(piece))));
    case Double:
        return LocaleNumber(LocalizeString(piece));
    case Currency:
        // Currency keeps four decimal places: 1.23456 is scaled to 12345.6, rounded to 12346 and
        // stored as 1.2346.
        return std::nearbyint(LocaleNumber(LocalizeString(piece)) * 10000.0) / 10000.0;
    case Date: {
        // Dates are read in ISO form only, such as 2001-02-03, whatever the locale.
        const QDate d = QDate::fromString(piece.trimmed(), Qt::ISODate);
        if (!d.isValid())
            plat::Raise(plat::ErrNo::TypeMismatch);
        return d;
    }
    case Text:
        return piece;
    case Boolean: {
        // The words True and False match in any case; another text must be a number, and then
        // anything but 0 is true.
        const QString t = piece.trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return plat::TextToNumber(t) != 0;
    }
    default:
        return {};
    }
}

} // namespace

QVariantList Split2(const QString& expression, const QString& delimiter, int limit, int compare, int elementType,
                    int lowerBound)
{
    (void)lowerBound; // the list's first element stands for it
    // Declared outside the trap so that the pieces converted before a failure are still returned.
    QVariantList result;
    app::Trapped(QStringLiteral("TwoTone - Split2"), [&] {
        const Qt::CaseSensitivity cs = compare == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
        qsizetype pos = 0;
        // The loop ends once the text is used up, so a delimiter at the very end adds no empty
        // piece, while one in the middle does: "a,,b" gives three. Pieces beyond the limit are
        // dropped, not joined to the last: "a,b,c" with limit 2 gives a and b.
        while (pos < expression.size() && (limit < 0 || result.size() < limit)) {
            // An empty delimiter finds nothing, which makes the whole expression a single piece.
            qsizetype end = delimiter.isEmpty() ? -1 : expression.indexOf(delimiter, pos, cs);
            if (end < 0)
                end = expression.size();
            const QString piece = expression.mid(pos, end - pos);
            pos = end + delimiter.size();
            result << element(piece, elementType);
        }
    });
    return result;
}

// --- The format values -------------------------------------------------------

QStringList GetToneFrequencyList(int32_t format)
{
    return app::Trapped<QStringList>(location("GetToneFrequencyList"), {}, [&] {
        // The list in the decimal symbol of the moment.
        QStringList list;
        // The split must come before LocalizeString: under a comma locale 517.5 becomes 517,5, and
        // a later split at the comma would cut the tone in two.
        for (const QString& t :
             QString::fromLatin1(known(format) == kComNet ? kComNetTones : kQuickCall2Tones).split(','))
            list << LocalizeString(t);
        return list;
    });
}

double GetCustomFrequencyPrecision(int32_t format)
{
    return app::Trapped<double>(location("GetCustomFrequencyPrecision"), 0, [&] {
        // Both formats allow one decimal place; the call is only for its message on an unsupported
        // number.
        known(format);
        return 1.0;
    });
}

int32_t GetDefaultFrequency(int32_t format)
{
    return app::Trapped<int32_t>(location("GetDefaultFrequency"), 0, [&] {
        known(format);
        // The value 0 means no tone. ValidateCustomTone compares with it before it tests the
        // limits.
        return 0;
    });
}

double GetFrequencyMin(int32_t format)
{
    return app::Trapped<double>(location("GetFrequencyMin"), 0,
                                [&] { return known(format) == kComNet ? 517.5 : 288.5; });
}

double GetFrequencyMax(int32_t format)
{
    return app::Trapped<double>(location("GetFrequencyMax"), 0,
                                [&] { return known(format) == kComNet ? 967.5 : 2468.2; });
}

QStringList GetFrequencyExclusions(int32_t format)
{
    return app::Trapped<QStringList>(location("GetFrequencyExclusions"), {}, [&] {
        // A range is text of the form "low - high". Its ends are localized here and parsed again
        // by ValidateCustomTone, which splits at the hyphen.
        const QString stored = known(format) == kComNet ? QString() : QStringLiteral("1397.5 - 1431.5");
        QStringList ranges;
        for (const QVariant& r : Split2(stored, QStringLiteral(","), -1, 0, Text, 0))
            ranges << LocalizeString(r.toString());
        return ranges;
    });
}

int32_t GetLowerBoundOffset(int32_t format)
{
    return app::Trapped<int32_t>(location("GetLowerBoundOffset"), 0, [&] {
        known(format);
        return 75;
    });
}

int32_t GetUpperBoundOffset(int32_t format)
{
    return app::Trapped<int32_t>(location("GetUpperBoundOffset"), 0, [&] {
        known(format);
        return 75;
    });
}

int32_t GetMixingFrequency(int32_t format)
{
    return app::Trapped<int32_t>(location("GetMixingFrequency"), 0,
                                 [&] { return known(format) == kComNet ? 1100 : 1413; });
}

int32_t GetToneDurationConstraint(int32_t format, int field, int column)
{
    return app::Trapped<int32_t>(location("GetToneDurationConstraint"), 0, [&] {
        // kQuickCall2 is handled first, so whatever reaches known() either is kComNet or gets the
        // message and then reads the kComNet row.
        if (format == kQuickCall2)
            return constraint(false, "GetMOTToneDurationConstraint", field, column);
        known(format);
        return constraint(true, "GetCNEToneDurationConstraint", field, column);
    });
}

// --- The checks --------------------------------------------------------------

bool ValidateDuration(int32_t format, const QString& name, const QString& text, int field)
{
    // Lives outside the trap: if an error cuts the checks short, the verdict reached so far is
    // what the caller gets.
    bool verdict = true;
    app::Trapped(location("ValidateDuration"), [&] {
        const QString minimum = QString::number(GetToneDurationConstraint(format, field, Minimum));
        const QString maximum = QString::number(GetToneDurationConstraint(format, field, Maximum));
        const int32_t step = GetToneDurationConstraint(format, field, Step);
        const int32_t forbidden = GetToneDurationConstraint(format, field, Forbidden);
        // An empty box or a text that is no whole number is no duration.
        const std::optional<double> number = plat::TryTextToNumber(text);
        // The fraction is rounded away, halves to the even side, before any check: 250.4 is tested
        // as 250. The INT32 limits are tested on the double because casting a larger value to
        // int32_t would be undefined.
        const double rounded = number ? plat::RoundHalfEven(*number) : 0;
        if (!number || rounded < INT32_MIN || rounded > INT32_MAX) {
            message("The %0:S must be a value within the range %1:S to %2:S.", {name, minimum, maximum});
            verdict = false;
            return;
        }
        const auto v = static_cast<int32_t>(rounded);
        // Range comes before step, and a step of 0 skips the remainder test, which would otherwise
        // divide by zero. With limits 200 to 1000 and step 50, 225 leaves 25 and is refused.
        if (v < minimum.toInt() || v > maximum.toInt()) {
            message("The %0:S must be a value within the range %1:S to %2:S.", {name, minimum, maximum});
            verdict = false;
        } else if (step != 0 && v % step != 0) {
            message("The %0:S must have a step of %1:S.", {name, QString::number(step)});
            verdict = false;
        }
        // Separate from the chain above because a forbidden value can satisfy it: 50 in a gap row
        // is within range and on the step, and fails only here. The next step up is the 100 named
        // in the message.
        if (v == forbidden) {
            message("A duration of %0:S is not allowed for %1:s.  Enter a value within the range 100 and %2:S, or 0 "
                    "for no duration.",
                    {QString::number(v), name, maximum});
            verdict = false;
        }
    });
    return verdict;
}

bool ValidatePeriod(int32_t format, int field, const QString& text, bool checkPair, const QString& partnerText)
{
    static const std::array<const char*, kDurationFields> locations{
        "ValidateFirstTonePeriodMin",  "ValidateFirstTonePeriodMax",  "ValidateGapPeriodMin",
        "ValidateGapPeriodMax",        "ValidateSecondTonePeriodMin", "ValidateSecondTonePeriodMax",
        "ValidateAllCallTonePeriodMin", "ValidateAllCallTonePeriodMax"};
    bool verdict = true;
    app::Trapped(location(locations.at(static_cast<size_t>(field))), [&] {
        const QString name = NLSFmt(QString::fromLatin1(DurationName(field)));
        verdict = ValidateDuration(format, name, text, field);
        // The order is judged only for a text that passed its own row, so one bad entry doesn't
        // bring up a second message.
        if (!checkPair || !verdict)
            return;
        const int32_t v = plat::TextToWhole<int32_t>(text);
        const int32_t p = plat::TextToWhole<int32_t>(partnerText);
        // For an even field the partner is the maximum, for an odd one the minimum. A maximum
        // first tone of 500 against a minimum of 600 fails with text 0; equal values pass.
        if ((field % 2 == 0 && v > p) || (field % 2 == 1 && v < p)) {
            message(kPairTexts.at(static_cast<size_t>(field / 2)));
            verdict = false;
        }
    });
    return verdict;
}

bool ValidateCustomTone(int32_t format, const QString& text)
{
    bool verdict = true;
    app::Trapped(QStringLiteral("TwoTone - ValidateCustomTone"), [&] {
        const std::optional<double> number = mavek::LocaleNumber(text);
        if (!number) {
            message("Invalid frequency format");
            verdict = false;
            return;
        }
        const double d = *number;
        // No tone is accepted here, since the minimum check further down would refuse it.
        if (std::nearbyint(d) == GetDefaultFrequency(format))
            return;
        const double places = GetCustomFrequencyPrecision(format);
        // 600.25 has two places and is refused, while 600.50 counts as one and goes on.
        if (Precision(text) > places) {
            message("The number of decimal places allowed for this field is %0:S.", {NumberText(places)});
            verdict = false;
            return;
        }
        // Both limits are inclusive, so 517.5 and 967.5 themselves are valid for kComNet.
        if (d < GetFrequencyMin(format)) {
            message("Values below %0:S are not valid.", {NumberText(GetFrequencyMin(format))});
            verdict = false;
            return;
        }
        if (d > GetFrequencyMax(format)) {
            message("Values above %0:S are not valid.", {NumberText(GetFrequencyMax(format))});
            verdict = false;
            return;
        }
        for (const QString& range : GetFrequencyExclusions(format)) {
            const QStringList ends = range.split(QLatin1Char('-'));
            const double low = LocaleNumber(ends.value(0));
            const double high = LocaleNumber(ends.value(1));
            // Both ends belong to the excluded range. For kQuickCall2, 1397.5 and 1400 are
            // refused, while the standard tones 1395.0 and 1433.4 lie just outside.
            if (low <= d && d <= high) {
                message("Values in the range %0:S to %1:S are not valid.", {NumberText(low), NumberText(high)});
                verdict = false;
            }
        }
    });
    return verdict;
}

bool ValidToneSet(const std::array<QString, 4>& tones, int32_t format)
{
    return app::Trapped<bool>(QStringLiteral("TwoTone - ValidToneSet"), false, [&] {
        // Marks which of the tones A to D are in use; a text equal to 0 is an unused tone, and one
        // that is no number makes the whole answer false.
        std::array<bool, 4> set{};
        for (size_t i = 0; i < 4; ++i)
            set[i] = static_cast<float>(LocaleNumber(tones[i])) != 0.0F;
        // kComNet needs A with B, A with D, or C with D, so A and C alone fail. kQuickCall2 needs
        // only B. Another format number stays invalid, as known() is not consulted here.
        bool valid = false;
        if (format == kComNet)
            valid = (set[0] && set[1]) || (set[0] && set[3]) || (set[2] && set[3]);
        else if (format == kQuickCall2)
            valid = set[1];
        if (!valid)
            message("Two-tone tone set is not valid. No calls can be decoded. Please refer to the online help "
                    "section on 'Two-tone decode sequences' for information on valid combinations of tones for "
                    "various call types.");
        return valid;
    });
}

bool TonesSpaced(const std::array<QString, 4>& tones, bool custom)
{
    bool duplicate = false;
    bool close = false;
    // The two loops compare each of the six pairs once. An unused first tone is skipped, so
    // several zeros are no duplicates; an unused second tone needs no test, being far from any
    // valid frequency.
    for (size_t a = 0; a < 3; ++a) {
        if (LocaleNumber(tones[a]) == 0)
            continue;
        for (size_t b = a + 1; b < 4; ++b) {
            if (custom)
                close = close || std::abs(LocaleNumber(tones[a]) - LocaleNumber(tones[b])) < 15;
            else
                duplicate = duplicate || tones[a] == tones[b];
        }
    }
    // The custom flag is fixed for the call, so at most one of the two results can be set. Custom
    // tones of 517.5 and 532.5 are exactly 15 apart and pass; 517.5 and 530 fail.
    if (duplicate)
        message("Duplicate Frequencies are not permitted for tones within the same Tone Set.");
    else if (close)
        message("Tones must be 15Hz or more away from any other defined tone in the same Tone Set.");
    return !duplicate && !close;
}

} // namespace mavek::twotone

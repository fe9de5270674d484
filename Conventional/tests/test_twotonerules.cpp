// The two-tone format rules without the page: the tone lists, the custom
// tone limits, the duration rows and their messages, the tone-set and
// spacing checks, and the text routines.
#include "PageHarness.h"

#include "pages/signalling/TwoToneRules.h"

using namespace mavek;
using namespace mavek::twotone;

namespace {

// No page is opened here. The harness serves for its message sink, as the rules report through
// messages, and the decimal symbol is fixed because the rules build and read their texts with it.
class TwoToneRules : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        saved = g_DecimalSymbol;
        g_DecimalSymbol = QStringLiteral(".");
    }
    void TearDown() override
    {
        g_DecimalSymbol = saved;
        PageHarness::TearDown();
    }
    QString saved;
};

// QString::arg fills the lowest numbered marker left, so the order of the calls matters: here the
// name comes first and then the limits, while kForbidden takes the value before the name.
const QString kRange = QStringLiteral("The %1 must be a value within the range %2 to %3.");
const QString kStep = QStringLiteral("The %1 must have a step of %2.");
const QString kForbidden = QStringLiteral(
    "A duration of %1 is not allowed for %2.  Enter a value within the range 100 and %3, or 0 for no duration.");
const QString kUnsupported = QStringLiteral("Unsupported Format, resetting to 'Com-Net Ericsson/GE'");

TEST_F(TwoToneRules, ToneListsAndLimitsOfBothFormats)
{
    const QStringList cne = GetToneFrequencyList(kComNet);
    ASSERT_EQ(cne.size(), 32);
    EXPECT_EQ(cne.first(), "0.0");
    EXPECT_EQ(cne[1], "517.5");
    EXPECT_EQ(cne.last(), "967.5");
    // The loop starts at 2 because entry 0 is "0.0", meaning no tone, and the jump from there to
    // 517.5 is not a step of the list.
    for (int i = 2; i < cne.size(); ++i)
        EXPECT_DOUBLE_EQ(cne[i].toDouble() - cne[i - 1].toDouble(), 15.0) << i;
    const QStringList qc2 = GetToneFrequencyList(kQuickCall2);
    ASSERT_EQ(qc2.size(), 81);
    EXPECT_EQ(qc2[1], "288.5");
    // Entry 59 is the last tone below the excluded range 1397.5 to 1431.5. The other 21 entries,
    // 60 to 80, lie above it, since the loop below proves the list ascending.
    EXPECT_EQ(qc2[59], "1395.0");
    EXPECT_EQ(qc2.last(), "2468.2");
    for (int i = 2; i < qc2.size(); ++i)
        EXPECT_LT(qc2[i - 1].toDouble(), qc2[i].toDouble()) << i;

    EXPECT_EQ(GetFrequencyExclusions(kComNet), QStringList{});
    EXPECT_EQ(GetFrequencyExclusions(kQuickCall2), QStringList{"1397.5 - 1431.5"});
    EXPECT_EQ(GetMixingFrequency(kQuickCall2), 1413);
    EXPECT_TRUE(shownTexts().isEmpty());
    // Another format answers as Com-Net Ericsson/GE after the message.
    EXPECT_EQ(GetMixingFrequency(2), 1100);
    EXPECT_EQ(GetFrequencyMax(7), 967.5);
    EXPECT_EQ(shownTexts(), (QStringList{kUnsupported, kUnsupported}));
}

TEST_F(TwoToneRules, ListsAndExclusionsTakeTheLocalesDecimalSymbol)
{
    g_DecimalSymbol = QStringLiteral(",");
    EXPECT_EQ(LocalizeString("0.0"), "0,0");
    EXPECT_EQ(GetFrequencyExclusions(kQuickCall2), QStringList{"1397,5 - 1431,5"});
    // The limits are returned as numbers, so the comma affects only the texts made from them, such
    // as the "967,5" in the message below.
    EXPECT_EQ(GetFrequencyMin(kComNet), 517.5);
    // Custom tones read with the locale's symbol and with a typed point.
    EXPECT_TRUE(ValidateCustomTone(kComNet, "517,5"));
    EXPECT_TRUE(ValidateCustomTone(kComNet, "517.5"));
    EXPECT_FALSE(ValidateCustomTone(kComNet, "968"));
    EXPECT_EQ(shownTexts(), QStringList{"Values above 967,5 are not valid."});
}

TEST_F(TwoToneRules, DurationRowsRangesStepsAndTheForbiddenGap)
{
    // The message column also decides the expected result: an empty one means that the value is
    // accepted and nothing is shown.
    struct Case {
        int32_t format;
        int field;
        const char* text;
        QString message; // empty: accepted
    } cases[] = {
        {kComNet, MinFirstTone, "150", kRange.arg("Minimum First Tone Period").arg(200).arg(1000)},
        {kComNet, MinFirstTone, "525", kStep.arg("Minimum First Tone Period").arg(50)},
        {kComNet, MinFirstTone, "500", {}},
        {kComNet, MinGapPeriod, "0", {}},
        {kComNet, MinGapPeriod, "100", {}},
        {kComNet, MinGapPeriod, "200", {}},
        {kComNet, MinGapPeriod, "50", kForbidden.arg(50).arg("Minimum Gap Period").arg(200)},
        {kQuickCall2, MinGapPeriod, "50", kForbidden.arg(50).arg("Minimum Gap Period").arg(200)},
        {kComNet, MinGapPeriod, "250", kRange.arg("Minimum Gap Period").arg(0).arg(200)},
        {kQuickCall2, MaxGapPeriod, "50", kForbidden.arg(50).arg("Maximum Gap Period").arg(1000)},
        {kComNet, MinAllCallTone, "0", {}},
        {kComNet, MaxAllCallTone, "50", kRange.arg("Maximum All Call Tone Period").arg(0).arg(0)},
        {kQuickCall2, MaxAllCallTone, "5000", kRange.arg("Maximum All Call Tone Period").arg(8000).arg(12000)},
        {kQuickCall2, Max2ndTone, "5000", {}},
        // An empty box and letters are no duration: refused, not accepted.
        {kComNet, MinFirstTone, "", kRange.arg("Minimum First Tone Period").arg(200).arg(1000)},
        {kQuickCall2, MaxGapPeriod, "abc", kRange.arg("Maximum Gap Period").arg(0).arg(1000)},
        {kComNet, MaxFirstTone, "99999999999", kRange.arg("Maximum First Tone Period").arg(1000).arg(4000)},
    };
    // Examples from the table: 525 lies within 200 to 1000 but is no multiple of 50, so the step
    // message appears. A minimum gap of 50 lies within 0 to 200 and gets the message about the
    // forbidden gap, while 250 gets the range message. The all-call row of Com-Net Ericsson/GE
    // runs from 0 to 0, so nothing but 0 passes. 99999999999 is too large for 32 bits and is still
    // refused with the ordinary range message.
    for (const Case& c : cases) {
        sink().Reset();
        // The false switches the pair rule off, so the empty partner text in the last argument is
        // not held against the value.
        EXPECT_EQ(ValidatePeriod(c.format, c.field, c.text, false, {}), c.message.isEmpty())
            << c.format << " " << c.field << " " << c.text;
        EXPECT_EQ(shownTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message})
            << c.format << " " << c.field << " " << c.text;
    }
    EXPECT_EQ(GetToneDurationConstraint(kQuickCall2, MaxAllCallTone, Default), 12000);
    EXPECT_EQ(GetToneDurationConstraint(kComNet, Max2ndTone, Default), 4000);
}

TEST_F(TwoToneRules, ThePairRuleRunsOnlyWhenAsked)
{
    // The same values, a minimum of 200 with a maximum of 100, pass here and fail two lines down;
    // only the flag differs.
    EXPECT_TRUE(ValidatePeriod(kComNet, MinGapPeriod, "200", false, "100"));
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(ValidatePeriod(kComNet, MinGapPeriod, "200", true, "100"));
    // For a maximum field the last argument is the minimum. 1000 is a permitted maximum by itself
    // but is below 1500. The message names the minimum first whichever field was tested, and equal
    // values pass.
    EXPECT_FALSE(ValidatePeriod(kComNet, MaxFirstTone, "1000", true, "1500"));
    EXPECT_TRUE(ValidatePeriod(kComNet, MaxFirstTone, "1500", true, "1500"));
    EXPECT_EQ(shownTexts(),
              (QStringList{"The value of the 'Minimum Gap Period' cannot exceed the value of the 'Maximum Gap Period'.",
                           "The value of the 'Minimum First Tone Period' cannot exceed the value of the 'Maximum "
                           "First Tone Period'."}));
}

TEST_F(TwoToneRules, CustomTones)
{
    struct Case {
        int32_t format;
        const char* text;
        QString message;
    } cases[] = {
        {kComNet, "0", {}},
        {kComNet, "0.0", {}},
        {kComNet, "0.4", {}},
        {kComNet, "0.5", {}},
        {kComNet, "0.6", "Values below 517.5 are not valid."},
        {kComNet, "517.45", "The number of decimal places allowed for this field is 1."},
        {kComNet, "517.50", {}},
        {kComNet, "968", "Values above 967.5 are not valid."},
        {kComNet, "", "Invalid frequency format"},
        {kComNet, "1.2.3", "Invalid frequency format"},
        {kQuickCall2, "1397.5", "Values in the range 1397.5 to 1431.5 are not valid."},
        {kQuickCall2, "1431.5", "Values in the range 1397.5 to 1431.5 are not valid."},
        {kQuickCall2, "1397.4", {}},
        {kQuickCall2, "1431.6", {}},
        {kQuickCall2, "288.5", {}},
        {kQuickCall2, "2468.2", {}},
        {kComNet, "1397.5", "Values above 967.5 are not valid."},
    };
    // Examples from the table: values up to 0.5 pass as no tone, while 0.6 is held against the
    // lower limit. 517.45 is both below 517.5 and too precise, and the message about decimal
    // places wins, so precision is tested before the range. 517.50 passes because a trailing zero
    // does not count. In Motorola Quick Call 2 the excluded range includes its ends: 1397.5 is
    // refused and 1397.4 passes.
    for (const Case& c : cases) {
        sink().Reset();
        EXPECT_EQ(ValidateCustomTone(c.format, c.text), c.message.isEmpty()) << c.format << " " << c.text;
        EXPECT_EQ(shownTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message})
            << c.format << " " << c.text;
    }
}

TEST_F(TwoToneRules, ToneSetsAndSpacing)
{
    const QString invalid = QStringLiteral(
        "Two-tone tone set is not valid. No calls can be decoded. Please refer to the online help section on "
        "'Two-tone decode sequences' for information on valid combinations of tones for various call types.");
    struct Case {
        int32_t format;
        std::array<QString, 4> tones;
        bool valid;
    } sets[] = {
        {kComNet, {"517.5", "0.0", "532.5", "0.0"}, false},
        {kComNet, {"0.0", "0.0", "517.5", "532.5"}, true},
        {kComNet, {"0.0", "0.0", "0.0", "0.0"}, false},
        {kComNet, {"517.5", "532.5", "0.0", "0.0"}, true},
        {kQuickCall2, {"0.0", "288.5", "0.0", "0.0"}, true},
        {kQuickCall2, {"288.5", "0.0", "296.5", "304.7"}, false},
        {2, {"517.5", "532.5", "0.0", "0.0"}, false},
    };
    // Com-Net Ericsson/GE accepts the pair A and B or the pair C and D, but not A with C. Motorola
    // Quick Call 2 accepts tone B alone, and refuses A, C and D without B. Format 2 fails with
    // tones that are valid in format 1, and without the message about an unsupported format.
    for (const Case& c : sets) {
        sink().Reset();
        EXPECT_EQ(ValidToneSet(c.tones, c.format), c.valid) << c.format << " " << c.tones[0].toStdString();
        EXPECT_EQ(shownTexts(), c.valid ? QStringList{} : QStringList{invalid});
    }
    // A tone that is no number: reported, invalid, no tone-set message.
    sink().Reset();
    // The empty text cannot be converted to a number. The routine reports that error itself under
    // its own name and returns false, so the caller sees no exception.
    EXPECT_FALSE(ValidToneSet({"", "532.5", "0.0", "0.0"}, kComNet));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("TwoTone - ValidToneSet")) << shownTexts()[0].toStdString();

    const QString duplicate = QStringLiteral("Duplicate Frequencies are not permitted for tones within the same Tone Set.");
    const QString close = QStringLiteral("Tones must be 15Hz or more away from any other defined tone in the same Tone Set.");
    struct Spacing {
        std::array<QString, 4> tones;
        bool custom;
        QString message;
    } spacings[] = {
        {{"517.5", "517.5", "0.0", "0.0"}, false, duplicate},
        {{"0.0", "532.5", "0.0", "532.5"}, false, duplicate},
        {{"517.5", "527.5", "0.0", "0.0"}, false, {}}, // no 15 Hz rule for standard tones
        {{"600", "610", "0.0", "0.0"}, true, close},
        {{"600", "615", "0.0", "0.0"}, true, {}},
        {{"600", "600", "0.0", "0.0"}, true, close},
        {{"0", "700", "710", "0"}, true, close},
    };
    // Tones of zero are left out of the comparison, so two unused tones are no duplicate. 517.5
    // and 527.5 are 10 Hz apart and pass as standard tones, while 600 and 610 fail as custom ones.
    // Equal custom tones get the spacing message, not the duplicate one.
    for (const Spacing& s : spacings) {
        sink().Reset();
        EXPECT_EQ(TonesSpaced(s.tones, s.custom), s.message.isEmpty()) << s.tones[0].toStdString();
        EXPECT_EQ(shownTexts(), s.message.isEmpty() ? QStringList{} : QStringList{s.message});
    }
}

TEST_F(TwoToneRules, TextRoutines)
{
    // Precision counts the decimals that matter: "517.50" has 1 and "0.0" has none. A text that is
    // no number gives -1, which no real number can give.
    EXPECT_EQ(Precision("517.50"), 1);
    EXPECT_EQ(Precision("600"), 0);
    EXPECT_EQ(Precision("0.0"), 0);
    EXPECT_EQ(Precision("517.45"), 2);
    EXPECT_EQ(Precision("x"), -1);
    // The blank after each comma does not disturb the conversion to Long.
    EXPECT_EQ(Split2("200, 1000, 500, 50, -1", ",", -1, 0, Long, 0), (QVariantList{200, 1000, 500, 50, -1}));
    EXPECT_EQ(Split2("a,,b", ",", -1, 0, Text, 0), (QVariantList{"a", "", "b"}));
    // An empty piece at the end is dropped, while the empty piece in the middle above is kept.
    EXPECT_EQ(Split2("a,b,", ",", -1, 0, Text, 0), (QVariantList{"a", "b"}));
    // The limit of 2 cuts the list off: "c" is discarded and not joined to the second piece.
    EXPECT_EQ(Split2("a,b,c", ",", 2, 0, Text, 0), (QVariantList{"a", "b"}));
    // The fourth argument decides how the separator is matched: with 1 the capital X also splits,
    // with 0 on the next line only the small x does.
    EXPECT_EQ(Split2("aXbxc", "x", -1, 1, Text, 0), (QVariantList{"a", "b", "c"}));
    EXPECT_EQ(Split2("aXbxc", "x", -1, 0, Text, 0), (QVariantList{"aXb", "c"}));
    EXPECT_EQ(Split2("1,0", ",", -1, 0, Boolean, 0), (QVariantList{true, false}));
    // An unknown type does not fail. Each piece becomes an invalid QVariant, so the number of
    // pieces is kept, and no message is shown.
    EXPECT_EQ(Split2("1,2", ",", -1, 0, 99, 0), (QVariantList{QVariant(), QVariant()}));
    EXPECT_TRUE(shownTexts().isEmpty());
}

} // namespace

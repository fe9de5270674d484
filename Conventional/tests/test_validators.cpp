// The field validators: the generic range and character rules and the
// table of thin range validators.
#include "MavekTestSupport.h"

#include "validation/Validators.h"

#include <QLocale>

using namespace mavek;

namespace {

class Validators : public mavektest::MavekTest {
protected:
    // The default locale belongs to the whole process, so a test that changes it would otherwise
    // alter how later tests read numbers.
    void TearDown() override { QLocale::setDefault(locale); }
    // Filled when the fixture is constructed, before the test body can call setDefault(). Each
    // test gets a fixture of its own.
    const QLocale locale; // the default locale before the test
};

// The placeholders are filled per case: arg(0).arg(250) gives "between 0 and 250".
const QString kRange = QStringLiteral("Please enter a value between %1 and %2");

} // namespace

TEST_F(Validators, NumericRange)
{
    // Text that is no whole number fails silently, while a number outside the range or off the
    // step gets a message. 75 is in range but no multiple of 50; 1050 is a multiple but above 1000
    // and so gets the range text. 4294967295 is the largest unsigned 32-bit value, which a double
    // holds exactly.
    const struct {
        const char* value;
        double minimum;
        double maximum;
        // 0 switches the step test off.
        int16_t step;
        bool accepted;
        // Empty for accepted values and also for those refused without a message.
        QString message; // shown with bShowMsg
    } cases[] = {
        {"", 0, 250, 0, false, {}},
        {"abc", 0, 250, 0, false, {}},
        {"12.5", 0, 250, 0, false, {}}, // a fraction fails without a message
        {"250", 0, 250, 0, true, {}},
        {" 7 ", 0, 250, 0, true, {}},
        {"251", 0, 250, 0, false, kRange.arg(0).arg(250)},
        {"-1", 0, 250, 0, false, kRange.arg(0).arg(250)},
        {"75", 0, 1000, 50, false, "Number must be a muliple of: 50"},
        // The range is tested before the step.
        {"1050", 0, 1000, 50, false, kRange.arg(0).arg(1000)},
        {"1000", 0, 1000, 50, true, {}},
        {"4294967295", 0, 4294967295.0, 0, true, {}},
        {"4294967296", 0, 4294967295.0, 0, false, kRange.arg(0).arg("4294967295")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Asked first without messages, then with them: the verdict must be the same, and only the
        // second call may show anything.
        EXPECT_EQ(ValidateNumericRange(c.value, c.minimum, c.maximum, c.step, false), c.accepted);
        EXPECT_TRUE(sink().shown.empty());
        EXPECT_EQ(ValidateNumericRange(c.value, c.minimum, c.maximum, c.step, true), c.accepted);
        EXPECT_EQ(shownTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        if (!c.message.isEmpty()) {
            EXPECT_EQ(sink().shown[0].title, "KV4700 Mavek Application");
        }
        // Cleared so that the next case sees only its own messages.
        sink().shown.clear();
    }
}

TEST_F(Validators, NumbersInTheUsersLocale)
{
    // In German the comma is the decimal sign, so "12,5" is a fraction and fails silently like
    // "12.5" in the table above. Were the comma dropped, the text would be 125 and pass.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_FALSE(ValidateNumericRange("12,5", 0, 250, 0, true));
    EXPECT_TRUE(ValidateNumericRange("12", 0, 250, 0, true));
    // Read as 2.5, which lies between 1 and 4; this validator takes fractions.
    EXPECT_TRUE(ValidateLongRange("2,5", 1, 4, 0, true));
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Validators, LongRangeAcceptsFractions)
{
    EXPECT_TRUE(ValidateLongRange("2.5", 1, 4, 0, true));
    EXPECT_FALSE(ValidateLongRange("4.5", 1, 4, 0, true));
    EXPECT_FALSE(ValidateLongRange("x", 1, 4, 0, true));
    // One message for two refusals: 4.5 is a number above 4, while "x" is no number and fails
    // silently.
    EXPECT_EQ(shownTexts(), QStringList{kRange.arg(1).arg(4)});
}

TEST_F(Validators, Characters)
{
    // The allowed set is ABC, yet "abc" passes, as case is ignored, and so does NONE in either
    // case, though its letters are not in the set. Empty text fails without a message.
    const QString invalid = QStringLiteral("This field contains an invalid character. Valid characters are ABC");
    const struct {
        const char* value;
        bool accepted;
        bool message;
    } cases[] = {
        {"abc", true, false}, {"CAB", true, false}, {"A1", false, true},
        {"", false, false},   {"NONE", true, false}, {"none", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ValidateCharacters(c.value, "ABC", false), c.accepted);
        EXPECT_EQ(ValidateCharacters(c.value, "ABC", true), c.accepted);
        // Compared after both calls, so a single text also shows that the call without messages
        // stayed silent.
        EXPECT_EQ(shownTexts(), c.message ? QStringList{invalid} : QStringList{});
        sink().shown.clear();
    }
}

TEST_F(Validators, RangeOrDisabledRewritesWhatItAccepts)
{
    // Both ends belong to the range: -60 and -115 pass, -59 and -116 do not. 0 lies outside it but
    // is accepted as the disabled value.
    const QString range = QStringLiteral("Please enter a value between -115 and -60, or 0 (disabled)");
    const QString invalid =
        QStringLiteral("This field contains an invalid character. Valid characters are -0123456789");
    const struct {
        const char* value;
        bool accepted;
        // Accepted text comes back in plain form: "-070" becomes "-70", and "-" and "NONE" become
        // "0". Refused text must come back unchanged.
        const char* rewritten;
        QString message;
    } cases[] = {
        {"-60", true, "-60", {}},   {"-115", true, "-115", {}}, {"-070", true, "-70", {}},
        {"0", true, "0", {}},       {"-", true, "0", {}},       {"NONE", true, "0", {}},
        {"-59", false, "-59", range}, {"-116", false, "-116", range}, {"5", false, "5", range},
        {"-6a", false, "-6a", invalid}, {"", false, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A copy of its own for each case, because the validator writes its result into the
        // argument.
        QString value = c.value;
        EXPECT_EQ(ValidateRangeOrDisabled(value), c.accepted);
        EXPECT_EQ(value, c.rewritten);
        EXPECT_EQ(shownTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        sink().shown.clear();
    }
}

TEST_F(Validators, TheThinRangeValidatorsTable)
{
    const auto& rows = RangeValidators();
    // The rows below are reached by index, so the count and both ends are pinned first; this
    // ASSERT also keeps those indexes inside the table.
    ASSERT_EQ(rows.size(), 44u);
    EXPECT_STREQ(rows.front().name, "RadioSerialNumber");
    EXPECT_STREQ(rows.back().name, "ScramblerFrequency");
    // A sample of rows by position, picked to cover different steps and lower bounds. A row
    // inserted or moved in the table shows up here as a wrong name.
    const struct {
        size_t row;
        const char* name;
        double minimum;
        double maximum;
        int16_t step;
    } pinned[] = {
        {1, "ChannelReversionTimer", 10, 240, 0},  {3, "InvalidConformationDelay", 0, 1000, 4},
        {10, "TransmitKeyUpDelay", 10, 2550, 10}, {19, "DTMFRetryInterval", 5, 255, 5},
        {20, "GroupHoldTime", 0, 25000, 100},     {29, "AutoAckDelay", 100, 12000, 100},
        {39, "DeactivationTimer", 0, 100, 0},     {42, "VolumeLevel", 0, 255, 0},
    };
    for (const auto& p : pinned) {
        SCOPED_TRACE(p.name);
        EXPECT_STREQ(rows[p.row].name, p.name);
        EXPECT_EQ(rows[p.row].minimum, p.minimum);
        EXPECT_EQ(rows[p.row].maximum, p.maximum);
        EXPECT_EQ(rows[p.row].step, p.step);
    }
    // Every validator passes its own bounds and step.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Written without exponent or decimals, since a bound such as 4294967295 must reach the
        // validator as a whole number.
        const auto text = [](double v) { return QString::number(v, 'f', 0); };
        EXPECT_TRUE(r.validate(text(r.minimum), false));
        EXPECT_TRUE(r.validate(text(r.maximum), false));
        // One full step above the maximum, so the value fails for the range and not for the step:
        // 25000 with step 100 gives 25100. Without a step, 1 is added.
        EXPECT_FALSE(r.validate(text(r.maximum + (r.step ? r.step : 1)), false));
        // With a minimum of 0 there is no such test. Rows with an extra accepted value are left
        // out, since minimum - 1 might be that value: a minimum of 1 would give 0.
        if (r.minimum > 0 && !r.accepted) {
            EXPECT_FALSE(r.validate(text(r.minimum - 1), false));
        }
        // For these rows minimum + 1 is off the step, as 11 is for a minimum and step of 10. With
        // a step of 1 every whole number would fit.
        if (r.step > 1) {
            EXPECT_FALSE(r.validate(text(r.minimum + 1), false));
        }
    }
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Validators, ThinValidatorsOfTheEdges)
{
    // "0" passes although the range starts at 10; it is compared as text, ahead of the number.
    EXPECT_TRUE(ValidateChannelReversionTimer("0", true));
    EXPECT_TRUE(ValidateChannelReversionTimer("10", true));
    EXPECT_FALSE(ValidateChannelReversionTimer("5", true));
    EXPECT_FALSE(ValidateChannelReversionTimer("00", true)); // the off value is the text "0"
    EXPECT_FALSE(ValidateSubaudibleLeadOutDelay("75", true));
    EXPECT_FALSE(ValidateSubaudibleLeadOutDelay("1050", true));
    EXPECT_TRUE(ValidateRadioSerialNumber("4294967295", true));
    EXPECT_FALSE(ValidateRadioSerialNumber("4294967296", true));
    // The texts come in the order of the refusals. "5" and "00" both give the range 10 to 240, and
    // the accepted values add nothing in between.
    EXPECT_EQ(shownTexts(), (QStringList{kRange.arg(10).arg(240), kRange.arg(10).arg(240),
                                         "Number must be a muliple of: 50", kRange.arg(0).arg(1000),
                                         kRange.arg(0).arg("4294967295")}));
    sink().shown.clear();
    // Too large, negative, no number and a fraction: each way to fail must stay silent when
    // messages are off.
    for (const char* v : {"251", "-1", "abc", "7.5"})
        EXPECT_FALSE(ValidateTransmitTimerDuration(v, false));
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Validators, DisplayText)
{
    EXPECT_EQ(kDisplayCharacterSet.size(), 90);
    // The ampersand is in the set twice, so the 90 characters counted above are not 90 different
    // ones.
    EXPECT_EQ(kDisplayCharacterSet.count('&'), 2);
    EXPECT_TRUE(kDisplayCharacterSet.endsWith("/ \" "));
    EXPECT_TRUE(ValidateDisplayText("", true));
    // 12 characters, the longest text accepted; one more fails without a message. Lower case
    // passes too, as case is ignored.
    EXPECT_TRUE(ValidateDisplayText("SERIES RADIO", true));
    EXPECT_TRUE(ValidateDisplayText("series radio", true));
    EXPECT_TRUE(ValidateDisplayText("NONE", true));
    EXPECT_FALSE(ValidateDisplayText("THIRTEEN CHAR", true)); // 13: silently
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_FALSE(ValidateDisplayText("A~B", true));
    // The set ends in a space, which the message drops; hence trimmed() here.
    EXPECT_EQ(shownTexts(),
              QStringList{"This field contains an invalid character. Valid characters are " + kDisplayCharacterSet.trimmed()});
}

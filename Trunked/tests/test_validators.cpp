// The trunked program's field validators and key-function checks.
#include "ValidationTestSupport.h"

#include "data/ReferenceTables.h"
#include "platform/MessageSink.h"
#include "validation/Validators.h"

using namespace ralun;
using raluntest::FailureOf;

namespace {

class Validators : public raluntest::ValidationTest {
protected:
    // The result and the one message (or none) of a call with messages.
    struct Outcome {
        bool result;
        QString message;
    };
    template <typename Call>
    Outcome withMessage(Call&& call)
    {
        clearBoxes();
        const bool result = call();
        const QStringList texts = shownTexts();
        EXPECT_LE(texts.size(), 1) << texts.join(" | ").toStdString();
        return {result, texts.value(0)};
    }
    plat::DialogType lastIcon() { return sink().shown.back().type; }
};

} // namespace

TEST_F(Validators, NumericRange)
{
    struct Case {
        const char* value;
        double minimum, maximum;
        int multiple;
        bool valid;
        const char* message;
    };
    const Case cases[] = {
        {"5", 5, 5, 0, true, ""},
        {"6", 5, 5, 0, false, "The only valid entry is: 5"},
        {"0", 0, 0, 0, true, ""},
        {"360", 300, 780, 60, true, ""},
        {"330", 300, 780, 60, false, "Number must be a muliple of: 60"},
        {"240", 300, 780, 60, false, "Please enter a value between 300 and 780"},
        {"300.4", 300, 780, 60, true, ""}, // the multiple test takes the nearest whole number
        {"2.5", 0, 10, 0, true, ""},       // a fraction is not refused for being one
        {" 7 ", 0, 10, 0, true, ""},
        {"-1", 0, 10, 0, false, "Please enter a value between 0 and 10"},
    };
    for (const Case& c : cases) {
        clearBoxes();
        EXPECT_EQ(ValidateNumericRange(QString(c.value), c.minimum, c.maximum, c.multiple, false), c.valid) << c.value;
        EXPECT_TRUE(shownTexts().isEmpty());
        const Outcome o = withMessage([&] { return ValidateNumericRange(QString(c.value), c.minimum, c.maximum, c.multiple, true); });
        EXPECT_EQ(o.result, c.valid) << c.value;
        EXPECT_EQ(o.message, c.message) << c.value;
    }
    // A number held as a number.
    EXPECT_TRUE(ValidateNumericRange(QVariant(12), 10, 20, 0, false));
    EXPECT_FALSE(ValidateNumericRange(QVariant(25.5), 10, 20, 0, false));
    // A text that is no number is a failure for the caller, and no message.
    clearBoxes();
    for (const char* text : {"", "abc", "-", "1x"})
        EXPECT_EQ(FailureOf([&] { ValidateNumericRange(QString(text), 0, 10, 0, true); }), plat::ErrNo::TypeMismatch)
            << text;
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(Validators, CallTimeLimit)
{
    struct Case {
        const char* value;
        bool valid;
        const char* message;
    };
    for (const Case& c : {Case{"0", true, ""}, Case{"10", true, ""}, Case{"254", true, ""},
                          Case{"255", false, "Please enter a value between 300 and 780"},
                          Case{"330", false, "Number must be a muliple of: 60"}, Case{"300", true, ""},
                          Case{"780", true, ""}, Case{"840", false, "Please enter a value between 300 and 780"},
                          Case{"9", false, "Please enter a value between 10 and 254"}}) {
        const Outcome o = withMessage([&] { return ValidateCallTimeLimit(c.value, true); });
        EXPECT_EQ(o.result, c.valid) << c.value;
        EXPECT_EQ(o.message, c.message) << c.value;
    }
    EXPECT_EQ(FailureOf([] { ValidateCallTimeLimit("", false); }), plat::ErrNo::TypeMismatch);
}

TEST_F(Validators, ChannelSpacing)
{
    struct Case {
        const char* spacing;
        bool allow7500, valid;
        const char* message;
    };
    const Case cases[] = {
        {"12.5", false, true, ""},
        {"6.25", false, true, ""},
        {"25", false, true, ""},
        {"100", false, true, ""},
        {"7.5", true, true, ""},
        {"7.5", false, false, "Frequency must be divisible by 5kHz or 6.25kHz"},
        {"8", true, false, "Frequency must be divisible by 5kHz, 6.25kHz, or 7.5kHz"},
        {"2.5", true, false, "The spacing is outside the frequency range of 5kHz to 100kHz"},
        {"105", false, false, "The spacing is outside the frequency range of 5kHz to 100kHz"},
        {"", false, false, "Blank is not a valid frequency, you must enter a value"},
        {"12,5x", false, false, "12,5x is not a valid frequency, you must enter a value"},
    };
    for (const Case& c : cases) {
        clearBoxes();
        EXPECT_EQ(ValidateChannelSpacing(c.spacing, c.allow7500, false), c.valid) << c.spacing;
        EXPECT_TRUE(shownTexts().isEmpty());
        const Outcome o = withMessage([&] { return ValidateChannelSpacing(c.spacing, c.allow7500, true); });
        EXPECT_EQ(o.result, c.valid) << c.spacing;
        EXPECT_EQ(o.message, c.message) << c.spacing;
    }
}

TEST_F(Validators, CharactersAndDisplayText)
{
    const QString digits = "0123456789#*";
    struct Case {
        const char* text;
        bool allowEmpty, valid;
        const char* message;
    };
    for (const Case& c : {Case{"", true, true, ""}, Case{"", false, false, ""}, Case{"   ", true, false, ""},
                          Case{"12#*", false, true, ""}}) {
        const Outcome o = withMessage([&] { return ValidateCharacters(c.text, digits, true, c.allowEmpty); });
        EXPECT_EQ(o.result, c.valid) << '"' << c.text << '"';
        EXPECT_EQ(o.message, c.message);
    }
    // " 12": the blank is not one of the characters.
    const Outcome blank = withMessage([&] { return ValidateCharacters(" 12", digits, true, false); });
    EXPECT_FALSE(blank.result);
    EXPECT_EQ(blank.message, "This field contains an invalid character. Valid characters are 0123456789#*");

    // Case matters.
    clearBoxes();
    EXPECT_TRUE(ValidateCharacters("ABC", "ABC", false, false));
    EXPECT_FALSE(ValidateCharacters("abc", "ABC", false, false));

    EXPECT_EQ(DisplayCharacterSet().size(), 68);
    EXPECT_TRUE(ValidateDisplayText("", true));
    EXPECT_TRUE(ValidateDisplayText("HELLO, WORLD", true)); // 12 characters
    EXPECT_TRUE(ValidateDisplayText("A&B {X} @`'|", true));
    EXPECT_TRUE(shownTexts().isEmpty());
    const Outcome tooLong = withMessage([] { return ValidateDisplayText("HELLO, WORLD", true) && ValidateDisplayText("THIRTEEN CHRS", true); });
    EXPECT_FALSE(tooLong.result);
    EXPECT_EQ(tooLong.message, "");
    EXPECT_FALSE(ValidateDisplayText("    ", true));
    EXPECT_TRUE(shownTexts().isEmpty());
    const Outcome lower = withMessage([] { return ValidateDisplayText("Hello", true); });
    EXPECT_FALSE(lower.result);
    EXPECT_EQ(lower.message, "This field contains an invalid character. Valid characters are " + DisplayCharacterSet());
    EXPECT_FALSE(ValidateDisplayText("Hello", false));
}

TEST_F(Validators, NetworkIdentityCounts)
{
    struct Case {
        const char* length;
        const char* type;
        bool valid;
        const char* message;
    };
    // The SIL field length shows its range message whatever the caller.
    for (const Case& c : {Case{"5", "Regional", false, "Please enter a value between 3 and 4"}, Case{"5", "National", true, ""},
                          Case{"0", "Regional", true, ""}, Case{"0", "National", true, ""}, Case{"3", "Regional", true, ""},
                          Case{"10", "National", false, "Please enter a value between 3 and 9"},
                          Case{"2", "National", false, "Please enter a value between 3 and 9"}}) {
        const Outcome o = withMessage([&] { return ValidateSILFieldLength(QString(c.length), c.type); });
        EXPECT_EQ(o.result, c.valid) << c.length << c.type;
        EXPECT_EQ(o.message, c.message) << c.length << c.type;
    }
    EXPECT_TRUE(ValidateSILFieldLength(QVariant(4), "Regional"));

    struct CountCase {
        const char* type;
        int count;
        bool valid;
        const char* message;
    };
    for (const CountCase& c :
         {CountCase{"Regional", 8, true, ""},
          CountCase{"Regional", 9, false, "A Regional Network can only have a maximum of 8 Network Identity Codes"},
          CountCase{"National", 1, true, ""},
          CountCase{"National", 2, false, "A National Network can only have 1 Network Identity Code"},
          CountCase{"Other", 20, true, ""}}) {
        EXPECT_EQ(ValidateNetworkIDCodeCount(c.type, c.count, false), c.valid);
        const Outcome o = withMessage([&] { return ValidateNetworkIDCodeCount(c.type, c.count, true); });
        EXPECT_EQ(o.result, c.valid) << c.type << c.count;
        EXPECT_EQ(o.message, c.message);
    }
}

TEST_F(Validators, PresetCallStrings)
{
    struct Case {
        const char* callString;
        const char* scheme;
        bool valid;
        const char* message;
    };
    const char* presetId = "Call string can not be a Preset ID";
    const Case cases[] = {
        {"", "MPT 1343", false, "The Preset Call string cannot be blank"},
        {"NONE", "MPT 1343", false, "NONE is not a valid Preset Call String"},
        {"12A", "MPT 1343", false, "This field contains an invalid character. Valid characters are 0123456789#*"},
        {"12#", "MPT 1343", false, presetId},
        {"*12", "MPT 1343", true, ""},
        {"#", "MPT 1343", true, ""},
        {"1234", "MPT 1343", true, ""},
        {"7", "MPT 1343", false, presetId},
        {"7", "Nokia ANN", false, presetId},
        {"7", "CPSX", false, presetId},
        {"05", "Number Presets", false, "Not a valid number for Number Presets"},
        {"05", "MPT 1343", true, ""},
        {"05", "CPSX", true, ""},
        {"19", "MPT 1343", false, presetId},
        {"20", "MPT 1343", true, ""},
        {"000", "Nokia ANN", true, ""},
        {"000#", "Nokia ANN", true, ""},
        {"000", "MPT 1343", false, presetId},
        {"012", "ZVEI", false, presetId},
        {"25", "CPSX", false, "Not a valid number for CPSX Dialing Scheme"},
        {"25", "ZVEI", true, ""},
        {"99#", "CPSX", false, "Not a valid number for CPSX Dialing Scheme"},
        {"100", "CPSX", true, ""},
    };
    for (const Case& c : cases) {
        network("DiallingScheme", c.scheme);
        clearBoxes();
        EXPECT_EQ(ValidatePresetCallString(c.callString, false), c.valid) << c.callString << " " << c.scheme;
        EXPECT_TRUE(shownTexts().isEmpty());
        const Outcome o = withMessage([&] { return ValidatePresetCallString(c.callString, true); });
        EXPECT_EQ(o.result, c.valid) << c.callString << " " << c.scheme;
        EXPECT_EQ(o.message, c.message) << c.callString << " " << c.scheme;
    }
    EXPECT_TRUE(ValidateFuncKeyPresetCall("NONE"));
    EXPECT_TRUE(ValidateFuncKeyPresetCall("7"));
    EXPECT_FALSE(ValidateFuncKeyPresetCall(""));
    EXPECT_FALSE(ValidateFuncKeyPresetCall("1A"));
}

TEST_F(Validators, NetworkDirectedDialling)
{
    EXPECT_TRUE(ValidateNDDValue("1", false));
    EXPECT_TRUE(ValidateNDDValue("10", false));
    const Outcome o = withMessage([] { return ValidateNDDValue("11", true); });
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.message, "Please enter a value between 1 and 10");

    struct Case {
        const char* value;
        const char* fieldLength;
        bool valid;
    };
    for (const Case& c : {Case{"0", "3", true}, Case{"7", "3", true}, Case{"8", "3", false}, Case{"511", "9", true},
                          Case{"512", "9", false}, Case{"0", "0", true}, Case{"1", "0", false}})
        EXPECT_EQ(ValidateNDDRange(c.value, c.fieldLength, false), c.valid) << c.value << "/" << c.fieldLength;
    EXPECT_EQ(withMessage([] { return ValidateNDDRange("16", "4", true); }).message,
              "Please enter a value between 0 and 15");
    EXPECT_EQ(FailureOf([] { ValidateNDDRange("1", "x", false); }), plat::ErrNo::TypeMismatch);

    network("NetworkType", "Regional");
    EXPECT_TRUE(ValidateNDDNetworkType("4", false));
    EXPECT_FALSE(ValidateNDDNetworkType("5", false));
    network("NetworkType", "National");
    EXPECT_TRUE(ValidateNDDNetworkType("9", false));
    EXPECT_FALSE(ValidateNDDNetworkType("0", false));
}

TEST_F(Validators, SosCallKeyWithoutACallString)
{
    EXPECT_EQ(CheckSOSCallKey("Function Key 1 Short", "SOS Call", "NONE", "NETWORK1"), "NONE");
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_ErrorLog, "\r\nThe Field: Function Key 1 Short (NETWORK1) has invalid data: SOS Call It was set to: NONE");

    g_ErrorLog.clear();
    g_ErrorLogged = false;
    EXPECT_EQ(CheckSOSCallKey("Top Key Long", "SOS Call", "999", "NETWORK1"), "SOS Call");
    EXPECT_EQ(CheckSOSCallKey("Top Key Long", "Monitor", "NONE", "NETWORK1"), "Monitor");
    EXPECT_EQ(CheckSOSCallKey("Top Key Long", "NONE", "NONE", "NETWORK1"), "NONE");
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(g_ErrorLog.isEmpty());
}

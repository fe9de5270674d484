// The trunked program's field validators and key-function checks.
#include "ValidationTestSupport.h"

#include "common/Application.h"
#include "data/ReferenceTables.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "validation/Validators.h"

using namespace ralun;
using raluntest::FailureOf;

namespace {

// Lets a table row state a validator's return value and its dialog text together. The base class
// supplies the recorded dialogs (clearBoxes, shownTexts, lastIcon) and the settings the validators
// read; this class adds only the pairing of the two outcomes.
class TrunkedValidators : public raluntest::ValidationTest {
protected:
    // The result and the one message (or none) of a call with messages.
    struct Outcome {
        // The raw return value, whose sense depends on the validator: many return true for an
        // accepted value, but the number, range and fleet checks further down return true for a
        // refusal.
        bool result;
        // Empty when the call showed nothing, so a row with "" demands silence even though
        // messages were asked for.
        QString message;
    };
    // Runs the call once and returns what it gave and what it showed. The dialogs stay recorded
    // afterwards, so a test can still ask shownTexts() or lastIcon() about the same call. A second
    // dialog fails the test but does not stop it, because the check is an EXPECT, and the first
    // text is still returned.
    template <typename Call>
    Outcome withMessage(Call&& call)
    {
        // Must come before the call; otherwise a dialog left by an earlier call would be counted
        // as this one's.
        clearBoxes();
        const bool result = call();
        const QStringList texts = shownTexts();
        EXPECT_LE(texts.size(), 1) << texts.join(" | ").toStdString();
        // value(0) on an empty list gives an empty QString, where indexing would be out of range,
        // so no special case is needed for a silent call.
        return {result, texts.value(0)};
    }
};

} // namespace

// Fixes the order of the tests inside the range check: the range is judged first and the multiple
// second, and each has its own message. 240 is a multiple of 60 but lies below 300, so it gets the
// range message; 330 lies inside 300 to 780 but is 5.5 times 60, so it gets the multiple message.
TEST_F(TrunkedValidators, NumericRange)
{
    struct Case {
        const char* value;
        double minimum, maximum;
        // 0 switches the multiple test off, which is why 2.5 passes in the range 0 to 10.
        int multiple;
        bool valid;
        const char* message;
    };
    // Equal limits change the wording: 6 against 5 to 5 is told the only valid entry, not a range.
    // 300.4 passes the multiple test because it counts as 300, which is 5 times 60. Blanks around
    // a number, as in " 7 ", do not spoil it.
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
        // Every row runs twice, first with messages off and then with them on. The flag may change
        // only what is shown, so both runs must give the same result.
        clearBoxes();
        EXPECT_EQ(ValidateNumericRange(QString(c.value), c.minimum, c.maximum, c.multiple, false), c.valid) << c.value;
        EXPECT_TRUE(shownTexts().isEmpty());
        const Outcome o = withMessage([&] { return ValidateNumericRange(QString(c.value), c.minimum, c.maximum, c.multiple, true); });
        EXPECT_EQ(o.result, c.valid) << c.value;
        EXPECT_EQ(o.message, c.message) << c.value;
    }
    // A number held as a number.
    EXPECT_TRUE(ValidateNumericRange(QVariant(12), 10, 20, 0, false));
    // 25.5 is refused for being above 20, not for its fraction.
    EXPECT_FALSE(ValidateNumericRange(QVariant(25.5), 10, 20, 0, false));
    // A text that is no number is a failure for the caller, and no message.
    clearBoxes();
    // Messages are asked for here, yet none may appear: a text that cannot be read as a number
    // leaves the validator as a type mismatch, and the caller has to deal with it. The boxes are
    // cleared before the loop because the last table row left a dialog behind.
    for (const char* text : {"", "abc", "-", "1x"})
        EXPECT_EQ(FailureOf([&] { ValidateNumericRange(QString(text), 0, 10, 0, true); }), plat::ErrNo::TypeMismatch)
            << text;
    EXPECT_TRUE(shownTexts().isEmpty());
}

// The limit has two separate ranges besides 0: 10 to 254 in any step, and 300 to 780 in steps of
// 60. The size of the value decides which range the message names: 9 is told 10 to 254, while 255
// is already measured against 300 to 780.
TEST_F(TrunkedValidators, CallTimeLimit)
{
    struct Case {
        const char* value;
        bool valid;
        const char* message;
    };
    // 330 falls inside the upper range but is no multiple of 60, so it gets the multiple message;
    // 840 is 14 times 60 but above 780, so it gets the range message.
    for (const Case& c : {Case{"0", true, ""}, Case{"10", true, ""}, Case{"254", true, ""},
                          Case{"255", false, "Please enter a value between 300 and 780"},
                          Case{"330", false, "Number must be a muliple of: 60"}, Case{"300", true, ""},
                          Case{"780", true, ""}, Case{"840", false, "Please enter a value between 300 and 780"},
                          Case{"9", false, "Please enter a value between 10 and 254"}}) {
        const Outcome o = withMessage([&] { return ValidateCallTimeLimit(c.value, true); });
        EXPECT_EQ(o.result, c.valid) << c.value;
        EXPECT_EQ(o.message, c.message) << c.value;
    }
    // An empty text is neither 0 nor a refusal; it fails as a type mismatch even with messages
    // off, so a caller has to handle blanks before calling.
    EXPECT_EQ(FailureOf([] { ValidateCallTimeLimit("", false); }), plat::ErrNo::TypeMismatch);
}

// A spacing has to lie between 5 and 100 kHz and be a multiple of 5 or 6.25 kHz; 7.5 kHz is let in
// only by the flag. 12.5 is twice 6.25 and 100 is twenty times 5, while 8 fits none of them.
TEST_F(TrunkedValidators, ChannelSpacing)
{
    struct Case {
        const char* spacing;
        // The flag also changes the refusal's wording, so the same kind of fault names 7.5kHz in
        // one row and leaves it out in another.
        bool allow7500, valid;
        const char* message;
    };
    // The range is judged before the raster: 105 is a multiple of 5 but is told about the range,
    // and so is 2.5. Blank and unreadable texts each get a message instead of a type mismatch,
    // unlike in the plain range check, and the unreadable one is quoted back to the user.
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

// Two refusals are deliberately quiet here: a text of blanks only, and an empty text where empty
// is not allowed. A character outside the set is the fault that gets a message, and that message
// lists the whole set.
TEST_F(TrunkedValidators, CharactersAndDisplayText)
{
    const QString digits = "0123456789#*";
    struct Case {
        const char* text;
        bool allowEmpty, valid;
        const char* message;
    };
    // Allowing an empty text does not extend to blanks: "" passes with the flag set, while "   "
    // is refused with the same flag, in both cases without a dialog.
    for (const Case& c : {Case{"", true, true, ""}, Case{"", false, false, ""}, Case{"   ", true, false, ""},
                          Case{"12#*", false, true, ""}}) {
        const Outcome o = withMessage([&] { return ValidateCharacters(c.text, digits, true, c.allowEmpty); });
        EXPECT_EQ(o.result, c.valid) << '"' << c.text << '"';
        EXPECT_EQ(o.message, c.message);
    }
    // " 12": the blank is not one of the characters.
    const Outcome blank = withMessage([&] { return ValidateCharacters(" 12", digits, true, false); });
    // A blank in front of real characters is treated as an invalid character and reported, unlike
    // the blanks-only text above.
    EXPECT_FALSE(blank.result);
    EXPECT_EQ(blank.message, "This field contains an invalid character. Valid characters are 0123456789#*");

    // Case matters.
    clearBoxes();
    // The set is matched letter by letter with its case, so a field that wants capitals has to
    // raise the typed letters before the check.
    EXPECT_TRUE(ValidateCharacters("ABC", "ABC", false, false));
    EXPECT_FALSE(ValidateCharacters("abc", "ABC", false, false));

    // Pins the size of the set: adding or dropping a display character has to be matched here, and
    // the text of the message changes with it.
    EXPECT_EQ(DisplayCharacterSet().size(), 68);
    EXPECT_TRUE(ValidateDisplayText("", true));
    EXPECT_TRUE(ValidateDisplayText("HELLO, WORLD", true)); // 12 characters
    EXPECT_TRUE(ValidateDisplayText("A&B {X} @`'|", true));
    EXPECT_TRUE(shownTexts().isEmpty());
    // The first text has exactly 12 characters and passes, so && goes on to the second, which has
    // 13. The refusal therefore belongs to the length limit alone, and it shows nothing although
    // messages are on.
    const Outcome tooLong = withMessage([] { return ValidateDisplayText("HELLO, WORLD", true) && ValidateDisplayText("THIRTEEN CHRS", true); });
    EXPECT_FALSE(tooLong.result);
    EXPECT_EQ(tooLong.message, "");
    EXPECT_FALSE(ValidateDisplayText("    ", true));
    EXPECT_TRUE(shownTexts().isEmpty());
    // The capital H is in the set, but the small letters after it are not, which is enough to
    // refuse the text with the message.
    const Outcome lower = withMessage([] { return ValidateDisplayText("Hello", true); });
    EXPECT_FALSE(lower.result);
    EXPECT_EQ(lower.message, "This field contains an invalid character. Valid characters are " + DisplayCharacterSet());
    EXPECT_FALSE(ValidateDisplayText("Hello", false));
}

// The SIL field length may be 0 for either network type; otherwise it runs from 3 to 4 on a
// Regional network and from 3 to 9 on a National one. So 5 is refused on the first and accepted on
// the second.
TEST_F(TrunkedValidators, NetworkIdentityCounts)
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
    // The length is also accepted as a number, as it comes from a stored field, not only as typed
    // text.
    EXPECT_TRUE(ValidateSILFieldLength(QVariant(4), "Regional"));

    struct CountCase {
        const char* type;
        int count;
        bool valid;
        const char* message;
    };
    // The limit is 8 codes for a Regional network and 1 for a National one, each tested at its
    // edge. A type that is neither has no limit here: 20 codes pass.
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

// The same digits can be a valid call string in one dialling scheme and a preset ID or a bad
// number in another, so each row names its scheme. The characters are judged for every scheme,
// with separate messages for blank and NONE.
TEST_F(TrunkedValidators, PresetCallStrings)
{
    struct Case {
        const char* callString;
        const char* scheme;
        bool valid;
        const char* message;
    };
    const char* presetId = "Call string can not be a Preset ID";
    // Leading zeros count. In MPT 1343, "05" passes while "7" is a preset ID, and "000" is a
    // preset ID there but passes in Nokia ANN. The edges are tested in pairs: 19 against 20 in MPT
    // 1343, and 99# against 100 in CPSX. A closing # does not rescue a number: "12#" is still
    // refused as a preset ID.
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
        // The validator takes only the call string and finds the scheme in the network's settings,
        // so the scheme has to be stored before each call.
        network("DiallingScheme", c.scheme);
        clearBoxes();
        EXPECT_EQ(ValidatePresetCallString(c.callString, false), c.valid) << c.callString << " " << c.scheme;
        EXPECT_TRUE(shownTexts().isEmpty());
        const Outcome o = withMessage([&] { return ValidatePresetCallString(c.callString, true); });
        EXPECT_EQ(o.result, c.valid) << c.callString << " " << c.scheme;
        EXPECT_EQ(o.message, c.message) << c.callString << " " << c.scheme;
    }
    // A function key has looser rules than the preset field: NONE means no call and passes, and so
    // does "7", which the table above refuses as a preset ID. Empty texts and letters are still
    // refused.
    EXPECT_TRUE(ValidateFuncKeyPresetCall("NONE"));
    EXPECT_TRUE(ValidateFuncKeyPresetCall("7"));
    EXPECT_FALSE(ValidateFuncKeyPresetCall(""));
    EXPECT_FALSE(ValidateFuncKeyPresetCall("1A"));
}

// Three checks of one value: the fixed range of 1 to 10, the range that a field length leaves, and
// the range that the network type leaves. Only the last reads the network's settings; the others
// work from their arguments.
TEST_F(TrunkedValidators, NetworkDirectedDialling)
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
    // A field of n bits holds at most 2^n - 1: length 3 allows 7 and refuses 8, length 9 allows
    // 511 and refuses 512, and length 0 leaves only 0.
    for (const Case& c : {Case{"0", "3", true}, Case{"7", "3", true}, Case{"8", "3", false}, Case{"511", "9", true},
                          Case{"512", "9", false}, Case{"0", "0", true}, Case{"1", "0", false}})
        EXPECT_EQ(ValidateNDDRange(c.value, c.fieldLength, false), c.valid) << c.value << "/" << c.fieldLength;
    EXPECT_EQ(withMessage([] { return ValidateNDDRange("16", "4", true); }).message,
              "Please enter a value between 0 and 15");
    // The length itself has to be a number; if it is not, the call fails as a type mismatch and
    // gives no answer about the value.
    EXPECT_EQ(FailureOf([] { ValidateNDDRange("1", "x", false); }), plat::ErrNo::TypeMismatch);

    // The type is changed between the calls because it sets the limits: 4 is the highest accepted
    // on the Regional network, while the National one takes 9 and refuses 0.
    network("NetworkType", "Regional");
    EXPECT_TRUE(ValidateNDDNetworkType("4", false));
    EXPECT_FALSE(ValidateNDDNetworkType("5", false));
    network("NetworkType", "National");
    EXPECT_TRUE(ValidateNDDNetworkType("9", false));
    EXPECT_FALSE(ValidateNDDNetworkType("0", false));
}

// A key set to SOS Call is of no use without a call string, so the check hands back NONE for the
// key and records the change in the global error log. In the other cases it returns the function
// it was given and logs nothing.
TEST_F(TrunkedValidators, SosCallKeyWithoutACallString)
{
    EXPECT_EQ(CheckSOSCallKey("Function Key 1 Short", "SOS Call", "NONE", "NETWORK1"), "NONE");
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_ErrorLog, "\r\nThe Field: Function Key 1 Short (NETWORK1) has invalid data: SOS Call It was set to: NONE");

    // The log and its flag are globals that the check adds to, so both are cleared here; otherwise
    // the last two lines could not show that the remaining calls logged nothing.
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    EXPECT_EQ(CheckSOSCallKey("Top Key Long", "SOS Call", "999", "NETWORK1"), "SOS Call");
    EXPECT_EQ(CheckSOSCallKey("Top Key Long", "Monitor", "NONE", "NETWORK1"), "Monitor");
    EXPECT_EQ(CheckSOSCallKey("Top Key Long", "NONE", "NONE", "NETWORK1"), "NONE");
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(g_ErrorLog.isEmpty());
}

// Length is judged before the characters, and only the digits and the capitals A to F count. Equal
// limits are worded as one exact length, different limits as a range.
TEST_F(TrunkedValidators, HexNumbers)
{
    struct Case {
        const char* value;
        int minimum, maximum;
        bool valid;
        const char* message;
    };
    // A maximum of 0 means no upper limit: with 4 and 0 the ten characters of "ABCDEF0123" pass,
    // and "ABC" is refused only for being shorter than 4.
    const Case cases[] = {
        {"1A2B", 4, 4, true, ""},
        {"1a2B", 4, 4, false, "Please enter a valid Hexidecimal Number."},
        {"12G", 4, 4, false, "Please enter a hexidecimal number 4 characters long."}, // the length fault wins
        {"", 0, 0, true, ""},
        {"ABC", 4, 0, false, "Please enter a hexidecimal number between 4 and 0 characters long."},
        {"ABCDEF0123", 4, 0, true, ""},
        {"ABCDE", 2, 4, false, "Please enter a hexidecimal number between 2 and 4 characters long."},
    };
    for (const Case& c : cases) {
        const Outcome o = withMessage([&] { return ValidateHexNumber(c.value, c.minimum, c.maximum, true); });
        EXPECT_EQ(o.result, c.valid) << c.value;
        EXPECT_EQ(o.message, c.message) << c.value;
    }
    // This check works on a single key code, not on a text: 8 is Backspace, which passes because
    // the list of allowed keys ends with it. A list without it would block correcting a typed
    // digit.
    EXPECT_TRUE(ValidateDurationField('7', "0123456789\b"));
    EXPECT_TRUE(ValidateDurationField(8, "0123456789\b"));
    EXPECT_FALSE(ValidateDurationField('a', "0123456789\b"));
}

// Covers the small checks that wrap the numeric range with limits of their own. They differ in
// their arguments, so each row holds a ready call and leaves open only the message flag.
TEST_F(TrunkedValidators, RangeWrappers)
{
    struct Case {
        // Takes the message flag, so the same row can be run silently and then with messages.
        std::function<bool(bool)> call;
        // What the call returns, not whether the value is good: the Prime rows return true for a
        // refusal, which is why they pair true with a message.
        bool result;
        const char* message;
    };
    // The refused convention gives True for a refusal.
    const Case cases[] = {
        {[](bool m) { return ValidateManufacturersCode("256", m); }, false, "Please enter a value between 0 and 255"},
        {[](bool m) { return ValidateModelCode("15", m); }, true, ""},
        {[](bool m) { return ValidateESSN("SET", m); }, true, ""},
        {[](bool m) { return ValidateESSN("NOT SET", m); }, true, ""},
        {[](bool m) { return ValidateESSN("16777216", m); }, false, "Please enter a value between 0 and 16777215"},
        {[](bool m) { return ValidateANNFtDiv("6", m); }, false, "Please enter a value between 7 and 9"},
        {[](bool m) { return ValidateGroupPrefix("127", "0", m); }, true, ""},
        {[](bool m) { return ValidateGroupPrefix("1", "5", m); }, false, "The only valid entry is: 0"},
        {[](bool m) { return ValidateGroupIdent("0", "0", "0", m); }, true, ""},
        {[](bool m) { return ValidateGroupIdent("0", "3", "0", m); }, false, "Please enter a value between 1 and 8100"},
        {[](bool m) { return ValidateGroupIdent("5", "3", "7", m); }, false, "The only valid entry is: 0"},
        {[](bool m) { return ValidatePrimeDespNum("19", "", 50, m); }, true, "Please enter a value between 20 and 50"},
        {[](bool m) { return ValidatePrimeDespNum("200", "", 899, m); }, false, ""},
        {[](bool m) { return ValidatePrimeEmergNum("150", "", 899, m); }, true, "Please enter a value between 200 and 899"},
        {[](bool m) { return ValidatePrimeEmergPrefix("128", m); }, true, "Please enter a value between 0 and 127"},
        {[](bool m) { return ValidatePrimeEmergIdent("0", "0", m); }, false, ""},
        {[](bool m) { return ValidatePrimeEmergIdent("0", "4", m); }, true, "Please enter a value between 1 and 8100"},
        {[](bool m) { return ValidateFleetDefnStartPrefix("127", m); }, true, ""},
        {[](bool m) { return ValidateFleetDefnStopPrefix("128", m); }, false, "Please enter a value between 0 and 127"},
        {[](bool m) { return ValidateFleetDefnFPP("11", m); }, false, "Please enter a value between 0 and 10"},
        {[](bool m) { return ValidateLookupEntry("199", m); }, false, "Please enter a value between 200 and 327"},
        {[](bool m) { return ValidateMaximumVolume("255", m); }, true, ""},
        {[](bool m) { return ValidateMinimumVolume("-1", m); }, false, "Please enter a value between 0 and 255"},
        {[](bool m) { return ValidateVolumeLevel("0", m); }, true, ""},
        {[](bool m) { return ValidateScramblerFrequency("2799", m); }, false, "Please enter a value between 2800 and 3333"},
    };
    // The rows hold lambdas, which cannot be printed, so the row's index is what identifies a
    // failing one.
    int i = 0;
    for (const Case& c : cases) {
        clearBoxes();
        // The silent run comes first and has to show nothing, then the second run has to give the
        // same result with its message.
        EXPECT_EQ(c.call(false), c.result) << "case " << i;
        EXPECT_TRUE(shownTexts().isEmpty()) << "case " << i;
        const Outcome o = withMessage([&] { return c.call(true); });
        EXPECT_EQ(o.result, c.result) << "case " << i;
        EXPECT_EQ(o.message, c.message) << "case " << i;
        ++i;
    }
}

// Shows how differently the list checks answer. The band comes back as a text, "0" or "False", the
// bandwidth as a number from 0 to 2, and the others as a plain yes or no. Matching is exact: a
// small first letter, or an added "s" as in "Groups", is refused.
TEST_F(TrunkedValidators, ListsCompareWithTheTranslatedWords)
{
    // The result is compared as a text, so "False" is the word and not a boolean; a caller that
    // tests it for truth would go wrong.
    EXPECT_EQ(ValidateBand("H5 (400-470 MHz)"), "0");
    EXPECT_EQ(ValidateBand("X1 (400-470 MHz)"), "False");
    EXPECT_EQ(ValidateBand("h5"), "False");
    EXPECT_TRUE(ValidateDiallingScheme("Nokia ANN"));
    EXPECT_FALSE(ValidateDiallingScheme("nokia ann"));
    EXPECT_TRUE(ValidateAnnNumModel("Extended Large"));
    EXPECT_FALSE(ValidateAnnNumModel("Mini"));
    EXPECT_TRUE(ValidateMPTDynRegroup("Dolv"));
    EXPECT_TRUE(ValidateNetworkType("National"));
    EXPECT_FALSE(ValidateNetworkType(""));
    EXPECT_EQ(ValidateBandWidth("Universal Band"), 2);
    EXPECT_EQ(ValidateBandWidth("Wide Band"), 1);
    EXPECT_EQ(ValidateBandWidth("Narrow Band"), 0);
    EXPECT_TRUE(ValidatePreEmphasis("French"));
    EXPECT_TRUE(ValidateMultipleRegistration("Enabled"));
    EXPECT_TRUE(ValidateUponError("Indicate Error"));
    EXPECT_TRUE(ValidateLookupCallType("Group"));
    EXPECT_FALSE(ValidateLookupCallType("Groups"));
    EXPECT_TRUE(shownTexts().isEmpty());
}

// These checks read the field lengths, network type and dialling scheme from the network's
// settings, so each block stores what it needs first and later blocks build on the values left by
// earlier ones.
TEST_F(TrunkedValidators, AcquisitionAndConventionalChannelNumbers)
{
    network("ZoneFieldLength", 0);
    EXPECT_TRUE(ValidateZoneFieldLength("Full"));
    EXPECT_FALSE(ValidateZoneFieldLength("Area"));
    network("ZoneFieldLength", 3);
    EXPECT_TRUE(ValidateZoneFieldLength("Area"));
    EXPECT_TRUE(ValidateZoneFieldLength("Zone"));
    EXPECT_FALSE(ValidateZoneFieldLength("Other"));

    // The zone length of 3 stored above still applies. With an area length of 4, Full and Area
    // codes go up to 2^4 - 1 = 15, and Zone codes up to 2^3 - 1 = 7.
    network("AreaFieldLength", 4);
    network("NetworkType", "Regional");
    struct Case {
        const char *code, *type;
        bool valid;
    };
    for (const Case& c : {Case{"15", "Full", true}, Case{"16", "Full", false}, Case{"15", "Area", true},
                          Case{"16", "Area", false}, Case{"7", "Zone", true}, Case{"8", "Zone", false}})
        EXPECT_EQ(ValidateAreaFieldLength(c.code, c.type, false), c.valid) << c.code << c.type;
    // On a National network a Full code is no longer held to the area length: 16 passes now, and
    // 512 is refused.
    network("NetworkType", "National");
    EXPECT_TRUE(ValidateAreaFieldLength("16", "Full", false));
    EXPECT_FALSE(ValidateAreaFieldLength("512", "Full", false));
    EXPECT_TRUE(shownTexts().isEmpty());
    // A type that is none of the three is an internal fault, not a typing error, so it is refused
    // with a request to call support and shown with the error icon.
    const Outcome odd = withMessage([] { return ValidateAreaFieldLength("1", "Site", true); });
    EXPECT_FALSE(odd.result);
    EXPECT_EQ(odd.message, "Unexpected Auth Type in validating code value. Please notify Customer Support.");
    EXPECT_EQ(lastIcon(), plat::DialogType::Error);

    // The channel numbers allowed depend on the dialling scheme: 110 is accepted under MPT 1343
    // and refused under ZVEI, where 109 is still accepted.
    network("DiallingScheme", "MPT 1343");
    EXPECT_TRUE(ValidateConvChannelNumber("110", false));
    EXPECT_FALSE(ValidateConvChannelNumber("100", false));
    network("DiallingScheme", "ZVEI");
    EXPECT_FALSE(ValidateConvChannelNumber("110", false));
    EXPECT_TRUE(ValidateConvChannelNumber("109", false));
}

// This check returns true for a refusal. The highest number of the fleet decides how many digits
// are expected: under MPT 1343 a highest of 50 accepts 20 and refuses 51, while a highest of 899
// refuses 199.
TEST_F(TrunkedValidators, UnitAndGroupNumbersByScheme)
{
    struct Case {
        const char* value;
        const char* scheme;
        // The highest number defined for the fleet, and 1 for a group number or 0 for a unit
        // number. Groups start higher: with a highest of 998 the number 900 passes and 899 does
        // not, and with 99 the number 90 passes. A highest of 0 leaves only 0.
        int highest, groupFlag;
        bool refused;
    };
    const Case cases[] = {
        {"20", "Nokia ANN", 899, 0, false}, {"19", "Nokia ANN", 899, 0, true},   {"900", "Nokia ANN", 899, 0, true},
        {"20", "MPT 1343", 50, 0, false},   {"51", "MPT 1343", 50, 0, true},     {"199", "MPT 1343", 899, 0, true},
        {"900", "MPT 1343", 998, 1, false}, {"899", "MPT 1343", 998, 1, true},   {"0", "MPT 1343", 0, 1, false},
        {"90", "MPT 1343", 0, 1, true},     {"90", "MPT 1343", 99, 1, false},    {"89", "ZVEI", 99, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateFleetNumberPrefix(c.value, c.scheme, c.highest, false, c.groupFlag), c.refused)
            << c.value << " " << c.scheme << " " << c.highest;

    // CPSX: the dialled number in the network's fleet, and never above 999.
    fleetStructure({{5, 5, 0, 0, 3, 5, 7}});
    // CPSX ignores the highest number passed in, here 0, and judges the dialled number by the
    // fleet found from these two settings and the structure stored above.
    network("FleetNumberPrefix", "205");
    network("FleetIndNumber", "20");
    EXPECT_FALSE(ValidateFleetNumberPrefix("250", "CPSX", 0, false, 0));
    EXPECT_TRUE(ValidateFleetNumberPrefix("950", "CPSX", 0, false, 0));
    EXPECT_TRUE(ValidateFleetNumberPrefix("20250", "CPSX", 0, false, 0)); // valid LMS number, above 999
    EXPECT_TRUE(shownTexts().isEmpty());
    // For CPSX a blank is an ordinary refusal with its own message, not a type mismatch.
    const Outcome blank = withMessage([] { return ValidateFleetNumberPrefix("", "CPSX", 0, true, 0); });
    EXPECT_TRUE(blank.result);
    EXPECT_EQ(blank.message, "Field cannot be blank.");
    const Outcome bad = withMessage([] { return ValidateFleetNumberPrefix("950", "CPSX", 0, true, 0); });
    EXPECT_EQ(bad.message, "Invalid CPSX radio unit number. Please refer to on-line help.");
}

// The ranges of the ANN fields follow from the fleet structure and the numbering model. In each
// structure row the first two figures are the prefixes it covers, the third is the FPP and the
// fourth the MEP, so prefix 12 uses the row for 10 to 19.
TEST_F(TrunkedValidators, AnnFields)
{
    fleetStructure({{0, 4, 3, 1, 0, 0, 0}, {5, 9, 10, 0, 0, 0, 0}, {10, 19, 0, 1, 0, 0, 0}, {20, 29, 1, 0, 0, 0, 0}});
    struct Case {
        const char* value;
        const char* prefix;
        bool valid;
        const char* message;
    };
    // With an FPP of 3 the one-digit fleets are 0 to 2 and the two-digit fleets start at 3 times
    // 10 = 30, so 3 to 29 is a gap that belongs to neither.
    const char* fpp3 = "The ANN Fleet Number should be in the range 0 to 2 or int the range 30 to 99";
    // The FPP decides the wording too. Prefix 5 has an FPP of 10, which leaves only 0 to 9; prefix
    // 25 has 1, which leaves 0 and 10 to 99. Prefix 12 has 0, so "00" to "99" pass. A value beyond
    // both ranges, such as 100, gets the plain range message.
    const Case cases[] = {
        {"0", "1", true, ""},   {"2", "1", true, ""},    {"3", "1", false, fpp3},  {"29", "1", false, fpp3},
        {"30", "1", true, ""},  {"99", "1", true, ""},   {"100", "1", false, "Please enter a value between 30 and 99"},
        {"9", "5", true, ""},   {"10", "5", false, "The ANN Fleet Number should be in the range 0 to 9."},
        {"00", "12", true, ""}, {"99", "12", true, ""},
        {"5", "25", false, "The ANN Fleet Number should be 0 or in the range 10 to 99."},
        {"-1", "12", false, "The only valid entry is: 0"},
    };
    for (const Case& c : cases) {
        const Outcome o = withMessage([&] { return ValidateANNFleetNumber(c.value, c.prefix, true); });
        EXPECT_EQ(o.result, c.valid) << c.value << "/" << c.prefix;
        EXPECT_EQ(o.message, c.message) << c.value << "/" << c.prefix;
    }

    clearBoxes();
    // The numbering model sets the highest prefix: 9 for Medium and 127 for Extended Large, with
    // 99 still accepted for Large.
    EXPECT_TRUE(ValidateANNPrefix("9", "Medium", false));
    EXPECT_FALSE(ValidateANNPrefix("10", "Medium", false));
    EXPECT_TRUE(ValidateANNPrefix("99", "Large", false));
    EXPECT_TRUE(ValidateANNPrefix("127", "Extended Large", false));
    EXPECT_FALSE(ValidateANNPrefix("128", "Extended Large", false));
    EXPECT_TRUE(ValidateANNPrefix("", "Small", true));
    EXPECT_TRUE(shownTexts().isEmpty());
    // Small has no prefix, so a blank passes quietly above. A value still returns true but shows
    // the support message with the error icon; the result alone does not reveal the problem.
    const Outcome small = withMessage([] { return ValidateANNPrefix("3", "Small", true); });
    EXPECT_TRUE(small.result);
    EXPECT_EQ(small.message, "Please advise support: Validating ANN Prefix values when Num Mode is Small.");
    EXPECT_EQ(lastIcon(), plat::DialogType::Error);

    // The unit and group ranges of one fleet size, both ends included.
    struct IdentCase {
        const char* size;
        int from, to, groupFrom, groupTo;
    };
    // Each end is tested together with its neighbour outside. Small and Large have groups starting
    // right after the units, 89 then 90 and 899 then 900, while Mini leaves 42 to 89 to neither.
    for (const IdentCase& c : {IdentCase{"Mini", 20, 41, 90, 93}, IdentCase{"Small", 20, 89, 90, 99},
                               IdentCase{"Large", 200, 899, 900, 998}}) {
        EXPECT_TRUE(ValidateANNIdent(QString::number(c.from), c.size, false));
        EXPECT_TRUE(ValidateANNIdent(QString::number(c.to), c.size, false));
        EXPECT_FALSE(ValidateANNIdent(QString::number(c.from - 1), c.size, false));
        EXPECT_FALSE(ValidateANNIdent(QString::number(c.to + 1), c.size, false)) << c.size;
        EXPECT_TRUE(ValidateGroupANNIdent(QString::number(c.groupFrom), c.size, false));
        EXPECT_TRUE(ValidateGroupANNIdent(QString::number(c.groupTo), c.size, false));
        EXPECT_FALSE(ValidateGroupANNIdent(QString::number(c.groupFrom - 1), c.size, false));
        EXPECT_FALSE(ValidateGroupANNIdent(QString::number(c.groupTo + 1), c.size, false)) << c.size;
    }
}

// All four checks return true for a refusal. For Nokia ANN the size of the unit's own fleet sets
// the ranges; the other schemes use fixed limits or the highest number passed in.
TEST_F(TrunkedValidators, CallRangesOfTheUnit)
{
    // The network's ANN fleet: prefix 1, FPP 3, MEP 1: fleet 1 large, 50 small, 95 mini.
    fleetStructure({{0, 4, 3, 1, 0, 0, 0}});
    network("ANNPrefix", "1");
    struct Case {
        const char* fleet;
        const char* value;
        // A value is normally good for one kind of call only, so the two flags usually differ. In
        // the mini fleet 42 is refused for both, lying between the units and the groups, and 0 is
        // accepted for both.
        bool refusedFrom, refusedGroupFrom;
    };
    for (const Case& c : {Case{"1", "200", false, true}, Case{"1", "900", true, false}, Case{"50", "20", false, true},
                          Case{"50", "99", true, false}, Case{"95", "41", false, true}, Case{"95", "42", true, true},
                          Case{"95", "93", true, false}, Case{"95", "0", false, false}}) {
        network("ANNFleet", c.fleet);
        EXPECT_EQ(ValidateRangeIndividFrom(c.value, "Nokia ANN", 0, false), c.refusedFrom) << c.fleet << "/" << c.value;
        EXPECT_EQ(ValidateRangeGroupFrom(c.value, "Nokia ANN", 0, false), c.refusedGroupFrom)
            << c.fleet << "/" << c.value;
    }
    // The loop leaves fleet 95 stored, so the small fleet is set again for the range ends. An end
    // may not lie below its start: 24 is in the small fleet's 20 to 89 but is refused after a
    // start of 25.
    network("ANNFleet", "50");
    EXPECT_FALSE(ValidateRangeIndividTo("89", "Nokia ANN", 25, 0, false));
    EXPECT_TRUE(ValidateRangeIndividTo("24", "Nokia ANN", 25, 0, false));
    EXPECT_FALSE(ValidateRangeIndividTo("0", "Nokia ANN", 0, 0, false));
    EXPECT_FALSE(ValidateRangeGroupTo("99", "Nokia ANN", 90, 0, false));
    EXPECT_TRUE(ValidateRangeGroupTo("100", "Nokia ANN", 90, 0, false));
    EXPECT_FALSE(ValidateRangeGroupTo("0", "Nokia ANN", 0, 0, false));

    // CPSX passes here with a highest number of 0, so its limits do not come from that argument:
    // 899 is accepted and 199 refused.
    EXPECT_FALSE(ValidateRangeIndividFrom("899", "CPSX", 0, false));
    EXPECT_TRUE(ValidateRangeIndividFrom("199", "CPSX", 0, false));
    EXPECT_FALSE(ValidateRangeGroupFrom("0", "CPSX", 0, false));
    EXPECT_FALSE(ValidateRangeGroupTo("999", "CPSX", 900, 0, false));
    EXPECT_FALSE(ValidateRangeGroupTo("0", "CPSX", 0, 0, false));
    EXPECT_TRUE(ValidateRangeGroupTo("900", "CPSX", 0, 0, false)); // a range start of 0 accepts only 0

    // For MPT 1343 the argument of 50 is the highest unit: 51 is too high as a start and 60 as an
    // end. For groups a highest of 0 refuses 90 outright, and a highest of 950 accepts 950 and
    // refuses 951.
    EXPECT_FALSE(ValidateRangeIndividFrom("20", "MPT 1343", 50, false));
    EXPECT_TRUE(ValidateRangeIndividFrom("51", "MPT 1343", 50, false));
    EXPECT_TRUE(ValidateRangeIndividTo("60", "MPT 1343", 20, 50, false));
    EXPECT_TRUE(ValidateRangeGroupFrom("90", "MPT 1343", 0, false));
    EXPECT_FALSE(ValidateRangeGroupFrom("900", "MPT 1343", 950, false));
    EXPECT_FALSE(ValidateRangeGroupTo("950", "MPT 1343", 900, 950, false));
    EXPECT_TRUE(ValidateRangeGroupTo("951", "MPT 1343", 900, 950, false));
    EXPECT_TRUE(shownTexts().isEmpty());
}

// Checks the fields that describe the unit's own fleet: its prefix, its individual and group
// numbers, and the highest number of each kind. The lambdas hide the different argument lists, so
// one loop can run them all.
TEST_F(TrunkedValidators, FleetIdentityFields)
{
    struct Case {
        std::function<bool()> call;
        // The expected return value itself, since these checks return true for a refusal.
        bool refused;
    };
    // The numbering model limits the prefix: Medium ends at 209, Large still takes 299, and
    // Extended Large takes 327. The highest unit depends on the scheme and on the fleet number:
    // MPT 1343 allows 899 for fleet 2001 but only 200 for fleet 6050, or 20 with two digits. With
    // a group number of 0 the highest group may only be 0.
    const Case cases[] = {
        {[] { return ValidateFltNumPrefix("209", "Nokia ANN", "Medium", false); }, false},
        {[] { return ValidateFltNumPrefix("210", "Nokia ANN", "Medium", false); }, true},
        {[] { return ValidateFltNumPrefix("201", "Nokia ANN", "Small", false); }, true},
        {[] { return ValidateFltNumPrefix("299", "Nokia ANN", "Large", false); }, false},
        {[] { return ValidateFltNumPrefix("327", "Nokia ANN", "Extended Large", false); }, false},
        {[] { return ValidateFltNumPrefix("327", "MPT 1343", "", false); }, false},
        {[] { return ValidateFltNumPrefix("199", "MPT 1343", "", false); }, true},
        {[] { return ValidateFltIndNum("79", "CPSX", false); }, false},
        {[] { return ValidateFltIndNum("80", "CPSX", false); }, true},
        {[] { return ValidateFltIndNum("2001", "ZVEI", false); }, false},
        {[] { return ValidateFltIndNum("6051", "ZVEI", false); }, true},
        {[] { return ValidateFltGrpNum("", "CPSX", false); }, false},
        {[] { return ValidateFltGrpNum("2001", "CPSX", false); }, true},
        {[] { return ValidateFltGrpNum("6050", "MPT 1343", false); }, false},
        {[] { return ValidateHighestIndNumInFlt("999", "CPSX", "2001", false); }, false},
        {[] { return ValidateHighestIndNumInFlt("999", "Nokia ANN", "2001", false); }, false},
        {[] { return ValidateHighestIndNumInFlt("899", "MPT 1343", "2001", false); }, false},
        {[] { return ValidateHighestIndNumInFlt("900", "MPT 1343", "2001", false); }, true},
        {[] { return ValidateHighestIndNumInFlt("800", "ZVEI", "2001", false); }, true},
        {[] { return ValidateHighestIndNumInFlt("200", "MPT 1343", "6050", false); }, false},
        {[] { return ValidateHighestIndNumInFlt("201", "MPT 1343", "6050", false); }, true},
        {[] { return ValidateHighestIndNumInFlt("89", "MPT 1343", "2001", false); }, false},
        {[] { return ValidateHighestIndNumInFlt("80", "ZVEI", "2001", false); }, true},
        {[] { return ValidateHighestIndNumInFlt("20", "MPT 1343", "6050", false); }, false},
        {[] { return ValidateHighestIndNumInFlt("21", "MPT 1343", "6050", false); }, true},
        {[] { return ValidateHighestGrpNumInFlt("5", "MPT 1343", "0", false); }, true},
        {[] { return ValidateHighestGrpNumInFlt("0", "MPT 1343", "0", false); }, false},
        {[] { return ValidateHighestGrpNumInFlt("998", "MPT 1343", "2001", false); }, false},
        {[] { return ValidateHighestGrpNumInFlt("999", "MPT 1343", "2001", false); }, true},
        {[] { return ValidateHighestGrpNumInFlt("999", "ZVEI", "2001", false); }, false},
        {[] { return ValidateHighestGrpNumInFlt("900", "MPT 1343", "6050", false); }, false},
        {[] { return ValidateHighestGrpNumInFlt("901", "MPT 1343", "6050", false); }, true},
        {[] { return ValidateHighestGrpNumInFlt("99", "MPT 1343", "2001", false); }, false},
        {[] { return ValidateHighestGrpNumInFlt("90", "MPT 1343", "6050", false); }, false},
        {[] { return ValidateHighestGrpNumInFlt("91", "MPT 1343", "6050", false); }, true},
    };
    int i = 0;
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), c.refused) << "case " << i++;
    EXPECT_TRUE(shownTexts().isEmpty());
    // An empty highest number is no number.
    EXPECT_EQ(FailureOf([] { ValidateHighestIndNumInFlt("", "MPT 1343", "2001", false); }), plat::ErrNo::TypeMismatch);

    // The internal-consistency messages are critical; the one of the
    // numbering model shows whatever the message flag.
    withMessage([] { return ValidateFltNumPrefix("300", "Nokia ANN", "Huge", false); });
    // Stops the test here if nothing was shown, because the next line indexes the list. The dialog
    // is still the one raised inside withMessage.
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("This error indicates a bug in the program."));
    EXPECT_EQ(lastIcon(), plat::DialogType::Error);
    // CPSX has no group number, so a blank passes in the table and any value is an internal fault:
    // refused, with the message of an unexpected error.
    const Outcome grp = withMessage([] { return ValidateFltGrpNum("2001", "CPSX", true); });
    EXPECT_TRUE(grp.result);
    EXPECT_TRUE(grp.message.startsWith("There was an unexpected error."));

    // This check returns true for a good pair, unlike those above. 7 + 3 = 10 is just allowed,
    // while 8 + 3 = 11 is not.
    EXPECT_TRUE(ValidateFPPPlusMEP("7", "3", false));
    EXPECT_FALSE(ValidateFPPPlusMEP("11", "0", false));
    const Outcome sum = withMessage([] { return ValidateFPPPlusMEP("8", "3", true); });
    EXPECT_FALSE(sum.result);
    EXPECT_EQ(sum.message, "FPP and MEP cannot add up to more than 10.");
}

// Covers the three fields of a lookup entry. Here true means valid, the opposite of the fleet
// checks whose number limits recur in it, so a result must not be copied across without turning it
// round.
TEST_F(TrunkedValidators, FiveDigitLookup)
{
    network("DiallingScheme", "CPSX");
    // The scheme stored in the network decides which numbers count: CPSX takes 79 and refuses
    // 2001, and MPT 1343 does the reverse.
    EXPECT_TRUE(ValidateLookupDialledNumber("79", false));
    EXPECT_FALSE(ValidateLookupDialledNumber("2001", false));
    network("DiallingScheme", "MPT 1343");
    EXPECT_TRUE(ValidateLookupDialledNumber("2001", false));
    EXPECT_FALSE(ValidateLookupDialledNumber("79", false));

    // The same edges as in the fleet table: 899 for units and 998 for groups under MPT 1343 with
    // number 2001, and 200 as the last unit with 6050. ZVEI still accepts group 999.
    EXPECT_TRUE(ValidateLookupIdent("899", "MPT 1343", "2001", "Individual", false));
    EXPECT_FALSE(ValidateLookupIdent("800", "ZVEI", "2001", "Individual", false));
    EXPECT_FALSE(ValidateLookupIdent("201", "MPT 1343", "6050", "Individual", false));
    EXPECT_TRUE(ValidateLookupIdent("998", "MPT 1343", "2001", "Group", false));
    EXPECT_FALSE(ValidateLookupIdent("999", "MPT 1343", "2001", "Group", false));
    EXPECT_TRUE(ValidateLookupIdent("999", "ZVEI", "2001", "Group", false));
    EXPECT_TRUE(ValidateLookupIdent("99", "MPT 1343", "2001", "Group", false));

    struct Case {
        const char* value;
        // The highest unit number, which tells whether unit numbers have two digits (50) or three
        // (150) and so what the third place of the shortcut has to be.
        int highest;
        bool valid;
        const char* message;
    };
    // A shortcut is two digits filled up to five places. With two-digit units the full form of 25
    // is 250NN, with three-digit units 25NNN, and each form is refused for the other length. The
    // short form "25" passes for both. The digits are judged from the left, so "2A" is told about
    // its second digit and not its length.
    const Case cases[] = {
        {"25", 50, true, ""},
        {"25", 150, true, ""},
        {"250", 50, true, ""},
        {"250NN", 50, true, ""},
        {"25NNN", 150, true, ""},
        {"35", 50, false, "The first digit may only be a '2' or a '9'."},
        {"2A", 50, false, "The second digit may only be a number."},
        {"2501N", 50, false, "Fourth and fifth digits must be 'N's. TIP: Enter the first 2 digits and the rest will be automatically added."},
        {"25NNN", 50, false, "Third digit must be an '0' when unit numbers are 2 digits long. TIP: Enter the first 2 digits and the rest will be automatically added."},
        {"250NN", 150, false, "Third digit must be an 'N' when unit numbers are 3 digits long. TIP: Enter the first 2 digits and the rest will be automatically added."},
        {"2", 50, false, "The length of the shortcut must be 5 digits long."},
        {"2500NN", 50, false, "The length of the shortcut must be 5 digits long."},
    };
    for (const Case& c : cases) {
        const Outcome o = withMessage([&] { return ValidateLookupShortcut(c.value, c.highest, true); });
        EXPECT_EQ(o.result, c.valid) << c.value << "/" << c.highest;
        EXPECT_EQ(o.message, c.message) << c.value << "/" << c.highest;
    }
}

namespace {

// Sets up the band globals that the frequency checks depend on, starting every test on band H5.
// The checks take no band argument, so a test that needs another one has to call band() before
// checking.
class Frequencies : public raluntest::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        // The base set-up has to run first and the table has to be loaded before a check, which
        // looks up the limits of the current band in it.
        LoadBandTable();
        band("H5", 6);
    }
    void TearDown() override
    {
        // The globals outlive a test, so they are put back here. This also runs after a failed
        // ASSERT, where a reset at the end of the test body would be skipped.
        g_FactoryMode = false;
        g_BandTable.clear();
        ValidationTest::TearDown();
    }
    // The code and the index name the same band and must change together: H5 goes with 6, B1 with
    // 2, D1 with 4 and A4 with 1.
    void band(const char* code, int16_t index)
    {
        g_BandCode = code;
        g_BandIndex = index;
    }
    struct Result {
        bool valid = false;
        bool outOfBand = false;
        bool outOfRange = false;
        // Starts at a value the check does not give, so an expected 0 proves that the validator
        // wrote the class and did not just leave the field alone.
        int32_t distress = -1;
        QStringList shown;
    };
    // Collects the return value, the three output arguments and the dialogs of one check. Every
    // call starts from a fresh Result with no recorded dialogs, so nothing carries over from the
    // check before.
    Result check(const QString& mhz, int kind, bool allowZero, bool showMessage, bool strict = false)
    {
        clearBoxes();
        Result r;
        r.valid = ValidateFrequency(mhz, kind, allowZero, showMessage, strict, r.outOfBand, r.outOfRange, r.distress);
        r.shown = shownTexts();
        return r;
    }
};

} // namespace

// The hertz text is made by dropping the decimal symbol and filling up with zeros to a fixed
// length, not by arithmetic. 136.0125 becomes 1360125 and then 136012500, but 80.5 becomes 805 and
// then 805000000, which reads as 805 MHz.
TEST_F(Frequencies, HertzText)
{
    EXPECT_EQ(PadChannelFreq("136.0125"), "136012500");
    EXPECT_EQ(PadChannelFreq("80.5"), "805000000");
    EXPECT_EQ(PadChannelFreq("400"), "400000000");
    // On this band the text is filled to eight digits, one fewer than on H5, so 66.5 gives
    // 66500000 and keeps its value.
    band("A4", 1);
    EXPECT_EQ(PadChannelFreq("66.5"), "66500000");
    // The symbol to drop comes from this global, so a comma in the text is understood only while
    // the global says so.
    g_DecimalSymbol = ",";
    band("H5", 6);
    EXPECT_EQ(PadChannelFreq("400,0125"), "400012500");
    // The fixture's own TearDown does not touch this global, so the test clears it itself.
    g_DecimalSymbol.clear();
}

TEST_F(Frequencies, BandWindowsAndFactoryMode)
{
    // Trunked receive: 1 MHz beyond the band.
    Result r = check("399.5", kTrunkedRxFrequency, false, true);
    // Valid and out of band at once: H5 runs from 400 to 470 MHz, and 399.5 lies in the 1 MHz
    // allowed beyond it. The value is kept and only marked.
    EXPECT_TRUE(r.valid);
    EXPECT_TRUE(r.outOfBand);
    EXPECT_FALSE(r.outOfRange);
    EXPECT_TRUE(r.shown.isEmpty());

    r = check("398.9", kTrunkedRxFrequency, false, true);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.shown, QStringList{"The frequency 398.9 MHz is outside the radios frequency range of 399.000 MHz to 471.000 MHz"});
    EXPECT_EQ(lastIcon(), plat::DialogType::Error);
    // The refusal does not depend on the message flag; without it the user is simply told nothing.
    EXPECT_FALSE(check("398.9", kTrunkedRxFrequency, false, false).valid);

    // Conventional: the band's margin (4 MHz).
    r = check("397", kConventionalRxFrequency, true, true);
    // With the conventional margin the window opens at 400 - 4 = 396 MHz, so 397 passes and 395.9
    // below does not.
    EXPECT_TRUE(r.valid);
    EXPECT_TRUE(r.outOfBand);
    EXPECT_EQ(r.distress, 0);
    EXPECT_FALSE(check("395.9", kConventionalTxFrequency, true, false).valid);

    // The receive partition: no tolerance, and no message of its own.
    r = check("399.5", kRxPartitionFrequency, true, true);
    // The same 399.5 that passed as a trunked frequency fails here. No message appears although
    // one was asked for, so the caller has to report the refusal.
    EXPECT_FALSE(r.valid);
    EXPECT_TRUE(r.shown.isEmpty());

    // Factory mode keeps a value outside the window unless strict.
    g_FactoryMode = true;
    // In factory mode the message still appears but the value is kept, so the return value no
    // longer tells that the frequency lies outside; outOfRange does.
    r = check("398.9", kTrunkedRxFrequency, false, true);
    EXPECT_TRUE(r.valid);
    EXPECT_TRUE(r.outOfRange);
    EXPECT_EQ(r.shown.size(), 1);
    r = check("398.9", kTrunkedRxFrequency, false, false);
    EXPECT_TRUE(r.valid);
    // outOfRange is left false when messages are off, so a silent caller in factory mode cannot
    // tell this value from a good one. The strict flag below brings the refusal back.
    EXPECT_FALSE(r.outOfRange);
    EXPECT_FALSE(check("398.9", kTrunkedRxFrequency, false, false, true).valid);
}

// Covers the refusals that come before the band's limits: a blank, an unreadable text, zero where
// it is not allowed, and a value far too small to be a frequency.
TEST_F(Frequencies, BlankNumberZeroAndOverallRange)
{
    Result r = check("", kTrunkedTxFrequency, false, true);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.shown, QStringList{"Blank is not a valid frequency, you must enter a value"});
    r = check("4x", kTrunkedTxFrequency, false, true);
    EXPECT_EQ(r.shown, QStringList{"4x is not a valid frequency, you must enter a value"});
    // With zero allowed these three kinds accept it, although 0 lies outside every band window;
    // without the allowance it counts as out of range.
    for (int kind : {0, 3, 4})
        EXPECT_TRUE(check("0", kind, true, true).valid) << kind;
    r = check("0", kTrunkedRxFrequency, false, true);
    EXPECT_FALSE(r.valid);
    EXPECT_TRUE(r.outOfRange);
    // The allowance covers exactly 0. A tiny value such as 0.01 is still refused, with a message
    // of its own that names no band limits.
    r = check("0.01", kConventionalRxFrequency, true, true);
    EXPECT_FALSE(r.valid);
    EXPECT_TRUE(r.outOfRange);
    EXPECT_EQ(r.shown, QStringList{"0.01 is not a valid frequency."});
    // 80.5 reads as 805 MHz: outside the band.
    EXPECT_FALSE(check("80.5", kTrunkedRxFrequency, false, false).valid);
}

// The raster depends on the band: B1 also takes multiples of 2.5 kHz, H5 only of 5 or 6.25 kHz.
// 155.0025 MHz is 62001 steps of 2.5 kHz and passes on B1, while 400.0025 MHz is 80000.5 steps of
// 5 kHz and fails on H5.
TEST_F(Frequencies, Raster)
{
    band("B1", 2);
    EXPECT_TRUE(check("155.0025", kTrunkedRxFrequency, false, true).valid);
    Result r = check("155.0015", kTrunkedRxFrequency, false, true);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.shown, QStringList{"Frequency must be divisible by 2.5kHz, 5kHz or 6.25kHz"});
    band("H5", 6);
    r = check("400.0025", kTrunkedRxFrequency, false, true);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.shown, QStringList{"Frequency must be divisible by 5kHz or 6.25kHz"});
    // 400.00625 MHz is 64001 steps of 6.25 kHz, so it passes without being a multiple of 5 kHz.
    EXPECT_TRUE(check("400.00625", kTrunkedRxFrequency, false, true).valid);
    EXPECT_TRUE(check("400.005", kTrunkedTxFrequency, false, true).valid);
}

// The check puts a frequency into class 0 (none), 1 or 2. For transmitting, class 1 is accepted
// with an information dialog and class 2 is refused with an error. For receiving, both are
// accepted without a dialog, but the class is still handed back.
TEST_F(Frequencies, DistressFrequencies)
{
    band("B1", 2);
    Result r = check("156.8", kConventionalTxFrequency, true, true);
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(r.distress, 1);
    ASSERT_EQ(r.shown.size(), 1);
    EXPECT_TRUE(r.shown[0].startsWith("The frequency '156.800 MHz' falls in the range 156.8 MHz"));
    EXPECT_EQ(sink().shown.back().title, "Distress and Safety Frequencies");
    EXPECT_EQ(lastIcon(), plat::DialogType::Information);

    r = check("156.8", kConventionalRxFrequency, true, true);
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(r.distress, 1);
    EXPECT_TRUE(r.shown.isEmpty());

    // 243 MHz needs another band: the distress rule can only be seen when the frequency is not
    // already refused by the band window.
    band("D1", 4);
    r = check("243", kConventionalTxFrequency, true, true);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(r.distress, 2);
    ASSERT_EQ(r.shown.size(), 1);
    EXPECT_TRUE(r.shown[0].startsWith("The frequency '243.000 MHz' falls within one of the ranges"));
    EXPECT_EQ(lastIcon(), plat::DialogType::Error);
    r = check("243", kConventionalRxFrequency, true, true);
    EXPECT_TRUE(r.valid);
    EXPECT_EQ(r.distress, 2);
    EXPECT_TRUE(r.shown.isEmpty());

    // The classifier takes the hertz text, as PadChannelFreq makes it, and not the megahertz the
    // user typed.
    EXPECT_EQ(CheckDistressFrequency("406050000", false), 2);
    EXPECT_EQ(CheckDistressFrequency("157180000", false), 0);
    EXPECT_EQ(CheckDistressFrequency("156425000", false), 1);
}

// A failure inside the check does not reach the caller: it is reported in a dialog that names the
// routine, even with messages off, and the frequency counts as refused.
TEST_F(Frequencies, FailureInsideIsReported)
{
    // Only the index is changed, to one that makes the check fail inside; the band code stays as
    // it was.
    g_BandIndex = 12;
    const Result r = check("400", kTrunkedRxFrequency, false, false);
    EXPECT_FALSE(r.valid);
    ASSERT_EQ(r.shown.size(), 1);
    EXPECT_TRUE(r.shown[0].contains("[Validate Frequency]")) << r.shown[0].toStdString();
    // Also in a debug run.
    g_DebugMode = true;
    EXPECT_FALSE(check("400", kTrunkedRxFrequency, false, false).valid);
    // Switched off by hand because the fixture's TearDown does not reset it.
    g_DebugMode = false;
}

// The channel spacing and both frequencies have to be multiples of one common step. 12.5 kHz,
// 400.0125 MHz and 410.0125 MHz are all multiples of 6.25 kHz. In the third row the spacing and
// the receive frequency fit 5 kHz, but 410.0125 MHz does not, so no single step serves all three.
TEST_F(Frequencies, SynthesiserFactor)
{
    struct Case {
        const char *band, *spacing, *rx, *tx;
        int16_t index;
        bool valid;
        const char* message;
    };
    const Case cases[] = {
        {"H5", "12.5", "400.0125", "410.0125", 6, true, ""},
        {"H5", "10", "400.010", "410.010", 6, true, ""},
        {"H5", "10", "400.010", "410.0125", 6, false,
         "There is no common Synth Frequency Factor. The Channel Spacing, the Rx Freq and the Tx Freq must be divisable by 5kHz or 6.25kHz."},
        {"B1", "7.5", "150.0025", "155.0075", 2, true, ""},
        {"B1", "7.5", "150.0025", "155.0010", 2, false,
         "The Tx Freq does not have the same Synth Frequency Factor as the Rx Freq and the Channel Spacing"},
        {"B1", "7.5", "150.0010", "155.0025", 2, false,
         "The Rx Freq does not have the same Synth Frequency Factor as the Tx Freq and the Channel Spacing"},
        {"B1", "7.5", "150.0010", "155.0010", 2, false,
         "The Channel Spacing does not have the same Synth Frequency Factor as the Tx Freq and the Rx Freq"},
        {"B1", "6", "150.0025", "155.0025", 2, false,
         "There is no common Synth Frequency Factor. The Channel Spacing, the Rx Freq and the Tx Freq must be divisable by 2.5kHz, 5kHz or 6.25kHz."},
    };
    for (const Case& c : cases) {
        // The band has to be set before the call because it decides which steps count: 2.5 kHz
        // does on B1 and not on H5, and the message lists the steps accordingly.
        band(c.band, c.index);
        clearBoxes();
        EXPECT_EQ(ValidateSynthFactor(c.spacing, c.rx, c.tx, true), c.valid) << c.spacing << " " << c.rx << " " << c.tx;
        EXPECT_EQ(shownTexts().value(0), c.message) << c.spacing << " " << c.rx << " " << c.tx;
    }
}

namespace {

// Tests whether a function may be put on a key. The radio model is a global that the rules read,
// so it is put back to 0 after each test.
class KeyFunctions : public raluntest::ValidationTest {
protected:
    void TearDown() override
    {
        g_RadioModel = 0;
        ValidationTest::TearDown();
    }
};

} // namespace

// Two kinds of rule are tested. The model rule is quiet unless messages are asked for; the rules
// about a missing setting show their text even with the flag off, because the user has to change
// another page first.
TEST_F(KeyFunctions, ModelAndSettingRules)
{
    g_RadioModel = 17;
    clearBoxes();
    EXPECT_FALSE(ValidateKeyFunctionForModel("Keypad Lock", false, false));
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(ValidateKeyFunctionForModel("Night Use", false, true));
    EXPECT_EQ(shownTexts(), QStringList{"Night Use can not be selected with an " + app::AppGetRadioModel(17) + " Radio."});

    // This model allows all the functions in the table, so each refusal below comes from the
    // setting and not from the model.
    g_RadioModel = 18;
    struct Case {
        const char* function;
        const char* field;
        // A QVariant because some settings are numbers and others words, such as "Partial" and
        // "Full".
        QVariant value;
        bool allowed;
        const char* message; // shown whatever the message flag
    };
    // Each function depends on one setting, given first in its refusing and then in its accepting
    // state. Night Use passes although no keypad lock group is set, which shows that a missing
    // group blocks only Keypad Lock.
    const Case cases[] = {
        {"Keypad Lock", "KLDNumber", 0, false, "At least one keypad lock group must be selected."},
        {"Keypad Lock", "KLDNumber", 1, true, ""},
        {"Site Select", "SiteSelect", 0, false, "Site Select (on the Hunting Parameters form) must be enabled before it can used from a function key."},
        {"Site Select", "SiteSelect", 1, true, ""},
        {"Monitor", "AccessConvChannels", 0, false, "Access Conventional Channels (on the Conventional Channels form) must be enabled before Monitor can used from a function key."},
        {"Monitor", "AccessConvChannels", 1, true, ""},
        {"Queue On/Off", "CallQueuing", "Partial", false, "Call Queuing (on the Call Options form) must be set to Full before it can used from a function key."},
        {"Queue On/Off", "CallQueuing", "Full", true, ""},
        {"SOS Call", "EmergencyCallString", "NONE", false, "SOS Call String (on the SOS Options form) must be defined before it can used from a function key."},
        {"SOS Call", "EmergencyCallString", "999", true, ""},
        {"Night Use", "KLDNumber", 0, true, ""},
    };
    for (const Case& c : cases) {
        network(c.field, c.value);
        clearBoxes();
        EXPECT_EQ(ValidateKeyFunctionForModel(c.function, false, false), c.allowed) << c.function;
        EXPECT_EQ(shownTexts().value(0), c.message) << c.function;
    }
}

// With the call type set to Prime Emergency Number, one of the three parts being non-zero is
// enough. With Despatcher the parts do not matter, and all three are 0 again at that point.
TEST_F(KeyFunctions, LoneWorkerNeedsAPrimeEmergencyNumber)
{
    network("LoneWorkerCallType", "Prime Emergency Number");
    network("PrimeEmergNum", 0);
    network("PrimeEmergIdent", 0);
    network("PrimeEmergPrefix", 0);
    EXPECT_FALSE(ValidateKeyFunctionForModel("Lone Worker", false, false));
    EXPECT_EQ(shownTexts().size(), 1);
    for (const char* field : {"PrimeEmergNum", "PrimeEmergIdent", "PrimeEmergPrefix"}) {
        network(field, 5);
        EXPECT_TRUE(ValidateKeyFunctionForModel("Lone Worker", false, false)) << field;
        // Set back to 0 so that the next round tests its own field alone.
        network(field, 0);
    }
    network("LoneWorkerCallType", "Despatcher");
    EXPECT_TRUE(ValidateKeyFunctionForModel("Lone Worker", false, false));
}

// Without the key settings page open, the page's groups are those of the
// row (the page's own ticks: test_keysettingspage.cpp).
TEST_F(KeyFunctions, KeypadLockGroupsWithoutThePageAreTheRows)
{
    // With the second argument true, the groups are read from KLDModeKeys and the other key
    // fields, not from the KLDNumber count used in the table above. One group set is enough.
    g_RadioModel = 18;
    EXPECT_FALSE(ValidateKeyFunctionForModel("Keypad Lock", true, false));
    network("KLDModeKeys", 1);
    clearBoxes();
    EXPECT_TRUE(ValidateKeyFunctionForModel("Keypad Lock", true, false));
    EXPECT_TRUE(shownTexts().isEmpty());
}

// Searches the stored key fields for a function name, on external keys as well as on the radio's
// own and for long and short presses alike. The name has to match with its case, so "monitor" does
// not find "Monitor".
TEST_F(KeyFunctions, AssignedToAnyKey)
{
    EXPECT_FALSE(ValidateKeySettings("Monitor"));
    network("ExternalFuncKey2Long", "Monitor");
    EXPECT_TRUE(ValidateKeySettings("Monitor"));
    EXPECT_FALSE(ValidateKeySettings("monitor"));
    network("FuncKey1Short", "SOS Call");
    EXPECT_TRUE(ValidateKeySettings("SOS Call"));
}

TEST_F(KeyFunctions, FailureIsReportedAsRefusal)
{
    // Takes away the record that the settings are read from, so the check fails inside. The result
    // is a refusal together with a dialog, which appears even with messages off, and no exception
    // reaches the caller.
    g_rsNonGridData.reset();
    EXPECT_FALSE(ValidateKeyFunctionForModel("Monitor", false, false));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("ValidateFunc FunctionKeys"));
}

// With another language set, the validators expect the translated word: the English "Disabled" and
// "NONE" are refused and the texts from NLSFmt are accepted. Code that passes a fixed word has to
// translate it first.
TEST_F(TrunkedValidators, WordsAreComparedWithTheirTranslation)
{
    raluntest::ShippedDictionary().SetLanguage(3); // French
    EXPECT_FALSE(ValidateMPTDynRegroup("Disabled"));
    EXPECT_TRUE(ValidateMPTDynRegroup(NLSFmt("Disabled")));
    EXPECT_FALSE(ValidateFuncKeyPresetCall("NONE"));
    EXPECT_TRUE(ValidateFuncKeyPresetCall(NLSFmt("NONE")));
    // The translated NONE is still recognised as the word that is no call string, and the refusal
    // comes in the chosen language too.
    const Outcome none = withMessage([] { return ValidatePresetCallString(NLSFmt("NONE"), true); });
    EXPECT_FALSE(none.result);
    EXPECT_EQ(none.message, NLSFmt("NONE is not a valid Preset Call String"));
    // The dictionary is shared by the tests, so the language is put back; otherwise later
    // comparisons with English words and messages would fail.
    raluntest::ShippedDictionary().SetLanguage(1);
}

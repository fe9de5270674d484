// The common failure reporter, the read-correction log and the hexadecimal
// conversion.
#include "RalunTestSupport.h"
#include "func/CommonFunc.h"

using namespace ralun;

namespace {
class Errors : public raluntest::RalunTest {};
} // namespace

TEST_F(Errors, ReporterWordsCurableFailuresAndStaysSilentForOthers)
{
    // Error 8005 names the current port in its text, so the port is set to a known number before
    // the table runs.
    g_CommPort = 7;
    const struct {
        long number;
        const char* shown; // nullptr: nothing
    } cases[] = {
        {0, nullptr},
        {524, nullptr},
        {3426, nullptr},
        {68, "Can not access file - no disk in drive."},
        {70, "Can not access file - disk is read only."},
        {75, "Can not access file - file is read only."},
        {8002, "A communication port has been selected that does not exist on the PC, please select another port "
               "from menu File->Preferences."},
        {8005, "Communication port 7 already in use, please select another port from menu File->Preferences."},
        {3021, "Error: 3021 No current record. [Somewhere]"},
    };
    for (const auto& c : cases) {
        sink().Reset();
        // Only 3021 gets a description, because its expected text quotes the number, the
        // description and the location. The other shown texts come out with an empty description
        // and without "Somewhere".
        plat::Err().Set(c.number, c.number == 3021 ? QStringLiteral("No current record.") : QString());
        DisplayError("Somewhere");
        // The silent numbers must leave the sink empty, and the checks on its first entry below
        // would then have nothing to index.
        if (!c.shown) {
            EXPECT_TRUE(sink().shown.empty()) << c.number;
            continue;
        }
        EXPECT_EQ(shownTexts(), QStringList{c.shown}) << c.number;
        EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
        EXPECT_EQ(sink().shown[0].title, "KV4700 Ralun Application");
    }
}

TEST_F(Errors, TypeMismatchInIncrIsReportedWithItsLocation)
{
    QVariant n = 5;
    // Incr both returns the sum and writes it back to its argument: 5 + 3 gives 8 in each.
    EXPECT_EQ(Incr(n, 3).toLongLong(), 8);
    EXPECT_EQ(n.toLongLong(), 8);
    QVariant text = QStringLiteral("abc");
    // The mismatch does not reach the caller as an exception: Incr reports it itself and returns
    // 0.
    EXPECT_EQ(Incr(text, 1).toInt(), 0);
    EXPECT_EQ(shownTexts(), QStringList{"Error: 13 Type mismatch [Common Functions - Incr]"});
}

TEST_F(Errors, LogHoldsTitleAndEntriesWithoutATrailingLineEnd)
{
    g_ErrorLog = "Validation Errors on Reading Radio";
    ValidateError("Channel", "X", "NONE");
    ValidateError("Tone", "Y", "NONE");
    EXPECT_EQ(g_ErrorLog, "Validation Errors on Reading Radio\r\n"
                          "The Field: Channel has invalid data: X It was set to: NONE\r\n"
                          "The Field: Tone has invalid data: Y It was set to: NONE");
    // Each entry brings its line end in front of it, so a title and two entries split into exactly
    // three parts, with no empty one at the end.
    EXPECT_EQ(g_ErrorLog.split("\r\n").size(), 3);
    EXPECT_TRUE(g_ErrorLogged);
    // The flag is cleared first to show that LogError sets it again even for an empty text, which
    // still adds its line end.
    g_ErrorLogged = false;
    LogError("");
    EXPECT_TRUE(g_ErrorLog.endsWith("NONE\r\n"));
    EXPECT_TRUE(g_ErrorLogged);
}

TEST_F(Errors, HexTextToNumber)
{
    const struct {
        const char* hex;
        int32_t value;
        bool box;
    } cases[] = {{"7FFFFFFF", 2147483647, false}, {"10", 16, false}, {"", 0, false},
                 {"00FF", 255, false},            {"G", 0, true},    {"1g", 0, true}};
    // Empty text counts as 0 without a box, while a character that is no hexadecimal digit gives 0
    // with one, even after a valid digit as in "1g".
    for (const auto& c : cases) {
        sink().Reset();
        EXPECT_EQ(ConHexNumToLng(c.hex), c.value) << c.hex;
        if (c.box) {
            ASSERT_EQ(sink().shown.size(), 1u) << c.hex;
            EXPECT_EQ(sink().shown[0].title, "ConHexNumToLng");
            EXPECT_EQ(shownTexts(), QStringList{"Error Number: 0,"});
        } else {
            EXPECT_TRUE(sink().shown.empty()) << c.hex;
        }
    }
    // 80000000 is 2147483648, one more than a signed 32-bit number holds. Unlike a bad digit, this
    // overflow is thrown to the caller.
    EXPECT_THROW(ConHexNumToLng("80000000"), plat::VbError);
}

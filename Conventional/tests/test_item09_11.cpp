// Items 9 (default mode, channel selector), 10 (keypad lock) and 11 (volume
// limits, scrambler inversion frequency, enhanced audio).
#include "test_generalitems.h"

using namespace mavek;
using mavektest::Settings;

namespace {
// The three fixtures add nothing to the base; they give each item's tests a suite name of their
// own.
class Item9 : public mavektest::GeneralItemsTest {};
class Item10 : public mavektest::GeneralItemsTest {};
class Item11 : public mavektest::GeneralItemsTest {};
} // namespace

TEST_F(Item9, ModeTextsAndTheirCodes)
{
    const char* const modes[] = {"NONE", "Channel", "Selcall", "DTMF", "Status", "Address Book", "Menu"};
    const char* const selectors[] = {"Normal", "Disabled", "Reassign", "Zones - Channel Selection",
                                     "Zones - Zone Selection"};
    // There are seven modes but five selectors, so code % 5 wraps round: code 6 pairs Menu with
    // Disabled and gives 0601. Both arrays are in code order, and moving an entry changes the byte
    // expected for it.
    for (int code = 0; code < 7; ++code) {
        SCOPED_TRACE(modes[code]);
        const char* selector = selectors[code % 5];
        const QString bytes = Build(9, {{"cboDefaultMode", modes[code]}, {"cboChannelSelector", selector}});
        EXPECT_EQ(bytes, QStringLiteral("%1%2").arg(code, 2, 16, QChar('0')).arg(code % 5, 2, 16, QChar('0')));
        ASSERT_TRUE(Read(9, bytes));
        // Holds for the fixture's default model. Other models turn some codes into Channel, as
        // ReadRepairs shows.
        EXPECT_EQ(Get("cboDefaultMode"), modes[code]); // the KV4720 knows them all
        EXPECT_EQ(Get("cboChannelSelector"), selector);
    }
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Item9, UnknownTextsWhenWriting)
{
    // A missing mode is reported once and written as 0; the selector still
    // goes in. An unknown selector is 0 without a message.
    EXPECT_EQ(Build(9, {{"cboDefaultMode", "X"}, {"cboChannelSelector", "Reassign"}}), "0002");
    EXPECT_EQ(shownTexts(), QStringList{"Invalid default mode. [Item9 To File]"});
    // The size stays 1 because the sink still holds the message of the first Build; the unknown
    // selector added none.
    EXPECT_EQ(Build(9, {{"cboDefaultMode", "Menu"}, {"cboChannelSelector", "Sideways"}}), "0600");
    EXPECT_EQ(shownTexts().size(), 1);
}

TEST_F(Item9, ReadRepairs)
{
    // Which modes are accepted depends on the model: 2 is kept on 16 but replaced on 15, while 4
    // is kept on 15. A selector beyond the list, 07 in the last row, becomes Normal without a log
    // line, so that row expects just the line for the mode.
    const struct {
        int model;
        const char* bytes;
        const char* mode;
        const char* selector;
        QStringList log;
    } cases[] = {
        {15, "0200", "Channel", "Normal", {"The field: DefaultMode has invalid data: 2 It was set to: Channel"}},
        {14, "0300", "Channel", "Normal", {"The field: DefaultMode has invalid data: 3 It was set to: Channel"}},
        {16, "0200", "Selcall", "Normal", {}},
        {15, "0404", "Status", "Zones - Zone Selection", {}},
        {16, "0707", "Channel", "Normal", {"The field: DefaultMode has invalid data: 7 It was set to: Channel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Must be set before Read, which judges the mode by the model.
        g_RadioModel = c.model;
        ASSERT_TRUE(Read(9, c.bytes));
        EXPECT_EQ(Get("cboDefaultMode"), c.mode);
        EXPECT_EQ(Get("cboChannelSelector"), c.selector);
        EXPECT_EQ(LogLines(), c.log);
    }
}

TEST_F(Item10, OneBitPerKeyGroup)
{
    // The order is the bit order: keys[0] is bit 0 and keys[7] is bit 7.
    const char* const keys[] = {"chkKLDPTT",    "chkKLDExternalPTT", "chkKLDFunctionKeys",        "chkKLDExternalFunction",
                                "chkKLDModeKeys", "chkKLDNumber",      "chkDirectionalControlKeys", "chkKLDVolKeys"};
    Settings s;
    // A5 is 1010 0101, so boxes 0, 2, 5 and 7 are on. The read below uses its complement 5A, so
    // every box has to change and none can pass on its old value.
    for (int bit = 0; bit < 8; ++bit)
        s[keys[bit]] = (0xA5 >> bit) & 1 ? "1" : "0";
    EXPECT_EQ(Build(10, s), "A5");
    ASSERT_TRUE(Read(10, "5A"));
    for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(Get(keys[bit]), (0x5A >> bit) & 1 ? "1" : "0") << keys[bit];
    // Not validated: a box that is no number is refused by the item.
    EXPECT_EQ(Build(10, {{"chkKLDPTT", "X"}, {"chkKLDVolKeys", "0"}}), "5A"); // as read, PTT not written
    EXPECT_EQ(shownTexts(), QStringList{"An error occurred in the SetByte Sub of clsItem."});
}

TEST_F(Item11, DatabaseValuesGiveTheseBytesByVersion)
{
    // 3333 is 13 * 256 + 5, stored high byte first as 0D 05. Enhanced audio is bit 2 of byte 3
    // (04), and the maximum of 200 is C8 in byte 4.
    const Settings s = {{"txtMinVolLevel", "5"}, {"txtScramblerInvFreq", "3333"}, {"chkEnhancedAudio", "1"},
                        {"txtMaxVolLevel", "200"}};
    const struct {
        const char* version;
        const char* bytes;
    } cases[] = {
        {"0101", "050D0500"},   // four bytes: no maximum, no enhanced audio
        {"0102", "050D0500C8"}, // maximum from 102, enhanced audio above 102
        {"0103", "050D0504C8"},
        {"0104", "050D0504C8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        g_DatabaseVersion = c.version;
        EXPECT_EQ(Build(11, s), c.bytes);
    }
    // Missing keys are written as 0; 2850 Hz is 0B 22.
    EXPECT_EQ(Build(11, {{"txtMinVolLevel", "X"}, {"txtScramblerInvFreq", "X"}, {"txtMaxVolLevel", "X"},
                         {"chkEnhancedAudio", "0"}}),
              "0000000000");
    // Characters 2 to 5 are bytes 1 and 2, the frequency: 11 * 256 + 34 = 2850.
    EXPECT_EQ(Build(11, {{"txtScramblerInvFreq", "2850"}}).mid(2, 4), "0B22");
    EXPECT_TRUE(sink().shown.empty());
}

// Unlike a missing key, which is written as 0, a text that can't be converted ends the whole
// transform: it returns false and shows a single message that names the item.
TEST_F(Item11, AFrequencyThatIsNoNumberFailsTheTransform)
{
    Build(11, {{"txtScramblerInvFreq", "fast"}});
    EXPECT_FALSE(lastResult);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("Error: 13 "));
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item11 Transformation Function]"));
}

TEST_F(Item11, BytesGiveTheseDatabaseValues)
{
    // Both values differ from what the first read should leave in the maximum, so they separate
    // the two rules for absent fields: the maximum is overwritten with 255, while enhanced audio
    // keeps its 1.
    Set({{"chkEnhancedAudio", "1"}, {"txtMaxVolLevel", "100"}});
    g_DatabaseVersion = "0101";
    ASSERT_TRUE(Read(11, "050D0500"));
    EXPECT_EQ(Get("txtMinVolLevel"), "5");
    EXPECT_EQ(Get("txtScramblerInvFreq"), "3333");
    EXPECT_EQ(Get("txtMaxVolLevel"), "255"); // not in the item below 102
    EXPECT_EQ(Get("chkEnhancedAudio"), "1"); // kept
    EXPECT_FALSE(g_ErrorLogged);

    g_DatabaseVersion = "0104";
    ASSERT_TRUE(Read(11, "FF0B2200C8"));
    EXPECT_EQ(Get("txtMinVolLevel"), "255");
    EXPECT_EQ(Get("txtScramblerInvFreq"), "2850");
    EXPECT_EQ(Get("chkEnhancedAudio"), "0");
    EXPECT_EQ(Get("txtMaxVolLevel"), "200");

    // 0A EF is 2799 Hz, below the range; 0D 06 is 3334 Hz, above it.
    for (const char* bytes : {"000AEF0400", "000D060400"}) {
        ASSERT_TRUE(Read(11, bytes));
        EXPECT_EQ(Get("txtScramblerInvFreq"), "2850");
    }
    // Two bad frequencies were read, but the list holds the line of the second alone, since the
    // log lines are those of the latest read.
    EXPECT_EQ(LogLines(), QStringList{"The field: Scrambler Inversion Frequency has invalid data: 3334 It was set to: 2850"});
}

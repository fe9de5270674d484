// Items 14 (data parameters) and 16 (tones to activate, deactivation timer).
#include "test_generalitems.h"

using namespace mavek;
using mavektest::Settings;

namespace {

class Item14 : public mavektest::GeneralItemsTest {};
class Item16 : public mavektest::GeneralItemsTest {};

// No identity, no XON, XOFF 13, SDM auto-acknowledge on, sub-audible
// signalling ignored, the transparent mode off, 9600 baud.
const Settings kNoIdentity = {
    {"txtDataIdentity", "NONE"},      {"txtXOn", "NONE"},           {"txtXOff", "13"},
    {"chkSDMAutoAck", "1"},           {"chkIgnoreSubSig", "1"},     {"chkTransparentModeEscapeSeq", "0"},
    {"chkTransparentModeAutoStart", "0"}, {"cboTransparentModeBaudRate", "9600"}, {"txtDataControlStatus", "NONE"},
    {"txtDataLeadInDelay", "500"},    {"txtSDMWaitForAck", "6"},    {"txtSDMAutoAckDelay", "500"},
};
const char* const kNoIdentityBytes = "FF7FFF7FFF7F7F7F0013FF190605";

// Identity AB12 (right-aligned in eight places), XON 11, XOFF 13, the
// transparent mode with escape sequence, automatic start and 1200 baud.
const Settings kIdentity = {
    {"txtDataIdentity", "AB12"},      {"txtXOn", "11"},             {"txtXOff", "13"},
    {"chkSDMAutoAck", "0"},           {"chkIgnoreSubSig", "0"},     {"chkTransparentModeEscapeSeq", "1"},
    {"chkTransparentModeAutoStart", "1"}, {"cboTransparentModeBaudRate", "1200"}, {"txtDataControlStatus", "7"},
    {"txtDataLeadInDelay", "40"},     {"txtSDMWaitForAck", "20"},   {"txtSDMAutoAckDelay", "12000"},
};
const char* const kIdentityBytes = "202020A041C2B1B2111307021478";

} // namespace

TEST_F(Item14, DatabaseValuesGiveTheseBytesAndBack)
{
    const struct {
        const char* name;
        const Settings& settings;
        const char* bytes;
    } cases[] = {{"no identity", kNoIdentity, kNoIdentityBytes}, {"identity AB12", kIdentity, kIdentityBytes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Build(14, c.settings), c.bytes);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
        Set({{"chkTransparentModeEscapeSeq", "0"}, {"chkTransparentModeAutoStart", "0"}, {"chkInhibitRTS", "0"},
             {"chkInhibitCTS", "1"}});
        ASSERT_TRUE(Read(14, c.bytes));
        for (auto it = c.settings.begin(); it != c.settings.end(); ++it)
            EXPECT_EQ(Get(it.key()), it.value()) << it.key().toStdString();
        // The handshake boxes have no place in the item.
        EXPECT_EQ(Get("chkInhibitRTS"), "1");
        EXPECT_EQ(Get("chkInhibitCTS"), "0");
        EXPECT_FALSE(g_ErrorLogged);
    }
}

TEST_F(Item14, WritingRules)
{
    Set(kIdentity);
    const struct {
        const char* name;
        Settings settings;
        int byte;
        const char* value;
    } cases[] = {
        {"one-digit XON", {{"txtXOn", "D"}}, 8, "0D"},
        {"baud 4800", {{"cboTransparentModeBaudRate", "4800"}}, 7, "B2"},
        {"baud 2400", {{"cboTransparentModeBaudRate", "2400"}}, 6, "B1"},
        {"missing baud rate is 9600", {{"cboTransparentModeBaudRate", "X"}}, 6, "31"},
        {"escape sequence off", {{"chkTransparentModeEscapeSeq", "0"}}, 4, "C1"},
        {"lead-in rounded half to even", {{"txtDataLeadInDelay", "50"}}, 11, "02"},
        {"long identity keeps its first eight", {{"txtDataIdentity", "ABCDEFGHIJ"}}, 7, "C8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Set(kIdentity);
        EXPECT_EQ(Build(14, c.settings).mid(2 * c.byte, 2), c.value);
        EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
    }
    Set(kIdentity);
    EXPECT_EQ(Build(14, {{"cboTransparentModeBaudRate", "19200"}}).mid(12, 4), "3132");
    EXPECT_EQ(shownTexts(), QStringList{"Invalid Transparent Mode Baud Rate"});
}

TEST_F(Item14, ANumberFieldThatIsNoNumberFailsTheTransform)
{
    Set(kIdentity);
    EXPECT_EQ(Build(14, {{"chkIgnoreSubSig", "X"}}), QString(28, '0'));
    EXPECT_FALSE(lastResult);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item14 Transformation Function]"));
}

TEST_F(Item14, ReadRepairs)
{
    const struct {
        const char* name;
        const char* bytes;
        const char* key;
        const char* stored;
        const char* line;
    } cases[] = {
        {"identity of blanks", "A0A0A0A0A0A0A0A0111307021478", "txtDataIdentity", "NONE",
         "The field: Data Identity has invalid data:  It was set to: NONE"},
        {"identity with a character outside the set", "202020A023C2B1B2111307021478", "txtDataIdentity", "NONE",
         "The field: Data Identity has invalid data: #B12 It was set to: NONE"},
        {"identity in lower case", "202020A061C2B1B2111307021478", "txtDataIdentity", "aB12", nullptr},
        {"lead-in 20", "202020A041C2B1B2111307011478", "txtDataLeadInDelay", "500",
         "The field: Data Lead In Delay has invalid data: 20 It was set to: 500"},
        {"wait 0", "202020A041C2B1B2111307020078", "txtSDMWaitForAck", "6",
         "The field: SDM Wait for Acknowledgment has invalid data: 0 It was set to: 6"},
        {"auto-acknowledge delay 0", "202020A041C2B1B2111307021400", "txtSDMAutoAckDelay", "500",
         "The field: SDM Auto Acknowledge Delay has invalid data: 0 It was set to: 500"},
        {"control status 255 is none", "202020A041C2B1B21113FF021478", "txtDataControlStatus", "NONE", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Read(14, c.bytes));
        EXPECT_EQ(Get(c.key), c.stored);
        EXPECT_EQ(LogLines(), c.line ? QStringList{c.line} : QStringList{});
    }
}

TEST_F(Item14, ClearedTransparentModeBitsLeaveTheBoxes)
{
    Set({{"chkTransparentModeEscapeSeq", "1"}, {"chkTransparentModeAutoStart", "1"}});
    ASSERT_TRUE(Read(14, kNoIdentityBytes)); // escape bit 1, start bit 0
    EXPECT_EQ(Get("chkTransparentModeEscapeSeq"), "1");
    EXPECT_EQ(Get("chkTransparentModeAutoStart"), "1");
}

TEST_F(Item16, TonesToActivateAndDeactivationTimer)
{
    EXPECT_EQ(Build(16, {{"cboTones2Activate", "5"}, {"txtDeactivationTimer", "100"}}), "0364");
    ASSERT_TRUE(Read(16, "0364"));
    EXPECT_EQ(Get("cboTones2Activate"), "5");
    EXPECT_EQ(Get("txtDeactivationTimer"), "100");
    EXPECT_FALSE(g_ErrorLogged);

    ASSERT_TRUE(Read(16, "6565"));
    EXPECT_EQ(Get("cboTones2Activate"), "2");
    EXPECT_EQ(Get("txtDeactivationTimer"), "0");
    EXPECT_EQ(LogLines(), (QStringList{"The field: Number of Tones to Activate has invalid data: 101 It was set to: 2",
                                       "The field: Deactivation Timer has invalid data: 101 It was set to: 0"}));
}

TEST_F(Item16, ANumberOfTonesThatIsNoNumberFailsEvenInDebugMode)
{
    g_DebugMode = true;
    EXPECT_EQ(Build(16, {{"cboTones2Activate", "many"}, {"txtDeactivationTimer", "9"}}), "0000");
    g_DebugMode = false;
    EXPECT_FALSE(lastResult);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item16 Transformation Function]"));
}

// The field tables of the item transforms, walked both ways over a store.
#include "MavekTestSupport.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "MapStore.h"
#include "transforms/FieldCodec.h"

#include <QMap>

using namespace mavek;
using namespace mavek::codec;

namespace {
using mavektest::MapStore;

// Both ends are accepted. A text that is no number becomes 0 in toInt and is refused by the lower
// bound.
bool upTo100(const QString& v, bool) { return v.toInt() >= 10 && v.toInt() <= 100; }

const FieldTable& table()
{
    // Three bytes, with bits counted from the lowest. No field owns bit 7 of byte 0, so that byte
    // reaches 7F at most. The list leaves out code 1, which gives the read test an invalid code.
    static const FieldTable t = {
        {.byte = 0, .bit = 0, .bits = 1, .key = "chkA", .kind = Kind::Check},
        {.byte = 0, .bit = 1, .bits = 1, .key = "chkInv", .kind = Kind::CheckInverted},
        {.byte = 0, .bit = 2, .bits = 2, .key = "cboList", .kind = Kind::Options,
         .options = {{0, "NONE"}, {2, "Busy"}, {3, "Mute"}}, .label = "Tx Inhibit", .replacement = "NONE"},
        {.byte = 0, .bit = 4, .bits = 1, .key = "chkGrey", .kind = Kind::Value, .notWritten = "2"},
        {.byte = 0, .bit = 5, .bits = 1, .key = "chkNew", .kind = Kind::Check,
         .writeIf = VersionAbove(101), .readIf = VersionAbove(101), .readElse = "0"},
        {.byte = 0, .bit = 6, .bits = 1, .key = "txtPIN", .kind = Kind::Custom, .writeOnly = true,
         .writeValue = [](const Store& s) { return s.get("txtPIN") != "NONE" ? QStringLiteral("1") : QString(); }},
        {.byte = 1, .bit = 0, .bits = 8, .key = "txtDelay", .kind = Kind::Scaled, .factor = 10,
         .validator = upTo100, .label = "Delay", .replacement = "50"},
        {.byte = 2, .bit = 0, .bits = 8, .key = "cboMode", .kind = Kind::Options,
         .options = {{1, "Low"}, {2, "High"}}, .unmatched = Unmatched::Code, .unmatchedCode = 1,
         .unmatchedMessage = "Invalid data. %0:s", .unmatchedArgument = "[Item99 To File]",
         .replacement = "Low"},
    };
    return t;
}

class FieldCodecTest : public mavektest::MavekTest {
protected:
    app::clsItem item(const QString& hex = "000000")
    {
        // Two hex digits for each byte; the default is the table's three bytes, all zero.
        app::clsItem i;
        i.setStrItem(hex);
        return i;
    }
};
} // namespace

TEST_F(FieldCodecTest, WritesEachFieldByItsRule)
{
    g_DatabaseVersion = "0104";
    MapStore m;
    m.values = {{"chkA", "1"}, {"chkInv", "0"},   {"cboList", "Mute"}, {"chkGrey", "1"},
                {"chkNew", "1"}, {"txtPIN", "1234"}, {"txtDelay", "85"},  {"cboMode", "High"}};
    app::clsItem i = item();
    // True walks from the store into the item, false from the item into the store.
    WalkFields(i, true, table(), m.store());
    // 1 + 2 + 3<<2 + 1<<4 + 1<<5 + 1<<6 = 0x7F; 85 / 10 rounds half to even to 8.
    EXPECT_EQ(i.strItem(), "7F0802");
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(FieldCodecTest, ConditionsGreyedBoxesAndUnmatchedTexts)
{
    // 101 itself is not above 101, so chkNew is left out although the store holds a 1 for it.
    g_DatabaseVersion = "0101";
    MapStore m;
    m.values = {{"chkA", "0"}, {"chkInv", "1"}, {"cboList", "NONE"}, {"chkGrey", "2"},
                {"chkNew", "1"}, {"txtPIN", "NONE"}, {"txtDelay", "95"}, {"cboMode", "Other"}};
    app::clsItem i = item();
    WalkFields(i, true, table(), m.store());
    // Byte 0 stays 00: the inverted box is ticked, the grey box holds its notWritten text and the
    // PIN rule returns an empty text. The unmatched mode goes out as its unmatchedCode, 01.
    EXPECT_EQ(i.strItem(), "000A01"); // 95 / 10 = 9.5 rounds to 10
    EXPECT_EQ(shownTexts(), QStringList{"Invalid data. [Item99 To File]"});
}

TEST_F(FieldCodecTest, ANumberFieldHoldingNoNumberFailsTheWalk)
{
    MapStore m;
    // The text cannot be divided by the factor 10, and the walk has to raise instead of writing
    // some number.
    m.values = {{"txtDelay", "abc"}};
    app::clsItem i = item();
    EXPECT_THROW(WalkFields(i, true, table(), m.store()), plat::VbError);
}

TEST_F(FieldCodecTest, ReadsBackAndRepairsBadValues)
{
    g_DatabaseVersion = "0104";
    // Starts the log with the heading that opens the text expected at the end.
    StartErrorLog("Validation Errors on Reading File");
    MapStore m;
    app::clsItem good = item("7F0802");
    WalkFields(good, false, table(), m.store());
    EXPECT_EQ(m.values["chkA"], "1");
    EXPECT_EQ(m.values["chkInv"], "0");
    EXPECT_EQ(m.values["cboList"], "Mute");
    EXPECT_EQ(m.values["chkGrey"], "1");
    EXPECT_EQ(m.values["chkNew"], "1");
    EXPECT_FALSE(m.values.contains("txtPIN")); // written only
    // Only whole tens survive the file: the 85 of the write test went out as 8 and returns as 8 *
    // 10.
    EXPECT_EQ(m.values["txtDelay"], "80");
    EXPECT_EQ(m.values["cboMode"], "High");
    EXPECT_FALSE(g_ErrorLogged);

    g_DatabaseVersion = "0100";
    MapStore bad;
    // Hex 24 sets bits 2 and 5. Bit 2 alone gives the list code 1; bit 5 is the one of chkNew, so
    // its 0 below can only come from readElse. FF is 255 * 10 = 2550.
    app::clsItem b = item("24FF07"); // list code 1 invalid, 2550 out of range, mode 7 unknown
    WalkFields(b, false, table(), bad.store());
    EXPECT_EQ(bad.values["cboList"], "NONE");
    EXPECT_EQ(bad.values["txtDelay"], "50");
    EXPECT_EQ(bad.values["cboMode"], "Low");
    EXPECT_EQ(bad.values["chkNew"], "0"); // not read below 102: its stored default
    // The heading and an empty line come first, then one line for each repaired field in table
    // order, with no line end after the last. The unknown mode, whose entry has no label, is set
    // to Low without a line.
    EXPECT_EQ(g_ErrorLog, "Validation Errors on Reading File\r\n\r\n"
                          "The field: Tx Inhibit has invalid data: 1 It was set to: NONE\r\n"
                          "The field: Delay has invalid data: 2550 It was set to: 50");
}

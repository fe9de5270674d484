// Items 17 (option board and related switches) and 20 (power-up messages).
#include "test_generalitems.h"

using namespace mavek;
using mavektest::Settings;

namespace {

class Item17 : public mavektest::GeneralItemsTest {};
class Item20 : public mavektest::GeneralItemsTest {};

const Settings kManDownBoard = {
    {"txtOptionBoardID", "1"},     {"txtNumberEncrypCodes", "4"},  {"txtTiltAngleCode", "2"},
    {"chkNoMovement", "1"},        {"chkManDown", "1"},            {"chkKeyPressSensing", "1"},
    {"chkSearchAlert", "1"},       {"txtChannelSelection1", "5"},  {"txtChannelSelection2", "300"},
    {"txtChannelSelection3", "509"}, {"txtChannelSelection4", "0"},
};
const char* const kManDownBoardBytes = "01033E06052CFD00";

QString hexOf(const QString& text)
{
    return QString::fromLatin1(text.toLatin1().toHex().toUpper());
}

} // namespace

TEST_F(Item17, DatabaseValuesGiveTheseBytesAndBack)
{
    EXPECT_EQ(Build(17, kManDownBoard), kManDownBoardBytes);
    ASSERT_TRUE(Read(17, kManDownBoardBytes));
    for (auto it = kManDownBoard.begin(); it != kManDownBoard.end(); ++it)
        EXPECT_EQ(Get(it.key()), it.value()) << it.key().toStdString();
    EXPECT_FALSE(g_ErrorLogged);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(Item17, WritingRules)
{
    // The man-down switches go with option board 1 only.
    Settings encryption = kManDownBoard;
    encryption["txtOptionBoardID"] = "2";
    EXPECT_EQ(Build(17, encryption).left(6), "020332");
    ASSERT_TRUE(Read(17, "0203320000000000"));
    EXPECT_EQ(Get("chkManDown"), "0");
    EXPECT_EQ(Get("chkNoMovement"), "0");

    // Missing keys: no board, one code, no tilt, no channels.
    Settings missing;
    for (auto it = kManDownBoard.begin(); it != kManDownBoard.end(); ++it)
        missing[it.key()] = "X";
    EXPECT_EQ(Build(17, missing), "0000000000000000");
    EXPECT_TRUE(lastResult);
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(Item17, ReadRepairs)
{
    // Option board 3: the range message is shown, and the log names the
    // board as unknown.
    ASSERT_TRUE(Read(17, "0300000000000000"));
    EXPECT_EQ(Get("txtOptionBoardID"), "0");
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 2"});
    EXPECT_EQ(LogLines(), QStringList{"The field: Option Board Selection has invalid data: Unknown It was set to: No Board"});

    // Five encryption codes: four, or one on the KV4710, without a log line.
    // Tilt code 3 becomes 0 likewise.
    for (const auto& [model, codes] : {std::pair{15, "4"}, std::pair{14, "1"}}) {
        g_RadioModel = model;
        ASSERT_TRUE(Read(17, "0004030000000000"));
        EXPECT_EQ(Get("txtNumberEncrypCodes"), codes) << model;
        EXPECT_EQ(Get("txtTiltAngleCode"), "0");
        EXPECT_FALSE(g_ErrorLogged);
    }

    // 510 is beyond the channels.
    ASSERT_TRUE(Read(17, "00000001FE000000"));
    EXPECT_EQ(Get("txtChannelSelection1"), "0");
    EXPECT_EQ(LogLines(),
              QStringList{"The field: Function Key Action 'Select Channel' ID has invalid data: 510 It was set to: None"});
}

TEST_F(Item17, AChannelThatIsNoNumberFailsEvenInDebugMode)
{
    Settings s = kManDownBoard;
    s["txtChannelSelection2"] = "second";
    g_DebugMode = true;
    EXPECT_EQ(Build(17, s), "01033E0005000000");
    g_DebugMode = false;
    EXPECT_FALSE(lastResult);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item17 Transformation Function]"));
}

TEST_F(Item20, MessagesArePaddedToTwelveAndCounted)
{
    const QString bytes = Build(20, {{"txtPowerUpMessage1", "HELLO"}, {"txtPowerUpMessage2", ""}});
    EXPECT_EQ(bytes, "18" + hexOf("HELLO") + QString(19, ' ').toLatin1().toHex().toUpper());
    EXPECT_EQ(g_DynamicBytes1, 25);
    ASSERT_TRUE(Read(20, bytes));
    EXPECT_EQ(Get("txtPowerUpMessage1"), "HELLO       ");
    EXPECT_EQ(Get("txtPowerUpMessage2"), QString(12, ' '));
    EXPECT_FALSE(g_ErrorLogged);

    // Both empty: nothing written, nothing counted.
    g_DynamicBytes1 = 0;
    EXPECT_EQ(Build(20, {{"txtPowerUpMessage1", ""}, {"txtPowerUpMessage2", ""}}), QString(50, '0'));
    EXPECT_EQ(g_DynamicBytes1, 0);
    Set({{"txtPowerUpMessage1", "A"}, {"txtPowerUpMessage2", "B"}});
    ASSERT_TRUE(Read(20, QString(50, '0')));
    EXPECT_EQ(Get("txtPowerUpMessage1"), "");
    EXPECT_EQ(Get("txtPowerUpMessage2"), "");

    // A message too long for its places keeps its first twelve characters.
    EXPECT_EQ(Build(20, {{"txtPowerUpMessage1", "THIRTEEN CHAR"}, {"txtPowerUpMessage2", "SERIES RADIO"}}),
              "18" + hexOf("THIRTEEN CHASERIES RADIO"));
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

TEST_F(Item20, ReadRepairs)
{
    // A character outside the display set; lower case passes.
    ASSERT_TRUE(Read(20, "18" + hexOf("MAIL@HOME   lower case  ")));
    EXPECT_EQ(Get("txtPowerUpMessage1"), "DOLV KV4700");
    EXPECT_EQ(Get("txtPowerUpMessage2"), "lower case  ");
    EXPECT_EQ(LogLines(), QStringList{"The field: PowerUp Message 1 has invalid data: MAIL@HOME    It was set to: DOLV KV4700"});

    // The second message is logged under the first one's label.
    ASSERT_TRUE(Read(20, "18" + hexOf("GOOD MORNING~~~ SUNSHINE")));
    EXPECT_EQ(Get("txtPowerUpMessage1"), "GOOD MORNING");
    EXPECT_EQ(Get("txtPowerUpMessage2"), "SERIES RADIO");
    EXPECT_EQ(LogLines(), QStringList{"The field: PowerUp Message 1 has invalid data: ~~~ SUNSHINE It was set to: SERIES RADIO"});

    // A count of 5: the five characters are the second message.
    Set({{"txtPowerUpMessage1", "KEPT"}});
    ASSERT_TRUE(Read(20, "05" + hexOf("HELLO") + QString(38, '0')));
    EXPECT_EQ(Get("txtPowerUpMessage1"), "KEPT");
    EXPECT_EQ(Get("txtPowerUpMessage2"), "HELLO");
    EXPECT_FALSE(g_ErrorLogged);
}

TEST_F(Item20, ACountBeyondTheItemReadsWhatItHolds)
{
    ASSERT_TRUE(Read(20, "28" + hexOf("DOLV KV4700 SERIES RADIO")));
    EXPECT_EQ(Get("txtPowerUpMessage1"), "DOLV KV4700 ");
    EXPECT_EQ(Get("txtPowerUpMessage2"), "SERIES RADIO");
    EXPECT_EQ(LogLines(), QStringList{"The field: PowerUp Message Length has invalid data: 40 It was set to: 24"});
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

// A message that has no row, as a malformed item 20 read leaves message 1
// (a count of 5 sets message 2 only), is written blank, never as the text
// "X" on the radio's power-up line, and counts nothing in item 68.
TEST_F(Item20, AMessageWithoutARowIsBlank)
{
    DeleteTempTables();
    ASSERT_TRUE(Read(20, "05" + hexOf("HELLO") + QString(38, '0')));
    ASSERT_EQ(Get("txtPowerUpMessage1"), "X"); // no row
    EXPECT_EQ(Build(20), "18" + hexOf(QString(12, ' ') + "HELLO" + QString(7, ' ')));
    EXPECT_EQ(Build(68).left(2), "05");

    DeleteTempTables(); // neither has a row: nothing to show
    EXPECT_EQ(Build(20), QString(50, '0'));
    EXPECT_EQ(Build(68).left(2), "00");
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join('\n').toStdString();
}

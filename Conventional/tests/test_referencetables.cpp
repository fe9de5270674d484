// The radio-message maps, the function-key action names and the audible
// indicator names.
#include "MavekTestSupport.h"

#include "platform/Dictionary.h"
#include "validation/FunctionKeyNames.h"
#include "validation/RadioMessageMaps.h"

#include <algorithm>

using namespace mavek;

namespace {
class ReferenceTables : public mavektest::MavekTest {};
} // namespace

TEST_F(ReferenceTables, RadioMessageMapsOfTheThreeLayouts)
{
    // Index 0 of the maps is left empty, so the layouts are numbered 1 to 3, from the oldest to
    // the newest.
    LoadRadioMessageMaps();
    const auto& newest = g_RadioMessageMaps[3];
    const auto& v102 = g_RadioMessageMaps[2];
    const auto& older = g_RadioMessageMaps[1];
    ASSERT_EQ(newest.size(), 127u);
    ASSERT_EQ(v102.size(), 126u);
    ASSERT_EQ(older.size(), 125u);
    EXPECT_TRUE(g_RadioMessageMaps[0].empty());

    // Telling positions of the newest map.
    const struct {
        // A position is an index into the map and a row is the message number found there. 255 at
        // positions 0, 8, 125 and 126 stands for a position without a message.
        int position;
        int16_t row;
    } pinned[] = {{0, 255},  {8, 255},  {9, 4},    {18, 13},  {19, 103}, {33, 101}, {41, 114},
                  {53, 115}, {54, 116}, {55, 113}, {84, 63},  {85, 102}, {88, 67},  {89, 67},
                  {90, 68},  {121, 107}, {124, 109}, {125, 255}, {126, 255}};
    for (const auto& p : pinned)
        EXPECT_EQ(newest[p.position], p.row) << p.position;

    // Version 102 lacks row 116, the older layouts row 115 as well.
    EXPECT_TRUE(std::equal(newest.begin(), newest.begin() + 54, v102.begin()));
    // The newest map holds row 116 at position 54. Without it the tail moves up by one, so
    // newest[55..126] must equal v102[54..125], 72 entries on both sides.
    EXPECT_TRUE(std::equal(newest.begin() + 55, newest.end(), v102.begin() + 54));
    EXPECT_TRUE(std::equal(v102.begin(), v102.begin() + 53, older.begin()));
    // The same step once more: v102 holds row 115 at position 53, so v102[54..125] must equal
    // older[53..124].
    EXPECT_TRUE(std::equal(v102.begin() + 54, v102.end(), older.begin() + 53));
    // Row 113 shows the shift: position 55 in the newest map, 54 in version 102 and 53 in the
    // oldest.
    EXPECT_EQ(v102[54], 113);
    EXPECT_EQ(older[53], 113);

    for (int m = 1; m <= 3; ++m) {
        const auto& map = g_RadioMessageMaps[m];
        EXPECT_EQ(map.front(), kNoRadioMessage);
        EXPECT_EQ(map[map.size() - 1], kNoRadioMessage);
        EXPECT_EQ(map[map.size() - 2], kNoRadioMessage);
        // Row 67 is the one pinned row that fills two positions, 88 and 89 in the newest map, so a
        // map cannot be inverted into one position per row.
        EXPECT_EQ(std::count(map.begin(), map.end(), 67), 2) << m;
        EXPECT_EQ(std::count(map.begin(), map.end(), 64), 0) << m;
        for (int16_t row : {1, 2, 3, 14, 22, 28, 29, 93, 100})
            EXPECT_EQ(std::count(map.begin(), map.end(), row), 0) << m << " row " << row;
    }
    EXPECT_EQ(std::count(v102.begin(), v102.end(), 116), 0);
    EXPECT_EQ(std::count(older.begin(), older.end(), 115), 0);
}

TEST_F(ReferenceTables, FunctionKeyActionNames)
{
    // The list is cleared first, so that names left by an earlier load cannot satisfy the checks.
    g_FunctionKeyActions = {};
    LoadFunctionKeyActions();
    EXPECT_EQ(g_FunctionKeyActions.size(), 36u);
    const struct {
        int code;
        const char* name;
    } pinned[] = {{0, "None"},
                  {1, "Audible Indicators"},
                  {2, ""},
                  {5, "Channel's DTMF Preset"},
                  {6, "Preset Call (No. One)"},
                  {11, ""},
                  {12, ""},
                  {17, "Backlighting On/Off"},
                  {25, ""},
                  {29, "Ignore Two-Tone"},
                  {31, "Select Encryption Code"},
                  {35, "Channel Selection 4"}};
    for (const auto& p : pinned)
        EXPECT_EQ(g_FunctionKeyActions[p.code], p.name) << p.code;
    // A null QString compares equal to an empty one, so this counts the unnamed codes: 2, 11, 12
    // and 25.
    EXPECT_EQ(std::count(g_FunctionKeyActions.begin(), g_FunctionKeyActions.end(), QString()), 4);

    // The codes -1 and 36 lie just outside the 36 entries and must be answered with false, not
    // looked up.
    for (int16_t code : {2, 11, 12, 25, -1, 36})
        EXPECT_FALSE(IsFunctionKeyActionDefined(code)) << code;
    for (int16_t code : {0, 1, 24, 35})
        EXPECT_TRUE(IsFunctionKeyActionDefined(code)) << code;
}

TEST_F(ReferenceTables, AudibleIndicatorNames)
{
    g_AudibleIndicatorNames = {};
    LoadAudibleIndicatorNames();
    EXPECT_EQ(g_AudibleIndicatorNames.size(), 39u);
    EXPECT_EQ(g_AudibleIndicatorNames[0], "");
    EXPECT_EQ(g_AudibleIndicatorNames[1], "Emergency Activated");
    EXPECT_EQ(g_AudibleIndicatorNames[15], "Impending Tx Timeout");
    EXPECT_EQ(g_AudibleIndicatorNames[16], "");
    EXPECT_EQ(g_AudibleIndicatorNames[17], "Radio Stunned");
    EXPECT_EQ(g_AudibleIndicatorNames[23], "T99 Ind Call Rx");
    EXPECT_EQ(g_AudibleIndicatorNames[38], "MDC1200 Emergency Call");
    // The two unnamed entries are 0 and 16.
    EXPECT_EQ(std::count(g_AudibleIndicatorNames.begin(), g_AudibleIndicatorNames.end(), QString()), 2);
}

TEST_F(ReferenceTables, NamesFollowTheLanguageOfTheirLastLoad)
{
    plat::Dictionary french;
    ASSERT_TRUE(french.LoadFromData(R"({"format": "kv4700-dictionary/1", "source": "English",
        "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
        "texts": {"None": {"fr": "Aucune"}, "Power Up": {"fr": "Allumage"}}})"));
    // Languages are chosen by their place in the list counted from 1, so 2 is French.
    french.SetLanguage(2);
    LoadFunctionKeyActions();
    LoadAudibleIndicatorNames();
    // Switching the translator changes no name already loaded; a list holds copies of the texts
    // until its own load runs again.
    g_Translator = &french;
    LoadFunctionKeyActions(); // the keys page reloads its list; the other stays
    EXPECT_EQ(g_FunctionKeyActions[0], "Aucune");
    // The dictionary has no French text for this name, so the source text stands.
    EXPECT_EQ(g_FunctionKeyActions[8], "Emergency");
    EXPECT_EQ(g_AudibleIndicatorNames[18], "Power Up");
    LoadAudibleIndicatorNames();
    EXPECT_EQ(g_AudibleIndicatorNames[18], "Allumage");
    // The dictionary is a local object, so the global pointer must leave it before the test ends.
    // Both lists are loaded again because they outlive the test with French names in them. No
    // ASSERT stands between the switch and this line, so it is reached even after a failed check.
    g_Translator = &mavektest::ShippedDictionary();
    LoadFunctionKeyActions();
    LoadAudibleIndicatorNames();
}

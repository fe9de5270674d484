// Item 13, the function-key actions.
#include "test_generalitems.h"

using namespace mavek;
using mavektest::Settings;

namespace {

class Item13 : public mavektest::GeneralItemsTest {};

const char* const kKeys[10] = {"cboFuncKey1Short",    "cboFuncKey1Long",    "cboFuncKey2Short",    "cboFuncKey2Long",
                               "cboExtFuncKey1Short", "cboExtFuncKey1Long", "cboExtFuncKey2Short", "cboExtFuncKey2Long",
                               "cboFuncKey3Short",    "cboFuncKey3Long"};

Settings actions(const QStringList& codes)
{
    Settings s;
    for (int i = 0; i < 10; ++i)
        s[kKeys[i]] = codes.value(i, "0");
    return s;
}

} // namespace

TEST_F(Item13, ActionsTheVersionOrModelDoesNotKnowAreWrittenAsNone)
{
    const struct {
        const char* name;
        int model;
        const char* version;
        QStringList codes;
        const char* bytes;
    } cases[] = {
        {"every key its own byte", 16, "0104", {"1", "3", "4", "5", "8", "10", "13", "31", "32", "35"},
         "01030405080A0D1F2023"},
        // Background scan needs function key 3 (models 14 to 16).
        {"background scan on the KV4730", 17, "0104", {"23", "22", "24"}, "00160000000000000000"},
        {"background scan on the KV4720", 16, "0104", {"23", "22", "24"}, "17161800000000000000"},
        // Encryption and channel selection came with 102, economy mode and
        // the actions above 26 with 101.
        {"version 101", 16, "0101", {"30", "29", "35", "27"}, "001D001B000000000000"},
        {"version 100", 16, "0100", {"27", "3", "26", "29"}, "00001A00000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_RadioModel = c.model;
        g_DatabaseVersion = c.version;
        EXPECT_EQ(Build(13, actions(c.codes)), c.bytes);
        EXPECT_TRUE(lastResult);
    }
}

TEST_F(Item13, MissingKeys)
{
    // Function key 3 counts a missing key as "None", on every model.
    g_RadioModel = 18;
    Settings s = actions({"9", "9"});
    s["cboFuncKey3Short"] = "X";
    s["cboFuncKey3Long"] = "x";
    EXPECT_EQ(Build(13, s), "09090000000000000000");
    EXPECT_TRUE(lastResult);

    // Another key without its row fails the transform there.
    s["cboFuncKey2Short"] = "X";
    EXPECT_EQ(Build(13, s), "09090000000000000000");
    EXPECT_FALSE(lastResult);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].startsWith("Error: 13 "));
    EXPECT_TRUE(shownTexts()[0].endsWith("[Item13 Transformation Function]"));
}

TEST_F(Item13, TheTransformTrapsItsFailuresEvenInDebugMode)
{
    g_DebugMode = true;
    Settings s = actions({});
    s["cboFuncKey1Short"] = "Emergency";
    Build(13, s);
    g_DebugMode = false;
    EXPECT_FALSE(lastResult);
    EXPECT_EQ(shownTexts().size(), 1);
}

TEST_F(Item13, ReadRepairs)
{
    const struct {
        const char* version;
        int code;
        const char* stored;
        const char* line;
    } cases[] = {
        {"0101", 25, "8", nullptr}, // emergency had code 25 before 102
        {"0102", 25, "0", "The field: Top Key Long Press has invalid data: 25 It was set to: 0"},
        {"0104", 2, "0", "The field: Top Key Long Press has invalid data: 2 It was set to: 0"},
        {"0100", 11, "0", "The field: Top Key Long Press has invalid data: 11 It was set to: 0"},
        {"0104", 12, "0", "The field: Top Key Long Press has invalid data: 12 It was set to: 0"},
        {"0104", 35, "35", nullptr},
        // Beyond the action list: no action either.
        {"0104", 36, "0", "The field: Top Key Long Press has invalid data: 36 It was set to: 0"},
        {"0104", 255, "0", "The field: Top Key Long Press has invalid data: 255 It was set to: 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        g_DatabaseVersion = c.version;
        ASSERT_TRUE(Read(13, QStringLiteral("%1").arg(c.code, 2, 16, QChar('0')).toUpper() + QString(18, '0')));
        EXPECT_EQ(Get("cboFuncKey1Short"), c.stored);
        EXPECT_EQ(LogLines(), c.line ? QStringList{c.line} : QStringList{});
    }
}

TEST_F(Item13, FunctionKey3IsReadOnlyOnItsModels)
{
    Set({{"cboFuncKey3Short", "4"}, {"cboFuncKey3Long", "5"}});
    g_RadioModel = 18;
    ASSERT_TRUE(Read(13, "0103040506070809" "0A10"));
    EXPECT_EQ(Get("cboExtFuncKey2Long"), "9");
    EXPECT_EQ(Get("cboFuncKey3Short"), "4");
    EXPECT_EQ(Get("cboFuncKey3Long"), "5");
    g_RadioModel = 14;
    ASSERT_TRUE(Read(13, "0103040506070809" "0A10"));
    EXPECT_EQ(Get("cboFuncKey3Short"), "10");
    EXPECT_EQ(Get("cboFuncKey3Long"), "16");
    EXPECT_FALSE(g_ErrorLogged);
}

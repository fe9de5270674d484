// Function codes, menu look-ups and resets, feature tests and the display
// form of menu labels.
#include "RalunTestSupport.h"
#include "func/RadioMenu.h"
#include "platform/Dao.h"

using namespace ralun;
using raluntest::ShippedDictionary;

namespace {
// Checks the look-ups of function codes, menu labels and options, the menu resets and the display
// form of labels, mostly against a three-row menu table that the fixture writes afresh before each
// test. The tests set shared state first (the file format version, the language, database rows),
// then call free functions that read it. Results come back as return values, as table columns
// through column(), or as messages collected in sink(). Several tests also assert that no message
// was shown, so an expected warning has to be cleared before the next such check.
class RadioMenu : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        RalunTest::SetUp();
        openDatabase();
        // No shipped row may stay beside the three inserted below, because column() is later
        // expected to return exactly three values.
        raluntest::ClearShippedMenu();
        // Offset, label, ticked, default tick, function, English and French defaults.
        g_DB->Execute("INSERT INTO RadioMenuTreeCurrent (Offset, CurrentLabel, Checked, DefaultValue, FunctionLabel, "
                      "EnglishDefault, FrenchDefault) VALUES "
                      "(1, 'Site', 1, 0, 'SELECT SITE', 'Site', 'Site FR'),"
                      "(2, 'DTMF', 0, 1, 'DTMF', 'DTMF', 'DTMF FR'),"
                      "(3, 'Rob''s \"menu\"', 1, 1, 'SELECT PRESET', 'Preset', 'Appel')");
        raluntest::OwnMenuIsTheFactoryMenu();
        g_rsNonGridData->Requery();
    }
    // The field name is pasted into the SQL text, as a column name cannot be a bound parameter, so
    // pass only literal names. Ordering by Offset fixes which list entry belongs to which row, and
    // ticks come back as the texts "0" and "1".
    QStringList column(const char* field)
    {
        QStringList out;
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT %1 FROM RadioMenuTreeCurrent ORDER BY Offset").arg(field),
                                      plat::dao::Snapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Field(0).toString();
        return out;
    }
};
} // namespace

TEST_F(RadioMenu, FunctionCodesWithTheirVersions)
{
    // Pairs of versions bracket the point where a name becomes known: "Encryption" gives 0 at 0202
    // and 24 at 0203. An unknown name also gives 0, the code of "None".
    const struct {
        const char* name;
        const char* version;
        int code;
    } cases[] = {
        {"Short Menu Key", "0201", 22}, {"Short Menu Key", "0200", 0}, {"Scrambler", "0201", 23},
        {"Encryption", "0202", 0},      {"Encryption", "0203", 24},    {"Select Encryption Code", "0205", 25},
        {"MONITOR", "0200", 5},         {"None", "0205", 0},           {"Nothing of that name", "0205", 0},
        {"SOS Call", "0200", 21},
    };
    for (const auto& c : cases) {
        g_FileFormatVersion = c.version;
        EXPECT_EQ(ReturnFuncKeyValue(c.name), c.code) << c.name << " " << c.version;
    }
    g_FileFormatVersion = "0200";
    EXPECT_EQ(ReturnFuncKeyString(24), "Encryption"); // no version test
    // Zero, the gap 13 to 15, and the values just outside the range, -1 and 26, all fall back to
    // "None".
    for (int code : {0, 13, 14, 15, -1, 26})
        EXPECT_EQ(ReturnFuncKeyString(static_cast<int16_t>(code)), "None") << code;
    EXPECT_EQ(ReturnFuncKeyString(16), "Site Select");

    // Case does not matter in the name. The codes are not consecutive: key 1 has 2, key 2 has 4,
    // and 3 reads as "Disabled".
    EXPECT_EQ(ReturnLongPressFuncNumber("function key 2 long press"), 4);
    EXPECT_EQ(ReturnLongPressFuncNumber("Other"), 0);
    EXPECT_EQ(ReturnLongPressFuncString(2), "Function Key 1 Long Press");
    EXPECT_EQ(ReturnLongPressFuncString(3), "Disabled");
}

TEST_F(RadioMenu, MenuLookUpsWithTheirWarnings)
{
    // The value of a label is the Offset of its ticked row; the second argument decides whether a
    // failed look-up warns.
    EXPECT_EQ(ReturnMenuValue("Site", true), 1);
    EXPECT_EQ(ReturnMenuValue("Rob's \"menu\"", true), 3); // a label with quotes is a value like any other
    EXPECT_EQ(ReturnMenuValue("NONE", true), 0);
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(ReturnMenuValue("DTMF", false), 0); // not ticked
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(ReturnMenuValue("DTMF", true), 0);
    EXPECT_EQ(shownTexts(), QStringList{"Menu Short form [DTMF] is not in the current menu."});
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Warning);
    // Without this the DTMF warning would still be listed and fail the next check for silence.
    sink().Reset();

    EXPECT_EQ(ReturnMenuString(0), "NONE");
    EXPECT_EQ(ReturnMenuString(2), "DTMF"); // ticked or not
    EXPECT_TRUE(sink().shown.empty());
    // No row has Offset 9, so this falls back to "NONE" with a warning, while 0 gives "NONE"
    // silently.
    EXPECT_EQ(ReturnMenuString(9), "NONE");
    EXPECT_EQ(shownTexts(), QStringList{"Function Key Short form Function [9] is not in the current menu. The Function "
                                        "key has been disabled."});
}

TEST_F(RadioMenu, ResetsAndFeatureTests)
{
    EXPECT_TRUE(CheckMenuFunctionIsEnabled("SELECT SITE"));
    EXPECT_FALSE(CheckMenuFunctionIsEnabled("DTMF"));
    EXPECT_FALSE(CheckMenuFunctionIsEnabled("No \"such\" function"));

    ShippedDictionary().SetLanguage(3); // French interface, French radio messages
    g_rsCommonData->MoveFirst();
    g_rsCommonData->Edit();
    g_rsCommonData->SetField("RadioMessageLanguage", QStringLiteral("Français"));
    g_rsCommonData->Update();
    // Labels come from FrenchDefault and ticks from DefaultValue: row 1 goes from ticked to 0, row
    // 2 from 0 to 1, row 3 stays 1.
    SetDefaultMenu();
    EXPECT_EQ(column("CurrentLabel"), (QStringList{"Site FR", "DTMF FR", "Appel"}));
    EXPECT_EQ(column("Checked"), (QStringList{"0", "1", "1"}));
    EXPECT_TRUE(CheckMenuFunctionIsEnabled("DTMF"));

    ClearMenuTicks();
    EXPECT_EQ(column("Checked"), (QStringList{"0", "0", "0"}));
    for (const char* f : {"SELECT SITE", "DTMF", "SELECT PRESET"})
        EXPECT_FALSE(CheckMenuFunctionIsEnabled(f)) << f;
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(RadioMenu, NetworkOptionsAndKeys)
{
    // With no WHERE, this clears both options in every existing row, so only the rows added next
    // can turn them on.
    g_DB->Execute("UPDATE NonGridData SET FuncKey2Short = 'Monitor', SiteSelect = 0, StatusCalls = 0");
    g_DB->Execute("INSERT INTO NonGridData (Network, SiteSelect, StatusCalls) VALUES (2, 1, 0), (3, 0, 1)");
    g_rsNonGridData->Requery();
    g_rsNonGridData->MoveFirst();
    EXPECT_TRUE(IsKeyFunctionAssigned("Monitor"));
    EXPECT_FALSE(IsKeyFunctionAssigned("Clear"));
    EXPECT_FALSE(IsKeyFunctionAssigned(""));                 // a key without a value matches nothing
    EXPECT_TRUE(CheckFormOptionIsEnabled("SiteSelect"));     // set for network 2
    EXPECT_FALSE(CheckFormOptionIsEnabled("ManualDTMFDialling"));
    // Unlike the check above, which accepts the option from another network's row, this one looks
    // at the given network alone: only 3 has StatusCalls set.
    EXPECT_FALSE(CheckCallFormOptionIsEnabled("StatusCalls", 1));
    EXPECT_FALSE(CheckCallFormOptionIsEnabled("StatusCalls", 2));
    EXPECT_TRUE(CheckCallFormOptionIsEnabled("StatusCalls", 3));
    EXPECT_TRUE(sink().shown.empty());
    // A name that is not a column name is refused, never run.
    EXPECT_FALSE(CheckFormOptionIsEnabled("1=1 OR SiteSelect"));
    EXPECT_EQ(shownTexts().size(), 1);
}

TEST_F(RadioMenu, DisplayFormOfLabels)
{
    // The display has two lines of 8: "abcdef" is padded to 8, then "wxyz" to 8, making 16. A
    // hyphen stays on the first line, and a label of up to 8 characters fills one line only.
    const struct {
        const char* label;
        int maxLength;
        const char* display;
    } cases[] = {
        {"abcdef wxyz", 16, "abcdef  wxyz    "},
        {"abcdef wxyz ab", 16, "abcdef  wxyz ab "},
        {"abcd-efghi", 16, "abcd-   efghi   "},
        {"abcdefghijklmnopqrst", 16, "abcdefghijklmnop"},
        {"abcdefg", 16, "abcdefg "},
        {"  abc  ", 8, "abc     "},
        {"abcdefghij ab", 16, "        abcdefghij ab"}, // does not fit: 21 characters
    };
    for (const auto& c : cases) {
        // A named variable is needed because SplitMenuLabel also trims the caller's string, which
        // is checked below.
        QString label = c.label;
        EXPECT_EQ(SplitMenuLabel(label, c.maxLength), c.display) << c.label;
        EXPECT_EQ(label, QString(c.label).trimmed());
    }
    EXPECT_EQ(FormatMenuLabel("abcdef  wxyz    "), "abcdef wxyz");
    // When the second line is blank, one trailing blank remains.
    EXPECT_EQ(FormatMenuLabel("abcdefgh        "), "abcdefgh ");
}

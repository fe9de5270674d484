// Setting value maps, language names and the clipboard rows of the grids.
#include "RalunTestSupport.h"
#include "func/ValueMaps.h"
#include "platform/Dao.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace ralun;
using raluntest::ShippedDictionary;

namespace {
// Adds nothing to the common fixture. The tests that read or write tables call openDatabase
// themselves; the others work on the dictionary, globals and clipboard alone.
class ValueMaps : public raluntest::RalunTest {};
} // namespace

TEST_F(ValueMaps, BothDirectionsOfEveryMap)
{
    EXPECT_EQ(ReturnCheckBoxNumber(true), 1);
    EXPECT_EQ(ReturnCheckBoxNumber(false), 0);
    EXPECT_TRUE(ReturnCheckBoxValue(1));
    EXPECT_FALSE(ReturnCheckBoxValue(2)); // a grey box
    EXPECT_EQ(ReturnCheckBoxState(true), "Enabled");
    EXPECT_EQ(ReturnCheckBoxState(false), "Disabled");
    EXPECT_EQ(ReturnInvCheckBoxNumber(true), 0);
    EXPECT_EQ(ReturnInvCheckBoxNumber(false), 1);
    EXPECT_TRUE(ReturnInvCheckBoxValue(0));
    EXPECT_FALSE(ReturnInvCheckBoxValue(1));

    // Each row fills one of the two pointers, which also sets the direction: with number, text is
    // the input and code the result; with value, the other way round. Words match in any letter
    // case ("higher" gives 2). Empty text has its own result per map, 0 for bar access but 2 for
    // hunt type, and bar access code 5 reads as "None".
    const struct {
        int16_t (*number)(const QString&);
        QString (*value)(int16_t);
        const char* text;
        int16_t code;
    } words[] = {
        {ReturnBarAccessNumber, nullptr, "Lower", 1},  {ReturnBarAccessNumber, nullptr, "higher", 2},
        {ReturnBarAccessNumber, nullptr, "", 0},       {ReturnTxInhibitNumber, nullptr, "busy", 2},
        {ReturnTxInhibitNumber, nullptr, "Mute", 3},   {ReturnTxInhibitNumber, nullptr, "", 0},
        {ReturnHuntTypeNumber, nullptr, "Disabled", 0}, {ReturnHuntTypeNumber, nullptr, "Normal", 1},
        {ReturnHuntTypeNumber, nullptr, "", 2},        {nullptr, ReturnBarAccessValue, "Higher", 2},
        {nullptr, ReturnBarAccessValue, "None", 5},    {nullptr, ReturnTXInhibitValue, "None", 1},
        {nullptr, ReturnTXInhibitValue, "Mute", 3},    {nullptr, ReturnHuntTypeValue, "Disabled", 0},
        {nullptr, ReturnHuntTypeValue, "Preferential", 7},
    };
    for (const auto& w : words) {
        if (w.number)
        {
            EXPECT_EQ(w.number(w.text), w.code) << w.text;
        }
        else
            EXPECT_EQ(w.value(w.code), w.text) << w.code;
    }
    // The words follow the language of the dictionary, so the English table above has to run
    // before this switch to French.
    ShippedDictionary().SetLanguage(3);
    EXPECT_EQ(ReturnCheckBoxState(true), "Activé");
    EXPECT_EQ(ReturnHuntTypeNumber("désactivé"), 0);
}

TEST_F(ValueMaps, LanguageNames)
{
    openDatabase();
    // A stored name is looked up among the names of the current interface language. Under 3,
    // "Français" gives "French", but the English word "French" is not found there and falls back
    // to "English", as "Klingon" does under 1.
    const struct {
        int uiLanguage;
        const char* stored;
        const char* english;
    } cases[] = {{3, "Français", "French"}, {3, "français", "French"}, {3, "French", "English"},
                 {5, "Deutsch", "German"},  {1, "Portuguese", "Portuguese"}, {1, "Klingon", "English"}};
    for (const auto& c : cases) {
        ShippedDictionary().SetLanguage(c.uiLanguage);
        // The same first record is rewritten for each case. A DAO field can be set only between
        // Edit and Update, and the conversion takes its input from this stored field.
        g_rsCommonData->MoveFirst();
        g_rsCommonData->Edit();
        g_rsCommonData->SetField("RadioMessageLanguage", QString::fromUtf8(c.stored));
        g_rsCommonData->Update();
        EXPECT_EQ(ConvertMessageLangToEnglish(), c.english) << c.stored;
    }
    // Indexes 1 and 2 both stand for English. ConvertAppLang gives the language's own name,
    // LanguageNameOfIndex the English one.
    const struct {
        int index;
        const char* appLang;
        const char* english;
    } langs[] = {{1, "English", "English"}, {2, "English", "English"}, {3, "Français", "French"},
                 {4, "Español", "Spanish"}, {7, "Português", "Portuguese"}};
    for (const auto& l : langs) {
        ShippedDictionary().SetLanguage(l.index);
        EXPECT_EQ(ConvertAppLang(), QString::fromUtf8(l.appLang)) << l.index;
        EXPECT_EQ(LanguageNameOfIndex(l.index), l.english);
    }
    // Indexes just outside 1 to 7 give English instead of failing.
    EXPECT_EQ(LanguageNameOfIndex(0), "English");
    EXPECT_EQ(LanguageNameOfIndex(8), "English");
}

TEST_F(ValueMaps, MenuLabelsOfALanguage)
{
    openDatabase();
    // With the shipped rows gone, the row inserted next is the only one, so row() can read the
    // first record without a filter.
    raluntest::ClearShippedMenu();
    // Label 'x' matches neither language column and Checked differs from DefaultValue, so a label
    // or tick that is changed shows up in the result.
    g_DB->Execute("INSERT INTO RadioMenuTreeCurrent (Offset, CurrentLabel, Checked, DefaultValue, EnglishDefault, "
                  "GermanDefault) VALUES (1, 'x', 1, 0, 'Menu', 'Menü')");
    // Opens a new snapshot on each call, because one opened before an update would go on showing
    // the old values.
    auto row = [] {
        auto rs = g_DB->OpenRecordset("SELECT CurrentLabel, Checked FROM RadioMenuTreeCurrent", plat::dao::Snapshot);
        return rs->Field(0).toString() + "/" + rs->Field(1).toString();
    };
    SetLanguageDependentUserMenuItems(5, false);
    EXPECT_EQ(row(), "Menü/1"); // ticks stay
    // With true the tick goes from 1 to 0, the row's DefaultValue, and the label comes from the
    // English column.
    SetLanguageDependentUserMenuItems(2, true);
    EXPECT_EQ(row(), "Menu/0");
}

TEST_F(ValueMaps, ModelName)
{
    g_RadioModel = 17;
    EXPECT_EQ(RadioModelName(), "4730");
    g_RadioModel = 0;
    EXPECT_EQ(RadioModelName(), "Undefined");
}

TEST_F(ValueMaps, ClipboardRows)
{
    // Text needs both a tab and a line break to count as grid rows; anything else gives an empty
    // list and a count of 0.
    const struct {
        const char* text;
        QStringList rows;
    } cases[] = {
        {"a\tb", {}},                          // no line break
        {"a\tb\r\n", {"a\tb"}},                // the one ending pair dropped
        {"a\tb\r\nc\td\r\n", {"a\tb", "c\td"}},
        {"a\tb\r", {"a\tb", ""}},              // a single CR leaves an empty last row
        {"a b\r\nc", {}},                      // no tab
        {"   ", {}},
    };
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.text));
        // The list starts with an old entry, so the cases that expect no rows also prove that the
        // call empties what it was given.
        QStringList rows{"old"};
        EXPECT_EQ(GetGridClipboard(rows), c.rows.size()) << c.text;
        EXPECT_EQ(rows, c.rows) << c.text;
    }
}

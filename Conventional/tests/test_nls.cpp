// Translation layer and error display.
#include "MavekTestSupport.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <QComboBox>

using namespace mavek;

namespace {
// Both base helpers used here read one record: sink() hands out the answers pushed to it and keeps
// each box in shown, in order, while shownTexts() gives the texts of those boxes.
class Translation : public mavektest::MavekTest {};

// Keeps its captions in a plain list, so a test can read back what SetTDBGridCaptions wrote. The
// starting values a, b and c show which columns were left untouched. SetColumnCaption indexes the
// list without growing it, so c must lie between 0 and ColumnCount() - 1.
class FakeGrid : public CaptionedGrid {
public:
    QStringList captions = {"a", "b", "c"};
    int ColumnCount() const override { return static_cast<int>(captions.size()); }
    void SetColumnCaption(int c, const QString& t) override { captions[c] = t; }
};
} // namespace

TEST_F(Translation, FormatWithArguments)
{
    EXPECT_EQ(NLSFmt("Communication port %0:s already in use, please select another port.", QVariantList{3}),
              "Communication port 3 already in use, please select another port.");
    QVariantList twentyOne;
    // Fills in "0" to "20", which is 21 values, the largest count NLSFmt accepts.
    for (int i = 0; i <= 20; ++i)
        twentyOne << QString::number(i);
    // Index 19 is the last placeholder replaced: %20:s stays as written although an argument 20
    // was passed.
    EXPECT_EQ(NLSFmt("%0:s %19:s %20:s", twentyOne), "0 19 %20:s");
    twentyOne << "21";
    EXPECT_EQ(NLSFmt("%0:s", twentyOne), ""); // more than 21 arguments fails
    // value(0) gives an empty string when no box was shown, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(shownTexts().value(0), "Error: 9 Subscript out of range [Translation Module - NLSFmt]");
}

TEST_F(Translation, MessageBoxPaddingTitleAndButtons)
{
    // Ten characters, short enough to be padded to 92. It is a changeable variable because the
    // call writes the padded text back into it.
    QString shortText = "0123456789";
    sink().Push(plat::Answer::Yes);
    // Style 36 is 32 + 4: the 4 asks for Yes and No, the 32 for a confirmation. The answer comes
    // from the one pushed just before.
    EXPECT_EQ(NLSMsgBox(shortText, 36), plat::Answer::Yes);
    EXPECT_EQ(shortText.size(), 92); // the caller's text is padded too
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_EQ(sink().shown[0].text.size(), 92);
    EXPECT_EQ(sink().shown[0].title, "KV4700 Mavek Application");
    EXPECT_EQ(sink().shown[0].buttonSet, plat::Buttons::Yes | plat::Buttons::No);
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Confirmation);
    const QString longText(120, QLatin1Char('x'));
    // At 120 characters the text is already longer than 92 and is shown unchanged. The sink was
    // not reset, so this box is number 1 in shown.
    NLSMsgBox(longText, 16, "Custom");
    EXPECT_EQ(sink().shown[1].text, longText);
    EXPECT_EQ(sink().shown[1].title, "Custom");
    EXPECT_EQ(sink().shown[1].type, plat::DialogType::Error);
}

TEST_F(Translation, AutomationAndSuppressedAnswers)
{
    // The answers returned when no box is shown. Under automation 36 gives 6 (Yes) and 65 gives 1
    // (OK), but 68 gives 0 although it also asks for Yes and No, so the buttons alone do not
    // decide. Suppression wins over automation: 36 drops from 6 to 0 once both are set.
    const struct {
        bool automation;
        bool suppressed;
        int style;
        int answer;
    } cases[] = {
        {true, false, 36, 6}, {true, false, 65, 1}, {true, false, 68, 0}, {true, false, 16, 0},
        {true, true, 36, 0},  {false, true, 36, 0}, {false, true, 64, 0},
    };
    for (const auto& c : cases) {
        g_AutomationRun = c.automation;
        g_SuppressMessages = c.suppressed;
        EXPECT_EQ(NLSMsgBox(QString("Question?"), c.style), c.answer) << c.style;
    }
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Translation, ButtonAndDialogTypeCodes)
{
    // A style is a button code plus an icon code: 35 is 3 + 32 and gives buttons 11, type 3. The
    // button codes 5, 7 and 15 (from 31 = 16 + 15) give the same 4 as code 0. Adding 16384 changes
    // the type as well: 33 gives type 3, but 16417 gives type 2 with the same buttons.
    const struct {
        int style;
        int buttons;
        int type;
    } cases[] = {{0, 4, 1},   {1, 12, 1},  {2, 112, 1}, {3, 11, 1},  {4, 3, 1},      {5, 4, 1},
                 {6, 1, 1},   {7, 4, 1},   {16, 4, 1},  {33, 12, 3}, {35, 11, 3},    {36, 3, 3},
                 {48, 4, 0},  {64, 4, 2},  {65, 12, 2}, {68, 3, 2},  {16417, 12, 2}, {31, 4, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(ReturnNLSButtons(c.style), c.buttons) << c.style;
        EXPECT_EQ(ReturnNLSDialogType(c.style), c.type) << c.style;
    }
}

TEST_F(Translation, ComboBoxesAndGridCaptions)
{
    QComboBox combo;
    FillComboBox(&combo, {"NONE", "Enabled"}, 0);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_FALSE(NotInComboList(&combo, "Enabled"));
    // The lookup is case-sensitive: "enabled" does not match the item "Enabled".
    EXPECT_TRUE(NotInComboList(&combo, "enabled"));
    combo.setCurrentIndex(1);
    // With 1 as the last argument the existing items are renamed in place, so item 1 stays
    // selected. With 0, as above, the texts were added as new items.
    FillComboBox(&combo, {"Disabled"}, 1);
    EXPECT_EQ(combo.itemText(0), "Disabled");
    EXPECT_EQ(combo.currentIndex(), 1);
    // Renaming needs an item for each text; three texts for two items throw.
    EXPECT_THROW(FillComboBox(&combo, {"a", "b", "c"}, 1), plat::VbError);

    FakeGrid grid;
    SetTDBGridCaptions(grid, {"Channel", "Name"});
    // Two captions for three columns: the third keeps its "c".
    EXPECT_EQ(grid.captions, (QStringList{"Channel", "Name", "c"}));
    EXPECT_EQ(NLSNoneInitial(), "N");
}

TEST_F(Translation, TranslatedTextsFollowTheDictionaryLanguage)
{
    plat::Dictionary d;
    ASSERT_TRUE(d.LoadFromData(R"({"format": "kv4700-dictionary/1",
        "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
        "texts": {"NONE": {"fr": "AUCUN"},
                  "The field: %0:s has invalid data: %1:s It was set to: %2:s":
                      {"fr": "Le champ %0:s a une valeur invalide %1:s, remplacée par %2:s"}}})"));
    // Languages count from 1 in the order of the list, so 2 is French.
    d.SetLanguage(2);
    // The global now points at a local object. It has to be set back before d goes out of scope,
    // or later translations would read a destroyed dictionary. No ASSERT may stand between here
    // and that reset, since a failing one would return early.
    g_Translator = &d;
    // The initial is taken from the translated word: "AUCUN" gives A, where the untranslated
    // "NONE" gives N.
    EXPECT_EQ(NLSNoneInitial(), "A");
    // This heading has no entry in the dictionary, so it appears in the log untranslated.
    StartErrorLog("Validation Errors on Reading File");
    ValidateError("Scan Group ID", "600", "1");
    EXPECT_EQ(g_ErrorLog, "Validation Errors on Reading File\r\n\r\nLe champ Scan Group ID a une valeur invalide 600, "
                          "remplacée par 1");
    g_Translator = &mavektest::ShippedDictionary();
}

namespace {
class ErrorDisplay : public mavektest::MavekTest {};
} // namespace

TEST_F(ErrorDisplay, MessagesByNumber)
{
    g_CommPort = 3;
    // Three outcomes: 0, 524 and 3426 show nothing, some numbers have a text of their own, and the
    // rest show number, description and the routine name passed to DisplayError. The text for 8005
    // also takes its port from g_CommPort, set to 3 above.
    const struct {
        long number;
        const char* description;
        const char* want; // nullptr: nothing shown
    } cases[] = {
        {0, "", nullptr},
        {524, "whatever", nullptr},
        {3426, "cancelled", nullptr},
        {68, "", "Can not access file - no disk in drive."},
        {70, "", "Can not access file - disk is read only."},
        {75, "", "Can not access file - file is read only."},
        {8002, "", "A commmunication port has been selected that does not exist on the PC, please select another port."},
        {8012, "", "A commmunication port has been selected that does not exist on the PC, please select another port."},
        {8005, "", "Communication port 3 already in use, please select another port."},
        {6, "Overflow", "Error: 6 Overflow [Incr]"},
        {3021, "No current record.", "Error: 3021 No current record. [Incr]"},
    };
    for (const auto& c : cases) {
        // Each row starts with an empty record, so shown[0] is its own box.
        sink().Reset();
        plat::Err().Set(c.number, QString::fromLatin1(c.description));
        if (c.number == 0)
            plat::Err().Clear();
        DisplayError("Incr");
        if (!c.want) {
            EXPECT_TRUE(sink().shown.empty()) << c.number;
            continue;
        }
        ASSERT_EQ(sink().shown.size(), 1u) << c.number;
        EXPECT_EQ(shownTexts()[0], QString::fromLatin1(c.want));
        EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
        EXPECT_EQ(sink().shown[0].buttonSet, plat::Buttons::OK);
    }
}

TEST_F(ErrorDisplay, AutomationRunShowsNothing)
{
    g_AutomationRun = true;
    plat::Err().Set(6, "Overflow");
    DisplayError("Incr");
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(ErrorDisplay, CorrectionLogLines)
{
    StartErrorLog("Validation Errors on Reading Radio");
    EXPECT_EQ(g_ErrorLog, "Validation Errors on Reading Radio\r\n");
    EXPECT_FALSE(g_ErrorLogged);
    // Each entry puts its line break in front of itself. The heading already ends with one, which
    // leaves a blank line before the first entry and no break after the last.
    ValidateError("DTMF Emergency Retries", "9", "3");
    ValidateError("Scan Group ID", "600", "1");
    EXPECT_TRUE(g_ErrorLogged);
    EXPECT_EQ(g_ErrorLog, "Validation Errors on Reading Radio\r\n\r\n"
                          "The field: DTMF Emergency Retries has invalid data: 9 It was set to: 3\r\n"
                          "The field: Scan Group ID has invalid data: 600 It was set to: 1");
    // The values are inserted as they are, never formatted again.
    StartErrorLog("Validation Errors on Reading File");
    ValidateError("Name %0:s", "%1:s", "x");
    EXPECT_TRUE(g_ErrorLog.endsWith("The field: Name %0:s has invalid data: %1:s It was set to: x"));
}

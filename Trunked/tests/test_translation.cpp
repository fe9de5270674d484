// The program's message box, fillers, product-code builder and extension rule.
#include "RalunTestSupport.h"
#include "common/Application.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <QComboBox>

using namespace ralun;
using raluntest::ShippedDictionary;

namespace {
class Translation : public raluntest::RalunTest {};

// Records each cell it accepts as column/index/text/stored and raises at index 2, ahead of the log
// line, so a fill breaks off with entries 0 and 1 kept and no trace of the third.
class FakeValueGrid : public app::ValueItemGrid {
public:
    QStringList log;
    void SetValueItem(int column, int index, const QString& text, bool stored) override
    {
        if (index == 2)
            plat::Raise(plat::ErrNo::SubscriptOutOfRange);
        log << QStringLiteral("%1/%2/%3/%4").arg(column).arg(index).arg(text).arg(stored);
    }
};
} // namespace

TEST_F(Translation, MessageBoxPadsToFiftyAndGivesTheProgramTitle)
{
    // The lengths sit around the limit: 49 gains one character, 50 stays as it is, and 60 is
    // neither padded nor cut.
    const struct {
        int length;
        int shownLength;
    } cases[] = {{10, 50}, {49, 50}, {50, 50}, {60, 60}};
    for (const auto& c : cases) {
        sink().Reset();
        QString prompt(c.length, QLatin1Char('p'));
        QString title;
        // The answer has to be queued before the call, since NLSMsgBox returns what the sink hands
        // out.
        sink().Push(plat::Answer::Yes);
        EXPECT_EQ(NLSMsgBox(prompt, 36, title), plat::Answer::Yes);
        EXPECT_EQ(prompt.size(), c.shownLength) << c.length; // written back
        ASSERT_EQ(sink().shown.size(), 1u);
        EXPECT_EQ(sink().shown[0].text.size(), c.shownLength) << c.length;
        EXPECT_EQ(sink().shown[0].title, "KV4700 Ralun Application");
        EXPECT_EQ(title, "KV4700 Ralun Application"); // written back
        EXPECT_EQ(sink().shown[0].type, plat::DialogType::Confirmation);
    }
}

TEST_F(Translation, NoBoxAndAnswerZeroInAnAutomationRunOrWhileSuppressed)
{
    const struct {
        bool automation;
        bool suppressed;
        int style;
    } cases[] = {{true, false, 36}, {true, false, 65}, {true, false, 1}, {false, true, 36}, {true, true, 0}};
    // No answer is pushed here, so the 0 comes from NLSMsgBox itself and not from a box, whatever
    // the style.
    for (const auto& c : cases) {
        g_AutomationRun = c.automation;
        g_SuppressMessages = c.suppressed;
        EXPECT_EQ(NLSMsgBox(QString("Question?"), c.style), 0) << c.style;
    }
    // The sink is not reset between the cases, so this one check covers them all.
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(Translation, FillersTranslateAndKeepWhatWasFilledBeforeAFailure)
{
    ShippedDictionary().SetLanguage(3); // French
    QComboBox combo;
    FillComboBox(&combo, {"None", "Enabled", "Disabled"}, 0);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.itemText(1), "Activé");
    // Selecting entry 2 first makes the next check count: with entry 0 selected, an update that
    // reset the selection to 0 would go unnoticed.
    combo.setCurrentIndex(2);
    FillComboBox(&combo, {"NONE"}, 1); // update: entry 0 only, the selection stays
    EXPECT_EQ(combo.itemText(0), "AUCUN");
    EXPECT_EQ(combo.itemText(2), "Désactivé");
    EXPECT_EQ(combo.currentIndex(), 2);

    QComboBox items;
    // Texts and data pair up by position, so entry 1, Enabled, carries 7.
    FillItemComboBox(&items, {"Disabled", "Enabled"}, {0, 7});
    EXPECT_EQ(items.itemData(1).toInt(), 7);
    EXPECT_EQ(items.itemText(1), "Activé");
    EXPECT_EQ(items.currentIndex(), 0);

    FakeValueGrid grid;
    FillTGridComboBox(grid, 4, "Value", {"None", "Enabled", "Disabled"});
    EXPECT_EQ(grid.log, (QStringList{"4/0/Aucun/1", "4/1/Activé/1"}));
    // The failure at index 2 is reported by FillTGridComboBox itself and does not reach the test
    // as an exception.
    EXPECT_EQ(shownTexts(), QStringList{"Error: 9 Subscript out of range [Translation Module - FillTGridComboBox]"});
}

TEST_F(Translation, ProductCodeOfAModelName)
{
    // These three globals go into every code below: KVCH52410 is KVC, band H5, bandwidth 2, 41 for
    // the model, then compliance 0.
    g_BandCode = "H5";
    g_Bandwidth = 2;
    g_ComplianceCode = "0";
    const struct {
        const char* name;
        long id;
        const char* code;
        bool valid;
    } cases[] = {
        {"Undefined", 0, "QELH52120", false},
        {"Dolv Radio Modem", 0, "QELH52120", false}, // model 9 is never chosen
        {"4710", 14, "KVCH52410", true},
        {"4720", 16, "KVCH52610", true},
        {"4730", 17, "KVCH52420", true},
        {"4740", 19, "KVCH52620", true},
        {"3898", 4, "QELH52420", false},
    };
    for (const auto& c : cases) {
        // The call returns the id and leaves the code and its validity in globals, so it must run
        // first. An id other than 0 does not imply a valid code: 3898 gives 4 and false.
        EXPECT_EQ(app::AppGetRadioModelCode(c.name), c.id) << c.name;
        EXPECT_EQ(g_ProductCode, c.code) << c.name;
        EXPECT_EQ(g_ProductCodeValid, c.valid) << c.name;
    }
}

TEST_F(Translation, DataFileExtension)
{
    // The extension is compared with its case, so .V47T gets a second one. With g_QELImport set,
    // .qps is appended even after .v47t.
    const struct {
        const char* name;
        bool qel;
        const char* result;
    } cases[] = {
        {"a", false, "a.v47t"},
        {"a.v47t", false, "a.v47t"},
        {"a.V47T", false, "a.V47T.v47t"},
        {"a", true, "a.qps"},
        {"a.v47t", true, "a.v47t.qps"},
    };
    for (const auto& c : cases) {
        g_QELImport = c.qel;
        EXPECT_EQ(app::AppGetDbFileExtension(c.name), c.result) << c.name;
    }
}

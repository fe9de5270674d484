// The user-defined selcall tone set page under the page harness: the page
// greyed while no selcall system uses the set, the rows of a standard set
// and of "User Defined", the frequency rules of the selcall tone table with
// the decoder-overlap rule, the digit swap, the save's checks and its keys.
#include "SelcallPageRows.h"

#include "data/DefaultData.h"
#include "data/DataFunc.h"
#include "func/SelcallTones.h"
#include "func/ToneTables.h"

#include <QComboBox>
#include <QLineEdit>

using namespace mavek;

namespace {

class ToneSetPage : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        LoadSelcallToneTable();
        LoadToneSetTables();
        g_DB->Execute("DELETE FROM SelcallTable");
        g_SelcallEnabled = true;
        SetDefaultUserToneSet();
    }
    void TearDown() override
    {
        PageHarness::TearDown();
        g_SelcallEnabled = false;
    }
    static void useUserDefinedSet() { mavektest::AddSelcallSystem(1, {{"ToneSet", "User Defined"}}); }
    ConfigPage* open()
    {
        ConfigPage* p = Open("frmUserDefinedSelcalToneSet");
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(g_CurrentPage, 23);
        return p;
    }
    static QLineEdit* freq(QWidget* p, int n) { return p->findChild<QLineEdit*>(QString("txtFreq_%1").arg(n)); }
    static QLineEdit* tone(QWidget* p, int n) { return p->findChild<QLineEdit*>(QString("txtTone_%1").arg(n)); }
    static QComboBox* way(QWidget* p) { return Control<QComboBox>(p, "cboToneSetDefine"); }
    // The rows shown, "digit frequency" each.
    static QStringList shown(QWidget* p)
    {
        QStringList rows;
        for (int n = 0; n < 16; ++n)
            rows << tone(p, n)->text() + " " + freq(p, n)->text();
        return rows;
    }
    static void choose(QWidget* p, const QString& text)
    {
        Focus(way(p));
        way(p)->setCurrentIndex(way(p)->findText(text));
    }
    static void enter(QLineEdit* box, const QString& text, QWidget* next)
    {
        Focus(box);
        box->selectAll();
        box->del();
        Type(text, box);
        Focus(next);
    }
};

const QStringList kCCIR = {"B 930",  "D 991",  "F 1055", "1 1124", "2 1197", "3 1275", "4 1358", "5 1446",
                           "6 1540", "7 1640", "8 1747", "9 1860", "0 1981", "E 2110", "C 2247", "A 2400"};

TEST_F(ToneSetPage, WithoutASystemUsingTheSetEverythingIsGreyed)
{
    mavektest::AddSelcallSystem(1);
    SetStaticData("txtTone0", "D");
    SetStaticData("txtTone1", "B");
    ConfigPage* p = open();
    EXPECT_FALSE(way(p)->isEnabled());
    for (int n = 0; n < 16; ++n) {
        EXPECT_FALSE(freq(p, n)->isEnabled()) << n;
        EXPECT_FALSE(tone(p, n)->isEnabled()) << n;
    }
    QStringList stored = kCCIR;
    stored[0] = "D 930";
    stored[1] = "B 991";
    EXPECT_EQ(shown(p), stored);
}

TEST_F(ToneSetPage, TheDefaultSetShowsCCIRAndSavesAsItStands)
{
    useUserDefinedSet();
    ConfigPage* p = open();
    EXPECT_EQ(way(p)->currentText(), "Based on CCIR");
    EXPECT_EQ(way(p)->count(), 10);
    EXPECT_EQ(shown(p), kCCIR);
    EXPECT_FALSE(freq(p, 0)->isEnabled());
    EXPECT_TRUE(tone(p, 0)->isEnabled());
    // 1540 and 1640 Hz are CCIR tones, not tones of the selcall tone table:
    // a set based on CCIR is not held to that table.
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Ticks(), std::vector<int>{1});
    EXPECT_EQ(GetStaticData("txtFreq8"), "1540");
}

TEST_F(ToneSetPage, UserDefinedFrequenciesComeFromTheToneTableWithoutOverlaps)
{
    useUserDefinedSet();
    ConfigPage* p = open();
    choose(p, "User Defined");
    QStringList frequencies;
    for (int n = 0; n < 16; ++n) {
        frequencies << freq(p, n)->text();
        EXPECT_EQ(tone(p, n)->text(), QString::number(n, 16).toUpper());
        EXPECT_FALSE(tone(p, n)->isEnabled());
        EXPECT_TRUE(freq(p, n)->isEnabled());
    }
    EXPECT_EQ(frequencies, (QStringList{"571", "680", "741", "825", "885", "970", "1040", "1091", "1164", "1270",
                                        "1336", "1446", "1747", "1860", "1995", "2110"}));
    const struct {
        int row;
        const char* typed;
        QStringList messages;
        const char* after;
    } cases[] = {
        {5, "1000", {"Not a valid User Defined Tone."}, "970"},
        {5, "", {"Invalid Frequency, must be numeric."}, "970"},
        {5, "680", {"All frequencies must be unique"}, "970"},
        {1, "600", {"Invalid frequency, overlaps with frequency 571."}, "680"},
        {5, "2600", {}, "2600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        sink().Reset();
        enter(freq(p, c.row), c.typed, freq(p, 15));
        EXPECT_EQ(shownTexts(), c.messages);
        EXPECT_EQ(freq(p, c.row)->text(), c.after);
    }
    // The same frequency written two ways is not caught as equal text, but
    // as an overlap.
    TypeOver(freq(p, 0), "600");
    sink().Reset();
    enter(freq(p, 1), "0600", freq(p, 15));
    EXPECT_EQ(shownTexts(), QStringList{"Invalid frequency, overlaps with frequency 600."});
    // The save finds an overlap the fields were not asked about and goes
    // to the lower of the two.
    // (Put directly: typed, each would be checked as it is left.)
    Focus(freq(p, 15));
    freq(p, 0)->setText("571");
    freq(p, 1)->setText("600");
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"Invalid frequency, overlaps with frequency 600."});
    EXPECT_EQ(QApplication::focusWidget(), freq(p, 0));
    EXPECT_EQ(GetStaticData("cboToneSetDefine"), "Based on CCIR");
    TypeOver(freq(p, 1), "680");
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(GetStaticData("cboToneSetDefine"), "User Defined");
    EXPECT_EQ(GetStaticData("txtFreq5"), "2600");
    EXPECT_EQ(GetStaticData("txtTone15"), "F");
}

TEST_F(ToneSetPage, DigitsSwapAndMustBeUnique)
{
    useUserDefinedSet();
    ConfigPage* p = open();
    // Row 0 shows B; 5 is on row 7.
    enter(tone(p, 0), "5", tone(p, 3));
    EXPECT_EQ(tone(p, 0)->text(), "5");
    EXPECT_EQ(tone(p, 7)->text(), "B");
    sink().Reset();
    enter(tone(p, 3), "", tone(p, 4));
    EXPECT_EQ(shownTexts(), QStringList{"Not a valid Tone."});
    EXPECT_EQ(tone(p, 3)->text(), "1");
    Type("g", tone(p, 3));
    EXPECT_EQ(tone(p, 3)->text(), "1");

    // Two rows with one digit come only from stored data (typed, the digit
    // swaps with the tone that holds it): the revert shows them.
    ASSERT_EQ(GetStaticData("txtTone3"), "1");
    SetStaticData("txtTone9", "1");
    RevertCurrentForm();
    ASSERT_EQ(tone(p, 9)->text(), "1");
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{"All tones must be unique"});
    EXPECT_EQ(QApplication::focusWidget(), tone(p, 9));
    EXPECT_EQ(GetStaticData("txtTone0"), "B");
}

TEST_F(ToneSetPage, AMissingWayLoadsCCIRAndARevertOnlyShowsIt)
{
    useUserDefinedSet();
    g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID = 'cboToneSetDefine'");
    g_rsStaticData->Requery();
    for (int n = 0; n < 16; ++n)
        SetStaticData(QString("txtFreq%1").arg(n), QString::number(600 + n));
    ConfigPage* p = open();
    EXPECT_EQ(way(p)->currentText(), "Based on CCIR");
    EXPECT_EQ(shown(p), kCCIR);
    choose(p, "User Defined");
    RevertCurrentForm();
    EXPECT_EQ(way(p)->currentText(), "Based on CCIR");
    EXPECT_EQ(freq(p, 0)->text(), "600");
    EXPECT_EQ(Ticks(), std::vector<int>{2});
}

} // namespace

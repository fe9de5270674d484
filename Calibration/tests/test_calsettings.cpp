// The calibration pages that need no radio: the internal settings and the
// advanced settings of typed values, and the band information view; in the
// frame, the internal constants' headings over their columns.
#include "CalWindowsSupport.h"

#include "link/ReadWriteRadio.h"
#include "pages/frmAdvanced.h"
#include "pages/frmDisplayBandInfo.h"
#include "pages/frmInternal.h"

#include <QApplication>
#include <QLineEdit>

#include "testing/PageDriver.h"

#include "platform/Dao.h"
#include "platform/MessageSink.h"

namespace veskotest {
namespace {

// The common ground of the settings tests. It reaches entries by object name on whatever page is
// open, so one helper serves both the internal and the advanced page, and tables of cases can name
// their entry as plain text.
class SettingsPages : public CalPages {
protected:
    void SetUp() override
    {
        CalPages::SetUp();
        // A threshold inside the page's own range of 10 to 255, so a commit of the advanced page
        // that leaves this entry alone is not refused over it.
        SetStaticData(QStringLiteral("txtRSSIThresshold"), QStringLiteral("40"));
        // The tree's internal-mode nodes.
        g_InternalMode = true;
        // The tree is rebuilt while the flag is up, so that the internal page has a node whose
        // image the tests can read. The flag goes down again straight after, and a test that wants
        // internal mode while a page opens raises it itself.
        windows.tree->UpdateTreeView();
        g_InternalMode = false;
    }
    // Looks on the page open at the moment, so a page must be open. An unknown name gives null,
    // which the callers use without a check: a name in a table of cases must match the object name
    // in the form.
    QLineEdit* entry(const char* name) const { return page->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    void type(const char* name, const QString& text) { typeOver(entry(name), text); }
};

// Two keys for each value, the high byte first: value i lies at 2i and 2i + 1. The order of the
// pairs is that of kInternalEntries, and the tests index both lists together, so a key added or
// moved here needs the same change there.
const QStringList kInternalKeys = {"T0_Temp_Threshold_C1",      "T0_Temp_Threshold_C2",      "T1_Temp_Threshold_C1",
                                   "T1_Temp_Threshold_C2",      "T2_Temp_Threshold_C1",      "T2_Temp_Threshold_C2",
                                   "T3_Temp_Threshold_C1",      "T3_Temp_Threshold_C2",      "C1_DSP_ANR_Gain_Threshold",
                                   "C2_DSP_ANR_Gain_Threshold", "C1_DSP_ANR_Min_Gain",       "C2_DSP_ANR_Min_Gain",
                                   "C1_DSP_ANR_Input_Coeff",    "C2_DSP_ANR_Input_Coeff"};
const char* const kInternalEntries[] = {"txtT0Val", "txtT1Val", "txtT2Val", "txtT3Val",
                                        "txtGainThreshold", "txtMinGain", "txtInputCoeff"};

// --- Internal settings ------------------------------------------------------------------

TEST_F(SettingsPages, InternalShowsTheStoredConstantsAndStoresWhatIsTyped)
{
    // One value for each entry, in the order of kInternalEntries. The small ones fit the low byte
    // alone; 22421 needs both: 87 x 256 + 149.
    const int values[] = {166, 102, 90, 82, 22421, 8192, 406};
    for (size_t i = 0; i < 7; ++i)
        WriteTwoByteValue(kInternalKeys[static_cast<qsizetype>(2 * i)], kInternalKeys[static_cast<qsizetype>(2 * i + 1)], values[i]);
    // The high byte of 166 is 0, so this keeps the value and fixes the text the byte is stored as.
    SetStaticData(QStringLiteral("T0_Temp_Threshold_C1"), QStringLiteral("0"));
    // Taken after the seeding. It serves twice: as what Revert must leave untouched, and as the
    // base of the list expected after the commit.
    const QStringList before = stored(kInternalKeys);
    auto* p = open<frmInternal>(Page::Internal);
    ASSERT_TRUE(p && p->InTest());
    // isVisibleTo asks whether the frame would show if the page did, so the answer does not hang
    // on the window being on the screen.
    EXPECT_TRUE(p->ui.fraInside->isVisibleTo(p));
    EXPECT_EQ(g_CurrentPage, Page::Internal);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(entry(kInternalEntries[i])->text(), QString::number(values[i])) << kInternalEntries[i];
    // The escape takes exactly four hex digits, so the C after it is the letter of the unit and
    // not part of the code.
    EXPECT_EQ(p->ui.txtT0Temp->text(), QStringLiteral("-10\u00B0C"));
    EXPECT_EQ(p->ui.txtT3Temp->text(), QStringLiteral("95\u00B0C"));
    // The reference columns are fixed.
    EXPECT_EQ(p->ui.txtDiodeVal0->text(), QStringLiteral("166"));
    EXPECT_EQ(p->ui.txtNTCVal3->text(), QStringLiteral("69"));

    // Revert brings the stored values back and stores nothing.
    type("txtT1Val", QStringLiteral("7"));
    RevertCurrentForm();
    // The set-up is run by hand instead of waiting for its timer. The timer is stopped first, so
    // that a pending tick cannot load the entries again over what is typed next.
    p->SetUpTimer().stop();
    p->SetUpTimer_Timer();
    EXPECT_EQ(p->ui.txtT1Val->text(), QStringLiteral("102"));
    EXPECT_EQ(stored(kInternalKeys), before);

    // An unchanged commit stores the same bytes; 300 is stored as 1 and 44,
    // a fraction rounded half to even.
    type("txtT0Val", QStringLiteral("300"));
    // 406.5 lies midway between 406 and 407 and goes to the even 406, the value already stored.
    // Its two bytes therefore stay as they are in the list taken before; rounding half up would
    // store 407 and fail the comparison.
    type("txtInputCoeff", QStringLiteral("406.5"));
    ValidateCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    QStringList after = before;
    // 300 is 1 x 256 + 44, and the first pair of keys belongs to txtT0Val. The other twelve bytes
    // are expected unchanged.
    after[0] = QStringLiteral("1");
    after[1] = QStringLiteral("44");
    EXPECT_EQ(stored(kInternalKeys), after);
    EXPECT_EQ(nodeImage(Page::Internal), frmMain::kImageStored);
    // The default page is opened from a timer of the tree, so right after the commit the running
    // timer is what can be seen of it.
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
    // Nothing goes to a radio.
    EXPECT_FALSE(sim);
}

// An entry that is no two-byte value stores none of them, not even the
// entries before it, and keeps the page open until it is put right.
TEST_F(SettingsPages, InternalRefusesAnEntryThatIsNoTwoByteValueStoringNothing)
{
    struct Case {
        const char* entry;
        const char* text;
    };
    // The ways an entry can fail to be a two-byte value: no number at all, one past 65535, one
    // below 0, and nothing typed.
    const Case cases[] = {{"txtMinGain", "abc"}, {"txtInputCoeff", "65536"}, {"txtT3Val", "-1"}, {"txtGainThreshold", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Taken anew for each case, because the case before ends with a leave that stores its 300
        // and its 5.
        const QStringList before = stored(kInternalKeys);
        auto* p = open<frmInternal>(Page::Internal);
        ASSERT_TRUE(p && p->InTest());
        // A good value beside the bad one. Its low byte, 44, is looked for at the end of the case
        // to show that the second leave stored the whole page and not just the entry put right.
        type("txtT0Val", QStringLiteral("300"));
        type(c.entry, QString::fromLatin1(c.text));
        // Cleared after the typing and before the leave, so that the list compared below holds the
        // refusal's message alone.
        sink().Reset();
        CloseCurrentForm();
        EXPECT_TRUE(page && page->IsLoaded());
        EXPECT_FALSE(g_FormValid);
        EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 0 and 65535"});
        EXPECT_EQ(stored(kInternalKeys), before);
        EXPECT_EQ(nodeImage(Page::Internal), frmMain::kImageNotStored);
        type(c.entry, QStringLiteral("5"));
        CloseCurrentForm();
        EXPECT_FALSE(page && page->IsLoaded());
        EXPECT_EQ(GetStaticData(QStringLiteral("T0_Temp_Threshold_C2")), QStringLiteral("44"));
        EXPECT_EQ(nodeImage(Page::Internal), frmMain::kImageStored);
        // The successful leave has marked the node as stored. Without putting the mark back, the
        // next case would find it stored after its refusal and fail.
        windows.tree->SetNodeImage(nodeOf(Page::Internal), frmMain::kImageNotStored);
    }
}

// --- Advanced settings --------------------------------------------------------------------

const QStringList kAdvancedKeys = {
    "M1_DSP_CTCSSLevel", "M2_DSP_CTCSSLevel", "M1_DSPSpeechLevelWithCTCSS", "M2_DSPSpeechLevelWithCTCSS",
    "M1_DSP_DCSLevel", "M2_DSP_DCSLevel", "M1_DSPSpeechLevelWithDCS", "M2_DSPSpeechLevelWithDCS",
    "M1_DSPSelcallLevel", "M2_DSPSelcallLevel", "M1_DSP_DTMFLevel", "M2_DSP_DTMFLevel",
    "M1_DSP_FFSKLevel", "M2_DSP_FFSKLevel", "M1_DSP_FFSKLevel_TRK_No_Pre_Emph", "M2_DSP_FFSKLevel_TRK_No_Pre_Emph",
    "M1_DSP_FFSKLevel_CNV_No_Pre_Emph", "M2_DSP_FFSKLevel_CNV_No_Pre_Emph", "M1_DSP_GStarLevel", "M2_DSP_GStarLevel",
    "txtRSSIThresshold", "C1_NBDeviation", "C2_NBDeviation", "C1_MBDeviation", "C2_MBDeviation",
    "C1_WBDeviation", "C2_WBDeviation"};

// Reads a level from its pair of bytes, M1_ the high one and M2_ the low one: 14 and 173 give 14 x
// 256 + 173 = 3757. The key is passed without its prefix.
int32_t twoByte(const char* key)
{
    const QString k = QString::fromLatin1(key);
    return ReadTwoByteValue(QStringLiteral("M1_") + k, QStringLiteral("M2_") + k);
}
// The same for the deviation trims, whose bytes lie under C1_ and C2_: 79 and 192 give 79 x 256 +
// 192 = 20416.
int32_t trim(const char* key)
{
    const QString k = QString::fromLatin1(key);
    return ReadTwoByteValue(QStringLiteral("C1_") + k, QStringLiteral("C2_") + k);
}

TEST_F(SettingsPages, AdvancedShowsTheStoredLevelsInPerCentAndHertz)
{
    struct Case {
        const char* field; // the M1_/M2_ or C1_/C2_ key
        // Chooses the prefixes of the two keys written: C1_ and C2_ when true, M1_ and M2_ when
        // false. A wrong choice would seed keys the entry does not read.
        bool trim;
        int32_t stored;
        const char* entry;
        const char* shown;
    };
    // A trim is counted from the least value of its entry, at about 8.5067 steps to the hertz. For
    // txtMBDeviation 30624 is 3600 Hz above -2400, so 1200 is shown; 40000 is about 4702 Hz above
    // it, which gives 2302, past the largest of 1200, so the standard 0 is shown.
    const Case cases[] = {
        {"DSP_CTCSSLevel", false, 2254, "txtCTCSS", "15"}, // 15.00005
        {"DSP_CTCSSLevel", false, 3757, "txtCTCSS", "25"},
        {"DSP_CTCSSLevel", false, 0, "txtCTCSS", "15"}, // out of range: the standard level
        {"DSP_DCSLevel", false, 1503, "txtDCS", "10"},
        {"DSPSelcallLevel", false, 4751, "txtSelcall", "60"},
        {"DSP_DTMFLevel", false, 5543, "txtDTMF", "70"},
        {"DSP_FFSKLevel", false, 2235, "txtFFSK", "60"},
        // The G-Star level in the working data's scale, 60 % at 7100: 4751
        // (60 % of the scale of databases before 102) is 40 %, out of range.
        {"DSP_GStarLevel", false, 7100, "txtGStar", "60"},
        {"DSP_GStarLevel", false, 5917, "txtGStar", "50"},
        {"DSP_GStarLevel", false, 4751, "txtGStar", "60"},
        {"NBDeviation", true, 0, "txtNBDeviation", "-1500"},
        {"NBDeviation", true, 12760, "txtNBDeviation", "0"},
        {"MBDeviation", true, 30624, "txtMBDeviation", "1200"},
        {"MBDeviation", true, 40000, "txtMBDeviation", "0"},
        {"WBDeviation", true, 30624, "txtWBDeviation", "600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.stored));
        const QString k = QString::fromLatin1(c.field);
        if (c.trim)
            WriteTwoByteValue(QStringLiteral("C1_") + k, QStringLiteral("C2_") + k, c.stored);
        else
            WriteTwoByteValue(QStringLiteral("M1_") + k, QStringLiteral("M2_") + k, c.stored);
        auto* p = open<frmAdvanced>(Page::Advanced);
        ASSERT_TRUE(p && p->InTest());
        EXPECT_EQ(entry(c.entry)->text(), QString::fromLatin1(c.shown));
        // Closing a page otherwise stores it, and what it shows can differ from what was stored:
        // the 0 shown as 15 would be written back as 2254.
        g_CommTimeout = true; // leave without storing
        CloseCurrentForm();
        g_CommTimeout = false;
    }
}

TEST_F(SettingsPages, AdvancedShowsEachLevelAtItsBoundsAndTheStandardOneBeyond)
{
    // Stored values that show each entry's least and largest value and the
    // value one beyond each (shown as the entry's standard value); the two
    // bytes of a trim hold nothing below its least.
    struct Case {
        const char* field; // the M1_/M2_ or C1_/C2_ key
        bool trim;
        int32_t stored;
        const char* entry;
        const char* shown;
    };
    // The range is applied to the rounded whole number, not to the exact one. 3959 is 49.998 %,
    // below the least of 50, yet it rounds to 50 and is shown; 3757 is 25.002 %, above the largest
    // of 25, and is shown as 25. 3907 rounds to 26 and gives way to the standard 15. The same
    // holds for the trims: 1501.06 rounds to 1501, one too many.
    const Case cases[] = {
        {"DSP_CTCSSLevel", false, 1503, "txtCTCSS", "10"}, // 10.002
        {"DSP_CTCSSLevel", false, 1352, "txtCTCSS", "15"}, // 8.997
        {"DSP_CTCSSLevel", false, 3757, "txtCTCSS", "25"}, // 25.002
        {"DSP_CTCSSLevel", false, 3907, "txtCTCSS", "15"}, // 26.0005
        {"DSP_DCSLevel", false, 1503, "txtDCS", "10"},
        {"DSP_DCSLevel", false, 1352, "txtDCS", "15"},
        {"DSP_DCSLevel", false, 3757, "txtDCS", "25"},
        {"DSP_DCSLevel", false, 3907, "txtDCS", "15"},
        {"DSPSelcallLevel", false, 3959, "txtSelcall", "50"}, // 49.998
        {"DSPSelcallLevel", false, 3880, "txtSelcall", "60"}, // 49.0002
        {"DSPSelcallLevel", false, 5543, "txtSelcall", "70"}, // 70.002
        {"DSPSelcallLevel", false, 5622, "txtSelcall", "60"}, // 70.9998
        {"DSP_DTMFLevel", false, 3959, "txtDTMF", "50"},
        {"DSP_DTMFLevel", false, 3880, "txtDTMF", "60"},
        {"DSP_DTMFLevel", false, 5543, "txtDTMF", "70"},
        {"DSP_DTMFLevel", false, 5622, "txtDTMF", "60"},
        {"DSP_FFSKLevel", false, 1676, "txtFFSK", "45"}, // 44.993
        {"DSP_FFSKLevel", false, 1639, "txtFFSK", "60"}, // 44.0
        {"DSP_FFSKLevel", false, 2794, "txtFFSK", "75"}, // 75.006
        {"DSP_FFSKLevel", false, 2831, "txtFFSK", "60"}, // 76.0
        // The G-Star level in the working data's scale, 60 % at 7100.
        {"DSP_GStarLevel", false, 5325, "txtGStar", "45"}, // 45.0
        {"DSP_GStarLevel", false, 5207, "txtGStar", "60"}, // 44.003
        {"DSP_GStarLevel", false, 8875, "txtGStar", "75"}, // 75.0
        {"DSP_GStarLevel", false, 8993, "txtGStar", "60"}, // 75.997
        {"NBDeviation", true, 0, "txtNBDeviation", "-1500"},
        {"NBDeviation", true, 25520, "txtNBDeviation", "1500"},
        {"NBDeviation", true, 25529, "txtNBDeviation", "0"}, // 1501.06
        {"MBDeviation", true, 0, "txtMBDeviation", "-2400"},
        {"MBDeviation", true, 30624, "txtMBDeviation", "1200"},
        {"MBDeviation", true, 30633, "txtMBDeviation", "0"}, // 1201.06
        {"WBDeviation", true, 0, "txtWBDeviation", "-3000"},
        {"WBDeviation", true, 30624, "txtWBDeviation", "600"},
        {"WBDeviation", true, 30633, "txtWBDeviation", "0"}, // 601.06
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.stored));
        const QString k = QString::fromLatin1(c.field);
        // The seeding goes past the page, straight into the stored bytes, so values can be set
        // that the page itself would refuse to store.
        if (c.trim)
            WriteTwoByteValue(QStringLiteral("C1_") + k, QStringLiteral("C2_") + k, c.stored);
        else
            WriteTwoByteValue(QStringLiteral("M1_") + k, QStringLiteral("M2_") + k, c.stored);
        auto* p = open<frmAdvanced>(Page::Advanced);
        ASSERT_TRUE(p && p->InTest());
        EXPECT_EQ(entry(c.entry)->text(), QString::fromLatin1(c.shown));
        g_CommTimeout = true; // leave without storing
        CloseCurrentForm();
        g_CommTimeout = false;
    }
}

TEST_F(SettingsPages, AdvancedStoresTheLevelsBackAndGStarLoadsAsTyped)
{
    // A value different from the 12 typed below, so finding 12 afterwards proves that the commit
    // wrote it.
    SetStaticData(QStringLiteral("txtRSSIThresshold"), QStringLiteral("40"));
    auto* p = open<frmAdvanced>(Page::Advanced);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_TRUE(p->ui.txtInstructions->toPlainText().startsWith("1. Enter the required signalling"));
    EXPECT_TRUE(p->ui.txtInstructions->toPlainText().endsWith("under special circumstances."));
    EXPECT_FALSE(p->ui.Frame9->isVisibleTo(p));
    type("txtCTCSS", QStringLiteral("25"));
    type("txtDCS", QStringLiteral("15"));
    type("txtSelcall", QStringLiteral("60"));
    type("txtDTMF", QStringLiteral("50"));
    type("txtFFSK", QStringLiteral("60"));
    type("txtGStar", QStringLiteral("60"));
    type("txtRSSI", QStringLiteral("12"));
    type("txtNBDeviation", QStringLiteral("-1500"));
    type("txtMBDeviation", QStringLiteral("0"));
    type("txtWBDeviation", QStringLiteral("-3000"));
    ValidateCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_EQ(twoByte("DSP_CTCSSLevel"), 3757); // 3756.655
    // The speech level is what the signalling leaves of full deviation, where 100 % is 32768 or
    // 327.68 to the per cent. With CTCSS at 25 it is 75 x 327.68 = 24576; with DCS at 15 it is 85
    // x 327.68 = 27852.8, stored as 27853.
    EXPECT_EQ(twoByte("DSPSpeechLevelWithCTCSS"), 24576);
    EXPECT_EQ(twoByte("DSP_DCSLevel"), 2254); // 2253.993
    EXPECT_EQ(twoByte("DSPSpeechLevelWithDCS"), 27853); // 27852.8
    EXPECT_EQ(twoByte("DSPSelcallLevel"), 4751);
    EXPECT_EQ(twoByte("DSP_DTMFLevel"), 3959);
    // The one FFSK entry sets three levels, each on its own scale: 60 % is 2235 here, 8052 for TRK
    // and 3760 for CNV. A change to one scale must leave the other two alone.
    EXPECT_EQ(twoByte("DSP_FFSKLevel"), 2235);
    EXPECT_EQ(twoByte("DSP_FFSKLevel_TRK_No_Pre_Emph"), 8052);
    EXPECT_EQ(twoByte("DSP_FFSKLevel_CNV_No_Pre_Emph"), 3760);
    EXPECT_EQ(twoByte("DSP_GStarLevel"), 7100);
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRSSIThresshold")), QStringLiteral("12"));
    // The least value of a trim's entry is stored as 0, so -1500 and -3000 both give 0 here. The 0
    // Hz typed for txtMBDeviation lies 2400 Hz above its least and gives 20416.
    EXPECT_EQ(trim("NBDeviation"), 0);
    EXPECT_EQ(trim("MBDeviation"), 20416);
    EXPECT_EQ(trim("WBDeviation"), 0);
    EXPECT_EQ(nodeImage(Page::Advanced), frmMain::kImageStored);

    // G-Star 60 loads as 60 again; an unchanged page stores what it loaded.
    const QStringList before = stored(kAdvancedKeys);
    p = open<frmAdvanced>(Page::Advanced);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_EQ(p->ui.txtGStar->text(), QStringLiteral("60"));
    EXPECT_EQ(p->ui.txtNBDeviation->text(), QStringLiteral("-1500"));
    // This leave stores as well, so each whole number shown goes through its scale again and must
    // meet the same bytes: 3757 is shown as 25, and 25 gives 3756.655, rounded to 3757.
    CloseCurrentForm();
    EXPECT_EQ(stored(kAdvancedKeys), before);
}

// The first entry out of range, in the page's check order, is named and
// nothing is stored; the page stays until it is put right or reverted.
TEST_F(SettingsPages, AdvancedRefusesAnEntryOutOfRangeStoringNothing)
{
    struct Case {
        const char* entry;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"txtDTMF", "80", "Please enter a DTMF value between 50 and 70"},
        {"txtCTCSS", "9", "Please enter a CTCSS value between 10 and 25"},
        {"txtGStar", "x", "Please enter a GStar value between 45 and 75"},
        {"txtRSSI", "256", "Please enter a RSSI value between 10 and 255"},
        {"txtSelcall", "", "Please enter a Selcall value between 50 and 70"},
        {"txtFFSK", "44", "Please enter a FFSK value between 45 and 75"},
        // The deviation trims are checked before anything is written, too.
        {"txtMBDeviation", "1201", "Please enter a value between -2400 and 1200"},
        {"txtNBDeviation", "none", "Please enter a value between -1500 and 1500"},
    };
    // Shown as 15, which is the value looked for after Revert. It differs from the 20 typed in
    // each case, so a Revert that did nothing would be noticed.
    WriteTwoByteValue(QStringLiteral("M1_DSP_CTCSSLevel"), QStringLiteral("M2_DSP_CTCSSLevel"), 2254);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const QStringList before = stored(kAdvancedKeys);
        auto* p = open<frmAdvanced>(Page::Advanced);
        ASSERT_TRUE(p && p->InTest());
        // A valid change made next to the bad entry: neither may reach the stored values. In the
        // case of txtCTCSS itself the 9 replaces this 20.
        type("txtCTCSS", QStringLiteral("20"));
        type(c.entry, QString::fromLatin1(c.text));
        sink().Reset();
        ValidateCurrentForm();
        EXPECT_TRUE(page && page->IsLoaded());
        EXPECT_FALSE(g_FormValid);
        EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(stored(kAdvancedKeys), before);
        EXPECT_EQ(nodeImage(Page::Advanced), frmMain::kImageNotStored);
        // Revert lets the page go again, with the stored values.
        RevertCurrentForm();
        EXPECT_TRUE(g_FormValid);
        p->SetUpTimer().stop();
        p->SetUpTimer_Timer();
        EXPECT_EQ(p->ui.txtCTCSS->text(), QStringLiteral("15"));
        // The page is left without storing, so each case starts from the same 15 for CTCSS and
        // from a node still marked as not stored, as the checks above expect.
        g_CommTimeout = true;
        CloseCurrentForm();
        g_CommTimeout = false;
        EXPECT_FALSE(page && page->IsLoaded());
    }
}

// Each signalling level typed at every calibration database version the
// radios use comes back as typed: on the page after the commit, after the
// data file is saved and opened again, and after the radio is programmed
// with it and read.
TEST_F(SettingsPages, AdvancedLevelsComeBackAsTypedAtEveryDatabaseVersion)
{
    struct Level {
        const char* entry;
        const char* typed;
    };
    // None of these is the standard value of its entry, which is 15 for CTCSS and DCS and 60 for
    // the others. A level read on the wrong scale and thrown out of range would show the standard
    // value and so be told apart from the one typed.
    const Level levels[] = {{"txtGStar", "45"}, {"txtCTCSS", "12"}, {"txtDCS", "21"},
                            {"txtSelcall", "52"}, {"txtDTMF", "68"}, {"txtFFSK", "73"}};
    // Opens the page afresh and reads the entries in the order of the levels table. When the page
    // does not open the list stays empty, so the comparison fails instead of the test crashing. It
    // leaves by reverting and not by a commit, as reading must not alter the data being checked.
    const auto shownLevels = [&] {
        auto* p = open<frmAdvanced>(Page::Advanced);
        QStringList out;
        if (!p || !p->InTest())
            return out;
        for (const Level& l : levels)
            out << entry(l.entry)->text();
        RevertAndCloseCurrentForm();
        return out;
    };
    QStringList typed;
    for (const Level& l : levels)
        typed << QString::fromLatin1(l.typed);
    // Customer mode hides the FFSK entry, and Tab could not reach it there.
    g_FactoryMode = true;
    // Reading the radio leaves its data in this file, from which they are then loaded. The path
    // must be set before the first run, and it differs from that of the file saved by hand below.
    g_TempFilePath = dir.filePath(QStringLiteral("KV47Temp.v47c"));
    const QString file = dir.filePath(QStringLiteral("levels.v47c"));
    for (const char* version : {"0100", "0101", "0102", "0104"}) {
        SCOPED_TRACE(version);
        // A radio of the version, programmed with the default data and read:
        // the working data are the radio's.
        LoadDefaultWorkingData(dir.path());
        Config config;
        config.calDatabaseVersion = QString::fromLatin1(version);
        start("H5", config);
        // Operation 2 programs the radio from the working data and 1 reads it back. Each run acts
        // on the value set just before it, so the assignment and the call belong together.
        g_Operation = 2;
        RunReadWriteRadio();
        g_Operation = 1;
        RunReadWriteRadio();
        ASSERT_FALSE(g_RadioRunFailed) << shownTexts().join('|').toStdString();
        ASSERT_TRUE(MapDataFromFile(g_TempFilePath)) << shownTexts().join('|').toStdString();
        // Makes sure the pass runs at the version it is named for. If the working data kept the
        // version of the default data, each pass would try the same scales.
        ASSERT_EQ(g_CalDatabaseVersion, QString::fromLatin1(version));

        auto* p = open<frmAdvanced>(Page::Advanced);
        ASSERT_TRUE(p && p->InTest()) << shownTexts().join('|').toStdString();
        // Tab and the typed keys go to the widget with the focus, so the frame has to be the
        // active window before the entries are driven.
        activateFrame();
        for (const Level& l : levels) {
            // An entry reached by Tab has its text selected, so the typing replaces the old value
            // instead of adding to it.
            ASSERT_TRUE(kvtest::PageDriver::TabTo(entry(l.entry)));
            kvtest::PageDriver::Type(QString::fromLatin1(l.typed));
        }
        // Leaves the last entry, so that it goes through the same check on leaving as the ones
        // before it.
        kvtest::PageDriver::Key(Qt::Key_Tab);
        sink().Reset();
        ValidateCurrentForm();
        ASSERT_FALSE(page && page->IsLoaded()) << shownTexts().join('|').toStdString();
        EXPECT_EQ(shownLevels(), typed) << "committed";

        ASSERT_TRUE(MapDataToFile(file)) << shownTexts().join('|').toStdString();
        // The default data are loaded between saving and opening, so the typed levels can come
        // back from nowhere but the file. The same is done below between programming the radio and
        // reading it.
        LoadDefaultWorkingData(dir.path());
        ASSERT_TRUE(MapDataFromFile(file)) << shownTexts().join('|').toStdString();
        EXPECT_EQ(shownLevels(), typed) << "saved and opened";

        g_Operation = 2;
        RunReadWriteRadio();
        ASSERT_FALSE(g_RadioRunFailed) << shownTexts().join('|').toStdString();
        LoadDefaultWorkingData(dir.path());
        g_Operation = 1;
        RunReadWriteRadio();
        ASSERT_FALSE(g_RadioRunFailed) << shownTexts().join('|').toStdString();
        ASSERT_TRUE(MapDataFromFile(g_TempFilePath)) << shownTexts().join('|').toStdString();
        EXPECT_EQ(shownLevels(), typed) << "programmed and read";
        // Covers everything since the reset before the commit: a save, an opening or a run that
        // ended well but showed a message still fails here.
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        sim->Stop();
    }
}

// An entry refused as it is left shows the value it had, and every entry
// shows its range in the status bar while it has the focus.
TEST_F(SettingsPages, AdvancedRefusedEntryShowsItsOldValue)
{
    struct Case {
        const char* entry;
        const char* typed;
        const char* old;
        // The wording on leaving an entry does not name it, while a commit does for the signalling
        // levels: compare "Please enter a CTCSS value between 10 and 25". The two checks therefore
        // cannot be mistaken for each other.
        const char* message;
    };
    const Case cases[] = {
        {"txtCTCSS", "99", "15", "Please enter a value between 10 and 25"},
        {"txtDTMF", "7", "60", "Please enter a value between 50 and 70"},
        {"txtWBDeviation", "700", "-3000", "Please enter a value between -3000 and 600"},
    };
    WriteTwoByteValue(QStringLiteral("M1_DSP_CTCSSLevel"), QStringLiteral("M2_DSP_CTCSSLevel"), 2254);
    auto* p = open<frmAdvanced>(Page::Advanced);
    ASSERT_TRUE(p && p->InTest());
    activateFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        QLineEdit* e = entry(c.entry);
        ASSERT_EQ(e->text(), QString::fromLatin1(c.old));
        kvtest::PageDriver::Focus(e);
        kvtest::PageDriver::Type(QString::fromLatin1(c.typed));
        sink().Reset();
        kvtest::PageDriver::Key(Qt::Key_Tab);
        // The pending events are run first, so that the focus has settled on the refused entry
        // when it is checked.
        QApplication::processEvents();
        EXPECT_EQ(shownTexts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(e->text(), QString::fromLatin1(c.old));
        EXPECT_EQ(QApplication::focusWidget(), e);
    }
    // Every entry, reached by Tab as the technician goes through them.
    struct Range {
        const char* entry;
        const char* min;
        const char* max;
    };
    const Range ranges[] = {{"txtGStar", "45", "75"},      {"txtCTCSS", "10", "25"},
                            {"txtDCS", "10", "25"},        {"txtSelcall", "50", "70"},
                            {"txtDTMF", "50", "70"},       {"txtFFSK", "45", "75"},
                            {"txtNBDeviation", "-1500", "1500"}, {"txtMBDeviation", "-2400", "1200"},
                            {"txtWBDeviation", "-3000", "600"},  {"txtRSSI", "10", "255"}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.entry);
        ASSERT_TRUE(kvtest::PageDriver::TabTo(entry(r.entry)));
        // Panel 4 holds the least value and panel 5 the largest. The space at the end is part of
        // the text compared.
        EXPECT_EQ(windows.frame->StatusPanel(4)->text(), QStringLiteral("Min Value : %1 ").arg(QLatin1String(r.min)));
        EXPECT_EQ(windows.frame->StatusPanel(5)->text(), QStringLiteral("Max Value : %1 ").arg(QLatin1String(r.max)));
        EXPECT_TRUE(windows.frame->StatusPanelShown(4));
    }
    // The last entry still has the focus here, so this shows that closing the page takes the range
    // away without the entry being left by Tab.
    CloseCurrentForm();
    EXPECT_FALSE(windows.frame->StatusPanelShown(4));
}

// The range leaves the status bar as an entry is left by Tab, its text
// accepted or refused (the refusal keeps the focus, the range stays away);
// the next entry reached shows its own. Program closes the page, storing it,
// before its question: the question comes with no range in the bar.
TEST_F(SettingsPages, AdvancedRangeLeavesTheStatusBarWithTheEntry)
{
    // Customer mode hides the frame of the RSSI threshold, which this test reaches by Tab.
    g_FactoryMode = true;
    auto* p = open<frmAdvanced>(Page::Advanced);
    ASSERT_TRUE(p && p->InTest());
    activateFrame();
    // True when either panel is shown, so a false result means that both are gone.
    const auto rangeShown = [this] {
        return windows.frame->StatusPanelShown(4) || windows.frame->StatusPanelShown(5);
    };
    // 41 lies within 10 to 255 and is accepted; 300 is refused. The order matters to the checks
    // after the loop: the refused 300 must fall back to the 41 accepted just before, not to the 40
    // stored.
    for (const char* typed : {"41", "300"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(kvtest::PageDriver::TabTo(entry("txtRSSI")));
        ASSERT_TRUE(rangeShown());
        kvtest::PageDriver::Type(QString::fromLatin1(typed));
        sink().Reset();
        kvtest::PageDriver::Key(Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_FALSE(rangeShown()) << windows.frame->StatusPanel(4)->text().toStdString();
    }
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 10 and 255"});
    EXPECT_EQ(QApplication::focusWidget(), entry("txtRSSI"));
    EXPECT_EQ(entry("txtRSSI")->text(), QStringLiteral("41"));
    ASSERT_TRUE(kvtest::PageDriver::TabTo(entry("txtDCS")));
    EXPECT_EQ(windows.frame->StatusPanel(4)->text(), QStringLiteral("Min Value : 10 "));
    EXPECT_EQ(windows.frame->StatusPanel(5)->text(), QStringLiteral("Max Value : 25 "));
    EXPECT_TRUE(rangeShown());

    // Program, the focus in an entry: the page is stored and gone, and the
    // bar holds no range, when the question comes.
    ASSERT_TRUE(kvtest::PageDriver::TabTo(entry("txtRSSI")));
    kvtest::PageDriver::Type(QStringLiteral("42"));
    ASSERT_TRUE(rangeShown());
    // Both start at the value that fails, so a question that never comes fails the test instead of
    // passing unnoticed.
    bool pageGone = false;
    bool rangeAtQuestion = true;
    // Stands in for the message box: it looks at the page and the status bar at the moment the
    // question is put, then answers No. The state after the command has returned would not tell in
    // which order things happened.
    class AtTheQuestion : public plat::MessageSink {
    public:
        // Called without a check, and calling an empty std::function throws, so it must be set
        // before the sink is installed.
        std::function<void()> seen;
        int Show(const plat::MessageRequest&) override
        {
            seen();
            return plat::Answer::No;
        }
    } question;
    question.seen = [&] {
        pageGone = !page || !page->IsLoaded();
        rangeAtQuestion = rangeShown();
    };
    // The sink in place is put back right after the command. The one installed is a local object,
    // which must not stay installed beyond its own lifetime.
    plat::MessageSink& before = plat::CurrentMessageSink();
    plat::InstallMessageSink(&question);
    windows.frame->mnuProgramRadio->trigger();
    plat::InstallMessageSink(&before);
    EXPECT_TRUE(pageGone);
    EXPECT_FALSE(rangeAtQuestion);
    // 42 was typed and the entry never left by Tab, so closing the page for Program has to take up
    // the text still being edited.
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRSSIThresshold")), QStringLiteral("42"));
}

TEST_F(SettingsPages, AdvancedInInternalModeShowsTheSpeechLevelsAndCustomerModeHidesTheFactoryEntries)
{
    // Raised before the page opens, as the frame with the speech levels is checked right after
    // that without a further step.
    g_InternalMode = true;
    WriteTwoByteValue(QStringLiteral("M1_DSP_CTCSSLevel"), QStringLiteral("M2_DSP_CTCSSLevel"), 2254);
    WriteTwoByteValue(QStringLiteral("M1_DSP_DCSLevel"), QStringLiteral("M2_DSP_DCSLevel"), 2254);
    auto* p = open<frmAdvanced>(Page::Advanced);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_TRUE(p->ui.Frame9->isVisibleTo(p));
    EXPECT_EQ(p->ui.txtCTCSSWSOverDeviation->text(), QStringLiteral("0"));
    EXPECT_EQ(p->ui.txtCTCSSWS->text(), QStringLiteral("27853"));
    // Re_Calculate shows the speech levels with the allowance and stores
    // nothing.
    const QStringList before = stored(kAdvancedKeys);
    // The allowance is taken off along with the signalling level: 100 - 15 - 5 = 80 % is left for
    // speech.
    typeOver(p->ui.txtCTCSSWSOverDeviation, QStringLiteral("5"));
    p->ui.cmdRecalc->click();
    EXPECT_EQ(p->ui.txtCTCSSWS->text(), QStringLiteral("26214")); // 80 x 327.68 = 26214.4
    EXPECT_EQ(stored(kAdvancedKeys), before);
    // An allowance that gives no two-byte level is refused.
    typeOver(p->ui.txtDCSWSOverDeviation, QStringLiteral("-150"));
    sink().Reset();
    ValidateCurrentForm();
    EXPECT_TRUE(page && page->IsLoaded());
    EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between -114 and 85"});
    EXPECT_EQ(stored(kAdvancedKeys), before);
    typeOver(p->ui.txtDCSWSOverDeviation, QStringLiteral("0"));
    ValidateCurrentForm();
    // The commit stores the level with the allowance of 5 typed before, 26214.4 rounded down. The
    // refused commit in between has not lost it.
    EXPECT_EQ(twoByte("DSPSpeechLevelWithCTCSS"), 26214);
    g_InternalMode = false;

    // Customer mode: no FFSK entry and no RSSI frame, their values stored all
    // the same.
    g_FactoryMode = false;
    WriteTwoByteValue(QStringLiteral("M1_DSP_FFSKLevel"), QStringLiteral("M2_DSP_FFSKLevel"), 2794); // 75 %
    p = open<frmAdvanced>(Page::Advanced);
    ASSERT_TRUE(p && p->InTest());
    EXPECT_FALSE(p->ui.txtFFSK->isVisibleTo(p));
    EXPECT_FALSE(p->ui.fraRSSIThreshold->isVisibleTo(p));
    EXPECT_FALSE(p->ui.Frame9->isVisibleTo(p));
    // The entry is loaded although it is hidden. This matters because the leave below stores from
    // it.
    EXPECT_EQ(p->ui.txtFFSK->text(), QStringLiteral("75"));
    CloseCurrentForm();
    EXPECT_EQ(twoByte("DSP_FFSKLevel"), 2794);
    // Worked out from the whole 75 shown, at 134.2 to the per cent. The exact 75.006 % behind the
    // stored 2794 would give 10066.
    EXPECT_EQ(twoByte("DSP_FFSKLevel_TRK_No_Pre_Emph"), 10065);
}

// --- Band information ---------------------------------------------------------------------

class BandInfoPage : public SettingsPages {
protected:
    // The decimal symbol and the band are globals that the tests of this fixture change, so they
    // are put back before the base class winds up. Otherwise a comma or a foreign band would carry
    // over into later tests.
    void TearDown() override
    {
        g_DecimalSymbol = m_symbol;
        g_BandCode = m_band;
        SettingsPages::TearDown();
    }
    // The band is set before the page is made, as the page starts with the radio's band. The
    // window is kept in the fixture's page, on which the closing and the other checks rely. Null
    // comes back when there is no window, and the cast holds because this page number stands for
    // that form.
    frmDisplayBandInfo* show(const char* band)
    {
        g_BandCode = QString::fromLatin1(band);
        page = PageWindow(Page::DisplayBandInfo);
        if (!page)
            return nullptr;
        app::AppShowForm(page, 0, nullptr);
        return static_cast<frmDisplayBandInfo*>(page.data());
    }
    // Setting the index in code does not emit activated, which Qt sends for a choice made by the
    // user, so the signal is emitted by hand to make the page act on it.
    void choose(frmDisplayBandInfo* p, int index)
    {
        p->ui.cboBand->setCurrentIndex(index);
        emit p->ui.cboBand->activated(index);
    }
    // The order is the one the expected lists follow: description, the three powers, the IF
    // offset, the three reductions, two receive frequencies and one transmit frequency. A box
    // added here needs its place in each of those lists.
    QStringList shown(frmDisplayBandInfo* p) const
    {
        return {p->ui.txtDescription->text(), p->ui.txtHighPower->text(), p->ui.txtMidPower->text(),
                p->ui.txtLowPower->text(),    p->ui.txtIFOffset->text(),  p->ui.txtNarNar->text(),
                p->ui.txtMe->text(),          p->ui.txtWidWid->text(),    p->ui.txtRxFreq_0->text(),
                p->ui.txtRxFreq_4->text(),    p->ui.txtTxFreq_3->text()};
    }

private:
    // Initialised as the fixture object is built, which is before SetUp and the test body, and the
    // test framework builds a new object for each test. They therefore hold the values from before
    // any change.
    QString m_symbol = g_DecimalSymbol;
    QString m_band = g_BandCode;
};

TEST_F(BandInfoPage, ShowsTheRowOfTheBandChosenStartingWithTheRadiosBand)
{
    auto* p = show("H6");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->ui.cboBand->count(), 7);
    EXPECT_EQ(p->ui.cboBand->itemText(0), QStringLiteral("B1 (136-174 MHz)"));
    EXPECT_EQ(p->ui.cboBand->currentText(), QStringLiteral("H6 (450-530 MHz)"));
    EXPECT_EQ(shown(p), (QStringList{"H6 (450-530 MHz)", "200", "0.5", "0.2", "-45100000", "12.0", "12.5", "12.0",
                                     "450.0125", "529.9875", "510.0125"}));
    EXPECT_TRUE(p->ui.txtDescription->isReadOnly());

    // A comma locale: the reductions and frequencies with a comma, the
    // others as stored.
    g_DecimalSymbol = QStringLiteral(",");
    choose(p, 5);
    EXPECT_EQ(shown(p), (QStringList{"K6 (806-870 MHz)", "220", "0.5", "0.2", "-45100000", "12,0", "12,5", "12,0",
                                     "851,0125", "869,9875", "854,0125"}));

    // A band without a row leaves the boxes as they were.
    g_DB->Execute(QStringLiteral("DELETE FROM EditBandData WHERE Band = 'B1'"));
    // The row is deleted straight from the database, so the working data are queried again before
    // the band without a row is chosen.
    RequeryWorkingData();
    choose(p, 0);
    EXPECT_EQ(p->ui.txtDescription->text(), QStringLiteral("K6 (806-870 MHz)"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();

    // Revert changes nothing; commit closes and opens the radio information page.
    RevertCurrentForm();
    EXPECT_TRUE(page && page->IsLoaded());
    EXPECT_EQ(p->ui.txtDescription->text(), QStringLiteral("K6 (806-870 MHz)"));
    ValidateCurrentForm();
    EXPECT_FALSE(page && page->IsLoaded());
    EXPECT_TRUE(windows.tree->timOpenDefaultForm.isActive());
}

TEST_F(BandInfoPage, ARadioOfABandNotOfferedSelectsNothing)
{
    for (const char* band : {"A4", "D1", ""}) {
        SCOPED_TRACE(band);
        auto* p = show(band);
        ASSERT_TRUE(p && p->IsLoaded());
        EXPECT_EQ(p->ui.cboBand->currentIndex(), -1);
        EXPECT_TRUE(p->ui.txtDescription->text().isEmpty());
        // The page must still be usable without a selection to start from: a band chosen by hand
        // fills the boxes as usual.
        choose(p, 3);
        EXPECT_EQ(p->ui.txtDescription->text(), QStringLiteral("H5 (400-470 MHz)"));
        CloseCurrentForm();
        EXPECT_FALSE(page && page->IsLoaded());
    }
}


// In the frame.
// The internal constants' headings each stand over their own column of
// fields: "Radio" over "Value" over the radio's values, "Reference Values"
// over "Diode" and "NTC", at the first start's frame.
TEST_F(PageWindows, TheInternalConstantsHeadingsStandOverTheirColumns)
{
    g_InternalMode = true;
    // The size is set and the events are run before the page opens, so that the page is laid out
    // for this size. The positions compared below depend on it.
    windows.frame->resize(800, 600);
    QApplication::processEvents();
    start("B1");
    auto* p = open<CalibrationPage>(Page::Internal);
    ASSERT_TRUE(p) << shownTexts().join('|').toStdString();
    QApplication::processEvents();
    // The rectangle of a widget in the page's own coordinates, so that widgets inside different
    // frames can be compared. A missing or hidden widget gives an invalid rectangle, which the
    // assertion in the loop catches.
    const auto span = [p](const char* name) {
        auto* w = p->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible() ? QRect(w->mapTo(p, QPoint()), w->size()) : QRect();
    };
    // A column is the rectangle around its first and last field. For the heading over both
    // reference columns it runs from the first diode field to the last NTC field, so it spans the
    // two.
    const struct {
        const char* heading;
        const char* first;
        const char* last;
    } columns[] = {{"lblHeadRadio", "txtT0Val", "txtT3Val"},        {"lblHeadValue", "txtT0Val", "txtT3Val"},
                   {"lblHeadDiode", "txtDiodeVal0", "txtDiodeVal3"}, {"lblHeadNTC", "txtNTCVal0", "txtNTCVal3"},
                   {"lblHeadReference", "txtDiodeVal0", "txtNTCVal3"}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.heading);
        const QRect heading = span(c.heading);
        const QRect column = span(c.first).united(span(c.last));
        ASSERT_TRUE(heading.isValid() && column.isValid());
        // The heading's centre has to lie within the width of the column; its edges may stand out
        // on either side. A caption wider than its fields is thus allowed, one standing over the
        // neighbouring column is not.
        EXPECT_GE(heading.center().x(), column.left());
        EXPECT_LE(heading.center().x(), column.right());
        EXPECT_LT(heading.bottom(), column.top());
    }
    // Both headings of a pair pass the loop's checks even if they lie on top of each other, as
    // each is compared with the fields alone. These two lines put the upper one above the lower.
    EXPECT_LT(span("lblHeadRadio").bottom(), span("lblHeadValue").top());
    EXPECT_LT(span("lblHeadReference").bottom(), span("lblHeadNTC").top());
    EXPECT_TRUE(clipped(p).isEmpty()) << clipped(p).join(", ").toStdString();
    CloseCurrentForm();
}

} // namespace
} // namespace veskotest

// The user-selectable parameters page of the current network: its fields'
// keys and checks, the enabling by model, tone set and call set-up, the
// network name on the toolbar, the fit of a long network name, Reset to
// Defaults, and the save and revert.
#include "PageHarness.h"

#include "common/Application.h"
#include "shell/FrameWindow.h"
#include "validation/Validators.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace ralun;
using app::CloseCurrentForm, app::RevertCurrentForm;

namespace {

class UserSelectablePage : public raluntest::PageHarness {
protected:
    app::ConfigPage* OpenPage() { return page = Open("frmUserSelectableParameters"); }
    QLineEdit* Edit(const char* name) { return Control<QLineEdit>(page, name); }
    QCheckBox* Box(const char* name) { return Control<QCheckBox>(page, name); }
    QWidget* Frame(const char* name) { return Control<QWidget>(page, name); }
    void ShowTab(int tab) { Control<QTabWidget>(page, "tabUserSelectable")->setCurrentIndex(tab); }
    static QString Log()
    {
        QFile log(app::AppLogPath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    app::ConfigPage* page = nullptr;
};

// On a KV4735 or KV4740 a stored name longer than 8 characters loses its
// blanks when the page opens and is written back at once; one still too
// long is cut to 8 characters (with a line in the log), never stored longer.
// Other models keep names of up to 12 characters.
TEST_F(UserSelectablePage, ALongNetworkNameIsMadeToFitTheModel)
{
    const struct {
        int model;
        const char* stored;
        const char* written;
        bool logged;
        int typed; // the characters the field then takes
    } cases[] = {
        {19, "NORTH WEST 1", "NORTHWES", true, 8}, {18, "NORTH WEST 1", "NORTHWES", true, 8},
        {19, "AB CD EF GH", "ABCDEFGH", false, 8}, {19, "NORTH W", "NORTH W", false, 8},
        {19, "NORTH WE", "NORTH WE", false, 8},    {17, "NORTH WEST 1", "NORTH WEST 1", false, 12},
        {16, "NORTH WEST 1", "NORTH WEST 1", false, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " on model " + std::to_string(c.model));
        QFile::remove(app::AppLogPath());
        g_RadioModel = static_cast<int16_t>(c.model);
        Store("NetworkName", c.stored);
        OpenPage();
        EXPECT_EQ(Stored("NetworkName"), c.written);
        EXPECT_EQ(Edit("txtNetworkName")->text(), c.written);
        EXPECT_EQ(Log().contains("longer than 8 characters"), c.logged) << Log().toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
        ShowTab(1);
        QLineEdit* name = Edit("txtNetworkName");
        Focus(name);
        name->clear();
        Type("ABCDEFGHIJKLMN");
        EXPECT_EQ(name->text().size(), c.typed);
        page->Unload();
    }
}

// A fit that cannot be written fails the opening with its report; the
// stored name stays as it was.
TEST_F(UserSelectablePage, AFitThatCannotBeWrittenIsReported)
{
    Store("NetworkName", "NORTH WEST 1");
    g_DB->Execute("CREATE TRIGGER fail_fit BEFORE UPDATE ON NonGridData BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    OpenPage();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains("[User Selectable Parameters Load Event]")) << shownTexts()[0].toStdString();
    g_DB->Execute("DROP TRIGGER fail_fit");
    EXPECT_EQ(Stored("NetworkName"), "NORTH WEST 1");
}

// The toolbar's network label follows the name as it is left: an accepted
// name (an empty one too) shows at once; a refused one leaves the label and
// gets its old text back.
TEST_F(UserSelectablePage, TheToolbarShowsTheNetworkNameAsItIsLeft)
{
    frmMDI frame;
    UseNetworks(2, 2);
    OpenPage();
    ShowTab(1);
    QLineEdit* name = Edit("txtNetworkName");
    QLineEdit* line1 = Edit("txtPowerUpMessage1");
    Enter(name, "EAST 2", line1);
    EXPECT_EQ(frame.lblToolBarNetworkName->text(), "Network 2 : EAST 2");
    Enter(name, "", line1);
    EXPECT_EQ(frame.lblToolBarNetworkName->text(), "Network 2 : ");
    Enter(name, "WEST", line1);
    sink().Reset();
    Enter(name, "   ", line1); // blanks only: refused without a message
    EXPECT_EQ(shownTexts(), QStringList{});
    EXPECT_EQ(name->text(), "WEST");
    Enter(name, "A~B", line1);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains(DisplayCharacterSet())) << shownTexts()[0].toStdString();
    EXPECT_EQ(name->text(), "WEST");
    EXPECT_EQ(frame.lblToolBarNetworkName->text(), "Network 2 : WEST");
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("NetworkName", 2), "WEST");
}

// Each field left with each text: accepted (stored as shown) or refused
// with its message, the text before it coming back.
TEST_F(UserSelectablePage, EveryFieldAcceptsOrRefusesWithItsMessage)
{
    Store("FOACSU", 1);
    const struct {
        int tab;
        const char* field;
        const char* next;
        const char* input;
        const char* message; // empty: accepted
        const char* shown;   // the text after leaving
    } cases[] = {
        {2, "txtRingPattern_0", "txtRingPattern_1", "10101010", "", "10101010"},
        {2, "txtRingPattern_0", "txtRingPattern_1", "1101100", "This field must contain 8 digits.", "11011000"},
        {2, "txtRingPattern_3", "txtRingPattern_1", "", "This field must contain 8 digits.", "11011000"},
        {2, "txtAlertDuration_0", "txtRingPattern_1", "", "", "0"},
        {2, "txtAlertDuration_0", "txtRingPattern_1", "255", "", "255"},
        {2, "txtAlertDuration_1", "txtRingPattern_1", "256", "Please enter a value between 0 and 255", "0"},
        {2, "txtServiceLossDuration", "txtRingPattern_1", "", "Please enter a value between 10 and 180", "30"},
        {2, "txtServiceLossDuration", "txtRingPattern_1", "9", "Please enter a value between 10 and 180", "30"},
        {2, "txtServiceLossDuration", "txtRingPattern_1", "180", "", "180"},
        {0, "txtPowerReductionLevel", "chkReRegister", "256", "Please enter a value between 0 and 255", "32"},
        {0, "txtPowerReductionLevel", "chkReRegister", "0", "", "0"},
        {1, "txtBacklightingTimer", "txtPowerUpMessage1", "0", "Please enter a value between 1 and 10", "5"},
        {1, "txtBacklightingTimer", "txtPowerUpMessage1", "11", "Please enter a value between 1 and 10", "5"},
        {1, "txtBacklightingTimer", "txtPowerUpMessage1", "10", "", "10"},
        {1, "txtPowerUpMessage1", "txtBacklightingTimer", "HELLO @ 1", "", "HELLO @ 1"},
        {1, "txtPowerUpMessage2", "txtBacklightingTimer", "   ", "", ""}, // blanks only: refused silently
        {1, "txtPowerUpMessage2", "txtBacklightingTimer", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- '" + c.input + "'");
        OpenPage();
        ShowTab(c.tab);
        sink().Reset();
        Enter(Edit(c.field), QString::fromLatin1(c.input), Control<QWidget>(page, c.next));
        EXPECT_EQ(shownTexts(), *c.message ? QStringList{c.message} : QStringList{});
        EXPECT_EQ(Edit(c.field)->text(), c.shown);
        page->Unload();
    }
}

// Display texts are typed in capitals (the tilde and the backslash are
// dropped); the duration and ring-pattern fields take only their digits,
// and a pasted text with any other character is undone.
TEST_F(UserSelectablePage, TypingIsFilteredAndAPasteOutsideTheKeysIsUndone)
{
    Store("FOACSU", 1);
    OpenPage();
    ShowTab(1);
    QLineEdit* line1 = Edit("txtPowerUpMessage1");
    Focus(line1);
    line1->clear();
    Type("ab~c\\d");
    EXPECT_EQ(line1->text(), "ABCD");

    ShowTab(2);
    QLineEdit* ring = Edit("txtRingPattern_1");
    Focus(ring);
    ring->end(false);
    Type("2\b");
    EXPECT_EQ(ring->text(), "11011000"); // the 2 and Backspace both refused
    ring->clear();
    Type("10a2x01");
    EXPECT_EQ(ring->text(), "1001");
    ring->setText("11011000");
    QLineEdit* alert = Edit("txtAlertDuration_0");
    Focus(alert);
    alert->clear();
    Type("1x2");
    EXPECT_EQ(alert->text(), "12");
    // The page's filter does not see a paste; the change check does.
    Focus(ring);
    ring->selectAll();
    QApplication::clipboard()->setText("10201111");
    ring->paste();
    EXPECT_EQ(ring->text(), "11011000");
    QApplication::clipboard()->setText("10101111");
    ring->selectAll();
    ring->paste();
    EXPECT_EQ(ring->text(), "10101111");
}

// The tone set and the call set-up decide the call tones, the SDM and
// status alerts and the ring patterns; an SDM or status alert of 0 leaves
// its ring pattern unused.
TEST_F(UserSelectablePage, ToneSetAndCallSetUpEnableTheRingPatterns)
{
    Store("FOACSU", 0);
    Store("IndividualTones", 0);
    Store("SDMAlertDuration", 0);
    Store("StatusAlertDuration", 4);
    OpenPage();
    ShowTab(2);
    QComboBox* toneset = Control<QComboBox>(page, "cboToneset");
    EXPECT_EQ(toneset->currentText(), "Dolv");
    EXPECT_FALSE(Frame("fraRingPatterns")->isEnabled()); // no FOACSU, no mimic
    EXPECT_TRUE(Frame("fraSDM")->isEnabled());
    EXPECT_FALSE(Edit("txtRingPattern_5")->isEnabled()); // SDM alert 0
    EXPECT_FALSE(Control<QLabel>(page, "lblRingPattern_5")->isEnabled());
    EXPECT_TRUE(Edit("txtRingPattern_6")->isEnabled());
    EXPECT_TRUE(Box("chkAudibleIndicators_1")->isEnabled());
    EXPECT_FALSE(Box("chkAudibleIndicators_1")->isChecked());

    Box("chkMimicFOACSU")->click();
    EXPECT_TRUE(Frame("fraRingPatterns")->isEnabled());
    EXPECT_TRUE(Edit("txtRingPattern_0")->isEnabled());
    Enter(Edit("txtAlertDuration_1"), "5", Edit("txtAlertDuration_2"));
    EXPECT_TRUE(Edit("txtRingPattern_5")->isEnabled());
    EXPECT_TRUE(Control<QLabel>(page, "lblRingPattern_5")->isEnabled());

    toneset->setCurrentText("MPT 1343");
    EXPECT_FALSE(Frame("fraRingPatterns")->isEnabled());
    EXPECT_FALSE(Frame("fraSDM")->isEnabled());
    EXPECT_FALSE(Frame("fraStatus")->isEnabled());
    for (const char* box : {"chkAudibleIndicators_1", "chkAudibleIndicators_2", "chkAudibleIndicators_3"}) {
        EXPECT_FALSE(Box(box)->isEnabled()) << box;
        EXPECT_TRUE(Box(box)->isChecked()) << box;
    }
    EXPECT_TRUE(Box("chkAudibleIndicators_4")->isEnabled());
    // Only the shown tab's fields are usable.
    EXPECT_TRUE(Frame("fraTab_2")->isEnabled());
    EXPECT_FALSE(Frame("fraTab_0")->isEnabled());
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("Toneset"), "MPT 1343");
    EXPECT_EQ(Stored("IndividualTones"), "1");
    EXPECT_EQ(Stored("MimicFOACSU"), "1");
    EXPECT_EQ(Stored("SDMAlertDuration"), "5");
}

// The model rules: a KV4730 disables the backlighting and channel display
// but saves their values; models other than the KV4735 and KV4740 clear
// the menu-button call and the power-up information, at load and at
// revert, and save them cleared. Channel Display with Group needs Channel
// Display.
TEST_F(UserSelectablePage, TheModelAndChannelDisplayRules)
{
    g_RadioModel = 17;
    Store("NightOperationBacklighting", 1);
    Store("ChannelDisplay", 1);
    Store("ChannelDisplayGroup", 1);
    Store("MenuInitiatesCall", 1);
    Store("DisplayID", -1);
    OpenPage();
    ShowTab(1);
    EXPECT_FALSE(Frame("fraNightOperation")->isEnabled());
    EXPECT_FALSE(Box("chkChannelDisplay")->isEnabled());
    EXPECT_TRUE(Box("chkChannelDisplay")->isChecked());
    EXPECT_FALSE(Edit("txtBacklightingTimer")->isEnabled());
    EXPECT_FALSE(Box("chkDisplayID")->isChecked());
    EXPECT_FALSE(Box("chkDisplayID")->isEnabled());
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("NightOperationBacklighting"), "1");
    EXPECT_EQ(Stored("ChannelDisplay"), "1");
    EXPECT_EQ(Stored("ChannelDisplayGroup"), "1");
    EXPECT_EQ(Stored("MenuInitiatesCall"), "0");
    EXPECT_EQ(Stored("DisplayID"), "0");

    g_RadioModel = 19;
    Store("MenuInitiatesCall", 1);
    OpenPage();
    ShowTab(1);
    EXPECT_TRUE(Box("chkChannelDisplay")->isEnabled());
    EXPECT_TRUE(Box("chkDisplayID")->isEnabled());
    EXPECT_TRUE(Box("chkChannelDisplayGroup")->isEnabled());
    Box("chkChannelDisplay")->click();
    EXPECT_FALSE(Box("chkChannelDisplayGroup")->isChecked());
    EXPECT_FALSE(Box("chkChannelDisplayGroup")->isEnabled());
    ShowTab(0);
    EXPECT_TRUE(Box("chkMenuInitiatesCall")->isChecked());
    // A revert on another model clears them again.
    g_RadioModel = 16;
    RevertCurrentForm();
    EXPECT_FALSE(Box("chkMenuInitiatesCall")->isChecked());
    EXPECT_FALSE(Box("chkMenuInitiatesCall")->isEnabled());
    EXPECT_EQ(Ticks(21), (std::vector<int>{2, 0, 0, 0}));
}

// Reset to Defaults changes nothing when answered No; otherwise it puts the
// Tones tab's defaults on the screen, stored only by a save.
TEST_F(UserSelectablePage, ResetToDefaultsSetsTheTonesOnTheScreenOnly)
{
    Store("FOACSU", 0);
    Store("IndividualCallPattern", "10000000");
    Store("FOACSUAlertDuration", 12);
    Store("QueueTones", 0);
    Store("MimicFOACSU", 1);
    Store("ServiceLossDuration", 60);
    Store("PowerReductionLevel", 7);
    OpenPage();
    ShowTab(2);
    sink().Push(plat::Answer::No);
    Control<QPushButton>(page, "cmdSetDefaults")->click();
    EXPECT_EQ(shownTexts(), QStringList{"This will replace the current settings with default settings. Do you want "
                                        "to continue?"});
    EXPECT_EQ(sink().shown[0].buttonSet, plat::Buttons::Yes | plat::Buttons::No);
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Confirmation);
    EXPECT_EQ(Edit("txtRingPattern_0")->text(), "10000000");
    EXPECT_TRUE(Box("chkMimicFOACSU")->isChecked());

    sink().Push(plat::Answer::Yes);
    Control<QPushButton>(page, "cmdSetDefaults")->click();
    EXPECT_EQ(Edit("txtRingPattern_0")->text(), "11011000");
    EXPECT_EQ(Edit("txtAlertDuration_0")->text(), "30");
    EXPECT_EQ(Edit("txtServiceLossDuration")->text(), "30");
    EXPECT_TRUE(Box("chkAudibleIndicators_4")->isChecked());
    EXPECT_FALSE(Box("chkMimicFOACSU")->isChecked());
    EXPECT_FALSE(Frame("fraRingPatterns")->isEnabled()); // no FOACSU, no mimic now
    EXPECT_EQ(Stored("IndividualCallPattern"), "10000000");
    EXPECT_EQ(Edit("txtPowerReductionLevel")->text(), "7");
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("IndividualCallPattern"), "11011000");
    EXPECT_EQ(Stored("FOACSUAlertDuration"), "30");
    EXPECT_EQ(Stored("QueueTones"), "1");
    EXPECT_EQ(Stored("MimicFOACSU"), "0");
    EXPECT_EQ(Stored("PowerReductionLevel"), "7");
}

// A save checks every field (each refused one shows its message) and
// writes nothing unless all pass; a good save writes the network's row and
// ticks the page for that network; a revert shows the row as it stands.
TEST_F(UserSelectablePage, ASaveChecksEveryFieldAndARevertReadsTheRow)
{
    UseNetworks(3, 3);
    Store("SDMCallPattern", "1101", 3);
    Store("BacklightingTimer", 0, 3);
    OpenPage();
    ClickAndTypeOver(Edit("txtPowerReductionLevel"), "100");
    CloseCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(),
              (QStringList{"This field must contain 8 digits.", "Please enter a value between 1 and 10"}));
    EXPECT_EQ(Stored("PowerReductionLevel", 3), "32");
    EXPECT_EQ(Ticks(21), (std::vector<int>{0, 0, 0, 0}));

    // (The ring pattern put directly: greyed while its alert duration is 0,
    // it takes no key.)
    Edit("txtRingPattern_5")->setText("11110000");
    ClickAndTypeOver(Edit("txtBacklightingTimer"), "3");
    Store("PTTInitiatesCall", -1, 3);
    RevertCurrentForm();
    EXPECT_EQ(Edit("txtRingPattern_5")->text(), "1101");
    EXPECT_EQ(Edit("txtPowerReductionLevel")->text(), "32");
    EXPECT_TRUE(Box("chkPTTInitiatesCall")->isChecked()); // hidden, loaded all the same
    EXPECT_EQ(Ticks(21), (std::vector<int>{0, 0, 2, 0}));

    Edit("txtRingPattern_5")->setText("11110000");
    ClickAndTypeOver(Edit("txtBacklightingTimer"), "3");
    ClickAndTypeOver(Edit("txtPowerReductionLevel"), "100");
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("SDMCallPattern", 3), "11110000");
    EXPECT_EQ(Stored("BacklightingTimer", 3), "3");
    EXPECT_EQ(Stored("PowerReductionLevel", 3), "100");
    EXPECT_EQ(Stored("PTTInitiatesCall", 3), "1");
    EXPECT_EQ(Stored("PowerReductionLevel", 1), "32");
    EXPECT_EQ(Ticks(21), (std::vector<int>{0, 0, 1, 0}));
}

} // namespace

// The Options dialog (port list, port check, addresses, language) and the
// Advanced Options dialog of the trunked program.
#include "DialogTestSupport.h"

#include "common/Application.h"
#include "file/Networks.h"
#include "func/ValueMaps.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "shell/AdvancedOptions.h"
#include "nls/NLS.h"
#include "shell/Preferences.h"
#include "testing/PageDriver.h"

#include <QCheckBox>
#include <QTest>
#include <QScreen>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace ralun;
using raluntest::WhenModal;

namespace {

const QString kNoPorts = QStringLiteral(
    "There appears to be no available COM ports on your Computer.\r\n You will be unable to Read or Program Radios.");

// Reads a stored setting with kValueNotDefined as the default, so a test can tell a setting that
// was never written from one that was written with some value.
QString shared(const char* name)
{
    return app::SettingText(app::AppGetSharedUserSetting(QString::fromLatin1(name), app::kValueNotDefined));
}

class Options : public raluntest::SystemsTest {
protected:
    void TearDown() override
    {
        // The language is global and one test leaves it at 3. It is put back to 1 before the base
        // class cleans up, so that later tests find their texts in English.
        if (g_Translator)
            g_Translator->SetLanguage(1);
        SystemsTest::TearDown();
    }
    // Returns the entries of the port list in display order, including the "(unavailable)" suffix
    // and the placeholder shown when there is no port.
    static QStringList entries(const frmPreferences& dlg)
    {
        QStringList out;
        for (int i = 0; i < dlg.cboComPort->count(); ++i)
            out << dlg.cboComPort->itemText(i);
        return out;
    }
    static QString networkName()
    {
        return g_rsNonGridData ? g_rsNonGridData->Field(QStringLiteral("NetworkName")).toString() : QString();
    }
    raluntest::PortMap ports;
    raluntest::TreeCounts tree;
};

TEST_F(Options, ThePortListInNumberOrderWithTheConfiguredPortSelected)
{
    const struct {
        // The flag is true for a port that opens and false for one that exists but is busy. A port
        // missing from the map does not exist.
        std::map<int, bool> ports;
        int16_t configured;
        QStringList shown;
        int selected;
        int16_t commPort; // g_CommPort after the load
        bool message;
    } rows[] = {
        {{{10, true}, {2, true}}, 10, {"COM2:", "COM10:"}, 1, 10, false},
        {{{10, true}, {2, true}, {3, false}}, 3, {"COM2:", "COM3: (unavailable)", "COM10:"}, 1, 3, false},
        // A busy port that is not the configured one is left out.
        {{{10, true}, {2, true}, {3, false}}, 2, {"COM2:", "COM10:"}, 0, 2, false},
        // The configured port is gone: the first one becomes the port at once.
        {{{10, true}, {2, true}}, 7, {"COM2:", "COM10:"}, 0, 2, false},
        {{{3, false}}, 3, {"COM3: (unavailable)"}, 0, 3, false},
        {{}, 4, {"No COM Ports"}, 0, 4, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.configured);
        sink().Reset();
        // Ports and g_CommPort must be set before Form_Load, which builds the list, picks the
        // selection and may change g_CommPort. With 7 configured but only 2 and 10 present, it
        // ends up as 2. COM2 comes before COM10, so the order is by number and not by text.
        ports.Map(r.ports);
        g_CommPort = r.configured;
        frmPreferences dlg;
        dlg.Form_Load();
        EXPECT_EQ(entries(dlg), r.shown);
        EXPECT_EQ(dlg.cboComPort->currentIndex(), r.selected);
        EXPECT_EQ(g_CommPort, r.commPort);
        EXPECT_EQ(dlg.cboComPort->isEnabled(), !r.message);
        // The message once, and only without any port.
        EXPECT_EQ(shownTexts(), r.message ? QStringList{kNoPorts} : QStringList{});
        // Finding out which ports are free must not leave one open, or the port would stay
        // occupied after the dialog has closed.
        EXPECT_FALSE(MSComm1().PortOpen());
        // Cancelled: nothing stored, the port found stays in force.
        dlg.cmdCancel->click();
        EXPECT_EQ(shared("CommPortNumber"), app::kValueNotDefined);
        EXPECT_EQ(g_CommPort, r.commPort);
    }
}

// The dialog stands in the middle of the screen at the size its layout
// gives it, as it shows.
TEST_F(Options, TheDialogStandsInTheMiddleOfTheScreenAsItShows)
{
    ports.Map({{1, false}});
    g_CommPort = 1;
    frmPreferences dlg;
    dlg.Form_Load();
    dlg.show();
    // The frame's position is only meaningful once the window is really on the screen, so the test
    // waits for that before it measures.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QPoint offset = dlg.frameGeometry().center() - QApplication::primaryScreen()->geometry().center();
    // A few pixels of difference are allowed, since the window frame and rounding can shift the
    // centre slightly.
    EXPECT_LE(std::abs(offset.x()), 10) << offset.x();
    EXPECT_LE(std::abs(offset.y()), 10) << offset.y();
    dlg.cmdCancel->click();
}

TEST_F(Options, OkRefusesABusyPortAndStoresOneThatOpens)
{
    ports.Map({{2, true}, {3, false}});
    g_CommPort = 3;
    frmPreferences dlg;
    dlg.Form_Load();
    ASSERT_EQ(dlg.cboComPort->currentText(), "COM3: (unavailable)");
    // -1 is neither Accepted nor Rejected, so finding it unchanged after the click shows that the
    // refused OK did not close the dialog.
    dlg.setResult(-1);
    dlg.cmdOk->click();
    EXPECT_EQ(shownTexts(), QStringList{"Com Port unavailable."});
    EXPECT_EQ(dlg.result(), -1);
    EXPECT_EQ(shared("CommPortNumber"), app::kValueNotDefined);
    EXPECT_FALSE(MSComm1().PortOpen());

    dlg.cboComPort->setCurrentIndex(0);
    dlg.show();
    // Only the support address is changed. The home page address is left alone and serves below as
    // proof that unchanged addresses are not written.
    kvtest::PageDriver::TypeOver(dlg.txtSupport, QStringLiteral("https://support.example.org/"));
    dlg.cmdOk->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(g_CommPort, 2);
    EXPECT_EQ(shared("CommPortNumber"), "2");
    EXPECT_EQ(shared("WWWSupport"), "https://support.example.org/");
    // Addresses left as they were are not written; the language is the index.
    EXPECT_EQ(shared("WWWHomePage"), app::kValueNotDefined);
    EXPECT_EQ(shared("UILanguage"), "1");

    // The only port busy: OK turns the list into "No COM Ports"; then OK
    // stores the port in force.
    sink().Reset();
    ports.Map({{3, false}});
    g_CommPort = 3;
    frmPreferences only;
    only.Form_Load();
    ASSERT_EQ(entries(only), QStringList{"COM3: (unavailable)"});
    EXPECT_TRUE(shownTexts().isEmpty());
    // The first OK finds COM3 busy, rebuilds the list and stays open. The second one no longer has
    // a port to check, so it accepts and stores the 3 still held in g_CommPort.
    only.setResult(-1);
    only.cmdOk->click();
    EXPECT_EQ(entries(only), QStringList{"No COM Ports"});
    EXPECT_FALSE(only.cboComPort->isEnabled());
    EXPECT_EQ(shownTexts(), QStringList{kNoPorts});
    EXPECT_EQ(only.result(), -1);
    only.cmdOk->click();
    EXPECT_EQ(only.result(), QDialog::Accepted);
    EXPECT_EQ(shared("CommPortNumber"), "3");
}

TEST_F(Options, EscapeAnywhereActsAsOk)
{
    ports.Map({{5, true}});
    g_CommPort = 5;
    for (const bool inTextBox : {false, true}) {
        SCOPED_TRACE(inTextBox);
        // Both rounds expect the same stored values, so the settings are cleared to keep the
        // second round from passing on what the first one wrote.
        kvtest::ClearSettings();
        frmPreferences dlg;
        dlg.Form_Load();
        dlg.show();
        kvtest::PageDriver::TypeOver(dlg.txtHomePage, QStringLiteral("https://home.example.org/"));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // A plain QDialog rejects on Escape, whereas here it must accept and store. The key is
        // sent to the dialog itself and then to a text box, which would otherwise be the place
        // where it gets lost.
        QApplication::sendEvent(inTextBox ? static_cast<QWidget*>(dlg.txtHomePage) : &dlg, &escape);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(shared("WWWHomePage"), "https://home.example.org/");
        EXPECT_EQ(shared("CommPortNumber"), "5");
    }
}

TEST_F(Options, TheLanguageChangeReloadsTheDefaultDataOnlyWhenALanguageIsChosen)
{
    ports.Map({{1, true}});
    const QString question =
        QStringLiteral("Changing the applications language will cause the default data to be loaded. Continue?");
    frmPreferences dlg;
    dlg.Form_Load();
    // Adds a second network as a marker. Loading the default data leaves a single one, so a count
    // of 2 means that the data was not touched.
    auto mark = [] {
        AddSystem(QStringLiteral("<NONE>"));
        ASSERT_EQ(g_NetworkCount, 2);
    };

    // No: no chooser, nothing changes.
    mark();
    bool chooserShown = false;
    // The handler is set once but serves two steps. After the answer No no dialog appears and it
    // keeps waiting, so it is still there to cancel the chooser when the question is answered with
    // Yes.
    WhenModal<QDialog>([&](QDialog* c) {
        chooserShown = c->objectName() == QLatin1String("frmSelectLanguage");
        c->reject();
    });
    sink().Push(plat::Answer::No);
    dlg.cmdSelectLanguage->click();
    EXPECT_EQ(shownTexts(), QStringList{question});
    EXPECT_FALSE(chooserShown);
    EXPECT_EQ(g_NetworkCount, 2);

    // Yes, then the choice cancelled: the data stays as it was.
    sink().Reset();
    sink().Push(plat::Answer::Yes);
    dlg.cmdSelectLanguage->click();
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(g_NetworkCount, 2);
    EXPECT_EQ(g_Translator->Language(), 1);
    EXPECT_EQ(tree.displays, 0);

    // Yes and the third language: the default data as network 1 in it, and
    // OK stores the index.
    sink().Reset();
    WhenModal<QDialog>([](QDialog* c) {
        // Rows count from 0 and languages from 1, so row 2 is language 3.
        c->findChild<QListWidget*>(QStringLiteral("lstLanguages"))->setCurrentRow(2);
        c->accept();
    });
    sink().Push(plat::Answer::Yes);
    dlg.cmdSelectLanguage->click();
    EXPECT_EQ(g_Translator->Language(), 3);
    EXPECT_EQ(dlg.LanguageIndex(), 3);
    EXPECT_EQ(g_NetworkCount, 1);
    EXPECT_EQ(g_CurrentNetwork, 1);
    EXPECT_EQ(g_rsCommonData->Field(QStringLiteral("RadioMessageLanguage")).toString(), ConvertAppLang());
    EXPECT_EQ(tree.tickRemovals, 1);
    EXPECT_EQ(tree.displays, 1);
    EXPECT_EQ(shownTexts(), QStringList{question});
    // The new language is in force at once, but it is not stored before OK. Up to then the setting
    // must still be undefined.
    EXPECT_EQ(shared("UILanguage"), app::kValueNotDefined);
    dlg.cmdOk->click();
    EXPECT_EQ(shared("UILanguage"), "3");
    // The language in force equals the dialog's: no second reload.
    EXPECT_EQ(tree.displays, 1);
}

class AdvancedOptions : public raluntest::RalunTest {
protected:
    void SetUp() override
    {
        // The three flags are global and the dialog writes them on OK, so each test starts with
        // all of them False, and TearDown clears them again.
        RalunTest::SetUp();
        g_SaveModeOnExit = false;
        g_PromptLoseData = false;
        g_HighlightRestrictedFields = false;
    }
    void TearDown() override
    {
        g_SaveModeOnExit = false;
        g_PromptLoseData = false;
        g_HighlightRestrictedFields = false;
        if (g_Translator)
            g_Translator->SetLanguage(1);
        RalunTest::TearDown();
    }
};

TEST_F(AdvancedOptions, OpeningAndCancellingChangesNoFlagAndNoSetting)
{
    frmAdvancedOptions dlg;
    dlg.Form_Load();
    // SaveModeOnExit never stored counts False, as at start-up.
    EXPECT_EQ(dlg.cboDefaultMode->currentText(), "Customer");
    // With nothing stored, the dialog shows two of its boxes checked although g_PromptLoseData is
    // False. Loading must therefore not copy what is shown into the global flags. The mode list is
    // disabled as long as the mode is to be asked for.
    EXPECT_TRUE(dlg.chkSelectMode->isChecked());
    EXPECT_TRUE(dlg.chkLoseData->isChecked());
    EXPECT_FALSE(dlg.chkHighlight->isChecked());
    EXPECT_FALSE(dlg.cboDefaultMode->isEnabled());
    EXPECT_FALSE(dlg.lblDefaultMode->isEnabled());
    // Two controls are changed before Cancel, so that a dialog which stores on every change, and
    // not just on OK, would be caught.
    dlg.cboDefaultMode->setCurrentIndex(app::frmAdvancedOptions::kSaveOnExit);
    dlg.chkLoseData->setChecked(false);
    dlg.cmdCancel->click();
    EXPECT_FALSE(g_SaveModeOnExit);
    EXPECT_FALSE(g_PromptLoseData);
    for (const char* name : {"DefaultMode", "SaveModeOnExit", "PromptLoseData", "PromptSelectMode"})
        EXPECT_EQ(shared(name), app::kValueNotDefined) << name;
}

TEST_F(AdvancedOptions, OkStoresTheEnglishKeywordsWhateverTheLanguage)
{
    const struct {
        int language;
        int mode;
        bool selectMode, loseData, highlight;
        const char* stored;
    } rows[] = {
        {1, 0, false, false, true, "Customer"},
        {3, 1, true, true, false, "Factory"},
        {4, 2, false, true, true, "Save On Exit"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored);
        g_Translator->SetLanguage(r.language);
        frmAdvancedOptions dlg;
        dlg.Form_Load();
        // Shown in the interface language.
        EXPECT_EQ(dlg.cboDefaultMode->itemText(r.mode), NLSFmt(QString::fromLatin1(r.stored)));
        dlg.chkSelectMode->click();
        dlg.chkSelectMode->setChecked(r.selectMode);
        // setChecked does not emit clicked, so the click handler is called by hand. Without it the
        // mode list would keep the enabled state from the click before and not follow
        // r.selectMode.
        dlg.chkSelectMode_Click();
        EXPECT_EQ(dlg.cboDefaultMode->isEnabled(), !r.selectMode);
        dlg.cboDefaultMode->setCurrentIndex(r.mode);
        dlg.chkLoseData->setChecked(r.loseData);
        dlg.chkHighlight->setChecked(r.highlight);
        dlg.cmdOK->click();
        EXPECT_EQ(shared("DefaultMode"), r.stored);
        // This setting is stored as the words True and False and follows from the chosen mode,
        // while the check boxes are stored as 1 and 0.
        EXPECT_EQ(shared("SaveModeOnExit"), r.mode == 2 ? "True" : "False");
        EXPECT_EQ(shared("PromptSelectMode"), r.selectMode ? "1" : "0");
        EXPECT_EQ(shared("PromptLoseData"), r.loseData ? "1" : "0");
        EXPECT_EQ(shared("HighlightRestrictedFields"), r.highlight ? "1" : "0");
        EXPECT_EQ(g_SaveModeOnExit, r.mode == 2);
        EXPECT_EQ(g_PromptLoseData, r.loseData);
        EXPECT_EQ(g_HighlightRestrictedFields, r.highlight);

        // A second dialog has nothing but the stored settings to go by. It is opened in the same
        // language, so in rows two and three the English keyword has to lead back to the right
        // entry of a translated list.
        frmAdvancedOptions again;
        again.Form_Load();
        EXPECT_EQ(again.cboDefaultMode->currentIndex(), r.mode);
        EXPECT_EQ(again.chkSelectMode->isChecked(), r.selectMode);
    }
}

} // namespace

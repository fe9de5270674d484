// The advanced options dialog: what it shows from the settings, that only OK
// changes the settings and the program's flags, and the start mode stored as
// its English keyword.
#include "test_frame_support.h"

#include "shell/AdvancedOptions.h"

#include "testing/PageDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace mavek;

namespace {

// The three flags are globals that OK changes, so they are set to false both before and after each
// test; otherwise one test's choices would reach the next. The stored settings are cleared at the
// start, because the defaults show only while nothing is stored.
class AdvancedOptions : public mavektest::MavekTest {
protected:
    void SetUp() override
    {
        MavekTest::SetUp();
        kvtest::ClearSettings();
        g_SaveModeOnExit = false;
        g_PromptLoseData = false;
        g_HighlightRestrictedFields = false;
    }
    void TearDown() override
    {
        g_SaveModeOnExit = false;
        g_PromptLoseData = false;
        g_HighlightRestrictedFields = false;
        MavekTest::TearDown();
    }
    // Reads a shared setting as text, with kValueNotDefined as the fallback, so a test can tell a
    // setting never stored from one stored as "0" or "False".
    static QString shared(const char* name)
    {
        return app::SettingText(app::AppGetSharedUserSetting(QString::fromLatin1(name), app::kValueNotDefined));
    }
};

TEST_F(AdvancedOptions, NoSettingsShowTheDefaultsAndCancelChangesNothing)
{
    frmAdvancedOptions dlg;
    dlg.Form_Load();
    EXPECT_EQ(dlg.cboDefaultMode->count(), 3);
    EXPECT_EQ(dlg.cboDefaultMode->currentText(), QStringLiteral("Customer"));
    // Ticked although SetUp left g_PromptLoseData false: with nothing stored the box shows its own
    // default, not the flag.
    EXPECT_TRUE(dlg.chkLoseData->isChecked());
    EXPECT_FALSE(dlg.chkHighlight->isChecked());
    EXPECT_TRUE(dlg.chkSelectMode->isChecked());
    // The mode list is greyed while the start-up prompt is ticked.
    EXPECT_FALSE(dlg.cboDefaultMode->isEnabled());
    EXPECT_FALSE(dlg.lblDefaultMode->isEnabled());
    // Loading and cancelling leave the program's flags and settings alone.
    dlg.cmdCancel->click();
    EXPECT_FALSE(g_SaveModeOnExit);
    EXPECT_FALSE(g_PromptLoseData);
    EXPECT_EQ(shared("DefaultMode"), app::kValueNotDefined);
    EXPECT_EQ(shared("SaveModeOnExit"), app::kValueNotDefined);
}

// Return and the keypad's Enter press the button reached by Tab: OK stores
// the choices, Cancel nothing; either closes the window.
TEST_F(AdvancedOptions, ReturnAndEnterPressTheFocusedButton)
{
    for (const auto& key : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers{}},
                            std::pair{Qt::Key_Enter, Qt::KeyboardModifiers{Qt::KeypadModifier}}}) {
        for (const bool ok : {true, false}) {
            SCOPED_TRACE(std::string(key.first == Qt::Key_Return ? "Return" : "Enter") +
                         (ok ? " on OK" : " on Cancel"));
            // An earlier round with OK has stored SaveModeOnExit; without clearing it, the Cancel
            // round would find it and fail.
            kvtest::ClearSettings();
            frmAdvancedOptions dlg;
            dlg.Form_Load();
            dlg.show();
            // Qt reports a focus widget only for an active window, and the Tab loop below depends
            // on it.
            kvtest::detail::MakeActive(&dlg);
            QPushButton* target = ok ? dlg.cmdOK : dlg.cmdCancel;
            // The limit of 20 ends the loop when Tab never reaches the button; the ASSERT after it
            // then reports that.
            for (int tabs = 0; tabs < 20 && QApplication::focusWidget() != target; ++tabs)
                kvtest::PageDriver::Key(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), target);
            kvtest::PageDriver::Key(key.first, key.second);
            EXPECT_FALSE(dlg.isVisible());
            EXPECT_EQ(shared("SaveModeOnExit") != app::kValueNotDefined, ok);
        }
    }
}

TEST_F(AdvancedOptions, OkStoresEveryChoiceAndSetsTheFlags)
{
    // The mode index is stored as an English keyword, and only index 2 also stores SaveModeOnExit
    // as "True" and sets its flag.
    const struct {
        int mode;
        bool selectMode, loseData, highlight;
        const char* storedMode;
        const char* saveOnExit;
    } rows[] = {
        {0, false, false, true, "Customer", "False"},
        {1, true, true, false, "Factory", "False"},
        {2, false, true, true, "Save On Exit", "True"},
    };
    // Settings are not cleared between rows, since each OK overwrites all five of them.
    for (const auto& r : rows) {
        frmAdvancedOptions dlg;
        dlg.Form_Load();
        dlg.chkSelectMode->setChecked(r.selectMode);
        // setChecked does not emit clicked, so the handler that enables or greys the mode list is
        // called directly.
        dlg.chkSelectMode_Click();
        EXPECT_EQ(dlg.cboDefaultMode->isEnabled(), !r.selectMode);
        // Setting the index from code works on a greyed list too: the second row has the prompt
        // ticked, yet "Factory" is stored.
        dlg.cboDefaultMode->setCurrentIndex(r.mode);
        dlg.chkLoseData->setChecked(r.loseData);
        dlg.chkHighlight->setChecked(r.highlight);
        dlg.cmdOK->click();
        EXPECT_EQ(shared("DefaultMode"), QString::fromLatin1(r.storedMode)) << r.storedMode;
        EXPECT_EQ(shared("SaveModeOnExit"), QString::fromLatin1(r.saveOnExit)) << r.storedMode;
        // The check boxes are stored as "1" or "0", unlike SaveModeOnExit, which is stored as a
        // word.
        EXPECT_EQ(shared("PromptSelectMode"), r.selectMode ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(shared("PromptLoseData"), r.loseData ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(shared("HighlightRestrictedFields"), r.highlight ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(g_SaveModeOnExit, r.mode == 2);
        EXPECT_EQ(g_PromptLoseData, r.loseData);
        EXPECT_EQ(g_HighlightRestrictedFields, r.highlight);

        // Shown again as stored.
        frmAdvancedOptions again;
        // A new dialog has only the stored settings to go by, which proves the round trip rather
        // than what the first dialog still held.
        again.Form_Load();
        EXPECT_EQ(again.cboDefaultMode->currentIndex(), r.mode) << r.storedMode;
        EXPECT_EQ(again.chkLoseData->isChecked(), r.loseData);
        EXPECT_EQ(again.chkHighlight->isChecked(), r.highlight);
        EXPECT_EQ(again.chkSelectMode->isChecked(), r.selectMode);
    }
}

// A click on a box's caption works the box, as on the pages: twice puts
// it back; the start-up prompt's caption also turns the mode list on and
// off as its box does.
TEST_F(AdvancedOptions, AClickOnACaptionWorksItsBox)
{
    frmAdvancedOptions dlg;
    dlg.Form_Load();
    dlg.show();
    // The window has to be on screen before real mouse clicks are sent to its captions.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const struct {
        QLabel* caption;
        QCheckBox* box;
    } cases[] = {
        {dlg.lblHighlight, dlg.chkHighlight},
        {dlg.lblPromptLoseData, dlg.chkLoseData},
        {dlg.Label4, dlg.chkSelectMode},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.caption->text().toStdString());
        const bool before = k.box->isChecked();
        QTest::mouseClick(k.caption, Qt::LeftButton, {}, k.caption->rect().center());
        EXPECT_NE(k.box->isChecked(), before);
        EXPECT_EQ(QApplication::focusWidget(), k.box);
        if (k.box == dlg.chkSelectMode)
        {
            // The list is enabled when the box is clear, so after one click its state equals the
            // box's old one: ticked before, now clear, list enabled.
            EXPECT_EQ(dlg.cboDefaultMode->isEnabled(), before) << "the mode list follows the prompt";
        }
        QTest::mouseClick(k.caption, Qt::LeftButton, {}, k.caption->rect().center());
        EXPECT_EQ(k.box->isChecked(), before);
    }
    dlg.cmdCancel->click();
}

} // namespace

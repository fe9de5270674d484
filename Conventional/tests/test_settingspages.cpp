// The single-settings pages under the page harness: sub-audible signalling,
// data parameters, power save, receive monitoring and user-selectable
// parameters. Their fields, checks and messages, the rules that tie the
// fields together, the stored values a save writes, and the fallback for a
// stored value a control cannot take.
#include "PageHarness.h"

#include "common/Application.h"
#include "common/Printer.h"
#include "common/ReportRenderer.h"
#include "data/DataFunc.h"
#include "platform/Dao.h"
#include "testing/RecordingSurface.h"
#include "testing/TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace mavek;

namespace {

// The tests fill the markers by chained arg calls, low bound first: kRange.arg(0).arg(250) gives
// "Please enter a value between 0 and 250".
const QString kRange = "Please enter a value between %1 and %2";
// Compared with the shown message as a whole string, so a change of a single letter here or in the
// page's text fails the tests that use it.
const QString kMultiple = "Number must be a muliple of: %1";

// A field's check: the text, whether it passes, the message a refusal shows.
struct RangeCase {
    // Serves twice: as the control's name for typing, and as the key for page->Fields().
    const char* field;
    const char* text;
    bool passes;
    // Read for a refused text; passing rows leave it empty and expect no message at all.
    QString message;
};

// Fixture for the single-settings pages. A test stores its rows and globals first, then assigns
// page from open(), because the pages read those values while loading; the control helpers look
// inside page and so work only after that.
class SettingsPages : public mavektest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        // Removed after the base set-up, so log() returns just what the test itself caused to be
        // written.
        QFile::remove(app::AppLogPath());
    }
    ConfigPage* open(const char* window)
    {
        ConfigPage* p = Open<ConfigPage>(window);
        // A non-fatal check: the null still goes back to the caller, which is why the table-driven
        // tests that reopen pages in a loop often add their own ASSERT_NE.
        EXPECT_NE(p, nullptr) << window;
        return p;
    }
    // Finds a control of the current page by name. A wrong name or type is reported with the name
    // before the caller gets the null pointer.
    template <class T = QLineEdit>
    T* c(const char* name) const
    {
        T* w = Control<T>(page, name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* edit(const char* name) const { return c<QLineEdit>(name); }
    QCheckBox* box(const char* name) const { return c<QCheckBox>(name); }
    QComboBox* list(const char* name) const { return c<QComboBox>(name); }
    // Reads the whole file again on each call, so a result kept from before a page load does not
    // show that load's lines.
    static QString log() { return QString::fromUtf8(kvtest::ReadFile(app::AppLogPath())); }
    // Types a field's text over as the user does and leaves it by Tab:
    // whether the check on leaving let the focus go on.
    bool leave(const char* name, const QString& text) const
    {
        QLineEdit* field = edit(name);
        TypeOver(field, text);
        Key(Qt::Key_Tab);
        // The verdict comes from the focus, not from the text: a refused field holds the focus, so
        // Tab leads nowhere. The field must be able to take keys, so greyed or hidden fields are
        // set with setText instead.
        return QApplication::focusWidget() != field;
    }
    // Both sides are lowered, so rows whose keys differ only in case are counted together. A
    // result of 1 for "cboTxDCSPolarity" shows that no second row spelled "cboTxDcsPolarity"
    // exists beside it.
    static int rowsOfKey(const QString& key)
    {
        auto rs = g_DB->OpenRecordset(
            QStringLiteral("SELECT COUNT(*) AS n FROM StaticDataTable WHERE lower(FieldID) = lower('%1')").arg(key),
            plat::dao::Snapshot);
        return rs->Field(QStringLiteral("n")).toInt();
    }
    // Each text left in its field: accepted as it is, or refused with its
    // message and the old text back.
    void expectRanges(const std::vector<RangeCase>& cases)
    {
        for (const RangeCase& rc : cases) {
            SCOPED_TRACE(std::string(rc.field) + " " + rc.text);
            // Without this, the message of a refused case would be counted again in the next one.
            sink().Reset();
            // Taken anew for each case, because an accepted text becomes the old text for the
            // cases after it.
            const QString before = page->Fields().Value(QString::fromLatin1(rc.field));
            EXPECT_EQ(leave(rc.field, QString::fromLatin1(rc.text)), rc.passes);
            if (rc.passes) {
                // Compares with the text as typed, so a passing case must use a text the field
                // does not rewrite; "none" would come back as "NONE" and fail here.
                EXPECT_EQ(page->Fields().Value(QString::fromLatin1(rc.field)), rc.text);
                EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
            } else {
                EXPECT_EQ(page->Fields().Value(QString::fromLatin1(rc.field)), before) << "the old text returns";
                EXPECT_EQ(shownTexts(), QStringList{rc.message});
            }
        }
    }
    // Null until a test opens a page. It has to be assigned again after a close and reopen, since
    // the helpers look up controls through it.
    ConfigPage* page = nullptr;
};

// --- Sub-audible signalling ----------------------------------------------------------

TEST_F(SettingsPages, SubSigPolaritiesAreWrittenAndReadAsOneRowEach)
{
    // The key is spelled "Dcs" here while the control is "DCS"; the page must find the row in
    // spite of the case.
    SetStaticData("cboTxDcsPolarity", "Inverted");
    SetStaticData("cboRxDCSPolarity", "Inverted");
    page = open("frmSubSigSet");
    EXPECT_EQ(list("cboTxDCSPolarity")->currentText(), "Inverted");
    EXPECT_EQ(list("cboRxDCSPolarity")->currentText(), "Inverted");
    EXPECT_EQ(list("cboReverseToneBurstPhaseShift")->count(), 2);
    list("cboTxDCSPolarity")->setCurrentText("Normal");
    list("cboReverseToneBurstPhaseShift")->setCurrentText("180");
    ValidateCurrentForm();
    ASSERT_TRUE(g_FormValid);
    EXPECT_EQ(Ticks(), std::vector<int>{1});
    // Both spellings must give the new value, which fails if the save adds a row of its own and
    // leaves the old one at "Inverted".
    for (const char* key : {"cboTxDcsPolarity", "cboTxDCSPolarity"})
        EXPECT_EQ(GetStaticData(key), "Normal") << key;
    // The receive polarity was not touched, so the save writes back what was loaded.
    EXPECT_EQ(GetStaticData("cboRxDCSPolarity"), "Inverted");
    EXPECT_EQ(rowsOfKey("cboTxDCSPolarity"), 1);
    EXPECT_EQ(rowsOfKey("cboRxDCSPolarity"), 1);
    // The row's key begins with "txt" although the control is a list beginning with "cbo"; the two
    // names are not interchangeable.
    EXPECT_EQ(GetStaticData("txtReverseToneBurstPhaseShift"), "180");

    // Reopened, the page shows the saved rows.
    CloseCurrentForm();
    page = open("frmSubSigSet");
    EXPECT_EQ(list("cboTxDCSPolarity")->currentText(), "Normal");
    EXPECT_EQ(list("cboReverseToneBurstPhaseShift")->currentText(), "180");
}

TEST_F(SettingsPages, SubSigRangesAndSteps)
{
    // Set before the page opens so that the factory group is shown; txtInvalidConformationDelay
    // takes no typed keys while it is hidden.
    g_FactoryMode = true;
    page = open("frmSubSigSet");
    EXPECT_FALSE(c<QGroupBox>("fraFactory")->isHidden());
    // 75 lies between 50 and 100 and misses the step of 50. 998 is 249 * 4 + 2 and is refused,
    // while 996 is 249 * 4 and passes. 251 is one above the upper limit.
    expectRanges({{"txtSubaudibleLeadOutDelay", "75", false, kMultiple.arg(50)},
                  {"txtSubaudibleLeadOutDelay", "1000", true, {}},
                  {"txtInvalidConformationDelay", "998", false, kMultiple.arg(4)},
                  {"txtInvalidConformationDelay", "996", true, {}},
                  {"txtReverseToneBurstDuration", "251", false, kRange.arg(0).arg(250)},
                  {"txtReverseToneBurstDuration", "250", true, {}}});
    // A lead-out of 75 cannot be saved either.
    sink().Reset();
    // TypeOver alone does not leave the field, so the check on leaving has not run and the save
    // has to catch the 75 itself.
    TypeOver(edit("txtSubaudibleLeadOutDelay"), "75");
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{kMultiple.arg(50)});
    EXPECT_NE(GetStaticData("txtSubaudibleLeadOutDelay"), "75");
}

TEST_F(SettingsPages, SubSigBurstDurationEnablesThePhaseShift)
{
    SetStaticData("txtReverseToneBurstDuration", "0");
    page = open("frmSubSigSet");
    // The pointer is used through the whole test, which holds because the page is never closed in
    // between.
    QComboBox* phase = list("cboReverseToneBurstPhaseShift");
    EXPECT_TRUE(phase->isEnabled()) << "the load leaves the phase shift as designed";
    // Nothing was edited; the validation alone applies the rule that a duration of 0 greys the
    // phase shift.
    ValidateCurrentForm();
    EXPECT_FALSE(phase->isEnabled());
    EXPECT_TRUE(leave("txtReverseToneBurstDuration", "1"));
    EXPECT_TRUE(phase->isEnabled());
    // A refused value follows the old text: 1, enabled.
    EXPECT_FALSE(leave("txtReverseToneBurstDuration", "251"));
    EXPECT_TRUE(phase->isEnabled());
    EXPECT_TRUE(leave("txtReverseToneBurstDuration", "0"));
    EXPECT_FALSE(phase->isEnabled());
}

TEST_F(SettingsPages, SubSigHiddenFactoryFieldIsStillCheckedAndWritten)
{
    // 1004 is 251 * 4, so it meets the step of 4 and breaks only the range. That makes the range
    // message the one to expect.
    SetStaticData("txtInvalidConformationDelay", "1004");
    page = open("frmSubSigSet");
    EXPECT_TRUE(c<QGroupBox>("fraFactory")->isHidden());
    ValidateCurrentForm();
    EXPECT_FALSE(g_FormValid);
    EXPECT_EQ(shownTexts(), QStringList{kRange.arg(0).arg(1000)});
    sink().Reset();
    // The hidden field takes no key: the value is put into it as a load
    // would.
    edit("txtInvalidConformationDelay")->setText("8");
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(GetStaticData("txtInvalidConformationDelay"), "8");
}

// Every page: a stored list text that is no item, or "X" in a check box,
// loads the list's first item or a clear box, with a log line, and the
// later fields still load.
TEST_F(SettingsPages, AStoredValueAControlCannotTakeLoadsTheFallbackWithALogLine)
{
    const struct {
        const char* window;
        // The row's key, which can differ from the control's name: the phase shift is stored under
        // "txt..." and shown in "cbo...".
        const char* key;
        const char* stored;
        const char* control;
        // The fallback as text: the list's first item, or "0" for a clear box.
        const char* shown;
        // Null for the user-selectable page, where the check of a later field is skipped.
        const char* later; // a later text field with its stored value
        const char* laterValue;
    } cases[] = {
        {"frmSubSigSet", "cboRxFilter", "Some", "cboRxFilter", "All", "txtSubaudibleLeadOutDelay", "150"},
        {"frmSubSigSet", "txtReverseToneBurstPhaseShift", "X", "cboReverseToneBurstPhaseShift", "120",
         "txtSubaudibleLeadOutDelay", "200"},
        {"frmPowerSaveFeatures", "cboEconomyDutyCycle", "Extreme", "cboEconomyDutyCycle", "Low",
         "txtBacklightingTimer", "7"},
        {"frmPowerSaveFeatures", "chkBacklightActivatedWhenMuteOpened", "X", "chkBacklightActivatedWhenMuteOpened",
         "0", "txtBacklightingTimer", "8"},
        {"frmReceiveMonitor", "cboMonFuncDisables", "X", "cboMonFuncDisables", "All Mutes", "txtAutoQuietTimer", "9"},
        {"frmReceiveMonitor", "chkMonWithCallSetup", "X", "chkMonWithCallSetup", "0", "txtAutoQuietTimer", "10"},
        {"frmUserSelectableParameters", "cboUSPAudibleIndicatorsLevelIS", "Medium", "cboUSPAudibleIndicatorsLevelIS",
         "High", nullptr, nullptr},
        {"frmUserSelectableParameters", "chkUSPAudibleIndicatorsIS", "X", "chkUSPAudibleIndicatorsIS", "0", nullptr,
         nullptr},
        {"frmDataParameters", "chkDataOptions", "X", "chkDataOptions", "0", "txtDataLeadInDelay", "60"},
        {"frmDataParameters", "cboTransparentModeBaudRate", "X", "cboTransparentModeBaudRate", "9600",
         "txtDataLeadInDelay", "80"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.window) + " " + k.key);
        // The log is searched for a line about this control, so lines from earlier cases must be
        // gone.
        QFile::remove(app::AppLogPath());
        sink().Reset();
        // "X" stands for no row at all: the row is deleted, and a key without a row reads as "X",
        // which is also what the log line quotes.
        if (k.stored == QString("X"))
            g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID = ?", {QString::fromLatin1(k.key)});
        else
            SetStaticData(k.key, k.stored);
        if (k.later)
            SetStaticData(k.later, k.laterValue);
        page = open(k.window);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Fields().Value(k.control), k.shown);
        if (k.later) {
            // Shows that the load went on past the bad value instead of stopping there.
            EXPECT_EQ(edit(k.later)->text(), k.laterValue);
        }
        EXPECT_TRUE(log().contains(QStringLiteral("%1: the stored value \"%2\"").arg(k.control, k.stored)))
            << log().toStdString();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        // The save writes what the page shows.
        CloseCurrentForm();
        // The close saves the page, so the fallback replaces the bad row: "Extreme" in
        // cboEconomyDutyCycle becomes "Low".
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(GetStaticData(k.key), k.shown);
    }
}

// Ctrl+P on each page validates it and prints its section.
TEST_F(SettingsPages, CtrlPPrintsThePagesSection)
{
    mavektest::PrintCapture print;
    // A reference into print, so it is valid only as long as print lives.
    auto& surfaces = print.surfaces;
    const struct {
        const char* window;
        const char* title;
    } cases[] = {{"frmSubSigSet", "Subaudible Signalling"},
                 {"frmPowerSaveFeatures", "Power Save Features"},
                 {"frmReceiveMonitor", "Receive Monitoring"},
                 {"frmDataParameters", "Data Parameters"},
                 {"frmUserSelectableParameters", "User Selectable Parameters"},
                 {"frmGeneralSettings", "General Options"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.window);
        sink().Reset();
        // Emptied for each page, so that a size of 1 means this Ctrl+P printed once.
        surfaces.clear();
        page = open(k.window);
        ASSERT_NE(page, nullptr);
        Key(Qt::Key_P, Qt::ControlModifier, page);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        ASSERT_EQ(surfaces.size(), 1u);
        EXPECT_TRUE(surfaces[0]->Texts(1).contains(k.title)) << surfaces[0]->Texts(1).join('|').toStdString();
        // Looks at the last tick only, so ticks from the earlier pages of the loop do not matter.
        EXPECT_EQ(Ticks().back(), 1) << "validated first";
        CloseCurrentForm();
    }
}

// --- Power save ----------------------------------------------------------------------

TEST_F(SettingsPages, PowerSaveBacklightingIsGreyedOnAKV4710AndStillChecked)
{
    // 14 is the model on which the backlighting controls are greyed; 16 is the counterpart where
    // they are enabled.
    for (int model : {14, 16}) {
        SCOPED_TRACE(model);
        g_RadioModel = model;
        // 0 is below the range of 1 to 10, so the first close must be refused on both models,
        // greyed or not.
        SetStaticData("txtBacklightingTimer", "0");
        sink().Reset();
        page = open("frmPowerSaveFeatures");
        const bool on = model != 14;
        EXPECT_EQ(edit("txtBacklightingTimer")->isEnabled(), on);
        EXPECT_EQ(c<QLabel>("lblBacklightingTimer")->isEnabled(), on);
        EXPECT_EQ(box("chkBacklightActivatedWhenMuteOpened")->isEnabled(), on);
        // A greyed field takes the button colour as its background, an enabled one the normal text
        // background.
        EXPECT_EQ(edit("txtBacklightingTimer")->palette().color(QPalette::Base),
                  QApplication::palette().color(on ? QPalette::Base : QPalette::Button));
        // A close saves first. The refused check stops it, so page and its controls are still
        // there for the correction below.
        CloseCurrentForm();
        EXPECT_FALSE(g_FormValid);
        EXPECT_EQ(g_CurrentPage, 12) << "the page stays open";
        EXPECT_EQ(shownTexts(), QStringList{kRange.arg(1).arg(10)});
        // On the KV4710 the greyed field takes no key: the value is put
        // into it as a load would.
        if (on)
            TypeOver(edit("txtBacklightingTimer"), "10");
        else
            edit("txtBacklightingTimer")->setText("10");
        // The same close now goes through, as 10 is the upper limit and allowed.
        CloseCurrentForm();
        EXPECT_TRUE(g_FormValid);
        EXPECT_EQ(GetStaticData("txtBacklightingTimer"), "10");
    }
}

TEST_F(SettingsPages, PowerSaveRanges)
{
    page = open("frmPowerSaveFeatures");
    // The lower limits differ: 0 is a valid economy timer but is refused for the backlighting
    // timer, which starts at 1.
    expectRanges({{"txtEconomyDutyTimer", "241", false, kRange.arg(0).arg(240)},
                  {"txtEconomyDutyTimer", "240", true, {}},
                  {"txtEconomyDutyTimer", "0", true, {}},
                  {"txtBacklightingTimer", "0", false, kRange.arg(1).arg(10)},
                  {"txtBacklightingTimer", "10", true, {}}});
    // Two characters are just enough for the largest allowed value, 10.
    EXPECT_EQ(edit("txtBacklightingTimer")->maxLength(), 2);
}

// --- Receive monitoring ------------------------------------------------------------------

TEST_F(SettingsPages, ReceiveMonitoringCallBoxesFollowSelcallAndTwoTone)
{
    // The call set-up box needs selcall; the call received box needs selcall or at least one
    // two-tone row. With two-tone alone, set-up is greyed and received is not.
    const struct {
        bool selcall;
        bool twoTone;
        bool setup;
        bool received;
    } cases[] = {{false, false, false, false}, {false, true, false, true}, {true, false, true, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.selcall << k.twoTone);
        g_SelcallEnabled = k.selcall;
        // Clears the row left by the pass before. In the third case the received box is therefore
        // enabled by selcall alone.
        g_DB->Execute("DELETE FROM TwoToneTable");
        if (k.twoTone)
            g_DB->Execute("INSERT INTO TwoToneTable (TwoToneID, CNEFormat, CustomTone) VALUES (1, 0, 0)");
        // Opened again after the table has changed and before the page loads, so the global
        // recordset matches the rows of this case.
        g_rsTwoTone = g_DB->OpenRecordset("SELECT * FROM TwoToneTable", plat::dao::Dynaset);
        SetStaticData("chkMonWithCallSetup", "1");
        SetStaticData("chkMonitorWithCallReceived", "1");
        page = open("frmReceiveMonitor");
        EXPECT_EQ(box("chkMonWithCallSetup")->isEnabled(), k.setup);
        EXPECT_EQ(c<QLabel>("lblMonWithCallSetup")->isEnabled(), k.setup);
        EXPECT_EQ(box("chkMonitorWithCallReceived")->isEnabled(), k.received);
        EXPECT_EQ(c<QLabel>("lblMonitorWithCallReceived")->isEnabled(), k.received);
        // Greyed boxes keep and save their values.
        EXPECT_TRUE(box("chkMonWithCallSetup")->isChecked());
        CloseCurrentForm();
        // Fatal, because the next pass opens the page again and relies on this one having closed.
        ASSERT_TRUE(g_FormValid);
        EXPECT_EQ(GetStaticData("chkMonWithCallSetup"), "1");
        EXPECT_EQ(GetStaticData("chkMonitorWithCallReceived"), "1");
    }
}

TEST_F(SettingsPages, ReceiveMonitoringAutoQuietRange)
{
    // 255 is the largest accepted value; 256 is refused with the range message.
    page = open("frmReceiveMonitor");
    expectRanges({{"txtAutoQuietTimer", "256", false, kRange.arg(0).arg(255)}, {"txtAutoQuietTimer", "255", true, {}}});
}

// --- User-selectable parameters ----------------------------------------------------------

const QStringList kUserKeys = {"chkUSPKeypressConfidenceTonesIS", "cboUSPAudibleIndicatorsLevelIS",
                               "chkUSPAudibleIndicatorsIS",       "chkUSPEconModeControlIS",
                               "chkUSPRSSIIndicatorIS",           "chkNightOperationBacklightingIS",
                               "chkLowPowerTransmitControlIS",    "chkRoamsweepIS"};

TEST_F(SettingsPages, UserSelectableModelAndEconomyRules)
{
    // Economy is unavailable when the stored timer is the text "0". "00" leaves it available, so
    // the text counts and not the number. The RSSI and night boxes depend on the model alone: off
    // for 14, on for 15 and 16.
    const struct {
        int model;
        const char* economyTimer;
        bool economy; // available
        bool rssiAndNight;
    } cases[] = {{14, "5", true, false}, {16, "0", false, true}, {15, "00", true, true}, {14, "0", false, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.model << " " << k.economyTimer);
        g_RadioModel = k.model;
        SetStaticData("txtEconomyDutyTimer", k.economyTimer);
        // All three are stored as "1", so a box found clear after the load was cleared by a rule
        // and not by its row.
        for (const char* key : {"chkUSPEconModeControlIS", "chkUSPRSSIIndicatorIS", "chkNightOperationBacklightingIS"})
            SetStaticData(key, "1");
        page = open("frmUserSelectableParameters");
        EXPECT_EQ(box("chkUSPEconModeControlIS")->isEnabled(), k.economy);
        EXPECT_EQ(c<QLabel>("lblUSPEconModeControlIS")->isEnabled(), k.economy);
        EXPECT_EQ(box("chkUSPEconModeControlIS")->isChecked(), k.economy);
        for (const char* name : {"chkUSPRSSIIndicatorIS", "chkNightOperationBacklightingIS"}) {
            EXPECT_EQ(box(name)->isEnabled(), k.rssiAndNight) << name;
            EXPECT_EQ(box(name)->isChecked(), k.rssiAndNight) << name;
        }
        CloseCurrentForm();
        ASSERT_TRUE(g_FormValid);
        // An unavailable box is saved as "0", so its stored "1" is lost. This differs from the
        // receive monitoring page, where greyed boxes keep their values.
        EXPECT_EQ(GetStaticData("chkUSPEconModeControlIS"), k.economy ? "1" : "0");
        EXPECT_EQ(GetStaticData("chkUSPRSSIIndicatorIS"), k.rssiAndNight ? "1" : "0");
        EXPECT_EQ(GetStaticData("chkNightOperationBacklightingIS"), k.rssiAndNight ? "1" : "0");
    }
}

TEST_F(SettingsPages, UserSelectableOnAModelItDoesNotKnowSaysSo)
{
    g_RadioModel = 19;
    // Any timer text other than "0" would do; it lets the last check show that the unknown model
    // does not stop the economy rule.
    SetStaticData("txtEconomyDutyTimer", "5");
    page = open("frmUserSelectableParameters");
    EXPECT_EQ(shownTexts(), QStringList{"Not a valid model. [SetFeatureSet]"});
    // The economy rule still holds.
    EXPECT_TRUE(box("chkUSPEconModeControlIS")->isEnabled());
}

TEST_F(SettingsPages, UserSelectableBackgroundScanNeedsTheScanGroupsRead)
{
    // The carriage return is part of the text that is compared.
    const QString message = "There must be at least two background scan group 'Member Channels' defined before "
                            "'Background Scan' can be selected.\rTo define background scan members, open the Scan "
                            "Groups page and select the Background Scan tab";
    // Must be set before the page opens, since the stored "1" is already checked during the load.
    g_ScanGroupsRead = false;
    SetStaticData("chkRoamsweepIS", "1");
    page = open("frmUserSelectableParameters");
    // A stored "1" is turned back at load, with the message.
    EXPECT_FALSE(box("chkRoamsweepIS")->isChecked());
    EXPECT_EQ(shownTexts(), QStringList{message});
    ASSERT_EQ(sink().shown.size(), 1u);
    EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    sink().Reset();
    // A user's click goes through the same check as the load: the box springs back and the message
    // appears again.
    box("chkRoamsweepIS")->click();
    EXPECT_FALSE(box("chkRoamsweepIS")->isChecked());
    EXPECT_EQ(shownTexts(), QStringList{message});

    // With the scan groups read the box stays set.
    sink().Reset();
    // The flag is looked at on each click, so the page that is already open accepts the box
    // without being reopened.
    g_ScanGroupsRead = true;
    box("chkRoamsweepIS")->click();
    EXPECT_TRUE(box("chkRoamsweepIS")->isChecked());
    EXPECT_TRUE(shownTexts().isEmpty());

    // A save with nothing else changed writes all eight and ticks.
    for (const QString& key : kUserKeys)
        g_DB->Execute("DELETE FROM StaticDataTable WHERE FieldID = ?", {key});
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid);
    // The rows were deleted before the save, so a key the save skipped would still read as "X".
    for (const QString& key : kUserKeys)
        EXPECT_NE(GetStaticData(key), "X") << key.toStdString();
    EXPECT_EQ(GetStaticData("chkRoamsweepIS"), "1");
    EXPECT_EQ(Ticks(), std::vector<int>{1});
}

// A revert loads the stored values again but does not repeat the model rule that cleared the box
// at opening.
TEST_F(SettingsPages, UserSelectableRevertKeepsTheEnabledStates)
{
    g_RadioModel = 14;
    SetStaticData("chkUSPRSSIIndicatorIS", "1");
    page = open("frmUserSelectableParameters");
    // The rule for model 14 cleared the box on the page only. The row still holds "1", which is
    // what the revert brings back.
    EXPECT_FALSE(box("chkUSPRSSIIndicatorIS")->isChecked());
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    // Reloaded, not forced to 0 again, and still greyed.
    EXPECT_TRUE(box("chkUSPRSSIIndicatorIS")->isChecked());
    EXPECT_FALSE(box("chkUSPRSSIIndicatorIS")->isEnabled());
}

// --- Data parameters ---------------------------------------------------------------------

class DataParameters : public SettingsPages {
protected:
    void SetUp() override
    {
        // The rows below are defaults for the tests of this class. A test overrides one by storing
        // it again before it opens the page.
        SettingsPages::SetUp();
        SetStaticData("chkDataOptions", "1");
        SetStaticData("chkSDMOption", "0");
        SetStaticData("txtDataIdentity", "ABCD1234");
        SetStaticData("txtXOn", "11");
        SetStaticData("txtXOff", "13");
        // RTS and CTS start as the opposite of what a save writes, so a save that leaves them
        // alone is noticed.
        SetStaticData("chkInhibitRTS", "0");
        SetStaticData("chkInhibitCTS", "1");
    }
};

TEST_F(DataParameters, XonAndXoffMustBeDifferentBytes)
{
    // One page serves all cases, so both fields are typed over each time and nothing depends on
    // the case before.
    page = open("frmDataParameters");
    // Typed over the fields as the user types: the letter n gives NONE.
    const struct {
        // The texts are compared as hex bytes: "1" equals "01" and "0A" equals "a", while "1" and
        // "11" differ. NONE is no byte, so NONE in both fields is allowed.
        const char* xon;
        const char* xoff;
        bool saves;
        // The text is stored as the field shows it, without padding: "1" stays "1". It is empty
        // and not read where the save is refused.
        const char* storedXon;
    } cases[] = {{"11", "11", false, ""},     {"1", "01", false, ""},      {"0A", "a", false, ""},
                 {"n", "n", true, "NONE"},    {"n", "13", true, "NONE"},   {"13", "n", true, "13"},
                 {"1", "11", true, "1"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.xon) + " " + k.xoff);
        sink().Reset();
        // Stored again for each case, or the rows from an earlier successful save would hide what
        // this one does or leaves undone.
        SetStaticData("chkInhibitRTS", "0");
        SetStaticData("chkInhibitCTS", "1");
        SetStaticData("txtXOn", "11");
        TypeOver(edit("txtXOn"), k.xon);
        TypeOver(edit("txtXOff"), k.xoff);
        ValidateCurrentForm();
        EXPECT_EQ(g_FormValid, k.saves);
        if (k.saves) {
            EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
            EXPECT_EQ(GetStaticData("txtXOn"), k.storedXon);
            // Every save: RTS inhibited, CTS not.
            EXPECT_EQ(GetStaticData("chkInhibitRTS"), "1");
            EXPECT_EQ(GetStaticData("chkInhibitCTS"), "0");
        } else {
            EXPECT_EQ(shownTexts(), QStringList{"XON and XOFF cannot be the same."});
            EXPECT_EQ(GetStaticData("txtXOn"), "11") << "nothing is written";
            EXPECT_EQ(GetStaticData("chkInhibitRTS"), "0");
        }
    }
    EXPECT_TRUE(box("chkInhibitRTS")->isHidden());
    // The page sets this box itself on a save, so the focus must not reach it.
    EXPECT_EQ(box("chkInhibitCTS")->focusPolicy(), Qt::NoFocus);
}

TEST_F(DataParameters, FlowCharactersAreTyped)
{
    page = open("frmDataParameters");
    QLineEdit* xon = edit("txtXOn");
    Focus(xon);
    xon->clear();
    Type("a");
    EXPECT_EQ(xon->text(), "A");
    // The g is dropped without a message and the 1 is added, so "A" becomes "A1".
    Type("g1");
    EXPECT_EQ(xon->text(), "A1");
    Type("2");
    EXPECT_EQ(xon->text(), "A1") << "a third digit is dropped";
    // N replaces the whole text, even when both digits are already there.
    Type("n");
    EXPECT_EQ(xon->text(), "NONE");
    Type("7");
    EXPECT_EQ(xon->text(), "7") << "a digit replaces NONE";
    // Leaving the field runs its check; a single digit passes and is not padded to "07".
    Focus(edit("txtXOff"));
    EXPECT_EQ(xon->text(), "7");
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(DataParameters, SdmWithNoIdentityGetsIdentityAndTheDataFrame)
{
    SetStaticData("chkDataOptions", "0");
    SetStaticData("txtDataIdentity", "NONE");
    // 9 and 900 are deliberately not the off values 6 and 500, so the fields can show which of the
    // two the page uses.
    SetStaticData("txtSDMWaitForAck", "9");
    SetStaticData("txtSDMAutoAckDelay", "900");
    page = open("frmDataParameters");
    // SDM off: the SDM fields show their off values, the Data frame is off.
    EXPECT_EQ(edit("txtSDMWaitForAck")->text(), "6");
    EXPECT_EQ(edit("txtSDMAutoAckDelay")->text(), "500");
    EXPECT_FALSE(edit("txtSDMWaitForAck")->isEnabled());
    EXPECT_FALSE(c<QGroupBox>("fraData")->isEnabled());
    EXPECT_FALSE(edit("txtXOn")->isEnabled());
    EXPECT_FALSE(c<QLabel>("lblXOn")->isEnabled());

    // One click sets off a chain: the identity NONE is reported and becomes IDENTITY, then the
    // Data frame and the SDM fields are enabled, although the Data option itself is still off.
    box("chkSDMOption")->click();
    EXPECT_EQ(shownTexts(), QStringList{"The Data option is enabled and Data Identity is set to NONE it will be set to "
                                        "IDENTITY."});
    EXPECT_EQ(edit("txtDataIdentity")->text(), "IDENTITY");
    EXPECT_TRUE(c<QGroupBox>("fraData")->isEnabled());
    EXPECT_TRUE(edit("txtDataIdentity")->isEnabled());
    EXPECT_TRUE(edit("txtSDMWaitForAck")->isEnabled());
    EXPECT_FALSE(edit("txtXOn")->isEnabled()) << "XON follows the Data option only";

    // NONE typed into the identity switches SDM off and resets its fields.
    box("chkSDMAutoAck")->setChecked(true);
    TypeOver(edit("txtSDMWaitForAck"), "12");
    // Lower case is accepted and shown as NONE. The rule runs when the field is left, so typing
    // alone would not switch SDM off.
    EXPECT_TRUE(leave("txtDataIdentity", "none"));
    EXPECT_EQ(edit("txtDataIdentity")->text(), "NONE");
    EXPECT_FALSE(box("chkSDMOption")->isChecked());
    EXPECT_EQ(edit("txtSDMWaitForAck")->text(), "6");
    EXPECT_EQ(edit("txtSDMAutoAckDelay")->text(), "500");
    EXPECT_TRUE(box("chkSDMAutoAck")->isChecked());
    EXPECT_FALSE(box("chkSDMAutoAck")->isEnabled());
}

TEST_F(DataParameters, StoredSdmWithNoIdentityIsMendedOnceAtLoad)
{
    SetStaticData("chkSDMOption", "1");
    SetStaticData("txtDataIdentity", "NONE");
    page = open("frmDataParameters");
    // One message in all, even though both the stored option and the stored identity take part in
    // the rule.
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(edit("txtDataIdentity")->text(), "IDENTITY");
    // The load mends the page only; the row keeps NONE until the save below.
    EXPECT_EQ(GetStaticData("txtDataIdentity"), "NONE");
    ValidateCurrentForm();
    EXPECT_EQ(GetStaticData("txtDataIdentity"), "IDENTITY");
}

TEST_F(DataParameters, RangesAndTheIdentityCheck)
{
    // With SDM off its fields are greyed and would not take the typed texts.
    SetStaticData("chkSDMOption", "1");
    page = open("frmDataParameters");
    // 50 misses the step of 20; 5120 is 256 * 20 and fails on the range alone. "ABC1234" has seven
    // characters, "ABC-1234" has eight and fails on the dash. NONE is excepted from the length
    // rule and comes last, because it switches SDM off and greys the SDM fields.
    expectRanges({{"txtDataLeadInDelay", "50", false, kMultiple.arg(20)},
                  {"txtDataLeadInDelay", "5120", false, kRange.arg(40).arg(5100)},
                  {"txtDataLeadInDelay", "5100", true, {}},
                  {"txtSDMWaitForAck", "0", false, kRange.arg(1).arg(20)},
                  {"txtSDMWaitForAck", "21", false, kRange.arg(1).arg(20)},
                  {"txtSDMWaitForAck", "20", true, {}},
                  {"txtSDMAutoAckDelay", "150", false, kMultiple.arg(100)},
                  {"txtSDMAutoAckDelay", "12000", true, {}},
                  {"txtDataIdentity", "ABC1234", false, "Data Identity must be eight characters in length."},
                  {"txtDataIdentity", "ABC-1234", false,
                   "This field contains an invalid character. Valid characters are "
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789*"},
                  {"txtDataIdentity", "NONE", true, {}}});
    // A letter beyond F never reaches the flow characters: typed, G is
    // dropped and the digit taken.
    sink().Reset();
    // Passes because what is checked on leaving is "1", not the "G1" that was typed.
    EXPECT_TRUE(leave("txtXOn", "G1"));
    EXPECT_EQ(edit("txtXOn")->text(), "1");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

TEST_F(DataParameters, TabOrderLeavesOutTheHiddenBoxes)
{
    page = open("frmDataParameters");
    const QStringList order = {"chkDataOptions", "chkTransparentModeAutoStart", "cboTransparentModeBaudRate",
                               "chkTransparentModeEscapeSeq", "txtXOn", "txtXOff", "chkDataPreDeEmphasis",
                               "chkSDMOption", "chkSDMAutoAck", "txtSDMAutoAckDelay", "txtSDMWaitForAck",
                               "txtDataIdentity", "txtDataLeadInDelay", "chkIgnoreSubSig"};
    QStringList seen;
    QWidget* w = box("chkDataOptions");
    do {
        // Leaves out unnamed helper widgets, the page itself and boxes without tab focus. Greyed
        // fields do count, since the focus policy and not the enabled state is looked at; the SDM
        // fields are greyed here and are still in the list.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() && w->objectName() != "frmDataParameters")
            seen << w->objectName();
        // The focus chain is a ring, so the walk ends when it is back at the first box; the limit
        // of 40 names bounds the list if it does not return.
        w = w->nextInFocusChain();
    } while (w != box("chkDataOptions") && seen.size() < 40);
    EXPECT_EQ(seen, order);
}

TEST_F(DataParameters, SdmOptionIsFixedOnAKV4710)
{
    // On this model the SDM option is greyed but keeps its stored value, unlike the
    // user-selectable boxes, which model 14 clears.
    g_RadioModel = 14;
    SetStaticData("chkSDMOption", "1");
    page = open("frmDataParameters");
    EXPECT_FALSE(box("chkSDMOption")->isEnabled());
    EXPECT_TRUE(box("chkSDMOption")->isChecked());
    EXPECT_TRUE(edit("txtSDMWaitForAck")->isEnabled()) << "the stored option still drives the SDM fields";
}

} // namespace

// The emergency options page of the current network: the SOS call string
// and its "NONE", the SOS times within the call time limit (and the limit's
// repair), the lone-worker call type, man down and no movement by the
// option board, the tilt angle, the tab stops, the save and the revert.
#include "PageHarness.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace ralun;
using app::CloseCurrentForm, app::RevertCurrentForm, app::ValidateCurrentForm;

namespace {

class EmergencyOptionsPage : public raluntest::PageHarness {
protected:
    void SetUp() override
    {
        PageHarness::SetUp();
        const std::pair<const char*, QVariant> values[] = {
            {"EmergencyCallString", "999"}, {"SOSNumberRetries", 3},     {"SOSCallTimeLimit", 240},
            {"SOSRxTime", 60},              {"SOSTxTime", 60},           {"LoneWorkerCallType", "Prime Emergency Number"},
            {"LoneWorkerWarningTimer", 60}, {"LoneWorkerInactivityTimer", 10}, {"MDInactivityTimer", 30},
            {"NoMovementInactivityTimer", 30}, {"TiltAngle", 1},          {"KeyPressSensing", 0},
            {"ManDown", 1},                 {"NoMovement", 0},           {"EnabledOnPowerOn", 1},
            {"SearchAlert", 1},             {"FuncKey1Short", "NONE"}};
        for (const auto& [column, value] : values)
            Store(column, value);
        StoreCommon("BoardOption", 1);
    }
    static void StoreCommon(const char* column, const QVariant& value)
    {
        g_DB->Execute(QStringLiteral("UPDATE CommonData SET [%1] = ?").arg(QString::fromLatin1(column)), {value});
        g_rsCommonData->Requery();
    }
    app::ConfigPage* OpenPage() { return page = Open("frmEmergencyOptions"); }
    QLineEdit* Edit(const char* name) { return Control<QLineEdit>(page, name); }
    QCheckBox* Box(const char* name) { return Control<QCheckBox>(page, name); }

    app::ConfigPage* page = nullptr;
};

// Tx + Rx may equal the limit, not exceed it. Rx and Tx above it are
// refused with their warning; a lower limit repairs both times: Tx half the
// limit (an exact half to the even number), Rx one less.
TEST_F(EmergencyOptionsPage, TheSosTimesStayWithinTheLimit)
{
    const QString repaired = "The SOS Rx Time added to the SOS Tx Time must not exceed the SOS Call Time Limit. "
                             "The Tx time and the Rx time have been changed.";
    const struct {
        const char* field;
        const char* text;
        QStringList shown;
        const char* limit;
        const char* tx;
        const char* rx;
    } cases[] = {
        {"txtSOSRxTime", "120", {}, "240", "60", "120"},
        {"txtSOSCallTimeLimit", "120", {}, "120", "60", "60"},
        {"txtSOSCallTimeLimit", "100", {repaired}, "100", "50", "49"},
        {"txtSOSCallTimeLimit", "25", {repaired}, "25", "12", "11"},
        {"txtSOSCallTimeLimit", "15", {repaired}, "15", "8", "7"},
        {"txtSOSCallTimeLimit", "9", {"Please enter a value between 10 and 240"}, "240", "60", "60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        OpenPage();
        sink().Reset();
        Enter(Edit(c.field), QString::fromLatin1(c.text), Edit("txtSOSNumberRetries"));
        QStringList shown;
        for (const QString& t : shownTexts())
            shown << t.trimmed();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Edit("txtSOSCallTimeLimit")->text(), c.limit);
        EXPECT_EQ(Edit("txtSOSTxTime")->text(), c.tx);
        EXPECT_EQ(Edit("txtSOSRxTime")->text(), c.rx);
        page->Unload();
    }
    Store("SOSCallTimeLimit", 100);
    Store("SOSRxTime", 50);
    Store("SOSTxTime", 50);
    OpenPage();
    sink().Reset();
    Enter(Edit("txtSOSRxTime"), "51", Edit("txtSOSNumberRetries"));
    EXPECT_EQ(shownTexts(),
              QStringList{"The SOS Rx Time added to the SOS Tx Time must not exceed the SOS Call Time Limit."});
    EXPECT_EQ(Edit("txtSOSRxTime")->text(), "50");
    sink().Reset();
    Enter(Edit("txtSOSTxTime"), "51", Edit("txtSOSNumberRetries"));
    EXPECT_EQ(shownTexts(),
              QStringList{"The SOS Tx Time added to the SOS Rx Time must not exceed the SOS Call Time Limit."});
    EXPECT_EQ(Edit("txtSOSTxTime")->text(), "50");
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Stored("SOSTxTime"), "50");
}

// "N" makes the call string "NONE" and closes the SOS fields; an emptied
// string becomes "NONE"; a key assigned "SOS Call" keeps a string.
TEST_F(EmergencyOptionsPage, TheCallStringAndItsNone)
{
    OpenPage();
    QLineEdit* call = Edit("txtEmergencyCallString");
    Focus(call);
    call->clear();
    Type("12*#a");
    EXPECT_EQ(call->text(), "12*#");
    Type("n");
    EXPECT_EQ(call->text(), "NONE");
    EXPECT_FALSE(Edit("txtSOSCallTimeLimit")->isEnabled());
    EXPECT_FALSE(Box("chkSOSRxMute")->isEnabled());
    EXPECT_FALSE(Control<QLabel>(page, "lblSOSRxTime")->isEnabled());
    Type("5");
    EXPECT_TRUE(Edit("txtSOSCallTimeLimit")->isEnabled());
    call->clear();
    Focus(Edit("txtSOSNumberRetries"));
    EXPECT_EQ(call->text(), "NONE");
    EXPECT_FALSE(Edit("txtSOSCallTimeLimit")->isEnabled());
    ValidateCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Stored("EmergencyCallString"), "NONE");
    page->Unload();

    Store("EmergencyCallString", "999");
    Store("FuncKey1Short", "SOS Call");
    OpenPage();
    sink().Reset();
    for (const char* typed : {"", "NONE"}) {
        Enter(Edit("txtEmergencyCallString"), QString::fromLatin1(typed), Edit("txtSOSNumberRetries"));
        EXPECT_EQ(shownTexts(),
                  QStringList{"'SOS Call String' cannot be disabled while a function key is assigned to 'SOS Call'."});
        EXPECT_EQ(Edit("txtEmergencyCallString")->text(), "999");
        EXPECT_TRUE(Edit("txtEmergencyCallString")->hasFocus());
        sink().Reset();
    }
}

// A lone worker calling "SOS Call" needs an SOS call string.
TEST_F(EmergencyOptionsPage, AnSosCallLoneWorkerNeedsACallString)
{
    Store("EmergencyCallString", "NONE");
    Store("LoneWorkerCallType", "SOS Call");
    OpenPage();
    CloseCurrentForm();
    EXPECT_EQ(shownTexts(), QStringList{"An 'SOS Call' string must be defined for the Lone Worker Call Type."});
    EXPECT_FALSE(g_FormValid);
    EXPECT_TRUE(page->IsLoaded());
    auto* type = Control<QComboBox>(page, "cboCallType");
    type->setCurrentIndex(type->findText("Prime Emergency Number"));
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Stored("LoneWorkerCallType"), "Prime Emergency Number");
}

// Man down and no movement need the man-down board ("1"); without a
// sensing mode Enable On Power Up and Search Alert are cleared and closed.
TEST_F(EmergencyOptionsPage, ManDownAndNoMovementNeedTheBoard)
{
    const struct {
        QVariant board;
        int keyPress;
        bool open;       // man down and no movement
        bool powerOn;    // Enable On Power Up: enabled and ticked
    } cases[] = {{1, 0, true, true}, {2, 0, false, false}, {0, 1, false, true}, {"", 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board.toString().toStdString() + " keypress " + std::to_string(c.keyPress));
        StoreCommon("BoardOption", c.board);
        Store("KeyPressSensing", c.keyPress);
        OpenPage();
        for (const char* name : {"chkManDown", "cboTilt", "txtMDInactivityTimer", "chkNoMovement",
                                 "txtMovementInactivityTimer", "lblMDInactivityTimerUnit"})
            EXPECT_EQ(Control<QWidget>(page, name)->isEnabled(), c.open) << name;
        EXPECT_EQ(Box("chkManDown")->isChecked(), c.open);
        for (const char* name : {"chkEnabledOnPowerOn", "chkSearchAlert"}) {
            EXPECT_EQ(Box(name)->isEnabled(), c.powerOn) << name;
            EXPECT_EQ(Box(name)->isChecked(), c.powerOn) << name;
        }
        ValidateCurrentForm();
        EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(Stored("ManDown"), c.open ? "1" : "0");
        EXPECT_EQ(Stored("EnabledOnPowerOn"), c.powerOn ? "1" : "0");
        page->Unload();
        Store("ManDown", 1);
        Store("EnabledOnPowerOn", 1);
        Store("SearchAlert", 1);
    }
    // Clearing the last sensing mode closes them at once.
    StoreCommon("BoardOption", 1);
    OpenPage();
    Box("chkManDown")->click();
    EXPECT_FALSE(Box("chkEnabledOnPowerOn")->isEnabled());
    EXPECT_FALSE(Box("chkEnabledOnPowerOn")->isChecked());
    Box("chkKeyPressSensing")->click();
    EXPECT_TRUE(Box("chkEnabledOnPowerOn")->isEnabled());
}

// The tilt angle shows 30, 45 or 60 and is stored as 0, 1 or 2; anything
// else shows 30. A stored number outside its field's range (an image of
// zeros) shows as the nearest bound and is stored so by the save.
TEST_F(EmergencyOptionsPage, StoredValuesTheRadioCannotTake)
{
    const struct {
        QVariant stored;
        const char* shown;
        const char* written;
    } tilts[] = {{0, "30", "0"}, {1, "45", "1"}, {2, "60", "2"}, {7, "30", "0"}, {"", "30", "0"}};
    for (const auto& t : tilts) {
        SCOPED_TRACE(t.stored.toString().toStdString());
        Store("TiltAngle", t.stored);
        OpenPage();
        EXPECT_EQ(Control<QComboBox>(page, "cboTilt")->currentText(), t.shown);
        CloseCurrentForm();
        EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
        EXPECT_EQ(Stored("TiltAngle"), t.written);
    }
    Store("SOSCallTimeLimit", 0);
    Store("SOSRxTime", 0);
    Store("SOSTxTime", 0);
    Store("LoneWorkerWarningTimer", 999);
    Store("MDInactivityTimer", "");
    OpenPage();
    EXPECT_EQ(Edit("txtSOSCallTimeLimit")->text(), "10");
    EXPECT_EQ(Edit("txtLWWarningTimer")->text(), "240");
    EXPECT_EQ(Edit("txtMDInactivityTimer")->text(), "1");
    EXPECT_EQ(Edit("txtSOSRxTime")->text(), "0");
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Stored("SOSCallTimeLimit"), "10");
    EXPECT_EQ(Stored("LoneWorkerWarningTimer"), "240");
}

// Only the shown tab's text boxes and lists are tab stops; check boxes
// keep theirs. A revert reads the row again; a save writes every field.
TEST_F(EmergencyOptionsPage, TabStopsSaveAndRevert)
{
    OpenPage();
    auto* tabs = Control<QTabWidget>(page, "EmergencyTab");
    const auto stops = [&] {
        QString s;
        for (const char* name : {"txtEmergencyCallString", "txtSOSTxTime", "cboCallType", "txtLWWarningTimer",
                                 "cboTilt", "txtMovementInactivityTimer", "chkSOSRxMute", "chkManDown"})
            s += Control<QWidget>(page, name)->focusPolicy() & Qt::TabFocus ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    EXPECT_EQ(stops(), "11000011");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(stops(), "00111111");

    Enter(Edit("txtSOSNumberRetries"), "7", Edit("txtSOSCallTimeLimit"));
    Box("chkSilentSOSCalls")->setChecked(true);
    Control<QComboBox>(page, "cboTilt")->setCurrentIndex(2);
    RevertCurrentForm();
    EXPECT_TRUE(g_FormValid);
    EXPECT_EQ(Edit("txtSOSNumberRetries")->text(), "3");
    EXPECT_FALSE(Box("chkSilentSOSCalls")->isChecked());
    EXPECT_EQ(Control<QComboBox>(page, "cboTilt")->currentText(), "45");
    EXPECT_EQ(Ticks(19)[0], 2);

    Enter(Edit("txtSOSNumberRetries"), "7", Edit("txtSOSCallTimeLimit"));
    Box("chkSilentSOSCalls")->setChecked(true);
    Control<QComboBox>(page, "cboTilt")->setCurrentIndex(2);
    CloseCurrentForm();
    EXPECT_TRUE(g_FormValid) << shownTexts().join('\n').toStdString();
    EXPECT_EQ(Stored("SOSNumberRetries"), "7");
    EXPECT_EQ(Stored("SilentSOSCalls"), "1");
    EXPECT_EQ(Stored("TiltAngle"), "2");
    EXPECT_EQ(Ticks(19)[0], 1);
    EXPECT_EQ(Images().back(), 1);
}

} // namespace

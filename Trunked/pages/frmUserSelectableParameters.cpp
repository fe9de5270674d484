// User-selectable parameters page: the settings of the current network that
// the radio's user can change later, with their initial values (power and
// call keys, the power-up display, backlighting, audible indicators and the
// tone set, the out-of-service indicator, the alerts and ring patterns).
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "common/Application.h"
#include "func/PageFunc.h"
#include "platform/Dao.h"
#include "platform/MessageSink.h"
#include "nls/NLS.h"
#include "ui_frmUserSelectableParameters.h"
#include "validation/Validators.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <utility>
#include <vector>

namespace ralun {

namespace {

using app::FieldKind;

// Used both as the typing limit set in checkModelRules and as the length to which fitNetworkName
// cuts, so a stored name and a typed one obey the same limit.
constexpr int kShortNetworkName = 8; // KV4735 and KV4740
constexpr int kNetworkName = 12;
// Eight characters of 0 and 1, as ringPattern demands; another default must meet the same rule, or
// the fields would refuse the page's own value.
const QString kDefaultRingPattern = QStringLiteral("11011000");

// The one test for these two models, shared by the feature rules and by the fitting of the stored
// name, so that the two cannot disagree.
bool shortNetworkNames() { return g_RadioModel == 18 || g_RadioModel == 19; }

// Display texts: a to z become capitals; the backslash and the tilde are
// dropped without a beep.
int16_t displayKey(int16_t key)
{
    // The result 0 tells the field to drop the key.
    if (key == '\\' || key == '~')
        return 0;
    // The shift keeps the distance from the start of the alphabet: c is 99, and 99 - 97 + 65 gives
    // 67, which is C. Letters outside a to z pass unchanged, and so do control keys such as
    // Backspace; the field's check judges the finished text.
    if (key >= 'a' && key <= 'z')
        return static_cast<int16_t>(key - 'a' + 'A');
    return key;
}

// Only these characters (and Tab); any other key, Backspace included, beeps
// and is dropped.
app::KeyFilter onlyKeys(QString allowed)
{
    // The allowed set is moved into the returned filter, which thus owns its copy and can outlive
    // this call.
    return [allowed = std::move(allowed)](int16_t key) -> int16_t {
        // Key 9 is Tab, let through so that the user can still leave the field from the keyboard.
        if (key == 9 || allowed.contains(QChar(static_cast<char16_t>(key))))
            return key;
        QApplication::beep();
        return 0;
    };
}

// A duration: an empty text is 0.
app::FieldCheck duration(int minimum, int maximum)
{
    // The limits are captured by value, because the check is kept by the field long after this
    // function has returned.
    return [=](QString& text) {
        // The text itself is changed, so the field can show the 0. Whether that is accepted
        // depends on the limits: 0 lies within an alert duration's 0 to 255, but not within the 10
        // to 180 of the service loss duration.
        if (text.isEmpty())
            text = QStringLiteral("0");
        return ValidateNumericRange(text, minimum, maximum, 0, true);
    };
}

bool ringPattern(QString& text)
{
    // The characters are tested before the length, so 1102 fails here and 110 fails on its size
    // below. An empty text cannot pass either, since its size is not 8.
    if (!ValidateCharacters(text, QStringLiteral("01"), true, true))
        return false;
    if (text.size() != 8) {
        NLSMsgBox(NLSFmt(QStringLiteral("This field must contain 8 digits.")), 64);
        return false;
    }
    return true;
}

void showToolbarNetworkName(const QString& name)
{
    // The toolbar label can be absent; the name is then simply not shown there.
    if (QLabel* label = ToolbarNetworkNameLabel())
        label->setText(NetworkLabel(name));
}

// The location texts of the text fields' handlers, as each names itself.
std::vector<std::pair<QString, app::FieldLocations>> handlerTexts()
{
    const auto texts = [](const char* gotFocus, const char* keyPress, const char* validate) {
        return app::FieldLocations{.gotFocus = QString::fromLatin1(gotFocus),
                                   .keyPress = QString::fromLatin1(keyPress),
                                   .validate = QString::fromLatin1(validate)};
    };
    // The keys are the widgets' object names, so renaming a field in the form calls for a change
    // here too. Only the five fields listed get texts from this table; the ring patterns and
    // durations have no entry.
    return {
        {"txtPowerReductionLevel",
         texts("User Selectable Parameters txtPowerReductionLevel_GotFocus",
               "User Selectable Parameters txtPowerReductionLevel_KeyPress ",
               "User Selectable Parameters txtPowerReductionLevel_Validate")},
        {"txtBacklightingTimer",
         texts("User Selectable Parameters txtBacklightingTimer_GotFocus",
               "User Selectable Parameters txtBacklightingTimer_KeyPress ",
               "User Selectable Parameters txtBacklightingTimer_Validate ")},
        {"txtPowerUpMessage1",
         texts("User Selectable Form - txtPowerUpMessage1_GotFocus ", "User Selectable Form - txtPowerUpMessage1_KeyPress ",
               "User Selectable Form txtPowerUpMessage1_Validate ")},
        {"txtPowerUpMessage2",
         texts("User Selectable Form txtPowerUpMessage2_GotFocus ", "User Selectable Form txtPowerUpMessage2_KeyPress ",
               "User Selectable Form txtPowerUpMessage2_Validate")},
        {"txtNetworkName",
         texts("User Selectable Form - txtNetworkName_GotFocus", "User Selectable Form - txtNetworkName_KeyPress",
               "User Selectable Form - txtNetworkName_Validate")},
    };
}

// One table of fields ties each widget to a column of the network's row, and the field set does
// the loading and checking. What depends on other values is left to SetFeatureSet, which
// recomputes all the enabling from the screen at each trigger instead of keeping any state of its
// own. Apart from the fitted network name, nothing here writes to the row directly.
class frmUserSelectableParameters : public ConfigPage {
public:
    frmUserSelectableParameters()
        : ConfigPage()
    {
        ui.setupUi(this);
        // These small helpers each build the field entry for one kind of widget; the key is the
        // name of the row's column, not that of the widget.
        const auto check = [](QWidget* w, const char* key) {
            return app::Field(w, {.key = QString::fromLatin1(key), .kind = FieldKind::Check});
        };
        // The limits are passed as part of the field, so these entries need no check function of
        // their own.
        const auto number = [](QWidget* w, const char* key, double minimum, double maximum, int length) {
            return app::NumericField(w, Numeric(), {minimum, maximum},
                                     {.key = QString::fromLatin1(key), .typedLength = length});
        };
        // All display texts start with a typing limit of 12; for the network name checkModelRules
        // replaces it with the limit for the model.
        const auto display = [](QWidget* w, const char* key, app::FieldCheck check) {
            return app::Field(
                w, {.key = QString::fromLatin1(key), .filter = displayKey, .check = std::move(check), .typedLength = 12});
        };
        // The durations enable the ring patterns that follow them.
        const auto alert = [this](QWidget* w, const char* key, int minimum, int maximum) {
            // The recomputation runs after the check, when an empty text has already become 0, so
            // the dependent ring pattern is judged by the final value.
            return app::Field(w, {.key = QString::fromLatin1(key),
                                  .filter = onlyKeys(QStringLiteral("0123456789")),
                                  .hint = Hint(minimum, maximum),
                                  .check = duration(minimum, maximum),
                                  .typedLength = 3,
                                  .afterCheck = [this] { SetFeatureSet(); }});
        };
        const auto ring = [](QWidget* w, const char* key) {
            return app::Field(w, {.key = QString::fromLatin1(key),
                                  .filter = onlyKeys(QStringLiteral("01")),
                                  .check = ringPattern,
                                  .typedLength = 8});
        };
        // Typing is refused with a beep, so the value can come only from the items given.
        const auto list = [](QWidget* w, const char* key, QStringList items) {
            return app::Field(w, {.key = QString::fromLatin1(key),
                                  .kind = FieldKind::ListText,
                                  .filter = app::RefuseTyping([] { QApplication::beep(); }),
                                  .items = std::move(items)});
        };
        // The number in a widget's name does not tell its column: the SDM alert is
        // txtAlertDuration_1 but its pattern txtRingPattern_5, and the status alert is _2 with
        // pattern _6. The checkOrder list uses widget names and holds the text fields only; a new
        // text field with a check belongs in both places.
        BindRowFields(
            app::WithLocations({.fields =
                 {check(ui.chkDynamicPowerControl, "DynamicPowerControl"),
                  number(ui.txtPowerReductionLevel, "PowerReductionLevel", 0, 255, 3),
                  check(ui.chkLowPowerTransmitControl, "LowPowerTransmitControl"),
                  check(ui.chkPTTInitiatesCall, "PTTInitiatesCall"),
                  check(ui.chkMenuInitiatesCall, "MenuInitiatesCall"),
                  check(ui.chkAudioNoiseReduction, "AudioNoiseReduction"),
                  check(ui.chkReRegister, "ReRegisterPowerUp"),
                  check(ui.chkChannelDisplay, "ChannelDisplay"),
                  check(ui.chkChannelDisplayGroup, "ChannelDisplayGroup"),
                  check(ui.chkDisplayID, "DisplayID"),
                  display(ui.txtNetworkName, "NetworkName",
                          [](QString& text) {
                              // An empty name skips the character test and is accepted. A refused
                              // text returns before the toolbar is touched; an accepted one shows
                              // there at once, without waiting for a save.
                              if (!text.isEmpty() && !ValidateCharacters(text, DisplayCharacterSet(), true, false))
                                  return false;
                              showToolbarNetworkName(text);
                              return true;
                          }),
                  display(ui.txtPowerUpMessage1, "PowerUpMessageLine1",
                          [](QString& text) { return ValidateDisplayText(text, true); }),
                  display(ui.txtPowerUpMessage2, "PowerUpMessageLine2",
                          [](QString& text) { return ValidateDisplayText(text, true); }),
                  check(ui.chkNightOperationBacklighting, "NightOperationBacklighting"),
                  number(ui.txtBacklightingTimer, "BacklightingTimer", 1, 10, 2),
                  check(ui.chkEnableOutOfServiceIndicator, "EnableOutOfServiceIndicator"),
                  alert(ui.txtServiceLossDuration, "ServiceLossDuration", 10, 180),
                  check(ui.chkKeypressConfidenceTones, "KeypressConfidenceTones"),
                  check(ui.chkAudibleIndicators_0, "AudibleIndicators"),
                  list(ui.cboToneset, "Toneset", {"Dolv", "MPT 1343"}),
                  list(ui.cboAudibleIndicatorsLevel, "AudibleIndicatorsLevel", {"Low", "High"}),
                  check(ui.chkAudibleIndicators_1, "IndividualTones"),
                  check(ui.chkAudibleIndicators_2, "GroupTones"),
                  check(ui.chkAudibleIndicators_3, "EmergencyTones"),
                  check(ui.chkAudibleIndicators_4, "QueueTones"),
                  check(ui.chkMimicFOACSU, "MimicFOACSU"),
                  alert(ui.txtAlertDuration_0, "FOACSUAlertDuration", 0, 255),
                  ring(ui.txtRingPattern_5, "SDMCallPattern"),
                  alert(ui.txtAlertDuration_1, "SDMAlertDuration", 0, 255),
                  ring(ui.txtRingPattern_6, "StatusCallPattern"),
                  alert(ui.txtAlertDuration_2, "StatusAlertDuration", 0, 255),
                  ring(ui.txtRingPattern_0, "IndividualCallPattern"),
                  ring(ui.txtRingPattern_1, "PABXCallPattern"),
                  ring(ui.txtRingPattern_2, "PSTNCallPattern"),
                  ring(ui.txtRingPattern_3, "EmergencyCallPattern"),
                  ring(ui.txtRingPattern_4, "IncludeCallPattern")},
             .checkOrder = {"txtAlertDuration_0", "txtAlertDuration_1", "txtAlertDuration_2", "txtRingPattern_0",
                            "txtRingPattern_1", "txtRingPattern_2", "txtRingPattern_3", "txtRingPattern_4",
                            "txtRingPattern_5", "txtRingPattern_6", "txtServiceLossDuration",
                            "txtPowerReductionLevel", "txtBacklightingTimer", "txtPowerUpMessage1",
                            "txtPowerUpMessage2", "txtNetworkName"}},
                        handlerTexts()),
            NetworkRow(true));
        // A click on any of these runs the whole recomputation, not a rule of its own, so the
        // result does not depend on the order in which the user clicks.
        for (const char* rule : {"cboToneset", "chkChannelDisplay", "chkMimicFOACSU", "chkEnableOutOfServiceIndicator"})
            Fields().OnClick(QString::fromLatin1(rule), [this] { SetFeatureSet(); });
        // Needed because SetFeatureSet enables only the frame of the shown tab; without this call
        // a newly opened tab would stay disabled.
        connect(ui.tabUserSelectable, &QTabWidget::currentChanged, this, [this] { SetFeatureSet(); });
        connect(ui.cmdSetDefaults, &QPushButton::clicked, this, [this] { SetDefaultSettings(); });

        // A pasted text with a character these fields do not take is undone.
        const auto guard = [this](QLineEdit* edit, const QString& allowed) {
            // Qt sends textEdited for the user's changes only, not for setText. Loaded values are
            // thus not tested here, and the setText below does not call this handler again. The
            // allowed set is captured by value, as the guard's argument is a temporary.
            connect(edit, &QLineEdit::textEdited, this, [this, edit, allowed](const QString& text) {
                for (QChar c : text) {
                    if (!allowed.contains(c)) {
                        // The whole text goes back to the field's old text, not just the wrong
                        // character, and the return after the first one found gives a single beep.
                        edit->setText(Fields().OldText(edit->objectName()));
                        QApplication::beep();
                        return;
                    }
                }
            });
        };
        // The same digits as the alert fields' key filter; the two sets must agree, or a key let
        // through by one would be undone by the other.
        for (QLineEdit* edit : {ui.txtAlertDuration_0, ui.txtAlertDuration_1, ui.txtAlertDuration_2,
                                ui.txtServiceLossDuration})
            guard(edit, QStringLiteral("0123456789"));
        for (QLineEdit* edit : {ui.txtRingPattern_0, ui.txtRingPattern_1, ui.txtRingPattern_2, ui.txtRingPattern_3,
                                ui.txtRingPattern_4, ui.txtRingPattern_5, ui.txtRingPattern_6})
            guard(edit, QStringLiteral("01"));
    }

protected:
    // Opening shows the General tab; a network name too long for the
    // model is made to fit and written back at once.
    void LoadValues() override
    {
        ui.tabUserSelectable->setCurrentIndex(0);
        // This must come before the base class loads the page, so that the load finds the name
        // already fitted and the screen agrees with the row.
        fitNetworkName();
        ConfigPage::LoadValues();
    }
    // A revert shows the row as it stands.
    void RevertValues() override
    {
        // The copy is taken first so that the fields are then loaded from it. Unlike LoadValues, a
        // revert leaves the current tab as it is.
        TakeRowCopy();
        Fields().LoadAll();
    }

    // The enabling of the whole page, recomputed from the values shown.
    void SetFeatureSet() override
    {
        // The shown item is compared with the translated name, as the list shows text and not a
        // code.
        const bool dolv = ui.cboToneset->currentText() == NLSFmt(QStringLiteral("Dolv"));
        // Only the shown tab's fields can take the focus.
        const int tab = ui.tabUserSelectable->currentIndex();
        // Disabling a frame disables everything in it, whatever state the single controls have;
        // that lets the rules below set each control without regard to the tab.
        ui.fraTab_0->setEnabled(tab == 0);
        ui.fraTab_1->setEnabled(tab == 1);
        ui.fraTab_2->setEnabled(tab == 2);
        // The FOACSU setting is read from the row because this page has no field for it; the mimic
        // box is read from the screen, so a tick counts before it is saved.
        const bool foacsu = Row().Field(QStringLiteral("FOACSU")).toInt() != 0 || ui.chkMimicFOACSU->isChecked();
        // Both conditions must hold for the ring patterns, while the SDM and status frames depend
        // on the tone set alone.
        ui.fraRingPatterns->setEnabled(foacsu && dolv);
        ui.fraSDM->setEnabled(dolv);
        ui.fraStatus->setEnabled(dolv);
        // Called on every recomputation, so a control switched off for the model cannot be left
        // enabled by an earlier state of the page.
        checkModelRules();
        // A ring pattern without an alert duration is not used.
        app::EnableControls({ui.txtRingPattern_5}, ui.txtAlertDuration_1->text().toInt() >= 1);
        // Pattern 6 belongs to duration 2. An empty or unreadable duration converts to 0 and
        // disables the pattern; 30 enables it. The pattern's text is kept in both cases.
        app::EnableControls({ui.txtRingPattern_6}, ui.txtAlertDuration_2->text().toInt() >= 1);
        // The MPT 1343 tone set gives tones on every call.
        for (QCheckBox* box : {ui.chkAudibleIndicators_1, ui.chkAudibleIndicators_2, ui.chkAudibleIndicators_3}) {
            // Going back to Dolv enables the three boxes but leaves them ticked, since their
            // earlier state is not kept. The queue tones box, number 4, is not part of this rule.
            app::EnableControls({box}, dolv);
            if (!dolv)
                box->setChecked(true);
        }
        if (!ui.chkChannelDisplay->isChecked())
            ui.chkChannelDisplayGroup->setChecked(false);
        // The group box has been cleared above as well as being disabled here; disabling alone
        // would leave a tick that the user could no longer remove.
        app::EnableControls({ui.chkChannelDisplayGroup}, ui.chkChannelDisplay->isChecked());
    }

private:
    // The model rules: the KV4730 has no night backlighting and no channel
    // display; only the KV4735 and KV4740 start calls from the menu button,
    // show the radio's information at power-up, and take network names of
    // at most 8 characters.
    void checkModelRules()
    {
        app::Trapped(QStringLiteral("User Selectable CheckAccessLevel "), [this] {
            // Model 17 loses the backlighting controls and the channel display box together. They
            // are only disabled, and their values stay.
            const bool backlighting = g_RadioModel != 17;
            ui.fraNightOperation->setEnabled(backlighting);
            app::EnableControls({ui.txtBacklightingTimer, ui.chkNightOperationBacklighting, ui.chkChannelDisplay},
                                backlighting);
            const bool shortNames = shortNetworkNames();
            app::EnableControls({ui.chkMenuInitiatesCall, ui.chkDisplayID}, shortNames);
            // These two boxes are also cleared, so a tick carried over from another model does not
            // remain. On the models that have the functions the stored values are left alone.
            if (!shortNames) {
                ui.chkMenuInitiatesCall->setChecked(false);
                ui.chkDisplayID->setChecked(false);
            }
            // The limit governs typing only; a longer name already stored is dealt with by
            // fitNetworkName.
            Fields().SetTypedLength(QStringLiteral("txtNetworkName"), shortNames ? kShortNetworkName : kNetworkName);
            app::EnableControls({ui.chkAudioNoiseReduction, ui.txtPowerReductionLevel, ui.chkReRegister}, true);
        });
    }

    // On a KV4735 or KV4740 a stored name longer than 8 characters loses
    // its blanks; one still too long is cut to 8 characters, with a line in
    // the program log, so that what is written back is a name the radio
    // takes.
    void fitNetworkName()
    {
        if (!shortNetworkNames())
            return;
        plat::dao::Recordset& rs = Row();
        const QString stored = rs.Field(QStringLiteral("NetworkName")).toString();
        // A name of at most 8 characters is left as it is, blanks included. This also makes the
        // method harmless to repeat: once fitted, a name returns here and is not written again.
        if (stored.size() <= kShortNetworkName)
            return;
        QString name = stored;
        // Removing the blanks may be enough: CITY BUS 1 has 10 characters and becomes CITYBUS1
        // with 8, without a log line. NORTH EAST becomes NORTHEAST, still 9 long, and is cut to
        // NORTHEAS. A name of blanks only ends up empty.
        name.remove(QLatin1Char(' '));
        if (name.size() > kShortNetworkName) {
            name.truncate(kShortNetworkName);
            app::AppWriteLog({QStringLiteral("The name \"%1\" of network %2 is longer than %3 characters: cut to \"%4\".")
                                  .arg(stored)
                                  .arg(g_CurrentNetwork)
                                  .arg(kShortNetworkName)
                                  .arg(name)});
        }
        // The row must be put into edit mode before a field is set, and the change is stored only
        // by Update.
        rs.Edit();
        rs.SetField(QStringLiteral("NetworkName"), name);
        rs.Update();
        // The toolbar is told separately because this change does not pass through the field's
        // check, which otherwise updates it.
        showToolbarNetworkName(name);
    }

    // "Reset to Defaults": the Tones tab's settings, on the screen only.
    void SetDefaultSettings()
    {
        // Only a No stops the reset; it leaves every field untouched.
        if (NLSMsgBox(NLSFmt(QStringLiteral(
                          "This will replace the current settings with default settings. Do you want to continue?")),
                      36) == plat::Answer::No)
            return;
        // The values are set as one group and the enabling is recomputed once afterwards, when all
        // of them are in place, instead of from a half-changed page.
        quietly([this] {
            // The seven patterns, 0 to 6, get the same default, including the two whose alert
            // durations are set to 0 below.
            for (int i = 0; i <= 6; ++i)
                Fields().SetValue(QStringLiteral("txtRingPattern_%1").arg(i), kDefaultRingPattern);
            Fields().SetValue(QStringLiteral("txtAlertDuration_0"), QStringLiteral("30"));
            Fields().SetValue(QStringLiteral("txtAlertDuration_1"), QStringLiteral("0"));
            // With both durations at 0, the SDM and status patterns hold their default but are
            // disabled by the recomputation until a duration of at least 1 is entered.
            Fields().SetValue(QStringLiteral("txtAlertDuration_2"), QStringLiteral("0"));
            // Box 0 is the general audible indicator, 1 to 4 the individual, group, emergency and
            // queue tones. The tone set, the indicator level and the keypress tones are not reset.
            for (int i = 0; i <= 4; ++i)
                Fields().SetValue(QStringLiteral("chkAudibleIndicators_%1").arg(i), QStringLiteral("1"));
            Fields().SetValue(QStringLiteral("chkMimicFOACSU"), QStringLiteral("0"));
            Fields().SetValue(QStringLiteral("chkEnableOutOfServiceIndicator"), QStringLiteral("0"));
            // The value has to lie within the field's own limits of 10 to 180, so 0 would not
            // serve as a default here.
            Fields().SetValue(QStringLiteral("txtServiceLossDuration"), QStringLiteral("30"));
        });
        // This brings the enabling into line with the new values: the mimic box is now clear, so
        // the ring patterns stay enabled only if the row's FOACSU setting is on and the tone set
        // is Dolv.
        SetFeatureSet();
    }

    Ui::frmUserSelectableParameters ui;
};

} // namespace

KV_PAGE(frmUserSelectableParameters)

} // namespace ralun

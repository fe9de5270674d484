// Emergency options page: the SOS call of the current network (its call
// string, or "NONE" for none, retries, the call time limit with its
// transmit and receive times, receive mute) and the lone-worker protection
// (call type, warning timer, key-press sensing, and man down and no
// movement where the radio has the man-down option board). Its fields are
// open at every access level.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmEmergencyOptions.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <cmath>
#include <utility>
#include <vector>

namespace ralun {

namespace {

using app::FieldKind;

// Edits the SOS call and lone-worker settings of the current network, with rules that tie the
// fields to each other. The constructor builds the field table and, while doing so, collects the
// number ranges and the check boxes whose clicks rerun SetFeatureSet. After a load or a revert the
// numbers are brought into those ranges, and SetFeatureSet then derives what is open from the call
// string, the option board and the sensing boxes. The text "NONE" in the call string box stands
// for no SOS call, and key filter, field check, enabling and save rule all compare with its
// translated form.
QString none() { return NLSFmt(QStringLiteral("NONE")); }

// The transmit time of a repaired SOS call: half the limit, an exact half
// to the even number.
int halfOfLimit(int limit) { return static_cast<int>(std::nearbyint(limit / 2.0)); }

// The page keeps no copy of the settings: its rules read the widgets or the field table each time,
// so a value set by one rule is seen at once by the next.
class frmEmergencyOptions : public ConfigPage {
public:
    frmEmergencyOptions()
        : ConfigPage()
    {
        ui.setupUi(this);
        SetPageKeyText(QStringLiteral("Emergency Options Form_KeyDown "));
        // Passing true for rule puts the box's name in m_rules, which gives it a click handler
        // further down. The three sensing boxes need this because other controls depend on them.
        const auto check = [this](QWidget* w, const char* key, bool rule = false) {
            app::FieldSpec f = app::Field(w, {.key = QString::fromLatin1(key), .kind = FieldKind::Check});
            if (rule)
                m_rules << w->objectName();
            return f;
        };
        // The bounds are given once and used twice: for the check of typed text and, through
        // m_ranges, for the repair of stored values. A number field built without this helper
        // would not be repaired.
        const auto number = [this](QWidget* w, const char* key, int minimum, int maximum, int length,
                                   app::FieldCheck after = {}) {
            m_ranges.push_back({w->objectName(), minimum, maximum});
            return app::NumericField(w, Numeric(), {static_cast<double>(minimum), static_cast<double>(maximum)},
                                     {.key = QString::fromLatin1(key), .check = std::move(after), .typedLength = length});
        };
        // A sum equal to the limit is allowed: with a limit of 60, 30 and 30 pass while 31 and 30
        // do not.
        const auto sumOver = [](int tx, int rx, int limit) { return tx + rx > limit; };
        // Every handler is reported as "Emergency Options " and its name.
        const QString prefix = QStringLiteral("Emergency Options ");
        app::PageFields fields =
            app::NameHandlers({.fields =
                 {app::Field(ui.txtEmergencyCallString, {.key = QStringLiteral("EmergencyCallString"),
                                                         .filter = [this](int16_t key) { return callStringKey(key); },
                                                         .check = [this](QString& text) { return callString(text); },
                                                         .typedLength = 15,
                                                         .afterCheck = [this] { SetFeatureSet(); }}),
                  check(ui.chkSilentSOSCalls, "SilentSOSCalls"),
                  number(ui.txtSOSNumberRetries, "SOSNumberRetries", 0, 255, 3),
                  number(ui.txtSOSCallTimeLimit, "SOSCallTimeLimit", 10, 240, 3,
                         [this, sumOver](QString& text) {
                             // The new limit is taken from the text under check, while the two
                             // times come from their boxes.
                             const int limit = text.trimmed().toInt();
                             if (sumOver(value(ui.txtSOSTxTime), value(ui.txtSOSRxTime), limit)) {
                                 NLSMsgBox(NLSFmt(QStringLiteral(
                                               "The SOS Rx Time added to the SOS Tx Time must not exceed the SOS Call "
                                               "Time Limit. The Tx time and the Rx time have been changed.")),
                                           64);
                                 // With a limit of 60, a Tx time of 50 and an Rx time of 20, the
                                 // sum 70 is too long, so Tx becomes 30 and Rx 29. An odd limit
                                 // rounds to even: 15 gives 8 and 7, 13 gives 6 and 5. The highest
                                 // limit, 240, gives 120, which is still within the Tx range.
                                 const int tx = halfOfLimit(limit);
                                 Fields().SetValue(QStringLiteral("txtSOSTxTime"), QString::number(tx));
                                 Fields().SetValue(QStringLiteral("txtSOSRxTime"), QString::number(tx - 1));
                             }
                             // A new limit is accepted even when the times clash, because the
                             // times have been made to fit. The checks of the times themselves
                             // refuse the entry instead.
                             return true;
                         }),
                  number(ui.txtSOSRxTime, "SOSRxTime", 0, 120, 3,
                         [this, sumOver](QString& text) {
                             // Only the Rx time comes from the text under check; Tx and the limit
                             // are read from their boxes.
                             if (!sumOver(value(ui.txtSOSTxTime), text.trimmed().toInt(), value(ui.txtSOSCallTimeLimit)))
                                 return true;
                             NLSMsgBox(NLSFmt(QStringLiteral("The SOS Rx Time added to the SOS Tx Time must not exceed "
                                                             "the SOS Call Time Limit.")),
                                       48);
                             return false;
                         }),
                  number(ui.txtSOSTxTime, "SOSTxTime", 0, 120, 3,
                         [this, sumOver](QString& text) {
                             // The mirror of the Rx check: here the Tx time is the text under
                             // check.
                             if (!sumOver(text.trimmed().toInt(), value(ui.txtSOSRxTime), value(ui.txtSOSCallTimeLimit)))
                                 return true;
                             NLSMsgBox(NLSFmt(QStringLiteral("The SOS Tx Time added to the SOS Rx Time must not exceed "
                                                             "the SOS Call Time Limit.")),
                                       48);
                             return false;
                         }),
                  check(ui.chkSOSRxMute, "SOSRxMute"),
                  app::Field(ui.cboCallType,
                             {.key = QStringLiteral("LoneWorkerCallType"),
                              .kind = FieldKind::ListText,
                              .check = [](QString& text) { return !text.isEmpty(); },
                              .items = {QStringLiteral("Prime Emergency Number"), QStringLiteral("SOS Call")}}),
                  number(ui.txtLWWarningTimer, "LoneWorkerWarningTimer", 15, 240, 4),
                  check(ui.chkEnabledOnPowerOn, "EnabledOnPowerOn"),
                  check(ui.chkSearchAlert, "SearchAlert"),
                  check(ui.chkKeyPressSensing, "KeyPressSensing", true),
                  number(ui.txtLWInactivityTimer, "LoneWorkerInactivityTimer", 1, 60, 4),
                  check(ui.chkManDown, "ManDown", true),
                  // Shown as the angle, stored as its place in the list.
                  app::Field(ui.cboTilt, {.key = QStringLiteral("TiltAngle"),
                                          .kind = FieldKind::ListCode,
                                          .items = {QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60")}}),
                  number(ui.txtMDInactivityTimer, "MDInactivityTimer", 1, 60, 4),
                  check(ui.chkNoMovement, "NoMovement", true),
                  number(ui.txtMovementInactivityTimer, "NoMovementInactivityTimer", 1, 60, 4)},
             .checkOrder = {QStringLiteral("txtLWInactivityTimer"), QStringLiteral("txtMDInactivityTimer"),
                            QStringLiteral("txtMovementInactivityTimer"), QStringLiteral("txtLWWarningTimer"),
                            QStringLiteral("txtSOSCallTimeLimit"), QStringLiteral("txtSOSNumberRetries"),
                            QStringLiteral("txtSOSRxTime"), QStringLiteral("txtSOSTxTime"),
                            QStringLiteral("txtEmergencyCallString")}},
                              prefix);
        // The fields have to be bound before the click rules below are attached to them by name.
        // By now m_rules is complete, since building the field table filled it.
        BindRowFields(app::NameClickRules(std::move(fields), prefix), NetworkRow(true));
        for (const QString& rule : m_rules)
            Fields().OnClick(rule, [this] { SetFeatureSet(); });

        // The Tab key moves among the shown tab's text boxes and lists only.
        m_tabStops.controls = {{ui.txtEmergencyCallString, 0}, {ui.txtSOSNumberRetries, 2},
                               {ui.txtSOSCallTimeLimit, 3},    {ui.txtSOSRxTime, 4},
                               {ui.txtSOSTxTime, 5},           {ui.cboCallType, 7},
                               {ui.txtLWWarningTimer, 8},      {ui.txtLWInactivityTimer, 12},
                               {ui.cboTilt, 14},               {ui.txtMDInactivityTimer, 15},
                               {ui.txtMovementInactivityTimer, 17}};
        // The numbers are the positions given to the controls above: 0 to 6 belong to the first
        // tab, 7 to 17 to the second. A control added to a tab needs a position inside that tab's
        // range.
        m_tabStops.tabs = {{.ranges = {{0, 6, true}}, .otherwise = false},
                           {.ranges = {{7, 17, true}}, .otherwise = false}};
        // The stops depend on the tab shown, so they are worked out again at each change of tab.
        connect(ui.EmergencyTab, &QTabWidget::currentChanged, this, [this] { SetTabActions(); });
    }

protected:
    void LoadValues() override
    {
        // The base fills the fields first, because the repair reads what they show.
        ConfigPage::LoadValues();
        repairNumbers();
        SetTabActions();
    }
    void RevertValues() override
    {
        // The values brought back can be out of range just as loaded ones can, so they get the
        // same repair.
        ConfigPage::RevertValues();
        repairNumbers();
    }

    // The SOS fields need a call string, man down and no movement the
    // man-down board, and the power-up and search options a sensing mode.
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("Emergency Options SetFeatureSet"), [this] {
            // Any text other than "NONE" opens the SOS fields, even an empty box, which callString
            // turns into "NONE" when it is checked.
            enableSos(ui.txtEmergencyCallString->text() != none());
            // The option board is a property of the common row, not of the network's row. Any text
            // but "1" counts as no board.
            const bool board = CommonRow().row().Field(QStringLiteral("BoardOption")).toString() == QLatin1String("1");
            // The ticks are cleared before sensing is worked out below. Otherwise a stored
            // man-down tick on a radio without the board would keep the power-up and search
            // options open.
            if (!board) {
                Fields().SetValue(QStringLiteral("chkManDown"), QStringLiteral("0"));
                Fields().SetValue(QStringLiteral("chkNoMovement"), QStringLiteral("0"));
            }
            app::EnableControls({ui.chkManDown, ui.lblManDown, ui.cboTilt, ui.lblTilt, ui.txtMDInactivityTimer,
                                 ui.lblMDInactivityTimer, ui.lblMDInactivityTimerUnit, ui.chkNoMovement,
                                 ui.lblNoMovement, ui.txtMovementInactivityTimer, ui.lblMovementInactivityTimer,
                                 ui.lblMovementInactivityTimerUnit},
                                board);
            const bool sensing =
                ui.chkKeyPressSensing->isChecked() || ui.chkManDown->isChecked() || ui.chkNoMovement->isChecked();
            // Greying alone would leave the ticks in place to be stored, so both options are also
            // cleared.
            if (!sensing) {
                Fields().SetValue(QStringLiteral("chkEnabledOnPowerOn"), QStringLiteral("0"));
                Fields().SetValue(QStringLiteral("chkSearchAlert"), QStringLiteral("0"));
            }
            app::EnableControls({ui.chkEnabledOnPowerOn, ui.chkSearchAlert}, sensing);
        });
    }

    // A lone worker calling "SOS Call" needs an SOS call string.
    bool SaveRules() override
    {
        // The list shows translated items, so the chosen text is compared with the translation and
        // not with the English literal.
        if (ui.cboCallType->currentText() == NLSFmt(QStringLiteral("SOS Call")) &&
            ui.txtEmergencyCallString->text() == none()) {
            NLSMsgBox(NLSFmt(QStringLiteral("An 'SOS Call' string must be defined for the Lone Worker Call Type.")), 64);
            return false;
        }
        return true;
    }

private:
    // The bounds of one number field, with the object name that finds it in the field table.
    struct Range {
        QString control;
        int minimum;
        int maximum;
    };

    // A stored number the radio cannot take (the zeros of an empty image)
    // shows as the nearest bound, and the next save stores it so.
    void repairNumbers()
    {
        for (const Range& r : m_ranges) {
            // The text is read as a whole number in the locale's form. No result means the box
            // holds something else.
            const std::optional<double> read =
                plat::TryLocaleNumber(Fields().Value(r.control), {plat::NumberForm::Whole, QString(), true});
            const bool number = read.has_value();
            // For the warning timer, 15 to 240, a stored 0 becomes 15 and 300 becomes 240. The
            // number test is needed for fields starting at 0: unreadable text counts as 0 here and
            // would otherwise pass as in range.
            const int stored = number ? static_cast<int>(*read) : 0;
            if (!number || stored < r.minimum)
                Fields().SetValue(r.control, QString::number(r.minimum));
            else if (stored > r.maximum)
                Fields().SetValue(r.control, QString::number(r.maximum));
        }
    }

    // Text that is no number, or an empty box, gives 0, so it adds nothing to the sum of the
    // times.
    static int value(const QLineEdit* edit) { return edit->text().trimmed().toInt(); }

    // The call string box is left out of the list on purpose of use: it must stay open, as it is
    // the way to switch the SOS call back on.
    void enableSos(bool on)
    {
        app::EnableControls({ui.lblSilentSOSCalls, ui.lblSOSNumberRetries, ui.lblSOSCallTimeLimit, ui.lblSOSRxTime,
                             ui.lblSOSTxTime, ui.lblSOSRxMute, ui.chkSilentSOSCalls, ui.txtSOSNumberRetries,
                             ui.txtSOSCallTimeLimit, ui.txtSOSRxTime, ui.txtSOSTxTime, ui.chkSOSRxMute},
                            on);
    }

    // The first letter of "NONE" makes the string "NONE" (no SOS call);
    // "*" and "#" are taken; other keys are digits, and open the SOS fields.
    int16_t callStringKey(int16_t key)
    {
        // The letter is that of the translated word, so it follows the language. With "NONE", both
        // n and N match. The whole word is left selected so that the next typed digit replaces it.
        const QString word = none();
        if (!word.isEmpty() && QString(QChar(static_cast<char16_t>(key))).toUpper() == word.left(1).toUpper()) {
            ui.txtEmergencyCallString->setText(word);
            ui.txtEmergencyCallString->selectAll();
            SetFeatureSet();
            // Zero drops the key, because the word is already in the box and the letter must not
            // be added to it.
            return 0;
        }
        if (key == '*' || key == '#')
            return key;
        // The fields open while the number is being typed, before the string has been checked.
        enableSos(true);
        return NumericKey(key);
    }

    // An SOS key needs an SOS call; an empty string is "NONE".
    bool callString(QString& text)
    {
        // Both forms are tested because an empty text becomes "NONE" only further down, after this
        // refusal.
        if ((text == none() || text.isEmpty()) && ValidateKeySettings(NLSFmt(QStringLiteral("SOS Call")))) {
            NLSMsgBox(NLSFmt(QStringLiteral(
                          "'SOS Call String' cannot be disabled while a function key is assigned to 'SOS Call'.")),
                      64);
            return false;
        }
        // The text is passed by reference, so the caller receives the replacement.
        if (text.isEmpty())
            text = none();
        return true;
    }

    void SetTabActions()
    {
        // Used both after loading and on a change of tab, so the first tab shown also gets its
        // stops.
        app::Trapped(QStringLiteral("Emergency Options Form - SetTabActions"),
                     [this] { app::SetTabStops(m_tabStops, ui.EmergencyTab->currentIndex()); });
    }

    Ui::frmEmergencyOptions ui;
    // Names of the check boxes whose click reruns SetFeatureSet, gathered by the check helper.
    QStringList m_rules;
    // Filled once by the number helper in the constructor and walked by repairNumbers.
    std::vector<Range> m_ranges;
    // Controls with their positions, and the position range that belongs to each tab.
    app::TabStops m_tabStops;
};

} // namespace

KV_PAGE(frmEmergencyOptions)

} // namespace ralun

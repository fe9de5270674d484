// Selcall features page: the radio-wide selcall switches and the timers and
// counts that go with them. Which switches are offered depends on the radio
// model and on the selcall systems' receive formats (a C burst, status
// digits, an R burst of three or more tones); a stored switch that the
// systems no longer allow is switched off again when the page fills it.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/IdentPools.h"
#include "func/SelcallSequences.h"
#include "pages/signalling/SelcallRules.h"
#include "platform/Numbers.h"
#include "nls/NLS.h"
#include "ui_frmSelcallFeatures.h"
#include "validation/SelcallValidators.h"
#include "validation/Validators.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace mavek {

namespace {

using app::FieldKind;

// Highest identity diversionChannel accepts. The hint of the diversion channel field spells out
// the same limit as text, so the two must be changed together.
constexpr int kLastIdent = 509;

QString none() { return NLSFmt(QStringLiteral("NONE")); }
// An identity or a status: digits alone.
bool isNumber(const QString& text)
{
    // NONE fails this test, which is how diversionChannel recognises a field without a channel.
    return plat::TryLocaleNumber(text, {plat::NumberForm::Digits, QString(), true}).has_value();
}
bool models15Or16() { return g_RadioModel == 15 || g_RadioModel == 16; }
// Code 0 is the only one that counts as having no status digits. The other codes matter only for
// the range shown as the hint of the diversion status.
bool rxStatusDigits() { return CheckSelcallRxStatus() != QLatin1String("0"); }

const char* const kNoStatusDigit = "At least one Selcall System must have a Rx Format status digit.";

// Page whose switches depend on each other and on the selcall systems. SetFeatureSet settles what
// is offered and clears what is not, while the click handlers apply the same dependencies to
// single changes. m_noDiversion links LoadValues to the call diversion handler, so that correcting
// a stored value shows no message.
class frmSelcallFeatures : public ConfigPage {
public:
    frmSelcallFeatures()
        : ConfigPage()
    {
        ui.setupUi(this);
        // The rule flag is set for exactly the five boxes that have an OnClick handler below.
        // Their handlers thus run for stored values as well, and a new handler that must correct a
        // stored tick needs the flag too.
        const auto check = [](QWidget* w, bool rule = false) {
            return app::Field(w, {.kind = FieldKind::Check, .clickOnLoad = rule});
        };
        const auto numeric = [](QWidget* w, bool (*validator)(const QString&, bool)) {
            return selcall::NumericField(w, RangeOf(validator));
        };
        app::FieldSpec status = app::Field(ui.txtDiversionStatus,
                                           {.filter = [this](int16_t key) { return noneKey(ui.txtDiversionStatus, key); },
                                            .check = selcall::EnabledOnly([](QString& text) { return diversionStatus(text); })});
        // The range is worked out when the hint is asked for, because it follows the systems'
        // receive formats: code 2 gives 0 to 15, codes 0 and 7 give no hint, and any other code
        // gives 0 to 99.
        status.hintNow = [] {
            const QString code = CheckSelcallRxStatus();
            if (code == QLatin1String("2"))
                return app::FieldHint{QStringLiteral("0"), QStringLiteral("15"), {}};
            if (code == QLatin1String("0") || code == QLatin1String("7"))
                return app::FieldHint{};
            return app::FieldHint{QStringLiteral("0"), QStringLiteral("99"), {}};
        };
        // saveOrder names every field of the list above, but in a different order, so a field
        // added to one belongs in the other. In the field list the call diversion box stands
        // before its channel and status.
        BindFields(
            {.fields = {check(ui.chkGroupDailling), check(ui.chkDeferredCalling),
                        check(ui.chkThirdToneMonitorReset, true), check(ui.chkAppendedCToneMonitorReset),
                        check(ui.chkToneBlanking, true), check(ui.chkAutoCallerID, true), check(ui.chkANIDecoding),
                        check(ui.chkCalledUnitStatusDisplay, true), check(ui.chkReceivedCallQueing),
                        check(ui.chkRxCallSubSequenceDecoding),
                        numeric(ui.txtNumNoAckRetries, ValidateNumNoAckRetries),
                        numeric(ui.txtWaitForAck, ValidateWaitForAck),
                        app::Field(ui.cboTones2Activate, {.kind = FieldKind::ListText, .items = {"2", "3", "4", "5"}}),
                        numeric(ui.txtDeactivationTimer, ValidateDeactivationTimer),
                        check(ui.chkCallDiversion, true),
                        app::Field(ui.txtDiversionChannnel,
                                   {.filter = [this](int16_t key) { return noneKey(ui.txtDiversionChannnel, key); },
                                    .hint = app::FieldHint{QStringLiteral("1"), QStringLiteral("509"), {}},
                                    .check = selcall::EnabledOnly([](QString& text) { return diversionChannel(text); })}),
                        status, check(ui.chkRMRAcknowledge), check(ui.chkRMRAlertDisable), check(ui.chkRMRCallClear),
                        check(ui.chkSelcallSideTones),
                        numeric(ui.txtAutoAckDelay, ValidateAutoAckDelay),
                        numeric(ui.txtSelcallTxTolerance, ValidateSelcallTxTolerance)},
             // The deactivation timer is checked at save too: a save never
             // stores a timer its own check refuses.
             .checkOrder = {"txtNumNoAckRetries", "txtWaitForAck", "txtSelcallTxTolerance", "txtDiversionChannnel",
                            "txtDiversionStatus", "txtAutoAckDelay", "txtDeactivationTimer"},
             .saveOrder = {"chkGroupDailling", "chkDeferredCalling", "chkThirdToneMonitorReset",
                           "chkAppendedCToneMonitorReset", "chkToneBlanking", "chkAutoCallerID", "chkANIDecoding",
                           "chkCalledUnitStatusDisplay", "chkReceivedCallQueing", "chkRxCallSubSequenceDecoding",
                           "txtNumNoAckRetries", "txtWaitForAck", "txtSelcallTxTolerance", "chkCallDiversion",
                           "txtDiversionChannnel", "txtDiversionStatus", "chkRMRAcknowledge", "chkRMRAlertDisable",
                           "chkRMRCallClear", "chkSelcallSideTones", "cboTones2Activate", "txtDeactivationTimer",
                           "txtAutoAckDelay"}});
        Fields().OnClick(QStringLiteral("chkAutoCallerID"), [this] { autoCallerIdClicked(); });
        Fields().OnClick(QStringLiteral("chkCallDiversion"), [this] { callDiversionClicked(); });
        Fields().OnClick(QStringLiteral("chkCalledUnitStatusDisplay"), [this] {
            // Only a tick is tested, so switching the box off is always allowed, and the
            // setChecked(false) below cannot bring up the message a second time.
            if (ui.chkCalledUnitStatusDisplay->isChecked() && !rxStatusDigits()) {
                app::MsgBox(QString::fromLatin1(kNoStatusDigit), 64);
                ui.chkCalledUnitStatusDisplay->setChecked(false);
            }
        });
        Fields().OnClick(QStringLiteral("chkThirdToneMonitorReset"), [this] {
            // The box is cleared before the message opens, so it already shows its final state
            // while the user reads the text.
            if (ui.chkThirdToneMonitorReset->isChecked() && !IsRxFormatRBurstUsed()) {
                ui.chkThirdToneMonitorReset->setChecked(false);
                app::MsgBox(QStringLiteral("At least one Selcall Systems Rx Format must have three or more R bursts"), 64);
            }
        });
        Fields().OnClick(QStringLiteral("chkToneBlanking"), [this] { toneBlanking(); });
    }

protected:
    // Without status digits in any receive format there is no call
    // diversion, whatever is stored.
    void LoadValues() override
    {
        // Must be set before the base fills the fields: filling runs callDiversionClicked for the
        // stored box, and the flag makes it untick quietly instead of showing a message the user
        // did not cause.
        m_noDiversion = !rxStatusDigits();
        ConfigPage::LoadValues();
        // The handler alone is not enough, because the channel and status come after the box in
        // the field list and may be filled with stored values once it has run. All three are
        // therefore settled again here.
        if (m_noDiversion) {
            setIfChanged("chkCallDiversion", QStringLiteral("0"));
            setIfChanged("txtDiversionChannnel", none());
            setIfChanged("txtDiversionStatus", none());
        }
        // Cleared once the fill is done, so that a tick made by the user gets the message and not
        // the silent path.
        m_noDiversion = false;
    }

    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet"), [this] {
            if (models15Or16()) {
                app::EnableControls({ui.chkGroupDailling, ui.chkANIDecoding, ui.chkCalledUnitStatusDisplay,
                                     ui.chkReceivedCallQueing},
                                    true);
                // The caller identity box is settled first because call queuing, further down, is
                // decided from its state. Clearing it later would leave queuing enabled without
                // it.
                const bool cBurst = IsRxFormatCBurstUsed();
                app::EnableControls({ui.chkAutoCallerID}, cBurst);
                if (!cBurst)
                    setIfChanged("chkAutoCallerID", QStringLiteral("0"));
                // With status digits the frame and the box are offered, and the two fields follow
                // the box. Without them everything is reset and greyed, including a diversion that
                // was ticked before.
                if (rxStatusDigits()) {
                    app::EnableControls({ui.fraCallDiversion, ui.chkCallDiversion}, true);
                    app::EnableControls({ui.txtDiversionChannnel, ui.txtDiversionStatus},
                                        ui.chkCallDiversion->isChecked());
                } else {
                    noCallDiversion();
                }
                // Overrides the general enabling of the queuing box above: it stays available only
                // while the caller identity box is ticked, and is cleared otherwise.
                const bool queuing = ui.chkAutoCallerID->isChecked();
                app::EnableControls({ui.chkReceivedCallQueing}, queuing);
                if (!queuing)
                    setIfChanged("chkReceivedCallQueing", QStringLiteral("0"));
            } else if (g_RadioModel == 14) {
                // Model 14 offers none of these. The boxes are cleared as well as greyed, so ticks
                // stored earlier do not stay behind in controls the user cannot reach.
                for (const char* box : {"chkGroupDailling", "chkAutoCallerID", "chkANIDecoding",
                                        "chkCalledUnitStatusDisplay", "chkReceivedCallQueing"})
                    setIfChanged(box, QStringLiteral("0"));
                app::EnableControls({ui.chkGroupDailling, ui.chkAutoCallerID, ui.chkANIDecoding,
                                     ui.chkCalledUnitStatusDisplay, ui.chkReceivedCallQueing},
                                    false);
                noCallDiversion();
            } else {
                // An unknown model gets the message, but the steps below still run, since deferred
                // calling and tone blanking do not depend on the model.
                app::MsgBox(QStringLiteral("Not a valid model. %0:s"), 16, {QStringLiteral("[SetFeatureSet]")});
            }
            // The stored inhibit setting is translated before the comparison because none()
            // returns the translated word. Deferred calling is offered only if that setting is
            // something other than NONE.
            const bool inhibit = NLSFmt(GetStaticData(QStringLiteral("cboTxInhibit"))) != none();
            app::EnableControls({ui.chkDeferredCalling}, inhibit);
            if (!inhibit)
                setIfChanged("chkDeferredCalling", QStringLiteral("0"));
            toneBlanking();
        });
    }

private:
    void setIfChanged(const char* control, const QString& value)
    {
        const QString name = QString::fromLatin1(control);
        // LoadValues, SetFeatureSet and the click handlers may settle the same field one after
        // another. A field that already holds the value is not written again.
        if (Fields().Value(name) != value)
            Fields().SetValue(name, value);
    }

    // The call-diversion box off and its fields NONE, all greyed.
    void noCallDiversion()
    {
        setIfChanged("chkCallDiversion", QStringLiteral("0"));
        setIfChanged("txtDiversionChannnel", none());
        setIfChanged("txtDiversionStatus", none());
        app::EnableControls({ui.fraCallDiversion, ui.chkCallDiversion, ui.txtDiversionChannnel, ui.txtDiversionStatus},
                            false);
    }

    void toneBlanking()
    {
        // Only the enabled state follows the switch. The tone count and the timer keep their
        // values, so ticking the box again brings back the earlier settings.
        app::EnableControls({ui.cboTones2Activate, ui.txtDeactivationTimer}, ui.chkToneBlanking->isChecked());
    }

    void autoCallerIdClicked()
    {
        // Queuing has to be cleared and greyed together; greying alone would leave a tick the user
        // could no longer remove.
        const auto noQueuing = [this] {
            setIfChanged("chkReceivedCallQueing", QStringLiteral("0"));
            app::EnableControls({ui.chkReceivedCallQueing}, false);
        };
        if (!ui.chkAutoCallerID->isChecked()) {
            noQueuing();
            return;
        }
        if (!IsRxFormatCBurstUsed()) {
            app::MsgBox(QStringLiteral("At least one Selcall System Rx Format has to contain a 'C' burst."), 64);
            ui.chkAutoCallerID->setChecked(false);
            // Called directly after the untick, so queuing is off here whether or not the untick
            // runs this handler again.
            noQueuing();
            return;
        }
        // A valid tick opens queuing on models 15 and 16 only. On another model it stays off, in
        // line with SetFeatureSet.
        if (models15Or16())
            app::EnableControls({ui.chkReceivedCallQueing}, true);
        else
            noQueuing();
    }

    void callDiversionClicked()
    {
        if (!ui.chkCallDiversion->isChecked()) {
            // The fields go back to NONE before they are greyed, so a diversion that is switched
            // off leaves no channel or status behind.
            setIfChanged("txtDiversionChannnel", none());
            setIfChanged("txtDiversionStatus", none());
            app::EnableControls({ui.txtDiversionChannnel, ui.txtDiversionStatus}, false);
            return;
        }
        // This test must come before the check of the status digits below, which would otherwise
        // show its message while the page is being filled.
        if (m_noDiversion) {
            // Filled from a store the systems no longer allow: off again.
            ui.chkCallDiversion->setChecked(false);
            return;
        }
        app::EnableControls({ui.txtDiversionChannnel}, true);
        if (rxStatusDigits()) {
            app::EnableControls({ui.chkCallDiversion, ui.txtDiversionChannnel, ui.txtDiversionStatus}, true);
            return;
        }
        app::MsgBox(QString::fromLatin1(kNoStatusDigit), 64);
        ui.chkCallDiversion->setChecked(false);
        // The box itself is greyed as well, so it cannot be ticked again until SetFeatureSet finds
        // status digits and enables it.
        app::EnableControls({ui.chkCallDiversion}, false);
    }

    // Digits, Tab and Backspace; the initial of NONE makes the field NONE.
    static int16_t noneKey(QLineEdit* box, int16_t key)
    {
        // The key helper gets a copy of the text together with the key. The box is written only if
        // the copy was changed, since setText moves the cursor to the end.
        QString text = box->text();
        key = selcall::DecimalOrNoneKey(text, key);
        if (text != box->text())
            box->setText(text);
        return key;
    }

    static bool diversionChannel(QString& text)
    {
        // Anything that is not a plain number, such as 12x, is turned into NONE and accepted
        // without a message. diversionStatus differs: it refuses such text.
        if (!isNumber(text)) {
            text = none();
            UpdateStatusBar();
            return true;
        }
        // More than four characters count as 0, which the range test refuses. So 0012 is read as
        // 12, but 00012 is refused although it has the same value.
        const int ident = text.size() > 4 ? 0 : text.toInt();
        if (ident < 1 || ident > kLastIdent || !IsIdentInUse(static_cast<int16_t>(ident))) {
            app::MsgBox(QStringLiteral("Not a valid Diversion Channel ID."), 64);
            return false;
        }
        UpdateStatusBar();
        return true;
    }

    static bool diversionStatus(QString& text)
    {
        return app::Trapped<bool>(QStringLiteral("txtDiversionChannnel_Validate"), false, [&] {
            // NONE is accepted before the number test, which would refuse it.
            if (text == none()) {
                UpdateStatusBar();
                return true;
            }
            if (!isNumber(text))
                return false;
            // The status must differ from the five control statuses kept in the static data. The
            // first match refuses it, before ValidateControlStatus is asked.
            for (const char* key : {"txtPriorityCallControlStatus", "txtQuietInterrogationControlStatus",
                                    "txtAcitvateStunControlStatus", "txtDeactivateStunControlStatus",
                                    "txtDataControlStatus"})
                if (IsStaticDataEqual(text, QString::fromLatin1(key))) {
                    app::MsgBox(QStringLiteral("Status is already in use."), 64);
                    return false;
                }
            if (!ValidateControlStatus(text, true, true))
                return false;
            UpdateStatusBar();
            return true;
        });
    }

    Ui::frmSelcallFeatures ui;
    // True only while LoadValues fills a page whose systems have no status digits;
    // callDiversionClicked reads it to choose between the silent untick and the message.
    bool m_noDiversion = false;
};

} // namespace

KV_PAGE(frmSelcallFeatures)

} // namespace mavek

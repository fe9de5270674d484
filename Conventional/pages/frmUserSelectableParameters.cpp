// User-selectable parameters page: the initial state of the options the
// radio user can switch from the radio's menu.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "nls/NLS.h"
#include "ui_frmUserSelectableParameters.h"

namespace mavek {

namespace {

using app::FieldKind;

class frmUserSelectableParameters : public ConfigPage {
public:
    frmUserSelectableParameters()
        : ConfigPage()
    {
        ui.setupUi(this);
        const auto check = [](QWidget* w, bool clickOnLoad = false) {
            return app::Field(w, {.kind = FieldKind::Check, .clickOnLoad = clickOnLoad});
        };
        BindFields({.fields = {check(ui.chkUSPKeypressConfidenceTonesIS),
                               app::Field(ui.cboUSPAudibleIndicatorsLevelIS, {.kind = FieldKind::ListText,
                                                                              .translateStored = true,
                                                                              .items = {"High", "Low"}}),
                               check(ui.chkUSPAudibleIndicatorsIS), check(ui.chkUSPEconModeControlIS),
                               check(ui.chkNightOperationBacklightingIS), check(ui.chkLowPowerTransmitControlIS),
                               check(ui.chkUSPRSSIIndicatorIS),
                               // A stored "1" without a background scan is turned back too.
                               check(ui.chkRoamsweepIS, true)},
                    .saveOrder = {"chkUSPKeypressConfidenceTonesIS", "cboUSPAudibleIndicatorsLevelIS",
                                  "chkUSPAudibleIndicatorsIS", "chkUSPEconModeControlIS", "chkUSPRSSIIndicatorIS",
                                  "chkNightOperationBacklightingIS", "chkLowPowerTransmitControlIS",
                                  "chkRoamsweepIS"}});
        // Background scan needs its members defined on the scan groups page.
        Fields().OnClick(QStringLiteral("chkRoamsweepIS"), [this] {
            if (!ui.chkRoamsweepIS->isChecked() || g_ScanGroupsRead)
                return;
            NLSMsgBox(NLSFmt(QStringLiteral("There must be at least two background scan group 'Member Channels' "
                                            "defined before '%0:s' can be selected."),
                             QStringList{NLSFmt(QStringLiteral("Background Scan"))}) +
                          QChar(13) +
                          NLSFmt(QStringLiteral("To define background scan members, open the Scan Groups page and "
                                                "select the Background Scan tab")),
                      16);
            ui.chkRoamsweepIS->setChecked(false);
        });
    }

protected:
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet "), [this] {
            const auto off = [](QCheckBox* box) {
                app::EnableControls({box}, false);
                box->setChecked(false);
            };
            switch (g_RadioModel) {
            case 14:
                ui.lblUSPEconModeControlIS->setEnabled(false);
                off(ui.chkUSPRSSIIndicatorIS);
                off(ui.chkNightOperationBacklightingIS);
                app::EnableControls({ui.chkRoamsweepIS}, true);
                break;
            case 15:
            case 16:
                app::EnableControls({ui.chkUSPEconModeControlIS, ui.chkUSPRSSIIndicatorIS,
                                     ui.chkNightOperationBacklightingIS, ui.chkRoamsweepIS},
                                    true);
                ui.lblLowPowerTransmitControlIS->setEnabled(true);
                break;
            default:
                NLSMsgBox(NLSFmt(QStringLiteral("Not a valid model. %0:s"), QStringList{QStringLiteral("[SetFeatureSet]")}),
                          16);
                break;
            }
            // No economy timer, no economy mode.
            if (GetStaticData(QStringLiteral("txtEconomyDutyTimer")) == QStringLiteral("0"))
                off(ui.chkUSPEconModeControlIS);
            else
                app::EnableControls({ui.chkUSPEconModeControlIS}, true);
        });
    }
    // A revert reloads the values only: the enabled states and the forced
    // zeros stay as the load left them.
    void RevertBody() override { quietly([this] { RevertValues(); }); }

private:
    Ui::frmUserSelectableParameters ui;
};

} // namespace

KV_PAGE(frmUserSelectableParameters)

} // namespace mavek

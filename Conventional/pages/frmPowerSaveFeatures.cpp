// Power save features page: the economy (battery-saving) mode and the
// display backlighting.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "ui_frmPowerSaveFeatures.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

using app::FieldKind;

class frmPowerSaveFeatures : public ConfigPage {
public:
    frmPowerSaveFeatures()
        : ConfigPage()
    {
        ui.setupUi(this);
        BindFields({.fields = {app::NumericField(ui.txtEconomyDutyTimer, Numeric(), RangeOf(ValidateEconomyDutyTimer)),
                               app::Field(ui.cboEconomyDutyCycle, {.kind = FieldKind::ListText,
                                                                   .translateStored = true,
                                                                   .items = {"Low", "Medium", "High"}}),
                               app::NumericField(ui.txtBacklightingTimer, Numeric(), RangeOf(ValidateBacklightingTimer)),
                               app::Field(ui.chkBacklightActivatedWhenMuteOpened, {.kind = FieldKind::Check})}});
    }

protected:
    // A KV4710 has no backlighting settings: they are greyed, and still
    // checked and saved.
    void SetFeatureSet() override
    {
        app::EnableControls({ui.txtBacklightingTimer, ui.chkBacklightActivatedWhenMuteOpened}, g_RadioModel != 14);
    }

private:
    Ui::frmPowerSaveFeatures ui;
};

} // namespace

KV_PAGE(frmPowerSaveFeatures)

} // namespace mavek

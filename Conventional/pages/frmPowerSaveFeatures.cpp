// Power save features page: the economy (battery-saving) mode and the
// display backlighting.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "pagefunc/CommonFunc.h"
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
        BindFields({.fields = {app::Field(ui.txtEconomyDutyTimer,
                                          {.filter = CheckForNumericKeys,
                                           .hint = app::FieldHint{QStringLiteral("0"), QStringLiteral("240"), {}},
                                           .check = app::Checked(ValidateEconomyDutyTimer)}),
                               app::Field(ui.cboEconomyDutyCycle, {.kind = FieldKind::ListText,
                                                                   .translateStored = true,
                                                                   .items = {"Low", "Medium", "High"}}),
                               app::Field(ui.txtBacklightingTimer,
                                          {.filter = CheckForNumericKeys,
                                           .hint = app::FieldHint{QStringLiteral("1"), QStringLiteral("10"), {}},
                                           .check = app::Checked(ValidateBacklightingTimer)}),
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

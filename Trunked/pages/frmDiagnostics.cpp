// Diagnostics page: what the radio does on an error event, soft error
// reporting and the pseudo air interface of the current network; its
// settings are for factory mode.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "platform/Dao.h"
#include "ui_frmDiagnostics.h"
#include "validation/Validators.h"

#include <QApplication>

namespace ralun {

namespace {

using app::FieldKind;

class frmDiagnostics : public ConfigPage {
public:
    frmDiagnostics()
        : ConfigPage()
    {
        ui.setupUi(this);
        SetPageKeyText(QStringLiteral("Diagnostics Form_KeyDown "));
        BindRowFields({.fields = {app::Field(ui.cboUponError,
                                             {.key = "UponError",
                                              .kind = FieldKind::ListText,
                                              .filter = app::RefuseTyping([] { QApplication::beep(); }),
                                              .check = [](QString& text) { return ValidateUponError(text); },
                                              .items = {"Reset", "Indicate Error"},
                                              .location = {.gotFocus = QStringLiteral("cboUponError_GotFocus Event"),
                                                           .keyPress = QStringLiteral("cboUponError KeyPress Event"),
                                                           .validate = QStringLiteral("cboUponError Validate Event")}}),
                                  app::Field(ui.chkSoftError, {.key = "SoftError", .kind = FieldKind::Check}),
                                  app::Field(ui.chkPseudoAir, {.key = "PseudoAirInterface", .kind = FieldKind::Check})}},
                      NetworkRow());
    }

protected:
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("Diagnostics CheckAccessLevel"), [this] {
            EnableControls({ui.cboUponError, ui.lblUponError, ui.chkSoftError, ui.chkPseudoAir, ui.lblChkBoxes_0,
                            ui.lblChkBoxes_1},
                           g_FactoryMode);
        });
    }
    // The pseudo air interface needs the MAP27 interface: a save with it
    // ticked switches MAP27 on; an unticked box leaves MAP27 as it is.
    void WriteRowExtras(plat::dao::Recordset& row) override
    {
        if (ui.chkPseudoAir->isChecked())
            row.SetField(QStringLiteral("MAP27"), 1);
    }

private:
    Ui::frmDiagnostics ui;
};

} // namespace

KV_PAGE(frmDiagnostics)

} // namespace ralun

// Transmitter setup page: the transmit timers, the transmit inhibit mode and
// repeater talk-around.
#include "pages/ConfigPage.h"

#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "nls/NLS.h"
#include "ui_frmTransmitterSetup.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

using app::FieldKind;

// Binds the transmit timers, the inhibit list and the talk-around check box to the page's field
// handling, and adds one rule on saving that reaches a setting with no control here.
class frmTransmitterSetup : public ConfigPage {
public:
    frmTransmitterSetup()
        : ConfigPage()
    {
        // Creates the widgets; the field list below takes their pointers, so this has to come
        // first.
        ui.setupUi(this);
        BindFields({.fields = {app::NumericField(ui.txtTransmitTimerDuration, Numeric(), RangeOf(ValidateTransmitTimerDuration)),
                               app::NumericField(ui.txtTransmitLockoutDuration, Numeric(), RangeOf(ValidateTransmitLockoutDuration)),
                               app::Field(ui.cboTxInhibit, {.kind = FieldKind::ListText, .items = {"NONE", "Busy", "Mute"}}),
                               app::Field(ui.chkRepeaterTalkAround, {.kind = FieldKind::Check})},
                    .checkOrder = {QStringLiteral("txtTransmitLockoutDuration"),
                                   QStringLiteral("txtTransmitTimerDuration")}});
    }

protected:
    // The choice is compared with the translated "NONE", so the test holds only while the list
    // shows that same translation. "Busy" or "Mute" leaves chkDeferredCalling as stored: going
    // back from "NONE" does not turn it on again.
    bool SaveRules() override
    {
        // No transmit inhibit: deferred calling goes off with it.
        if (ui.cboTxInhibit->currentText() == NLSFmt(QStringLiteral("NONE")))
            SetStaticData(QStringLiteral("chkDeferredCalling"), QStringLiteral("0"));
        return true;
    }

private:
    Ui::frmTransmitterSetup ui;
};

} // namespace

KV_PAGE(frmTransmitterSetup)

} // namespace mavek

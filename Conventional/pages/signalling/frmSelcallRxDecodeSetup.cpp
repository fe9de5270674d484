// Selcall receive decode page: how the radio alerts when it decodes a call
// addressed to it, for its two identity sequences, a priority call and a
// group call: the alert/ring pattern of eight binary digits, the internal
// alert duration and, but for the group call, automatic acknowledgement.
#include "pages/ConfigPage.h"

#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "pages/signalling/SelcallRules.h"
#include "ui_frmSelcallRxDecodeSetup.h"
#include "validation/SelcallValidators.h"
#include "validation/Validators.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

namespace mavek {

namespace {

using app::FieldKind;

// A pattern takes the binary digits and Backspace; any other key beeps.
int16_t patternKey(int16_t key)
{
    if (key == 8 || key == 9 || key == '0' || key == '1')
        return key;
    QApplication::beep();
    return 0;
}

class frmSelcallRxDecodeSetup : public ConfigPage {
public:
    frmSelcallRxDecodeSetup()
        : ConfigPage()
    {
        ui.setupUi(this);
        struct Kind {
            QLineEdit* pattern;
            QLineEdit* duration;
            bool (*validate)(const QString&, bool);
            QCheckBox* autoAck;
        };
        std::vector<app::FieldSpec> fields;
        for (const Kind& k : {Kind{ui.txtSeq1AlertPattern, ui.txtSeq1InternalAlertDuration,
                                   ValidateSeq1InternalAlertDuration, ui.chkSeq1AutoAck},
                              Kind{ui.txtSeq2AlertPattern, ui.txtSeq2InternalAlertDuration,
                                   ValidateSeq2InternalAlertDuration, ui.chkSeq2AutoAck},
                              Kind{ui.txtPCDAlertPattern, ui.txtPCDInternalAlertDuration,
                                   ValidatePCDInternalAlertDuration, ui.chkPCDAutoAck},
                              Kind{ui.txtGCDAlertPattern, ui.txtGCDInternalAlertDuration,
                                   ValidateGCDInternalAlertDuration, nullptr}}) {
            fields.push_back(app::Field(k.pattern, {.filter = patternKey, .check = selcall::EnabledOnly(app::Checked(ValidateAlertPattern))}));
            fields.push_back(selcall::NumericField(k.duration, RangeOf(k.validate)));
            if (k.autoAck)
                fields.push_back(app::Field(k.autoAck, {.kind = FieldKind::Check}));
        }
        BindFields({.fields = std::move(fields)});
    }

private:
    Ui::frmSelcallRxDecodeSetup ui;
};

} // namespace

KV_PAGE(frmSelcallRxDecodeSetup)

} // namespace mavek

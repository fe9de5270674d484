// Fleet parameters page: the call-handling options of the current network
// that apply to its fleet.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "platform/Dao.h"
#include "nls/NLS.h"
#include "ui_frmFleetPara.h"
#include "validation/Validators.h"
#include "platform/Numbers.h"

namespace ralun {

namespace {

using app::FieldKind;

// The time limits: "0", 10 to 254, or 300 to 780 in steps of 60.
bool callTimeLimit(QString& text)
{
    if (!plat::TryLocaleNumber(text)) {
        NLSMsgBox(NLSFmt(QStringLiteral("Field must contain a numeric value.")), 64);
        return false;
    }
    return ValidateCallTimeLimit(text, true);
}

int16_t timeLimitKey(int16_t key)
{
    return NumericKey(static_cast<int16_t>(QChar(static_cast<char16_t>(key)).toUpper().unicode()));
}

class frmFleetPara : public ConfigPage {
public:
    frmFleetPara()
        : ConfigPage()
    {
        ui.setupUi(this);
        const auto limit = [](QWidget* w, const char* key) {
            return app::Field(w, {.key = QString::fromLatin1(key),
                                  .filter = timeLimitKey,
                                  .hint = Hint(10, 780),
                                  .check = callTimeLimit,
                                  .typedLength = 3,
                                  .location = {.gotFocus = w->objectName() + QStringLiteral("_GotFocus Event"),
                                               .keyPress = w->objectName() + QStringLiteral(" KeyPress Event"),
                                               .validate = w->objectName() + QStringLiteral(" Validate Event")}});
        };
        const auto check = [](QWidget* w, const char* key) {
            return app::Field(w, {.key = QString::fromLatin1(key), .kind = FieldKind::Check});
        };
        BindRowFields({.fields = {check(ui.chkFOACSU, "FOACSU"), limit(ui.txtCallTimeLimit, "DefCallTimeLimit"),
                                  limit(ui.txtEmergCallTimeLimit, "DefEmergCallTimeLimit"),
                                  check(ui.chkCallTimerCountup, "CallTimerCountUp"),
                                  check(ui.chkIgnoreTSC, "IgnoreTSCCallTimeLimit"),
                                  check(ui.chkDynamicGroupInsert, "DynamicGroupInsert"),
                                  check(ui.chkStunRevive, "StunRevive")},
                       .checkOrder = {QStringLiteral("txtCallTimeLimit"), QStringLiteral("txtEmergCallTimeLimit")}},
                      NetworkRow());
    }

protected:
    // On the values shown: the KV4730 has no call timer count-up; dynamic
    // group insert is for the CPSX dialling scheme only. A box cleared here
    // is written with the next save.
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("Fleet Parameters CheckAccessLevel "), [this] {
            const bool countUp = g_RadioModel != 17;
            EnableControls({ui.lblCallTimerCountUp, ui.chkCallTimerCountup}, countUp);
            if (!countUp)
                ui.chkCallTimerCountup->setChecked(false);
            const bool cpsx =
                Row().Field(QStringLiteral("DiallingScheme")).toString() == NLSFmt(QStringLiteral("CPSX"));
            EnableControls({ui.lblDynamic, ui.chkDynamicGroupInsert}, cpsx);
            if (!cpsx)
                ui.chkDynamicGroupInsert->setChecked(false);
        });
    }
    // A revert writes the values it put back (after the enabling rule) at
    // once.
    void RevertBody() override
    {
        ConfigPage::RevertBody();
        WriteValues();
    }

private:
    Ui::frmFleetPara ui;
};

} // namespace

KV_PAGE(frmFleetPara)

} // namespace ralun

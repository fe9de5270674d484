// Receive monitoring page: how the monitor function opens the receiver, the
// auto quiet timer, monitoring on call set-up and call receipt, and audio
// noise reduction.
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "ui_frmReceiveMonitor.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

using app::FieldKind;

class frmReceiveMonitor : public ConfigPage {
public:
    frmReceiveMonitor()
        : ConfigPage()
    {
        ui.setupUi(this);
        const auto list = [](QWidget* w, QStringList items) {
            return app::Field(w, {.kind = FieldKind::ListText, .translateStored = true, .items = std::move(items)});
        };
        const auto check = [](QWidget* w) { return app::Field(w, {.kind = FieldKind::Check}); };
        BindFields({.fields = {list(ui.cboMonFuncDisables, {"All Mutes", "Call Mutes"}),
                               app::NumericField(ui.txtAutoQuietTimer, Numeric(), RangeOf(ValidateAutoQuietTimer)),
                               list(ui.cboMonStateAtPowerUp, {"Inactive", "Active"}), check(ui.chkMonWithCallSetup),
                               check(ui.chkMonitorWithCallReceived),
                               list(ui.cboAutoQuietTimerCountdown, {"Continuous", "Reset"}),
                               check(ui.chkAudioNoiseReduction)}});
    }

protected:
    // Call monitoring needs selcall, or for a received call a two-tone
    // system; a greyed box keeps its value and is saved.
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("SetFeatureSet "), [this] {
            app::EnableControls({ui.chkMonWithCallSetup}, g_SelcallEnabled);
            app::EnableControls({ui.chkMonitorWithCallReceived},
                                g_SelcallEnabled || (g_rsTwoTone && g_rsTwoTone->RecordCount() != 0));
        });
    }

private:
    Ui::frmReceiveMonitor ui;
};

} // namespace

KV_PAGE(frmReceiveMonitor)

} // namespace mavek

// DTMF page: manual DTMF dialling, the PTT key as shift key and the five
// DTMF timings of the current network.
#include "pages/TrunkedPage.h"

#include "Globals.h"
#include "func/RadioMenu.h"
#include "platform/Dao.h"
#include "ui_frmDTMF.h"

namespace ralun {

namespace {

using app::FieldKind;

// Ties two check boxes and five numeric boxes to columns of the current network's row through the
// base page's field table. The constructor fills that table, SetFeatureSet opens or greys the
// timings by access level, and WriteRowExtras carries one setting over to the menu when the row is
// written.
class frmDTMF : public ConfigPage {
public:
    frmDTMF()
        : ConfigPage()
    {
        // The widget pointers in ui are set here, so this comes before the field table, which
        // reads them.
        ui.setupUi(this);
        SetPageKeyText(QStringLiteral("DTMF Form_KeyDown "));
        // Builds one timing field. The box's object name goes into the texts its handlers are
        // reported under, so renaming a box changes those texts. The typed length matches the
        // digits of the maximum: 4 for 2550 and 1020, 3 for 500.
        const auto timing = [](QWidget* w, const char* key, double minimum, double maximum, int length) {
            return app::NumericField(w, Numeric(), {minimum, maximum, 10},
                                 {.key = QString::fromLatin1(key),
                                  .typedLength = length,
                                  .location = app::HandlerNames(QStringLiteral("DTMF "), w->objectName(),
                                                                QStringLiteral(" "))});
        };
        // Keys are column names and can differ from the box names, as InterdigitTXHoldTime does
        // for txtInterdigitHoldTime. The check order lists object names: the transmit key-up delay
        // is the first timing in the table but is checked last.
        BindRowFields({.fields = {app::Field(ui.chkPTTShiftKey, {.key = "PTTShiftKey", .kind = FieldKind::Check}),
                                  app::Field(ui.chkManualDTMFDialling,
                                             {.key = "ManualDTMFDialling", .kind = FieldKind::Check}),
                                  timing(ui.txtTransmitKeyUpDelay, "TransmitKeyUpDelay", 10, 2550, 4),
                                  timing(ui.txtInterdigitHoldTime, "InterdigitTXHoldTime", 10, 2550, 4),
                                  timing(ui.txtMinInterToneGap, "MinIntertoneGap", 10, 500, 3),
                                  timing(ui.txtMinToneDurationDigit, "MinToneDurationDigit", 50, 1020, 4),
                                  timing(ui.txtMinToneDurationStarHash, "MinToneDurationStarHash", 50, 1020, 4)},
                       .checkOrder = {QStringLiteral("txtInterdigitHoldTime"), QStringLiteral("txtMinInterToneGap"),
                                      QStringLiteral("txtMinToneDurationDigit"),
                                      QStringLiteral("txtMinToneDurationStarHash"),
                                      QStringLiteral("txtTransmitKeyUpDelay")}},
                      NetworkRow());
    }

protected:
    // The timings are for level 2 and above; the check boxes for all.
    void SetFeatureSet() override
    {
        app::Trapped(QStringLiteral("DTMF CheckAccessLevel "), [this] {
            // Each box is listed with its caption and unit label so that the three grey together.
            // Level 1 closes the group, level 2 opens it.
            EnableControls({ui.txtTransmitKeyUpDelay, ui.lblTransmitKeyUpDelay, ui.lblTransmitKeyUpDelayTime,
                            ui.txtInterdigitHoldTime, ui.lblInterdigitTxHoldTime, ui.lblInterdigitTxHoldTimeTime,
                            ui.txtMinInterToneGap, ui.lblMinIntertoneGap, ui.lblMinIntertoneGapTime,
                            ui.txtMinToneDurationDigit, ui.lblMinToneDurationDigit, ui.lblMinToneDurationDigitTime,
                            ui.txtMinToneDurationStarHash, ui.lblMinToneDurationStarHash,
                            ui.lblMinToneDurationStarHashTime},
                           g_AccessLevel >= 2);
        });
    }
    // Manual dialling switches the menu's DTMF function on; clearing it
    // leaves the function as it is.
    void WriteRowExtras(plat::dao::Recordset&) override
    {
        if (ui.chkManualDTMFDialling->isChecked())
            TickMenuFunction(QStringLiteral("DTMF"));
    }

private:
    Ui::frmDTMF ui;
};

} // namespace

KV_PAGE(frmDTMF)

} // namespace ralun

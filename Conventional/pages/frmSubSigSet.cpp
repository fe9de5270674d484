// Sub-audible signalling page: the radio-wide CTCSS and DCS settings (the
// receive filter, the DCS polarities, the reverse tone burst, the lead-out
// delay and, in factory mode, the invalid confirmation delay).
#include "pages/ConfigPage.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "ui_frmSubSigSet.h"
#include "validation/Validators.h"

namespace mavek {

namespace {

using app::FieldKind;

class frmSubSigSet : public ConfigPage {
public:
    frmSubSigSet()
        : ConfigPage()
    {
        ui.setupUi(this);
        const auto list = [](QWidget* w, QStringList items, QString key = {}) {
            return app::Field(w, {.key = std::move(key), .kind = FieldKind::ListText, .translateStored = true,
                                  .items = std::move(items)});
        };
        const auto numeric = [](QWidget* w, bool (*validator)(const QString&, bool)) {
            return app::NumericField(w, Numeric(), RangeOf(validator));
        };
        // The polarities are written with "Dcs" and read with "DCS": the
        // store matches keys without regard to case, so each is one row.
        app::FieldSpec burst = numeric(ui.txtReverseToneBurstDuration, ValidateReverseToneBurstDuration);
        burst.afterCheck = [this] {
            ui.cboReverseToneBurstPhaseShift->setEnabled(ui.txtReverseToneBurstDuration->text().toInt() != 0);
        };
        BindFields({.fields = {list(ui.cboRxFilter, {"All", "CTCSS/DCS"}),
                               list(ui.cboTxDCSPolarity, {"Inverted", "Normal"}, QStringLiteral("cboTxDcsPolarity")),
                               list(ui.cboRxDCSPolarity, {"Inverted", "Normal"}, QStringLiteral("cboRxDcsPolarity")),
                               numeric(ui.txtInvalidConformationDelay, ValidateInvalidConformationDelay),
                               burst,
                               app::Field(ui.cboReverseToneBurstPhaseShift,
                                          {.key = "txtReverseToneBurstPhaseShift", .kind = FieldKind::ListText}),
                               numeric(ui.txtSubaudibleLeadOutDelay, ValidateSubaudibleLeadOutDelay)}});
    }

protected:
    // The phase shifts are shown as they are, untranslated.
    void FillLists() override { ui.cboReverseToneBurstPhaseShift->addItems({QStringLiteral("120"), QStringLiteral("180")}); }
    void SetFeatureSet() override { ui.fraFactory->setVisible(g_FactoryMode); }

private:
    Ui::frmSubSigSet ui;
};

} // namespace

KV_PAGE(frmSubSigSet)

} // namespace mavek

#pragma once
// The PA bias page (page 4): the radio keyed into a load at power setting 0
// on the band's first test frequency while the engineer raises the gate bias
// until the supply current has risen by the band's target; the bias found is
// stored as the high-power PA value, the mid- and low-power values derived
// from it with the band's ratios (or, in internal mode, the factors typed).

#include "pages/CalibrationPage.h"

#include "ui_frmPABias.h"

namespace vesko {

class frmPABias : public CalibrationPage {
    Q_OBJECT
public:
    frmPABias();

    // The slider's send (its moves and the adjust pair).
    void sldPABias_Scroll();
    // Internal mode: the derived values shown again, nothing stored.
    void cmdRecalc_Click();

    Ui::frmPABias ui;

protected:
    QStringList InstructionTexts() const override;
    bool SetUpCommands() override;
    void LoadStoredValues() override;
    bool CollectWrites(CalibrationWrites& writes) override;
    const std::vector<StoredCaption>& StoredCaptions() const override;
    void Stored() override;

private:
    struct Derived {
        double high = 0;
        double mid = 0;
        double low = 0;
    };
    // The three values from the label and the factors, the derived ones
    // shown; a value that is no whole number of 0 to 255 raises.
    Derived calculate();

    QString m_startBias;
};

} // namespace vesko

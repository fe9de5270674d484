#pragma once
// The modulation balance page (page 12): the deviation (TCXO path) and the
// balance (VCO path) settings that give the target deviation at the band's
// base transmit frequency, and the deviations the engineer reads at the
// four further frequencies, from which the balance settings that would give
// the target there are stored with the gradients between them. The radio
// is set up at the first touch of a slider or a box, not before.

#include "pages/CalibrationPage.h"

#include "ui_frmModulation.h"

namespace vesko {

class frmModulation : public CalibrationPage {
    Q_OBJECT
public:
    frmModulation();

    void sldTCXOModDeviation_Scroll();
    void sldVCOModAdjust_Scroll();
    // A measured-deviation box (1 to 4) got the focus.
    void txtMeasuredDeviation_GotFocus(int box);
    // The radio was last put into deviation adjustment ("91 1").
    bool TCXOMode() const { return m_tcxoMode; }
    // 99 before anything was set up, 0 the base frequency, 1 to 4 a box's.
    int MeasuringPoint() const { return m_point; }

    Ui::frmModulation ui;

protected:
    QStringList InstructionTexts() const override;
    bool SetUpCommands() override { return true; }
    void LoadStoredValues() override;
    bool BeforeShutDown() override;
    bool CollectWrites(CalibrationWrites& writes) override;
    const std::vector<StoredCaption>& StoredCaptions() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void Form_Unloading() override;

private:
    // Tunes the radio to the measuring point's frequency and keys it;
    // false after the failure's exit.
    bool ModulationBalanceTestInit();
    QString CalMeasuredDeviation(double balance) const;
    QString Cal5FreqMeasuredDeviation() const;
    QLineEdit* box(int k) const;
    // The handlers' sends: nothing while another command waits.
    bool sendUnlessWaiting(const QStringList& commands);

    int m_point = 99;
    bool m_tcxoMode = false;
    bool m_busy = false;
};

} // namespace vesko

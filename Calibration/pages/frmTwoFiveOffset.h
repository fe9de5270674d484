#pragma once
// The 2.5 kHz offset page (page 6), for radios of bands B1 and C0: the
// receive and transmit reference offsets that put the radio 2.5 kHz above
// the band's upper calibration frequency, stored as straight lines over
// frequency. Moving the other slider switches the test between its receive
// and transmit flavours (the whole set-up again).

#include "pages/CalibrationPage.h"

#include "ui_frmTwoFiveOffset.h"

namespace vesko {

class frmTwoFiveOffset : public CalibrationPage {
    Q_OBJECT
public:
    frmTwoFiveOffset();

    void sldRxFrequencyAdjust_Scroll();
    void sldTxFrequencyAdjust_Scroll();
    bool TransmitTest() const { return m_transmitTest; }

    Ui::frmTwoFiveOffset ui;

protected:
    QStringList InstructionTexts() const override;
    void RunTestSetUp() override;
    bool SetUpCommands() override { return true; }
    bool CollectWrites(CalibrationWrites& writes) override;
    const std::vector<StoredCaption>& StoredCaptions() const override;

private:
    // The band check and the stored values on the sliders; false after the
    // page has ended.
    bool GetTwoFiveOffsetData();
    // The set-up in the current flavour; false after the failure's exit.
    bool TwoFiveTestInitialisation();
    void slide(bool transmit);

    bool m_transmitTest = false;
    // The band's calibration frequencies (Hz).
    double m_low = 0;
    double m_high = 0;
};

} // namespace vesko

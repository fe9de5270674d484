#pragma once
// The TCXO page (page 5): the radio transmits a carrier on the band's first
// test frequency while the engineer sets the receive and then the transmit
// reference setting until the counter shows the target frequency. Moving
// the other slider switches the test between its receive and transmit
// flavours (the whole set-up again in the other flavour).

#include "pages/CalibrationPage.h"

#include "ui_frmTCXO.h"

namespace vesko {

class frmTCXO : public CalibrationPage {
    Q_OBJECT
public:
    frmTCXO();

    // The sliders' sends (their moves and adjust pairs).
    void sldTCXOReceive_Scroll();
    void sldTCXOTransmit_Scroll();
    bool TransmitTest() const { return m_transmitTest; }

    Ui::frmTCXO ui;

protected:
    QStringList InstructionTexts() const override;
    void OpenControls() override;
    void RunTestSetUp() override;
    bool SetUpCommands() override { return true; }
    bool CollectWrites(CalibrationWrites& writes) override;
    const std::vector<StoredCaption>& StoredCaptions() const override;
    void RevertControls() override { OpenControls(); }

private:
    // The two parts of the set-up in the current flavour; false after the
    // failure has taken its exit.
    bool TCXOTestInitialisation();
    bool TCXOTestInitialisation2();
    // Switches to the flavour (the whole set-up) when the test is in the
    // other one; false when that failed.
    bool switchTo(bool transmit);
    void slide(bool transmit);
    void storedSettings();

    bool m_transmitTest = false;
    bool m_firstSetUp = true;
};

} // namespace vesko

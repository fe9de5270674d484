#pragma once
// The RSSI threshold page (page 9): the radio's averaged RSSI reading at the
// two input levels L0 and L2 the engineer applies from the generator, stored
// with the two levels.

#include "pages/CalibrationPage.h"

#include "ui_frmRSSI.h"

namespace vesko {

class frmRSSI : public CalibrationPage {
    Q_OBJECT
public:
    frmRSSI();

    // "Calibrate L0" (level 0) and "Calibrate L2" (level 2): one reading.
    void CalibrateRSSI_Click(int level);
    // A reading was taken since the page loaded or L0 last changed.
    bool Measured() const { return m_measured; }

    Ui::frmRSSI ui;

protected:
    QStringList InstructionTexts() const override;
    bool SetUpCommands() override;
    void LoadStoredValues() override;
    bool CollectWrites(CalibrationWrites& writes) override;
    const std::vector<StoredCaption>& StoredCaptions() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_measured = false;
};

} // namespace vesko

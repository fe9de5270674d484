#pragma once
// The man-down page (page 19): ten readings of the tilt sensor's two axes
// with the radio lying flat and ten standing upright; when the positions
// differ, the flat averages are the sensor's calibration.

#include "pages/CalibrationPage.h"

#include "ui_frmManDown.h"

#include <array>

namespace vesko {

class frmManDown : public CalibrationPage {
    Q_OBJECT
public:
    frmManDown();

    // One measurement of the position: ten samples of "175", averaged.
    void TestCycle(bool horizontal);
    // The averages: horizontal first and second axis, vertical first and
    // second axis (0: not measured).
    const std::array<int32_t, 4>& Averages() const { return m_averages; }

    Ui::frmManDown ui;

protected:
    QStringList InstructionTexts() const override;
    void RunTestSetUp() override;
    bool SetUpCommands() override { return true; }
    bool CollectWrites(CalibrationWrites& writes) override;
    const std::vector<StoredCaption>& StoredCaptions() const override;

private:
    std::array<int32_t, 4> m_averages{};
};

} // namespace vesko

#pragma once
// The battery thresholds page (page 3): the radio's raw battery reading,
// polled while the engineer measures the supply voltage, scales the twelve
// threshold voltages of the three battery chemistries into reading units.

#include "pages/CalibrationPage.h"

#include "ui_frmBattery.h"

namespace vesko {

class frmBattery : public CalibrationPage {
    Q_OBJECT
public:
    frmBattery();

    // One poll: "46" and its reply on the reading's label; the next poll
    // 500 ms after the reply.
    void timPollDelay_Timer();
    QTimer& PollTimer() { return m_poll; }

    Ui::frmBattery ui;

protected:
    QStringList InstructionTexts() const override;
    void RunTestSetUp() override;
    bool SetUpCommands() override { return true; }
    void EndingTest() override;
    void ResumingTest() override;
    bool CollectWrites(CalibrationWrites& writes) override;
    const std::vector<StoredCaption>& StoredCaptions() const override;
    // The thresholds follow from the radio's reading: a reading they do not
    // fit in their bytes at any measured voltage leaves the engineer no
    // entry to bring them into range.
    bool MayLeaveRefusedValues() const override { return true; }
    void Form_Unloading() override;

private:
    QTimer m_poll;
};

} // namespace vesko

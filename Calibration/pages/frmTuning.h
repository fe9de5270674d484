#pragma once
// The front-end tuning page (page 7): for each of four receive test
// frequencies the engineer (or Auto-Tune) finds the front-end tuning value
// of the RSSI peak and the values either side where the RSSI has fallen by
// three; their midpoint is the frequency's tuned value. The store derives
// test frequency 0 from frequencies 1 and 2 and stores the tuned values with
// the gradients between neighbouring test frequencies.

#include "pages/CalibrationPage.h"

#include "ui_frmTuning.h"

#include <array>

class QRadioButton;

namespace vesko {

class frmTuning : public CalibrationPage {
    Q_OBJECT
public:
    frmTuning();

    // The finder checks; True when the values may be kept. A reading that
    // is no number fails them (after its report).
    bool ValidateSliders();
    // A click on optTestFrequency(j), 1 to 4.
    void optTestFrequency_Click(int j);
    // The finders' sends (0 maximum, 1 upper, 2 lower).
    void sldFinder_Scroll(int finder);
    void cmdAutoTune_Click();
    void cmdLoop_Click() { SelectInstruction(5); }

    int TestFrequency() const { return m_frequency; }
    // T0 to T4.
    int16_t TunedValue(int i) const { return m_tuned[static_cast<size_t>(i)]; }
    QRadioButton* optTestFrequency(int k) const { return m_options[static_cast<size_t>(k)]; }

    Ui::frmTuning ui;

protected:
    void Form_Load() override;
    QStringList InstructionTexts() const override;
    void InstructionControls(int16_t n) override;
    void OpenControls() override;
    void RunTestSetUp() override;
    bool SetUpCommands() override { return true; }
    bool CollectWrites(CalibrationWrites& writes) override;
    const std::vector<StoredCaption>& StoredCaptions() const override;
    void Stored() override { m_slidersMoved = false; }
    void RevertControls() override { m_slidersMoved = false; }

private:
    struct Finder {
        QSlider* slider;
        QLabel* position;
        QLabel* reading;
    };
    Finder finder(int i) const;
    // Radio ready and its band has the test.
    bool PrepareTuningTest();
    // The page goes without a test: shut-down, the radio information page.
    void failedStart();
    void StoreTunedValue(int i);
    int16_t Cal5thFreqTunedValue() const;
    // Auto-Tune's step: the finder to p, "117 " p, "63"; false when the link
    // failed or the radio answered "ERROR".
    bool exchange(int finder, int p, int16_t& reading);
    bool autoTune();
    void tuneTo(int j);

    std::array<QRadioButton*, 5> m_options{};
    std::array<int16_t, 5> m_tuned{};
    int m_frequency = 1;
    int16_t m_predicted = 0;
    bool m_slidersMoved = false;
    bool m_opened = false;
};

} // namespace vesko

#pragma once
// The transmit power page (page 13): for each of the band's five transmit
// test frequencies the engineer sets the low, mid and high power levels until
// the power meter shows the targets; the page stores, per level, the
// settings at test frequencies 0 to 3 and the four slopes between
// neighbouring test frequencies (the last towards test frequency 4).

#include "pages/CalibrationPage.h"

#include "ui_frmPower.h"

#include <array>

class QRadioButton;
class QSlider;

namespace vesko {

class frmPower : public CalibrationPage {
    Q_OBJECT
public:
    frmPower();

    // A click on optTestFreq(k).
    void optTestFreq_Click(int k);
    // The sliders' sends (level 0 high, 1 mid, 2 low).
    void sldPowerAdjust_Scroll(int level);
    void cmdLoop_Click() { SelectInstruction(3); }

    // The power table: the setting of each level at each test frequency.
    int16_t PowerSetting(int frequency, int level) const
    {
        return m_power[static_cast<size_t>(frequency)][static_cast<size_t>(level)];
    }
    int SelectedFrequency() const { return m_frequency; }
    QRadioButton* optTestFreq(int k) const { return m_options[static_cast<size_t>(k)]; }

    Ui::frmPower ui;

protected:
    QStringList InstructionTexts() const override;
    void InstructionControls(int16_t n) override;
    bool Precondition() override;
    bool SetUpCommands() override;
    void LoadStoredValues() override;
    void BeforeStore() override { optTestFreq_Click(m_frequency); }
    bool CollectWrites(CalibrationWrites& writes) override;
    const std::vector<StoredCaption>& StoredCaptions() const override;
    void Form_Unloading() override;

private:
    struct Level {
        const char* name; // "High", "Mid", "Low"
        QSlider* slider;
        QLabel* label;
    };
    std::array<Level, 3> levels() const;
    // The fifth-frequency setting of a level, from its stored setting and
    // slope at test frequency 3.
    int16_t Cal5thFreqPowerSetting(int level) const;
    QString gateBias(int level) const;
    void showFrequency(int k);

    std::array<std::array<int16_t, 3>, 5> m_power{};
    std::array<QRadioButton*, 5> m_options{};
    int m_frequency = 0;
    int16_t m_highBias = 0;
};

} // namespace vesko

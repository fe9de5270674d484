#pragma once
// What both squelch threshold pages share: the three test deviations, the
// set-up, the mute status read, the manual and automatic adjustment of the
// opening and closing thresholds, the slider limits and the closing-level
// rule. The single-squelch page (page 18) has one squelch; the page with
// city offset (page 10) a country and a city squelch, which it selects
// ("89", "88") before each step of their sliders.
//
// The automatic adjustment is a successive approximation over 0 to 255:
// eight passes with steps 128, 64 ... 1; a pass reads the mute status up to
// ten times at its value and takes the state it looks for once it has read
// it three times, forcing the threshold to the far end after each such
// reading and after the pass, so that the next value is approached from
// the other state.

#include "pages/CalibrationPage.h"

#include "Globals.h"

#include <array>

class QCheckBox;
class QRadioButton;

namespace vesko {

class SquelchPage : public CalibrationPage {
    Q_OBJECT
public:
    enum class Mute { Closed, Open };
    // One slider group: country or city, opening or closing.
    struct Group {
        QSlider* slider = nullptr;
        QLabel* label = nullptr;
        QPushButton* up = nullptr;
        QPushButton* down = nullptr;
        QPushButton* autoAdjust = nullptr;
        bool city = false;
        bool opening = false;
    };
    static constexpr int kCountryOpen = 0;
    static constexpr int kCountryClose = 1;
    static constexpr int kCityOpen = 2;
    static constexpr int kCityClose = 3;

    // The manual step of a group (its slider moved, or an adjust button).
    void Slide(int group);
    // The automatic adjustment of a group.
    void AutoAdjust(int group);
    // A test deviation chosen (option 0 to 2), only while in test.
    void optTestDeviation_Click(int index);
    void cmdLoop_Click() { SelectInstruction(5); }
    int Deviation() const { return m_deviation; }
    const Group& GroupOf(int group) const { return m_groups.at(static_cast<size_t>(group)); }
    // The values of the last automatic adjustment's passes (slot 1 first).
    std::vector<int> SearchValues() const;

protected:
    struct Flavour {
        bool city;           // the country and city squelch
        int16_t loopFrom;    // the instructions with the loop button
        int16_t loopTo;
    };
    SquelchPage(const QMetaObject& pageClass, const Flavour& flavour);
    // After setupUi: finds the controls and connects them.
    void BindSquelch();

    void RunTestSetUp() override;
    bool SetUpCommands() override { return true; }
    void InstructionControls(int16_t n) override;
    bool CollectWrites(CalibrationWrites& writes) override;
    // The limits of the radio's band.
    virtual const SquelchThresholds& Limits() = 0;
    // The closing-level check; false after its message.
    virtual bool ClosingLevelsAccepted() = 0;
    // The city items of the current deviation.
    virtual void CityItems(CalibrationWrites& writes, const QString& open, const QString& closed) = 0;
    // Closing not above opening − 100: the message, false.
    bool ClosingAccepted(int open, int close, const char* message);

    QRadioButton* option(int index) const { return m_options.at(static_cast<size_t>(index)); }
    QLabel* lblMuteStatus = nullptr;
    // The stored city items as the city sliders show them.
    void ShowStoredValues();

private:
    // Selects the group's squelch when another one is selected; false when
    // the radio did not answer (the failure's exit taken).
    bool selectSquelch(bool city, bool always);
    // The mute status read; empty when the read failed (the failure's exit
    // taken).
    std::optional<Mute> ReturnMuteStatus();
    bool deviationCommands(bool bandFirst);
    void SetSINADReductionAndSliderMinMaxValues();
    bool search(const Group& g);
    QString item(const char* kind, bool city) const;

    Flavour m_flavour;
    std::array<Group, 4> m_groups{};
    std::array<QRadioButton*, 3> m_options{};
    QLabel* lblTestFrequency = nullptr;
    QLabel* lblSINADReduction = nullptr;
    int m_deviation = 1;
    // The page with city offset: the country squelch was the last selected.
    bool m_country = false;
    struct Slot {
        int value = 0;
        Mute state = Mute::Closed;
    };
    std::array<Slot, 21> m_slots{};
    int m_slotsUsed = 0;
};

} // namespace vesko

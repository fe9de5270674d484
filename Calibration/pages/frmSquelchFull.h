#pragma once
// The squelch threshold page with city offset (page 10): the country
// squelch ("89", 12 dB SINAD) and the city squelch ("88", 16 dB SINAD) of
// the three test deviations, with the slider limits of the squelch limits
// editor. With chkApplyCityOffset set the city items follow from the
// country sliders (each less its lowest value) instead of the city ones.

#include "pages/SquelchPage.h"

#include "ui_frmSquelchFull.h"

namespace vesko {

class frmSquelchFull : public SquelchPage {
    Q_OBJECT
public:
    frmSquelchFull();

    void chkApplyCityOffset_Click();

    Ui::frmSquelchFull ui;

protected:
    QStringList InstructionTexts() const override;
    void OpenControls() override;
    const SquelchThresholds& Limits() override { return g_SquelchThresholds(g_BandIndex); }
    bool ClosingLevelsAccepted() override;
    void CityItems(CalibrationWrites& writes, const QString& open, const QString& closed) override;
};

} // namespace vesko

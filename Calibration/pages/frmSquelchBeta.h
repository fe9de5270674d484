#pragma once
// The single-squelch threshold page (page 18, factory and internal mode):
// the opening and closing thresholds of the three test deviations, with
// the slider limits of BetaKV47SquelchData; the city items follow from the
// country ones (each less its slider's lowest value).

#include "pages/SquelchPage.h"

#include "ui_frmSquelchBeta.h"

namespace vesko {

class frmSquelchBeta : public SquelchPage {
    Q_OBJECT
public:
    frmSquelchBeta();

    Ui::frmSquelchBeta ui;

protected:
    QStringList InstructionTexts() const override;
    void OpenControls() override;
    const SquelchThresholds& Limits() override { return m_limits(g_BandIndex); }
    bool ClosingLevelsAccepted() override;
    void CityItems(CalibrationWrites& writes, const QString& open, const QString& closed) override;

private:
    BandTable<SquelchThresholds, 9> m_limits;
};

} // namespace vesko

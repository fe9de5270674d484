#pragma once
// The internal settings page (page 17): the four temperature power
// thresholds and the three constants of the DSP's noise reduction, typed by
// the engineer and stored when the page is committed or left. No radio.

#include "pages/CalibrationPage.h"

#include "ui_frmInternal.h"

namespace vesko {

class frmInternal : public CalibrationPage {
    Q_OBJECT
public:
    frmInternal();

    Ui::frmInternal ui;

protected:
    QStringList InstructionTexts() const override { return {}; }
    void RunTestSetUp() override;
    bool SetUpCommands() override { return true; }
    bool CollectWrites(CalibrationWrites& writes) override;
    void RevertControls() override;

private:
    void LoadInternalSettings();
};

} // namespace vesko

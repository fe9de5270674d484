#pragma once
// The advanced settings page (page 14): the levels of the DSP's signalling
// tones, the deviation trims of the three channel bandwidths and the
// scanning RSSI threshold, shown in the engineer's units and stored back in
// the radio's when the page is committed or left. No radio; leaving is
// refused while an entry is out of its range.

#include "pages/CalibrationPage.h"

#include "ui_frmAdvanced.h"

namespace vesko {

class frmAdvanced : public CalibrationPage {
    Q_OBJECT
public:
    frmAdvanced();

    void RevertForm() override;
    // Re_Calculate: the speech levels of the over-deviation group, nothing
    // stored.
    void cmdRecalc_Click();

    Ui::frmAdvanced ui;

protected:
    QStringList InstructionTexts() const override;
    void RunTestSetUp() override;
    bool SetUpCommands() override { return true; }
    bool CollectWrites(CalibrationWrites& writes) override;
    void RevertControls() override;
    void Form_Unloading() override;
    // The store step checks every entry first, with the entry's message.
    bool CheckEntries() override { return true; }

private:
    // Checks every entry and computes the stored values; writes null only
    // shows the speech levels. False (the entry's message shown) at the
    // first entry out of its range.
    bool CalculateAndSaveValues(CalibrationWrites* writes);
    void ShowOverDeviation();
};

} // namespace vesko

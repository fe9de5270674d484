#pragma once
// The squelch limits editor (page 11, factory and internal mode): the
// twelve limits of the squelch sliders of a band chosen from the list, as
// EditKV47SquelchData holds them, with a reset to the reference limits of
// OriginalKV47SquelchData. It sends nothing to the radio.

#include "pages/BandListPage.h"

#include "ui_frmEditSquelch.h"

namespace vesko {

class frmEditSquelch : public BandListPage {
    Q_OBJECT
public:
    frmEditSquelch();

    // Close and validate store the boxes into the chosen band's row and
    // unload; a box that is no limit keeps the page open (g_FormValid
    // False). Revert stores nothing; the boxes show the stored row again.
    void UpdateInfo() override;
    // The reference limits into the boxes, after the engineer agreed.
    void cmdReset_Click();

    Ui::frmEditSquelch ui;

protected:
    // Refused (shown, focused, nothing written) when a box holds no limit.
    StoreResult StoreValues() override;
    void RevertControls() override;
};

} // namespace vesko

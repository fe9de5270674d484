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

    // Store the boxes into the chosen band's row and unload; a box that is
    // no limit keeps the page open (g_FormValid False).
    void CloseForm() override;
    void ValidateForm() override;
    // Stores nothing; the boxes show the stored row again.
    void RevertForm() override;
    void UpdateInfo() override;
    // The reference limits into the boxes, after the engineer agreed.
    void cmdReset_Click();

    Ui::frmEditSquelch ui;

protected:

private:
    // False: a box held no limit (shown, focused); nothing was written.
    bool endPage(bool save);
    bool store();
};

} // namespace vesko

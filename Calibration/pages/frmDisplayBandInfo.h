#pragma once
// The band information page (page 16, factory and internal mode): the
// reference values of a band chosen from the list, as the working database
// holds them. It writes nothing and needs no radio.

#include "pages/BandListPage.h"

#include "ui_frmDisplayBandInfo.h"

namespace vesko {

class frmDisplayBandInfo : public BandListPage {
    Q_OBJECT
public:
    frmDisplayBandInfo();

    void CloseForm() override { Unload(); }
    // Closes the page; the radio information page 10 ms later.
    void ValidateForm() override;
    void RevertForm() override {}
    void UpdateInfo() override;

    Ui::frmDisplayBandInfo ui;

protected:
};

} // namespace vesko

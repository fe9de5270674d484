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

    // Close only unloads, validate has the radio information page opened
    // 10 ms later, revert does nothing: the page stores nothing.
    void UpdateInfo() override;

    Ui::frmDisplayBandInfo ui;
};

} // namespace vesko

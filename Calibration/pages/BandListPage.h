#pragma once
// A page of reference data per band (the band information view, the squelch
// limits editor): a list of the offered bands, opened on the attached
// radio's band, whose choice shows that band's row.

#include "shell/PageDispatch.h"

class QComboBox;

namespace vesko {

class BandListPage : public PageForm {
    Q_OBJECT
public:
    // The boxes of the band chosen; a band without a row leaves them.
    virtual void UpdateInfo() = 0;

protected:
    BandListPage(int32_t page, const char* window);
    // After setupUi: the band list, whose choice runs UpdateInfo.
    void BindBandList(QComboBox* list);
    // The band chosen (its code), empty when none is.
    QString ChosenBand() const;
    virtual QString LoadLocation() const = 0;
    void Form_Load() override;

private:
    QComboBox* m_list = nullptr;
};

} // namespace vesko

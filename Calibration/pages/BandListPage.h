#pragma once
// A page of reference data per band (the band information view, the squelch
// limits editor): a list of the offered bands, opened on the attached
// radio's band, whose choice shows that band's row.

#include "pagefunc/PageDispatch.h"

class QComboBox;

namespace vesko {

class BandListPage : public PageForm {
    Q_OBJECT
public:
    // The boxes of the band chosen; a band without a row leaves them.
    virtual void UpdateInfo() = 0;

protected:
    // The page of the class (the derived page passes its staticMetaObject).
    explicit BandListPage(const QMetaObject& pageClass);
    // After setupUi: the band list, whose choice runs UpdateInfo.
    void BindBandList(QComboBox* list);
    // The band chosen (its code), empty when none is.
    QString ChosenBand() const;
    void Form_Load() override;

private:
    QString m_loadText;
    QComboBox* m_list = nullptr;
};

} // namespace vesko

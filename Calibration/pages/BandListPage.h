#pragma once
// A page of reference data per band (the band information view, the squelch
// limits editor): a list of the offered bands, opened on the attached
// radio's band, whose choice shows that band's row. Such a page needs no
// radio; it shows the band's row as soon as it is loaded, and a revert keeps
// the band chosen.

#include "common/TestPage.h"
#include "pagefunc/PageDispatch.h"

class QComboBox;

namespace vesko {

class BandListPage : public app::TestPage {
    Q_OBJECT
public:
    // The boxes of the band chosen; a band without a row leaves them.
    virtual void UpdateInfo() = 0;

protected:
    // The page of the class (the derived page passes its staticMetaObject);
    // stores: the page has a store step (StoreValues).
    BandListPage(const QMetaObject& pageClass, bool stores);
    // After setupUi: the page's frame, and the band list, whose choice runs
    // UpdateInfo.
    void BindBandList(QComboBox* list);
    // The band chosen (its code), empty when none is.
    QString ChosenBand() const;
    // The offered bands listed, the radio's band's row shown.
    void RunTestSetUp() override;

private:
    QComboBox* m_list = nullptr;
};

} // namespace vesko

// The reference-data pages' band list.
#include "pages/BandListPage.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "pagefunc/BusyState.h"

#include <QComboBox>

namespace vesko {

BandListPage::BandListPage(const QMetaObject& pageClass, bool stores)
    : TestPage(app::Descriptor(pageClass),
               {.radio = false, .setUpAtLoad = true, .stores = stores, .endNeedsSetUp = false,
                .endsAfterLinkFailure = true, .revertSetsUpAgain = false})
{
}

void BandListPage::BindBandList(QComboBox* list)
{
    BindFrame();
    m_list = list;
    connect(list, &QComboBox::activated, this, [this] { UpdateInfo(); });
}

QString BandListPage::ChosenBand() const { return m_list->currentText().left(2); }

void BandListPage::RunTestSetUp()
{
    PositionForm(this);
    // A band that is not offered selects nothing: the boxes stay empty
    // until one is chosen.
    ShowOfferedBands(*m_list);
    UpdateInfo();
    FinishSetUp(QString());
}

} // namespace vesko

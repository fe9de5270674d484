// The reference-data pages' band list.
#include "pages/BandListPage.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "pagefunc/BusyState.h"

#include <QComboBox>

namespace vesko {

BandListPage::BandListPage(const QMetaObject& pageClass)
    : PageForm(app::Descriptor(pageClass).page)
    , m_loadText(QString::fromLatin1(app::Descriptor(pageClass).loadText))
{
}

void BandListPage::BindBandList(QComboBox* list)
{
    m_list = list;
    connect(list, &QComboBox::activated, this, [this] { UpdateInfo(); });
}

QString BandListPage::ChosenBand() const { return m_list->currentText().left(2); }

void BandListPage::Form_Load()
{
    try {
        setCursor(Qt::WaitCursor);
        if (g_Translator)
            g_Translator->TranslateWindow(this);
        PositionForm(this);
        // A band that is not offered selects nothing: the boxes stay empty
        // until one is chosen.
        ShowOfferedBands(*m_list);
        UpdateInfo();
        unsetCursor();
    } catch (...) {
        plat::Err().Capture();
        unsetCursor();
        DisplayError(m_loadText);
    }
}

} // namespace vesko

#include "common/LanguageChooser.h"

#include "platform/Dictionary.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace app {

bool ChooseLanguage(const plat::Dictionary& dictionary, int16_t& index, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmSelectLanguage"));
    dialog.setWindowTitle(QStringLiteral("Select Application Language"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lstLanguages"));
    for (int i = 1; i < dictionary.LanguageCount(); ++i) {
        list->addItem(dictionary.LanguageName(i));
        if (i == index)
            list->setCurrentRow(i - 1);
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return false;
    index = static_cast<int16_t>(list->currentRow() + 1);
    return true;
}

} // namespace app

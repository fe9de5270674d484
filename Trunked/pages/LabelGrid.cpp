// The labelled grids of the preset calls and status labels pages.
#include "pages/LabelGrid.h"

#include "shell/NLS.h"

#include <QLineEdit>

namespace ralun {

LabelGridPage::LabelGridPage(const char* window, app::ArrayGridTraits traits)
    : ArrayGridPage(window, std::move(traits))
{
}

bool LabelGridPage::Refuse(const QString& oldText) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(Grid()->Editor()))
        edit->setText(oldText);
    return false;
}

bool LabelGridPage::IdentElsewhere(int row, int number) const
{
    for (int r = 1; r <= Model()->LastRow(); ++r) {
        bool ok = false;
        if (r != row && Model()->Cell(r, cId).trimmed().toInt(&ok) == number && ok)
            return true;
    }
    return false;
}

bool LabelGridPage::LabelElsewhere(int row, const QString& label) const
{
    for (int r = 1; r <= Model()->LastRow(); ++r)
        if (r != row && Model()->Cell(r, cLabel) == label)
            return true;
    return false;
}

bool LabelGridPage::LabelsUnique(const std::function<bool(int row)>& rowCheck) const
{
    for (int r = 1; r <= Model()->LastRow(); ++r) {
        if (rowCheck && !rowCheck(r)) {
            Grid()->setFocus();
            return false;
        }
        const int later = Model()->Find(r + 1, cLabel, Model()->Cell(r, cLabel));
        if (later > 0) {
            NLSMsgBox(NLSFmt(QStringLiteral("The Label text must be unique. The labels on rows %0:s and %1:s are the "
                                            "same"),
                             QStringList{QString::number(r), QString::number(later)}),
                      64);
            Grid()->setFocus();
            return false;
        }
    }
    return true;
}

int16_t LabelKey(int16_t key)
{
    if (key >= 'a' && key <= 'z')
        return static_cast<int16_t>(key - 'a' + 'A');
    if (key == '\\' || key == '~')
        return 0;
    return key;
}

} // namespace ralun

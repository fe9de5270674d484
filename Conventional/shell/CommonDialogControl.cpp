/*
 * Runs a Qt file dialog behind a control whose members are both input and output. The caller fills
 * in the title, folder, filter, flags and name; ShowOpen and ShowSave share one routine that
 * writes the chosen file and filter back. A cancel leaves those members as they were and raises an
 * error only when CancelError is set.
 */
#include "shell/CommonDialogControl.h"

#include "platform/Error.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace mavek {

namespace {

// "Text Files (*.txt)|*.txt|All Files|*.*" as the dialog's name filters.
QStringList nameFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts are taken in pairs, and a last part without a partner is dropped. An empty filter
    // splits into one part and so gives no filters. All Files|*.* becomes All Files (*.*), while a
    // description that already shows its patterns is kept.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.contains(QLatin1Char('(')) && description.contains(patterns))
            out << description;
        else
            out << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

} // namespace

void CommonDialogControl::showFileDialog(QWidget* owner, bool save)
{
    QFileDialog dialog(owner, DialogTitle, InitDir);
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile
                            : ((Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    if (save && !(Flags & cdlOFNOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = nameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1, so 2 selects filters[1]; a value outside the list selects
        // nothing here.
        if (FilterIndex >= 1 && FilterIndex <= filters.size())
            dialog.selectNameFilter(filters[FilterIndex - 1]);
    }
    if (!DefaultExt.isEmpty())
        dialog.setDefaultSuffix(DefaultExt);
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        if (CancelError)
            plat::Raise(cdlCancel, QStringLiteral("Cancel was selected."), QStringLiteral("CommonDialog"));
        return;
    }
    FileName = dialog.selectedFiles().first();
    FileTitle = QFileInfo(FileName).fileName();
    // The index is -1 when there are no filters, and FilterIndex then keeps its value.
    const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    if (index >= 0)
        FilterIndex = index + 1;
}

void CommonDialogControl::ShowOpen(QWidget* owner) { showFileDialog(owner, false); }
void CommonDialogControl::ShowSave(QWidget* owner) { showFileDialog(owner, true); }

} // namespace mavek

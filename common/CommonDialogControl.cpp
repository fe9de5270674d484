#include "common/CommonDialogControl.h"

#include "extensions/FileFilter.h"
#include "platform/Error.h"
#include "common/Printer.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

namespace app {

void CommonDialogControl::showFileDialog(QWidget* owner, bool save)
{
    QFileDialog dialog(owner, DialogTitle, InitDir);
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile
                            : ((Flags & cdlOFNFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    if (save && !(Flags & cdlOFNOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The conversion of the common-dialog library, so both dialog paths read
    // a filter alike.
    const QStringList filters = Extensions::QtNameFiltersOf(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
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
    const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    if (index >= 0)
        FilterIndex = index + 1;
}

void CommonDialogControl::ShowOpen(QWidget* owner) { showFileDialog(owner, false); }
void CommonDialogControl::ShowSave(QWidget* owner) { showFileDialog(owner, true); }

void CommonDialogControl::ShowPrinter(QWidget* owner)
{
    // The dialog opens on the choice kept from the last time and the choice
    // made in it is kept for every report that follows.
    QPrinter printer(QPrinter::HighResolution);
    Printer().SetUpDialogPrinter(printer);
    QPrintDialog dialog(&printer, owner);
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    if (Flags & cdlPDNoSelection)
        options &= ~QAbstractPrintDialog::PrintSelection;
    if (Flags & cdlPDHidePrintToFile)
        options &= ~QAbstractPrintDialog::PrintToFile;
    else
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    if (dialog.exec() == QDialog::Accepted) {
        Printer().KeepChoice(PrinterObject::ChoiceOf(printer));
        return;
    }
    if (CancelError)
        plat::Raise(cdlCancel, QStringLiteral("Cancel was selected."), QStringLiteral("CommonDialog"));
}

} // namespace app

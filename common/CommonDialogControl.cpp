#include "common/CommonDialogControl.h"

#include "extensions/FileFilter.h"
#include "platform/Error.h"
#include "common/DataFileDialogs.h"
#include "common/Printer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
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

namespace {

// The print dialog's own output file, as the program's file dialogs work:
// offered in the folder of the user's files (not the home folder), chosen
// with "..." in the program's file dialog starting there, and taken on OK
// without a question when it exists: the report that would replace it asks
// then, once (AskJobFileName).
void OutputFileAsTheProgramAsks(QPrintDialog& dialog, const QPrinter& printer)
{
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!name)
        return;
    if (printer.outputFileName().isEmpty()) {
        const QString offered = QFileInfo(name->text()).fileName();
        name->setText(QDir(DataFilesFolder()).filePath(offered.isEmpty() ? QStringLiteral("print.pdf") : offered));
    }
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (auto* browse = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))) {
        QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(browse, &QAbstractButton::clicked, &dialog, [&dialog, name, printers] {
            const QFileInfo now(name->text());
            CommonDialogControl files;
            files.DialogTitle = QCoreApplication::translate("QPrintDialog", "Print To File ...");
            files.InitDir = now.absolutePath();
            files.FileName = now.fileName();
            files.Flags = CommonDialogControl::cdlOFNHideReadOnly;
            files.CancelError = false;
            files.ShowSave(&dialog);
            if (files.FileName.isEmpty())
                return;
            name->setText(files.FileName);
            if (printers && printers->count() > 0)
                printers->setCurrentIndex(printers->count() - 1); // the PDF file entry
        });
    }
    for (auto* buttons : dialog.findChildren<QDialogButtonBox*>()) {
        if (buttons->window() != &dialog)
            continue;
        QObject::disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, name] {
            const QFileInfo file(name->text());
            if (name->isEnabled() && file.isFile() && file.isWritable())
                dialog.accept();
            else if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
                dialog.accept(); // Qt's own checks (a folder, a file it cannot write) where it has them
        });
        break;
    }
}

} // namespace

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
    if (!(Flags & cdlPDHidePrintToFile))
        OutputFileAsTheProgramAsks(dialog, printer);
    if (dialog.exec() == QDialog::Accepted) {
        Printer().KeepChoice(PrinterObject::ChoiceOf(printer));
        return;
    }
    if (CancelError)
        plat::Raise(cdlCancel, QStringLiteral("Cancel was selected."), QStringLiteral("CommonDialog"));
}

} // namespace app

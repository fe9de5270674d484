#pragma once
// What the programs' data-file requests share: the hooked open and save
// dialogs of the common-dialog library set up with the template library
// "Mirvane.dll" of the program folder, the header blocks of a data file
// (the comment block up to "###" and the information block up to "---"
// after the "***" line) for the dialogs' preview, the text of the dialogs'
// comment and information boxes, and the check of a typed file name.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

namespace Extensions {
class cCommonDialog;
}

namespace app {

// Flags of the hooked dialogs.
int32_t DataFileOpenFlags();
int32_t DataFileSaveFlags();

// Owner, proposed name, folder, extension, filter, flags, no cancel
// failure, the hook, and the open (102) or save (101) template of the
// program folder's template library.
void SetUpDataFileDialog(Extensions::cCommonDialog& dlg, QWidget* owner, const QString& fileName,
                         const QString& folder, const QString& defaultExt, const QString& filter, bool save);

// The lines of a file in the programs' code page, line ends CR LF, CR or
// LF; opened False when it cannot be read.
QStringList ReadDataFileLines(const QString& path, bool& opened);

// The header of a data file. The comments are the lines of the comment
// block (its first line always, every later one not starting with "#"),
// each followed by CR LF; the information block's lines as they stand.
struct DataFileHeader {
    QString comments;
    QStringList infoLines;
    // The information block's lines, each followed by CR LF.
    QString InfoText() const;
};
// False when the file cannot be read, does not start with "***" or has an
// empty information block.
bool ReadDataFileHeader(const QString& path, DataFileHeader& header);

// The text of an edit box of the dialog panel (empty without one), and
// setting it.
QString DialogControlText(QWidget* hDlg, int32_t id);
void SetDialogControlText(QWidget* hDlg, int32_t id, const QString& text);
// The text without trailing CR and LF characters.
QString TrimLineEnds(QString text);

// A typed file name: none of \ / : * ? " < > | in the name (checked in this
// order), and an existing folder. A refusal is shown through show (the
// program's message box with its English text, its values and its title
// "File Save error", information icon) and gives False.
using FileNameMessage = std::function<void(const QString& text, const QStringList& values, const QString& title)>;
bool DataFileNameOK(const QString& path, const FileNameMessage& show);

} // namespace app

#pragma once
// What the programs' data-file requests share: the hooked open and save
// dialogs of the common-dialog library set up with the template library
// "Mirvane.dll" of the program folder, the header blocks of a data file
// (the comment block up to "###" and the information block up to "---"
// after the "***" line) for the dialogs' preview, the text of the dialogs'
// comment and information boxes, and the check of a typed file name.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>

class QObject;
class QWidget;

namespace Extensions {
class cCommonDialog;
}

namespace app {

// The folder the file dialogs start in when they keep none of their own:
// the folder of the data file the user last opened or saved (the
// program's DataDirectory setting), else the user's documents folder, else
// the home folder; never the program folder, which an installed program
// cannot write.
QString DataFilesFolder();

// Flags of the hooked dialogs.
int32_t DataFileOpenFlags();
int32_t DataFileSaveFlags();

// Owner, proposed name, folder, extension, filter, flags, no cancel
// failure, the hook, and the open (102) or save (101) template of the
// program folder's template library.
void SetUpDataFileDialog(Extensions::cCommonDialog& dlg, QWidget* owner, const QString& fileName,
                         const QString& folder, const QString& defaultExt, const QString& filter, bool save);

// The lines of a data file in the programs' code page, line ends CR LF, CR
// or LF; opened False when it cannot be read or is no data file (see
// ReadDataFileBytes, also for untilLine).
QStringList ReadDataFileLines(const QString& path, bool& opened, const QByteArray& untilLine = {});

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
// The database version a file's header names ("1.04"), as four digits
// ("0104") for the request to keep; none named: whenNone.
QString PreviewedVersion(QString version, const QString& whenNone);
// A file's header in the dialog's information and comment boxes (no
// dialog: nothing).
void ShowHeaderInDialog(QWidget* hDlg, const QString& info, const QString& comments);
// The save dialog's preview of the highlighted file: its header as read,
// or, for a file without one (a new name, another kind of file), the block
// of the data as it would be saved (ownInfo, built also without a dialog),
// the comment box keeping what was typed.
void ShowSavePreview(QWidget* hDlg, bool headerRead, const QString& info, const QString& comments,
                     const std::function<QString()>& ownInfo);
// Why a file chosen to open is refused (translated): the QEL reader's
// refusal of a QEL file without its header while a QEL import runs
// (qelSeparators as the QEL reader takes them), else what the file reading
// finds, else a header without its information block named as damaged,
// else "This file is invalid.".
QString InvalidDataFileText(const QString& path, bool qelImport, bool qelSeparators);
// The text without trailing CR and LF characters.
QString TrimLineEnds(QString text);

// A typed file name: none of \ / : * ? " < > | in the name (checked in this
// order), and an existing folder. A refusal is shown through show (the
// program's message box with its English text, its values and its title
// "File Save error", information icon) and gives False.
using FileNameMessage = std::function<void(const QString& text, const QStringList& values, const QString& title)>;
bool DataFileNameOK(const QString& path, const FileNameMessage& show);

// --- One hooked dialog with the program's handlers ---------------------------

// What a program adds to a data-file dialog: its handlers of the dialog's
// events (any may be empty), the object the dialog is centred over once it
// is on screen (null: the screen's work area), what its Help button (1005)
// opens, and how a failing handler is reported (the failure captured, the
// handler's name: "LoadDlg_FileChange", "SaveDlg_DialogOk", ...).
struct DataFileDialogHandlers {
    std::function<void(QWidget* hDlg, const QString& name, const QString& path)> fileChange;
    std::function<void(QWidget* hDlg)> initDialog;
    std::function<void(QWidget* hDlg)> dialogOK;
    std::function<void(QWidget* hDlg)> help;
    QObject* centreOver = nullptr;
    std::function<void(const QString& location)> report;
};

// The chosen file: its path and its name (empty path: cancelled).
struct DataFileChoice {
    QString path;
    QString title;
    bool Chosen() const { return !path.isEmpty(); }
};

// Shows the open (save False) or save dialog set up as SetUpDataFileDialog
// does, runs the handlers while it is open and frees the template library
// after it.
DataFileChoice ShowDataFileDialog(bool save, QWidget* owner, const QString& fileName, const QString& folder,
                                  const QString& defaultExt, const QString& filter,
                                  const DataFileDialogHandlers& handlers);

// The version list (1008) of the save panel: the versions, the last one
// selected; and the selected one (fallback when there is no list or no
// selection).
void FillVersionList(QWidget* hDlg, const QStringList& versions);
QString SelectedVersion(QWidget* hDlg, const QString& fallback);

// --- The information block --------------------------------------------------

// A line of the information block: the (translated) label padded with
// blanks to its width, ": " and the value.
QString InfoBlockLine(const QString& label, int width, const QString& value);
// The radio's firmware version as the block shows it: a text of 10
// characters as 1-2 "." 3-4 "." 5-6, any other as its first two
// characters, "." and its last two.
QString FirmwareVersionText(const QString& version);
// Whether a header line holds one of the labels (the English one and its
// translations).
bool HeaderLineHolds(const QString& line, std::initializer_list<const char*> utf8Labels,
                     Qt::CaseSensitivity cs = Qt::CaseSensitive);
// The value after the first ":" of a header line, trimmed ("" without one).
QString HeaderLineValue(const QString& line);

// The name a save dialog proposes from a path: its name after the last "/",
// its extension (from the last ".") replaced by the lower-case default
// extension, or that extension appended after it, when the two differ
// without regard to case; a name without extension as it stands.
enum class ForeignExtension { Replaced, Appended };
QString ProposedDataFileName(const QString& path, const QString& defaultExt,
                             ForeignExtension foreign = ForeignExtension::Replaced);

} // namespace app

// The data-file dialogs' shared parts.
#include "common/DataFileDialogs.h"

#include "common/Application.h"
#include "common/DataFileRead.h"
#include "common/HexText.h"
#include "common/NLS.h"
#include "common/QelImage.h"
#include "common/Trap.h"
#include "extensions/DialogTemplates.h"
#include "extensions/Extensions.h"
#include "extensions/cCommonDialog.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/System.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStandardPaths>

namespace app {

// Runs the open and save dialogs for data files and reads the text header they preview.
// ShowDataFileDialog wires the dialog's events to the caller's handlers, has SetUpDataFileDialog
// configure it, shows it and returns the chosen path and title. Header text goes from
// ReadDataFileLines through readHeader, whose outcome serves both ReadDataFileHeader and the
// refusal wording of InvalidDataFileText. The remaining functions move text in and out of dialog
// controls, or check and format names, versions and header lines; they work from their arguments
// and keep no state between calls.
QString DataFilesFolder()
{
    const QString stored = SettingText(AppGetUserSetting(AppGetAppType(), QStringLiteral("DataDirectory"), QString()));
    // The stored folder counts only while it still exists; a removed one falls through to the
    // documents folder and then to the home folder.
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

int32_t DataFileOpenFlags()
{
    return Extensions::OFN_EXPLORER | Extensions::OFN_FILEMUSTEXIST | Extensions::OFN_PATHMUSTEXIST |
           Extensions::OFN_ENABLETEMPLATE | Extensions::OFN_HIDEREADONLY;
}

int32_t DataFileSaveFlags()
{
    // Unlike the open flags, these leave out OFN_FILEMUSTEXIST, so a new name can be entered, and
    // ask before an existing file is overwritten.
    return Extensions::OFN_EXPLORER | Extensions::OFN_PATHMUSTEXIST | Extensions::OFN_ENABLETEMPLATE |
           Extensions::OFN_HIDEREADONLY | Extensions::OFN_OVERWRITEPROMPT;
}

// Must run before the dialog is shown. The library loaded here is released by ShowDataFileDialog
// once the dialog has closed.
void SetUpDataFileDialog(Extensions::cCommonDialog& dlg, QWidget* owner, const QString& fileName,
                         const QString& folder, const QString& defaultExt, const QString& filter, bool save)
{
    dlg.setHWnd(owner);
    dlg.setFileName(fileName);
    dlg.setInitDir(folder);
    dlg.setDefaultExt(defaultExt);
    dlg.setFilter(filter);
    dlg.setFlags(save ? DataFileSaveFlags() : DataFileOpenFlags());
    dlg.setCancelError(false);
    dlg.setHookDialog(true);
    dlg.cdLoadLibrary(AppMakePath({plat::ProgramFolder(), QStringLiteral("Mirvane.dll")}));
    dlg.setTemplateName(save ? Extensions::kSaveTemplate : Extensions::kOpenTemplate);
}

// An unreadable file and an empty one both give an empty list; only opened tells them apart.
QStringList ReadDataFileLines(const QString& path, bool& opened, const QByteArray& untilLine)
{
    QByteArray bytes;
    opened = ReadDataFileBytes(path, bytes, untilLine) == DataFileRead::Read;
    if (!opened)
        return {};
    QString text = plat::FromCp1252(bytes);
    // The pairs go first: were single "\r" replaced before them, "a\r\nb" would split into "a", ""
    // and "b".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break leaves one empty element after the split, which is no line. Just one is
    // dropped, so "a\n\n" still gives "a" and an empty line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Each line, the last included, ends in "\r\n"; TrimLineEnds takes trailing breaks off again.
QString DataFileHeader::InfoText() const
{
    QString text;
    for (const QString& line : infoLines)
        text += line + QStringLiteral("\r\n");
    return text;
}

namespace {

// Why a data file's header is no header: not read, or no "***" first, or
// an empty information block.
enum class HeaderRead { Read, NoHeader, NoInformation };

// Fills header only when the result is Read; on the other outcomes the caller's header keeps its
// old content. For example "***", "Site A", "###", "Type: X", "---" gives the comment "Site A\r\n"
// and the single information line "Type: X".
HeaderRead readHeader(const QString& path, DataFileHeader& header)
{
    bool opened = false;
    const QStringList lines = ReadDataFileLines(path, opened, "---");
    if (!opened || lines.isEmpty() || lines.first() != QLatin1String("***"))
        return HeaderRead::NoHeader;
    // A comment block when "###" comes before "---".
    bool commentBlock = false;
    // The block must be known before the lines are sorted: without a "###" ahead of "---", the
    // lines after "***" are information, not comments.
    for (const QString& l : lines) {
        if (l == QLatin1String("---"))
            break;
        if (l == QLatin1String("###")) {
            commentBlock = true;
            break;
        }
    }
    DataFileHeader h;
    // Index 0 is the "***" line already checked.
    qsizetype i = 1;
    if (commentBlock) {
        // The first comment line is kept even if it begins with "#"; later lines that begin with
        // "#" are left out. A "###" directly after "***" gives empty comments.
        for (bool first = true; i < lines.size() && lines[i] != QLatin1String("###"); ++i, first = false)
            if (first || !lines[i].startsWith(QLatin1Char('#')))
                h.comments += lines[i] + QStringLiteral("\r\n");
        ++i; // the "###" line
    }
    // If no "---" follows, the information block runs to the last line read.
    for (; i < lines.size() && lines[i] != QLatin1String("---"); ++i)
        h.infoLines << lines[i];
    if (h.infoLines.isEmpty())
        return HeaderRead::NoInformation;
    header = h;
    return HeaderRead::Read;
}

} // namespace

bool ReadDataFileHeader(const QString& path, DataFileHeader& header)
{
    return readHeader(path, header) == HeaderRead::Read;
}

// A missing control, or one that is not a plain text edit, reads as empty text, the same as an
// empty edit.
QString DialogControlText(QWidget* hDlg, int32_t id)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(Extensions::GetDlgItem(hDlg, id)))
        return edit->toPlainText();
    return {};
}

void SetDialogControlText(QWidget* hDlg, int32_t id, const QString& text)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(Extensions::GetDlgItem(hDlg, id)))
        edit->setPlainText(text);
}

// Only the first dot is taken out, so "1.2.3" becomes "12.3" before padding. A version of "." ends
// up empty and gives whenNone, as an empty one does.
QString PreviewedVersion(QString version, const QString& whenNone)
{
    const qsizetype dot = version.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        version.remove(dot, 1);
    return version.isEmpty() ? whenNone : PadString(version, true, 4, QStringLiteral("0"));
}

void ShowHeaderInDialog(QWidget* hDlg, const QString& info, const QString& comments)
{
    if (!hDlg)
        return;
    SetDialogControlText(hDlg, Extensions::kInformationControl, info);
    SetDialogControlText(hDlg, Extensions::kCommentControl, comments);
}

// Without a header only the information control is rewritten; the comment control keeps its text.
void ShowSavePreview(QWidget* hDlg, bool headerRead, const QString& info, const QString& comments,
                     const std::function<QString()>& ownInfo)
{
    if (headerRead) {
        ShowHeaderInDialog(hDlg, info, comments);
        return;
    }
    // Called before the dialog is tested, so ownInfo runs even when hDlg is null.
    const QString own = ownInfo();
    if (hDlg)
        SetDialogControlText(hDlg, Extensions::kInformationControl, own);
}

QString InvalidDataFileText(const QString& path, bool qelImport, bool qelSeparators)
{
    // A QEL file without its header and with lines that are no record
    // lines is refused as the QEL reader refuses it.
    const QString refusal = DataFileRefusalText(path);
    // A refusal from DataFileRefusalText outranks the header checks: when there is one, neither
    // the QEL check nor the header read runs.
    const QString noHeader = qelImport && refusal.isEmpty() ? QelHeaderRefusal(path, qelSeparators) : QString();
    if (!noHeader.isEmpty())
        return noHeader;
    // A header that starts as one and holds no information block is a
    // damaged header, named as such (the records are not looked at).
    DataFileHeader header;
    // Only NoInformation earns this wording; a file that does not begin with "***" gets the
    // general text below.
    if (refusal.isEmpty() && readHeader(path, header) == HeaderRead::NoInformation)
        return NLSFmt(QStringLiteral("The header of the data file %0:s is damaged: it holds no information "
                                     "block before its \"---\" line. Nothing was loaded."),
                      QStringList{path});
    return refusal.isEmpty() ? NLSFmt(QStringLiteral("This file is invalid.")) : NLSFmt(refusal, QStringList{path});
}

QString TrimLineEnds(QString text)
{
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

bool DataFileNameOK(const QString& path, const FileNameMessage& show)
{
    // Splitting at the last "/" keeps the folder out of the character check, so the colon in
    // "C:/data/a?b" passes and only "?" is refused. A path without "/" has an empty folder.
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(cut + 1);
    const QString folder = cut < 0 ? QString() : path.left(cut + 1);
    // Stops at the first forbidden character found, so one call shows at most one message.
    for (const QChar c : QStringLiteral("\\/:*?\"<>|")) {
        if (name.contains(c)) {
            show(QStringLiteral("The file name cannot contain the %0:s character"), QStringList{QString(c)},
                 QStringLiteral("File Save error"));
            return false;
        }
    }
    if (!AppFolderExists(folder)) {
        show(QStringLiteral("The folder%0:s%1:s%0:sdoes not exist"), QStringList{QStringLiteral("\r\n"), folder},
             QStringLiteral("File Save error"));
        return false;
    }
    return true;
}

namespace {

// Runs a dialog event's handler: a failure is captured and reported for the
// handler's name, and the dialog goes on.
template <typename F>
void atBoundary(const DataFileDialogHandlers& h, const QString& location, F&& f)
{
    app::TrappedHandler(std::forward<F>(f), [&] {
        if (h.report)
            h.report(location);
    });
}

} // namespace

// The connected lambdas hold h, prefix and dlg by reference. That holds because the connections
// end with dlg, which is destroyed before prefix and while the caller's handlers still exist.
DataFileChoice ShowDataFileDialog(bool save, QWidget* owner, const QString& fileName, const QString& folder,
                                  const QString& defaultExt, const QString& filter,
                                  const DataFileDialogHandlers& h)
{
    const QString prefix = save ? QStringLiteral("SaveDlg_") : QStringLiteral("LoadDlg_");
    Extensions::cCommonDialog dlg;
    QObject::connect(&dlg, &Extensions::cCommonDialog::InitDialog, &dlg, [&](QWidget* hDlg) {
        if (h.initDialog)
            atBoundary(h, prefix + QStringLiteral("InitDialog"), [&] { h.initDialog(hDlg); });
    });
    QObject::connect(&dlg, &Extensions::cCommonDialog::InitDone, &dlg, [&](QWidget* hDlg) {
        atBoundary(h, prefix + QStringLiteral("InitDone"), [&] { dlg.CentreDialog(hDlg, h.centreOver); });
    });
    QObject::connect(&dlg, &Extensions::cCommonDialog::FileChange, &dlg,
                     [&](QWidget* hDlg, const QString& name, const QString& path) {
                         if (h.fileChange)
                             atBoundary(h, prefix + QStringLiteral("FileChange"), [&] { h.fileChange(hDlg, name, path); });
                     });
    // The event's bool is left unnamed and unchanged, so the dialogOK handler cannot use it to
    // answer the dialog.
    QObject::connect(&dlg, &Extensions::cCommonDialog::DialogOK, &dlg, [&](QWidget* hDlg, bool&) {
        if (h.dialogOK)
            atBoundary(h, prefix + QStringLiteral("DialogOk"), [&] { h.dialogOK(hDlg); });
    });
    QObject::connect(&dlg, &Extensions::cCommonDialog::WMCommand, &dlg, [&](QWidget* hDlg, int32_t& wParam, int32_t&) {
        atBoundary(h, prefix + QStringLiteral("WMCommand"), [&] {
            // A WM_COMMAND wParam carries the control's id in its low word and a notification code
            // in the high word, hence the mask.
            if ((wParam & 0xFFFF) == Extensions::kHelpControl && h.help)
                h.help(hDlg);
        });
    });
    SetUpDataFileDialog(dlg, owner, fileName, folder, defaultExt, filter, save);
    if (save)
        dlg.ShowSave();
    else
        dlg.ShowOpen();
    if (dlg.hInstance() > 0)
        dlg.cdFreeLibrary();
    DataFileChoice choice;
    choice.path = dlg.FileName();
    // Without a choice the title stays unset; with one, the path's file name stands in for an
    // empty title.
    if (choice.Chosen())
        choice.title = dlg.FileTitle().isEmpty() ? QFileInfo(choice.path).fileName() : dlg.FileTitle();
    return choice;
}

void FillVersionList(QWidget* hDlg, const QStringList& versions)
{
    auto* list = qobject_cast<QComboBox*>(Extensions::GetDlgItem(hDlg, Extensions::kVersionListControl));
    if (!list)
        return;
    list->clear();
    list->addItems(versions);
    // Preselects the last version. An empty list gives index -1, no selection, and SelectedVersion
    // then returns its fallback.
    list->setCurrentIndex(list->count() - 1);
}

QString SelectedVersion(QWidget* hDlg, const QString& fallback)
{
    const auto* list = qobject_cast<QComboBox*>(Extensions::GetDlgItem(hDlg, Extensions::kVersionListControl));
    return list && list->currentIndex() >= 0 ? list->currentText() : fallback;
}

// Pads but never cuts: "Type" at width 6 with "X" gives "Type  : X", and a longer label pushes the
// colon right. HeaderLineValue gets the value back if the label holds no colon.
QString InfoBlockLine(const QString& label, int width, const QString& value)
{
    return label.leftJustified(width, QLatin1Char(' ')) + QStringLiteral(": ") + value;
}

// Ten characters give three pairs and drop the last four: "0102030405" becomes "01.02.03". Other
// lengths use the first and last two, so "0512" becomes "05.12".
QString FirmwareVersionText(const QString& version)
{
    if (version.size() == 10)
        return version.mid(0, 2) + QLatin1Char('.') + version.mid(2, 2) + QLatin1Char('.') + version.mid(4, 2);
    return version.left(2) + QLatin1Char('.') + version.right(2);
}

// True when at least one label occurs anywhere in the line, not just at its start; an empty label
// list gives false.
bool HeaderLineHolds(const QString& line, std::initializer_list<const char*> utf8Labels, Qt::CaseSensitivity cs)
{
    for (const char* label : utf8Labels)
        if (line.contains(QString::fromUtf8(label), cs))
            return true;
    return false;
}

QString HeaderLineValue(const QString& line)
{
    // Cuts at the first colon, so a value may hold colons itself: "Time: 10:30" gives "10:30".
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : line.mid(colon + 1).trimmed();
}

// defaultExt must include its dot, since it is compared with the name from the last dot on. With
// ".dat", "site.old" becomes "site.dat" when Replaced and "site.old.dat" otherwise; "site.DAT" and
// a name without a dot stay as they are.
QString ProposedDataFileName(const QString& path, const QString& defaultExt, ForeignExtension foreign)
{
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && name.mid(dot).compare(defaultExt, Qt::CaseInsensitive) != 0)
        name = (foreign == ForeignExtension::Replaced ? name.left(dot) : name) + defaultExt.toLower();
    return name;
}

} // namespace app

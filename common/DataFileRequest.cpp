// The programs' open and save requests of data files.
#include "common/DataFileRequest.h"

#include "common/Application.h"
#include "common/DataFileDialogs.h"
#include "common/DataFileRead.h"
#include "common/HexText.h"
#include "common/ProgramState.h"
#include "common/QelImage.h"
#include "common/Trap.h"
#include "extensions/DialogTemplates.h"
#include "platform/MessageSink.h"
#include "platform/System.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QWidget>

namespace app {

namespace {

constexpr int kYesNoQuestion = 4 + 32;
constexpr int kInformation = 64;

// A flag the program did not supply (null) counts as not set, so the failure is then trapped and
// reported.
bool set(const bool* flag) { return flag && *flag; }

// The folder a dialog kept, else the one of the user's data files.
QString startFolder(const QString& setting)
{
    // An empty stored value counts as none kept, so the first request falls back to the folder of
    // the user's data files.
    const QString stored = SettingText(AppGetUserSetting(AppGetAppType(), setting, QString()));
    return stored.isEmpty() ? DataFilesFolder() : stored;
}

// Keeps only the folder: for "/home/u/sets/a.dat" the setting becomes "/home/u/sets".
void storeFolder(const QString& setting, const QString& path)
{
    AppSaveUserSetting(AppGetAppType(), setting, QFileInfo(path).absolutePath());
}

} // namespace

// The first two digits lose their leading zero by going through a number and the last two stand as
// they are: "0104" gives "1.04", "1210" gives "12.10".
QString InfoBlockVersion(const QString& version)
{
    return QString::number(version.left(2).toInt()) + QLatin1Char('.') + version.right(2);
}

DataFileRequest::DataFileRequest(const DataFileProgram& program)
    : m_program(program)
{
}

DataFileRequest::~DataFileRequest() = default;

// Without a status receiver the text is dropped, so the requests may call this freely.
void DataFileRequest::Status(const QString& text) const
{
    if (m_status)
        m_status(text);
}

QString DataFileRequest::nls(const QString& text, const QStringList& values) const
{
    return m_program.texts.format(text, values);
}

// A program without folders of its own for QEL files keeps one folder for every request; otherwise
// an import and an export each remember their own, apart from the data files.
QString DataFileRequest::folderSetting(bool qel, bool import) const
{
    if (!m_program.qelFolders || !qel)
        return QStringLiteral("DataDirectory");
    return import ? QStringLiteral("ImportDirectory") : QStringLiteral("ExportDirectory");
}

// --- Header preview and information block --------------------------------------

bool DataFileRequest::ReadCommentsFromFile(QString& info, QString& comments, QString& version, const QString& path)
{
    return ReadHeader(info, comments, version, path, nullptr);
}

// Gives True only when the whole header was read. On a refusal info holds the "Not a Valid" text,
// while comments and infoLines stay as the caller passed them. Besides its parameters it sets
// m_headerSerial, which outlives the call.
bool DataFileRequest::ReadHeader(QString& info, QString& comments, QString& version, const QString& path,
                                 QStringList* infoLines)
{
    const DataFileProgram& p = m_program;
    bool valid = false;
    TrappedRun(
        set(p.helpersPassThrough),
        [&] {
            // Set before the file is touched, so that each early return below leaves this text in
            // info.
            info = nls(QStringLiteral("Not a Valid Radio Data File"));
            if (p.versionWhenNone)
                version = QString::fromLatin1(p.versionWhenNone);
            // Without this flag a file that names no serial number leaves the one of the
            // previously read header in place.
            if (p.serialStartsAfresh)
                m_headerSerial = QStringLiteral("10000000");
            if (!DataFileReadable(path))
                return;
            DataFileHeader header;
            if (!ReadDataFileHeader(path, header))
                return;
            // Each line is tested for both labels and the loop runs to the end, so when several
            // lines carry a label the last one wins.
            for (const QString& line : header.infoLines) {
                // The version is the last four characters of the line, whatever its label's length
                // or language: "Version     : 1.04" gives "1.04". It therefore relies on the line
                // ending right after the version.
                if (HeaderLineHolds(line, p.versionLabels, p.versionCase))
                    version = line.right(4);
                if (!HeaderLineHolds(line, p.serialLabels, p.serialCase))
                    continue;
                // A serial line with a colon gives the value after it, padded to 8 characters with
                // "0". One without a colon resets the serial to zeros, unless the program demands
                // the colon; then the earlier value stands.
                if (line.contains(QLatin1Char(':')))
                    m_headerSerial = PadString(HeaderLineValue(line), true, 8, QStringLiteral("0"));
                else if (!p.serialNeedsColon)
                    m_headerSerial = QStringLiteral("00000000");
            }
            info = header.InfoText();
            comments = header.comments;
            if (infoLines)
                *infoLines = header.infoLines;
            valid = true;
        },
        [&] {
            p.texts.report(QStringLiteral("ReadCommentsFromFile"));
            valid = false;
        });
    return valid;
}

// Runs for each file highlighted in the open dialog, and also with a null hDlg to judge a path
// alone. Either way it leaves m_headerValid for readRequest, which decides by it whether the file
// may be opened.
void DataFileRequest::FileChangedInLoadDlg(QWidget* hDlg, const QString&, const QString& path)
{
    TrappedRun(
        set(m_program.helpersPassThrough),
        [&] {
            QString info, comments, version;
            m_headerValid = ReadCommentsFromFile(info, comments, version, path);
            if (!m_headerValid)
                return;
            // The previewed version stays with the request: only a load sets
            // the version of the data in memory.
            m_previewVersion = app::PreviewedVersion(version, m_program.currentVersion);
            ShowHeaderInDialog(hDlg, info, comments);
        },
        [&] { m_program.texts.report(QStringLiteral("FileChangedInLoadDlg")); });
}

void DataFileRequest::FileChangedInSaveDialog(QWidget* hDlg, const QString&, const QString& path)
{
    TrappedRun(
        set(m_program.helpersPassThrough),
        [&] {
            QString info, comments, version;
            // Unlike the open dialog, a file without a header is an ordinary case here, since a
            // new name has none. ShowSavePreview then calls back for the block of the data to be
            // saved, and m_headerValid is not touched.
            const bool headerRead = ReadCommentsFromFile(info, comments, version, path);
            ShowSavePreview(hDlg, headerRead, info, comments, [&] { return ConstructRadioInfo(hDlg); });
        },
        [&] { m_program.texts.report(QStringLiteral("FileChangedInSaveDialog")); });
}

// Only factory mode offers a choice of versions; elsewhere the list's selection is ignored and the
// current version holds.
QString DataFileRequest::ChosenVersion(QWidget* hDlg) const
{
    return g_Program.factoryMode ? SelectedVersion(hDlg, m_program.currentVersion) : m_program.currentVersion;
}

QString DataFileRequest::RadioInfo(const QString& version) const
{
    // The date always comes first, its label padded to 12: "Date", eight blanks, ": " and the day
    // in the system's short format. The program's own fields follow in the order infoFields gives
    // them.
    QStringList lines{
        InfoBlockLine(nls(QStringLiteral("Date")), 12, QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat))};
    for (const InfoField& field : m_program.infoFields(version))
        lines << InfoBlockLine(nls(QString::fromLatin1(field.label)), field.width, field.value);
    // Joining puts CR LF between the lines only, so the trimming below changes something only when
    // the last field's value itself ends in CR or LF.
    const QString block = lines.join(QStringLiteral("\r\n"));
    return m_program.trimInfoBlock ? TrimLineEnds(block) : block;
}

// Not a mere text builder: with a dialog, and outside a QEL export, it first sets the program's
// version to the chosen one, and the block is then built for that version. With a null hDlg the
// version stays as it is. A trapped failure gives an empty block.
QString DataFileRequest::ConstructRadioInfo(QWidget* hDlg)
{
    QString block;
    TrappedRun(
        set(m_program.helpersPassThrough),
        [&] {
            if (hDlg && !g_Program.qelExport)
                *m_program.version = ChosenVersion(hDlg);
            // A QEL export describes the QEL version and leaves the program's own version alone.
            block = RadioInfo(g_Program.qelExport ? g_Program.qelVersion : *m_program.version);
        },
        [&] {
            m_program.texts.report(QStringLiteral("ConstructRadioInfo"));
            block.clear();
        });
    return block;
}

// DataFileNameOK hands over English text with its values apart; the translation happens here, just
// before the box is shown. A failure during the check counts as a refused name.
bool DataFileRequest::FileNameOK(const QString& path)
{
    bool ok = false;
    TrappedRun(
        set(m_program.helpersPassThrough),
        [&] {
            ok = DataFileNameOK(path, [this](const QString& text, const QStringList& values, const QString& title) {
                m_program.texts.box(nls(text, values), kInformation, nls(title));
            });
        },
        [&] {
            m_program.texts.report(QStringLiteral("FileNameOK"));
            ok = false;
        });
    return ok;
}

// With a source path the name comes from it: for "/home/u/site.QEL" and the default extension
// "dat" that is "site.dat", or "site.QEL.dat" when the program appends. Without a source, an empty
// saveName means a new file; a given one yields the current file's name or no proposal.
QString DataFileRequest::ProposedName(const QString& source, const QString& saveName) const
{
    if (!source.isEmpty())
        return ProposedDataFileName(source, m_defaultExt, m_program.foreignExtension);
    if (saveName.isEmpty())
        return m_program.newFileName(m_defaultExt);
    return m_program.proposeCurrentName ? g_Program.currentFileName : QString();
}

// --- Save ---------------------------------------------------------------------------

bool DataFileRequest::SaveRequest(QWidget* owner, const QString& name)
{
    bool saved = false;
    TrappedRun(
        set(m_program.requestsPassThrough), [&] { saved = saveRequest(owner, name); },
        [&] {
            m_program.texts.report(QStringLiteral("RequestSaveFile"));
            saved = false;
        });
    return saved;
}

// Settles the path first, by an agreed overwrite or through the dialog, then asks saveAllowed,
// writes, and only after a successful write records the file as the current one.
bool DataFileRequest::saveRequest(QWidget* owner, const QString& name)
{
    const DataFileProgram& p = m_program;
    const QString setting = folderSetting(g_Program.qelExport, false);
    const QString folder = startFolder(setting);
    QString path;
    QString title = name;
    QString proposeFrom;
    bool ask = true;
    if (!name.isEmpty()) {
        // The file the name stands for, by its full path.
        const QString full = p.namedFile(name);
        // An existing file is overwritten only after a Yes, and then no dialog appears: the
        // information block is built without one, and neither the name check nor the folder
        // setting is involved. A No opens the dialog with that same name proposed.
        if (!full.isEmpty() && QFileInfo(full).isFile()) {
            const int answer =
                p.texts.box(nls(QStringLiteral("File %0:s already exists. Overwrite?"), {name}), kYesNoQuestion, {});
            if (answer == plat::Answer::Yes) {
                *p.fileRadioInfo = ConstructRadioInfo(nullptr);
                path = full;
                title = QFileInfo(full).fileName();
                ask = false;
            } else {
                proposeFrom = name;
            }
        } else {
            // A name that stands for no file is not used itself; the proposal comes from the
            // current file's path. If that is empty too, ProposedName still sees the given name
            // and so does not make up a new file name.
            proposeFrom = *p.currentFilePath;
        }
    }
    if (ask) {
        QString proposed = ProposedName(proposeFrom, name);
        DataFileDialogHandlers handlers;
        handlers.report = p.texts.report;
        // Without a parent form, this object: it has no window, so the
        // dialog is centred on the screen's work area.
        handlers.centreOver = p.saveCentredOverParent ? static_cast<QObject*>(m_parent) : this;
        // The list is filled with one entry outside factory mode and during a QEL export, so the
        // panel shows the version that will be written without offering another.
        handlers.initDialog = [&p](QWidget* hDlg) {
            if (g_Program.factoryMode && !g_Program.qelExport)
                FillVersionList(hDlg, p.factoryVersions);
            else
                FillVersionList(hDlg, {g_Program.qelExport ? p.qelExportVersion : p.currentVersion});
        };
        handlers.fileChange = [this](QWidget* hDlg, const QString& n, const QString& f) { FileChangedInSaveDialog(hDlg, n, f); };
        // The panel's boxes exist only while the dialog is open, so the comment and the block are
        // taken here and not after ShowDataFileDialog returns.
        handlers.dialogOK = [this, &p](QWidget* hDlg) {
            *p.fileComment = TrimLineEnds(DialogControlText(hDlg, Extensions::kCommentControl));
            *p.fileRadioInfo = ConstructRadioInfo(hDlg);
        };
        handlers.help = [&p](QWidget* hDlg) { p.help(hDlg, kSaveDialogHelp); };
        // Repeats until a name passes or the user cancels. After a refusal the dialog starts again
        // in the original folder, with the refused name proposed for correction.
        for (;;) {
            const DataFileChoice choice = ShowDataFileDialog(true, owner, proposed, folder, m_defaultExt, m_filter, handlers);
            if (!choice.Chosen())
                return false; // cancelled: nothing changes
            path = choice.path;
            title = choice.title;
            if (FileNameOK(path))
                break;
            proposed = QFileInfo(path).fileName();
        }
        storeFolder(setting, path);
    }
    // Asked after the file is settled but before anything is written; a refusal leaves the current
    // file name and path as they were.
    if (p.saveAllowed && !p.saveAllowed())
        return false;
    Status(nls(QStringLiteral("Saving Data...")));
    if (!WriteDataFile(path)) {
        // The writer has said why; the file on disk is as it was.
        Status(QString());
        return false;
    }
    // Reached only after a successful write, so a failed one keeps the last action, the current
    // name and the current path.
    g_Program.lastAction =
        nls(QStringLiteral("Last Action: Saved to File ")) + QStringLiteral(" '") + title + QLatin1Char('\'');
    Status(p.savedPathAppended ? nls(QStringLiteral("Data Saved to ")) + path
                               : nls(QStringLiteral("Data Saved to %0:s"), {path}));
    g_Program.currentFileName = title;
    *p.currentFilePath = path;
    return true;
}

// --- Open ---------------------------------------------------------------------------

void DataFileRequest::SayRefusedUnlessTold(const plat::MessageRecorder& told) const
{
    if (told.shown.empty())
        m_program.texts.box(nls(QStringLiteral("This file is invalid.")), kInformation,
                            nls(QStringLiteral("File Open Error")));
}

void DataFileRequest::ReadRequest(QWidget* owner, const QString& name)
{
    TrappedRun(
        set(m_program.requestsPassThrough), [&] { readRequest(owner, name); },
        [&] { m_program.texts.report(QStringLiteral("RequestReadFile")); });
}

// Relies on chooseFileToOpen having read the chosen file's header, as m_headerValid is judged here
// and not set.
void DataFileRequest::readRequest(QWidget* owner, const QString& name)
{
    QString path;
    QString title;
    if (!chooseFileToOpen(owner, name, path, title))
        return;
    // A QEL file without a header whose lines are all record lines is read
    // from its first line, as the automation's load reads it.
    const bool qelImport = g_Program.qelImport;
    // A missing header is forgiven in one case only: a QEL import whose file
    // QelRecordsWithoutHeader accepts. Any other file is refused with its reason and never reaches
    // OpenDataFile.
    if (!m_headerValid && !(qelImport && QelRecordsWithoutHeader(path, m_program.qelSeparators))) {
        m_program.texts.box(InvalidDataFileText(path, qelImport, m_program.qelSeparators), kInformation,
                      nls(QStringLiteral("File Open Error")));
        return;
    }
    OpenDataFile(path, title);
}

// Gives True with path and title set, or False when there is nothing to open, the user having
// cancelled or been told already. A name that does not exist leads to the dialog, as an empty one
// does.
bool DataFileRequest::chooseFileToOpen(QWidget* owner, const QString& name, QString& path, QString& title)
{
    if (!name.isEmpty()) {
        const QFileInfo info(name);
        // Programs differ in which folders they refuse. With the flag set, only a name ending in
        // "/" whose folder holds at least one file is refused, and any other folder leads on to
        // the dialog; without it every existing folder is refused.
        const bool refused = m_program.folderRefusedWithSlashAndFiles
                                 ? name.endsWith(QLatin1Char('/')) && info.isDir() &&
                                       !QDir(name).entryList(QDir::Files).isEmpty()
                                 : info.exists() && info.isDir();
        if (refused) {
            m_program.texts.box(nls(QStringLiteral("This action is invalid.")), kYesNoQuestion,
                          nls(QStringLiteral("Procedure Halted")));
            return false;
        }
        // Anything there but a folder is the file to open; one that is no
        // data file is refused with its reason.
        if (info.exists() && !info.isDir()) {
            // No dialog is open, so this only reads the header to set m_headerValid and the
            // previewed version for the steps that follow.
            FileChangedInLoadDlg(nullptr, QString(), name);
            path = name;
            title = info.fileName();
            storeFolder(QStringLiteral("DataDirectory"), path);
            return true;
        }
    }
    // The same setting gives the starting folder and takes the chosen one, so a QEL import does
    // not move the data files' folder in a program that keeps them apart.
    const QString setting = folderSetting(g_Program.qelImport, true);
    DataFileDialogHandlers handlers;
    handlers.report = m_program.texts.report;
    handlers.centreOver = m_parent;
    handlers.fileChange = [this](QWidget* hDlg, const QString& n, const QString& f) { FileChangedInLoadDlg(hDlg, n, f); };
    handlers.help = [this](QWidget* hDlg) { m_program.help(hDlg, kOpenDialogHelp); };
    const DataFileChoice choice =
        ShowDataFileDialog(false, owner, QString(), startFolder(setting), m_defaultExt, m_filter, handlers);
    if (!choice.Chosen())
        return false; // cancelled: nothing changes
    path = choice.path;
    title = choice.title;
    storeFolder(setting, path);
    // The header is read again for the path actually chosen, so that m_headerValid and the
    // previewed version belong to it and not to the file last highlighted.
    if (!title.trimmed().isEmpty())
        FileChangedInLoadDlg(nullptr, QString(), path);
    return true;
}

} // namespace app

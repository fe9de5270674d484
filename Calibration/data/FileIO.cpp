// The open and save requests of calibration data files.
#include "data/FileIO.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/DataFileDialogs.h"
#include "common/DataFileRead.h"
#include "common/HTMLHelp.h"
#include "data/FileMapping.h"
#include "extensions/DialogTemplates.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "nls/NLS.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QWidget>

namespace vesko {

namespace {

// Takes an open or save request from the choice of a path to the update of the program's
// current-file globals. Opening first reads the file's header, which decides whether the file is
// valid and supplies its serial number, and only then maps the data. Saving settles the target and
// the information block first, either in the dialog's OK handler or after a confirmed overwrite,
// and then writes. The public request methods trap and report what the private ones throw. The
// current name, path and last action change only after the mapping has succeeded.
constexpr int kInformation = 64;
constexpr int kQuestion = 32;
constexpr int kYesNo = 4;
constexpr int32_t kOpenHelpContext = 100003;
constexpr int32_t kSaveHelpContext = 100004;
const QStringList kFactoryVersions{QStringLiteral("0100"), QStringLiteral("0101"), QStringLiteral("0102"),
                                   QStringLiteral("0103"), QStringLiteral("0104")};

QString dataDirectory()
{
    return app::SettingText(
        app::AppGetUserSetting(app::AppGetAppType(), QStringLiteral("DataDirectory"), plat::ProgramFolder()));
}

void storeDataDirectory(const QString& folder)
{
    app::AppSaveUserSetting(app::AppGetAppType(), QStringLiteral("DataDirectory"), folder);
}

// The program's NLSFmt fills placeholders in their order of appearance: a
// text that names a value twice ("%0:s%1:s%0:s") gets it twice.
QStringList inAppearanceOrder(const QString& text, const QStringList& values)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+):[sS]"));
    QStringList ordered;
    // For "%0:s%1:s%0:s" and the values a and b the result is a, b, a. A number beyond the end of
    // the list adds an empty text, so the later values keep their places.
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        ordered << values.value(it.next().captured(1).toInt());
    return ordered;
}

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// The version the dialog's list chooses: factory mode the selected entry
// (the newest when none is), customer mode 0104.
QString chosenVersion(QWidget* hDlg)
{
    return g_FactoryMode ? app::SelectedVersion(hDlg, QStringLiteral("0104")) : QStringLiteral("0104");
}

// An unknown firmware version shows nothing.
QString firmwareText(const QString& version)
{
    // Spaces and letter case are ignored in the comparison. It works on a copy because remove
    // changes the string it is called on.
    if (QString(version).remove(QLatin1Char(' ')).compare(QLatin1String("UNKNOWN"), Qt::CaseInsensitive) == 0)
        return {};
    return app::FirmwareVersionText(version);
}

// The information block for a calibration database version.
QString radioInfo(const QString& calVersion)
{
    const auto line = [](const char* label, int width, const QString& value) {
        return app::InfoBlockLine(NLSFmt(QString::fromLatin1(label)), width, value);
    };
    // ReadCommentsFromFile finds the serial number and the database version in a header by their
    // labels, so a change to those two labels has to be made there as well.
    const QStringList lines{
        line("Date", 12, QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)),
        line("Radio Model", 20, app::AppGetRadioModel(g_AttachedRadioModel)),
        line("Radio Serial Number", 20, g_RadioSerialNumber),
        line("Firmware Version", 20, firmwareText(g_FirmwareVersion)),
        line("Hardware Version", 20, g_HardwareVersion),
        line("Cal Database Version", 20, calVersion),
        line("Prog Database Version", 0, g_ProgDatabaseVersion),
    };
    return lines.join(QStringLiteral("\r\n"));
}

void reportAt(const QString& location) { DisplayError(location); }

} // namespace

clsFileIO::clsFileIO()
    : m_defaultExt(app::AppGetString(515))
    , m_filter(app::AppGetString(511))
{
}

clsFileIO::~clsFileIO() = default;

void clsFileIO::status(const QString& text) const
{
    // The status callback is optional; without one the text is dropped.
    if (m_status)
        m_status(text);
}

// --- Header preview -------------------------------------------------------------

bool clsFileIO::ReadCommentsFromFile(QString& info, QString& comments, QString& version, const QString& path)
{
    try {
        // Set before the first check, so that a caller gets this text and version 0000 when the
        // file is missing or its header cannot be read.
        info = NLSFmt(QStringLiteral("Not a Valid Radio Data File"));
        version = QStringLiteral("0000");
        if (!FileExists(path))
            return false;
        app::DataFileHeader header;
        if (!app::ReadDataFileHeader(path, header))
            return false;
        for (const QString& line : header.infoLines) {
            // The version is the last four characters of its line, so nothing may follow it there.
            // If several lines match, the last one counts.
            if (line.contains(QLatin1String("Cal Database Version:"), Qt::CaseInsensitive))
                version = line.right(4);
            if (line.contains(QLatin1String("Radio Serial Number"))) {
                const qsizetype colon = line.indexOf(QLatin1Char(':'));
                // A line without a colon gives eight zeros; otherwise the trimmed text behind the
                // first colon is padded to eight characters with zeros.
                m_fileSerialNumber = colon < 0 ? QStringLiteral("00000000")
                                               : PadString(line.mid(colon + 1).trimmed(), true, 8, QStringLiteral("0"));
            }
        }
        info = header.InfoText();
        comments = header.comments;
        return true;
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("ReadCommentsFromFile"));
        return false;
    }
}

// Serves as the dialog's file-change handler and is also called directly by readRequest with a
// null dialog. In that case it only validates: m_validFile and the serial number are updated and
// nothing is displayed.
void clsFileIO::FileChangedInLoadDlg(QWidget* hDlg, const QString&, const QString& path)
{
    try {
        QString info, comments, version;
        m_validFile = ReadCommentsFromFile(info, comments, version, path);
        if (!hDlg || !m_validFile)
            return;
        app::ShowHeaderInDialog(hDlg, info, comments);
        // A dotted version loses its dot before it is padded: 1.04 becomes 104 and is then filled
        // to four characters.
        version.remove(QLatin1Char('.'));
        m_previewVersion = version.isEmpty() ? QStringLiteral("0104") : PadString(version, true, 4, QStringLiteral("0"));
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("FileChangedInLoadDlg"));
    }
}

void clsFileIO::FileChangedInSaveDialog(QWidget* hDlg, const QString&, const QString& path)
{
    try {
        QString info, comments, version;
        const bool headerRead = ReadCommentsFromFile(info, comments, version, path);
        // A path without a readable header, such as a new file name, leaves the earlier preview
        // version in place.
        if (headerRead)
            m_previewVersion = version;
        // Builds the block with radioInfo and not with ConstructRadioInfo, because the latter
        // would change g_CalDatabaseVersion while the user is still browsing.
        app::ShowSavePreview(hDlg, headerRead, info, comments,
                             [&] { return radioInfo(hDlg ? chosenVersion(hDlg) : g_CalDatabaseVersion); });
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("FileChangedInSaveDialog"));
    }
}

QString clsFileIO::ConstructRadioInfo(QWidget* hDlg)
{
    try {
        // With a dialog, the version chosen there becomes the program's database version, so this
        // call does more than compose text. Without one, the present version stays.
        if (hDlg)
            g_CalDatabaseVersion = chosenVersion(hDlg);
        return radioInfo(g_CalDatabaseVersion);
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("ConstructRadioInfo"));
        return {};
    }
}

bool clsFileIO::FileNameOK(const QString& path)
{
    try {
        return app::DataFileNameOK(path, [](const QString& text, const QStringList& values, const QString& title) {
            NLSMsgBox(NLSFmt(text, inAppearanceOrder(text, values)), kInformation, NLSFmt(title));
        });
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("FileNameOK"));
        return false;
    }
}

QString clsFileIO::ProposedName(const QString& source, const QString& saveName) const
{
    // A source gives a name derived from it. With neither source nor saveName the name is built
    // from the serial number, so radio 00001234 gives KV4700-00001234 and the extension. A
    // saveName without a source, which happens when no file is current, proposes nothing.
    if (!source.isEmpty())
        return app::ProposedDataFileName(source, m_defaultExt, app::ForeignExtension::Appended);
    if (saveName.isEmpty())
        return QStringLiteral("KV4700-") + g_RadioSerialNumber + m_defaultExt.toLower();
    return {};
}

// --- Requests -------------------------------------------------------------------

void clsFileIO::RequestReadFile(QWidget* form, const QString& path)
{
    try {
        readRequest(form, path);
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("RequestReadFile"));
    }
}

void clsFileIO::readRequest(QWidget* form, const QString& given)
{
    QString path;
    QString name;
    bool chosen = false;
    // A given path that does not exist is not an error here: the open dialog is shown instead.
    if (!given.isEmpty() && QFileInfo::exists(given)) {
        if (QFileInfo(given).isDir()) {
            NLSMsgBox(NLSFmt(QStringLiteral("This action is invalid.")), kYesNo + kQuestion,
                      NLSFmt(QStringLiteral("Procedure Halted")));
            return;
        }
        FileChangedInLoadDlg(nullptr, QString(), given);
        path = given;
        // Without a slash lastIndexOf returns -1, so the name starts at 0 and is the whole text.
        name = given.mid(given.lastIndexOf(QLatin1Char('/')) + 1);
        // The folder is remembered before the file is judged, so the next dialog starts there even
        // when this file is refused.
        storeDataDirectory(folderOf(path));
        chosen = true;
    }
    if (!chosen) {
        app::DataFileDialogHandlers handlers;
        handlers.report = reportAt;
        handlers.centreOver = m_parent;
        handlers.fileChange = [this](QWidget* hDlg, const QString& n, const QString& p) { FileChangedInLoadDlg(hDlg, n, p); };
        handlers.help = [](QWidget* hDlg) { ShowContextHelp(hDlg, kOpenHelpContext, app::kHelpTopic); };
        const app::DataFileChoice choice =
            app::ShowDataFileDialog(false, form, QString(), dataDirectory(), m_defaultExt, m_filter, handlers);
        if (!choice.Chosen())
            return; // cancelled: nothing changes
        path = choice.path;
        name = choice.title;
        storeDataDirectory(folderOf(path));
        // The header is read again for the path finally chosen, so that m_validFile and
        // m_fileSerialNumber belong to that file and not to another one previewed in the dialog.
        if (!name.trimmed().isEmpty())
            FileChangedInLoadDlg(nullptr, name, path);
    }
    if (!m_validFile) {
        // A specific reason for the refusal takes precedence; an empty one falls back to the
        // general message.
        const QString refusal = app::DataFileRefusalText(path);
        NLSMsgBox(refusal.isEmpty() ? NLSFmt(QStringLiteral("This file is invalid.")) : NLSFmt(refusal, QStringList{path}),
                  kInformation, NLSFmt(QStringLiteral("File Open Error")));
        return;
    }
    status(NLSFmt(QStringLiteral("Opening ")) + path + QStringLiteral("..."));
    // The file's own serial number, unless the file is refused: the reader
    // then leaves the identity as it found it.
    const QString previousSerial = g_RadioSerialNumber;
    // Set ahead of the mapping, so that the mapping already runs under the file's serial number.
    g_RadioSerialNumber = m_fileSerialNumber;
    if (MapDataFromFile(path)) {
        g_CurrentFileName = name;
        g_CurrentFilePath = path;
        g_LastAction = NLSFmt(QStringLiteral("Last Action: Opened File ")) + QLatin1Char('\'') + name + QLatin1Char('\'');
    } else {
        g_RadioSerialNumber = previousSerial;
    }
    // Clears the "Opening" text after success and after refusal alike.
    status(QString());
}

bool clsFileIO::RequestSaveFile(QWidget* form, const QString& fileName)
{
    try {
        return saveRequest(form, fileName);
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("RequestSaveFile"));
        return false;
    }
}

bool clsFileIO::saveRequest(QWidget* form, const QString& fileName)
{
    // From here on source is the path to write to or to derive a proposal from, saveName is the
    // name shown to the user, and ask tells whether the save dialog is needed.
    QString source = fileName;
    QString saveName;
    bool ask = true;
    if (!fileName.isEmpty()) {
        // The current file, by its full path.
        const QFileInfo current(g_CurrentFilePath);
        // The overwrite question is put only if the requested name is that of the current file and
        // the file still exists on disk.
        if (!g_CurrentFilePath.isEmpty() && current.fileName() == fileName && current.isFile()) {
            const int answer = NLSMsgBox(NLSFmt(QStringLiteral("File %0:s already exists. Overwrite?"), QStringList{fileName}),
                                         kYesNo + kQuestion);
            // Any answer but yes leaves ask set and source at the bare file name, so the save
            // dialog opens with a proposal made from that name.
            if (answer == plat::Answer::Yes) {
                // No dialog runs on this path, so its OK handler cannot build the information
                // block; it is built here with the present database version.
                g_DataFileInfo = ConstructRadioInfo(nullptr);
                saveName = fileName;
                source = g_CurrentFilePath;
                ask = false;
            }
        } else {
            // A name other than the current file's is not written directly. The dialog opens with
            // a proposal made from the current path, or with an empty one when there is no current
            // file.
            saveName = fileName;
            source = g_CurrentFilePath;
        }
    }
    if (ask) {
        QString proposed = ProposedName(source, saveName);
        app::DataFileDialogHandlers handlers;
        handlers.report = reportAt;
        handlers.centreOver = m_parent;
        handlers.initDialog = [](QWidget* hDlg) {
            // Customer mode lists a single version, in line with chosenVersion, which returns 0104
            // there whatever is selected.
            app::FillVersionList(hDlg, g_FactoryMode ? kFactoryVersions : QStringList{QStringLiteral("0104")});
        };
        handlers.fileChange = [this](QWidget* hDlg, const QString& n, const QString& p) { FileChangedInSaveDialog(hDlg, n, p); };
        // The comment text and the version are taken from the dialog's controls here, while the
        // dialog still exists; after it closes only the path and the title remain.
        handlers.dialogOK = [this](QWidget* hDlg) {
            g_DataFileComments = app::TrimLineEnds(app::DialogControlText(hDlg, Extensions::kCommentControl));
            g_DataFileInfo = ConstructRadioInfo(hDlg);
        };
        handlers.help = [](QWidget* hDlg) { ShowContextHelp(hDlg, kSaveHelpContext, app::kHelpTopic); };
        // Repeats until FileNameOK accepts the path or the user cancels. A refused name is offered
        // again for correction.
        for (;;) {
            const app::DataFileChoice choice =
                app::ShowDataFileDialog(true, form, proposed, dataDirectory(), m_defaultExt, m_filter, handlers);
            if (!choice.Chosen())
                return false; // cancelled: nothing changes
            source = choice.path;
            saveName = choice.title;
            if (FileNameOK(source))
                break;
            proposed = saveName;
        }
        // Reached only with an accepted name, so a cancelled or refused choice does not move the
        // remembered folder.
        storeDataDirectory(folderOf(source));
    }
    status(NLSFmt(QStringLiteral("Saving Data...")));
    // The globals below are left untouched on failure, so the program keeps naming the earlier
    // file as current.
    if (!MapDataToFile(source)) {
        // The writer has said why; the file on disk is as it was.
        status(QString());
        return false;
    }
    g_LastAction = NLSFmt(QStringLiteral("Last Action: Saved to File ")) + QStringLiteral(" '") + saveName + QLatin1Char('\'');
    status(NLSFmt(QStringLiteral("Data Saved to ")) + source);
    g_CurrentFileName = saveName;
    // The next save compares its name with this path to recognise the current file and offer to
    // overwrite it.
    g_CurrentFilePath = source;
    return true;
}

} // namespace vesko

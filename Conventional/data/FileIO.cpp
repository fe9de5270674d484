/*
 * Carries out the open and save requests for data files, from the choice of a path to the mapping
 * between file and working database. Unless the path is already settled, a request shows a file
 * dialog whose callbacks come back into the class to preview a header or build the radio info.
 * Opening checks the header and the item-0 record before it empties the tables and maps the file;
 * a mapping that fails ends in the default configuration. Saving settles path, comment and radio
 * info before the writer runs. The flags g_QELImport and g_QELExport choose the format and must be
 * set before the object is built.
 */
#include "data/FileIO.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/DataFileDialogs.h"
#include "common/DataFileRead.h"
#include "common/QelImage.h"
#include "data/DataFunc.h"
#include "data/FileMapping.h"
#include "qel/QelFile.h"
#include "extensions/DialogTemplates.h"
#include "extensions/Extensions.h"
#include "pagefunc/BusyState.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/FileExists.h"
#include "pagefunc/HelpLocale.h"
#include "pagefunc/IdentPools.h"
#include "pagefunc/ModeChange.h"
#include "pagefunc/UserMenu.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "nls/NLS.h"
#include "shell/PageTreeWindow.h"
#include "validation/UnsupportedFeatures.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>

namespace mavek {

namespace {

constexpr int32_t kOpenHelpTopic = 100003;
constexpr int32_t kSaveHelpTopic = 100004;

// A file may carry its labels in English, French or Spanish, whatever language runs now. The
// accents are UTF-8 bytes; "donn\303\251es" uses octal because a hex escape would take the
// following "e" as one more digit.
const std::initializer_list<const char*> kVersionLabels{"Database Version", "Version de la base de donn\303\251es",
                                                        "Versi\xc3\xb3n de base de datos"};
const std::initializer_list<const char*> kSerialLabels{"Radio Serial Number", "Num\xc3\xa9ro de s\xc3\xa9rie radio",
                                                       "N\xc3\xbamero de serie de la radio"};
// Offered in the save dialog in factory mode only; otherwise the list holds just "0104", or "0307"
// for a QEL export.
const QStringList kFactoryVersions{QStringLiteral("0100"), QStringLiteral("0101"), QStringLiteral("0102"),
                                   QStringLiteral("0103"), QStringLiteral("0104")};

bool holdsLabel(const QString& line, std::initializer_list<const char*> labels)
{
    return app::HeaderLineHolds(line, labels, Qt::CaseInsensitive);
}

void reportAt(const QString& location) { DisplayError(location); }

// The item-0 record line of a data file (the leading "f" of the newer
// record form removed); empty when there is none.
QString itemZeroRecord(const QString& path)
{
    // The flag is not looked at: a file that yields no lines ends in the same empty result as one
    // without an item 0.
    bool opened = false;
    for (QString line : app::ReadDataFileLines(path, opened)) {
        // Has to come before the test, since a leading "f" would keep "0000" from being at the
        // start. The loop holds a copy of the line, so it can be changed here.
        CheckForNewRecordFormat(line);
        if (line.startsWith(QStringLiteral("0000")))
            return line;
    }
    return {};
}

// Characters of a record line, 1-based as the layout counts them.
QString chars(const QString& line, int from, int to) { return line.mid(from - 1, to - from + 1); }

// Turns each pair of hex digits into one character, so "30313034" becomes "0104"; a single digit
// left at the end is dropped.
QString hexToText(const QString& hex)
{
    QString out;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        out += QChar(ConHexByteToInt(hex.mid(i, 2)));
    return out;
}

// Translates the text itself, so callers pass the untranslated wording.
void critical(const QString& text) { NLSMsgBox(NLSFmt(text), 16); }

// The import argument matters for QEL files only; the program's own files share one folder setting
// for opening and saving.
QString dataFolderSetting(bool qel, bool import)
{
    if (!qel)
        return QStringLiteral("DataDirectory");
    return import ? QStringLiteral("ImportDirectory") : QStringLiteral("ExportDirectory");
}

// The program folder is the default handed over with the setting.
QString startFolder(const QString& setting)
{
    return app::SettingText(app::AppGetUserSetting(app::AppGetAppType(), setting, plat::ProgramFolder()));
}

// Keeps the folder of the file, not the file itself, as the starting point of the next request
// with this setting.
void storeFolder(const QString& setting, const QString& path)
{
    app::AppSaveUserSetting(app::AppGetAppType(), setting, QFileInfo(path).absolutePath());
}

// The status text of the busy state, the three limits empty.
void status(const QString& text) { UpdateStatusBar({}, {}, {}, text); }

} // namespace

// Extension and filter are fixed here from the flags as they stand now; changing a flag later does
// not change what the dialogs of this object offer.
clsFileIO::clsFileIO()
{
    if (g_QELImport || g_QELExport) {
        m_defaultExt = app::AppGetString(504);
        m_filter = app::AppGetString(501);
    } else {
        m_defaultExt = app::AppGetString(514);
        m_filter = app::AppGetString(510);
    }
}

clsFileIO::~clsFileIO() = default;

// --- Header preview -----------------------------------------------------------

bool clsFileIO::ReadCommentsFromFile(QString& strInfo, QString& strComments, QString& strVersion,
                                     const QString& strFileName)
{
    try {
        // The refusal text is set first so that every early return leaves it in strInfo. The
        // serial number is reset as well, otherwise that of the file previewed before would stay
        // with this one.
        strInfo = NLSFmt(QStringLiteral("Not a Valid Radio Data File"));
        m_serialNumber = QStringLiteral("10000000");
        if (!FileExists(strFileName))
            return false;
        app::DataFileHeader header;
        if (!app::ReadDataFileHeader(strFileName, header))
            return false;
        for (const QString& line : header.infoLines) {
            // Takes the last four characters as they stand: a line ending in "1.04" gives "1.04",
            // not the stored form "0104".
            if (holdsLabel(line, kVersionLabels))
                strVersion = line.right(4);
            if (holdsLabel(line, kSerialLabels)) {
                // A label without a colon gives all zeros, while a header without the label keeps
                // the "10000000" set above. A short number such as 4711 is filled up with zeros to
                // eight characters.
                const qsizetype colon = line.indexOf(QLatin1Char(':'));
                m_serialNumber = colon < 0 ? QStringLiteral("00000000")
                                           : PadString(line.mid(colon + 1).trimmed(), true, 8, QStringLiteral("0"));
            }
        }
        strInfo = header.InfoText();
        strComments = header.comments;
        return true;
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("ReadCommentsFromFile"));
        return false;
    }
}

// Serves the dialog's selection change and, with a null hDlg, readRequest itself. What it leaves
// in m_validFile and m_serialNumber is what readRequest later decides on and stores.
void clsFileIO::FileChangedInLoadDlg(QWidget* hDlg, const QString&, const QString& strFilePath)
{
    try {
        QString info, comments, version;
        m_validFile = ReadCommentsFromFile(info, comments, version, strFilePath);
        if (!m_validFile)
            return;
        // The previewed version stays with the request: only a load sets the
        // version of the data in memory.
        m_previewVersion = app::PreviewedVersion(version, QStringLiteral("0104"));
        app::ShowHeaderInDialog(hDlg, info, comments);
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("FileChangedInLoadDlg"));
    }
}

void clsFileIO::FileChangedInSaveDialog(QWidget* hDlg, const QString&, const QString& strFilePath)
{
    try {
        QString info, comments, version;
        const bool headerRead = ReadCommentsFromFile(info, comments, version, strFilePath);
        // The radio info is passed as a function, not as text, because building it also sets
        // g_DatabaseVersion from the dialog.
        app::ShowSavePreview(hDlg, headerRead, info, comments, [&] { return ConstructRadioInfo(hDlg); });
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("FileChangedInSaveDialog"));
    }
}

// Builds the header block from the settings in memory and, when a dialog is given and no QEL
// export runs, first sets g_DatabaseVersion from it. A null hDlg leaves that version alone, as an
// overwrite without a dialog needs. A failure is reported and gives empty text.
QString clsFileIO::ConstructRadioInfo(QWidget* hDlg)
{
    try {
        if (hDlg && !g_QELExport) {
            // No version chosen (no list, or nothing selected): the newest.
            g_DatabaseVersion = g_FactoryMode ? app::SelectedVersion(hDlg, QStringLiteral("0104")) : QStringLiteral("0104");
        }
        const QString version = g_QELExport ? g_QELVersion : g_DatabaseVersion;
        const QString firmware = app::FirmwareVersionText(g_FirmwareVersion);
        // "0104" becomes "1.04": the number conversion drops the leading zero of the first half,
        // the second half stays as text.
        const QString versionText =
            QString::number(version.left(2).toInt()) + QLatin1Char('.') + version.right(2);
        auto line = [](const char* label, int width, const QString& value) {
            return app::InfoBlockLine(NLSFmt(QString::fromLatin1(label)), width, value);
        };
        const QStringList lines{
            line("Date", 12, QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)),
            line("Radio Model", 20, GetStaticData(QStringLiteral("cboRadioModel"))),
            line("Radio Serial Number", 20, GetStaticData(QStringLiteral("txtRadioSerialNumber"))),
            line("Firmware Version", 20, firmware),
            line("Hardware Version", 20, g_RadioVersion),
            line("Database Version", 20, versionText),
        };
        return app::TrimLineEnds(lines.join(QStringLiteral("\r\n")));
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("ConstructRadioInfo"));
        return {};
    }
}

// Reads the version out of the item-0 record and refuses the file when ValidateDatabaseVersion
// does not accept it. Each refusal shows its own message, so the caller only has to stop.
bool clsFileIO::CheckForValidDBVersionNumber(const QString& strFileName)
{
    try {
        const QString record = itemZeroRecord(strFileName);
        if (record.isEmpty()) {
            critical(QStringLiteral("Data file corrupted, Item 0 not found."));
            return false;
        }
        const bool qel = chars(record, 7, 12) == QLatin1String("51454C");
        // The two formats keep the version at different places. Either way eight hex digits give
        // four characters, for example "30313034" gives "0104".
        const QString version = hexToText(qel ? chars(record, 25, 32) : chars(record, 19, 26));
        if (ValidateDatabaseVersion(version))
            return true;
        g_LastError = NLSFmt(QStringLiteral("The main database is not supported by your application.")) +
                      QStringLiteral("\r\n") + NLSFmt(QStringLiteral("Contact your authorised Dolv dealer for an update."));
        NLSMsgBox(g_LastError, 64);
        // The reader does not know the version: the open ends here.
        return false;
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("CheckForValidDBVersionNumber"));
        return false;
    }
}

// Decides from the item-0 record whether the file belongs to a conventional radio. The record
// layout follows the marker in characters 7 to 12, while the last test, for the QEL model, depends
// on g_QELImport.
bool clsFileIO::ValidModel(const QString& strFileName)
{
    try {
        const QString record = itemZeroRecord(strFileName);
        if (record.isEmpty()) {
            critical(QStringLiteral("Data file corrupted, Item 0 not found."));
            return false;
        }
        const QString marker = chars(record, 7, 12);
        const bool qel = marker == QLatin1String("51454C");
        QString type;
        if (qel) {
            type = chars(record, 21, 22);
        } else {
            const QString digit = chars(record, 15, 16);
            // Both accepted codes are folded into "31" and anything else into "32", so the single
            // comparison below serves both formats.
            type = digit == QLatin1String("31") || digit == QLatin1String("32") ? QStringLiteral("31") : QStringLiteral("32");
        }
        // Decoding starts at character 7 of the record, so the seventh character of this text
        // comes from record characters 19 and 20; "34" there gives "4".
        const QString text = hexToText(record.mid(6));
        if (type.isEmpty())
            return true;
        if (type != QLatin1String("31")) {
            critical(QStringLiteral(
                "Invalid radio model.  This application supports reading and programming conventional radios only."));
            return false;
        }
        // Comes after the model test, so a record with a foreign marker and no accepted model code
        // is refused with the model message instead of this one.
        if (marker != QLatin1String("4B5634") && !qel) {
            critical(QStringLiteral("Data file corrupted, Item 0 not found."));
            return false;
        }
        if (g_QELImport) {
            const QString seventh = text.mid(6, 1);
            if (seventh != QLatin1String("4") && seventh != QLatin1String("5") && seventh != QLatin1String("6")) {
                critical(QStringLiteral("Importing an unsupported QEL radio model.  This application only supports QEL "
                                        "3906 and 3908 data."));
                return false;
            }
        }
        return true;
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("ValidModel"));
        return false;
    }
}

bool clsFileIO::IdentityAccepted(const QString& strFileName)
{
    // The model first: a file without an item 0 is told so once.
    return ValidModel(strFileName) && CheckForValidDBVersionNumber(strFileName);
}

bool clsFileIO::FileNameOK(const QString& strFileName)
{
    try {
        // The check hands over untranslated text, values and title; translation happens here, just
        // before the message is shown.
        return app::DataFileNameOK(strFileName, [](const QString& text, const QStringList& values, const QString& title) {
            NLSMsgBox(NLSFmt(text, values), 64, NLSFmt(title));
        });
    } catch (...) {
        plat::Err().Capture();
        DisplayError(QStringLiteral("FileNameOK"));
        return false;
    }
}

// --- Requests -----------------------------------------------------------------

QString clsFileIO::proposal(const QString& from, const QString& strFileName) const
{
    // With nothing to start from, a nameless request gets a name made from the stored serial
    // number, such as "KV4700-00004711" with the extension added. A named one falls back to the
    // current file name; saveRequest comes here that way when no current path is known.
    if (from.isEmpty()) {
        if (strFileName.isEmpty()) {
            return app::AppGetDbFileExtension(QStringLiteral("KV4700-") +
                                              GetStaticData(QStringLiteral("txtRadioSerialNumber")));
        }
        return g_CurrentFileName;
    }
    return app::ProposedDataFileName(from, m_defaultExt);
}

bool clsFileIO::RequestSaveFile(QWidget* owner, const QString& strFileName)
{
    // Every failure ends the request with False, reported, nothing changed.
    try {
        return saveRequest(owner, strFileName);
    } catch (...) {
        // In debug mode the exception goes on to the caller unchanged, before anything is captured
        // or shown.
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("RequestSaveFile"));
        return false;
    }
}

// Settles the path first, either by a confirmed overwrite or by the dialog, then checks the
// features, writes, and only after a good write makes the file the current one.
bool clsFileIO::saveRequest(QWidget* owner, const QString& strFileName)
{
    const QString setting = dataFolderSetting(g_QELExport, false);
    const QString folder = startFolder(setting);
    QString path;
    QString name = strFileName;
    // These two carry the outcome of the overwrite question: ask stays true unless the user
    // agreed, and proposeFrom is the name the dialog then starts with.
    bool ask = true;
    QString proposeFrom;
    if (!strFileName.isEmpty()) {
        // The current file, by its full path.
        const bool exists = !g_CurrentFilePath.isEmpty() && QFileInfo(g_CurrentFilePath).fileName() == strFileName &&
                            QFileInfo(g_CurrentFilePath).isFile();
        if (exists) {
            const int answer = NLSMsgBox(NLSFmt(QStringLiteral("File %0:s already exists. Overwrite?"), QStringList{strFileName}),
                                         4 + 32);
            if (answer == plat::Answer::Yes) {
                // No dialog will run its dialogOK here, so the radio info is built now; the
                // comment in memory stays as it is.
                g_FileRadioInfo = ConstructRadioInfo(nullptr);
                path = g_CurrentFilePath;
                ask = false;
            } else {
                proposeFrom = strFileName;
            }
        } else {
            proposeFrom = g_CurrentFilePath;
        }
    }
    if (ask) {
        QString proposed = proposal(proposeFrom, strFileName);
        app::DataFileDialogHandlers handlers;
        handlers.report = reportAt;
        handlers.centreOver = this; // no window: the work area
        handlers.initDialog = [](QWidget* hDlg) {
            if (g_FactoryMode && !g_QELExport)
                app::FillVersionList(hDlg, kFactoryVersions);
            else
                app::FillVersionList(hDlg, {g_QELExport ? QStringLiteral("0307") : QStringLiteral("0104")});
        };
        handlers.fileChange = [this](QWidget* hDlg, const QString& n, const QString& p) { FileChangedInSaveDialog(hDlg, n, p); };
        // Comment and version are taken from the controls while the dialog still exists; the
        // writer runs only after it has closed.
        handlers.dialogOK = [this](QWidget* hDlg) {
            g_FileComment = app::TrimLineEnds(app::DialogControlText(hDlg, Extensions::kCommentControl));
            g_FileRadioInfo = ConstructRadioInfo(hDlg);
        };
        handlers.help = [](QWidget*) { ShowContextHelp(nullptr, kSaveHelpTopic, kHelpTopic); };
        // A refused name brings the dialog back with that name proposed, until one is accepted or
        // the user cancels. The folder is stored only after the loop, so a refused choice does not
        // move the starting folder.
        for (;;) {
            const app::DataFileChoice choice =
                app::ShowDataFileDialog(true, owner, proposed, folder, m_defaultExt, m_filter, handlers);
            if (!choice.Chosen())
                return false; // cancelled: nothing changes
            path = choice.path;
            name = choice.title;
            if (FileNameOK(path))
                break;
            proposed = QFileInfo(path).fileName();
        }
        storeFolder(setting, path);
    }
    // Stands before the writer, so a refusal here leaves the file on disk untouched.
    if (!CheckUnsupportedFeatures(false))
        return false;
    status(NLSFmt(QStringLiteral("Saving Data...")));
    // Must be cleared right before writing: the flag is how this method learns that a writer
    // failed, and a true left from earlier would turn a good save into a failed one.
    g_ErrorLogged = false;
    if (g_QELExport)
        MapDataToQelFile(path);
    else
        MapDataToFile(path);
    if (g_ErrorLogged) {
        // The writer has reported why; the file on disk is as it was.
        status(QString());
        return false;
    }
    g_LastAction = NLSFmt(QStringLiteral("Last Action: Saved to File ")) + QStringLiteral(" '") + name + QStringLiteral("'");
    status(NLSFmt(QStringLiteral("Data Saved to %0:s"), QStringList{path}));
    // Set only after a good write. The next save compares its name with this path to decide
    // whether to ask about overwriting.
    g_CurrentFileName = name;
    g_CurrentFilePath = path;
    return true;
}

void clsFileIO::RequestReadFile(QWidget* owner, const QString& strFileName)
{
    try {
        readRequest(owner, strFileName);
    } catch (...) {
        if (g_DebugMode)
            throw;
        plat::Err().Capture();
        DisplayError(QStringLiteral("RequestReadFile"));
    }
}

// Picks a path, lets header, format and identity checks refuse it, and only then replaces the
// configuration in memory. Up to the "Opening" status a return leaves the loaded data as they
// were.
void clsFileIO::readRequest(QWidget* owner, const QString& strFileName)
{
    QString path;
    QString name;
    bool chosen = false;
    if (!strFileName.isEmpty()) {
        const QFileInfo info(strFileName);
        // Only a path with a trailing slash that is a folder holding files is refused here. Other
        // folders and paths that do not exist fall through to the dialog.
        const bool folderWithFiles = strFileName.endsWith(QLatin1Char('/')) && info.isDir() &&
                                     !QDir(strFileName).entryList(QDir::Files).isEmpty();
        if (folderWithFiles) {
            NLSMsgBox(NLSFmt(QStringLiteral("This action is invalid.")), 4 + 32, NLSFmt(QStringLiteral("Procedure Halted")));
            return;
        }
        // Anything there but a folder is taken as the file to open, and a
        // path that is no data file is refused with its reason.
        if (info.exists() && !info.isDir()) {
            // Called without a dialog to read the header of this path, since validity and serial
            // number are needed below.
            FileChangedInLoadDlg(nullptr, QString(), strFileName);
            path = strFileName;
            name = info.fileName();
            storeFolder(QStringLiteral("DataDirectory"), path);
            chosen = true;
        }
    }
    if (!chosen) {
        const QString setting = dataFolderSetting(g_QELImport, true);
        app::DataFileDialogHandlers handlers;
        handlers.report = reportAt;
        handlers.centreOver = m_parent;
        handlers.fileChange = [this](QWidget* hDlg, const QString& n, const QString& p) { FileChangedInLoadDlg(hDlg, n, p); };
        handlers.help = [](QWidget*) { ShowContextHelp(nullptr, kOpenHelpTopic, kHelpTopic); };
        const app::DataFileChoice choice =
            app::ShowDataFileDialog(false, owner, QString(), startFolder(setting), m_defaultExt, m_filter, handlers);
        if (!choice.Chosen())
            return;
        path = choice.path;
        name = choice.title;
        storeFolder(setting, path);
        // Reads the header once more for the file finally chosen, because the values held so far
        // belong to whichever file was previewed last.
        if (!name.trimmed().isEmpty())
            FileChangedInLoadDlg(nullptr, QString(), path);
    }
    // A QEL file without a header whose lines are all record lines is read
    // from its first line, as the automation's load reads it.
    if (!m_validFile && !(g_QELImport && app::QelRecordsWithoutHeader(path, false))) {
        NLSMsgBox(app::InvalidDataFileText(path, g_QELImport, false), 64,
                  NLSFmt(QStringLiteral("File Open Error")));
        return;
    }
    // A damaged file, or another program's, is refused before the data
    // in memory are let go.
    if (!g_QELImport && !DataFileLoadable(path))
        return;
    // Malformed record lines end a QEL import here, before LoadQelImportDefaults runs; the reason
    // is shown through the callback.
    if (g_QELImport &&
        !app::QelRecordLinesWellFormed(path, false, [](const QString& message) { NLSMsgBox(message, 16); }))
        return;
    if (!IdentityAccepted(path))
        return;
    status(NLSFmt(QStringLiteral("Opening %0:s..."), QStringList{name}));
    g_CurrentFileName = name;
    g_CurrentFilePath = path;
    if (g_QELImport) {
        LoadQelImportDefaults();
    } else {
        // The tables must be emptied first: LoadDefaultData fills its guarded groups only when
        // their keys have no row, so settings of the former file would otherwise survive.
        DeleteTempTables();
        LoadDefaultData();
        LoadDefaultUserDefinedMenu();
    }
    // Has to follow the defaults, because DeleteTempTables empties the static data table too and
    // would take the serial number with it.
    SetStaticData(QStringLiteral("txtRadioSerialNumber"), m_serialNumber);
    const bool read = g_QELImport ? MapQelFileToData(path) : MapFileToData(path);
    g_LastAction = NLSFmt(QStringLiteral("Last Action: Opened File ")) + QLatin1Char('\'') + name + QLatin1Char('\'');
    // The old configuration is already gone at this point, so a failed mapping cannot return to
    // it. The tables are emptied again to drop rows mapped before the failure, then the Default
    // file from the program folder is loaded.
    if (!read) {
        DeleteTempTables();
        LoadDefaultData();
        LoadDefaultUserDefinedMenu();
        // Cleared because the Default file is read by MapFileToData, the reader for the program's
        // own format.
        g_QELImport = false;
        MapFileToData(app::AppMakePath({plat::ProgramFolder(), app::AppGetDbFileExtension(QStringLiteral("Default"))}));
        g_LastAction = NLSFmt(QStringLiteral("Last Action: Reset to Defaults"));
        g_CurrentFileName.clear();
    }
    // Runs after either outcome, since DeleteTempTables has cleared the identifier arrays and the
    // rows in the tables are new.
    InitAllIdentArrays();
    CheckKeypadLock();
    status(NLSFmt(QStringLiteral("Current file %0:s"), QStringList{name}));
    // The main window may not be loaded, in which case there is no tree to refresh.
    if (frmMain* tree = LoadedMainForm()) {
        tree->RemoveTreeViewTicks();
        tree->UpdateTreeview();
    }
}

} // namespace mavek

// The open, append and save requests of trunked data files.
#include "data/FileIO.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/DataFileDialogs.h"
#include "common/DataFileRead.h"
#include "common/QelImage.h"
#include "common/HTMLHelp.h"
#include "common/RecordLines.h"
#include "pagefunc/CommonFunc.h"
#include "pagefunc/Conversions.h"
#include "data/DataFunc.h"
#include "data/FileMapping.h"
#include "data/Networks.h"
#include "pagefunc/PageFunc.h"
#include "data/QelFile.h"
#include "pagefunc/RadioMenu.h"
#include "extensions/DialogTemplates.h"
#include "link/LinkState.h"
#include "platform/Dao.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "nls/NLS.h"
#include "validation/PreProgramming.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QWidget>

#include <set>

namespace ralun {

namespace {

constexpr int kYesNo = 4;
constexpr int kQuestion = 32;
constexpr int kInformation = 64;
constexpr int32_t kOpenHelpContext = 100003;
constexpr int32_t kSaveHelpContext = 100004;

// Offered in the save dialog when g_FactoryMode is set and no QEL export is running. Each entry is
// four digits of text, the form versionShown splits into halves, so a new version must keep its
// leading zero.
const QStringList kFactoryVersions{QStringLiteral("0200"), QStringLiteral("0201"), QStringLiteral("0202"),
                                   QStringLiteral("0203"), QStringLiteral("0204"), QStringLiteral("0205")};
// Outside factory mode ConstructRadioInfo sets the record format to this version. It is also the
// fallback handed to SelectedVersion and PreviewedVersion.
const QString kCurrentVersion = QStringLiteral("0205");
// Fills the dialog's version list during an export. The version line of the information block is
// taken from g_QELVersion instead.
const QString kQelExportVersion = QStringLiteral("0211");

// The labels of a header's lines that the preview reads, in English, French
// and Spanish; the network count only in English.
const std::initializer_list<const char*> kVersionLabels{"Database Version", "Version de la base de donn\303\251es",
                                                        "Versi\303\263n de base de datos"};
// The octal escapes are the UTF-8 bytes of the accented letters. An octal escape ends after three
// digits, so a letter that follows directly stays a letter; a hex escape would take in a following
// "e" as another digit.
const std::initializer_list<const char*> kSerialLabels{"Radio Serial Number", "Num\303\251ro de s\303\251rie radio",
                                                       "N\303\272mero de serie de la radio"};
const std::initializer_list<const char*> kNetworkLabels{"Number of Networks"};

void defaultHelp(QWidget* owner, int32_t id)
{
    const QString file = app::AppMakePath({plat::ProgramFolder(), app::AppGetString(601)});
    app::ShowContextHelp(owner, id, app::kHelpTopic, 2, file, [] {
        NLSMsgBox(NLSFmt(QStringLiteral("Unable to display help. There is no help associated with this application.")),
                  kInformation);
    });
}

// Returned by reference and looked up when help is asked for, so a replacement from
// SetFileDialogHelp also takes effect for dialogs whose handlers are already set up.
FileDialogHelp& help()
{
    static FileDialogHelp h = defaultHelp;
    return h;
}

// The import argument matters for QEL files alone. Ordinary files share one folder setting for
// open and save, while QEL imports and exports each remember their own.
QString folderSetting(bool qel, bool import)
{
    if (!qel)
        return QStringLiteral("DataDirectory");
    return import ? QStringLiteral("ImportDirectory") : QStringLiteral("ExportDirectory");
}

int appType() { return app::AppGetString(103).toInt(); }

QString startFolder(const QString& setting)
{
    return app::SettingText(app::AppGetUserSetting(appType(), setting, plat::ProgramFolder()));
}

// Keeps the folder and drops the file name: "C:/radio/a.dat" is stored as "C:/radio".
void storeFolder(const QString& setting, const QString& path)
{
    app::AppSaveUserSetting(appType(), setting, QFileInfo(path).absolutePath());
}

void status(const QString& text) { UpdateStatusBar({}, {}, {}, text); }

// Raises an error instead of dereferencing a null recordset. The requests and ConstructRadioInfo
// run in a trap, so without common data they end there with their fallback result.
plat::dao::Recordset& commonData()
{
    if (!g_rsCommonData)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *g_rsCommonData;
}

QString radioSerialNumber() { return commonData().Field(QStringLiteral("RadioSerialNumber")).toString(); }

// Changes the current record of the common data. DAO needs Edit before a field is set, and the new
// value is dropped unless Update follows.
void setRadioSerialNumber(const QString& serial)
{
    plat::dao::Recordset& rs = commonData();
    rs.Edit();
    rs.SetField(QStringLiteral("RadioSerialNumber"), serial);
    rs.Update();
}

// "0205" as the information block shows it: 2.05.
QString versionShown(const QString& version)
{
    // The number conversion strips the leading zero of the first half, "02" giving 2. The second
    // half stays text, so "05" keeps its zero.
    return QString::number(version.left(2).toInt()) + QLatin1Char('.') + version.right(2);
}

// A request's body in its failure trap (not in a debug run).
template <typename Result, typename Body>
Result trapped(const char* location, Result fallback, Body&& body)
{
    return Trapped<Result>(QString::fromLatin1(location), fallback, std::forward<Body>(body));
}

void reportAt(const QString& location) { DisplayError(location); }

} // namespace

// An empty function brings the default help back, so help() holds something callable after every
// call.
void SetFileDialogHelp(FileDialogHelp h) { help() = h ? std::move(h) : FileDialogHelp(defaultHelp); }

// Counts networks from the record lines alone, without decoding them. Lines numbered 01, 02, 01,
// 02 give 2, because the second 01 is already held. A file that cannot be opened gives 0, as does
// one without records.
int16_t CountDataFileNetworks(const QString& path)
{
    bool opened = false;
    const QStringList lines = app::ReadDataFileLines(path, opened);
    if (!opened)
        return 0;
    qsizetype i = 0;
    // Skips a header that runs from "***" to "---"; the extra step passes the "---" itself. If the
    // closing line is missing, the index ends beyond the list, the loop below does not run and the
    // result is 0.
    if (!lines.isEmpty() && lines.first().compare(QLatin1String("***"), Qt::CaseInsensitive) == 0) {
        while (i < lines.size() && lines[i] != QLatin1String("---"))
            ++i;
        ++i;
    }
    // As the reader walks them: an item is a run of lines of one number; an
    // empty line after an item is used up, one where an item would start
    // ends the records; a number met again in a network starts the next.
    int16_t networks = 0;
    std::set<QString> held;
    QString previous;
    bool afterItem = false;
    for (; i < lines.size(); ++i) {
        QString line = lines[i];
        // A single empty line closes an item and forgets its number, so the same number after it
        // is a repeat and starts a new network. Two empty lines in a row end the count, as does
        // one directly after the header or after "~~~".
        if (line.isEmpty()) {
            if (!afterItem)
                break;
            afterItem = false;
            previous.clear();
            continue;
        }
        // A leading "f" is not part of the item number: "f01" and "01" count as the same item.
        if (line.startsWith(QLatin1Char('f'), Qt::CaseInsensitive))
            line.remove(0, 1);
        // Closes the current item like an empty line but never ends the records. The numbers held
        // so far remain, so a repeat after it still starts a new network.
        if (line.compare(QLatin1String("~~~"), Qt::CaseInsensitive) == 0) {
            afterItem = false;
            previous.clear();
            continue;
        }
        // Upper case makes "1a" and "1A" one number, both for the run test and in the set.
        const QString number = line.left(2).toUpper();
        afterItem = true;
        if (number == previous)
            continue;
        previous = number;
        // For the first item the left side is true and the insert is skipped, so the set is filled
        // below. Later the insert fails for a number already held; the set then restarts with that
        // number alone, as the first item of the new network.
        if (networks == 0 || !held.insert(number).second) {
            ++networks;
            held = {number};
        }
    }
    return networks;
}

// The count is saved in the initialiser list, before the body can lower it; the destructor and
// RequestSaveFile restore from it. With 5 networks and a maximum of 3 the user is told, and the
// count stays at 3 for the life of the object or until a save request ends.
clsFileIO::clsFileIO()
    : m_networkCountAtCreation(g_NetworkCount)
{
    const int maximum = CheckMaxNumberOfSystems();
    if (g_MultiNetwork == 1 && g_NetworkCount > maximum) {
        const QString model = app::AppGetRadioModel(g_RadioModel);
        NLSMsgBox(NLSFmt(QStringLiteral("%0:s radios only support %1:s network(s). The remaining networks will not be saved."),
                         QStringList{model, QString::number(maximum)}),
                  kInformation,
                  NLSFmt(QStringLiteral("%0:s radios do not support %1:s networks."),
                         QStringList{model, QString::number(g_NetworkCount)}));
        g_NetworkCount = static_cast<int16_t>(maximum);
        m_networksLowered = true;
        if (maximum == 1)
            g_MultiNetwork = 0;
    }
    // Must follow the lowering above, which can clear g_MultiNetwork: an export cut down to one
    // network then gets the single-network extension and filter. Export is tested before import,
    // so it wins if both flags are set.
    if (g_QELExport && g_MultiNetwork != 1) {
        m_defaultExt = app::AppGetString(504);
        m_filter = app::AppGetString(501);
    } else if (g_QELExport) {
        m_defaultExt = app::AppGetString(505);
        m_filter = app::AppGetString(506);
    } else if (g_QELImport) {
        // The open dialog of an import proposes the single-network kind.
        m_defaultExt = app::AppGetString(504);
        m_filter = app::AppGetString(507);
    } else {
        m_defaultExt = app::AppGetString(516);
        m_filter = app::AppGetString(512);
    }
}

// The count is written back if the constructor lowered it. Otherwise it is left alone, so that a
// count changed by an open or append stands.
clsFileIO::~clsFileIO()
{
    // A command that ended without its save still has its networks.
    if (m_networksLowered)
        g_NetworkCount = m_networkCountAtCreation;
}

// --- Header preview -------------------------------------------------------------

bool clsFileIO::ReadCommentsFromFile(QString& info, QString& comments, QString& version, const QString& path)
{
    return trapped("ReadCommentsFromFile", false, [&] {
        // Set before anything can fail, so an early return or a trapped error leaves the
        // invalid-file text and neutral header values, not those of a file previewed earlier. The
        // caller's comments and version are not touched on failure.
        info = NLSFmt(QStringLiteral("Not a Valid Radio Data File"));
        m_headerSerial = QStringLiteral("10000000");
        m_headerNetworks = 0;
        if (!FileExists(path))
            return false;
        app::DataFileHeader header;
        if (!app::ReadDataFileHeader(path, header))
            return false;
        bool networksNamed = false;
        for (const QString& line : header.infoLines) {
            // Takes the last four characters of the line and needs no colon. A line ending in
            // 2.05, the form versionShown writes, gives "2.05" and not "0205"; PreviewedVersion
            // receives it in that form.
            if (app::HeaderLineHolds(line, kVersionLabels))
                version = line.right(4);
            const bool colon = line.contains(QLatin1Char(':'));
            if (colon && app::HeaderLineHolds(line, kSerialLabels))
                m_headerSerial = PadString(app::HeaderLineValue(line), true, 8, QStringLiteral("0"));
            if (colon && app::HeaderLineHolds(line, kNetworkLabels)) {
                m_headerNetworks = static_cast<int16_t>(app::HeaderLineValue(line).toInt());
                networksNamed = true;
            }
        }
        // A header in another language names no count: the records tell.
        if (!networksNamed)
            m_headerNetworks = CountDataFileNetworks(path);
        info = header.InfoText();
        comments = header.comments;
        return true;
    });
}

// Besides showing the header, this leaves m_headerValid, m_headerSerial, m_headerNetworks and
// m_previewVersion for the rest of the read request. readRequest therefore also calls it without a
// dialog, passing null for hDlg.
void clsFileIO::FileChangedInLoadDlg(QWidget* hDlg, const QString&, const QString& path)
{
    TrappedVoid(QStringLiteral("FileChangedInLoadDlg"), [&] {
        QString info, comments, version;
        m_headerValid = ReadCommentsFromFile(info, comments, version, path);
        if (!m_headerValid)
            return;
        // The previewed version stays with the request: only a load sets the
        // version of the data in memory.
        m_previewVersion = app::PreviewedVersion(version, kCurrentVersion);
        app::ShowHeaderInDialog(hDlg, info, comments);
    });
}

// Previews the file that would be overwritten. The read result stays local and does not touch
// m_headerValid. The information block for the new file is passed as a callback, so it is built
// when ShowSavePreview calls for it.
void clsFileIO::FileChangedInSaveDialog(QWidget* hDlg, const QString&, const QString& path)
{
    TrappedVoid(QStringLiteral("FileChangedInSaveDialog"), [&] {
        QString info, comments, version;
        const bool headerRead = ReadCommentsFromFile(info, comments, version, path);
        app::ShowSavePreview(hDlg, headerRead, info, comments, [&] { return ConstructRadioInfo(hDlg); });
    });
}

// Builds the information block and, given a dialog outside a QEL export, also sets
// g_FileFormatVersion, on which RalunItemSize bases its sizes. With a null dialog, as in a
// confirmed overwrite, the format version stays as it was.
QString clsFileIO::ConstructRadioInfo(QWidget* hDlg)
{
    return trapped("ConstructRadioInfo", QString(), [&] {
        if (hDlg && !g_QELExport)
            g_FileFormatVersion = g_FactoryMode ? app::SelectedVersion(hDlg, kCurrentVersion) : kCurrentVersion;
        const QString version = g_QELExport ? g_QELVersion : g_FileFormatVersion;
        // Labels pass through NLSFmt and so can be written in the user's language, which is why
        // the preview looks for them in several languages.
        const auto line = [](const char* label, int width, const QString& value) {
            return app::InfoBlockLine(NLSFmt(QString::fromLatin1(label)), width, value);
        };
        // Outside multi-network mode the count is written as 1, whatever g_NetworkCount holds.
        // Reading the serial number raises an error without common data, and the trap then returns
        // an empty block instead of a partial one.
        const QStringList lines{
            line("Date", 12, QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)),
            line("Radio Model", 20, app::AppGetRadioModel(g_RadioModel)),
            line("Number of Networks", 20, QString::number(g_MultiNetwork == 0 ? 1 : g_NetworkCount)),
            line("Radio Serial Number", 20, radioSerialNumber()),
            line("Firmware Version", 20, app::FirmwareVersionText(g_FirmwareVersion)),
            line("Hardware Version", 20, g_RadioVersion.isEmpty() ? QStringLiteral("0000") : g_RadioVersion),
            line("Database Version", 20, versionShown(version)),
        };
        return app::TrimLineEnds(lines.join(QStringLiteral("\r\n")));
    });
}

// Any failure inside the check counts as a bad name, so the save dialog is shown again and nothing
// is written under that name.
bool clsFileIO::FileNameOK(const QString& path)
{
    return trapped("FileNameOK", false, [&] {
        return app::DataFileNameOK(path, [](const QString& text, const QStringList& values, const QString& title) {
            NLSMsgBox(NLSFmt(text, values), kInformation, NLSFmt(title));
        });
    });
}

// --- Save -------------------------------------------------------------------------

QString clsFileIO::startingName(const QString& path, const QString& name) const
{
    // A known path comes first. Without one, an unnamed request builds a name from the serial
    // number, so 12345678 gives "KV4700-12345678" plus the extension in lower case. A named
    // request without a path falls back to the current file name.
    if (!path.isEmpty())
        return app::ProposedDataFileName(path, m_defaultExt);
    if (name.isEmpty())
        return QStringLiteral("KV4700-") + radioSerialNumber() + m_defaultExt.toLower();
    return g_CurrentFileName;
}

bool clsFileIO::RequestSaveFile(QWidget* owner, const QString& name)
{
    // Every way out gives the networks back.
    const auto restore = qScopeGuard([count = m_networkCountAtCreation] { g_NetworkCount = count; });
    // The guard above stands outside the trap, so it also runs after a trapped error. It fires
    // once the result is known, which lets the writers work with the lowered count.
    return trapped("RequestSaveFile", false, [&] { return saveRequest(owner, name); });
}

// Settles the target first, by a confirmed overwrite or the dialog, then checks features, writes,
// and last records the new current file. A false result covers cancel, refusal and failed writing
// alike.
bool clsFileIO::saveRequest(QWidget* owner, const QString& name)
{
    const QString setting = folderSetting(g_QELExport, false);
    QString target;
    QString title;
    QString proposeFrom;
    bool ask = true;
    if (!name.isEmpty()) {
        // The file the name stands for, by its full path: the name itself
        // when it has a folder, else the current file of that name.
        const QString full = QFileInfo(name).isAbsolute() ? name
                             : QFileInfo(g_DataFilePath).fileName() == name ? g_DataFilePath
                                                                           : QString();
        // A name without a folder that differs from the current file's name leaves the full path
        // empty, so the dialog is shown even if such a file exists somewhere.
        if (!full.isEmpty() && QFileInfo(full).isFile()) {
            const int answer =
                NLSMsgBox(NLSFmt(QStringLiteral("File %0:s already exists. Overwrite?"), QStringList{name}), kYesNo + kQuestion);
            // No dialog appears on this path, so g_FileComments keeps its present text and the
            // remembered folder is not changed.
            if (answer == plat::Answer::Yes) {
                g_FileRadioInfo = ConstructRadioInfo(nullptr);
                title = QFileInfo(full).fileName();
                target = full;
                ask = false;
            } else {
                proposeFrom = name;
            }
        } else {
            proposeFrom = g_DataFilePath;
        }
    }
    if (ask) {
        QString proposed = startingName(proposeFrom, name);
        app::DataFileDialogHandlers handlers;
        handlers.report = reportAt;
        handlers.centreOver = this; // no window: the screen's work area
        handlers.initDialog = [](QWidget* hDlg) {
            if (g_FactoryMode && !g_QELExport)
                app::FillVersionList(hDlg, kFactoryVersions);
            else
                app::FillVersionList(hDlg, {g_QELExport ? kQelExportVersion : kCurrentVersion});
        };
        handlers.fileChange = [this](QWidget* hDlg, const QString& n, const QString& p) { FileChangedInSaveDialog(hDlg, n, p); };
        // Comments and version are read from the controls while the dialog is still there. They go
        // to globals because the writers called later take a path and nothing else.
        handlers.dialogOK = [this](QWidget* hDlg) {
            g_FileComments = app::TrimLineEnds(app::DialogControlText(hDlg, Extensions::kCommentControl));
            g_FileRadioInfo = ConstructRadioInfo(hDlg);
        };
        handlers.help = [](QWidget* hDlg) { help()(hDlg, kSaveHelpContext); };
        // Repeats until the name is accepted or the user cancels. A rejected name is proposed
        // again without its folder, so the user can correct it.
        for (;;) {
            const app::DataFileChoice choice =
                app::ShowDataFileDialog(true, owner, proposed, startFolder(setting), m_defaultExt, m_filter, handlers);
            if (!choice.Chosen())
                return false; // cancelled: nothing changes
            target = choice.path;
            title = choice.title;
            if (FileNameOK(target))
                break;
            proposed = QFileInfo(target).fileName();
        }
        storeFolder(setting, target);
    }
    if (!CheckUnsupportedFeatures())
        return false;
    status(NLSFmt(QStringLiteral("Saving Data...")));
    // The earlier file stays until the new one is complete; a failed write
    // has been reported by the writer and leaves it as it was.
    bool written = false;
    // Both writers share one signature, so the single and multi-network branches below need not
    // know which format is written.
    void (*writer)(const QString&) = g_QELExport ? MapDataToQelFile : MapDataToFile;
    if (g_MultiNetwork == 1) {
        written = SaveAllNetworks(target, writer);
    } else {
        // The writer returns nothing, so success is read from g_ErrorLogged, cleared just before
        // the call. Afterwards an error logged earlier is put back: true before and a clean write
        // leaves true, false before and a failed write also leaves true.
        const bool loggedBefore = g_ErrorLogged;
        g_ErrorLogged = false;
        writer(target);
        written = !g_ErrorLogged;
        g_ErrorLogged = written ? loggedBefore : true;
    }
    if (!written) {
        status(QString());
        return false;
    }
    // Reached after a complete write only, so a failed save leaves the current file name and path
    // on the earlier file.
    g_LastAction = NLSFmt(QStringLiteral("Last Action: Saved to File ")) + QStringLiteral(" '") + title + QLatin1Char('\'');
    status(NLSFmt(QStringLiteral("Data Saved to %0:s"), QStringList{target}));
    g_CurrentFileName = title;
    g_DataFilePath = target;
    return true;
}

// --- Open and append ------------------------------------------------------------

void clsFileIO::RequestReadFile(QWidget* owner, const QString& name)
{
    TrappedVoid(QStringLiteral("RequestReadFile"), [&] { readRequest(owner, name); });
}

void clsFileIO::readRequest(QWidget* owner, const QString& name)
{
    QString path;
    QString title;
    // A name that no longer exists is not an error here; the request goes on with the open dialog.
    if (!name.isEmpty() && QFileInfo::exists(name)) {
        if (QFileInfo(name).isDir()) {
            NLSMsgBox(NLSFmt(QStringLiteral("This action is invalid.")), kYesNo + kQuestion,
                      NLSFmt(QStringLiteral("Procedure Halted")));
            return;
        }
        // Without a dialog nothing has read the header yet, and the validity test and append check
        // below depend on it.
        FileChangedInLoadDlg(nullptr, QString(), name);
        path = name;
        title = QFileInfo(name).fileName();
        storeFolder(QStringLiteral("DataDirectory"), path);
    } else {
        const QString setting = folderSetting(g_QELImport, true);
        app::DataFileDialogHandlers handlers;
        handlers.report = reportAt;
        handlers.centreOver = m_parent;
        handlers.fileChange = [this](QWidget* hDlg, const QString& n, const QString& p) { FileChangedInLoadDlg(hDlg, n, p); };
        handlers.help = [](QWidget* hDlg) { help()(hDlg, kOpenHelpContext); };
        const app::DataFileChoice choice =
            app::ShowDataFileDialog(false, owner, QString(), startFolder(setting), m_defaultExt, m_filter, handlers);
        if (!choice.Chosen())
            return; // cancelled: nothing changes
        path = choice.path;
        title = choice.title;
        storeFolder(setting, path);
        // Reads the chosen file's header again, so the members describe this file even if the last
        // preview was of another.
        if (!title.trimmed().isEmpty())
            FileChangedInLoadDlg(nullptr, QString(), path);
    }
    // A QEL file without a header whose lines are all record lines is read
    // from its first line, as the automation's load reads it.
    if (!m_headerValid && !(g_QELImport && app::QelRecordsWithoutHeader(path, true))) {
        NLSMsgBox(app::InvalidDataFileText(path, g_QELImport, true), kInformation,
                  NLSFmt(QStringLiteral("File Open Error")));
        return;
    }
    // A damaged or cut file is refused before the data in memory are let go.
    if (!g_QELImport && !DataFileLoadable(path))
        return;
    if (g_Operation != 1) {
        // Append: the file's networks after those held.
        if (m_headerNetworks + g_NetworkCount > CheckMaxNumberOfSystems()) {
            // Header count and held count are added: 2 in the file and 2 held exceed a maximum of
            // 3 and are refused, while reaching the maximum exactly is allowed. Nothing in memory
            // has changed at this point.
            NLSMsgBox(NLSFmt(QStringLiteral("Appending this file will exceed the maximum number of networks permitted. "
                                            "Please remove one or more of the existing ones.")),
                      kInformation);
            return;
        }
        AddSystem(path);
        return;
    }
    openFile(path, title);
}

// Replaces the data in memory. The old data are gone before the file is read, so a failed read can
// only end in defaults; every check that may refuse the file belongs in readRequest, before this
// call.
void clsFileIO::openFile(const QString& path, const QString& title)
{
    status(NLSFmt(QStringLiteral("Opening %0:s ..."), QStringList{title}));
    g_ErrorLog += QStringLiteral("\r\nFilename: ") + title + QStringLiteral("\r\n");
    g_CurrentFileName = title;
    g_DataFilePath = path;
    // One network with the default data, then the file's data over it.
    const bool qelImport = g_QELImport;
    // RalunItemSize chooses its sizes by this flag: item 25 has 7 bytes during an import and 3
    // outside QEL mode. With it cleared, items sized while the defaults are built follow the
    // record format.
    g_QELImport = false;
    NewSystem(true);
    DeleteDatabaseTables(false, false, false, g_CurrentNetwork);
    if (g_NetworkCount == 1)
        ClearMenuTicks();
    SetDatabaseDefaults(false, false, g_CurrentNetwork);
    SwitchToSystem(g_CurrentNetwork);
    DeleteIdentArrays(false);
    // Written after the defaults, so they cannot overwrite it. If the header names no serial
    // number, this is the 10000000 set by ReadCommentsFromFile.
    setRadioSerialNumber(m_headerSerial);
    // Must be back before the read, both to choose the reader and to give the items their QEL
    // sizes.
    g_QELImport = qelImport;
    const bool read = g_QELImport ? MapQelFileToData(path) : MapFileToData(path);
    if (read) {
        g_LastAction = NLSFmt(QStringLiteral("Last Action: Opened File ")) + QLatin1Char('\'') + title + QLatin1Char('\'');
        status(NLSFmt(QStringLiteral("Current File %0:s"), QStringList{title}));
        if (const auto& ticks = CurrentNetworkPageHooks().removeTreeViewTicks)
            ticks();
        return;
    }
    // A failed import ends import mode before the reset, so the new defaults are again built
    // outside it.
    g_QELImport = false;
    NewSystem(false);
    g_LastAction = NLSFmt(QStringLiteral("Last Action: Reset to Defaults"));
    g_CurrentFileName.clear();
}

} // namespace ralun

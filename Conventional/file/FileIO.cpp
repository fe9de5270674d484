#include "file/FileIO.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/BusyState.h"
#include "common/DataFileDialogs.h"
#include "common/DataFileRead.h"
#include "common/QelImage.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/QelFile.h"
#include "func/BusyState.h"
#include "func/CommonFunc.h"
#include "func/FileExists.h"
#include "func/HelpLocale.h"
#include "func/IdentPools.h"
#include "data/DefaultData.h"
#include "data/UserMenu.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "nls/NLS.h"
#include "validation/UnsupportedFeatures.h"

#include <QFileInfo>

namespace mavek {

namespace {

const std::initializer_list<const char*> kVersionLabels{"Database Version", "Version de la base de donn\303\251es",
                                                        "Versi\xc3\xb3n de base de datos"};
const std::initializer_list<const char*> kSerialLabels{"Radio Serial Number", "Num\xc3\xa9ro de s\xc3\xa9rie radio",
                                                       "N\xc3\xbamero de serie de la radio"};
const QStringList kFactoryVersions{QStringLiteral("0100"), QStringLiteral("0101"), QStringLiteral("0102"),
                                   QStringLiteral("0103"), QStringLiteral("0104")};

// The item-0 record line of a data file (the leading "f" of the newer
// record form removed), in upper case: hex digits of either case are read
// as hex. Empty when there is none.
QString itemZeroRecord(const QString& path)
{
    bool opened = false;
    for (QString line : app::ReadDataFileLines(path, opened)) {
        CheckForNewRecordFormat(line);
        if (line.startsWith(QStringLiteral("0000")))
            return line.toUpper();
    }
    return {};
}

// Characters of a record line, 1-based as the layout counts them.
QString chars(const QString& line, int from, int to) { return line.mid(from - 1, to - from + 1); }

QString hexToText(const QString& hex)
{
    QString out;
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2)
        out += QChar(ConHexByteToInt(hex.mid(i, 2)));
    return out;
}

void critical(const QString& text) { NLSMsgBox(NLSFmt(text), 16); }

// The status text of the busy state, the three limits empty.
void status(const QString& text) { UpdateStatusBar({}, {}, {}, text); }

// What the shared requests take from this program.
const app::DataFileProgram& program()
{
    static const app::DataFileProgram p = [] {
        app::DataFileProgram d;
        d.texts = {NLSFmt, NLSMsgBox, DisplayError};
        d.requestsPassThrough = &g_DebugMode;
        d.versionLabels = kVersionLabels;
        d.versionCase = Qt::CaseInsensitive;
        d.serialLabels = kSerialLabels;
        d.serialCase = Qt::CaseInsensitive;
        d.version = &g_DatabaseVersion;
        d.currentVersion = QStringLiteral("0104");
        d.factoryVersions = kFactoryVersions;
        d.qelExportVersion = QStringLiteral("0307");
        d.infoFields = [](const QString& version) {
            return QList<app::InfoField>{
                {"Radio Model", 20, GetStaticData(QStringLiteral("cboRadioModel"))},
                {"Radio Serial Number", 20, GetStaticData(QStringLiteral("txtRadioSerialNumber"))},
                {"Firmware Version", 20, app::FirmwareVersionText(g_FirmwareVersion)},
                {"Hardware Version", 20, g_RadioVersion},
                {"Database Version", 20, app::InfoBlockVersion(version)},
            };
        };
        d.qelFolders = true;
        d.folderRefusedWithSlashAndFiles = true;
        d.help = [](QWidget*, int32_t id) { ShowContextHelp(nullptr, id, kHelpTopic); };
        d.currentFilePath = &g_CurrentFilePath;
        d.fileComment = &g_FileComment;
        d.fileRadioInfo = &g_FileRadioInfo;
        d.saveAllowed = [] { return CheckUnsupportedFeatures(false); };
        d.newFileName = [](const QString&) {
            return app::AppGetDbFileExtension(QStringLiteral("KV4700-") + GetStaticData(QStringLiteral("txtRadioSerialNumber")));
        };
        // The current file, by its full path.
        d.namedFile = [](const QString& name) {
            return !g_CurrentFilePath.isEmpty() && QFileInfo(g_CurrentFilePath).fileName() == name ? g_CurrentFilePath
                                                                                                  : QString();
        };
        return d;
    }();
    return p;
}

} // namespace

clsFileIO::clsFileIO()
    : app::DataFileRequest(program())
{
    SetStatusText(status);
    if (g_QELImport || g_QELExport) {
        m_defaultExt = app::AppGetString(504);
        m_filter = app::AppGetString(501);
    } else {
        m_defaultExt = app::AppGetString(514);
        m_filter = app::AppGetString(510);
    }
}

clsFileIO::~clsFileIO() = default;

// --- Identity checks ----------------------------------------------------------

bool clsFileIO::CheckForValidDBVersionNumber(const QString& strFileName)
{
    return Trapped(QStringLiteral("CheckForValidDBVersionNumber"), false, [&] {
        const QString record = itemZeroRecord(strFileName);
        if (record.isEmpty()) {
            critical(QStringLiteral("Data file corrupted, Item 0 not found."));
            return false;
        }
        const bool qel = chars(record, 7, 12) == QLatin1String("51454C");
        const QString version = hexToText(qel ? chars(record, 25, 32) : chars(record, 19, 26));
        if (ValidateDatabaseVersion(version))
            return true;
        g_LastError = NLSFmt(QStringLiteral("The main database is not supported by your application.")) +
                      QStringLiteral("\r\n") + NLSFmt(QStringLiteral("Contact your authorised Dolv dealer for an update."));
        NLSMsgBox(g_LastError, 64);
        // The reader does not know the version: the open ends here.
        return false;
    }, true);
}

bool clsFileIO::ValidModel(const QString& strFileName)
{
    return Trapped(QStringLiteral("ValidModel"), false, [&] {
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
            type = digit == QLatin1String("31") || digit == QLatin1String("32") ? QStringLiteral("31") : QStringLiteral("32");
        }
        const QString text = hexToText(record.mid(6));
        if (type.isEmpty())
            return true;
        if (type != QLatin1String("31")) {
            critical(QStringLiteral(
                "Invalid radio model.  This application supports reading and programming conventional radios only."));
            return false;
        }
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
    }, true);
}

bool clsFileIO::IdentityAccepted(const QString& strFileName)
{
    // The model first: a file without an item 0 is told so once.
    return ValidModel(strFileName) && CheckForValidDBVersionNumber(strFileName);
}

// --- Requests -----------------------------------------------------------------

bool clsFileIO::WriteDataFile(const QString& path)
{
    g_ErrorLogged = false;
    if (g_QELExport)
        MapDataToQelFile(path);
    else
        MapDataToFile(path);
    return !g_ErrorLogged;
}

void clsFileIO::OpenDataFile(const QString& path, const QString& name)
{
    // A damaged file, or another program's, is refused before the data
    // in memory are let go.
    if (!g_QELImport && !DataFileLoadable(path))
        return;
    if (g_QELImport &&
        !app::QelRecordLinesWellFormed(path, false, [](const QString& message) { NLSMsgBox(message, 16); }))
        return;
    if (!IdentityAccepted(path))
        return;
    Status(NLSFmt(QStringLiteral("Opening %0:s..."), QStringList{name}));
    const plat::MessageRecorder told;
    // A file the reader refuses (its box says why) is undone whole, as the
    // automation's load undoes it and as one the working database cannot
    // store: the configuration, the file and the last action held before
    // are there again.
    const app::LoadOutcome loaded = LoadConfiguration(
        path,
        [&] {
            g_CurrentFileName = name;
            g_CurrentFilePath = path;
            // The default configuration first, the file's items over it: an
            // item the file lacks keeps its default, and one warning names it.
            LoadFileDefaults();
            SetStaticData(QStringLiteral("txtRadioSerialNumber"), m_headerSerial);
            return g_QELImport ? MapQelFileToData(path) : MapFileToData(path);
        },
        app::RefusedLoad::Undone);
    if (loaded != app::LoadOutcome::Loaded) {
        // The configuration held before is there again, as it was.
        if (loaded == app::LoadOutcome::Refused)
            SayRefusedUnlessTold(told);
        InitAllIdentArrays();
        Status(NLSFmt(QStringLiteral("Current file %0:s"), QStringList{g_CurrentFileName}));
        app::RebuildPageTree();
        return;
    }
    WarnOfItemsNotHeld();
    g_LastAction = NLSFmt(QStringLiteral("Last Action: Opened File ")) + QLatin1Char('\'') + name + QLatin1Char('\'');
    InitAllIdentArrays();
    CheckKeypadLock();
    Status(NLSFmt(QStringLiteral("Current file %0:s"), QStringList{name}));
    app::RemoveTreeViewTicks();
    app::RebuildPageTree();
}

} // namespace mavek

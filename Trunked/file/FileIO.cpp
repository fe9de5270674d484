// The open, append and save requests of trunked data files.
#include "file/FileIO.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/DataFileDialogs.h"
#include "common/DataFileRead.h"
#include "common/QelImage.h"
#include "common/HTMLHelp.h"
#include "common/RecordLines.h"
#include "func/CommonFunc.h"
#include "func/Conversions.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "file/QelFile.h"
#include "func/RadioMenu.h"
#include "extensions/DialogTemplates.h"
#include "func/LinkState.h"
#include "platform/Dao.h"
#include "platform/Encoding.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "nls/NLS.h"
#include "validation/PreProgramming.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QWidget>


namespace ralun {

namespace {

constexpr int kInformation = 64;

const QStringList kFactoryVersions{QStringLiteral("0200"), QStringLiteral("0201"), QStringLiteral("0202"),
                                   QStringLiteral("0203"), QStringLiteral("0204"), QStringLiteral("0205")};
const QString kCurrentVersion = QStringLiteral("0205");
const QString kQelExportVersion = QStringLiteral("0211");

// The labels of a header's lines that the preview reads, in English, French
// and Spanish; the network count only in English.
const std::initializer_list<const char*> kVersionLabels{"Database Version", "Version de la base de donn\303\251es",
                                                        "Versi\303\263n de base de datos"};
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

FileDialogHelp& help()
{
    static FileDialogHelp h = defaultHelp;
    return h;
}

void status(const QString& text) { UpdateStatusBar({}, {}, {}, text); }

plat::dao::Recordset& commonData()
{
    if (!g_rsCommonData)
        plat::Raise(plat::ErrNo::ObjectVariableNotSet);
    return *g_rsCommonData;
}

QString radioSerialNumber() { return commonData().Field(QStringLiteral("RadioSerialNumber")).toString(); }

void setRadioSerialNumber(const QString& serial)
{
    plat::dao::Recordset& rs = commonData();
    rs.Edit();
    rs.SetField(QStringLiteral("RadioSerialNumber"), serial);
    rs.Update();
}

// What the shared requests take from this program.
const app::DataFileProgram& program()
{
    static const app::DataFileProgram p = [] {
        app::DataFileProgram d;
        d.texts = {NLSFmt, NLSMsgBox, DisplayError};
        d.helpersPassThrough = &g_DebugMode;
        d.requestsPassThrough = &g_DebugMode;
        d.versionLabels = kVersionLabels;
        d.serialLabels = kSerialLabels;
        d.serialNeedsColon = true;
        d.version = &g_FileFormatVersion;
        d.currentVersion = kCurrentVersion;
        d.factoryVersions = kFactoryVersions;
        d.qelExportVersion = kQelExportVersion;
        d.infoFields = [](const QString& version) {
            return QList<app::InfoField>{
                {"Radio Model", 20, app::AppGetRadioModel(g_RadioModel)},
                {"Number of Networks", 20, QString::number(g_MultiNetwork == 0 ? 1 : g_NetworkCount)},
                {"Radio Serial Number", 20, radioSerialNumber()},
                {"Firmware Version", 20, app::FirmwareVersionText(g_FirmwareVersion)},
                {"Hardware Version", 20, g_RadioVersion.isEmpty() ? QStringLiteral("0000") : g_RadioVersion},
                {"Database Version", 20, app::InfoBlockVersion(version)},
            };
        };
        d.qelFolders = true;
        d.help = [](QWidget* hDlg, int32_t id) { help()(hDlg, id); };
        d.currentFilePath = &g_DataFilePath;
        d.fileComment = &g_FileComments;
        d.fileRadioInfo = &g_FileRadioInfo;
        d.saveAllowed = [] { return CheckUnsupportedFeatures(); };
        d.newFileName = [](const QString& defaultExt) {
            return QStringLiteral("KV4700-") + radioSerialNumber() + defaultExt.toLower();
        };
        // The name itself when it has a folder, else the current file of
        // that name.
        d.namedFile = [](const QString& name) {
            return QFileInfo(name).isAbsolute()                  ? name
                   : QFileInfo(g_DataFilePath).fileName() == name ? g_DataFilePath
                                                                  : QString();
        };
        d.qelSeparators = true;
        return d;
    }();
    return p;
}

} // namespace

void SetFileDialogHelp(FileDialogHelp h) { help() = h ? std::move(h) : FileDialogHelp(defaultHelp); }

namespace {

// The item numbers of each network of a data file's records, as the reader
// walks them: an item is a run of lines of one number; an empty line after
// an item is used up, one where an item would start ends the records; a
// number met again in a network starts the next.
QList<QList<int>> networkItems(const QString& path)
{
    QList<QList<int>> networks;
    bool opened = false;
    const QStringList lines = app::ReadDataFileLines(path, opened);
    if (!opened)
        return networks;
    qsizetype i = 0;
    if (!lines.isEmpty() && lines.first().compare(QLatin1String("***"), Qt::CaseInsensitive) == 0) {
        while (i < lines.size() && lines[i] != QLatin1String("---"))
            ++i;
        ++i;
    }
    constexpr int kNone = -2; // no item before
    int previous = kNone;
    bool afterItem = false;
    for (; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.isEmpty()) {
            if (!afterItem)
                break;
            afterItem = false;
            previous = kNone;
            continue;
        }
        if (line.startsWith(QLatin1Char('f'), Qt::CaseInsensitive))
            line.remove(0, 1);
        if (line.compare(QLatin1String("~~~"), Qt::CaseInsensitive) == 0) {
            afterItem = false;
            previous = kNone;
            continue;
        }
        bool ok = false;
        int number = line.left(2).toInt(&ok, 16);
        if (!ok)
            number = -1; // no item of a configuration
        afterItem = true;
        if (number == previous)
            continue;
        previous = number;
        if (networks.isEmpty() || networks.last().contains(number))
            networks.append(QList<int>{});
        networks.last() << number;
    }
    return networks;
}

// The item whose presence says a file carries the radio's menu: the menu
// item (57) is read with it.
constexpr int kMenuCarrier = 59;

} // namespace

int16_t CountDataFileNetworks(const QString& path) { return static_cast<int16_t>(networkItems(path).size()); }

clsFileIO::clsFileIO()
    : app::DataFileRequest(program())
    , m_networkCountAtCreation(g_NetworkCount)
{
    SetStatusText(status);
    m_headerSerial = QStringLiteral("10000000");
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

clsFileIO::~clsFileIO()
{
    // A command that ended without its save still has its networks.
    if (m_networksLowered)
        g_NetworkCount = m_networkCountAtCreation;
}

// --- Header preview -------------------------------------------------------------

bool clsFileIO::ReadCommentsFromFile(QString& info, QString& comments, QString& version, const QString& path)
{
    m_headerNetworks = 0;
    QStringList lines;
    if (!ReadHeader(info, comments, version, path, &lines))
        return false;
    bool networksNamed = false;
    for (const QString& line : lines) {
        if (line.contains(QLatin1Char(':')) && app::HeaderLineHolds(line, kNetworkLabels)) {
            m_headerNetworks = static_cast<int16_t>(app::HeaderLineValue(line).toInt());
            networksNamed = true;
        }
    }
    // A header in another language names no count: the records tell.
    if (!networksNamed)
        m_headerNetworks = CountDataFileNetworks(path);
    return true;
}

// --- Save -------------------------------------------------------------------------

bool clsFileIO::RequestSaveFile(QWidget* owner, const QString& name)
{
    // Every way out gives the networks back.
    const auto restore = qScopeGuard([count = m_networkCountAtCreation] { g_NetworkCount = count; });
    return SaveRequest(owner, name);
}

bool clsFileIO::WriteDataFile(const QString& target)
{
    // The earlier file stays until the new one is complete; a failed write
    // has been reported by the writer and leaves it as it was.
    void (*writer)(const QString&) = g_QELExport ? MapDataToQelFile : MapDataToFile;
    if (g_MultiNetwork == 1)
        return SaveAllNetworks(target, writer);
    const bool loggedBefore = g_ErrorLogged;
    g_ErrorLogged = false;
    writer(target);
    const bool written = !g_ErrorLogged;
    g_ErrorLogged = written ? loggedBefore : true;
    return written;
}

// --- Open and append ------------------------------------------------------------

void clsFileIO::OpenDataFile(const QString& path, const QString& title)
{
    // A damaged or cut file is refused before the data in memory are let go.
    if (!g_QELImport && !DataFileLoadable(path))
        return;
    // A file the reader refuses without a box of its own is called invalid,
    // as one without a header is: the user learns why nothing changed.
    const plat::MessageRecorder told;
    const auto refused = [&](app::LoadOutcome loaded) {
        if (loaded == app::LoadOutcome::Refused)
            SayRefusedUnlessTold(told);
    };
    if (g_Operation != 1) {
        // Append: the file's networks after those held.
        if (m_headerNetworks + g_NetworkCount > CheckMaxNumberOfSystems()) {
            NLSMsgBox(NLSFmt(QStringLiteral("Appending this file will exceed the maximum number of networks permitted. "
                                            "Please remove one or more of the existing ones.")),
                      kInformation);
            return;
        }
        // The file's networks go in whole or not at all: a file the reader
        // refuses, or one the working database cannot store, leaves the
        // networks held as they were.
        refused(LoadConfiguration(path, [&] { return AddSystem(path); }));
        return;
    }
    refused(openFile(path, title));
}

bool ReadIntoDefaultNetwork(const QString& path, bool qel, const std::function<void()>& beforeRead)
{
    // The network is made as File > New makes it, and the file is read over
    // it: whatever the file does not carry (an item it lacks, the menu
    // without its item) keeps the value File > New gives. The records
    // (channels, groups, calls and the like) are the file's alone, but the
    // presets every file holds, which its own item replaces.
    const bool qelImport = g_QELImport;
    g_QELImport = false;
    const auto restore = qScopeGuard([&] { g_QELImport = qelImport; });
    NewSystem(true);
    DeleteDatabaseTables(false, false, false, g_CurrentNetwork);
    PutDefaultNetworkRecords();
    const QList<QList<int>> items = qel ? QList<QList<int>>{} : networkItems(path);
    const bool menuCarried = qel || (!items.isEmpty() && items.first().contains(kMenuCarrier));
    if (g_NetworkCount == 1 && menuCarried)
        ClearMenuTicks();
    if (qel)
        SetDatabaseDefaults(false, false, g_CurrentNetwork);
    SwitchToSystem(g_CurrentNetwork);
    DeleteIdentArrays(false);
    if (beforeRead)
        beforeRead();
    g_QELImport = qel;
    return qel ? MapQelFileToData(path) : MapFileToData(path);
}

app::LoadOutcome clsFileIO::openFile(const QString& path, const QString& title)
{
    status(NLSFmt(QStringLiteral("Opening %0:s ..."), QStringList{title}));
    g_ErrorLog += QStringLiteral("\r\nFilename: ") + title + QStringLiteral("\r\n");
    // A file the reader refuses (its box says why) is undone whole, as one
    // the working database cannot store: the networks, the serial number,
    // the file and the last action held before are there again.
    const app::LoadOutcome loaded = LoadConfiguration(
        path,
        [&] {
            g_CurrentFileName = title;
            g_DataFilePath = path;
            return ReadIntoDefaultNetwork(path, g_QELImport, [&] { setRadioSerialNumber(m_headerSerial); });
        });
    if (loaded != app::LoadOutcome::Loaded) {
        status(QString());
        return loaded;
    }
    WarnOfItemsNotHeld();
    g_LastAction = NLSFmt(QStringLiteral("Last Action: Opened File ")) + QLatin1Char('\'') + title + QLatin1Char('\'');
    status(NLSFmt(QStringLiteral("Current File %0:s"), QStringList{title}));
    if (const auto& ticks = CurrentNetworkPageHooks().removeTreeViewTicks)
        ticks();
    return loaded;
}

} // namespace ralun

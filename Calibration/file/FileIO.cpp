// The open and save requests of calibration data files.
#include "file/FileIO.h"

#include "Globals.h"
#include "common/Application.h"
#include "common/DataFileDialogs.h"
#include "common/HTMLHelp.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "nls/NLS.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

namespace vesko {

namespace {

// The labels of the header lines the preview reads.
const std::initializer_list<const char*> kVersionLabels{"Cal Database Version:"};
const std::initializer_list<const char*> kSerialLabels{"Radio Serial Number"};
const QStringList kFactoryVersions{QStringLiteral("0100"), QStringLiteral("0101"), QStringLiteral("0102"),
                                   QStringLiteral("0103"), QStringLiteral("0104")};

// The program's NLSFmt fills placeholders in their order of appearance: a
// text that names a value twice ("%0:s%1:s%0:s") gets it twice.
QStringList inAppearanceOrder(const QString& text, const QStringList& values)
{
    // Static, so the pattern is compiled once and shared by later calls.
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+):[sS]"));
    QStringList ordered;
    // For "%0:s%1:s%0:s" and the values a and b the list becomes a, b, a. QStringList::value gives
    // an empty string for a number beyond the list, so such a placeholder shows nothing.
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        ordered << values.value(it.next().captured(1).toInt());
    return ordered;
}

// An unknown firmware version shows nothing.
QString firmwareText(const QString& version)
{
    // Works on a copy because remove changes the string in place. Blanks and case are ignored, so
    // the "Unknown" that the item 0 load stores is matched here.
    if (QString(version).remove(QLatin1Char(' ')).compare(QLatin1String("UNKNOWN"), Qt::CaseInsensitive) == 0)
        return {};
    return app::FirmwareVersionText(version);
}

// What the shared requests take from this program.
const app::DataFileProgram& program()
{
    // Built once on first use and then shared by every request object. Values that change while
    // the program runs must therefore be given as pointers to the globals or as functions that
    // read them when called; a plain copy would stay at its first value.
    static const app::DataFileProgram p = [] {
        app::DataFileProgram d;
        d.texts = {[](const QString& text, const QStringList& values) { return NLSFmt(text, inAppearanceOrder(text, values)); },
                   NLSMsgBox, DisplayError};
        d.versionLabels = kVersionLabels;
        d.versionCase = Qt::CaseInsensitive;
        d.serialLabels = kSerialLabels;
        d.serialStartsAfresh = false;
        d.versionWhenNone = "0000";
        // A pointer, so the shared code works on the version in force and not on the one at first
        // use.
        d.version = &g_CalDatabaseVersion;
        d.currentVersion = QStringLiteral("0104");
        d.factoryVersions = kFactoryVersions;
        // The version comes in as an argument because the save dialog may show a chosen version
        // that differs from g_CalDatabaseVersion. The other fields are read from the globals at
        // each call.
        d.infoFields = [](const QString& version) {
            return QList<app::InfoField>{
                {"Radio Model", 20, app::AppGetRadioModel(g_AttachedRadioModel)},
                {"Radio Serial Number", 20, g_RadioSerialNumber},
                {"Firmware Version", 20, firmwareText(g_FirmwareVersion)},
                {"Hardware Version", 20, g_HardwareVersion},
                {"Cal Database Version", 20, version},
                {"Prog Database Version", 0, g_ProgDatabaseVersion},
            };
        };
        d.trimInfoBlock = false;
        d.saveCentredOverParent = true;
        d.help = [](QWidget* hDlg, int32_t id) { ShowContextHelp(hDlg, id, app::kHelpTopic); };
        d.currentFilePath = &g_CurrentFilePath;
        d.fileComment = &g_DataFileComments;
        d.fileRadioInfo = &g_DataFileInfo;
        d.foreignExtension = app::ForeignExtension::Appended;
        // Uses the serial number held at the time of the call; while that is "Unknown" the name
        // starts with "KV4700-Unknown".
        d.newFileName = [](const QString& defaultExt) {
            return QStringLiteral("KV4700-") + g_RadioSerialNumber + defaultExt.toLower();
        };
        d.proposeCurrentName = false;
        // The current file, by its full path.
        d.namedFile = [](const QString& name) {
            // Gives the full path only when the name equals the file part of the current path:
            // with "D:/cal/a.dat" current, "a.dat" gives that path and "b.dat" an empty string.
            // The test for an empty path keeps an empty name from matching when no file is
            // current.
            return !g_CurrentFilePath.isEmpty() && QFileInfo(g_CurrentFilePath).fileName() == name ? g_CurrentFilePath
                                                                                                  : QString();
        };
        d.savedPathAppended = true;
        return d;
    }();
    return p;
}

} // namespace

clsFileIO::clsFileIO()
    : app::DataFileRequest(program())
{
    m_defaultExt = app::AppGetString(515);
    m_filter = app::AppGetString(511);
}

clsFileIO::~clsFileIO() = default;

// --- Header preview -------------------------------------------------------------

void clsFileIO::FileChangedInLoadDlg(QWidget* hDlg, const QString&, const QString& path)
{
    Trapped(QStringLiteral("FileChangedInLoadDlg"), [&] {
        QString info, comments, version;
        // Stored before the early return, so the validity is updated even without a dialog. The
        // previewed version, in contrast, keeps its former value when the header is not valid or
        // no dialog is open.
        m_headerValid = ReadCommentsFromFile(info, comments, version, path);
        if (!hDlg || !m_headerValid)
            return;
        app::ShowHeaderInDialog(hDlg, info, comments);
        // Dots are dropped before padding, so "01.04" becomes "0104", the four-digit form the
        // version globals use.
        version.remove(QLatin1Char('.'));
        m_previewVersion = version.isEmpty() ? QStringLiteral("0104") : PadString(version, true, 4, QStringLiteral("0"));
    });
}

void clsFileIO::FileChangedInSaveDialog(QWidget* hDlg, const QString&, const QString& path)
{
    Trapped(QStringLiteral("FileChangedInSaveDialog"), [&] {
        QString info, comments, version;
        const bool headerRead = ReadCommentsFromFile(info, comments, version, path);
        // Without a header the version of the last valid preview stays.
        if (headerRead)
            m_previewVersion = version;
        // The lambda captures locals by reference, so it may be used only during this call. It
        // takes the version from the dialog's list when there is a dialog, else the one in force.
        app::ShowSavePreview(hDlg, headerRead, info, comments,
                             [&] { return RadioInfo(hDlg ? ChosenVersion(hDlg) : g_CalDatabaseVersion); });
    });
}

// --- Requests -------------------------------------------------------------------

void clsFileIO::OpenDataFile(const QString& path, const QString& name)
{
    Status(NLSFmt(QStringLiteral("Opening ")) + path + QStringLiteral("..."));
    // The file's own serial number, unless the file is refused: the reader
    // then leaves the identity as it found it.
    const QString previousSerial = g_RadioSerialNumber;
    // Set before the load, not after it, so that a serial number the reader takes from the file's
    // data is not overwritten by the header's.
    g_RadioSerialNumber = m_headerSerial;
    if (MapDataFromFile(path)) {
        // The current file and the last action are recorded only after the load has succeeded, so
        // a refused file leaves the former ones. namedFile later compares names against this path.
        g_CurrentFileName = name;
        g_CurrentFilePath = path;
        g_LastAction = NLSFmt(QStringLiteral("Last Action: Opened File ")) + QLatin1Char('\'') + name + QLatin1Char('\'');
    } else {
        g_RadioSerialNumber = previousSerial;
    }
    // Reached on both outcomes, so the "Opening" text does not stay after a refusal.
    Status(QString());
}

// Only writes and passes the result on; no current file or last action is recorded here.
bool clsFileIO::WriteDataFile(const QString& path) { return MapDataToFile(path); }

} // namespace vesko

// Calibration data files are files from outside the program: every input is
// previewed as the data-file dialogs do (its header blocks) and opened as a
// data file (MapDataFromFile) over the working database loaded
// with the default data. A refused file must leave the working data and the
// radio identity exactly as they were; after an accepted one the default
// data are loaded again into an emptied static-data table for the next input.
#include "Globals.h"
#include "data/BandData.h"
#include "data/DataFunc.h"
#include "data/FileIO.h"
#include "data/FileMapping.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "shell/StringTable.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QString TempTemplate()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm + QStringLiteral("/fuzz_caldatafile-XXXXXX")
                                                                  : QString();
}

struct Setup {
    QTemporaryDir temp = TempTemplate().isEmpty() ? QTemporaryDir() : QTemporaryDir(TempTemplate());
    QString input;
    plat::ScriptedSink sink; // answers every box with OK
};

Setup* g_setup = nullptr;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_caldatafile: %s\n", what);
    std::abort();
}

// The working data and the radio identity.
QString State()
{
    using namespace vesko;
    QString out;
    auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT FieldID, TheData FROM StaticDataTable ORDER BY FieldID"),
                                  plat::dao::Snapshot);
    for (; !rs->Eof(); rs->MoveNext())
        out += rs->Field(0).toString() + QLatin1Char('=') + rs->Field(1).toString() + QLatin1Char(';');
    for (const QString& v : {g_ProductCode, g_ProgDatabaseVersion, g_CalDatabaseVersion, g_FirmwareVersion,
                             g_HardwareVersion, g_RadioSerialNumber, g_CBSerialNumber, g_BandCode, g_ComplianceCode,
                             g_BandwidthCode, g_DataSourceText})
        out += v + QLatin1Char('|');
    for (const int32_t v : {g_BandIndex, g_Bandwidth, g_ProductType, g_RadioTier, g_AttachedRadioModel,
                            int32_t(g_RadioTypeValid), int32_t(g_OldFormatFile), int32_t(g_PABiasCalibrated)})
        out += QString::number(v) + QLatin1Char('|');
    // What the record sets see, not only the table.
    return out + GetStaticData(QStringLiteral("txtRadioModel")) + GetStaticData(QStringLiteral("DB_Major"));
}

QString g_defaultState;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    using namespace vesko;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    g_setup = new Setup;
    if (!g_setup->temp.isValid())
        Fail("no temporary folder");
    const QString temp = g_setup->temp.path();
    // Nothing of the user's environment takes part; the working copy of the
    // database is made in the temporary folder.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, QFile::encodeName(plat::JoinPath(temp, QString::fromLatin1(name))));

    InstallVeskoContext();
    plat::SetProgramFolder(QStringLiteral(VESKO_PROGRAM_DIR));
    plat::InstallMessageSink(&g_setup->sink);
    SetDecimalSymbol();
    ShowDataSourceStatus();
    if (!InitialiseDB())
        Fail("cannot open the working database");
    std::atexit([] { vesko::CloseDB(); });
    LoadBandData();
    g_DefaultDataFile = QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c");
    if (!MapDataFromFile(g_DefaultDataFile) || !g_setup->sink.shown.empty())
        Fail("the default data file does not load silently");
    g_defaultState = State();
    g_setup->input = plat::JoinPath(temp, QStringLiteral("input.v47c"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vesko;
    QFile f(g_setup->input);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail("cannot write the input");
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    g_setup->sink.Reset();
    // The header preview of the data-file dialogs reads any highlighted file.
    {
        clsFileIO preview;
        QString info, comments, version;
        const bool valid = preview.ReadCommentsFromFile(info, comments, version, g_setup->input);
        if (valid && (size < 3 || std::memcmp(data, "***", 3) != 0))
            Fail("a file without the header line previewed as valid");
        if (valid && preview.FileSerialNumber().size() < 8 && !preview.FileSerialNumber().isEmpty())
            Fail("a previewed serial number of fewer than eight digits");
        preview.FileChangedInLoadDlg(nullptr, QString(), g_setup->input);
    }
    if (!MapDataFromFile(g_setup->input)) {
        if (State() != g_defaultState)
            Fail("a refused file changed the working data");
    } else {
        ClearStaticData();
        if (!MapDataFromFile(g_DefaultDataFile) || State() != g_defaultState)
            Fail("the default data file does not load again");
    }
    plat::Err().Clear();
    return 0;
}

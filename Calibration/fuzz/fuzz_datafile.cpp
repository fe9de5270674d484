// Calibration data files are files from outside the program: every input is
// previewed as the data-file dialogs do (its header blocks) and opened as a
// data file (MapDataFromFile) over the working database loaded
// with the default data. A refused file must leave the working data and the
// radio identity exactly as they were; an accepted file of the program's own
// form saves and reads back to the same data; after an accepted one the default
// data are loaded again into an emptied static-data table for the next input.
#include "Globals.h"
#include "data/BandData.h"
#include "data/DataFunc.h"
#include "file/FileIO.h"
#include "file/FileMapping.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "shell/StringTable.h"
#include "testing/FuzzHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

kvfuzz::FileHarness* g_harness = nullptr;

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
    for (const int32_t v : {int32_t(g_BandIndex), g_Bandwidth, g_ProductType, g_RadioTier, g_AttachedRadioModel,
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
    g_harness = kvfuzz::StartFileHarness(argc, argv, "fuzz_caldatafile", QStringLiteral("input.v47c"));

    kvfuzz::StartProgram(*g_harness, InstallVeskoContext, QStringLiteral(VESKO_PROGRAM_DIR));
    SetDecimalSymbol();
    ShowDataSourceStatus();
    if (!InitialiseDB())
        g_harness->Fail("cannot open the working database");
    std::atexit([] { vesko::CloseDB(); });
    LoadBandData();
    g_DefaultDataFile = QStringLiteral(VESKO_PROGRAM_DIR "/Default.v47c");
    if (!MapDataFromFile(g_DefaultDataFile) || !g_harness->sink.shown.empty())
        g_harness->Fail("the default data file does not load silently");
    g_defaultState = State();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vesko;
    g_harness->WriteInput(data, size);
    // The header preview of the data-file dialogs reads any highlighted file.
    {
        clsFileIO preview;
        const bool valid = kvfuzz::PreviewInput(*g_harness, preview, data, size);
        if (valid && preview.FileSerialNumber().size() < 8 && !preview.FileSerialNumber().isEmpty())
            g_harness->Fail("a previewed serial number of fewer than eight digits");
        preview.FileChangedInLoadDlg(nullptr, QString(), g_harness->Input());
    }
    if (!MapDataFromFile(g_harness->Input())) {
        if (State() != g_defaultState)
            g_harness->Fail("a refused file changed the working data");
    } else {
        // What the open took of a file of the program's own form saves
        // without error and reads back to the same data. An old binary file
        // gives the calibration constants alone, no identity to save with
        // them.
        if (!g_OldFormatFile)
            kvfuzz::ExpectSavedAndReadBack(
                *g_harness, QStringLiteral(".v47c"), [](const QString& path) { return MapDataToFile(path); },
                [](const QString& path) { return MapDataFromFile(path); });
        ClearStaticData();
        if (!MapDataFromFile(g_DefaultDataFile) || State() != g_defaultState)
            g_harness->Fail("the default data file does not load again");
    }
    plat::Err().Clear();
    return 0;
}

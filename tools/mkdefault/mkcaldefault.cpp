// mkcaldefault: writes the default data file of the calibration program from
// the seed rows of its freshly built schema database (the table
// DefaultStaticData, which the program never opens), through the same run
// that saves a data file, so the file always matches the item layouts.
//
//   mkcaldefault --program-folder DIR --out FILE [--database-version NNNN] [--trunked]
//       DIR is the staged program folder (CAL.xdb, defaults.ini). The
//       working copy of the database is made in a temporary folder; FILE is
//       replaced only when the whole file was written. --database-version
//       writes the layouts of an older calibration database version ("0100"
//       to "0104", as the factory save may), --trunked the file of a trunked
//       radio (a KV4740); the build's fuzz seeds use them.
//
// The default radio: a KV4720 (model 16) in band H5 (400-470 MHz),
// calibration database version "0104", programming database version "0104",
// hardware version "0000", firmware version and serial number unknown, no
// comment and no information block. Its constants are the seed rows, the
// fixed values of the audio path, the temperature thresholds and the ANR
// constants, and the four calibration frequencies of band H5 from the band
// data (transmitter frequency × 800, three bytes each).
//
// Every message box the run would show is printed instead and fails it.
// Exit status: 0 written, 1 failed, 2 wrong arguments.
#include "Sandbox.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/BandData.h"
#include "data/CalConstants.h"
#include "data/CalItem.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "platform/Dao.h"
#include "platform/Numbers.h"
#include "platform/System.h"
#include "shell/StringTable.h"


namespace {

using mkdefault::Print;

struct Options {
    QString databaseVersion = QStringLiteral("0104");
    bool trunked = false;
};

constexpr int32_t kH5 = 6;

void SetDefaultRadio(const Options& options)
{
    using namespace vesko;
    g_AttachedRadioModel = options.trunked ? 19 : 16; // KV4740, KV4720
    g_RadioTier = 6;
    g_ProductType = options.trunked ? 2 : 1;
    g_RadioTypeValid = true;
    g_ProgDatabaseVersion = QStringLiteral("0104");
    g_HardwareVersion = QStringLiteral("0000");
    g_CalDatabaseVersion = options.databaseVersion;
    g_FirmwareVersion = QStringLiteral("Unknown");
    g_RadioSerialNumber = QStringLiteral("Unknown");
    g_BandCode = QStringLiteral("H5");
    g_BandIndex = kH5;
    g_ComplianceCode = QStringLiteral("0");
    g_Bandwidth = 2;
    g_BandwidthCode = QStringLiteral("2");
    g_ProductCode = QStringLiteral("KVCH526") + QString::number(g_ProductType) + QStringLiteral("0");
    g_FactoryMode = false;
    g_DataFileComments.clear();
    g_DataFileInfo.clear();
}

// The seed rows, then the values the build computes over them.
void SetDefaultConstants()
{
    using namespace vesko;
    auto seed = g_DB->OpenRecordset(QStringLiteral("SELECT FieldID, TheData FROM DefaultStaticData"),
                                    plat::dao::Snapshot);
    int rows = 0;
    for (; !seed->Eof(); seed->MoveNext(), ++rows)
        SetStaticData(seed->Field(0).toString(), seed->Field(1).toString());
    if (rows == 0)
        plat::Raise(plat::ErrNo::DbNoCurrentRecord, QStringLiteral("no seed rows"));
    SetAudioPathDefaults();
    SetTempThresholdDefaults();
    SetANRDefaults();
    SetStaticData(QStringLiteral("txtRadioModel"), g_ProductCode);
    for (int k = 0; k < 4; ++k) {
        const QString n = QString::number(k);
        WriteThreeByteValue(QStringLiteral("M1_CalibFreq") + n, QStringLiteral("M2_CalibFreq") + n,
                            QStringLiteral("M3_CalibFreq") + n,
                            plat::ToWhole<int32_t>(g_TxCalFrequencies(kH5)[size_t(k)] * 800));
    }
}

int Run(const QString& programFolder, const QString& out, const Options& options)
{
    using namespace vesko;
    InstallVeskoContext(); // with the program's item rules
    plat::SetProgramFolder(programFolder);
    mkdefault::PrintingSink sink;
    plat::InstallMessageSink(&sink);

    int status = 1;
    if (InitialiseDB()) {
        try {
            LoadBandData();
            SetDefaultRadio(options);
            SetDefaultConstants();
            status = MapDataToFile(out) ? 0 : 1;
        } catch (const plat::VbError& e) {
            Print(QStringLiteral("%1 (%2)").arg(e.description()).arg(e.number()));
        }
    }
    CloseDB();
    plat::InstallMessageSink(nullptr);
    return sink.shown == 0 ? status : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return mkdefault::Main(argc, argv, QStringLiteral("mkcaldefault"), {QStringLiteral("--trunked")},
                           [](const mkdefault::Arguments& arguments) {
                               Options options;
                               options.databaseVersion = arguments.databaseVersion;
                               options.trunked = arguments.Has(QStringLiteral("--trunked"));
                               return Run(arguments.programFolder, arguments.out, options);
                           });
}

// mkdefault: writes the default data file of the conventional program from
// the default rows of its freshly built schema database, through the same
// run that saves a data file, so the file always matches the item layouts.
//
//   mkdefault --program-folder DIR --out FILE [--database-version NNNN] [--factory]
//       DIR is the staged program folder (CNV.xdb, KV4700Mavek.mld,
//       defaults.ini). The database is copied to a temporary folder and
//       opened there; FILE is replaced only when the whole file was written.
//       --database-version writes the layouts of an older version ("0100"
//       to "0104", as the factory save may), --factory the factory-mode file
//       (with the serial-number items); the build's fuzz seeds use them.
//
// The default configuration is the program's own start-up configuration: a
// KV4720 (model 16, the top conventional model, so no model-limited setting
// is cut away) in band H5 (400-470 MHz), database version "0104", customer
// mode (no serial number or ESSN item), no comment and no information block.
//
// Nothing of the user's environment takes part: the settings, data and
// runtime folders point into the temporary folder, and every message box the
// run would show is printed instead and fails the run.
//
// Exit status: 0 written, 1 failed, 2 wrong arguments.
#include "Sandbox.h"

#include "Globals.h"
#include "common/Application.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "data/UserMenu.h"
#include "platform/Dictionary.h"
#include "platform/System.h"
#include "shell/StringTable.h"
#include "data/BandTable.h"
#include "validation/FunctionKeyNames.h"
#include "validation/RadioMessageMaps.h"

#include <QFile>

namespace {

using mkdefault::Print;

struct Options {
    QString databaseVersion = QStringLiteral("0104");
    bool factory = false;
};

void SetDefaultConfiguration(const Options& options)
{
    using namespace mavek;
    g_AppVersion = app::AppGetVersionString();
    g_DatabaseVersion = options.databaseVersion;
    g_RadioModel = 16; // KV4720
    g_RadioTier = app::AppGetRadioTier(g_RadioModel);
    g_ProductType = 1;
    g_RadioVersion.clear(); // written as "0000"
    g_BandIndex = 6;        // H5
    g_BandCode = QStringLiteral("H5");
    g_Bandwidth = 2;
    g_ComplianceCode = QStringLiteral("0");
    g_FactoryMode = options.factory;
    g_FileComment.clear();
    g_FileRadioInfo.clear();
}

int Run(const QString& programFolder, const QString& out, const QString& temp, const Options& options)
{
    using namespace mavek;
    InstallMavekContext();
    plat::SetProgramFolder(programFolder);

    mkdefault::PrintingSink sink;
    plat::InstallMessageSink(&sink);
    plat::Dictionary dictionary;
    QString why;
    if (!dictionary.Load(plat::JoinPath(programFolder, QStringLiteral("KV4700Mavek.mld")), &why)) {
        Print(QStringLiteral("dictionary: ") + why);
        return 1;
    }
    dictionary.SetLanguage(1);
    g_Translator = &dictionary;

    g_SchemaPath = plat::JoinPath(temp, QStringLiteral("CNV.xdb"));
    if (!QFile::copy(plat::JoinPath(programFolder, QStringLiteral("CNV.xdb")), g_SchemaPath)) {
        Print(QStringLiteral("cannot copy the database from '%1'").arg(programFolder));
        return 1;
    }
    QFile::setPermissions(g_SchemaPath, QFile::ReadOwner | QFile::WriteOwner);

    int status = 1;
    if (InitialiseDB()) {
        LoadBandTable();
        LoadRadioMessageMaps();
        LoadFunctionKeyActions();
        SetDefaultConfiguration(options);
        LoadDefaultUserDefinedMenu();
        g_ErrorLogged = false;
        MapDataToFile(out);
        status = g_ErrorLogged ? 1 : 0;
    }
    CloseDB();
    g_Translator = nullptr;
    plat::InstallMessageSink(nullptr);
    return sink.shown == 0 ? status : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return mkdefault::Main(argc, argv, QStringLiteral("mkdefault"), {QStringLiteral("--factory")},
                           [](const mkdefault::Arguments& arguments) {
                               Options options;
                               options.databaseVersion = arguments.databaseVersion;
                               options.factory = arguments.Has(QStringLiteral("--factory"));
                               return Run(arguments.programFolder, arguments.out, arguments.temp, options);
                           });
}

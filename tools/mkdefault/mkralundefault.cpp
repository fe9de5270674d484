// mkralundefault: writes the default data file of the trunked program from
// the database defaults of its freshly built schema database, through the
// same save of every network that the program uses, so the file always
// holds what the program's item transforms build.
//
//   mkralundefault --program-folder DIR --out FILE
//       DIR is the staged program folder (TRK.xdb, KV4700Ralun.mld,
//       defaults.ini). The database is copied to a temporary folder and
//       opened there; FILE is replaced only when the whole file was written.
//
// The default configuration: a KV4740 (model 19) in band H5 (400-470 MHz),
// record-format version "0205", customer mode, one network with the default
// row (its emergency call string "NONE", as a read gives it, so that its
// SOS options are written) and one trunked channel block at the start of
// the band, no comment and no information block.
//
// Nothing of the user's environment takes part (the sandbox of mkdefault),
// and every message box the run would show is printed and fails the run.
//
// Exit status: 0 written, 1 failed, 2 wrong arguments.
#include "Sandbox.h"

#include "Globals.h"
#include "common/Application.h"
#include "func/Conversions.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "func/RadioMenu.h"
#include "data/ReferenceTables.h"
#include "platform/Dao.h"
#include "platform/Dictionary.h"
#include "platform/System.h"
#include "nls/NLS.h"
#include "shell/StringTable.h"
#include "func/LinkState.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using mkdefault::Print;

// The trunked channel block of the default network, over the whole channel
// range; its frequencies are the band's (SetTrunkedFrequenciesInBand).
struct BlockField {
    const char* field;
    const char* value;
};
const BlockField kFirstBlock[] = {
    {"ChanStart", "1"}, {"ChanStop", "1023"}, {"Spacing", "12.5"}, {"TxDev", "3"}, {"PowerLevel", "3"},
};

void SetDefaultConfiguration()
{
    using namespace ralun;
    g_AppVersion = app::AppGetVersionString();
    g_RadioModel = 19; // KV4740
    g_RadioTier = 6;
    g_ProductType = 2;
    g_BandIndex = 6; // H5
    g_BandCode = QStringLiteral("H5");
    g_Bandwidth = 2;
    g_ComplianceCode = QStringLiteral("0");
    g_FileFormatVersion = QStringLiteral("0205");
    g_DatabaseVersion = QStringLiteral("0205");
    g_FactoryMode = false;
    g_FormValid = true;
    g_FileComments.clear();
    g_FileRadioInfo.clear();
}

bool BuildDefaultNetwork()
{
    using namespace ralun;
    DeleteDatabaseTables(true, false, true, 0);
    g_CurrentNetwork = 0;
    g_NetworkCount = 0;
    AddSystem(QStringLiteral("<DONT MAP DATA>"));
    if (g_NetworkCount != 1 || !g_rsTrunkedChannelBlocks || !g_rsNonGridData)
        return false;
    // The network without an emergency call string as every read gives it
    // ("NONE"): its SOS options, the row's defaults, are written as they
    // are, and File > New reads them back.
    plat::dao::Recordset& network = *g_rsNonGridData;
    network.MoveFirst();
    network.Edit();
    network.SetField(QStringLiteral("EmergencyCallString"), NLSFmt(QStringLiteral("NONE")));
    network.Update();
    plat::dao::Recordset& blocks = *g_rsTrunkedChannelBlocks;
    blocks.AddNew();
    for (const BlockField& f : kFirstBlock)
        blocks.SetField(QString::fromLatin1(f.field), QString::fromLatin1(f.value));
    const QString none = NLSFmt(QStringLiteral("NONE"));
    blocks.SetField(QStringLiteral("CTCSSRx"), none);
    blocks.SetField(QStringLiteral("CTCSSTx"), none);
    blocks.Update();
    SetTrunkedFrequenciesInBand();
    return true;
}

int Run(const QString& programFolder, const QString& out, const QString& temp)
{
    using namespace ralun;
    InstallRalunContext();
    plat::SetProgramFolder(programFolder);

    mkdefault::PrintingSink sink;
    plat::InstallMessageSink(&sink);
    plat::Dictionary dictionary;
    QString why;
    if (!dictionary.Load(plat::JoinPath(programFolder, QStringLiteral("KV4700Ralun.mld")), &why)) {
        Print(QStringLiteral("dictionary: ") + why);
        return 1;
    }
    dictionary.SetLanguage(1);
    g_Translator = &dictionary;

    g_SchemaPath = plat::JoinPath(temp, QStringLiteral("TRK.xdb"));
    if (!QFile::copy(plat::JoinPath(programFolder, QStringLiteral("TRK.xdb")), g_SchemaPath)) {
        Print(QStringLiteral("cannot copy the database from '%1'").arg(programFolder));
        return 1;
    }
    QFile::setPermissions(g_SchemaPath, QFile::ReadOwner | QFile::WriteOwner);

    int status = 1;
    if (InitialiseDB(g_SchemaPath)) {
        LoadBandTable();
        SetDefaultConfiguration();
        if (BuildDefaultNetwork()) {
            // The default data carries the factory menu (the emptying of
            // the tables leaves it unticked).
            SetDefaultMenu();
            if (SaveAllNetworks(out))
                status = 0;
        }
    }
    CloseDB();
    g_Translator = nullptr;
    plat::InstallMessageSink(nullptr);
    return sink.shown == 0 ? status : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temp;
    if (!temp.isValid()) {
        Print(QStringLiteral("cannot create a temporary folder"));
        return 1;
    }
    mkdefault::Sandbox(temp.path());

    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString programFolder;
    QString out;
    bool ok = true;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == QLatin1String("--program-folder") && hasValue)
            programFolder = args[++i];
        else if (args[i] == QLatin1String("--out") && hasValue)
            out = args[++i];
        else
            ok = false;
    }
    if (!ok || programFolder.isEmpty() || out.isEmpty()) {
        Print(QStringLiteral("usage: mkralundefault --program-folder DIR --out FILE"));
        return 2;
    }
    return Run(programFolder, out, temp.path());
}

// Data files of the trunked program come from outside: every input is read
// as a data file (MapFileToData) into a fresh network 1 of the working
// database, with the reference tables loaded, as opening a file does after
// the start-up.
#include "Globals.h"
#include "data/DataFunc.h"
#include "data/FileMapping.h"
#include "data/Networks.h"
#include "data/ReferenceTables.h"
#include "platform/Dictionary.h"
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

namespace {

// The working database lives in memory-backed storage where there is some.
QString TempTemplate()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm + QStringLiteral("/fuzz_trkdatafile-XXXXXX")
                                                                  : QString();
}

struct Setup {
    QTemporaryDir temp = TempTemplate().isEmpty() ? QTemporaryDir() : QTemporaryDir(TempTemplate());
    QString input;
    plat::Dictionary dictionary;
    plat::ScriptedSink sink; // answers every box with OK
};

Setup* g_setup = nullptr;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_trunked_datafile: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    using namespace ralun;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    g_setup = new Setup;
    if (!g_setup->temp.isValid())
        Fail("no temporary folder");
    const QString temp = g_setup->temp.path();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, QFile::encodeName(plat::JoinPath(temp, QString::fromLatin1(name))));

    InstallRalunContext();
    plat::SetProgramFolder(QStringLiteral(RALUN_PROGRAM_DIR));
    plat::InstallMessageSink(&g_setup->sink);
    if (!g_setup->dictionary.Load(QStringLiteral(RALUN_PROGRAM_DIR "/KV4700Ralun.mld")))
        Fail("cannot load the dictionary");
    g_setup->dictionary.SetLanguage(1);
    g_Translator = &g_setup->dictionary;

    // The start-up: the working database with the default data as network 1.
    InitialiseSystems();
    if (g_ShuttingDown || !g_DB)
        Fail("cannot set the networks up");
    std::atexit([] { ralun::CloseDB(); });
    g_setup->input = plat::JoinPath(temp, QStringLiteral("input.v47t"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ralun;
    QFile f(g_setup->input);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail("cannot write the input");
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    f.close();
    g_setup->sink.Reset();
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    g_FactoryMode = false;
    g_RadioModel = 19;
    g_BandIndex = 6;
    g_BandCode = QStringLiteral("H5");
    g_FileFormatVersion = QStringLiteral("0205");
    // A fresh network 1 with its default row, as a file open prepares it.
    DeleteDatabaseTables(true, false, true, 0);
    g_CurrentNetwork = 0;
    g_NetworkCount = 0;
    AddSystem(QStringLiteral("<DONT MAP DATA>"));
    (void)MapFileToData(g_setup->input);
    plat::Err().Clear();
    return 0;
}

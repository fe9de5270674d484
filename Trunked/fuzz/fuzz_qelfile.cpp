// QEL data files come from the earlier programming application: every
// input is imported (MapQelFileToData, with the QEL import flag set) into a
// fresh network 1 of the working database after the start-up's set-up, as
// the open request prepares it. The import must give the record-format
// version back and never hold more networks than the model allows.
#include "Globals.h"
#include "data/DataFunc.h"
#include "data/Networks.h"
#include "pagefunc/PageFunc.h"
#include "data/QelFile.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "shell/StringTable.h"
#include "testing/FuzzHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
kvfuzz::FileHarness* g_harness = nullptr;
plat::Dictionary* g_dictionary = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    using namespace ralun;
    g_harness = kvfuzz::StartFileHarness(argc, argv, "fuzz_trunked_qelfile", QStringLiteral("input.qps"));
    InstallRalunContext();
    plat::SetProgramFolder(QStringLiteral(RALUN_PROGRAM_DIR));
    plat::InstallMessageSink(&g_harness->sink);
    g_dictionary = new plat::Dictionary;
    if (!g_dictionary->Load(QStringLiteral(RALUN_PROGRAM_DIR "/KV4700Ralun.mld")))
        g_harness->Fail("cannot load the dictionary");
    g_dictionary->SetLanguage(1);
    g_Translator = g_dictionary;
    InitialiseSystems();
    if (g_ShuttingDown || !g_DB)
        g_harness->Fail("cannot set the networks up");
    std::atexit([] { ralun::CloseDB(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ralun;
    g_harness->WriteInput(data, size);
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    g_FactoryMode = false;
    g_RadioModel = 19;
    g_BandIndex = 6;
    g_BandCode = QStringLiteral("H5");
    g_FileFormatVersion = QStringLiteral("0205");
    g_QELVersion = QStringLiteral("0211");
    DeleteDatabaseTables(true, false, true, 0);
    g_CurrentNetwork = 0;
    g_NetworkCount = 0;
    AddSystem(QStringLiteral("<DONT MAP DATA>"));
    g_QELImport = true;
    const bool read = MapQelFileToData(g_harness->Input());
    g_QELImport = false;
    if (read && g_FileFormatVersion != QLatin1String("0205"))
        g_harness->Fail("the import did not give the record-format version back");
    if (g_NetworkCount < 1 || g_NetworkCount > CheckMaxNumberOfSystems())
        g_harness->Fail("more networks than the model holds");
    plat::Err().Clear();
    return 0;
}

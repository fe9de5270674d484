// QEL data files come from the earlier application: every input is imported
// (MapQelFileToData) into the working database as the Import QEL Data File
// command does, after the default data has been loaded.
#include "Globals.h"
#include "data/DataFunc.h"
#include "pagefunc/ModeChange.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "qel/QelFile.h"
#include "shell/FrameWindow.h"
#include "shell/StringTable.h"
#include "testing/FuzzHarness.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

kvfuzz::FileHarness* g_harness = nullptr;
plat::Dictionary* g_dictionary = nullptr; // kept for the process's life, as the harness

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    using namespace mavek;
    g_harness = kvfuzz::StartFileHarness(argc, argv, "fuzz_qelfile", QStringLiteral("input.qps"));
    g_dictionary = new plat::Dictionary;
    const QString temp = g_harness->Folder();

    InstallMavekContext();
    plat::SetProgramFolder(QStringLiteral(MAVEK_PROGRAM_DIR));
    plat::InstallMessageSink(&g_harness->sink);
    if (!g_dictionary->Load(QStringLiteral(MAVEK_PROGRAM_DIR "/KV4700Mavek.mld")))
        g_harness->Fail("cannot load the dictionary");
    g_dictionary->SetLanguage(1);
    g_Translator = g_dictionary;

    g_SchemaPath = plat::JoinPath(temp, QStringLiteral("CNV.xdb"));
    if (!QFile::copy(QStringLiteral(MAVEK_PROGRAM_DIR "/CNV.xdb"), g_SchemaPath))
        g_harness->Fail("cannot copy the database");
    QFile::setPermissions(g_SchemaPath, QFile::ReadOwner | QFile::WriteOwner);
    if (!InitialiseDB())
        g_harness->Fail("cannot open the working database");
    // Closed at exit before the database layer's own state goes, as the
    // frame window's unload closes it.
    std::atexit([] { mavek::CloseDB(); });
    LoadReferenceTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mavek;
    g_harness->WriteInput(data, size);
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    g_FactoryMode = false;
    DeleteTempTables();
    LoadDefaultData();
    g_QELImport = true;
    g_QELVersion = QStringLiteral("0307");
    const bool read = MapQelFileToData(g_harness->Input());
    g_QELImport = false;
    // An import that was taken has shown its list of unsupported features.
    if (read && g_QELUnsupported.contains(QStringLiteral("**")))
        g_harness->Fail("the import did not report its unsupported features");
    plat::Err().Clear();
    return 0;
}

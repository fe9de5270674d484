// Data files are files from outside the program: every input is opened as a
// data file (MapFileToData) into the working database, with the reference
// tables loaded, as the file open command does after the frame window's
// load.
#include "Globals.h"
#include "data/DataFunc.h"
#include "data/FileMapping.h"
#include "platform/Dictionary.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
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
    g_harness = kvfuzz::StartFileHarness(argc, argv, "fuzz_datafile", QStringLiteral("input.v47p"));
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
    (void)MapFileToData(g_harness->Input());
    plat::Err().Clear();
    return 0;
}

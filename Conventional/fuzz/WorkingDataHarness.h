#pragma once
// The start of the fuzz targets that read files into the working database:
// the harness, the program's context and dictionary, a private copy of the
// staged database opened as the frame window's load opens it, and the
// reference tables.
#include "Globals.h"
#include "data/DataFunc.h"
#include "platform/Dictionary.h"
#include "platform/MessageSink.h"
#include "platform/System.h"
#include "shell/FrameWindow.h"
#include "shell/StringTable.h"
#include "testing/FuzzHarness.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace mavekfuzz {

// The harness of the target, kept for the process's life.
inline kvfuzz::FileHarness* StartWorkingData(int* argc, char*** argv, const char* name, const QString& inputName)
{
    using namespace mavek;
    kvfuzz::FileHarness* harness = kvfuzz::StartFileHarness(argc, argv, name, inputName);
    auto* dictionary = new plat::Dictionary; // kept for the process's life, as the harness
    const QString temp = harness->Folder();

    InstallMavekContext();
    plat::SetProgramFolder(QStringLiteral(MAVEK_PROGRAM_DIR));
    plat::InstallMessageSink(&harness->sink);
    if (!dictionary->Load(QStringLiteral(MAVEK_PROGRAM_DIR "/KV4700Mavek.mld")))
        harness->Fail("cannot load the dictionary");
    dictionary->SetLanguage(1);
    g_Translator = dictionary;

    g_SchemaPath = plat::JoinPath(temp, QStringLiteral("CNV.xdb"));
    if (!QFile::copy(QStringLiteral(MAVEK_PROGRAM_DIR "/CNV.xdb"), g_SchemaPath))
        harness->Fail("cannot copy the database");
    QFile::setPermissions(g_SchemaPath, QFile::ReadOwner | QFile::WriteOwner);
    if (!InitialiseDB())
        harness->Fail("cannot open the working database");
    // Closed at exit before the database layer's own state goes, as the
    // frame window's unload closes it.
    std::atexit([] { mavek::CloseDB(); });
    LoadReferenceTables();
    return harness;
}

// The start of every input: the input written to its file, the error log
// emptied, factory mode off and the temporary tables dropped.
inline void StartInput(kvfuzz::FileHarness& harness, const uint8_t* data, size_t size)
{
    using namespace mavek;
    harness.WriteInput(data, size);
    g_ErrorLog.clear();
    g_ErrorLogged = false;
    g_FactoryMode = false;
    DeleteTempTables();
}

} // namespace mavekfuzz

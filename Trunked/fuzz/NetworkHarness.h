#pragma once
// The start of the fuzz targets that read files into the networks of the
// working database: the harness, the program's context and dictionary, and
// the start-up's set-up (the user's decimal symbol, the working database
// with the default data as network 1); before each input the start of a
// file open, in customer mode and then in factory mode.
#include "Globals.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "platform/System.h"
#include "shell/StringTable.h"
#include "testing/FuzzHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace ralunfuzz {

// What the start-up leaves that a file's read changes: the model, band,
// record-format version and QEL version as the program has them once the
// default data are loaded.
struct StartState {
    int32_t radioModel = 0;
    int16_t bandIndex = 0;
    QString bandCode;
    QString fileFormatVersion;
    QString qelVersion;
};

inline StartState& StateAtStart()
{
    static StartState state;
    return state;
}

// The harness of the target, kept for the process's life.
inline kvfuzz::FileHarness* StartNetworks(int* argc, char*** argv, const char* name, const QString& inputName)
{
    using namespace ralun;
    kvfuzz::FileHarness* harness = kvfuzz::StartFileHarness(argc, argv, name, inputName);
    kvfuzz::StartProgram(*harness, InstallRalunContext, QStringLiteral(RALUN_PROGRAM_DIR));
    kvfuzz::AttachDictionary(*harness, QStringLiteral(RALUN_PROGRAM_DIR "/KV4700Ralun.mld"), g_Translator);
    SetDecimalSymbol(); // as the frame window's load does
    InitialiseSystems();
    if (g_ShuttingDown || !g_DB)
        harness->Fail("cannot set the networks up");
    std::atexit([] { ralun::CloseDB(); });
    StateAtStart() = {g_RadioModel, g_BandIndex, g_BandCode, g_FileFormatVersion, g_QELVersion};
    return harness;
}

// The start of every input: the input written to its file, the error log
// emptied, factory mode off, and what the start-up left (StartState) as it
// left it, whatever the input before changed.
inline void StartInput(kvfuzz::FileHarness& harness, const uint8_t* data, size_t size)
{
    using namespace ralun;
    kvfuzz::StartDataInput(harness, data, size);
    const StartState& start = StateAtStart();
    g_RadioModel = start.radioModel;
    g_BandIndex = start.bandIndex;
    g_BandCode = start.bandCode;
    g_FileFormatVersion = start.fileFormatVersion;
    g_QELVersion = start.qelVersion;
}

// The input read by `read` in customer mode and then in factory mode (the
// user's answer at start, the automation's mode), each from the start of
// an input: a mode's rules may take what the other's refuse.
inline void InEachMode(kvfuzz::FileHarness& harness, const uint8_t* data, size_t size,
                       const std::function<void()>& read)
{
    for (const int mode : {0, 1}) {
        StartInput(harness, data, size);
        ralun::ChangeMode(mode);
        read();
    }
    ralun::ChangeMode(0);
}

// A fresh network 1 with its default row, as a file open prepares it.
inline void FreshNetwork()
{
    using namespace ralun;
    DeleteDatabaseTables(true, false, true, 0);
    g_CurrentNetwork = 0;
    g_NetworkCount = 0;
    AddSystem(QStringLiteral("<DONT MAP DATA>"));
}

// A file that the reader took: saved as the program's own file (every
// network), it reads back into fresh networks and saves to the same bytes.
inline void ExpectSavedAndReadBack(kvfuzz::FileHarness& harness)
{
    using namespace ralun;
    kvfuzz::ExpectSavedAndReadBack(
        harness, QStringLiteral(".v47t"), [](const QString& path) { return SaveAllNetworks(path); },
        [](const QString& path) {
            FreshNetwork();
            return MapFileToData(path);
        });
}

} // namespace ralunfuzz

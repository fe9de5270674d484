// Data files of the trunked program come from outside: every input is read
// as a data file (MapFileToData) into a fresh network 1 of the working
// database, with the reference tables loaded, as opening a file does after
// the start-up, in customer mode and in factory mode. A file it takes saves
// without error and reads back to the same data.
#include "NetworkHarness.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "file/Networks.h"
#include "data/ReferenceTables.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "shell/StringTable.h"
#include "testing/FuzzHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
kvfuzz::FileHarness* g_harness = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_harness = ralunfuzz::StartNetworks(argc, argv, "fuzz_trunked_datafile", QStringLiteral("input.v47t"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ralun;
    ralunfuzz::InEachMode(*g_harness, data, size, [] {
        ralunfuzz::FreshNetwork();
        if (MapFileToData(g_harness->Input()))
            ralunfuzz::ExpectSavedAndReadBack(*g_harness);
        plat::Err().Clear();
    });
    return 0;
}

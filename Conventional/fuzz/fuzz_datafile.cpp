// Data files are files from outside the program: every input is opened as a
// data file (MapFileToData) into the working database, with the reference
// tables loaded, as the file open command does after the frame window's
// load. A file it takes saves without error and reads back to the same
// data.
#include "WorkingDataHarness.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "file/FileMapping.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>

namespace {

kvfuzz::FileHarness* g_harness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_harness = mavekfuzz::StartWorkingData(argc, argv, "fuzz_datafile", QStringLiteral("input.v47p"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mavek;
    mavekfuzz::StartInput(*g_harness, data, size);
    if (MapFileToData(g_harness->Input()))
        mavekfuzz::ExpectSavedAndReadBack(*g_harness);
    plat::Err().Clear();
    return 0;
}

// QEL data files come from the earlier application: every input is imported
// (MapQelFileToData) into the working database as the Import QEL Data File
// command does, over the default configuration it loads first.
#include "WorkingDataHarness.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "platform/Error.h"
#include "file/QelFile.h"

#include <cstddef>
#include <cstdint>

namespace {

kvfuzz::FileHarness* g_harness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_harness = mavekfuzz::StartWorkingData(argc, argv, "fuzz_qelfile", QStringLiteral("input.qps"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace mavek;
    mavekfuzz::StartInput(*g_harness, data, size);
    g_QELImport = true;
    g_QELVersion = QStringLiteral("0307");
    const bool read = MapQelFileToData(g_harness->Input());
    g_QELImport = false;
    // An import that was taken has shown its list of unsupported features.
    if (read && g_QELUnsupported.contains(QStringLiteral("**")))
        g_harness->Fail("the import did not report its unsupported features");
    if (read)
        mavekfuzz::ExpectSavedAndReadBack(*g_harness);
    plat::Err().Clear();
    return 0;
}

// QEL data files come from the earlier programming application: every
// input is imported (MapQelFileToData, with the QEL import flag set) into a
// fresh network 1 of the working database after the start-up's set-up, as
// the open request prepares it, in customer mode and in factory mode. The
// import must give the record-format version back and never hold more
// networks than the model allows; what it took saves without error as the
// program's own file and reads back to the same data.
#include "NetworkHarness.h"

#include "Globals.h"
#include "data/DataFunc.h"
#include "file/Networks.h"
#include "func/PageFunc.h"
#include "file/QelFile.h"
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
    g_harness = ralunfuzz::StartNetworks(argc, argv, "fuzz_trunked_qelfile", QStringLiteral("input.qps"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ralun;
    ralunfuzz::InEachMode(*g_harness, data, size, [] {
        ralunfuzz::FreshNetwork();
        g_QELImport = true;
        const bool read = MapQelFileToData(g_harness->Input());
        g_QELImport = false;
        if (read && g_FileFormatVersion != QLatin1String("0205"))
            g_harness->Fail("the import did not give the record-format version back");
        if (g_NetworkCount < 1 || g_NetworkCount > CheckMaxNumberOfSystems())
            g_harness->Fail("more networks than the model holds");
        if (read)
            ralunfuzz::ExpectSavedAndReadBack(*g_harness);
        plat::Err().Clear();
    });
    return 0;
}

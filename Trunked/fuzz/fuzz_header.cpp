// The header preview of the data-file dialogs reads whatever file is
// highlighted: every input is previewed (ReadCommentsFromFile, and the
// count of its networks from its records) as the open dialog does.
#include "Globals.h"
#include "file/FileIO.h"
#include "platform/Error.h"
#include "platform/System.h"
#include "shell/StringTable.h"
#include "testing/FuzzHarness.h"

#include <cstddef>
#include <cstdint>

namespace {
kvfuzz::FileHarness* g_harness = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    using namespace ralun;
    g_harness = kvfuzz::StartFileHarness(argc, argv, "fuzz_trunked_header", QStringLiteral("input.v47t"));
    kvfuzz::StartProgram(*g_harness, InstallRalunContext, QStringLiteral(RALUN_PROGRAM_DIR));
    kvfuzz::AttachDictionary(*g_harness, QStringLiteral(RALUN_PROGRAM_DIR "/KV4700Ralun.mld"), g_Translator);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ralun;
    g_harness->WriteInput(data, size);
    clsFileIO preview;
    const bool valid = kvfuzz::PreviewInput(*g_harness, preview, data, size);
    if (preview.HeaderSerialNumber().size() < 8)
        g_harness->Fail("a previewed serial number of fewer than eight digits");
    if (preview.HeaderNetworkCount() < 0 && !valid)
        g_harness->Fail("a network count without a header");
    preview.FileChangedInLoadDlg(nullptr, QString(), g_harness->Input());
    if (valid && preview.PreviewedVersion().size() < 4)
        g_harness->Fail("a previewed version of fewer than four digits");
    if (!g_harness->sink.shown.empty())
        g_harness->Fail("the preview showed a box");
    plat::Err().Clear();
    return 0;
}

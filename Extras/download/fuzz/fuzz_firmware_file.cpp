// Feeds arbitrary bytes to the firmware file reader.
#include "FirmwareFile.h"
#include "State.h"

#include "platform/MessageSink.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {
plat::ScriptedSink g_sink; // the record readers' error boxes answer by themselves
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    plat::InstallMessageSink(&g_sink);
    g_sink.Reset();
    quelm::colFiles files;
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const long rc = quelm::ReadFirmwareText(text, QStringLiteral("fuzz.srec"), files);
    if (rc != 0 && rc != quelm::Err::FileFormatInvalid)
        __builtin_trap();
    return 0;
}

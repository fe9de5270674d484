// Feeds arbitrary bytes, as the hex text of a reply, to the reply judge and
// to the parsers of the configuration and flash-structure replies.
#include "Frames.h"
#include "Protocol.h"
#include "Radio.h"
#include "SerialPort.h"
#include "State.h"

#include "platform/Error.h"
#include "platform/MessageSink.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {
plat::ScriptedSink g_sink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    plat::InstallMessageSink(&g_sink);
    g_sink.Reset();
    if (size > 2048)
        return 0;
    const QString reply = quelm::BytesToHex(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    bool locked = false;
    quelm::ParseResponse(reply, locked);
    QString payload;
    quelm::ExtractPayload(reply, payload);
    quelm::clsProtocol protocol;
    protocol.SetResponse(reply);
    try {
        quelm::colConfigurations configurations;
        protocol.ParseConfigurationReply(configurations);
        quelm::clsProtocol::AssignHardwareStrings(configurations);
    } catch (const plat::VbError&) {
        // a reply that does not fit its fields: the caller's trap
    }
    for (uint8_t command : {quelm::Cmd::ReportFlashStructure, quelm::Cmd::ReportFlashRegions}) {
        try {
            quelm::colFlashBlocks blocks;
            protocol.ReportFlashStructure(blocks, command);
        } catch (const plat::VbError&) {
        }
    }
    return 0;
}

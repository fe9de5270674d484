// Replies of the calibration radio come from outside the program: every
// input is taken as a stream of test-mode replies (the reply reader, the
// serial number of a "131" reply, and the whole identification over the
// replies that follow one another in the stream, as the link receives them)
// and as the calibration item's reply to "r47" in programming mode (the
// record reader of the read run).
#include "Globals.h"
#include "file/FileMapping.h"
#include "link/CalItemReply.h"
#include "link/CommsFunc.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "shell/StringTable.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

plat::ScriptedSink g_sink; // answers every box with OK

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_calreply: %s\n", what);
    std::abort();
}

void TestModeReplies(const QString& stream)
{
    bool complete = false;
    const QString reply = vesko::PolledReplyFromText(stream, &complete);
    if (reply.contains(QLatin1Char('\r')) || reply.contains(QLatin1Char('-')))
        Fail("a reply holds a CR or a prompt");
    if (complete && reply.isEmpty())
        Fail("a prompt before any text ended a reply");

    QString decimal;
    if (vesko::SerialFromReply(reply, decimal)) {
        bool ok = false;
        const qulonglong serial = decimal.toULongLong(&ok);
        if (!ok || serial > 0xFFFFFFFFull || serial != reply.left(8).toULongLong(nullptr, 16))
            Fail("a serial number that is not the reply's first four bytes");
    }

    // The identification: each command is answered by the next reply of the
    // stream, "ERROR" once the stream ends before a prompt.
    using namespace vesko;
    g_ProgDatabaseVersion = QStringLiteral("0010");
    g_ProductType = static_cast<int32_t>(stream.size() % 3);
    g_RadioTier = 5;
    g_ProductCode = QStringLiteral("KVCH52xx0");
    g_RadioSerialNumber = QStringLiteral("unchanged");
    qsizetype at = 0;
    const auto ask = [&](const QString&) {
        PolledReplyReader reader;
        while (at < stream.size())
            if (reader.Add(stream.at(at++)))
                return reader.Text();
        return QStringLiteral("ERROR");
    };
    const bool identified = IdentifyFromReplies(ask);
    if (identified && g_ProductCode.size() < 9)
        Fail("a product code shorter than nine characters");
    if (!identified && (g_ProductCode != QLatin1String("KVCH52xx0") || g_ProgDatabaseVersion != QLatin1String("0010")))
        Fail("a failed identification that changed the identity");
    if (g_BandIndex < 0 || g_BandIndex > 9)
        Fail("a band index outside 0 to 9");
    if (g_RadioSerialNumber != QLatin1String("unchanged") && !g_RadioSerialNumber.toULongLong())
        if (g_RadioSerialNumber != QLatin1String("0"))
            Fail("a serial number that is no number");
}

void CalibrationItemReply(const QString& stream)
{
    using namespace vesko;
    // The largest item (version 0104).
    const CalItemReply reply = CalItemReplyFromText(stream, 202);
    if (reply.prompt && reply.cutShort)
        Fail("a reply both complete and cut short");
    qsizetype dataChars = 0;
    bool corrupt = false;
    for (const QString& line : reply.lines) {
        if (line.size() < 8)
            Fail("a record line shorter than its header and checksum");
        dataChars += line.size() - 8;
        const QString body = line.left(line.size() - 2);
        if (line.right(2).compare(GenerateCheckSum(body), Qt::CaseInsensitive) != 0)
            corrupt = true;
    }
    // Lines of length "00" are left out of the image and carry no data; a
    // reply cut short may hold the data of a line whose CR never came.
    if (!reply.cutShort && dataChars != reply.data.size())
        Fail("the item's data is not the data of its lines");
    if (corrupt && !reply.corrupt)
        Fail("a line that failed its checksum went unnoticed");
    (void)CalItemChecksumMatches(reply.data);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    plat::InstallMessageSink(&g_sink);
    vesko::InstallVeskoContext();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_sink.Reset();
    const QString stream = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TestModeReplies(stream);
    CalibrationItemReply(stream);
    plat::Err().Clear();
    return 0;
}

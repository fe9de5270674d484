// Replies of the radio in programming mode come from outside the program:
// every input is taken as the reply to "r" (record lines) and to "l" (list
// lines) one character at a time, as the link receives it, and a complete
// record reply is decoded as a serial number and as the identity item. The
// same input also goes through the record assembly of the trunked read.
#include "Globals.h"
#include "common/HexText.h"
#include "common/ProgLink.h"
#include "link/CommsFunc.h"
#include "link/RadioIdentity.h"
#include "platform/Error.h"
#include "platform/MessageSink.h"
#include "shell/StringTable.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {

plat::ScriptedSink g_sink; // answers every box with OK

// Feeds the reply; the data when it is complete, a null text otherwise.
QString Parse(const QByteArray& reply, bool list)
{
    mavek::RadioReplyParser parser(list);
    try {
        for (char c : reply)
            if (parser.Add(QChar(static_cast<uchar>(c))) != mavek::RadioReplyParser::State::Collecting)
                break;
    } catch (const plat::VbError&) {
        return {}; // a list line whose count is not hex: the run's trap reports it
    }
    return parser.CurrentState() == mavek::RadioReplyParser::State::Complete ? parser.Data() : QString();
}

// The trunked read's assembly of an item's record lines: every line it
// hands on whole holds its fields, the data its length says and the
// checksum; a line cut short is shorter than that.
void Assemble(const QByteArray& reply)
{
    app::RecordAssembler lines;
    for (char ch : reply) {
        const QChar c(static_cast<uchar>(ch));
        switch (lines.Add(c)) {
        case app::RecordAssembler::Step::RecordDone: {
            const QString& l = lines.Line();
            const int n = app::HexByteValue(l.mid(4, 2), app::BadHexDigit::ByteIsZero).value_or(0);
            if (l.size() != 6 + 2 * n + 2)
                __builtin_trap();
            break;
        }
        case app::RecordAssembler::Step::CutShort: {
            const QString& l = lines.Line();
            const int n = l.size() < 6 ? 0 : app::HexByteValue(l.mid(4, 2), app::BadHexDigit::ByteIsZero).value_or(0);
            if (l.size() >= 6 + 2 * n + 2)
                __builtin_trap();
            break;
        }
        case app::RecordAssembler::Step::ItemDone:
        case app::RecordAssembler::Step::BadChecksum:
        case app::RecordAssembler::Step::Corrupt:
        case app::RecordAssembler::Step::ErrorReply: return;
        case app::RecordAssembler::Step::Collecting:
        case app::RecordAssembler::Step::LineEnd: break;
        }
    }
    if (lines.AwaitingLineEnd())
        (void)lines.SkipLineEnd();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    plat::InstallMessageSink(&g_sink);
    mavek::InstallMavekContext();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_sink.Reset();
    const QByteArray reply(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)Parse(reply, true);
    Assemble(reply);
    const QString record = Parse(reply, false);
    if (record.isNull())
        return 0;
    uint32_t serial = 0;
    (void)mavek::HexToUnsigned32(record, serial);
    // The identity decoding of a read, on no window.
    mavek::g_Operation = 1;
    QString itemZeroRecord;
    try {
        (void)mavek::ProcessItemZero(record, mavek::RadioIdentityLabels{}, itemZeroRecord);
    } catch (const plat::VbError&) {
        // a field that is not what the decoding needs: the run's trap reports it
    }
    plat::Err().Clear();
    return 0;
}

// The reply readers of the programming-mode link that need no port: the
// record assembly of an item character by character, and the default
// strippers of record and list lines.
#include "common/ProgLink.h"

#include <gtest/gtest.h>

using app::RecordAssembler;
using Step = RecordAssembler::Step;

namespace {

struct Outcome {
    QStringList records;
    Step last = Step::Collecting;
};

Outcome assemble(const char* text)
{
    RecordAssembler a;
    Outcome o;
    for (const char* p = text; *p; ++p) {
        o.last = a.Add(QLatin1Char(*p));
        if (o.last == Step::RecordDone || o.last == Step::CutShort)
            o.records << a.Line();
        if (o.last == Step::ItemDone || o.last == Step::BadChecksum || o.last == Step::Corrupt ||
            o.last == Step::ErrorReply)
            break;
    }
    return o;
}

} // namespace

TEST(RecordAssembly, LinesOfAnItemUpToItsPrompt)
{
    const struct {
        const char* reply;
        QStringList records;
        Step last;
    } cases[] = {
        {"0900020102F2\r>", {"0900020102F2"}, Step::ItemDone},
        // Two lines; what comes between a line's checksum and its CR is dropped.
        {"0900020102F2xx\r0901010FE6\r>", {"0900020102F2", "0901010FE6"}, Step::ItemDone},
        // An empty record is a line of its own.
        {"060000FA\r>", {"060000FA"}, Step::ItemDone},
        // The prompt without a line.
        {">", {}, Step::ItemDone},
        // A wrong checksum stops at the line.
        {"0900020102F3\r>", {}, Step::BadChecksum},
        // An error reply in place of the first or a later line.
        {"{C04}\r>", {}, Step::ErrorReply},
        {"0900020102F2\r{C02}\r>", {"0900020102F2"}, Step::ErrorReply},
        // Noise before a line, or between lines, is no line: eight
        // characters whose digits would all count 0 fit their own checksum.
        {"xyzxyzxy0900020102F2\r>", {}, Step::Corrupt},
        {"0900020102F2\rxyzxyzxy0901010FE6\r>", {"0900020102F2"}, Step::Corrupt},
        // A line cut short by its CR is handed on as it came (no whole
        // item holds it), and the reply goes on to its prompt; one cut by
        // the prompt, and a reply in words, are corrupt.
        {"09000201\r>", {"09000201"}, Step::ItemDone},
        {"0900020102F\r0901010FE6\r>", {"0900020102F", "0901010FE6"}, Step::ItemDone},
        {"0900020102>", {}, Step::Corrupt},
        {"ERROR\r>", {}, Step::Corrupt},
        // Cut short: no prompt.
        {"0900020102F2\r", {"0900020102F2"}, Step::RecordDone},
        {"09000201", {}, Step::Collecting},
    };
    for (const auto& c : cases) {
        const Outcome o = assemble(c.reply);
        EXPECT_EQ(o.records, c.records) << c.reply;
        EXPECT_EQ(o.last, c.last) << c.reply;
    }
}

TEST(RecordAssembly, MissingLineEndCountsTheLineAsEnded)
{
    RecordAssembler a;
    for (const char c : QByteArray("0900020102F2"))
        a.Add(QLatin1Char(c));
    ASSERT_TRUE(a.AwaitingLineEnd());
    EXPECT_EQ(a.SkipLineEnd(), Step::RecordDone);
    EXPECT_EQ(a.Line(), QStringLiteral("0900020102F2"));
    EXPECT_EQ(a.Add(QLatin1Char('>')), Step::ItemDone);
}

TEST(RecordAssembly, DefaultStrippers)
{
    QString record = QStringLiteral("0900020102F2");
    EXPECT_EQ(app::StripRecordData(record), QStringLiteral("0102"));
    QString list = QStringLiteral("0003053C40");
    EXPECT_EQ(app::StripItemListData(list), QStringLiteral("053C40"));
    QString bad = QStringLiteral("09000G0102F2");
    EXPECT_TRUE(app::StripRecordData(bad).isEmpty());
}

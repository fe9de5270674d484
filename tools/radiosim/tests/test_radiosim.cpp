// The simulated radio: its record lines, its reading of data files and the
// radio side of the programming protocol on its pseudo-terminal, in this
// process and as a program of its own.
#include "BootSim.h"
#include "RadioSim.h"

#include "SimLine.h"
#include "testing/TestEnv.h"
#include "testing/SimulatedRadio.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

using radiosim::Config;
using radiosim::Fault;
using radiosim::RadioSim;
using simtest::Line;

namespace {

// Makes the text a QByteArray, so that pieces can be joined with "+", which two plain literals do
// not allow.
QByteArray ascii(const char* s) { return QByteArray(s); }

// A KV4720 image of database version 0104: identity, band H5, a channel item
// of 40 bytes, a radio messages item, a serial number item.
std::map<int, QByteArray> sampleItems()
{
    // The keys are decimal here while the tests use the hex of the protocol: 21 is 15, 30 is 1E,
    // 61 is 3D and 64 is 40.
    std::map<int, QByteArray> items;
    // 6 + 4 + 4 + 12 makes 26 bytes.
    items[0] = ascii("KV4720") + ascii("0104") + ascii("0303") + QByteArray(12, '\0');
    items[5] = QByteArray::fromHex("0102030405");
    // 40 bytes need two record lines, so the tests of continuation lines and cut replies have a
    // second line to work on.
    items[21] = QByteArray(40, '\x11');
    items[30] = QByteArray(3, '\x22');
    items[64] = ascii("H5") + QByteArray(4, '\0');
    // The serial number 12345678 as four bytes, highest first.
    items[61] = QByteArray::fromHex("00BC614E");
    return items;
}

// Adds no prompt, so that the same text serves for a reply, with ">" appended, and for a data
// file, with CR turned into CR LF.
QByteArray joinLines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += l.toLatin1() + '\r';
    return out;
}

} // namespace

TEST(RadioSimRecords, LinesAndChecksums)
{
    struct Case {
        int item;
        QByteArray data;
        QStringList lines;
    };
    // A line is item, counter, length, data and checksum, two hex digits to a byte. The checksum
    // brings the sum of all the bytes to a multiple of 256: 04 + 00 + 01 + 05 is 0A, so F6
    // follows.
    const Case cases[] = {
        {4, QByteArray::fromHex("05"), {"04000105F6"}},
        {7, QByteArray::fromHex("0A00"), {"0700020A00ED"}},
        {4, QByteArray::fromHex("FB"), {"040001FB00"}}, // a multiple of 256 gives 00
        {9, {}, {"090000F7"}},                           // an empty item is one line of length 00
    };
    for (const Case& c : cases)
        EXPECT_EQ(radiosim::RecordLines(c.item, c.data), c.lines) << c.item;

    // One byte more than a line holds. The first line has counter 00 and length 20 hex; the second
    // has counter 01, length 01 and the single data byte 01.
    const QStringList two = radiosim::RecordLines(0x1A, QByteArray(33, '\x01'));
    ASSERT_EQ(two.size(), 2);
    EXPECT_TRUE(two[0].startsWith(QLatin1String("1A0020")));
    EXPECT_TRUE(two[1].startsWith(QLatin1String("1A010101")));

    // 80070 bytes: 2503 lines; the counter runs 00..7F, then 01..7F again.
    const QStringList many = radiosim::RecordLines(0x1A, QByteArray(80070, '\x05'));
    ASSERT_EQ(many.size(), 2503);
    // Characters 2 and 3 are the counter, 4 and 5 the length. Index 127 is the 128th line and has
    // the highest counter; the next goes to 01 and not 00, because 00 marks the first line of an
    // item.
    EXPECT_EQ(many[127].mid(2, 2), QStringLiteral("7F"));
    EXPECT_EQ(many[128].mid(2, 2), QStringLiteral("01"));
    EXPECT_EQ(many.last().mid(4, 2), QStringLiteral("06")); // 80070 = 2502 * 32 + 6
    // Adds up the bytes of each line, checksum included, so the rule is also checked on lines
    // after the counter has started over.
    for (const QString& l : many) {
        const QByteArray b = QByteArray::fromHex(l.toLatin1());
        unsigned sum = 0;
        for (char c : b)
            sum += static_cast<unsigned char>(c);
        ASSERT_EQ(sum % 256, 0u) << qPrintable(l);
    }
}

TEST(RadioSimRecords, ReadsDataFiles)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("sim"));
    const QString path = dir + QStringLiteral("/image.v47p");
    // Header, an "f" marker, one item over two lines, a blank line.
    const QByteArray text = "***\r\n#Programming Software: v2.16.00.0000\r\n\r\n###\r\nDate : x\r\n---\r\n"
                            "04000105F6\r\n"
                            "f0700020A00ED\r\n"
                            "1A0020" + QByteArray(32, '\x01').toHex() + "A6\r\n"
                            "1A01010101\r\n"
                            "\r\n";
    ASSERT_TRUE(kvtest::WriteFile(path, text));
    std::map<int, QByteArray> items;
    QString error;
    ASSERT_TRUE(radiosim::ReadDataFile(path, items, &error)) << qPrintable(error);
    // Two single lines and one item joined from two lines make three items. The size is checked
    // first because operator[] on a map would add a missing item.
    EXPECT_EQ(items.size(), 3u);
    EXPECT_EQ(items[4], QByteArray::fromHex("05"));
    EXPECT_EQ(items[7], QByteArray::fromHex("0A00"));
    EXPECT_EQ(items[0x1A], QByteArray(33, '\x01'));

    // "ZZ" is not hex. Such a line makes the whole read fail instead of being passed over.
    ASSERT_TRUE(kvtest::WriteFile(path, "***\r\n---\r\nZZ00\r\n"));
    EXPECT_FALSE(radiosim::ReadDataFile(path, items, &error));
}

TEST(RadioSimProtocol, EntersAndLeavesProgrammingMode)
{
    RadioSim sim;
    sim.LoadItems(sampleItems());
    ASSERT_TRUE(sim.Start());
    Line line(sim.DevicePath());
    ASSERT_TRUE(line.ok());

    // Outside programming mode read commands are not answered.
    line.Send("r00\r");
    // Silence can be shown only by waiting, so this reads for the full 100 ms.
    EXPECT_TRUE(line.ReadFor(100).isEmpty());
    line.Enter();
    EXPECT_TRUE(sim.InProgrammingMode());
    // In programming mode "^" leaves the mode without the "v" that it gets from the idle radio.
    line.Send("^");
    EXPECT_TRUE(line.ReadFor(100).isEmpty());
    EXPECT_FALSE(sim.InProgrammingMode());
    // Unanswered commands are recorded too. "^" and "#" work as single characters, while "r00" is
    // complete with its CR, which is not part of the record.
    EXPECT_EQ(sim.Commands(), (QStringList{"r00", "^", "#", "^"}));
}

TEST(RadioSimProtocol, IdentityInEachForm)
{
    struct Case {
        int bytes;
        const char* firmware;
        QByteArray expected;
    };
    // The lengths add up as 6 + 9 + 9 + 2 = 26 with the short firmware number, and 6 + 15 + 9 + 2
    // = 32 with the long one. The last form ends in five bytes instead of two, which gives 35.
    const Case cases[] = {
        {26, "0300", ascii("KV4720") + ascii("0300,0303") + ascii("010400000") + QByteArray::fromHex("1F40")},
        {32, "0103050000", ascii("KV4720") + ascii("0103050000,0303") + ascii("010400000") + QByteArray::fromHex("1F40")},
        {35, "0103050000", ascii("KV4720") + ascii("0103050000,0303") + ascii("010400000") + QByteArray::fromHex("1F40000FA0")},
    };
    for (const Case& c : cases) {
        Config config;
        config.identityBytes = c.bytes;
        config.firmwareVersion = QString::fromLatin1(c.firmware);
        // 1F40 is at the end of all three forms; the value of pool2 shows in the 35-byte form
        // alone. Setting both each time proves that the shorter forms leave it out.
        config.pool1 = 0x1F40;
        config.pool2 = 0x0FA0;
        RadioSim sim(config);
        sim.LoadItems(sampleItems());
        ASSERT_TRUE(sim.Start());
        Line line(sim.DevicePath());
        line.Enter();
        line.Send("r00\r");
        const QByteArray reply = line.ReadUntil(">");
        EXPECT_EQ(reply, joinLines(radiosim::RecordLines(0, c.expected)) + '>') << c.bytes;
        // The 35-byte form comes in two lines of 32 and 3 bytes.
        EXPECT_EQ(reply.count('\r'), c.bytes > 32 ? 2 : 1);
    }
}

TEST(RadioSimProtocol, ListAndRecordReplies)
{
    Config config;
    // A small number per line makes the seven items spill into a second list line.
    config.itemsPerListLine = 4;
    // The loaded file has 00BC614E in item 3D. The reply to r3D below shows that the configured
    // number goes before it.
    config.serialNumber = 0xFFFFFFFFu;
    RadioSim sim(config);
    sim.LoadItems(sampleItems());
    ASSERT_TRUE(sim.Start());
    Line line(sim.DevicePath());
    line.Enter();

    // Items 00, 05, 15, 1E, 3D, 40, 49: two list lines of 4 and 3 numbers.
    line.Send("l\r");
    // A list line is counter, count and item numbers, with no checksum: 00 04 and then 00 05 15
    // 1E, 01 03 and then 3D 40 49. Item 49 is not in the sample items; the simulator adds it.
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("000400051" "51E\r" "01033D4049\r>"));

    line.Send("r15\r");
    EXPECT_EQ(line.ReadUntil(">"), joinLines(radiosim::RecordLines(0x15, QByteArray(40, '\x11'))) + '>');
    line.Send("r3D\r");
    EXPECT_EQ(line.ReadUntil(">"), joinLines(radiosim::RecordLines(0x3D, QByteArray::fromHex("FFFFFFFF"))) + '>');
    line.Send("r33\r");
    // C04 answers a read of an item the radio does not have, C01 a command it does not know.
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("{C04}\r>"));
    line.Send("x\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("{C01}\r>"));
}

TEST(RadioSimProtocol, WritingReplacesTheConfiguration)
{
    RadioSim sim;
    sim.LoadItems(sampleItems());
    ASSERT_TRUE(sim.Start());
    Line line(sim.DevicePath());
    line.Enter();

    // 33 bytes in place of the 40 loaded, so the comparison after "e" would also show old bytes
    // left at the end.
    const QStringList channels = radiosim::RecordLines(0x15, QByteArray(33, '\x07'));
    line.Send("b\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray(">"));
    for (const QString& l : channels) {
        line.Send("w" + l.toLatin1() + "\r");
        EXPECT_EQ(line.ReadUntil(">"), QByteArray(">"));
    }
    // A wrong checksum, a read-only item, a wrong length, a continuation
    // line of an item that was not started.
    line.Send("w04000105F7\r");
    // 04 + 00 + 01 + 05 is 0A and needs F6, so F7 is one too high.
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("{C02}\r>"));
    line.Send("w" + radiosim::RecordLines(0x3D, QByteArray(4, '\x01')).first().toLatin1() + "\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("{C07}\r>"));
    line.Send("w0400030500F4\r");
    // The checksum is right here (the bytes add up to 100 hex), but the length says 3 and two data
    // bytes follow. So it is the length that gets refused.
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("{C05}\r>"));
    line.Send("w" + radiosim::RecordLines(0x05, QByteArray(40, '\x01'))[1].toLatin1() + "\r");
    // Index 1 picks the second line, with counter 01, and no line with counter 00 has been sent
    // for item 05.
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("{C03}\r>"));
    // Nothing changes before "e".
    EXPECT_EQ(sim.Item(0x15), QByteArray(40, '\x11'));
    line.Send("e\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray(">"));

    const auto items = sim.Items();
    // The four refused lines did not spoil the transfer: both good lines of item 15 arrive with
    // "e".
    EXPECT_EQ(sim.Item(0x15), QByteArray(33, '\x07'));
    EXPECT_FALSE(sim.HasItem(0x05)) << "an item not written is gone";
    EXPECT_FALSE(sim.HasItem(0x1E));
    EXPECT_TRUE(sim.HasItem(0x40)) << "the band item stays unless written";
    EXPECT_EQ(sim.Item(0x3D), QByteArray::fromHex("00BC614E"));
    EXPECT_TRUE(sim.HasItem(0x00));
    // Item 4 is missing from the count because its two lines were refused, one for the checksum
    // and one for the length.
    EXPECT_EQ(items.size(), 5u); // 00, 15, 3D, 40, 49
}

TEST(RadioSimFaults, InjectedReplies)
{
    Config config;
    // The first r00 gets a bare prompt and the second the identity, as a program that asks again
    // would see it.
    config.emptyFirstR00 = true;
    // The first read of item 05 comes with a wrong checksum; the second read is right again.
    config.badChecksumItem = 0x05;
    // The command is matched by its beginning: "w" covers a write of any item, and the 2 picks the
    // second such line.
    config.faults = {{Fault::ErrorReply, "X32", "#", 0},
                     {Fault::ErrorReply, "C03", "w", 2},
                     {Fault::Silence, "", "r3D", 0}};
    RadioSim sim(config);
    sim.LoadItems(sampleItems());
    ASSERT_TRUE(sim.Start());
    Line line(sim.DevicePath());

    line.Send("^");
    EXPECT_EQ(line.ReadUntil("v"), QByteArray("v"));
    line.Send("#");
    // The error comes in place of the bare ">", but the radio is in programming mode afterwards,
    // and the reads below rely on that.
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("{X32}\r>"));
    EXPECT_TRUE(sim.InProgrammingMode());

    line.Send("r00\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray(">"));
    line.Send("r00\r");
    // Item 00, counter 00 and length 1A, the 26 bytes of the identity.
    EXPECT_TRUE(line.ReadUntil(">").startsWith("00001A"));

    line.Send("r05\r");
    const QByteArray corrupt = line.ReadUntil(">");
    EXPECT_EQ(corrupt, QByteArray("0500050102030405E8\r>")); // E7 is right
    line.Send("r05\r");
    EXPECT_EQ(line.ReadUntil(">"), joinLines(radiosim::RecordLines(5, QByteArray::fromHex("0102030405"))) + '>');

    line.Send("r3D\r");
    EXPECT_TRUE(line.ReadFor(150).isEmpty());

    line.Send("b\r");
    line.ReadUntil(">");
    // The same line goes out three times. It has counter 00, so it starts item 05 anew each time
    // and is valid each time; the refusal of the second comes from the fault alone.
    const QByteArray w = "w" + radiosim::RecordLines(5, QByteArray(1, '\x01')).first().toLatin1() + "\r";
    line.Send(w);
    EXPECT_EQ(line.ReadUntil(">"), QByteArray(">"));
    line.Send(w);
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("{C03}\r>"));
    line.Send(w);
    EXPECT_EQ(line.ReadUntil(">"), QByteArray(">"));
}

// Line noise in front of a reply: the reply itself follows whole; the same
// noise on every run; the options give the count and the command.
TEST(RadioSimFaults, NoiseBeforeAReply)
{
    Config config;
    // The second fault counts the commands that the first one let pass.
    config.faults = {{Fault::Noise, "8", "r05", 1}, {Fault::RandomNoise, "64", "r05", 1}};
    // The first r05 is taken by the first fault. The second r05 is the first one that the second
    // fault gets to count, so the two kinds of noise come one after the other.
    RadioSim sim(config);
    sim.LoadItems(sampleItems());
    ASSERT_TRUE(sim.Start());
    Line line(sim.DevicePath());
    line.Enter();
    const QByteArray reply = joinLines(radiosim::RecordLines(5, QByteArray::fromHex("0102030405"))) + '>';
    line.Send("r05\r");
    // Waiting for the whole reply and not just for ">" keeps the read going even if a ">" should
    // turn up in the noise.
    EXPECT_EQ(line.ReadUntil(reply), QByteArray("ghijklmn") + reply);
    line.Send("r05\r");
    const QByteArray random = line.ReadUntil(reply);
    // 64 characters of noise and the reply, with nothing lost or added.
    ASSERT_EQ(random.size(), 64 + reply.size());
    EXPECT_TRUE(random.endsWith(reply));
    line.Send("r05\r");
    EXPECT_EQ(line.ReadUntil(reply), reply) << "the noise of the second r05 only";

    // A second simulator with the same configuration has to repeat the noise exactly. Its first
    // r05 must be sent and read too, since the random noise comes with the second.
    RadioSim again(config);
    again.LoadItems(sampleItems());
    ASSERT_TRUE(again.Start());
    Line other(again.DevicePath());
    other.Enter();
    other.Send("r05\r");
    other.ReadUntil(reply);
    other.Send("r05\r");
    EXPECT_EQ(other.ReadUntil(reply), random);

    radiosim::Arguments args;
    QString error;
    // The value is count, command and, if wanted, the occurrence. The count is kept as text in the
    // code field of the fault.
    ASSERT_TRUE(radiosim::ParseArguments({"--noise", "8:r2A", "--random-noise", "64:r2A:2", "a.v47p"}, args, error))
        << error.toStdString();
    ASSERT_EQ(args.config.faults.size(), 2u);
    EXPECT_EQ(args.config.faults[0].kind, Fault::Noise);
    EXPECT_EQ(args.config.faults[0].code, QStringLiteral("8"));
    EXPECT_EQ(args.config.faults[0].command, QStringLiteral("r2A"));
    EXPECT_EQ(args.config.faults[1].kind, Fault::RandomNoise);
    EXPECT_EQ(args.config.faults[1].occurrence, 2);
    // A count that is no number, a count of zero and a missing command.
    for (const char* bad : {"x:r2A", "0:r2A", "8"})
        EXPECT_FALSE(radiosim::ParseArguments({"--noise", bad, "a.v47p"}, args, error)) << bad;
}

// The replies a damaged list or item read meets: replaced, the prompt
// alone, the last line cut short, an item of fewer bytes; each fault takes
// the command it names, the next one is answered whole.
TEST(RadioSimFaults, CutAndReplacedReplies)
{
    struct Case {
        Fault fault;
        const char* command;
        QByteArray reply;
    };
    const QStringList channels = radiosim::RecordLines(0x15, QByteArray(40, '\x11'));
    // Each cut reply traced: CutLine 4 leaves "0103" of the last list line "01033D4049". ByteShort
    // on item 05 sends length 04 and bytes 01 to 04, sum 13 hex, checksum ED. ByteLong sends
    // length 06, sum 1A, checksum E6. Apart from CutLine the record lines are well formed, so a
    // reader can notice the damage by the content alone.
    const Case cases[] = {
        {{Fault::Replace, "ERROR", "l", 0}, "l\r", "ERROR\r>"},
        {{Fault::PromptOnly, "", "l", 0}, "l\r", ">"},
        {{Fault::CutLine, "4", "l", 0},
         "l\r",
         "000400051"
         "51E\r"
         "0103\r>"},
        {{Fault::CutLine, "10", "r15", 0}, "r15\r", (channels[0] + "\r" + channels[1].left(10) + "\r>").toLatin1()},
        {{Fault::PromptOnly, "", "r05", 0}, "r05\r", ">"},
        {{Fault::ShortItem, "3", "r05", 0},
         "r05\r",
         joinLines(radiosim::RecordLines(5, QByteArray::fromHex("010203"))) + '>'},
        {{Fault::ShortItem, "0", "r15", 0}, "r15\r", joinLines(radiosim::RecordLines(0x15, {})) + '>'},
        // Another item's reply; the last line a byte short, its checksum anew.
        {{Fault::OtherItem, "05", "r15", 0},
         "r15\r",
         joinLines(radiosim::RecordLines(5, QByteArray::fromHex("0102030405"))) + '>'},
        {{Fault::ByteShort, "", "r15", 0},
         "r15\r",
         joinLines(radiosim::RecordLines(0x15, QByteArray(39, '\x11'))) + '>'},
        {{Fault::ByteShort, "", "r05", 0}, "r05\r", "05000401020304ED\r>"},
        // The last line a byte long (a byte 00 added); every data byte FF.
        {{Fault::ByteLong, "", "r15", 0},
         "r15\r",
         joinLines(radiosim::RecordLines(0x15, QByteArray(40, '\x11') + '\0')) + '>'},
        {{Fault::ByteLong, "", "r05", 0}, "r05\r", "050006010203040500E6\r>"},
        {{Fault::AllFF, "", "r15", 0}, "r15\r", joinLines(radiosim::RecordLines(0x15, QByteArray(40, '\xFF'))) + '>'},
        {{Fault::AllFF, "", "r05", 0}, "r05\r", "050005FFFFFFFFFFFB\r>"},
    };
    for (const Case& c : cases) {
        Config config;
        // Two list lines are needed for the cut to show that it takes the last line and leaves the
        // first whole.
        config.itemsPerListLine = 4;
        config.faults = {c.fault};
        // Overrides the 0 given in the table, so each fault takes the first matching command and
        // no later one.
        config.faults.back().occurrence = 1;
        RadioSim sim(config);
        sim.LoadItems(sampleItems());
        ASSERT_TRUE(sim.Start());
        Line line(sim.DevicePath());
        line.Enter();
        line.Send(c.command);
        // The kind is printed as a number because several cases send the same command and could
        // not be told apart otherwise.
        EXPECT_EQ(line.ReadUntil(">"), c.reply) << c.command << " " << int(c.fault.kind);
        // The same command again must get another reply, which shows that the fault has been used
        // up.
        line.Send(c.command);
        EXPECT_FALSE(line.ReadUntil(">") == c.reply) << "only the first " << c.command;
    }

    radiosim::Arguments args;
    QString error;
    // --prompt-only needs no code, so its value starts with the command: "r15:2" is the second
    // r15. The other three put the code first.
    ASSERT_TRUE(radiosim::ParseArguments({"--replace", "LS00:l", "--prompt-only", "r15:2", "--cut-line", "4:l",
                                          "--short-item", "0:r0B", "a.v47p"},
                                         args, error))
        << error.toStdString();
    ASSERT_EQ(args.config.faults.size(), 4u);
    EXPECT_EQ(args.config.faults[0].kind, Fault::Replace);
    EXPECT_EQ(args.config.faults[0].code, QStringLiteral("LS00"));
    EXPECT_EQ(args.config.faults[1].kind, Fault::PromptOnly);
    EXPECT_EQ(args.config.faults[1].occurrence, 2);
    EXPECT_EQ(args.config.faults[2].kind, Fault::CutLine);
    EXPECT_EQ(args.config.faults[3].kind, Fault::ShortItem);
    EXPECT_EQ(args.config.faults[3].command, QStringLiteral("r0B"));
    // A length of 0 is accepted above, unlike a noise count of 0, since an empty item is a valid
    // reply. Text, a negative length and a missing command are refused.
    for (const char* bad : {"x:r2A", "-1:r2A", "8"})
        EXPECT_FALSE(radiosim::ParseArguments({"--short-item", bad, "a.v47p"}, args, error)) << bad;
    // A new object, so the four faults counted below come from this command line alone.
    radiosim::Arguments other;
    ASSERT_TRUE(radiosim::ParseArguments(
        {"--other-item", "05:r15:2", "--byte-short", "r2A", "--byte-long", "r05:3", "--all-ff", "r15", "a.v47p"}, other,
        error))
        << error.toStdString();
    ASSERT_EQ(other.config.faults.size(), 4u);
    EXPECT_EQ(other.config.faults[2].kind, Fault::ByteLong);
    EXPECT_EQ(other.config.faults[2].occurrence, 3);
    EXPECT_EQ(other.config.faults[3].kind, Fault::AllFF);
    EXPECT_EQ(other.config.faults[3].command, QStringLiteral("r15"));
    EXPECT_EQ(other.config.faults[0].kind, Fault::OtherItem);
    // The code is the number of the item that answers, the command the one that was asked for: r15
    // gets item 05.
    EXPECT_EQ(other.config.faults[0].code, QStringLiteral("05"));
    EXPECT_EQ(other.config.faults[0].occurrence, 2);
    EXPECT_EQ(other.config.faults[1].kind, Fault::ByteShort);
    EXPECT_EQ(other.config.faults[1].command, QStringLiteral("r2A"));
    // The item number has to be exactly two hex digits: one digit, letters that are not hex and
    // four digits are refused.
    for (const char* bad : {"5:r15", "XY:r15", "0505:r15"}) {
        radiosim::Arguments refused;
        EXPECT_FALSE(radiosim::ParseArguments({"--other-item", bad, "a.v47p"}, refused, error)) << bad;
    }
}

TEST(RadioSimFaults, DeadLinkSilenceAndGarbage)
{
    {
        Config config;
        config.deadAfter = 5; // "v", ">" and three characters of the next reply
        RadioSim sim(config);
        sim.LoadItems(sampleItems());
        ASSERT_TRUE(sim.Start());
        Line line(sim.DevicePath());
        line.Enter();
        line.Send("r05\r");
        // The reply would begin with "050005". Entering the mode has used two of the five
        // characters, so three are left.
        EXPECT_EQ(line.ReadFor(150), QByteArray("050"));
        line.Send("l\r");
        // The link stays dead for later commands and does not recover with the next one.
        EXPECT_TRUE(line.ReadFor(100).isEmpty());
        EXPECT_EQ(kvtest::LastOf(sim.Commands()), QStringLiteral("l")) << "commands are still recorded";
    }
    {
        Config config;
        config.silent = true;
        RadioSim sim(config);
        ASSERT_TRUE(sim.Start());
        Line line(sim.DevicePath());
        line.Send("^");
        EXPECT_TRUE(line.ReadFor(150).isEmpty());
        // A silent radio still records what it receives, so a test can tell a program that sent
        // nothing from one that got no answer.
        EXPECT_EQ(sim.Commands(), QStringList{"^"});
    }
    {
        Config config;
        config.garbageLength = 50;
        config.faults = {{Fault::Garbage, "", "^", 0}};
        RadioSim sim(config);
        ASSERT_TRUE(sim.Start());
        Line line(sim.DevicePath());
        line.Send("^");
        const QByteArray g = line.ReadFor(150);
        EXPECT_EQ(g.size(), 50);
        // None of the characters that a program waits for occurs, so garbage cannot pass for a
        // reply, a prompt or the start of an error.
        for (char c : {'v', '>', '{', '\r'})
            EXPECT_FALSE(g.contains(c));
    }
    {
        // A flood goes on for as long as the line is read, with no prompt.
        Config config;
        config.faults = {{Fault::Flood, "", "l", 0}};
        RadioSim sim(config);
        sim.LoadItems(sampleItems());
        ASSERT_TRUE(sim.Start());
        Line line(sim.DevicePath());
        line.Enter();
        line.Send("l\r");
        QByteArray flood;
        // At most 100 reads of 20 ms, about two seconds. The loop ends early once enough has
        // arrived, so a fast machine does not wait for the full time.
        for (int k = 0; k < 100 && flood.size() < 200000; ++k)
            flood += line.ReadFor(20);
        EXPECT_GE(flood.size(), 200000);
        for (char c : {'v', '>', '{', '\r'})
            EXPECT_FALSE(flood.contains(c));
        sim.SetConfig({}); // the flood ends with the fault
    }
}

TEST(RadioSimPacing, RepliesTakeTheirWireTime)
{
    // 9600 baud, ten bits a character: a reply of 2 * (6 + 64 + 2 + 1) + 1
    // characters cannot arrive in less than its line time.
    Config config;
    config.baud = 9600;
    RadioSim sim(config);
    auto items = sampleItems();
    // 64 bytes fill two lines of 32, each with 6 characters in front, 64 of data, 2 of checksum
    // and a CR, 73 in all. With the prompt that makes 147.
    items[0x16] = QByteArray(64, '\x33');
    sim.LoadItems(items);
    ASSERT_TRUE(sim.Start());
    Line line(sim.DevicePath());
    line.Enter();
    // Entering the mode has moved characters too; without the reset they would be in the two
    // counts at the end.
    sim.ResetCounters();
    QElapsedTimer t;
    // The timer starts before the command is sent, since its four characters take line time as
    // well.
    t.start();
    line.Send("r16\r");
    // 5000 ms is more than the upper bound below, so a line that is too slow fails on the time and
    // not on a reply cut off by the read.
    const QByteArray reply = line.ReadUntil(">", 5000);
    const qint64 elapsed = t.elapsed();
    ASSERT_EQ(reply.size(), 147);
    // 151 characters of ten bits at 9600 baud take about 157 ms. The bounds are then about 149 ms
    // and 3146 ms.
    const double wireMs = (147 + 4) * 10.0 * 1000.0 / 9600.0;
    EXPECT_GE(elapsed, wireMs * 0.95);
    // A loaded machine only delays the reading side, and never by anything
    // near this; a pacing that ran the line at a fraction of its rate would.
    EXPECT_LT(elapsed, wireMs * 20);
    EXPECT_EQ(sim.CharactersReceived(), 4);
    EXPECT_EQ(sim.CharactersSent(), 147);
}

TEST(RadioSimProgram, RunsAsAProcess)
{
    const QString dir = kvtest::FreshDir(QStringLiteral("simproc"));
    const QString image = dir + QStringLiteral("/seed.v47p");
    // The shortest header: the reader takes the record lines after "---".
    QByteArray text = "***\r\n---\r\n";
    for (const auto& [item, data] : sampleItems())
        text += joinLines(radiosim::RecordLines(item, data)).replace('\r', "\r\n");
    ASSERT_TRUE(kvtest::WriteFile(image, text));

    QProcess p;
    // --identity and --serial change what the radio answers, and --dump names the file that is
    // read back at the end.
    p.start(QStringLiteral(RADIOSIM_PROGRAM),
            {QStringLiteral("--identity"), QStringLiteral("35"), QStringLiteral("--serial"), QStringLiteral("FFFFFFFF"),
             QStringLiteral("--dump"), dir + QStringLiteral("/dump.v47p"), image});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForReadyRead(5000));
    // The program prints the path before any "CMD" line, and the test needs it to open the line.
    const QString device = QString::fromLocal8Bit(p.readLine()).trimmed();
    ASSERT_TRUE(device.startsWith(QLatin1String("/dev/"))) << qPrintable(device);
    {
        // The inner scope closes the line before the program is told to stop.
        Line line(device);
        line.Enter();
        line.Send("r3D\r");
        EXPECT_EQ(line.ReadUntil(">"), joinLines(radiosim::RecordLines(0x3D, QByteArray::fromHex("FFFFFFFF"))) + '>');
        line.Send("r00\r");
        // The 35-byte identity needs two lines, which shows that --identity has arrived.
        EXPECT_EQ(line.ReadUntil(">").count('\r'), 2);
        line.Send("b\r");
        line.ReadUntil(">");
        // The only item written between "b" and "e", so the items of the seed that a write
        // replaces must be gone from the dump.
        line.Send("w04000105F6\r");
        EXPECT_EQ(line.ReadUntil(">"), QByteArray(">"));
        line.Send("e\r");
        line.ReadUntil(">");
    }
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(5000));
    // main takes SIGTERM with sigwait(), writes the dump and returns 0, so the file is complete
    // once the process has ended.
    EXPECT_EQ(p.exitCode(), 0);
    // The path has been read already; what remains are the "CMD" lines, in the order in which the
    // commands came.
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QLatin1String("CMD ^\nCMD #\nCMD r3D\n"))) << qPrintable(out);
    std::map<int, QByteArray> dumped;
    ASSERT_TRUE(radiosim::ReadDataFile(dir + QStringLiteral("/dump.v47p"), dumped));
    EXPECT_EQ(dumped[4], QByteArray::fromHex("05"));
    EXPECT_EQ(dumped[0x3D], QByteArray::fromHex("FFFFFFFF"));
    // Item 15 was in the seed but not written. count() is used because operator[] would add the
    // item.
    EXPECT_FALSE(dumped.count(0x15));
}

TEST(RadioSimProgram, BootLoaderOptions)
{
    radiosim::BootArguments args;
    QString error;
    // A component has an id, an address and a status, then the device, or the network and the
    // device when there are five fields. The second one gives 255, 2 and 3; the first leaves the
    // network out.
    ASSERT_TRUE(radiosim::ParseBootArguments(
        {"--component", "XY123:0x100000:0:1", "--component", "XY124:0x150000:255:2:3", "--flash", "0x100000:0x10000:8",
         "--flash", "0x200000:256:2", "--word-bytes", "1", "--error", "3a:8104", "--pace", "--dump-flash",
         "0x120000:16:/tmp/a:b.bin", "--f1", "--no-regions", "--dump-unlocked", "/tmp/u.txt"},
        args, error))
        << qPrintable(error);
    const radiosim::BootConfig& c = args.config;
    ASSERT_EQ(c.components.size(), 2u);
    EXPECT_EQ(c.components[0].productId, "XY123");
    EXPECT_EQ(c.components[0].address, 0x100000);
    EXPECT_EQ(c.components[0].device, 1);
    EXPECT_EQ(c.components[1].status, 255);
    EXPECT_EQ(c.components[1].network, 2);
    EXPECT_EQ(c.components[1].device, 3);
    ASSERT_EQ(c.flash.size(), 2u); // the given regions replace the default one
    // A region is start, block length and number of blocks, and decimal and hex numbers may be
    // mixed.
    EXPECT_EQ(c.flash[1].start, 0x200000u);
    EXPECT_EQ(c.flash[1].blockLength, 256u);
    EXPECT_EQ(c.flash[1].blocks, 2);
    EXPECT_EQ(c.wordBytes, 1);
    // The key "3a" is read as hex, in lower case too, while the word itself stays text.
    EXPECT_EQ(c.errorWords.at(0x3A), "8104");
    EXPECT_TRUE(c.pace);
    ASSERT_EQ(args.dumps.size(), 1u);
    EXPECT_EQ(args.dumps[0].address, 0x120000u);
    EXPECT_EQ(args.dumps[0].bytes, 16);
    // The path may contain colons: the split ends after the address and the byte count.
    EXPECT_EQ(args.dumps[0].path, "/tmp/a:b.bin");
    // The effect of --f1 in the configuration.
    EXPECT_TRUE(c.resetOnlyAt9600);
    EXPECT_FALSE(c.regions);
    EXPECT_EQ(args.unlockedPath, "/tmp/u.txt");

    // Several of these lie just past a limit: a block length of 10001 hex is refused while 10000
    // is accepted above, and an error word needs four digits, not two. The others have an empty
    // id, a zero count, a missing value, an empty path or an unknown option.
    const QStringList refused[] = {
        {"--component", "XY123:0x100000:0"},   {"--component", ":0x100000:0:1"},
        {"--component", "XY123:0x100000:0x10000:1"}, {"--flash", "0x100000:0x10001:8"},
        {"--flash", "0x100000:0x10000:0"},     {"--word-bytes", "3"},
        {"--error", "3A:81"},                  {"--dump-flash", "0x120000:0:/tmp/x"},
        {"--component"},                       {"--unknown"},
        {"--dump-unlocked"},                   {"--dump-unlocked", ""},
    };
    for (const QStringList& options : refused) {
        // A fresh object for each line, so nothing from one refused command line can carry over to
        // the next.
        radiosim::BootArguments out;
        EXPECT_FALSE(radiosim::ParseBootArguments(options, out, error)) << qPrintable(options.join(' '));
    }
}

// The simulated calibration radio: its items in programming mode under the
// numbering of its version and kind, "w" lines that take effect at once, and
// its test mode with the replies, the kept state and the injected faults.
#include "RadioSim.h"
#include "SimLine.h"
#include "testing/SimulatedRadio.h"

#include <gtest/gtest.h>

using radiosim::Config;
using radiosim::Fault;
using radiosim::RadioSim;
using simtest::Line;

namespace {

// The items of a calibration data file at version 0104: item 0 with the
// calibration database version "0103", firmware "0300" and the serial number
// FF000000, band H5, a calibration item of 40 bytes.
std::map<int, QByteArray> calibrationFile(const char* model = "KV4720")
{
    std::map<int, QByteArray> items;
    // Six characters of model, four fields of four characters and four serial bytes make 26 bytes.
    // The serial bytes are raw, not text.
    items[0] = QByteArray(model) + "0104" + "0303" + "0103" + "0300" + QByteArray::fromHex("FF000000");
    items[0x40] = QByteArray("H5") + QByteArray(4, '\0');
    QByteArray cal;
    // Each byte holds its own index, so a lost, repeated or swapped record line shows up in a
    // comparison. With 32 bytes to a line the item takes two lines, of 32 and 8 bytes.
    for (int i = 0; i < 40; ++i)
        cal.append(static_cast<char>(i));
    items[0x47] = cal;
    return items;
}

// Builds the whole reply to a read command: the record lines, each ended by CR, then the ">"
// prompt.
QByteArray lines(int item, const QByteArray& data)
{
    QByteArray out;
    for (const QString& l : radiosim::RecordLines(item, data))
        out += l.toLatin1() + '\r';
    return out + '>';
}

Config calibrationConfig()
{
    Config c;
    c.calibration = true;
    return c;
}

// Goes from the idle line to test mode, where the prompt is "-" instead of ">". A failed ASSERT
// leaves this helper but not the test that called it.
void enterTestMode(Line& line)
{
    line.Send("^");
    ASSERT_EQ(line.ReadUntil("v"), QByteArray("v"));
    line.Send("%");
    ASSERT_EQ(line.ReadUntil("-"), QByteArray("-"));
}

} // namespace

TEST(CalibrationRadioSim, ItemsUnderTheNumbersOfItsVersionAndKind)
{
    struct Case {
        const char* model;
        const char* version;
        int band, serial, cbSerial, cal;
    };
    // The two numberings do not differ by one fixed offset: the band moves by 16 hex (2A to 40),
    // the calibration item by 1B (2C to 47). Hence each number is spelled out.
    const Case cases[] = {
        {"KV4720", "0100", 0x2A, 0x27, 0x32, 0x2C},
        {"KV4720", "0101", 0x40, 0x3D, 0x49, 0x47},
        {"KV4740", "0100", 0x40, 0x3D, 0x49, 0x47}, // trunked: the new numbers always
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.version);
        Config config = calibrationConfig();
        // The version in the configuration picks the numbering. The loaded file says 0104 in every
        // case and uses the new numbers, so for 0100 the simulator has to renumber its items.
        config.databaseVersion = QString::fromLatin1(c.version);
        RadioSim sim(config);
        const auto file = calibrationFile(c.model);
        sim.LoadItems(file);
        ASSERT_TRUE(sim.Start());
        Line line(sim.DevicePath());
        line.Enter();

        // The identity carries the programming and calibration database versions.
        const QByteArray id = QByteArray(c.model) + "0300,0303" + c.version + "0" + "0103" + QByteArray::fromHex("1F40");
        line.Send("r00\r");
        EXPECT_EQ(line.ReadUntil(">"), lines(0, id));
        // The file has no item for cbSerial; its value comes from the simulator itself, as four
        // bytes with the highest first.
        const std::pair<int, QByteArray> expected[] = {
            {c.band, file.at(0x40)},
            {c.serial, QByteArray::fromHex("FF000000")},
            {c.cbSerial, QByteArray::fromHex("05397FB1")}, // 87654321
            {c.cal, file.at(0x47)},
        };
        for (const auto& [item, data] : expected) {
            // The number is not padded with a zero, which is fine here since all the items are 10
            // hex or above; a smaller one would need two digits, as in "r00".
            line.Send("r" + QByteArray::number(item, 16).toUpper() + "\r");
            EXPECT_EQ(line.ReadUntil(">"), lines(item, data)) << item;
        }
        // The other numbering is not the radio's.
        line.Send("r" + QByteArray::number(c.band == 0x40 ? 0x2A : 0x40, 16).toUpper() + "\r");
        EXPECT_EQ(line.ReadUntil(">"), QByteArray("{C04}\r>"));
    }
}

TEST(CalibrationRadioSim, WritesTakeEffectAtOnce)
{
    Config config = calibrationConfig();
    // A fault names its code, the start of the command it applies to and which occurrence it
    // takes. The first "#" is refused, and so is the second line that starts with "w47".
    config.faults = {{Fault::ErrorReply, "X31", "#", 1}, {Fault::ErrorReply, "C03", "w47", 2}};
    RadioSim sim(config);
    sim.LoadItems(calibrationFile());
    ASSERT_TRUE(sim.Start());
    Line line(sim.DevicePath());
    // Entry is done by hand because Line::Enter() expects a bare ">" after "#", and here an error
    // comes before it.
    line.Send("^");
    ASSERT_EQ(line.ReadUntil("v"), QByteArray("v"));
    line.Send("#");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("{X31}\r>"));
    // The error reply does not keep the radio out of programming mode, so the writes below can go
    // on.
    EXPECT_TRUE(sim.InProgrammingMode());

    const QByteArray data(40, '\x55');
    const QStringList records = radiosim::RecordLines(0x47, data);
    // 40 bytes split into 32 and 8, so records[1] is a continuation line.
    ASSERT_EQ(records.size(), 2);
    line.Send("w" + records[0].toLatin1() + "\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray(">"));
    EXPECT_EQ(sim.Item(0x47), data.left(32)); // without "b" or "e"
    line.Send("w" + records[1].toLatin1() + "\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("{C03}\r>"));
    // The refused line has left no trace: the item still ends after the first 32 bytes, and the
    // same line can be sent again.
    EXPECT_EQ(sim.Item(0x47), data.left(32));
    line.Send("w" + records[1].toLatin1() + "\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray(">"));
    EXPECT_EQ(sim.Item(0x47), data);
    line.Send("b\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray(">"));
    // Its own identity and serial numbers stay read-only.
    line.Send("w" + radiosim::RecordLines(0x3D, QByteArray(4, '\0')).first().toLatin1() + "\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("{C07}\r>"));
}

TEST(CalibrationRadioSim, TestModeReplies)
{
    Config config = calibrationConfig();
    // The key is the pair of commands 86 and 89 sent below. With that pair chosen, "118 39" stays
    // under the level 40 and 25 answers 0; "118 40" reaches it and 25 answers 1.
    config.openLevels[{86, 89}] = 40;
    // The level falls by 3 for each step away from position 100, and the generator level is added
    // afterwards. At 200 the curve would be 180 - 300, which counts as 0, so 63 answers 7.
    config.rssiPeakPosition = 100;
    config.rssiPeak = 180;
    config.rssiFallPerStep = 3;
    config.generatorLevel = 7;
    config.battery = 173;
    config.hex218[1] = "1A2B";
    RadioSim sim(config);
    sim.LoadItems(calibrationFile());
    ASSERT_TRUE(sim.Start());
    Line line(sim.DevicePath());

    // Outside test mode nothing is answered.
    line.Send("160\r");
    EXPECT_TRUE(line.ReadFor(100).isEmpty());
    enterTestMode(line);
    EXPECT_TRUE(sim.InTestMode());
    // Two samples are queued for three 175 commands: they come out in order, and the third command
    // gets an error.
    sim.QueueSamples({"12,34", "56,78"});

    // The order matters, as the radio keeps what earlier commands set. "84" replaces 86 but leaves
    // 89 in force, and that new pair has no entry in openLevels. Commands that only set something
    // answer with the prompt alone.
    const std::pair<QByteArray, QByteArray> exchanges[] = {
        {"\r", "-"},
        {"160\r", "0104\r-"},
        {"130\r", "0H5\r-"},
        {"133\r", "0303\r-"},
        {"131\r", "FF000000\r-"},
        {"161\r", "0103\r-"},
        {"96\r", "0300\r-"},
        {"163\r", "1\r-"},
        {"999\r", "{C01}\r-"},
        {"abc\r", "{C01}\r-"},
        {"32\r", "-"},
        {"97 255\r", "-"},
        {"117 90\r", "-"},
        {"63\r", "157\r-"}, // 180 - 3 * 10 + 7
        {"117 200\r", "-"},
        {"63\r", "7\r-"}, // the curve never goes below 0
        {"86\r", "-"},
        {"89\r", "-"},
        {"118 39\r", "-"},
        {"25\r", "0\r-"},
        {"118 40\r", "-"},
        {"25\r", "1\r-"},
        {"84\r", "-"}, // wide and country: the default open level 128
        {"25\r", "0\r-"},
        {"46\r", "173\r-"},
        {"175\r", "12,34\r-"},
        {"175\r", "56,78\r-"},
        {"175\r", "{C01}\r-"},
        {"218 0\r", "0000\r-"},
        {"218 1\r", "1A2B\r-"},
    };
    for (const auto& [sent, reply] : exchanges) {
        line.Send(sent);
        // No reply in the table has a "-" before its prompt, so waiting for "-" reads exactly one
        // reply.
        EXPECT_EQ(line.ReadUntil("-"), reply) << sent.constData();
    }
    // The arguments of the latest command with that number are kept: 118 was sent with 39 and then
    // 40. A command sent without arguments gives an empty string, one that was not sent gives no
    // value.
    EXPECT_EQ(sim.TestArguments(97), QString("255"));
    EXPECT_EQ(sim.TestArguments(32), QString(""));
    EXPECT_EQ(sim.TestArguments(118), QString("40"));
    EXPECT_FALSE(sim.TestArguments(110).has_value());

    // Leaving test mode with "^" is answered by "v".
    line.Send("^");
    EXPECT_EQ(line.ReadUntil("v"), QByteArray("v"));
    EXPECT_FALSE(sim.InTestMode());
    // The "160" sent before test mode got no answer but is recorded all the same. A bare CR is
    // recorded as an empty command.
    EXPECT_EQ(kvtest::FirstOf(sim.Commands()), QString("160"));
    EXPECT_EQ(sim.Commands().mid(1, 3), (QStringList{"^", "%", ""}));
    EXPECT_EQ(kvtest::LastOf(sim.Commands()), QString("^"));
}

TEST(CalibrationRadioSim, TestModeSetByTheTest)
{
    Config config = calibrationConfig();
    config.startInTestMode = true;
    // With this off, an empty line gets an error with neither CR nor prompt. That is why the reply
    // is read for a fixed time and not up to "-".
    config.promptOnEmptyLine = false;
    // These texts replace the radio's own answers and still get CR and prompt. 160 is not listed
    // and answers from the radio's state as before.
    config.testReplies = {{130, "ERROR"}, {161, "{C01}"}, {163, "0"}};
    RadioSim sim(config);
    sim.LoadItems(calibrationFile());
    ASSERT_TRUE(sim.Start());
    Line line(sim.DevicePath());
    line.Send("\r");
    EXPECT_EQ(line.ReadFor(200), QByteArray("{C01}"));
    const std::pair<QByteArray, QByteArray> exchanges[] = {
        {"130\r", "ERROR\r-"}, {"161\r", "{C01}\r-"}, {"163\r", "0\r-"}, {"160\r", "0104\r-"}};
    for (const auto& [sent, reply] : exchanges) {
        line.Send(sent);
        EXPECT_EQ(line.ReadUntil("-"), reply) << sent.constData();
    }
}

TEST(CalibrationRadioSim, TestModeFaults)
{
    struct Case {
        Fault fault;
        QByteArray sent;
        QByteArray reply; // all that arrives within 300 ms
    };
    // An injected error comes without the CR that the radio's own error lines have: "{C04}-"
    // against "{C01}\r-". NoPrompt drops the CR together with the prompt, so 32, which has no
    // value to return, sends nothing at all.
    const Case cases[] = {
        {{Fault::Silence, "", "160", 0}, "160\r", ""},
        {{Fault::ErrorReply, "C04", "161", 0}, "161\r", "{C04}-"},
        {{Fault::NoPrompt, "", "160", 0}, "160\r", "0104"},
        {{Fault::NoPrompt, "", "32", 0}, "32\r", ""},
        {{Fault::StrayPrompt, "", "131", 0}, "131\r", "-FF000000\r-"},
        {{Fault::CrInside, "", "131", 0}, "131\r", "FF00\r0000\r-"},
        {{Fault::Unclosed, "C02", "163", 0}, "163\r", "{C02"},
        // A refused entry into test mode answers as in programming mode.
        {{Fault::ErrorReply, "X33", "%", 0}, "%", "{X33}\r>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.constData());
        Config config = calibrationConfig();
        config.faults = {c.fault};
        RadioSim sim(config);
        sim.LoadItems(calibrationFile());
        ASSERT_TRUE(sim.Start());
        Line line(sim.DevicePath());
        line.Send("^");
        ASSERT_EQ(line.ReadUntil("v"), QByteArray("v"));
        // In the last case "%" is itself the command under test, so it must not be sent
        // beforehand.
        if (c.sent != "%") {
            line.Send("%");
            ASSERT_EQ(line.ReadUntil("-"), QByteArray("-"));
        }
        line.Send(c.sent);
        // Several of these replies lack a prompt, so the text is collected for a fixed time, which
        // also shows anything sent too much.
        EXPECT_EQ(line.ReadFor(300), c.reply);
        // The radio is in test mode and answers the next command.
        line.Send("46\r");
        // 150 is the battery value when the configuration sets none. The answer also proves that
        // the refused "%" led into test mode.
        EXPECT_EQ(line.ReadUntil("-"), QByteArray("150\r-"));
    }

    // A flood keeps coming until the configuration changes.
    Config config = calibrationConfig();
    config.faults = {{Fault::Flood, "", "63", 0}};
    RadioSim sim(config);
    sim.LoadItems(calibrationFile());
    ASSERT_TRUE(sim.Start());
    Line line(sim.DevicePath());
    enterTestMode(line);
    line.Send("63\r");
    // The flood has no end to wait for, so the test asks for more characters than an ordinary
    // reply has.
    EXPECT_GT(line.ReadFor(300).size(), 10000);
}

TEST(CalibrationRadioSim, CommandLineOptions)
{
    radiosim::Arguments args;
    QString error;
    // The value of --unclosed is code, command and occurrence: "C02:161:2" spoils the second 161.
    // The options that need no code start with the command.
    ASSERT_TRUE(radiosim::ParseArguments({"--calibration", "--caldbversion", "0103", "--test-mode", "--reply", "163:0",
                                          "--reply", "130:ERROR", "--no-prompt", "160", "--unclosed", "C02:161:2",
                                          "--stray-prompt", "131", "--cr-inside", "96", "Default.v47c"},
                                         args, error))
        << error.toStdString();
    const Config& c = args.config;
    EXPECT_TRUE(c.calibration);
    EXPECT_TRUE(c.startInTestMode);
    EXPECT_EQ(c.calDatabaseVersion, QString("0103"));
    // The map sorts by command number, so the order of the two --reply options does not matter.
    // The faults below do keep the order of the command line.
    EXPECT_EQ(c.testReplies, (std::map<int, QString>{{130, "ERROR"}, {163, "0"}}));
    ASSERT_EQ(c.faults.size(), 4u);
    EXPECT_EQ(c.faults[0].kind, Fault::NoPrompt);
    EXPECT_EQ(c.faults[1].kind, Fault::Unclosed);
    EXPECT_EQ(c.faults[1].code, QString("C02"));
    EXPECT_EQ(c.faults[1].occurrence, 2);
    EXPECT_EQ(c.faults[2].kind, Fault::StrayPrompt);
    EXPECT_EQ(c.faults[3].kind, Fault::CrInside);
    EXPECT_EQ(args.seedPath, QString("Default.v47c"));
    // The file name is valid in both calls, so the refusal is due to --reply: a command that is
    // not a number, then a missing reply text.
    EXPECT_FALSE(radiosim::ParseArguments({"--reply", "x:1", "a.v47c"}, args, error));
    EXPECT_FALSE(radiosim::ParseArguments({"--reply", "163", "a.v47c"}, args, error));
}

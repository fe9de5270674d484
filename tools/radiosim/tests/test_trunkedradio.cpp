// The simulated trunked radio: its identity records, networks selected by
// "d0N", the item-60 mask, the band item in both layouts, writing per
// network and seeding from a data file of several networks.
#include "RadioSim.h"
#include "SimLine.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using radiosim::Config;
using radiosim::Fault;
using radiosim::RadioSim;
using simtest::Line;

namespace {

// Each line, the last one included, gets a bare carriage return, so the prompt character can
// follow directly. An empty list gives an empty array.
QByteArray joinLines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += l.toLatin1() + '\r';
    return out;
}

// Expected bytes of a successful read: the item's record lines, then the prompt. Refusals look
// different, such as "{C04}\r>", so comparing with this also proves that no error came back.
QByteArray reply(int item, const QByteArray& data) { return joinLines(radiosim::RecordLines(item, data)) + '>'; }

// The fill bytes carry the network's index, so a read shows which network answered: item 0x05 is
// 40 bytes of 0x20, 0x21 or 0x22. The vector counts from 0, while "d0N" and NetworkItems() count
// from 1, so nets[1] is network 2.
std::vector<std::map<int, QByteArray>> threeNetworks()
{
    std::vector<std::map<int, QByteArray>> nets(3);
    for (int n = 0; n < 3; ++n) {
        nets[n][0] = QByteArray(26, 'x'); // a data file's identity item, not the radio's
        nets[n][0x01] = QByteArray(3, static_cast<char>(0x10 + n));
        nets[n][0x05] = QByteArray(40, static_cast<char>(0x20 + n));
        nets[n][0x40] = QByteArray("H5");
    }
    nets[1][0x30] = QByteArray(2, '\x30'); // network 2 alone holds item 30
    return nets;
}

// Everything but the trunked flag keeps its default, and several tests lean on those defaults, for
// example the KV4735 identity and a band item that reads back as "H5".
Config trunked()
{
    Config c;
    c.trunked = true;
    return c;
}

} // namespace

// The expected record is model, firmware, comma, radio version, database version, five zeros and
// the two bytes of pool1, high byte first. For KV4730 that is 6 + 4 + 1 + 4 + 4 + 5 + 2 = 26
// bytes; a ten-character firmware version makes it 32.
TEST(TrunkedRadioSim, IdentityRecordsOfTheTrunkedModels)
{
    const struct {
        const char* model;
        int bytes;
        const char* firmware;
        const char* database;
        QByteArray expected;
    } cases[] = {
        {"KV4730", 26, "0300", "0205", QByteArray("KV47300300,0303020500000") + QByteArray::fromHex("1F40")},
        {"KV4735", 32, "0103050000", "0211", QByteArray("KV47350103050000,0303021100000") + QByteArray::fromHex("1F40")},
        {"KV4740", 32, "0123456789", "0206", QByteArray("KV47400123456789,ABCD020600000") + QByteArray::fromHex("0100")},
    };
    for (const auto& c : cases) {
        Config config = trunked();
        config.model = QString::fromLatin1(c.model);
        config.identityBytes = c.bytes;
        config.firmwareVersion = QString::fromLatin1(c.firmware);
        config.databaseVersion = QString::fromLatin1(c.database);
        // The other two rows leave these fields alone and so pin their defaults, "0303" and
        // 0x1F40.
        if (QByteArray(c.model) == "KV4740") {
            config.radioVersion = QStringLiteral("ABCD");
            config.pool1 = 0x0100;
        }
        RadioSim sim(config);
        sim.LoadNetworks(threeNetworks());
        ASSERT_TRUE(sim.Start());
        Line line(sim.DevicePath());
        line.Enter();
        line.Send("r00\r");
        EXPECT_EQ(line.ReadUntil(">"), reply(0, c.expected)) << c.model;
        // Checks the table itself: a row whose expected text disagrees with its configured length
        // fails here.
        EXPECT_EQ(c.expected.size(), c.bytes);
    }
}

TEST(TrunkedRadioSim, NetworksAreSelectedByD0)
{
    Config config = trunked();
    // With all bits set, item 3D must come back as four FF bytes, whichever network is selected.
    config.serialNumber = 0xFFFFFFFFu;
    RadioSim sim(config);
    sim.LoadNetworks(threeNetworks());
    ASSERT_TRUE(sim.Start());
    EXPECT_EQ(sim.NetworkCount(), 3);
    Line line(sim.DevicePath());
    line.Enter();

    // Item 60 carries the mask of three networks; the radio's own items
    // answer in every network.
    line.Send("r3C\r");
    EXPECT_EQ(line.ReadUntil(">"), reply(0x3C, QByteArray::fromHex("07")));
    for (const char n : {'1', '2', '3'}) {
        line.Send(QByteArray("d0") + n + '\r');
        EXPECT_EQ(line.ReadUntil(">"), QByteArray(">")) << n;
        line.Send("r05\r");
        // The digit picks the fill byte: for '3' it is 0x20 + 2 = 0x22.
        EXPECT_EQ(line.ReadUntil(">"), reply(0x05, QByteArray(40, static_cast<char>(0x20 + (n - '1'))))) << n;
        line.Send("r3D\r");
        EXPECT_EQ(line.ReadUntil(">"), reply(0x3D, QByteArray::fromHex("FFFFFFFF"))) << n;
        line.Send("r40\r");
        EXPECT_EQ(line.ReadUntil(">"), reply(0x40, QByteArray("H5"))) << n;
        line.Send("r3C\r");
        EXPECT_EQ(line.ReadUntil(">"), reply(0x3C, QByteArray::fromHex("07"))) << n;
    }
    // The last selection outlives the loop, and the next read depends on it: item 30 is missing
    // from network 3 and readable again after "d02".
    EXPECT_EQ(sim.SelectedNetwork(), 3);
    line.Send("r30\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray("{C04}\r>")) << "network 3 does not hold item 30";
    line.Send("d02\r");
    line.ReadUntil(">");
    line.Send("r30\r");
    EXPECT_EQ(line.ReadUntil(">"), reply(0x30, QByteArray(2, '\x30')));
    // Databases are numbered 1 to 4.
    for (const char* bad : {"d00\r", "d05\r", "d1\r"}) {
        // One number below the range, one above it and one command with a digit missing; all three
        // get the same error code.
        line.Send(bad);
        EXPECT_EQ(line.ReadUntil(">"), QByteArray("{C01}\r>")) << bad;
    }
    EXPECT_EQ(sim.NetworkItems(1).at(0x05), QByteArray(40, '\x20'));
    EXPECT_EQ(sim.NetworkItems(2).count(0x30), 1u);
    EXPECT_EQ(sim.NetworkItems(1).count(0x3D), 0u) << "the radio's own items belong to no network";
}

// No network is selected here, and the band expected is that of the first network even where the
// others still hold "H5". Database 0205 returns the seeded characters unchanged, while 0211 turns
// "H5" into the bytes 48 32 and 0050 turns "K6" into 4A 32.
TEST(TrunkedRadioSim, MaskBandLayoutAndSerialsByConfiguration)
{
    const struct {
        const char* database;
        std::optional<uint8_t> mask;
        QByteArray seedBand;
        QByteArray band;
        uint8_t maskRead;
    } cases[] = {
        {"0205", std::nullopt, "H5", "H5", 7},
        {"0211", std::nullopt, "H5", QByteArray::fromHex("4832"), 7},
        {"0050", uint8_t{0x0F}, "K6", QByteArray::fromHex("4A32"), 0x0F},
        {"0205", uint8_t{0x05}, "L3", "L3", 0x05},
    };
    for (const auto& c : cases) {
        Config config = trunked();
        config.databaseVersion = QString::fromLatin1(c.database);
        // Without a configured mask, three networks give binary 111, which is 7. A configured one
        // wins even when it disagrees with the networks loaded, as 0x0F and 0x05 do.
        config.networkMask = c.mask;
        config.cbSerialNumber = 0x0001E240;
        auto nets = threeNetworks();
        nets[0][0x40] = c.seedBand;
        RadioSim sim(config);
        sim.LoadNetworks(nets);
        ASSERT_TRUE(sim.Start());
        Line line(sim.DevicePath());
        line.Enter();
        line.Send("r40\r");
        EXPECT_EQ(line.ReadUntil(">"), reply(0x40, c.band)) << c.database << " " << c.seedBand.constData();
        line.Send("r3C\r");
        EXPECT_EQ(line.ReadUntil(">"), reply(0x3C, QByteArray(1, static_cast<char>(c.maskRead))));
        line.Send("r49\r");
        EXPECT_EQ(line.ReadUntil(">"), reply(0x49, QByteArray::fromHex("0001E240")));
    }
    // A band item given as the radio holds it.
    Config config = trunked();
    // The configured bytes take precedence over the "H5" in the seed and are returned without
    // conversion.
    config.bandItem = QByteArray::fromHex("4833");
    RadioSim sim(config);
    sim.LoadNetworks(threeNetworks());
    EXPECT_EQ(sim.Item(0x40), QByteArray::fromHex("4833"));
}

TEST(TrunkedRadioSim, WritingReplacesOneNetwork)
{
    RadioSim sim(trunked());
    sim.LoadNetworks(threeNetworks());
    ASSERT_TRUE(sim.Start());
    Line line(sim.DevicePath());
    line.Enter();
    // Sends one record line at a time and waits for the prompt before the next. The expected
    // answer applies to every line of the item, not just to the last.
    auto writeItem = [&](int item, const QByteArray& data, const QByteArray& expected = ">") {
        for (const QString& l : radiosim::RecordLines(item, data)) {
            line.Send("w" + l.toLatin1() + "\r");
            EXPECT_EQ(line.ReadUntil(">"), expected) << item;
        }
    };
    line.Send("d02\r");
    line.ReadUntil(">");
    line.Send("b\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray(">"));
    writeItem(0x05, QByteArray(33, '\x55'));
    // Item 3C is accepted but not stored in network 2, which ends up holding a single item. It
    // changes the radio's mask from 07 to 03.
    writeItem(0x3C, QByteArray::fromHex("03"));
    // The radio's own items refuse a write.
    for (const int own : {0x00, 0x2F, 0x3D, 0x3E, 0x3F, 0x47, 0x49})
        writeItem(own, QByteArray(2, '\x01'), "{C07}\r>");
    // The refused writes above do not end the session: "e" is still accepted and the earlier
    // writes stand.
    line.Send("e\r");
    EXPECT_EQ(line.ReadUntil(">"), QByteArray(">"));

    const auto two = sim.NetworkItems(2);
    EXPECT_EQ(two.size(), 1u) << "items not written are gone from the network";
    EXPECT_EQ(two.at(0x05), QByteArray(33, '\x55'));
    EXPECT_EQ(sim.Item(0x3C), QByteArray::fromHex("03")) << "the networks held are the radio's";
    EXPECT_EQ(sim.NetworkItems(1).at(0x05), QByteArray(40, '\x20')) << "other networks stay";
    EXPECT_EQ(sim.NetworkItems(3).at(0x05), QByteArray(40, '\x22'));
    EXPECT_EQ(sim.Item(0x40), QByteArray("H5")) << "the band item stays unless written";
}

TEST(TrunkedRadioSim, ErrorRepliesToTheEntryAndToTheNthWrite)
{
    for (const char* code : {"X31", "X32", "X33"}) {
        Config config = trunked();
        // The last two fields are the command and its ordinal: the second "w" is to fail with C03,
        // and the entry command "#" with the code under test.
        config.faults = {{Fault::ErrorReply, QString::fromLatin1(code), "#", 0},
                         {Fault::ErrorReply, QStringLiteral("C03"), "w", 2}};
        RadioSim sim(config);
        sim.LoadNetworks(threeNetworks());
        ASSERT_TRUE(sim.Start());
        Line line(sim.DevicePath());
        // The entry is done by hand because the raw answer to "#" is what is being tested.
        line.Send("^");
        ASSERT_EQ(line.ReadUntil("v"), QByteArray("v"));
        line.Send("#");
        EXPECT_EQ(line.ReadUntil(">"), QByteArray("{") + code + "}\r>");
        // The error reply does not keep the radio out of programming mode, so the writes below can
        // go on.
        EXPECT_TRUE(sim.InProgrammingMode());
        line.Send("b\r");
        line.ReadUntil(">");
        const QString record = radiosim::RecordLines(0x05, QByteArray(3, '\x01')).first();
        QByteArray replies;
        for (int k = 0; k < 3; ++k) {
            line.Send("w" + record.toLatin1() + "\r");
            replies += line.ReadUntil(">");
        }
        // Read as three answers: ">", then "{C03}\r>", then ">". The same record is sent each
        // time, so the fault counts commands, and the third write passes again.
        EXPECT_EQ(replies, QByteArray(">{C03}\r>>")) << code;
    }
}

TEST(TrunkedRadioSim, SeedsEveryNetworkOfADataFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.v47t"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray text = "***\r\n#Programming Software: 1.0\r\n\r\n###\r\ninfo\r\n---\r\n";
    const auto nets = threeNetworks();
    for (size_t n = 0; n < nets.size(); ++n) {
        // The separator stands between networks, so three networks need two of them.
        if (n > 0)
            text += "~~~\r\n";
        for (const auto& [item, data] : nets[n])
            for (const QString& l : radiosim::RecordLines(item, data))
                text += l.toLatin1() + "\r\n";
    }
    f.write(text);
    // Closing flushes the text to disk before the readers open the file by its path.
    f.close();

    std::vector<std::map<int, QByteArray>> read;
    ASSERT_TRUE(radiosim::ReadNetworkDataFile(path, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].at(0x30), QByteArray(2, '\x30'));
    std::map<int, QByteArray> first;
    ASSERT_TRUE(radiosim::ReadDataFile(path, first));
    // The single-network reader stops at the first network of such a file.
    EXPECT_EQ(first, read[0]);

    RadioSim sim(trunked());
    QString error;
    ASSERT_TRUE(sim.LoadSeed(path, &error)) << error.toStdString();
    EXPECT_EQ(sim.NetworkCount(), 3);
    EXPECT_EQ(sim.NetworkItems(3).at(0x01), QByteArray(3, '\x12'));
    EXPECT_EQ(sim.Item(0x3C), QByteArray::fromHex("07"));
    EXPECT_TRUE(sim.Item(0).startsWith("KV4735")) << "the identity is the radio's";

    radiosim::Arguments args;
    ASSERT_TRUE(radiosim::ParseArguments({"--trunked", "--networks-mask", "0F", "--band-item", "4832", path}, args, error))
        << error.toStdString();
    EXPECT_TRUE(args.config.trunked);
    EXPECT_EQ(args.config.networkMask, uint8_t{0x0F});
    EXPECT_EQ(args.config.bandItem, QByteArray::fromHex("4832"));
    // Mask arguments are hexadecimal, and 1FF does not fit the eight bits of the mask, so parsing
    // must fail rather than truncate it to FF.
    EXPECT_FALSE(radiosim::ParseArguments({"--networks-mask", "1FF", path}, args, error));
}

// The radio model, the reply parsers behind it and the classification of
// the configurations.
#include "Frames.h"
#include "Protocol.h"
#include "Radio.h"
#include "State.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

using namespace quelm;

namespace {

QString Record(const QString& product, const QString& fields)
{
    QString r;
    for (QChar c : product)
        r += QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return r + fields;
}

void Configure(clsRadio& radio, const std::vector<std::pair<QString, QString>>& records)
{
    for (const auto& [product, fields] : records)
        radio.Configurations().Add(Record(product, fields));
}

} // namespace

TEST(RadioModel, ConfigurationRecords)
{
    colConfigurations c;
    const clsConfiguration& full = c.Add(QStringLiteral("00580059003100320033000000018000" "00FF0102"));
    EXPECT_EQ(full.ProductID, QStringLiteral("XY123"));
    EXPECT_EQ(full.ConfigurationAddress, 0x18000);
    EXPECT_EQ(full.Status, 255);
    EXPECT_EQ(full.NetWorkID, 1);
    EXPECT_EQ(full.DeviceID, 2);
    // The 0000 word that leaves exactly 16 characters ends the product.
    const clsConfiguration& shortest = c.Add(QStringLiteral("004100420000000010000000"));
    EXPECT_EQ(shortest.ProductID, QStringLiteral("AB"));
    EXPECT_EQ(shortest.ConfigurationAddress, 0x1000);
    EXPECT_EQ(shortest.Status, 0);
    EXPECT_EQ(shortest.NetWorkID, 0);
    EXPECT_EQ(shortest.DeviceID, 0);
    // No 0000 word: all but the last 12 characters.
    const clsConfiguration& noMark = c.Add(QStringLiteral("0041004200018000" "00FF"));
    EXPECT_EQ(noMark.ProductID, QStringLiteral("AB"));
    EXPECT_EQ(noMark.ConfigurationAddress, 0x18000);
    EXPECT_EQ(noMark.Status, 255);
    const clsConfiguration& negative = c.Add(QStringLiteral("00410000" "00001000" "FFFF"));
    EXPECT_EQ(negative.Status, -1);
    EXPECT_FALSE(c.AllConfigNetworksZero());
    EXPECT_TRUE(colConfigurations().AllConfigNetworksZero());

    EXPECT_THROW(c.Add(QStringLiteral("0041GG")), plat::VbError);              // not hex, too short
    EXPECT_THROW(c.Add(QStringLiteral("01410000000010000000")), plat::VbError); // character code above 255
    EXPECT_THROW(c.Add(QStringLiteral("004100000000100000000A")), plat::VbError); // two digits left after the status
}

TEST(RadioModel, FindBlockWalksTheBlocksInOrder)
{
    colFlashBlocks b;
    b.Add(0, QStringLiteral("00100000"), QStringLiteral("00010000"));
    b.Add(1, QStringLiteral("00110000"), QStringLiteral("00010000"));
    b.Add(7, QStringLiteral("00108000"), QStringLiteral("00010000")); // overlaps 0 and 1
    b.Add(9, QStringLiteral("7FFF0000"), QStringLiteral("00010000")); // ends beyond 32 bits
    EXPECT_EQ(b.FindBlock(0x100000), 0);
    EXPECT_EQ(b.FindBlock(0x10FFFF), 0);
    EXPECT_EQ(b.FindBlock(0x110000), 1);
    EXPECT_EQ(b.FindBlock(0x108000), 0); // block 7 holds it too, but was added later
    EXPECT_EQ(b.FindBlock(0x7FFFFFFF), 9);
    EXPECT_EQ(b.FindBlock(0x0FFFFF), -1);
    EXPECT_EQ(b.FindBlock(-1), -1);
    EXPECT_EQ(colFlashBlocks().FindBlock(0), -1);
    // Four digits or fewer read as a signed 16-bit value.
    EXPECT_EQ(b.Add(2, QStringLiteral("FFFF"), QStringLiteral("10")).StartAddress, -1);
    b.Add(3, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("k"));
    EXPECT_EQ(b.Item(QStringLiteral("k")).ID, 3);
    EXPECT_THROW(b.Add(4, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("k")), plat::VbError);
    EXPECT_THROW(b.Add(4, QStringLiteral("XYZ"), QStringLiteral("1")), plat::VbError);
}

TEST(RadioModel, FlashStructurePayloads)
{
    SetLastError(0);
    colFlashBlocks regions;
    clsProtocol::ParseFlashRegions(regions, QStringLiteral("0001" "00100000" "0100" "0003"));
    EXPECT_EQ(LastError(), 0);
    ASSERT_EQ(regions.Count(), 4);
    for (long i = 1; i <= 4; ++i) {
        EXPECT_EQ(regions.Item(i).ID, i - 1);
        EXPECT_EQ(regions.Item(i).StartAddress, 0x100000 + (i - 1) * 0x10000);
        EXPECT_EQ(regions.Item(i).Length, 0x10000);
    }
    // Two regions number their blocks on.
    colFlashBlocks two;
    clsProtocol::ParseFlashRegions(two, QStringLiteral("0002" "00000000" "0001" "0001" "00010000" "0002" "0000"));
    ASSERT_EQ(two.Count(), 3);
    EXPECT_EQ(two.Item(3).ID, 2);
    EXPECT_EQ(two.Item(3).StartAddress, 0x10000);
    EXPECT_EQ(two.Item(3).Length, 0x200);
    SetLastError(0);
    colFlashBlocks bad;
    clsProtocol::ParseFlashRegions(bad, QStringLiteral("0001" "00100000"));
    EXPECT_EQ(LastError(), Err::LengthError);
    EXPECT_THROW(clsProtocol::ParseFlashRegions(bad, QStringLiteral("0002" "00100000" "0100" "0003")), plat::VbError);

    colFlashBlocks flat;
    SetLastError(0);
    clsProtocol::ParseFlashStructure(flat, QStringLiteral("0010000000010000" "0011"));
    EXPECT_EQ(LastError(), 0);
    ASSERT_EQ(flat.Count(), 2);
    EXPECT_EQ(flat.Item(2).StartAddress, 0x11); // built from the last four digits only
    EXPECT_EQ(flat.Item(2).Length, 0);
    clsProtocol::ParseFlashStructure(flat, QStringLiteral("001"));
    EXPECT_EQ(LastError(), Err::LengthError);

    // A reply: busy markers, the frame and the end marker.
    const QString frame = QStringLiteral("4904" "00100000" "00010000");
    clsProtocol p;
    p.SetResponse(QStringLiteral("AEAE") + frame + CalcChecksumText(frame) + QStringLiteral("AFAF"));
    colFlashBlocks fromReply;
    p.ReportFlashStructure(fromReply, Cmd::ReportFlashStructure);
    EXPECT_EQ(LastError(), 0);
    EXPECT_EQ(fromReply.Count(), 1);
    p.SetResponse(frame);
    p.ReportFlashStructure(fromReply, Cmd::ReportFlashStructure);
    EXPECT_EQ(LastError(), Err::LengthError); // no end marker
}

TEST(RadioModel, ConfigurationReplyFrames)
{
    const QString payload = Record(QStringLiteral("Z1"), QStringLiteral("0000" "00010000" "0000" "0101"));
    const QString frame = QStringLiteral("43") + QStringLiteral("%1").arg(payload.size() / 4, 2, 16, QLatin1Char('0')).toUpper()
        + payload;
    clsProtocol p;
    colConfigurations c;
    p.SetResponse(QStringLiteral("AEAEAEAE") + frame + CalcChecksumText(frame));
    p.ParseConfigurationReply(c);
    EXPECT_EQ(LastError(), 0);
    ASSERT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Item(1).ProductID, QStringLiteral("Z1"));
    // The end marker alone adds nothing; a bad checksum stops with 55.
    p.SetResponse(QStringLiteral("AFAF"));
    p.ParseConfigurationReply(c);
    EXPECT_EQ(c.Count(), 1);
    p.SetResponse(frame + QStringLiteral("0000"));
    p.ParseConfigurationReply(c);
    EXPECT_EQ(LastError(), Err::ChecksumError);
}

TEST(RadioModel, ComponentTypesAndErasing)
{
    struct Expect {
        QString type;
        bool erasable;
    };
    auto classify = [](const std::vector<std::pair<QString, QString>>& records) {
        clsRadio radio;
        Configure(radio, records);
        clsProtocol::AssignHardwareStrings(radio.Configurations());
        clsProtocol::GetComponentType(radio);
        std::vector<Expect> out;
        for (const auto& c : radio.Configurations())
            out.push_back({c->ComponentType, c->blnCanBeErased});
        return out;
    };
    auto same = [](const std::vector<Expect>& a, const std::vector<Expect>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].type != b[i].type || a[i].erasable != b[i].erasable)
                return false;
        return true;
    };
    const QString net1 = QStringLiteral("0000" "00010000" "0000" "0101");
    const QString net2 = QStringLiteral("0000" "00010000" "0000" "0201");
    const QString net1Status2 = QStringLiteral("0000" "00010000" "0002" "0101");
    G() = ComponentState{};
    EXPECT_TRUE(same(classify({{QStringLiteral("Z000F1"), net1}, {QStringLiteral("Z000B1"), net1},
                               {QStringLiteral("S000A1"), net1}, {QStringLiteral("Z000A1"), net1},
                               {QStringLiteral("Z000Q1"), net1}}),
                     {{QStringLiteral("Radio Application"), true},
                      {QStringLiteral("Boot Code"), false},
                      {QStringLiteral("System Config Table"), true},
                      {QStringLiteral("DSP"), true},
                      {QStringLiteral("Non Standard"), true}}));
    // Two hardware identities on one network: both erasable; on two: neither.
    EXPECT_TRUE(same(classify({{QStringLiteral("RZAB1"), net1}, {QStringLiteral("KVAB1"), net1}}),
                     {{QStringLiteral("Hardware ID"), true}, {QStringLiteral("Hardware ID"), true}}));
    EXPECT_TRUE(same(classify({{QStringLiteral("RZAB1"), net1}, {QStringLiteral("KVAB1"), net2}}),
                     {{QStringLiteral("Hardware ID"), false}, {QStringLiteral("Hardware ID"), false}}));
    // Two FPGA images of one network with statuses 0 and 2.
    EXPECT_TRUE(same(classify({{QStringLiteral("Z000G1"), net1}, {QStringLiteral("Z000G2"), net1Status2}}),
                     {{QStringLiteral("FPGA Image"), false}, {QStringLiteral("FPGA Image"), true}}));
    EXPECT_FALSE(G().holdF1);
    classify({{QStringLiteral("Z000C1"), net1}});
    EXPECT_TRUE(G().holdF1);
    G().debug = true;
    EXPECT_TRUE(same(classify({{QStringLiteral("Z000B1"), net1}, {QStringLiteral("Z000T1"), net1}}),
                     {{QStringLiteral("Boot Code"), true}, {QStringLiteral("Radio Application"), true}}));
    G() = ComponentState{};

    // The hardware code of a network is its RZA component's product.
    clsRadio radio;
    Configure(radio, {{QStringLiteral("Z000F1"), net1}, {QStringLiteral("RZAC9"), net1}, {QStringLiteral("Z000F2"), net2}});
    clsProtocol::AssignHardwareStrings(radio.Configurations());
    EXPECT_EQ(radio.Configurations().Item(1).HardwareString, QStringLiteral("RZAC9"));
    EXPECT_EQ(radio.Configurations().Item(3).HardwareString, QString());
}

TEST(ComponentState, ErrorTexts)
{
    EXPECT_EQ(ErrorMessage(21), QStringLiteral("Radio did not reset"));
    EXPECT_EQ(ErrorMessage(9011), QStringLiteral("Runtime Error has occurred - see GetLastError for details"));
    EXPECT_EQ(ErrorMessage(8112), QStringLiteral("Response - radio neck message operations for command exceeded specified timeouts"));
    EXPECT_EQ(ErrorMessage(3), QString());
    EXPECT_FALSE(ResourceText(10003).has_value());
    EXPECT_EQ(ErrorStatusText(12), QStringLiteral("Error 12 - Serial port in use by another application"));
    EXPECT_EQ(Res(2019), QStringLiteral("Setting baud rate..."));
    EXPECT_EQ(VersionText({2, 5, 7}), QStringLiteral("2.05.07"));
}

// Band codes, the packed band and compliance byte, and the product-code
// patching after the band item has been read from a radio.
#include "MavekTestSupport.h"

#include "Globals.h"
#include "func/CommonFunc.h"
#include "platform/Error.h"
#include "func/ProductCode.h"

using namespace mavek;

namespace {

// Ordered by the high half of the packed byte, 0 to 14: "A" is 0, "2" is 5 (0x57), "H" is 12
// (0xC8) and "L" is 14 (0xE4). The value 15 has no code.
const char* const kComplianceCodes[] = {"A", "B", "C", "D", "0", "2", "3", "4", "5", "E", "F", "G", "H", "Z", "L"};

class BandCodeTest : public mavektest::MavekTest {
protected:
    // The functions under test take input from these globals, so a value left behind would reach
    // the next test. A factory mode still on, for instance, would let programming accept the
    // bandwidths that ProgrammingRefusesABadBandwidth expects to be refused.
    void TearDown() override
    {
        g_BandIndex = 0;
        g_ComplianceCode.clear();
        g_DatabaseVersion.clear();
        g_Operation = 0;
        g_FactoryMode = false;
    }
};

TEST_F(BandCodeTest, BandTableBothWays)
{
    const struct {
        int16_t index;
        const char* code;
        const char* description;
    } bands[] = {{1, "A4", "A4 (66-88 MHz)"},   {2, "B1", "B1 (136-174 MHz)"}, {3, "C0", "C0 (174-225 MHz)"},
                 {4, "D1", "D1 (220-270 MHz)"}, {5, "G2", "G2 (350-400 MHz)"}, {6, "H5", "H5 (400-470 MHz)"},
                 {7, "H6", "H6 (450-530 MHz)"}, {8, "K6", "K6 (806-870 MHz)"}, {9, "L3", "L3 (896-941 MHz)"}};
    for (const auto& b : bands) {
        EXPECT_EQ(GetFreqBandCode(b.index), QString::fromLatin1(b.code));
        EXPECT_EQ(GetFreqBandDescription(b.index), QString::fromLatin1(b.description));
        EXPECT_EQ(GetFreqBandIndex(QString::fromLatin1(b.code)), b.index);
    }
    // 0 and 10 lie just outside the table's range of 1 to 9. 99 is what the reverse lookup returns
    // for an unknown code, so feeding that result back must give an empty text and not a band.
    for (int16_t outside : {int16_t{0}, int16_t{10}, int16_t{99}, int16_t{-1}}) {
        EXPECT_EQ(GetFreqBandCode(outside), QString()) << outside;
        EXPECT_EQ(GetFreqBandDescription(outside), QString()) << outside;
    }
    // The lookup is exact: lower case, a trailing blank or the first letter alone does not match.
    for (const char* unknown : {"h5", "", "H5 ", "H", "X9"})
        EXPECT_EQ(GetFreqBandIndex(QString::fromLatin1(unknown)), 99) << unknown;
}

TEST_F(BandCodeTest, PackedByteReads)
{
    // The low half selects the band, the high half the compliance code. Low halves 7 to 11 stand
    // for bands 5 to 9, so 0x18 is band 6 with code 1, "B". Bands 3 and 4 have two low halves
    // each: 5 and 6 here, and also 3 and 4, as 0xE4 shows. A byte read and written again can
    // therefore differ: 0x05 reads as band 3 with "A", which is written as 0x03.
    const struct {
        int16_t byte;
        int16_t indexBefore;
        bool valid;
        int16_t index;
        const char* code;
        const char* compliance;
    } cases[] = {
        {0x18, 0, true, 6, "H5", "B"},   {0x09, 0, true, 7, "H6", "A"},   {0x05, 0, true, 3, "C0", "A"},
        {0x06, 0, true, 4, "D1", "A"},   {0x57, 0, true, 5, "G2", "2"},   {0x01, 0, true, 1, "A4", "A"},
        {0x0B, 0, true, 9, "L3", "A"},   {0xE4, 0, true, 4, "D1", "L"},   {0xD2, 0, true, 2, "B1", "Z"},
        {0x4A, 0, true, 8, "K6", "0"},
        // Low half 0 or 12 to 15: the caller's index stays, and so its code.
        {0x60, 4, false, 4, "D1", "3"},  {0x6C, 0, false, 0, "", "3"},    {0x0F, 77, false, 77, "", "A"},
        // High half 15: no compliance code, the band is still read.
        {0xF8, 0, false, 6, "H5", ""},
    };
    for (const auto& c : cases) {
        // Neither start value is a possible result, so an expected empty text proves that the
        // function cleared the argument rather than left it alone.
        QString code = QStringLiteral("??");
        QString compliance = QStringLiteral("?");
        int16_t index = c.indexBefore;
        EXPECT_EQ(GetBandAndComplianceCodeFromByte(c.byte, code, compliance, index), c.valid) << c.byte;
        EXPECT_EQ(index, c.index) << c.byte;
        EXPECT_EQ(code, QString::fromLatin1(c.code)) << c.byte;
        EXPECT_EQ(compliance, QString::fromLatin1(c.compliance)) << c.byte;
    }
    // A byte that cannot be read is reported only through the return value; telling the user is
    // left to the caller.
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(BandCodeTest, PackedByteWrites)
{
    // Bands 1 to 4 are written as they are and bands from 5 up with 2 added: band 6 with "H" gives
    // 8 + 12 * 16 = 0xC8. A band of 0 or below comes back unchanged, without the compliance half.
    // An unknown compliance code, lower case included, adds nothing, so 5 with "h" gives 0x07.
    const struct {
        int16_t band;
        const char* compliance;
        int16_t byte;
    } cases[] = {{6, "H", 0xC8}, {3, "2", 0x53}, {1, "A", 0x01}, {9, "L", 0xEB},
                 {0, "H", 0},    {-3, "L", -3},  {4, "x", 0x04}, {5, "h", 0x07}};
    for (const auto& c : cases) {
        g_BandIndex = c.band;
        g_ComplianceCode = QString::fromLatin1(c.compliance);
        EXPECT_EQ(SetByteFromBandAndComplianceCode(), c.byte) << c.band << c.compliance;
    }
    // Adding 2 to the largest int16_t leaves the type's range. The function shows the overflow
    // error and returns 0 instead of a wrapped value.
    g_BandIndex = INT16_MAX;
    EXPECT_EQ(SetByteFromBandAndComplianceCode(), 0);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Error: 6 Overflow [SetByteFromBandAndComplianceCode]")});
}

TEST_F(BandCodeTest, EveryBandAndComplianceRoundTrips)
{
    for (int16_t band = 1; band <= 9; ++band) {
        for (const char* cc : kComplianceCodes) {
            g_BandIndex = band;
            g_ComplianceCode = QString::fromLatin1(cc);
            const int16_t byte = SetByteFromBandAndComplianceCode();
            ASSERT_GE(byte, 0);
            ASSERT_LE(byte, 255);
            QString code, compliance;
            // Starts at 0, which is no band, because a failed read would leave the caller's index
            // in place and a preset band could hide that.
            int16_t index = 0;
            ASSERT_TRUE(GetBandAndComplianceCodeFromByte(byte, code, compliance, index)) << band << cc;
            EXPECT_EQ(index, band) << cc;
            EXPECT_EQ(code, GetFreqBandCode(band));
            EXPECT_EQ(compliance, g_ComplianceCode);
        }
    }
}

// --- Product-code patching ---------------------------------------------------

constexpr int kRead = 1;
constexpr int kProgram = 2;
constexpr int kInterrogate = 3;

// Band data of a packed radio: the band byte, then the bandwidth character.
QString packedData(int byte, char bandwidth)
{
    // The bandwidth travels as its ASCII code, not as a number: '1' goes out as the byte 0x31.
    return ConIntByteToHex(static_cast<int16_t>(byte)) + ConIntByteToHex(static_cast<int16_t>(bandwidth));
}

// Band data of an older radio: the band code as two ASCII characters.
QString asciiData(const char* code)
{
    return ConIntByteToHex(static_cast<int16_t>(code[0])) + ConIntByteToHex(static_cast<int16_t>(code[1]));
}

class ProductCodePatchTest : public BandCodeTest {
protected:
    struct Outcome {
        bool ok;
        QString productCode;
        int16_t bandIndex;
    };
    // The default code and index agree: "B1" stands in characters 4 and 5 of KVCB1142A, and B1 is
    // band 2. The trailing "A" is the compliance code and character 6 the bandwidth.
    // ProcessFreqBandInfo changes both arguments in place, so the Outcome holds their state after
    // the call.
    Outcome run(const char* version, int operation, const QString& data,
                const QString& productCode = QStringLiteral("KVCB1142A"), int16_t bandIndex = 2)
    {
        g_DatabaseVersion = QString::fromLatin1(version);
        g_Operation = operation;
        Outcome o{false, productCode, bandIndex};
        o.ok = ProcessFreqBandInfo(data, o.productCode, o.bandIndex);
        return o;
    }
};

TEST_F(ProductCodePatchTest, ReadingAndInterrogatingPatchBandAndCompliance)
{
    // Reading replaces characters 4 and 5 and the last one, but not the bandwidth: the '2' sent
    // with 0xE9 leaves the "1" in KVCH6142L. ASCII band data carries no compliance code, so the
    // last character becomes "0".
    const struct {
        const char* version;
        QString data;
        const char* productCode;
        int16_t bandIndex;
    } cases[] = {
        {"0307", packedData(0x18, '1'), "KVCH5142B", 6},
        {"0010", packedData(0xE9, '2'), "KVCH6142L", 7},
        {"0104", asciiData("K6"), "KVCK61420", 8},
        {"0104", asciiData("A4"), "KVCA41420", 1},
    };
    for (int operation : {kRead, kInterrogate}) {
        for (const auto& c : cases) {
            const Outcome o = run(c.version, operation, c.data);
            EXPECT_TRUE(o.ok) << c.data.toStdString();
            EXPECT_EQ(o.productCode, QString::fromLatin1(c.productCode)) << c.data.toStdString();
            EXPECT_EQ(o.bandIndex, c.bandIndex) << c.data.toStdString();
        }
    }
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(ProductCodePatchTest, ReadingAnInvalidBandSetsH5)
{
    // One bad half is enough to drop both: 0x60 has a valid compliance code and 0xF8 a valid band,
    // yet each ends as H5 with compliance "0".
    const struct {
        const char* version;
        QString data;
    } cases[] = {
        {"0307", packedData(0x60, '2')},
        {"0307", packedData(0xF8, '2')},
        // Codes the band table does not know.
        {"0104", asciiData("Z9")},
        {"0104", asciiData("h5")},
    };
    for (const auto& c : cases) {
        sink().Reset();
        const Outcome o = run(c.version, kRead, c.data);
        EXPECT_TRUE(o.ok) << c.data.toStdString();
        EXPECT_EQ(o.productCode, QStringLiteral("KVCH51420")) << c.data.toStdString();
        EXPECT_EQ(o.bandIndex, 6) << c.data.toStdString();
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("The band type is invalid, it will be set to 'H5'.")});
        ASSERT_EQ(sink().shown.size(), 1u);
        EXPECT_EQ(sink().shown[0].type, plat::DialogType::Information);
    }
}

TEST_F(ProductCodePatchTest, InterrogatingAnInvalidBandChangesNothing)
{
    for (const QString& data : {packedData(0x60, '2'), asciiData("Z9")}) {
        // The version decides how the data is parsed, so it has to match the layout: "0104" takes
        // two ASCII characters, "0307" the packed byte.
        const char* version = data == asciiData("Z9") ? "0104" : "0307";
        const Outcome o = run(version, kInterrogate, data);
        EXPECT_TRUE(o.ok);
        EXPECT_EQ(o.productCode, QStringLiteral("KVCB1142A"));
        EXPECT_EQ(o.bandIndex, 2); // never the 99 of an unknown code
    }
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(ProductCodePatchTest, ProgrammingTakesOnlyTheBandwidth)
{
    // The band sent, H5, never replaces the B1 of the product code; just character 6 follows the
    // bandwidth. ASCII data has no bandwidth character and is programmed as '2'.
    const struct {
        const char* version;
        QString data;
        bool factory;
        const char* productCode;
    } cases[] = {
        {"0307", packedData(0x18, '1'), false, "KVCB1142A"},
        {"0307", packedData(0x18, '2'), false, "KVCB1242A"},
        {"0104", asciiData("H5"), false, "KVCB1242A"},
        // An invalid packed byte does not stop programming.
        {"0307", packedData(0x60, '2'), false, "KVCB1242A"},
        // The factory programs any bandwidth and leaves the code alone.
        {"0307", packedData(0x18, '2'), true, "KVCB1142A"},
        {"0307", packedData(0x18, '3'), true, "KVCB1142A"},
        {"0104", asciiData("H5"), true, "KVCB1142A"},
    };
    for (const auto& c : cases) {
        g_FactoryMode = c.factory;
        const Outcome o = run(c.version, kProgram, c.data);
        EXPECT_TRUE(o.ok) << c.data.toStdString();
        EXPECT_EQ(o.productCode, QString::fromLatin1(c.productCode)) << c.data.toStdString();
    }
    EXPECT_TRUE(sink().shown.empty());
}

TEST_F(ProductCodePatchTest, ProgrammingRefusesABadBandwidth)
{
    // '3' is refused here but accepted in factory mode, so the check depends on g_FactoryMode,
    // which is off in this test.
    for (char bandwidth : {'3', '0', 'A'}) {
        sink().Reset();
        const Outcome o = run("0307", kProgram, packedData(0x18, bandwidth));
        EXPECT_FALSE(o.ok) << bandwidth;
        EXPECT_EQ(o.productCode, QStringLiteral("KVCB1142A"));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Invalid Bandwidth. [ProcessFreqBandInfo]")});
        ASSERT_EQ(sink().shown.size(), 1u);
        EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    }
}

TEST_F(ProductCodePatchTest, ProgrammingRefusesAnUnknownBandCode)
{
    // Factory mode lifts the bandwidth check only; an unknown band code stops programming in both
    // modes.
    for (bool factory : {false, true}) {
        sink().Reset();
        g_FactoryMode = factory;
        const Outcome o = run("0104", kProgram, asciiData("Z9"));
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.productCode, QStringLiteral("KVCB1142A"));
        EXPECT_EQ(o.bandIndex, 2);
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("The band type is invalid.")});
        ASSERT_EQ(sink().shown.size(), 1u);
        EXPECT_EQ(sink().shown[0].type, plat::DialogType::Error);
    }
}

TEST_F(ProductCodePatchTest, AProductCodeTooShortToPatchIsReported)
{
    // "KV" ends before character 4, where the band code would go. The failure must leave the text
    // as it was, not half patched.
    const Outcome o = run("0307", kRead, packedData(0x18, '1'), QStringLiteral("KV"));
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.productCode, QStringLiteral("KV"));
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral("Error: 5 Invalid procedure call or argument [ProcessFreqBandInfo]")});

    // In debug mode the same error reaches the caller as an exception instead of a message and a
    // false result.
    g_DebugMode = true;
    EXPECT_THROW(run("0307", kRead, packedData(0x18, '1'), QStringLiteral("KV")), plat::VbError);
}

} // namespace

// The transforms of the identity item and the band item.
#include "VeskoTestSupport.h"

#include "Globals.h"
#include "data/BandData.h"
#include "data/CalItem.h"
#include "data/DataFunc.h"
#include "data/TransformFunc.h"
#include "platform/MessageSink.h"
#include "func/ProductCode.h"

using namespace vesko;

namespace {

// Packs radio settings held in global variables into calibration items stored as hex text, and
// unpacks them again. A transform called with true writes the globals into the item; called with
// false it reads the item back into them. As both directions share the same globals, the tests
// clear or change a value between write and read, so that a stale one cannot pass for a restored
// one. SetUp gives the globals a consistent conventional H5 radio before every test. Messages and
// the answers to questions pass through the sink, whose shown texts tell a refusal from a quiet
// success.
class ItemTransforms : public veskotest::VeskoTest {
protected:
    void SetUp() override
    {
        VeskoTest::SetUp();
        openDatabase();
        // Reset after the database is open, so that the shown texts a test counts are its own.
        sink().Reset();
        g_AttachedRadioModel = 16; // KV4720, conventional
        g_ProductType = 1;
        g_RadioTier = 6;
        g_ProgDatabaseVersion = QStringLiteral("0012");
        g_HardwareVersion = QStringLiteral("0003");
        g_CalDatabaseVersion = QStringLiteral("0104");
        g_FirmwareVersion = QStringLiteral("0102030405");
        g_RadioSerialNumber = QStringLiteral("305419896");
        // Band code, band index, bandwidth and product code describe one radio and must agree:
        // KVCH52610 holds H5 and then the bandwidth digit 2.
        g_BandCode = QStringLiteral("H5");
        g_BandIndex = 6;
        g_ComplianceCode = QStringLiteral("0");
        g_Bandwidth = 2;
        g_ProductCode = QStringLiteral("KVCH52610");
        g_FactoryMode = false;
    }
    // Gives an item that no transform has written yet. Reading an identity item in this state
    // raises the corrupt-item question.
    static app::clsItem made(int16_t number)
    {
        app::clsItem item;
        item.InitialiseItem(number);
        item.CreateItem();
        return item;
    }
    // The item text has two hex digits per byte, so offsets and counts are doubled: bytes(item,
    // 28, 4) takes 8 digits from position 56.
    static QString bytes(const app::clsItem& item, int from, int count) { return item.strItem().mid(2 * from, 2 * count); }
};

TEST_F(ItemTransforms, IdentityItemLongAndShortForm)
{
    app::clsItem item = made(kIdentityItem);
    ASSERT_TRUE(TransformItem0(item, true));
    // Character codes of KV4720, 0012, 0003 and 0104: model, then program database, hardware and
    // calibration database versions.
    EXPECT_EQ(bytes(item, 0, 18), QStringLiteral("4B5634373230303031323030303330313034"));
    EXPECT_EQ(bytes(item, 18, 10), QStringLiteral("30313032303330343035"));
    // The serial number is stored in binary, not as characters: 305419896 is 0x12345678, high byte
    // first.
    EXPECT_EQ(bytes(item, 28, 4), QStringLiteral("12345678")) << "18 52 86 120";
    g_ProgDatabaseVersion = QStringLiteral("0011");
    g_FirmwareVersion = QStringLiteral("0102");
    app::clsItem shortForm = made(kIdentityItem);
    ASSERT_TRUE(TransformItem0(shortForm, true));
    // With the four-character firmware version the serial number moves up from byte 28 to byte 22,
    // and the last six of the 32 bytes stay zero.
    EXPECT_EQ(bytes(shortForm, 18, 4), QStringLiteral("30313032"));
    EXPECT_EQ(bytes(shortForm, 22, 4), QStringLiteral("12345678"));
    EXPECT_EQ(bytes(shortForm, 26, 6), QString(12, QLatin1Char('0')));
    EXPECT_TRUE(shownTexts().isEmpty());

    g_RadioSerialNumber.clear();
    g_FirmwareVersion.clear();
    ASSERT_TRUE(TransformItem0(shortForm, false));
    EXPECT_EQ(g_RadioSerialNumber, QStringLiteral("305419896"));
    EXPECT_EQ(g_FirmwareVersion, QStringLiteral("0102"));
    EXPECT_EQ(g_ProgDatabaseVersion, QStringLiteral("0011"));
    EXPECT_EQ(g_HardwareVersion, QStringLiteral("0003"));
    EXPECT_EQ(g_AttachedRadioModel, 16);
    // Reading the identity rebuilds the product code, here with bandwidth digit 1 in place of the
    // 2 from SetUp, and stores the same text in the static data.
    EXPECT_EQ(g_ProductCode, QStringLiteral("KVCH51610"));
    EXPECT_EQ(GetStaticData(QStringLiteral("txtRadioModel")), QStringLiteral("KVCH51610"));
}

TEST_F(ItemTransforms, SerialNumbersRoundTripUnsigned)
{
    // The first two serial numbers exceed the signed 32-bit range, so a signed conversion would
    // bring them back negative. The text Unknown must survive the binary field too.
    for (const char* serial : {"4294967295", "2147483648", "1", "Unknown"}) {
        g_RadioSerialNumber = QString::fromLatin1(serial);
        g_FirmwareVersion = QStringLiteral("Unknown");
        app::clsItem item = made(kIdentityItem);
        ASSERT_TRUE(TransformItem0(item, true)) << serial;
        g_RadioSerialNumber.clear();
        ASSERT_TRUE(TransformItem0(item, false)) << serial;
        EXPECT_EQ(g_RadioSerialNumber, QString::fromLatin1(serial));
        EXPECT_EQ(g_FirmwareVersion, QStringLiteral("Unknown"));
    }
    // 4294967296 is 2^32, one more than four bytes can hold: the write fails with one message.
    g_RadioSerialNumber = QStringLiteral("4294967296");
    app::clsItem item = made(kIdentityItem);
    EXPECT_FALSE(TransformItem0(item, true));
    EXPECT_EQ(shownTexts().size(), 1);
}

TEST_F(ItemTransforms, IdentityItemVersionsAndRefusals)
{
    app::clsItem item = made(kIdentityItem);
    g_CalDatabaseVersion = QStringLiteral("0000");
    ASSERT_TRUE(TransformItem0(item, true));
    g_CalDatabaseVersion.clear();
    ASSERT_TRUE(TransformItem0(item, false));
    // A version of 0000 does not survive the round trip; it comes back as the application's own
    // 0104.
    EXPECT_EQ(g_CalDatabaseVersion, QStringLiteral("0104"));

    app::clsItem newer = made(kIdentityItem);
    g_CalDatabaseVersion = QStringLiteral("0105");
    ASSERT_TRUE(TransformItem0(newer, true));
    // Writing version 0105 succeeds; only the read refuses it, and the global still ends at 0104.
    EXPECT_FALSE(TransformItem0(newer, false));
    EXPECT_EQ(g_CalDatabaseVersion, QStringLiteral("0104"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("This calibration database is newer than your application.\r\n"
                                                       "Contact your authorised Dolv dealer for an update.")});

    sink().Reset();
    app::clsItem empty = made(kIdentityItem);
    // The answer is queued before the read that asks for it. No makes the read fail and Yes lets
    // it go on, with one question per read.
    sink().Push(plat::Answer::No);
    EXPECT_FALSE(TransformItem0(empty, false));
    sink().Push(plat::Answer::Yes);
    EXPECT_TRUE(TransformItem0(empty, false));
    EXPECT_EQ(shownTexts(), QStringList(2, QStringLiteral("Item 0 is corrupt. Continue loading data?")));
}

TEST_F(ItemTransforms, BandItemNormalForm)
{
    g_IFOffset(6) = 21400000;
    app::clsItem item = made(kBandItem);
    ASSERT_TRUE(TransformItem42(item, true));
    // 4835 is H5 in character codes. 10B8 is 4280, which is 21400000 / 5000, and 0D60 is 3424,
    // which is 21400000 / 6250.
    EXPECT_EQ(item.strItem(), QStringLiteral("483510B80D60")) << "H5 is not A4: no positive flag";
    // Item 64's transform reads what item 42's wrote: in this form the two share one layout.
    ASSERT_TRUE(TransformItem64(item, false));
    EXPECT_EQ(g_BandCode, QStringLiteral("H5"));
    EXPECT_EQ(g_Bandwidth, 2);
    EXPECT_EQ(g_ProductCode, QStringLiteral("KVCH52610"));
    for (const char* refused : {"A4", "D1"}) {
        sink().Reset();
        app::clsItem band = made(kBandItem);
        band.setStrItem(QString::fromLatin1(QByteArray(refused).toHex().toUpper()) + QStringLiteral("00000000"));
        EXPECT_FALSE(TransformItem42(band, false));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Band Type %1 is not supported by KV4700 Radios. Unable to read data file.")
                                                .arg(QLatin1String(refused))});
    }
}

// The band item of every band as the shipped band data build it, for a
// conventional and a trunked radio: the positive-offset flag only in band A4.
TEST_F(ItemTransforms, TheBandItemOfEveryBandFromTheShippedBandData)
{
    struct Case {
        const char* band;
        const char* steps; // bytes 2 to 5
    };
    const Case cases[] = {{"A4", "90B88D60"}, {"B1", "10B80D60"}, {"C0", "10B80D60"},
                          {"D1", "10B80D60"}, {"G2", "233C1C30"}, {"H5", "233C1C30"},
                          {"H6", "233C1C30"}, {"K6", "233C1C30"}, {"L3", "233C1C30"}};
    // The cases set no IF offset of their own, so the expected steps depend on the band data
    // loaded here.
    LoadBandData();
    for (const Case& c : cases) {
        for (const bool trunked : {false, true}) {
            SCOPED_TRACE(std::string(c.band) + (trunked ? " trunked" : " conventional"));
            g_BandCode = QString::fromLatin1(c.band);
            g_BandIndex = static_cast<int16_t>(GetFreqBandIndex(g_BandCode));
            app::clsItem item = made(kBandItem);
            ASSERT_TRUE(trunked ? TransformItem64(item, true) : TransformItem42(item, true));
            EXPECT_EQ(item.strItem(), QString::fromLatin1(QByteArray(c.band).toHex().toUpper()) + QLatin1String(c.steps));
        }
    }
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

TEST_F(ItemTransforms, IFOffsetSteps)
{
    struct Case {
        const char* band;
        int index;
        int32_t offset;
        bool trunked;
        const char* steps;
    };
    // 21400000 / 5000 is 0x10B8, and the flag 0x8000 makes it 90B8; 45100000 / 5000 is 0x233C, its
    // negative sign leaving the flag clear. The trunked transform flags a positive offset in H5 as
    // well, where the conventional one does not.
    for (const Case& c : {Case{"A4", 1, 21400000, false, "90B8"}, Case{"H5", 6, -45100000, false, "233C"},
                          Case{"H5", 6, 21400000, true, "90B8"}, Case{"H5", 6, -45100000, true, "233C"}}) {
        g_BandCode = QString::fromLatin1(c.band);
        g_BandIndex = c.index;
        g_IFOffset(c.index) = c.offset;
        app::clsItem item = made(kBandItem);
        ASSERT_TRUE(c.trunked ? TransformItem64(item, true) : TransformItem42(item, true));
        EXPECT_EQ(bytes(item, 2, 2), QString::fromLatin1(c.steps)) << c.band << " " << c.offset;
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(ItemTransforms, SpecialFormCarriesBandByteAndBandwidthDigit)
{
    g_IFOffset(3) = 21400000;
    g_FactoryMode = true;
    for (const bool trunked : {false, true}) {
        g_ProgDatabaseVersion = QLatin1String(trunked ? "0050" : "0010");
        for (const char* digit : {"1", "2"}) {
            SetStaticData(QStringLiteral("txtRadioModel"), QStringLiteral("KVCC0%1620").arg(QLatin1String(digit)));
            g_BandIndex = 3;
            app::clsItem item = made(kBandItem);
            ASSERT_TRUE(trunked ? TransformItem64(item, true) : TransformItem42(item, true));
            EXPECT_EQ(bytes(item, 1, 1), QLatin1String(digit) == QLatin1String("1") ? QStringLiteral("31") : QStringLiteral("32"));
            // Cleared so that C0 can only come from the item, whose first byte here is the band
            // index 3 instead of a letter.
            g_BandCode.clear();
            ASSERT_TRUE(trunked ? TransformItem64(item, false) : TransformItem42(item, false));
            EXPECT_EQ(g_BandCode, QStringLiteral("C0"));
            EXPECT_EQ(g_Bandwidth, QString::fromLatin1(digit).toInt()) << trunked;
        }
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}


// Both band transforms read the special form's bandwidth from bits 0 to 2
// of byte 1, so the digit's character code and the bare digit mean the same.
TEST_F(ItemTransforms, SpecialFormTakesTheDigitAndItsCharacterCodeAlike)
{
    // 0x31 and 0x32 keep 1 and 2 in their low three bits. The values 0 and 7 are no bandwidth
    // digit and read as 2.
    const struct {
        const char* byte1;
        int32_t bandwidth;
    } cases[] = {{"01", 1}, {"31", 1}, {"02", 2}, {"32", 2}, {"00", 2}, {"07", 2}};
    for (const bool trunked : {false, true}) {
        g_ProgDatabaseVersion = QLatin1String(trunked ? "0050" : "0010");
        for (const auto& c : cases) {
            app::clsItem item = made(kBandItem);
            item.setStrItem(QStringLiteral("03") + QLatin1String(c.byte1) + QStringLiteral("00000000")); // C0
            // Zero is not an expected result, so the read itself must set the bandwidth.
            g_Bandwidth = 0;
            ASSERT_TRUE(trunked ? TransformItem64(item, false) : TransformItem42(item, false));
            EXPECT_EQ(g_Bandwidth, c.bandwidth) << trunked << " " << c.byte1;
            // The sixth character of the product code has to follow the bandwidth just read.
            EXPECT_EQ(g_ProductCode.mid(5, 1), QString::number(c.bandwidth)) << trunked << " " << c.byte1;
        }
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

} // namespace

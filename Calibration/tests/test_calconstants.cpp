// The calibration-constants item of every version and its upgrade steps.
#include "VeskoTestSupport.h"

#include "Globals.h"
#include "data/CalConstants.h"
#include "data/CalItem.h"
#include "data/DataFunc.h"

#include <random>

using namespace vesko;

namespace {

// Checks that the calibration-constants item and the static data rows convert into each other for
// item versions 0012 to 0104. TransformItem99 with true builds the item's hex text from the rows,
// and with false loads the text into the rows, raising older values to the current scales on the
// way. The tests mostly load an item of arbitrary bytes so that the rows exist, set a few rows or
// bytes to known values, convert, and compare bytes or rows. Version and band are globals that
// both directions read, so they must be set before an item is made or converted. SetUp restores
// both, since tests change them.
class CalConstants : public veskotest::VeskoTest {
protected:
    void SetUp() override
    {
        VeskoTest::SetUp();
        openDatabase();
        // Cleared after the database is opened, so that the message counts in the tests start from
        // zero.
        sink().Reset();
        g_BandCode = QStringLiteral("H5");
        g_CalDatabaseVersion = QStringLiteral("0104");
    }
    // The size comes from g_CalDatabaseVersion at the time of the call: 202 bytes for 0104, 176
    // for 0012. Changing the version afterwards does not resize an item already made.
    static app::clsItem made()
    {
        app::clsItem item;
        item.InitialiseItem(kCalibrationItem);
        item.CreateItem();
        return item;
    }
    // An item of the current version's size with arbitrary bytes after the
    // version text.
    static app::clsItem arbitrary(unsigned seed)
    {
        app::clsItem item = made();
        // A fixed seed gives the same bytes on every platform, so a failure can be repeated.
        std::mt19937 gen(seed);
        // The version text takes the first four bytes, "0104" being 30313034 in hex, which is why
        // the loop below starts at byte 4. No checksum is worked out for the last bytes.
        QString text = QString::fromLatin1(g_CalDatabaseVersion.toLatin1().toHex().toUpper());
        for (int32_t i = 4; i < item.intItemSize(); ++i)
            text += QStringLiteral("%1").arg(gen() % 256, 2, 16, QLatin1Char('0')).toUpper();
        item.setStrItem(text);
        return item;
    }
    // Bytes count from 0, the version text included, so byte n is the two hex digits at 2 * n in
    // strItem().
    static int byteAt(const app::clsItem& item, int n) { return item.GetByte(true, n, 0, 8).toInt(); }
    // Rows hold text, so values are compared as decimal strings, and a wider value is split over
    // two rows that ReadTwoByteValue joins.
    static QString row(const char* key) { return GetStaticData(QString::fromLatin1(key)); }
    static void setRow(const char* key, const QString& v) { SetStaticData(QString::fromLatin1(key), v); }
};

TEST_F(CalConstants, BuildLoadBuildIsStableForEveryVersion)
{
    for (const char* version : {"0012", "0013", "0014", "0015", "0016", "0100", "0101", "0102", "0103", "0104"}) {
        for (const char* band : {"H5", "B1"}) {
            // B1 runs only with the oldest and the newest version; H5 covers those between.
            if (QLatin1String(band) == QLatin1String("B1") && QLatin1String(version) != QLatin1String("0012") &&
                QLatin1String(version) != QLatin1String("0104"))
                continue;
            g_CalDatabaseVersion = QString::fromLatin1(version);
            g_BandCode = QString::fromLatin1(band);
            app::clsItem seed = arbitrary(7);
            // Test-frequency constants must leave room for the B1/C0 offset.
            for (int n = 0; n < 4; ++n)
                seed.itemText().replace(2 * (66 + 3 * n), 2, QStringLiteral("20"));
            // The load takes 5 off a test-frequency constant on B1, so hex 20 (32) becomes 27,
            // where an arbitrary byte below 5 would fall under zero.
            ASSERT_TRUE(TransformItem99(seed, false)) << version;
            // The seed itself is not the reference: its reserved bytes and checksum are arbitrary
            // and a build does not reproduce them. The first build settles these, and only from
            // there must load and build give the same text.
            app::clsItem first = made();
            ASSERT_TRUE(TransformItem99(first, true)) << version;
            ASSERT_TRUE(TransformItem99(first, false)) << version;
            app::clsItem second = made();
            ASSERT_TRUE(TransformItem99(second, true)) << version;
            EXPECT_EQ(first.strItem(), second.strItem()) << version << " " << band;
            EXPECT_TRUE(shownTexts().isEmpty()) << version << shownTexts().join(QLatin1Char('|')).toStdString();
        }
    }
}

TEST_F(CalConstants, LayoutOfVersion104)
{
    // Loading an arbitrary item fills the rows the build needs; the three set next are the ones
    // whose place is checked.
    app::clsItem seed = arbitrary(3);
    ASSERT_TRUE(TransformItem99(seed, false));
    setRow("C_L0_Value", QStringLiteral("116"));
    setRow("C_L2_Value", QStringLiteral("88"));
    setRow("ActualMaxVolume", QStringLiteral("200"));
    app::clsItem item = made();
    ASSERT_TRUE(TransformItem99(item, true));
    // Two hex digits a byte: 404 digits are 202 bytes, 200 of content and two of checksum.
    ASSERT_EQ(item.strItem().size(), 404);
    EXPECT_EQ(item.strItem().left(8), QStringLiteral("30313034"));
    EXPECT_EQ(byteAt(item, 198), 116);
    EXPECT_EQ(byteAt(item, 199), 88);
    EXPECT_EQ(byteAt(item, 105), 200) << "the actual maximum volume is written";
    int sum = 0;
    for (int i = 0; i < 200; ++i)
        sum += byteAt(item, i);
    // The checksum is the plain sum of bytes 0 to 199, high byte first. At most it is 200 x 255 =
    // 51000, stored as 199 and 56, so it fits two bytes without a mask.
    EXPECT_EQ(byteAt(item, 200), sum >> 8);
    EXPECT_EQ(byteAt(item, 201), sum & 255);
    EXPECT_EQ(byteAt(item, 142), 0) << "reserved";
    // The band is H5 from SetUp, so these eight bytes must be zero whatever the seed held there.
    for (int i = 85; i <= 92; ++i)
        EXPECT_EQ(byteAt(item, i), 0) << "no 2.5 kHz offsets outside B1 and C0";
    // Audio path: receiver narrow band DAC1, ADC2, DAC2 and the internal microphone.
    EXPECT_EQ(byteAt(item, 153), 64);
    // These are fixed numbers, expected although the seed has arbitrary bytes at the same places.
    EXPECT_EQ(byteAt(item, 154), 0);
    EXPECT_EQ(byteAt(item, 155), 64);
    EXPECT_EQ(byteAt(item, 170), 0);
    EXPECT_EQ(byteAt(item, 172), 5);
}

// Below version 15 the threshold bytes are computed from the actual
// maximum volume at every build, so the volume must travel in the item.
TEST_F(CalConstants, TheActualMaximumVolumeTravelsInByte105)
{
    g_CalDatabaseVersion = QStringLiteral("0014");
    app::clsItem seed = arbitrary(31);
    ASSERT_TRUE(TransformItem99(seed, false));
    setRow("ActualMaxVolume", QStringLiteral("128"));
    app::clsItem item = made();
    ASSERT_TRUE(TransformItem99(item, true));
    EXPECT_EQ(byteAt(item, 105), 128);
    EXPECT_EQ(byteAt(item, 146), 49);
    EXPECT_EQ(byteAt(item, 147), 67);
    // With the row overwritten, 128 can only come back from byte 105 of the item.
    setRow("ActualMaxVolume", QStringLiteral("0")); // another radio in between
    ASSERT_TRUE(TransformItem99(item, false));
    EXPECT_EQ(row("ActualMaxVolume"), QStringLiteral("128"));
    app::clsItem again = made();
    ASSERT_TRUE(TransformItem99(again, true));
    // The thresholds 49 and 67 come out again only if the rebuild works from the reloaded volume.
    EXPECT_EQ(again.strItem(), item.strItem());
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(CalConstants, TestFrequencyConstantOffsetOnB1AndC0)
{
    // Loaded while the band is still H5, so no offset is taken from the arbitrary bytes.
    app::clsItem seed = arbitrary(5);
    ASSERT_TRUE(TransformItem99(seed, false));
    for (const char* band : {"B1", "C0", "H5"}) {
        g_BandCode = QString::fromLatin1(band);
        setRow("C_TestFreq0", QStringLiteral("20"));
        app::clsItem item = made();
        ASSERT_TRUE(TransformItem99(item, true));
        // The offset exists only in the item: the row's 20 is written as 25 on B1 and C0, and the
        // load takes the 5 off again. Build and load must therefore run under the same band.
        EXPECT_EQ(byteAt(item, 66), g_BandCode == QLatin1String("H5") ? 20 : 25) << band;
        ASSERT_TRUE(TransformItem99(item, false));
        EXPECT_EQ(row("C_TestFreq0"), QStringLiteral("20")) << band;
    }
}

TEST_F(CalConstants, Version12DeviationAndMissingBlocks)
{
    g_CalDatabaseVersion = QStringLiteral("0012");
    app::clsItem seed = arbitrary(11);
    ASSERT_TRUE(TransformItem99(seed, false));
    // Version 0012 has one set of deviation values, which the build writes three times over bytes
    // 76 to 84. The load then spreads them over the separate narrow and wide band rows of later
    // versions.
    setRow("M1_DeviationGradient", QStringLiteral("1"));
    setRow("M2_DeviationGradient", QStringLiteral("2"));
    setRow("C_DeviationConst", QStringLiteral("3"));
    app::clsItem item = made();
    ASSERT_TRUE(TransformItem99(item, true));
    ASSERT_EQ(item.strItem().size(), 352);
    EXPECT_EQ(item.strItem().mid(2 * 76, 18), QStringLiteral("010203010203010203"));
    EXPECT_EQ(byteAt(item, 138), 0);
    ASSERT_TRUE(TransformItem99(item, false));
    EXPECT_EQ(row("C1_NBDeviation"), QStringLiteral("1"));
    EXPECT_EQ(row("C2_WBDeviation"), QStringLiteral("3"));
    // Rows for blocks that version 0012 does not have are set to 0 by the load.
    EXPECT_EQ(row("M1_ModBalance0"), QStringLiteral("0"));
    EXPECT_EQ(row("Alkaline_Dead_Threshold"), QStringLiteral("0"));
}

TEST_F(CalConstants, AnOlderItemUnderTheCurrentVersionRunsEveryUpgrade)
{
    app::clsItem item = arbitrary(13);
    // Only the text in the item says 0013; the global stays 0104. The item thus has the current
    // size and layout, and the difference between the two versions is what makes the upgrade steps
    // run.
    item.itemText().replace(0, 8, QStringLiteral("30303133")); // "0013"
    // CTCSS level 2749 at bytes 112-113, selcall 3300 at 116-117.
    item.itemText().replace(2 * 112, 4, QStringLiteral("0ABD"));
    // 3300 is 36 per cent on the selcall scale, below the accepted 50, so the standard 60 applies
    // and gives 4751. The CTCSS level 2749 is 15 per cent and is kept, giving 2254.
    item.itemText().replace(2 * 116, 4, QStringLiteral("0CE4"));
    // FFSK levels without pre-emphasis 0: derived.
    item.itemText().replace(2 * 190, 8, QStringLiteral("00000000"));
    item.itemText().replace(2 * 120, 4, QStringLiteral("1290")); // FFSK 4752: q = 60
    ASSERT_TRUE(TransformItem99(item, false));
    EXPECT_EQ(ReadTwoByteValue(QStringLiteral("M1_DSP_CTCSSLevel"), QStringLiteral("M2_DSP_CTCSSLevel")), 2254);
    EXPECT_EQ(ReadTwoByteValue(QStringLiteral("M1_DSPSpeechLevelWithCTCSS"), QStringLiteral("M2_DSPSpeechLevelWithCTCSS")),
              27853);
    EXPECT_EQ(ReadTwoByteValue(QStringLiteral("M1_DSPSelcallLevel"), QStringLiteral("M2_DSPSelcallLevel")), 4751);
    // The item's bytes are arbitrary, so fixed results here and below show that the upgrade sets
    // these rows itself.
    EXPECT_EQ(ReadTwoByteValue(QStringLiteral("T0_Temp_Threshold_C1"), QStringLiteral("T0_Temp_Threshold_C2")), 166);
    EXPECT_EQ(ReadTwoByteValue(QStringLiteral("C1_DSP_ANR_Gain_Threshold"), QStringLiteral("C2_DSP_ANR_Gain_Threshold")),
              22421);
    // After the upgrade the rows carry the current version, not the 0013 of the item.
    EXPECT_EQ(row("DB_Major"), QStringLiteral("01"));
    EXPECT_EQ(row("DB_Minor"), QStringLiteral("04"));
    EXPECT_EQ(row("Tx_IntMic_ADC2"), QStringLiteral("5"));
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(CalConstants, AnOlderItemKeepsEachRescaledLevelAtItsBoundsAndTheStandardOneBeyond)
{
    // The CTCSS level (bytes 112-113) rescaled to per cent p, 10 to 25
    // (else 15), written as p x 150.2662 with the speech level
    // (100 - p) x 32768 / 100; the selcall level (bytes 116-117) as q, 50
    // to 70 (else 60), written as q x 4751 / 60.
    const struct {
        const char* ctcss; // the stored level, hex
        int32_t level;
        int32_t speech;
        const char* selcall;
        int32_t selcallLevel;
    } cases[] = {
        {"0728", 1503, 29491, "11E7", 3959}, // p 10 (9.998), q 50 (49.996)
        {"0671", 2254, 27853, "118C", 4751}, // p 9 (8.999), q 49 (49.004)
        {"11E5", 3757, 24576, "1911", 5543}, // p 25 (25.0002), q 70 (70.004)
        {"129C", 2254, 27853, "196C", 4751}, // p 26 (25.999), q 71 (70.996)
    };
    // The stored level is rounded to a whole per cent before the range is checked. So 9.998 counts
    // as 10 and 25.0002 as 25, both kept, while 25.999 becomes 26 and falls back to 15. Cutting
    // off the fraction, or checking the range first, would fail the first row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctcss);
        app::clsItem item = arbitrary(13);
        item.itemText().replace(0, 8, QStringLiteral("30303133")); // "0013"
        item.itemText().replace(2 * 112, 4, QString::fromLatin1(c.ctcss));
        item.itemText().replace(2 * 116, 4, QString::fromLatin1(c.selcall));
        ASSERT_TRUE(TransformItem99(item, false));
        EXPECT_EQ(ReadTwoByteValue(QStringLiteral("M1_DSP_CTCSSLevel"), QStringLiteral("M2_DSP_CTCSSLevel")), c.level);
        EXPECT_EQ(ReadTwoByteValue(QStringLiteral("M1_DSPSpeechLevelWithCTCSS"),
                                   QStringLiteral("M2_DSPSpeechLevelWithCTCSS")),
                  c.speech);
        EXPECT_EQ(ReadTwoByteValue(QStringLiteral("M1_DSPSelcallLevel"), QStringLiteral("M2_DSPSelcallLevel")),
                  c.selcallLevel);
    }
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(CalConstants, FFSKAndGStarLevels)
{
    struct Case {
        const char* version;
        int ffsk, trk, cnv, gstar;
    };
    // q = 60 throughout: FFSK 4751 gives 2235 and 8052, the conventional
    // pair 3760 and, below 102, G-Star 7100.
    for (const Case& c : {Case{"0101", 2235, 8052, 3760, 7100}, Case{"0102", 2235, 8052, 3760, 4751}}) {
        // Set before arbitrary(), which takes both the size and the version text from it.
        g_CalDatabaseVersion = QString::fromLatin1(c.version);
        app::clsItem item = arbitrary(17);
        // Eight digits cover two neighbouring levels, FFSK at bytes 120-121 and G-Star at 122-123.
        item.itemText().replace(2 * 120, 8, QStringLiteral("128F128F")); // FFSK and G-Star 4751
        // Zero in both levels without pre-emphasis makes the load derive them from the FFSK level.
        item.itemText().replace(2 * 190, 8, QStringLiteral("00000000"));
        ASSERT_TRUE(TransformItem99(item, false));
        EXPECT_EQ(ReadTwoByteValue(QStringLiteral("M1_DSP_FFSKLevel"), QStringLiteral("M2_DSP_FFSKLevel")), c.ffsk);
        EXPECT_EQ(ReadTwoByteValue(QStringLiteral("M1_DSP_FFSKLevel_TRK_No_Pre_Emph"),
                                   QStringLiteral("M2_DSP_FFSKLevel_TRK_No_Pre_Emph")),
                  c.trk);
        EXPECT_EQ(ReadTwoByteValue(QStringLiteral("M1_DSP_FFSKLevel_CNV_No_Pre_Emph"),
                                   QStringLiteral("M2_DSP_FFSKLevel_CNV_No_Pre_Emph")),
                  c.cnv);
        EXPECT_EQ(ReadTwoByteValue(QStringLiteral("M1_DSP_GStarLevel"), QStringLiteral("M2_DSP_GStarLevel")), c.gstar);
    }
}

TEST_F(CalConstants, GStarIsWrittenBackInTheScaleItWasRead)
{
    g_CalDatabaseVersion = QStringLiteral("0100");
    app::clsItem item = arbitrary(19);
    item.itemText().replace(2 * 122, 4, QStringLiteral("0ED8")); // 3800
    const QString original = item.strItem().mid(2 * 122, 4);
    // Below version 0102 the load raises G-Star to the newer scale, 4751 becoming 7100, and the
    // build has to undo it. Were it written back unscaled, the level would climb with each read
    // and write; three rounds also show up any rounding drift.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(TransformItem99(item, false));
        // A fresh item, so that its bytes come from the rows and not from the round before.
        item = made();
        ASSERT_TRUE(TransformItem99(item, true));
        EXPECT_EQ(item.strItem().mid(2 * 122, 4), original) << round;
    }
}

TEST_F(CalConstants, OlderLayoutsLeaveNoRowsOfTheRadioLoadedBefore)
{
    // After another radio of version 104, or on an emptied table that has
    // none of the rows the older layout lacks.
    for (const char* version : {"0014", "0013"}) {
        for (const bool emptied : {false, true}) {
            // Version 0104 is needed here for the earlier radio's item; the older version is set
            // only after its rows are loaded.
            g_CalDatabaseVersion = QStringLiteral("0104");
            if (emptied) {
                // With no rows at all, the load must create those that the older layout lacks, not
                // just overwrite them.
                ClearStaticData();
            } else {
                app::clsItem before = arbitrary(23);
                ASSERT_TRUE(TransformItem99(before, false));
            }
            g_CalDatabaseVersion = QString::fromLatin1(version);
            app::clsItem item = arbitrary(29);
            ASSERT_TRUE(TransformItem99(item, false)) << version << emptied;
            EXPECT_TRUE(shownTexts().isEmpty()) << version << shownTexts().join(QLatin1Char('|')).toStdString();
            // The older layouts have no bytes for these two, so the load supplies 116 and 88 in
            // place of the earlier radio's values.
            EXPECT_EQ(row("C_L0_Value"), QStringLiteral("116")) << version << emptied;
            EXPECT_EQ(row("C_L2_Value"), QStringLiteral("88")) << version << emptied;
            for (const char* key : {"C1_MAN_DOWN_1", "C2_MAN_DOWN_1", "C1_MAN_DOWN_2", "C2_MAN_DOWN_2"})
                EXPECT_EQ(row(key), QStringLiteral("0")) << key << version << emptied;
            // The derived level depends on the seed's FFSK bytes, so only its not being zero is
            // checked.
            EXPECT_NE(ReadTwoByteValue(QStringLiteral("M1_DSP_FFSKLevel_TRK_No_Pre_Emph"),
                                       QStringLiteral("M2_DSP_FFSKLevel_TRK_No_Pre_Emph")),
                      0)
                << "derived";
            EXPECT_NE(ReadTwoByteValue(QStringLiteral("M1_DSP_FFSKLevel_CNV_No_Pre_Emph"),
                                       QStringLiteral("M2_DSP_FFSKLevel_CNV_No_Pre_Emph")),
                      0)
                << "derived";
            EXPECT_EQ(ReadTwoByteValue(QStringLiteral("T2_Temp_Threshold_C1"), QStringLiteral("T2_Temp_Threshold_C2")),
                      90);
        }
    }
}

TEST_F(CalConstants, FailuresAreReportedAndGiveFalse)
{
    app::clsItem item = made();
    // Two bytes, far short of the item's size; the load reports this in two messages.
    item.setStrItem(QStringLiteral("4142"));
    EXPECT_FALSE(TransformItem99(item, false));
    EXPECT_EQ(shownTexts().size(), 2);
    sink().Reset();
    g_CalDatabaseVersion = QStringLiteral("01x4");
    // Left as constructed, without made(), so that the single message counted comes from
    // TransformItem99 meeting a version that is no number.
    app::clsItem other;
    EXPECT_FALSE(TransformItem99(other, true));
    EXPECT_EQ(shownTexts().size(), 1);
}

} // namespace

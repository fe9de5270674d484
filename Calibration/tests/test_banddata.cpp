// The band data and squelch limits: the seed rows of the working database
// and their load into the per-band tables.
#include "VeskoTestSupport.h"

#include "Globals.h"
#include "data/BandData.h"
#include "data/DataFunc.h"
#include "func/CommonFunc.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "func/ProductCode.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

using namespace vesko;

namespace {

class BandData : public veskotest::VeskoTest {
protected:
    void SetUp() override
    {
        VeskoTest::SetUp();
        openDatabase();
    }
    // The limits of the band's description, "H5 (400-470 MHz)".
    static std::pair<double, double> bandLimits(const QString& description)
    {
        const auto m = QRegularExpression(QStringLiteral("\\((\\d+)-(\\d+) MHz\\)")).match(description);
        return {m.captured(1).toDouble(), m.captured(2).toDouble()};
    }
    static void setColumn(const char* table, const char* band, const char* column, const QVariant& value)
    {
        g_DB->Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Band = ?").arg(QString::fromLatin1(table), QString::fromLatin1(column)),
                      {value, QString::fromLatin1(band)});
    }
};

TEST_F(BandData, TheSeedRowsLoadIntoEveryBandOfTheTables)
{
    LoadKV47MaxMinSquelchThresholds();
    LoadBandData();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join(QLatin1Char('\n')).toStdString();
    for (int i = 1; i <= 9; ++i) {
        ASSERT_TRUE(SetRecordToPointAtBand(GetFreqBandCode(i)));
        const QString description = g_rsEditBandData->Field(QStringLiteral("Description")).toString();
        EXPECT_EQ(description, GetFreqBandDescription(GetFreqBandCode(i)));
        const auto [low, high] = bandLimits(description);
        for (int f = 0; f < 5; ++f) {
            EXPECT_GE(g_TxCalFrequencies(i)[f], low) << i;
            EXPECT_LE(g_TxCalFrequencies(i)[f], high) << i;
            EXPECT_GE(g_RxCalFrequencies(i)[f], low) << i;
            EXPECT_LE(g_RxCalFrequencies(i)[f], high) << i;
        }
        EXPECT_GT(g_HighPowerValue(i), 0);
        EXPECT_NE(g_IFOffset(i), 0);
        EXPECT_GT(g_SINADLevels(i)[0], 0);
        EXPECT_GT(g_PowerRatios(i).MidPowerRatio, g_PowerRatios(i).LowPowerRatio);
        EXPECT_GT(g_SquelchThresholds(i).NBMaxOpen, g_SquelchThresholds(i).NBMinOpen);
    }
    EXPECT_DOUBLE_EQ(g_TxCalFrequencies(6)[0], 400.0125);
    EXPECT_DOUBLE_EQ(g_TxCalFrequencies(7)[0], 450.0125);
    for (int i = 10; i <= 26; ++i)
        EXPECT_EQ(g_HighPowerValue(i), 0);
}

// Every band's row against the radios' band table (the programming
// programs' limits and IF offsets): the local oscillator above the received
// frequency in band A4 only; the transmit test frequencies inside the
// band's transmit range and the receive ones inside its receive range
// (narrower in K6 and L3), each set spread alike: 12.5 kHz inside either
// limit at its ends, the three between at a quarter of the range apart.
TEST_F(BandData, EveryBandsRowAgreesWithTheRadiosBandTable)
{
    struct Row {
        const char* band;
        double rxLower; // MHz
        double txLower;
        double upper;
        int32_t ifOffset; // Hz
    };
    const Row rows[] = {
        {"A4", 66, 66, 88, 21400000},     {"B1", 136, 136, 174, -21400000}, {"C0", 174, 174, 225, -21400000},
        {"D1", 220, 220, 270, -21400000}, {"G2", 350, 350, 400, -45100000}, {"H5", 400, 400, 470, -45100000},
        {"H6", 450, 450, 530, -45100000}, {"K6", 851, 806, 870, -45100000}, {"L3", 935, 896, 941, -45100000},
    };
    constexpr double kEdge = 0.0125;
    LoadBandData();
    ASSERT_TRUE(sink().shown.empty()) << shownTexts().join(QLatin1Char('\n')).toStdString();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.band);
        const int32_t i = GetFreqBandIndex(QString::fromLatin1(r.band));
        EXPECT_EQ(g_IFOffset(i), r.ifOffset);
        const auto spread = [&](const std::array<double, 5>& f, double lower, const char* way) {
            SCOPED_TRACE(way);
            const double step = (r.upper - lower) / 4;
            for (size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(f[k], lower + kEdge + static_cast<double>(k) * step, 1e-9) << k;
            EXPECT_NEAR(f[4], r.upper - kEdge, 1e-9);
            // Every one a whole channel of 6.25 kHz both ways of the IF.
            const auto whole = [](double channel) { return std::abs(channel - std::round(channel)) < 1e-6; };
            for (const double mhz : f) {
                EXPECT_TRUE(whole(mhz * 1e6 / 6250)) << mhz;
                EXPECT_TRUE(whole((mhz * 1e6 + r.ifOffset) / 6250)) << mhz;
            }
        };
        spread(g_TxCalFrequencies(i), r.txLower, "transmit");
        spread(g_RxCalFrequencies(i), r.rxLower, "receive");
    }
}

TEST_F(BandData, TheReferenceSquelchLimitsEqualTheEditableOnes)
{
    auto rows = [](const char* table) {
        auto rs = g_DB->OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY Band").arg(QString::fromLatin1(table)),
                                      plat::dao::Snapshot);
        QStringList out;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList row;
            for (int f = 0; f < rs->FieldCount(); ++f)
                row << rs->Field(f).toString();
            out << row.join(QLatin1Char(','));
        }
        return out;
    };
    EXPECT_EQ(rows("EditKV47SquelchData").size(), 9);
    EXPECT_EQ(rows("OriginalKV47SquelchData"), rows("EditKV47SquelchData"));
    EXPECT_EQ(rows("BetaKV47SquelchData").size(), 9);
}

TEST_F(BandData, ABandWithoutARowKeepsZeros)
{
    g_DB->Execute(QStringLiteral("DELETE FROM EditBandData WHERE Band = 'D1'"));
    g_DB->Execute(QStringLiteral("DELETE FROM EditKV47SquelchData WHERE Band = 'D1'"));
    CloseDB();
    openDatabase();
    LoadBandData();
    LoadKV47MaxMinSquelchThresholds();
    EXPECT_TRUE(sink().shown.empty());
    EXPECT_EQ(g_HighPowerValue(4), 0);
    EXPECT_EQ(g_IFOffset(4), 0);
    EXPECT_EQ(g_TxCalFrequencies(4)[0], 0.0);
    EXPECT_EQ(g_RxCalFrequencies(4)[4], 0.0);
    EXPECT_EQ(g_SINADLevels(4)[2], 0.0);
    EXPECT_EQ(g_PowerRatios(4).MidPowerRatio, 0.0);
    EXPECT_EQ(g_SquelchThresholds(4).WBMinClose, 0);
    EXPECT_NE(g_HighPowerValue(3), 0);
    EXPECT_NE(g_HighPowerValue(5), 0);
    EXPECT_NE(g_SquelchThresholds(5).WBMinClose, 0);
}

TEST_F(BandData, DecimalTextsLoadThroughTheUsersDecimalSymbol)
{
    setColumn("EditBandData", "B1", "Tx_Freq_2", QStringLiteral("150.5"));
    g_DecimalSymbol = QStringLiteral(",");
    LoadBandData();
    EXPECT_TRUE(sink().shown.empty()) << shownTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(g_TxCalFrequencies(2)[2], 150.5);
    EXPECT_DOUBLE_EQ(g_TxCalFrequencies(6)[0], 400.0125);
}

TEST_F(BandData, SquelchLimitsRoundToTheNearestWholeNumber)
{
    setColumn("EditKV47SquelchData", "C0", "MBMinOpen", QStringLiteral("12.6"));
    setColumn("EditKV47SquelchData", "C0", "MBMinClose", QStringLiteral("12.5"));
    LoadKV47MaxMinSquelchThresholds();
    EXPECT_EQ(g_SquelchThresholds(3).MBMinOpen, 13);
    EXPECT_EQ(g_SquelchThresholds(3).MBMinClose, 12); // half to even
}

TEST_F(BandData, AReloadChangesOnlyTheEditedBand)
{
    LoadKV47MaxMinSquelchThresholds();
    std::array<SquelchThresholds, 10> before{};
    for (int i = 1; i <= 9; ++i)
        before[i] = g_SquelchThresholds(i);
    setColumn("EditKV47SquelchData", "G2", "WBMaxOpen", 140);
    LoadKV47MaxMinSquelchThresholds();
    for (int i = 1; i <= 9; ++i) {
        const SquelchThresholds& now = g_SquelchThresholds(i);
        if (i == 5) {
            EXPECT_EQ(now.WBMaxOpen, 140);
            EXPECT_EQ(now.WBMaxClose, before[i].WBMaxClose);
        } else {
            EXPECT_EQ(now.WBMaxOpen, before[i].WBMaxOpen) << i;
        }
    }
}

TEST_F(BandData, AValueThatDoesNotConvertStopsTheLoadThere)
{
    setColumn("EditBandData", "C0", "Low_Power_Ratio", QStringLiteral("low"));
    LoadBandData();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Error: 13 Type mismatch [LoadBandData - Globals]")});
    EXPECT_NE(g_HighPowerValue(2), 0);                     // bands before it are loaded
    EXPECT_DOUBLE_EQ(g_PowerRatios(3).MidPowerRatio, 0.5); // the band up to the failing value
    EXPECT_EQ(g_IFOffset(3), 0);
    EXPECT_EQ(g_HighPowerValue(4), 0);                     // nothing after it
}

TEST_F(BandData, TheTablesRefuseAnIndexOutsideTheirRange)
{
    for (int index : {0, 27}) {
        try {
            g_IFOffset(index) = 1;
            FAIL() << index;
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::ErrNo::SubscriptOutOfRange);
        }
    }
    EXPECT_THROW(g_SquelchThresholds(10), plat::VbError);
    EXPECT_NO_THROW(g_IFOffset(26));
}

} // namespace

// The band table, the radio-message maps and the audible-indicator names.
#include "RalunTestSupport.h"
#include "data/ReferenceTables.h"

#include <algorithm>

using namespace ralun;
using raluntest::ShippedDictionary;

namespace {
// Has no set-up of its own: the tables are globals, so each test loads the one it reads before
// looking at it.
class Reference : public raluntest::RalunTest {};
} // namespace

TEST_F(Reference, BandLimitsAndOffsets)
{
    LoadBandTable();
    // Fatal on purpose: the checks below index the table up to 9, which would run past the end of
    // a shorter one.
    ASSERT_EQ(g_BandTable.size(), 10u);
    const struct {
        int index;
        int32_t txLow, txHigh, rxLow, rxHigh, ifOffset;
    } cases[] = {
        {0, 0, 0, 0, 0, 0},
        {1, 66000000, 88000000, 66000000, 88000000, 21400000},
        {4, 220000000, 270000000, 220000000, 270000000, -21400000},
        {5, 350000000, 400000000, 350000000, 400000000, -45100000},
        {8, 806000000, 870000000, 851000000, 870000000, -45100000},
        {9, 896000000, 941000000, 935000000, 941000000, -45100000},
    };
    for (const auto& c : cases) {
        const BandTableEntry& e = g_BandTable[static_cast<size_t>(c.index)];
        EXPECT_EQ(e.BandIndex, c.index);
        EXPECT_EQ(e.TxLowerLimit, c.txLow) << c.index;
        EXPECT_EQ(e.TxUpperLimit, c.txHigh) << c.index;
        EXPECT_EQ(e.RxLowerLimit, c.rxLow) << c.index;
        EXPECT_EQ(e.RxUpperLimit, c.rxHigh) << c.index;
        EXPECT_EQ(e.IfOffset, c.ifOffset) << c.index;
        // Row 0 is the all-zero row, so its reference is 0.0 as well; the other listed rows share
        // 0.512.
        EXPECT_DOUBLE_EQ(e.BirdieReference, c.index == 0 ? 0.0 : 0.512);
    }
    // Only bands 8 and 9 receive on a narrower range than they transmit.
    for (int i = 1; i <= 7; ++i) {
        // Rows 2, 3, 6 and 7 are not in the list above, so this loop is their check: equal lower
        // limits and a positive margin.
        EXPECT_EQ(g_BandTable[static_cast<size_t>(i)].RxLowerLimit, g_BandTable[static_cast<size_t>(i)].TxLowerLimit);
        EXPECT_GT(g_BandTable[static_cast<size_t>(i)].RangeMargin, 0);
    }
    LoadBandTable(); // a second load gives the same rows
    EXPECT_EQ(g_BandTable[8].RxLowerLimit, 851000000);
}

TEST_F(Reference, RadioMessageMapsByVersion)
{
    LoadRadioMessageMaps();
    // The entry count is the highest number less those left out, since the lists start at 1:
    // element 0 runs to 70 without nine numbers, which gives 61, and element 6 to 78 without four,
    // which gives 74.
    const struct {
        int element;
        size_t entries;
        int16_t highest;
        std::vector<int16_t> leftOut;
    } maps[] = {
        {0, 61, 70, {13, 15, 16, 39, 40, 41, 42, 43, 44}},
        {1, 65, 70, {13, 15, 16, 43, 44}},
        {2, 64, 70, {9, 10, 13, 17, 43, 44}},
        {3, 66, 70, {9, 10, 12, 17}},
        {4, 68, 72, {9, 10, 12, 17}},
        {5, 70, 74, {9, 10, 12, 17}},
        {6, 74, 78, {9, 10, 12, 17}},
    };
    for (const auto& m : maps) {
        const std::vector<int16_t>& list = g_RadioMessageMaps[static_cast<size_t>(m.element)];
        EXPECT_EQ(list.size(), m.entries) << m.element;
        EXPECT_EQ(list.front(), 1);
        EXPECT_EQ(list.back(), m.highest) << m.element;
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
        for (int16_t n : m.leftOut)
            EXPECT_EQ(std::count(list.begin(), list.end(), n), 0) << m.element << " " << n;
    }
    // The same version can lead to different maps by the two routes: 203 gives element 6 by format
    // but element 4 by QEL. The QEL versions 108, 150 and 199 have no map and give a null pointer.
    const struct {
        int version;
        int element; // -1: none
        bool qel;
    } choices[] = {{200, 4, false}, {201, 5, false}, {202, 5, false}, {203, 6, false}, {205, 6, false},
                   {100, 0, true},  {103, 0, true},  {104, 1, true},  {105, 1, true},  {106, 2, true},
                   {107, 3, true},  {200, 3, true},  {202, 3, true},  {203, 4, true},  {108, -1, true},
                   {150, -1, true}, {199, -1, true}};
    for (const auto& c : choices) {
        // The pointer itself is compared below, so the lookup must return the global list and not
        // an equal copy of it.
        const std::vector<int16_t>* chosen = c.qel ? RadioMessageMapForQEL(c.version) : RadioMessageMapForFormat(c.version);
        if (c.element < 0)
        {
            EXPECT_EQ(chosen, nullptr) << c.version;
        }
        else
            EXPECT_EQ(chosen, &g_RadioMessageMaps[static_cast<size_t>(c.element)]) << c.version << " qel " << c.qel;
    }
    // A version held as text with a leading zero is still read as decimal: "0201" becomes 201,
    // which is element 5 with its 70 entries.
    EXPECT_EQ(RadioMessageMapForFormat(QStringLiteral("0201").toInt())->size(), 70u);
}

TEST_F(Reference, IndicatorNamesFollowTheLanguage)
{
    LoadAudibleIndicatorNames();
    EXPECT_EQ(g_AudibleIndicatorNames[0], "Go To Channel");
    EXPECT_EQ(g_AudibleIndicatorNames[9], "MPT Call Setup - Called");
    EXPECT_EQ(g_AudibleIndicatorNames[41], "No Service");
    ShippedDictionary().SetLanguage(3);
    // A planted text shows that the second load really writes the slot; without it the old name
    // would pass unnoticed.
    g_AudibleIndicatorNames[41] = "stale";
    LoadAudibleIndicatorNames(); // refilled, not appended
    EXPECT_EQ(g_AudibleIndicatorNames[41], "No Service"); // no French entry: the English text
}

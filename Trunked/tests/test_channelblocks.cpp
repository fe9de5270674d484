// The channel blocks' rules over a row array, without the page: channel
// bounds, the redistribution after an edit, adding and deleting, the cell
// check with the synthesiser step and the room at the top of the band, the
// whole-table check and the overlap test.
#include "ValidationTestSupport.h"

#include "common/GridKit.h"
#include "data/ReferenceTables.h"
#include "pages/ChannelBlocks.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace ralun;
using namespace ralun::blocks;

namespace {

// Start, stop, spacing, rx, tx; Medium, High, no tones.
struct Block {
    int start, stop;
    const char* spacing;
    const char* rx;
    const char* tx;
};

class ChannelBlocks : public raluntest::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        LoadBandTable();
        g_BandCode = "H5"; // 400 to 470 MHz
        g_BandIndex = 6;
        g_DecimalSymbol = ".";
    }
    void TearDown() override
    {
        g_FactoryMode = false;
        g_BandTable.clear();
        g_DecimalSymbol.clear();
        ValidationTest::TearDown();
    }
    static std::vector<app::GridColumn> columns() { return std::vector<app::GridColumn>(kColumnCount); }
    void fill(std::initializer_list<Block> blocks)
    {
        rows.Resize(static_cast<int>(blocks.size()));
        int r = 1;
        for (const Block& b : blocks) {
            const QStringList cells{QString::number(b.start), QString::number(b.stop), b.spacing, b.rx, b.tx,
                                    "2", "3", "NONE", "NONE"};
            for (int c = 0; c < kColumnCount; ++c)
                rows.SetCell(r, c, cells[c]);
            ++r;
        }
    }
    // Each row's channels as "start-stop".
    QStringList channels() const
    {
        QStringList out;
        for (int r = 1; r <= rows.LastRow(); ++r)
            out << rows.Cell(r, kChanStart) + "-" + rows.Cell(r, kChanStop);
        return out;
    }
    QStringList row(int r) const
    {
        QStringList out;
        for (int c = 0; c < kColumnCount; ++c)
            out << rows.Cell(r, c);
        return out;
    }
    bool cell(int r, int c, const QString& text)
    {
        clearBoxes();
        QString t = text;
        return CheckBlockCell(rows, r, c, t);
    }
    bool blockSet()
    {
        clearBoxes();
        FrequencyFlags flags;
        return CheckBlockSet(rows, flags);
    }
    bool noOverlap()
    {
        clearBoxes();
        return CheckBlockOverlaps(rows);
    }

    app::ArrayGridModel rows{columns()};
};

} // namespace

TEST_F(ChannelBlocks, FrequencyOfAChannelAndTheBoundsOfARow)
{
    EXPECT_DOUBLE_EQ(CalcChannelBlockFreq(450.0, 1, 5, 25), 450.1);
    EXPECT_DOUBLE_EQ(CalcChannelBlockFreq(450.0, 10, 10, 12.5), 450.0);
    EXPECT_DOUBLE_EQ(CalcChannelBlockFreq(450.0, 10, 8, 12.5), 449.975);
    EXPECT_THROW(CalcChannelBlockFreq(450.0, -32768, 32767, 12.5), plat::VbError);

    // In a table of 5 blocks row 2 takes 2 to 1020.
    fill({{1, 10, "25", "450", "460"}, {11, 20, "25", "451", "461"}, {21, 30, "25", "452", "462"},
          {31, 40, "25", "453", "463"}, {41, 50, "25", "454", "464"}});
    EXPECT_EQ(BoundsOfRow(2, 5).lowest, 2);
    EXPECT_EQ(BoundsOfRow(2, 5).highest, 1020);
    for (const char* ok : {"2", "1020", "500"}) {
        EXPECT_TRUE(cell(2, kChanStart, ok)) << ok;
        EXPECT_TRUE(cell(2, kChanStop, ok)) << ok;
        EXPECT_TRUE(shownTexts().isEmpty());
    }
    for (const char* bad : {"1", "1021", "0"}) {
        EXPECT_FALSE(cell(2, kChanStart, bad)) << bad;
        EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 2 and 1020"});
        EXPECT_FALSE(cell(2, kChanStop, bad)) << bad;
        EXPECT_EQ(shownTexts(), QStringList{"Please enter a value between 2 and 1020"});
    }
}

TEST_F(ChannelBlocks, AnEditedEdgeWinsAndTheNeighboursFollow)
{
    const struct {
        int row, column;
        const char* value;
        QStringList after;
    } cases[] = {
        // Row 2's stop below its start: the start follows, row 1 ends one
        // lower and row 3 starts right after.
        {2, kChanStop, "5", {"1-4", "5-5", "6-30"}},
        // Row 2's start above its stop: the stop follows, row 3 gives up channels.
        {2, kChanStart, "25", {"1-24", "25-25", "26-30"}},
        // A start beyond the next block's stop: the next keeps one channel and pushes on.
        {1, kChanStop, "29", {"1-29", "30-30", "31-31"}},
        // Row 3's start lowered: row 2 shrinks to one channel, row 1 gives up the rest.
        {3, kChanStart, "5", {"1-3", "4-4", "5-30"}},
        // Within the block: only the neighbour's edge moves.
        {2, kChanStop, "15", {"1-10", "11-15", "16-30"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.value);
        fill({{1, 10, "25", "450", "460"}, {11, 20, "25", "451", "461"}, {21, 30, "25", "452", "462"}});
        rows.SetCell(k.row, k.column, k.value);
        RedistributeChannels(rows, k.row, k.column);
        EXPECT_EQ(channels(), k.after);
        EXPECT_EQ(rows.Cell(2, kRxFreq), "451"); // frequencies stay
    }
}

TEST_F(ChannelBlocks, AddAppendsOneChannelOneSpacingAbove)
{
    // An empty table: channel 1, frequencies 0.
    EXPECT_TRUE(AddChannelBlock(rows));
    EXPECT_EQ(channels(), QStringList{"1-1"});
    EXPECT_EQ(row(1), (QStringList{"1", "1", "", "0", "0", "", "", "NONE", "NONE"}));

    fill({{1, 10, "12.5", "450", "460"}});
    EXPECT_TRUE(AddChannelBlock(rows));
    EXPECT_EQ(row(2), (QStringList{"11", "11", "12.5", "450.0125", "460.0125", "2", "3", "NONE", "NONE"}));
    // Inside the first block's range: the overlap test reports it; after a
    // one-channel block it does not.
    EXPECT_FALSE(noOverlap());
    EXPECT_EQ(shownTexts(), QStringList{"The Rx Frequency on row 2 overlaps the frequency on row 1"});
    fill({{1, 1, "12.5", "450", "460"}});
    EXPECT_TRUE(AddChannelBlock(rows));
    EXPECT_TRUE(noOverlap());

    // After a block ending at 1023 the new one takes 1023 and the blocks before give up channels.
    fill({{1, 1000, "12.5", "420", "430"}, {1001, 1023, "12.5", "450", "460"}});
    EXPECT_TRUE(AddChannelBlock(rows));
    EXPECT_EQ(channels(), (QStringList{"1-1000", "1001-1022", "1023-1023"}));

    // Twenty blocks: the maximum message, nothing added.
    fill({{1, 1, "12.5", "420", "430"}});
    for (int i = 1; i < 20; ++i)
        ASSERT_TRUE(AddChannelBlock(rows));
    clearBoxes();
    EXPECT_FALSE(AddChannelBlock(rows));
    EXPECT_EQ(shownTexts(), QStringList{"The maximum number of Trunked Channel Blocks allowed is 20"});
    EXPECT_EQ(rows.LastRow(), 20);
}

TEST_F(ChannelBlocks, DeleteHandsTheChannelsOn)
{
    const auto three = [this] {
        fill({{1, 10, "25", "450", "460"}, {11, 20, "25", "451", "461"}, {21, 30, "25", "452", "462"}});
    };
    three();
    EXPECT_EQ(DeleteChannelBlock(rows, 1), 1);
    EXPECT_EQ(channels(), (QStringList{"1-20", "21-30"}));
    three();
    EXPECT_EQ(DeleteChannelBlock(rows, 2), 2);
    EXPECT_EQ(channels(), (QStringList{"1-10", "11-30"}));
    EXPECT_EQ(rows.Cell(2, kRxFreq), "452");
    three();
    EXPECT_EQ(DeleteChannelBlock(rows, 3), 2);
    EXPECT_EQ(channels(), (QStringList{"1-10", "11-20"}));

    fill({{1, 10, "25", "450", "460"}});
    clearBoxes();
    EXPECT_EQ(DeleteChannelBlock(rows, 1), 1);
    EXPECT_EQ(shownTexts(), QStringList{"Can not delete this row, at least one channel block must be set"});
    EXPECT_EQ(channels(), QStringList{"1-10"});
    rows.Clear();
    EXPECT_EQ(DeleteChannelBlock(rows, 1), 0);
}

TEST_F(ChannelBlocks, AStartFrequencyKeepsTheSynthesiserStepAndRoomAtTheTop)
{
    fill({{1, 10, "25", "450", "460"}});
    // 25 kHz asks the 6.25 kHz step.
    EXPECT_FALSE(cell(1, kRxFreq, "450.005"));
    EXPECT_EQ(shownTexts(), QStringList{"The Rx Frequency is not a multiple of the Channel Spacing."});
    EXPECT_TRUE(cell(1, kRxFreq, "450.00625"));
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_FALSE(cell(1, kTxFreq, "460.005"));
    EXPECT_EQ(shownTexts(), QStringList{"The Tx Frequency is not a multiple of the Channel Spacing."});
    // 10 kHz: the 5 kHz step.
    rows.SetCell(1, kSpacing, "10");
    EXPECT_TRUE(cell(1, kRxFreq, "450.005"));

    // Ten channels of 25 kHz from 469.9 MHz end above the band.
    rows.SetCell(1, kSpacing, "25");
    EXPECT_FALSE(cell(1, kRxFreq, "470.9"));
    EXPECT_EQ(shownTexts(),
              QStringList{"There is not enough room between 470.9 MHz and the top of the band for 10 channels. Either:\r"
                          "- Reduce the number of channels in the block; or\r- Reduce the channel spacing; or\r"
                          "- Reduce the start frequency."});
    // Only the decimal symbol: read as zero and refused by the frequency check.
    QString text = ".";
    EXPECT_FALSE(CheckBlockCell(rows, 1, kRxFreq, text));
    EXPECT_EQ(text, "0.000000");
    // Spacing, and no check on the other columns.
    EXPECT_FALSE(cell(1, kSpacing, "7.5"));
    EXPECT_TRUE(cell(1, kSpacing, "12.5"));
    EXPECT_TRUE(cell(1, kCTCSSRx, "anything"));
}

TEST_F(ChannelBlocks, TheWholeTableIsCheckedRowByRow)
{
    const struct {
        std::initializer_list<Block> blocks;
        const char* message; // empty: passes
    } cases[] = {
        {{{1, 10, "25", "450", "460"}, {11, 20, "25", "451", "461"}}, ""},
        {{{5, 10, "25", "450", "460"}, {11, 20, "25", "451", "461"}}, ""},
        {{{1, 10, "25", "450", "460"}, {12, 20, "25", "451", "461"}},
         "Start Channel must be one greater than the previous Stop Channel"},
        {{{1, 10, "25", "450", "460"}, {11, 9, "25", "451", "461"}},
         "Stop Channel must not be less than the Start Channel"},
        {{{1, 1023, "25", "450", "460"}, {1024, 1024, "25", "451", "461"}}, "Please enter a value between 1 and 1022"},
        {{{1, 10, "3", "450", "460"}, {11, 20, "25", "451", "461"}}, "*"},
        {{{1, 10, "25", "450", "460"}, {11, 20, "25", "0", "461"}}, "*"},
        {{{1, 10, "25", "450", "460"}, {11, 20, "25", "451", "461.003"}}, "*"},
        {{{1, 10, "25", "450", "460"}, {11, 20, "25", "470.9", "461"}},
         "There is not enough room between 470.9 MHz and the top of the band for 10 channels. Either \r"
         "- Reduce the number of channels in the block; or\r- Reduce the channel spacing; or\r"
         "- Reduce the start frequency."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.message);
        fill(k.blocks);
        const bool passes = blockSet();
        EXPECT_EQ(passes, !*k.message);
        if (*k.message == '*') {
            EXPECT_EQ(shownTexts().size(), 1) << shownTexts().join('\n').toStdString();
        } else if (*k.message) {
            EXPECT_EQ(shownTexts(), QStringList{k.message});
        }
    }
}

TEST_F(ChannelBlocks, RangesOverlapUnlessTheyOnlyShareAnEdge)
{
    // 450.000-450.100 and 450.100-450.200 share the edge only.
    fill({{1, 5, "25", "450", "460"}, {6, 10, "25", "450.1", "460.5"}});
    EXPECT_TRUE(noOverlap());
    EXPECT_TRUE(shownTexts().isEmpty());
    // 450.000-450.100 and 450.0875-450.200 overlap.
    fill({{1, 5, "25", "450", "460"}, {6, 10, "25", "450.0875", "460.5"}});
    EXPECT_FALSE(noOverlap());
    EXPECT_EQ(shownTexts(), QStringList{"The Rx Frequency on row 1 overlaps the frequency on row 2"});
    // Transmit likewise.
    fill({{1, 5, "25", "450", "460"}, {6, 10, "25", "451", "460.05"}});
    EXPECT_FALSE(noOverlap());
    EXPECT_EQ(shownTexts(), QStringList{"The Tx Frequency on row 1 overlaps the frequency on row 2"});
    // Two one-channel blocks on one frequency.
    fill({{1, 1, "25", "450", "460"}, {2, 2, "25", "450", "460"}});
    EXPECT_TRUE(noOverlap());
}

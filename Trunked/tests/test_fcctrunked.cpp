// The FCC rule over the transmit channels of the four networks' channel
// blocks and conventional channels.
#include "RalunTestSupport.h"

#include "data/DataFunc.h"
#include "file/Networks.h"
#include "file/RunServices.h"
#include "platform/Dao.h"
#include "platform/Error.h"
#include "validation/FccTrunkedChannels.h"

using namespace ralun;

namespace {

class FccTrunked : public raluntest::SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        for (int n = 1; n <= kMaxNetworks; ++n) {
            g_DB->Execute("DELETE FROM " + GridTableName(n, "TrunkedChannelBlocks"));
            g_DB->Execute("DELETE FROM " + GridTableName(n, "ConventionalChannels"));
        }
    }
    static void block(int n, int start, int stop, const char* spacing, const char* tx, const char* dev = "1")
    {
        g_DB->Execute("INSERT INTO " + GridTableName(n, "TrunkedChannelBlocks") +
                          " (ChanStart, ChanStop, Spacing, TxFreq, TxDev) VALUES (?, ?, ?, ?, ?)",
                      {QString::number(start), stop, spacing, tx, dev});
    }
    static void channel(int n, const char* tx, const char* dev = "1")
    {
        g_DB->Execute("INSERT INTO " + GridTableName(n, "ConventionalChannels") + " (TxFreq, TxDev) VALUES (?, ?)",
                      {tx, dev});
    }
    static bool restricted() { return clsFccTrunkedChannels().AreAnyMptChannelsRestricted(); }
};

TEST_F(FccTrunked, EveryWideTransmitChannelOfTheFourNetworks)
{
    EXPECT_FALSE(restricted()); // no channels at all
    // Exempt or outside the ranges: one channel each, and a block whose
    // stop is below its start has none.
    block(1, 5, 5, "12.5", "462.75");
    block(2, 1, 40, "25", "400.0");
    block(3, 9, 2, "12.5", "450.0");
    channel(4, "465.0");
    // Narrow channels are never looked at.
    block(4, 1, 100, "12.5", "450.0", "3");
    channel(2, "155.0", "3");
    EXPECT_FALSE(restricted());

    // The second channel of a block: 462.75 + 12.5 kHz.
    g_DB->Execute("UPDATE System1TrunkedChannelBlocks SET ChanStop = 6");
    EXPECT_TRUE(restricted());
    g_DB->Execute("UPDATE System1TrunkedChannelBlocks SET ChanStop = 5");
    // The last channel of network 2's block: 400 + 39 x 25 kHz = 400.975.
    g_DB->Execute("UPDATE System2TrunkedChannelBlocks SET TxFreq = '420.1'"); // 420.1 to 421.075
    EXPECT_TRUE(restricted());
    g_DB->Execute("UPDATE System2TrunkedChannelBlocks SET TxFreq = '400.0'");
    // A conventional channel of network 3.
    channel(3, "160.0");
    EXPECT_TRUE(restricted());
}

TEST_F(FccTrunked, FailuresReachTheCaller)
{
    // A block whose channel count does not fit a 16-bit number.
    block(1, -30000, 30000, "12.5", "400.0");
    EXPECT_THROW(restricted(), plat::VbError);
    g_DB->Execute("DELETE FROM System1TrunkedChannelBlocks");
    // A network's table missing.
    g_DB->Execute("DROP TABLE System4ConventionalChannels");
    EXPECT_THROW(restricted(), plat::VbError);
}

} // namespace

// The FCC rule over the channel table: narrow channels are never looked at,
// the walk ends at the first restricted channel, and a frequency that is no
// number fails the call.
#include "test_workingdb.h"

#include "pagefunc/FccConvChannels.h"
#include "platform/Error.h"

using namespace mavek;

namespace {

class FccChannels : public mavektest::WorkingDbTest {
protected:
    void setChannels(const std::vector<std::pair<const char*, const char*>>& rows)
    {
        g_DB->Execute(QStringLiteral("DELETE FROM ChannelTable;"));
        int id = 1;
        for (const auto& [freq, deviation] : rows)
            g_DB->Execute(QStringLiteral("INSERT INTO ChannelTable (ChanID, TxFreq, TxDeviation) VALUES (?, ?, ?);"),
                          {id++, QString::fromLatin1(freq), QString::fromLatin1(deviation)});
    }
};

TEST_F(FccChannels, OnlyWiderThanNarrowChannelsOnRestrictedFrequenciesCount)
{
    const struct {
        std::vector<std::pair<const char*, const char*>> channels;
        bool restricted;
    } cases[] = {
        {{}, false},
        {{{"155012500", "3"}}, false},                          // narrow only
        {{{"155012500", "0"}}, true},                           // wide in 150-174 MHz
        {{{"152007500", "2"}, {"465000000", "0"}}, false},      // exempt frequencies
        {{{"470000000", "0"}, {"420999900", "2"}, {"462762500", "0"}}, true},
        {{{"174000100", "0"}, {"174000000", "3"}}, false},
    };
    for (const auto& c : cases) {
        setChannels(c.channels);
        EXPECT_EQ(clsFccConvChannels().AreAnyConventionalChannelsRestricted(), c.restricted) << c.channels.size();
    }
}

TEST_F(FccChannels, TheWalkStopsAtTheFirstRestrictedChannel)
{
    // The row after the restricted one is no number: reaching it would fail.
    setChannels({{"450000000", "0"}, {"not a number", "0"}});
    EXPECT_TRUE(clsFccConvChannels().AreAnyConventionalChannelsRestricted());
    setChannels({{"440000000", "3"}, {"not a number", "0"}});
    EXPECT_THROW(clsFccConvChannels().AreAnyConventionalChannelsRestricted(), plat::VbError);
}

} // namespace

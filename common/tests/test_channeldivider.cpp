// The synthesiser divider of a channel frequency, in whole hertz.
#include "common/ChannelDivider.h"

#include <gtest/gtest.h>

namespace {

TEST(ChannelDivider, EveryRasterBothWays)
{
    // n is hertz plus ifOffset over the step (6250 or 5000), with 2500 taken off first where
    // plus2500 is set: 155002500 - 2500 - 21400000 = 133600000, and over 5000 that is 26720.
    const struct {
        int64_t hertz;
        int64_t ifOffset;
        int64_t n;
        bool step6250;
        bool plus2500;
    } cases[] = {
        {450125000, -45100000, 64804, true, false},
        {450125000, 0, 72020, true, false},
        {155002500, -21400000, 26720, false, true},
        {155002500, 0, 31000, false, true},
        {136002500, 0, 27200, false, true},  // the lowest 2.5 kHz channels
        {224997500, 0, 44999, false, true},  // and the highest
        {450005000, -45100000, 80981, false, false},
        {66500000, 21400000, 14064, true, false},
        {150000000, 0, 24000, true, false}, // a multiple of 25 kHz takes 6.25 kHz
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hertz);
        const std::optional<app::SynthDivider> d = app::EncodeDivider(c.hertz, c.ifOffset);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->n, c.n);
        EXPECT_EQ(d->step6250, c.step6250);
        EXPECT_EQ(d->plus2500, c.plus2500);
        EXPECT_EQ(app::DecodeDivider(*d, c.ifOffset), c.hertz);
    }
}

TEST(ChannelDivider, NoFrequencyAndNoRaster)
{
    // A frequency of 0 skips the sum: n is 0, not -45100000 / 6250 = -7216, and decoding gives 0,
    // not 45100000.
    const std::optional<app::SynthDivider> none = app::EncodeDivider(0, -45100000);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->n, 0);
    EXPECT_EQ(app::DecodeDivider(*none, -45100000), 0);
    // The first two lie one 5 kHz step outside the 2.5 kHz channels, the third far above them, and
    // the last fits no step.
    for (int64_t hertz : {135997500LL, 225002500LL, 450002500LL, 140001000LL})
        EXPECT_FALSE(app::EncodeDivider(hertz, 0)) << hertz;
}

TEST(ChannelDivider, AQuotientThatIsNotWholeRoundsHalfToEven)
{
    // An offset off the step: 5000 Hz + 3125 on the 6.25 kHz step is 1.5.
    EXPECT_EQ(app::EncodeDivider(6250, 3125)->n, 2);
    // A half goes to the even neighbour, so 2.5 gives 2 where rounding half up would give 3.
    EXPECT_EQ(app::EncodeDivider(12500, 3125)->n, 2);   // 2.5
    EXPECT_EQ(app::EncodeDivider(12500, -3125)->n, 2);  // 1.5
    // Negative quotients follow the same rule: -3125 / 6250 = -0.5 goes to 0, and -9375 / 6250 =
    // -1.5 to -2.
    EXPECT_EQ(app::EncodeDivider(6250, -9375)->n, -0);  // -0.5
    EXPECT_EQ(app::EncodeDivider(6250, -15625)->n, -2); // -1.5
    EXPECT_EQ(app::EncodeDivider(5000, 1000)->n, 1);    // 1.2
    EXPECT_EQ(app::EncodeDivider(5000, 3000)->n, 2);    // 1.6
}

} // namespace

// The FCC rule on transmit frequencies of channels wider than narrow.
#include "common/FccFrequencies.h"

#include <gtest/gtest.h>

TEST(FccFrequencies, RestrictedRangesAndTheirExemptFrequencies)
{
    // The rows sit on and just beside the edges: 150.0, 174.0 and 421.0 are restricted, 470.0 no
    // longer is. An exemption covers no neighbours: 158.46 passes, while 158.4600001 is
    // restricted, so rounding before the comparison would break this.
    const struct {
        double f;
        bool restricted;
    } rows[] = {
        {149.9999, false}, {150.0, true},    {152.0, true},     {152.0075, false}, {152.48, false},
        {157.45, false},   {157.74, false},  {158.46, false},   {158.4600001, true}, {174.0, true},
        {174.0001, false}, {420.9999, false}, {421.0, true},    {462.75, false},  {462.7625, true},
        {462.925, false},  {465.0, false},   {465.0125, true},  {469.9999, true}, {470.0, false},
    };
    const app::clsFccFrequencies rule;
    for (const auto& r : rows)
        EXPECT_EQ(rule.IsFrequencyRestricted(r.f), r.restricted) << r.f;
}

/*
 * Scans a constant table of frequency ranges, each pointing to its own exemption list, and keeps
 * no state between calls.
 */
#include "common/FccFrequencies.h"

#include <algorithm>
#include <iterator>

namespace app {

namespace {

struct Range {
    double low;
    double high;
    const double* exempt;
    int exemptCount;
};

constexpr double kVhfExempt[] = {152.0075, 152.48, 157.45, 157.74, 158.46};
constexpr double kUhfExempt[] = {462.75, 462.775, 462.8, 462.825, 462.85, 462.875, 462.9, 462.925, 465.0};

constexpr Range kRanges[] = {
    {150.0, 174.0, kVhfExempt, static_cast<int>(std::size(kVhfExempt))},
    {421.0, 469.9999, kUhfExempt, static_cast<int>(std::size(kUhfExempt))},
};

} // namespace

bool clsFccFrequencies::IsFrequencyRestricted(double f) const
{
    for (const Range& r : kRanges) {
        // Both ends belong to the range: 174.0 is restricted, 174.0001 is not.
        if (f < r.low || f > r.high)
            continue;
        // Exempt frequencies are compared exactly, as given.
        if (std::find(r.exempt, r.exempt + r.exemptCount, f) == r.exempt + r.exemptCount)
            return true;
    }
    // Exempt frequencies end here too: 152.48 is found in the first list, then falls below 421.
    return false;
}

} // namespace app

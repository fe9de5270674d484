#pragma once
// The FCC rule on transmit channels wider than narrow deviation: in the
// ranges 150 to 174 MHz and 421 to 469.9999 MHz such a channel is restricted
// unless its frequency is one of a few exempt frequencies. The programming
// programs share the rule; each applies it to its own channel tables.

namespace app {

class clsFccFrequencies {
public:
    // Frequency in MHz; True when a channel wider than narrow may not use it.
    bool IsFrequencyRestricted(double frequencyMHz) const;
};

} // namespace app

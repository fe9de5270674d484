#pragma once
// The FCC rule over the trunked configuration: whether any channel wider
// than narrow deviation that the radio may transmit on, in any of the
// networks 1 to 4, lies on a restricted frequency (common/FccFrequencies).

namespace ralun {

class clsFccTrunkedChannels {
public:
    // True when a channel of a trunked channel block or a conventional
    // channel of networks 1 to 4 is restricted; both kinds are always
    // checked. Channels of narrow deviation (TxDev "3") are left out; rows
    // alike in several networks are checked once. A database failure, or a
    // block whose channel count does not fit a 16-bit number, goes on to
    // the caller.
    bool AreAnyMptChannelsRestricted();

private:
    bool AreAnyMptBlockChannelsRestricted();
    bool AreAnyMptConventionalChannelsRestricted();
};

} // namespace ralun

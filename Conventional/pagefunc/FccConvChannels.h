#pragma once
// The FCC rule over the channel table of the working database: whether any
// channel wider than narrow deviation transmits on a restricted frequency.

namespace mavek {

class clsFccConvChannels {
public:
    // True at the first restricted channel; narrow channels are not looked
    // at. A database failure goes on to the caller.
    bool AreAnyConventionalChannelsRestricted();
};

} // namespace mavek

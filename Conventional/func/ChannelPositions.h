#pragma once
// While an object of this class lives, GetChannelIndex (and so
// SplitChannelIdent) answers from the channel idents of the shared channel
// record set read once, in its order, instead of walking the record set for
// every look-up. For a run that changes no channel and needs no current row
// of the channel record set meanwhile: the build of the scan-group item,
// which looks up every member of every group. Objects may nest.

namespace mavek {

class ChannelPositionCache {
public:
    ChannelPositionCache();
    ~ChannelPositionCache();
    ChannelPositionCache(const ChannelPositionCache&) = delete;
    ChannelPositionCache& operator=(const ChannelPositionCache&) = delete;
};

} // namespace mavek

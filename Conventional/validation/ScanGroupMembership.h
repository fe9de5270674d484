#pragma once
// Whether a channel is referred to by a scan group or by the background scan
// list: the channels page asks both before it deletes a channel. Both only
// read.

#include <QString>

namespace mavek {

// True when some scan group holds the channel ident among its sixteen
// members. A database failure goes on to the caller, so that a channel is
// never deleted because the question could not be answered.
bool IsChannelInScanGroup(const QString& chanId);
// True when one of the fifteen background scan members (settings txtMember1
// to txtMember15) is the channel ident, case ignored.
bool IsBackgroundScanMember(const QString& chanId);

} // namespace mavek

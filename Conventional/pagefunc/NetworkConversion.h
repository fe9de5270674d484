#pragma once
// Conversion of the network records to the radio-wide settings of the older
// data layout.

namespace mavek {

// Before an image of database version 100 or older (or a QEL export) is
// built: fills the older radio-wide signalling and emergency settings and the
// channels' system idents from the networks.
void ConvertNetworkToStaticData();

} // namespace mavek

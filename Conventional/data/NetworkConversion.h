#pragma once
// Conversion between the networks and the radio-wide signalling and
// emergency settings of the older data layout (database version 100 and
// older, and the earlier application's files), in which each channel names
// its selcall and DTMF system itself.

namespace mavek {

// After an image of version 100 or older (or a QEL file) has been read:
// gives every channel that names a selcall or DTMF system a network, one
// for each distinct pair of idents, filled from the radio-wide settings,
// and writes the defaults of the settings the older layout lacks.
void ConvertStaticDataToNetwork();

// Before an image of version 100 or older (or a QEL export) is built: fills
// the older radio-wide signalling and emergency settings from the first
// network that suits each group of them, and the channels' system idents
// from their networks. The converted values stay in the working database.
void ConvertNetworkToStaticData();

} // namespace mavek

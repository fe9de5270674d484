#pragma once
// The checks before a configuration leaves the program: against the
// hardware of the radio about to be programmed, and against what an older
// database version or an earlier-application (QEL) data file can hold.
// Neither changes any data.

namespace mavek {

// Before a radio is programmed (its model, band and hardware version
// known): two-tone signalling in use refuses on older hardware, the man-down
// search alert warns, then CheckUnsupportedFeatures. True when programming
// may go on. A failure goes on to the programming run's trap.
bool ValidateRadioPreProgramming();

// Tells which features the target (the data version in g_DatabaseVersion,
// or a QEL export) loses, and refuses, with one message, data that the
// target cannot represent. The checks are the same before programming and
// before saving. A failure goes on to the caller's trap.
bool CheckUnsupportedFeatures(bool beforeProgramming);

} // namespace mavek

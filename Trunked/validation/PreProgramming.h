#pragma once
// The checks before the configuration leaves the program: against the
// hardware of the radio about to be programmed, and against what the target
// record-format version or a QEL data file can hold. Neither changes any
// data.

namespace ralun {

// In a programming run, once the radio is identified (g_DatabaseVersion,
// g_FileFormatVersion from its item 0) and before any item is built: with
// option board "1" and the man-down search alert on in any network, older
// hardware gets the warning that the alert sounds at full volume in
// accessories; then CheckUnsupportedFeatures decides. True lets programming
// go on. A failure (also in a debug run) is reported as
// "ValidateRadioPreProgramming " and gives False: nothing is programmed.
bool ValidateRadioPreProgramming();

// Before a save (the file name and version chosen) and in every programming
// run: for versions below 203 and QEL exports the features the target lacks
// are listed with the question whether to go on (No: False; a box that is
// not shown goes on); an encryption board refuses version 203, and an
// encryption or (below 203) scrambler entry of the radio menu refuses every
// version below 204 and every QEL export. A failure goes on to the caller.
bool CheckUnsupportedFeatures();

} // namespace ralun

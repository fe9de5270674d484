#pragma once
// The repairs after an image (a data file, a QEL data file or a radio's
// networks) has been mapped into the working database. The transforms check
// each field alone; these checks test the values of every network against
// each other (numbers against the dialling scheme and the fleet, the number
// ranges, the fleet structure, the channel frequencies against the band).
// They never refuse: a value that fails is replaced, and each replacement is
// logged in the read-correction log (ValidateError) with what was found and
// what it became; the validators run without their messages (the one
// exception is named below).

#include "platform/Dao.h"

namespace ralun {

// Visits the networks 1 to g_NetworkCount in order, each made current, runs
// the field rules of its NonGridData row and then the four table checks
// below, with the busy pointer and "Validating Data" in the status bar. The
// network that was current, the page number 1, the pointer and the status
// text are put back in every case. A failure (a database failure, a Null or
// a text where a number is needed) is reported as "Final Read Validation
// (ValidateFunc)" and gives False: the read it belongs to has failed. In a
// debug run the failure goes on to the caller after the same restoring.
bool FinalReadValidation();

// The table checks of the current network, in the order the validation runs
// them. A failure goes on to the caller.
//
// The group table: the ANN parts of each group (lead, prefix, fleet), its
// group number by the dialling scheme and (every scheme but CPSX) its MPT
// 1327 prefix and ident.
void CheckReadGroupTable();
// The fleet structure (Nokia ANN and CPSX only): consecutive prefix ranges
// from 0 (CPSX: up to 127), each stop not below its start; ANN FPP and MEP
// adding up to at most 10 (repaired after a critical box titled "Invalid
// data found", which is its report); the CPSX class boundaries.
void CheckReadFleetStructure();
// Outside factory mode: the start frequencies of each trunked channel block
// and the top of the block (the start plus its channels' room) in the band;
// the receive and transmit frequencies of the conventional channels. A
// frequency that fails becomes 0. The trunked blocks' start frequencies are
// the one check that shows the frequency validator's own message.
void CheckReadTrunkedChannelBlocks();
// The rule the channel blocks page holds the current row of a trunked
// channel block record set to, in the mode the program runs in: its start
// and top frequencies in the band (in factory mode within the radio's
// range) and on the channel raster; the validator's message shown for a
// frequency it refuses. The item's reader refuses a block the page would
// refuse and a save could not keep (outside factory mode the check above
// would repair it to a 0 that no block may hold).
bool TrunkedBlockFrequenciesHeld(const plat::dao::Recordset& rs);
void CheckReadConventionalChannels();

} // namespace ralun

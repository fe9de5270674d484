#pragma once
// The identifier pools, rebuilt from the working database after every load.

namespace mavek {

// Marks the idents that the scan-group, channel, network and signalling
// tables hold (the pools were emptied by DeleteTempTables before the load).
void InitAllIdentArrays();

} // namespace mavek

#pragma once
// The current network of the working database (its procedures call a network
// a "system"): the per-network record sets point at its tables and the
// network row's record set stands on its row.

#include "Globals.h"

#include <cstdint>
#include <initializer_list>

namespace ralun {

// Makes the network current without touching the open page.
void SwitchToSystem(int16_t network);
// The same for a run over the networks that reads the network's row and the
// given per-network record sets only (the checks after a read): those alone
// are pointed at the network, and the frame's network name and menu ticks
// are left as they are; the run ends with SwitchToSystem.
void SwitchToSystemFor(int16_t network, std::initializer_list<Recordset*> sets);

} // namespace ralun

#pragma once
// The serial-port control of the trunked program's radio link and its
// 4000 ms time-out timer timCommError: one of each for the life of the
// program, belonging to the page-tree window, shared by the link, the runs
// and the interrogation.

#include "common/RadioLink.h"
#include "platform/Serial.h"

namespace ralun {

plat::MSComm& MSComm1();
app::LinkTimer& timCommError();
void StartCommTimer();
void StopCommTimer();

// The tick: while g_ReportCommErrors is set, "Communication port :<n> is not
// responding." and "Check communication port and cable connections." titled
// "Communication error."; then g_CommTimeout, g_LastError "Radio not
// Responding", and the timer stops.
void timCommError_Timer();

// Closes the port when it is open (failures ignored).
void CloseCommPort();

} // namespace ralun

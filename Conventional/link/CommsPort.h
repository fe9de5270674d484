#pragma once
// The serial-port control of the radio link and its time-out timer. Both
// belong to the page-tree window for the life of the program; they are kept
// here so that the link, the preferences' port test and the page-tree window
// share the one control and the one timer.

#include "platform/Serial.h"

class QTimer;

namespace mavek {

// The serial control of the programming link, created on first use with the
// link's fixed settings: 9600 baud, no parity, 8 data bits, 1 stop bit, text
// input of at most one character per read, no flow control, no events.
plat::MSComm& MSComm1();

// The radio time-out timer: 4000 ms (scaled by the test setting each time
// it is started), stopped except while a wait of the link runs. Its tick
// runs timCommError_Timer.
QTimer& timCommError();

// Starts (or restarts) and stops the time-out timer.
void StartCommTimer();
void StopCommTimer();

// The tick of the time-out timer: stops the timer, sets g_CommTimeout and
// g_LastError "Radio not Responding" and, only while g_ReportCommErrors is
// set, tells the user that the port is not responding.
void timCommError_Timer();

// Closes the port when it is open (failures ignored).
void CloseCommPort();

} // namespace mavek

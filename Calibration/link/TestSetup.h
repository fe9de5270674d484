#pragma once
// The test set-up and shut-down of the calibration pages, the return to a
// usable program after a communication failure, and the character wait of
// the mode entries.

#include "common/ProgLink.h"

#include <QString>

namespace vesko {

// What a character wait came to: the character, an error reply (its text in
// g_LastError, already passed to ProcessErrorMessage), or nothing (time-out,
// the program closing, too much other input).
using app::CharWait;

// Waits for the expected character (compared without regard to case); an
// error reply is collected up to the prompt of the mode. More than 1000
// changes of the character read without the expected one set g_CommTimeout
// and, while g_ReportCommErrors is set, show "Radio not Responding".
CharWait WaitForChar(const QString& expected, const QString& prompt = QStringLiteral(">"));

// Test mode (entered when the radio is not already in it), the set-up
// commands and the calibration-database check; False after the failure has
// been handled.
bool PrepareRadioForTest();
// "32" (then 0.5 s without events), "74", "20", "51", "53", each acknowledged.
bool SendSetupCommands();
// "97 255" (then 0.5 s with events), "32", "20", "23", then the port closed
// and 0.5 s with events. False when the port was not open (nothing sent) or
// a command went unacknowledged (the port stays open).
bool SendShutDownCommands();
// Ends a calibration test; nothing after a time-out or with the port closed.
void ShutDownCalibrationTest();
// Menus back on and the default page; the status "Communication error." when
// showStatus. Nothing while the program is closing.
void HandleCommsError(bool showStatus);

} // namespace vesko

#pragma once
// The simulated radio of the link tests, run on a pseudo-terminal in this
// process and reached as COM1, and the link's shared state reset around
// each test.
#include "RadioSim.h"
#include "common/ProgramState.h"
#include "platform/Serial.h"
#include "platform/Wait.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace kvtest {

// Starts the radio and makes its device the one of COM1 (no other port has
// one). A radio that does not start fails the test. The device is a path of
// the radio's own (a link to its terminal), and so is the lock the port
// takes: a lock left on the terminal's number by another process (a program
// that ended with its port open, one not yet reaped) does not keep the case
// out.
inline void StartAsCom1(radiosim::RadioSim& radio)
{
    QString error;
    ASSERT_TRUE(radio.Start(&error)) << error.toStdString();
    const QString device = radio.DevicePath();
    plat::SetPortResolver([device](int n) { return n == 1 ? device : QString(); });
}

// The commands the radio received, waiting briefly for at least atLeast of
// them to arrive.
inline QStringList ReceivedCommands(radiosim::RadioSim& radio, int atLeast)
{
    plat::WaitUntil([&] { return radio.Commands().size() >= atLeast; }, 2000, false);
    return radio.Commands();
}

// The last (first) of the commands the radio received, or an empty text and
// a failure of the case when it received none: the last or first of an
// empty list ends the whole process, and the cases after this one with it.
inline QString LastOf(const QStringList& commands)
{
    if (commands.isEmpty()) {
        ADD_FAILURE() << "the radio received no command";
        return {};
    }
    return commands.last();
}
inline QString FirstOf(const QStringList& commands)
{
    if (commands.isEmpty()) {
        ADD_FAILURE() << "the radio received no command";
        return {};
    }
    return commands.first();
}

// The port closed and the link's timer stopped (the program's own), no
// time-out, run end, error report or last error, out of programming mode,
// and COM1 the port.
inline void ResetLinkState(void (*closePort)(), void (*stopTimer)())
{
    closePort();
    stopTimer();
    app::ProgramState& p = app::Program();
    p.commTimeout = false;
    p.commsFinished = false;
    p.reportCommErrors = false;
    p.commsPhase = 0;
    p.lastError.clear();
    p.commPort = 1;
}

} // namespace kvtest

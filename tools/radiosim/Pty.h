#pragma once
// The pseudo-terminal of a simulator: the master side it reads and writes,
// the terminal side it holds open itself in raw mode (so the line never
// hangs up while the program has its port closed, nothing the program sends
// is changed on its way, and the line settings the program makes can be
// read), and a pipe that wakes the simulator's thread to stop.

#include <QString>

namespace radiosim {

struct Pty {
    int master = -1;
    int slave = -1;
    int wake[2] = {-1, -1};
    QString device;

    bool Open(QString* error);
    // Wakes the thread waiting on wake[0].
    void Wake() const;
    void Close();
};

// Makes the sleeps of the calling thread end on their time, without the
// system's timer slack: the thread of a simulator that paces the line
// sends each character when the line has carried it and adds no turnaround
// of its own.
void SleepOnTime();

} // namespace radiosim

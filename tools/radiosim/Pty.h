#pragma once
// The pseudo-terminal of a simulator: the master side it reads and writes,
// the terminal side it holds open itself in raw mode (so the line never
// hangs up while the program has its port closed, nothing the program sends
// is changed on its way, and the line settings the program makes can be
// read), and a pipe that wakes the simulator's thread to stop.
//
// The program opens the terminal by a path of its own, a link in a fresh
// folder: a serial port's lock (/var/lock/LCK..<name>) is named after the
// path the port is opened by, and the system hands a terminal's number out
// again as soon as it is free, while a lock of an earlier holder of that
// number may still stand.

#include <QString>

namespace radiosim {

// A link of its own to a device, in a fresh folder of the temporary folder;
// both go at Remove (or at the end of the object).
class DeviceLink {
public:
    DeviceLink() = default;
    ~DeviceLink() { Remove(); }
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    bool Make(const QString& device, QString* error);
    void Remove();
    // The link's path; empty before Make and after Remove.
    const QString& Path() const { return m_path; }

private:
    QString m_folder;
    QString m_path;
};

struct Pty {
    int master = -1;
    int slave = -1;
    int wake[2] = {-1, -1};
    QString terminal; // the terminal's own path, /dev/pts/N
    QString device;   // the path the program opens, a link to the terminal
    DeviceLink link;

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

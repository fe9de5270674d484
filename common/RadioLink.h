#pragma once
// The serial-port control of a radio link and its single-shot time-out
// timer, as one object: the port with the link's fixed settings (9600 baud,
// no parity, 8 data bits, 1 stop bit, text input of at most one character
// per read, receive buffer 10240, transmit buffer 512, no flow control, no
// events) and a timer whose tick is the program's own. A program may add
// further time-out timers of its own length with the same behaviour.

#include "platform/Serial.h"

#include <QString>

#include <functional>
#include <memory>

class QTimer;

namespace app {

// A single-shot time-out timer: stopped except while a wait runs; its length
// is scaled by the test setting each time it is started; the tick runs
// inside the location's failure trap of the program.
class LinkTimer {
public:
    LinkTimer(const QString& name, int ms, std::function<void()> tick);
    ~LinkTimer();
    LinkTimer(const LinkTimer&) = delete;
    LinkTimer& operator=(const LinkTimer&) = delete;

    QTimer& Timer();
    void Start();
    void Stop();
    bool Active() const;
    int Milliseconds() const { return m_ms; }

private:
    QTimer* m_timer; // never destroyed: it may outlive the application object
    int m_ms;
};

class RadioLink {
public:
    // tick: what the time-out timer's tick does (the program stops the
    // timer there, raises its time-out flag and reports).
    RadioLink(int timeoutMs, std::function<void()> tick);
    RadioLink(const RadioLink&) = delete;
    RadioLink& operator=(const RadioLink&) = delete;

    plat::MSComm& Port() { return *m_port; }
    LinkTimer& Timeout() { return m_timeout; }
    void StartTimer() { m_timeout.Start(); }
    void StopTimer() { m_timeout.Stop(); }
    // Closes the port when it is open (failures ignored).
    void ClosePort();

private:
    plat::MSComm* m_port; // never destroyed, like the timer
    LinkTimer m_timeout;
};

} // namespace app

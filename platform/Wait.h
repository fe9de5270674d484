#pragma once
// The one waiting primitive of the suite. Every wait of the programs (pauses,
// radio time-outs, waiting for a link window or an automation call to finish)
// is a loop that processes window events until a condition holds or a
// deadline passes on a monotonic clock, so the user interface stays alive
// and a wait never lasts longer than asked.
//
// Test setting: the environment variable KV_TIME_SCALE (a positive number,
// default 1) multiplies every duration that passes through ScaledMs(), so a
// test run can shrink the programs' waits (0.01 makes a 4000 ms time-out
// last 40 ms). Code that must keep a real duration does not scale it.

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace plat {

// The scale factor in force (KV_TIME_SCALE, read once; SetTimeScale overrides).
double TimeScale();
void SetTimeScale(double factor);

// A duration of the programs scaled by the test setting (at least 1 ms for a
// positive duration).
int ScaledMs(int ms);

// Processes events until cond() is true or timeoutMs (already scaled by the
// caller where it should be) has elapsed. Returns cond()'s last value. With
// pump == false no events are processed (a plain pause that tests the
// condition every 50 microseconds, and at once when input arrives on a
// watched descriptor). A negative timeout waits for the
// condition alone. While events are processed the wait sleeps until an
// event comes (serial input, a timer, a posted event) and tests the
// condition after each, and at least every millisecond; a deadline is kept
// to well under a millisecond.
bool WaitUntil(const std::function<bool()>& cond, int timeoutMs, bool pump = true);

// Descriptors whose input ends the sleep of a wait that lets no events run
// (a serial port registers its own while it is open): such a wait tests its
// condition as soon as input arrives instead of at its next step.
void WatchInput(int fd);
void UnwatchInput(int fd);

// Pauses for ms milliseconds (scaled), processing events when pump is set.
void DelayWithEvents(int ms, bool pump = true);

// Processes pending events once (DoEvents).
void DoEvents();

// Keeps a started timer's first timeout to its time. The event loop sleeps
// until its next timer in whole milliseconds, rounded up, so a short timer
// (a window's 10 ms start) fires up to a millisecond late; while this object
// lives, a helper thread wakes the timer's event loop once, when the timer
// is due, and the loop fires it then. Made right after the timer's start;
// never earlier than the timer's own time.
class TimerOnTime {
public:
    explicit TimerOnTime(const QTimer& timer);
    ~TimerOnTime(); // the helper is stopped first if it has not woken the loop
    TimerOnTime(const TimerOnTime&) = delete;
    TimerOnTime& operator=(const TimerOnTime&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace plat
